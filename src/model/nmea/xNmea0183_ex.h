#pragma once
// Stateless helpers that every sentence reader and composer uses: checksums,
// formatter tables, number reading, position and time fields.

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Formatter text -> data-type code. Transparent, so look-ups take a string_view.
using xFmtTable = std::map<std::string, int, std::less<>>;

class xNmea0183_ex
{
public:
    xNmea0183_ex() = default;
    ~xNmea0183_ex() = default;

    static constexpr int PositionScale = 600000; // units of 1/10000 minute per degree
    static constexpr int LatitudeNotAvailable = 54600000;   // 91 degrees
    static constexpr int LongitudeNotAvailable = 108600000; // 181 degrees

    // --- checksum ---------------------------------------------------------
    // The checksum of a body, the text between a sentence's or a TAG block's
    // start character and its '*': the XOR of its bytes. Every checksum the
    // program writes or checks is this one.
    static int checksum(std::string_view body);
    // The checksum of a sentence: of every character after the first up to,
    // not including, the first '*'.
    static int calChecksum(std::string_view text);
    // Cuts anything from the first '*' on, appends "*HH" and, when asked, CR LF.
    static std::string appendChecksum(const std::string& text, bool withCrLf);

    // --- formatter tables -------------------------------------------------
    // Inserts every entry with the code; a key already present keeps its code.
    static void initFmtTable(xFmtTable& table, const std::vector<std::string>& list, int code);
    // The same for an array that ends with an empty text.
    static void initFmtTable(xFmtTable& table, const char* const list[], int code);
    // The same for a formatter list of xNmea0183_Formatters.h.
    template <size_t N>
    static void initFmtTable(xFmtTable& table, const std::array<std::string_view, N>& list, int code)
    {
        for (std::string_view key : list)
            table.emplace(key, code);
    }

    // --- number reading ---------------------------------------------------
    // A field is a number only when the whole field is one: blanks around it
    // and an optional sign, then decimal digits. False (and out unchanged)
    // for anything else ("12X", "1 2", an empty field) or when the number
    // does not fit.
    static bool parseInt64(std::string_view text, int64_t& out);
    static bool parseInt32(std::string_view text, int32_t& out);
    // The same in base 16 (digits of either case, no "0x" prefix).
    static bool parseHex64(std::string_view text, int64_t& out);
    // The number at the text's start, as strtol reads it in base 10 or 16:
    // reading stops at the first character that is no digit. For texts that
    // are no device's field (a firmware file's header, a line scanned for
    // secrets); a device's field is read whole.
    static bool parseLeading(std::string_view text, int base, int64_t& out);
    // A decimal text as an integer in units of 10^-decimals, from its digits
    // (no binary rounding): "2.1" with 2 decimals is 210, "0.295" is 30 (rounded
    // half away from zero). Read whole, as parseInt64: false without any digit,
    // with any other character ("5.2X"), or when it does not fit.
    static bool parseFixed(std::string_view text, int decimals, int64_t& out);

