#include "wifi/tstStageTimers.h"
#include "wifi/xWiFiStageMachine.h"

#include "wifi/tstWiFiText.h"

#include <QtTest>

#include <memory>

using M = xWiFiStageMachine;

namespace {
// Line ends made visible, so an event list shows them.
QString shown(const std::string& s)
{
    return q(s).replace("\r", "\\r").replace("\n", "\\n");
}

const char* const kNmea = "$GPRMC,123519.00,A,2502.1234,N,12130.5678,E,000.5,054.7,191124,,,A*6A\r\n";

// One machine, every callback recorded as a line of text.
class tRun
{
public:
    explicit tRun(const M::Profile& profile) : m_Machine(profile, m_Timers)
    {
        M::Callbacks c;
        c.sendRaw = [this](const std::string& t) {
            m_Events << "raw " + shown(t);
            return ++m_LastId;
        };
        c.sendCommand = [this](const std::string& t, bool secret) -> uint64_t {
            m_Events << (secret ? "secret " : "cmd ") + shown(t);
            if (!m_RefusedAtOnce.isEmpty() && q(t).startsWith(m_RefusedAtOnce))
                return 0; // refused as it was handed over: nothing went
            return ++m_LastId;
        };
        c.setBridgeMode = [this](int v) { m_Events << QString("bridge %1").arg(v); };
        c.showBusyBar = [this](bool on) { m_Events << (on ? "bar on" : "bar off"); };
        c.showProgress = [this](const std::string& t) { m_Events << (t.empty() ? "progress" : "progress " + q(t)); };
        c.debug = [this](const std::string& t) { m_Debug << q(t); };
        c.commandSent = [this](const std::string& t) { m_Sent << q(t); };
        c.commandGivenUp = [this](const std::string& t) { m_GivenUp << q(t); };
        c.endStage = [this] { m_Events << "end"; };
        c.runEnded = [this](const M::RunResult& r) {
            static const char* const names[] = {"Finished", "ReadBackDue", "TimedOut", "NotWritten", "LinkEnded"};
            m_Events << QString("ended %1 %2/%3").arg(names[r.outcome]).arg(r.failed).arg(r.sent);
            m_LastResult = r;
            if (m_OnEnded)
                m_OnEnded(r);
        };
        m_Machine.setCallbacks(std::move(c));
    }

    void start(int kind, const QStringList& commands, const char* title = "Read")
    {
        m_Machine.clearCommands();
        for (const QString& c : commands)
            m_Machine.appendToSendBuffer(c.toStdString());
        m_Machine.startSendCommandProc(kind, title);
    }

    // One stage tick, or the run time-out when that is due first; the events it caused.
    QStringList tick()
    {
        m_Events.clear();
        m_Timers.advance(m_Machine);
        return m_Events;
    }

    M::LineClass feed(const char* line) { return m_Machine.process_AT_Command(line); }
    // Ticks until the run is over (its closing tick or its time-out).
    void runToEnd(const std::function<void(const QStringList&)>& each = {})
    {
        for (int i = 0; i < 400 && m_Timers.isActive(); ++i) {
            const QStringList events = tick();
            if (each)
                each(events);
        }
    }

    tStageTimers m_Timers;
    M m_Machine;
    uint64_t m_LastId = 0; // the id of the last line sent
    QString m_RefusedAtOnce; // a command starting so is refused as it is handed over
    QStringList m_Events;
    QStringList m_Debug;
    QStringList m_Sent;
    QStringList m_GivenUp;
    M::RunResult m_LastResult;
    std::function<void(const M::RunResult&)> m_OnEnded;
};

const QStringList kNinaRead = {"AT+UWAPMACADDR", "AT+UWSC=0,0",     "AT+UWAPC=0",      "AT+UDSC=1",  "ATI9",
                               "AT+UWCFG=0",     "AT+UNSTAT=0,101", "AT+UNSTAT=0,102", "AT+UWSSTAT", "AT+UWSCAN"};
// Each command line's fate in a run's result, in sending order: Taken,
// Refused, Unanswered, Not sent, Open (cut off), Left (never sent).
QString fateLetters(const M::RunResult& result)
{
    QString letters;
    for (const M::Line& line : result.lines)
        letters += QLatin1Char("TRUNOL"[line.fate]);
    return letters;
}

const QString kBridgeOn = "raw $PZRN,C,DBG,163,1,,,,,,*11\\r\\n";
const QString kBridgeOff = "raw $PDBG,163,0,,,,,,*15\\r\\n";
} // namespace

class tst_xWiFiStageMachine : public QObject
{
    Q_OBJECT
private slots:
    void stagesOfEachRun_data();
    void stagesOfEachRun();
    void ninaReadRunTickByTick();
    void neverConfirmingUntilTimeOut();
    void lineNotWrittenEndsTheRun();
    void unsentLineIsNoUnansweredOne_data();
    void unsentLineIsNoUnansweredOne();
    void repliesBetweenTicks();
    void ninaResultIsAWholeLine_data();
    void ninaResultIsAWholeLine();
    void failedLinesAreCounted();
    void writeRunReadsBack();
    void writeRunTimingOutInRebootWaitReadsNothing();
    void conJingReadRun();
    void conJingQueriesWaitLonger();
    void conJingScanRowsKeepTheBridge_data();
    void conJingScanRowsKeepTheBridge();
    void conJingReplyHoldingPromptMark();
    void givenUpLineLeavesTheRestUnread_data();
    void givenUpLineLeavesTheRestUnread();
    void nextRunWaitsForAQuietModule_data();
    void nextRunWaitsForAQuietModule();
    void stopsBeforeTheStore_data();
    void stopsBeforeTheStore();
    void runGuardIsABusyFlag();
    void resetCutsARunUnderWay();
    void nextRunBridgesFirst();
    void linkDownAnsweredAtOnce();
    void secretLines();
    void commandBuffer_data();
    void commandBuffer();
};

void tst_xWiFiStageMachine::stagesOfEachRun_data()
{
    QTest::addColumn<bool>("conJing");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("values");
    QTest::newRow("nina-write") << false << 1 << QList<int>{1, 2, 4, 3, 5, 6};
    QTest::newRow("nina-read") << false << 0 << QList<int>{1, 2, 4, 3, 7};
    QTest::newRow("nina-other-kind-reads") << false << 5 << QList<int>{1, 2, 4, 3, 7};
    QTest::newRow("conjing-write") << true << 1 << QList<int>{1, 2, 4, 5, 3, 6, 7};
    QTest::newRow("conjing-read") << true << 0 << QList<int>{1, 2, 4, 5, 3, 8};
}

