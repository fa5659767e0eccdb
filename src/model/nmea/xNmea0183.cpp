#include "xNmea0183.h"

#include "xNmea0183_Formatters.h"

xNmea0183::xNmea0183()
{
    init();
}

void xNmea0183::init()
{
    using namespace xNmeaFmt;
    m_StdFmtMap.clear();
    m_PropFmtMap.clear();
    xNmea0183_ex::initFmtTable(m_PropFmtMap, ZarnOldFmt, DT_Proprietary);
    xNmea0183_ex::initFmtTable(m_StdFmtMap, AtoNFmt, DT_AtoN);
    xNmea0183_ex::initFmtTable(m_StdFmtMap, GnssFmt, DT_Gnss);
    xNmea0183_ex::initFmtTable(m_StdFmtMap, TagBlockFmt, DT_TagBlock);
    xNmea0183_ex::initFmtTable(m_StdFmtMap, CommonFmt, DT_Common);
    xNmea0183_ex::initFmtTable(m_StdFmtMap, AisMsgFmt, DT_Ais);
    xNmea0183_ex::initFmtTable(m_StdFmtMap, ClassBFmt, DT_ClassB);
}

void xNmea0183::reset()
{
    m_IsValid = false;
    m_IsProprietary = false;
    m_Data.reset();
    m_TagText.clear();
    m_SentenceText.clear();
    m_RefusedFields.clear();
}

void xNmea0183::processLineData(std::string_view line)
{
    m_Line.assign(line.data(), line.size());
    reset();
    m_Formatter.clear();
    if (m_Line.size() <= 9)
        return;
    split();
    parserTagBlock(); // before any sentence check: a failed sentence keeps its TAG values
    if (m_SentenceText.size() > 9 && checkValid()) {
        m_IsValid = true;
        scanField();
        parserFormatter();
    }
    if (m_Data.m_Fields.size() < 2) {
        m_IsValid = false;
        m_RefusedFields.swap(m_Data.m_Fields); // the result keeps no fields
        return;
    }
    m_Data.m_FormatterText = m_Formatter;
    m_Data.m_DataType = getGroupType(m_Formatter);
}

int xNmea0183::getGroupType(std::string_view formatter) const
{
    if (m_IsProprietary) {
        const auto it = m_PropFmtMap.find(formatter);
        if (it != m_PropFmtMap.end() && it->second != 0)
            return it->second;
    }
    const auto it = m_StdFmtMap.find(formatter);
    return it == m_StdFmtMap.end() ? 0 : it->second;
}

void xNmea0183::split()
{
    const std::string_view line(m_Line);
    const size_t start = line.find_first_of("$!");
    const std::string_view before = line.substr(0, start); // whole line when there is no start
    // Only the first TAG block counts: from the first backslash up to and
    // including the second; without a second, up to the start character.
    const size_t open = before.find('\\');
    if (open != std::string_view::npos) {
        const size_t close = before.find('\\', open + 1);
        m_TagText.assign(before.substr(open, close == std::string_view::npos ? std::string_view::npos
                                                                            : close - open + 1));
    }
    if (start != std::string_view::npos)
        m_SentenceText.assign(line.substr(start));
}

std::string_view xNmea0183::getTagBlockField(std::string_view key) const
{
    const std::string_view tag(m_TagText);
    const size_t at = tag.find(key);
    if (at == std::string_view::npos)
        return {};
    const size_t from = at + key.size();
    const size_t end = tag.find_first_of(",*", from);
    return tag.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
}

void xNmea0183::parserTagBlock()
{
    if (m_TagText.size() < 2)
        return;
    xNmea0183_TagBlockData& tag = m_Data.m_TagBlockData;
    if (m_TagText.find("c:") != std::string::npos) {
        int64_t t = 0;
        if (xNmea0183_ex::parseInt64(getTagBlockField("c:"), t))
            tag.m_UnixTime = t; // 64-bit: stamps after 2038 and millisecond stamps keep their value
    }
    if (m_TagText.find("s:") != std::string::npos)
        tag.m_Source.assign(getTagBlockField("s:"));
    if (m_TagText.find("g:") != std::string::npos) {
        // Numbers separated by '-': "10-12-5" is sentence 10 of 12 in group 5.
        std::string_view value = getTagBlockField("g:");
        int32_t* targets[3] = {&tag.m_SentenceNumber, &tag.m_SentenceTotal, &tag.m_GroupId};
        for (int32_t* target : targets) {
            const size_t dash = value.find('-');
            int32_t n = 0;
            if (xNmea0183_ex::parseInt32(value.substr(0, dash), n))
                *target = n;
            if (dash == std::string_view::npos)
                break;
            value.remove_prefix(dash + 1);
        }
    }
}

// The sentence ends at its checksum: the first '*' and the two hexadecimal
// digits after it. Whatever a receiver or a feed appends after them (its own
// fields such as ",b003660465" or ",d-109,S2105", blanks, a line end, a line
// end written out as text) is not part of the sentence and is ignored; a line
// without a line end is complete all the same.
size_t xNmea0183::checksumAt(std::string_view sentence)
{
    const size_t star = sentence.find('*', 1);
    return star == std::string_view::npos || star + 2 >= sentence.size() ? std::string_view::npos : star;
}

bool xNmea0183::checkValid() const
{
    const std::string_view s(m_SentenceText);
    if (s.size() < 7)
        return false;
    if (s[0] != '$' && s[0] != '!')
        return false;
    if (checksumAt(s) == std::string_view::npos)
        return false;
    return isChecksumValid();
}

bool xNmea0183::isChecksumValid() const
{
    const std::string_view s(m_SentenceText);
    const size_t star = checksumAt(s);
    if (star == std::string_view::npos)
        return false;
    const int hi = xNmea0183_ex::hexDigitValue(s[star + 1]);
    const int lo = xNmea0183_ex::hexDigitValue(s[star + 2]);
    if (hi < 0 || lo < 0)
        return false; // a corrupted checksum must never pass
    return (hi << 4 | lo) == xNmea0183_ex::calChecksum(s);
}

void xNmea0183::scanField()
{
    std::vector<std::string>& fields = m_Data.m_Fields;
    fields.clear();
    const char* p = m_SentenceText.data();
    const char* const end = p + m_SentenceText.size();
    const char* fieldStart = p;
    for (; p != end; ++p) {
        const char c = *p;
        if (c != ',' && c != '*' && c != '\0')
            continue;
        fields.emplace_back(fieldStart, static_cast<size_t>(p - fieldStart));
        if (c == '*')
            return; // the checksum and anything after it are no fields
        fieldStart = p + 1;
    }
}

void xNmea0183::parserFormatter()
{
    m_Formatter.clear();
    m_IsProprietary = false;
    const std::string_view s(m_SentenceText);
    if (s.size() > 4 && s[1] == 'P') {
        m_IsProprietary = true;
        m_Formatter.assign(s.substr(2, 3));
    } else if (s.size() > 10 && s[5] == 'Q' && s[10] == '*') {
        m_Formatter = "__Q";
    } else if (s.size() > 5) {
        m_Formatter.assign(s.substr(3, 3));
    }
}
