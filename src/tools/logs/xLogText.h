#pragma once
// Number and text formatting of the log analysis' outputs, appended to a
// reused string: millions of rows must not cost an allocation or a printf
// each. Each gives the same text as the printf format named beside it.

#include <charconv>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <string>
#include <string_view>

namespace xLogText {

// A row built in place: the appends of a std::string without a call or a
// capacity check per piece. Rows of the log analysis are far shorter than
// Capacity (the longest text cell is 34 characters).
class xRow
{
public:
    static constexpr size_t Capacity = 2048;
    void push_back(char c)
    {
        if (m_End < Capacity)
            m_Text[m_End++] = c;
    }
    void append(const char* from, const char* to) { append(from, size_t(to - from)); }
    void append(const char* text, size_t n)
    {
        if (n <= Capacity - m_End) {
            // A piece of known length becomes a plain store.
            std::memcpy(m_Text + m_End, text, n);
            m_End += n;
        } else {
            std::memcpy(m_Text + m_End, text, Capacity - m_End);
            m_End = Capacity;
        }
    }
    xRow& operator+=(std::string_view text)
    {
        append(text.data(), text.size());
        return *this;
    }
    xRow& operator+=(char c)
    {
        push_back(c);
        return *this;
    }
    // A number's digits, written in place ("%d"); nothing once the row is full.
    template <typename T>
    void appendNumber(T value)
    {
        const auto r = std::to_chars(m_Text + m_End, m_Text + Capacity, value);
        if (r.ec == std::errc())
            m_End = size_t(r.ptr - m_Text);
    }
    // What write(at) writes at `at` (at most N characters; it returns the
    // end), in place while the row has room for N.
    template <size_t N, typename Write>
    void appendWritten(Write write)
    {
        if (N <= Capacity - m_End) {
            m_End = size_t(write(m_Text + m_End) - m_Text);
        } else {
            char buf[N];
            append(buf, write(buf));
        }
    }
    std::string_view view() const { return {m_Text, m_End}; }
    void clear() { m_End = 0; }

private:
    char m_Text[Capacity];
    size_t m_End = 0;
};

// Two decimal digits of 0..99, looked up; written at p, returns the end.
constexpr char DigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                              "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                              "8081828384858687888990919293949596979899";
inline char* writePair(char* p, uint32_t v)
{
    std::memcpy(p, DigitPairs + 2 * v, 2);
    return p + 2;
}

// "%u" of a 32-bit value, written at p (at most 10 characters), returns the
// end. Most cells are small or a nine-digit MMSI: the length is found with a
// few comparisons and the digits written two at a time from the right.
inline char* writeUnsigned(char* p, uint32_t v)
{
    if (v < 10) {
        *p = char('0' + v);
        return p + 1;
    }
    if (v < 100)
        return writePair(p, v);
    const int length = v < 1000 ? 3
        : v < 10000             ? 4
        : v < 100000            ? 5
        : v < 1000000           ? 6
        : v < 10000000          ? 7
        : v < 100000000         ? 8
        : v < 1000000000        ? 9
                                : 10;
    char* end = p + length;
    char* q = end;
    while (v >= 100) {
        q -= 2;
        writePair(q, v % 100);
        v /= 100;
    }
    if (v >= 10)
        writePair(q - 2, v);
    else
        q[-1] = char('0' + v);
    return end;
}

// Appends what write(at) writes at `at`, at most N characters; write
// returns the end. Into a row's text in place, into a string through a buffer.
template <size_t N, typename Write>
inline void appendWritten(std::string& out, Write write)
{
    char buf[N];
    out.append(buf, size_t(write(buf) - buf)); // pointer and length: the range form of append is slower
}
template <size_t N, typename Write>
inline void appendWritten(xRow& out, Write write)
{
    out.appendWritten<N>(write);
}

// "%d" / "%u" / "%lld".
template <typename Out, typename T>
inline void appendInt(Out& out, T value)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, size_t(r.ptr - buf));
}
template <typename T>
inline void appendInt(xRow& out, T value)
{
    out.appendNumber(value);
}

// "%0<width>d": zero-padded on the left to the width (at most 24), never cut
// ("%02d" of -5 is "-5").
template <typename Out>
inline void appendZeroPadded(Out& out, int64_t value, int width)
{
    appendWritten<48>(out, [value, width](char* p) {
        const uint64_t magnitude = value < 0 ? 0 - uint64_t(value) : uint64_t(value);
        char digits[24];
        const auto r = std::to_chars(digits, digits + sizeof digits, magnitude);
        const int count = int(r.ptr - digits);
        if (value < 0)
            *p++ = '-';
        for (int n = count + (value < 0 ? 1 : 0); n < width && n < 24; ++n)
            *p++ = '0';
        for (int k = 0; k < count; ++k)
            *p++ = digits[k];
        return p;
    });
}