void tst_xWiFiStageMachine::stagesOfEachRun()
{
    QFETCH(bool, conJing);
    QFETCH(int, kind);
    QFETCH(QList<int>, values);
    tRun run(conJing ? M::conJingProfile() : M::ninaProfile());
    run.start(kind, {"AT"});
    QList<int> got;
    for (M::xWiFiCommandStage s : run.m_Machine.stages())
        got << run.m_Machine.stageValue(s);
    QCOMPARE(got, values);
    QVERIFY(run.m_Timers.m_Tick);
    QVERIFY(run.m_Timers.m_TimeOut);
}

void tst_xWiFiStageMachine::ninaReadRunTickByTick()
{
    tRun run(M::ninaProfile());
    run.start(M::ReadRun, kNinaRead);
    struct Step
    {
        QStringList events;
        QStringList replies; // fed after the tick
    };
    const QString p2 = "progress Read ..", p3 = "progress Read ...";
    const QList<Step> script = {
        {{"bar on", "progress Read ."}, {}},
        {{kBridgeOn, "bridge 2", p2}, {"OK\r\n"}},
        {{p2}, {}}, // the confirmation completes the switch
        {{"cmd AT+UWAPMACADDR\\r\\n", p3}, {"+UWAPMACADDR:D4CA6E123456\r\n", "OK\r\n"}},
        {{"cmd AT+UWSC=0,0\\r\\n", p3}, {"+UWSC:0,0,0\r\n", "OK\r\n"}},
        {{"cmd AT+UWAPC=0\\r\\n", p3}, {"+UWAPC:0,0,1\r\n", "+UWAPC:0,2,\"OK-Net\"\r\n", "OK\r\n"}},
        {{"cmd AT+UDSC=1\\r\\n", p3}, {"+UDSC:1,1,3333\r\n", "OK\r\n"}},
        {{"cmd ATI9\\r\\n", p3}, {"NINA-W15X-SW-4.0.0,\"ZRN\"\r\n", "OK\r\n"}},
        {{"cmd AT+UWCFG=0\\r\\n", p3}, {"+UWCFG:0,1\r\n", "OK\r\n"}},
        {{"cmd AT+UNSTAT=0,101\\r\\n", p3}, {"+UNSTAT:0,101,192.168.2.1\r\n", "OK\r\n"}},
        {{"cmd AT+UNSTAT=0,102\\r\\n", p3}, {"+UNSTAT:0,102,255.255.255.0\r\n", "OK\r\n"}},
        {{"cmd AT+UWSSTAT\\r\\n", p3}, {"+UWSSTAT:3,0\r\n", "OK\r\n"}},
        {{"cmd AT+UWSCAN\\r\\n", p3}, {"+UWSCAN:04F0214D5A11,1,\"TOKYO_NET\",6,-61,3,8,8\r\n"}},
        {{p3}, {"OK\r\n"}}, // the scan line is data, not the line's result
        {{p3}, {}},         // the last line's result completes the stage
        {{kBridgeOff, "progress Read ...."}, {kNmea}},
        {{"progress Read ...."}, {}},
        {{"bridge 0", "bar off", "end", "progress Read ....."}, {}},
        {{"progress", "ended Finished 0/10"}, {}},
    };
    for (int i = 0; i < script.size(); ++i) {
        QCOMPARE(run.tick(), script[i].events);
        for (const QString& reply : script[i].replies)
            run.feed(reply.toLatin1().constData());
    }
    QVERIFY(!run.m_Timers.m_Tick);
    QVERIFY(!run.m_Timers.m_TimeOut);
    QVERIFY(!run.m_Machine.isGuardHeld());
    QCOMPARE(run.m_Machine.moduleMode(), int(M::DataMode));
    QCOMPARE(run.m_Sent, kNinaRead);
    QVERIFY(run.m_GivenUp.isEmpty());
}

void tst_xWiFiStageMachine::neverConfirmingUntilTimeOut()
{
    tRun run(M::ninaProfile());
    run.start(M::ReadRun, kNinaRead);
    QList<int> bridgeOn, bridgeOff, modeTwo;
    int firstWarning = 0;
    QStringList last;
    for (int t = 1; run.m_Timers.m_Tick || run.m_Timers.m_TimeOut; ++t) {
        const int warningsBefore = run.m_Debug.count("stage_SwtichToCommandMode time out");
        last = run.tick();
        if (last.contains(kBridgeOn))
            bridgeOn << t;
        if (last.contains(kBridgeOff))
            bridgeOff << t;
        if (last.contains("bridge 2"))
            modeTwo << t;
        if (!firstWarning && run.m_Debug.count("stage_SwtichToCommandMode time out") > warningsBefore)
            firstWarning = t;
        QVERIFY(t <= 120);
    }
    // A try takes eight ticks: sent on 2, 10, 18, ...; given up on 9, 17, ...
    QCOMPARE(bridgeOn.size(), 15);
    QCOMPARE(modeTwo, bridgeOn);
    for (int i = 0; i < bridgeOn.size(); ++i)
        QCOMPARE(bridgeOn[i], 2 + 8 * i);
    QCOMPARE(bridgeOff.size(), 15); // fourteen failed tries and the time-out
    for (int i = 0; i + 1 < bridgeOff.size(); ++i)
        QCOMPARE(bridgeOff[i], 9 + 8 * i);
    QCOMPARE(firstWarning, 9 + 8 * 7); // from the eighth failed try on
    // 60 s after the start: bridge off and forwarding stopped first, then the result.
    QCOMPARE(last, QStringList({kBridgeOff, "bridge 0", "bar off", "progress", "ended TimedOut 0/0"}));
    QCOMPARE(bridgeOff.last(), 120);
    QVERIFY(!run.m_Machine.isGuardHeld());
    QVERIFY(run.m_Sent.isEmpty());
}

