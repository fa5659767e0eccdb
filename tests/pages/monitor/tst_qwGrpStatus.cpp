/*
 * Tests the group of five status lamps. A test names the product, sends Update_DeviceInfo so that
 * the group picks the lamps for that model, writes a status into the model's settings, and lets a
 * tick or a direct call show it. The lamps are read back by comparing their pixels with the
 * picture resources. Product, status, application type and session flag are all static, so
 * cleanup() resets them after each case. The last test repeats the path with a simulated device on
 * the bus.
 */
#include "pages/monitor/qwGrpStatus.h"

#include "core/ui/xqStyleSheet.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnDevice_K740.h"
#include "device/xZarnDevice_K765.h"
#include "device/xZarnDevice_R310.h"
#include "support/xWholeRoad.h"
#include "widgets/base/xqLabel.h"
#include "widgets/views/qwLabelStatus.h"
#include "widgets/views/xqGroupBox.h"

#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

// Lets QtTest store the link type in a table column.
Q_DECLARE_METATYPE(xSimDevice::Link)

namespace {

using L = xStatusLamps;

// Base names of the resources, ":/gray.png" and so on; lamps() reports a lamp by these names.
const QStringList kPictures{"gray", "green", "orange", "red", "blue"};

// Has to scale in the same way as the lamp does, with the same size and fast transformation. The
// comparison is pixel by pixel, so another mode would make each lamp come out as "?".
QImage lampImage(const QString& name)
{
    return QPixmap(QStringLiteral(":/%1.png").arg(name))
        .scaled(xqStyleSheet::iconSize_Large(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .toImage();
}

// Each lamp as "hidden" or the name of the picture it shows, in lamp order.
QString lamps(const qwGrpStatus& g)
{
    QStringList out;
    for (int i = 0; i < L::LampCount; ++i) {
        qwLabelStatus* lamp = g.lamp(L::Lamp(i));
        // A hidden lamp is reported as such whatever picture it still holds, so its picture is not
        // covered by these tests.
        if (lamp->isHidden()) {
            out << "hidden";
            continue;
        }
        const QImage shown = lamp->lamp()->pixmap(Qt::ReturnByValue).toImage();
        // Stays "?" if no picture matches, which shows up in the failure message. The loop runs on
        // after a match, and picturesDiffer makes sure there can be just one.
        QString name = "?";
        for (const QString& picture : kPictures)
            if (shown == lampImage(picture))
                name = picture;
        out << name;
    }
    return out.join(' ');
}

// Writes the status for one product and zero for the other two, so a lamp cannot be lit by a value
// left over from another model. A product without a status, as in setStatus(0, 0), clears all
// three.
void setStatus(int product, qint64 n)
{
    xZarnDevice_K765::editSettings([&](auto& s) { s.m_Status = product == 3 ? uint16_t(n) : 0; });
    xZarnDevice_R310::editSettings([&](auto& s) { s.m_Status = product == 4 ? int16_t(n) : 0; });
    // This status is 8 bits wide, so a value for product 5 must stay within 127; the table uses
    // 110.
    xZarnDevice_K740::editSettings([&](auto& s) { s.m_Status = product == 5 ? int8_t(n) : 0; });
}

} // namespace

class tst_qwGrpStatus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void picturesDiffer();
    void newGroup();
    void lampsShown_data();
    void lampsShown();
    void sessionMessages();
    void languageChange();
    void lampsFromTheSimulatedDevice_data();
    void lampsFromTheSimulatedDevice();

private:
    QTemporaryDir m_Dir;
};

void tst_qwGrpStatus::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // the agent's settings store writes here
}

// Runs after each test and data row, even a failed one, as all of this outlives the group that a
// test builds.
void tst_qwGrpStatus::cleanup()
{
    setStatus(0, 0);
    xZarnDeviceInfo::setProductType(0);
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_Default);
    xZarnAppConfig::setSessionConnected(false);
}

// The lamps are told apart by their pictures, which must exist and differ.
void tst_qwGrpStatus::picturesDiffer()
{
    for (int i = 0; i < kPictures.size(); ++i) {
        QVERIFY2(!lampImage(kPictures[i]).isNull(), qPrintable(kPictures[i]));
        for (int j = i + 1; j < kPictures.size(); ++j)
            QVERIFY(lampImage(kPictures[i]) != lampImage(kPictures[j]));
    }
}

