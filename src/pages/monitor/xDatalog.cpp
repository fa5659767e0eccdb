#include "pages/monitor/xDatalog.h"

#include "core/xMsg.h"
#include "core/xTxItem.h"
#include "core/xqByteText.h"
#include "core/xqSecretLine.h"
#include "core/xqWireGuard.h"
#include "nmea/xNmea0183_ex.h"
#include "pages/traffic/xTextLog.h"

xDatalog::xDatalog(bool datalogger) : m_Datalogger(datalogger) {}

xDatalog::xAppTypeView xDatalog::appTypeView(bool datalogger)
{
    if (datalogger)
        return {true, true, true, true, DatalogCommand};
    return {false, false, false, false, ""};
}

xDatalog::xConsoleLine xDatalog::handleMsg(int msg, const QVariant& payload)
{
    xConsoleLine out;
    switch (msg) {
    case xMsg::Session_DataReceive: {
        // Every received line: made CR LF and masked (see below) on its
        // bytes, then made text once.
        QByteArray bytes = payload.toByteArray();
        if (bytes.endsWith('\n') && !bytes.endsWith("\r\n"))
            bytes.insert(bytes.size() - 1, '\r');
        out.line = xTextLog::decodeText(m_Secrets.masked(bytes));
        break;
    }
    case xMsg::Session_DataReceive_Cut: {
        // It ends here: masked as a whole line, so a secret field cut by
        // the end is masked to its end and nothing of it is held back.
        const QByteArray bytes = payload.toByteArray();
        if (bytes.isEmpty())
            return out;
        out.line = xTextLog::decodeText(m_Secrets.masked(bytes + "\r\n")) + QLatin1String(CutMark);
        break;
    }
    case xMsg::Update_SendData: {
        // A sent line is shown when it goes onto the link, among the lines
        // received around it.
        const xTxItem item = payload.value<xTxItem>();
        if (!item.echo || item.raw || item.bytes.isEmpty())
            return out;
        out.line = xTextLog::decodeText(item.bytes);
        if (m_Datalogger)
            out.line.prepend(QLatin1String(TxPrefix));
        break;
    }
    case xMsg::Session_DataTransmit_Outcome: {
        // One that did not go out is shown as not sent, with the reason.
        const xTxOutcome outcome = payload.value<xTxOutcome>();
        if (outcome.isWritten() || !outcome.item.echo || outcome.item.raw || outcome.item.bytes.isEmpty())
            return out;
        out.line = QString::fromLatin1(NotSentPrefix).arg(outcome.reason) + xTextLog::decodeText(outcome.item.bytes);
        break;
    }
    default:
        return out;
    }
    // One line end throughout the logs and their recordings, CR LF, whatever
    // ended the line (a module's line ends in LF alone); the line's own
    // bytes, a CR among them, stay.
    // A key, a guard or a passphrase is shown, matched and recorded masked
    // (judged with the console's lines before it): a read goes on the line
    // the reads before left unfinished, a sent line stands on its own.
    if (msg != xMsg::Session_DataReceive && msg != xMsg::Session_DataReceive_Cut) {
        if (out.line.endsWith(QLatin1Char('\n')) && !out.line.endsWith(QLatin1String("\r\n")))
            out.line.insert(out.line.size() - 1, QLatin1Char('\r'));
        out.line = m_Secrets.lines(out.line);
    }
    out.shown = true;
    out.matched = matchPattern(out.line);
    out.filtered = m_Datalogger && out.matched >= 0;
    return out;
}

int xDatalog::matchPattern(const QString& line)
{
    for (int i = 0; i < PatternCount; ++i) {
        const QString& pattern = m_Patterns[size_t(i)];
        if (pattern.isEmpty() || !line.contains(pattern, Qt::CaseSensitive))
            continue;
        // For its field alone: what the logs record is the line as it came.
        m_Results[size_t(i)] = xqByteText::shownText(line).simplified();
        return i;
    }
    return -1;
}

