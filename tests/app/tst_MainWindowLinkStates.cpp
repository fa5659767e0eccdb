// The window's links over time, on drawn runs: unit A connected, read and
// busy (a settings Program under way, a settings import under way, the GNSS
// simulator's feed on, or Test Cmd's Send Data repeated), its link lost, and
// another unit B (another product, or the same product with another serial)
// connected while that end may still be on its way: the router kept busy
// (the end reaching the stores late) and let go before B's Connect, or after
// it once the connection bar says it waits. B is read, or stays silent; then
// Program on B's page.
//
// What must hold, whatever the draw: B receives nothing meant for A (no
// settings of A's, no simulated GNSS line, no test command, no stop of A's
// test) and holds afterwards what it held before; the link's end passed
// every store before B's link opened (the end announced before B's link,
// A's own-ship data gone from the store when it was).
//
// The four kinds of work go in turn; the rest is drawn from the seed
// (ZARN_CHECK_SEED); ZARN_CHECK_STATES draws that many runs instead of CI's
// (xCheckBudgets::LinkStates). A failing row's name is its draw.

#include "tWindowKit.h"

#include "app/qStopBeforeEnd.h"
#include "app/xToolRegistry.h"
#include "core/qDataRouter.h"
#include "core/qLinkSupervisor.h"
#include "core/qMessageCenter.h"
#include "core/qSessionEngine.h"
#include "core/qZarnAgent.h"
#include "core/xMsg.h"
#include "core/xTxItem.h"
#include "core/xZarnAppConfig.h"
#include "core/xqLanguist.h"
#include "core/xqSettings.h"
#include "core/xqTestTransmission.h"
#include "core/xqThread.h"
#include "device/xData_AisClassB.h"
#include "nmea/xNmea0183_ex.h"
#include "pages/settings/qwAisSetting_K740.h"
#include "pages/settings/qwAisSetting_K765.h"
#include "pages/settings/qwAisSetting_R310.h"
#include "pages/settings/qwConfigurationSetting.h"
#include "support/xDeviceStates.h"
#include "support/xSimDevice.h"
#include "support/xWholeRoad.h"
#include "tools/consoles/qwCmd_TestCmd.h"
#include "tools/engineering/qwGnssSentence.h"
#include "tools/engineering/qwGnssSimulator.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace {
using C = xZarnAppConfig;
using P = xPageRegistry;

// What unit A is busy with when its link goes.
enum Work { Work_Program, Work_Import, Work_Gnss, Work_TestCmd, Work_Count };
// When the link's end reaches the stores.
enum Late { Late_None, Late_BeforeConnect, Late_AfterConnect, Late_Count };

const char* const kWork[] = {"program", "import", "gnss-feed", "test-cmd"};
const char* const kLate[] = {"end-on-time", "end-late-before-connect", "end-late-after-connect"};

struct tRun
{
    int work = Work_Program;
    int late = Late_None;
    xSimDevice::Product unitB = xSimDevice::K765;
    QByteArray serialB; // the K765 B's own serial (A keeps the device's start)
    bool silentB = false;

    QByteArray name(int n) const
    {
        const QByteArray unit = unitB == xSimDevice::K765 ? "K765-" + serialB
                                : unitB == xSimDevice::R310 ? QByteArray("R310")
                                                            : QByteArray("K740");
        return QByteArray::number(n) + ' ' + kWork[work] + ' ' + kLate[late] + ' ' + unit
               + (silentB ? " silent" : " read");
    }
};

tRun drawRun(quint64 seed, int n)
{
    xCheckRandom random(seed ^ (quint64(n + 1) * 0x9E3779B97F4A7C15ull));
    tRun run;
    run.work = n % Work_Count;
    run.late = random.below(Late_Count);
    static const xSimDevice::Product units[] = {xSimDevice::K765, xSimDevice::R310, xSimDevice::K740};
    run.unitB = units[random.below(3)];
    run.serialB = "ZRN" + QByteArray::number(100000 + random.below(900000));
    run.silentB = random.chance(50);
    return run;
}

// A's own-ship data, and the settings file's: neither may reach B.
const QByteArray kShipA = "$AISSD,CALLA,SHIPA NAME,12,13,3,2,0,AI";
const QByteArray kShipFile = "$AISSD,CALLF,SHIPF NAME,21,31,4,5,0,AI";

