// The road to the device as the running window has it: what a page, the
// Serial Data console and the device agent send either reaches the device or
// is said not to have, and the end of a link reaches the stores behind the
// lines read before it.

#include "app/MainWindow.h"
#include "app/qwStatusBar.h"
#include "app/xPageRegistry.h"
#include "core/qDataRouter.h"
#include "core/qMessageCenter.h"
#include "core/qSessionEngine.h"
#include "core/qZarnAgent.h"
#include "core/xMsg.h"
#include "core/xTxItem.h"
#include "core/xZarnAppConfig.h"
#include "core/xqMsgInbox.h"
#include "core/xqObject.h"
#include "core/xqThread.h"
#include "device/xData_AisClassB.h"
#include "device/xData_AtoN.h"
#include "device/xData_GNSS.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDevice_T573.h"
#include "pages/aton/qwAtoNBasic.h"
#include "pages/settings/qwAisSetting_K765.h"
#include "pages/settings/qwDeviceFunctionality.h"
#include "pages/monitor/qwAlarmStatus.h"
#include "pages/monitor/qwDatalog.h"
#include "pages/monitor/qwDiagnostics.h"
#include "pages/traffic/qwTextLog.h"
#include "app/qwSessionConnection.h"
#include "app/xToolRegistry.h"
#include "core/xqTestTransmission.h"
#include "tools/consoles/qwCmd_Commands.h"
#include "tools/consoles/qwCmd_TestBench.h"
#include "tools/consoles/qwCmd_TestCmd.h"
#include "tools/engineering/qwProductSetting.h"
#include "tools/engineering/qwProductSetting_T573.h"
#include "tools/firmware/qwFirmwareUpgrade.h"
#include "tools/logs/qwKVQ108.h"
#include "support/xSimDevice.h"
#include "support/xWholeRoad.h"
#include "tWindowKit.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqListWidget.h"
#include "pages/aton/qwAtoNStation.h"
#include "device/xZarnDeviceInfo.h"
#include "nmea/xNmea0183_ex.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QSemaphore>
#include <QScopeGuard>
#include <QTextDocument>
#include <QTextCodec>
#include <QProgressDialog>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {
using C = xZarnAppConfig;
using P = xPageRegistry;

// A wait for a state of the road: the ASan run shares the machine with three
// times as many tests as cores, where a link's end can take seconds.
constexpr int kRoadWaitMs = 30000;

QString shown(qwTextLog* log)
{
    return log->logView()->toPlainText();
}

// What the device wrote has all come up the road (the link's relay may hold
// it back), every receiver is through with it, and the page has shown it:
// a station reply still on its way would replace an edit made after this.
bool repliesShown(const tBusLog& bus, const xSimDevice& device, const qwAtoNBasic* page)
{
    return bus.count(xMsg::Session_DataReceive) == device.sentLineCount() && xqMsgInbox::undeliveredMessages() == 0
           && !page->isRefreshPending();
}

// The senders of a paced batch that a user starts by a button.
enum tBatchSender { Sender_DeviceFunctionality, Sender_KVQ108SendLog, Sender_ProductSetting };

// The outcomes the hub carried, in order.
QList<xTxOutcome> outcomes(const tBusLog& bus)
{
    QList<xTxOutcome> out;
    for (const QVariant& v : bus.payloads(xMsg::Session_DataTransmit_Outcome))
        out << v.value<xTxOutcome>();
    return out;
}
// The unit's read, due once its identity came, is over: a batch sent now is
// the only one on the link, and only its count is told as the link ends.
bool readOver(MainWindow& window)
{
    const qZarnAgent* agent = window.agent();
    return agent->isConnected() && !agent->isReadingSettings() && !agent->isCommandRunning();
}
} // namespace

// Counts, on a thread of its own, the sentences the parser stage passes on.
class tParsedCounter : public xqObject
{
public:
    tParsedCounter()
    {
        connect(this, &xqObject::signalMsgToChild, this, [this](int msg, const QVariant&) {
            if (msg == xMsg::Update_Nmea0183Data)
                m_Parsed.release();
        });
        handlesMsgs({xMsg::Update_Nmea0183Data});
        moveToThread(&m_Thread);
        m_Thread.start();
    }
    ~tParsedCounter() override
    {
        m_Thread.quit();
        m_Thread.wait();
    }
    QSemaphore m_Parsed;

private:
    QThread m_Thread;
};

// Keeps the connection from the GUI thread's receivers (the pages) until the
// link's end has passed the hub. As the connection bar announces the link,
// markers go on the bus ahead of the announcement and the device drops the
// link. The GUI thread's receivers take the markers one a turn: each is held
// a drain's slice, the first until the engine reported the end (so the bar
// takes it in before the next turn's marker). The bar's end reaches the
// engine through the hub, on this thread: whether the loop's turn passed it
// there before the next marker is the loop's choice. So a later marker holds
// until the data router announced the end (with the hub's wake-up sent) only
// once the engine has the bar's end; before that it takes its slice and
// gives the hub the next turn. The window hears of the end before the pages
// hear of the connection.
class tConnectionHeldFromPages : public xqObject
{
public:
    tConnectionHeldFromPages(MainWindow& window, xSimDevice& device)
    {
        connect(this, &xqObject::signalMsgToChild, this, [this](int msg, const QVariant& var) {
            if (msg == xMsg::Update_UI && var.toString() == QLatin1String(kMarker))
                hold();
        });
        handlesMsgs({xMsg::Update_UI});
        window.addMessageBox(this);
        const std::shared_ptr<State> state = m_State;
        qSessionEngine* engine = window.sessionEngine();
        m_Links << QObject::connect(engine, &qSessionEngine::disconnected, engine, [state] { state->ended = true; },
                                    Qt::DirectConnection);
        m_Links << QObject::connect(
            engine, &xqObject::signalMsgToParent, engine,
            [state](int msg, const QVariant&) {
                if (msg == xMsg::Session_LinkEnded)
                    state->onRoad = true;
            },
            Qt::DirectConnection);
        qDataRouter* router = window.dataRouter();
        m_Links << QObject::connect(
            router, &xqObject::signalMsgToParent, router,
            [state, router](int msg, const QVariant&) {
                // Runs after the router's batch sent its wake-ups, the hub's
                // among them.
                if (msg == xMsg::Session_Disconnected)
                    xqThread::runLater(router, [state] { state->announced = true; });
            },
            Qt::DirectConnection);
        m_Links << QObject::connect(window.sessionConnection(), &xqWidget::signalMsgToParent, this,
                                    [&window, &device, armed = false](int msg, const QVariant&) mutable {
                                        if (msg != xMsg::Session_Connected || armed)
                                            return;
                                        armed = true;
                                        for (int i = 0; i < kMarkers; ++i)
                                            window.messageCenter()->handleMsg(xMsg::Update_UI,
                                                                              QLatin1String(kMarker));
                                        // This thread's loop may not have
                                        // taken the connection in yet.
                                        if (device.takeHost())
                                            device.dropLink();
                                    });
    }
    ~tConnectionHeldFromPages() override
    {
        for (const QMetaObject::Connection& link : qAsConst(m_Links))
            QObject::disconnect(link);
    }
    // A marker was held until the engine reported the end, a later one
    // until the router announced it.
    bool held() const { return m_Held == 2; }

private:
    static constexpr const char* kMarker = "held-from-pages";
    // The turns the hub may need to pass the bar's end to the engine: the
    // loop gives them, whatever order it runs its events and timers in.
    static constexpr int kMarkers = 8;
    struct State
    {
        std::atomic<bool> ended{false};     // the engine reported the link's end
        std::atomic<bool> onRoad{false};    // the engine has the bar's end, past the hub
        std::atomic<bool> announced{false}; // the router announced it, the hub woken
    };
    void hold()
    {
        if (m_Held == 2)
            return;
        // Waiting for the announcement while the bar's end still waits for
        // the hub on this thread would wait for nothing.
        const bool waits = m_Held == 0 || m_State->onRoad || m_State->announced;
        const std::atomic<bool>& until = m_Held == 0 ? m_State->ended : m_State->announced;
        QElapsedTimer busy;
        busy.start();
        // Given up after a long while only so that a broken premise fails
        // the test instead of hanging it.
        while (((waits && !until) || busy.elapsed() <= xqMsgInbox::kDrainSliceMs) && busy.elapsed() < 60000)
            QThread::yieldCurrentThread();
        if (waits && until)
            ++m_Held;
    }

    std::shared_ptr<State> m_State = std::make_shared<State>();
    QList<QMetaObject::Connection> m_Links;
    int m_Held = 0; // GUI thread
};

class tst_MainWindowRoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sendWhileDisconnectedIsRefused();
    void aLineTheDeviceWouldDropIsRefusedWithItsReason();
    void batchStoppedByALostLink_data();
    void batchStoppedByALostLink();
    void keyingTestLineIsStoppedBeforeTheEnd_data();
    void keyingTestLineIsStoppedBeforeTheEnd();
    void batchCutAsTheUserDisconnectsIsCounted_data();
    void batchCutAsTheUserDisconnectsIsCounted();
    void batchGoesNoFurtherThanItsLink_data();
    void batchGoesNoFurtherThanItsLink();
    void lineThatKeysNothingAsksNothing_data();
    void lineThatKeysNothingAsksNothing();
    void keyingAnotherUnitIsStoppedBeforeTheEnd_data();
    void keyingAnotherUnitIsStoppedBeforeTheEnd();
    void batchCountWhateverTheOrder_data();
    void batchCountWhateverTheOrder();
    void linkEndReachesTheStoresAfterItsLines_data();
    void linkEndReachesTheStoresAfterItsLines();
    void lostLinkIsExplained_data();
    void lostLinkIsExplained();
    void firmwareToolKeepsTheLostLink_data();
    void firmwareToolKeepsTheLostLink();
    void endOfALinkNeverEndsTheNextOne();
    void nextUnitWaitsForTheLastLinksEnd_data();
    void nextUnitWaitsForTheLastLinksEnd();
    void importEndsWithItsLink();
    void fixedBrandForgetsTheLastUnitsProduct_data();
    void fixedBrandForgetsTheLastUnitsProduct();
    void alarmsEndWithTheirUnit_data();
    void alarmsEndWithTheirUnit();
    void reconnectionLeavesAnOpenLinkAlone();
    void linesReachTheParserWhileTheWindowIsBusy();

private:
    std::unique_ptr<MainWindow> build(int appType)
    {
        auto window = tWindow(appType, C::Brand_Default, &m_Seam);
        window->agent()->setIntervals(xWholeRoad::FastIntervals);
        return window;
    }
    // Disconnect, or Exit, with a keyed unit on the link: the user is asked
    // to stop it and says yes.
    void leaveStopping(MainWindow& window, bool disconnect)
    {
        if (disconnect) {
            m_Seam.m_Answers = {QMessageBox::Yes};
            window.sessionConnection()->connectButton()->click();
            QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), kRoadWaitMs);
            QCOMPARE(m_Seam.m_Asked, QStringList{xqTestTransmission::askBeforeDisconnect()});
            return;
        }
        const auto exited = std::make_shared<bool>(false); // the window may say so again as it goes
        connect(&window, &MainWindow::exited, &window, [exited] { *exited = true; });
        m_Seam.m_Answers = {QMessageBox::Yes, QMessageBox::Yes}; // "Exit?", then the transmission
        window.close();
        QTRY_VERIFY_WITH_TIMEOUT(*exited, kRoadWaitMs);
        QCOMPARE(m_Seam.m_Asked, (QStringList{QStringLiteral("Exit?"), xqTestTransmission::askBeforeExit()}));
    }

    QTemporaryDir m_Dir;
    tSeam m_Seam;
};

