/*
 * Checks the diagnostic report: a JSON text built from the device stores, the packet counters, a
 * given time, and the app and product types, and then written to a file. Most tests call the
 * static content() with all of these as arguments, parse the result and compare single sections.
 * One builds a report object, which takes the types, the own MMSI and the clock from the running
 * program. The stores are shared by the whole process, so init() puts them back before each test,
 * and a temporary home directory keeps settings away from the user's own.
 */
#include "core/xLinkEnd.h"
#include "pages/monitor/xDiagReport.h"

#include "tstSentence.h"

#include "core/xZarnAppConfig.h"
#include "device/xData_AisClassB.h"
#include "device/xData_AppVerison.h"
#include "device/xData_GNSS.h"
#include "device/xData_NmeaCommon.h"
#include "device/xData_ZARN.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnDevice_K765.h"
#include "device/xZarnDevice_R310.h"
#include "nmea/xNmea0183_Formatters.h"

#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

// Single-digit month, day, hour, minute and second, so missing zero padding would show: the file
// name part is 20250102_030405.
const QDateTime kNow(QDate(2025, 1, 2), QTime(3, 4, 5));
const xDiagCounters::Values kNoCounts{};

// parse() throws on anything that isn't valid JSON, so a malformed report fails the test here
// already.
json parsed(const QString& text)
{
    return json::parse(text.toUtf8().toStdString());
}

// The top-level keys in the order the text holds them (members indented by four).
QStringList topLevelKeys(const QString& text)
{
    QStringList keys;
    // With MultilineOption the ^ matches at every line start. Exactly four blanks must come before
    // the quote, so nested members, indented by eight, are left out.
    const QRegularExpression re(QStringLiteral("^    \"(\\w+)\": "), QRegularExpression::MultilineOption);
    auto it = re.globalMatch(text);
    while (it.hasNext())
        keys << it.next().captured(1);
    return keys;
}

// This JSON type keeps its members sorted by key, so the list says nothing about their order in
// the text; topLevelKeys() is there for that.
QStringList keysOf(const json& object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // The marker keeps a file that can't be opened apart from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The bytes expected in the file: on Windows the report is written with CR LF line ends, elsewhere
// the text's own line feeds stay.
QByteArray onDisk(const QString& content)
{
    QByteArray bytes = content.toUtf8();
#ifdef Q_OS_WIN
    bytes.replace("\n", "\r\n");
#endif
    return bytes;
}

} // namespace

class tst_xDiagReport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void sectionsByAppAndProduct_data();
    void sectionsByAppAndProduct();
    void beforeAnyDevice();
    void storesAndCounters();
    void encryptionKeyOnlyWithTheFunctionAndMasked_data();
    void encryptionKeyOnlyWithTheFunctionAndMasked();
    void badDeviceBytesAreReplaced_data();
    void badDeviceBytesAreReplaced();
    void reportOfTheRunningProgram();
    void fileNames();
    void writeReplacesTheFile();
    void writeFailures();

private:
    // Serves as the home directory for the whole run and is deleted with the test object.
    QTemporaryDir m_Home;
};

void tst_xDiagReport::initTestCase()
{
    QVERIFY(m_Home.isValid());
    qputenv("HOME", m_Home.path().toLocal8Bit());
    // XDG_CONFIG_HOME takes precedence over the folder below HOME, so a value from the user's
    // session would lead the settings back there.
    qunsetenv("XDG_CONFIG_HOME");
}

// Runs before each data row as well. The tests leave a device identity, an MMSI, a product type
// and a key behind, and later ones expect none of them.
void tst_xDiagReport::init()
{
    xLinkEnd::forgetUnit();
    xZarnDeviceInfo::setProductType(0);
    xZarnDevice_R310::editSettings([](auto& s) { s.m_Encryption_Function = 0; });
    xData_NmeaCommon::setEncryptionKey_ASCII("");
}

void tst_xDiagReport::cleanupTestCase()
{
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_Default);
    xZarnDeviceInfo::setProductType(0);
}