    // --- sentence fields ----------------------------------------------------
    // The formatter of an address field: three characters from the fourth on
    // ("$AIVER" gives "VER"); empty when the field is shorter.
    static std::string_view addressFormatter(std::string_view addressField);
    // Value of the text's first character when it is a digit, else -1.
    static int leadingDigit(std::string_view text);
    // Value of a hexadecimal digit (either case), else -1. Inline: every
    // sentence's checksum is read through it.
    static int hexDigitValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    }
    // Calls the reader that stands at the formatter's place in the list (a
    // null reader: the formatter is known but not read). False when the
    // formatter is not in the list.
    template <size_t N, typename Reader>
    static bool dispatchByFormatter(const std::vector<std::string>& fields,
                                    const std::array<std::string_view, N>& formatters,
                                    const std::array<Reader, N>& readers)
    {
        if (fields.empty())
            return false;
        const std::string_view fmt = addressFormatter(fields[0]);
        for (size_t i = 0; i < N; ++i) {
            if (fmt == formatters[i]) {
                if (readers[i])
                    readers[i](fields);
                return true;
            }
        }
        return false;
    }

    // --- six-bit armoring (IEC 61162-1) -------------------------------------
    // The armoring alphabet: values 0-39 are '0'..'W' (0x30-0x57), 40-63 are
    // '`'..'w' (0x60-0x77).
    static constexpr char SixBitTable[] = "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVW`abcdefghijklmnopqrstuvw";
    // Six-bit value 0-63 of an armoring character; -1 for any other byte.
    // Inline: the de-armoring loop calls it once per payload character.
    static constexpr int I62_ConvAscii2Six(char c)
    {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x30 && u <= 0x57)
            return u - 48;
        if (u >= 0x60 && u <= 0x77)
            return u - 56;
        return -1;
    }
    // The armoring character of v AND 63.
    static char binToEncaptulated(uint8_t v);
    // The bytes as armored text, 3 bytes to 4 characters, the last character
    // padded with zero bits; the fill-bit count (0, 2 or 4) goes through
    // fillBits when it is not null. The first argument is not read.
    static std::string convertBinToEncap(const std::string& unused, uint8_t* fillBits, const uint8_t* bytes,
                                         uint16_t count);
    // De-armors the text MSB-first into out and returns the bit count
    // (6 x characters - fill bits, also stored through bitCount when not null).
    // Refused with 0 and nothing written: any character outside the alphabet,
    // fill bits outside 0-5, or more than outSize bytes needed, that is
    // (6 x characters + 7) / 8.
    static int convertEncapToBin(uint8_t* out, size_t outSize, uint16_t* bitCount, std::string_view text,
                                 int fillBits);
    // True when every character is an armoring character (an empty text is).
    static bool isValidString(std::string_view text);

    // --- texts composed into sentences -------------------------------------
    // IEC 61162-1 reserved characters (CR, LF, '$', '!', '*', ',', '\\', '^', '~')
    // and other control characters would change a sentence's framing.
    static bool isReservedCharacter(char c);
    static bool hasReservedCharacter(std::string_view text);
    // Free text that a sentence carries as it stands: printable ASCII only
    // (0x20-0x7E, IEC 61162-1) and no reserved character. Blanks, runs of
    // them included, are text.
    static bool isSentenceText(std::string_view text);
    // The text without its reserved characters, cut to maxLength characters
    // (no cut when maxLength < 0). Composers pass every free text through it.
    static std::string sentenceSafeText(std::string_view text, int maxLength = -1);
    // A text field as a device sends it: sentence text in which '^' only
    // starts an escape, '^' and two hexadecimal digits standing for one
    // character (IEC 61162-1). The field goes back as it came.
    static bool isEscapedText(std::string_view text);
    // The characters an escaped text stands for ("SEA^2CSTAR" is "SEA,STAR").
    static std::string decodeEscapes(std::string_view text);
    // As sentenceSafeText, but an escape ('^' and two hexadecimal digits) is
    // kept whole and counts as the one character it stands for.
    static std::string sentenceSafeEscapedText(std::string_view text, int maxLength = -1);

    // --- field conversions ------------------------------------------------
    // ddmm.mmmm / dddmm.mmmm with hemisphere into 1/10000 minute; 0 when unreadable.
    static int getPosition(std::string_view text, char hemisphere);
    // hhmmss[.ss] into seconds of the day; -1 when the text cannot be read.
    static int getUtcTime_seconds(std::string_view text);
    // Unsigned decimal padded on the left with zeros to the width; never cut.
    static std::string Int2FixedField(uint32_t value, int width);
    // Magnitude of a position as d..dmm.mmmm with the given number of degree digits.
    static std::string convertPos2FixedLenField(int position, int degreeDigits);
    // Display text of a position; "--" at or beyond 90 (180 for E/W) degrees.
    static std::string formatPos(int position, int style, char axis);
    // Whole degrees, whole minutes and 1/10000 minutes of a position's magnitude.
    static int getPosition_Degree(int position) { return static_cast<int>(magnitudeOf(position) / PositionScale); }
    static int getPosition_Min(int position) { return static_cast<int>(magnitudeOf(position) % PositionScale / 10000); }
    static int getPosition_MilliMin(int position) { return static_cast<int>(magnitudeOf(position) % 10000); }

private:
    // The index after the number at the text's start (blanks, optional sign,
    // digits of the base), its value in out; 0 without a digit or when it
    // does not fit 64 bits.
    static size_t leadingNumber(std::string_view text, int base, int64_t& out);
    static bool wholeNumber(std::string_view text, int base, int64_t& out);
    static int64_t magnitudeOf(int position) { return position < 0 ? -int64_t(position) : int64_t(position); }
};

// printf into a standard string; throws std::runtime_error("Error during formatting.")
// only when the C library rejects the format.
template <typename T>
std::string string_format(const std::string& format, T value)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    const int size = std::snprintf(nullptr, 0, format.c_str(), value);
    if (size < 0)
        throw std::runtime_error("Error during formatting.");
    std::string out(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(out.data(), out.size(), format.c_str(), value);
#pragma GCC diagnostic pop
    out.resize(static_cast<size_t>(size));
    return out;
}
