/*
 * Data-driven QtTest checks of a device settings model: replies and listing lines go in, and the
 * stored settings, the sentences programmed back and the JSON export are compared with expected
 * values. Input arrives through updatePzrnPar, updateDebugPar, parserStaticData or a direct
 * editSettings call, and is read back through settings(), the sentence builders, genJsonData and
 * the status getters. The settings are reached through static calls, so all rows share one state
 * and init() must put it back to defaults before each of them. Tables name a setting by a string
 * that memberOf turns into text, while cfgRows and pdbg build the expected sentences.
 */
#include "device/xZarnDevice_R310.h"
#include "tstProduct.h"

#include <QtTest>

#include <functional>
#include <map>

using namespace tstProduct;
using Settings = xZarnDevice_R310::Settings;

namespace {

// Gives a setting as text, so one string column can hold expectations for flags, numbers and the
// four baud codes alike. The name is the key used in the data tables, not always the member's own
// name: "Enable_WiFi" reads m_Enable_WiFi_Module_Model.
QString memberOf(const Settings& s, const QString& name)
{
    // Built once, on the first call. A new name in a data table needs an entry here first.
    static const std::map<QString, std::function<QString(const Settings&)>> members = {
        {"Status", [](const Settings& m) { return QString::number(m.m_Status); }},
        {"Baudrate", [](const Settings& m) {
             // The order is port 1 tx, port 1 rx, port 2 tx, port 2 rx. Untouched defaults read "2
             // 2 6 6", so a value landing in the wrong slot shows up at once.
             return QString("%1 %2 %3 %4").arg(m.m_Baudrate[0]).arg(m.m_Baudrate[1]).arg(m.m_Baudrate[2]).arg(
                 m.m_Baudrate[3]);
         }},
        {"GNSS_NMEA_Version", [](const Settings& m) { return QString::number(m.m_GNSS_NMEA_Version); }},
        {"WiFi_Module_Model", [](const Settings& m) { return QString::number(m.m_WiFi_Module_Model); }},
        {"Enable_WiFi", [](const Settings& m) { return QString::number(m.m_Enable_WiFi_Module_Model); }},
        {"GnssModule", [](const Settings& m) { return QString::number(m.m_GnssModule); }},
        {"GnssDynamicModel", [](const Settings& m) { return QString::number(m.m_GnssDynamicModel); }},
        {"GnssSystemSelect", [](const Settings& m) { return QString::number(m.m_GnssSystemSelect); }},
        {"GnssOutputInterval", [](const Settings& m) { return QString::number(m.m_GnssOutputInterval); }},
        {"GnssOutput_Enabled", [](const Settings& m) { return QString::number(m.m_GnssOutput_Enabled); }},
        {"DummayVdoOutput", [](const Settings& m) { return QString::number(m.m_DummayVdoOutput); }},
        {"Monitoring", [](const Settings& m) { return QString::number(m.m_Monitoring); }},
        {"Monitoring+GnssOutput", [](const Settings& m) {
             // Two settings in one text, for the row that must prove one was stored and the other
             // left alone.
             return QString("%1 %2").arg(m.m_Monitoring).arg(m.m_GnssOutput_Enabled);
         }},
        {"ALR_Flag", [](const Settings& m) { return QString::number(m.m_ALR_Flag); }},
        {"Encryption_Function", [](const Settings& m) { return QString::number(m.m_Encryption_Function); }},
        {"Encryption_Enable", [](const Settings& m) { return QString::number(m.m_Encryption_Enable); }},
        {"Encryption_Addressed", [](const Settings& m) { return QString::number(m.m_Encryption_Addressed); }},
        {"Dest_MMSI", [](const Settings& m) { return QString::number(m.m_Dest_MMSI); }},
        {"OEM_Model", [](const Settings& m) { return QString::number(m.m_OEM_Model); }},
        {"EnableForceTx", [](const Settings& m) { return QString::number(m.m_EnableForceTx); }},
    };
    // at() throws std::out_of_range for a name not in the map, so a misspelt table entry fails the
    // test instead of comparing an empty text.
    return members.at(name)(s);
}

// Expected CFG sentences, in the order given. Each field text brings its own trailing comma: 'C'
// with "108,6,1," becomes "$PZRN,C,CFG,108,6,1," before the checksum is added.
QStringList cfgRows(char ssf, const QStringList& fields)
{
    QStringList out;
    for (const QString& f : fields)
        out << withChecksum(QString("$PZRN,%1,CFG,%2").arg(ssf).arg(f));
    return out;
}

// Expected debug sentences from id and value pairs, in the order given; {51, 2} becomes
// "$PDBG,51,2,,,,,," plus checksum. The count of empty fields is part of the comparison.
QStringList pdbg(const QList<QPair<int, int>>& commands)
{
    QStringList out;
    for (const auto& c : commands)
        out << withChecksum(QString("$PDBG,%1,%2,,,,,,").arg(c.first).arg(c.second));
    return out;
}

} // namespace

