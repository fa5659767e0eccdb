#include "core/qSessionEngine.h"
#include "core/xMsg.h"
#include "core/xTxItem.h"
#include "support/xBusRegistrar.h"
#include "support/xLogCapture.h"
#include "support/xMsgJournal.h"
#include "support/xPtyPair.h"
#include "support/xSessionLink.h"
#include "core/xqMsgBytes.h"
#include "core/xqMsgInbox.h"
#include "core/xqThread.h"
#include "core/xqTsan.h"
#include "core/xqTxPacer.h"
#include "device/xSecretFields.h"
#include "nmea/xNmea0183_ex.h"
#include "support/xSimDevice.h"

#include <QPointer>
#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {
enum tLink { LinkPty, LinkTcp };
const char* linkName(int link)
{
    return link == LinkPty ? "pty" : "tcp";
}

// Runs `task` on the engine's thread, as a queued signal from the page would.
template <class F>
void post(qSessionEngine* engine, F task)
{
    xqThread::runLater(engine, task);
}
} // namespace

// Receives the engine's signals on the test thread (queued), as the connection page does.
class tEngineListener : public QObject
{
    Q_OBJECT
public:
    explicit tEngineListener(qSessionEngine* engine)
    {
        // What the engine hands over with a signal is acquired first, as the
        // connection page does.
        connect(engine, &qSessionEngine::updateOneLine, this, [this, engine](const QByteArray& line) {
            xqTsan::acquire(engine);
            m_Lines << line;
        });
        connect(engine, &qSessionEngine::connectResult, this, [this, engine](bool ok) {
            xqTsan::acquire(engine);
            m_Results << ok;
        });
        connect(engine, &qSessionEngine::disconnected, this, [this, engine] {
            xqTsan::acquire(engine);
            ++m_Disconnects;
        });
        connect(engine, &qSessionEngine::updateSerialPortError, this,
                [this, engine](QSerialPort::SerialPortError error) {
                    xqTsan::acquire(engine);
                    m_Errors << error;
                });
        connect(engine, &qSessionEngine::signal_bytesWritten, this, [this, engine](qint64 n) {
            xqTsan::acquire(engine);
            m_Written += n;
        });
        connect(engine, &qSessionEngine::updateRawData, this, [this, engine](const QByteArray& b) {
            xqTsan::acquire(engine);
            m_Raw += b;
        });
        connect(engine, &qSessionEngine::linkFailure, this, [this, engine](const QString& why) {
            xqTsan::acquire(engine);
            m_Failures << why;
        });
        // Ends and opens in the order they came.
        connect(engine, &qSessionEngine::disconnected, this, [this, engine] {
            xqTsan::acquire(engine);
            m_Events << QStringLiteral("ended");
        });
        connect(engine, &qSessionEngine::connectResult, this, [this, engine](bool ok) {
            xqTsan::acquire(engine);
            m_Events << (ok ? QStringLiteral("opened") : QStringLiteral("failed"));
        });
    }
    QStringList m_Failures;
    QStringList m_Events;
    QByteArray m_Raw;
    QByteArrayList m_Lines;
    QList<bool> m_Results;
    int m_Disconnects = 0;
    QList<QSerialPort::SerialPortError> m_Errors;
    qint64 m_Written = 0;
};

// A bus component on a thread of its own that stops at the first received
// line until the test opens its gate: the road falling behind.
class tStalledReceiver : public xqObject
{
    Q_OBJECT
public:
    tStalledReceiver()
    {
        connect(this, &xqObject::signalMsgToChild, this, &tStalledReceiver::handle);
        moveToThread(&m_Thread);
        m_Thread.start();
    }
    ~tStalledReceiver() override
    {
        openGate();
        m_Thread.quitAndWait();
    }
    void openGate()
    {
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Open = true;
        }
        m_Opened.notify_all();
    }
    QByteArrayList lines() const
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Lines;
    }

private:
    void handle(int msg, const QVariant& var)
    {
        if (msg != xMsg::Session_DataReceive)
            return;
        std::unique_lock<std::mutex> lock(m_Lock);
        m_Opened.wait(lock, [this] { return m_Open; });
        m_Lines << var.toByteArray();
    }

    xqWorkerThread m_Thread;
    mutable std::mutex m_Lock; // guards the three members below
    std::condition_variable m_Opened;
    bool m_Open = false;
    QByteArrayList m_Lines;
};

// The device end of a real link: a socat pty pair or a loopback TCP server.
class tPeer
{
public:
    bool setUp(tLink link, qSessionEngine* engine)
    {
        m_Link = link;
        if (link == LinkPty) {
            if (!m_Pty.start()) {
                qWarning() << m_Pty.errorString();
                return false;
            }
            m_Serial.setPortName(m_Pty.portB());
            m_Serial.setBaudRate(115200);
            // The device takes in only a little until a test reads: otherwise
            // the port drains the link whenever the event loop runs (qWait),
            // and a fast machine finishes a 4 MiB write "the device never read".
            m_Serial.setReadBufferSize(kHeldBuffer);
            engine->setType(qSessionEngine::SESSION_TYPE_SERIAL);
            engine->m_PortName = m_Pty.portA();
            // A fast line: an item's time on it (ten bits a byte) stays short.
            engine->m_BaudRate = 921600;
            return m_Serial.open(QIODevice::ReadWrite);
        }
        if (!m_Server.listen(QHostAddress::LocalHost))
            return false;
        engine->setType(qSessionEngine::SESSION_TYPE_TCP_CLIENT);
        engine->setTcpLineRate(0); // no serial line behind this peer
        engine->setRemoteIp(QStringLiteral("127.0.0.1"));
        engine->setRemotePort(m_Server.serverPort());
        return true;
    }

    // After an open: takes the engine's new connection (TCP).
    bool accept()
    {
        if (m_Link == LinkPty)
            return true;
        if (!m_Server.hasPendingConnections() && !m_Server.waitForNewConnection(5000))
            return false;
        delete m_Socket;
        m_Socket = m_Server.nextPendingConnection();
        if (!m_Socket)
            return false;
        // As the pty end: the device takes in only a little until a test
        // reads, or Qt drains the socket whenever the event loop runs and a
        // fast machine takes a whole block "the device never read".
        m_Socket->setReadBufferSize(kHeldBuffer);
        return true;
    }

    QIODevice* device() { return m_Link == LinkPty ? static_cast<QIODevice*>(&m_Serial) : m_Socket; }

    void send(const QByteArray& bytes)
    {
        device()->write(bytes);
        while (device()->bytesToWrite() > 0)
            device()->waitForBytesWritten(1000);
    }

    QByteArray receive(qint64 count, int timeoutMs = 20000)
    {
        // The device reads freely while a test waits for what it sent.
        setReadBuffer(0);
        QByteArray got;
        (void)QTest::qWaitFor( // the caller compares what came
            [&] {
                device()->waitForReadyRead(10);
                got += device()->readAll();
                return got.size() >= count;
            },
            timeoutMs);
        setReadBuffer(kHeldBuffer);
        return got;
    }

    QTcpSocket* socket() { return m_Socket; }

    // The device goes away: the pty pair ends (an unplugged adapter), the TCP
    // peer drops the connection without reading what is on its way.
    void unplug()
    {
        if (m_Link == LinkPty) {
            m_Serial.close();
            m_Pty.stop();
        } else if (m_Socket) {
            m_Socket->abort();
        }
    }

private:
    static constexpr qint64 kHeldBuffer = 4096;

