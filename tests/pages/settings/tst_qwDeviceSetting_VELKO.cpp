// The VELKO page: the pane's exact lines for the lists' codes, a refresh that
// neither writes back nor lights Program, device codes the lists do not
// offer, low power, Program refused until the device's settings are read,
// and the read, edit, program and read-back flow against the simulated VELKO
// over a pty pair and over TCP.
#include "pages/settings/qwDeviceSetting.h"
#include "pages/settings/qwDeviceSetting_VELKO.h"
#include "widgets/base/xSettingsList.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "device/tstProduct.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnVelko.h"
#include "support/xWholeRoad.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqTabWidget.h"

#include "tSettingsKit.h"
#include "tSettingsPane.h"

#include <QtTest>

namespace {

using S = xZarnVelko::Settings;

void setModel(uint32_t con1, uint32_t con2, int32_t interval)
{
    xZarnVelko::editSettings([&](S& s) {
        s.m_RS232Baudrate = {con1, con2};
        s.m_GpsOutputInterval = interval;
    });
}

// The device's replies with these values, as the agent hands them to the
// store, and the page told.
void report(qwDeviceSetting_VELKO& page, qint64 con1, qint64 con2, qint64 interval)
{
    xZarnVelko::updatePzrnPar(tstProduct::reply("ATN", 24, 2, con1));
    xZarnVelko::updatePzrnPar(tstProduct::reply("ATN", 24, 3, con2));
    xZarnVelko::updatePzrnPar(tstProduct::reply("ATN", 25, 51, interval));
    page.slotMsgFromParent(xMsg::Update_VelkoData, QVariant());
}

QString modelText()
{
    const S s = xZarnVelko::settings();
    return QStringLiteral("%1 %2 %3").arg(s.m_RS232Baudrate[0]).arg(s.m_RS232Baudrate[1]).arg(s.m_GpsOutputInterval);
}

} // namespace

class tst_qwDeviceSetting_VELKO : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void paneFollowsTheLists_data();
    void paneFollowsTheLists();
    void refreshNeitherWritesBackNorLights();
    void replyOfAnotherProductIsIgnored();
    void codesTheListsDoNotOffer();
    void programWaitsForTheRead_data();
    void programWaitsForTheRead();
    void lowPower_data();
    void lowPower();
    void endToEnd_data();
    void endToEnd();

private:
    QTemporaryDir m_Dir;
};

void tst_qwDeviceSetting_VELKO::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // the agent keeps settings.json here
}

void tst_qwDeviceSetting_VELKO::init()
{
    xZarnAppConfig::restoreStartValues();
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_Velko);
}

void tst_qwDeviceSetting_VELKO::paneFollowsTheLists_data()
{
    QTest::addColumn<int>("con1");
    QTest::addColumn<int>("con2");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("con1-4800") << 5 << 0 << 1 << "5 0 1"
                               << QStringList{"$PZRN,C,ATN,24,2,5,*0F", "$PZRN,C,ATN,24,3,0,*0B",
                                              "$PZRN,C,ATN,3563,50,0,*38", "$PZRN,C,ATN,3563,51,1,*38"};
    QTest::newRow("disable-output") << 0 << 0 << 0 << "0 0 0"
                                    << QStringList{"$PZRN,C,ATN,24,2,0,*0A", "$PZRN,C,ATN,24,3,0,*0B",
                                                   "$PZRN,C,ATN,3563,50,1,*39"};
    QTest::newRow("interval-3") << 3 << 4 << 3 << "3 4 3"
                                << QStringList{"$PZRN,C,ATN,24,2,3,*09", "$PZRN,C,ATN,24,3,4,*0F",
                                               "$PZRN,C,ATN,3563,50,0,*38", "$PZRN,C,ATN,3563,51,3,*3A"};
    QTest::newRow("interval-10") << 0 << 0 << 10 << "0 0 10"
                                 << QStringList{"$PZRN,C,ATN,24,2,0,*0A", "$PZRN,C,ATN,24,3,0,*0B",
                                                "$PZRN,C,ATN,3563,50,0,*38", "$PZRN,C,ATN,3563,51,10,*08"};
}