void tst_MainWindowRoad::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // settings.json lives here
    MainWindow::setSelectionPauseMs(0);
}

// No link: a page's line, the console's line and the agent's queries are each
// refused at once with "not connected"; the status bar says so; the console
// shows them as not sent and nothing as sent.
void tst_MainWindowRoad::sendWhileDisconnectedIsRefused()
{
    tStubPages stubs({P::Page_SerialData, P::Page_BasicSetting});
    auto window = build(C::AppType_ZarnDataLogger);
    window->show();
    tBusLog bus(*window);
    auto* console = qobject_cast<qwDatalog*>(window->page(P::Page_SerialData));
    auto* aton = qobject_cast<qwAtoNBasic*>(window->page(P::Page_BasicSetting));
    QVERIFY(console && aton);
    console->sendGroup()->setChecked(true); // unfolded, as the user does
    console->rawLog()->clear();
    const xqLabel* notice = window->statusBarComponent()->notice();
    QVERIFY(notice->isHidden());

    aton->sendCommand(QStringLiteral("$AIAIQ,AID"), xqWidget::xSendData_NMEA0183);
    console->commandField()->setText(QStringLiteral("$AIAIQ,ACF"));
    console->sendButton()->click();
    emit window->signal_Msg(xMsg::Query_Version, QVariant()); // the agent's two lines

    QTRY_COMPARE_WITH_TIMEOUT(outcomes(bus).size(), 4, kRoadWaitMs);
    QStringList got;
    for (const xTxOutcome& o : outcomes(bus)) {
        QCOMPARE(o.result, xTxOutcome::NotSent);
        QCOMPARE(o.reason, QLatin1String(xTxOutcome::NotConnected));
        got << o.item.text().trimmed();
    }
    QCOMPARE(got, (QStringList{QString::fromStdString(xNmea0183_ex::appendChecksum("$AIAIQ,AID", false)),
                               QString::fromStdString(xNmea0183_ex::appendChecksum("$AIAIQ,ACF", false)),
                               "$PDBG,163,0,,,,,,*15", "$AIAIQ,VER*3C"}));
    QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), kRoadWaitMs);
    QCOMPARE(notice->text(), QStringLiteral("Not connected: nothing was sent"));
    QTRY_VERIFY_WITH_TIMEOUT(shown(console->rawLog()).count(QStringLiteral("[Tx not sent: not connected]")) == 4,
                             kRoadWaitMs);
    QVERIFY(!shown(console->rawLog()).contains(QStringLiteral("[Tx__]")));
    window.reset();
}

// On a machine whose code page is not UTF-8 (windows-1252 here) the user
// sends a line holding "é" from the Serial Data console: its checksum covers
// exactly the bytes that would go, and the line is refused before it goes,
// the console showing why; the device receives nothing of it.
void tst_MainWindowRoad::aLineTheDeviceWouldDropIsRefusedWithItsReason()
{
    QTextCodec* const locale = QTextCodec::codecForLocale();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("Windows-1252"));
    const auto restore = qScopeGuard([locale] { QTextCodec::setCodecForLocale(locale); });
    tStubPages stubs({P::Page_SerialData});
    auto window = build(C::AppType_ZarnDataLogger);
    window->show();
    auto* console = qobject_cast<qwDatalog*>(window->page(P::Page_SerialData));
    QVERIFY(console);
    console->sendGroup()->setChecked(true);
    xSimDevice device(xSimDevice::K765);
    QVERIFY(tOpenLink(*window, device, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(window->agent()->isConnected() && !window->agent()->isCommandRunning(), 30000);
    tBusLog bus(*window);
    console->rawLog()->clear();

    const QString line = QStringLiteral("$PZRN,C,USER,200,1,0,Caf\u00e9");
    console->commandField()->setText(line);
    // Held before Send: the button is off and says why.
    QVERIFY(!console->sendButton()->isEnabled());
    QVERIFY2(console->sendButton()->toolTip().contains(QStringLiteral("it holds \"\u00e9\"")),
             qPrintable(console->sendButton()->toolTip()));
    console->sendButton()->click();
    // A line sent after it arrives, and nothing of the refused one did.
    console->commandField()->setText(QStringLiteral("$PZRN,Q,USER,200"));
    console->sendButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!device.receivedStartingWith("$PZRN,Q,USER,200").isEmpty(), kRoadWaitMs);
    QVERIFY(device.receivedStartingWith("$PZRN,C,USER,200").isEmpty());
    for (const QVariant& v : bus.payloads(xMsg::Send_NMEA0183_Data))
        QVERIFY2(!v.value<xTxItem>().bytes.startsWith("$PZRN,C,USER,200"), qPrintable(v.toString()));
    window.reset();
}

void tst_MainWindowRoad::keyingTestLineIsStoppedBeforeTheEnd_data()
{
    QTest::addColumn<QString>("from");  // who sends the test line
    QTest::addColumn<QString>("then");  // the way out the user takes
    QTest::addColumn<QString>("typed"); // the keying line as typed (the builder builds its own)
    QTest::addColumn<QString>("after"); // typed in the same place once the device keyed; empty: nothing
    const QString keying = QStringLiteral("$PZRN,C,TST,11130,0,,,"); // TX_SPECTRUM, checksum added on the way
    for (const char* from : {"test-cmd-row", "serial-data-console", "test-id-builder"})
        for (const char* then : {"exit", "disconnect"})
            QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(QLatin1String(from), QLatin1String(then))))
                << QString::fromLatin1(from) << QString::fromLatin1(then) << keying << QString();
    const auto row = [](const char* name, const char* from, const char* then, const QString& typed,
                        const QString& after = QString()) {
        QTest::newRow(name) << QString::fromLatin1(from) << QString::fromLatin1(then) << typed << after;
    };
    // The device reads the test number as a number: a sign and leading zeros
    // key it too.
    row("test-cmd-row-signed-padded-number-exit", "test-cmd-row", "exit", QStringLiteral("$PZRN,C,TST,+0011130,0,,,"));
    row("serial-data-console-own-checksum-disconnect", "serial-data-console", "disconnect",
        QString::fromStdString(xNmea0183_ex::appendChecksum(keying.toStdString(), false)));
    row("test-cmd-row-blanks-around-exit", "test-cmd-row", "exit", "  " + keying + "  ");
    // A second keying line keeps the device keyed: one stop ends it.
    row("test-cmd-row-second-keying-line-disconnect", "test-cmd-row", "disconnect", keying,
        QStringLiteral("$PZRN,C,TST,11131,0,,,"));
    // A test 0 the device does not take (its fields cut short or one too
    // many) leaves it keyed: the way out still asks and stops it.
    row("test-cmd-row-test-0-cut-short-exit", "test-cmd-row", "exit", keying, QStringLiteral("$PZRN,C,TST,0"));
    row("serial-data-console-test-0-field-too-many-disconnect", "serial-data-console", "disconnect", keying,
        QStringLiteral("$PZRN,C,TST,0,0,,,,"));
    // Disconnect pressed before the link said the line was written.
    row("test-cmd-row-disconnect-at-once", "test-cmd-row", "disconnect-at-once", keying);
    row("test-id-builder-disconnect-at-once", "test-id-builder", "disconnect-at-once", keying);
    // The "Send Data" lines, repeated every second, or a batch of keying
    // lines still going out when the user leaves: no line of it reaches the
    // device after the stop.
    row("test-cmd-repetition-disconnect", "test-cmd-repetition", "disconnect", keying);
    row("test-cmd-repetition-exit", "test-cmd-repetition", "exit", keying);
    QStringList batch;
    for (int i = 0; i < 10; ++i)
        batch << QStringLiteral("$PZRN,C,TST,%1,0,,,").arg(11130 + i % 2);
    // Left while the batch still goes out, the device keyed by its first
    // lines: the batch's next line must not follow the stop.
    row("test-cmd-send-data-batch-disconnect", "test-cmd-send-data", "disconnect", batch.join(QLatin1Char('\n')));
    row("test-cmd-send-data-batch-exit", "test-cmd-send-data", "exit", batch.join(QLatin1Char('\n')));
    row("test-cmd-send-data-batch-disconnect-at-once", "test-cmd-send-data", "disconnect-at-once",
        batch.join(QLatin1Char('\n')));
    // Two rows sent one after the other, both lines on their way.
    row("test-cmd-two-rows-disconnect-at-once", "test-cmd-two-rows", "disconnect-at-once", keying);
    row("test-cmd-two-rows-exit-at-once", "test-cmd-two-rows", "exit-at-once", keying);
    // Exit pressed before the link said the line was written, the stop
    // refused: the window closes all the same.
    row("test-cmd-row-exit-at-once-no", "test-cmd-row", "exit-at-once-no", keying);
}

