/*
 * Converts between the text of NMEA 0183 sentences and numbers: checksums, integer and fixed-point
 * fields, positions, times, escaped text and six-bit payloads. The integer readers rest on
 * leadingNumber, which takes digits from the front and reports where it stopped; wholeNumber then
 * allows nothing but white space after them, and parseInt64, parseHex64 and parseInt32 build on
 * that. Readers that return bool write their output only on success, so a caller's old value
 * survives a bad field. isReservedCharacter decides which characters text may not carry raw, for
 * both the checks and the cleaners. No state is kept between calls.
 */
#include "xNmea0183_ex.h"

#include "xAisMsg_ex.h"
#include "xWordScan.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

constexpr char kDegreeSign[] = "\xC2\xB0"; // U+00B0 in UTF-8

// Compares the characters directly, so the locale plays no part and a negative char (a byte above
// 0x7F) is simply no space.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Index of the first character after leading white space and an optional sign.
size_t skipSpaceAndSign(std::string_view text, bool& negative)
{
    // The result may equal text.size(), so callers must test the bound before reading. One sign at
    // most is taken, and no space after it: "--5" and "- 5" leave a character that is no digit.
    size_t i = 0;
    while (i < text.size() && isSpace(text[i]))
        ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    return i;
}

} // namespace

// XOR of all bytes of body, 0 when it is empty. The caller has already cut off the start character
// and the '*'.
int xNmea0183_ex::checksum(std::string_view body)
{
    // Sixteen or eight characters at a time: every line of a log or a link
    // passes here. The order of the bytes does not matter to an XOR.
    const char* p = body.data();
    const char* const end = p + body.size();
    uint64_t sum = 0;
#ifdef XWORDSCAN_SSE2
    // The blocks shrink as the text runs out: 45 characters take two blocks of 16, one of 8 and 5
    // single bytes.
    if (end - p >= 16) {
        __m128i sum16 = _mm_setzero_si128();
        for (; end - p >= 16; p += 16)
            sum16 = _mm_xor_si128(sum16, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        alignas(16) uint64_t halves[2];
        _mm_store_si128(reinterpret_cast<__m128i*>(halves), sum16);
        sum = halves[0] ^ halves[1];
    }
#endif
    for (; end - p >= 8; p += 8)
        sum ^= xWordScan::load(p);
    for (; p != end; ++p)
        sum ^= static_cast<unsigned char>(*p);
    // Folds the eight byte lanes into the lowest one. Single bytes were XORed straight into that
    // lane, which gives the same total because XOR may be grouped in any way.
    sum ^= sum >> 32;
    sum ^= sum >> 16;
    sum ^= sum >> 8;
    return int(sum & 0xFF);
}

// Sums from the second character up to the first '*' after it, or to the end when there is none.
// The start character is skipped without looking at what it is.
int xNmea0183_ex::calChecksum(std::string_view text)
{
    if (text.size() < 2)
        return 0;
    const size_t star = text.find('*', 1);
    return checksum(text.substr(1, star == std::string_view::npos ? std::string_view::npos : star - 1));
}

// Anything from the first '*' on is dropped and written anew, so a text that already carries a
// checksum gets a fresh one, not a second one. Empty text comes back empty, without even the line
// end.
std::string xNmea0183_ex::appendChecksum(const std::string& text, bool withCrLf)
{
    if (text.empty())
        return text;
    const size_t star = text.find('*');
    std::string out = text.substr(0, star);
    // Room for '*', two hex digits, CR and LF.
    out.reserve(out.size() + 5);
    out += '*';
    static constexpr char hex[] = "0123456789ABCDEF";
    // The '*' is already in place here, and calChecksum stops at it.
    const int sum = calChecksum(out);
    out += hex[(sum >> 4) & 0xF];
    out += hex[sum & 0xF];
    if (withCrLf)
        out += "\r\n";
    return out;
}

// Because the first insertion wins, the order in which lists are loaded decides the code of a
// formatter that stands in two of them.
void xNmea0183_ex::initFmtTable(xFmtTable& table, const std::vector<std::string>& list, int code)
{
    for (const auto& key : list)
        table.emplace(key, code); // emplace never overwrites: the first insertion wins
}

// The array must end with a null pointer or an empty string; nothing else stops the loop.
void xNmea0183_ex::initFmtTable(xFmtTable& table, const char* const list[], int code)
{
    for (size_t i = 0; list[i] != nullptr && list[i][0] != '\0'; ++i)
        table.emplace(list[i], code);
}

// Returns the index after the last digit, or 0 for failure. 0 cannot be mistaken for success,
// since success needs at least one digit. Base must be 10 or 16: 16 selects hex digits, any other
// value reads decimal ones.
size_t xNmea0183_ex::leadingNumber(std::string_view text, int base, int64_t& out)
{
    bool negative = false;
    size_t i = skipSpaceAndSign(text, negative);
    const size_t firstDigit = i;
    // At most INT64_MIN's magnitude, whatever the sign; checked before each
    // step, so the sum never wraps.
    constexpr uint64_t most = uint64_t(1) << 63;
    uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = base == 16 ? hexDigitValue(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (digit < 0)
            break;
        // Asks whether magnitude * base + digit would pass 2^63, rearranged so that the question
        // itself cannot overflow.
        if (magnitude > (most - uint64_t(digit)) / uint64_t(base))
            return 0;
        magnitude = magnitude * uint64_t(base) + uint64_t(digit);
    }
    if (i == firstDigit)
        return 0;
    // 2^63 fits only as a negative number: "-9223372036854775808" is taken, the same digits
    // without the sign are refused.
    if (!negative && magnitude == most)
        return 0;
    // Negating while still unsigned is defined for 2^63 too, where negating a signed value would
    // overflow.
    out = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return i;
}

bool xNmea0183_ex::wholeNumber(std::string_view text, int base, int64_t& out)
{
    int64_t v = 0;
    size_t end = leadingNumber(text, base, v);
    if (end == 0)
        return false;
    while (end < text.size() && isSpace(text[end]))
        ++end;
    if (end != text.size())
        return false; // "12X" is no number: read as 12 it would be a value nobody sent
    out = v;
    return true;
}

// A single digit skips the general path but gives the result wholeNumber would give.
bool xNmea0183_ex::parseInt64(std::string_view text, int64_t& out)
{
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
        out = text[0] - '0'; // the usual fragment number, sequence id or fill bits
        return true;
    }
    return wholeNumber(text, 10, out);
}