class tst_xZarnDevice_R310 : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls this before every test function and again before every data row, which is what
    // keeps the rows independent of their order.
    void init()
    {
        xZarnDevice_R310::editSettings([](Settings& s) { s = Settings(); });
        // A row has to start with no setting counted as reported or edited, the reset edit above
        // included: debugPars expects an empty list after a pair that was not taken, and any
        // leftover mark would add a sentence there.
        xZarnDevice_R310();
        // The key is held outside Settings, so the reset above does not reach it, and the key set
        // by the masking test would otherwise stay for later rows.
        xData_NmeaCommon::setEncryptionKey_ASCII("");
    }
    // QtTest pairs a slot with its "_data" slot by name and runs it once per row; renaming one
    // without the other leaves the test without its rows.
    void replies_data();
    void replies();
    void statusFlags_data();
    void statusFlags();
    void queryRequest();
    void cfgSentences_data();
    void cfgSentences();
    void pdbgSentences_data();
    void pdbgSentences();
    void unreportedGoesOnceSet();
    void debugPars_data();
    void debugPars();
    void staticData_data();
    void staticData();
    void json_data();
    void json();
    void jsonMasksTheEncryptionKey();
    void wifiModuleKind_data();
    void wifiModuleKind();
};

void tst_xZarnDevice_R310::replies_data()
{
    replyColumns();
    // Fixes the group to "CFG" and the form to 'R', the combination the model takes. The two rows
    // that must be refused for another group or form call replyRow directly.
    auto row = [](const char* name, int fn, int sub, qint64 value, bool taken, const QString& member,
                  const QString& expected) {
        replyRow(name, "CFG", 'R', fn, sub, value, {}, taken, member, expected);
    };
    // Each of the four subs changes one slot and leaves the other three at their defaults.
    row("183-10-port-1-tx", 183, 10, 5, true, "Baudrate", "5 2 6 6");
    row("183-11-port-1-rx", 183, 11, 5, true, "Baudrate", "2 5 6 6");
    row("183-20-port-2-tx", 183, 20, 5, true, "Baudrate", "2 2 5 6");
    row("183-21-port-2-rx", 183, 21, 5, true, "Baudrate", "2 2 6 5");
    row("183-29-dummy-vdo", 183, 29, 1, true, "DummayVdoOutput", "1");
    // The device's values whole: none wraps to its low 8 bits.
    row("183-51-interval-beyond-8-bits", 183, 51, 0xFE, true, "GnssOutputInterval", "254");
    // 257 cut to 8 bits would read 1, a believable "on", so the expected text has to be the full
    // number. In the same way 256 would read 0 and 258 would read 2.
    row("183-29-dummy-vdo-beyond-8-bits", 183, 29, 257, true, "DummayVdoOutput", "257");
    row("183-53-dynamic-model-beyond-8-bits", 183, 53, 300, true, "GnssDynamicModel", "300");
    row("108-2-encryption-function-beyond-8-bits", 108, 2, 256, true, "Encryption_Function", "256");
    row("108-3-encryption-enable-negative", 108, 3, -1, true, "Encryption_Enable", "-1");
    row("108-4-encryption-addressed-32-bit-top", 108, 4, 2147483647, true, "Encryption_Addressed", "2147483647");
    row("108-6-alr-flag-32-bit-bottom", 108, 6, -2147483648LL, true, "ALR_Flag", "-2147483648");
    row("108-109-wifi-module-beyond-8-bits", 108, 109, 258, true, "WiFi_Module_Model", "258");
    row("61108-183-nmea-version-beyond-8-bits", 61108, 183, 0x101, true, "GNSS_NMEA_Version", "257");
    row("183-52-gnss-systems", 183, 52, 3, true, "GnssSystemSelect", "3");
    row("183-53-dynamic-model", 183, 53, 4, true, "GnssDynamicModel", "4");
    // An unlisted sub of 183 still counts as taken, but changes no baud code.
    row("183-other-sub-taken", 183, 1, 4, true, "Baudrate", "2 2 6 6");
    // Unlike the other numbers this one is folded to a flag: 3 comes back as 1.
    row("108-0-wifi-enable-as-flag", 108, 0, 3, true, "Enable_WiFi", "1");
    row("108-2-encryption-function", 108, 2, 1, true, "Encryption_Function", "1");
    row("108-3-encryption-enable", 108, 3, 1, true, "Encryption_Enable", "1");
    row("108-4-encryption-addressed", 108, 4, 1, true, "Encryption_Addressed", "1");
    row("108-5-destination-mmsi", 108, 5, 211000000, true, "Dest_MMSI", "211000000");
    row("108-6-alr-flag", 108, 6, 1, true, "ALR_Flag", "1");
    row("108-109-wifi-module", 108, 109, 2, true, "WiFi_Module_Model", "2");
    // A reply without a value is taken yet leaves the default of 255 in place, so a missing field
    // does not overwrite a setting with 0.
    row("108-without-value-keeps", 108, 109, NoValue, true, "WiFi_Module_Model", "255");
    // The same setting is also filled by 183,52 above, so two different replies can write it.
    row("61108-8-gnss-systems", 61108, 8, 4, true, "GnssSystemSelect", "4");
    row("61108-183-nmea-version", 61108, 183, 1, true, "GNSS_NMEA_Version", "1");
    row("61108-7-taken-nothing-stored", 61108, 7, 1, true, "GnssSystemSelect", "0");
    // The status is stored although the call returns false; callers cannot use the return value to
    // tell whether it changed.
    row("8117-1234-stored-not-announced", 8117, 1234, 1001, false, "Status", "1001");
    row("8117-other-sub-nothing", 8117, 1, 1001, false, "Status", "0");
    row("30-has-no-reader", 30, 1, 1, false, "Status", "0");
    replyRow("user-group-not-taken", "USER", 'R', 183, 10, 5, {}, false, "Baudrate", "2 2 6 6");
    replyRow("command-echo-not-taken", "CFG", 'C', 183, 10, 5, {}, false, "Baudrate", "2 2 6 6");
}

