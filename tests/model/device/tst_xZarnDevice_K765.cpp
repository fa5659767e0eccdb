/*
 * Checks the K765 device model, which takes its settings, status and production data from "USER"
 * replies and gives them back as programming sentences, device-info sentences and JSON. As with
 * the K740 tests, static calls work on one shared Settings that init() restores, and data rows
 * name a field that memberOf() prints. Settings go out only once reported or edited, and the
 * encryption settings also need the device to offer encryption. Production data has its own entry
 * point and its own output, which does not follow that rule.
 */
#include "device/xZarnDevice_K765.h"
#include "tstProduct.h"

#include <QtTest>

#include <functional>
#include <map>

using namespace tstProduct;
using Settings = xZarnDevice_K765::Settings;

namespace {

// Gives the named field as text for comparison with a row's expected column; an unknown name makes
// at() throw.
QString memberOf(const Settings& s, const QString& name)
{
    static const std::map<QString, std::function<QString(const Settings&)>> members = {
        {"Status", [](const Settings& m) { return QString::number(m.m_Status); }},
        {"Serial_Number", [](const Settings& m) { return QString::fromStdString(m.m_Serial_Number); }},
        {"Model_Code", [](const Settings& m) { return QString::fromStdString(m.m_Model_Code); }},
        {"Manufacture", [](const Settings& m) { return QString::number(m.m_Manufacture); }},
        {"WiFi_Module", [](const Settings& m) { return QString::number(m.m_WiFi_Module); }},
        {"Baudrate", [](const Settings& m) { return QString("%1 %2").arg(m.m_Baudrate[0]).arg(m.m_Baudrate[1]); }},
        {"DummayVdoOutput", [](const Settings& m) { return QString::number(m.m_DummayVdoOutput); }},
        {"GnssOutputInterval", [](const Settings& m) { return QString::number(m.m_GnssOutputInterval); }},
        {"GnssSystemSelect", [](const Settings& m) { return QString::number(m.m_GnssSystemSelect); }},
        {"GnssDynamicModel", [](const Settings& m) { return QString::number(m.m_GnssDynamicModel); }},
        {"DscMonitoringEnable", [](const Settings& m) { return QString::number(m.m_DscMonitoringEnable); }},
        {"NmeaConverterEnable", [](const Settings& m) { return QString::number(m.m_NmeaConverterEnable); }},
        {"AlarmEnabled", [](const Settings& m) { return QString::number(m.m_AlarmEnabled); }},
        {"Encryption", [](const Settings& m) {
             // The four encryption fields are printed together as offered, enabled, addressed and
             // destination MMSI. A row such as "0 1 0 0" thus proves that its reply set one field
             // and left the other three alone.
             return QString("%1 %2 %3 %4")
                 .arg(m.m_Encryption_Function)
                 .arg(m.m_Encryption_Enable)
                 .arg(m.m_Encryption_Addressed)
                 .arg(m.m_Encryption_Dest_MMSI);
         }},
    };
    return members.at(name)(s);
}

// A "USER" reply row with status "R".
void row(const char* name, int fn, int sub, qint64 value, const QString& text, bool taken, const QString& member,
         const QString& expected)
{
    // A free function here, as both replies_data() and productionReplyEntry_data() use it. It
    // takes a text as well as a number, because serial number and model code arrive as text.
    replyRow(name, "USER", 'R', fn, sub, value, text, taken, member, expected);
}

// Expected sentences for the "USER" group, in the order given: 'C' with "183,1,5," becomes
// "$PZRN,C,USER,183,1,5," before the checksum.
QStringList userRows(char ssf, const QStringList& fields)
{
    QStringList out;
    for (const QString& f : fields)
        out << withChecksum(QString("$PZRN,%1,USER,%2").arg(ssf).arg(f));
    return out;
}

} // namespace

class tst_xZarnDevice_K765 : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test and each data row. Afterwards port 1 holds 3, port 2 holds 0 and the
    // WiFi module is -1, which is what rows expecting no change rely on.
    void init()
    {
        xZarnDevice_K765::editSettings([](Settings& s) { s = Settings(); });
        xZarnDevice_K765();
    }
    void replies_data();
    void replies();
    void statusFlags_data();
    void statusFlags();
    void productionReplyEntry_data();
    void productionReplyEntry();
    void queryRequest();
    void sentences();
    void unreportedGoesOnceSet();
    void deviceInfo();
    void json_data();
    void json();
    void wifiModuleKind_data();
    void wifiModuleKind();
};

