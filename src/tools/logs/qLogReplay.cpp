#include "qLogReplay.h"

#include "core/xMsg.h"
#include "core/xTxItem.h"
#include "core/xqTestTransmission.h"
#include "core/xqWireGuard.h"
#include "core/xZarnAppConfig.h"
#include "core/xLogLineReader.h"

#include <QDebug>

#include <algorithm>

qLogReplay::qLogReplay(QObject* parent) : xqObject(parent), m_Path(QLatin1String(xLogReplay::DefaultPath))
{
    setObjectName(QStringLiteral("qLogReplay"));
    m_Timer.setSingleShot(true);
    m_Timer.setTimerType(Qt::PreciseTimer);
    connect(&m_Timer, &QTimer::timeout, this, &qLogReplay::onTimerOut);
    serve(this, msgTable());
}

const xqMsgTable<qLogReplay>& qLogReplay::msgTable()
{
    using P = qLogReplay;
    static const xqMsgTable<P> table{
        // The outcome of the line it sent last to the device.
        {xMsg::Session_DataTransmit_Outcome,
         [](P& replay, const QVariant& var) {
             if (replay.m_AwaitedId == 0)
                 return;
             const xTxOutcome outcome = var.value<xTxOutcome>();
             if (outcome.item.id == replay.m_AwaitedId)
                 replay.lineDone(outcome);
         }},
        // The end of the link the replay sends on, whichever copy comes first.
        {xMsg::Session_LinkEnded,
         [](P& replay, const QVariant& var) { replay.linkEndHeard(xMsg::Session_LinkEnded, var); }},
        {xMsg::Session_Disconnected,
         [](P& replay, const QVariant& var) { replay.linkEndHeard(xMsg::Session_Disconnected, var); }},
    };
    return table;
}

void qLogReplay::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

QString qLogReplay::sender() const
{
    return xTxItem::senderKey(objectName(), this);
}

void qLogReplay::withdrawLine()
{
    if (m_AwaitedId == 0 || m_Withdrawing)
        return;
    m_Withdrawing = true;
    emitMsgToParent(xMsg::Session_DataTransmit_Cancel, sender());
}

void qLogReplay::forgetLines()
{
    withdrawLine();
    m_ToDevice = false;
    m_AwaitedId = 0;
    m_AwaitedLine.clear();
    m_Withdrawing = false;
    m_EndComing = false;
    m_HeldLine.clear();
    m_HeldLineNo = 0;
}

void qLogReplay::lineDone(const xTxOutcome& outcome)
{
    const bool withdrawn = m_Withdrawing && !outcome.isWritten()
                           && outcome.reason == QLatin1String(xTxOutcome::Cancelled);
    m_AwaitedId = 0;
    m_Withdrawing = false;
    if (!withdrawn && outcome.isLinkEnd()) {
        if (outcome.result == xTxOutcome::Interrupted) {
            emit signal_LogLine(QString::fromLatin1(xLogReplay::MayHaveReachedText).arg(m_AwaitedLineNo));
        } else {
            // It never left: the next Play sends it first.
            m_HeldLine = m_AwaitedLine;
            m_HeldReceived = m_AwaitedReceived;
            m_HeldLineNo = m_AwaitedLineNo;
            --m_SentLines;
        }
        m_AwaitedLine.clear();
        linkEnded();
        return;
    }
    if (withdrawn) {
        // Pause took it back before the link wrote it: it goes first on resuming.
        m_HeldLine = m_AwaitedLine;
        m_HeldReceived = m_AwaitedReceived;
        m_HeldLineNo = m_AwaitedLineNo;
        --m_SentLines;
    } else if (!outcome.isWritten()) {
        emit signal_LogLine(QString::fromLatin1(xLogReplay::NotSentText).arg(m_AwaitedLineNo).arg(outcome.reason));
    }
    m_AwaitedLine.clear();
    if (m_EndComing)
        linkEnded();
    else if (m_State == xLogReplay::State_Playing)
        next(int(qMax<qint64>(0, m_DevicePaceMs - m_SentAt.elapsed())));
}

void qLogReplay::linkEnded()
{
    m_EndComing = false;
    m_ToDevice = false;
    m_Link.untie();
    const qint64 nextLine = m_HeldLine.isEmpty() ? m_LineNo + 1 : m_HeldLineNo;
    emit signal_LogLine(QString::fromLatin1(xLogReplay::LinkEndedText).arg(nextLine));
    if (m_State != xLogReplay::State_Playing)
        return;
    m_Timer.stop();
    enter(xLogReplay::Entry_Pause);
}

void qLogReplay::stopForTheEnd()
{
    // Playing with a link open, its next line goes to the device.
    if (m_State != xLogReplay::State_Playing || (!m_ToDevice && !xZarnAppConfig::isSessionConnected()))
        return;
    m_Timer.stop();
    // A line on its way ends with its outcome, which tells where the next
    // Play starts.
    if (m_AwaitedId != 0)
        m_EndComing = true;
    else
        linkEnded();
}

