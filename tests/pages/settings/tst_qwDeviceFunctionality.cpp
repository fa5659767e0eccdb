// The device patch page: the exact-match lookup of the configured unit, panes
// refilled on every VER, cleared on disconnection, refused drops, and Apply
// against the simulated device over a pty pair and over TCP.
#include "pages/settings/qwDeviceFunctionality.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "support/xLogCapture.h"
#include "support/xDeviceCheck.h"
#include "support/xWholeRoad.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QMimeData>
#include <QtTest>

namespace {

const QString kPatched = QStringLiteral("ZRN240042");

void announceSerial(qwDeviceFunctionality& page, const char* serial)
{
    xData_NmeaCommon::updateByVER({"$AIVER", "1", "1", "AT", "ZRN", "ZRN000123", serial, "AIS-ATON", "1.4.0", "A", "0"});
    page.handle_OtherMsg(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VER"));
}

QStringList lines(const xqPlainTextEdit* pane)
{
    return pane->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class tst_qwDeviceFunctionality : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void lookup_data();
    void lookup();
    void panesAreRefilledAndCleared();
    void dropsAreRefused();
    void commandPaneInEngineeringOnly();
    void applyEndToEnd_data();
    void applyEndToEnd();

private:
    void writeConfig(const QByteArray& text);
    QTemporaryDir m_Dir;
    int m_Writes = 0;
};

void tst_qwDeviceFunctionality::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path()));
}

void tst_qwDeviceFunctionality::writeConfig(const QByteArray& text)
{
    QFile file(m_Dir.filePath(QStringLiteral("config.ini")));
    QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
    QCOMPARE(file.write(text), qint64(text.size()));
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(++m_Writes), QFileDevice::FileModificationTime));
}

void tst_qwDeviceFunctionality::init()
{
    xZarnAppConfig::restoreStartValues();
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_DeviceFunctionality);
    xData_NmeaCommon::reset();
    writeConfig("[Service]\nPatchSerial=" + kPatched.toLatin1() + "\n");
}

void tst_qwDeviceFunctionality::lookup_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QByteArray>("serial");
    QTest::addColumn<bool>("patched");
    const QByteArray configured = "[Service]\nPatchSerial=ZRN240042\n";
    QTest::newRow("the unit") << configured << QByteArray("ZRN240042") << true;
    QTest::newRow("other letter case") << configured << QByteArray("zrn240042") << false;
    QTest::newRow("surrounding blanks") << configured << QByteArray(" ZRN240042") << false;
    QTest::newRow("another unit") << configured << QByteArray("ZRN240043") << false;
    QTest::newRow("no serial") << configured << QByteArray("") << false;
    QTest::newRow("not configured") << QByteArray() << QByteArray("ZRN240042") << false;
}

void tst_qwDeviceFunctionality::lookup()
{
    QFETCH(QByteArray, config);
    QFETCH(QByteArray, serial);
    QFETCH(bool, patched);
    writeConfig(config);
    xZarnAppConfig::setSessionConnected(true);
    xLogCapture log;
    qwDeviceFunctionality page;
    announceSerial(page, serial.constData());
    if (patched) {
        QCOMPARE(lines(page.descriptionPane()), QStringList{"Set AtoN stations count to 16."});
        QCOMPARE(lines(page.commandPane()), (QStringList{"$PZRN,C,ATN,22,0,16,*39", "$AIAIQ,VER*3C"}));
        // The configured unit is named by its key in the log, never by its number.
        QVERIFY(!log.lines().join('\n').contains(QString::fromLatin1(serial)));
        QVERIFY(log.lines().join('\n').contains("[Service] PatchSerial"));
    } else {
        QCOMPARE(lines(page.descriptionPane()), QStringList{"No patch need to apply."});
        QVERIFY(page.commandPane()->toPlainText().isEmpty());
    }
    QCOMPARE(page.applyButton()->isEnabled(), patched);
}