    void setReadBuffer(qint64 size)
    {
        if (m_Link == LinkPty)
            m_Serial.setReadBufferSize(size);
        else if (m_Socket)
            m_Socket->setReadBufferSize(size);
    }

    tLink m_Link = LinkPty;
    xPtyPair m_Pty;
    QSerialPort m_Serial;
    QTcpServer m_Server;
    QTcpSocket* m_Socket = nullptr;
};

class tst_qSessionEngine : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lineCutting_data();
    void lineCutting();
    void rawBytesCrossUnchangedBesideLines_data();
    void rawBytesCrossUnchangedBesideLines();
    void writesOneSentenceAtATime_data();
    void writesOneSentenceAtATime();
    void partialLineNeverCrossesSessions_data();
    void partialLineNeverCrossesSessions();
    void lineTheLinkEndsInIsHandedOnCut_data();
    void lineTheLinkEndsInIsHandedOnCut();
    void openingSerialTwiceKeepsTheSession();
    void serialOpenFailureAndErrorReports();
    void unpluggedPortIsReportedOnceAsItsLoss();
    void openWithoutTypeFails();
    void refusedTcpConnectionIsAFailedOpen();
    void tcpTargetIsSetOnlyForTcpType();
    void remoteCloseIsADisconnection();
    void closeWithNothingOpenStillReportsDisconnected();
    void sessionStopClosesQuietly();
    void sentencesTheLinkDoesNotWriteAreAnnounced_data();
    void sentencesTheLinkDoesNotWriteAreAnnounced();
    void destructionClosesLinkAndEndsThread();
    void fastPeerIsHeldBackWhileTheRoadIsBehind_data();
    void fastPeerIsHeldBackWhileTheRoadIsBehind();
    void everyItemGetsOneOutcomeInOrder_data();
    void everyItemGetsOneOutcomeInOrder();
    void noLinkAnswersAtOnce();
    void cancelWithdrawsOnlyThatSendersQueuedItems();
    void floodAtASlowLineIsBoundedAndAnswered();
    void serialItemsTakeTheirTimeOnTheLine();
    void wireGuardRefusesWhatADeviceWouldDrop_data();
    void wireGuardRefusesWhatADeviceWouldDrop();
    void lineOnItsWayWhenTheLinkEndsMayHaveReached_data();
    void lineOnItsWayWhenTheLinkEndsMayHaveReached();
    void reopeningAnOpenTcpLinkAnswersWhatItHeld();
    void stopLeavesAtMostTheLineInFlight_data();
    void stopLeavesAtMostTheLineInFlight();

private:
    // The outcomes the hub carried: "<id> <result> <reason>", in order.
    QStringList outcomes() const;
    void sendItem(int msg, const xTxItem& item) { m_Bus->send(msg, QVariant::fromValue(item)); }
    bool open();
    bool openWithPeer(tLink link);
    QByteArrayList notWritten() const;
    // The lines the engine put on the bus (Session_DataReceive), in order.
    QByteArrayList busLines() const { return busPayloads(xMsg::Session_DataReceive); }
    QByteArrayList busPayloads(int msg) const;
    void closeOverBus();

    // Declared so the link's device end outlives the engine, and the engine's
    // thread is over before anything that receives its signals goes.
    std::unique_ptr<tPeer> m_Peer;
    std::unique_ptr<tEngineListener> m_Listener;
    std::unique_ptr<qSessionEngine> m_Engine;
    std::unique_ptr<xMsgJournal> m_Journal;
    std::unique_ptr<xBusRegistrar> m_Bus;
};

void tst_qSessionEngine::init()
{
    m_Peer = std::make_unique<tPeer>();
    m_Engine = std::make_unique<qSessionEngine>();
    m_Listener = std::make_unique<tEngineListener>(m_Engine.get());
    m_Journal = std::make_unique<xMsgJournal>();
    m_Bus = std::make_unique<xBusRegistrar>(m_Journal.get());
    QVERIFY(m_Bus->addMessageBox(m_Engine.get()));
}

void tst_qSessionEngine::cleanup()
{
    m_Engine.reset();
    m_Bus.reset();
    m_Listener.reset();
    m_Peer.reset();
}

bool tst_qSessionEngine::open()
{
    const int before = m_Listener->m_Results.size();
    qSessionEngine* engine = m_Engine.get();
    post(engine, [engine] { engine->handel_ControlCmd(qSessionEngine::Cmd_Open, QVariant()); });
    if (!QTest::qWaitFor([&] { return m_Listener->m_Results.size() > before; }, 10000))
        return false;
    return m_Listener->m_Results.last();
}

// Sets the engine up for the link, opens it and takes the device end.
bool tst_qSessionEngine::openWithPeer(tLink link)
{
    return m_Peer->setUp(link, m_Engine.get()) && open() && m_Peer->accept();
}

QByteArrayList tst_qSessionEngine::notWritten() const
{
    QByteArrayList lines;
    for (const xMsgEntry& e : m_Journal->entriesOf(QString::fromLatin1(xBusRegistrar::kName)))
        if (e.msg == xMsg::Session_DataTransmit_Outcome && !e.var.value<xTxOutcome>().isWritten())
            lines << e.var.value<xTxOutcome>().item.bytes;
    return lines;
}

QByteArrayList tst_qSessionEngine::busPayloads(int msg) const
{
    QByteArrayList lines;
    for (const xMsgEntry& e : m_Journal->entriesOf(QString::fromLatin1(xBusRegistrar::kName)))
        if (e.msg == msg)
            lines << e.var.toByteArray();
    return lines;
}

QStringList tst_qSessionEngine::outcomes() const
{
    QStringList out;
    for (const xMsgEntry& e : m_Journal->entriesOf(QString::fromLatin1(xBusRegistrar::kName)))
        if (e.msg == xMsg::Session_DataTransmit_Outcome) {
            const xTxOutcome o = e.var.value<xTxOutcome>();
            out << QStringLiteral("%1 %2 %3").arg(o.item.id).arg(o.result).arg(o.reason).trimmed();
        }
    return out;
}

void tst_qSessionEngine::closeOverBus()
{
    const int before = m_Listener->m_Disconnects;
    m_Bus->send(xMsg::Session_Close);
    QTRY_VERIFY(m_Listener->m_Disconnects > before);
}

void tst_qSessionEngine::lineCutting_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<QByteArrayList>("expected");

    const int max = qSessionEngine::kMaxLineLength;
    const QByteArray longest = QByteArray(max - 2, 'A') + "\r\n";
    for (int link : {LinkPty, LinkTcp}) {
        const auto row = [link](const char* name) -> QTestData& { return QTest::addRow("%s/%s", linkName(link), name); };
        row("crlf-kept") << link << QByteArrayList{"$GPGGA,1*00\r\n"} << QByteArrayList{"$GPGGA,1*00\r\n"};
        row("lone-lf") << link << QByteArrayList{"\n"} << QByteArrayList{"\n"};
        row("two-lines-one-read") << link << QByteArrayList{"AB\r\nCD\r\n"} << QByteArrayList{"AB\r\n", "CD\r\n"};
        row("split-reads-join") << link << QByteArrayList{"ABC\r\nDEF", "GH", "\r", "\n"}
                                << QByteArrayList{"ABC\r\n", "DEFGH\r\n"};
        row("cr-alone-is-ordinary") << link << QByteArrayList{"A\rB\n"} << QByteArrayList{"A\rB\n"};
        row("bytes-over-7f-dropped") << link << QByteArrayList{QByteArray("AB\xB0" "C\x80\xFF\r\n")}
                                     << QByteArrayList{"ABC\r\n"};
        row("longest-line-kept") << link << QByteArrayList{longest} << QByteArrayList{longest};
        row("one-byte-over-dropped-then-resync")
            << link << QByteArrayList{QByteArray(max - 1, 'A') + "\r\n" + "OK\r\n"} << QByteArrayList{"OK\r\n"};
        row("endless-line-dropped-across-reads")
            << link << QByteArrayList{QByteArray(3 * max, 'B'), "tail\r\nNEXT\r\n"} << QByteArrayList{"NEXT\r\n"};
    }
}

