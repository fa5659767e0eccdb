#pragma once
// The AIS message filter without its panel: an MMSI allow and deny list and a
// message-id allow and deny list, one number per line, decide whether a
// message is counted or recorded.
//
// A line matches a value when it is a decimal number of at most 32 bits
// (white space around it allowed) equal to the value; blank lines and any
// other text match nothing, and "4294967296" is no number (not MMSI 0).
// Deny lists win: a value on both lists is refused. An allow list that holds
// any text at all (even only blank lines or words) lets through only what it
// lists.
//
// The panel hands each list's text over whenever it is edited, so an edit
// applies to the next message; the lines are parsed then, not per message.

#include "ais/xData_AisMsgPacket.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class xAisMsgFilter
{
public:
    enum xFilter : int { xFilter_Allow = 0, xFilter_Deny = 1, xFilter_Count = 2 };

    // Placeholder texts of the four editors, in the panel's order (MMSI
    // allow, MMSI deny, message-id allow, message-id deny); translated in
    // the context "xqLanguist".
    static constexpr std::array<const char*, 4> Placeholders{
        {QT_TRANSLATE_NOOP("xqLanguist", "MMSI allow list"), QT_TRANSLATE_NOOP("xqLanguist", "MMSI deny list"),
         QT_TRANSLATE_NOOP("xqLanguist", "Msg Id allow list"), QT_TRANSLATE_NOOP("xqLanguist", "Msg Id deny list")}};

    void setMmsiList(xFilter which, const QString& text);
    void setMsgIdList(xFilter which, const QString& text);

    // Arguments MMSI and message id: true when such a message passes.
    bool isAllow(uint32_t mmsi, uint32_t msgId) const;
    // The packet's header decides; a packet without channel never passes.
    bool isAllow(const xData_AisMsgPacket& packet) const;

    // True when some line of the text matches the value.
    static bool isInTheList(uint32_t value, const QString& text);
    // The line's number, or nothing when it is no 32-bit decimal number.
    static std::optional<uint32_t> lineNumber(const QString& line);

    struct Header
    {
        uint32_t m_MsgId = 0;
        uint32_t m_UserId = 0;
    };
    // Message id and user id (MMSI) of the packet's payload; bits the
    // payload lacks read as 0.
    static Header header(const xData_AisMsgPacket& packet);

private:
    struct List
    {
        bool m_HasText = false;
        std::vector<uint32_t> m_Numbers; // sorted
        void set(const QString& text);
        bool contains(uint32_t value) const;
    };
    std::array<List, xFilter_Count> m_Mmsi;
    std::array<List, xFilter_Count> m_MsgId;
};
