#include "tWiFiRig.h"

#include "core/xMsg.h"
#include "core/xqWiFiStageTimers.h"
#include "model/wifi/tstStageTimers.h"
#include "support/xLogCapture.h"
#include "support/xModalAnswers.h"
#include "tools/wifi/qwWiFi.h"
#include "tools/wifi/qwWiFi_Module_ConJing.h"
#include "tools/wifi/qwWiFi_Module_NINA.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/views/xqMyTabBar.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "wifi/xWiFiStageMachine.h"
#include "wifi/xWiFi_Module_NINA.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>


namespace {
using M = xWiFiStageMachine;
using NINA = xWiFi_Module_NINA;
const QString kBridgeOn = QString::fromStdString(M::bridgeOnSentence());
const QString kBridgeOff = QString::fromStdString(M::bridgeOffSentence());

void ninaDefaults()
{
    NINA::setApSsid("RIZ-ErAz");
    NINA::setApPassphrase({});
    NINA::setApChannel(1);
    NINA::setPort(3333);
    NINA::setStatusFlag(1);
    NINA::setFirmwareVersion({});
}
} // namespace

class tst_qwWiFi : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void modeButtonsAndConsole_data();
    void modeButtonsAndConsole();
    void sendOnlyWithACommand_data();
    void sendOnlyWithACommand();
    void noticeSaysWhetherADeviceIsConnected();
    void readTrigger_data();
    void readTrigger();
    void linesGoToTheAnnouncedModule_data();
    void linesGoToTheAnnouncedModule();
    void consoleKeepsTheLatestLines();
    void appTypeShowsConsole_data();
    void appTypeShowsConsole();
    void timeOutSwitchesTheBridgeOffBeforeItsBox();
    void modulePageResetsWhenNoSessionIsUp_data();
    void modulePageResetsWhenNoSessionIsUp();
    void endToEnd_data();
    void endToEnd();
    void readAfterTheLinkDroppedEndsOnce();
    void readOnThePageTimers();

private:
    QTemporaryDir m_Dir;
    QString m_PreviousDir;
};

void tst_qwWiFi::init()
{
    QVERIFY(m_Dir.isValid());
    m_PreviousDir = QDir::currentPath();
    QDir::setCurrent(m_Dir.path());
    tConfigure(xZarnAppConfig::AppType_ZarnDataLogger, 0);
    ninaDefaults();
}

void tst_qwWiFi::cleanup()
{
    QDir::setCurrent(m_PreviousDir);
}

// --- the page on its own ------------------------------------------------------------

void tst_qwWiFi::modeButtonsAndConsole_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("console");
    QTest::addColumn<QString>("secret");

    QTest::newRow("command-mode") << "command" << QString()
                                  << QStringList{"57 $PZRN,C,DBG,163,1,,,,,,*11\r\n", "84 1"}
                                  << "$PZRN,C,DBG,163,1,,,,,,*11" << QString();
    QTest::newRow("data-mode") << "data" << QString() << QStringList{"57 $PDBG,163,0,,,,,,*15\r\n", "84 0"}
                               << "$PDBG,163,0,,,,,,*15" << QString();
    QTest::newRow("typed-status-query") << "send" << "AT+UWSSTAT" << QStringList{"57 AT+UWSSTAT\r\n"}
                                        << "AT+UWSSTAT" << QString();
    QTest::newRow("empty-box-sends-nothing") << "send" << QString() << QStringList{} << QString() << QString();
    QTest::newRow("blanks-go-as-typed") << "send" << "AT+UWSC=0,2,\" My  Quay \""
                                        << QStringList{"57 AT+UWSC=0,2,\" My  Quay \"\r\n"}
                                        << "AT+UWSC=0,2,\" My Quay \"" << QString();
    QTest::newRow("typed-passphrase-unechoed") << "send" << "AT+UWAPC=0,8,\"harbour pass 1\""
                                               << QStringList{"58 AT+UWAPC=0,8,\"harbour pass 1\"\r\n"}
                                               << "AT+UWAPC=0,8,[masked]" << "harbour pass 1";
    QTest::newRow("typed-psk-any-case") << "send" << "at+psk=0,dock7secret" << QStringList{"58 at+psk=0,dock7secret\r\n"}
                                        << "at+psk=0,[masked]" << "dock7secret";
    // A NUL would cut the command at the module: nothing goes, the user is
    // told, the console says why and the box keeps the line.
    const QString withNul = QStringLiteral("AT+UWSC=0,2,\"a") + QChar(0) + QStringLiteral("b\"");
    const QString nulReason = QStringLiteral("(it holds a control character (byte 0x00 at position 15): a module "
                                             "command cannot carry it)");
    QTest::newRow("typed-nul-refused")
        << "send" << withNul
        << QStringList{QStringLiteral("%1 Send command failed: AT+UWSC=0,2,\"a %2").arg(xMsg::MsgBox_AutoClose).arg(nulReason)}
        << QStringLiteral("Send command failed: %1 %2").arg(withNul, nulReason) << QString();
    // A ConJing module refuses CR LF: typed lines end in LF alone.
    QTest::newRow("conjing-typed-query") << "send-conjing" << "AT+PSK=?" << QStringList{"57 AT+PSK=?\n"}
                                         << "AT+PSK=?" << QString();
    QTest::newRow("conjing-typed-psk") << "send-conjing" << "AT+PSK=0,dock7secret"
                                       << QStringList{"58 AT+PSK=0,dock7secret\n"} << "AT+PSK=0,[masked]"
                                       << "dock7secret";
}

