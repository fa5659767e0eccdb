#include "qLogReplay.h"

#include "core/xMsg.h"
#include "core/xTxItem.h"
#include "core/xZarnAppConfig.h"
#include "xLogLineReader.h"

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
                 replay.lineDone(outcome.isWritten(), outcome.reason);
         }},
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
    if (m_AwaitedId == 0)
        return;
    m_AwaitedId = 0;
    emitMsgToParent(xMsg::Session_DataTransmit_Cancel, sender());
}

void qLogReplay::lineDone(bool written, const QString& reason)
{
    m_AwaitedId = 0;
    if (!written)
        emit signal_LogLine(QString::fromLatin1(xLogReplay::NotSentText).arg(m_AwaitedLineNo).arg(reason));
    if (m_State != xLogReplay::State_Playing)
        return;
    if (m_PlayFile.atEnd() || m_Done >= m_FileSize) {
        playLog_End();
        return;
    }
    m_Timer.start(int(qMax<qint64>(0, m_DevicePaceMs - m_SentAt.elapsed())));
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
    withdrawLine();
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
    m_PlayFile.close();
    m_PlayFile.setFileName(m_Path);
    m_Done = 0;
    m_LineNo = 0;
    m_SentLines = 0;
    const xLogReplay::xCheck check = xLogReplay::checkInputFile(m_Path);
    if (check != xLogReplay::Check_Ok || !m_PlayFile.open(QIODevice::ReadOnly)) {
        const xLogReplay::xCheck shown = check == xLogReplay::Check_Ok ? xLogReplay::Check_OpenFail : check;
        emit signal_LogLine(xLogReplay::checkText(shown));
        m_FileSize = 0;
        if (failedEntry != xLogReplay::Entry_CheckFailed)
            enter(failedEntry);
        return false;
    }
    m_FileSize = m_PlayFile.size();
    emit signal_LogLine(QString::fromLatin1(xLogReplay::SizeText).arg(m_FileSize));
    countLines();
    reportProgress();
    emit signal_SourcePath(m_Path);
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
    if ((!m_PlayFile.isOpen() || m_PlayFile.atEnd()) && !playLog_Set(xLogReplay::Entry_SetFailed))
        return;
    enter(xLogReplay::Entry_Play);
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
    withdrawLine();
    m_PlayFile.close();
    if (playLog_Set(xLogReplay::Entry_SetFailed))
        enter(xLogReplay::Entry_Stop);
}

void qLogReplay::onTimerOut()
{
    if (m_InTick || m_State != xLogReplay::State_Playing || m_AwaitedId != 0)
        return;
    m_InTick = true;
    m_Timer.stop();
    const int batch = xLogReplay::batchSize(m_LinesPerTick, xZarnAppConfig::isSessionConnected());
    for (int i = 0; i < batch && !m_PlayFile.atEnd(); ++i) {
        const xLogLineReader::xRead read = xLogLineReader::readLine(m_PlayFile, xLogReplay::MaxLineBytes, m_Line);
        if (read == xLogLineReader::End)
            break;
        ++m_LineNo;
        if (read == xLogLineReader::TooLong) {
            emit signal_LogLine(
                QString::fromLatin1(xLogReplay::SkippedText).arg(m_LineNo).arg(xLogReplay::MaxLineBytes));
            continue;
        }
        // Checked per line: after a disconnection the next line goes into the receive road.
        const bool connected = xZarnAppConfig::isSessionConnected();
        xLogReplay::xSend out = xLogReplay::route(xLogReplay::lineText(m_Line), connected);
        if (connected) {
            xTxItem item = xTxItem::make(sender(), out.payload.toString().toLocal8Bit());
            m_AwaitedId = item.id;
            m_AwaitedLineNo = m_LineNo;
            m_SentAt.start();
            out.payload = QVariant::fromValue(item);
        }
        emitMsgToParent(out.msg, out.payload);
        ++m_SentLines;
        if (connected)
            break; // one line at a time to a device
    }
    m_Done = m_PlayFile.pos();
    reportProgress();
    if (m_AwaitedId != 0) {
        // The line's outcome arms the next tick (or ends the replay).
        m_InTick = false;
        return;
    }
    if (m_PlayFile.atEnd() || m_Done >= m_FileSize)
        playLog_End();
    else
        m_Timer.start(m_TickMs);
    m_InTick = false;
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
