#pragma once
// Number and text formatting of the log analysis' outputs, appended to a
// reused string: millions of rows must not cost an allocation or a printf
// each. Each gives the same text as the printf format named beside it.

#include <charconv>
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
        n = n < Capacity - m_End ? n : Capacity - m_End;
        std::memcpy(m_Text + m_End, text, n);
        m_End += n;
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
    std::string_view view() const { return {m_Text, m_End}; }
    void clear() { m_End = 0; }

private:
    char m_Text[Capacity];
    size_t m_End = 0;
};

// "%d" / "%u" / "%lld".
template <typename Out, typename T>
inline void appendInt(Out& out, T value)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

// "%0<width>d": zero-padded on the left to the width, never cut ("%02d" of -5 is "-5").
template <typename Out>
inline void appendZeroPadded(Out& out, int64_t value, int width)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value < 0 ? -value : value);
    int digits = int(r.ptr - buf);
    if (value < 0) {
        out.push_back('-');
        --width;
    }
    for (; digits < width; ++digits)
        out.push_back('0');
    out.append(buf, r.ptr);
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
    out.append(buf, r.ptr);
}

// "%.<decimals>f".
template <typename Out>
inline void appendFixed(Out& out, double value, int decimals)
{
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    out.append(buf, r.ptr);
}

// "%g": six significant digits, exponent form for very large or small values.
template <typename Out>
inline void appendGeneral(Out& out, double value)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
    out.append(buf, r.ptr);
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