void xDatalog::setPatternText(int i, const QString& text)
{
    if (i >= 0 && i < PatternCount)
        m_Patterns[size_t(i)] = text;
}

QString xDatalog::patternText(int i) const
{
    return i >= 0 && i < PatternCount ? m_Patterns[size_t(i)] : QString();
}

QString xDatalog::resultText(int i) const
{
    return i >= 0 && i < PatternCount ? m_Results[size_t(i)] : QString();
}

void xDatalog::setPattern(int type)
{
    if (type == Preset_ClearResult) {
        m_Results.fill(QString());
        return;
    }
    m_Patterns.fill(QString());
    if (type == Preset_ClearAll) {
        m_Results.fill(QString());
        return;
    }
    for (const xPresetButton& preset : Presets) {
        if (preset.type != type)
            continue;
        for (int i = 0; i < PatternCount; ++i)
            if (preset.patterns[size_t(i)])
                m_Patterns[size_t(i)] = QLatin1String(preset.patterns[size_t(i)]);
    }
}

xDatalog::xPreview xDatalog::commandPreview(const QString& command, const QString& lengthWord)
{
    // As typed but for its ends: the checksum covers exactly what the
    // preview shows and what is sent, runs of blanks included.
    QString text = xqWireGuard::trimmed(command);
    xPreview out;
    if (text.size() < MinCommandLength) {
        out.refusal = QStringLiteral("Not sent: a command has at least %1 characters").arg(MinCommandLength);
        return out;
    }
    // TAG blocks before the sentence stay as typed: their '*' is their own
    // checksum's, which the wire guard judges.
    const int start = xqWireGuard::sentenceStart(text);
    if (text.mid(start).startsWith(QLatin1Char('*'))) {
        out.refusal = QStringLiteral("Not sent: a command cannot start with \"*\"");
        return out;
    }
    // One command is one line: a line break inside (a pasted text) would
    // part it into lines the device reads apart, the checksum on the last.
    if (const QString inner = xqWireGuard::lineBreakProblem(text); !inner.isEmpty()) {
        out.refusal = QStringLiteral("Not sent: %1").arg(inner);
        return out;
    }
    const QString tags = text.left(start);
    text.remove(0, start);
    const int star = text.indexOf(QLatin1Char('*'));
    // One command is one sentence: what follows its checksum (a second
    // sentence pasted behind it) would be lost.
    if (const QString rest = star >= 1 ? xqWireGuard::trimmed(text.mid(star + 3)) : QString(); !rest.isEmpty()) {
        out.refusal = QStringLiteral("Not sent: \"%1\" follows the sentence after its checksum; a command sends "
                                     "one sentence")
                          .arg(rest);
        return out;
    }
    // TAG blocks with no sentence after them go as typed: a checksum there
    // would be of nothing.
    const bool tagsAlone = text.isEmpty();
    if (star >= 1)
        text.truncate(star);
    else
        text += QLatin1Char('*');
    const QString sentence =
        tags
        + (tagsAlone ? QStringLiteral("\r\n")
                     : QString::fromStdString(xNmea0183_ex::appendChecksum(text.toUtf8().toStdString(), true)));
    out.lengthText = QStringLiteral("%1 %2").arg(lengthWord).arg(sentence.size());
    // What the link would refuse is held here, before Send.
    out.refusal = xqWireGuard::problem(xTxItem::make(QString(), xTxItem::lineBytes(sentence)));
    if (!out.refusal.isEmpty())
        return out;
    out.canSend = true;
    out.preview = xqWireGuard::trimmed(sentence); // the line end goes
    return out;
}

QString xDatalog::sendText(const QString& preview)
{
    return preview.isEmpty() ? QString() : preview + QStringLiteral("\r\n");
}

QString xDatalog::rawSendText(const QString& raw, bool cr, bool lf)
{
    // As typed: a run of blanks inside an AT command's quoted text is the
    // user's text, and the field shows every blank that goes.
    QString text = raw;
    if (cr)
        text += QLatin1Char('\r');
    if (lf)
        text += QLatin1Char('\n');
    return text;
}