bool xNmea0183_ex::parseHex64(std::string_view text, int64_t& out)
{
    return wholeNumber(text, 16, out);
}

// Unlike wholeNumber, accepts text after the digits: "12X" gives 12 in base 10. The base is
// checked first because leadingNumber divides by it.
bool xNmea0183_ex::parseLeading(std::string_view text, int base, int64_t& out)
{
    int64_t v = 0;
    if ((base != 10 && base != 16) || leadingNumber(text, base, v) == 0)
        return false;
    out = v;
    return true;
}

bool xNmea0183_ex::parseInt32(std::string_view text, int32_t& out)
{
    int64_t v = 0;
    if (!parseInt64(text, v) || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return false;
    out = static_cast<int32_t>(v);
    return true;
}

// Reads a decimal number as an integer scaled by 10^decimals, without floating point. With
// decimals 1, "1.25" becomes 12, the dropped 5 rounds it up to 13, and "-1.25" gives -13, since
// rounding is done on the magnitude.
bool xNmea0183_ex::parseFixed(std::string_view text, int decimals, int64_t& out)
{
    if (decimals < 0 || decimals > 15)
        return false;
    bool negative = false;
    size_t i = skipSpaceAndSign(text, negative);
    // Low enough that one more step of times ten plus a digit, and the final round-up, still fit
    // in 64 bits.
    constexpr int64_t limit = std::numeric_limits<int64_t>::max() / 10 - 9;
    int64_t value = 0;
    bool anyDigit = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value > limit)
            return false;
        value = value * 10 + (text[i] - '0');
        anyDigit = true;
    }
    int taken = 0;
    bool roundUp = false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            anyDigit = true;
            if (taken < decimals) {
                if (value > limit)
                    return false;
                value = value * 10 + (text[i] - '0');
                ++taken;
            } else if (taken == decimals) {
                roundUp = text[i] >= '5';
                ++taken; // only the first dropped digit decides
            }
        }
    }
    while (i < text.size() && isSpace(text[i]))
        ++i;
    if (!anyDigit || i != text.size())
        return false; // "5.2X" is no number
    // Pads a short fraction: "5.2" with decimals 3 is 52 here and becomes 5200. taken can be
    // decimals + 1 after a dropped digit, hence the min.
    for (int k = std::min(taken, decimals); k < decimals; ++k) {
        if (value > limit)
            return false;
        value *= 10;
    }
    if (roundUp)
        ++value;
    out = negative ? -value : value;
    return true;
}