void tst_xZarnDevice_R310::replies()
{
    checkReplyRow<xZarnDevice_R310>(memberOf);
}

void tst_xZarnDevice_R310::statusFlags_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("power");
    QTest::addColumn<bool>("txTimeout");
    QTest::addColumn<bool>("error");
    QTest::addColumn<bool>("silent");

    // The status is read by decimal digit: thousands for power, hundreds for tx timeout, tens for
    // error, units for silent. 1001 therefore gives power and silent.
    QTest::newRow("1001-power-and-silent") << 1001 << true << false << false << true;
    QTest::newRow("100-tx-timeout") << 100 << false << true << false << false;
    QTest::newRow("10-error") << 10 << false << false << true << false;
    // The sign does not matter: -1100 has a 1 in the thousands and hundreds, so power and tx
    // timeout are set.
    QTest::newRow("negative-digits-count") << -1100 << true << true << false << false;
    QTest::newRow("0-none") << 0 << false << false << false << false;
}

void tst_xZarnDevice_R310::statusFlags()
{
    QFETCH(int, status);
    QFETCH(bool, power);
    QFETCH(bool, txTimeout);
    QFETCH(bool, error);
    QFETCH(bool, silent);

    // The result is not checked here, because this reply returns false even when its value is
    // stored.
    xZarnDevice_R310::updatePzrnPar(reply("CFG", 8117, 1234, status));
    QCOMPARE(xZarnDevice_R310::status_Power(), power);
    QCOMPARE(xZarnDevice_R310::status_TxTimout(), txTimeout);
    QCOMPARE(xZarnDevice_R310::status_Error(), error);
    QCOMPARE(xZarnDevice_R310::status_Silent(), silent);
}

