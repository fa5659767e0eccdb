#include "core/qSessionEngine.h"

#include "core/xMsg.h"
#include "core/xReplyOrder.h"
#include "core/xqMsgBytes.h"
#include "core/xqMsgInbox.h"
#include "core/xqSecretLine.h"
#include "core/xqThread.h"
#include "core/xqTsan.h"
#include "core/xqWireGuard.h"
#include "wifi/xWiFi_Module_ConJing.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaMethod>
#include <QTcpSocket>

#ifdef Q_OS_UNIX
#include <algorithm>
#include <cerrno>
#include <termios.h>
#endif

namespace {
constexpr const char* kSerialUnplugged = "the serial port stopped working; the adapter may have been unplugged";
} // namespace

qSessionEngine::qSessionEngine() : xqObject(nullptr)
{
    setObjectName(QStringLiteral("qSessionEngine"));
    qDebug().noquote() << objectName();
    qRegisterMetaType<QSerialPort::SerialPortError>("SerialThread");
    xTxItem::registerTypes();

    // Everything is built and connected before the move, so no bus message and
    // no command sent after construction finds the engine unprepared.
    m_SerialPort = new QSerialPort(this);
    m_TcpSocket = new QTcpSocket(this);
    m_TcpSocket->blockSignals(true); // live only between a successful open and the next close
    // Bounded buffers, so that a paused engine holds the peer back instead of
    // buffering everything it sends.
    m_SerialPort->setReadBufferSize(kReadChunk);
    m_TcpSocket->setReadBufferSize(kReadChunk);
    m_ResumeTimer = new QTimer(this);
    m_ResumeTimer->setInterval(kBacklogCheckMs);
    connect(m_ResumeTimer, &QTimer::timeout, this, &qSessionEngine::resumeWhenCaughtUp);
    m_WireTimer = new QTimer(this);
    m_WireTimer->setSingleShot(true);
    m_WireTimer->setTimerType(Qt::PreciseTimer);
    connect(m_WireTimer, &QTimer::timeout, this, &qSessionEngine::completeInFlight);
    m_WireClock.start();

    serve(this, msgTable());
    connect(m_SerialPort, &QSerialPort::errorOccurred, this, &qSessionEngine::handleSerialError);
    connect(m_SerialPort, &QSerialPort::bytesWritten, this, &qSessionEngine::handle_bytesWritten);
    connect(m_SerialPort, &QSerialPort::readyRead, this, &qSessionEngine::handelSerialDataReady);
    connect(m_TcpSocket, &QTcpSocket::readyRead, this, &qSessionEngine::handleTcpDataReady);
    connect(m_TcpSocket, &QTcpSocket::connected, this, [this] {
        xqTsan::release(this);
        emit connectResult(true);
    });
    connect(m_TcpSocket, &QTcpSocket::disconnected, this, &qSessionEngine::handleTcpDisconnected);
    connect(m_TcpSocket, &QTcpSocket::bytesWritten, this, &qSessionEngine::handle_bytesWritten);
    connect(m_TcpSocket, &QAbstractSocket::errorOccurred, this, &qSessionEngine::handleTcpError);

    m_Thread = new xqWorkerThread;
    moveToThread(m_Thread);
    m_Thread->start(QThread::InheritPriority);
}

qSessionEngine::~qSessionEngine()
{
    // Close and release the port objects on the thread they live on, then end
    // it. Commands still queued for the engine are dropped with them; only the
    // owner's thread, blocked here, sends those.
    runOnEngineThread([this] {
        closeLink();
        QCoreApplication::removePostedEvents(this);
        delete m_SerialPort;
        delete m_TcpSocket;
        m_SerialPort = nullptr;
        m_TcpSocket = nullptr;
    });
    m_Thread->quitAndWait();
    delete m_Thread;
    qDebug().noquote() << "deconstruct" << objectName() << QThread::currentThreadId();
}

void qSessionEngine::runOnEngineThread(const std::function<void()>& task)
{
    xqThread::runAndWait(this, task);
}

// --- direct calls -----------------------------------------------------------

void qSessionEngine::setRemoteIp(const QString& ip)
{
    if (type() == SESSION_TYPE_TCP_CLIENT)
        m_RemoteIp = ip;
}