// Two separate choices meet here. In these rows AisData depends on the app type (3 and 7 have it)
// and DeviceData on the product (3, 4 and 5 have it); neither needs the other. The remaining
// sections are in every report.
void tst_xDiagReport::sectionsByAppAndProduct_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<int>("product");
    QTest::addColumn<QStringList>("sections");
    const QString tool = "AisConfigurationTool", ais = "AisData", device = "DeviceData", version = "DeviceVersion",
                  diag = "Diagnostics", gnss = "GNSS", os = "OperatingSystem";
    QTest::newRow("utility-no-product") << 0 << 0 << QStringList{tool, version, diag, gnss, os};
    QTest::newRow("classb-configurator-k765") << 3 << 3 << QStringList{tool, ais, device, version, diag, gnss, os};
    QTest::newRow("datalogger-r310") << 7 << 4 << QStringList{tool, ais, device, version, diag, gnss, os};
    QTest::newRow("datalogger-velko") << 7 << 1 << QStringList{tool, ais, version, diag, gnss, os};
    QTest::newRow("aton-configurator-t57x") << 2 << 2 << QStringList{tool, version, diag, gnss, os};
    QTest::newRow("aton-configurator-k740") << 2 << 5 << QStringList{tool, device, version, diag, gnss, os};
    QTest::newRow("configuration-tool-k765") << 1 << 3 << QStringList{tool, device, version, diag, gnss, os};
    QTest::newRow("unknown-product") << 3 << 6 << QStringList{tool, ais, version, diag, gnss, os};
}

void tst_xDiagReport::sectionsByAppAndProduct()
{
    QFETCH(int, appType);
    QFETCH(int, product);
    QFETCH(QStringList, sections);
    const QString text = xDiagReport::content(kNoCounts, kNow, appType, product);
    // The parsed document would come out sorted whatever the text looked like, so the order is
    // checked on the raw text and the content on the parsed one.
    QCOMPARE(topLevelKeys(text), sections); // sorted by key in the text itself
    QCOMPARE(keysOf(parsed(text)), sections);
}

void tst_xDiagReport::beforeAnyDevice()
{
    const QString text = xDiagReport::content(kNoCounts, kNow, 0, 0);
    // Pins the layout: indentation by four blanks, the first section, and no line break after the
    // last brace.
    QVERIFY(text.startsWith("{\n    \"AisConfigurationTool\": {\n        \"SystemTime\": "));
    QVERIFY(text.endsWith("\n}"));
    const json doc = parsed(text);
    QCOMPARE(doc["AisConfigurationTool"]["SystemTime"], json("20250102 03:04:05"));
    QCOMPARE(doc["AisConfigurationTool"]["Version"], json(xData_AppVerison::getAppVersion()));
    // Comparing the whole object also fails on an additional member. The identifier keeps its
    // zeros here, unlike the row texts of xDeviceIdentity, which show nothing for them.
    QCOMPARE(doc["DeviceVersion"],
             json({{"DeviceType", ""}, {"ManufacturerSerialNo", ""}, {"ModelCode", ""}, {"SoftwareRevision", ""},
                   {"UniqueIdentifier", "000000000"}}));
    QCOMPARE(doc["GNSS"],
             json({{"Date", "----/--/--"}, {"Latitude", "--"}, {"Longitude", "--"}, {"Time", "--:--:--"}}));
    // The counts are written as strings, not as JSON numbers.
    QCOMPARE(doc["Diagnostics"],
             json({{"RxCountChA", "0"}, {"RxCountChB", "0"}, {"TxCountChA", "0"}, {"TxCountChB", "0"}}));
}

// Fills the stores through the same update functions that received sentences use. The RMC date is
// day, month, year, so 191124 becomes 2024/11/19, and the hemisphere letter moves behind the
// number.
void tst_xDiagReport::storesAndCounters()
{
    xData_GNSS::updateByNmea0183(tstSentence::fieldsOf(
        "$GPRMC,123519.00,A,2502.1234,S,12130.5678,W,000.5,054.7,191124,,,A", xNmeaFmt::DT_Gnss));
    xData_NmeaCommon::updateByNmea0183(
        tstSentence::fieldsOf("$AIVER,1,1,AI,ZRN,412345678,SN-7,K765,5.2.3,C,0", xNmeaFmt::DT_Common));
    xData_AisClassB::setMMSI(412345678);
    QVERIFY(xData_AisClassB::setShipName("NORTHERN STAR"));
    // The counts stand in the order Rx A, Rx B, Tx A, Tx B. App type 3 brings in AisData; product
    // 0 has no DeviceData.
    const QString text = xDiagReport::content({65535, 1, 0, 7}, kNow, 3, 0);
    const json doc = parsed(text);
    QCOMPARE(doc["GNSS"],
             json({{"Date", "2024/11/19"}, {"Latitude", "2502.1234 S"}, {"Longitude", "12130.5678 W"},
                   {"Time", "12:35:19"}}));
    QCOMPARE(doc["Diagnostics"],
             json({{"RxCountChA", "65535"}, {"RxCountChB", "1"}, {"TxCountChA", "0"}, {"TxCountChB", "7"}}));
    QCOMPARE(doc["DeviceVersion"]["UniqueIdentifier"], json("412345678"));
    QCOMPARE(doc["DeviceVersion"]["SoftwareRevision"], json("5.2.3"));
    // The MMSI is a JSON number here, whereas the identifier in DeviceVersion is a string.
    QCOMPARE(doc["AisData"]["MMSI"], json(412345678));
    QCOMPARE(doc["AisData"]["ShipName"], json("NORTHERN STAR"));
    QVERIFY(doc["AisData"]["Dimension"].is_object());
}