void tst_xZarnDevice_R310::queryRequest()
{
    // The list is compared in order, so moving a query in the model fails here. The entries with a
    // written-out checksum also pin that number without going through withChecksum.
    const QStringList expected = {"$AIAIQ,SSD*39\r\n",
                                  "$AIAIQ,VSD*3C\r\n",
                                  withChecksum("$PZRN,Q,CFG,8117,,,"),
                                  withChecksum("$PZRN,Q,CFG,108,,,"),
                                  withChecksum("$PZRN,Q,CFG,183,,,"),
                                  "!AIAIQ,CEK*30\r\n",
                                  withChecksum("$PZRN,Q,CFG,30,,,"),
                                  withChecksum("$PZRN,Q,CFG,61108,,,"),
                                  "$PTST,,,,,16*28\r\n"};
    QCOMPARE(toQt(xZarnDevice_R310::getQueryRequest()), expected);
}

void tst_xZarnDevice_R310::cfgSentences_data()
{
    QTest::addColumn<int>("encryptionFunction");
    QTest::addColumn<char>("ssf");
    QTest::addColumn<QStringList>("expected");

    // The rows edited go; one neither read nor edited (61108,183 here) does not.
    QTest::newRow("without-encryption") << 0 << 'C' << cfgRows('C', {"108,6,1,", "61108,8,2,"});
    // Only function 1 brings the encryption rows in; 0 and -1 both leave out 108,3 and 108,5
    // although cfgSentences edits those settings.
    QTest::newRow("negative-function-without-encryption") << -1 << 'C' << cfgRows('C', {"108,6,1,", "61108,8,2,"});
    // The form letter is passed through to each sentence. 108,2 is not among the rows even though
    // the function was changed to 1, and 108,4 is absent because nobody reported or edited it.
    QTest::newRow("with-encryption-report-form")
        << 1 << 'R' << cfgRows('R', {"108,3,1,", "108,5,211000000,", "108,6,1,", "61108,8,2,"});
}

void tst_xZarnDevice_R310::cfgSentences()
{
    QFETCH(int, encryptionFunction);
    QFETCH(char, ssf);
    QFETCH(QStringList, expected);

    // Each value except the function of 0 differs from its default, so these edits alone, without
    // any reply from the device, make the settings eligible for sending.
    xZarnDevice_R310::editSettings([&](Settings& s) {
        s.m_Encryption_Function = encryptionFunction;
        s.m_Encryption_Enable = 1;
        s.m_Dest_MMSI = 211000000;
        s.m_ALR_Flag = 1;
        s.m_GnssSystemSelect = 2;
    });
    QCOMPARE(toQt(xZarnDevice_R310::getSentence_PZARN(ssf)), expected);
}

void tst_xZarnDevice_R310::pdbgSentences_data()
{
    QTest::addColumn<int>("wifiEnabled");
    QTest::addColumn<QStringList>("expected");

    // Id 50 carries the opposite sense of the setting: an enabled output of 1 goes out as 50,0.
    // The baud ids come as 40, 39, 42, 38, which is port 1 tx, port 2 tx, port 1 rx, port 2 rx.
    QTest::newRow("port-2-tx-sent-without-wifi")
        << 0
        << pdbg({{29, 1}, {50, 0}, {51, 2}, {101, 1}, {180, 7}, {600, 1}, {40, 0}, {39, 1}, {42, 3}, {38, 4}});
    // With WiFi on, id 39 drops out although its baud code was edited, and the order of the rest
    // stays the same.
    QTest::newRow("wifi-takes-port-2-tx")
        << 1 << pdbg({{29, 1}, {50, 0}, {51, 2}, {101, 1}, {180, 7}, {600, 1}, {40, 0}, {42, 3}, {38, 4}});
}

void tst_xZarnDevice_R310::pdbgSentences()
{
    QFETCH(int, wifiEnabled);
    QFETCH(QStringList, expected);

    xZarnDevice_R310::editSettings([&](Settings& s) {
        s.m_Enable_WiFi_Module_Model = static_cast<uint8_t>(wifiEnabled);
        s.m_DummayVdoOutput = 1;
        s.m_GnssOutput_Enabled = 1;
        s.m_GnssOutputInterval = 2;
        s.m_Monitoring = 1;
        s.m_OEM_Model = 7;
        s.m_EnableForceTx = 1;
        // Four different codes, none equal to its default, so a mix-up between ports cannot go
        // unnoticed: 0 goes to id 40, 3 to 42, 1 to 39 and 4 to 38.
        s.m_Baudrate = {0, 3, 1, 4};
    });
    QCOMPARE(toQt(xZarnDevice_R310::getSentence('R')), expected);
}

