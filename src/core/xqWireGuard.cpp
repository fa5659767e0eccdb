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
    const int sum = xNmea0183_ex::checksum(body.substr(0, star));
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

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The line as the device reads it: without the blanks around it.
std::string_view trimmedLine(std::string_view line)
{
    while (!line.empty() && isBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && isBlank(line.back()))
        line.remove_suffix(1);
    return line;
}

bool isSentence(std::string_view line)
{
    return !line.empty() && (line.front() == '$' || line.front() == '!');
}

// One line without its line end or the blanks around it.
QString lineProblem(std::string_view line)
{
    bool tagged = false;
    while (!line.empty() && line.front() == '\\') {
        const size_t close = line.find('\\', 1);
        if (close == std::string_view::npos)
            return QString(); // not a TAG block: the device decides
        const QString tag = checksumProblem(line.substr(1, close - 1), "TAG block");
        if (!tag.isEmpty())
            return tag;
        line.remove_prefix(close + 1);
        tagged = true;
    }
    // Behind a TAG block the sentence is read from its start character on:
    // a blank or text before it would be lost, and its checksum with it.
    if (const size_t start = line.find_first_of("$!"); tagged && start != 0 && start != std::string_view::npos)
        return QStringLiteral("\"%1\" stands between its TAG block and its sentence: the device would lose it")
            .arg(QString::fromUtf8(line.data(), int(start)));
    if (!isSentence(line))
        return QString();
    if (line.size() > xqWireGuard::MaxSentenceChars)
        return QStringLiteral("its sentence is %1 characters long with its line end, more than the %2 a sentence "
                              "may have: the device would drop it")
            .arg(line.size() + 2)
            .arg(xqWireGuard::MaxSentenceChars + 2);
    return checksumProblem(line.substr(1), "sentence");
}

bool isAtCommand(std::string_view line)
{
    return line.size() >= 2 && (line[0] == 'A' || line[0] == 'a') && (line[1] == 'T' || line[1] == 't');
}

// The bytes of one line of a line item from `start` up to its line end:
// LF or CR LF; a module command's line also ends at a CR alone (a module's
// line end). `end` is where the next line starts.
std::string_view nextLine(std::string_view bytes, size_t start, bool atCommand, size_t& end)
{
    for (size_t i = start; i < bytes.size(); ++i) {
        const char c = bytes[i];
        const bool crlf = c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
        if (c == '\n' || crlf || (c == '\r' && atCommand)) {
            end = i + (crlf ? 2 : 1);
            return bytes.substr(start, i - start);
        }
    }
    end = bytes.size();
    return bytes.substr(start);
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
    // Each line as what it is, whatever came before it in the item.
    size_t start = 0;
    bool cutShort = false; // the line before is a sentence without its checksum
    std::string_view previous;
    while (start < bytes.size()) {
        const bool atCommand = isAtCommand(bytes.substr(start));
        size_t end = start;
        const std::string_view line = nextLine(bytes, start, atCommand, end);
        const std::string_view read = trimmedLine(line);
        // A sentence broken by a line break: the device drops both lines.
        if (cutShort && !atCommand && !read.empty() && !isSentence(read) && read.front() != '\\')
            return QStringLiteral("a line break parts its sentence \"%1\" from \"%2\": the device would drop "
                                  "both lines")
                .arg(QString::fromLatin1(previous.data(), int(previous.size())),
                     QString::fromLatin1(read.data(), int(read.size())));
        cutShort = !atCommand && isSentence(read) && read.find('*') == std::string_view::npos;
        previous = read;
        if (atCommand) {
            // UTF-8 goes (an SSID may hold it); a control character would
            // end or cut the command at the module.
            for (size_t i = 0; i < line.size(); ++i) {
                const unsigned char c = static_cast<unsigned char>(line[i]);
                if (c < 0x20 || c == 0x7F)
                    return QStringLiteral("it holds a control character (byte 0x%1 at position %2): a module "
                                          "command cannot carry it")
                        .arg(hex2(c))
                        .arg(start + i + 1);
            }
        } else {
            for (size_t i = 0; i < line.size() && !item.raw; ++i) {
                const unsigned char c = static_cast<unsigned char>(line[i]);
                if (c < 0x20 || c > 0x7E)
                    return QStringLiteral("it holds %1(byte 0x%2 at position %3), which is not printable ASCII: "
                                          "the device would drop the line")
                        .arg(shownCharacter(line.substr(i)), hex2(c))
                        .arg(start + i + 1);
            }
            const QString problem = lineProblem(read);
            if (!problem.isEmpty())
                return problem;
        }
        start = end;
    }
    return QString();
}

QString xqWireGuard::trimmed(const QString& line)
{
    const auto trimmable = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    };
    int first = 0;
    int last = line.size();
    while (first < last && trimmable(line.at(first)))
        ++first;
    while (last > first && trimmable(line.at(last - 1)))
        --last;
    return line.mid(first, last - first);
}

QString xqWireGuard::lineBreakProblem(const QString& line)
{
    const QString read = trimmed(line);
    if (!read.contains(QLatin1Char('\n')) && !read.contains(QLatin1Char('\r')))
        return QString();
    return QStringLiteral("it holds a line break: it would go out as more than one line");
}

int xqWireGuard::sentenceStart(const QString& line)
{
    int start = 0;
    while (start < line.size() && line.at(start) == QLatin1Char('\\')) {
        const int close = line.indexOf(QLatin1Char('\\'), start + 1);
        if (close < 0)
            break;
        start = close + 1;
    }
    return start;
}

std::string_view xqWireGuard::sentenceOf(std::string_view line)
{
    while (!line.empty() && isBlank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && line.front() == '\\') {
        const size_t close = line.find('\\', 1);
        if (close == std::string_view::npos)
            break;
        line.remove_prefix(close + 1);
    }
    return line;
}