// Skips the start character and two talker characters: "$GPRMC" gives "RMC". A field of four or
// five characters gives a shorter piece, not an empty one. The result is a view into the argument
// and lives no longer than its text.
std::string_view xNmea0183_ex::addressFormatter(std::string_view addressField)
{
    return addressField.size() > 3 ? addressField.substr(3, 3) : std::string_view();
}

int xNmea0183_ex::leadingDigit(std::string_view text)
{
    return !text.empty() && text[0] >= '0' && text[0] <= '9' ? text[0] - '0' : -1;
}

// Bytes from 0x80 up are not reserved here; isSentenceText and isEscapedText refuse them by their
// own test.
bool xNmea0183_ex::isReservedCharacter(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F || c == '$' || c == '!' || c == '*' || c == ',' || c == '\\' || c == '^'
           || c == '~';
}

bool xNmea0183_ex::hasReservedCharacter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), isReservedCharacter);
}

bool xNmea0183_ex::isSentenceText(std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (u > 0x7E || isReservedCharacter(text[i]))
            return false;
    }
    return true;
}

// Drops reserved characters instead of failing. maxLength counts the characters kept, and a
// negative value means no limit.
std::string xNmea0183_ex::sentenceSafeText(std::string_view text, int maxLength)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (maxLength >= 0 && out.size() >= static_cast<size_t>(maxLength))
            break;
        if (!isReservedCharacter(c))
            out += c;
    }
    return out;
}

bool xNmea0183_ex::isEscapedText(std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (text[i] == '^') {
            // Both digits must lie inside the text, so a '^' among the last two characters fails.
            if (i + 2 >= text.size() || hexDigitValue(text[i + 1]) < 0 || hexDigitValue(text[i + 2]) < 0)
                return false;
            i += 2;
            continue;
        }
        if (u > 0x7E || isReservedCharacter(text[i]))
            return false;
    }
    return true;
}

// "^2C" becomes 2 * 16 + 12 = 44, a comma, so the result may hold reserved characters. A '^'
// without two hex digits is copied as it is. Decoded output is not scanned again: "^5E2C" gives
// "^2C".
std::string xNmea0183_ex::decodeEscapes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '^' && i + 2 < text.size() && hexDigitValue(text[i + 1]) >= 0 && hexDigitValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigitValue(text[i + 1]) * 16 + hexDigitValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// An escape is kept whole and counts as one character, so the limit never splits it: "A^2CB" with
// maxLength 2 gives "A^2C", which is longer than 2 in bytes. A '^' that starts no escape is
// dropped as reserved.
std::string xNmea0183_ex::sentenceSafeEscapedText(std::string_view text, int maxLength)
{
    std::string out;
    out.reserve(text.size());
    int length = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (maxLength >= 0 && length >= maxLength)
            break;
        if (text[i] == '^' && i + 2 < text.size() && hexDigitValue(text[i + 1]) >= 0 && hexDigitValue(text[i + 2]) >= 0) {
            out.append(text.substr(i, 3));
            i += 2;
            ++length;
        } else if (!isReservedCharacter(text[i])) {
            out += text[i];
            ++length;
        }
    }
    return out;
}