// Real bytes through a real link: what comes out as lines, in order. A closing
// "~\n" proves nothing is left over or merged.
void tst_qSessionEngine::lineCutting()
{
    QFETCH(int, link);
    QFETCH(QByteArrayList, chunks);
    QFETCH(QByteArrayList, expected);
    QVERIFY(openWithPeer(tLink(link)));
    tPeer& peer = *m_Peer;
    for (const QByteArray& chunk : chunks) {
        peer.send(chunk);
        QTest::qWait(30); // let the engine read each chunk on its own
    }
    peer.send("~\n");
    QTRY_VERIFY_WITH_TIMEOUT(!m_Listener->m_Lines.isEmpty() && m_Listener->m_Lines.last() == "~\n", 10000);
    QCOMPARE(m_Listener->m_Lines, expected + QByteArrayList{"~\n"});
    // The same lines go on the bus from the engine, in order.
    QTRY_COMPARE(busLines(), m_Listener->m_Lines);
}

void tst_qSessionEngine::rawBytesCrossUnchangedBesideLines_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("raw");
    for (int link : {LinkPty, LinkTcp}) {
        QTest::addRow("%s/raw-on", linkName(link)) << link << true;
        QTest::addRow("%s/raw-off", linkName(link)) << link << false;
    }
}

// Every byte value both ways: written unchanged; received unchanged while raw
// receive is on (and not at all while off); the line cutting goes on beside.
void tst_qSessionEngine::rawBytesCrossUnchangedBesideLines()
{
    QFETCH(int, link);
    QFETCH(bool, raw);
    QByteArray all;
    for (int v = 0; v < 256; ++v)
        all.append(char(v));
    const QByteArray block = all + all; // 0x0A and 0x24 inside, twice
    QVERIFY(openWithPeer(tLink(link)));
    m_Engine->setRawReceive(raw);
    QCOMPARE(m_Engine->isRawReceive(), raw);

    qSessionEngine* engine = m_Engine.get();
    post(engine, [engine, block] { engine->onWrite(block); });
    QCOMPARE(m_Peer->receive(block.size()), block);

    const QByteArray tail = "$PTEST,1*00\r\n";
    const QByteArray sent = block + "\n" + tail;
    m_Peer->send(sent);
    QTRY_VERIFY_WITH_TIMEOUT(!m_Listener->m_Lines.isEmpty() && m_Listener->m_Lines.last() == tail, 10000);
    // Lines as ever: the two LF bytes of the block and the one after it end
    // lines, high bytes dropped.
    QCOMPARE(m_Listener->m_Lines.size(), 4);
    QCOMPARE(m_Listener->m_Lines.at(2), all.mid(0x0B, 0x80 - 0x0B) + "\n");
    if (raw) {
        QTRY_COMPARE_WITH_TIMEOUT(m_Listener->m_Raw.size(), sent.size(), 10000);
        QCOMPARE(m_Listener->m_Raw, sent);
    } else {
        // A read's raw bytes go out ahead of its lines: by the tail's line
        // any raw bytes would be here.
        QVERIFY(m_Listener->m_Raw.isEmpty());
    }
}

void tst_qSessionEngine::writesOneSentenceAtATime_data()
{
    QTest::addColumn<int>("link");
    QTest::newRow("pty") << int(LinkPty);
    QTest::newRow("tcp") << int(LinkTcp);
}

// A sentence larger than every buffer on the way keeps the link busy until the
// device reads it; one handed over meanwhile follows it whole, and the engine
// is ready again only when both are written. (A serial item takes its time on
// the line, 256 KiB nearly three seconds at 921600 baud; TCP has no line time.)
void tst_qSessionEngine::writesOneSentenceAtATime()
{
    QFETCH(int, link);
    QVERIFY(openWithPeer(tLink(link)));
    tPeer& peer = *m_Peer;
    QVERIFY(m_Engine->isOpen());
    QVERIFY(m_Engine->isReadyToWrite());

    qSessionEngine* engine = m_Engine.get();
    const QByteArray first = QByteArray(link == LinkPty ? 256 * 1024 : 4 * 1024 * 1024, 'A') + "\r\n";
    const QByteArray second("$PZRN,Q,1,2,,,,\r\n");
    post(engine, [engine, first] { engine->onWrite(first); });
    post(engine, [engine, second] { engine->onWrite(second); });
    if (link == LinkPty) {
        // The device reads nothing yet: once the engine has taken the first, it
        // cannot be done (waiting for it, not for a fixed time, holds under load).
        QTRY_VERIFY(!m_Engine->isReadyToWrite());
    }

    const QByteArray got = peer.receive(first.size() + second.size());
    QCOMPARE(got.size(), first.size() + second.size());
    QVERIFY(got == first + second);
    QTRY_VERIFY(m_Engine->isReadyToWrite());
    QTRY_COMPARE(m_Listener->m_Written, qint64(first.size() + second.size()));
}

void tst_qSessionEngine::partialLineNeverCrossesSessions_data()
{
    writesOneSentenceAtATime_data();
}

void tst_qSessionEngine::partialLineNeverCrossesSessions()
{
    QFETCH(int, link);
    QVERIFY(openWithPeer(tLink(link)));
    tPeer& peer = *m_Peer;
    m_Engine->setRawReceive(true); // the raw road says when the engine read the part
    peer.send("$GPRMC,12");
    QTRY_COMPARE(m_Listener->m_Raw, QByteArray("$GPRMC,12"));
    closeOverBus();
    QVERIFY(!m_Engine->isOpen());

    QVERIFY(open());
    QVERIFY(peer.accept());
    peer.send("$GPGGA,1\r\n");
    QTRY_COMPARE(m_Listener->m_Lines, QByteArrayList{"$GPGGA,1\r\n"});
}

void tst_qSessionEngine::lineTheLinkEndsInIsHandedOnCut_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QByteArray>("partial");
    QTest::addColumn<QByteArray>("handedOn");
    const QByteArray text = "$GPTXT,01,01,02,LAST-PARTIAL-AT-CLOSE";
    QTest::newRow("tcp-peer-closed") << int(LinkTcp) << "peer" << text << text;
    QTest::newRow("tcp-closed-here") << int(LinkTcp) << "close" << text << text;
    QTest::newRow("pty-device-gone") << int(LinkPty) << "peer" << text << text;
    QTest::newRow("pty-closed-here") << int(LinkPty) << "close" << text << text;
    QTest::newRow("tcp-module-passphrase-masked") << int(LinkTcp) << "peer" << QByteArray("+UWSC:0,8,s3cretpw")
                                                  << "+UWSC:0,8," + QByteArray(xSecretFields::Mask.data());
}

