// The K765 configuration page: the GNSS system rule, the pane's sentences in
// their order, the status poll with its bridge-mode and Wi-Fi rules, the
// defaults after a disconnection, the reset guard, and the read, edit,
// program and read-back flow against the simulated K765 over a pty pair and
// over TCP.
#include "core/xLinkEnd.h"
#include "pages/settings/qwAisSetting_K765.h"
#include "pages/settings/qwConfigurationSetting.h"
#include "pages/settings/qwEncryptionKey.h"
#include "pages/settings/qwShipDimension.h"
#include "pages/settings/qwShipStaticData.h"

#include "core/xMsg.h"
#include "core/xqLanguist.h"
#include "core/xZarnAppConfig.h"
#include "device/xData_AisClassB.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnDevice_K765.h"
#include "support/xPageLink.h"
#include "support/xModalAnswers.h"
#include "support/xWholeRoad.h"
#include "tSettingsKit.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqLongPress.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/base/xqWidgetGroup.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqTabWidget.h"

#include <QtTest>

namespace {

using S = xZarnDevice_K765::Settings;

// Checked boxes and enabled boxes as bit masks (GPS, Galileo, GLONASS, BeiDou).
int checkedMask(const qwAisSetting_K765& page)
{
    int m = 0;
    for (int i = 0; i < 4; ++i)
        m |= page.gnssBox(i)->isChecked() ? 1 << i : 0;
    return m;
}

int enabledMask(const qwAisSetting_K765& page)
{
    int m = 0;
    for (int i = 0; i < 4; ++i)
        m |= page.gnssBox(i)->isEnabled() ? 1 << i : 0;
    return m;
}

QList<int> ids(const QSignalSpy& up)
{
    QList<int> out;
    for (const QList<QVariant>& args : up)
        out << args.at(0).toInt();
    return out;
}

// The device's replies to what the typed pane lines program (USER 183,29 and
// 108,2) and its own ship's SSD and VSD, as read in this link session.
bool storeTypedLinesRead()
{
    for (const auto& [function, sub] : {std::pair<int, int>{183, 29}, {108, 2}}) {
        xPZRNPar reply;
        reply.setSSF('R');
        reply.setFormatter("USER");
        reply.setFunctionId(function);
        reply.setSubId(sub);
        reply.setValue(0);
        if (!xZarnDevice_K765::updatePzrnPar(reply))
            return false;
    }
    return xData_AisClassB::updateBySSD({"$AISSD", "CALL", "NAME", "1", "2", "3", "4", "0", "AI"})
           && xData_AisClassB::updateByVSD({"$AIVSD", "37", "0.0", "0", "", "", "00", "00", "0", "0"});
}

} // namespace

class tst_qwAisSetting_K765 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void gnssRule_data();
    void gnssRule();
    void paneInItsOrder();
    void keyOnlyOnceTyped();
    void programSendsThePaneAsTyped();
    void programFollowsTheLinkAtOnce();
    void poll_data();
    void poll();
    void defaultsAfterDisconnect();
    void resetNeedsItsGuard();
    void endToEnd_data();
    void endToEnd();

private:
    QTemporaryDir m_Dir;
};

void tst_qwAisSetting_K765::initTestCase()
{
    xqLanguist::updateText(); // the shared texts, as the program fills them at start
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // the agent keeps settings.json here, config.ini is read here
}

void tst_qwAisSetting_K765::init()
{
    xZarnAppConfig::restoreStartValues();
    xLinkEnd::forgetUnit();
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_K765);
    qwAisSetting_K765::poll() = xSettingsPoll();
    QFile::remove(QStringLiteral("config.ini"));
}

