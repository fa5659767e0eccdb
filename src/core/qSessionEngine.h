#pragma once
// The device link: one serial port or one TCP client connection, on a thread of
// its own. It opens and closes the link on request, cuts the received bytes into
// lines (each line keeps its LF and any CR before it; bytes 0x80-0xFF are
// dropped; while a raw receiver asks for them, every received byte is also
// announced unchanged, all 256 values, as it arrived).
//
// The one road out: every sentence, AT command and raw byte block a component
// sends (Send_NMEA0183_Data, Send_NMEA0183_Data_WithoutPromptInConsole,
// Session_DataTransmit_RawData) comes from the hub into one queue here, in the
// order the hub carried it, and is written unchanged, one item at a time, each
// only after every byte of the previous one was reported written. Each item
// gets exactly one outcome on the bus (Session_DataTransmit_Outcome): written
// once the link reported all its bytes; refused when the wire guard
// (xqWireGuard: a line the device would drop), the link or the full queue
// refused it; not sent when no link is open ("not connected"), when its
// sender withdrew it (Session_DataTransmit_Cancel) or when the link ended
// before it went out; interrupted when the link ended while it was on its
// way, so that the device may or may not have it. Every end of a link (a
// close, a lost port, a peer that went, an open that replaces a link)
// answers everything the link held. The queue is bounded by item count and
// by a few seconds at the link's byte rate; an item beyond it is refused,
// never held.
//
// A port or a socket takes bytes into the system's buffers far faster than
// the line behind it carries them. So that "written" means on the line, a
// sender that waits for it (a replay, a paced batch) is held to the line's
// speed, and a sender that stops leaves at most the line in flight behind
// it, an item counts as written only once its bytes were reported and the
// time the line needs for them (ten bits a byte) has passed since it began;
// the next item goes to the link only then. A serial line runs at its baud
// rate; a TCP peer is paced as the serial line behind it (a serial-to-network
// bridge, the device's Wi-Fi bridge), at the baud rate the connection bar
// chose for it (setTcpLineRate; kTcpLineRate until told; 0: as fast as the
// socket takes them).
//
// The receive road starts here, on the engine thread: each line read goes to
// the bus as Session_DataReceive (and as Update_AT_Command while the device
// bridges to its Wi-Fi module, Set_WiFi_BridgeMode), the lines of one read in
// one batch, and a line handed to the link for the console goes as
// Update_SendData in turn with them. No line waits for the GUI thread, but
// behind a message of the engine's own that the window acts on (an item's
// outcome), which the hub passes on first: one sender's messages stay in
// order. So the end of a link goes out from here too (Session_LinkEnded,
// asked for by the connection page), behind every line of that link; a line
// the link ended in before its LF came goes before it on an id of its own
// (Session_DataReceive_Cut), never as a sentence. A
// Wi-Fi passphrase the module reports is masked before any line leaves:
// NINA's by its keyword, ConJing's by its form while a passphrase query
// written on this link is unanswered. Received bytes go out unchanged as
// Session_DataReceive_RawData only while raw receive is on, and never while
// they may be module lines carrying a passphrase.
//
// Threads: the engine, its port and its socket live on the engine thread and all
// slots run there. From the GUI thread the connection page only sets the link
// parameters (each behind a lock) before it queues the open command, and asks
// isOpen and isReadyToWrite; the state those two read is published as
// atomics. Items cross to the engine thread by value. What a signal carries to
// the page is released to ThreadSanitizer before it is emitted, and the page
// acquires it (xqTsan): Qt's queue orders them by locks it cannot see.
//
// Back-pressure: a peer can send faster than the receive road parses and
// routes. While more than kMaxBacklog messages, or more than kMaxBacklogBytes
// of lines, wait on the bus (in the receivers' inboxes), the engine stops
// reading; the link's own flow control (TCP) then holds the peer. Nothing is
// dropped, and the log says when reading pauses.

#include "core/xTxItem.h"
#include "core/xqGuarded.h"
#include "core/xqObject.h"

#include <QByteArray>
#include <QQueue>
#include <QAbstractSocket>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QString>
#include <QThread>
#include <QTimer>

#include <atomic>

class QTcpSocket;

class xqWorkerThread;

class qSessionEngine : public xqObject
{
    Q_OBJECT
public:
    enum SessionTupe {
        SESSION_TYPE_NONE = 0,
        SESSION_TYPE_SERIAL = 1,
        SESSION_TYPE_TCP_CLIENT = 2,
        SESSION_TYPE_TCP_SERVER = 3, // reserved
        SESSION_TYPE_NETWORK = 4,    // reserved; treated as none
    };
    Q_ENUM(SessionTupe)

    enum ControlCmd { Cmd_Open = 1 };