// A line the link ends in before its line end is handed on once, as it came
// (a module's passphrase masked as in any line), on its own id and never as
// a line: the parser reads lines. The next link's first line is whole.
void tst_qSessionEngine::lineTheLinkEndsInIsHandedOnCut()
{
    QFETCH(int, link);
    QFETCH(QString, how);
    QFETCH(QByteArray, partial);
    QFETCH(QByteArray, handedOn);
    QVERIFY(openWithPeer(tLink(link)));
    tPeer& peer = *m_Peer;
    // A peer's FIN comes behind its bytes; a pty that ends, or a close
    // here, leaves behind what the engine had not read: the bytes are
    // waited for then (the raw road says when the engine read them).
    const bool finAfterBytes = link == LinkTcp && how == "peer";
    m_Engine->setRawReceive(!finAfterBytes);
    peer.send("$GPGGA,1\r\n" + partial);
    if (!finAfterBytes)
        QTRY_VERIFY(m_Listener->m_Raw.endsWith(partial));
    if (how == "close") {
        closeOverBus();
    } else if (link == LinkTcp) {
        peer.socket()->disconnectFromHost();
        QTRY_COMPARE(m_Listener->m_Disconnects, 1);
    } else { // the page closes a port it was told is lost
        peer.unplug();
        QTRY_VERIFY(m_Listener->m_Errors.contains(QSerialPort::ResourceError));
        closeOverBus();
    }
    QTRY_COMPARE(busPayloads(xMsg::Session_DataReceive_Cut), QByteArrayList{handedOn});
    QCOMPARE(busLines(), QByteArrayList{"$GPGGA,1\r\n"});
    QCOMPARE(m_Listener->m_Lines, QByteArrayList{"$GPGGA,1\r\n"});

    if (how == "peer" && link == LinkPty)
        QVERIFY(peer.setUp(LinkPty, m_Engine.get())); // the device plugged in again
    QVERIFY(open());
    QVERIFY(peer.accept());
    peer.send("$GPGGA,2\r\n");
    QTRY_COMPARE(busLines(), (QByteArrayList{"$GPGGA,1\r\n", "$GPGGA,2\r\n"}));
    QCOMPARE(busPayloads(xMsg::Session_DataReceive_Cut).size(), 1);
}

void tst_qSessionEngine::openingSerialTwiceKeepsTheSession()
{
    QVERIFY(openWithPeer(LinkPty));
    tPeer& peer = *m_Peer;
    m_Engine->setRawReceive(true); // the raw road says when the engine read the part
    peer.send("AB");
    QTRY_COMPARE(m_Listener->m_Raw, QByteArray("AB"));
    QVERIFY(open()); // already open: success, nothing reconfigured or cleared
    peer.send("C\r\n");
    QTRY_COMPARE(m_Listener->m_Lines, QByteArrayList{"ABC\r\n"});
    QCOMPARE(m_Listener->m_Results, (QList<bool>{true, true}));
}

// Every report of the port is relayed; the no-error report of a good open comes
// first, and a pty refusing DTR does not fail the open.
void tst_qSessionEngine::serialOpenFailureAndErrorReports()
{
    QVERIFY(openWithPeer(LinkPty));
    QTRY_VERIFY(!m_Listener->m_Errors.isEmpty());
    QCOMPARE(m_Listener->m_Errors.first(), QSerialPort::NoError);
    QVERIFY(m_Engine->isOpen());
    closeOverBus();

    m_Listener->m_Errors.clear();
    m_Engine->m_PortName = QStringLiteral("/dev/zarn-no-such-port");
    QVERIFY(!open());
    QVERIFY(!m_Engine->isOpen());
    QTRY_VERIFY(m_Listener->m_Errors.contains(QSerialPort::DeviceNotFoundError));
}

// A pty whose other side went away fails every read from then on; the page
// must hear of the loss, once, as the resource error an unplugged adapter gives.
void tst_qSessionEngine::unpluggedPortIsReportedOnceAsItsLoss()
{
    QVERIFY(openWithPeer(LinkPty));
    QTRY_VERIFY(m_Listener->m_Errors.contains(QSerialPort::NoError));
    m_Listener->m_Errors.clear();
    m_Peer->unplug();
    QTRY_VERIFY(m_Listener->m_Errors.contains(QSerialPort::ResourceError));
    // A while for a repeated report: the failing reads that would repeat it
    // come when the system says, behind nothing the test can send.
    QTest::qWait(300);
    QCOMPARE(m_Listener->m_Errors.count(QSerialPort::ResourceError), 1);
    QVERIFY2(m_Listener->m_Errors.size() <= 2, qPrintable(QString::number(m_Listener->m_Errors.size())));
    QVERIFY(m_Engine->isOpen()); // the page decides: it closes the session
    closeOverBus();
    QVERIFY(!m_Engine->isOpen());
}

void tst_qSessionEngine::openWithoutTypeFails()
{
    QCOMPARE(m_Engine->type(), qSessionEngine::SESSION_TYPE_NONE);
    QVERIFY(!open());
    QVERIFY(!m_Engine->isOpen());
    QVERIFY(!m_Engine->isReadyToWrite());
}

void tst_qSessionEngine::refusedTcpConnectionIsAFailedOpen()
{
    quint16 port = 0;
    {
        QTcpServer probe; // a port that was free a moment ago and is closed now
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    m_Engine->setType(qSessionEngine::SESSION_TYPE_TCP_CLIENT);
    m_Engine->setRemoteIp(QStringLiteral("127.0.0.1"));
    m_Engine->setRemotePort(port);
    QVERIFY(!open());
    QVERIFY(!m_Engine->isOpen());
    QCOMPARE(m_Listener->m_Disconnects, 0);
}

void tst_qSessionEngine::tcpTargetIsSetOnlyForTcpType()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    m_Engine->setType(qSessionEngine::SESSION_TYPE_SERIAL);
    m_Engine->setRemoteIp(QStringLiteral("127.0.0.1"));
    m_Engine->setRemotePort(server.serverPort());
    m_Engine->setType(qSessionEngine::SESSION_TYPE_TCP_CLIENT);
    QVERIFY(!open()); // the target set under the serial type was ignored

    m_Engine->setRemoteIp(QStringLiteral("127.0.0.1"));
    m_Engine->setRemotePort(server.serverPort());
    QVERIFY(open());
    QVERIFY(m_Engine->isOpen());
}

void tst_qSessionEngine::remoteCloseIsADisconnection()
{
    QVERIFY(openWithPeer(LinkTcp));
    tPeer& peer = *m_Peer;
    peer.socket()->disconnectFromHost();
    QTRY_COMPARE(m_Listener->m_Disconnects, 1);
    QVERIFY(!m_Engine->isOpen());
}

void tst_qSessionEngine::closeWithNothingOpenStillReportsDisconnected()
{
    closeOverBus();
    QCOMPARE(m_Listener->m_Disconnects, 1);
    m_Engine->setType(qSessionEngine::SESSION_TYPE_TCP_CLIENT);
    closeOverBus();
    QCOMPARE(m_Listener->m_Disconnects, 2);
}

// The main window's direct stop: done on the engine thread before it returns,
// and not reported.
void tst_qSessionEngine::sessionStopClosesQuietly()
{
    QVERIFY(openWithPeer(LinkPty));
    tPeer& peer = *m_Peer;
    m_Engine->sessionStop();
    QVERIFY(!m_Engine->isOpen());
    qSessionEngine* engine = m_Engine.get();
    post(engine, [engine] { engine->onWrite("$AIAIQ,VER*3C\r\n"); }); // dropped: the link is closed
    // A marker behind it on the engine's thread comes back after anything
    // the write would have reported.
    bool through = false;
    post(engine, [this, &through] { QMetaObject::invokeMethod(this, [&through] { through = true; }); });
    QTRY_VERIFY(through);
    QCOMPARE(m_Listener->m_Disconnects, 0);
    QCOMPARE(m_Listener->m_Written, qint64(0));
    QVERIFY(peer.receive(1, 200).isEmpty());
}

