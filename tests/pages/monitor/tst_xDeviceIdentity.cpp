#include "pages/monitor/xDeviceIdentity.h"

#include "core/xMsg.h"
#include "device/xData_NmeaCommon.h"
#include "support/xReceiveRoad.h"
#include "support/xSimDevice.h"

#include <QtTest>

class tst_xDeviceIdentity : public QObject
{
    Q_OBJECT
private slots:
    void init() { xData_NmeaCommon::reset(); }
    void cleanFirmwareText_data();
    void cleanFirmwareText();
    void identifierNumber_data();
    void identifierNumber();
    void rowsFromAnIdentity();
    void verThroughTheReceiveRoad();
};

void tst_xDeviceIdentity::cleanFirmwareText_data()
{
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QString>("shown");
    QTest::newRow("aton-and-type3") << "ATON-1.2.3 (TYPE 3)" << "1.2.3";
    QTest::newRow("plain-unchanged") << "1.2.3" << "1.2.3";
    QTest::newRow("aton-twice-first-only") << "ATON-ATON-1.0" << "ATON-1.0";
    QTest::newRow("type3-without-blank-unchanged") << "1.2.3(TYPE 3)" << "1.2.3(TYPE 3)";
    QTest::newRow("type3-twice-first-only") << "1.0 (TYPE 3) (TYPE 3)" << "1.0 (TYPE 3)";
    QTest::newRow("aton-in-the-middle") << "V1-ATON-2" << "V1-2";
    QTest::newRow("lower-case-unchanged") << "aton-1.0 (type 3)" << "aton-1.0 (type 3)";
    // The second search runs on the result of the first.
    QTest::newRow("aton-removal-makes-type3") << "1.0 (TYPEATON- 3)" << "1.0";
    QTest::newRow("empty") << "" << "";
}

void tst_xDeviceIdentity::cleanFirmwareText()
{
    QFETCH(QString, revision);
    QFETCH(QString, shown);
    QCOMPARE(xDeviceIdentity::cleanFirmwareText(revision), shown);
}

void tst_xDeviceIdentity::identifierNumber_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<quint32>("number");
    QTest::newRow("before-any-ver") << xData_NmeaFtm_VER::NoUniqueIdentifier << 0u;
    QTest::newRow("mmsi") << "412345678" << 412345678u;
    QTest::newRow("leading-zeros") << "000123456" << 123456u;
    QTest::newRow("empty") << "" << 0u;
    QTest::newRow("text") << "ZRN000123" << 0u;
    QTest::newRow("trailing-letter") << "41234567A" << 0u;
    QTest::newRow("sign") << "-5" << 0u;
    QTest::newRow("blank") << " 123" << 0u;
    QTest::newRow("largest") << "4294967295" << 4294967295u;
    QTest::newRow("too-large") << "4294967296" << 0u;
    QTest::newRow("many-digits") << "99999999999999999999999" << 0u;
}

void tst_xDeviceIdentity::identifierNumber()
{
    QFETCH(QString, identifier);
    QFETCH(quint32, number);
    QCOMPARE(xDeviceIdentity::identifierNumber(identifier.toStdString()), number);
}

void tst_xDeviceIdentity::rowsFromAnIdentity()
{
    xData_NmeaFtm_VER ver;
    ver.m_DeviceType = "AI";
    ver.m_VendorId = "ZRN";
    ver.m_UniqueIdentifier = "412345678";
    ver.m_ManufacturerSerialNo = "SN-1";
    ver.m_ModelCode = "T573";
    ver.m_SoftwareRevision = "ATON-2.0.1 (TYPE 3)";
    ver.m_HardwareRevision = "\xC3\xA9V1"; // UTF-8 e-acute
    const xDeviceIdentity::Values v = xDeviceIdentity::values(ver);
    const QStringList rows(v.begin(), v.end());
    QCOMPARE(rows, (QStringList{"AI", "ZRN", "412345678", "SN-1", "T573", "2.0.1", QString::fromUtf8("\xC3\xA9V1")}));
    // Nothing stored yet: every value empty but the identifier's placeholder.
    const xDeviceIdentity::Values none = xDeviceIdentity::fromStore();
    QCOMPARE(QStringList(none.begin(), none.end()), (QStringList{"", "", "000000000", "", "", "", ""}));
}

// The simulated device's VER reply through the parser stage and the router:
// the announcement comes after the store holds every row.
void tst_xDeviceIdentity::verThroughTheReceiveRoad()
{
    const xSimDevice device(xSimDevice::K765);
    xReceiveRoad road;
    const auto got = road.feed({device.verSentence()});
    QVERIFY(road.ok());
    QVERIFY(got.contains(qMakePair(int(xMsg::Update_Nmea0183_Formatter), QVariant(QStringLiteral("VER")))));
    const xSimDevice::ProductInfo& info = xSimDevice::info(xSimDevice::K765);
    const xDeviceIdentity::Values v = xDeviceIdentity::fromStore();
    QCOMPARE(v[xDeviceIdentity::Row_DeviceType], QString::fromLatin1(info.deviceType));
    QCOMPARE(v[xDeviceIdentity::Row_UniqueIdentifier], QString::fromLatin1(xSimDevice::UniqueIdentifier));
    QCOMPARE(v[xDeviceIdentity::Row_SerialNumber], QString::fromLatin1(xSimDevice::SerialNumber));
    QCOMPARE(v[xDeviceIdentity::Row_ModelCode], QString::fromLatin1(info.modelCode));
    QCOMPARE(v[xDeviceIdentity::Row_FirmwareVersion], QString::fromLatin1(info.softwareRevision));
    QCOMPARE(v[xDeviceIdentity::Row_HardwareVersion], QString::fromLatin1(info.hardwareRevision));
    QCOMPARE(v[xDeviceIdentity::Row_VendorId], QStringLiteral("ZRN"));
}

QTEST_GUILESS_MAIN(tst_xDeviceIdentity)
#include "tst_xDeviceIdentity.moc"