// A K765 is keyed by a TST line, whoever put it on the link: typed by hand in
// a Test Cmd row or the Serial Data console, or built in the Test ID builder.
// Exit and Disconnect ask about the transmission, and the user's yes stops
// the device before the link ends.
void tst_MainWindowRoad::keyingTestLineIsStoppedBeforeTheEnd()
{
    QFETCH(QString, from);
    QFETCH(QString, then);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    tStubPages stubs({P::Page_SerialData});
    tStubTools tools({xToolRegistry::Tool_TestCmd, xToolRegistry::Tool_Commands});
    m_Seam.m_Asked.clear();
    m_Seam.m_Answers.clear();
    auto window = build(C::AppType_ZarnDataLogger);
    window->sessionConnection()->autoReconnectBox()->setChecked(false);
    window->show();
    auto* console = qobject_cast<qwDatalog*>(window->page(P::Page_SerialData));
    qwCmd_TestCmd* testCmd = nullptr;
    for (int i = 0; i < window->commandPanel()->tabWidget()->count() && !testCmd; ++i)
        testCmd = dynamic_cast<qwCmd_TestCmd*>(window->commandPanel()->tabWidget()->widget(i));
    auto* commands = tPanelTool<qwCmd_Commands>(*window, QStringLiteral("Commands"));
    QVERIFY(console && testCmd && commands && !testCmd->rows().empty());
    tBusLog bus(*window);
    xSimDevice device(xSimDevice::K765);
    const auto cleanup = qScopeGuard([&] {
        window.reset(); // the link closes before the device goes
        xqTestTransmission::stopped();
    });
    QVERIFY(tOpenLink(*window, device, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(xZarnDeviceInfo::productType() == xZarnDeviceInfo::Product_K765, kRoadWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(readOver(*window), kRoadWaitMs);
    QVERIFY(!device.isTransmitting());

    // What the user types goes the way the user typed it, from the same place.
    const auto type = [&](const QString& text) {
        if (from == QLatin1String("serial-data-console")) {
            console->sendGroup()->setChecked(true);
            console->commandField()->setText(text);
            console->sendButton()->click();
        } else if (from == QLatin1String("test-cmd-send-data") || from == QLatin1String("test-cmd-repetition")) {
            testCmd->commandsEditor()->setPlainText(text);
            testCmd->periodBox()->setValue(1);
            testCmd->autoResendBox()->setChecked(from == QLatin1String("test-cmd-repetition"));
            testCmd->sendButton()->click();
        } else if (from == QLatin1String("test-cmd-two-rows")) {
            for (size_t i = 0; i < 2; ++i) {
                testCmd->rows()[i]->lineEdit()->setText(text);
                testCmd->rows()[i]->sendButton()->click();
            }
        } else {
            qwSendCommand* row = testCmd->rows().front();
            row->lineEdit()->setText(text);
            row->sendButton()->click();
        }
    };
    if (from == QLatin1String("test-id-builder")) {
        qwCmd_TestBench* bench = commands->testBench();
        bench->groupBox()->setChecked(true);
        bench->testIdList()->setCurrentIndex(bench->testIdList()->findText(QStringLiteral("11130_TX_SPECTRUM")));
        bench->formBox(0)->setChecked(true); // $PZRN,C
        bench->sendButton()->click();
    } else {
        type(typed);
    }
    const QByteArray stop = "$PZRN,C,TST,0,0,,,*2A\r\n";
    if (then == QLatin1String("disconnect-at-once")) {
        // The line is still on its way.
        m_Seam.m_Answers = {QMessageBox::Yes};
        window->sessionConnection()->connectButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), kRoadWaitMs);
        // The device has read all the link brought before it ended.
        QTRY_VERIFY_WITH_TIMEOUT(!device.isHostConnected(), kRoadWaitMs);
        // Whether or not the line reached it, the device is not left keyed
        // without a word: had it taken the line, the user was asked and the
        // stop went.
        QVERIFY2(!device.isTransmitting(), qPrintable(m_Seam.m_Asked.join(QLatin1Char('|'))));
        return;
    }
    if (then.startsWith(QLatin1String("exit-at-once"))) {
        bool exited = false;
        connect(window.get(), &MainWindow::exited, this, [&] { exited = true; });
        const bool yes = then == QLatin1String("exit-at-once");
        m_Seam.m_Answers = {QMessageBox::Yes, yes ? QMessageBox::Yes : QMessageBox::No};
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(exited, kRoadWaitMs);
        // The line was marked as it left: the question came.
        QCOMPARE(m_Seam.m_Asked, (QStringList{QStringLiteral("Exit?"), xqTestTransmission::askBeforeExit()}));
        QTRY_VERIFY_WITH_TIMEOUT(!device.isHostConnected(), kRoadWaitMs);
        if (yes)
            QVERIFY2(!device.isTransmitting(), device.received().join().constData());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(device.isTransmitting(), kRoadWaitMs);
    const QByteArray keyed = device.testTransmission();
    // One of the lines typed (a batch may be past its first already).
    QStringList typedLines;
    for (const QString& line : typed.split(QLatin1Char('\n')))
        typedLines << line.trimmed().section(QLatin1Char('*'), 0, 0);
    QVERIFY2(typedLines.contains(QString::fromLatin1(keyed)), keyed.constData());
    // The line the link wrote is what marks the test.
    QTRY_VERIFY(xqTestTransmission::isRunning());
    if (!after.isEmpty()) {
        bus.clear();
        type(after);
        // The program has heard that the link wrote it, and the device took it.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const xTxOutcome& o : outcomes(bus))
                    if (o.isWritten() && o.item.bytes.startsWith(after.toLatin1() + '*'))
                        return xqMsgInbox::undeliveredMessages() == 0;
                return false;
            }(),
            kRoadWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(
            device.received().size() > 0 && device.received().back().startsWith(after.toLatin1() + '*'), kRoadWaitMs);
        QVERIFY2(device.isTransmitting(), device.testTransmission().constData());
    }

    leaveStopping(*window, then == QLatin1String("disconnect"));
    if (QTest::currentTestFailed())
        return;
    // The stop went before the link ended, and the device took it, with
    // all the link brought before its end.
    QTRY_VERIFY_WITH_TIMEOUT(!device.isHostConnected(), kRoadWaitMs);
    QVERIFY(device.received().contains(stop));
    QVERIFY2(!device.isTransmitting(), device.received().join().constData());
    QVERIFY(!xqTestTransmission::isRunning());
}

void tst_MainWindowRoad::batchCutAsTheUserDisconnectsIsCounted_data()
{
    QTest::addColumn<bool>("keyed"); // a certification test keys the device first
    QTest::addColumn<int>("answer"); // to the stop's question
    QTest::newRow("no-test") << false << int(QMessageBox::Yes);
    QTest::newRow("keyed-stopped") << true << int(QMessageBox::Yes);
    QTest::newRow("keyed-left-transmitting") << true << int(QMessageBox::No);
}

// A page's batch going out when the user presses Disconnect: the status bar
// says how many of its lines went, as the device counts them. With the
// device keyed and the stop chosen, no line of the batch follows the stop.
void tst_MainWindowRoad::batchCutAsTheUserDisconnectsIsCounted()
{
    QFETCH(bool, keyed);
    QFETCH(int, answer);
    tStubPages stubs({P::Page_SerialData});
    tStubTools tools({xToolRegistry::Tool_TestCmd}); // no other tool's batch on the link
    m_Seam = tSeam();
    auto window = build(C::AppType_ZarnDataLogger);
    window->sessionConnection()->autoReconnectBox()->setChecked(false);
    window->show();
    auto* console = qobject_cast<qwDatalog*>(window->page(P::Page_SerialData));
    QVERIFY(console);
    xSimDevice device(xSimDevice::K765);
    const auto cleanup = qScopeGuard([&] {
        window.reset(); // the link closes before the device goes
        xqTestTransmission::stopped();
    });
    QVERIFY(tOpenLink(*window, device, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(xZarnDeviceInfo::productType() == xZarnDeviceInfo::Product_K765, kRoadWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(readOver(*window), kRoadWaitMs);
    if (keyed) {
        console->sendCommand(QStringLiteral("$PZRN,C,TST,11130,0,,,"), xqWidget::xSendData_NMEA0183);
        QTRY_VERIFY_WITH_TIMEOUT(device.isTransmitting(), kRoadWaitMs);
        QTRY_VERIFY(xqTestTransmission::isRunning());
    }
    const int lines = 12;
    QStringList batch;
    for (int i = 1; i <= lines; ++i)
        batch << QStringLiteral("$ZZBAT,%1").arg(i);
    QTextDocument doc(batch.join(QLatin1Char('\n')));
    QVERIFY(console->sendCommands(&doc, xqWidget::xSendData_NMEA0183, 250));
    QTRY_VERIFY_WITH_TIMEOUT(device.receivedStartingWith("$ZZBAT").size() >= 2, kRoadWaitMs);
    m_Seam.m_Answers = {answer};
    window->sessionConnection()->connectButton()->click();
    const qwSessionConnection* bar = window->sessionConnection();
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected() && bar->endsOnRoad() == 0
                                 && xqMsgInbox::undeliveredMessages() == 0 && xqMsgInbox::waitingMessages() == 0,
                             kRoadWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!device.isHostConnected(), kRoadWaitMs);
    QCOMPARE(m_Seam.m_Asked.size(), keyed ? 1 : 0);
    QVERIFY(!console->isSendingCommands());
    const int sent = device.receivedStartingWith("$ZZBAT").size();
    QVERIFY(sent < lines);
    // What the unit got is said, or one line fewer with the line the end cut
    // on its way named as one that may have reached it; or what it got,
    // naming the next, cut on its way, which did not.
    const QString mayHave =
        QStringLiteral("Not connected: %1 of %2 lines were sent; line %3 may have reached the device");
    const QStringList told{QStringLiteral("Not connected: %1 of %2 lines were sent").arg(sent).arg(lines),
                           mayHave.arg(sent - 1).arg(lines).arg(sent), mayHave.arg(sent).arg(lines).arg(sent + 1)};
    QVERIFY2(told.contains(window->statusBarComponent()->notice()->text()),
             qPrintable(window->statusBarComponent()->notice()->text()));
    if (keyed && answer == QMessageBox::Yes) {
        const QByteArrayList got = device.received();
        const int stop = got.lastIndexOf("$PZRN,C,TST,0,0,,,*2A\r\n");
        QVERIFY2(stop >= 0, got.join().constData());
        for (int i = stop + 1; i < got.size(); ++i)
            QVERIFY2(!got.at(i).startsWith("$ZZBAT") && !got.at(i).startsWith("$PZRN,C,TST"), got.join().constData());
        QVERIFY(!device.isTransmitting());
    }
}

void tst_MainWindowRoad::batchGoesNoFurtherThanItsLink_data()
{
    QTest::addColumn<int>("sender");
    QTest::addColumn<bool>("lost"); // the device goes; else the user's Disconnect
    const QList<QPair<const char*, int>> senders{{"device-functionality", Sender_DeviceFunctionality},
                                                 {"kvq108-send-log", Sender_KVQ108SendLog},
                                                 {"product-settings", Sender_ProductSetting}};
    for (const auto& s : senders) {
        QTest::addRow("%s-disconnect", s.first) << s.second << false;
        QTest::addRow("%s-lost", s.first) << s.second << true;
    }
}

// A batch started from its button and going out when its link ends: the
// unit got the batch's first lines in order and none after the end, what the
// window (and Send Log's own line) says went matches what the unit got, and
// the unit connected next gets none of it.
void tst_MainWindowRoad::batchGoesNoFurtherThanItsLink()
{
    QFETCH(int, sender);
    QFETCH(bool, lost);
    tStubPages stubs({P::Page_DeviceFunctionality});
    tStubTools tools({xToolRegistry::Tool_KVQ108, xToolRegistry::Tool_ProductSetting});
    m_Seam = tSeam();
    m_Seam.m_Answer = QMessageBox::Ok;
    auto window = build(C::AppType_ZarnDataLogger);
    window->sessionConnection()->autoReconnectBox()->setChecked(false);
    window->show();
    auto* functionality = qobject_cast<qwDeviceFunctionality*>(window->page(P::Page_DeviceFunctionality));
    auto* kvq = window->findChild<qwKVQ108*>();
    auto* setup = window->findChild<qwProductSetting*>();
    QVERIFY(functionality && kvq && setup);
    xSimDevice first(xSimDevice::T573);
    xSimDevice second(xSimDevice::K765);
    const auto cleanup = qScopeGuard([&] { window.reset(); }); // the link closes before the devices go
    const auto settled = [&] {
        return window->progressDialog()->isHidden() && window->agent()->isConnected()
               && !window->agent()->isCommandRunning() && xqMsgInbox::undeliveredMessages() == 0;
    };
    // A slow serial line behind the network bridge, chosen in the bar as the
    // user does: a line is written only once the line carried it.
    xqComboBox* rate = window->sessionConnection()->tcpBaudList();
    rate->setCurrentIndex(rate->findData(4800));
    QCOMPARE(rate->currentData().toInt(), 4800);
    first.setLineRate(4800);
    QVERIFY(tOpenLink(*window, first, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(xZarnDeviceInfo::productType() == xZarnDeviceInfo::Product_T57X && settled(), kRoadWaitMs);

    // Long enough to be still going when the link ends, whatever the pace.
    const int lines = 40;
    QStringList batch;
    for (int i = 1; i <= lines; ++i)
        batch << QStringLiteral("$ZZBAT,%1").arg(i);
    const QString text = batch.join(QLatin1Char('\n'));
    xqWidget* page = nullptr;
    switch (sender) {
    case Sender_DeviceFunctionality:
        page = functionality;
        functionality->commandPane()->setPlainText(text);
        functionality->handle_btnSendComamnds(); // Apply's slot: no patch is configured here
        break;
    case Sender_KVQ108SendLog:
        page = kvq;
        kvq->linesView()->setPlainText(text);
        QVERIFY(kvq->sendLogButton()->isEnabled());
        kvq->sendLogButton()->click();
        break;
    default: {
        page = setup;
        auto* tab = qobject_cast<qwProductSetting_T573*>(setup->tab(qwProductSetting::Tab_T573));
        QVERIFY(tab);
        // Send Commands waits for the unit's production data.
        tab->readButton()->click();
        const auto read = [] {
            for (size_t i = 0; i < xZarnDevice_T573::settings().m_DeviceSettings.size(); ++i)
                if (!xZarnDevice_T573::productionReported(int(i)))
                    return false;
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(read() && settled(), kRoadWaitMs);
        tab->commandPane()->setPlainText(text);
        setup->sendButton()->click();
        break;
    }
    }
    QVERIFY(page->isSendingCommands());
    QTRY_VERIFY_WITH_TIMEOUT(first.receivedStartingWith("$ZZBAT").size() >= 2, kRoadWaitMs);
    if (lost)
        first.dropLink();
    else
        window->sessionConnection()->connectButton()->click();
    const qwSessionConnection* bar = window->sessionConnection();
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected() && bar->endsOnRoad() == 0
                                 && xqMsgInbox::undeliveredMessages() == 0 && xqMsgInbox::waitingMessages() == 0,
                             kRoadWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!first.isHostConnected(), kRoadWaitMs);
    QVERIFY(!page->isSendingCommands());

    const QByteArrayList arrived = first.receivedStartingWith("$ZZBAT");
    const int got = arrived.size();
    QVERIFY2(got < lines, "the batch ended with the link");
    for (int i = 0; i < got; ++i)
        QVERIFY2(arrived.at(i).startsWith(QStringLiteral("$ZZBAT,%1*").arg(i + 1).toLatin1()),
                 arrived.join().constData());
    // The lines said sent. A loss may leave the last written ones in the
    // link's buffers, which nothing here can see.
    int told = -1;
    const QString notice = window->statusBarComponent()->notice()->text();
    if (lost) {
        QVERIFY2(notice.startsWith(QStringLiteral("Connection lost: ")), qPrintable(notice));
        QTRY_COMPARE_WITH_TIMEOUT(m_Seam.m_Asked.size(), 1, kRoadWaitMs);
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("stopped sending after (\\d+) of %1 lines").arg(lines))
                .match(m_Seam.m_Asked.first());
        QVERIFY2(m.hasMatch(), qPrintable(m_Seam.m_Asked.first()));
        told = m.captured(1).toInt();
        QVERIFY2(got <= told && got >= told - 2, qPrintable(QStringLiteral("%1 arrived, %2 told").arg(got).arg(told)));
    } else {
        // The line on the line as the user ended the link may have reached
        // the unit or not (the bridge drops what it holds at the close).
        const QRegularExpressionMatch m =
            QRegularExpression(
                QStringLiteral(
                    "^Not connected: (\\d+) of %1 lines were sent(; line \\d+ may have reached the device)?$")
                    .arg(lines))
                .match(notice);
        QVERIFY2(m.hasMatch(), qPrintable(notice));
        told = m.captured(1).toInt();
        QVERIFY2(qAbs(got - told) <= 1, qPrintable(QStringLiteral("%1 arrived, %2 told").arg(got).arg(told)));
        QVERIFY(m_Seam.m_Asked.isEmpty());
    }
    for (const QString& shownText : m_Seam.m_Notices)
        QVERIFY2(!shownText.startsWith(QStringLiteral("Send command failed")), qPrintable(shownText));
    if (sender == Sender_KVQ108SendLog) {
        const QString status = kvq->statusLabel()->text();
        QVERIFY2(status.startsWith(QStringLiteral("Send Log failed at line %1 of %2: ").arg(told + 1).arg(lines)),
                 qPrintable(status));
    }

    // Another unit: a line sent now arrives, none of the batch before it.
    QVERIFY(tOpenLink(*window, second, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(xZarnDeviceInfo::productType() == xZarnDeviceInfo::Product_K765 && settled(), kRoadWaitMs);
    page->sendCommand(QStringLiteral("$ZZMRK,1"), xqWidget::xSendData_NMEA0183);
    QTRY_VERIFY_WITH_TIMEOUT(!second.receivedStartingWith("$ZZMRK").isEmpty(), kRoadWaitMs);
    QCOMPARE(second.receivedStartingWith("$ZZBAT"), QByteArrayList{});
    QCOMPARE(first.receivedStartingWith("$ZZBAT").size(), got);
}

void tst_MainWindowRoad::lineThatKeysNothingAsksNothing_data()
{
    QTest::addColumn<QString>("typed"); // as it goes: no checksum added
    QTest::addColumn<bool>("linked");   // a link open to a K765
    QTest::addColumn<QString>("then");  // the way out the user takes
    const auto sum = [](const char* text) {
        return QString::fromStdString(xNmea0183_ex::appendChecksum(text, false)).trimmed();
    };
    // The device drops a test line of another field count.
    QTest::newRow("field-short-disconnect") << sum("$PZRN,C,TST,11130,0,,") << true << "disconnect";
    QTest::newRow("field-too-many-exit") << sum("$PZRN,C,TST,11130,0,,,,") << true << "exit";
    // Refused before it goes.
    QTest::newRow("bad-checksum-disconnect") << QStringLiteral("$PZRN,C,TST,11130,0,,,*00") << true << "disconnect";
    QTest::newRow("too-long-exit") << sum(qPrintable(QStringLiteral("$PZRN,C,TST,11130,0,,,") + QString(80, 'A')))
                                   << true << "exit";
    // No link: nothing was sent.
    QTest::newRow("no-link-exit") << sum("$PZRN,C,TST,11130,0,,,") << false << "exit";
}

// A keying line that never reaches the device, or that the device drops,
// sent as typed from Test Cmd's "Send Data", keys nothing: the way out asks
// nothing about a transmission.
void tst_MainWindowRoad::lineThatKeysNothingAsksNothing()
{
    QFETCH(QString, typed);
    QFETCH(bool, linked);
    QFETCH(QString, then);
    tStubTools tools({xToolRegistry::Tool_TestCmd});
    m_Seam.m_Asked.clear();
    m_Seam.m_Answers.clear();
    auto window = build(C::AppType_ZarnDataLogger);
    window->sessionConnection()->autoReconnectBox()->setChecked(false);
    window->show();
    qwCmd_TestCmd* testCmd = nullptr;
    for (int i = 0; i < window->commandPanel()->tabWidget()->count() && !testCmd; ++i)
        testCmd = dynamic_cast<qwCmd_TestCmd*>(window->commandPanel()->tabWidget()->widget(i));
    QVERIFY(testCmd);
    tBusLog bus(*window);
    xSimDevice device(xSimDevice::K765);
    const auto cleanup = qScopeGuard([&] {
        window.reset();
        xqTestTransmission::stopped();
    });
    if (linked) {
        QVERIFY(tOpenLink(*window, device, xSimDevice::LinkTcp));
        QTRY_VERIFY_WITH_TIMEOUT(xZarnDeviceInfo::productType() == xZarnDeviceInfo::Product_K765, kRoadWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(readOver(*window), kRoadWaitMs);
    }
    bus.clear();
    testCmd->checksumBox()->setChecked(false);
    testCmd->autoResendBox()->setChecked(false);
    testCmd->commandsEditor()->setPlainText(typed);
    testCmd->sendButton()->click();
    const bool refused = typed.endsWith(QLatin1String("*00")) || typed.size() > 80;
    // The device dropped it, or the link said it was not sent; a refused
    // line never left.
    if (linked && !refused)
        QTRY_VERIFY_WITH_TIMEOUT(!device.receivedStartingWith(typed.toLatin1()).isEmpty(), kRoadWaitMs);
    if (!linked)
        QTRY_VERIFY_WITH_TIMEOUT(!outcomes(bus).isEmpty(), kRoadWaitMs);
    if (refused)
        QVERIFY(outcomes(bus).isEmpty());
    QVERIFY(!device.isTransmitting());
    QVERIFY(!xqTestTransmission::isRunning());
    if (then == QLatin1String("disconnect")) {
        window->sessionConnection()->connectButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), kRoadWaitMs);
        QCOMPARE(m_Seam.m_Asked, QStringList());
    } else {
        bool exited = false;
        connect(window.get(), &MainWindow::exited, this, [&] { exited = true; });
        m_Seam.m_Answers = {QMessageBox::Yes};
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(exited, kRoadWaitMs);
        QCOMPARE(m_Seam.m_Asked, QStringList{QStringLiteral("Exit?")});
    }
}

void tst_MainWindowRoad::keyingAnotherUnitIsStoppedBeforeTheEnd_data()
{
    QTest::addColumn<bool>("lost");    // the first unit's cable pulled, or the user's no to its stop
    QTest::addColumn<QString>("then"); // the way out from the second unit
    QTest::newRow("no-then-disconnect") << false << QStringLiteral("disconnect");
    QTest::newRow("link-lost-then-disconnect") << true << QStringLiteral("disconnect");
    QTest::newRow("link-lost-then-exit") << true << QStringLiteral("exit");
}

// Two units tested in turn: the first was left keyed (the user said no to
// its stop, or its link was lost), the second is connected and keyed by a
// typed line. That unit is on the link and its stop is known: Disconnect
// and Exit ask about it and stop it.
void tst_MainWindowRoad::keyingAnotherUnitIsStoppedBeforeTheEnd()
{
    QFETCH(bool, lost);
    QFETCH(QString, then);
    tStubTools tools({xToolRegistry::Tool_TestCmd});
    m_Seam.m_Asked.clear();
    m_Seam.m_Answers.clear();
    auto window = build(C::AppType_ZarnDataLogger);
    window->sessionConnection()->autoReconnectBox()->setChecked(false);
    window->show();
    qwCmd_TestCmd* testCmd = nullptr;
    for (int i = 0; i < window->commandPanel()->tabWidget()->count() && !testCmd; ++i)
        testCmd = dynamic_cast<qwCmd_TestCmd*>(window->commandPanel()->tabWidget()->widget(i));
    QVERIFY(testCmd && !testCmd->rows().empty());
    xSimDevice first(xSimDevice::K765);
    xSimDevice second(xSimDevice::K765);
    second.setSerialNumber("SN2401-0043");
    const auto cleanup = qScopeGuard([&] {
        window.reset(); // the link closes before the devices go
        xqTestTransmission::stopped();
    });
    const QString keying = QStringLiteral("$PZRN,C,TST,11130,0,,,");
    // Each unit has told who it is before the line goes.
    const auto keyUnit = [&](xSimDevice& device, const std::string& serial) {
        QVERIFY(tOpenLink(*window, device, xSimDevice::LinkTcp));
        QTRY_VERIFY_WITH_TIMEOUT(xData_NmeaCommon::FtmVER().m_ManufacturerSerialNo == serial
                                     && xZarnDeviceInfo::productType() == xZarnDeviceInfo::Product_K765,
                                 kRoadWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(readOver(*window), kRoadWaitMs);
        qwSendCommand* row = testCmd->rows().front();
        row->lineEdit()->setText(keying);
        row->sendButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(device.isTransmitting(), kRoadWaitMs);
    };
    keyUnit(first, xSimDevice::SerialNumber);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(xqTestTransmission::isRunning());
    if (lost) {
        first.dropLink();
        QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), kRoadWaitMs);
        QVERIFY(m_Seam.m_Asked.isEmpty());
    } else {
        m_Seam.m_Answers = {QMessageBox::No};
        window->sessionConnection()->connectButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), kRoadWaitMs);
        QCOMPARE(m_Seam.m_Asked, QStringList{xqTestTransmission::askBeforeDisconnect()});
    }
    QVERIFY(first.isTransmitting()); // the user's no, or the loss

    keyUnit(second, "SN2401-0043");
    if (QTest::currentTestFailed())
        return;
    // The line the second unit took is on the link now: Disconnect offers
    // its stop, and the stop reaches it before the link ends.
    m_Seam.m_Asked.clear();
    leaveStopping(*window, then == QLatin1String("disconnect"));
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(!second.isHostConnected(), kRoadWaitMs);
    QVERIFY(second.received().contains("$PZRN,C,TST,0,0,,,*2A\r\n"));
    QVERIFY(!second.isTransmitting());
}

void tst_MainWindowRoad::batchStoppedByALostLink_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("lost"); // the device goes, or the user disconnects
    QTest::newRow("pty") << int(xSimDevice::LinkPty) << true;
    QTest::newRow("tcp") << int(xSimDevice::LinkTcp) << true;
    QTest::newRow("tcp-user-disconnects") << int(xSimDevice::LinkTcp) << false;
}

// The AtoN page programs its station, and the device goes away (or the user
// disconnects) once it has the second line: the batch stops at the third,
// every later line is announced not sent and shown so in the console,
// nothing reports the batch complete, and the page's controls come back.
// The user is told once, and truly: a lost link in one box that names the
// page and how far it got (no box of the page's own), a disconnect by the
// status bar, which does not say that nothing was sent.
void tst_MainWindowRoad::batchStoppedByALostLink()
{
    QFETCH(int, link);
    QFETCH(bool, lost);
    m_Seam = tSeam();
    m_Seam.m_Answer = QMessageBox::Ok;
    tStubPages stubs({P::Page_SerialData, P::Page_BasicSetting});
    auto window = build(C::AppType_ZarnDataLogger);
    window->show();
    auto* console = qobject_cast<qwDatalog*>(window->page(P::Page_SerialData));
    auto* page = qobject_cast<qwAtoNBasic*>(window->page(P::Page_BasicSetting));
    QVERIFY(console && page);
    const tBusLog road(*window);

    xSimDevice device(xSimDevice::T573);
    QVERIFY(tOpenLink(*window, device, link));
    QTRY_VERIFY_WITH_TIMEOUT(window->progressDialog()->isHidden() && !window->agent()->isCommandRunning()
                                 && xZarnDeviceInfo::productType() == xZarnDeviceInfo::Product_T57X,
                             30000);
    page->refreshButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(page->stationList()->count() == 2, kRoadWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!window->agent()->isCommandRunning(), kRoadWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(repliesShown(road, device, page), 30000);
    page->stationEditor()->ui().name->clear();
    QTest::keyClicks(page->stationEditor()->ui().name, "lost light");
    const QStringList lines = page->commandBox()->toPlainText().split('\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.size() >= 5, qPrintable(lines.join('|')));

    // The device goes away once the link wrote the batch's second line.
    int written = 0;
    bool armed = false;
    connect(window->messageCenter(), &qMessageCenter::signal_SendMsgObject2, this, [&](int msg, const QVariant& var) {
        if (!armed || msg != xMsg::Session_DataTransmit_Outcome)
            return;
        const xTxOutcome o = var.value<xTxOutcome>();
        if (o.item.sender != page->txSender() || !o.isWritten() || ++written != 2)
            return;
        if (lost)
            device.dropLink();
        else
            window->sessionConnection()->connectButton()->click();
    });
    tBusLog bus(*window);
    console->rawLog()->clear();
    bool ended = false;
    bool complete = true;
    connect(page, &xqWidget::signal_SendCommandsEnded, this, [&](bool c) {
        ended = true;
        complete = c;
    });
    // The edit lit Program (a state: on a loaded machine the edit's refresh
    // may still be on its way).
    QTRY_VERIFY_WITH_TIMEOUT(page->programButton()->isEnabled(), kRoadWaitMs);
    armed = true;
    page->programButton()->click();
    QVERIFY(!page->programButton()->isEnabled() && !page->refreshButton()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(ended, 30000);
    QVERIFY(!complete);

    // Lines 1 and 2 were written; from line 3 on each has the outcome "not
    // sent" (those the batch never handed over come up the page's tree).
    const auto notSent = [&] {
        QStringList out;
        for (const xTxOutcome& o : outcomes(bus))
            if (o.item.sender == page->txSender() && !o.isWritten())
                out << o.item.text().trimmed();
        return out;
    };
    QTRY_COMPARE_WITH_TIMEOUT(notSent().size(), lines.size() - 2, kRoadWaitMs);
    QCOMPARE(notSent().first().section('*', 0, 0), lines.at(2).simplified().section('*', 0, 0));
    QCOMPARE(written, 2);
    QTRY_COMPARE_WITH_TIMEOUT(shown(console->rawLog()).count(QStringLiteral("[Tx not sent: ")), lines.size() - 2,
                              kRoadWaitMs);

    // Read once the end went round and the window took every outcome: the
    // batch's last withdrawn lines may reach it after the end.
    const qwSessionConnection* bar = window->sessionConnection();
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected() && bar->endsOnRoad() == 0
                                 && xqMsgInbox::undeliveredMessages() == 0 && xqMsgInbox::waitingMessages() == 0,
                             kRoadWaitMs);
    const QString notice = window->statusBarComponent()->notice()->text();
    for (const QString& text : m_Seam.m_Notices)
        QVERIFY2(!text.startsWith(QStringLiteral("Send command failed")), qPrintable(text));
    if (lost) {
        QVERIFY2(notice.startsWith(QStringLiteral("Connection lost: ")), qPrintable(notice));
        QTRY_COMPARE_WITH_TIMEOUT(m_Seam.m_Asked.size(), 1, kRoadWaitMs);
        const QString told = QStringLiteral("Basic Setting stopped sending after 2 of %1 lines").arg(lines.size());
        QVERIFY2(m_Seam.m_Asked.first().contains(told), qPrintable(m_Seam.m_Asked.first()));
    } else {
        QCOMPARE(notice, QStringLiteral("Not connected: 2 of %1 lines were sent").arg(lines.size()));
        QVERIFY(m_Seam.m_Asked.isEmpty());
    }

    // The device back: the page's controls are usable again.
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), kRoadWaitMs);
    armed = false;
    if (link == xSimDevice::LinkPty)
        QVERIFY(device.replug());
    tPorts ports({device.hostPortName()});
    tConnectBar(*window->sessionConnection(), device, link);
    QTRY_VERIFY_WITH_TIMEOUT(page->programButton()->isEnabled() && page->refreshButton()->isEnabled(), 30000);
    window.reset();
}

void tst_MainWindowRoad::batchCountWhateverTheOrder_data()
{
    // What reaches the window, in order: "w<n>" line n written, "c<n>" line n
    // withdrawn at the link's end, "i<n>" line n on its way when the user
    // disconnected (it may have reached the device), "s<n>" line n dropped
    // behind a failed one, "l" a lone line of another sender withdrawn at
    // the end, "d" the disconnection, "C" the next link is up, "n" the
    // sender's next batch begins, "p" the lines of its previous batch come
    // again. "b:" before a line: the line of a second page.
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("told");
    const QString two = QStringLiteral("Not connected: 2 of 9 lines were sent");
    const QString nothing = QStringLiteral("Not connected: nothing was sent");
    QTest::newRow("end-after-the-withdrawn") << "w1 w2 c3 c4 c5 c6 c7 c8 c9 d" << two;
    QTest::newRow("end-between-the-withdrawn") << "w1 w2 c3 d c4 c5 c6 c7 c8 c9" << two;
    QTest::newRow("end-before-the-withdrawn") << "w1 w2 d c3 c4 c5 c6 c7 c8 c9" << two;
    QTest::newRow("written-line-after-the-withdrawn") << "w1 c3 c4 c5 c6 c7 c8 c9 w2 d" << two;
    QTest::newRow("next-batch-told-again") << "w1 w2 c3 d c4 c5 c6 c7 c8 c9 n c1 c2 c3 c4 c5 c6 c7 c8 c9" << nothing;
    QTest::newRow("first-line-in-flight-withdrawn") << "c2 c3 c4 c5 c6 c7 c8 c9 d c1" << nothing;
    QTest::newRow("first-line-in-flight-written-last")
        << "c2 c3 c4 c5 c6 c7 c8 c9 d w1" << QStringLiteral("Not connected: 1 of 9 lines were sent");
    QTest::newRow("two-pages-one-end") << "w1 w2 c3 b:w1 b:c2 d c4 b:c3 c5 b:c4"
                                       << QStringLiteral("Not connected: 1 of 9 lines were sent");
    QTest::newRow("old-lines-after-a-reconnect") << "w1 w2 c3 d C n w1 p c4 c5 c6 c7 c8 c9 n w2 d c3 c4" << two;
    // A line on its way as the user disconnects: the lines before it went,
    // and it may have reached the device.
    QTest::newRow("in-flight-line-at-a-disconnection")
        << "w1 w2 i3 s4 s5 s6 s7 s8 s9 d"
        << QStringLiteral("Not connected: 2 of 9 lines were sent; line 3 may have reached the device");
    QTest::newRow("first-line-in-flight-at-a-disconnection")
        << "i1 s2 s3 s4 s5 s6 s7 s8 s9 d"
        << QStringLiteral("Not connected: 0 of 9 lines were sent; line 1 may have reached the device");
    // Another sender's lone line withdrawn at the same end says nothing over it.
    QTest::newRow("another-senders-lone-line-after-the-cut") << "w1 w2 c3 d c4 c5 c6 c7 c8 c9 l" << two;
}

// A batch cut by a user's disconnection: its withdrawn lines and the
// disconnection reach the window in any order, and the status bar says how
// many lines went, once.
void tst_MainWindowRoad::batchCountWhateverTheOrder()
{
    QFETCH(QString, events);
    QFETCH(QString, told);
    tStubPages stubs({P::Page_HomePage});
    auto window = build(C::AppType_ZarnDataLogger);
    window->show();
    QVERIFY(!C::isSessionConnected());
    const auto disconnected = qScopeGuard([] { C::setSessionConnected(false); });
    QHash<QString, QList<quint64>> batches; // each sender's batches, the current one last
    for (QString event : events.split(' ')) {
        if (event == QLatin1String("d")) {
            C::setSessionConnected(false);
            window->messageCenter()->handleMsg(xMsg::Session_Disconnected, QVariant());
            continue;
        }
        if (event == QLatin1String("C")) {
            C::setSessionConnected(true);
            continue;
        }
        QString sender = QStringLiteral("tester");
        if (event.startsWith(QLatin1String("b:"))) {
            sender = QStringLiteral("second");
            event = event.mid(2);
        }
        QList<quint64>& ids = batches[sender];
        if (ids.isEmpty())
            ids << xTxItem::nextId();
        if (event == QLatin1String("n")) {
            ids << xTxItem::nextId();
            continue;
        }
        if (event == QLatin1String("p")) {
            ids.swapItemsAt(ids.size() - 1, ids.size() - 2);
            continue;
        }
        xTxOutcome o;
        o.item = xTxItem::make(sender, "$PZRN,Q,USER,1\r\n");
        if (event == QLatin1String("l")) {
            o.item.sender = QStringLiteral("tool");
        } else {
            o.item.batchLine = event.mid(1).toInt();
            o.item.batchLines = 9;
            o.item.batch = ids.last();
        }
        if (event.startsWith('w')) {
            o.result = xTxOutcome::Written;
        } else if (event.startsWith('i')) {
            o.result = xTxOutcome::Interrupted;
            o.reason = QLatin1String(xTxOutcome::MayHaveReached);
        } else if (event.startsWith('s')) {
            o.reason = QLatin1String(xTxOutcome::BatchStopped);
        } else {
            o.result = xTxOutcome::NotSent;
            o.reason = QLatin1String(xTxOutcome::Cancelled);
        }
        window->messageCenter()->handleMsg(xMsg::Session_DataTransmit_Outcome, QVariant::fromValue(o));
    }
    QTRY_VERIFY_WITH_TIMEOUT(xqMsgInbox::undeliveredMessages() == 0 && xqMsgInbox::waitingMessages() == 0, kRoadWaitMs);
    QCOMPARE(window->statusBarComponent()->notice()->text(), told);
    window.reset();
}

void tst_MainWindowRoad::linkEndReachesTheStoresAfterItsLines_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("lost");
    QTest::addColumn<bool>("heldAtHub"); // the burst's lines wait for the hub when the link ends
    QTest::newRow("pty") << int(xSimDevice::LinkPty) << true << false;
    QTest::newRow("tcp") << int(xSimDevice::LinkTcp) << true << false;
    QTest::newRow("tcp-user-disconnects") << int(xSimDevice::LinkTcp) << false << false;
    QTest::newRow("tcp-held-at-hub") << int(xSimDevice::LinkTcp) << true << true;
}