void qSessionEngine::setRemotePort(quint16 port)
{
    if (type() == SESSION_TYPE_TCP_CLIENT)
        m_RemotePort = port;
}

bool qSessionEngine::isOpen() const
{
    switch (type()) {
    case SESSION_TYPE_SERIAL: return m_SerialOpen;
    case SESSION_TYPE_TCP_CLIENT: return m_TcpOpen;
    default: return false;
    }
}

bool qSessionEngine::isReadyToWrite() const
{
    switch (type()) {
    case SESSION_TYPE_SERIAL: {
        // Written first: it never runs ahead of the bytes handed over, so equal
        // values mean nothing was waiting at that moment.
        const qint64 written = m_BytesWritten;
        return written == m_BytesToWrite;
    }
    case SESSION_TYPE_TCP_CLIENT: return true;
    default: return false;
    }
}

void qSessionEngine::sessionStop()
{
    runOnEngineThread([this] { closeLink(); });
}

// --- open and close ---------------------------------------------------------

bool qSessionEngine::event(QEvent* e)
{
    xqTsan::acquire(this);
    return xqObject::event(e);
}

void qSessionEngine::handel_ControlCmd(int type, const QVariant& var)
{
    Q_UNUSED(var)
    if (type == Cmd_Open) {
        const bool ok = openLink();
        xqTsan::release(this);
        emit connectResult(ok);
    }
}

bool qSessionEngine::openLink()
{
    m_LineEnd = '\n';
    switch (type()) {
    case SESSION_TYPE_SERIAL: return openSerial();
    case SESSION_TYPE_TCP_CLIENT: return openTcp();
    default: return false;
    }
}

bool qSessionEngine::openSerial()
{
    if (m_SerialPort->isOpen())
        return true; // the running session goes on unchanged
    m_SerialPort->setPortName(m_PortName.get());
    m_SerialPort->setBaudRate(m_BaudRate.get());
    m_SerialPort->setParity(QSerialPort::NoParity);
    m_SerialPort->setDataBits(QSerialPort::Data8);
    m_SerialPort->setStopBits(QSerialPort::OneStop);
    m_SerialPort->setFlowControl(QSerialPort::NoFlowControl);
    m_SerialLost = false;
    m_Failure.clear();
    if (!m_SerialPort->open(QIODevice::ReadWrite)) {
        emit linkFailure(serialOpenFailure());
        return false;
    }
    m_SerialPort->clear(QSerialPort::AllDirections);
    // A pseudo-terminal has no DTR line and refuses it (unsupported operation):
    // the port is open all the same. Its error text must not pass for the
    // cause of a later failure.
    if (!m_SerialPort->setDataTerminalReady(true))
        m_SerialPort->clearError();
    resetSession();
    m_SerialOpen = true;
    return true;
}