void tst_qSessionEngine::sentencesTheLinkDoesNotWriteAreAnnounced_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<QString>("how");
    QTest::newRow("pty-stopped") << int(LinkPty) << "stop";
    QTest::newRow("tcp-stopped") << int(LinkTcp) << "stop";
    QTest::newRow("pty-device-gone") << int(LinkPty) << "unplug";
    QTest::newRow("tcp-peer-gone-with-queued") << int(LinkTcp) << "unplug";
}

// A sentence the link does not write is never counted as written: it comes
// back on the bus with its bytes, in order, and the engine is ready again.
// The warning that names it shows no Wi-Fi passphrase.
void tst_qSessionEngine::sentencesTheLinkDoesNotWriteAreAnnounced()
{
    QFETCH(int, link);
    QFETCH(QString, how);
    QVERIFY(openWithPeer(tLink(link)));
    xLogCapture warnings(QtWarningMsg, QStringLiteral("Not written"));
    const QByteArrayList lines{"$AIAIQ,VER*3C\r\n", "$PZRN,C,USER,183,29,1,*44\r\n",
                               "AT+UWSC=0,8,\"dock pass\"\r\n"};
    if (how == "stop") {
        m_Engine->sessionStop();
    } else {
        m_Peer->unplug();
        if (link == LinkTcp)
            QTRY_COMPARE(m_Listener->m_Disconnects, 1);
        else // reported lost, still open (the page closes it): the writes find it gone
            QTRY_VERIFY(m_Listener->m_Errors.contains(QSerialPort::ResourceError));
    }
    for (const QByteArray& line : lines)
        sendItem(xMsg::Send_NMEA0183_Data, xTxItem::make(QStringLiteral("page"), line));
    QTRY_COMPARE_WITH_TIMEOUT(notWritten(), lines, 10000);
    QVERIFY(warnings.lines().join('\n').contains("AT+UWSC=0,8,"));
    QVERIFY2(!warnings.lines().join('\n').contains("dock pass"), qPrintable(warnings.lines().join('\n')));
    QVERIFY(m_Engine->type() == qSessionEngine::SESSION_TYPE_SERIAL && m_Engine->isOpen()
                ? m_Engine->isReadyToWrite()
                : !m_Engine->isOpen());
    QCOMPARE(m_Listener->m_Written, qint64(0));
}

void tst_qSessionEngine::destructionClosesLinkAndEndsThread()
{
    QVERIFY(openWithPeer(LinkTcp));
    tPeer& peer = *m_Peer;
    QPointer<QThread> thread = m_Engine->thread();
    QVERIFY(thread->objectName().isEmpty());

    // Gone with the engine, which ended it first (a running thread cannot go).
    m_Engine.reset();
    QVERIFY(thread.isNull());
    QTRY_COMPARE(peer.socket()->state(), QAbstractSocket::UnconnectedState);
}

// A peer sending as fast as it can while one receiver of the road is stuck:
// the engine stops reading before the waiting messages, or the bytes of the
// lines they carry, grow past their bound, TCP holds the peer back, and once
// the receiver goes on every line arrives, in order.
void tst_qSessionEngine::fastPeerIsHeldBackWhileTheRoadIsBehind_data()
{
    QTest::addColumn<int>("length"); // of the filler in each line
    QTest::addColumn<int>("count");
    // More than the kernel buffers of a loopback connection hold, and past
    // the bound that holds first by far.
    QTest::newRow("short-lines") << 200 << int(3 * qSessionEngine::kMaxBacklog);
    QTest::newRow("long-lines") << 60000 << int(5 * qSessionEngine::kMaxBacklogBytes / 2 / 60000);
}

void tst_qSessionEngine::fastPeerIsHeldBackWhileTheRoadIsBehind()
{
    QFETCH(int, length);
    QFETCH(int, count);
    xSessionLink relay(m_Engine.get()); // turns the engine's lines into Session_DataReceive
    QVERIFY(m_Bus->addMessageBox(&relay));
    tStalledReceiver stalled;
    QVERIFY(m_Bus->addMessageBox(&stalled));
    QVERIFY(openWithPeer(LinkTcp));

    const auto line = [length](int i) {
        return "$GPTXT,01,01,02," + QByteArray::number(i) + ',' + QByteArray(length, 'X') + "*00\r\n";
    };
    QByteArray stream;
    for (int i = 0; i < count; ++i)
        stream += line(i);
    QTcpSocket* peer = m_Peer->socket();
    peer->write(stream); // no waiting: the test's event loop writes what TCP takes
    stream.clear();

    QTRY_VERIFY_WITH_TIMEOUT(m_Engine->isReadPaused(), 60000);
    qint64 highest = 0;
    qint64 highestBytes = 0;
    (void)QTest::qWaitFor( // watches for a while; never true
        [&] {
            highest = qMax(highest, xqMsgInbox::waitingMessages());
            highestBytes = qMax(highestBytes, xqMsgBytes::undelivered());
            return false;
        },
        500);
    // One read of the link's buffer past the bound at most, whatever the peer sent.
    QVERIFY2(highest < 2 * qSessionEngine::kMaxBacklog, qPrintable(QString::number(highest)));
    QVERIFY2(highestBytes < 2 * qSessionEngine::kMaxBacklogBytes, qPrintable(QString::number(highestBytes)));
    QVERIFY(peer->bytesToWrite() > 0); // held back, not buffered by the engine

    stalled.openGate();
    QTRY_COMPARE_WITH_TIMEOUT(stalled.lines().size(), count, 120000);
    const QByteArrayList lines = stalled.lines();
    for (int i = 0; i < count; i += 997)
        QCOMPARE(lines.at(i), line(i));
    QCOMPARE(lines.last(), line(count - 1));
    QVERIFY(m_Engine->readPauseCount() >= 1);
}

// --- the road out -----------------------------------------------------------

void tst_qSessionEngine::everyItemGetsOneOutcomeInOrder_data()
{
    writesOneSentenceAtATime_data();
}

// Sentences, sentences without echo and raw bytes from the hub share one
// queue: they leave in the order the hub carried them, and each is answered
// written once, with its id and how the console is to show it.
void tst_qSessionEngine::everyItemGetsOneOutcomeInOrder()
{
    QFETCH(int, link);
    QVERIFY(openWithPeer(tLink(link)));
    const xTxItem a = xTxItem::make(QStringLiteral("page"), "$AIAIQ,VER*3C\r\n");
    const xTxItem b = xTxItem::make(QStringLiteral("tool"), QByteArray("\x7f\x80\xff\x00", 4), true);
    const xTxItem c = xTxItem::make(QStringLiteral("page"), "$PZRN,C,CEK,1,1,,\r\n");
    sendItem(xMsg::Send_NMEA0183_Data, a);
    sendItem(xMsg::Session_DataTransmit_RawData, b);
    sendItem(xMsg::Send_NMEA0183_Data_WithoutPromptInConsole, c);
    m_Bus->send(xMsg::Send_NMEA0183_Data, QStringLiteral("$PLAIN\r\n")); // a plain text: id 0
    const QByteArray all = a.bytes + b.bytes + c.bytes + "$PLAIN\r\n";
    QCOMPARE(m_Peer->receive(all.size()), all);
    QTRY_COMPARE(outcomes(), (QStringList{QStringLiteral("%1 0").arg(a.id), QStringLiteral("%1 0").arg(b.id),
                                          QStringLiteral("%1 0").arg(c.id), QStringLiteral("0 0")}));
    QList<bool> echo;
    for (const xMsgEntry& e : m_Journal->entriesOf(QString::fromLatin1(xBusRegistrar::kName)))
        if (e.msg == xMsg::Session_DataTransmit_Outcome)
            echo << e.var.value<xTxOutcome>().item.echo;
    QCOMPARE(echo, (QList<bool>{true, false, false, true}));
    QCOMPARE(m_Engine->txPending(), 0);
}

