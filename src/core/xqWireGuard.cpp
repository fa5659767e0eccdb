#include "core/xqWireGuard.h"

#include "core/xTxItem.h"
#include "device/xSecretFields.h"
#include "nmea/xNmea0183_ex.h"

#include <string_view>

namespace {

QString hex2(int value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// The checksum of the text between a start character and "*": `body` is the
// text after the start character up to the end of the part (the line, or the
// closing "\" of a TAG block). Empty when it matches or there is none.
QString checksumProblem(std::string_view body, const char* what)
{
    const size_t star = body.find('*');
    if (star == std::string_view::npos)
        return QString();
    int sum = 0;
    for (size_t i = 0; i < star; ++i)
        sum ^= static_cast<unsigned char>(body[i]);
    const std::string_view given = body.substr(star + 1);
    if (given.size() != 2 || xNmea0183_ex::hexDigitValue(given[0]) < 0 || xNmea0183_ex::hexDigitValue(given[1]) < 0)
        return QStringLiteral("the checksum of its %1 is not two hexadecimal digits at its end").arg(QLatin1String(what));
    const int stated = xNmea0183_ex::hexDigitValue(given[0]) * 16 + xNmea0183_ex::hexDigitValue(given[1]);
    if (stated == sum)
        return QString();
    return QStringLiteral("the checksum *%1 of its %2 does not match its content (*%3)")
        .arg(QString::fromLatin1(given.data(), 2), QLatin1String(what), hex2(sum));
}

// The character a non-ASCII byte starts, quoted and followed by a blank,
// when it is a printable one of UTF-8; nothing otherwise.
QString shownCharacter(std::string_view from)
{
    const QString text = QString::fromUtf8(from.data(), int(qMin<size_t>(from.size(), 4)));
    if (text.isEmpty() || !text.at(0).isPrint() || text.at(0) == QChar::ReplacementCharacter)
        return QString();
    return QStringLiteral("\"%1\" ").arg(text.at(0));
}

// One line without its line end.
QString lineProblem(std::string_view line)
{
    while (!line.empty() && line.front() == '\\') {
        const size_t close = line.find('\\', 1);
        if (close == std::string_view::npos)
            return QString(); // not a TAG block: the device decides
        const QString tag = checksumProblem(line.substr(1, close - 1), "TAG block");
        if (!tag.isEmpty())
            return tag;
        line.remove_prefix(close + 1);
    }
    if (line.empty() || (line.front() != '$' && line.front() != '!'))
        return QString();
    if (line.size() > xqWireGuard::MaxSentenceChars)
        return QStringLiteral("its sentence is %1 characters long with its line end, more than the %2 a sentence "
                              "may have: the device would drop it")
            .arg(line.size() + 2)
            .arg(xqWireGuard::MaxSentenceChars + 2);
    return checksumProblem(line.substr(1), "sentence");
}

bool isAtCommand(std::string_view bytes)
{
    return bytes.size() >= 2 && (bytes[0] == 'A' || bytes[0] == 'a') && (bytes[1] == 'T' || bytes[1] == 't');
}

} // namespace

QString xqWireGuard::problem(const xTxItem& item)
{
    if (item.raw && !item.rawLine)
        return QString();
    const std::string_view bytes(item.bytes.constData(), size_t(item.bytes.size()));
    if (bytes.find(xSecretFields::Mask) != std::string_view::npos)
        return QStringLiteral("it holds %1 where a secret belongs: a masked copy, not the real line")
            .arg(QString::fromLatin1(xSecretFields::Mask.data(), int(xSecretFields::Mask.size())));
    if (isAtCommand(bytes))
        return QString();
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        const bool crlf = c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
        if (c == '\n' || crlf) {
            const QString problem = lineProblem(bytes.substr(start, i - start));
            if (!problem.isEmpty())
                return problem;
            i += crlf ? 1 : 0;
            start = i + 1;
            continue;
        }
        if ((c < 0x20 || c > 0x7E) && !item.raw)
            return QStringLiteral("it holds %1(byte 0x%2 at position %3), which is not printable ASCII: "
                                  "the device would drop the line")
                .arg(shownCharacter(bytes.substr(i)), hex2(c))
                .arg(i + 1);
    }
    return lineProblem(bytes.substr(start));
}