void tst_xWiFiStageMachine::repliesBetweenTicks()
{
    tRun run(M::ninaProfile());
    run.start(M::ReadRun, {"AT+A", "AT+B", "AT+C", "AT+D"});
    run.tick();
    run.tick();
    run.feed("OK\r\n");
    run.tick();
    QCOMPARE(run.tick().first(), QString("cmd AT+A\\r\\n"));
    // Two results between two ticks release one line.
    run.feed("OK\r\n");
    run.feed("OK\r\n");
    QCOMPARE(run.tick().first(), QString("cmd AT+B\\r\\n"));
    QVERIFY(!run.tick().first().startsWith("cmd"));
    // An NMEA sentence is no result; it tells that the bridge is gone.
    QCOMPARE(run.feed(kNmea), M::LineData);
    QCOMPARE(run.m_Machine.moduleMode(), int(M::DataMode));
    QVERIFY(!run.tick().first().startsWith("cmd"));
    // "ERROR" releases the next line like "OK".
    QCOMPARE(run.feed("ERROR\r\n"), M::LineReply);
    QCOMPARE(run.tick().first(), QString("cmd AT+C\\r\\n"));
    // A "+" line is never a result, whatever it holds.
    QCOMPARE(run.feed("+UWAPC:0,2,\"OK ERROR\"\r\n"), M::LineOther);
    QVERIFY(!run.tick().first().startsWith("cmd"));
    QCOMPARE(run.m_Machine.failedCount(), 1);
}

// A NINA's final result code is a line of its own, and the module's echo of
// the open line is none, whatever either holds: the open line waits for the
// module's own answer (here an "ERROR" that follows).
void tst_xWiFiStageMachine::ninaResultIsAWholeLine_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("result"); // the line is the open line's result
    QTest::addColumn<int>("failed");  // after the "ERROR" that follows it
    QTest::newRow("echo-holding-ok") << "AT+UWSC=0,2,BOOKKEEPER" << QByteArray("AT+UWSC=0,2,BOOKKEEPER\r\n")
                                     << false << 1;
    QTest::newRow("echo-holding-error") << "AT+UWAPC=0,2,\"NO ERRORS\""
                                        << QByteArray("AT+UWAPC=0,2,\"NO ERRORS\"\r\n") << false << 1;
    QTest::newRow("echo-with-its-cr-alone") << "AT+UWSC=0,2,BOOKKEEPER" << QByteArray("AT+UWSC=0,2,BOOKKEEPER\r")
                                            << false << 1;
    QTest::newRow("other-line-holding-ok") << "AT+UWCFG=0" << QByteArray("BOOKKEEPER\r\n") << false << 1;
    QTest::newRow("version-holding-ok") << "ATI9" << QByteArray("NINA-W15X-SW-4.0.1,OK\r\n") << false << 1;
    QTest::newRow("ok") << "AT+UWCFG=0" << QByteArray("OK\r\n") << true << 0;
    QTest::newRow("ok-without-line-end") << "AT+UWCFG=0" << QByteArray("OK") << true << 0;
    QTest::newRow("error") << "AT+UWCFG=0" << QByteArray("ERROR\r\n") << true << 1;
}

void tst_xWiFiStageMachine::ninaResultIsAWholeLine()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, line);
    QFETCH(bool, result);
    QFETCH(int, failed);
    tRun run(M::ninaProfile());
    run.start(M::ReadRun, {command});
    run.tick();
    run.tick();
    run.feed("OK\r\n"); // the bridge's
    run.tick();
    QCOMPARE(run.tick().first(), "cmd " + command + "\\r\\n");
    QCOMPARE(run.feed(line.constData()) == M::LineReply, result);
    run.feed("ERROR\r\n");
    QCOMPARE(run.m_Machine.failedCount(), failed);
}

void tst_xWiFiStageMachine::failedLinesAreCounted()
{
    tRun run(M::ninaProfile());
    run.start(M::ReadRun, kNinaRead);
    run.tick();
    run.tick();
    run.feed("OK\r\n");
    QList<int> sentAt;
    int t = 2;
    run.runToEnd([&](const QStringList& events) {
        ++t;
        if (events.contains(kBridgeOff))
            run.feed(kNmea);
        if (events.isEmpty() || !events.first().startsWith("cmd"))
            return;
        sentAt << t;
        const int line = sentAt.size();
        if (line == 3)
            run.feed("ERROR\r\n");
        else if (line != 5) // the fifth line gets no answer
            run.feed("OK\r\n");
    });
    QCOMPARE(sentAt.size(), 10);
    QCOMPARE(sentAt[3] - sentAt[2], 1); // after ERROR: the next tick
    // After silence: given up on the third silent tick, then open three more
    // for a late answer; the next line goes on the sixth.
    QCOMPARE(sentAt[5] - sentAt[4], 6);
    QCOMPARE(run.m_GivenUp, QStringList({"ATI9"}));
    QCOMPARE(run.m_LastResult.outcome, M::RunResult::Finished);
    QCOMPARE(q(run.m_LastResult.failureText()), QString("2 of 10 commands failed"));
    QCOMPARE(run.m_LastResult.failures.size(), size_t(2));
    QCOMPARE(int(run.m_LastResult.failures[0].kind), int(M::Refused));
    QCOMPARE(int(run.m_LastResult.failures[1].kind), int(M::Unanswered));
    QCOMPARE(q(run.m_LastResult.failures[1].command), QString("ATI9"));
    QVERIFY(run.m_Debug.contains("2 of 10 commands failed"));
}

// A reply whose value holds '<' (an SSID a person typed) is the open line's
// answer, not the module's prompt.
void tst_xWiFiStageMachine::conJingReplyHoldingPromptMark()
{
    tRun run(M::conJingProfile());
    run.start(M::ReadRun, {"AT+APSSID=?", "AT+APCHAN=?"});
    run.tick();
    run.tick();
    run.feed("+ok\r\n");
    run.tick();
    QCOMPARE(run.tick().first(), QString("cmd AT+APSSID=?\\n"));
    QCOMPARE(run.feed("+ok=<Dock>\r\n"), M::LineReply);
    run.runToEnd([&](const QStringList& events) {
        if (events.contains(kBridgeOff))
            run.feed(kNmea);
        if (!events.isEmpty() && events.first().startsWith("cmd"))
            run.feed("+ok=6\r\n");
    });
    QCOMPARE(run.m_LastResult.outcome, M::RunResult::Finished);
    QCOMPARE(run.m_LastResult.failed, 0);
}

void tst_xWiFiStageMachine::givenUpLineLeavesTheRestUnread_data()
{
    QTest::addColumn<QByteArray>("late"); // the given-up line's result; empty: it never comes
    QTest::addColumn<QList<int>>("classes"); // of the results that come from then on
    QTest::addColumn<QStringList>("failed");

    const QStringList all{"AT+WLANEN=?", "AT+OPMODE=?", "AT+APSSID=?"};
    const QList<int> none{M::LineNoLine, M::LineNoLine, M::LineNoLine};
    QTest::newRow("value") << QByteArray("+ok=1\r\n") << none << all;
    QTest::newRow("refusal") << QByteArray("+ERR=-4\r\n") << none << all;
    // Its value lost inside the answer, only the prompt came late: the value
    // may still come behind the later answers.
    QTest::newRow("prompt-only") << QByteArray("<+ok>\r\n") << QList<int>{M::LinePrompt, M::LineNoLine, M::LineNoLine}
                                 << all;
    QTest::newRow("lost") << QByteArray() << QList<int>{M::LineNoLine, M::LineNoLine} << all;
}