// No link: an item is answered "not sent" at once and never written later.
void tst_qSessionEngine::noLinkAnswersAtOnce()
{
    const xTxItem a = xTxItem::make(QStringLiteral("page"), "$AIAIQ,VER*3C\r\n");
    sendItem(xMsg::Send_NMEA0183_Data, a);
    QTRY_COMPARE(outcomes(), QStringList{QStringLiteral("%1 2 not connected").arg(a.id)});
    QVERIFY(openWithPeer(LinkPty));
    const xTxItem marker = xTxItem::make(QStringLiteral("page"), "$MARK\r\n");
    sendItem(xMsg::Send_NMEA0183_Data, marker);
    QCOMPARE(m_Peer->receive(marker.bytes.size()), marker.bytes);
}

// On a slow line the items wait; one sender withdraws its own, the other's
// still go, in order; the one already on the line cannot be taken back.
void tst_qSessionEngine::cancelWithdrawsOnlyThatSendersQueuedItems()
{
    QVERIFY(m_Peer->setUp(LinkPty, m_Engine.get()));
    m_Engine->m_BaudRate = 4800; // 480 bytes a second
    QVERIFY(open() && m_Peer->accept());
    // Over 0.4 s on the line: a long line, no sentence (a sentence is held to 82 characters).
    const QByteArray body(200, 'x');
    const xTxItem a1 = xTxItem::make(QStringLiteral("A"), "A1," + body + "\r\n");
    const xTxItem b1 = xTxItem::make(QStringLiteral("B"), "$B1\r\n");
    const xTxItem a2 = xTxItem::make(QStringLiteral("A"), "$A2\r\n");
    const xTxItem b2 = xTxItem::make(QStringLiteral("B"), "$B2\r\n");
    for (const xTxItem& item : {a1, b1, a2, b2})
        sendItem(xMsg::Send_NMEA0183_Data, item);
    m_Bus->send(xMsg::Session_DataTransmit_Cancel, QStringLiteral("A"));
    QTRY_COMPARE_WITH_TIMEOUT(outcomes().size(), 4, 10000);
    QCOMPARE(outcomes(), (QStringList{QStringLiteral("%1 2 cancelled").arg(a2.id), QStringLiteral("%1 0").arg(a1.id),
                                      QStringLiteral("%1 0").arg(b1.id), QStringLiteral("%1 0").arg(b2.id)}));
    const QByteArray sent = a1.bytes + b1.bytes + b2.bytes;
    QCOMPARE(m_Peer->receive(sent.size()), sent);
}

// Ten thousand lines pushed at once at a 4800-baud line: the queue holds no
// more than its bound (a few seconds of the line), the rest is refused at
// once, every line is answered exactly once, and what was taken goes out in
// order.
void tst_qSessionEngine::floodAtASlowLineIsBoundedAndAnswered()
{
    QVERIFY(m_Peer->setUp(LinkPty, m_Engine.get()));
    m_Engine->m_BaudRate = 4800;
    QVERIFY(open() && m_Peer->accept());
    const int count = 10000;
    QHash<quint64, int> answers;
    QByteArray written;
    int refused = 0;
    int highest = 0;
    connect(m_Bus->center(), &qMessageCenter::signal_SendMsgObject2, this, [&](int msg, const QVariant& var) {
        highest = qMax(highest, m_Engine->txPending());
        if (msg != xMsg::Session_DataTransmit_Outcome)
            return;
        const xTxOutcome o = var.value<xTxOutcome>();
        ++answers[o.item.id];
        if (o.isWritten())
            written += o.item.bytes;
        else if (o.result == xTxOutcome::Refused && o.reason == QLatin1String(xTxOutcome::QueueFull))
            ++refused;
    });
    QList<quint64> ids;
    for (int i = 0; i < count; ++i) {
        const xTxItem item = xTxItem::make(QStringLiteral("flood"), "$F," + QByteArray::number(i) + "\r\n");
        ids << item.id;
        sendItem(xMsg::Send_NMEA0183_Data, item);
    }
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), count, 60000);
    for (quint64 id : ids)
        QCOMPARE(answers.value(id), 1);
    QVERIFY2(highest <= qSessionEngine::kMaxTxItems + 1, qPrintable(QString::number(highest)));
    QVERIFY(refused > count / 2);
    QCOMPARE(refused + written.count('\n'), count);
    QCOMPARE(m_Peer->receive(written.size()), written);
}