// Unknown sub-numbers are taken without effect under 999, 183 and 108 but refused under 8117, and
// other functions are refused altogether.
void tst_xZarnDevice_K765::replies_data()
{
    replyColumns();
    // NoValue marks a reply without a number; the content is in the text column.
    row("999-4-serial-number", 999, 4, NoValue, "K7650001", true, "Serial_Number", "K7650001");
    row("999-5-model-code", 999, 5, NoValue, "K765-B", true, "Model_Code", "K765-B");
    // 0xFE is 254 and would be -2 in a signed 8-bit field.
    row("999-6251-manufacturer-beyond-8-bits", 999, 6251, 0xFE, {}, true, "Manufacture", "254");
    row("999-6253-wifi-module", 999, 6253, 2, {}, true, "WiFi_Module", "2");
    row("999-other-sub-taken", 999, 7, 2, {}, true, "WiFi_Module", "-1");
    // 0x103F2 is 66546; its low 16 bits are 0x03F2, which is 1010. Unlike the settings below, the
    // status is cut on purpose.
    row("8117-1234-status-low-16-bits", 8117, 1234, 0x103F2, {}, true, "Status", "1010");
    row("8117-1324-status", 8117, 1324, 1010, {}, true, "Status", "1010");
    row("8117-other-sub-not-taken", 8117, 1, 1010, {}, false, "Status", "0");
    row("183-1-port-1", 183, 1, 5, {}, true, "Baudrate", "5 0");
    row("183-2-port-2", 183, 2, 4, {}, true, "Baudrate", "3 4");
    row("183-29-dummy-vdo", 183, 29, 1, {}, true, "DummayVdoOutput", "1");
    // The device's value whole: 246 is no -10.
    row("183-51-interval-whole", 183, 51, 0xF6, {}, true, "GnssOutputInterval", "246");
    row("183-52-gnss-systems", 183, 52, 5, {}, true, "GnssSystemSelect", "5");
    row("183-53-dynamic-model", 183, 53, 4, {}, true, "GnssDynamicModel", "4");
    row("183-101-dsc-monitoring", 183, 101, 0, {}, true, "DscMonitoringEnable", "0");
    row("183-115-nmea-converter", 183, 115, 1, {}, true, "NmeaConverterEnable", "1");
    // A value the list does not offer stays the device's (the list shows it as such).
    row("183-1000-alarm-7-whole", 183, 1000, 7, {}, true, "AlarmEnabled", "7");
    row("183-other-sub-taken", 183, 3, 7, {}, true, "Baudrate", "3 0");
    // A reply without a value is taken but must not overwrite the 3 with a 0.
    row("183-without-value-keeps", 183, 1, NoValue, {}, true, "Baudrate", "3 0");
    row("108-2-encryption-offered", 108, 2, 1, {}, true, "Encryption", "1 0 0 0");
    row("108-3-encryption-enabled", 108, 3, 1, {}, true, "Encryption", "0 1 0 0");
    row("108-4-encryption-addressed", 108, 4, 1, {}, true, "Encryption", "0 0 1 0");
    row("108-5-destination-mmsi", 108, 5, 211000000, {}, true, "Encryption", "0 0 0 211000000");
    row("108-other-sub-taken", 108, 9, 1, {}, true, "Encryption", "0 0 0 0");
    row("other-function-not-taken", 184, 1, 7, {}, false, "Baudrate", "3 0");
    replyRow("cfg-group-not-taken", "CFG", 'R', 183, 1, 5, {}, false, "Baudrate", "3 0");
    // A query has the same function and sub-number as a reply, so the status letter has to be
    // checked before anything is stored.
    replyRow("query-not-taken", "USER", 'Q', 183, 1, 5, {}, false, "Baudrate", "3 0");
}

void tst_xZarnDevice_K765::replies()
{
    checkReplyRow<xZarnDevice_K765>(memberOf);
}