void tst_qwDeviceSetting_VELKO::paneFollowsTheLists()
{
    QFETCH(int, con1);
    QFETCH(int, con2);
    QFETCH(int, interval);
    QFETCH(QString, model);
    QFETCH(QStringList, lines);

    qwDeviceSetting_VELKO page;
    QCOMPARE(modelText(), QStringLiteral("0 0 1")); // the page's model starts there
    report(page, 0, 0, 1);
    page.con1List()->setCurrentIndex(con1);
    page.con2List()->setCurrentIndex(con2);
    page.intervalList()->setCurrentIndex(interval);
    QCOMPARE(modelText(), model);
    QCOMPARE(paneLines(page), lines);
    QCOMPARE(page.isProgramHighlighted(), con1 != 0 || con2 != 0 || interval != 1);
    QVERIFY(page.commandPane()->toPlainText().endsWith(QLatin1Char('\n'))); // the closing paragraph
}

void tst_qwDeviceSetting_VELKO::refreshNeitherWritesBackNorLights()
{
    qwDeviceSetting_VELKO page;
    page.con1List()->setCurrentIndex(5);
    QVERIFY(page.isProgramHighlighted());
    const QStringList before = paneLines(page);

    report(page, 2, 1, 7);
    QCOMPARE(page.con1List()->currentText(), QStringLiteral("38400"));
    QCOMPARE(page.con2List()->currentText(), QStringLiteral("57600"));
    QCOMPARE(page.intervalList()->currentText(), QStringLiteral("7"));
    QCOMPARE(modelText(), QStringLiteral("2 1 7"));
    QVERIFY(!page.isChanged());
    // Pane and highlight wait for the next edit or program.
    QCOMPARE(paneLines(page), before);
    QVERIFY(page.isProgramHighlighted());

    page.intervalList()->setCurrentIndex(7); // the same again: no edit
    page.con2List()->setCurrentIndex(0);
    QCOMPARE(modelText(), QStringLiteral("2 0 7"));
    QCOMPARE(paneLines(page).first(), QStringLiteral("$PZRN,C,ATN,24,2,2,*08"));
    page.con2List()->setCurrentIndex(1);
    QVERIFY(!page.isProgramHighlighted()); // back to what the device holds
}

void tst_qwDeviceSetting_VELKO::replyOfAnotherProductIsIgnored()
{
    qwDeviceSetting_VELKO page;
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_T57X);
    setModel(4, 4, 4);
    page.slotMsgFromParent(xMsg::Update_VelkoData, QVariant());
    QCOMPARE(page.con1List()->currentIndex(), 0);
    QCOMPARE(page.intervalList()->currentIndex(), 1);
    // Nor does a disconnection change anything on this page.
    page.slotMsgFromParent(xMsg::Session_Disconnected, QVariant());
    QCOMPARE(modelText(), QStringLiteral("4 4 4"));
}

// A device code without an item shows as a temporary item; it stays in the
// model while the user edits other lists, and goes back as it came.
void tst_qwDeviceSetting_VELKO::codesTheListsDoNotOffer()
{
    qwDeviceSetting_VELKO page;
    report(page, 9, 2, 20);
    QCOMPARE(page.con1List()->currentText(), xSettingsList::temporaryText(9));
    QCOMPARE(page.intervalList()->currentText(), xSettingsList::temporaryText(20));
    QCOMPARE(page.con1List()->count(), qwDeviceSetting_VELKO::BaudCodeCount + 1);
    QVERIFY(!page.isChanged());

    page.con2List()->setCurrentIndex(3);
    QCOMPARE(modelText(), QStringLiteral("9 3 20"));
    QCOMPARE(paneLines(page), (QStringList{"$PZRN,C,ATN,24,2,9,*03", "$PZRN,C,ATN,24,3,3,*08",
                                           "$PZRN,C,ATN,3563,50,0,*38", "$PZRN,C,ATN,3563,51,20,*0B"}));

    page.con1List()->setCurrentIndex(5);
    QCOMPARE(modelText(), QStringLiteral("5 3 20"));
    QCOMPARE(paneLines(page), (QStringList{"$PZRN,C,ATN,24,2,5,*0F", "$PZRN,C,ATN,24,3,3,*08",
                                           "$PZRN,C,ATN,3563,50,0,*38", "$PZRN,C,ATN,3563,51,20,*0B"}));

    // A later reply with offered codes removes the temporary items.
    report(page, 1, 1, 2);
    QCOMPARE(page.con1List()->count(), qwDeviceSetting_VELKO::BaudCodeCount);
    QCOMPARE(page.intervalList()->count(), qwDeviceSetting_VELKO::MaxInterval + 1);
    QCOMPARE(modelText(), QStringLiteral("1 1 2"));
}