void tst_qwAisSetting_K765::gnssRule_data()
{
    QTest::addColumn<int>("modelMask"); // shown first
    QTest::addColumn<QList<int>>("clicks"); // boxes clicked, in order
    QTest::addColumn<int>("checked");
    QTest::addColumn<int>("enabled");
    QTest::addColumn<int>("stored"); // the model's mask; -1: not edited

    QTest::newRow("GPS and GLONASS take BeiDou") << 0 << QList<int>{0, 2} << 0b0101 << 0b0111 << 0b0101;
    QTest::newRow("GLONASS off gives BeiDou back") << 0 << QList<int>{0, 2, 2} << 0b0001 << 0b1111 << 0b0001;
    QTest::newRow("GPS and BeiDou take GLONASS") << 0 << QList<int>{0, 3} << 0b1001 << 0b1011 << 0b1001;
    QTest::newRow("GLONASS and BeiDou take GPS and Galileo") << 0 << QList<int>{2, 3} << 0b1100 << 0b1100 << 12;
    QTest::newRow("Galileo alone") << 0 << QList<int>{1} << 0b0010 << 0b1111 << 0b0010;
    // A reported selection the rule does not admit shows as it is; the rule
    // acts on the user's first change.
    QTest::newRow("mask 13 shows as held") << 13 << QList<int>{} << 0b1101 << 0b1111 << -1;
    QTest::newRow("mask 15 shows as held") << 15 << QList<int>{} << 0b1111 << 0b1111 << -1;
    QTest::newRow("mask 15, BeiDou off") << 15 << QList<int>{3} << 0b0111 << 0b0111 << 0b0111;
    QTest::newRow("mask 12 shows GLONASS and BeiDou") << 12 << QList<int>{} << 0b1100 << 0b1100 << -1;
}

void tst_qwAisSetting_K765::gnssRule()
{
    QFETCH(int, modelMask);
    QFETCH(QList<int>, clicks);
    QFETCH(int, checked);
    QFETCH(int, enabled);
    QFETCH(int, stored);
    qwAisSetting_K765 page;
    xPageLink<xqWidget> pageLink(&page); // the link writes every line
    xZarnDevice_K765::editSettings([&](S& s) { s.m_GnssSystemSelect = uint32_t(modelMask); });
    page.refreshFromModel();
    for (int box : clicks)
        page.gnssBox(box)->click();
    QCOMPARE(checkedMask(page), checked);
    QCOMPARE(enabledMask(page), enabled);
    QCOMPARE(int(xZarnDevice_K765::settings().m_GnssSystemSelect), stored < 0 ? modelMask : stored);
}

void tst_qwAisSetting_K765::paneInItsOrder()
{
    qwAisSetting_K765 page;
    xPageLink<xqWidget> pageLink(&page); // the link writes every line
    // What the device reported: the page programs it back as it came.
    for (const auto& [sub, value] : std::initializer_list<std::pair<int, int>>{
             {1, 3}, {2, 0}, {29, 1}, {51, 2}, {52, 5}, {53, 4}, {101, 0}, {1000, 1}, {115, 1}}) {
        xPZRNPar reply;
        reply.setSSF('R');
        reply.setFormatter("USER");
        reply.setFunctionId(183);
        reply.setSubId(sub);
        reply.setValue(value);
        QVERIFY(xZarnDevice_K765::updatePzrnPar(reply));
    }
    QVERIFY(xData_AisClassB::updateBySSD({"$AISSD", "CALL", "TEST", "0", "0", "0", "0", "0", ""}));
    QVERIFY(xData_AisClassB::updateByVSD({"$AIVSD", "37", "0.0", "0", "", "", "00", "00", "0", "0"}));
    page.refreshFromModel();
    QCOMPARE(page.port1List()->currentText(), QStringLiteral("38400-bps"));
    QCOMPARE(page.port2List()->currentText(), QStringLiteral(" 4800-bps"));
    QCOMPARE(page.updateRateList()->currentText(), QStringLiteral("2"));
    QVERIFY(!page.isProgramHighlighted());
    const QStringList head{QStringLiteral("$AISSD,CALL,TEST,0,0,0,0,0,"),
                           QStringLiteral("$AIVSD,37,0.000000,0,,,00,00,0,0")};
    const QStringList user{"$PZRN,C,USER,183,29,1,",  "$PZRN,C,USER,183,51,2,",  "$PZRN,C,USER,183,52,5,",
                           "$PZRN,C,USER,183,53,4,",  "$PZRN,C,USER,183,101,0,", "$PZRN,C,USER,183,1000,1,",
                           "$PZRN,C,USER,183,115,1,", "$PZRN,C,USER,183,1,3,",   "$PZRN,C,USER,183,2,0,"};
    QStringList bodies = tPaneBodies(page);
    QCOMPARE(bodies.mid(2), user);
    QVERIFY2(bodies.value(0).startsWith(QLatin1String("$AISSD,CALL,TEST,")), qPrintable(bodies.value(0)));
    QVERIFY2(bodies.value(1).startsWith(QLatin1String("$AIVSD,37,")), qPrintable(bodies.value(1)));
    Q_UNUSED(head);

    // An edit goes into the model, the pane and the highlight at once.
    page.port2List()->setCurrentIndex(page.port2List()->findText(QStringLiteral(" 9600-bps")));
    QCOMPARE(xZarnDevice_K765::settings().m_Baudrate[1], 1u);
    QCOMPARE(tPaneBodies(page).last(), QStringLiteral("$PZRN,C,USER,183,2,1,"));
    QVERIFY(page.isProgramHighlighted());
    // A device's code no item shows stays (a temporary item) and goes back as it came.
    xZarnAppConfig::setSessionConnected(true);
    xZarnDevice_K765::editSettings([](S& s) { s.m_Baudrate = {2, 1}; });
    page.refreshFromModel();
    QCOMPARE(page.port1List()->currentData().toInt(), 2);
    QVERIFY(!page.isProgramHighlighted());
    page.port2List()->setCurrentIndex(0);
    QCOMPARE(xZarnDevice_K765::settings().m_Baudrate[0], 2u);
}

