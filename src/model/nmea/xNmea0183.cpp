#include "xNmea0183.h"

#include "xNmea0183_Formatters.h"

#include "xWordScan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr size_t PackedChars = 3;

// A formatter of at most three characters as one number: its length and its
// characters, so that different texts never share a number.
uint32_t packFormatter(std::string_view formatter)
{
    uint32_t key = uint32_t(formatter.size()) << 24;
    for (size_t k = 0; k < formatter.size(); ++k)
        key |= uint32_t(static_cast<unsigned char>(formatter[k])) << (16 - 8 * k);
    return key;
}

// Value of a TAG-block field whose key starts at `at`: what follows the key
// up to the next ',' or '*', or the block's closing backslash (a block without
// its checksum).
std::string_view tagBlockField(std::string_view tag, size_t at, size_t keySize)
{
    const size_t from = at + keySize;
    const size_t end = tag.find_first_of(",*\\", from);
    return tag.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
}

// Position of the first '$' or '!', npos when there is none. Usually the
// first character or one after a short TAG block: a plain loop, where the
// library's search for one of a set calls a search per character.
size_t startOf(std::string_view line)
{
    for (size_t k = 0; k < line.size(); ++k)
        if (line[k] == '$' || line[k] == '!')
            return k;
    return std::string_view::npos;
}

} // namespace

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
    m_StdCodes = packedCodes(m_StdFmtMap);
    m_PropCodes = packedCodes(m_PropFmtMap);
    m_LastCode = {};
}

xNmea0183::xCodes xNmea0183::packedCodes(const xFmtTable& table)
{
    xCodes codes;
    for (const auto& [formatter, code] : table)
        if (formatter.size() <= PackedChars)
            codes.emplace_back(packFormatter(formatter), code);
    std::sort(codes.begin(), codes.end());
    return codes;
}