// A setting the device did not report goes once the user set it, back to
// the value shown before the first edit too: the device need not hold that.
void tst_xZarnDevice_R310::unreportedGoesOnceSet()
{
    // These two count as reported by the device. They go out in both rounds below, with no edit of
    // their own.
    QVERIFY(xZarnDevice_R310::updatePzrnPar(reply("CFG", 108, 6, 1)));
    QVERIFY(xZarnDevice_R310::updateDebugPar(xDebugPar(101, 1)));
    xZarnDevice_R310::editSettings([](Settings& s) {
        s.m_GnssSystemSelect = 2;
        s.m_GnssOutputInterval = 2;
    });
    QCOMPARE(toQt(xZarnDevice_R310::getSentence_PZARN('C')), cfgRows('C', {"108,6,1,", "61108,8,2,"}));
    QCOMPARE(toQt(xZarnDevice_R310::getSentence('C')), pdbg({{51, 2}, {101, 1}}));
    // Both settings are back at their defaults. A model that compared the present value with the
    // starting one would drop them here, but the rows must still go, now carrying 0.
    xZarnDevice_R310::editSettings([](Settings& s) {
        s.m_GnssSystemSelect = 0;
        s.m_GnssOutputInterval = 0;
    });
    QCOMPARE(toQt(xZarnDevice_R310::getSentence_PZARN('C')), cfgRows('C', {"108,6,1,", "61108,8,0,"}));
    QCOMPARE(toQt(xZarnDevice_R310::getSentence('C')), pdbg({{51, 0}, {101, 1}}));
}

// A "$PDBG" pair received (an imported export carries the settings so):
// stored, and programmed back as it came.
void tst_xZarnDevice_R310::debugPars_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("taken");

    // One pair per row, so the sentence list shows exactly what that pair made eligible for
    // sending.
    QTest::newRow("interval-it-reports-under-cfg") << 51 << 3 << true;
    QTest::newRow("gnss-output") << 50 << 1 << true;
    QTest::newRow("port-1-rx-baud") << 42 << 5 << true;
    QTest::newRow("oem-beyond-8-bits-goes-back-whole") << 180 << 300 << true;
    QTest::newRow("another-id-not-taken") << 104 << 1 << false;
}

void tst_xZarnDevice_R310::debugPars()
{
    QFETCH(int, id);
    QFETCH(int, value);
    QFETCH(bool, taken);

    QCOMPARE(xZarnDevice_R310::updateDebugPar(xDebugPar(id, value)), taken);
    // A refused pair must leave no trace: the sentence list stays empty. For a taken pair the same
    // id and value return, 180,300 not cut to 44.
    QCOMPARE(toQt(xZarnDevice_R310::getSentence('C')), taken ? pdbg({{id, value}}) : QStringList{});
}