void tst_qwDeviceSetting_VELKO::programWaitsForTheRead_data()
{
    QTest::addColumn<QList<int>>("replied"); // the functions the device answered
    QTest::addColumn<bool>("disconnected");  // the link ended after the replies
    QTest::addColumn<QString>("unread");

    QTest::newRow("nothing-read") << QList<int>{} << false << "ATN 24, ATN 25";
    QTest::newRow("baud-rates-only") << QList<int>{24} << false << "ATN 25";
    QTest::newRow("interval-only") << QList<int>{25} << false << "ATN 24";
    QTest::newRow("read") << QList<int>{24, 25} << false << "";
    QTest::newRow("read-then-link-ended") << QList<int>{24, 25} << true << "ATN 24, ATN 25";
}

// Program is refused, its tool tip naming what the device has not reported
// in this link session; the values shown stay after the link ends.
void tst_qwDeviceSetting_VELKO::programWaitsForTheRead()
{
    QFETCH(QList<int>, replied);
    QFETCH(bool, disconnected);
    QFETCH(QString, unread);

    qwDeviceSetting_VELKO page;
    for (int function : replied) {
        if (function == 24) {
            xZarnVelko::updatePzrnPar(tstProduct::reply("ATN", 24, 2, 3));
            xZarnVelko::updatePzrnPar(tstProduct::reply("ATN", 24, 3, 4));
        } else {
            xZarnVelko::updatePzrnPar(tstProduct::reply("ATN", 25, 51, 7));
        }
        page.slotMsgFromParent(xMsg::Update_VelkoData, QVariant());
    }
    if (disconnected)
        page.slotMsgFromParent(xMsg::Session_Disconnected, QVariant());
    QCOMPARE(page.programButton()->isEnabled(), unread.isEmpty());
    QCOMPARE(page.programRefusal(), unread.isEmpty() ? QString() : qwSettingsPage::unreadText(unread.split(", ")));
    if (!unread.isEmpty())
        QCOMPARE(page.programButton()->toolTip(), page.programRefusal());
    if (replied.contains(24))
        QCOMPARE(page.con1List()->currentText(), QStringLiteral("19200"));
}

void tst_qwDeviceSetting_VELKO::lowPower_data()
{
    QTest::addColumn<int>("appType");
    QTest::newRow("configurator") << int(xZarnAppConfig::AppType_AtoN);
    QTest::newRow("datalogger") << int(xZarnAppConfig::AppType_ZarnDataLogger);
}

void tst_qwDeviceSetting_VELKO::lowPower()
{
    QFETCH(int, appType);
    xZarnAppConfig::setAppType(xZarnAppConfig::xZarnAppType(appType));
    qwDeviceSetting_VELKO page;
    report(page, 0, 0, 1);
    const bool shown = appType == xZarnAppConfig::AppType_ZarnDataLogger;
    QCOMPARE(!page.lowPowerLabel()->isHidden(), shown);
    QCOMPARE(!page.lowPowerCheck()->isHidden(), shown);
    QCOMPARE(!page.lowPowerList()->isHidden(), shown);
    page.lowPowerButton()->click();
    QCOMPARE(page.intervalList()->currentText(), QStringLiteral("Disable Output"));
    QVERIFY(page.lowPowerCheck()->isChecked());
    QCOMPARE(modelText(), QStringLiteral("0 0 0"));
    QCOMPARE(paneLines(page).size(), 3);
    QCOMPARE(paneLines(page).last(), QStringLiteral("$PZRN,C,ATN,3563,50,1,*39"));
}