// The device sends a burst of GNSS and AIS sentences and closes the link at
// once: the stores are reset after every line of the burst was applied, so
// no store holds anything of it once the window heard of the link's end.
// Held at the hub: the window is busy with the burst's first line until the
// engine has read the rest and reported the link's end, and with each line a
// drain's slice long until the end passed the hub, so the rest of the burst
// still waits for the hub (every message passes it while the log listens
// undeclared) when the connection bar hears of the end.
void tst_MainWindowRoad::linkEndReachesTheStoresAfterItsLines()
{
    QFETCH(int, link);
    QFETCH(bool, heldAtHub);
    std::atomic<bool> ended{false}; // the engine reported the link's end
    bool held = false;
    tStubPages stubs({P::Page_GnssStatus, P::Page_HomePage});
    auto window = build(C::AppType_ZarnDataLogger);
    window->show();
    tBusLog bus(*window);
    xSimDevice device(xSimDevice::T573);
    QVERIFY(tOpenLink(*window, device, link));
    QTRY_VERIFY_WITH_TIMEOUT(window->progressDialog()->isHidden() && !window->agent()->isCommandRunning()
                                 && !xData_NmeaCommon::FtmVER().m_ModelCode.empty(),
                             30000);
    if (heldAtHub) {
        QObject::connect(window->sessionEngine(), &qSessionEngine::disconnected, window->sessionEngine(),
                         [&ended] { ended = true; }, Qt::DirectConnection);
        QObject::connect(window->messageCenter(), &qMessageCenter::signal_SendMsgObject2, window->messageCenter(),
                         [&, endPassed = false](int msg, const QVariant&) mutable {
                             if (msg == xMsg::Session_LinkEnded)
                                 endPassed = true;
                             if (msg != xMsg::Session_DataReceive || endPassed)
                                 return;
                             held = true;
                             // Each line spends a drain's slice: the hub
                             // passes one a turn until the link's end passed.
                             QElapsedTimer busy;
                             busy.start();
                             while (!ended || busy.elapsed() <= xqMsgInbox::kDrainSliceMs)
                                 QThread::yieldCurrentThread();
                         });
    }
    // Written and closed before this thread's loop runs again.
    for (int i = 0; i < 50; ++i) {
        device.sendGnssFix();
        device.sendAisTraffic();
    }
    device.dropLink();
    QTRY_VERIFY_WITH_TIMEOUT(bus.count(xMsg::Session_Disconnected) == 1, kRoadWaitMs);
    // The engine read every line before it reported the end. Once every
    // receiver is through with everything on the road (on a loaded machine
    // that takes seconds), each line was applied and the pages have reset
    // the stores; a line applied after the reset would have left its data.
    QTRY_VERIFY_WITH_TIMEOUT(xqMsgInbox::undeliveredMessages() == 0, 30000);
    QCOMPARE(xData_NmeaCommon::FtmVER().m_ModelCode, std::string());
    for (int system = 0; system <= 6; ++system)
        QVERIFY2(xData_GNSS::satellitesInfo(system).empty(), qPrintable(QString::number(system)));
    QCOMPARE(xData_GNSS::latitude(), xData_GNSS::LatitudeNotAvailable);
    QVERIFY(!xData_AtoN::stationDataExist(xSimDevice::StationMmsi));
    QCOMPARE(held, heldAtHub);
    window.reset();
}