// A line given up for good may still answer, late and out of order, and a
// ConJing result names no line: no result from then on is taken (nothing to
// read), and each later line of the run fails as not answered, never filled
// with another's value. The answer of the next line, then of the last, comes
// while that line is open.
void tst_xWiFiStageMachine::givenUpLineLeavesTheRestUnread()
{
    QFETCH(QByteArray, late);
    QFETCH(QList<int>, classes);
    QFETCH(QStringList, failed);
    tRun run(M::conJingProfile());
    run.start(M::ReadRun, {"AT+WLANEN=?", "AT+OPMODE=?", "AT+APSSID=?"});
    run.tick();
    run.tick();
    run.feed("+ok\r\n");
    run.tick();
    QCOMPARE(run.tick().first(), QString("cmd AT+WLANEN=?\\n"));
    for (int i = 0; i < 20 && !run.tick().first().startsWith("cmd"); ++i) {
    }
    QCOMPARE(run.m_GivenUp, QStringList{"AT+WLANEN=?"});
    QCOMPARE(run.m_Sent.last(), QString("AT+OPMODE=?"));
    QList<int> got;
    if (!late.isEmpty())
        got << run.feed(late.constData());
    got << run.feed("+ok=1\r\n");
    for (int i = 0; i < 20 && !run.m_Sent.contains("AT+APSSID=?"); ++i)
        run.tick();
    got << run.feed("+ok=Quay\r\n");
    QCOMPARE(got, classes);
    run.runToEnd([&](const QStringList& events) {
        if (events.contains(kBridgeOff))
            run.feed(kNmea);
    });
    QCOMPARE(run.m_LastResult.outcome, M::RunResult::Finished);
    QStringList failedLines;
    for (const M::Failure& f : run.m_LastResult.failures) {
        QCOMPARE(int(f.kind), int(M::Unanswered));
        failedLines << q(f.command);
    }
    QCOMPARE(failedLines, failed);
}

void tst_xWiFiStageMachine::nextRunWaitsForAQuietModule_data()
{
    QTest::addColumn<bool>("answered"); // the given-up line's result comes at the next run's start
    QTest::newRow("lost") << false;
    QTest::newRow("late") << true;
}

// A run ended owing the result of a line given up; the next run bridges and
// sends its first line only once the module was quiet for a late window:
// what was owed is forgotten or came, and that line takes its own result.
void tst_xWiFiStageMachine::nextRunWaitsForAQuietModule()
{
    QFETCH(bool, answered);
    tRun run(M::conJingProfile());
    run.start(M::ReadRun, {"AT+WLANEN=?"});
    run.tick();
    run.tick();
    run.feed("+ok\r\n");
    run.runToEnd([&](const QStringList& events) {
        if (events.contains(kBridgeOff))
            run.feed(kNmea);
    });
    QCOMPARE(run.m_GivenUp, QStringList{"AT+WLANEN=?"});

    run.start(M::ReadRun, {"AT+OPMODE=?"});
    run.tick();
    QCOMPARE(run.tick().first(), kBridgeOn);
    if (answered)
        QCOMPARE(run.feed("+ok=1\r\n"), M::LineNoLine);
    run.feed("+ok\r\n"); // the bridge's
    // The line goes on the late window's last tick after the last result
    // (with nothing owed, on the second).
    int ticks = 1;
    for (; ticks < 20 && !run.tick().first().startsWith("cmd"); ++ticks) {
    }
    QCOMPARE(ticks, M::conJingProfile().lateTicks);
    QCOMPARE(run.feed("+ok=0\r\n"), M::LineReply);
    run.runToEnd([&](const QStringList& events) {
        if (events.contains(kBridgeOff))
            run.feed(kNmea);
    });
    QCOMPARE(run.m_Events.last(), QString("ended Finished 0/1"));
}

void tst_xWiFiStageMachine::stopsBeforeTheStore_data()
{
    QTest::addColumn<bool>("conJing");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("failing"); // the line that fails
    QTest::addColumn<QString>("reply");   // its answer; empty: none
    QTest::addColumn<int>("late");        // ticks after the line the answer comes
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<int>("failKind");
    QTest::addColumn<QString>("fates"); // each line's, in order (fateLetters)

    const int refused = M::Refused;
    const int unanswered = M::Unanswered;
    const QStringList nina = {"AT+UWAPC=0,2,\"Q\"", "AT+UWAPC=0,4,9", "AT&W", "AT+CPWROFF"};
    QTest::newRow("nina-error") << false << 1 << nina << "AT+UWAPC=0,4,9" << "ERROR" << 0
                                << QStringList(nina.mid(0, 2)) << true << refused << "TRLL";
    // Its outcome unknown, the store does not follow it either.
    QTest::newRow("nina-silent-stops") << false << 1 << nina << "AT+UWAPC=0,4,9" << "" << 0
                                       << QStringList(nina.mid(0, 2)) << true << unanswered << "TULL";
    // An answer after the give-up is still the line's: a late ERROR stops
    // the run there, and nothing is sent in between.
    QTest::newRow("nina-late-error") << false << 1 << nina << "AT+UWAPC=0,4,9" << "ERROR" << 4
                                     << QStringList(nina.mid(0, 2)) << true << refused << "TRLL";
    QTest::newRow("nina-late-ok-goes-on") << false << 1 << nina << "AT+UWAPC=0,4,9" << "OK" << 5 << nina
                                          << false << -1 << "TTTT";
    // The mode switch stores too, though it is no write run.
    QTest::newRow("nina-mode-switch") << false << 0 << QStringList{"AT+UWAPC=0,0,0", "AT&W", "AT+CPWROFF"}
                                      << "AT+UWAPC=0,0,0" << "ERROR" << 0 << QStringList{"AT+UWAPC=0,0,0"} << true
                                      << refused << "RLL";
    QTest::newRow("nina-after-the-store") << false << 1 << nina << "AT+CPWROFF" << "ERROR" << 0 << nina << false
                                          << refused << "TTTR";
    QTest::newRow("nina-read-goes-on") << false << 0 << QStringList{"ATI9", "AT+UWCFG=0"} << "ATI9" << "ERROR" << 0
                                       << QStringList{"ATI9", "AT+UWCFG=0"} << false << refused << "RT";
    QTest::newRow("nina-silent-read-goes-on") << false << 0 << QStringList{"ATI9", "AT+UWCFG=0"} << "ATI9" << ""
                                              << 0 << QStringList{"ATI9", "AT+UWCFG=0"} << false << unanswered << "UT";
    const QStringList conJing = {"AT+APCHAN=9", "AT+APSSID=?", "AT+APPLY"};
    QTest::newRow("conjing-error") << true << 1 << conJing << "AT+APCHAN=9" << "+ERR=-4" << 0
                                   << QStringList{"AT+APCHAN=9"} << true << refused << "RLL";
    QTest::newRow("conjing-late-error") << true << 1 << conJing << "AT+APCHAN=9" << "+ERR=-4" << 4
                                        << QStringList{"AT+APCHAN=9"} << true << refused << "RLL";
    QTest::newRow("conjing-silent-query-stops") << true << 1 << conJing << "AT+APSSID=?" << "" << 0
                                                << QStringList(conJing.mid(0, 2)) << true << unanswered << "TUL";
    QTest::newRow("conjing-client-apply") << true << 0 << QStringList{"AT+OPMODE=1", "AT+SYSAPPLY", "AT+WAPPLY"}
                                          << "AT+OPMODE=1" << "+ERR=-4" << 0 << QStringList{"AT+OPMODE=1"} << true
                                          << refused << "RLL";
}

