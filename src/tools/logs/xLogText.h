#pragma once
// Number and text formatting of the log analysis' outputs, appended to a
// reused string: millions of rows must not cost an allocation or a printf
// each. Each gives the same text as the printf format named beside it.

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace xLogText {

// "%d" / "%u" / "%lld".
template <typename T>
inline void appendInt(std::string& out, T value)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

// "%0<width>d": zero-padded on the left to the width, never cut ("%02d" of -5 is "-5").
inline void appendZeroPadded(std::string& out, int64_t value, int width)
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

// "%<width>d": blank-padded on the left.
inline void appendRightAligned(std::string& out, int64_t value, int width)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    for (int n = int(r.ptr - buf); n < width; ++n)
        out.push_back(' ');
    out.append(buf, r.ptr);
}

// "%.<decimals>f".
inline void appendFixed(std::string& out, double value, int decimals)
{
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    out.append(buf, r.ptr);
}

// "%g": six significant digits, exponent form for very large or small values.
inline void appendGeneral(std::string& out, double value)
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