void tst_qwAisSetting_K765::keyOnlyOnceTyped()
{
    qwAisSetting_K765 page;
    xPageLink<xqWidget> pageLink(&page); // the link writes every line
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_ZarnDataLogger);
    QVERIFY(!page.commandPane()->toPlainText().contains(QLatin1String("CEK")));
    page.keyEditor()->m_Key->setText(QStringLiteral("SECRET1234"));
    const QString pane = page.commandPane()->toPlainText();
    QVERIFY2(pane.contains(QLatin1String("CEK")), qPrintable(pane));
    QVERIFY2(!pane.contains(QString::fromLatin1(QByteArray("SECRET1234").toHex().toUpper())), qPrintable(pane)); // masked
    for (const std::string& line : page.getSettingCmds()) // the export never holds the key
        QVERIFY2(line.find("CEK") == std::string::npos, line.c_str());
}

void tst_qwAisSetting_K765::programSendsThePaneAsTyped()
{
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_ZarnDataLogger);
    qwAisSetting_K765 page;
    xPageLink<xqWidget> pageLink(&page); // the link writes every line
    page.keyEditor()->m_Key->setText(QStringLiteral("SECRET1234"));
    QStringList pane = page.commandPane()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const int masked = pane.indexOf(QRegularExpression(QStringLiteral("^\\$..CEK,.*")));
    QVERIFY(masked >= 0);
    const QString keyHex = QString::fromLatin1(QByteArray("SECRET1234").toHex().toUpper());
    QVERIFY(!pane.at(masked).contains(keyHex));
    // The user keeps the key line and types two USER lines by hand (an
    // untouched page has no other line to keep: its lists change nothing
    // until the user picks).
    QStringList typed{QStringLiteral("$PZRN,C,USER,108,2,0,"), QStringLiteral("$PZRN,C,USER,183,29,0,"),
                      pane.at(masked)};
    page.commandPane()->setPlainText(typed.join(QLatin1Char('\n')));
    QSignalSpy up(&page, &xqWidget::signalMsgToParent);
    QVERIFY(!page.programButton()->isEnabled()); // until a tick finds the tab shown and a device connected
    // What it programs was read from the device in this link session.
    QVERIFY(storeTypedLinesRead());
    QVERIFY(page.sendConfigure());
    QList<QPair<int, QString>> sent;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            sent.clear();
            for (const QList<QVariant>& args : up)
                if (args.at(0).toInt() == xMsg::Send_NMEA0183_Data
                    || args.at(0).toInt() == xMsg::Send_NMEA0183_Data_WithoutPromptInConsole)
                    sent << qMakePair(args.at(0).toInt(), args.at(1).toString());
            return sent.size() == 3;
        }(),
        10000);
    QCOMPARE(sent.at(0).second, qwSettingsPage::prepareCommand(typed.at(0), true));
    QCOMPARE(sent.at(1).second, QStringLiteral("$PZRN,C,USER,183,29,0,*45\r\n"));
    // The key line goes out as the real sentence, without console echo.
    QCOMPARE(sent.at(2).first, int(xMsg::Send_NMEA0183_Data_WithoutPromptInConsole));
    QVERIFY(sent.at(2).second.contains(keyHex));
    // The page's own lists count as stored; the highlight is left as it was.
    QVERIFY(!page.widgetGroup()->isChanged());
}