// A line the module refuses, or whose outcome stays unknown, before it is
// told to keep its settings ends the sending there; the result names the
// line and why. An answer that comes after the give-up, before the late
// window has passed, is the line's own. Reads and lines after the store go
// on, the failure counted.
void tst_xWiFiStageMachine::stopsBeforeTheStore()
{
    QFETCH(bool, conJing);
    QFETCH(int, kind);
    QFETCH(QStringList, commands);
    QFETCH(QString, failing);
    QFETCH(QString, reply);
    QFETCH(int, late);
    QFETCH(QStringList, sent);
    QFETCH(bool, stopped);
    QFETCH(int, failKind);
    QFETCH(QString, fates);
    tRun run(conJing ? M::conJingProfile() : M::ninaProfile());
    const char* ok = conJing ? "+ok\r\n" : "OK\r\n";
    run.start(kind, commands, "Program");
    QStringList out;
    int dueIn = -1; // ticks until the failing line's answer comes
    run.runToEnd([&](const QStringList& events) {
        for (const QString& e : events) {
            if (e.startsWith("raw $PZRN"))
                run.feed(ok);
            else if (e == kBridgeOff)
                run.feed(kNmea);
        }
        if (dueIn > 0 && --dueIn == 0)
            run.feed((reply + "\r\n").toLatin1().constData());
        if (events.isEmpty() || !events.first().startsWith("cmd"))
            return;
        const QString line = events.first().mid(4).remove(QStringLiteral("\\r")).remove(QStringLiteral("\\n"));
        out << line;
        if (line != failing)
            run.feed(ok);
        else if (!reply.isEmpty() && late == 0)
            run.feed((reply + "\r\n").toLatin1().constData());
        else if (!reply.isEmpty())
            dueIn = late;
    });
    QCOMPARE(out, sent);
    QCOMPARE(run.m_LastResult.stopped, stopped);
    QCOMPARE(run.m_LastResult.failed, failKind < 0 ? 0 : 1);
    if (failKind >= 0)
        QCOMPARE(int(run.m_LastResult.failures.at(0).kind), failKind);
    if (stopped) {
        QCOMPARE(q(run.m_LastResult.failedCommand), failing);
        QCOMPARE(int(run.m_LastResult.stopKind), failKind);
    }
    QCOMPARE(fateLetters(run.m_LastResult), fates);
}

void tst_xWiFiStageMachine::writeRunReadsBack()
{
    tRun run(M::ninaProfile());
    QStringList all;
    run.m_OnEnded = [&](const M::RunResult& r) {
        if (r.outcome == M::RunResult::ReadBackDue)
            run.start(M::ReadRun, {"AT+UWSC=0,0"});
    };
    run.start(M::WriteRun, {"AT+UWSCA=0,4", "AT+UWCFG=0,0"}, "Configure");
    QStringList readBackTick;
    QStringList firstReadTick;
    bool reading = false;
    for (int t = 1; t < 200 && (run.m_Timers.m_Tick || run.m_Timers.m_TimeOut); ++t) {
        const QStringList events = run.tick();
        all << events;
        if (reading && firstReadTick.isEmpty())
            firstReadTick = events;
        if (events.contains("ended ReadBackDue 0/2")) {
            readBackTick = events;
            reading = true;
            QVERIFY(!run.m_Machine.isGuardHeld()); // released before the read run starts
            QCOMPARE(q(run.m_Machine.progressTitle()), QString("Read"));
        }
        if (events.contains(kBridgeOn) || events.filter(QRegularExpression("^cmd")).size() > 0)
            run.feed("OK\r\n");
        if (events.contains(kBridgeOff))
            run.feed(kNmea);
    }
    QCOMPARE(readBackTick, QStringList({"progress Configure ......", "ended ReadBackDue 0/2"}));
    // The read-back: new title, the dots start again, and the busy bar never went off between.
    QCOMPARE(firstReadTick, QStringList({"bar on", "progress Read ."}));
    const int readBack = all.indexOf("ended ReadBackDue 0/2");
    QCOMPARE(all.mid(0, readBack).count("bar off"), 0);
    QCOMPARE(all.mid(0, readBack).count("progress"), 0);
    QCOMPARE(all.count("bar on"), 2);
    QCOMPARE(all.last(), QString("ended Finished 0/1"));
    // The restart wait: fourteen ticks after the return to data mode.
    QCOMPARE(run.m_Debug.filter("stage_WaitReboot").size(), 14);
    QCOMPARE(run.m_Debug.filter("stage_WaitReboot").last(), QString("stage_WaitReboot 0"));
}