void tst_qwWiFi::modeButtonsAndConsole()
{
    QFETCH(QString, action);
    QFETCH(QString, typed);
    QFETCH(QStringList, sent);
    QFETCH(QString, console);
    QFETCH(QString, secret);
    tManualTimers manual;
    qwWiFi page;
    tSent out(&page);
    page.commandBox()->setText(typed);
    if (action == "send-conjing") {
        page.slotMsgFromParent(xMsg::Update_WiFi_Tab, 1); // the page is closed: no read starts
        action = "send";
    }
    if (action == "command")
        page.commandModeButton()->click();
    else if (action == "data")
        page.dataModeButton()->click();
    else
        page.sendButton()->click();
    QCOMPARE(out.m_Lines, sent);
    QCOMPARE(page.console()->toPlainText(), console);
    if (!secret.isEmpty())
        QVERIFY(!page.console()->toPlainText().contains(secret));
    // The box keeps its text; "Clear" empties the console and nothing else.
    QCOMPARE(page.commandBox()->text(), typed);
    page.clearButton()->click();
    QCOMPARE(page.console()->toPlainText(), QString());
    QCOMPARE(out.m_Lines, sent);
}

void tst_qwWiFi::sendOnlyWithACommand_data()
{
    QTest::addColumn<QString>("typed"); // key by key; '\b' is Backspace
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("untouched") << "" << "" << QStringList{};
    QTest::newRow("typed-and-erased") << "AT\b\b" << "" << QStringList{};
    QTest::newRow("typed") << "AT" << "" << QStringList{"57 AT\r\n"};
    QTest::newRow("erased-and-typed-again") << "A\bAT" << "" << QStringList{"57 AT\r\n"};
    QTest::newRow("pasted") << "" << "AT+UWSSTAT" << QStringList{"57 AT+UWSSTAT\r\n"};
    QTest::newRow("pasted-with-nul")
        << "" << QStringLiteral("AT+UWSC=0,2,\"a") + QChar(0) + QStringLiteral("b\"")
        << QStringList{QStringLiteral("%1 Send command failed: AT+UWSC=0,2,\"a (it holds a control character (byte "
                                      "0x00 at position 15): a module command cannot carry it)")
                           .arg(xMsg::MsgBox_AutoClose)};
}

// With the box empty Send is not offered, and says why; with a command in
// it, Send takes it.
void tst_qwWiFi::sendOnlyWithACommand()
{
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QStringList, sent);
    tManualTimers manual;
    qwWiFi page;
    tSent out(&page);
    for (const QChar c : typed) {
        if (c == QLatin1Char('\b'))
            QTest::keyClick(page.commandBox(), Qt::Key_Backspace);
        else
            QTest::keyClicks(page.commandBox(), QString(c));
    }
    if (!pasted.isEmpty()) {
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(page.commandBox(), Qt::Key_V, Qt::ControlModifier);
    }
    const bool empty = page.commandBox()->text().isEmpty();
    QCOMPARE(page.sendButton()->isEnabled(), !empty);
    QCOMPARE(page.sendButton()->toolTip().isEmpty(), !empty);
    page.sendButton()->click();
    QCOMPARE(out.m_Lines, sent);
}