// A serial item counts as written only once the line had the time to carry
// it at the set rate: five lines of 96 bytes (no sentences, which are held to
// 82) at 9600 baud take half a second however fast the system takes them.
void tst_qSessionEngine::serialItemsTakeTheirTimeOnTheLine()
{
    QVERIFY(m_Peer->setUp(LinkPty, m_Engine.get()));
    m_Engine->m_BaudRate = 9600;
    QVERIFY(open() && m_Peer->accept());
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 5; ++i)
        sendItem(xMsg::Send_NMEA0183_Data, xTxItem::make(QStringLiteral("page"), "S," + QByteArray(92, 'a' + char(i)) + "\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(outcomes().size(), 5, 10000);
    QVERIFY2(clock.elapsed() >= 5 * 96 * 10 * 1000 / 9600, qPrintable(QString::number(clock.elapsed())));
}

// --- the wire guard ------------------------------------------------------------

namespace {
QByteArray sentence(const std::string& body)
{
    return QByteArray::fromStdString(xNmea0183_ex::appendChecksum(body, true));
}
enum tKind { KindLine, KindRaw, KindRawLine };
} // namespace

void tst_qSessionEngine::wireGuardRefusesWhatADeviceWouldDrop_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("refusal"); // a part of the reason; empty: written

    const QByteArray ver = sentence("$AIAIQ,VER");
    const QByteArray cafe = QStringLiteral("$PZRN,C,USER,200,1,0,Caf\u00e9").toUtf8();
    const QByteArray mask = QByteArray::fromStdString(std::string(xSecretFields::Mask));
    QTest::newRow("sentence") << ver << int(KindLine) << QString();
    QTest::newRow("checksum-lower-case") << QByteArray("$AIAIQ,VER*3c\r\n") << int(KindLine) << QString();
    QTest::newRow("no-checksum-left-to-the-device") << QByteArray("$PZRN,Q,USER,183,,,,\r\n") << int(KindLine)
                                                    << QString();
    QTest::newRow("tag-block-and-sentence")
        << QByteArray::fromStdString(xNmea0183_ex::appendChecksum("\\s:ZARN", false)) + "\\" + ver
        << int(KindLine) << QString();
    QTest::newRow("wrong-checksum") << QByteArray("$AIAIQ,VER*3D\r\n") << int(KindLine)
                                    << QStringLiteral("checksum *3D of its sentence does not match its content (*3C)");
    QTest::newRow("checksum-not-hex") << QByteArray("$AIAIQ,VER*3G\r\n") << int(KindLine)
                                      << QStringLiteral("not two hexadecimal digits");
    QTest::newRow("wrong-tag-block-checksum") << QByteArray("\\s:ZARN*00\\") + ver << int(KindLine)
                                              << QStringLiteral("of its TAG block does not match");
    QTest::newRow("second-line-wrong") << ver + "$AIAIQ,ACF*00\r\n" << int(KindLine)
                                       << QStringLiteral("does not match its content (*39)");
    // The checksum was made over the UTF-8 bytes: right, and still dropped.
    QTest::newRow("non-ascii-with-its-checksum") << QByteArray::fromStdString(
        xNmea0183_ex::appendChecksum(cafe.toStdString(), true)) << int(KindLine)
                                                 << QStringLiteral("\"\u00e9\" (byte 0xC3 at position 25), which is not "
                                                                   "printable ASCII");
    QTest::newRow("tab") << QByteArray("$PZRN,C,USER,200,1,0,a\tb\r\n") << int(KindLine)
                         << QStringLiteral("byte 0x09 at position 23");
    QTest::newRow("lone-cr-inside") << QByteArray("$A,1\r$B,2\r\n") << int(KindLine)
                                    << QStringLiteral("byte 0x0D at position 5");
    QTest::newRow("masked-key") << QByteArray("$AICEK,1,,") + mask + "*--\r\n" << int(KindLine)
                                << QStringLiteral("where a secret belongs");
    QTest::newRow("at-command-takes-utf8") << QStringLiteral("AT+UWSC=0,2,\"Caf\u00e9\"\r\n").toUtf8()
                                           << int(KindLine) << QString();
    QTest::newRow("at-command-masked-passphrase") << QByteArray("AT+UWSC=0,8,\"") + mask + "\"\r\n"
                                                  << int(KindLine) << QStringLiteral("where a secret belongs");
    QTest::newRow("raw-block-as-it-stands") << QByteArray("$X*00\xff") + mask << int(KindRaw) << QString();
    // IEC 61162-1: 82 characters with CR LF; a TAG block before the sentence
    // does not count.
    const QByteArray longest = sentence("$PZRN,C,USER,200,1,0," + std::string(56, 'A'));
    QTest::newRow("sentence-of-82") << longest << int(KindLine) << QString();
    QTest::newRow("sentence-of-83") << sentence("$PZRN,C,USER,200,1,0," + std::string(57, 'A')) << int(KindLine)
                                    << QStringLiteral("sentence is 83 characters long with its line end");
    QTest::newRow("tag-block-before-82")
        << QByteArray::fromStdString(xNmea0183_ex::appendChecksum("\\s:ZARN,c:1700000000", false)) + "\\" + longest
        << int(KindLine) << QString();
    QTest::newRow("second-sentence-of-83") << ver + sentence("!AIVDO,1,1,,A," + std::string(62, '0') + ",0")
                                           << int(KindLine) << QStringLiteral("83 characters");
    QTest::newRow("long-at-command-is-no-sentence")
        << QByteArray("AT+UWSC=0,2,\"") + QByteArray(90, 'N') + "\"\r\n" << int(KindLine) << QString();
    // A log's line sent as the file holds it: its bytes are its own, the
    // rest of a line's rules hold; the kind exempts, never the content.
    QTest::newRow("raw-line-byte-e9") << QByteArray("$GPTXT,Caf\xe9\r\n") << int(KindRawLine) << QString();
    QTest::newRow("raw-line-masked-key") << QByteArray("$AICEK,1,1,,ZRN000123,") + mask + ",R*--\xe9\r\n"
                                         << int(KindRawLine) << QStringLiteral("where a secret belongs");
    QTest::newRow("raw-line-wrong-checksum") << QByteArray("$GPTXT,Caf\xe9*00\r\n") << int(KindRawLine)
                                             << QStringLiteral("does not match its content");
}

// What a device would drop without a word is refused before it goes, with a
// reason the user can read; it never reaches the device, and what follows it
// still goes.
void tst_qSessionEngine::wireGuardRefusesWhatADeviceWouldDrop()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, kind);
    QFETCH(QString, refusal);
    QVERIFY(openWithPeer(LinkTcp));
    xTxItem item = xTxItem::make(QStringLiteral("page"), bytes, kind != KindLine);
    item.rawLine = kind == KindRawLine;
    sendItem(kind == KindLine ? xMsg::Send_NMEA0183_Data : xMsg::Session_DataTransmit_RawData, item);
    const xTxItem marker = xTxItem::make(QStringLiteral("page"), sentence("$PZRN,Q,USER,1"));
    sendItem(xMsg::Send_NMEA0183_Data, marker);

    const QByteArray expected = (refusal.isEmpty() ? bytes : QByteArray()) + marker.bytes;
    QCOMPARE(m_Peer->receive(expected.size()), expected);
    QTRY_COMPARE(outcomes().size(), 2);
    xTxOutcome first;
    for (const xMsgEntry& e : m_Journal->entriesOf(QString::fromLatin1(xBusRegistrar::kName)))
        if (e.msg == xMsg::Session_DataTransmit_Outcome && e.var.value<xTxOutcome>().item.id == item.id)
            first = e.var.value<xTxOutcome>();
    if (refusal.isEmpty()) {
        QCOMPARE(first.result, xTxOutcome::Written);
        return;
    }
    QCOMPARE(first.result, xTxOutcome::Refused);
    QVERIFY2(first.reason.contains(refusal), qPrintable(first.reason));
    QCOMPARE(outcomes().last(), QStringLiteral("%1 0").arg(marker.id));
}

// --- the end of a link ------------------------------------------------------------

void tst_qSessionEngine::lineOnItsWayWhenTheLinkEndsMayHaveReached_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("lost"); // the device goes, or the link is closed on request
    QTest::newRow("pty-closed") << int(LinkPty) << false;
    QTest::newRow("tcp-closed") << int(LinkTcp) << false;
    QTest::newRow("pty-unplugged") << int(LinkPty) << true;
    QTest::newRow("tcp-peer-gone") << int(LinkTcp) << true;
}