void tst_qwDeviceFunctionality::panesAreRefilledAndCleared()
{
    xZarnAppConfig::setSessionConnected(true);
    qwDeviceFunctionality page;
    QVERIFY(!page.applyButton()->isEnabled());
    announceSerial(page, "ZRN240042");
    announceSerial(page, "ZRN240042");
    QCOMPARE(lines(page.descriptionPane()).size(), 1);
    QCOMPARE(lines(page.commandPane()).size(), 2);
    QVERIFY(page.applyButton()->isEnabled());

    for (int msg : {int(xMsg::Session_Diconnect_Manually), int(xMsg::Session_Disconnected)}) {
        announceSerial(page, "ZRN240042");
        page.handle_OtherMsg(msg, QVariant());
        QVERIFY(page.descriptionPane()->toPlainText().isEmpty());
        QVERIFY(page.commandPane()->toPlainText().isEmpty());
        QVERIFY(!page.applyButton()->isEnabled());
    }
    // The emptied identity announced after the link ended is no device.
    xZarnAppConfig::setSessionConnected(false);
    announceSerial(page, "");
    QVERIFY(page.descriptionPane()->toPlainText().isEmpty());
}

void tst_qwDeviceFunctionality::dropsAreRefused()
{
    qwDeviceFunctionality page;
    QVERIFY(page.acceptDrops());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(m_Dir.filePath(QStringLiteral("a.bin")))});
    QDragEnterEvent event(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    event.setAccepted(true);
    QCoreApplication::sendEvent(&page, &event);
    QVERIFY(!event.isAccepted());
}

void tst_qwDeviceFunctionality::commandPaneInEngineeringOnly()
{
    {
        qwDeviceFunctionality page;
        QVERIFY(page.commandPane()->isHidden());
    }
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_ZarnDataLogger);
    qwDeviceFunctionality page;
    QVERIFY(!page.commandPane()->isHidden());
}

void tst_qwDeviceFunctionality::applyEndToEnd_data()
{
    QTest::addColumn<int>("link");
    QTest::newRow("pty") << int(xSimDevice::LinkPty);
    QTest::newRow("tcp") << int(xSimDevice::LinkTcp);
}

void tst_qwDeviceFunctionality::applyEndToEnd()
{
    QFETCH(int, link);
    xZarnDeviceInfo::m_ProductType = 0;
    xWholeRoad road;
    auto* page = new qwDeviceFunctionality;
    QVERIFY(road.adoptPage(page));
    // The VELKO holds its station count under ATN 22.
    // This unit left the factory with 5.
    QVERIFY(road.connectDevice(xSimDevice::VELKO, xSimDevice::Link(link), 10000,
                               [](xSimDevice& d) { d.setParameter(22, 0, 5); }));
    xSimDevice* device = road.device();
    device->setSerialNumber(kPatched.toLatin1());
    QTRY_COMPARE_WITH_TIMEOUT(road.progressBarFirsts().value(1, 0), -1, 10000);
    road.send(xMsg::Query_Version, QVariant());
    QTRY_VERIFY_WITH_TIMEOUT(page->applyButton()->isEnabled(), 10000);
    QTest::qWait(500); // the agent's settings read that follows a VER reply
    QTRY_VERIFY_WITH_TIMEOUT(!road.agent().isCommandRunning(), 10000);

    xDeviceCheck check(road);
    QVERIFY(check.settle());
    check.mark();
    device->clearReceived();
    const qint64 clicked = xSimDevice::clockMs();
    page->applyButton()->click();
    page->applyButton()->click(); // the batch runs: nothing new
    QTRY_VERIFY_WITH_TIMEOUT(device->received().size() >= 2, 10000);
    const QByteArrayList got = device->received().mid(0, 2);
    QCOMPARE(got, (QByteArrayList{"$PZRN,C,ATN,22,0,16,*39\r\n", "$AIAIQ,VER*3C\r\n"}));
    const QVector<qint64> times = device->receivedTimes();
    QVERIFY(times[1] - clicked >= qwDeviceFunctionality::ApplyIntervalMs);
    // The station count alone changes: nothing else the device holds.
    QVERIFY(check.settle([page] { return page->isSendingCommands(); }));
    QCOMPARE(check.changed(), QByteArrayList{"ATN 22,0"});
    QCOMPARE(device->parameter(22, 0).value, qint64(16));
    QVERIFY2(check.dropped().isEmpty(), qPrintable(check.droppedText()));
    // The re-read VER runs the lookup again: one description line, Apply ready again.
    QTRY_VERIFY(page->applyButton()->isEnabled());
    QCOMPARE(lines(page->descriptionPane()).size(), 1);
}

QTEST_MAIN(tst_qwDeviceFunctionality)
#include "tst_qwDeviceFunctionality.moc"
