/*
 * Prepares what the test console sends and what it keeps between runs. A row's text passes
 * rowSend, which resolves or refuses masked secrets, then rowSentence for a fresh checksum; editor
 * texts pass the mask check of editorSend and get no checksum here. readSetting and writeSetting
 * carry the same texts from and to the JSON settings, where the placeholder flag decides whether
 * the service row is stored. Countdown holds the one piece of running state, the ticks left until
 * the next sending.
 */
#include "xCmd_TestCmd.h"

#include "core/xqSecretLine.h"
#include "nmea/xNmea0183_ex.h"
#include "tools/consoles/xCmdSentence.h"

#include <QJsonArray>

namespace {

constexpr const char* kRows = "CommandLines";
constexpr const char* kCommands = "CommandSet_AutoResend";

// A missing key or a value of another type gives an empty list, because toArray then returns an
// empty array.
QStringList stringsOf(const QJsonValue& value)
{
    QStringList out;
    const QJsonArray array = value.toArray();
    out.reserve(array.size());
    for (const QJsonValue& element : array)
        out.append(element.toString());
    return out;
}

QJsonArray arrayOf(const QStringList& lines)
{
    QJsonArray array;
    for (const QString& line : lines)
        array.append(line);
    return array;
}

} // namespace

QStringList xCmd_TestCmd::presetRows()
{
    return {
        QStringLiteral("$AIAIQ,VER*3C"),
        xCmdSentence::preview(QStringLiteral("$PZRN,C,DBG,1,888,,,,,,")),
        QStringLiteral("$AIAIQ,AID*31"),
        QStringLiteral("$AIAIQ,ACF*39"),
        QStringLiteral("$AIAIQ,ACG*38"),
        QStringLiteral("$AIAIQ,CBR*2E"),
        QStringLiteral("$AIAIQ,MEB*37"),
        QStringLiteral("$AIAIQ,CEK*30"),
        QStringLiteral("!VTMEB,1,1,3,0,990123456,06,01,0,000001028,1,C,OSfGjwp,0"),
        QStringLiteral("$PZRN,C,USER,999,6746,") + xqSecretLine::maskText() + QLatin1Char(','),
    };
}

xCmd_TestCmd::RowSend xCmd_TestCmd::rowSend(const QString& rowText, bool placeholder)
{
    RowSend out;
    // A run of blanks is the user's text: the row goes as typed.
    const QString& text = rowText;
    // Both calls write the reason into out.refusal themselves, so the early return only has to
    // restore the row; sent stays empty.
    const std::optional<QString> real =
        placeholder ? xqSecretLine::resolved(text, &out.refusal) : xqSecretLine::asTyped(text, &out.refusal);
    if (!real) {
        out.shown = rowText;
        return out;
    }
    // A row sends one sentence: what follows its checksum (a second one
    // pasted behind it) would be lost.
    if (const QString rest = xCmdSentence::afterChecksum(text); !rest.isEmpty()) {
        out.refusal = QStringLiteral("Not sent: \"%1\" follows the sentence after its checksum; a row sends one "
                                     "sentence.")
                          .arg(rest);
        out.shown = rowText;
        return out;
    }
    out.sent = rowSentence(*real);
    // A difference between real and text means a secret was filled in, so the row gets the masked
    // sentence; otherwise it shows the one sent.
    out.shown = *real == text ? out.sent : xqSecretLine::masked(out.sent);
    return out;
}

std::optional<QString> xCmd_TestCmd::editorSend(const QString& editorText, QString* refusal)
{
    return xqSecretLine::asTyped(editorText, refusal);
}

QString xCmd_TestCmd::rowSentence(const QString& rowText)
{
    return xCmdSentence::preview(rowText);
}

QString xCmd_TestCmd::setKey(int index)
{
    return QStringLiteral("%1%2").arg(QStringLiteral("CommandSet")).arg(index);
}

void xCmd_TestCmd::readSetting(const QJsonObject& settings, Texts& texts)
{
    const QJsonValue entry = settings.value(QLatin1String(ObjectName));
    if (!entry.isObject())
        return;
    const QJsonObject page = entry.toObject();

    if (page.contains(QLatin1String(kRows))) {
        const QStringList rows = stringsOf(page.value(QLatin1String(kRows)));
        for (int i = 0; i < rows.size() && i < texts.rows.size(); ++i)
            texts.rows[i] = xqSecretLine::masked(rows[i]);
        // With ten saved rows the last one is a stored service row, so the flag has to drop, or
        // rowSend would treat its mask as the program's placeholder.
        if (rows.size() > ServiceRow)
            texts.placeholder = false;
    }
    for (int i = 0; i < SetCount; ++i) {
        const QStringList lines = stringsOf(page.value(setKey(i)));
        if (lines.isEmpty())
            continue;
        QString text;
        // Each line ends with a newline, so two lines split into three parts, the last empty;
        // savedLines drops it, which keeps repeated saving from growing the text.
        for (const QString& line : lines)
            text += xqSecretLine::masked(line) + QLatin1Char('\n');
        texts.sets[size_t(i)] = text;
    }
    const QStringList commands = stringsOf(page.value(QLatin1String(kCommands)));
    if (!commands.isEmpty())
        texts.commands = xqSecretLine::masked(commands.join(QLatin1Char('\n')));
}

void xCmd_TestCmd::writeSetting(QJsonObject& settings, const Texts& texts)
{
    QJsonObject page;
    QJsonArray rows;
    // Ten rows with the placeholder give 9, so the last is left out; the size test keeps a list of
    // another length whole.
    const int kept = texts.placeholder && texts.rows.size() == ServiceRow + 1 ? ServiceRow : texts.rows.size();
    // Saved as typed: a run of blanks in a text field is the text, and the
    // row goes out with it after a restart as before.
    for (int i = 0; i < kept; ++i)
        rows.append(texts.rows[i]);
    page.insert(QLatin1String(kRows), rows);
    for (int i = 0; i < SetCount; ++i)
        page.insert(setKey(i), arrayOf(savedLines(texts.sets[size_t(i)])));
    page.insert(QLatin1String(kCommands), arrayOf(savedLines(texts.commands)));
    settings.insert(QLatin1String(ObjectName), page);
}

QStringList xCmd_TestCmd::savedLines(const QString& editorText)
{
    QStringList out;
    const QStringList lines = editorText.split(QLatin1Char('\n'));
    for (const QString& line : lines)
        if (!line.isEmpty())
            out.append(line);
    return out;
}

xCmd_TestCmd::Countdown::Tick xCmd_TestCmd::Countdown::tick(int period, bool autoResend)
{
    // Counting down comes before the test: from 10, nine ticks show 9 to 1 and the tenth shows 0,
    // sends and reloads.
    const int shown = --m_Remaining;
    if (shown > 0)
        return {shown, false, false};
    m_Remaining = period;
    return {shown, true, !autoResend};
}

QString xCmd_TestCmd::Countdown::label(int remaining, int period)
{
    return QStringLiteral("%1/%2").arg(remaining).arg(period);
}