int xNmea0183::codeOf(const xCodes& codes, std::string_view formatter)
{
    const uint32_t key = packFormatter(formatter);
    const auto it = std::lower_bound(codes.begin(), codes.end(), std::make_pair(key, 0),
                                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return it != codes.end() && it->first == key ? it->second : 0;
}

void xNmea0183::reset()
{
    m_IsValid = false;
    m_IsProprietary = false;
    m_Data.reset();
    m_RefusedFields.clear();
}

void xNmea0183::processLineData(std::string_view line)
{
    parse(line, true);
}

void xNmea0183::processLineViews(std::string_view line)
{
    parse(line, false);
}

void xNmea0183::parse(std::string_view line, bool copyFields)
{
    m_IsValid = false;
    m_IsProprietary = false;
    m_Data.m_TagBlockData.reset();
    m_Data.m_DataType = 0;
    m_RefusedFields.clear();
    m_FieldViews.clear();
    std::string_view formatter;
    if (line.size() > 9) {
        // The sentence starts at the first '$' or '!'. Only the first TAG block
        // before it counts: from the first backslash up to and including the
        // second; without a second, up to the start character.
        const size_t start = startOf(line);
        const std::string_view before = line.substr(0, start); // whole line when there is no start
        const size_t open = before.find('\\');
        if (open != std::string_view::npos) {
            const size_t close = before.find('\\', open + 1);
            parserTagBlock(before.substr(open, close == std::string_view::npos ? std::string_view::npos
                                                                               : close - open + 1));
        } // before any sentence check: a failed sentence keeps its TAG values
        const std::string_view sentence = start == std::string_view::npos ? std::string_view() : line.substr(start);
        if (sentence.size() > 9 && scanSentence(sentence)) {
            m_IsValid = true; // the checksum and anything after it are no fields
            formatter = parserFormatter(sentence);
        }
    }
    if (m_FieldViews.size() < 2) {
        // Refused; the result keeps no fields.
        if (m_IsValid && copyFields)
            m_RefusedFields.emplace_back(m_FieldViews.front());
        m_IsValid = false;
        m_FieldViews.clear();
        m_Data.m_Fields.clear();
        m_Data.m_FormatterText.clear();
        return;
    }
    if (copyFields)
        copyFieldTexts();
    else
        m_Data.m_Fields.clear();
    // Kept when the line before had the same: most lines of a stream do.
    if (std::string_view(m_Data.m_FormatterText) != formatter)
        m_Data.m_FormatterText.assign(formatter);
    m_Data.m_DataType = getGroupType(formatter);
}

int xNmea0183::getGroupType(std::string_view formatter) const
{
    if (formatter.size() > PackedChars) {
        // Never a formatter of a sentence; looked up all the same.
        if (m_IsProprietary) {
            const auto it = m_PropFmtMap.find(formatter);
            if (it != m_PropFmtMap.end() && it->second != 0)
                return it->second;
        }
        const auto it = m_StdFmtMap.find(formatter);
        return it == m_StdFmtMap.end() ? 0 : it->second;
    }
    // The last formatter's code again: most lines of a stream share theirs.
    const uint32_t key = packFormatter(formatter);
    if (m_LastCode.valid && m_LastCode.key == key && m_LastCode.proprietary == m_IsProprietary)
        return m_LastCode.code;
    int code = m_IsProprietary ? codeOf(m_PropCodes, formatter) : 0;
    if (code == 0)
        code = codeOf(m_StdCodes, formatter);
    m_LastCode = {true, m_IsProprietary, key, code};
    return code;
}

void xNmea0183::parserTagBlock(std::string_view tag)
{
    if (tag.size() < 2)
        return;
    xNmea0183_TagBlockData& data = m_Data.m_TagBlockData;
    // Each key where it first occurs in the block.
    if (const size_t at = tag.find("c:"); at != std::string_view::npos) {
        int64_t t = 0;
        if (xNmea0183_ex::parseInt64(tagBlockField(tag, at, 2), t))
            data.m_UnixTime = t; // 64-bit: stamps after 2038 and millisecond stamps keep their value
    }
    if (const size_t at = tag.find("s:"); at != std::string_view::npos)
        data.m_Source.assign(tagBlockField(tag, at, 2));
    if (const size_t at = tag.find("g:"); at != std::string_view::npos) {
        // Numbers separated by '-': "10-12-5" is sentence 10 of 12 in group 5.
        std::string_view value = tagBlockField(tag, at, 2);
        int32_t* targets[3] = {&data.m_SentenceNumber, &data.m_SentenceTotal, &data.m_GroupId};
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

bool xNmea0183::scanSentence(std::string_view sentence)
{
    if (sentence[0] != '$' && sentence[0] != '!')
        return false;
    // One pass up to the first '*': the XOR of the characters between the
    // start character and it, and the ends of the fields (',' and NUL),
    // eight characters at a time: every line of a log or a link passes here.
    const char* const first = sentence.data();
    const char* const last = first + sentence.size();
    const char* p = first + 1;
    const char* fieldStart = first;
    const char* star = nullptr;
    auto endField = [this, &fieldStart](const char* at) {
        m_FieldViews.emplace_back(fieldStart, size_t(at - fieldStart));
        fieldStart = at + 1;
    };
    uint64_t sum = 0;
#ifdef XWORDSCAN_SSE2
    {
        // Sixteen characters at a time where the processor has the
        // instructions for it; the rest as below.
        const __m128i commas = _mm_set1_epi8(','), stars = _mm_set1_epi8('*'), zeros = _mm_setzero_si128();
        const __m128i places = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        __m128i sum16 = zeros;
        for (; last - p >= 16; p += 16) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i endMarks = _mm_or_si128(_mm_cmpeq_epi8(v, commas), _mm_cmpeq_epi8(v, zeros));
            unsigned ends = unsigned(_mm_movemask_epi8(endMarks));
            const unsigned starMarks = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, stars)));
            if (starMarks != 0) {
                // Only what lies before the '*' counts.
                const unsigned at = unsigned(xWordScan::lowestBit(starMarks));
                ends &= (1u << at) - 1;
                v = _mm_and_si128(v, _mm_cmpgt_epi8(_mm_set1_epi8(char(at)), places));
                star = p + at;
            }
            sum16 = _mm_xor_si128(sum16, v);
            for (; ends != 0; ends &= ends - 1)
                endField(p + xWordScan::lowestBit(ends));
            if (star)
                break;
        }
        alignas(16) uint64_t halves[2];
        _mm_store_si128(reinterpret_cast<__m128i*>(halves), sum16);
        sum = halves[0] ^ halves[1];
    }
