/*
 * Checks how a device's VER data becomes the texts of the identity rows. The first tests call the
 * static helpers with tables of inputs and fill a VER structure by hand, so they need no device.
 * The last one connects a simulated device, waits until its VER reply is announced, and reads the
 * same rows back from the shared store. That store outlives a single test, so it is reset before
 * each one, and the working directory is moved to a temporary folder first.
 */
#include "core/xLinkEnd.h"
#include "pages/monitor/xDeviceIdentity.h"

#include "core/xMsg.h"
#include "device/xData_NmeaCommon.h"
#include "support/xWholeRoad.h"

#include <QTemporaryDir>
#include <QtTest>

// addColumn and QFETCH carry values inside a QVariant, which needs the enum known as a metatype.
Q_DECLARE_METATYPE(xSimDevice::Product)
Q_DECLARE_METATYPE(xSimDevice::Link)

class tst_xDeviceIdentity : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // QtTest runs this before each test function and, in the data-driven ones, before each row.
    // rowsFromAnIdentity counts on finding an empty store.
    void init() { xLinkEnd::forgetUnit(); }
    void cleanFirmwareText_data();
    void cleanFirmwareText();
    void identifierNumber_data();
    void identifierNumber();
    void rowsFromAnIdentity();
    void escapedTexts_data();
    void escapedTexts();
    void identityFromTheSimulatedDevice_data();
    void identityFromTheSimulatedDevice();

private:
    // A member rather than a local, so the folder lasts as long as the test object and the working
    // directory stays valid for the whole run.
    QTemporaryDir m_Dir;
};

void tst_xDeviceIdentity::initTestCase()
{
    // A failure in initTestCase makes QtTest skip the test functions, so nothing is written
    // outside the temporary folder.
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // the agent's settings store writes here
}

// The prefix and the suffix are each cut once, wherever they stand, and case counts. In the row
// for the second search, "1.0 (TYPEATON- 3)" loses "ATON-" and becomes "1.0 (TYPE 3)"; the suffix
// then matches too and "1.0" remains.
void tst_xDeviceIdentity::cleanFirmwareText_data()
{
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QString>("shown");
    QTest::newRow("aton-and-type3") << "ATON-1.2.3 (TYPE 3)" << "1.2.3";
    QTest::newRow("plain-unchanged") << "1.2.3" << "1.2.3";
    QTest::newRow("aton-twice-first-only") << "ATON-ATON-1.0" << "ATON-1.0";
    // The blank before the bracket belongs to the text searched for, so without it nothing
    // matches.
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

// The result 0 means "no usable number": the placeholder, an empty text, foreign characters and an
// overflow all give it, and a caller can't tell them apart.
void tst_xDeviceIdentity::identifierNumber_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<quint32>("number");
    QTest::newRow("before-any-ver") << xData_NmeaFtm_VER::NoUniqueIdentifier << 0u;
    QTest::newRow("mmsi") << "412345678" << 412345678u;
    // The digits are decimal. A conversion that guesses the base from a leading zero would read
    // octal here.
    QTest::newRow("leading-zeros") << "000123456" << 123456u;
    QTest::newRow("empty") << "" << 0u;
    QTest::newRow("text") << "ZRN000123" << 0u;
    QTest::newRow("trailing-letter") << "41234567A" << 0u;
    // C conversions such as strtoul accept a sign and leading blanks. This row and the next demand
    // 0 for both.
    QTest::newRow("sign") << "-5" << 0u;
    QTest::newRow("blank") << " 123" << 0u;
    QTest::newRow("largest") << "4294967295" << 4294967295u;
    QTest::newRow("too-large") << "4294967296" << 0u;
    // This doesn't fit into 64 bits either, so converting to a wider type and comparing with the
    // 32-bit limit is not enough unless that conversion reports its own overflow.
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
    // A local structure, not the store: the store must still be untouched when fromStore() is read
    // below.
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
    // The whole list is compared, so the order of the rows is fixed as well as their texts. The
    // software revision arrives already stripped of its decorations.
    QCOMPARE(rows, (QStringList{"AI", "ZRN", "412345678", "SN-1", "T573", "2.0.1", QString::fromUtf8("\xC3\xA9V1")}));
    // Nothing stored yet: every value empty, the identifier's placeholder too.
    QCOMPARE(QString::fromStdString(xData_NmeaCommon::FtmVER().m_UniqueIdentifier), QStringLiteral("000000000"));
    const xDeviceIdentity::Values none = xDeviceIdentity::fromStore();
    QCOMPARE(QStringList(none.begin(), none.end()), (QStringList{"", "", "", "", "", "", ""}));
}