void qLogReplay::linkEndHeard(int msg, const QVariant& var)
{
    // A line on its way ends with its outcome; a replay waiting out its pace
    // pauses now, so no tick of it reaches a unit connected next.
    if (m_ToDevice && m_AwaitedId == 0 && m_State == xLogReplay::State_Playing && m_Link.endedBy(msg, var))
        linkEnded();
}

bool qLogReplay::hasMore() const
{
    return !m_HeldLine.isEmpty() || m_AwaitedId != 0 || (!m_PlayFile.atEnd() && m_Done < m_FileSize);
}

void qLogReplay::next(int delayMs)
{
    if (hasMore())
        m_Timer.start(delayMs);
    else
        playLog_End();
}

void qLogReplay::setIntervals(int tickMs, int devicePaceMs)
{
    m_TickMs = std::max(0, tickMs);
    m_DevicePaceMs = std::max(0, devicePaceMs);
}

void qLogReplay::enter(xLogReplay::xEntry entry)
{
    m_State = xLogReplay::controls(entry).state;
    emit signal_StateChanged(m_State, entry);
}

xLogReplay::xCheck qLogReplay::checkInputFile(const QString& path)
{
    m_Timer.stop();
    forgetLines();
    m_PlayFile.close();
    m_Path = path;
    const xLogReplay::xCheck check = xLogReplay::checkInputFile(path);
    emit signal_LogLine(xLogReplay::checkText(check));
    if (check != xLogReplay::Check_Ok || !playLog_Set(xLogReplay::Entry_CheckFailed)) {
        enter(xLogReplay::Entry_CheckFailed);
        return check == xLogReplay::Check_Ok ? xLogReplay::Check_OpenFail : check;
    }
    enter(xLogReplay::Entry_CheckOk);
    return check;
}

bool qLogReplay::playLog_Set(xLogReplay::xEntry failedEntry)
{
    if (!playLog(m_Path)) {
        if (failedEntry != xLogReplay::Entry_CheckFailed)
            enter(failedEntry);
        return false;
    }
    emit signal_SourcePath(m_Path);
    return true;
}

bool qLogReplay::playLog(const QString& path)
{
    m_Path = path;
    m_PlayFile.close();
    m_PlayFile.setFileName(m_Path);
    m_Done = 0;
    m_LineNo = 0;
    m_Reader.restart();
    m_SentLines = 0;
    m_Secrets.restart();
    const xLogReplay::xCheck check = xLogReplay::checkInputFile(m_Path);
    if (check != xLogReplay::Check_Ok || !m_PlayFile.open(QIODevice::ReadOnly)) {
        const xLogReplay::xCheck shown = check == xLogReplay::Check_Ok ? xLogReplay::Check_OpenFail : check;
        emit signal_LogLine(xLogReplay::checkText(shown));
        m_FileSize = 0;
        return false;
    }
    m_FileSize = m_PlayFile.size();
    emit signal_LogLine(QString::fromLatin1(xLogReplay::SizeText).arg(m_FileSize));
    countLines();
    reportProgress();
    return true;
}

void qLogReplay::countLines()
{
    m_LineCount = 0;
    if (m_FileSize >= xLogReplay::CountLimitBytes)
        return;
    m_LineCount = xLogLineReader::countLines(m_PlayFile);
    qDebug().noquote() << objectName() << "lineNum" << m_LineCount;
    m_PlayFile.seek(0);
}

void qLogReplay::onPlayLog()
{
    if (m_State == xLogReplay::State_Playing)
        playLog_Pause();
    else
        playLog_Play();
}

void qLogReplay::playLog_Play()
{
    if (m_State == xLogReplay::State_Playing)
        return;
    // After the end (file closed) or without a log: from the start again.
    if (!m_PlayFile.isOpen() && !playLog_Set(xLogReplay::Entry_SetFailed))
        return;
    enter(xLogReplay::Entry_Play);
    // Where the lines go is decided again: a replay resumed without a link
    // feeds the receive road, one resumed with a link goes to the device.
    m_ToDevice = m_AwaitedId != 0;
    // A line still waiting for the link arms the next tick with its outcome.
    if (m_AwaitedId == 0)
        m_Timer.start(m_TickMs);
}

void qLogReplay::playLog_Pause()
{
    if (m_State != xLogReplay::State_Playing)
        return;
    m_Timer.stop();
    withdrawLine();
    enter(xLogReplay::Entry_Pause);
}

void qLogReplay::onStop()
{
    m_Timer.stop();
    forgetLines();
    m_PlayFile.close();
    if (playLog_Set(xLogReplay::Entry_SetFailed))
        enter(xLogReplay::Entry_Stop);
}