// Turns degrees and minutes written together into ten-thousandths of a minute. "4916.45" splits
// into c = 4916 and f = 4500; 49160000 less 49 * 400000 is 29560000, which is 49 * 60 + 16
// minutes, and f makes it 29564500. 'S' and 'W' negate the result.
int xNmea0183_ex::getPosition(std::string_view text, char hemisphere)
{
    const size_t point = text.find('.');
    if (text.empty() || point == std::string_view::npos)
        return 0;
    int32_t c = 0;
    if (!parseInt32(text.substr(0, point), c))
        return 0;
    // Pre-filled with zeros so that a short fraction keeps its place value: "45" reads as 4500.
    // Digits after the fourth are cut off, not rounded.
    char fraction[5] = {'0', '0', '0', '0', '\0'};
    const std::string_view rest = text.substr(point + 1);
    for (size_t k = 0; k < 4 && k < rest.size(); ++k)
        fraction[k] = rest[k];
    int32_t f = 0;
    if (!parseInt32(std::string_view(fraction, 4), f))
        return 0;
    // 64-bit: a long degree field must give the failure value, not overflow.
    const int64_t v = int64_t(c) * 10000 - int64_t(c / 100) * 400000 + f;
    const int64_t signedValue = (hemisphere == 'S' || hemisphere == 'W') ? -v : v;
    if (signedValue < std::numeric_limits<int32_t>::min() || signedValue > std::numeric_limits<int32_t>::max())
        return 0;
    return static_cast<int>(signedValue);
}

// Seconds since midnight from the first six characters; what follows, such as a fraction, is
// ignored. "123519.00" gives 43200 + 2100 + 19 = 45319, and text that does not start with six
// digits gives -1.
int xNmea0183_ex::getUtcTime_seconds(std::string_view text)
{
    if (text.size() < 6)
        return -1;
    int32_t hh = 0, mm = 0, ss = 0;
    const std::string_view t = text;
    // Each pair must be two digits: "1 2" or "+1" are not times.
    for (size_t k = 0; k < 6; ++k)
        if (t[k] < '0' || t[k] > '9')
            return -1;
    // The results need no check, since two digits always parse.
    parseInt32(t.substr(0, 2), hh);
    parseInt32(t.substr(2, 2), mm);
    parseInt32(t.substr(4, 2), ss);
    return hh * 3600 + mm * 60 + ss;
}

// Width is a minimum: 7 with width 2 gives "07", while 123 with width 2 stays "123".
std::string xNmea0183_ex::Int2FixedField(uint32_t value, int width)
{
    std::string digits = std::to_string(value);
    if (width > 0 && digits.size() < static_cast<size_t>(width))
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return digits;
}

// The text carries no hemisphere letter, so the caller has to send that separately.
std::string xNmea0183_ex::convertPos2FixedLenField(int position, int degreeDigits)
{
    std::string out = Int2FixedField(static_cast<uint32_t>(getPosition_Degree(position)), degreeDigits);
    out += Int2FixedField(static_cast<uint32_t>(getPosition_Min(position)), 2);
    out += '.';
    out += Int2FixedField(static_cast<uint32_t>(getPosition_MilliMin(position)), 4);
    return out;
}