// A slow line: the first line is on its way (the device has its first bytes)
// when the link ends. Nobody can know whether the device got it whole: its
// outcome says so, never "not sent"; the line behind it was not sent. A loss
// is marked as one, so the user hears of it once, from the window.
void tst_qSessionEngine::lineOnItsWayWhenTheLinkEndsMayHaveReached()
{
    QFETCH(int, link);
    QFETCH(bool, lost);
    QVERIFY(m_Peer->setUp(tLink(link), m_Engine.get()));
    m_Engine->m_BaudRate = 4800;   // 480 bytes a second
    m_Engine->setTcpLineRate(4800); // the same behind the socket
    QVERIFY(open() && m_Peer->accept());
    // A long line (no sentence: those are held to 82 characters), too long to
    // be through before the link ends however loaded the machine: 40 s at
    // this rate.
    const xTxItem a = xTxItem::make(QStringLiteral("page"), "LINE," + QByteArray(19200, 'a') + "\r\n");
    const xTxItem b = xTxItem::make(QStringLiteral("page"), sentence("$PZRN,C,USER,2"));
    sendItem(xMsg::Send_NMEA0183_Data, a);
    sendItem(xMsg::Send_NMEA0183_Data, b);
    QVERIFY(!m_Peer->receive(1).isEmpty());
    if (lost)
        m_Peer->unplug();
    else
        closeOverBus();

    QTRY_COMPARE_WITH_TIMEOUT(outcomes().size(), 2, 10000);
    QList<xTxOutcome> got;
    for (const xMsgEntry& e : m_Journal->entriesOf(QString::fromLatin1(xBusRegistrar::kName)))
        if (e.msg == xMsg::Session_DataTransmit_Outcome)
            got << e.var.value<xTxOutcome>();
    QCOMPARE(got.at(0).item.id, a.id);
    QCOMPARE(got.at(0).result, xTxOutcome::Interrupted);
    QCOMPARE(got.at(0).reason, QLatin1String(xTxOutcome::MayHaveReached));
    QCOMPARE(got.at(1).item.id, b.id);
    QCOMPARE(got.at(1).result, xTxOutcome::NotSent);
    QCOMPARE(got.at(1).reason, QLatin1String(lost ? xTxOutcome::LinkLost : xTxOutcome::LinkClosed));
    for (const xTxOutcome& o : got)
        QCOMPARE(o.linkLost, lost);
    if (lost) {
        // Told once, in words, without a leftover system text of the open.
        QTRY_COMPARE(m_Listener->m_Failures.size(), 1);
        const QString why = m_Listener->m_Failures.first();
        QVERIFY2(why.startsWith(link == LinkPty ? "the serial port stopped working" : "the device closed the connection")
                     || why.startsWith("the connection failed"),
                 qPrintable(why));
        QVERIFY2(!why.contains("ioctl"), qPrintable(why));
    } else {
        QVERIFY(m_Listener->m_Failures.isEmpty());
    }
}

// An open asked for while a TCP link is open and a block larger than the
// system's buffers waits for a peer that does not read (the socket would
// stay half closed, writing it out): the old link ends as any end does,
// every item it held answered and its end announced, then the new link
// opens and carries what comes next.
void tst_qSessionEngine::reopeningAnOpenTcpLinkAnswersWhatItHeld()
{
    QVERIFY(openWithPeer(LinkTcp));
    const xTxItem block = xTxItem::make(QStringLiteral("tool"), QByteArray(16 * 1024 * 1024, 'b'), true);
    sendItem(xMsg::Session_DataTransmit_RawData, block);
    QList<quint64> ids{block.id};
    for (int i = 1; i < 5; ++i) {
        const xTxItem item = xTxItem::make(QStringLiteral("page"),
                                           sentence(("$PZRN,C,USER," + QByteArray::number(i)).constData()));
        ids << item.id;
        sendItem(xMsg::Send_NMEA0183_Data, item);
    }
    QTRY_VERIFY(m_Engine->txPending() == 5 && m_Listener->m_Written > 0);
    QVERIFY(open());
    QCOMPARE(m_Listener->m_Events, (QStringList{"opened", "ended", "opened"}));
    QTRY_COMPARE(outcomes().size(), 5);
    QStringList expected{QStringLiteral("%1 3 %2").arg(ids[0]).arg(QLatin1String(xTxOutcome::MayHaveReached))};
    for (int i = 1; i < 5; ++i)
        expected << QStringLiteral("%1 2 link closed").arg(ids[i]);
    QCOMPARE(outcomes(), expected);
    QCOMPARE(m_Engine->txPending(), 0);

    QVERIFY(m_Peer->accept()); // the new connection
    const xTxItem next = xTxItem::make(QStringLiteral("page"), sentence("$PZRN,Q,USER,1"));
    sendItem(xMsg::Send_NMEA0183_Data, next);
    QCOMPARE(m_Peer->receive(next.bytes.size()), next.bytes);
}

// --- stop within one line -----------------------------------------------------------

void tst_qSessionEngine::stopLeavesAtMostTheLineInFlight_data()
{
    QTest::addColumn<int>("link");
    QTest::newRow("pty") << int(xSimDevice::LinkPty);
    QTest::newRow("tcp-bridge") << int(xSimDevice::LinkTcp);
}

// A sender paces lines as fast as the link takes them to a device that reads
// at 38400 baud, as a serial line or a bridge to one does, and stops once the
// device has its third line: at most the line on its way then reaches the
// device. Counted from the sender's side (what it had handed over when it
// stopped, and which of those the link had written), since a loaded machine
// may let the link write ahead of the device's reading.
void tst_qSessionEngine::stopLeavesAtMostTheLineInFlight()
{
    QFETCH(int, link);
    constexpr int kBaud = 38400;
    xSimDevice device(xSimDevice::K765);
    QVERIFY2(device.start(xSimDevice::Link(link)), qPrintable(device.errorString()));
    device.setAnswering(false);
    device.setLineRate(kBaud);
    device.attach(m_Engine.get());
    m_Engine->m_BaudRate = kBaud; // the serial line
    QCOMPARE(m_Engine->tcpLineRate(), kBaud); // a bridge's, by default
    QVERIFY(open());
    QTRY_VERIFY(device.isHostConnected());

    int handed = 0; // lines the sender gave the link
    xqTxPacer pacer([this, &handed](int msg, const QVariant& var) {
        handed += msg == xMsg::Send_NMEA0183_Data;
        m_Bus->send(msg, var);
    });
    pacer.setSender(QStringLiteral("replay"));
    connect(m_Bus->center(), &qMessageCenter::signal_SendMsgObject2, &pacer, [&pacer](int msg, const QVariant& var) {
        if (msg == xMsg::Session_DataTransmit_Outcome)
            pacer.takeOutcome(var.value<xTxOutcome>());
    });
    QVector<xqTxPacer::xLine> lines;
    for (int i = 0; i < 40; ++i) {
        xqTxPacer::xLine line;
        line.msg = xMsg::Send_NMEA0183_Data;
        // Long lines that take their time on the line (no sentences: those are held to 82 characters).
        line.item.bytes = "TEST," + QByteArray::number(i) + "," + QByteArray(170, 'r') + "\r\n";
        lines << line;
    }
    const auto written = [this] {
        int n = 0;
        for (const QString& o : outcomes())
            n += o.section(QLatin1Char(' '), 1, 1) == QString::number(xTxOutcome::Written);
        return n;
    };
    int handedAtStop = -1;
    int writtenAtStop = -1;
    connect(&device, &xSimDevice::lineReceived, this, [&] {
        if (handedAtStop < 0 && device.received().size() == 3) {
            handedAtStop = handed;
            writtenAtStop = written();
            pacer.cancel();
        }
    });
    QVERIFY(pacer.start(lines, 0));
    QTRY_VERIFY_WITH_TIMEOUT(handedAtStop > 0, 10000);
    // One line on its way at most when the sender stopped, and none handed since.
    QVERIFY2(handedAtStop - writtenAtStop <= 1,
             qPrintable(QStringLiteral("%1 handed, %2 written at the stop").arg(handedAtStop).arg(writtenAtStop)));
    QTRY_COMPARE_WITH_TIMEOUT(m_Engine->txPending(), 0, 10000);
    QCOMPARE(handed, handedAtStop);
    // Every line the link wrote reaches the device, and only those.
    QTRY_COMPARE_WITH_TIMEOUT(device.received().size(), written(), 10000);
    QVERIFY(written() <= handedAtStop);
}

QTEST_GUILESS_MAIN(tst_qSessionEngine)
#include "tst_qSessionEngine.moc"