void tst_xZarnDevice_R310::staticData_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("results"); // one digit per line: 1 when an item was stored
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("expected");

    // Opens a block and gives one item line, so the results text has two digits and the first is
    // 0, as the opening line holds no item.
    auto block = [](const QString& line) { return QStringList{"STATIC DATA", line}; };
    QTest::newRow("outside-block-ignored") << QStringList{"GPS_RI=5"} << "0" << "GnssOutputInterval" << "0";
    QTest::newRow("start-line-item-stored-at-once") << QStringList{"STATIC DATA GPS_RI=3"} << "1"
                                                    << "GnssOutputInterval" << "3";
    // The closing text contains "STATIC DATA" itself. With no block open it works as an opening
    // marker, and the next line is read.
    QTest::newRow("end-marker-outside-opens-block") << QStringList{"END OF STATIC DATA", "GPS_RI=4"} << "01"
                                                    << "GnssOutputInterval" << "4";
    QTest::newRow("device-data-start-opens") << QStringList{"DEVICE DATA START", "GPS_RI=4"} << "01"
                                             << "GnssOutputInterval" << "4";
    // An item on the closing line is lost, whereas one on the opening line is stored.
    QTest::newRow("end-marker-line-not-read") << QStringList{"SYSTEM DATA START", "SYSTEM DATA END GPS_RI=7"}
                                              << "00" << "GnssOutputInterval" << "0";
    QTest::newRow("closed-block-ignores-items") << QStringList{"STATIC DATA", "DEVICE DATA END", "GPS_RI=7"}
                                                << "000" << "GnssOutputInterval" << "0";
    QTest::newRow("markers-case-sensitive") << QStringList{"static data", "GPS_RI=7"} << "00"
                                            << "GnssOutputInterval" << "0";
    QTest::newRow("labels-case-sensitive") << block("gps_ri=7") << "00" << "GnssOutputInterval" << "0";
    QTest::newRow("vdo-on") << block("Output VDO per second :(ON") << "01" << "DummayVdoOutput" << "1";
    // Switched on first, since off is also the default: without the ON line the row would pass
    // even if OFF were ignored. The GPS_OnOff 0 row works the same way.
    QTest::newRow("vdo-other-word-off")
        << QStringList{"STATIC DATA", "Output VDO per second :(ON", "Output VDO per second :(OFF"} << "011"
        << "DummayVdoOutput" << "0";
    QTest::newRow("dsc-monitor-1") << block("DSC Monitor = 1") << "01" << "Monitoring" << "1";
    // The listing gives the rate in baud while the setting holds a code: 115200 is 0, 57600 is 1,
    // 14400 is 4, 9600 is 5 and 1200 is 7.
    QTest::newRow("nmea-1-tx-115200-code-0") << block("NMEA_1_TX = 115200") << "01" << "Baudrate" << "0 2 6 6";
    QTest::newRow("nmea-1-rx-9600-code-5") << block("NMEA_1_RX = 9600") << "01" << "Baudrate" << "2 5 6 6";
    QTest::newRow("nmea-2-tx-57600-code-1") << block("NMEA_2_TX=57600") << "01" << "Baudrate" << "2 2 1 6";
    QTest::newRow("nmea-2-rx-14400-code-4") << block("NMEA_2_RX = 14400") << "01" << "Baudrate" << "2 2 6 4";
    QTest::newRow("nmea-2-rx-1200-code-7") << block("NMEA_2_RX = 1200") << "01" << "Baudrate" << "2 2 6 7";
    QTest::newRow("baud-word-stores-nothing") << block("NMEA_1_TX = fast") << "00" << "Baudrate" << "2 2 6 6";
    // Words count for this label, but not for GPS_RI, where "ON" stores nothing.
    QTest::newRow("gps-onoff-word-is-on") << block("GPS_OnOff = ON") << "01" << "GnssOutput_Enabled" << "1";
    QTest::newRow("gps-onoff-0-is-off")
        << QStringList{"STATIC DATA", "GPS_OnOff = 1", "GPS_OnOff = 0"} << "011" << "GnssOutput_Enabled" << "0";
    // Listed numbers whole: none cut to 8 bits, no flag folded to 0 or 1.
    QTest::newRow("gps-ri-beyond-8-bits") << block("GPS_RI=300") << "01" << "GnssOutputInterval" << "300";
    QTest::newRow("dyn-model-beyond-8-bits") << block("GPS_NAV5_dynModel = 260") << "01" << "GnssDynamicModel"
                                             << "260";
    QTest::newRow("dsc-monitor-204-whole") << block("DSC Monitor = 204") << "01" << "Monitoring" << "204";
    // A negative number as the device holds it, its sign with it.
    QTest::newRow("dsc-monitor-negative-whole") << block("DSC Monitor = -200") << "01" << "Monitoring" << "-200";
    QTest::newRow("gps-ri-negative") << block("GPS_RI=-4") << "01" << "GnssOutputInterval" << "-4";
    QTest::newRow("dyn-model-int32-min") << block("GPS_NAV5_dynModel = -2147483648") << "01" << "GnssDynamicModel"
                                         << "-2147483648";
    QTest::newRow("oem-negative") << block("OEM :(-129") << "01" << "OEM_Model" << "-129";
    QTest::newRow("minus-alone-stores-nothing") << block("GPS_RI = -") << "00" << "GnssOutputInterval" << "0";
    QTest::newRow("encryption-enabled-beyond-8-bits") << block("Encryption Enabled = 257") << "01"
                                                      << "Encryption_Enable" << "257";
    QTest::newRow("gps-ri-word-stores-nothing") << block("GPS_RI = ON") << "00" << "GnssOutputInterval" << "0";
    // Kept as listed: programming sends back what was read.
    QTest::newRow("dyn-model-6-kept") << block("GPS_NAV5_dynModel = 6") << "01" << "GnssDynamicModel" << "6";
    QTest::newRow("dyn-model-5")
        << QStringList{"STATIC DATA", "GPS_NAV5_dynModel = 4", "GPS_NAV5_dynModel = 5"} << "011"
        << "GnssDynamicModel" << "5";
    QTest::newRow("encryption-enabled") << block("Encryption Enabled = 1") << "01" << "Encryption_Enable" << "1";
    QTest::newRow("encryption-addressed") << block("Encryption Addressed :(1") << "01" << "Encryption_Addressed"
                                          << "1";
    QTest::newRow("encryption-dest-mmsi") << block("Encryption Dest. MMSI = 211000000") << "01" << "Dest_MMSI"
                                          << "211000000";
    QTest::newRow("oem") << block("OEM=3") << "01" << "OEM_Model" << "3";
    QTest::newRow("gps-module-type") << block("GpsModuleType = 2") << "01" << "GnssModule" << "2";
    QTest::newRow("force-tx-kept") << block("EnableForceTx = 1") << "01" << "EnableForceTx" << "1";
    // The label is recognised, so the result digit is 1, yet the setting checked stays 0.
    QTest::newRow("listed-label-stores-nothing") << block("4 SRM box = 1") << "01" << "Monitoring" << "0";
    QTest::newRow("label-without-value") << block("GPS_RI") << "00" << "GnssOutputInterval" << "0";
    // One line yields one item. "DSC Monitor" sorts before "GPS_OnOff", so it is stored although
    // it stands second in the line, and the GNSS output stays 0.
    QTest::newRow("first-label-in-byte-order-wins") << block("GPS_OnOff=1 DSC Monitor=1") << "01"
                                                    << "Monitoring+GnssOutput" << "1 0";
    // GPS_RI sorts first and takes the 5 that follows it; the 38400 further on belongs to the
    // other label.
    QTest::newRow("value-read-after-own-label") << block("GPS_RI=5 NMEA_1_TX = 38400") << "01"
                                                << "GnssOutputInterval" << "5";
    // GPS_RI has no value of its own before the next label, so it is passed over and the port 1 tx
    // rate is stored as code 0.
    QTest::newRow("next-labels-value-not-taken") << block("GPS_RI NMEA_1_TX = 115200") << "01" << "Baudrate"
                                                 << "0 2 6 6";
    QTest::newRow("value-before-label-not-taken") << block("=9 GPS_RI") << "00" << "GnssOutputInterval" << "0";
}