template <class T>
T* toolPage(MainWindow& window)
{
    xqTabWidget* tabs = window.commandPanel() ? window.commandPanel()->tabWidget() : nullptr;
    for (int i = 0; tabs && i < tabs->count(); ++i)
        if (auto* page = dynamic_cast<T*>(tabs->widget(i)))
            return page;
    return nullptr;
}

// The lines a page put on the road, as the bus carried them.
int sentBy(const tBusLog& bus, const xqWidget* page)
{
    int n = 0;
    for (const QVariant& v : bus.payloads(xMsg::Send_NMEA0183_Data))
        if (v.userType() == qMetaTypeId<xTxItem>() && v.value<xTxItem>().sender == page->txSender())
            ++n;
    return n;
}

// The connected unit's read is over, its own-ship data in.
bool readDone(MainWindow& window)
{
    const qZarnAgent* agent = window.agent();
    return agent->isConnected() && !agent->isReadingSettings() && !agent->isCommandRunning()
           && xData_AisClassB::ssdReported() && xData_AisClassB::vsdReported();
}

bool until(const std::function<bool()>& state, int ms)
{
    return QTest::qWaitFor(state, ms);
}

// Keeps the data router's thread busy until release(), so that what reaches
// the router meanwhile (a link's end) waits on the road. The router takes
// the hold in its turn: lines already on their way to it go first, and with
// them whatever joined them before it got to the hold. So what is to be held
// sets out once isHeld().
class tRouterHold
{
public:
    explicit tRouterHold(QObject* router)
    {
        xqThread::runLater(router, [state = m_State] {
            state->held = true;
            state->gate.acquire();
        });
    }
    // A failed check lets the router go, before the window goes.
    ~tRouterHold() { release(); }
    tRouterHold(const tRouterHold&) = delete;
    tRouterHold& operator=(const tRouterHold&) = delete;

    bool isHeld() const { return m_State->held; }
    void release()
    {
        if (!m_Released)
            m_State->gate.release();
        m_Released = true;
    }

private:
    struct tState
    {
        std::atomic<bool> held{false};
        QSemaphore gate;
    };
    // Shared with the router's task, which may run after the test is over.
    const std::shared_ptr<tState> m_State = std::make_shared<tState>();
    bool m_Released = false;
};

// Unit A's link lost while the router holds: its end waits on the road, the
// bar counting it, until the hold is released.
bool loseWhileHeld(const qwSessionConnection& bar, xSimDevice& unit, const tRouterHold& hold)
{
    if (!until([&] { return hold.isHeld(); }, 30000))
        return false;
    unit.dropLink();
    return until([&] { return !C::isSessionConnected() && bar.endsOnRoad() == 1; }, 30000);
}
} // namespace

Q_DECLARE_METATYPE(tRun)

class tst_MainWindowLinkStates : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void nextUnitGetsNothingOfTheLast_data();
    void nextUnitGetsNothingOfTheLast();
    void connectClickedAgainOpensOnce_data();
    void connectClickedAgainOpensOnce();
    void waitingOpenKeepsItsLinkKind_data();
    void waitingOpenKeepsItsLinkKind();
    void exitWhileTheBarWaits_data();
    void exitWhileTheBarWaits();
    void firstLinesOutliveTheLastEnd();

private:
    QString runOnce(const tRun& run);

    QTemporaryDir m_Dir;
    tSeam m_Seam;
};

void tst_MainWindowLinkStates::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // ./config.ini, ./settings.json
    // Test Cmd sends test-mode commands on a service installation.
    QVERIFY(tWriteConfig(m_Dir.path(), "[Service]\nServiceNumber=24681357\n"));
    MainWindow::setSelectionPauseMs(0);
}

// Each run starts as a first start: no settings file.
void tst_MainWindowLinkStates::init()
{
    QFile::remove(QDir(m_Dir.path()).filePath(QStringLiteral("settings.json")));
    xqSettings::setSettingJson(QJsonObject());
}

void tst_MainWindowLinkStates::nextUnitGetsNothingOfTheLast_data()
{
    QTest::addColumn<tRun>("run");
    const quint64 seed = xDeviceStates::seedFromEnvironment(0x101F);
    const int runs = xDeviceStates::statesFromEnvironment(xCheckBudgets::LinkStates.drawn);
    qInfo("seed %llu, %d run(s)", seed, runs);
    for (int n = 0; n < runs; ++n) {
        const tRun run = drawRun(seed, n);
        QTest::newRow(run.name(n).constData()) << run;
    }
}

