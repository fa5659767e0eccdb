/*
 * Decides whether a split sentence is copied, from lists of numbers and of formatter parts.
 * setList turns editor text into those lists; judge sorts a sentence by its formatter, reads the
 * payload header of a VDM or VDO where a number list needs it, and asks isAllowed and
 * Formatter_Filter. The first fragment of a multi-sentence message leaves its number verdict in
 * m_FirstVerdict for the later ones, so sentences must be judged in log order, with reset before
 * an unrelated log.
 */
#include "xLogFilter.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr size_t SeqSlots = 11; // '0'-'9' and none
constexpr size_t ChannelSlots = 256;

bool isFilterBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isFilterBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isFilterBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Calls f with every line of the text that is not blank, trimmed.
template <typename F>
void forEachEntry(std::string_view text, F f)
{
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        if (!line.empty())
            f(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

// An unsigned decimal of 32 bits, digits only.
bool readUnsigned(std::string_view s, uint32_t& out)
{
    // Ten digits fit in the 64-bit sum, so the range test after the loop is exact: 4294967295
    // passes, 4294967296 does not. Eleven characters fail even with leading zeros.
    if (s.empty() || s.size() > 10)
        return false;
    uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + uint64_t(c - '0');
    }
    if (v > UINT32_MAX)
        return false;
    out = uint32_t(v);
    return true;
}

uint32_t sixBit(char c)
{
    const int v = static_cast<unsigned char>(c);
    // The armoring alphabet has a gap: codes 48 to 87 give 0 to 39, codes 96 to 119 give 40 to 63.
    // The mask keeps the result of any other byte within six bits.
    return uint32_t(v <= 'X' ? v - 48 : v - 56) & 63u;
}

bool fragmentNumbers(const std::vector<std::string_view>& fields, uint32_t& count, uint32_t& number)
{
    return fields.size() > 2 && readUnsigned(fields[1], count) && readUnsigned(fields[2], number);
}

} // namespace

void xLogFilter::NumberList::parse(std::string_view text)
{
    used = false;
    values.clear();
    forEachEntry(text, [this](std::string_view entry) {
        // Set before the entry is read: a list of unreadable entries counts as used but contains
        // nothing, so as an allowed list it lets no number through.
        used = true;
        uint32_t v = 0;
        if (readUnsigned(entry, v))
            values.push_back(v);
    });
    std::sort(values.begin(), values.end());
}

bool xLogFilter::NumberList::contains(uint32_t v) const
{
    return std::binary_search(values.begin(), values.end(), v);
}

void xLogFilter::TextList::parse(std::string_view text)
{
    used = false;
    parts.clear();
    forEachEntry(text, [this](std::string_view entry) {
        used = true;
        parts.emplace_back(entry);
    });
}

bool xLogFilter::TextList::matches(std::string_view formatter) const
{
    for (const std::string& p : parts)
        if (formatter.find(p) != std::string_view::npos)
            return true;
    return false;
}

xLogFilter::xLogFilter() : m_FirstVerdict(2 * ChannelSlots * SeqSlots, int8_t(-1)) {}

void xLogFilter::setList(List list, std::string_view text)
{
    if (list >= MmsiAllowed && list < FormatterAllowed)
        m_Numbers[list].parse(text);
    else if (list >= FormatterAllowed && list < ListCount)
        m_Formatters[list - FormatterAllowed].parse(text);
    // Recounted over all six lists, since the new text may have emptied the last one in use.
    // Stored fragment verdicts stay as they were.
    m_AnyList = std::any_of(std::begin(m_Numbers), std::end(m_Numbers), [](const NumberList& l) { return l.used; })
        || std::any_of(std::begin(m_Formatters), std::end(m_Formatters), [](const TextList& l) { return l.used; });
}

void xLogFilter::reset()
{
    std::fill(m_FirstVerdict.begin(), m_FirstVerdict.end(), int8_t(-1));
}

bool xLogFilter::isAllowed(uint32_t mmsi, uint32_t msgId, bool isAisLine) const
{
    const NumberList& mmsiAllowed = m_Numbers[MmsiAllowed];
    const NumberList& idAllowed = m_Numbers[MsgIdAllowed];
    if (m_Numbers[MmsiDenied].used && m_Numbers[MmsiDenied].contains(mmsi))
        return false;
    if (m_Numbers[MsgIdDenied].used && m_Numbers[MsgIdDenied].contains(msgId))
        return false;
    if (mmsiAllowed.used && !(mmsiAllowed.contains(mmsi) && isAisLine))
        return false;
    if (idAllowed.used)
        return idAllowed.contains(msgId) && isAisLine;
    return true;
}