// "%0<w>d<sep>%02d<sep>%02d": a date or a time of day.
template <typename Out>
inline void appendTriple(Out& out, int64_t first, int firstWidth, int64_t second, int64_t third, std::string_view sep)
{
    appendZeroPadded(out, first, firstWidth);
    out += sep;
    appendZeroPadded(out, second, 2);
    out += sep;
    appendZeroPadded(out, third, 2);
}

// "%<width>d": blank-padded on the left.
template <typename Out>
inline void appendRightAligned(Out& out, int64_t value, int width)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    for (int n = int(r.ptr - buf); n < width; ++n)
        out.push_back(' ');
    out.append(buf, size_t(r.ptr - buf));
}

// "%.<decimals>f".
template <typename Out>
inline void appendFixed(Out& out, double value, int decimals)
{
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    out.append(buf, size_t(r.ptr - buf));
}

// "%g" of a value from 0.0001 up to below 999999.5 in fixed notation, or
// false. Its six significant digits are rounded from the value scaled by a
// power of ten, which binary arithmetic does within 1e-9 of a unit: a value
// that close to the middle between two six-digit numbers (or exactly on it)
// is left to the exact conversion.
inline bool writeGeneralFixed(char* out, char*& end, double value)
{
    if (!(value >= 1e-4 && value < 1e6))
        return false;
    static constexpr double Decade[] = {1e-4, 1e-3, 1e-2, 1e-1, 1, 1e1, 1e2, 1e3, 1e4, 1e5};
    static constexpr double Scale[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    // The decade of the first significant digit: a guess, then the six
    // digits must lie between 100000 and 999999.x.
    int exponent = -4; // from below: the distances between reports are mostly small
    while (exponent < 5 && value >= Decade[exponent + 5])
        ++exponent;
    double scaled = value * Scale[5 - exponent]; // powers of ten up to 1e9 are exact
    if (scaled >= 1e6) {
        if (exponent == 5)
            return false;
        ++exponent;
        scaled = value * Scale[5 - exponent];
    } else if (scaled < 1e5) {
        if (exponent == -4)
            return false;
        --exponent;
        scaled = value * Scale[5 - exponent];
    }
    const double whole = double(uint32_t(scaled)); // the floor of a positive value below 1e7
    const double fraction = scaled - whole;
    if (fraction > 0.5 - 1e-9 && fraction < 0.5 + 1e-9)
        return false;
    uint32_t digits = uint32_t(whole) + (fraction > 0.5 ? 1 : 0);
    if (digits >= 1000000) { // rounded up into the next decade
        digits /= 10;
        ++exponent;
    }
    if (exponent > 5 || digits < 100000 || digits > 999999)
        return false;
    // The six digits with the point after the first exponent + 1 of them,
    // trailing zeros of the fraction dropped.
    char* p = out;
    char six[6];
    writePair(six + 4, digits % 100);
    digits /= 100;
    writePair(six + 2, digits % 100);
    writePair(six, digits / 100);
    int last = 5;
    while (last > 0 && last > exponent && six[last] == '0')
        --last;
    if (exponent >= 0) {
        for (int k = 0; k <= exponent; ++k)
            *p++ = six[k];
        if (last > exponent) {
            *p++ = '.';
            for (int k = exponent + 1; k <= last; ++k)
                *p++ = six[k];
        }
    } else {
        // "0." and the zeros before the first digit (at most three), then the digits.
        std::memcpy(p, "0.000", 5);
        p += 1 - exponent;
        std::memcpy(p, six, 6);
        p += last + 1;
    }
    end = p;
    return true;
}

// "%g": six significant digits, exponent form for very large or small
// values; written at p (at most 64 characters), returns the end.
inline char* writeGeneral(char* p, double value)
{
    char* end = p;
    if (value == 0 && !std::signbit(value))
        *end++ = '0';
    else if (!writeGeneralFixed(p, end, value))
        end = std::to_chars(p, p + 64, value, std::chars_format::general, 6).ptr;
    return end;
}

template <typename Out>
inline void appendGeneral(Out& out, double value)
{
    appendWritten<64>(out, [value](char* p) { return writeGeneral(p, value); });
}

// The text with &, <, >, " and ' as XML entities.
inline void appendXmlEscaped(std::string& out, std::string_view text)
{
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out.push_back(c);
        }
    }
}

} // namespace xLogText