// With no device the notice page says so, not that a device is powered by USB.
void tst_qwWiFi::noticeSaysWhetherADeviceIsConnected()
{
    const QString noDevice = QStringLiteral("No device is connected. Connect a device to configure its Wi-Fi module.");
    const QString usbOnly = QStringLiteral(
        "The device is powered by USB only, please connect with 12/24 VDC before configure Wi-Fi setting.");
    xZarnAppConfig::setSessionConnected(false);
    tManualTimers manual;
    qwWiFi page;
    QCOMPARE(page.noticeShown(), noDevice);
    xZarnAppConfig::setSessionConnected(true);
    page.slotMsgFromParent(xMsg::Session_Connected, QVariant());
    page.slotMsgFromParent(xMsg::Update_WiFi_Tab, 0);
    QCOMPARE(page.moduleTabs()->currentIndex(), int(qwWiFi::TabDefault));
    QCOMPARE(page.noticeShown(), usbOnly);
    xZarnAppConfig::setSessionConnected(false);
    page.slotMsgFromParent(xMsg::Session_Disconnected, QVariant());
    QCOMPARE(page.noticeShown(), noDevice);
}

// Script words: a number announces that module kind, "open"/"close" select and
// leave the page, "disc" ends the session. reads: the reads started, in order
// (N NINA, C ConJing).
void tst_qwWiFi::readTrigger_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("reads");
    QTest::addColumn<int>("tab");

    QTest::newRow("announced-while-closed") << "2" << "" << int(qwWiFi::TabNINA);
    QTest::newRow("opened-after-the-announcement") << "2 open" << "N" << int(qwWiFi::TabNINA);
    QTest::newRow("reopened-reads-no-more") << "2 open close open" << "N" << int(qwWiFi::TabNINA);
    QTest::newRow("announced-while-open") << "open 2" << "N" << int(qwWiFi::TabNINA);
    QTest::newRow("each-change-of-kind-rearms") << "open 2 1 2" << "NCN" << int(qwWiFi::TabNINA);
    QTest::newRow("same-kind-twice-one-read") << "open 2 2" << "N" << int(qwWiFi::TabNINA);
    QTest::newRow("conjing") << "1 open" << "C" << int(qwWiFi::TabConJing);
    QTest::newRow("unpowered-notice") << "open 0" << "" << int(qwWiFi::TabDefault);
    QTest::newRow("no-module-notice") << "open -1" << "" << int(qwWiFi::TabDefault);
    QTest::newRow("unknown-kind-notice") << "open 5" << "" << int(qwWiFi::TabDefault);
    QTest::newRow("module-lost-notice") << "open 2 -1" << "N" << int(qwWiFi::TabDefault);
    QTest::newRow("disconnect-forgets-the-kind") << "2 disc open" << "" << int(qwWiFi::TabDefault);
    QTest::newRow("next-session-reads-again") << "open 2 disc 2" << "NN" << int(qwWiFi::TabNINA);
    QTest::newRow("next-session-same-kind-closed") << "2 open disc close 2 open" << "NN" << int(qwWiFi::TabNINA);
}

void tst_qwWiFi::readTrigger()
{
    QFETCH(QString, script);
    QFETCH(QString, reads);
    QFETCH(int, tab);
    tManualTimers manual;
    qwWiFi page;
    tSent out(&page);
    QString started;
    int nina = 0;
    int conJing = 0;
    int disconnects = 0;
    for (const QString& word : script.split(' ')) {
        if (word == "open" || word == "close") {
            page.setCurrentWidget(word == "open");
        } else if (word == "disc") {
            ++disconnects;
            page.slotMsgFromParent(xMsg::Session_Disconnected, QVariant());
        } else {
            page.slotMsgFromParent(xMsg::Update_WiFi_Tab, word.toInt());
        }
        if (timersOf(page.ninaPage()).m_Runs > nina)
            started += 'N';
        if (timersOf(page.conJingPage()).m_Runs > conJing)
            started += 'C';
        nina = timersOf(page.ninaPage()).m_Runs;
        conJing = timersOf(page.conJingPage()).m_Runs;
    }
    QCOMPARE(started, reads);
    QCOMPARE(page.moduleTabs()->currentIndex(), tab);
    // Every end of a session stops the forwarding of lines.
    QCOMPARE(out.m_Lines.count("84 0"), disconnects);
}

