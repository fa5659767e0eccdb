/*
 * Turns a transponder's settings text into typed values, one line at a time. A line passes the
 * block state first, then the label search, which cuts out the stretch of text belonging to one
 * label, and the value patterns run on that stretch alone. The resulting item is plain text; the
 * helpers further down convert it to a number or a baud code, or write it into the settings the
 * models share. The only state kept between lines is the open flag and, for a block object, its
 * link session, so lines must be fed in the order they arrive.
 */
#include "xZarnStaticData.h"

#include <algorithm>

#include "nmea/xData_LinkSession.h"
#include "nmea/xNmea0183_ex.h"

namespace {

bool isWordChar(char c)
{
    // Plain ASCII ranges, so the locale has no say and any other byte ends a value: "12.5" is read
    // as "12".
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

struct BaudEntry
{
    int64_t bitsPerSecond;
    uint32_t code;
};
constexpr std::array<BaudEntry, 7> kBaudCodes = {
    {{115200, 0}, {57600, 1}, {38400, 2}, {19200, 3}, {14400, 4}, {9600, 5}, {4800, 6}}};
constexpr uint32_t kOtherBaudCode = 7;

} // namespace

bool xZarnStaticData::contains(std::string_view line, const std::array<std::string_view, 3>& markers)
{
    for (std::string_view m : markers)
        if (line.find(m) != std::string_view::npos)
            return true;
    return false;
}

std::optional<xZarnStaticData::Item> xZarnStaticData::readLine(int32_t& state, const LabelTable& labels,
                                                               std::string_view line)
{
    if (state == 0) {
        if (!contains(line, StartMarkers))
            return std::nullopt;
        state = 1; // the opening line may carry an item too
    } else if (contains(line, EndMarkers)) {
        state = 0;
        return std::nullopt;
    }
    // A label without a value of its own does not end the search. With GPS_RI and OEM in the
    // table, "GPS_RI OEM = 3" tries GPS_RI first, finds only a space before OEM, and goes on to
    // return 3 for OEM. At most one item comes from a line.
    for (const auto& [label, id] : labels) {
        const size_t at = line.find(label);
        if (at == std::string_view::npos)
            continue;
        const size_t from = at + label.size();
        const size_t to = nextLabelAt(labels, line, from);
        const std::string_view after = line.substr(from, to == std::string_view::npos ? to : to - from);
        if (std::optional<std::string> value = findValue(after))
            return Item{id, *value};
    }
    return std::nullopt;
}

std::optional<xZarnStaticData::Item> xZarnStaticData::Block::readLine(const LabelTable& labels,
                                                                      std::string_view line)
{
    // A state left over from an earlier session is dropped before the line is read, so this line
    // needs a start marker to be taken.
    if (!isOpen())
        m_State = 0;
    std::optional<Item> item = xZarnStaticData::readLine(m_State, labels, line);
    if (m_State != 0)
        m_Session = xData_LinkSession::session();
    return item;
}

bool xZarnStaticData::Block::isOpen() const
{
    return m_State != 0 && m_Session == xData_LinkSession::session();
}

size_t xZarnStaticData::nextLabelAt(const LabelTable& labels, std::string_view line, size_t pos)
{
    // npos is the largest size_t, so a label that is not found never passes the "at < next" test
    // below.
    size_t next = std::string_view::npos;
    for (const auto& entry : labels) {
        const size_t at = line.find(entry.first, pos);
        if (at < next)
            next = at;
    }
    return next;
}

std::optional<std::string> xZarnStaticData::findValue(std::string_view text)
{
    for (const ValuePattern& p : regExpPattern) {
        // A prefix with no word character after it is passed over for its next occurrence: in
        // "A=(B=7)" the first "=" meets "(", the second gives "7".
        for (size_t at = text.find(p.prefix); at != std::string_view::npos; at = text.find(p.prefix, at + 1)) {
            const size_t from = at + p.prefix.size();
            // A device lists a negative setting with its sign: the number is
            // the device's whole, not its digits alone.
            const size_t digits = from < text.size() && text[from] == '-' ? from + 1 : from;
            size_t end = digits;
            while (end < text.size() && isWordChar(text[end]))
                ++end;
            // Compared with digits, not from, so a lone minus sign is no value.
            if (end > digits)
                return std::string(text.substr(from, end - from));
        }
    }
    return std::nullopt;
}

uint32_t xZarnStaticData::baudCode(int64_t bitsPerSecond)
{
    for (const BaudEntry& e : kBaudCodes)
        if (e.bitsPerSecond == bitsPerSecond)
            return e.code;
    return kOtherBaudCode;
}

bool xZarnStaticData::number(const std::string& value, int32_t& out)
{
    return xNmea0183_ex::parseInt32(value, out);
}

int32_t xZarnStaticData::debugIdOf(std::string_view label)
{
    static constexpr std::pair<std::string_view, int32_t> kIds[] = {
        {"Output VDO per second", 29}, {"GPS_OnOff", 50},  {"GPS_RI", 51},     {"DSC Monitor", 101},
        {"OEM", 180},                  {"EnableForceTx", 600}, {"GPS_NAV5_dynModel", 703}, {"NMEA_1_TX", 40},
        {"NMEA_1_RX", 42},             {"NMEA_2_TX", 39},  {"NMEA_2_RX", 38}};
    // The whole label must match, case included.
    for (const auto& [text, id] : kIds)
        if (text == label)
            return id;
    return 0;
}

bool xZarnStaticData::isNumberLabel(std::string_view label)
{
    return label == "DSC Monitor" || label == "GPS_RI" || label == "GPS_NAV5_dynModel" || label == "OEM"
           || label == "EnableForceTx";
}

std::optional<bool> xZarnStaticData::applyShared(std::string_view label, const std::string& value,
                                                 const SharedFields& f)
{
    enum class Kind { OnWord, Flag, ZeroOff, Number, Listed };
    struct Row
    {
        std::string_view label;
        Kind kind;
    };
    static constexpr std::array<Row, 9> kRows = {{
        {"Output VDO per second", Kind::OnWord},
        {"DSC Monitor", Kind::Flag},
        {"EnableForceTx", Kind::Flag},
        {"GPS_OnOff", Kind::ZeroOff},
        {"GPS_RI", Kind::Number},
        {"GPS_NAV5_dynModel", Kind::Number},
        {"OEM", Kind::Number},
        {"4 SRM box", Kind::Listed},
        {"MultipleBaudRate", Kind::Listed},
    }};
    const auto row = std::find_if(kRows.begin(), kRows.end(), [&](const Row& r) { return r.label == label; });
    if (row == kRows.end())
        return std::nullopt;
    int32_t n = 0;
    switch (row->kind) {
    // Only the exact text "ON" stores 1; "on" or "1" stores 0.
    case Kind::OnWord: f.dummyVdo = value == "ON" ? 1 : 0; return true;
    case Kind::Flag:
        // The device's number whole; a word (no number) is off.
        (label == "DSC Monitor" ? f.monitoring : f.forceTx) = number(value, n) ? n : 0;
        return true;
    case Kind::ZeroOff: f.gnssOn = value == "0" ? 0 : 1; return true;
    case Kind::Listed: return true; // listed, nothing kept
    // Unlike a flag, a value without a number leaves the field as it was and returns false.
    case Kind::Number:
        if (!number(value, n))
            return false;
        // The last branch takes every remaining Number label, so a new Number row needs a branch
        // of its own or it overwrites the dynamic model.
        if (label == "GPS_RI")
            f.gnssInterval = n;
        else if (label == "OEM")
            f.oem = n;
        else
            f.dynamicModel = n;
        return true;
    }
    return false;
}