void tst_MainWindowRoad::lostLinkIsExplained_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<bool>("lost"); // the device goes, or the user disconnects
    QTest::newRow("pty-lost") << int(xSimDevice::LinkPty) << true;
    QTest::newRow("tcp-lost") << int(xSimDevice::LinkTcp) << true;
    QTest::newRow("tcp-user-disconnects") << int(xSimDevice::LinkTcp) << false;
}

// The device goes while the AtoN page holds an edit not yet programmed: the
// status bar says the connection was lost (and keeps saying it) and no longer shows the device's
// position and time, and a box names the page whose edit was dropped. A
// disconnect the user asked for says none of it.
void tst_MainWindowRoad::lostLinkIsExplained()
{
    QFETCH(int, link);
    QFETCH(bool, lost);
    m_Seam = tSeam();
    m_Seam.m_Answer = QMessageBox::Ok;
    tStubPages stubs({P::Page_BasicSetting});
    auto window = build(C::AppType_AtoN);
    window->show();
    auto* page = qobject_cast<qwAtoNBasic*>(window->page(P::Page_BasicSetting));
    QVERIFY(page);
    const tBusLog road(*window);
    xSimDevice device(xSimDevice::T573);
    QVERIFY(tOpenLink(*window, device, link));
    QTRY_VERIFY_WITH_TIMEOUT(window->progressDialog()->isHidden() && !window->agent()->isCommandRunning()
                                 && xZarnDeviceInfo::productType() == xZarnDeviceInfo::Product_T57X,
                             30000);
    page->refreshButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(page->stationList()->count() == 2, kRoadWaitMs);
    // The refresh runs on the agent's thread: it has begun only once its
    // last query reached the device (the first went with the connection's).
    // Its station reply would otherwise replace the edit made below.
    QTRY_VERIFY_WITH_TIMEOUT(device.receivedStartingWith("$AIAIQ,CBR").size() == 2, kRoadWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!window->agent()->isCommandRunning(), kRoadWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(repliesShown(road, device, page), 30000);
    device.sendGnssFix();
    const qwStatusBar* status = window->statusBarComponent();
    QTRY_VERIFY_WITH_TIMEOUT(!status->field(qwStatusBar::Utc)->text().isEmpty(), kRoadWaitMs);
    QTest::keyClicks(page->stationEditor()->ui().name, "x");
    QVERIFY(page->hasUnsentEdits());

    if (lost)
        device.dropLink();
    else
        window->sessionConnection()->connectButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), kRoadWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(status->field(qwStatusBar::Utc)->text().isEmpty(), kRoadWaitMs);
    QVERIFY(status->field(qwStatusBar::Position)->text().isEmpty());
    if (!lost) {
        QVERIFY(status->notice()->isHidden());
        QVERIFY(m_Seam.m_Asked.isEmpty());
        window.reset();
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(status->notice()->isVisible(), 30000);
    // Why, in words, after it.
    const QString why = link == xSimDevice::LinkPty ? QStringLiteral("the serial port stopped working")
                                                    : QStringLiteral("the device closed the connection");
    QVERIFY2(status->notice()->text().startsWith(QStringLiteral("Connection lost: ") + why),
             qPrintable(status->notice()->text()));
    QVERIFY2(status->notice()->toolTip().startsWith(QStringLiteral("The connection to the device was lost: ") + why),
             qPrintable(status->notice()->toolTip()));
    QVERIFY(!status->noticeTimer()->isActive()); // kept until the user reconnects or dismisses it
    QTRY_COMPARE_WITH_TIMEOUT(m_Seam.m_Asked.size(), 1, 30000); // the page hears of the end after the bar
    QVERIFY2(m_Seam.m_Asked.first().endsWith(QStringLiteral("were dropped: Basic Setting")),
             qPrintable(m_Seam.m_Asked.first()));
    window.reset();
}

void tst_MainWindowRoad::firmwareToolKeepsTheLostLink_data()
{
    QTest::addColumn<int>("link");
    QTest::addColumn<QString>("prompt"); // before the first connection
    // The connection still waits for the page when the window hears of the end.
    QTest::addColumn<bool>("connectionQueued");
    const QString remote =
        "Enter the device's IP address and port, then press [Connect] button to connect your device.";
    QTest::newRow("pty") << int(xSimDevice::LinkPty)
                         << "Select serial port, then press [Connect] button to connect your device." << false;
    QTest::newRow("tcp") << int(xSimDevice::LinkTcp) << remote << false;
    QTest::newRow("tcp-connection-queued") << int(xSimDevice::LinkTcp) << remote << true;
}

// The firmware upgrade tool has no status bar: its page's guidance says what
// to do with the link the connection bar offers, and after a lost link names
// that link and offers to connect again, the bar still showing it; the next
// connection leaves the loss behind. The loss holds even when the page hears
// of the connection only after the window heard of its end.
void tst_MainWindowRoad::firmwareToolKeepsTheLostLink()
{
    QFETCH(int, link);
    QFETCH(QString, prompt);
    QFETCH(bool, connectionQueued);
    m_Seam = tSeam();
    m_Seam.m_Answer = QMessageBox::Ok;
    auto window = build(C::AppType_FirmwareUpgrade);
    window->show();
    auto* page = qobject_cast<qwFirmwareUpgrade*>(window->page(P::Page_FirmwareUpgrade));
    QVERIFY(page);
    qwSessionConnection* bar = window->sessionConnection();
    const bool serial = link == xSimDevice::LinkPty;
    if (bar->isSerialEnable() != serial)
        bar->toggleButton()->click();
    QCOMPARE(page->guidanceText(), prompt);

    xSimDevice device(xSimDevice::T573);
    std::unique_ptr<tConnectionHeldFromPages> held;
    if (connectionQueued)
        held = std::make_unique<tConnectionHeldFromPages>(*window, device); // it drops the link
    QVERIFY(tOpenLink(*window, device, link));
    if (!connectionQueued)
        QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected(), kRoadWaitMs);
    const QString name = bar->getConnectName();
    tPorts noPorts({}); // the machine lists no serial port, the pulled adapter's neither
    if (!connectionQueued)
        device.dropLink();
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected() && (!held || held->held()), kRoadWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(bar->endsOnRoad(), 0, kRoadWaitMs); // the bar has taken the end in
    const QString lost = QStringLiteral("The connection to %1 was lost.").arg(name);
    const QString offered = lost + QStringLiteral("\nPress [Connect] button to connect again.");
    QTRY_COMPARE_WITH_TIMEOUT(page->guidanceText(), offered, kRoadWaitMs); // the page hears of the end after the bar
    QCOMPARE(bar->isSerialEnable(), serial);
    QCOMPARE(bar->remoteAddress()->isVisible(), !serial);
    // A remote link's Connect does not hang on the serial ports listed.
    QCOMPARE(bar->connectButton()->isEnabled(), !serial);
    // The other kind of link chosen: its own prompt, the loss still told.
    bar->toggleButton()->click();
    QCOMPARE(page->guidanceText(), lost + QLatin1Char('\n') + (serial ? QStringLiteral(
        "Enter the device's IP address and port, then press [Connect] button to connect your device.")
        : QStringLiteral("Select serial port, then press [Connect] button to connect your device.")));
    bar->toggleButton()->click();
    if (serial)
        return;
    bar->connectButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected(), kRoadWaitMs);
    // The page hears of the new link after the bar does.
    QTRY_VERIFY2_WITH_TIMEOUT(!page->guidanceText().contains(QStringLiteral("lost")), qPrintable(page->guidanceText()),
                              kRoadWaitMs);
    window.reset();
}