void tst_qwAisSetting_K765::poll_data()
{
    QTest::addColumn<bool>("queryChecked");
    QTest::addColumn<bool>("bridgeAt3"); // bridge mode on for ticks 3 and 4
    QTest::addColumn<int>("busyAt"); // app busy on this tick (0 none)
    QTest::addColumn<QList<int>>("queryTicks");

    // Tick 1 only clears the skip-once flag set at construction.
    QTest::newRow("plain") << true << false << 0 << QList<int>{6, 11};
    QTest::newRow("query unchecked") << false << false << 0 << QList<int>{};
    QTest::newRow("bridge restarts the count") << true << true << 0 << QList<int>{9};
    QTest::newRow("busy tick does not count") << true << false << 4 << QList<int>{7, 12};
}

void tst_qwAisSetting_K765::poll()
{
    QFETCH(bool, queryChecked);
    QFETCH(bool, bridgeAt3);
    QFETCH(int, busyAt);
    QFETCH(QList<int>, queryTicks);
    qwAisSetting_K765 page;
    xPageLink<xqWidget> pageLink(&page); // the link writes every line
    page.pollTimer().stop();
    page.queryStatusBox()->setChecked(queryChecked);
    xZarnAppConfig::setSessionConnected(true);
    xZarnDevice_K765::editSettings([](S& s) {
        s.m_WiFi_Module = 1;
        s.m_Status = 1000; // powered
    });
    QSignalSpy up(&page, &xqWidget::signalMsgToParent);
    QList<int> queries;
    QList<QVariant> wifi;
    for (int tick = 1; tick <= 12; ++tick) {
        xZarnAppConfig::setWiFiBridgeMode(bridgeAt3 && (tick == 3 || tick == 4));
        xZarnAppConfig::setAppStatus(tick == busyAt ? xZarnAppConfig::AppStatus_FirmwareUpgrade
                                                    : xZarnAppConfig::AppStatus_Idle);
        up.clear();
        page.pollTick();
        for (const QList<QVariant>& args : up) {
            if (args.at(0).toInt() == xMsg::Send_NMEA0183_Data && args.at(1).toString().startsWith("$PZRN,Q,USER,8117"))
                queries << tick;
            if (args.at(0).toInt() == xMsg::Update_WiFi_Tab)
                wifi << args.at(1);
        }
    }
    xZarnAppConfig::setWiFiBridgeMode(false);
    xZarnAppConfig::setAppStatus(xZarnAppConfig::AppStatus_Idle);
    QCOMPARE(queries, queryTicks);
    // The module kind once, as it changed from none; whether the query is checked or not.
    QCOMPARE(wifi, QList<QVariant>{QVariant(int(xZarnDevice_K765::wifiModuleKind()))});
    QVERIFY(xZarnDevice_K765::wifiModuleKind() >= 0);
}

void tst_qwAisSetting_K765::defaultsAfterDisconnect()
{
    qwAisSetting_K765 page;
    xPageLink<xqWidget> pageLink(&page); // the link writes every line
    const S defaults = xZarnDevice_K765::settings(); // the page starts from the model's reset
    xZarnDevice_K765::editSettings([](S& s) {
        s.m_Baudrate = {0, 1};
        s.m_GnssOutputInterval = 7;
    });
    QVERIFY(xData_AisClassB::setShipName("OLD NAME"));
    xData_AisClassB::setPosRef(10, 20, 3, 4);
    page.refreshFromModel();
    page.staticData()->updateDispData();
    page.dimension()->updateDispData();
    QCOMPARE(page.port1List()->currentText(), QStringLiteral(" 4800-bps"));

    page.handleMsg(xMsg::Session_Disconnected, QVariant());
    // The model holds its defaults: the page's old values were not written back.
    QCOMPARE(xZarnDevice_K765::settings().m_Baudrate, defaults.m_Baudrate);
    QCOMPARE(xZarnDevice_K765::settings().m_GnssOutputInterval, defaults.m_GnssOutputInterval);
    QCOMPARE(page.port1List()->currentData().toInt(), int(defaults.m_Baudrate[0]));
    QCOMPARE(page.updateRateList()->currentData().toInt(), int(defaults.m_GnssOutputInterval));
    QVERIFY(page.staticData()->nameField()->text().isEmpty());
    QCOMPARE(page.dimension()->spinBox(0)->value(), 0);
    QCOMPARE(xData_AisClassB::shipName(), std::string());
    QVERIFY(!page.isProgramHighlighted());
    QVERIFY(!page.pollTimer().isActive());
    QCOMPARE(page.lastWiFiState(), -1);
}

