#pragma once
// How the composers read a typed field: one rule for every numeric row and
// MMSI field, so the two composers never disagree on a value.

#include <QString>

#include <cstdint>

class xFieldText
{
public:
    // The text as a signed 32-bit decimal number (blanks around it and a sign
    // allowed); 0 for anything else: empty text, letters, out of range.
    static int32_t number(const QString& text)
    {
        bool ok = false;
        const int v = text.toInt(&ok, 10);
        return ok ? v : 0;
    }
    // As number(), and also 2^31 to 2^32 - 1 as their 32 bits, so that a
    // 32-bit value shown in unsigned decimal reads back unchanged.
    static uint32_t word(const QString& text)
    {
        bool ok = false;
        const int v = text.toInt(&ok, 10);
        if (ok)
            return static_cast<uint32_t>(v);
        const uint u = text.toUInt(&ok, 10);
        return ok ? u : 0;
    }
};
