#include "xCmdSentence.h"

#include "core/xqWireGuard.h"
#include "nmea/xNmea0183_ex.h"

QString xCmdSentence::prefix(Form form)
{
    switch (form) {
    case Form::PZRN:
        return QStringLiteral("$PZRN,C,");
    case Form::AIS:
        return QStringLiteral("$PZRN,C,AIS,");
    case Form::DSC:
        return QStringLiteral("$PZRN,C,DSC,");
    case Form::Bare:
        break;
    }
    return QStringLiteral("$P");
}

xCmdSentence::Form xCmdSentence::formOf(const FormBoxes& boxes)
{
    if (boxes[0])
        return Form::PZRN;
    if (boxes[1])
        return Form::AIS;
    if (boxes[2])
        return Form::DSC;
    return Form::Bare;
}

xCmdSentence::FormBoxes xCmdSentence::afterToggle(FormBoxes boxes, int index, bool checked)
{
    if (index < 0 || index >= int(boxes.size()))
        return boxes;
    if (checked)
        boxes = FormBoxes{};
    boxes[size_t(index)] = checked;
    return boxes;
}

QString xCmdSentence::preview(const QString& text)
{
    // TAG blocks before the sentence go as typed (the wire guard judges
    // their checksums); the sentence's own checksum is computed.
    const QString typed = xqWireGuard::trimmed(text);
    const int start = xqWireGuard::sentenceStart(typed);
    const int star = typed.indexOf(QLatin1Char('*'), start);
    // The fields as typed, runs of blanks included; only the end before the
    // '*' is trimmed. A blank behind a TAG block stays, for the wire guard
    // to refuse: the device would read the sentence past it.
    QString line = typed.mid(start, star < 0 ? -1 : star - start);
    while (line.endsWith(QLatin1Char(' ')) || line.endsWith(QLatin1Char('\t')))
        line.chop(1);
    if (line.isEmpty())
        return typed.left(start);
    return typed.left(start) + QString::fromStdString(xNmea0183_ex::appendChecksum(line.toStdString(), false));
}

QString xCmdSentence::afterChecksum(const QString& text)
{
    const QString typed = xqWireGuard::trimmed(text);
    const int star = typed.indexOf(QLatin1Char('*'), xqWireGuard::sentenceStart(typed));
    return star < 0 ? QString() : xqWireGuard::trimmed(typed.mid(star + 3));
}

QString xCmdSentence::preview(const std::string& sentence)
{
    return preview(QString::fromStdString(sentence));
}

QString xCmdSentence::composed(const QString& text)
{
    // The fields as typed, blanks and all: nothing is cut or trimmed, so what
    // the preview shows is what goes out (a '*' typed is refused, refusal()).
    if (xqWireGuard::trimmed(text).isEmpty())
        return QString();
    // The checksum of every character after the first, a typed '*' included.
    const std::string bytes = text.toStdString();
    const int sum = xNmea0183_ex::checksum(std::string_view(bytes).substr(1));
    return text + QStringLiteral("*%1").arg(sum, 2, 16, QLatin1Char('0')).toUpper();
}

QString xCmdSentence::refusal(const QString& line)
{
    // Refused as the page base refuses it when sent: one line, one reason.
    if (const QString inner = xqWireGuard::lineBreakProblem(line); !inner.isEmpty())
        return QStringLiteral("Not sent: %1.").arg(inner);
    for (const QChar c : line) {
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7E)
            continue;
        const QString shown = c.unicode() < 0x20 ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                                                 : QString(c);
        return QStringLiteral("Not sent: a sentence carries printable ASCII only, and \"%1\" is none.").arg(shown);
    }
    // The checksum's '*' is the line's last one but two characters; any
    // other ends the sentence early, and the device would read less.
    // A TAG block before the sentence carries a checksum of its own.
    const int start = xqWireGuard::sentenceStart(line);
    const int star = line.indexOf(QLatin1Char('*'), start);
    if (star >= 0 && star != line.size() - 3)
        return QStringLiteral("Not sent: \"*\" ends a sentence, so a field cannot hold it.");
    // A device drops a longer sentence whole; the link would refuse it after Send.
    const int length = line.size() - start;
    const bool sentence = line.mid(start).startsWith(QLatin1Char('$')) || line.mid(start).startsWith(QLatin1Char('!'));
    if (sentence && length > int(xqWireGuard::MaxSentenceChars))
        return QStringLiteral("Not sent: the sentence is %1 characters long with its line end, more than the %2 "
                              "a sentence may have.")
            .arg(length + 2)
            .arg(xqWireGuard::MaxSentenceChars + 2);
    return QString();
}

int xCmdSentence::readInt(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}