void tst_xDiagReport::encryptionKeyOnlyWithTheFunctionAndMasked_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<QStringList>("encryptionKeys");
    QTest::newRow("function-1")
        << 1 << QStringList{"EncryptionAddressed", "EncryptionDestMmsi", "EncryptionEnable", "EncryptionKey"};
    QTest::newRow("function-0") << 0 << QStringList{};
    QTest::newRow("function-2") << 2 << QStringList{};
}

// The key is stored in every row, so its absence from the report must come from the function
// setting. With function 1 its twelve characters appear as twelve asterisks. The search over the
// whole text also covers the first five characters written as hex, the other form in which the key
// could leak.
void tst_xDiagReport::encryptionKeyOnlyWithTheFunctionAndMasked()
{
    QFETCH(int, function);
    QFETCH(QStringList, encryptionKeys);
    xZarnDevice_R310::editSettings([&](auto& s) { s.m_Encryption_Function = int8_t(function); });
    xData_NmeaCommon::setEncryptionKey_ASCII("K3yOfTheSh1p");
    const QString text = xDiagReport::content(kNoCounts, kNow, 0, xZarnDeviceInfo::Product_R310);
    QVERIFY(!text.contains("K3yOfTheSh1p"));
    QVERIFY(!text.contains("4B33794F66")); // nor its digits
    const json device = parsed(text)["DeviceData"];
    // filter() keeps the names containing "Encryption", so the whole group has to come and go
    // together with the key.
    QCOMPARE(keysOf(device).filter("Encryption"), encryptionKeys);
    if (!encryptionKeys.isEmpty())
        QCOMPARE(device["EncryptionKey"], json("************"));
}

// Each byte that can't be decoded becomes one U+FFFD, which is EF BF BD in UTF-8. In the last row
// D8 lacks its second byte, FF occurs nowhere in UTF-8 and AD continues nothing, so three
// replacements follow "K7".
void tst_xDiagReport::badDeviceBytesAreReplaced_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<QByteArray>("body"); // a received sentence, without its checksum
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("value"); // as the report holds it
    // One sentence serves three rows: a lone FF, a C3 whose second byte is cut off by the comma,
    // and two complete sequences that must survive.
    const QByteArray ver("$AIVER,1,1,AI,ZRN,412345678,SN\xFF,K7\xC3,\xC3\xA9t\xC3\xA9,C,0");
    QTest::newRow("ver-lone-ff") << 0 << ver << "DeviceVersion" << "ManufacturerSerialNo"
                                 << QByteArray("SN\xEF\xBF\xBD");
    QTest::newRow("ver-cut-sequence") << 0 << ver << "DeviceVersion" << "ModelCode" << QByteArray("K7\xEF\xBF\xBD");
    QTest::newRow("ver-valid-utf8-kept") << 0 << ver << "DeviceVersion" << "SoftwareRevision"
                                         << QByteArray("\xC3\xA9t\xC3\xA9");
    // The bytes that aborted the product models' fuzz target in a K765 reply's text.
    QTest::newRow("k765-user-text-d8-ff-ad")
        << int(xZarnDeviceInfo::Product_K765) << QByteArray("$PZRN,R,USER,999,5,,K7\xD8\xFF\xAD") << "DeviceData"
        << "ModelCode" << QByteArray("K7\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

// A device text that is no UTF-8, received as the data router and the agent
// take it, is written with U+FFFD in its place; valid text is written as it is.
void tst_xDiagReport::badDeviceBytesAreReplaced()
{
    QFETCH(int, product);
    QFETCH(QByteArray, body);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QByteArray, value);
    xZarnDeviceInfo::setProductType(product);
    // A proprietary sentence takes two steps: it is parsed into the PZRN data first, and the
    // device model is updated from that. The VER sentence goes straight into the common store.
    if (body.startsWith("$PZRN")) {
        QVERIFY(xData_ZARN::updateByNmea0183(tstSentence::fieldsOf(body, xNmeaFmt::DT_Proprietary)));
        QVERIFY(xZarnDeviceInfo::updateByPZRN(xData_ZARN::pzrnData()));
    } else {
        xData_NmeaCommon::updateByNmea0183(tstSentence::fieldsOf(body, xNmeaFmt::DT_Common)); // completes no set
    }
    const QString text = xDiagReport::content(kNoCounts, kNow, xZarnAppConfig::AppType_ZarnDataLogger, product);
    const json doc = parsed(text);
    // nlohmann's dump() throws on invalid UTF-8 by default, so reaching this comparison already
    // shows that the bad bytes did not end the report.
    QCOMPARE(doc[section.toStdString()][key.toStdString()], json(value.toStdString()));
    // Not escaped either: the text stands in the report as its UTF-8.
    QVERIFY(text.contains(QString::fromUtf8("\"" + value + "\"")));
}