// Before a device is identified all five lamps are visible and gray, and the timer already runs.
void tst_qwGrpStatus::newGroup()
{
    qwGrpStatus group;
    QCOMPARE(group.objectName(), QStringLiteral("qwGrpStatus"));
    QCOMPARE(group.groupBox()->title(), QStringLiteral("Status"));
    QStringList captions;
    for (int i = 0; i < L::LampCount; ++i)
        captions << group.lamp(L::Lamp(i))->text();
    QCOMPARE(captions, (QStringList{"Power", "Tx Timeout", "Error", "Silent Mode", "Warning"}));
    QCOMPARE(lamps(group), QStringLiteral("gray gray gray gray gray"));
    QVERIFY(group.timer().isActive());
    QCOMPARE(group.timer().interval(), 1000);
}

// The status is read by its decimal digits, one for each lamp of the model. The K740's 110, for
// instance, lights Power and Error, while its last digit 0 leaves Silent Mode gray.
void tst_qwGrpStatus::lampsShown_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<int>("before");  // product identified first, -1 none
    QTest::addColumn<int>("product"); // then identified
    QTest::addColumn<qint64>("status");
    QTest::addColumn<QString>("step"); // "tick", "closed-tick", "set-type", "model" (reset, then the model's operation)
    QTest::addColumn<QString>("shown");

    QTest::newRow("k765-blue-tx-timeout") << 0 << -1 << 3 << 1111LL << "tick" << "green blue red hidden orange";
    // Tx Timeout is blue on the K765 but orange on the R310, so a change of product has to bring
    // the orange back.
    QTest::newRow("r310-after-k765-orange-again")
        << 0 << 3 << 4 << 1101LL << "tick" << "green orange gray orange hidden";
    // Product 1 leaves just the Power lamp visible; identifying a K765 afterwards must bring its
    // other three back.
    QTest::newRow("k765-after-velko-four-lamps") << 0 << 1 << 3 << 1001LL << "tick" << "green gray gray hidden orange";
    QTest::newRow("no-product-all-off") << 0 << 3 << 0 << 1111LL << "tick" << "gray gray gray gray gray";
    // The same status as in the first row. With application type 2 only Power and Error remain,
    // whatever else the model has.
    QTest::newRow("aton-configurator-power-and-error")
        << 2 << -1 << 3 << 1111LL << "tick" << "green hidden red hidden hidden";
    QTest::newRow("status-reply-at-once") << 0 << -1 << 4 << 1010LL << "set-type" << "green gray red gray hidden";
    QTest::newRow("negative-status-by-its-digits") << 0 << -1 << 4 << -1010LL << "tick" << "green gray red gray hidden";
    // Product 1 has no status among those set here; its Power lamp turns green at the tick
    // although the value is 0.
    QTest::newRow("velko-waits-for-the-tick") << 0 << -1 << 1 << 0LL << "set-type" << "green hidden hidden hidden hidden";
    QTest::newRow("k765-model-operation") << 0 << -1 << 3 << 1001LL << "model" << "green gray gray hidden orange";
    QTest::newRow("k740-model-operation") << 0 << -1 << 5 << 110LL << "model" << "green hidden red gray hidden";
    // Identification still chooses the lamps, so Silent Mode is hidden, but the tick lights none
    // of them while the session is closed.
    QTest::newRow("closed-session-changes-nothing")
        << 0 << -1 << 3 << 1111LL << "closed-tick" << "gray gray gray hidden gray";
}

// Identification, then one step; pictures and visibility as the lamps show them.
void tst_qwGrpStatus::lampsShown()
{
    QFETCH(int, appType);
    QFETCH(int, before);
    QFETCH(int, product);
    QFETCH(qint64, status);
    QFETCH(QString, step);
    QFETCH(QString, shown);
    // Set before the group is built and before the product is identified, as the type has a say in
    // which lamps are visible.
    xZarnAppConfig::setAppType(xZarnAppConfig::xZarnAppType(appType));
    qwGrpStatus group;
    if (before >= 0) {
        xZarnDeviceInfo::setProductType(before);
        group.slotMsgFromParent(xMsg::Update_DeviceInfo, QVariant());
    }
    xZarnDeviceInfo::setProductType(product);
    group.slotMsgFromParent(xMsg::Update_DeviceInfo, QVariant());
    // Comes after the identification message, so the step below is what makes the status visible.
    setStatus(product, status);
    xZarnAppConfig::setSessionConnected(step != "closed-tick");
    // setDeviceType() shows the status at once for products that have one. For product 1 it only
    // picks the lamps: Power stays gray until the tick that follows.
    if (step == "set-type") {
        group.setDeviceType(product);
        if (product == 1) {
            QCOMPARE(lamps(group), QStringLiteral("gray hidden hidden hidden hidden"));
            group.handleTimeout();
        }
    } else if (step == "model") {
        // Switches the lamps off first, so what is lit afterwards comes from the model's own
        // operation. The table uses this step for products 3 and 5 only.
        group.reset();
        if (product == 3)
            group.setStatusLED_K765();
        else
            group.setStatusLED_K740();
    } else {
        group.handleTimeout();
    }
    QCOMPARE(lamps(group), shown);
}