#endif
    if (xWordScan::LittleEndian && !star) {
        using namespace xWordScan;
        for (; last - p >= 8; p += 8) {
            uint64_t word = load(p);
            uint64_t ends = bytesEqual(word, ',') | zeroBytes(word);
            if (const uint64_t starMarks = bytesEqual(word, '*'); starMarks != 0) {
                const int at = lowestMarkedByte(starMarks);
                const uint64_t before = (uint64_t(1) << (8 * at)) - 1;
                word &= before;
                ends &= before;
                star = p + at;
            }
            sum ^= word;
            for (; ends != 0; ends &= ends - 1)
                endField(p + lowestMarkedByte(ends));
            if (star)
                break;
        }
    }
    for (; !star && p != last; ++p) {
        if (*p == '*') {
            star = p;
            break;
        }
        sum ^= static_cast<unsigned char>(*p);
        if (*p == ',' || *p == '\0')
            endField(p);
    }
    // The checksum: two hexadecimal digits after the '*'.
    const int hi = star && last - star > 2 ? xNmea0183_ex::hexDigitValue(star[1]) : -1;
    const int lo = star && last - star > 2 ? xNmea0183_ex::hexDigitValue(star[2]) : -1;
    sum ^= sum >> 32;
    sum ^= sum >> 16;
    sum ^= sum >> 8;
    if (hi < 0 || lo < 0 || (hi << 4 | lo) != int(sum & 0xFF)) {
        m_FieldViews.clear(); // a corrupted checksum must never pass
        return false;
    }
    m_FieldViews.emplace_back(fieldStart, size_t(star - fieldStart));
    return true;
}

void xNmea0183::copyFieldTexts()
{
    // The strings of the last line's fields are assigned in place, keeping
    // their buffers. Most fields of a stream have the length they had on the
    // line before (address, fragment numbers, channel, a payload of the same
    // message type): their characters are overwritten in place.
    std::vector<std::string>& fields = m_Data.m_Fields;
    const size_t count = m_FieldViews.size();
    const size_t kept = std::min(count, fields.size());
    for (size_t k = 0; k < kept; ++k) {
        const std::string_view view = m_FieldViews[k];
        std::string& field = fields[k];
        if (field.size() == view.size()) {
            if (view.size() == 1)
                field[0] = view[0]; // fragment numbers, channel, fill bits
            else if (!view.empty())
                std::memcpy(field.data(), view.data(), view.size());
        } else {
            field.clear(); // then append: cheaper than assign, which allows for overlap
            field.append(view.data(), view.size());
        }
    }
    for (size_t k = kept; k < count; ++k)
        fields.emplace_back(m_FieldViews[k]);
    fields.erase(fields.begin() + std::ptrdiff_t(count), fields.end());
}

std::string_view xNmea0183::parserFormatter(std::string_view sentence)
{
    if (sentence.size() > 4 && sentence[1] == 'P') {
        m_IsProprietary = true;
        return sentence.substr(2, 3);
    }
    if (sentence.size() > 10 && sentence[5] == 'Q' && sentence[10] == '*')
        return "__Q";
    if (sentence.size() > 5)
        return sentence.substr(3, 3);
    return {};
}