// The device goes while the receive road is behind (a backlog of lines the
// router has not reached), and the link is opened again at once. The old
// link's end travels behind that backlog; it belongs to the old link: the
// new one starts only after it has reached everyone, and nobody (the agent
// least) takes the new link for closed.
void tst_MainWindowRoad::endOfALinkNeverEndsTheNextOne()
{
    tStubPages stubs;
    auto window = build(C::AppType_ZarnDataLogger);
    window->show();
    xSimDevice device(xSimDevice::K765);
    QVERIFY(tOpenLink(*window, device, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(window->agent()->isConnected() && !window->agent()->isCommandRunning()
                                 && xZarnDeviceInfo::productType() == xZarnDeviceInfo::Product_K765,
                             30000);

    // The router is busy: what reaches it waits.
    QSemaphore gate;
    xqThread::runLater(window->dataRouter(), [&gate] { gate.acquire(); });
    device.sendGnssFix();
    device.dropLink();
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), kRoadWaitMs); // the bar heard the link's end
    tBusLog bus(*window);
    emit window->signal_Msg(xMsg::Session_Connect, QVariant()); // opened again, as a reconnection does
    // Time for an open that does not wait to be made and announced.
    (void)QTest::qWaitFor([&] { return bus.count(xMsg::Session_Connected) > 0; }, 1000);
    gate.release();

    QTRY_VERIFY_WITH_TIMEOUT(window->sessionEngine()->isOpen() && C::isSessionConnected()
                                 && window->agent()->isConnected() && bus.count(xMsg::Session_Disconnected) == 1,
                             kRoadWaitMs);
    const QList<int> ids = bus.ids();
    QVERIFY(ids.indexOf(xMsg::Session_Disconnected) < ids.indexOf(xMsg::Session_Connected));
    QCOMPARE(ids.lastIndexOf(xMsg::Session_Disconnected), ids.indexOf(xMsg::Session_Disconnected));
    // The new link works: the device answers its version query again.
    QTRY_VERIFY_WITH_TIMEOUT(device.receivedStartingWith("$AIAIQ,VER").size() >= 2, kRoadWaitMs);
    window.reset();
}