// The flags are decimal digits of the status: thousands for power, hundreds for error, tens for
// transmit timeout, units for warning. So 1010 gives power and timeout, while the leading digit of
// 10000 is ignored and sets nothing.
void tst_xZarnDevice_K765::statusFlags_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("power");
    QTest::addColumn<bool>("error");
    QTest::addColumn<bool>("txTimeout");
    QTest::addColumn<bool>("warning");

    QTest::newRow("1010-power-and-tx-timeout") << 1010 << true << false << true << false;
    QTest::newRow("100-error") << 100 << false << true << false << false;
    QTest::newRow("1-warning") << 1 << false << false << false << true;
    QTest::newRow("10000-ten-thousands-ignored") << 10000 << false << false << false << false;
    QTest::newRow("1111-all") << 1111 << true << true << true << true;
}

void tst_xZarnDevice_K765::statusFlags()
{
    QFETCH(int, status);
    QFETCH(bool, power);
    QFETCH(bool, error);
    QFETCH(bool, txTimeout);
    QFETCH(bool, warning);

    // The result can be checked here, as this model takes its status reply and returns true,
    // unlike the K740.
    QVERIFY(xZarnDevice_K765::updatePzrnPar(reply("USER", 8117, 1324, status)));
    QCOMPARE(xZarnDevice_K765::status_Power(), power);
    QCOMPARE(xZarnDevice_K765::status_Error(), error);
    QCOMPARE(xZarnDevice_K765::status_TxTimout(), txTimeout);
    QCOMPARE(xZarnDevice_K765::status_Warning(), warning);
}

void tst_xZarnDevice_K765::queryRequest()
{
    // These sentences carry no line ending, so withChecksum gets false and the literals stop at
    // the checksum, where the K740's end in "\r\n".
    const QStringList expected = {"$AIAIQ,SSD*39", "$AIAIQ,VSD*3C", withChecksum("$PZRN,Q,USER,8117,0,0,", false),
                                  withChecksum("$PZRN,Q,USER,999,,,", false),
                                  withChecksum("$PZRN,Q,USER,183,,,", false),
                                  withChecksum("$PZRN,Q,USER,108,,,", false)};
    QCOMPARE(toQt(xZarnDevice_K765::getQueryRequest()), expected);
}

// Builds up in steps: nothing known, all of 183 reported, values edited, and last the encryption
// offered. The later steps depend on what the earlier ones left in the shared settings.
void tst_xZarnDevice_K765::sentences()
{
    // Nothing read, nothing edited: nothing goes.
    QVERIFY(xZarnDevice_K765::getSentence('C').empty());
    // Function 183 leaves this list once its replies are in; 108 is never answered in this test
    // and stays.
    QCOMPARE(toQt(xZarnDevice_K765::unread()), (QStringList{"USER 183", "USER 108"}));
    // What the device reported goes back as it came.
    for (const auto& [sub, value] : {std::pair<int, qint64>{29, 0}, {51, 0}, {52, 0}, {53, 260}, {101, 1}, {1000, 0},
                                     {115, 0}, {1, 3}, {2, 0}})
        QVERIFY(xZarnDevice_K765::updatePzrnPar(reply("USER", 183, sub, value)));
    // The nine 183 replies settle that entry. The 260 for sub-number 53 does not fit 8 bits, and
    // the sentence below must still carry it whole.
    QCOMPARE(toQt(xZarnDevice_K765::unread()), QStringList{"USER 108"});
    QCOMPARE(toQt(xZarnDevice_K765::getSentence('C')),
             userRows('C', {"183,29,0,", "183,51,0,", "183,52,0,", "183,53,260,", "183,101,1,", "183,1000,0,",
                            "183,115,0,", "183,1,3,", "183,2,0,"}));
    // The reported rows now carry the new values, with 0xF written as 15 and -1 kept as it is. The
    // two encryption edits produce no sentence yet, because the device has not offered encryption.
    xZarnDevice_K765::editSettings([](Settings& s) {
        s.m_GnssOutputInterval = -1;
        s.m_GnssSystemSelect = 0xF;
        s.m_Baudrate = {4, 5};
        s.m_Encryption_Enable = 1;
        s.m_Encryption_Dest_MMSI = 211000000; // sent only while the device offers encryption
    });
    const QStringList nine = {"183,29,0,", "183,51,-1,", "183,52,15,", "183,53,260,", "183,101,1,",
                              "183,1000,0,", "183,115,0,", "183,1,4,", "183,2,5,"};
    QCOMPARE(toQt(xZarnDevice_K765::getSentence('R')), userRows('R', nine));
    // The encryption rows the device never reported go only where edited.
    xZarnDevice_K765::editSettings([](Settings& s) { s.m_Encryption_Function = 1; });
    // The edits made before the offer were remembered and go now. Sub-number 4 was neither
    // reported nor edited, so it stays out, and the offer itself, 108,2, is not sent back.
    QCOMPARE(toQt(xZarnDevice_K765::getSentence('C')),
             userRows('C', nine + QStringList{"108,3,1,", "108,5,211000000,"}));
}