// The link did not write a line of a write run (it closed): the run ends
// there, once, as abandoned, without waiting for the module or the minute; no
// read follows. The refusal of what the ended run sent last (its bridge-off),
// of a line of an earlier run or outside any run changes nothing.
void tst_xWiFiStageMachine::lineNotWrittenEndsTheRun()
{
    tRun run(M::ninaProfile());
    run.m_Machine.lineNotWritten();
    QVERIFY(run.m_Events.isEmpty());
    run.start(M::ReadRun, {"AT"}, "Read");
    run.tick();
    run.tick();
    QVERIFY(run.m_Events.contains(kBridgeOn));
    const uint64_t earlier = run.m_LastId;

    run.start(M::WriteRun, {"AT+UWSC=0,2,\"dock\"", "AT&W", "AT+CPWROFF"}, "Setup");
    for (int t = 0; t < 40 && run.m_Sent.isEmpty(); ++t) {
        const QStringList events = run.tick();
        if (events.contains(kBridgeOn))
            run.feed("OK\r\n");
    }
    QCOMPARE(run.m_Sent.size(), 1);
    run.m_Events.clear();
    run.m_Machine.lineNotWritten(earlier);
    QVERIFY(run.m_Events.isEmpty());
    run.m_Machine.lineNotWritten(run.m_LastId);
    QCOMPARE(run.m_Events, QStringList({kBridgeOff, "bridge 0", "bar off", "progress", "ended NotWritten 1/1"}));
    QVERIFY(!run.m_Machine.isGuardHeld());
    QVERIFY(!run.m_Machine.isRunning());
    QVERIFY(!run.m_Timers.isActive());
    QCOMPARE(run.m_LastResult.outcome, M::RunResult::NotWritten);

    // The link refuses the bridge-off the abandoned run sent last, and its
    // other lines: nothing more is sent or reported.
    run.m_Events.clear();
    for (uint64_t id = run.m_LastId; id > earlier; --id)
        run.m_Machine.lineNotWritten(id);
    run.m_Machine.lineNotWritten(0);
    QVERIFY(run.m_Events.isEmpty());

    // A run that times out is over as well.
    run.start(M::ReadRun, {"AT"}, "Read");
    run.runToEnd();
    QCOMPARE(run.m_LastResult.outcome, M::RunResult::TimedOut);
    run.m_Events.clear();
    run.m_Machine.lineNotWritten(run.m_LastId);
    QVERIFY(run.m_Events.isEmpty());
}

void tst_xWiFiStageMachine::unsentLineIsNoUnansweredOne_data()
{
    QTest::addColumn<bool>("atOnce"); // refused as handed over, else the link's outcome says so later
    QTest::newRow("link-did-not-write-it") << false;
    QTest::newRow("refused-as-handed-over") << true;
}

// A command line the module never got (the link refused it) ends the run
// there, and fails as not sent: the module cannot have refused it or left it
// unanswered. Nothing after it goes, and no give-up is waited for.
void tst_xWiFiStageMachine::unsentLineIsNoUnansweredOne()
{
    QFETCH(bool, atOnce);
    tRun run(M::ninaProfile());
    if (atOnce)
        run.m_RefusedAtOnce = QStringLiteral("AT+UWSC=0,2");
    run.start(M::WriteRun, {"AT+UWSC=0,2,\"dock\"", "AT&W", "AT+CPWROFF"}, "Setup");
    for (int t = 0; t < 40 && run.m_Sent.isEmpty(); ++t) {
        const QStringList events = run.tick();
        if (events.contains(kBridgeOn))
            run.feed("OK\r\n");
    }
    QCOMPARE(run.m_Sent, QStringList{"AT+UWSC=0,2,\"dock\""});
    if (!atOnce)
        run.m_Machine.lineNotWritten(run.m_LastId);
    QVERIFY(!run.m_Machine.isRunning());
    QCOMPARE(run.m_LastResult.outcome, M::RunResult::NotWritten);
    QCOMPARE(int(run.m_LastResult.failures.size()), 1);
    QCOMPARE(QString::fromStdString(run.m_LastResult.failures[0].command), QStringLiteral("AT+UWSC=0,2,\"dock\""));
    QCOMPARE(int(run.m_LastResult.failures[0].kind), int(M::NotSent));
    QCOMPARE(fateLetters(run.m_LastResult), QStringLiteral("NLL"));
    QCOMPARE(run.m_Sent.size(), 1);
    QVERIFY(run.m_GivenUp.isEmpty());
}

void tst_xWiFiStageMachine::writeRunTimingOutInRebootWaitReadsNothing()
{
    tRun run(M::ninaProfile());
    bool readBack = false;
    bool late = false;
    run.m_OnEnded = [&](const M::RunResult& r) { readBack = readBack || r.outcome == M::RunResult::ReadBackDue; };
    run.start(M::WriteRun, {"AT&W", "AT+CPWROFF"}, "Setup");
    run.runToEnd([&](const QStringList& events) {
        if (events.contains(kBridgeOn) || !events.filter(QRegularExpression("^cmd")).isEmpty())
            run.feed("OK\r\n");
        if (events.contains(kBridgeOff))
            run.feed(kNmea);
        // The run has used up its minute when the restart wait begins.
        if (!late && run.m_Machine.stages().size() == 2 && run.m_Machine.stages().front() == M::xCmd_WaitReboot) {
            run.m_Timers.m_TimeOutStart = run.m_Timers.m_Now - 59000;
            late = true;
        }
    });
    QVERIFY(!readBack);
    QCOMPARE(run.m_LastResult.outcome, M::RunResult::TimedOut);
    QCOMPARE(run.m_Machine.stages().front(), M::xCmd_WaitReboot); // kept until the next run
}

void tst_xWiFiStageMachine::conJingReadRun()
{
    tRun run(M::conJingProfile());
    const QStringList read = {"AT+WLANEN=?", "AT+OPMODE=?", "AT+SCAN"};
    run.start(M::ReadRun, read);
    QCOMPARE(run.tick(), QStringList({"bar on", "progress Read ."}));
    QCOMPARE(run.tick(), QStringList({kBridgeOn, "bridge 1", "progress Read .."}));
    // A prompt is never a confirmation, even when it holds "+ok".
    QCOMPARE(run.feed("<+ok>\r\n"), M::LinePrompt);
    QCOMPARE(run.feed("OK\r\n"), M::LineOther);
    run.tick();
    QCOMPARE(run.m_Machine.stages().front(), M::xCmd_SwitchToCommandMode);
    QCOMPARE(run.feed("+ok\r\n"), M::LineReply);
    run.tick();
    QCOMPARE(run.tick().first(), QString("cmd AT+WLANEN=?\\n"));
    run.feed("+ok=1\r\n");
    QCOMPARE(run.tick().first(), QString("cmd AT+OPMODE=?\\n"));
    run.feed("+ok=1\r\n");
    QCOMPARE(run.tick().first(), QString("cmd AT+SCAN\\n"));
    run.feed("+ok=\r\n");
    run.feed("Harbour,04:F0:21:4D:5A:11,6,-70,WPA2\r\n");
    QCOMPARE(run.m_Sent, read);
    run.tick(); // the send stage completes
    // The wait stage: busy for twenty ticks, complete on the twenty-first.
    int waitTicks = 0;
    QStringList events;
    do {
        events = run.tick();
        ++waitTicks;
    } while (!events.contains(kBridgeOff) && waitTicks < 40);
    QCOMPARE(waitTicks, 22); // 21 in the wait stage, then the bridge-off sentence
    run.feed(kNmea);
    run.runToEnd();
    QCOMPARE(run.m_Events, QStringList({"progress", "ended Finished 0/3"}));
}