bool xLogFilter::Formatter_Filter(std::string_view formatter) const
{
    const TextList& allowed = m_Formatters[FormatterAllowed - FormatterAllowed];
    const TextList& denied = m_Formatters[FormatterDenied - FormatterAllowed];
    if (allowed.used && !allowed.matches(formatter))
        return false;
    return !(denied.used && denied.matches(formatter));
}

bool xLogFilter::PrepareFilter(uint32_t mmsi, uint32_t msgId, std::string_view formatter, bool isAisLine) const
{
    return isAllowed(mmsi, msgId, isAisLine) && Formatter_Filter(formatter);
}

bool xLogFilter::isInTheList(uint32_t value, std::string_view listText)
{
    NumberList list;
    list.parse(listText);
    return list.contains(value);
}

bool xLogFilter::isInTheFormatterList(std::string_view formatter, std::string_view listText)
{
    TextList list;
    list.parse(listText);
    return list.matches(formatter);
}

std::array<uint32_t, 2> xLogFilter::Get_MMSI_MsgID(std::string_view payload)
{
    if (payload.size() < 7)
        return {0, 0};
    // The 30 MMSI bits follow 6 id bits and 2 others: the low 4 of character 1, 24 from characters
    // 2 to 5, the top 2 of character 6. For 11mg=5@ these are 1, then 53, 47, 13 and 5, then 1,
    // which gives 123456789 with id 1.
    uint32_t mmsi = sixBit(payload[1]) & 15u;
    for (size_t k = 2; k <= 5; ++k)
        mmsi = (mmsi << 6) | sixBit(payload[k]);
    mmsi = (mmsi << 2) | (sixBit(payload[6]) >> 4);
    return {mmsi, sixBit(payload[0])};
}

std::string_view xLogFilter::formatterOf(std::string_view addressField)
{
    return addressField.size() > 3 ? addressField.substr(3, 3) : std::string_view();
}

// The highest result, (256 + 255) * 11 + 10 = 5631, is the last entry of the table. A VDM on
// channel A with id 3 gets (0 + 65) * 11 + 4 = 719. Only the first byte of the channel counts, and
// an id that is not a single digit is treated like a missing one.
size_t xLogFilter::slotOf(bool isVdo, std::string_view channel, std::string_view seqId)
{
    const size_t ch = channel.empty() ? 0 : static_cast<unsigned char>(channel[0]);
    const size_t seq = (seqId.size() == 1 && seqId[0] >= '0' && seqId[0] <= '9') ? size_t(seqId[0] - '0') + 1 : 0;
    return (size_t(isVdo) * ChannelSlots + ch) * SeqSlots + seq;
}

bool xLogFilter::judge(const std::vector<std::string>& fields)
{
    return judge(std::vector<std::string_view>(fields.begin(), fields.end()));
}

bool xLogFilter::judge(const std::vector<std::string_view>& fields)
{
    if (fields.empty())
        return false;
    const std::string_view formatter = formatterOf(fields[0]);
    const bool isVdm = formatter == "VDM", isVdo = formatter == "VDO";
    // Other sentences have no AIS header and are judged with MMSI and id 0: a used allowed number
    // list drops them, and so does a denied one holding 0.
    if (!isVdm && !isVdo)
        return !m_AnyList || (isAllowed(0, 0, false) && Formatter_Filter(formatter));
    if (fields.size() < 6)
        return false;

    uint32_t count = 0, number = 0;
    const bool numbered = fragmentNumbers(fields, count, number);
    if (!m_AnyList && !(numbered && count > 1)) // a whole message, no list: only its length counts
        return fields[5].size() >= 7;
    const size_t slot = slotOf(isVdo, fields[4], fields[3]);
    if (numbered && count > 1 && number > 1) {
        // A later fragment: its first fragment's verdict; without one it is
        // judged as a line of unknown origin.
        const int8_t first = m_FirstVerdict[slot];
        const bool allowed = first < 0 ? isAllowed(0, 0, false) : first == 1;
        return allowed && Formatter_Filter(formatter);
    }

    const std::string_view payload = fields[5];
    bool allowed = false;
    if (payload.size() >= 7) {
        // Without number lists the header decides nothing.
        const bool numbersUsed = std::any_of(std::begin(m_Numbers), std::end(m_Numbers),
                                             [](const NumberList& l) { return l.used; });
        const std::array<uint32_t, 2> header = numbersUsed ? Get_MMSI_MsgID(payload) : std::array<uint32_t, 2>{};
        allowed = isAllowed(header[0], header[1], true);
    }
    // Stored without the formatter's result, which each fragment checks for itself. A first
    // fragment with a payload under seven characters stores a rejection, so its later fragments
    // are dropped too. The verdict stays until the slot's next first fragment or reset.
    if (numbered && count > 1)
        m_FirstVerdict[slot] = int8_t(allowed);
    return allowed && Formatter_Filter(formatter);
}