// The instance reads the app type, the product type, the own MMSI and its clock.
void tst_xDiagReport::reportOfTheRunningProgram()
{
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_AisClassB);
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_K765);
    // The clock is handed in as a function, which makes the time in the text and in the file name
    // predictable.
    const xDiagReport report([] { return kNow; });
    const json doc = parsed(report.content({3, 0, 0, 0}));
    QCOMPARE(doc["AisConfigurationTool"]["SystemTime"], json("20250102 03:04:05"));
    QVERIFY(doc.contains("AisData"));
    QVERIFY(doc["DeviceData"].contains("GnssSystem"));
    QCOMPARE(doc["Diagnostics"]["RxCountChA"], json("3"));
    QCOMPARE(doc["OperatingSystem"],
             json({{"Architecture", QSysInfo::currentCpuArchitecture().toStdString()},
                   {"Type", QSysInfo::productType().toStdString()},
                   {"Version", QSysInfo::productVersion().toStdString()}}));

    // Nine zeros stand for an MMSI of 0. An MMSI left over from storesAndCounters, which runs
    // earlier in the same process, would show up here.
    QCOMPARE(report.fileName(), QStringLiteral("Diagnostics_000000000_20250102_030405.txt"));
    xData_AisClassB::setMMSI(412345678);
    // The same object gives a new name after the change, so the MMSI is read at each call and not
    // kept from construction.
    QCOMPARE(report.fileName(), QStringLiteral("Diagnostics_412345678_20250102_030405.txt"));
    QCOMPARE(report.proposedPath(), m_Home.path() + "/Desktop/Diagnostics_412345678_20250102_030405.txt");
}

// The MMSI is padded with zeros to nine digits, so 12345 becomes 000012345. Nine is a minimum
// width: the ten digits of the largest 32-bit value are not cut.
void tst_xDiagReport::fileNames()
{
    QCOMPARE(xDiagReport::fileName(0, kNow), QStringLiteral("Diagnostics_000000000_20250102_030405.txt"));
    QCOMPARE(xDiagReport::fileName(12345, QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))),
             QStringLiteral("Diagnostics_000012345_20241231_235959.txt"));
    QCOMPARE(xDiagReport::fileName(4294967295u, kNow), QStringLiteral("Diagnostics_4294967295_20250102_030405.txt"));
}

void tst_xDiagReport::writeReplacesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("report.txt");
    {
        // The inner block closes the old file before the report is written; an open handle could
        // block replacing it on Windows.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Old content that a write without truncation could leave behind the new text.
        old.write(QByteArray(10000, 'x'));
    }
    // The appended accented letter lies outside ASCII and shows that the file is encoded as UTF-8.
    const QString content = xDiagReport::content(kNoCounts, kNow, 0, 0) + QString::fromUtf8(" \xC3\xA9");
    QVERIFY(xDiagReport::write(path, content));
    QCOMPARE(readAll(path), onDisk(content));
    QVERIFY(!readAll(path).contains('\r') || QSysInfo::productType() == "windows");
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.txt"}); // nothing left beside it
}

// A failed write must return false and leave the folder as it was: a missing parent is not
// created, a directory in the target's place is not replaced, and an empty path is refused.
void tst_xDiagReport::writeFailures()
{
    QTemporaryDir dir;
    QVERIFY(!xDiagReport::write(dir.filePath("missing/report.txt"), "{}"));
    QVERIFY(!QFileInfo::exists(dir.filePath("missing")));
    QVERIFY(QDir(dir.path()).mkdir("folder"));
    QVERIFY(!xDiagReport::write(dir.filePath("folder"), "{}"));
    QVERIFY(QFileInfo(dir.filePath("folder")).isDir());
    QVERIFY(!xDiagReport::write(QString(), "{}"));
}

QTEST_GUILESS_MAIN(tst_xDiagReport)
#include "tst_xDiagReport.moc"