void tst_xWiFiStageMachine::conJingScanRowsKeepTheBridge_data()
{
    QTest::addColumn<QString>("row");
    QTest::newRow("ssid-starts-with-dollar") << "$GPS Quay,04:F0:21:4D:5A:11,6,-70,WPA2\r\n";
    QTest::newRow("ssid-starts-with-bang") << "!AIVDM,1,04:F0:21:4D:5A:12,6,-70,NONE\r\n";
    QTest::newRow("ssid-holds-prompt-mark") << "<Harbour>,04:F0:21:4D:5A:22,1,-62,NONE\r\n";
    QTest::newRow("ssid-reads-as-reply") << "+ok,Cafe,04:F0:21:4D:5A:33,11,-55,WPA\r\n";
    QTest::newRow("ssid-reads-as-refusal") << "+ERR=-4,04:F0:21:4D:5A:44,3,-60,WPA2\r\n";
    QTest::newRow("ssid-holds-all") << "$<+ok>,x,04:F0:21:4D:5A:55,9,-81,NONE\r\n";
}

// A scan row between the scan's result and the next line sent is the
// module's, whatever its SSID holds: no data, prompt or result. The bridge
// is switched off after it; the sentences after that are data again.
void tst_xWiFiStageMachine::conJingScanRowsKeepTheBridge()
{
    QFETCH(QString, row);
    tRun run(M::conJingProfile());
    run.start(M::ReadRun, {"AT+OPMODE=?", "AT+SCAN"});
    run.tick();
    run.tick();
    run.feed("+ok\r\n");
    run.tick();
    run.tick();
    run.feed("+ok=1\r\n");
    QCOMPARE(run.tick().first(), QString("cmd AT+SCAN\\n"));
    QCOMPARE(run.feed("+ok=\r\n"), M::LineReply);
    const int replies = run.m_Machine.replyCount();
    QCOMPARE(run.feed(row.toLatin1().constData()), M::LineOther);
    QCOMPARE(run.feed("<+ok>\r\n"), M::LinePrompt);
    QCOMPARE(run.feed(row.toLatin1().constData()), M::LineOther);
    QCOMPARE(run.m_Machine.moduleMode(), int(M::CommandMode));
    QCOMPARE(run.m_Machine.replyCount(), replies);
    QStringList events;
    run.runToEnd([&](const QStringList& e) {
        events << e;
        if (e.contains(kBridgeOff))
            run.feed(kNmea); // the device is back to its sentences
    });
    QCOMPARE(events.count(kBridgeOff), 1);
    QCOMPARE(run.m_LastResult.failed, 0);
    QCOMPARE(run.feed(kNmea), M::LineData);
}

void tst_xWiFiStageMachine::conJingQueriesWaitLonger()
{
    tRun run(M::conJingProfile());
    run.start(M::ReadRun, {"AT+APSSID=?", "AT+WLANEN=1", "AT+STA=?"});
    run.tick();
    run.tick();
    run.feed("+ok\r\n");
    run.tick();
    QCOMPARE(run.tick().first(), QString("cmd AT+APSSID=?\\n"));
    int silent = 0;
    while (!run.tick().first().startsWith("cmd"))
        ++silent;
    QCOMPARE(silent, 8); // a query: given up on its sixth silent tick, then three for a late answer
    QCOMPARE(run.m_GivenUp, QStringList({"AT+APSSID=?"}));
    silent = 0;
    while (!run.tick().first().startsWith("cmd"))
        ++silent;
    QCOMPARE(silent, 5); // a command: on its third, then three
    QCOMPARE(run.m_Sent, QStringList({"AT+APSSID=?", "AT+WLANEN=1", "AT+STA=?"}));
}

void tst_xWiFiStageMachine::runGuardIsABusyFlag()
{
    tRun run(M::ninaProfile());
    // A refresh holds the guard: the run waits for it, a tick at a time.
    QVERIFY(run.m_Machine.tryLockGuard());
    QVERIFY(!run.m_Machine.tryLockGuard());
    run.start(M::ReadRun, {"AT"});
    QCOMPARE(run.tick(), QStringList({"progress Read "}));
    QCOMPARE(run.m_Machine.stages().front(), M::xCmd_Start);
    run.m_Machine.unlockGuard();
    QCOMPARE(run.tick(), QStringList({"bar on", "progress Read ."}));
    QVERIFY(run.m_Machine.isGuardHeld());
    QVERIFY(!run.m_Machine.tryLockGuard());

    // A read asked for after the end stage but before the closing tick takes
    // over: the guard of the run it replaces does not block it.
    run.tick();
    run.feed("OK\r\n");
    run.tick();
    run.tick();
    run.feed("OK\r\n");
    run.tick();
    run.tick();
    run.feed(kNmea);
    run.tick();
    QCOMPARE(run.tick(), QStringList({"bridge 0", "bar off", "end", "progress Read ....."}));
    QVERIFY(run.m_Machine.stages().empty());
    QVERIFY(run.m_Machine.isGuardHeld());
    run.start(M::ReadRun, {"AT"}, "Again");
    QCOMPARE(run.tick(), QStringList({"bar on", "progress Again ."}));
    QVERIFY(run.m_Machine.isGuardHeld());

    // A disconnection during the time-out's box resets the page; the guard is
    // released once, and a new run takes it again.
    run.m_OnEnded = [&](const M::RunResult& r) {
        if (r.outcome == M::RunResult::TimedOut)
            run.m_Machine.reset();
    };
    run.m_Machine.handle_TimeOut();
    QVERIFY(!run.m_Machine.isGuardHeld());
    run.m_Machine.unlockGuard();
    run.m_Machine.reset();
    QVERIFY(!run.m_Machine.isGuardHeld());
    run.start(M::ReadRun, {"AT"}, "Third");
    QCOMPARE(run.tick(), QStringList({"bar on", "progress Third ."}));
    QVERIFY(run.m_Machine.isGuardHeld());
}