    // A peer that never sends LF cannot grow memory without limit: a line
    // longer than this (LF included) is dropped and the engine resynchronises
    // at the next LF.
    static constexpr int kMaxLineLength = 64 * 1024;
    static constexpr int kTcpConnectWaitMs = 3000;
    // Far above what a receiver or a busy shore feed keeps waiting (a few
    // hundred lines a second are parsed and routed within milliseconds).
    static constexpr qint64 kMaxBacklog = 20000;
    static constexpr qint64 kResumeBacklog = kMaxBacklog / 2;
    // Lines of tens of kilobytes make few messages and much memory: the bytes
    // on the road (each receiver's copy counted) are bounded too.
    static constexpr qint64 kMaxBacklogBytes = 32 * 1024 * 1024;
    static constexpr qint64 kResumeBacklogBytes = kMaxBacklogBytes / 2;
    static constexpr qint64 kReadChunk = 64 * 1024; // bytes the link buffers for the engine
    static constexpr int kBacklogCheckMs = 5;       // while paused
    // The transmit queue (items not yet handed to the link): at most this
    // many items, and at most kTxQueueSeconds of bytes at the link's rate
    // (TCP: kTcpTxQueueBytes). An item always enters an empty queue.
    static constexpr int kMaxTxItems = 256;
    static constexpr int kTxQueueSeconds = 4;
    static constexpr qint64 kTcpTxQueueBytes = 256 * 1024; // an unpaced TCP link
    // The rate of the serial line behind a TCP peer until the connection bar
    // says otherwise: the maker's devices and their bridges talk NMEA at
    // 38400 baud.
    static constexpr int kTcpLineRate = 38400;
    // Items waiting to be written (in flight included); any thread.
    int txPending() const { return m_TxPending; }

    // Whether received bytes are also announced unchanged (updateRawData),
    // beside the lines; any thread. Off after construction.
    void setRawReceive(bool on) { m_RawReceive = on; }
    bool isRawReceive() const { return m_RawReceive; }

    // Whether the device forwards its Wi-Fi module (Set_WiFi_BridgeMode);
    // any thread.
    bool isBridging() const { return m_BridgeMode; }
    // Passphrase queries written on this link and not yet answered; any thread.
    int passphraseRepliesDue() const { return m_PassphraseRepliesDue; }

    // Whether reading is paused for the road to catch up; any thread.
    bool isReadPaused() const { return m_ReadPaused; }
    // Times reading paused since the engine was made; any thread.
    quint64 readPauseCount() const { return m_ReadPauses; }

    // No parent: the engine moves itself onto its own thread. The owner deletes
    // it from the thread that created it, which closes the link on the engine
    // thread, then ends that thread.
    qSessionEngine();
    ~qSessionEngine() override;

    // --- direct calls from the GUI thread --------------------------------
    void setType(SessionTupe type) { m_Type = type; }
    // The baud rate a TCP link is paced at (0: not paced); any thread, read at
    // each write.
    void setTcpLineRate(int baud) { m_TcpLineRate = qMax(0, baud); }
    int tcpLineRate() const { return m_TcpLineRate; }
    SessionTupe type() const { return SessionTupe(m_Type.load()); }
    void setRemoteIp(const QString& ip);  // ignored unless the type is TCP client
    void setRemotePort(quint16 port);     // ignored unless the type is TCP client
    bool isOpen() const;
    bool isReadyToWrite() const;
    // Closes the link on the engine thread (waiting for it); reports nothing.
    void sessionStop();