// A VER text carries reserved characters as escapes: each row shows the
// characters the device holds.
void tst_xDeviceIdentity::escapedTexts_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("shown");
    // An escape is a caret and two hex digits giving the character code: ^2C is the comma, which
    // would otherwise end the field.
    QTest::newRow("serial-comma") << int(xDeviceIdentity::Row_SerialNumber) << QByteArray("SN^2C01") << "SN,01";
    QTest::newRow("serial-caret-lower-hex") << int(xDeviceIdentity::Row_SerialNumber) << QByteArray("A^5eB") << "A^B";
    // The escape's second digit is the last character of the text, which catches a length check
    // that is off by one.
    QTest::newRow("serial-escape-at-the-end") << int(xDeviceIdentity::Row_SerialNumber) << QByteArray("SN^2A") << "SN*";
    // One digit is no complete escape, so the caret and the digit stay as sent.
    QTest::newRow("serial-no-escape-after-caret") << int(xDeviceIdentity::Row_SerialNumber) << QByteArray("SN^2") << "SN^2";
    QTest::newRow("model-backslash") << int(xDeviceIdentity::Row_ModelCode) << QByteArray("T57^5C3") << "T57\\3";
    QTest::newRow("hardware-tilde") << int(xDeviceIdentity::Row_HardwareVersion) << QByteArray("^7EB") << "~B";
    QTest::newRow("vendor-bang") << int(xDeviceIdentity::Row_VendorId) << QByteArray("Z^21") << "Z!";
    // The decorations go from what the device holds.
    QTest::newRow("firmware-escaped-decoration") << int(xDeviceIdentity::Row_FirmwareVersion)
                                                 << QByteArray("ATON^2D1.2^2C3") << "1.2,3";
}

// Unescaping has to come before the decorations are cut. "ATON^2D1.2^2C3" first becomes
// "ATON-1.2,3" and then "1.2,3"; in the other order the prefix would not be found and would stay
// visible.
void tst_xDeviceIdentity::escapedTexts()
{
    QFETCH(int, row);
    QFETCH(QByteArray, sent);
    QFETCH(QString, shown);
    xData_NmeaFtm_VER ver;
    // The same number picks the field here and the row in the result, so this order must follow
    // the Row_ enumerators. A new row needs its field added at the same place.
    std::string* texts[] = {&ver.m_DeviceType, &ver.m_VendorId,  &ver.m_UniqueIdentifier, &ver.m_ManufacturerSerialNo,
                            &ver.m_ModelCode,  &ver.m_SoftwareRevision, &ver.m_HardwareRevision};
    *texts[row] = sent.toStdString();
    QCOMPARE(xDeviceIdentity::values(ver)[size_t(row)], shown);
}

void tst_xDeviceIdentity::identityFromTheSimulatedDevice_data()
{
    QTest::addColumn<xSimDevice::Product>("product");
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::addColumn<bool>("dropLink");
    QTest::newRow("k765-pty") << xSimDevice::K765 << xSimDevice::LinkPty << false;
    QTest::newRow("t573-tcp-then-lost") << xSimDevice::T573 << xSimDevice::LinkTcp << true;
}

// The device's VER reply, asked for when the link opens, through engine,
// parser stage and router: announced once the store holds every row. A lost
// link empties the identity and announces it the same way.
void tst_xDeviceIdentity::identityFromTheSimulatedDevice()
{
    QFETCH(xSimDevice::Product, product);
    QFETCH(xSimDevice::Link, link);
    QFETCH(bool, dropLink);
    xWholeRoad road;
    QVERIFY(road.connectDevice(product, link));
    QVERIFY(road.waitForText(xMsg::Update_Nmea0183_Formatter, QStringLiteral("VER")));
    const xSimDevice::ProductInfo& info = xSimDevice::info(product);
    const xDeviceIdentity::Values v = xDeviceIdentity::fromStore();
    QCOMPARE(QStringList(v.begin(), v.end()),
             (QStringList{info.deviceType, "ZRN", xSimDevice::UniqueIdentifier, xSimDevice::SerialNumber,
                          info.modelCode, info.softwareRevision, info.hardwareRevision}));

    if (!dropLink)
        return;
    // Counted before the link is dropped, so the announcement from the connection can't satisfy
    // the wait below.
    const int announced = road.texts(xMsg::Update_Nmea0183_Formatter).count(QStringLiteral("VER"));
    road.device()->dropLink();
    // QTRY_VERIFY keeps the event loop running while it polls, which lets the announcement arrive.
    QTRY_VERIFY(road.texts(xMsg::Update_Nmea0183_Formatter).count(QStringLiteral("VER")) > announced);
    const xDeviceIdentity::Values gone = xDeviceIdentity::fromStore();
    QCOMPARE(QStringList(gone.begin(), gone.end()), (QStringList{"", "", "", "", "", "", ""}));
}

QTEST_GUILESS_MAIN(tst_xDeviceIdentity)
#include "tst_xDeviceIdentity.moc"