// A reset (the link ended) while a run is under way ends it there, once,
// and visibly: the busy bar off, the progress closed, the end reported with
// whether every command line had gone out and been answered. A run already
// over ends nothing more.
void tst_xWiFiStageMachine::resetCutsARunUnderWay()
{
    tRun run(M::ninaProfile());
    run.start(M::WriteRun, {"AT+UWAPC=0,4,9", "AT&W"}, "Program");
    run.tick();
    run.tick();
    run.feed("OK\r\n");
    run.tick();
    QCOMPARE(run.tick().first(), QString("cmd AT+UWAPC=0,4,9\\r\\n"));
    run.m_Events.clear();
    run.m_Machine.reset();
    QCOMPARE(run.m_Events, QStringList({"bar off", "progress", "ended LinkEnded 0/1"}));
    QVERIFY(!run.m_LastResult.linesDone);
    QCOMPARE(fateLetters(run.m_LastResult), QStringLiteral("OL")); // its answer cut off
    QVERIFY(!run.m_Machine.isGuardHeld());
    run.m_Events.clear();
    run.m_Machine.reset();
    QCOMPARE(run.m_Events, QStringList());

    // Every line answered, waiting for the restart.
    run.start(M::WriteRun, {"AT&W"}, "Program");
    run.runToEnd([&](const QStringList& events) {
        if (events.contains(kBridgeOn) || !events.filter(QRegularExpression("^cmd")).isEmpty())
            run.feed("OK\r\n");
        if (events.contains(kBridgeOff))
            run.feed(kNmea);
        if (!run.m_Machine.stages().empty() && run.m_Machine.stages().front() == M::xCmd_WaitReboot)
            run.m_Machine.reset();
    });
    QCOMPARE(run.m_LastResult.outcome, M::RunResult::LinkEnded);
    QVERIFY(run.m_LastResult.linesDone);
    QCOMPARE(fateLetters(run.m_LastResult), QStringLiteral("T"));
}

void tst_xWiFiStageMachine::nextRunBridgesFirst()
{
    tRun run(M::ninaProfile());
    // Time out while the module confirmed command mode.
    run.start(M::ReadRun, {"AT"});
    run.tick();
    run.tick();
    run.feed("OK\r\n");
    run.tick();
    QCOMPARE(run.m_Machine.moduleMode(), int(M::CommandMode));
    run.m_Machine.handle_TimeOut();
    // The time-out sent the bridge-off sentence: the next run bridges again.
    run.start(M::ReadRun, {"AT"});
    run.tick();
    QCOMPARE(run.tick().first(), kBridgeOn);

    // The same after a reset (a new connection starts in data mode).
    run.feed("OK\r\n");
    run.tick();
    run.m_Machine.reset();
    run.start(M::ReadRun, {"AT"});
    run.tick();
    QCOMPARE(run.tick().first(), kBridgeOn);
}

void tst_xWiFiStageMachine::linkDownAnsweredAtOnce()
{
    tRun run(M::ninaProfile());
    run.m_Events.clear();
    QCOMPARE(run.feed("+UUWLD:0,4\r\n"), M::LineOther);
    QCOMPARE(run.m_Events, QStringList({"raw AT+UWSCA=0,4\\r\\n"}));
    QCOMPARE(run.m_Machine.replyCount(), 0);

    tRun conJing(M::conJingProfile());
    conJing.m_Events.clear();
    conJing.feed("+UUWLD:0,4\r\n");
    QVERIFY(conJing.m_Events.isEmpty());
}

void tst_xWiFiStageMachine::secretLines()
{
    tRun run(M::ninaProfile());
    run.start(M::WriteRun, {"AT+UWAPC=0,2,\"Dock  7\"", "AT+UWAPC=0,8,\"pass  word\""});
    run.runToEnd([&](const QStringList& events) {
        if (events.contains(kBridgeOn) || !events.filter(QRegularExpression("^(cmd|secret)")).isEmpty())
            run.feed("OK\r\n");
        if (events.contains(kBridgeOff))
            run.feed(kNmea);
        if (!events.filter("secret").isEmpty())
            QCOMPARE(events.filter("secret"), QStringList({"secret AT+UWAPC=0,8,\"pass  word\"\\r\\n"}));
    });
    QCOMPARE(run.m_Sent.size(), 2);
    // The debug lines go to the page's log, whose handler masks them.
    QVERIFY(run.m_Debug.contains("AT> AT+UWAPC=0,2,\"Dock  7\""));
}

void tst_xWiFiStageMachine::commandBuffer_data()
{
    QTest::addColumn<QStringList>("appended");
    QTest::addColumn<QStringList>("commands");
    QTest::newRow("line-end-dropped-blanks-kept") << QStringList{"AT+UWAPC=0,2,\" My  Net \"\r\n"}
                                                  << QStringList{"AT+UWAPC=0,2,\" My  Net \""};
    QTest::newRow("lf-only") << QStringList{"AT+OPMODE=?\n"} << QStringList{"AT+OPMODE=?"};
    QTest::newRow("line-ends-inside-give-lines") << QStringList{"AT+A\r\nAT+B\nAT+C"}
                                                 << QStringList{"AT+A", "AT+B", "AT+C"};
    QTest::newRow("empty-adds-nothing") << QStringList{"", "\r\n"} << QStringList{};
}

void tst_xWiFiStageMachine::commandBuffer()
{
    QFETCH(QStringList, appended);
    QFETCH(QStringList, commands);
    tRun run(M::ninaProfile());
    for (const QString& a : appended)
        run.m_Machine.appendToSendBuffer(a.toStdString());
    QStringList got;
    for (const std::string& c : run.m_Machine.commands())
        got << q(c);
    QCOMPARE(got, commands);

    // An empty buffer sends nothing and still completes its run.
    if (commands.isEmpty()) {
        run.m_Machine.startSendCommandProc(M::ReadRun, "Read");
        run.runToEnd([&](const QStringList& events) {
            QVERIFY(events.filter(QRegularExpression("^cmd")).isEmpty());
            if (events.contains(kBridgeOn))
                run.feed("OK\r\n");
            if (events.contains(kBridgeOff))
                run.feed(kNmea);
        });
        QCOMPARE(run.m_LastResult.outcome, M::RunResult::Finished);
    }
}

QTEST_APPLESS_MAIN(tst_xWiFiStageMachine)
#include "tst_xWiFiStageMachine.moc"
