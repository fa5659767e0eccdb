#pragma once
// How the composers read a typed field: one rule for every numeric row and
// MMSI field, so the composers never disagree on a value, and the one test of
// what a field can carry as shown (a number whole, a text in six-bit
// characters).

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
    // The text as an unsigned decimal number of up to 64 bits (blanks around
    // it allowed); 0 for anything else.
    static uint64_t wide(const QString& text)
    {
        bool ok = false;
        const qulonglong v = text.trimmed().toULongLong(&ok, 10);
        return ok ? v : 0;
    }

    // Why the text is no MMSI a message may name: nine digits as typed (the
    // MMSI field's mask shows a shorter one with blanks, which padding would
    // not show), not all zeros (000000000 is no station's); empty when it is
    // one. `name` heads the reason.
    static QString mmsiError(const QString& name, const QString& text)
    {
        if (!isNineDigits(text))
            return QStringLiteral("%1: \"%2\" is no MMSI: it goes whole, nine digits as typed").arg(name, text);
        if (text == QLatin1String("000000000"))
            return QStringLiteral("%1: 000000000 is no MMSI: it names no station (nine digits, not all zeros)").arg(name);
        return QString();
    }
    // True when the text is nine digits (an MMSI as typed, zeros or not).
    static bool isNineDigits(const QString& text)
    {
        bool digits = text.size() == 9;
        for (const QChar c : text)
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        return digits;
    }

    // Why the text is no decimal number from low to high (blanks around it
    // allowed); empty when it is one. `name` heads the reason.
    static QString rangeError(const QString& name, const QString& text, qint64 low, qint64 high)
    {
        bool ok = false;
        const qint64 v = text.trimmed().toLongLong(&ok, 10);
        if (ok && v >= low && v <= high)
            return QString();
        return QStringLiteral("%1: \"%2\" is not a number from %3 to %4, what the field holds")
            .arg(name, text, QString::number(low), QString::number(high));
    }
    // The same for an unsigned field of `bits` bits, up to 64.
    static QString bitsError(const QString& name, const QString& text, int bits)
    {
        const QString t = text.trimmed();
        bool ok = false;
        const qulonglong v = t.toULongLong(&ok, 10);
        const qulonglong high = bits >= 64 ? ~qulonglong(0) : (qulonglong(1) << bits) - 1;
        if (ok && !t.startsWith(QLatin1Char('-')) && v <= high)
            return QString();
        return QStringLiteral("%1: \"%2\" is not a number from 0 to %3, what the field holds")
            .arg(name, text, QString::number(high));
    }

    // Why a text cannot go as six-bit characters: a character outside 0x20
    // to 0x5F, or '@' (code 0, which a receiver reads as the end of the
    // text), or more than maxChars characters (no limit for -1). Lower-case
    // letters have no code: the low six bits of one are punctuation. Empty
    // when it can go as shown; `name` heads the reason.
    static QString sixBitError(const QString& name, const QString& text, int maxChars)
    {
        for (const QChar c : text) {
            if (c.unicode() < 0x20 || c.unicode() > 0x5F || c == QLatin1Char('@'))
                return QStringLiteral("%1: \"%2\" has no six-bit code (upper-case letters, digits, blank and "
                                      "!\"#$%&'()*+,-./:;<=>?[\\]^_ only)")
                    .arg(name, QString(c));
        }
        if (maxChars >= 0 && text.size() > maxChars)
            return QStringLiteral("%1: at most %2 characters fit into the field").arg(name).arg(maxChars);
        return QString();
    }
};