void tst_MainWindowRoad::nextUnitWaitsForTheLastLinksEnd_data()
{
    // While the bar says it waits: nothing; the user cancels (and connects
    // once the end passed); a reconnection is asked for (the firmware tool
    // does after a restart); Connect is clicked again; the link is closed by
    // hand (the engineering gate, a restart), and connected once the end passed.
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("link");
    QTest::newRow("waits") << "none" << int(xSimDevice::LinkTcp);
    QTest::newRow("waits-serial") << "none" << int(xSimDevice::LinkPty);
    QTest::newRow("cancelled-then-connected") << "cancel" << int(xSimDevice::LinkTcp);
    QTest::newRow("reconnection-asked") << "reconnect" << int(xSimDevice::LinkTcp);
    QTest::newRow("connect-clicked-again") << "again" << int(xSimDevice::LinkPty);
    QTest::newRow("closed-then-connected") << "close" << int(xSimDevice::LinkTcp);
}

// Unit A goes while the router is kept busy (for as long as the test holds
// it, past any wait the bar might give up on), and the user connects unit B,
// which says nothing: the bar says it waits for the last link's end and opens
// nothing until that end passed every store; then Program on B sends none of
// A's settings. A cancelled wait opens nothing; the next Connect does.
void tst_MainWindowRoad::nextUnitWaitsForTheLastLinksEnd()
{
    QFETCH(QString, action);
    QFETCH(int, link);
    const bool connectAfter = action == "cancel" || action == "close";
    tStubPages stubs({P::Page_Configuration});
    auto window = build(C::AppType_ZarnDataLogger);
    window->show();
    auto* k765 = window->findChild<qwAisSetting_K765*>();
    QVERIFY(k765);
    qwSessionConnection* bar = window->sessionConnection();
    xSimDevice first(xSimDevice::K765);
    first.setOwnShipSentence("$AISSD,CALLA,SHIPA NAME,12,13,3,2,0,AI");
    QVERIFY(tOpenLink(*window, first, link));
    QTRY_VERIFY_WITH_TIMEOUT(window->agent()->isConnected() && !window->agent()->isCommandRunning()
                                 && xZarnDeviceInfo::productType() == xZarnDeviceInfo::Product_K765
                                 && xData_AisClassB::ssdReported() && xData_AisClassB::vsdReported(),
                             30000);

    QSemaphore gate;
    xqThread::runLater(window->dataRouter(), [&gate] { gate.acquire(); });
    auto open = qScopeGuard([&gate] { gate.release(); }); // a failed check lets the router go
    first.dropLink();
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected() && bar->endsOnRoad() == 1, kRoadWaitMs);
    xSimDevice second(xSimDevice::K765);
    second.setAnswering(false);
    QVERIFY(second.start(xSimDevice::Link(link)));
    tPorts ports({second.hostPortName()});
    const xSimDevice::State before = second.state();
    tBusLog bus(*window);
    tConnectBar(*bar, second, link);
    // Held until the bar says it waits, or until it opened without waiting.
    QTRY_VERIFY_WITH_TIMEOUT(bar->isWaitingForEnd() || C::isSessionConnected(), 30000);
    const bool told = bar->endWaitNote()->isVisible() && !C::isSessionConnected();
    if (action == "cancel" && told) {
        QCOMPARE(bar->connectButton()->text(), QStringLiteral("Cancel"));
        bar->connectButton()->click();
        QVERIFY(!bar->isWaitingForEnd() && !bar->endWaitNote()->isVisible());
        QCOMPARE(bar->connectButton()->text(), QStringLiteral("   Connect"));
    } else if (action == "reconnect" && told) {
        bar->handleMsg(xMsg::Session_Reconnect, QVariant());
    } else if (action == "again" && told) {
        bar->handleMsg(xMsg::Session_Connect, QVariant());
    } else if (action == "close" && told) {
        bar->handleMsg(xMsg::Session_Diconnect_Manually, QVariant());
        QTRY_VERIFY_WITH_TIMEOUT(!bar->isWaitingForEnd(), kRoadWaitMs);
    }
    open.dismiss();
    gate.release();
    QTRY_VERIFY_WITH_TIMEOUT(bar->endsOnRoad() == 0, kRoadWaitMs);
    if (connectAfter)
        tConnectBar(*bar, second, link);
    QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected() && !second.receivedStartingWith("$AIAIQ,VER").isEmpty(),
                             kRoadWaitMs);

    k765->programButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!k765->isSendingCommands(), 60000);
    // A line of the page's own behind whatever Program sent.
    k765->sendCommand(QStringLiteral("$PZRN,Q,USER,1"), xqWidget::xSendData_NMEA0183);
    QTRY_VERIFY_WITH_TIMEOUT(!second.receivedStartingWith("$PZRN,Q,USER,1*").isEmpty(), kRoadWaitMs);
    QCOMPARE(xSimDevice::differences(before, second.state()), QByteArrayList{});
    QCOMPARE(second.receivedStartingWith("$AISSD") + second.receivedStartingWith("$AIVSD")
                 + second.receivedStartingWith("$PZRN,C"),
             QByteArrayList{});
    QVERIFY(told);
    QCOMPARE(bus.count(xMsg::Session_Connected), 1);
    window.reset();
}