// Session_Connected starts the timer; Session_Disconnected stops it and
// switches every lamp off.
void tst_qwGrpStatus::sessionMessages()
{
    qwGrpStatus group;
    xZarnDeviceInfo::setProductType(3);
    setStatus(3, 1111);
    xZarnAppConfig::setSessionConnected(true);
    group.slotMsgFromParent(xMsg::Update_DeviceInfo, QVariant());
    // Lights the lamps, so that the gray after the disconnect is a real change.
    group.handleTimeout();
    group.slotMsgFromParent(xMsg::Session_Disconnected, QVariant());
    QVERIFY(!group.timer().isActive());
    // Silent Mode stays hidden: the disconnect turns the lamps off but keeps the choice made for
    // the K765.
    QCOMPARE(lamps(group), QStringLiteral("gray gray gray hidden gray"));
    group.slotMsgFromParent(xMsg::Session_Connected, QVariant());
    QVERIFY(group.timer().isActive());
}

void tst_qwGrpStatus::languageChange()
{
    qwGrpStatus group;
    QTranslator chinese;
    QVERIFY(chinese.load(QDir(QStringLiteral(ZARN_QM_DIR)).filePath(QStringLiteral("monitor_zh_TW.qm"))));
    QCoreApplication::installTranslator(&chinese);
    group.slotMsgFromParent(xMsg::Update_Language, QVariant());
    // Taken out before the checks, so a failing one cannot leave it installed. The texts set by
    // the message above stay until the next one.
    QCoreApplication::removeTranslator(&chinese);
    QCOMPARE(group.groupBox()->title(), QStringLiteral("狀態"));
    QCOMPARE(group.lamp(L::Lamp_Power)->text(), QStringLiteral("電源"));
    QCOMPARE(group.lamp(L::Lamp_Error)->text(), QStringLiteral("Error"));
}

void tst_qwGrpStatus::lampsFromTheSimulatedDevice_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

// A host adopts the group, as the Diagnostics page does. The K765 reports
// status 10 (Tx Timeout) when the agent asks after identification; the
// group's own ticks show it in blue. A new status read on request shows
// Power and Warning; the end of the link switches everything off.
void tst_qwGrpStatus::lampsFromTheSimulatedDevice()
{
    QFETCH(xSimDevice::Link, link);
    xWholeRoad road;
    auto* host = new xqWidget;
    auto* group = new qwGrpStatus(host);
    QVERIFY(host->addChildWidget(group));
    QVERIFY(road.adoptPage(host));
    QVERIFY(road.connectDevice(xSimDevice::K765, link));
    // Waits for the progress values 0 and then -1 on the bus, so the lamps are checked after the
    // first reading and not in the middle of it.
    QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts(), (QList<int>{0, -1}), 10000);
    QTRY_COMPARE(lamps(*group), QStringLiteral("gray blue gray hidden gray"));

    // The last argument is the new status: 1001 lights Power and Warning, as in the model rows of
    // lampsShown. The change is made in the device alone, and the query on the next line makes the
    // agent read it.
    road.device()->setParameter(8117, 1234, 1001);
    road.send(xMsg::Query_DeviceSetting);
    QTRY_COMPARE_WITH_TIMEOUT(lamps(*group), QStringLiteral("green gray gray hidden orange"), 10000);

    if (link == xSimDevice::LinkTcp)
        road.device()->dropLink();
    else
        road.send(xMsg::Session_Disconnected);
    QTRY_COMPARE(lamps(*group), QStringLiteral("gray gray gray hidden gray"));
    // Gray lamps alone could also come from a status of 0; the stopped timer shows that the
    // disconnect message arrived.
    QVERIFY(!group->timer().isActive());
}

QTEST_MAIN(tst_qwGrpStatus)
#include "tst_qwGrpStatus.moc"