void tst_qwAisSetting_K765::resetNeedsItsGuard()
{
    xModalAnswers modal;
    qwAisSetting_K765 page;
    xPageLink<xqWidget> pageLink(&page); // the link writes every line
    QSignalSpy up(&page, &xqWidget::signalMsgToParent);
    page.handle_SendResetCommand();
    QVERIFY(up.isEmpty());
    QCOMPARE(modal.m_Boxes, QStringList{"Reset is not configured ([Service] ResetGuard)."});

    QFile file(QStringLiteral("config.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Service]\nResetGuard=123456789\n");
    file.close();
    page.handle_SendResetCommand();
    QCOMPARE(ids(up), QList<int>{xMsg::Send_NMEA0183_Data_WithoutPromptInConsole});
    QCOMPARE(up.first().at(1).toString(), QStringLiteral("$PZRN,C,USER,183,123456789,1,Reset setting*7D\r\n"));
}

void tst_qwAisSetting_K765::programFollowsTheLinkAtOnce()
{
    // The tab is shown before the link opens: Program is offered once the
    // link is up and what it sends was read, not at the next status tick.
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_ZarnDataLogger);
    xZarnAppConfig::setSessionConnected(false);
    qwAisSetting_K765 page;
    xPageLink<xqWidget> pageLink(&page);
    page.pollTimer().stop();
    page.setCurrentWidget(true);
    const QString typed = QStringLiteral("$PZRN,C,USER,183,29,0,");
    page.commandPane()->setPlainText(typed);
    QVERIFY(storeTypedLinesRead());
    page.slotMsgFromParent(xMsg::Update_UserData_K765, QVariant());
    QVERIFY(!page.programButton()->isEnabled()); // no link

    xZarnAppConfig::setSessionConnected(true);
    page.slotMsgFromParent(xMsg::Session_Connected, QVariant());
    page.pollTimer().stop(); // no tick comes to help
    QTRY_VERIFY2(page.programButton()->isEnabled(), qPrintable(page.programButton()->toolTip()));

    xZarnAppConfig::setSessionConnected(false);
    page.slotMsgFromParent(xMsg::Session_Disconnected, QVariant());
    QVERIFY(!page.programButton()->isEnabled());
}

void tst_qwAisSetting_K765::endToEnd_data()
{
    QTest::addColumn<int>("link");
    QTest::newRow("pty") << int(xSimDevice::LinkPty);
    QTest::newRow("tcp") << int(xSimDevice::LinkTcp);
}