void tst_xZarnDevice_R310::staticData()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, results);
    QFETCH(QString, member);
    QFETCH(QString, expected);

    xZarnDevice_R310 model;
    QString got;
    // The lines go through one model in order, because whether a block is open carries over from
    // one line to the next.
    for (const QString& line : lines)
        got += model.parserStaticData(line.toStdString()) ? '1' : '0';
    QCOMPARE(got, results);
    QCOMPARE(memberOf(xZarnDevice_R310::settings(), member), expected);
}

void tst_xZarnDevice_R310::json_data()
{
    QTest::addColumn<int>("wifiModule");
    QTest::addColumn<int>("gnssOutput");
    QTest::addColumn<int>("alrFlag");
    QTest::addColumn<int>("encryptionFunction");
    QTest::addColumn<QString>("expected");

    // The port codes and GnssMode 5 come from default settings, a stored selection of 0 being
    // exported as 5. The fourth place sits right before the closing brace, so the encryption text
    // must start with its own comma and an empty one still leaves valid JSON.
    const QString fmt = R"({"NmeaPort1Tx":2,"NmeaPort1Rx":2,"NmeaPort2Tx":6,"NmeaPort2Rx":6,"DscMonitoring":1,
        "GnssUpdateRate":%1,"GnssMode":5,"AlrSentence":%2,"DummyVdoOutput":1,"WifiEnable":1,"WifiModule":"%3"%4})";
    const QString encryption = R"(,"EncryptionEnable":1,"EncryptionAddressed":0,"EncryptionDestMmsi":211000000,
        "EncryptionKey":"")";
    QTest::newRow("default-module") << 0 << 1 << 0 << 0 << fmt.arg("3", "1", "Default", "");
    // The update rate shows 0 when the output is off, although the stored interval is still 3.
    QTest::newRow("conjing-output-off") << 1 << 0 << 0 << 0 << fmt.arg("0", "1", "ConJing", "");
    // The alarm entry is the reverse of the stored flag: 1 exports as 0.
    QTest::newRow("nina-alarms-off") << 2 << 1 << 1 << 0 << fmt.arg("3", "0", "Ublox Nina", "");
    QTest::newRow("none-equipped") << 255 << 1 << 0 << 0 << fmt.arg("3", "1", "NoneEquipped", "");
    // 255 and -1 are the same bits in a signed 8-bit number, and both must read as no module.
    QTest::newRow("none-equipped-signed") << -1 << 1 << 0 << 0 << fmt.arg("3", "1", "NoneEquipped", "");
    QTest::newRow("unknown-module-empty") << 3 << 1 << 0 << 0 << fmt.arg("3", "1", "", "");
    QTest::newRow("encryption-entries") << 0 << 1 << 0 << 1 << fmt.arg("3", "1", "Default", encryption);
    // The encryption entries hang on function 1 exactly, not on any non-zero value.
    QTest::newRow("function-2-no-encryption-entries") << 0 << 1 << 0 << 2 << fmt.arg("3", "1", "Default", "");
}