// A setting the device did not report goes once the user set it, back to
// the value shown before the first edit too: the device need not hold that.
void tst_xZarnDevice_K765::unreportedGoesOnceSet()
{
    QVERIFY(xZarnDevice_K765::updatePzrnPar(reply("USER", 183, 1, 5)));
    xZarnDevice_K765::editSettings([](Settings& s) { s.m_Baudrate[1] = 1; });
    QCOMPARE(toQt(xZarnDevice_K765::getSentence('C')), userRows('C', {"183,1,5,", "183,2,1,"}));
    // Back at the starting value of 0, port 2 is still sent: being edited once is what counts, not
    // differing from the start.
    xZarnDevice_K765::editSettings([](Settings& s) { s.m_Baudrate[1] = 0; });
    QCOMPARE(toQt(xZarnDevice_K765::getSentence('C')), userRows('C', {"183,1,5,", "183,2,0,"}));
}

// Status and port settings are valid replies elsewhere, but this entry point must refuse them and
// leave the fields as they were.
void tst_xZarnDevice_K765::productionReplyEntry_data()
{
    replyColumns();
    row("999-4-serial-number", 999, 4, NoValue, "K765Y0042", true, "Serial_Number", "K765Y0042");
    row("999-5-model-code", 999, 5, NoValue, "K765-B", true, "Model_Code", "K765-B");
    // 0x1FE is 510; its low 8 bits alone would be 254.
    row("999-6251-manufacturer-whole", 999, 6251, 0x1FE, {}, true, "Manufacture", "510");
    row("999-6253-wifi-module", 999, 6253, 1, {}, true, "WiFi_Module", "1");
    row("183-settings-not-its-own", 183, 1, 5, {}, false, "Baudrate", "3 0");
    row("8117-status-not-its-own", 8117, 1234, 1000, {}, false, "Status", "0");
    replyRow("999-query-not-taken", "USER", 'Q', 999, 4, NoValue, "X", false, "Serial_Number", "");
}

// The entry point for production data takes function 999 only.
void tst_xZarnDevice_K765::productionReplyEntry()
{
    // Passing updateDeviceInfo makes the shared check feed the rows through that entry point, so
    // both can be tested with the same table layout.
    checkReplyRow<xZarnDevice_K765>(memberOf, xZarnDevice_K765::updateDeviceInfo);
}

void tst_xZarnDevice_K765::deviceInfo()
{
    // Unlike getSentence(), this output is complete even when nothing was read: an empty serial
    // number, manufacturer 0 and module -1 go out as they stand.
    QCOMPARE(toQt(xZarnDevice_K765::getDeviceInfo()),
             userRows('C', {"999,4,0,", "999,6251,0,", "999,6253,-1,"}));
    // The serial number travels as text in the last field, after a fixed 0 in the value field,
    // whereas the two numbers fill the value field and leave the text empty.
    xZarnDevice_K765::updatePzrnPar(reply("USER", 999, 4, NoValue, "K765A0042"));
    xZarnDevice_K765::updatePzrnPar(reply("USER", 999, 6251, 0xFE));
    xZarnDevice_K765::updatePzrnPar(reply("USER", 999, 6253, 1));
    QCOMPARE(toQt(xZarnDevice_K765::getDeviceInfo()),
             userRows('C', {"999,4,0,K765A0042", "999,6251,254,", "999,6253,1,"}));
}

