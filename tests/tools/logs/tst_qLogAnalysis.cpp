/*
 * Drives a log analysis engine through a message bus and checks what it sends back, as the bus's
 * journal recorded it. A test writes a small log into a temporary folder, sends its path with
 * LA_InputFile, then LA_Start, and waits until enough text lines have come back. Texts, progress
 * steps and message counts are read from the journal, the channel counters from the engine itself.
 * The engine works on the test's own thread, so the tests wait with the event loop running instead
 * of comparing straight after a send.
 */
#include "tools/logs/qLogAnalysis.h"

#include "core/qZarnData.h"
#include "core/xZarnAppConfig.h"
#include "support/xBusRegistrar.h"
#include "support/xMsgJournal.h"
#include "tstAnalysisLog.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString Main = QString::fromLatin1(xBusRegistrar::kName);

using tstAnalysisLog::sentence;
using tstAnalysisLog::tenLines;

} // namespace

// QTest calls init() before and cleanup() after every data row, so each row starts with a new
// folder, journal, bus and engine.
class tst_qLogAnalysis : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void run_data();
    void run();
    void missingFile();
    void startDuringARun();
    void connectedDeviceKeepsTheStores();
    void liveTrafficIsNotCounted();
    void stopEndsTheRun_data();
    void stopEndsTheRun();
    void ownThreadAndOneConnection();

private:
    bool settled();
    QString writeLog(const QByteArray& text);
    QStringList texts() const;
    QList<int> progress() const;
    int count(int msg) const;
    bool waitForDone(int texts);

    std::unique_ptr<QTemporaryDir> m_Dir;
    std::unique_ptr<xMsgJournal> m_Journal;
    std::unique_ptr<xBusRegistrar> m_Bus;
    std::unique_ptr<qLogAnalysis> m_Engine;
};

void tst_qLogAnalysis::init()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    m_Journal = std::make_unique<xMsgJournal>();
    m_Bus = std::make_unique<xBusRegistrar>(m_Journal.get());
    m_Engine = std::make_unique<qLogAnalysis>();
    QVERIFY(m_Bus->addMessageBox(m_Engine.get()));
}

void tst_qLogAnalysis::cleanup()
{
    // The bus was given a plain pointer to the journal and the engine is registered with the bus,
    // so they go in the reverse order of init().
    m_Engine.reset();
    m_Bus.reset();
    m_Journal.reset();
    // The flag is not part of the fixture's objects. Resetting it here keeps it from reaching the
    // next test even when a failed check ended one early.
    xZarnAppConfig::setSessionConnected(false);
}

QString tst_qLogAnalysis::writeLog(const QByteArray& text)
{
    // One fixed name is enough, as each row has its own folder. The file is closed, and so
    // flushed, when f goes out of scope, before the caller can send the path.
    const QString path = m_Dir->filePath(QStringLiteral("log.txt"));
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text);
    return path;
}

QStringList tst_qLogAnalysis::texts() const
{
    QStringList out;
    for (const xMsgEntry& e : m_Journal->entriesOf(Main))
        if (e.msg == xMsg::LA_AppenLog)
            out << e.var.toString();
    return out;
}

QList<int> tst_qLogAnalysis::progress() const
{
    QList<int> out;
    for (const xMsgEntry& e : m_Journal->entriesOf(Main))
        if (e.msg == xMsg::LA_UpdateProgress)
            out << e.var.toInt();
    return out;
}

int tst_qLogAnalysis::count(int msg) const
{
    int n = 0;
    for (const xMsgEntry& e : m_Journal->entriesOf(Main))
        n += e.msg == msg ? 1 : 0;
    return n;
}

// Everything the engine sent has come round: a tick's time has passed, and
// a marker sent after it reached the bus's journal, behind anything the
// engine queued before.
bool tst_qLogAnalysis::settled()
{
    bool ticked = false;
    QTimer::singleShot(3 * qLogAnalysis::TickMs, [&ticked] { ticked = true; });
    if (!QTest::qWaitFor([&ticked] { return ticked; }))
        return false;
    m_Bus->send(xMsg::Update_UI);
    // The marker has to be the newest entry: a message recorded after it makes the wait run out
    // and settled() return false.
    return QTest::qWaitFor([this] {
        const QVector<xMsgEntry> seen = m_Journal->entriesOf(Main);
        return !seen.isEmpty() && seen.constLast().msg == xMsg::Update_UI;
    });
}

