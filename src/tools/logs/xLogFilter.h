#pragma once
// The filter of the log analysis' filtered copy: which lines of a log are
// copied, by the MMSI and message id of their AIS payload and by their
// formatter. Six lists as the user typed them, one entry per line; a blank
// line is no entry, and a list without entries is not used.
//
// A fragment after the first of a multi-sentence message carries no header of
// its own, so it takes the verdict of its message's first fragment.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class xLogFilter
{
public:
    // In the order of the page's list editors.
    enum List { MmsiAllowed, MmsiDenied, MsgIdAllowed, MsgIdDenied, FormatterAllowed, FormatterDenied, ListCount };

    xLogFilter();

    // Sets a list from its editor's text.
    void setList(List list, std::string_view text);
    // Forgets the fragments seen (the lists stay).
    void reset();

    // Whether a parsed sentence (field 0 is the address field) goes into the
    // filtered copy.
    bool judge(const std::vector<std::string>& fields);
    bool judge(const std::vector<std::string_view>& fields);

    // The MMSI and message-id rules, checked in order: MMSI denied, id
    // denied, MMSI allowed (AIS lines only), id allowed (AIS lines only).
    bool isAllowed(uint32_t mmsi, uint32_t msgId, bool isAisLine) const;
    // The formatter rules: not in a used allowed list, or in the denied list, fails.
    bool Formatter_Filter(std::string_view formatter) const;
    // Both of the above.
    bool PrepareFilter(uint32_t mmsi, uint32_t msgId, std::string_view formatter, bool isAisLine) const;

    // Whether a list text holds the number (one unsigned decimal per line).
    static bool isInTheList(uint32_t value, std::string_view listText);
    // Whether an entry of a list text occurs in the formatter (case-sensitive).
    static bool isInTheFormatterList(std::string_view formatter, std::string_view listText);
    // MMSI and message id read from the first seven characters of an armored
    // payload; {0, 0} for a shorter payload.
    static std::array<uint32_t, 2> Get_MMSI_MsgID(std::string_view payload);
    // Characters 3 to 5 of an address field (fewer when it is shorter).
    static std::string_view formatterOf(std::string_view addressField);

private:
    struct NumberList
    {
        bool used = false;
        std::vector<uint32_t> values; // sorted
        void parse(std::string_view text);
        bool contains(uint32_t v) const;
    };
    struct TextList
    {
        bool used = false;
        std::vector<std::string> parts;
        void parse(std::string_view text);
        bool matches(std::string_view formatter) const;
    };

    // Verdict slot of a multi-sentence message: direction, channel, sequential id.
    static size_t slotOf(bool isVdo, std::string_view channel, std::string_view seqId);

    // By List: the four number lists, then the two formatter lists.
    NumberList m_Numbers[FormatterAllowed];
    TextList m_Formatters[ListCount - FormatterAllowed];
    // -1 no first fragment seen, else the MMSI/id verdict of the last first
    // fragment of that slot.
    std::vector<int8_t> m_FirstVerdict;
    bool m_AnyList = false; // any list set: without one only the fragments decide
};