void tst_xZarnDevice_K765::json_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("systems");
    QTest::addColumn<int>("dynamicModel");
    QTest::addColumn<int>("alarm");
    QTest::addColumn<QString>("expected");

    // The placeholders are update rate, dynamic model, alarm and satellite systems. An interval of
    // 0 reads "disable" and 10 reads "10s"; dynamic model 4 has its own text, while 0 and 5 share
    // the other one.
    const QString fmt = R"({"NmeaPort1":3,"NmeaPort2":0,"DscMonitoring":1,"NmeaConverterEnable":0,
        "GnssUpdateRate":"%1","GnssMode":"%2","AlrSentence":"%3","GnssSystem":"%4","ModelCode":"K765-B"})";
    QTest::newRow("defaults") << 0 << 0 << 0 << 0 << fmt.arg("disable", "At sea level", "disable", "");
    // Here the systems are a bit mask, unlike the K740's codes: 1 is GPS, 2 Galileo, 4 GLONASS and
    // 8 BeiDou. So 5 is 1 + 4, GPS and GLONASS, and an empty mask gives an empty text.
    QTest::newRow("gps-and-glonass") << 10 << 5 << 4 << 1
                                     << fmt.arg("10s", "Altitude higher than 500m", "enable", "GPS, GLONASS");
    QTest::newRow("beidou-alone") << 5 << 8 << 5 << 0 << fmt.arg("5s", "At sea level", "disable", "BeiDou");
    QTest::newRow("all-four-in-bit-order") << 1 << 0xF << 0 << 0
                                           << fmt.arg("1s", "At sea level", "disable", "GPS, Galileo, GLONASS, BeiDou");
}

void tst_xZarnDevice_K765::json()
{
    QFETCH(int, interval);
    QFETCH(int, systems);
    QFETCH(int, dynamicModel);
    QFETCH(int, alarm);
    QFETCH(QString, expected);

    // The model code comes in as a text reply, while the values that vary by row are set directly.
    // The ports keep their starting 3 and 0, which the expected text contains.
    xZarnDevice_K765::updatePzrnPar(reply("USER", 999, 5, NoValue, "K765-B"));
    xZarnDevice_K765::editSettings([&](Settings& s) {
        s.m_GnssOutputInterval = static_cast<int8_t>(interval);
        s.m_GnssSystemSelect = static_cast<uint32_t>(systems);
        s.m_GnssDynamicModel = static_cast<uint8_t>(dynamicModel);
        s.m_AlarmEnabled = alarm;
    });
    QCOMPARE(canonicalJson(xZarnDevice_K765::genJsonData()), canonicalJson(expected));
}

// The result means the same as for the K740: -1 none, 0 unpowered, otherwise the type. The device
// codes do not: here 1 gives kind 2 and 2 gives kind 1, and both 0 and -1 mean no module.
void tst_xZarnDevice_K765::wifiModuleKind_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("kind");

    QTest::newRow("code-0-no-module") << 0 << 1000 << -1;
    QTest::newRow("not-reported-no-module") << -1 << 1000 << -1;
    QTest::newRow("code-1-nina") << 1 << 1000 << 2;
    QTest::newRow("code-2-conjing") << 2 << 1000 << 1;
    // Status 100 sets the error digit but not the thousands digit, so the module counts as
    // unpowered.
    QTest::newRow("fitted-unpowered") << 1 << 100 << 0;
    // "No module" has to be decided before power is looked at, or this row would give 0.
    QTest::newRow("none-stays-none-unpowered") << 0 << 0 << -1;
}

void tst_xZarnDevice_K765::wifiModuleKind()
{
    QFETCH(int, module);
    QFETCH(int, status);
    QFETCH(int, kind);

    xZarnDevice_K765::updatePzrnPar(reply("USER", 999, 6253, module));
    xZarnDevice_K765::updatePzrnPar(reply("USER", 8117, 1234, status));
    QCOMPARE(xZarnDevice_K765::wifiModuleKind(), kind);
}

QTEST_APPLESS_MAIN(tst_xZarnDevice_K765)
#include "tst_xZarnDevice_K765.moc"