void tst_xZarnDevice_R310::json()
{
    QFETCH(int, wifiModule);
    QFETCH(int, gnssOutput);
    QFETCH(int, alrFlag);
    QFETCH(int, encryptionFunction);
    QFETCH(QString, expected);

    xZarnDevice_R310::editSettings([&](Settings& s) {
        s.m_WiFi_Module_Model = wifiModule;
        s.m_Enable_WiFi_Module_Model = 1;
        s.m_GnssOutput_Enabled = gnssOutput;
        s.m_GnssOutputInterval = 3;
        s.m_ALR_Flag = alrFlag;
        s.m_Monitoring = 1;
        s.m_DummayVdoOutput = 1;
        s.m_Encryption_Function = encryptionFunction;
        s.m_Encryption_Enable = 1;
        s.m_Dest_MMSI = 211000000;
    });
    // Both sides go through canonicalJson, so the line breaks and indentation in the expected
    // literals need not match the export.
    QCOMPARE(canonicalJson(xZarnDevice_R310::genJsonData()), canonicalJson(expected));
}

void tst_xZarnDevice_R310::jsonMasksTheEncryptionKey()
{
    xData_NmeaCommon::setEncryptionKey_ASCII("Secret-Key-0042");
    // Without function 1 the export has no key entry, and the at() below would throw.
    xZarnDevice_R310::editSettings([](Settings& s) { s.m_Encryption_Function = 1; });
    const nlohmann::json j = xZarnDevice_R310::genJsonData();
    // The mask is as long as the key, 15 characters here, so the export still shows the length.
    QCOMPARE(QString::fromStdString(j.at("EncryptionKey").get<std::string>()), QString(15, '*'));
    // Looks through the whole export, so the key may not turn up under another entry either.
    QVERIFY(!QString::fromStdString(j.dump()).contains("Secret"));
}

void tst_xZarnDevice_R310::wifiModuleKind_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("kind");

    // The kinds are -1 for no usable module, 0 for a fitted one without power, 1 for ConJing and 2
    // for Nina. Status 1000 has the power digit set.
    QTest::newRow("none-fitted") << 255 << 1000 << -1;
    // The default module counts as ConJing here, while the JSON export keeps the two names apart.
    QTest::newRow("default-module-conjing") << 0 << 1000 << 1;
    QTest::newRow("conjing-never-none") << 1 << 1000 << 1;
    QTest::newRow("nina") << 2 << 1000 << 2;
    QTest::newRow("unknown-code-none") << 3 << 1000 << -1;
    // Status 100 has a 0 in the thousands, so the module has no power and its model no longer
    // matters.
    QTest::newRow("fitted-unpowered") << 2 << 100 << 0;
    // Having no module wins over having no power, so this gives -1 and not 0.
    QTest::newRow("none-fitted-unpowered-still-none") << 255 << 0 << -1;
}

void tst_xZarnDevice_R310::wifiModuleKind()
{
    QFETCH(int, module);
    QFETCH(int, status);
    QFETCH(int, kind);

    xZarnDevice_R310::updatePzrnPar(reply("CFG", 108, 109, module));
    xZarnDevice_R310::updatePzrnPar(reply("CFG", 8117, 1234, status));
    QCOMPARE(xZarnDevice_R310::wifiModuleKind(), kind);
}

// No application object is created, so a test added here cannot rely on one. The Q_OBJECT class is
// declared in this source, so its moc output has to be included after it for the test slots to be
// found.
QTEST_APPLESS_MAIN(tst_xZarnDevice_R310)
#include "tst_xZarnDevice_R310.moc"