// An import under way when the link goes belongs to that link: while the
// router is kept busy, so that the end takes its time to reach the stores,
// the import hands on none of the file's lines once the end is on the road
// and says it stopped; once the end passed, the stores hold nothing of the
// file (nor of the unit) for the next link.
void tst_MainWindowRoad::importEndsWithItsLink()
{
    tStubPages stubs;
    auto window = tWindow(C::AppType_ZarnDataLogger, C::Brand_Default, &m_Seam);
    qZarnAgent::xIntervals intervals = xWholeRoad::FastIntervals;
    intervals.importMs = 20; // still under way when the link goes
    window->agent()->setIntervals(intervals);
    window->sessionConnection()->autoReconnectBox()->setChecked(false);
    window->show();
    xSimDevice device(xSimDevice::K765);
    QVERIFY(tOpenLink(*window, device, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(window->agent()->isConnected() && !window->agent()->isCommandRunning()
                                 && !window->agent()->isReadingSettings()
                                 && xZarnDeviceInfo::productType() == xZarnDeviceInfo::Product_K765,
                             30000);

    const QByteArray fileLine =
        QByteArray::fromStdString(xNmea0183_ex::appendChecksum("$AISSD,CALLF,FILE NAME,12,13,3,2,0,AI", false));
    const QString path = m_Dir.filePath(QStringLiteral("import-with-link.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (int i = 0; i < 500; ++i)
        QVERIFY(file.write(fileLine + "\r\n") > 0);
    file.close();
    tBusLog bus(*window);
    const auto fileLines = [&] {
        int n = 0;
        for (const QVariant& v : bus.payloads(xMsg::Session_DataReceive))
            n += v.toByteArray().startsWith(fileLine) ? 1 : 0;
        return n;
    };
    window->messageCenter()->handleMsg(xMsg::ImportSetting, path);
    QTRY_VERIFY_WITH_TIMEOUT(window->agent()->isImportRunning() && fileLines() > 0, kRoadWaitMs);

    QSemaphore gate;
    xqThread::runLater(window->dataRouter(), [&gate] { gate.acquire(); });
    auto letGo = qScopeGuard([&gate] { gate.release(); });
    device.dropLink();
    QTRY_VERIFY_WITH_TIMEOUT(bus.count(xMsg::Session_LinkEnded) > 0, kRoadWaitMs);
    // Stopped, or a few ticks' worth of lines handed on since the end.
    const int atEnd = fileLines();
    QTRY_VERIFY_WITH_TIMEOUT(!window->agent()->isImportRunning() || fileLines() >= atEnd + 5, kRoadWaitMs);
    letGo.dismiss();
    gate.release();
    QTRY_VERIFY_WITH_TIMEOUT(!window->agent()->isConnected() && !window->agent()->isImportRunning()
                                 && window->sessionConnection()->endsOnRoad() == 0
                                 && xqMsgInbox::undeliveredMessages() == 0,
                             kRoadWaitMs);

    // No file line on the bus behind the bar's end.
    const QList<int> ids = bus.ids();
    const QList<QVariant> received = bus.payloads(xMsg::Session_DataReceive);
    int afterEnd = 0;
    bool ended = false;
    for (int i = 0, line = 0; i < ids.size(); ++i) {
        if (ids[i] == xMsg::Session_LinkEnded)
            ended = true;
        else if (ids[i] == xMsg::Session_DataReceive && received[line++].toByteArray().startsWith(fileLine) && ended)
            ++afterEnd;
    }
    QCOMPARE(afterEnd, 0);
    const QList<QVariant> notices = bus.payloads(xMsg::MsgBox_AutoClose);
    QVERIFY(!notices.isEmpty());
    QVERIFY2(notices.last().toString().contains(QStringLiteral("the connection was lost")),
             qPrintable(notices.last().toString()));
    QVERIFY(!xData_AisClassB::ssdReported());
    QCOMPARE(QString::fromStdString(xData_AisClassB::callSign()), QString());
    window.reset();
}

void tst_MainWindowRoad::fixedBrandForgetsTheLastUnitsProduct_data()
{
    QTest::addColumn<int>("brand");
    QTest::newRow("sorvan") << int(C::Brand_Sorvan);
    QTest::newRow("brannoc") << int(C::Brand_Brannoc);
}

// Brands 1 and 2 keep the window's title and tabs over a link's end, not the
// unit's product: a silent R310 after a K765 gets none of the K765 page's
// status queries.
void tst_MainWindowRoad::fixedBrandForgetsTheLastUnitsProduct()
{
    QFETCH(int, brand);
    tStubPages stubs({P::Page_Configuration});
    auto window = tWindow(C::AppType_AisClassB, brand, &m_Seam);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    window->show();
    auto* k765 = window->findChild<qwAisSetting_K765*>();
    QVERIFY(k765);
    xSimDevice first(xSimDevice::K765);
    QVERIFY(tOpenLink(*window, first, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(window->agent()->isConnected() && !window->agent()->isCommandRunning()
                                 && xZarnDeviceInfo::productType() == xZarnDeviceInfo::Product_K765,
                             30000);
    first.dropLink();
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), kRoadWaitMs);
    xSimDevice second(xSimDevice::R310);
    second.setAnswering(false);
    QVERIFY(tOpenLink(*window, second, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected() && !second.receivedStartingWith("$AIAIQ,VER").isEmpty(),
                             kRoadWaitMs);

    // A poll's worth of ticks (one may be skipped once), then a line of the
    // page's own behind them.
    for (int i = 0; i <= xSettingsPoll::QueryEvery; ++i)
        k765->pollTick();
    k765->sendCommand(QStringLiteral("$PZRN,Q,USER,1"), xqWidget::xSendData_NMEA0183);
    QTRY_VERIFY_WITH_TIMEOUT(!second.receivedStartingWith("$PZRN,Q,USER,1*").isEmpty(), kRoadWaitMs);
    QCOMPARE(second.receivedStartingWith("$PZRN,Q,USER,8117"), QByteArrayList{});
    window.reset();
}

void tst_MainWindowRoad::alarmsEndWithTheirUnit_data()
{
    QTest::addColumn<int>("link");
    QTest::newRow("tcp") << int(xSimDevice::LinkTcp);
    QTest::newRow("serial") << int(xSimDevice::LinkPty);
}

// Unit A reports alarm 7 active and goes; unit B reports alarm 7 without its
// condition: the Diagnostics page shows nothing of A's for it.
void tst_MainWindowRoad::alarmsEndWithTheirUnit()
{
    QFETCH(int, link);
    tStubPages stubs({P::Page_Diagnostics});
    auto window = build(C::AppType_ZarnDataLogger);
    window->show();
    auto* page = window->findChild<qwDiagnostics*>();
    QVERIFY(page);
    xSimDevice first(xSimDevice::K765);
    QVERIFY(tOpenLink(*window, first, link));
    QTRY_VERIFY_WITH_TIMEOUT(window->agent()->isConnected() && !window->agent()->isCommandRunning(), 30000);
    first.sendAlarm(7, true, "Direct synchronisation");
    QTRY_COMPARE_WITH_TIMEOUT(page->alarmRow(7)->condition(), 'A', kRoadWaitMs);
    first.dropLink();
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected() && window->sessionConnection()->endsOnRoad() == 0, kRoadWaitMs);

    xSimDevice second(xSimDevice::K765);
    QVERIFY(tOpenLink(*window, second, link));
    QTRY_VERIFY_WITH_TIMEOUT(window->agent()->isConnected() && !window->agent()->isCommandRunning(), 30000);
    second.sendSentence("$AIALR,130000.00,007,,V,");
    // A report of B's behind it, to know it was taken.
    second.sendAlarm(1, false, "Tx status");
    QTRY_COMPARE_WITH_TIMEOUT(page->alarmRow(1)->condition(), 'V', kRoadWaitMs);
    QVERIFY(page->alarmRow(7)->condition() != 'A');
    window.reset();
}

// A reconnection asked for while the link is open (the firmware tool asks
// after the device restarted, the timer may tick late) leaves it alone: the
// link is not closed, nothing it holds is dropped.
void tst_MainWindowRoad::reconnectionLeavesAnOpenLinkAlone()
{
    tStubPages stubs;
    auto window = build(C::AppType_ZarnDataLogger);
    window->show();
    xSimDevice device(xSimDevice::K765);
    QVERIFY(tOpenLink(*window, device, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(window->agent()->isConnected() && !window->agent()->isCommandRunning(), 30000);
    tBusLog bus(*window);
    emit window->signal_Msg(xMsg::Session_Reconnect, QVariant());
    emit window->signal_Msg(xMsg::Update_UI, QStringLiteral("behind-marker")); // behind it
    QTRY_VERIFY_WITH_TIMEOUT(bus.payloads(xMsg::Update_UI).contains(QStringLiteral("behind-marker")), kRoadWaitMs);
    const xTxItem marker = xTxItem::make(QStringLiteral("test"), "$PZRN,Q,USER,1\r\n");
    emit window->signal_Msg(xMsg::Send_NMEA0183_Data, QVariant::fromValue(marker));
    QTRY_VERIFY_WITH_TIMEOUT(!device.receivedStartingWith("$PZRN,Q,USER,1").isEmpty(), kRoadWaitMs);
    QCOMPARE(bus.count(xMsg::Session_Connect), 0);
    QCOMPARE(bus.count(xMsg::Session_Close), 0);
    QCOMPARE(bus.count(xMsg::Session_Disconnected), 0);
    QVERIFY(window->sessionEngine()->isOpen() && C::isSessionConnected());
    window.reset();
}

// The receive road runs on the worker threads: what the device writes is cut
// into lines by the session engine and parsed by the parser stage while the
// GUI thread takes no event at all (a long redraw), so long as nothing the
// engine sent before them waits for the window.
void tst_MainWindowRoad::linesReachTheParserWhileTheWindowIsBusy()
{
    tStubPages stubs({P::Page_GnssStatus, P::Page_HomePage});
    auto window = build(C::AppType_ZarnDataLogger);
    window->show();
    tParsedCounter counter;
    window->addMessageBox(&counter);
    xSimDevice device(xSimDevice::T573);
    QVERIFY(tOpenLink(*window, device, xSimDevice::LinkPty));
    QTRY_VERIFY_WITH_TIMEOUT(window->progressDialog()->isHidden() && !window->agent()->isCommandRunning()
                                 && !xData_NmeaCommon::FtmVER().m_ModelCode.empty(),
                             30000);
    // Nothing of the engine's waits for the hub: an item's outcome, which the
    // window follows, passes the hub first and the engine's later lines
    // behind it, in order.
    QTRY_VERIFY_WITH_TIMEOUT(!window->sessionConnection()->isQueryingVersion()
                                 && window->sessionEngine()->txPending() == 0 && xqMsgInbox::waitingMessages() == 0,
                             kRoadWaitMs);
    counter.m_Parsed.acquire(counter.m_Parsed.available());
    // Written to the pty at once; from here on this thread only waits.
    device.sendGnssFix();
    device.sendGnssFix();
    QVERIFY(counter.m_Parsed.tryAcquire(10, kRoadWaitMs));
    window.reset(); // its engines end their threads before the counter goes
}

QTEST_MAIN(tst_MainWindowRoad)
#include "tst_MainWindowRoad.moc"
