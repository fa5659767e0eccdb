/*
 * Replays a log file through the NMEA parser and the AIS assembler, at most one line per timer
 * tick, and counts the completed messages by direction and channel. parserFile() opens the file
 * and starts the timer, onTimeOut() feeds the lines to parserLine(), and processDone() or
 * threadStop() ends the run. The open file is what marks a run as going, so both of them close it.
 * Progress and log lines go to the parent as messages.
 */
#include "qLogAnalysis.h"

#include "core/xLogLineReader.h"

#include "core/qZarnData.h"
#include "core/xZarnAppConfig.h"

#include <QDebug>

#include <algorithm>
#include <climits>

qLogAnalysis::qLogAnalysis(QObject* parent) : xqObject(parent)
{
    setObjectName(QStringLiteral("qLogAnalysis"));
    qDebug() << "qLogAnalysis";
    m_Timer.setInterval(TickMs);
    connect(&m_Timer, &QTimer::timeout, this, &qLogAnalysis::onTimeOut);
    init();
    setupConnection();
}

void qLogAnalysis::init()
{
    threadStop();
}

void qLogAnalysis::setupConnection()
{
    serve(this, msgTable());
}

void qLogAnalysis::reset()
{
    m_LineIndex = 0;
    m_Counts.fill(0);
}

const xqMsgTable<qLogAnalysis>& qLogAnalysis::msgTable()
{
    using E = qLogAnalysis;
    static const xqMsgTable<E> table{
        {xMsg::LA_InputFile, [](E& e, const QVariant& var) { e.setInputFile(var.toString()); }},
        {xMsg::LA_Start, [](E& e, const QVariant&) { e.parserFile(); }},
        {xMsg::Thread_Stop, [](E& e, const QVariant&) { e.threadStop(); }},
    };
    return table;
}

void qLogAnalysis::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

void qLogAnalysis::parserFile()
{
    // A second start during a run fails; the run goes on.
    if (m_File.isOpen()) {
        emitMsgToParent(xMsg::LA_AppenLog, QStringLiteral("file open fail"));
        return;
    }
    m_File.setFileName(m_InputPath);
    if (!m_File.open(QIODevice::ReadOnly)) {
        emitMsgToParent(xMsg::LA_AppenLog, QStringLiteral("file open fail"));
        return;
    }
    emitMsgToParent(xMsg::LA_AppenLog, QStringLiteral("file size %1").arg(m_File.size()));

    m_LineCount = int(std::min<qint64>(xLogLineReader::countLines(m_File), INT_MAX));
    emitMsgToParent(xMsg::LA_AppenLog, QStringLiteral("line count %1").arg(m_LineCount));
    // Reading has to begin at the first byte, wherever the line count left the file position.
    m_File.seek(0);
    m_Reader.restart();

    // Reached only once the file is open, so a failed start keeps the counters of the run before.
    reset();
    // A fresh assembler keeps parts of a message left incomplete by an earlier run from joining
    // this one.
    m_Assembler = xData_AisMsgAssembler();
    m_Timer.start();
}

void qLogAnalysis::onTimeOut()
{
    // Tested before the read, so an empty file ends here and never reaches the division by
    // m_LineCount.
    if (m_File.atEnd()) {
        processDone();
        return;
    }
    QByteArray line;
    // Through a too-long line a bounded piece a tick; it counts as one line, empty.
    if (m_Reader.readComplete(m_File, line) == xLogLineReader::Later)
        return;
    parserLine(line);
    ++m_LineIndex;
    emitMsgToParent(xMsg::LA_UpdateProgress, int(qint64(m_LineIndex) * 100 / m_LineCount));
}

void qLogAnalysis::parserLine(const QByteArray& line)
{
    // Parsed as it came but for its ends: a checksum covers the blanks inside.
    const QByteArray text = line.trimmed() + "\r\n";
    // The view only borrows the bytes, so text has to outlive the call.
    m_Parser.processLineData(std::string_view(text.constData(), size_t(text.size())));
    const xNmea0183_Data& parsed = m_Parser.data();
    if (!m_Parser.isValid() || parsed.m_Fields.size() < 2)
        return;
    // Only the forwarding depends on the session; the messages are assembled and counted either
    // way.
    if (!xZarnAppConfig::isSessionConnected())
        emitMsgToParent(xMsg::Update_Nmea0183Data, qZarnData::variant(parsed));
    switch (m_Assembler.updateByNmea0183(parsed.m_Fields)) {
    case xAisAssembly::RxComplete:
        handleAisMsg(m_Assembler.m_Vdm);
        break;
    case xAisAssembly::TxComplete:
        handleAisMsg(m_Assembler.m_Vdo);
        break;
    default:
        break;
    }
}

void qLogAnalysis::processDone()
{
    m_Timer.stop();
    // Sent explicitly because an empty file has reported no progress by now.
    emitMsgToParent(xMsg::LA_UpdateProgress, 100);
    m_File.close();
    emitMsgToParent(xMsg::LA_AppenLog, QStringLiteral("parserFile done"));
}

// Ends a run without the closing progress and log messages; the counters stay until the next run
// resets them. Also harmless when no run is going, as in init().
void qLogAnalysis::threadStop()
{
    m_Timer.stop();
    m_File.close();
}

void qLogAnalysis::handleAisMsg(const xData_AisMsgPacket& packet)
{
    if (packet.channel() == xData_AisMsgPacket::defChannel || !isAllow(packet))
        return;
    const char channel = packet.channel();
    if (packet.isTxMsg()) {
        // A channel other than A or B raises no counter.
        if (channel == 'A')
            ++m_Counts[Tx_Ch_A];
        else if (channel == 'B')
            ++m_Counts[Tx_Ch_B];
    }
    if (packet.isRxMsg()) {
        if (channel == 'A')
            ++m_Counts[Rx_Ch_A];
        else if (channel == 'B')
            ++m_Counts[Rx_Ch_B];
    }
}