std::string xNmea0183_ex::formatPos(int position, int style, char axis)
{
    // 180 and 90 degrees in ten-thousandths of a minute: 180 * 60 * 10000 and 90 * 60 * 10000. A
    // position at or beyond the limit prints as "--".
    const int64_t limit = (axis == 'E' || axis == 'W') ? 108000000 : 54000000;
    if (magnitudeOf(position) >= limit)
        return "--";
    const int d = getPosition_Degree(position);
    const int m = getPosition_Min(position);
    const int t = getPosition_MilliMin(position);
    // Decimal degrees, for styles 1 and 5 only; the others print d, m and t directly.
    const double x = d + (m + t / 10000.0) / 60.0;

    std::string out;
    char buf[64];
    switch (style) {
    case 1:
        out = string_format("%.8f", x) + kDegreeSign;
        break;
    case 3:
        // t is ten-thousandths of a minute, so 4500 becomes 4500 * 60 / 10000 = 27 seconds.
        std::snprintf(buf, sizeof buf, "%02d'%02.4f\"", m, t * 60 / 10000.0);
        out = string_format("%d", d) + kDegreeSign + buf;
        break;
    case 4:
        std::snprintf(buf, sizeof buf, "%d%02d.%04d", d, m, t);
        out = buf;
        break;
    case 5:
        out = string_format("%f", x);
        break;
    default:
        std::snprintf(buf, sizeof buf, "%02d.%04d'", m, t);
        out = string_format("%d", d) + kDegreeSign + buf;
        break;
    }
    // 'N' and 'E' name the axis, and the sign of position picks the letter. Any other axis value
    // adds none.
    if (axis == 'N')
        out += position >= 0 ? " N" : " S";
    else if (axis == 'E')
        out += position >= 0 ? " E" : " W";
    return out;
}

// The mask keeps the index within 0 to 63, so callers may pass a value with higher bits still set.
char xNmea0183_ex::binToEncaptulated(uint8_t v)
{
    return SixBitTable[v & 63];
}

// Regroups bytes into six-bit characters, high bits first. Two bytes are 16 bits: two full
// characters, then 4 bits padded with 2 zero bits, so three characters and a fill of 2. Null bytes
// count as no data and give empty text with fill 0.
std::string xNmea0183_ex::convertBinToEncap(const std::string& /*unused*/, uint8_t* fillBits, const uint8_t* bytes,
                                            uint16_t count)
{
    std::string out;
    if (bytes == nullptr)
        count = 0;
    // The number of characters, rounded up to a whole one.
    out.reserve((size_t(count) * 8 + 5) / 6);
    uint32_t acc = 0; // bits not yet armored, right-aligned
    int pending = 0;
    for (size_t i = 0; i < count; ++i) {
        acc = (acc << 8) | bytes[i];
        pending += 8;
        while (pending >= 6) {
            pending -= 6;
            out += binToEncaptulated(static_cast<uint8_t>(acc >> pending));
        }
        acc &= (1u << pending) - 1;
    }
    uint8_t fill = 0;
    if (pending > 0) {
        fill = static_cast<uint8_t>(6 - pending);
        // The leftover bits move to the top of the six, so the fill bits are the low ones at the
        // end.
        out += binToEncaptulated(static_cast<uint8_t>(acc << fill));
    }
    if (fillBits != nullptr)
        *fillBits = fill;
    return out;
}

// One character outside the six-bit alphabet refuses the whole text: the bit count becomes 0 and
// out is not touched, so no partly decoded payload reaches the caller.
int xNmea0183_ex::convertEncapToBin(uint8_t* out, size_t outSize, uint16_t* bitCount, std::string_view text,
                                    int fillBits)
{
    if (!isValidString(text)) {
        if (bitCount != nullptr)
            *bitCount = 0;
        return 0;
    }
    return xAisMsg_ex::convertEncapToBin(out, outSize, bitCount, text, fillBits);
}

// Empty text passes, as there is no character to fail.
bool xNmea0183_ex::isValidString(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return I62_ConvAscii2Six(c) >= 0; });
}