bool tst_qLogAnalysis::waitForDone(int expectedTexts)
{
    // Counting texts lets a failing run be awaited too: a whole run gives three, a file that
    // cannot be opened one. An extra text passes here and shows up in the caller's comparison.
    return QTest::qWaitFor([&] { return texts().size() >= expectedTexts; }, 30000);
}

void tst_qLogAnalysis::run_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<int>("sentences");
    QTest::addColumn<QList<int>>("counts"); // Tx A, Tx B, Rx A, Rx B

    QTest::newRow("ten-lines-with-line-end")
        << tenLines(true) << 11 << QList<int>{9, 18, 27, 36, 45, 54, 63, 72, 81, 90, 100} << 3
        << QList<int>{0, 0, 1, 1};
    // With 10 lines the tenth step is already 100, so the closing 100 stands beside it as a second
    // one.
    QTest::newRow("ten-lines-last-without-line-end")
        << tenLines(false) << 10 << QList<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 100} << 3
        << QList<int>{0, 0, 1, 1};
    QTest::newRow("empty") << QByteArray() << 1 << QList<int>{100} << 0 << QList<int>{0, 0, 0, 0};
    // Both sentences are passed on, but the second names no channel and so adds to no counter: two
    // sentences, one count.
    QTest::newRow("own-message-counted-as-sent")
        << sentence("!AIVDO,1,1,,A,15M67FC000G?ufbE`FepT@3n00Sa,0") + "\n" + sentence("!AIVDO,1,1,,,15M67FC000G?ufbE`FepT@3n00Sa,0")
        << 2 << QList<int>{50, 100, 100} << 2 << QList<int>{1, 0, 0, 0};
}

void tst_qLogAnalysis::run()
{
    QFETCH(QByteArray, log);
    QFETCH(int, lineCount);
    QFETCH(QList<int>, steps);
    QFETCH(int, sentences);
    QFETCH(QList<int>, counts);
    m_Bus->send(xMsg::LA_InputFile, writeLog(log));
    m_Bus->send(xMsg::LA_Start);
    QVERIFY(waitForDone(3));
    QCOMPARE(texts(), (QStringList{QStringLiteral("file size %1").arg(log.size()),
                                   QStringLiteral("line count %1").arg(lineCount),
                                   QStringLiteral("parserFile done")}));
    // Retried, so that a step reaching the journal after the third text is still waited for.
    QTRY_COMPARE(progress(), steps);
    QCOMPARE(count(xMsg::Update_Nmea0183Data), sentences);
    QCOMPARE((QList<int>{m_Engine->logCount(qLogAnalysis::Tx_Ch_A), m_Engine->logCount(qLogAnalysis::Tx_Ch_B),
                         m_Engine->logCount(qLogAnalysis::Rx_Ch_A), m_Engine->logCount(qLogAnalysis::Rx_Ch_B)}),
             counts);
    QVERIFY(!m_Engine->isRunning());
}

void tst_qLogAnalysis::missingFile()
{
    m_Bus->send(xMsg::LA_InputFile, m_Dir->filePath(QStringLiteral("absent.txt")));
    m_Bus->send(xMsg::LA_Start);
    QVERIFY(waitForDone(1));
    QVERIFY(settled());
    QCOMPARE(texts(), QStringList{QStringLiteral("file open fail")});
    QVERIFY(progress().isEmpty());
}

void tst_qLogAnalysis::startDuringARun()
{
    m_Bus->send(xMsg::LA_InputFile, writeLog(tenLines(true)));
    m_Bus->send(xMsg::LA_Start);
    // The first progress step shows that the run is under way, so the second start meets a working
    // engine.
    QTRY_VERIFY(!progress().isEmpty());
    m_Bus->send(xMsg::LA_Start);
    QVERIFY(waitForDone(4));
    // The first two texts are the running analysis's file size and line count. The refused start
    // adds its failure, and the first run still reaches its end.
    QCOMPARE(texts().mid(2), (QStringList{QStringLiteral("file open fail"), QStringLiteral("parserFile done")}));
    QCOMPARE(progress().last(), 100);
    QCOMPARE(m_Engine->logCount(qLogAnalysis::Rx_Ch_B), 1);
}