void tst_qwWiFi::linesGoToTheAnnouncedModule_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("clickedTab");
    QTest::addColumn<QString>("reached");

    QTest::newRow("nina") << 2 << -1 << "N";
    QTest::newRow("conjing") << 1 << -1 << "C";
    QTest::newRow("nina-while-conjing-tab-shown") << 2 << int(qwWiFi::TabConJing) << "N";
    QTest::newRow("no-module-logged-only") << -1 << -1 << "";
    QTest::newRow("unpowered-logged-only") << 0 << -1 << "";
    QTest::newRow("unknown-kind-logged-only") << 7 << int(qwWiFi::TabNINA) << "";
}

void tst_qwWiFi::linesGoToTheAnnouncedModule()
{
    QFETCH(int, kind);
    QFETCH(int, clickedTab);
    QFETCH(QString, reached);
    tManualTimers manual;
    qwWiFi page;
    page.slotMsgFromParent(xMsg::Update_WiFi_Tab, kind);
    if (clickedTab >= 0)
        page.moduleTabs()->setCurrentIndex(clickedTab);
    // Each module's result code confirms command mode to the machine that reads it.
    page.slotMsgFromParent(xMsg::Update_AT_Command, QByteArray("OK\r\n"));
    page.slotMsgFromParent(xMsg::Update_AT_Command, QByteArray("+ok\r\n"));
    QString got;
    if (page.ninaPage()->machine().moduleMode() == M::CommandMode)
        got += 'N';
    if (page.conJingPage()->machine().moduleMode() == M::CommandMode)
        got += 'C';
    QCOMPARE(got, reached);
    // Every forwarded line is logged, a passphrase masked.
    page.slotMsgFromParent(xMsg::Update_AT_Command, QByteArray("+UWAPC:0,8,\"harbour pass 1\"\r\n"));
    QCOMPARE(page.console()->toPlainText(), QString("OK\n+ok\n+UWAPC:0,8,[masked]"));
}

void tst_qwWiFi::consoleKeepsTheLatestLines()
{
    tManualTimers manual;
    qwWiFi page;
    const int lines = qwWiFi::ConsoleLineLimit + 5;
    for (int i = 1; i <= lines; ++i)
        page.slotMsgFromParent(xMsg::Update_AT_Command, QByteArray("line ") + QByteArray::number(i) + "\r\n");
    const QTextDocument* doc = page.console()->document();
    QCOMPARE(doc->blockCount(), qwWiFi::ConsoleLineLimit);
    QCOMPARE(doc->firstBlock().text(), QString("line 6"));
    QCOMPARE(doc->lastBlock().text(), QString("line %1").arg(lines));
}

void tst_qwWiFi::appTypeShowsConsole_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<bool>("console");
    QTest::newRow("configuration") << int(xZarnAppConfig::AppType_Configuration) << false;
    QTest::newRow("type-3") << 3 << false;
    QTest::newRow("datalogger") << int(xZarnAppConfig::AppType_ZarnDataLogger) << true;
}

void tst_qwWiFi::appTypeShowsConsole()
{
    QFETCH(int, appType);
    QFETCH(bool, console);
    tConfigure(appType, 0);
    tManualTimers manual;
    qwWiFi page;
    for (QWidget* w : std::initializer_list<QWidget*>{page.console(), page.commandModeButton(), page.dataModeButton(),
                                                      page.commandBox(), page.sendButton(), page.clearButton()})
        QCOMPARE(w->isVisibleTo(&page), console);
    QCOMPARE(page.moduleTabs()->tabBar()->isVisibleTo(&page), console);
    QCOMPARE(page.ninaPage()->messagePane()->isVisibleTo(page.ninaPage()), console);
    page.slotMsgFromParent(xMsg::Update_AppType, int(xZarnAppConfig::AppType_ZarnDataLogger));
    QVERIFY(page.moduleTabs()->tabBar()->isVisibleTo(&page));
}