void tst_MainWindowLinkStates::nextUnitGetsNothingOfTheLast()
{
    QFETCH(tRun, run);
    const QString wrong = runOnce(run);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_MainWindowLinkStates::connectClickedAgainOpensOnce_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("onceUp"); // the second click's message reaches the bar once the link is up
    QTest::newRow("network") << int(xSimDevice::LinkTcp) << false;
    QTest::newRow("serial") << int(xSimDevice::LinkPty) << false;
    QTest::newRow("network, the second once up") << int(xSimDevice::LinkTcp) << true;
    QTest::newRow("serial, the second once up") << int(xSimDevice::LinkPty) << true;
}

// Connect clicked twice, the second time before the link is up, its message
// reaching the bar before or after the link came up: the unit is connected
// once, its pages told once, and the link stays.
void tst_MainWindowLinkStates::connectClickedAgainOpensOnce()
{
    QFETCH(int, link);
    QFETCH(bool, onceUp);
    tStubPages stubs;
    xSimDevice unit(xSimDevice::K765);
    auto window = tWindow(C::AppType_ZarnDataLogger, C::Brand_Default, &m_Seam);
    window->sessionConnection()->autoReconnectBox()->setChecked(false);
    window->show();
    tBusLog bus(*window);
    qwSessionConnection* bar = window->sessionConnection();
    QVERIFY(tOpenLink(*window, unit, link));
    QVERIFY(!C::isSessionConnected()); // the open's result is not in yet
    int firstLink = 0;
    if (onceUp) {
        QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected(), 30000);
        firstLink = bar->supervisor()->link();
        bar->conntectSession(); // what the bar does as the click's message comes back
    } else {
        bar->connectButton()->click();
    }
    QTRY_VERIFY_WITH_TIMEOUT(readDone(*window) && !bar->supervisor()->isOpening() && !bar->supervisor()->isClosing()
                                 && !bar->supervisor()->isOpenWaiting(),
                             30000);
    if (onceUp)
        QCOMPARE(bar->supervisor()->link(), firstLink);
    QCOMPARE(bus.count(xMsg::Session_Connected), 1);
    QCOMPARE(bus.count(xMsg::Session_LinkEnded), 0);
    QVERIFY(C::isSessionConnected() && unit.isHostConnected());
    QCOMPARE(bar->connectButton()->text(), xqLanguist::tr("Disconnect"));
}

enum tChange { ChangeOnceSaid, ChangeAtOnce, ChangeAfterCancel };

void tst_MainWindowLinkStates::waitingOpenKeepsItsLinkKind_data()
{
    QTest::addColumn<int>("when");
    QTest::newRow("once the bar says it waits") << int(ChangeOnceSaid);
    QTest::newRow("at once, as Connect is clicked") << int(ChangeAtOnce);
    QTest::newRow("cancelled, connected again, at once") << int(ChangeAfterCancel);
}