    // Serial parameters of the next open. The connection page writes them
    // before it queues the open command; each is read and written whole,
    // under its own lock.
    xqGuarded<QString> m_PortName;
    xqGuarded<qint32> m_BaudRate{115200};

public slots:
    // Queued from the thread that owns the link's controls. That thread
    // releases the engine (xqTsan) after it connects: Qt's record of the
    // connection, written there, is read here when the call arrives.
    void handel_ControlCmd(int type, const QVariant& var); // 1 opens; others ignored
    // One item sent by no component (a test, a tool of its own): queued as
    // the bus's items are; its outcome carries id 0.
    void onWrite(const QByteArray& data);
    // Session_Close closes; the transmit ids queue, cancel or count.
    void handleMsg(int msg, const QVariant& var);
    void handelSerialDataReady();
    void handleTcpDataReady();
    void handle_bytesWritten(qint64 count);
    // Relays the port's reports to the page. A lost port (an unplugged adapter,
    // a pty whose other side went away) is reported once as ResourceError, how
    // ever the port first saw it, and nothing more is relayed until the next
    // open: a hung-up port keeps failing every read.
    void handleSerialError(QSerialPort::SerialPortError error);
    void handleTcpError(QAbstractSocket::SocketError error);

protected:
    // Every event acquires the engine first (xqTsan): what the thread that
    // connected or posted to it wrote before releasing it is ordered before.
    bool event(QEvent* e) override;

signals:
    // Each line read (also on the bus, see above), for a holder of the engine
    // that has no bus.
    void updateOneLine(const QByteArray& line);
    // The bytes of one read, unchanged; only while raw receive is on.
    void updateRawData(const QByteArray& bytes);
    void connectResult(bool ok);
    // Why an open failed, or why the open link failed without anyone asking,
    // in words a service engineer understands with the system's own text
    // after them; before connectResult(false), before the loss is reported.
    void linkFailure(const QString& why);
    void disconnected();
    void updateSerialPortError(QSerialPort::SerialPortError error);
    void signal_bytesWritten(qint64 count);
    // An item is handed to the link now: before any reply to it can come,
    // and in turn with the lines read (the same queued road to the page).
    void signal_Writing(const xTxItem& item);

private:
    static const xqMsgTable<qSessionEngine>& msgTable();
    bool openLink();
    bool openSerial();
    bool openTcp();
    void closeLink();
    QString serialOpenFailure() const;
    QString tcpOpenFailure() const;
    // The words for a failure of the open serial port; empty for a report
    // that is no failure of the link.
    QString serialFailure(QSerialPort::SerialPortError error) const;
    void resetSession();
    void handleTcpDisconnected();
    void cutLines(const QByteArray& bytes);
    // The link ends: a line left without its end goes on the bus as cut
    // (Session_DataReceive_Cut), masked as a line is, and the buffer is emptied.
    void handOnCutLine();
    // One line read, onto the bus as others may see it.
    void relayLine(const QByteArray& line);
    // A line the Wi-Fi module may have sent, as others may see it: a ConJing
    // passphrase reply while one is due (one fewer due after it) and a NINA
    // passphrase reply masked, any other line unchanged.
    QByteArray maskedModuleLine(const QByteArray& line);
    void received(const QByteArray& bytes); // raw announcement, then lines
    void readLink(QIODevice* link);
    qint64 backlog() const; // engine thread
    void resumeWhenCaughtUp();
    void writeNext();
    // The item in flight is answered as written once its bytes were reported
    // and its time on a serial line has passed.
    void completeInFlight();
    qint64 wireNowUs() const { return m_WireClock.nsecsElapsed() / 1000; }
    bool isLinkOpen() const; // engine thread
    qint64 txQueueCapacityBytes() const;
    // The bits per second of the line the link's bytes cross; 0: not paced.
    int lineRate() const;
    // Takes an item into the queue, or answers it at once.
    void enqueue(const xTxItem& item);
    // Withdraws the queued items of one sender.
    void cancelSender(const QString& sender);
    // The item being written failed: it is dropped from the link and
    // answered (refused when none of its bytes left, else interrupted); the
    // next one is written.
    void failInFlight(const QString& reason, bool lost);
    // The link ends: the item in flight is answered interrupted (not sent
    // when none of its bytes left and none will: `flushing` says the link
    // still writes what it holds), the queued ones not sent.
    void failPending(bool lost, bool flushing);
    // Whether any byte of the item in flight has left for the device.
    bool inFlightMayHaveLeft() const;
    void answer(const xTxItem& item, xTxOutcome::Result result, const QString& reason = QString(),
                bool lost = false);
    // Whether the open port's device is gone (a read failed because the line
    // hung up). Engine thread.
    bool isSerialHungUp() const;
    void runOnEngineThread(const std::function<void()>& task);

    std::atomic<int> m_Type{SESSION_TYPE_NONE};
    xqWorkerThread* m_Thread = nullptr;
    QSerialPort* m_SerialPort = nullptr;
    QTcpSocket* m_TcpSocket = nullptr;
    xqGuarded<QString> m_RemoteIp;
    xqGuarded<quint16> m_RemotePort{0};

    // Published for the GUI thread.
    std::atomic<bool> m_SerialOpen{false};
    std::atomic<bool> m_TcpOpen{false};
    // Bytes handed to the link and bytes the link reported written since the
    // open; equal when nothing waits to be written.
    std::atomic<qint64> m_BytesToWrite{0};
    std::atomic<qint64> m_BytesWritten{0};

    // Engine thread only.
    QQueue<xTxItem> m_TxQueue;
    qint64 m_TxQueuedBytes = 0; // bytes of m_TxQueue
    qint64 m_InFlight = 0;      // bytes of the current write not yet reported
    bool m_HasInFlight = false;
    bool m_InFlightOut = false; // some of its bytes are with the system, on their way
    xTxItem m_InFlightItem;     // that item, until it is answered
    QElapsedTimer m_WireClock;
    qint64 m_WireFreeAtUs = 0;  // serial: when the line has carried what it was given
    QTimer* m_WireTimer = nullptr;
    std::atomic<int> m_TxPending{0};
    std::atomic<int> m_TcpLineRate{kTcpLineRate};
    QString m_Failure; // the first failure of the open link, told with its end
    QByteArray m_LineBuffer;
    bool m_Discarding = false; // inside an over-long line, skipping to its LF
    bool m_SerialLost = false; // the loss of the open port was relayed
    QTimer* m_ResumeTimer = nullptr;
    std::atomic<bool> m_ReadPaused{false};
    std::atomic<bool> m_RawReceive{false};
    std::atomic<quint64> m_ReadPauses{0};
    std::atomic<bool> m_BridgeMode{false};
    // Passphrase queries written to the Wi-Fi module and not yet answered. A
    // reply counts down only by its form, so one that comes after later
    // commands (or after its query was given up) is still masked; only the
    // link's end clears the count.
    std::atomic<int> m_PassphraseRepliesDue{0};
    char m_LineEnd = '\n';
};