int qLogReplay::readNext()
{
    if (m_PlayFile.atEnd())
        return xLogLineReader::End;
    const xLogLineReader::xRead read = m_Reader.readComplete(m_PlayFile, m_Line);
    if (read == xLogLineReader::End || read == xLogLineReader::Later)
        return read;
    ++m_LineNo;
    // A line the recorder marked as cut by the link's end is passed over
    // with its mark, as a too-long one is: the device never sent it whole.
    // A cut line that was too long is told as such; marks in a row belong
    // to cuts with nothing between them.
    const qint64 lineNo = m_LineNo;
    bool marked = false;
    for (char next = 0; m_PlayFile.peek(&next, 1) == 1 && next == '<'
                        && xLogReplay::opensWithCutMark(m_PlayFile.peek(xLogReplay::CutMarkBytes));) {
        marked = true;
        QByteArray mark;
        for (int i = 0; i < xLogReplay::CutMarkLines; ++i)
            if (m_Reader.readComplete(m_PlayFile, mark) == xLogLineReader::Line)
                ++m_LineNo;
    }
    if (read == xLogLineReader::TooLong) {
        emit signal_LogLine(QString::fromLatin1(xLogReplay::SkippedText).arg(lineNo).arg(xLogReplay::MaxLineBytes));
        return read;
    }
    if (marked) {
        m_Line.clear();
        emit signal_LogLine(QString::fromLatin1(xLogReplay::CutText).arg(lineNo));
        return xLogLineReader::TooLong;
    }
    return read;
}

bool qLogReplay::sendLine(qint64 lineNo, const QByteArray& received)
{
    // Checked per line: after a disconnection the next line goes into the receive road.
    const bool connected = xZarnAppConfig::isSessionConnected();
    if (m_ToDevice && !m_Link.isOpen()) {
        // The device's link ended between two lines (another may be open
        // since): this one waits for the next Play.
        m_HeldLine = m_Line;
        m_HeldReceived = received;
        m_HeldLineNo = lineNo;
        linkEnded();
        return true;
    }
    const xLogReplay::xSend out = xLogReplay::route(connected ? m_Line : received, connected);
    ++m_SentLines;
    if (!connected) {
        emitMsgToParent(out.msg, out.bytes);
        return false;
    }
    if (!m_ToDevice)
        m_Link.tie();
    m_ToDevice = true;
    xTxItem item = xTxItem::make(sender(), out.bytes, out.msg == xMsg::Session_DataTransmit_RawData);
    item.rawLine = item.raw; // a line of the log all the same, never a block
    // A line the link would refuse is told and passed over here, before it
    // goes, as its refusal would be.
    if (const QString problem = xqWireGuard::problem(item); !problem.isEmpty()) {
        emit signal_LogLine(QString::fromLatin1(xLogReplay::NotSentText).arg(lineNo).arg(problem));
        return false;
    }
    m_AwaitedId = item.id;
    m_AwaitedLineNo = lineNo;
    m_AwaitedLine = m_Line;
    m_AwaitedReceived = received;
    m_Withdrawing = false;
    xqTestTransmission::goingOut(item);
    emitMsgToParent(out.msg, QVariant::fromValue(item));
    // The pace counts from when the line has been handed on, so a turn taken
    // from this thread between the two never shortens the gap.
    m_SentAt.start();
    return true;
}

void qLogReplay::onTimerOut()
{
    if (m_InTick || m_State != xLogReplay::State_Playing || m_AwaitedId != 0)
        return;
    m_InTick = true;
    m_Timer.stop();
    bool awaiting = false;
    if (!m_HeldLine.isEmpty()) {
        // The line Pause withdrew goes before any other.
        m_Line = m_HeldLine;
        const qint64 lineNo = m_HeldLineNo;
        m_HeldLine.clear();
        awaiting = sendLine(lineNo, m_HeldReceived);
    }
    const int batch = xLogReplay::batchSize(m_LinesPerTick, xZarnAppConfig::isSessionConnected());
    bool skipping = false; // through a too-long line, a bounded piece a tick
    for (int i = awaiting ? batch : 0; i < batch; ++i) {
        const int read = readNext();
        if (read == xLogLineReader::End)
            break;
        if (read == xLogLineReader::Later) {
            skipping = true;
            break;
        }
        if (read == xLogLineReader::TooLong)
            continue; // a skipped line takes its place in the batch
        m_Line = xLogReplay::lineBytes(m_Line);
        // Every line of the file tells what the lines after it answer; into
        // the receive road a module's passphrase goes masked, as from the link.
        if (sendLine(m_LineNo, m_Secrets.receivedLine(m_Line)))
            break; // one line at a time to a device
    }
    m_Done = m_PlayFile.pos();
    reportProgress();
    m_InTick = false;
    // A line sent to the device arms the next tick with its outcome.
    if (m_AwaitedId == 0 && m_State == xLogReplay::State_Playing)
        next(skipping ? 0 : m_TickMs);
}

void qLogReplay::playLog_End()
{
    m_Timer.stop();
    m_PlayFile.close();
    m_Done = m_FileSize;
    reportProgress();
    enter(xLogReplay::Entry_End);
}

void qLogReplay::reportProgress()
{
    const xLogReplay::xProgress p = progress();
    emit signal_Progress(p.value, p.maximum);
}