void tst_qwAisSetting_K765::endToEnd()
{
    QFETCH(int, link);
    xZarnDeviceInfo::setProductType(0);
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_AisClassB);
    xWholeRoad road;
    auto* container = new qwConfigurationSetting;
    QVERIFY(road.adoptPage(container));
    qwAisSetting_K765* page = container->k765Page();
    QVERIFY(road.connectDevice(xSimDevice::K765, xSimDevice::Link(link)));
    xSimDevice* device = road.device();

    // The device's values show once read: port 1 code 3, interval 5, its SSD.
    QTRY_COMPARE_WITH_TIMEOUT(container->tabWidget()->currentWidget(), static_cast<QWidget*>(page), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(page->updateRateList()->currentText(), QStringLiteral("5"), 10000);
    QCOMPARE(page->port1List()->currentText(), QStringLiteral("38400-bps"));
    QTRY_COMPARE_WITH_TIMEOUT(page->staticData()->nameField()->text(), QStringLiteral("SIM VESSEL"), 10000);
    QTRY_COMPARE(page->dimension()->spinBox(0)->value(), 40);
    QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts(), (QList<int>{0, -1}), 10000);
    QVERIFY(tReadSettled(road, [&] { return page->isSendingCommands(); }));
    QVERIFY(!page->isChanged());
    QTRY_VERIFY(page->programButton()->isEnabled());

    // Edits in the page and in both groups.
    page->port2List()->setCurrentIndex(page->port2List()->findText(QStringLiteral(" 9600-bps")));
    page->staticData()->nameField()->setText(QStringLiteral("NEW NAME"));
    page->dimension()->spinBox(0)->setValue(120);
    QVERIFY(page->isProgramHighlighted());
    device->clearReceived();
    const qint64 clicked = xSimDevice::clockMs();
    page->programButton()->click();
    page->programButton()->click(); // a batch runs: nothing new
    const int lines = page->commandPane()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts).size();
    QTRY_COMPARE_WITH_TIMEOUT(device->receivedStartingWith("$PZRN,C,USER").size()
                                  + device->receivedStartingWith("$AISSD").size()
                                  + device->receivedStartingWith("$AIVSD").size(),
                              lines, 20000);
    QVector<qint64> times;
    const QByteArrayList received = device->received();
    for (int i = 0; i < received.size(); ++i)
        if (received[i].startsWith("$PZRN,C,USER") || received[i].startsWith("$AISSD")
            || received[i].startsWith("$AIVSD"))
            times << device->receivedTimes().value(i);
    // One line every 500 ms: line k never arrives before k paces have passed.
    for (int k = 0; k < times.size(); ++k)
        QVERIFY2(times[k] - clicked >= k * qwAisSetting_K765::ProgramPaceMs,
                 qPrintable(QStringLiteral("line %1 after %2 ms").arg(k).arg(times[k] - clicked)));
    QVERIFY(device->ownShipSentence("SSD").startsWith("$AISSD,SIMCALL,NEW NAME,120,10,4,6,"));
    QCOMPARE(device->parameter(183, 2).value, qint64(1));
    QVERIFY(device->receivedStartingWith("$PZRN,C,CEK").isEmpty()); // no key was typed

    // Read shows the device's values back.
    xZarnDevice_K765::reset();
    xData_AisClassB::reset();
    const int reads = road.seen(xMsg::Update_UserData_K765).size();
    page->readButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(road.seen(xMsg::Update_UserData_K765).size() > reads, 10000);
    QVERIFY(tReadSettled(road, [&] { return page->isSendingCommands(); }));
    QTRY_COMPARE(page->staticData()->nameField()->text(), QStringLiteral("NEW NAME"));
    QCOMPARE(page->port2List()->currentText(), QStringLiteral(" 9600-bps"));
    QCOMPARE(page->dimension()->spinBox(0)->value(), 120);
    QCOMPARE(xZarnDevice_K765::settings().m_Baudrate[1], 1u);

    // Set MMSI: the device takes it once and its VER reply shows it.
    xModalAnswers modal;
    modal.m_Button = QMessageBox::Yes;
    page->staticData()->mmsiField()->setText(QStringLiteral("211000042"));
    page->staticData()->setMmsiButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(device->mmsi(), QByteArray("211000042"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(page->staticData()->mmsiField()->isReadOnly(), 10000);
    QCOMPARE(page->staticData()->mmsiField()->text(), QStringLiteral("211000042"));
    // The agent reads the settings after every VER reply (a timer later); a
    // batch started meanwhile would be replaced by that read: it is through.
    QVERIFY(tReadSettled(road, [&] { return page->isSendingCommands(); }));

    // The clear gesture with the guard: success once the re-read shows no MMSI.
    QFile file(QStringLiteral("config.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Service]\nMidGuard=12345678\n");
    file.close();
    modal.m_Boxes.clear();
    emit page->staticData()->longPress()->signal_LongPress();
    QTRY_COMPARE_WITH_TIMEOUT(modal.m_Boxes, QStringList{"Succeed in clearing MMSI!"}, 10000);
    QVERIFY(device->mmsi().isEmpty());
    QVERIFY(page->staticData()->mmsiField()->text().isEmpty());
}

QTEST_MAIN(tst_qwAisSetting_K765)
#include "tst_qwAisSetting_K765.moc"
