#pragma once
// A set of lamps (or rows) as text, for compact table rows: the i-th character
// of names for each member in the set, '.' for the others ("P.E..").

#include <QString>

#include <array>
#include <cstddef>

template <std::size_t N>
QString lampSetText(const std::array<bool, N>& set, const char (&names)[N + 1])
{
    QString out;
    for (std::size_t i = 0; i < N; ++i)
        out += set[i] ? QLatin1Char(names[i]) : QLatin1Char('.');
    return out;
}