// A module that never confirms command mode: the run time-out switches the
// device back to data mode and stops the forwarding before its box; a session
// that ends while the box is up releases the guard too, and the next read
// runs.
void tst_qwWiFi::timeOutSwitchesTheBridgeOffBeforeItsBox()
{
    tManualTimers manual;
    qwWiFi page;
    qwWiFi_Module_NINA* nina = page.ninaPage();
    tSent out(nina);
    QStringList beforeBox;
    QStringList boxes;
    QString paneAtBox;
    xqMessageBox::setAnswerer([&](xqMessageBox& box) {
        boxes << box.windowTitle() + ": " + box.text();
        beforeBox = out.m_Lines;
        paneAtBox = nina->messagePane()->toPlainText();
        page.slotMsgFromParent(xMsg::Session_Disconnected, QVariant());
        return int(QMessageBox::Ok);
    });
    page.setCurrentWidget(true);
    page.slotMsgFromParent(xMsg::Update_WiFi_Tab, 2);
    tCountingTimers& timers = timersOf(nina);
    QCOMPARE(timers.m_Runs, 1);
    int ticks = 0;
    while (timers.isActive() && ticks < 200) {
        timers.advance(nina->machine());
        ++ticks;
    }
    xqMessageBox::setAnswerer({});

    QCOMPARE(ticks, 120); // 60 s of 500 ms ticks
    QCOMPARE(boxes, QStringList{"Information: Timeout!"});
    // The bridge-on went out every 8 ticks, each failed try with a bridge-off.
    QCOMPARE(beforeBox.count("57 " + kBridgeOn), 15);
    const int lastOn = beforeBox.lastIndexOf("57 " + kBridgeOn);
    const QStringList tail = beforeBox.mid(lastOn + 1);
    QVERIFY2(tail.contains("57 " + kBridgeOff) && tail.indexOf("84 0") > tail.indexOf("57 " + kBridgeOff)
                 && tail.contains("66 "),
             qPrintable(tail.join(" | ")));
    QCOMPARE(paneAtBox, QString("Timeout!"));
    QVERIFY(!nina->machine().isGuardHeld());
    QCOMPARE(nina->readInProgress(), 0);

    // The next session's read takes the guard at its first tick.
    page.slotMsgFromParent(xMsg::Update_WiFi_Tab, 2);
    QCOMPARE(timers.m_Runs, 2);
    timers.advance(nina->machine());
    QVERIFY(nina->machine().isGuardHeld());
    QCOMPARE(nina->machine().stages().front(), M::xCmd_SwitchToCommandMode);
}

void tst_qwWiFi::modulePageResetsWhenNoSessionIsUp_data()
{
    QTest::addColumn<bool>("conJing");
    QTest::addColumn<bool>("connectedAgain");
    QTest::newRow("nina") << false << false;
    QTest::newRow("nina-connected-again") << false << true;
    QTest::newRow("conjing") << true << false;
    QTest::newRow("conjing-connected-again") << true << true;
}

// A module page hears of the end of a session itself: a run under way stops
// and its guard is free, unless another session is up by then.
void tst_qwWiFi::modulePageResetsWhenNoSessionIsUp()
{
    QFETCH(bool, conJing);
    QFETCH(bool, connectedAgain);
    tManualTimers manual;
    std::unique_ptr<qwWiFi_ModulePage> page;
    if (conJing)
        page = std::make_unique<qwWiFi_Module_ConJing>();
    else
        page = std::make_unique<qwWiFi_Module_NINA>();
    page->handle_btnRead();
    tCountingTimers& timers = timersOf(page.get());
    timers.advance(page->machine());
    QVERIFY(page->machine().isGuardHeld());
    xZarnAppConfig::setSessionConnected(connectedAgain);
    page->slotMsgFromParent(xMsg::Session_Disconnected, QVariant());
    xZarnAppConfig::setSessionConnected(false);
    QCOMPARE(page->machine().isGuardHeld(), connectedAgain);
    QCOMPARE(timers.isActive(), connectedAgain);
}

// --- end to end -----------------------------------------------------------------------

void tst_qwWiFi::endToEnd_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