bool qSessionEngine::openTcp()
{
    // An open link ends here as any end does: what it held is answered and
    // its end announced before the new one begins.
    if (m_TcpOpen) {
        closeLink();
        emit disconnected();
    }
    m_TcpSocket->blockSignals(true);
    // A socket still closing (writing out what it was given) refuses to connect.
    if (m_TcpSocket->state() != QAbstractSocket::UnconnectedState)
        m_TcpSocket->abort();
    m_TcpOpen = false;
    m_Failure.clear();
    m_TcpSocket->connectToHost(m_RemoteIp.get(), m_RemotePort.get(), QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    if (!m_TcpSocket->waitForConnected(kTcpConnectWaitMs)) {
        emit linkFailure(tcpOpenFailure());
        m_TcpSocket->abort(); // leave no half-made connection for the next try
        return false;
    }
    m_TcpSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    resetSession();
    m_TcpOpen = true;
    m_TcpSocket->blockSignals(false);
    if (m_TcpSocket->bytesAvailable() > 0) // arrived while the signals were blocked
        handleTcpDataReady();
    return true;
}

const xqMsgTable<qSessionEngine>& qSessionEngine::msgTable()
{
    using E = qSessionEngine;
    static const xqMsgTable<E> table{
        // Before the command that enters the bridge goes out: its sender
        // sends both, in this order.
        {xMsg::Set_WiFi_BridgeMode, [](E& e, const QVariant& var) { e.m_BridgeMode = var.toInt() > 0; }},
        {xMsg::Send_NMEA0183_Data,
         [](E& e, const QVariant& var) { e.enqueue(xTxItem::fromRequest(xMsg::Send_NMEA0183_Data, var)); }},
        {xMsg::Send_NMEA0183_Data_WithoutPromptInConsole,
         [](E& e, const QVariant& var) {
             e.enqueue(xTxItem::fromRequest(xMsg::Send_NMEA0183_Data_WithoutPromptInConsole, var));
         }},
        {xMsg::Session_DataTransmit_RawData,
         [](E& e, const QVariant& var) { e.enqueue(xTxItem::fromRequest(xMsg::Session_DataTransmit_RawData, var)); }},
        {xMsg::Session_DataTransmit_Cancel,
         [](E& e, const QVariant& var) {
             if (var.canConvert<QString>())
                 e.cancelSender(var.toString());
         }},
        {xMsg::Session_LinkEnded,
         [](E& e, const QVariant& var) {
             // The connection bar heard of the end by a signal: sent from
             // here, the end goes behind every line this engine put on the
             // bus, whichever road those took.
             const int end = var.toInt();
             if (xMsg::linkEndedStage(end) == xMsg::LinkEndedAtBar)
                 e.emitMsgToParent(xMsg::Session_LinkEnded,
                                   xMsg::linkEnded(xMsg::LinkEndedAtLink, xMsg::linkEndedLink(end)));
         }},
        {xMsg::Session_Close,
         [](E& e, const QVariant&) {
             e.closeLink();
             xqTsan::release(&e);
             emit e.disconnected();
         }},
    };
    return table;
}

void qSessionEngine::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

void qSessionEngine::closeLink()
{
    // What came before the close is read, paused or not, so that a line it
    // leaves unfinished is handed on as cut.
    if (m_SerialOpen && !m_SerialLost && m_SerialPort->bytesAvailable() > 0)
        received(m_SerialPort->readAll());
    else if (m_TcpOpen && m_TcpSocket->bytesAvailable() > 0)
        received(m_TcpSocket->readAll());
    handOnCutLine();
    // A connected TCP socket closes gracefully: it still writes out what it holds.
    failPending(m_SerialLost || !m_Failure.isEmpty(), m_TcpOpen);
    if (m_SerialPort && m_SerialPort->isOpen())
        m_SerialPort->close();
    if (m_TcpSocket && m_TcpSocket->isOpen()) {
        m_TcpSocket->blockSignals(true);
        m_TcpSocket->close();
    }
    m_SerialOpen = false;
    m_TcpOpen = false;
    resetSession();
}

void qSessionEngine::handleTcpDisconnected()
{
    // What the peer sent before it closed is read, paused or not.
    if (m_TcpSocket->bytesAvailable() > 0)
        received(m_TcpSocket->readAll());
    handOnCutLine();
    failPending(true, false);
    m_TcpOpen = false;
    // Nothing more goes through it: it stays closed until the next open.
    m_TcpSocket->blockSignals(true);
    m_TcpSocket->abort();
    resetSession();
    xqTsan::release(this);
    emit linkFailure(m_Failure.isEmpty() ? QStringLiteral("the device closed the connection") : m_Failure);
    emit disconnected();
}

// A partial line or a pending sentence of one session never reaches the next.
void qSessionEngine::resetSession()
{
    m_LineBuffer.clear();
    m_Discarding = false;
    m_ReadPaused = false;
    m_ResumeTimer->stop();
    m_PassphraseRepliesDue = 0; // no reply of the last session comes any more
    // Closing answered every item; an open starts with none.
    m_TxQueue.clear();
    m_TxQueuedBytes = 0;
    m_InFlight = 0;
    m_HasInFlight = false;
    m_InFlightOut = false;
    m_InFlightItem = xTxItem();
    m_WireTimer->stop();
    m_WireFreeAtUs = 0;
    m_TxPending = 0;
    m_BytesWritten = 0;
    m_BytesToWrite = 0;
}

// --- receiving --------------------------------------------------------------

void qSessionEngine::handelSerialDataReady()
{
    readLink(m_SerialPort);
}

void qSessionEngine::handleTcpDataReady()
{
    readLink(m_TcpSocket);
}

qint64 qSessionEngine::backlog() const
{
    return xqMsgInbox::waitingMessages();
}

void qSessionEngine::readLink(QIODevice* link)
{
    if (m_ReadPaused)
        return; // resumeWhenCaughtUp reads what waits
    const qint64 waiting = backlog();
    const qint64 bytes = xqMsgBytes::undelivered();
    if (waiting >= kMaxBacklog || bytes >= kMaxBacklogBytes) {
        m_ReadPaused = true;
        const quint64 pauses = ++m_ReadPauses;
        // Once, then every hundredth pause: a flood pauses many times a second.
        if (pauses % 100 == 1)
            qWarning().noquote() << QStringLiteral("Receive backlog of %1 messages, %2 bytes: reading paused until "
                                                   "it is below %3 messages and %4 bytes (pause %5)")
                                        .arg(waiting)
                                        .arg(bytes)
                                        .arg(kResumeBacklog)
                                        .arg(kResumeBacklogBytes)
                                        .arg(pauses);
        m_ResumeTimer->start();
        return;
    }
    received(link->readAll());
}

void qSessionEngine::received(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    // The raw bytes and the lines of one read wake their receivers once.
    const xqMsgBatch batch;
    if (m_RawReceive) {
        xqTsan::release(this);
        emit updateRawData(bytes);
        // Raw receivers are the firmware tools talking to a bootloader. While
        // the device forwards its Wi-Fi module, or a ConJing passphrase reply
        // may still come (also after the bridge was switched off), the bytes
        // are module lines that can carry a passphrase, cut anywhere: they
        // take only the line road, where whole lines are masked. (A NINA
        // module does not list its passphrase; a line that names one is
        // masked on the line road.)
        if (!m_BridgeMode && m_PassphraseRepliesDue == 0)
            emitMsgToParent(xMsg::Session_DataReceive_RawData, bytes);
    }
    cutLines(bytes);
}

void qSessionEngine::resumeWhenCaughtUp()
{
    if (backlog() >= kResumeBacklog || xqMsgBytes::undelivered() >= kResumeBacklogBytes)
        return;
    m_ResumeTimer->stop();
    m_ReadPaused = false;
    if (type() == SESSION_TYPE_SERIAL && m_SerialPort->isOpen())
        readLink(m_SerialPort);
    else if (type() == SESSION_TYPE_TCP_CLIENT && m_TcpSocket->isOpen())
        readLink(m_TcpSocket);
}

void qSessionEngine::cutLines(const QByteArray& bytes)
{
    static const QMetaMethod oneLine = QMetaMethod::fromSignal(&qSessionEngine::updateOneLine);
    const bool signalled = isSignalConnected(oneLine);
    const char* const end = bytes.constData() + bytes.size();
    for (const char* p = bytes.constData(); p < end; ++p) {
        if (!m_Discarding) {
            // A run of plain bytes that neither ends the line nor brings it
            // to its limit goes in at once: a flood's long lines appended a
            // byte at a time took a core of their own.
            const char* const stop = p + std::min<qptrdiff>(end - p, kMaxLineLength - 1 - m_LineBuffer.size());
            const char* q = p;
            while (q < stop && static_cast<unsigned char>(*q) < 0x80 && *q != m_LineEnd)
                ++q;
            if (q > p) {
                m_LineBuffer.append(p, int(q - p));
                p = q;
                if (p == end)
                    break;
            }
        }
        const char c = *p;
        if (static_cast<unsigned char>(c) >= 0x80)
            continue;
        if (m_Discarding) {
            m_Discarding = (c != m_LineEnd);
            continue;
        }
        m_LineBuffer.append(c);
        if (c == m_LineEnd) {
            if (signalled) {
                xqTsan::release(this);
                emit updateOneLine(m_LineBuffer);
            }
            relayLine(m_LineBuffer);
            m_LineBuffer.clear();
        } else if (m_LineBuffer.size() >= kMaxLineLength) {
            qWarning().noquote() << QStringLiteral("Line longer than %1 bytes dropped").arg(kMaxLineLength);
            m_LineBuffer.clear();
            m_Discarding = true;
        }
    }
}

void qSessionEngine::handOnCutLine()
{
    // The bytes of a line the link ended in are kept, as they came: no
    // sentence (its end never came), so they take a road no parser reads,
    // and the next link starts on a line of its own.
    if (!m_LineBuffer.isEmpty() && !m_Discarding) {
        const bool module = m_BridgeMode || m_PassphraseRepliesDue > 0 || m_LineBuffer.startsWith('+');
        emitMsgToParent(xMsg::Session_DataReceive_Cut, module ? maskedModuleLine(m_LineBuffer) : m_LineBuffer);
    }
    m_LineBuffer.clear();
    m_Discarding = false;
}

void qSessionEngine::relayLine(const QByteArray& line)
{
    if (!m_BridgeMode) {
        // A module reply can come after the bridge was switched off (its
        // query was given up). Replies start with '+', sentences never: the
        // busy NMEA road pays one test per line.
        if (m_PassphraseRepliesDue > 0 || line.startsWith('+'))
            emitMsgToParent(xMsg::Session_DataReceive, maskedModuleLine(line));
        else
            emitMsgToParent(xMsg::Session_DataReceive, line);
        return;
    }
    // A passphrase the Wi-Fi module reports goes no further than here: the
    // consoles, the log writer and the module pages all get it masked.
    const QByteArray shown = maskedModuleLine(line);
    emitMsgToParent(xMsg::Session_DataReceive, shown);
    emitMsgToParent(xMsg::Update_AT_Command, shown);
}

QByteArray qSessionEngine::maskedModuleLine(const QByteArray& line)
{
    using Context = xqSecretLine::Context;
    const std::string_view text(line.constData(), size_t(line.size()));
    if (m_PassphraseRepliesDue > 0 && xWiFi_Module_ConJing::isPassphraseReply(text)) {
        --m_PassphraseRepliesDue;
        return xqSecretLine::masked(line, Context::PassphraseReplyDue);
    }
    return xqSecretLine::masked(line, Context::Plain);
}

// --- writing ----------------------------------------------------------------

bool qSessionEngine::isLinkOpen() const
{
    switch (type()) {
    case SESSION_TYPE_SERIAL: return m_SerialPort->isOpen();
    case SESSION_TYPE_TCP_CLIENT: return m_TcpOpen && m_TcpSocket->state() == QAbstractSocket::ConnectedState;
    default: return false;
    }
}

int qSessionEngine::lineRate() const
{
    switch (type()) {
    case SESSION_TYPE_SERIAL: return qMax(0, m_BaudRate.get());
    case SESSION_TYPE_TCP_CLIENT: return m_TcpLineRate;
    default: return 0;
    }
}

qint64 qSessionEngine::txQueueCapacityBytes() const
{
    const int rate = lineRate();
    if (rate > 0)
        return qMax<qint64>(1, qint64(rate) / 10 * kTxQueueSeconds); // 8N1: ten bits a byte
    return kTcpTxQueueBytes;
}

void qSessionEngine::onWrite(const QByteArray& data)
{
    xTxItem item;
    item.bytes = data;
    item.raw = true; // bytes as they stand
    enqueue(item);
}

void qSessionEngine::enqueue(const xTxItem& item)
{
    if (item.bytes.isEmpty())
        return; // nothing to send, nothing to answer
    const QString problem = xqWireGuard::problem(item);
    if (!problem.isEmpty()) {
        answer(item, xTxOutcome::Refused, problem);
        return;
    }
    if (!isLinkOpen()) {
        answer(item, xTxOutcome::NotSent, QLatin1String(xTxOutcome::NotConnected));
        return;
    }
    if (m_SerialLost && type() == SESSION_TYPE_SERIAL) { // open, but its device is gone
        answer(item, xTxOutcome::NotSent, QLatin1String(xTxOutcome::LinkLost), true);
        return;
    }
    const bool idle = m_TxQueue.isEmpty();
    if (!idle
        && (m_TxQueue.size() >= kMaxTxItems || m_TxQueuedBytes + item.bytes.size() > txQueueCapacityBytes())) {
        answer(item, xTxOutcome::Refused, QLatin1String(xTxOutcome::QueueFull));
        return;
    }
    m_TxQueue.enqueue(item);
    m_TxQueuedBytes += item.bytes.size();
    ++m_TxPending;
    if (!m_HasInFlight)
        writeNext();
}

void qSessionEngine::cancelSender(const QString& sender)
{
    if (sender.isEmpty())
        return;
    QQueue<xTxItem> kept;
    while (!m_TxQueue.isEmpty()) {
        xTxItem item = m_TxQueue.dequeue();
        if (item.sender != sender) {
            kept.enqueue(std::move(item));
            continue;
        }
        m_TxQueuedBytes -= item.bytes.size();
        --m_TxPending;
        answer(item, xTxOutcome::NotSent, QLatin1String(xTxOutcome::Cancelled));
    }
    m_TxQueue.swap(kept);
}

void qSessionEngine::writeNext()
{
    while (!m_HasInFlight && !m_TxQueue.isEmpty()) {
        const xTxItem item = m_TxQueue.dequeue();
        m_TxQueuedBytes -= item.bytes.size();
        QIODevice* link = type() == SESSION_TYPE_SERIAL ? static_cast<QIODevice*>(m_SerialPort) : m_TcpSocket;
        // Counted when written: its reply can come only after this. The echo
        // for the consoles goes in turn with the lines read.
        if (xWiFi_Module_ConJing::isPassphraseQuery(std::string_view(item.bytes.constData(), size_t(item.bytes.size()))))
            ++m_PassphraseRepliesDue;
        if (item.echo && !item.raw)
            emitMsgToParent(xMsg::Update_SendData, QVariant::fromValue(item));
        xqTsan::release(this);
        emit signal_Writing(item);
        m_BytesToWrite += item.bytes.size();
        const qint64 accepted = qMax<qint64>(0, link->write(item.bytes));
        if (accepted < item.bytes.size()) {
            // What the link refused is not written and never counted as such;
            // bytes it took of a partial write go out and are counted.
            m_BytesToWrite -= item.bytes.size() - accepted;
            --m_TxPending;
            // A part of a line is no line to the device.
            answer(item, xTxOutcome::Refused,
                   QStringLiteral("the link did not take the line (%1)").arg(link->errorString()),
                   m_SerialLost || !m_Failure.isEmpty());
            if (accepted > 0) {
                m_InFlight = accepted;
                m_HasInFlight = true;
                m_InFlightItem = xTxItem(); // answered already
            }
            continue;
        }
        // In the order written: which query a setting's reply answers.
        if (!item.raw)
            xReplyOrder::written(std::string_view(item.bytes.constData(), size_t(item.bytes.size())));
        m_InFlight = accepted;
        m_HasInFlight = true;
        m_InFlightItem = item;
        m_InFlightOut = false;
        if (const int rate = lineRate(); rate > 0)
            m_WireFreeAtUs = qMax(m_WireFreeAtUs, wireNowUs()) + accepted * 10 * 1000000 / rate;
        // May fail at once (a port whose device is gone): handleSerialError
        // then answers the item and the loop goes on with the next. Else the
        // system has the bytes now, whether or not the port reported them.
        if (type() == SESSION_TYPE_SERIAL) {
            m_SerialPort->flush();
            m_InFlightOut = m_HasInFlight;
        }
    }
}

void qSessionEngine::handle_bytesWritten(qint64 count)
{
    m_InFlight = qMax<qint64>(0, m_InFlight - count);
    m_InFlightOut = m_InFlightOut || (m_HasInFlight && count > 0);
    m_BytesWritten += count;
    xqTsan::release(this);
    emit signal_bytesWritten(count);
    if (m_HasInFlight && m_InFlight == 0)
        completeInFlight();
}

void qSessionEngine::completeInFlight()
{
    if (!m_HasInFlight || m_InFlight != 0)
        return;
    const qint64 left = m_WireFreeAtUs - wireNowUs();
    if (left > 0) {
        m_WireTimer->start(int((left + 999) / 1000));
        return;
    }
    m_HasInFlight = false;
    const xTxItem done = std::move(m_InFlightItem);
    m_InFlightItem = xTxItem();
    if (!done.bytes.isEmpty()) {
        --m_TxPending;
        answer(done, xTxOutcome::Written);
    }
    // Not from inside the port's report: a write made there is never reported
    // (the port does not emit bytesWritten re-entrantly), and the counts would
    // never meet again.
    if (!m_TxQueue.isEmpty())
        QMetaObject::invokeMethod(this, [this] { writeNext(); }, Qt::QueuedConnection);
}

void qSessionEngine::handleSerialError(QSerialPort::SerialPortError error)
{
    // A read or write failure on a port whose line hung up is its loss: the
    // port itself reports it as such with whatever the last system error was,
    // which is therefore not told.
    const bool hungUp = (error == QSerialPort::ReadError || error == QSerialPort::WriteError) && !m_SerialLost
                        && isSerialHungUp();
    if (hungUp)
        error = QSerialPort::ResourceError;
    const bool loss = m_SerialPort->isOpen()
                      && (error == QSerialPort::ResourceError || error == QSerialPort::DeviceNotFoundError
                          || error == QSerialPort::PermissionError);
    if (m_SerialLost) {
        // The page knows; a hung-up port repeats its failure on every read.
        if (error == QSerialPort::WriteError)
            failInFlight(serialFailure(error), true);
        return;
    }
    const QString why = hungUp ? QLatin1String(kSerialUnplugged) : serialFailure(error);
    if (loss) {
        // Nothing more reaches the device through this port: what it held is
        // answered now, and what comes until the page closes it at once.
        m_SerialLost = true;
        failPending(true, false);
        m_SerialPort->clear(QSerialPort::Output);
        emit linkFailure(why);
    } else if (error == QSerialPort::WriteError) {
        failInFlight(why, false);
    }
    xqTsan::release(this);
    emit updateSerialPortError(error);
}

namespace {
// The words first, the system's text after them when it says more.
QString withSystemText(const QString& words, const QString& system)
{
    if (system.isEmpty() || system == QLatin1String("Unknown error") || system == QLatin1String("No error"))
        return words;
    return QStringLiteral("%1 (%2)").arg(words, system);
}
} // namespace

QString qSessionEngine::serialFailure(QSerialPort::SerialPortError error) const
{
    const QString system = m_SerialPort->errorString();
    switch (error) {
    case QSerialPort::ResourceError: return withSystemText(QLatin1String(kSerialUnplugged), system);
    case QSerialPort::DeviceNotFoundError:
        return withSystemText(QStringLiteral("the serial port is gone"), system);
    case QSerialPort::PermissionError:
        return withSystemText(QStringLiteral("the serial port may no longer be used"), system);
    case QSerialPort::WriteError:
        return withSystemText(QStringLiteral("the serial port could not write the line"), system);
    default: return QString();
    }
}

QString qSessionEngine::serialOpenFailure() const
{
    const QString name = m_PortName.get();
    const QString port = name.isEmpty() ? QStringLiteral("(none chosen)") : name;
    const QString system = m_SerialPort->errorString();
    switch (m_SerialPort->error()) {
    case QSerialPort::DeviceNotFoundError:
        return withSystemText(QStringLiteral("the serial port %1 was not found").arg(port), system);
    case QSerialPort::PermissionError:
        return withSystemText(QStringLiteral("the serial port %1 is in use by another program or not permitted")
                                  .arg(port),
                              system);
    default: return withSystemText(QStringLiteral("the serial port %1 could not be opened").arg(port), system);
    }
}

QString qSessionEngine::tcpOpenFailure() const
{
    const QString peer = QStringLiteral("%1:%2").arg(m_RemoteIp.get()).arg(m_RemotePort.get());
    const QString system = m_TcpSocket->errorString();
    switch (m_TcpSocket->error()) {
    case QAbstractSocket::ConnectionRefusedError:
        return withSystemText(QStringLiteral("%1 refused the connection: nothing listens there").arg(peer), system);
    case QAbstractSocket::HostNotFoundError:
        return withSystemText(QStringLiteral("the address %1 was not found").arg(m_RemoteIp.get()), system);
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::UnknownSocketError:
        return QStringLiteral("%1 did not answer within %2 s").arg(peer).arg(kTcpConnectWaitMs / 1000);
    default: return withSystemText(QStringLiteral("no connection to %1").arg(peer), system);
    }
}

bool qSessionEngine::isSerialHungUp() const
{
#ifdef Q_OS_UNIX
    if (!m_SerialPort->isOpen())
        return false;
    termios settings{};
    return ::tcgetattr(int(m_SerialPort->handle()), &settings) != 0 && errno == EIO;
#else
    return false; // the port reports the loss of its device as a resource error
#endif
}

void qSessionEngine::handleTcpError(QAbstractSocket::SocketError error)
{
    if (error == QAbstractSocket::SocketTimeoutError || error == QAbstractSocket::TemporaryError)
        return;
    const QString why = error == QAbstractSocket::RemoteHostClosedError
                            ? QStringLiteral("the device closed the connection")
                            : withSystemText(QStringLiteral("the connection failed"), m_TcpSocket->errorString());
    if (m_Failure.isEmpty())
        m_Failure = why;
    // The connection is gone: nothing more reaches the device through it.
    failPending(true, false);
}

bool qSessionEngine::inFlightMayHaveLeft() const
{
    return m_HasInFlight && m_InFlightOut;
}

void qSessionEngine::failInFlight(const QString& reason, bool lost)
{
    if (!m_HasInFlight)
        return;
    const bool left = inFlightMayHaveLeft();
    const xTxItem item = std::move(m_InFlightItem);
    m_InFlightItem = xTxItem();
    m_BytesToWrite -= m_InFlight;
    m_InFlight = 0;
    m_HasInFlight = false;
    m_WireTimer->stop();
    // Whatever the port still holds of it must not go out later.
    if (type() == SESSION_TYPE_SERIAL && m_SerialPort->isOpen())
        m_SerialPort->clear(QSerialPort::Output);
    if (!item.bytes.isEmpty()) {
        --m_TxPending;
        if (left)
            answer(item, xTxOutcome::Interrupted, QLatin1String(xTxOutcome::MayHaveReached), lost);
        else
            answer(item, xTxOutcome::Refused, reason, lost);
    }
    if (!m_TxQueue.isEmpty())
        QMetaObject::invokeMethod(this, [this] { writeNext(); }, Qt::QueuedConnection);
}

void qSessionEngine::failPending(bool lost, bool flushing)
{
    if (m_HasInFlight && !m_InFlightItem.bytes.isEmpty()) {
        if (flushing || inFlightMayHaveLeft())
            answer(m_InFlightItem, xTxOutcome::Interrupted, QLatin1String(xTxOutcome::MayHaveReached), lost);
        else
            answer(m_InFlightItem, xTxOutcome::NotSent,
                   QLatin1String(lost ? xTxOutcome::LinkLost : xTxOutcome::LinkClosed), lost);
    }
    m_InFlight = 0;
    m_HasInFlight = false;
    m_InFlightOut = false;
    m_InFlightItem = xTxItem();
    m_WireTimer->stop();
    while (!m_TxQueue.isEmpty())
        answer(m_TxQueue.dequeue(), xTxOutcome::NotSent,
               QLatin1String(lost ? xTxOutcome::LinkLost : xTxOutcome::LinkClosed), lost);
    m_TxQueuedBytes = 0;
    m_TxPending = 0;
    m_BytesToWrite = m_BytesWritten.load();
}

void qSessionEngine::answer(const xTxItem& item, xTxOutcome::Result result, const QString& reason, bool lost)
{
    if (result != xTxOutcome::Written) {
        // An encryption key or a Wi-Fi passphrase never reaches the log.
        qWarning().noquote() << QStringLiteral("Not written (%1): %2").arg(reason, item.shownText());
    }
    xTxOutcome outcome;
    outcome.item = item;
    outcome.result = result;
    outcome.reason = reason;
    outcome.linkLost = lost;
    emitMsgToParent(xMsg::Session_DataTransmit_Outcome, QVariant::fromValue(outcome));
}