void tst_qwDeviceSetting_VELKO::endToEnd_data()
{
    QTest::addColumn<int>("link");
    QTest::newRow("pty") << int(xSimDevice::LinkPty);
    QTest::newRow("tcp") << int(xSimDevice::LinkTcp);
}

void tst_qwDeviceSetting_VELKO::endToEnd()
{
    QFETCH(int, link);
    xZarnDeviceInfo::setProductType(0);
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_AtoN);
    xWholeRoad road;
    auto* container = new qwDeviceSetting;
    QVERIFY(road.adoptPage(container));
    qwDeviceSetting_VELKO* page = container->velkoPage();
    QVERIFY(road.connectDevice(xSimDevice::VELKO, xSimDevice::Link(link)));

    // The device's values (19200, 9600, 10) show once read.
    QTRY_COMPARE_WITH_TIMEOUT(container->tabWidget()->currentWidget(), static_cast<QWidget*>(page), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(page->con1List()->currentText(), QStringLiteral("19200"), 10000);
    QTRY_COMPARE(page->intervalList()->currentText(), QStringLiteral("10"));
    QCOMPARE(page->con2List()->currentText(), QStringLiteral("9600"));
    QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts(), (QList<int>{0, -1}), 10000);
    QVERIFY(tReadSettled(road, [&] { return page->isSendingCommands(); }));
    QVERIFY(!page->isChanged());

    page->con1List()->setCurrentIndex(5);    // 4800
    page->intervalList()->setCurrentIndex(3); // 3 s
    QVERIFY(page->isProgramHighlighted());
    road.device()->clearReceived();
    const qint64 clicked = xSimDevice::clockMs();
    page->programButton()->click();
    page->programButton()->click(); // a batch runs: nothing new
    const QByteArrayList sent{"$PZRN,C,ATN,24,2,5,*0F", "$PZRN,C,ATN,24,3,4,*0F", "$PZRN,C,ATN,3563,50,0,*38",
                              "$PZRN,C,ATN,3563,51,3,*3A"};
    QTRY_COMPARE_WITH_TIMEOUT(road.device()->receivedStartingWith("$PZRN,C").size(), sent.size(), 10000);
    // The batch is over and all it wrote is at the device: a second one would show.
    QVERIFY(tReadSettled(road, [&] { return page->isSendingCommands(); }));
    QByteArrayList got;
    QVector<qint64> times;
    const QByteArrayList received = road.device()->received();
    for (int i = 0; i < received.size(); ++i) {
        if (received[i].startsWith("$PZRN,C")) {
            got << received[i].trimmed();
            times << road.device()->receivedTimes().value(i);
        }
    }
    QCOMPARE(got, sent);
    // One line every 50 ms: line k never arrives before k paces have passed.
    for (int k = 0; k < times.size(); ++k)
        QVERIFY2(times[k] - clicked >= k * qwDeviceSetting_VELKO::ProgramPaceMs,
                 qPrintable(QStringLiteral("line %1 after %2 ms").arg(k).arg(times[k] - clicked)));
    QCOMPARE(road.device()->parameter(24, 2).value, qint64(5));
    QCOMPARE(road.device()->parameter(25, 51).value, qint64(3));
    QVERIFY(page->isProgramHighlighted()); // Program does not store the values as unchanged

    // Refresh reads them back: the lists match the device, nothing changed.
    const int reads = road.seen(xMsg::Update_VelkoData).size();
    setModel(0, 0, 1);
    page->refreshButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(road.seen(xMsg::Update_VelkoData).size() > reads, 10000);
    QVERIFY(tReadSettled(road, [&] { return page->isSendingCommands(); }));
    QCOMPARE(page->con1List()->currentText(), QStringLiteral("4800"));
    QCOMPARE(page->intervalList()->currentText(), QStringLiteral("3"));
    QVERIFY(!page->isChanged());
    QCOMPARE(modelText(), QStringLiteral("5 4 3"));
}

QTEST_MAIN(tst_qwDeviceSetting_VELKO)
#include "tst_qwDeviceSetting_VELKO.moc"