// The console bridges, sends typed commands and logs the replies; the NINA
// read announced by the settings pages fills the model, and its failed lines
// are counted; a write run keeps a passphrase with its blanks and shows it
// nowhere in clear.
void tst_qwWiFi::endToEnd()
{
    QFETCH(xSimDevice::Link, link);
    xLogCapture log;
    xModalAnswers modal;
    tWiFiRig rig;
    QVERIFY(rig.connect(link));
    rig.window->setCurrentPageIndex(xPageRegistry::Page_WiFi);
    QTRY_VERIFY(rig.page->isCurrentWidget());
    xSimWiFiModule& module = *rig.device.wifiModule();

    // Console: command mode, a status query and a typed passphrase, data mode.
    rig.page->commandModeButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(rig.device.isBridged(), 10000);
    rig.page->commandBox()->setText("AT+UWSSTAT");
    rig.page->sendButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(rig.page->console()->toPlainText().contains("+UWSSTAT:3,0"), 10000);
    rig.page->commandBox()->setText("AT+UWAPC=0,8,\"typed pass 2\"");
    rig.page->sendButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(module.setting("ap.8"), QByteArray("typed pass 2"), 10000);
    const int receivedBefore = rig.bus->count(xMsg::Session_DataReceive);
    rig.page->dataModeButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!rig.device.isBridged(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(hasText(rig.bus->payloads(xMsg::Session_DataReceive).mid(receivedBefore), "$GPRMC"),
                             10000);
    QCOMPARE(rig.bus->payloads(xMsg::Set_WiFi_BridgeMode), (QList<QVariant>{1, 0}));

    // The settings page announces the NINA module: the read starts at once
    // (the page is open), one line answered with ERROR and one never.
    module.setSetting("ap.2", "Quay 9");
    module.setReply("AT+UDSC=1", {"ERROR"});
    module.setReply("AT+UWCFG=0", {});
    rig.begin();
    rig.window->messageCenter()->handleMsg(xMsg::Update_WiFi_Tab, 2);
    QTRY_COMPARE(timersOf(rig.nina).m_Runs, 1);
    QVERIFY(rig.run());
    QCOMPARE(QByteArray::fromStdString(NINA::apSsid()), QByteArray("Quay 9"));
    QCOMPARE(QByteArray::fromStdString(NINA::apMac()), QByteArray("D4:CA:6E:12:34:56"));
    QCOMPARE(QByteArray::fromStdString(NINA::firmwareVersion()), QByteArray(xSimWiFiModule::NinaVersion));
    const QString readFailures =
        QStringLiteral("2 of 10 commands failed: \"AT+UDSC=1\" refused, \"AT+UWCFG=0\" not answered");
    QCOMPARE(rig.nina->messagePane()->toPlainText(), readFailures);
    QVERIFY(!rig.device.isBridged());
    QCOMPARE(rig.bus->payloads(xMsg::Set_WiFi_BridgeMode).last(), QVariant(0));
    // The closing text may still wait in the hub's inbox when the run is over.
    QTRY_COMPARE(rig.bus->payloads(xMsg::Update_ProgressDialogText).last().toString(), QString());

    // A write run with a passphrase: one line refused, and nothing after it
    // goes (the store least of all), so the module keeps what it kept; the
    // box names the line, then the settings are read back.
    module.setReply("AT+UWAPC=0,4,6", {"ERROR"});
    rig.begin();
    rig.nina->runCommands(M::WriteRun, qwWiFi_ModulePage::runTitle("Program"),
                          {"AT+UWAPC=0,8,\"harbour pass 1\"", "AT+UWAPC=0,4,6", "AT&W", "AT+CPWROFF"});
    QVERIFY(rig.run());
    QCOMPARE(module.setting("ap.8"), QByteArray("harbour pass 1"));
    QCOMPARE(module.storedSetting("ap.8"), QByteArray());
    const QString stopped = QStringLiteral("The module refused \"AT+UWAPC=0,4,6\": nothing after it was sent, and "
                                           "the settings were not stored.");
    QCOMPARE(modal.m_Boxes, QStringList{stopped});
    QCOMPARE(timersOf(rig.nina).m_Runs, 3);
    QCOMPARE(rig.nina->messagePane()->toPlainText(), readFailures + "\n" + stopped + "\n" + readFailures);

    // No passphrase in clear: not in the debug log, the consoles' echo
    // (Send_NMEA0183_Data), the forwarded lines' log or the pane.
    for (const char* secret : {"harbour pass 1", "typed pass 2"}) {
        QVERIFY2(!log.lines().join('\n').contains(secret), secret);
        QVERIFY2(!hasText(rig.bus->payloads(xMsg::Send_NMEA0183_Data), secret), secret);
        QVERIFY2(!rig.page->console()->toPlainText().contains(secret), secret);
        QVERIFY2(hasText(rig.bus->payloads(xMsg::Send_NMEA0183_Data_WithoutPromptInConsole), secret), secret);
    }
}

// In the engineering window, after the device dropped: one click on Read
// ends the run once, with one message, the window's (there is no link); no
// box worded for anything else, and nothing more sent after the bridge-off
// the ended run sent last.
void tst_qwWiFi::readAfterTheLinkDroppedEndsOnce()
{
    xModalAnswers modal;
    tWiFiRig rig;
    QVERIFY(rig.connect(xSimDevice::LinkPty));
    rig.window->setCurrentPageIndex(xPageRegistry::Page_WiFi);
    int ends = 0; // handled by the NINA page before this counts it
    connect(rig.nina, &xqWidget::signalMsgToChild, rig.nina,
            [&](int msg, const QVariant&) { ends += msg == xMsg::Session_Disconnected; });
    rig.device.dropLink();
    QTRY_VERIFY_WITH_TIMEOUT(ends > 0, 15000);
    const int before = rig.pageSends();
    // The lines the page sends from the click on, and those whose outcome the
    // page itself has handled: the next tick waits for those. The bus sees an
    // outcome before the page does, so its count would let ticks run ahead
    // of what the page knows, which its real timers, 500 ms apart, never do.
    QSet<quint64> sentIds;
    QSet<quint64> heard;
    connect(rig.nina, &xqWidget::signalMsgToParent, rig.nina, [&](int msg, const QVariant& var) {
        if (msg == xMsg::Send_NMEA0183_Data || msg == xMsg::Send_NMEA0183_Data_WithoutPromptInConsole)
            sentIds << xTxItem::fromPayload(var).id;
    });
    connect(rig.nina, &xqWidget::signalMsgToChild, rig.nina, [&](int msg, const QVariant& var) {
        if (msg == xMsg::Session_DataTransmit_Outcome && sentIds.contains(var.value<xTxOutcome>().item.id))
            heard << var.value<xTxOutcome>().item.id;
    });
    const auto allHeard = [&] { return heard.size() == sentIds.size(); };
    rig.nina->readButton()->click();
    tCountingTimers& timers = timersOf(rig.nina);
    for (int t = 0; t < 200 && timers.isActive(); ++t) {
        QVERIFY(QTest::qWaitFor(allHeard, 15000));
        timers.advance(rig.nina->machine());
    }
    QVERIFY(!timers.isActive());
    // The refusals of the bridge-on and of the bridge-off have reached the
    // page: with its timers idle and no link, nothing else can make it send.
    QVERIFY(QTest::qWaitFor(allHeard, 15000));
    const QString told = QStringLiteral("The module was not read: there is no link to the device");
    QVERIFY2(modal.m_Boxes.filter(QStringLiteral("module")).isEmpty(), qPrintable(modal.m_Boxes.join('|')));
    QCOMPARE(rig.nina->messagePane()->toPlainText().count(told), 1);
    QCOMPARE(rig.pageSends() - before, 2);
    QVERIFY(!rig.nina->machine().isRunning());
}

// The page's own timers drive the read (a 1 s tick, so a reply has three
// seconds before its line is given up).
void tst_qwWiFi::readOnThePageTimers()
{
    qwWiFi_ModulePage::timersFactory() = [] {
        return std::make_unique<xqWiFiStageTimers>(nullptr, 1000, xqWiFiStageTimers::RunTimeOutMs);
    };
    struct tRestore
    {
        ~tRestore() { qwWiFi_ModulePage::timersFactory() = {}; }
    } restore;
    tWiFiRig rig(false);
    QVERIFY(rig.connect(xSimDevice::LinkPty));
    rig.window->setCurrentPageIndex(xPageRegistry::Page_WiFi);
    rig.window->messageCenter()->handleMsg(xMsg::Update_WiFi_Tab, 2);
    QTRY_VERIFY(rig.nina->machine().isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!rig.nina->machine().isRunning(), 60000);
    QCOMPARE(QByteArray::fromStdString(NINA::firmwareVersion()), QByteArray(xSimWiFiModule::NinaVersion));
    QCOMPARE(rig.device.wifiModule()->commands().size(), 10);
    QVERIFY(!rig.device.isBridged());
}

QTEST_MAIN(tst_qwWiFi)
#include "tst_qwWiFi.moc"