void tst_qLogAnalysis::connectedDeviceKeepsTheStores()
{
    // While a device is connected the log stays out of the receive road; the
    // engine still counts its own messages.
    xZarnAppConfig::setSessionConnected(true);
    m_Bus->send(xMsg::LA_InputFile, writeLog(tenLines(true)));
    m_Bus->send(xMsg::LA_Start);
    QVERIFY(waitForDone(3));
    QCOMPARE(count(xMsg::Update_Nmea0183Data), 0);
    QCOMPARE(m_Engine->logCount(qLogAnalysis::Rx_Ch_A), 1);
}

void tst_qLogAnalysis::liveTrafficIsNotCounted()
{
    xData_AisMsgPacket live;
    live.m_Channel = 'A';
    live.m_FragCount = live.m_FragNo = 1;
    live.setRxMsg();
    m_Bus->send(xMsg::LA_InputFile, writeLog(tenLines(true)));
    m_Bus->send(xMsg::LA_Start);
    // Five received messages on channel A arrive while the log is analysed. Were they counted, the
    // counter would show 6 and not the log's own 1.
    for (int k = 0; k < 5; ++k)
        m_Bus->send(xMsg::Update_RxAisMsgLog, qZarnData::variant(live));
    QVERIFY(waitForDone(3));
    QCOMPARE(m_Engine->logCount(qLogAnalysis::Rx_Ch_A), 1);
}

void tst_qLogAnalysis::stopEndsTheRun_data()
{
    QTest::addColumn<bool>("byMessage");
    QTest::newRow("thread-stop-on-the-bus") << true;
    QTest::newRow("init-called") << false;
}

// A run stopped, or its engine destroyed, sends nothing more.
void tst_qLogAnalysis::stopEndsTheRun()
{
    QFETCH(bool, byMessage);
    m_Bus->send(xMsg::LA_InputFile, writeLog(tenLines(true)));
    m_Bus->send(xMsg::LA_Start);
    QTRY_VERIFY(!progress().isEmpty());
    if (byMessage)
        m_Bus->send(xMsg::Thread_Stop);
    else
        m_Engine->init();
    QTRY_VERIFY(!m_Engine->isRunning());
    QVERIFY(settled());
    const int seen = progress().size();
    // Waiting a second time gives a timer left running several more ticks in which to add a step.
    QVERIFY(settled());
    QCOMPARE(progress().size(), seen);
    QCOMPARE(texts().size(), 2);

    // No input file is sent again, so the path given earlier has to outlast both ways of stopping.
    m_Bus->send(xMsg::LA_Start);
    QTRY_VERIFY(m_Engine->isRunning());
    m_Engine.reset();
    QVERIFY(settled());
    const int atDestruction = progress().size();
    QVERIFY(settled());
    QCOMPARE(progress().size(), atDestruction);
    QVERIFY(!texts().contains(QStringLiteral("parserFile done")));
}

// The engine stays on its creator's thread, its own thread object idle;
// connecting again does not make a message handled twice (a second start
// would fail the first).
void tst_qLogAnalysis::ownThreadAndOneConnection()
{
    QCOMPARE(m_Engine->thread(), QThread::currentThread());
    QVERIFY(!m_Engine->ownThread().isRunning());
    // Not running and not finished together mean that the thread object was never started.
    QVERIFY(!m_Engine->ownThread().isFinished());
    m_Engine->setupConnection();
    m_Bus->send(xMsg::LA_InputFile, writeLog(tenLines(true)));
    m_Bus->send(xMsg::LA_Start);
    QVERIFY(waitForDone(3));
    QVERIFY(settled());
    QCOMPARE(texts(), (QStringList{QStringLiteral("file size %1").arg(tenLines(true).size()),
                                   QStringLiteral("line count 11"), QStringLiteral("parserFile done")}));
}

// The engine's timing needs an application object with an event loop but no display, which this
// form of main provides.
QTEST_GUILESS_MAIN(tst_qLogAnalysis)
#include "tst_qLogAnalysis.moc"