// Unit A's end is held on the road while the user connects unit B over the
// network. A click on the link kind or a new address meanwhile, before the
// bar says it waits or after, changes nothing of that link: B opens as asked,
// and once the bar says it waits, the Cancel stays in reach.
void tst_MainWindowLinkStates::waitingOpenKeepsItsLinkKind()
{
    QFETCH(int, when);
    tStubPages stubs;
    xSimDevice unitA(xSimDevice::K765);
    xSimDevice unitB(xSimDevice::K765);
    auto window = tWindow(C::AppType_ZarnDataLogger, C::Brand_Default, &m_Seam);
    window->sessionConnection()->autoReconnectBox()->setChecked(false);
    window->show();
    qwSessionConnection* bar = window->sessionConnection();
    QVERIFY(tOpenLink(*window, unitA, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(readDone(*window), 30000);

    tRouterHold hold(window->dataRouter());
    QVERIFY(loseWhileHeld(*bar, unitA, hold));
    QVERIFY(unitB.start(xSimDevice::LinkTcp));
    tPorts noPorts({});
    tConnectBar(*bar, unitB, xSimDevice::LinkTcp);
    if (when != ChangeAtOnce)
        QTRY_VERIFY_WITH_TIMEOUT(bar->isWaitingForEnd(), 30000);
    if (when == ChangeAfterCancel) {
        bar->connectButton()->click();
        QVERIFY(!bar->supervisor()->isOpenWaiting());
        tConnectBar(*bar, unitB, xSimDevice::LinkTcp);
    }
    QTRY_VERIFY_WITH_TIMEOUT(bar->supervisor()->isOpenWaiting(), 30000); // Connect came back from the bus

    bar->toggleButton()->click();
    QTest::keyClicks(bar->remoteAddress(), QStringLiteral("9"));
    QVERIFY(bar->supervisor()->isOpenWaiting());
    if (when == ChangeOnceSaid) {
        QVERIFY(bar->isWaitingForEnd());
        QVERIFY(bar->connectButton()->isEnabled());
        QCOMPARE(bar->connectButton()->text(), xqLanguist::tr("Cancel"));
    }
    hold.release();
    QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected() && unitB.isHostConnected(), 30000);
    QVERIFY(bar->isEthernetEnable());
    QCOMPARE(bar->remoteAddress()->text(), QStringLiteral("127.0.0.1"));
}

void tst_MainWindowLinkStates::exitWhileTheBarWaits_data()
{
    QTest::addColumn<bool>("keyed"); // a certification test keyed unit A before its link went
    QTest::addColumn<bool>("said");  // Exit once the bar said it waits, or before
    QTest::newRow("exit at once") << false << false;
    QTest::newRow("exit once the bar says it waits") << false << true;
    QTest::newRow("unit A keyed, exit once the bar says it waits") << true << true;
}

// Unit A's end is held on the road while the user connects unit B; the user
// closes the window meanwhile. Exit asks what it asks with no link (and the
// stop A's keyed transmitter cannot get); once A's end came back nothing
// opens, and the window goes.
void tst_MainWindowLinkStates::exitWhileTheBarWaits()
{
    QFETCH(bool, keyed);
    QFETCH(bool, said);
    tStubPages stubs;
    tStubTools tools{xToolRegistry::Tool_TestCmd};
    m_Seam = tSeam();
    xSimDevice unitA(xSimDevice::K765);
    xSimDevice unitB(xSimDevice::K765);
    auto window = tWindow(C::AppType_ZarnDataLogger, C::Brand_Default, &m_Seam);
    const auto closed = qScopeGuard([&] {
        window.reset();
        xqTestTransmission::stopped();
    });
    window->sessionConnection()->autoReconnectBox()->setChecked(false);
    window->show();
    qwSessionConnection* bar = window->sessionConnection();
    QVERIFY(tOpenLink(*window, unitA, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(readDone(*window), 30000);
    if (keyed) {
        auto* testCmd = toolPage<qwCmd_TestCmd>(*window);
        QVERIFY(testCmd);
        testCmd->commandsEditor()->setPlainText(QStringLiteral("$PZRN,C,TST,11130,0,,,"));
        testCmd->sendButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(unitA.isTransmitting() && xqTestTransmission::isRunning(), 30000);
    }

    tRouterHold hold(window->dataRouter());
    QVERIFY(loseWhileHeld(*bar, unitA, hold));
    QVERIFY(unitB.start(xSimDevice::LinkTcp));
    tPorts noPorts({});
    tConnectBar(*bar, unitB, xSimDevice::LinkTcp);
    QTRY_VERIFY_WITH_TIMEOUT(bar->supervisor()->isOpenWaiting(), 30000);
    if (said)
        QTRY_VERIFY_WITH_TIMEOUT(bar->isWaitingForEnd(), 30000);

    bool exited = false;
    connect(window.get(), &MainWindow::exited, this, [&] { exited = true; });
    m_Seam.m_Answers = {QMessageBox::Yes, QMessageBox::Yes}; // "Exit?", then go without the stop
    window->close();
    QTRY_VERIFY_WITH_TIMEOUT(exited, 30000);
    QStringList asked{QStringLiteral("Exit?")};
    if (keyed)
        asked << qStopBeforeEnd::question(xStopBeforeEnd::Close, false);
    QCOMPARE(m_Seam.m_Asked, asked);
    hold.release();
    // A waiting open would have gone out as the end came back: its result in.
    QTRY_VERIFY_WITH_TIMEOUT(bar->endsOnRoad() == 0 && !bar->supervisor()->isOpening(), 30000);
    QVERIFY(!bar->supervisor()->isOpenWaiting() && !bar->isWaitingForEnd());
    QVERIFY(!C::isSessionConnected() && !window->sessionEngine()->isOpen());
}

// Unit A's end is held on the road while the user connects unit B; as the
// end comes back, the bar opens B. B's first line reaches the stores before
// the window has handed A's end to every listener: nothing that takes the
// end afterwards forgets it.
void tst_MainWindowLinkStates::firstLinesOutliveTheLastEnd()
{
    tStubPages stubs;
    xSimDevice unitA(xSimDevice::K765);
    xSimDevice unitB(xSimDevice::K765);
    unitB.setAnswering(false); // what B says unasked is all it says: no read brings it back
    auto window = tWindow(C::AppType_ZarnDataLogger, C::Brand_Default, &m_Seam);
    window->sessionConnection()->autoReconnectBox()->setChecked(false);
    window->show();
    qwSessionConnection* bar = window->sessionConnection();
    QVERIFY(tOpenLink(*window, unitA, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(readDone(*window), 30000);

    tRouterHold hold(window->dataRouter());
    QVERIFY(loseWhileHeld(*bar, unitA, hold));
    QVERIFY(unitB.start(xSimDevice::LinkPty));
    tPorts ports({unitB.hostPortName()});
    tConnectBar(*bar, unitB, xSimDevice::LinkPty);
    QTRY_VERIFY_WITH_TIMEOUT(bar->supervisor()->isOpenWaiting(), 30000);

    const QByteArray shipB = "$AISSD,CALLB,SHIPB NAME,12,13,3,2,0,AI";
    bool stored = false;
    connect(
        bar->supervisor(), &qLinkSupervisor::signal_SessionEngine, this,
        [&](int type, const QVariant&) {
            if (type != qSessionEngine::Cmd_Open)
                return;
            // No events here: the window is still handing A's end round while
            // B's port opens and its line travels the road to the stores.
            QDeadlineTimer deadline(30000);
            while (!window->sessionEngine()->isOpen() && !deadline.hasExpired())
                QThread::yieldCurrentThread();
            unitB.sendSentence(shipB);
            while (!xData_AisClassB::ssdReported() && !deadline.hasExpired())
                QThread::yieldCurrentThread();
            stored = xData_AisClassB::ssdReported();
        },
        Qt::DirectConnection);
    hold.release();
    QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected() && window->agent()->isConnected(), 30000);
    QVERIFY(stored);
    QVERIFY(xData_AisClassB::ssdReported());
    QVERIFY(QString::fromStdString(xData_AisClassB::get_SSD()).contains(QLatin1String("CALLB")));
}

QString tst_MainWindowLinkStates::runOnce(const tRun& run)
{
    tStubPages stubs({P::Page_Configuration});
    tStubTools tools{xToolRegistry::Tool_GnssSimulator, xToolRegistry::Tool_TestCmd};
    // The devices outlive the window: its link closes before they go.
    xSimDevice unitA(xSimDevice::K765);
    std::unique_ptr<xSimDevice> deviceB;
    auto window = tWindow(C::AppType_ZarnDataLogger, C::Brand_Default, &m_Seam);
    // Imported lines a tenth of a second apart: the import is still under
    // way when the link goes.
    qZarnAgent::xIntervals intervals = xWholeRoad::FastIntervals;
    intervals.importMs = 100;
    window->agent()->setIntervals(intervals);
    window->sessionConnection()->autoReconnectBox()->setChecked(false);
    window->show();
    auto* configuration = window->findChild<qwConfigurationSetting*>();
    auto* gnss = toolPage<qwGnssSimulator>(*window);
    auto* testCmd = toolPage<qwCmd_TestCmd>(*window);
    if (!configuration || !gnss || !testCmd)
        return QStringLiteral("the window lacks the settings page or a tool");
    qwSettingsPage* pageA = configuration->k765Page();
    qwSettingsPage* pageB = run.unitB == xSimDevice::K765   ? configuration->k765Page()
                            : run.unitB == xSimDevice::R310 ? static_cast<qwSettingsPage*>(configuration->r310Page())
                                                            : configuration->k740Page();
    qwSessionConnection* bar = window->sessionConnection();

    unitA.setOwnShipSentence(kShipA);
    if (!tOpenLink(*window, unitA, xSimDevice::LinkTcp))
        return QStringLiteral("unit A's link did not open");
    if (!until([&] { return readDone(*window); }, 30000))
        return QStringLiteral("unit A was not read");

    QTemporaryDir files;
    switch (run.work) {
    case Work_Program:
        // One line a second: most of Program still to go when the link goes.
        pageA->setProgramPaceMs(1000);
        // The page takes Program once it has what the read brought (on a
        // busy machine a while after the agent's read is over).
        if (!until([&] { return pageA->programButton()->isEnabled(); }, 30000))
            return QStringLiteral("A's Program stayed disabled after the read");
        pageA->programButton()->click();
        if (!until([&] { return pageA->isSendingCommands() && unitA.receivedLineCount() > 0
                                && (!unitA.receivedStartingWith("$AISSD").isEmpty()
                                    || !unitA.receivedStartingWith("$AIVSD").isEmpty()
                                    || !unitA.receivedStartingWith("$PZRN,C").isEmpty()); },
                   30000))
            return QStringLiteral("A's Program did not start");
        break;
    case Work_Import: {
        // The file's own-ship data, many times over: still being replayed
        // when the link goes.
        const QString path = files.filePath(QStringLiteral("settings.txt"));
        QFile file(path);
        QByteArray text;
        for (int i = 0; i < 60; ++i)
            text += QByteArray::fromStdString(xNmea0183_ex::appendChecksum(kShipFile.toStdString(), false)) + "\r\n";
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return QStringLiteral("the settings file was not written");
        file.close();
        window->messageCenter()->handleMsg(xMsg::ImportSetting, path);
        if (!until([&] { return window->agent()->isImportRunning() && window->agent()->importWait().isEmpty(); },
                   15000))
            return QStringLiteral("the import did not run");
        break;
    }
    case Work_Gnss:
        gnss->row(qwGnssSimulator::RMC)->setChecked(true);
        gnss->gnssOnButton()->click();
        gnss->enableTimerBox()->setChecked(true);
        if (!until([&] { return !unitA.receivedStartingWith("$GPRMC").isEmpty(); }, 15000))
            return QStringLiteral("the GNSS feed did not reach A");
        break;
    default:
        testCmd->commandsEditor()->setPlainText(QStringLiteral("$PZRN,C,TST,1,2,3,4"));
        testCmd->autoResendBox()->setChecked(true);
        testCmd->periodBox()->setValue(1);
        testCmd->stopButton()->click();
        testCmd->sendButton()->click();
        if (!until([&] { return !unitA.receivedStartingWith("$PZRN,C,TST").isEmpty(); }, 15000))
            return QStringLiteral("Test Cmd's lines did not reach A");
        break;
    }

    // The router kept busy from before the link's end until the test lets
    // it go: that end reaches the stores as late as the test says.
    const bool held = run.late != Late_None;
    std::optional<tRouterHold> hold;
    if (held) {
        hold.emplace(window->dataRouter());
        if (!until([&] { return hold->isHeld(); }, 30000))
            return QStringLiteral("the router did not take the hold");
    }
    const auto letGo = [&] {
        if (hold)
            hold->release();
    };

    tBusLog bus(*window);
    // What the stores held as B's link opened.
    QString shipAtOpen; // what stood, if anything did
    int endsBeforeOpen = -1;
    QObject::connect(window->messageCenter(), &qMessageCenter::signal_SendMsgObject2, window->messageCenter(),
                     [&](int msg, const QVariant&) {
                         if (msg != xMsg::Session_Connected || endsBeforeOpen >= 0)
                             return;
                         if (xData_AisClassB::ssdReported() || xData_AisClassB::vsdReported())
                             shipAtOpen = QStringLiteral("SSD %1, VSD %2, call sign \"%3\"")
                                              .arg(xData_AisClassB::ssdReported() ? "reported" : "not")
                                              .arg(xData_AisClassB::vsdReported() ? "reported" : "not")
                                              .arg(QString::fromStdString(xData_AisClassB::callSign()));
                         endsBeforeOpen = bus.count(xMsg::Session_Disconnected);
                     });
    // The window goes before what its bus reaches here, the router let go
    // first.
    const auto closed = qScopeGuard([&] {
        letGo();
        window.reset();
    });
    unitA.dropLink();
    if (!until([&] { return !C::isSessionConnected() && (held ? bar->endsOnRoad() == 1 : bar->endsOnRoad() == 0); },
               15000))
        return QStringLiteral("A's link did not end");

    deviceB = std::make_unique<xSimDevice>(run.unitB);
    xSimDevice& unitB = *deviceB;
    if (run.unitB == xSimDevice::K765)
        unitB.setSerialNumber(run.serialB);
    unitB.setAnswering(!run.silentB);
    if (!unitB.start(xSimDevice::LinkTcp))
        return unitB.errorString();
    const xSimDevice::State before = unitB.state();
    if (run.late == Late_BeforeConnect)
        letGo();
    tConnectBar(*bar, unitB, xSimDevice::LinkTcp);
    if (run.late == Late_AfterConnect) {
        // Let go once the bar says it waits (or once it opened without).
        const auto* note = bar->findChild<QLabel*>(QStringLiteral("endWaitNote"));
        if (!until([&] { return (note && note->isVisible()) || C::isSessionConnected(); }, 30000))
            return QStringLiteral("the bar neither waits nor opens");
        letGo();
    }
    if (!until([&] { return C::isSessionConnected() && !unitB.receivedStartingWith("$AIAIQ,VER").isEmpty(); },
               30000))
        return QStringLiteral("B's link did not open");
    if (!run.silentB && !until([&] { return readDone(*window); }, 30000))
        return QStringLiteral("unit B was not read");
    // A's tool, if it still runs, has sent again since B's link opened: what
    // it sent is on the road ahead of the marker below.
    const xqWidget* tool = run.work == Work_Gnss ? static_cast<xqWidget*>(gnss)
                           : run.work == Work_TestCmd ? static_cast<xqWidget*>(testCmd)
                                                      : nullptr;
    if (tool) {
        const int sentAtOpen = sentBy(bus, tool);
        const auto stopped = [&] {
            return run.work == Work_Gnss ? !gnss->gnssOnButton()->isChecked() : !testCmd->resendTimer()->isActive();
        };
        if (!until([&] { return stopped() || sentBy(bus, tool) > sentAtOpen; }, 15000))
            return QStringLiteral("A's tool neither stopped nor sent again");
    }

    // Program on B's page: B's own values, or (B silent) nothing.
    qwSettingsPage* program = run.silentB ? pageA : pageB;
    program->setProgramPaceMs(0);
    program->programButton()->click();
    if (!until([&] { return !program->isSendingCommands(); }, 60000))
        return QStringLiteral("Program on B did not end");
    // A line of the page's own behind whatever the road still held for B.
    program->sendCommand(QStringLiteral("$PZRN,Q,USER,1"), xqWidget::xSendData_NMEA0183);
    if (!until([&] { return !unitB.receivedStartingWith("$PZRN,Q,USER,1*").isEmpty(); }, 10000))
        return QStringLiteral("the marker did not reach B");

    QStringList wrong;
    if (endsBeforeOpen != 1 || bus.count(xMsg::Session_Connected) != 1)
        wrong << QStringLiteral("%1 end(s) announced before B's link opened, %2 open(s)")
                     .arg(endsBeforeOpen)
                     .arg(bus.count(xMsg::Session_Connected));
    if (!shipAtOpen.isEmpty())
        wrong << QStringLiteral("A's own-ship data (%1) still stood when B's link opened").arg(shipAtOpen);
    QByteArrayList ofA;
    for (const QByteArray& prefix : {QByteArray("$GP"), QByteArray("!AIVDO"), QByteArray("$PZRN,C,TST")})
        ofA += unitB.receivedStartingWith(prefix);
    // A silent B reported nothing: Program has nothing of its own to send.
    for (const QByteArray& line : unitB.received())
        if (run.silentB ? (line.startsWith("$AISSD") || line.startsWith("$AIVSD")
                           || (line.startsWith("$PZRN,C,") && !line.startsWith("$PZRN,C,TST")))
                        : (line.contains("CALLA") || line.contains("CALLF")))
            ofA << line;
    if (!ofA.isEmpty())
        wrong << QStringLiteral("B received: ") + QString::fromLatin1(ofA.join(' ').simplified());
    const QByteArrayList changed = xSimDevice::differences(before, unitB.state());
    if (!changed.isEmpty())
        wrong << QStringLiteral("B changed: ") + QString::fromLatin1(changed.join("; "));

    unitB.dropLink();
    until([&] { return !C::isSessionConnected() && bar->endsOnRoad() == 0; }, 15000);
    return wrong.join(QLatin1Char('\n'));
}

QTEST_MAIN(tst_MainWindowLinkStates)
#include "tst_MainWindowLinkStates.moc"
