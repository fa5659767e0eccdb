/*
 * Checks how the K740 device model turns "$PZRN" replies, "$PDBG" pairs, static-data lines and
 * GNSS text into stored settings, and how it turns those settings back into queries, programming
 * sentences and JSON. The model is driven mostly through static calls on one shared Settings, so a
 * test must start from a known state, which init() restores. Table-driven tests name a field as
 * text, and memberOf() fetches it in printable form for comparison. The sentence tests rest on one
 * rule: a setting goes to the device only if the device reported it or the user changed it.
 */
#include "device/xZarnDevice_K740.h"
#include "nmea/xData_LinkSession.h"
#include "tstProduct.h"

#include <QtTest>

#include <functional>
#include <map>

using namespace tstProduct;
using Settings = xZarnDevice_K740::Settings;

namespace {

// Returns one field of s as text, so a data row can name the field in a string column and give its
// expected value in the same form. A field must be entered in the table before a row can check it.
QString memberOf(const Settings& s, const QString& name)
{
    // Built on the first call and kept for later ones. Small integer types promote to int in
    // QString::number, so an int8_t of 100 prints as "100" and not as the character "d". Both
    // ports share one entry, such as "5 0", so a row for one port also shows that the other was
    // left alone.
    static const std::map<QString, std::function<QString(const Settings&)>> members = {
        {"Status", [](const Settings& m) { return QString::number(m.m_Status); }},
        {"Baudrate", [](const Settings& m) { return QString("%1 %2").arg(m.m_Baudrate[0]).arg(m.m_Baudrate[1]); }},
        {"GNSS_NMEA_Version", [](const Settings& m) { return QString::number(m.m_GNSS_NMEA_Version); }},
        {"GnssSystemSelect", [](const Settings& m) { return QString::number(m.m_GnssSystemSelect); }},
        {"WiFi_Enable", [](const Settings& m) { return QString::number(m.m_WiFi_Enable); }},
        {"WiFi_Module_Model", [](const Settings& m) { return QString::number(m.m_WiFi_Module_Model); }},
        {"TxAisMsg27_Enable", [](const Settings& m) { return QString::number(m.m_TxAisMsg27_Enable); }},
        {"NMEA2000_Converter", [](const Settings& m) { return QString::number(m.m_NMEA2000_Converter); }},
        {"ALR_DisableFlag", [](const Settings& m) { return QString::number(m.m_ALR_DisableFlag); }},
        {"DummayVdoOutput", [](const Settings& m) { return QString::number(m.m_DummayVdoOutput); }},
        {"Monitoring", [](const Settings& m) { return QString::number(m.m_Monitoring); }},
        {"GnssOutputOnOff", [](const Settings& m) { return QString::number(m.m_GnssOutputOnOff); }},
        {"GnssOutputInterval", [](const Settings& m) { return QString::number(m.m_GnssOutputInterval); }},
        {"GnssDynamicModel", [](const Settings& m) { return QString::number(m.m_GnssDynamicModel); }},
        {"OEM_Model", [](const Settings& m) { return QString::number(m.m_OEM_Model); }},
        {"EnableForceTx", [](const Settings& m) { return QString::number(m.m_EnableForceTx); }},
    };
    // at() throws std::out_of_range for a name that is not in the table, so a misspelt name in a
    // row cannot pass as an empty value.
    return members.at(name)(s);
}

// Builds the expected programming sentences in the order given, since the lists are compared
// element by element. An entry starts right after the group: 'C' with "31,5,80," becomes
// "$PZRN,C,CFG,31,5,80," before the checksum. The entry's closing comma leaves an empty last field
// and has to be written in the row.
QStringList cfgRows(char ssf, const QStringList& fields)
{
    QStringList out;
    for (const QString& f : fields)
        out << withChecksum(QString("$PZRN,%1,CFG,%2").arg(ssf).arg(f));
    return out;
}

} // namespace

// Qt Test finds the tests as private slots, so a new test must be declared here to run at all. A
// slot with the suffix _data fills the table for the slot of the same name without it, which then
// runs once for each row.
class tst_xZarnDevice_K740 : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row. The settings
    // are shared, so without it one row's replies would show up in the next.
    void init()
    {
        // Status and baud rates survive reset(), as defaults() shows, so only assigning a fresh
        // Settings clears them.
        xZarnDevice_K740::editSettings([](Settings& s) { s = Settings(); });
        // A temporary made just for its constructor, which brings in the values that differ from a
        // plain Settings: the GNSS ROM version becomes 2 rather than -1, and the WiFi module -1
        // rather than 0. It also has to come after the assignment above, as the sentence tests
        // expect nothing to count as edited at their start.
        xZarnDevice_K740();
    }
    void defaults();
    void replies_data();
    void replies();
    void statusFlags_data();
    void statusFlags();
    void queryRequest();
    void cfgSentences();
    void pdbgSentences();
    void unreportedGoesOnceSet();
    void debugPars_data();
    void debugPars();
    void staticData_data();
    void staticData();
    void gnssBanner_data();
    void gnssBanner();
    void json_data();
    void json();
    void wifiModuleKind_data();
    void wifiModuleKind();
};

// Tells two starting states apart: the member defaults of Settings, and what reset() makes of
// them. Later rows that expect a value to stay put, such as ROM version 2 or WiFi module -1, build
// on the second one.
void tst_xZarnDevice_K740::defaults()
{
    xZarnDevice_K740::editSettings([](Settings& s) { s = Settings(); });
    Settings s = xZarnDevice_K740::settings();
    QCOMPARE(s.m_GNSS_ROM_Version, int8_t(-1));
    QCOMPARE(s.m_GnssSystemSelect, -1);
    QCOMPARE(s.m_WiFi_Module_Model, 0);
    // Both values differ from the defaults, so the last two checks can tell "kept by reset()" from
    // "set to the default".
    xZarnDevice_K740::editSettings([](Settings& m) { m.m_Status = 100; m.m_Baudrate = {5, 6}; });
    xZarnDevice_K740::reset();
    s = xZarnDevice_K740::settings();
    QCOMPARE(s.m_GNSS_NMEA_Version, -1);
    QCOMPARE(s.m_GNSS_ROM_Version, int8_t(2));
    QCOMPARE(s.m_GnssSystemSelect, 0);
    QCOMPARE(s.m_WiFi_Enable, uint8_t(0));
    QCOMPARE(s.m_WiFi_Module_Model, -1);
    QCOMPARE(s.m_Status, int8_t(100)); // kept
    QCOMPARE(s.m_Baudrate[1], 6u);     // kept
}

// The boolean column is the return value expected from the update call, and it is independent of
// storing. A reply can be taken without changing a setting (888,30), or be stored and still return
// false (8117,134).
void tst_xZarnDevice_K740::replies_data()
{
    replyColumns();
    // Fixes the group to "CFG", the status to 'R' and the text to empty, which suits the numeric
    // replies below. A row that needs another group calls replyRow directly, as the last one does.
    auto row = [](const char* name, int fn, int sub, qint64 value, bool taken, const QString& member,
                  const QString& expected) {
        replyRow(name, "CFG", 'R', fn, sub, value, {}, taken, member, expected);
    };
    row("600-11-wifi-enable-1", 600, 11, 1, true, "WiFi_Enable", "1");
    // Only 1 switches this on; the device's 2 is stored as 0 and not as another nonzero value.
    row("600-11-wifi-enable-2-is-0", 600, 11, 2, true, "WiFi_Enable", "0");
    // The device's module codes are not stored as they come: 0 and 1 change places and 2 stays. So
    // a stored 0 means that the device answered 1, while "no answer" is -1.
    row("600-109-device-0-stored-1", 600, 109, 0, true, "WiFi_Module_Model", "1");
    row("600-109-device-2-stored-2", 600, 109, 2, true, "WiFi_Module_Model", "2");
    row("600-109-device-1-stored-0", 600, 109, 1, true, "WiFi_Module_Model", "0");
    row("888-29-dummy-vdo", 888, 29, 1, true, "DummayVdoOutput", "1");
    // An unknown sub-number under a known function still counts as taken, but must not leak into
    // the field that a neighbouring sub-number sets.
    row("888-other-sub-taken", 888, 30, 1, true, "DummayVdoOutput", "0");
    row("31-7-alr-disable", 31, 7, 1, true, "ALR_DisableFlag", "1");
    row("31-8-gnss-systems", 31, 8, 3, true, "GnssSystemSelect", "3");
    row("31-4-msg27", 31, 4, 1, true, "TxAisMsg27_Enable", "1");
    row("31-5-taken-nothing", 31, 5, 1, true, "GnssSystemSelect", "0");
    row("183-1-port-a", 183, 1, 2, true, "Baudrate", "2 0");
    row("183-2-port-b", 183, 2, 5, true, "Baudrate", "0 5");
    row("183-1000-nmea-version", 183, 1000, 3, true, "GNSS_NMEA_Version", "3");
    row("183-3000-nmea2000", 183, 3000, 1, true, "NMEA2000_Converter", "1");
    // The device's values whole: none wraps to its low 8 bits; the 32-bit
    // ends stay themselves (an unsigned field's top as its low 32 bits).
    row("888-29-dummy-vdo-beyond-8-bits", 888, 29, 257, true, "DummayVdoOutput", "257");
    // Cut to 8 bits, 300 would become 44. The 257 in the row above is the harder case, as it would
    // become 1 and look like an ordinary "on".
    row("31-7-alr-disable-beyond-8-bits", 31, 7, 300, true, "ALR_DisableFlag", "300");
    row("31-4-msg27-negative", 31, 4, -2, true, "TxAisMsg27_Enable", "-2");
    row("31-8-gnss-systems-32-bit-top", 31, 8, 2147483647, true, "GnssSystemSelect", "2147483647");
    // 0x103 is 259, whose low 8 bits are 3, the same value as in the plain row above, so a
    // narrowed field would go unnoticed without this row.
    row("183-1000-nmea-version-beyond-8-bits", 183, 1000, 0x103, true, "GNSS_NMEA_Version", "259");
    row("183-1000-nmea-version-32-bit-bottom", 183, 1000, -2147483648LL, true, "GNSS_NMEA_Version",
        "-2147483648");
    row("183-3000-nmea2000-beyond-8-bits", 183, 3000, 256, true, "NMEA2000_Converter", "256");
    // 4294967295 is 2^32 - 1. The port fields are unsigned, so it must not turn into -1.
    row("183-1-port-unsigned-32-bit-top", 183, 1, 4294967295LL, true, "Baudrate", "4294967295 0");
    row("8117-134-stored-not-announced", 8117, 134, 110, false, "Status", "110");
    // The K765 tests take their status from sub-number 1234. Here that number must leave the
    // status at 0.
    row("8117-1234-not-the-k740s", 8117, 1234, 110, false, "Status", "0");
    // Function 61108 is among those getQueryRequest() asks for, yet its reply is not taken and
    // changes no setting here. Value 3 with sub-number 8 would show up in this field if the
    // function number were overlooked.
    row("61108-has-no-reader", 61108, 8, 3, false, "GnssSystemSelect", "0");
    replyRow("user-group-not-taken", "USER", 'R', 183, 1, 2, {}, false, "Baudrate", "0 0");
}

void tst_xZarnDevice_K740::replies()
{
    // memberOf is handed over because the shared check cannot know this model's Settings; it
    // resolves the field name that a row carries.
    checkReplyRow<xZarnDevice_K740>(memberOf);
}

// The flags are the decimal digits of the status, with the sign dropped: hundreds for power, tens
// for error, units for silent, and a digit that is not 0 sets its flag. So 105 gives power and
// silent, and -110 gives power and error.
void tst_xZarnDevice_K740::statusFlags_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("power");
    QTest::addColumn<bool>("error");
    QTest::addColumn<bool>("silent");

    QTest::newRow("105-power-and-silent") << 105 << true << false << true;
    QTest::newRow("minus-110-power-and-error") << -110 << true << true << false;
    // As 099 this has no hundreds digit, so power is off while both other flags are set.
    QTest::newRow("99-no-power") << 99 << false << true << true;
    // -128 is the lowest int8_t and its positive counterpart does not fit that type, so the sign
    // has to be dropped in a wider one. The digits 1, 2 and 8 then set all three flags.
    QTest::newRow("minus-128") << -128 << true << true << true;
}

void tst_xZarnDevice_K740::statusFlags()
{
    QFETCH(int, status);
    QFETCH(bool, power);
    QFETCH(bool, error);
    QFETCH(bool, silent);

    // The result is not checked, because this status reply is stored but returns false, as the
    // 8117,134 row in replies_data() expects.
    xZarnDevice_K740::updatePzrnPar(reply("CFG", 8117, 134, status));
    QCOMPARE(xZarnDevice_K740::status_Power(), power);
    QCOMPARE(xZarnDevice_K740::status_Error(), error);
    QCOMPARE(xZarnDevice_K740::status_Silent(), silent);
}

void tst_xZarnDevice_K740::queryRequest()
{
    // Expected once in the middle of the list, and a second time at its end as long as the NMEA
    // version is unknown.
    const QString versionRequest = withChecksum("$PZRN,C,DBG,108,135,,,,,,");
    // The two-digit ending is the XOR of the characters between the start sign and the asterisk.
    // "SSD" and "VSD" differ in one letter, S xor V is 0x05, and 0x39 xor 0x05 gives the 0x3C of
    // the second sentence.
    const QStringList expected = {"$AIAIQ,SSD*39\r\n",
                                  "$AIAIQ,VSD*3C\r\n",
                                  "!AIAIQ,EPV*3E\r\n",
                                  "$PTST,,,,,16*28\r\n",
                                  "!AIAIQ,CEK*30\r\n",
                                  versionRequest,
                                  withChecksum("$PZRN,Q,CFG,600,,,"),
                                  withChecksum("$PZRN,Q,CFG,183,,,"),
                                  withChecksum("$PZRN,Q,CFG,31,,,"),
                                  withChecksum("$PZRN,Q,CFG,30,,,"),
                                  withChecksum("$PZRN,Q,CFG,61108,,,"),
                                  withChecksum("$PZRN,Q,CFG,888,,,")};
    QCOMPARE(toQt(xZarnDevice_K740::getQueryRequest()), expected + QStringList{versionRequest});
    // The reply to 183,1000 fills in the version, which is -1 after init(). From then on the extra
    // request at the end is dropped, while the one in the middle stays.
    xZarnDevice_K740::updatePzrnPar(reply("CFG", 183, 1000, 4));
    QCOMPARE(toQt(xZarnDevice_K740::getQueryRequest()), expected);
}

// Follows the "CFG" programming sentences from an empty list, through two reported values, to a
// full set of edits. A value counts as sendable by itself, so reading 31,5 and 31,6 brings out
// just these two.
void tst_xZarnDevice_K740::cfgSentences()
{
    // Nothing read, nothing edited: nothing goes; 31,5 and 31,6 go as the
    // device holds them, never the model's 75 and 76 over them.
    QVERIFY(xZarnDevice_K740::getSentence_PZARN('C').empty());
    // 80 differs from the model's own 75, so the sentence expected below can only come from the
    // reply.
    QVERIFY(xZarnDevice_K740::updatePzrnPar(reply("CFG", 31, 5, 80)));
    QVERIFY(xZarnDevice_K740::updatePzrnPar(reply("CFG", 31, 6, 76)));
    QCOMPARE(toQt(xZarnDevice_K740::getSentence_PZARN('C')), cfgRows('C', {"31,5,80,", "31,6,76,"}));
    xZarnDevice_K740::editSettings([](Settings& s) {
        s.m_Baudrate = {2, 6};
        s.m_GNSS_NMEA_Version = 3;
        s.m_NMEA2000_Converter = 1;
        s.m_ALR_DisableFlag = 1;
        s.m_GnssSystemSelect = 4;
        s.m_TxAisMsg27_Enable = 1;
        s.m_DummayVdoOutput = 1;
    });
    // The order belongs to the model and not to the edits or replies: the two values read first
    // come out after the seven that were edited later. The 'R' passed in appears as the second
    // field of each sentence.
    QCOMPARE(toQt(xZarnDevice_K740::getSentence_PZARN('R')),
             cfgRows('R', {"183,1,2,", "183,2,6,", "183,1000,3,", "183,3000,1,", "31,7,1,", "31,8,4,", "31,4,1,",
                           "31,5,80,", "31,6,76,", "888,29,1,"}));
}

// Does the same for the "$PDBG" sentences, whose values come from the static-data listing. The ids
// used are 101 for monitoring, 50 for the output switch, 51 for the interval and 703 for the
// dynamic model.
void tst_xZarnDevice_K740::pdbgSentences()
{
    auto pdbg = [](int id, int value) { return withChecksum(QString("$PDBG,%1,%2,,,,,,").arg(id).arg(value)); };
    // Nothing read, nothing edited: nothing goes; the static data unread.
    QVERIFY(xZarnDevice_K740::getSentence('C').empty());
    QVERIFY(toQt(xZarnDevice_K740::unread()).contains("static data"));
    // Listed numbers go back as the device listed them, beyond a flag or
    // 8 bits included; the output switch, listed as on or off and not as
    // the device's number, goes only once changed.
    xZarnDevice_K740 model;
    // The first line opens the block; without it the lines after it would be ignored. No end line
    // is fed, and the static data still no longer counts as unread afterwards.
    for (const char* line : {"STATIC DATA", "DSC Monitor = 204", "GPS_RI = 2147483647", "GPS_NAV5_dynModel = 300",
                             "GPS_OnOff = 1"})
        model.parserStaticData(line);
    QVERIFY(!toQt(xZarnDevice_K740::unread()).contains("static data"));
    QCOMPARE(toQt(xZarnDevice_K740::getSentence('C')),
             (QStringList{pdbg(101, 204), pdbg(51, 2147483647), pdbg(703, 300)}));
    // The three edited values replace 204, 2147483647 and 300 in the output. Id 50 is still
    // absent, as editing its neighbours does not count as changing the switch.
    xZarnDevice_K740::editSettings([](Settings& s) {
        s.m_Monitoring = 1;
        s.m_GnssOutputInterval = 10;
        s.m_GnssDynamicModel = 4;
    });
    QCOMPARE(toQt(xZarnDevice_K740::getSentence('R')), (QStringList{pdbg(101, 1), pdbg(51, 10), pdbg(703, 4)}));
    // The switch is inverted on the wire: a stored 0, off, goes out as 50,1.
    xZarnDevice_K740::editSettings([](Settings& s) { s.m_GnssOutputOnOff = 0; });
    QCOMPARE(toQt(xZarnDevice_K740::getSentence('R')),
             (QStringList{pdbg(101, 1), pdbg(50, 1), pdbg(51, 10), pdbg(703, 4)}));
}

// A setting the device did not report goes once the user set it, back to
// the value shown before the first edit too: the device need not hold that.
void tst_xZarnDevice_K740::unreportedGoesOnceSet()
{
    auto pdbg = [](int id, int value) { return withChecksum(QString("$PDBG,%1,%2,,,,,,").arg(id).arg(value)); };
    xZarnDevice_K740 model;
    // Fed after the model was constructed, since the constructor changes the shared settings, as
    // init() relies on. Port A now counts as reported and port B does not.
    QVERIFY(xZarnDevice_K740::updatePzrnPar(reply("CFG", 183, 1, 3)));
    for (const char* line : {"STATIC DATA", "DSC Monitor = 1"})
        model.parserStaticData(line);
    xZarnDevice_K740::editSettings([](Settings& s) {
        s.m_Baudrate[1] = 1;
        s.m_GnssOutputInterval = 2;
    });
    QCOMPARE(toQt(xZarnDevice_K740::getSentence_PZARN('C')), cfgRows('C', {"183,1,3,", "183,2,1,"}));
    QCOMPARE(toQt(xZarnDevice_K740::getSentence('C')), (QStringList{pdbg(101, 1), pdbg(51, 2)}));
    // 0 is what both fields held before the first edit. They must still go, so "edited" has to be
    // remembered and cannot be worked out by comparing with the starting value.
    xZarnDevice_K740::editSettings([](Settings& s) {
        s.m_Baudrate[1] = 0;
        s.m_GnssOutputInterval = 0;
    });
    QCOMPARE(toQt(xZarnDevice_K740::getSentence_PZARN('C')), cfgRows('C', {"183,1,3,", "183,2,0,"}));
    QCOMPARE(toQt(xZarnDevice_K740::getSentence('C')), (QStringList{pdbg(101, 1), pdbg(51, 0)}));
}

// A "$PDBG" pair received (an imported export carries the settings so):
// stored, and programmed back as it came.
void tst_xZarnDevice_K740::debugPars_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("expected");

    QTest::newRow("monitoring-0") << 101 << 0 << true << "Monitoring" << "0";
    // The inverted switch again: a received 0 is stored as 1, and debugPars() then expects 50,0 to
    // go back out, so the inversion must be undone on the way out.
    QTest::newRow("gnss-output-0-is-on") << 50 << 0 << true << "GnssOutputOnOff" << "1";
    QTest::newRow("interval") << 51 << 3 << true << "GnssOutputInterval" << "3";
    QTest::newRow("beyond-8-bits-goes-back-whole") << 703 << 300 << true << "GnssDynamicModel" << "300";
    QTest::newRow("another-id-not-taken") << 104 << 1 << false << "Monitoring" << "0";
}

void tst_xZarnDevice_K740::debugPars()
{
    QFETCH(int, id);
    QFETCH(int, value);
    QFETCH(bool, taken);
    QFETCH(QString, member);
    QFETCH(QString, expected);

    QCOMPARE(xZarnDevice_K740::updateDebugPar(xDebugPar(id, value)), taken);
    QCOMPARE(memberOf(xZarnDevice_K740::settings(), member), expected);
    // One accepted pair gives one sentence, because nothing else has been read or edited since
    // init(). A refused id must leave the list empty.
    const QStringList sent = taken ? QStringList{withChecksum(QString("$PDBG,%1,%2,,,,,,").arg(id).arg(value))}
                                   : QStringList{};
    QCOMPARE(toQt(xZarnDevice_K740::getSentence('C')), sent);
}

// The results column holds one digit for each line fed, 1 for taken and 0 for not. The line that
// opens a block is itself not taken, so a good value line after it gives "01".
void tst_xZarnDevice_K740::staticData_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("results");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("expected");

    auto block = [](const QString& line) { return QStringList{"SYSTEM DATA START", line}; };
    QTest::newRow("outside-block-ignored") << QStringList{"NMEA_A = 9600"} << "0" << "Baudrate" << "0 0";
    // The listing gives the speed in baud while the setting holds a code: 9600 becomes 5 and 4800
    // becomes 6. The next row also drops the spaces around the equals sign.
    QTest::newRow("nmea-a-9600-code-5") << block("NMEA_A = 9600") << "01" << "Baudrate" << "5 0";
    QTest::newRow("nmea-b-4800-code-6") << block("NMEA_B=4800") << "01" << "Baudrate" << "0 6";
    QTest::newRow("r310-port-label-unknown") << block("NMEA_1_TX = 9600") << "00" << "Baudrate" << "0 0";
    QTest::newRow("vdo-on") << block("Output VDO per second :(ON") << "01" << "DummayVdoOutput" << "1";
    QTest::newRow("dsc-monitor-1") << block("DSC Monitor = 1") << "01" << "Monitoring" << "1";
    QTest::newRow("gps-onoff-1") << block("GPS_OnOff = 1") << "01" << "GnssOutputOnOff" << "1";
    QTest::newRow("gps-ri") << block("GPS_RI = 5") << "01" << "GnssOutputInterval" << "5";
    QTest::newRow("dyn-model-4") << block("GPS_NAV5_dynModel = 4") << "01" << "GnssDynamicModel" << "4";
    // Kept as listed: programming sends back what was read.
    QTest::newRow("dyn-model-6-kept") << block("GPS_NAV5_dynModel = 6") << "01" << "GnssDynamicModel" << "6";
    // Listed numbers whole: no flag folded to 0 or 1, none cut to 8 bits.
    QTest::newRow("dsc-monitor-204-whole") << block("DSC Monitor = 204") << "01" << "Monitoring" << "204";
    // A word where a number belongs is still taken and leaves 0, even though the word is ON.
    QTest::newRow("dsc-monitor-word-off") << block("DSC Monitor = ON") << "01" << "Monitoring" << "0";
    QTest::newRow("gps-ri-beyond-8-bits") << block("GPS_RI = 200") << "01" << "GnssOutputInterval" << "200";
    QTest::newRow("dyn-model-beyond-8-bits") << block("GPS_NAV5_dynModel = 300") << "01" << "GnssDynamicModel"
                                             << "300";
    QTest::newRow("force-tx-32-bit-top") << block("EnableForceTx = 2147483647") << "01" << "EnableForceTx"
                                         << "2147483647";
    QTest::newRow("oem-beyond-8-bits") << block("OEM = 1000") << "01" << "OEM_Model" << "1000";
    QTest::newRow("force-tx-1") << block("EnableForceTx = 1") << "01" << "EnableForceTx" << "1";
    QTest::newRow("oem") << block("OEM = 2") << "01" << "OEM_Model" << "2";
    // This line and the WiFi model line below are recognised, hence the 1, but do not touch the
    // field checked. The WiFi module stays -1 until a 600,109 reply sets it.
    QTest::newRow("encryption-ignored") << block("Encryption Enabled = 1") << "01" << "Monitoring" << "0";
    QTest::newRow("wifi-model-ignored") << block("Wifi Model = 2") << "01" << "WiFi_Module_Model" << "-1";
    // The end line itself contains the words "STATIC DATA", so it also has to be told apart from
    // an opening line. The 7 it carries must not be stored.
    QTest::newRow("end-marker-line-not-read") << QStringList{"STATIC DATA", "END OF STATIC DATA GPS_RI=7"} << "00"
                                              << "GnssOutputInterval" << "0";
    // Two labels in one line: taking the text after the last equals sign would store 38400 as the
    // interval.
    QTest::newRow("value-read-after-own-label") << block("GPS_RI=5 NMEA_A = 38400") << "01"
                                                << "GnssOutputInterval" << "5";
    // A block whose end line was lost ends with its link: the next unit's
    // lines are read only inside a block of its own.
    const QString linkEnds = QStringLiteral("<link ends>");
    QTest::newRow("open-block-ends-with-the-link")
        << QStringList{"SYSTEM DATA START", linkEnds, "GPS_RI = 5"} << "00" << "GnssOutputInterval" << "0";
    // Four entries but three digits, as the link marker is not a line and adds none.
    QTest::newRow("next-link-block-read")
        << QStringList{"SYSTEM DATA START", linkEnds, "STATIC DATA", "GPS_RI = 5"} << "001" << "GnssOutputInterval"
        << "5";
}

void tst_xZarnDevice_K740::staticData()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, results);
    QFETCH(QString, member);
    QFETCH(QString, expected);

    xZarnDevice_K740 model;
    QString got;
    for (const QString& line : lines) {
        // The marker stands for an event between lines. Ending the link session has to close an
        // open block, or values from the next unit would be read as part of the old one.
        if (line == QStringLiteral("<link ends>"))
            xData_LinkSession::end();
        else
            got += model.parserStaticData(line.toStdString()) ? '1' : '0';
    }
    QCOMPARE(got, results);
    QCOMPARE(memberOf(xZarnDevice_K740::settings(), member), expected);
}

// The list is talker, message number and text. Only talker GN with all three parts is taken, and
// only a ROM text changes the version; otherwise the 2 set by init() remains.
void tst_xZarnDevice_K740::gnssBanner_data()
{
    QTest::addColumn<QStringList>("txt");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("rom");

    QTest::newRow("gn-rom-core-3") << QStringList{"GN", "01", "ROM CORE 3.01 (107900)"} << true << 3;
    // The text names 3 before 2, yet the result is 2: the search for 2 comes first, wherever it
    // stands in the text.
    QTest::newRow("gn-rom-core-2-searched-first") << QStringList{"GN", "01", "ROM CORE 3 / ROM CORE 2"} << true << 2;
    QTest::newRow("gn-without-rom-keeps") << QStringList{"GN", "02", "FWVER=TIM 1.10"} << true << 2;
    QTest::newRow("gp-talker-ignored") << QStringList{"GP", "01", "ROM CORE 3.01"} << false << 2;
    QTest::newRow("short-list-ignored") << QStringList{"GN", "01"} << false << 2;
}

void tst_xZarnDevice_K740::gnssBanner()
{
    QFETCH(QStringList, txt);
    QFETCH(bool, taken);
    QFETCH(int, rom);

    std::vector<std::string> list;
    for (const QString& t : txt)
        list.push_back(t.toStdString());
    QCOMPARE(xZarnDevice_K740::updateNmea_Txt(list), taken);
    // The cast is needed because QCOMPARE wants both sides of one type, and the column is an int
    // while the field is an int8_t.
    QCOMPARE(int(xZarnDevice_K740::settings().m_GNSS_ROM_Version), rom);
}

void tst_xZarnDevice_K740::json_data()
{
    QTest::addColumn<int>("systems");
    QTest::addColumn<int>("wifiReply"); // the device's module code; -1: no reply
    QTest::addColumn<int>("alrDisable");
    QTest::addColumn<QString>("expected");

    // The placeholders are the alarm sentence, the satellite systems and the WiFi module; the
    // other values are the same in all rows and are set up in json(). The alarm value is inverted,
    // as the setting is a disable flag: 0 is exported as 1.
    const QString fmt = R"({"NmeaPort1":2,"NmeaPort2":6,"DscMonitoring":1,"GnssUpdateRate":5,"GnssMode":4,
        "AlrSentence":%1,"GnssSystem":"%2","DummyVdoOutput":1,"WifiEnable":1,"WifiModule":"%3",
        "EnableTxMsg27":1,"EnableNmeaConverter":0})";
    // The system number is a code for a fixed combination and not a bit mask: 0 is GPS with
    // GLONASS, 1 is GPS alone, and an unlisted code such as 7 gives an empty text.
    QTest::newRow("gps-glonass-after-reset") << 0 << -1 << 0 << fmt.arg("1", "GPS + GLONASS", "Default");
    QTest::newRow("galileo-spelt-as-shown") << 3 << 1 << 0 << fmt.arg("1", "GPS + Calileo", "ConJing");
    QTest::newRow("beidou") << 4 << 2 << 0 << fmt.arg("1", "GPS + Calileo + BeiDou", "Ublox Nina");
    QTest::newRow("device-default-module") << 1 << 0 << 1 << fmt.arg("0", "GPS", "Default");
    QTest::newRow("unknown-systems-empty") << 7 << 1 << 0 << fmt.arg("1", "", "ConJing");
}

void tst_xZarnDevice_K740::json()
{
    QFETCH(int, systems);
    QFETCH(int, wifiReply);
    QFETCH(int, alrDisable);
    QFETCH(QString, expected);

    for (auto [sub, value] : {std::pair{1, 2}, {2, 6}})
        xZarnDevice_K740::updatePzrnPar(reply("CFG", 183, sub, value));
    xZarnDevice_K740::updatePzrnPar(reply("CFG", 31, 8, systems));
    xZarnDevice_K740::updatePzrnPar(reply("CFG", 31, 7, alrDisable));
    xZarnDevice_K740::updatePzrnPar(reply("CFG", 31, 4, 1));
    xZarnDevice_K740::updatePzrnPar(reply("CFG", 600, 11, 1));
    // Skipping the reply leaves the module at -1, which a reply cannot stand in for, as every
    // device code is stored as 0, 1 or 2 in these tests.
    if (wifiReply >= 0)
        xZarnDevice_K740::updatePzrnPar(reply("CFG", 600, 109, wifiReply));
    xZarnDevice_K740::editSettings([](Settings& s) {
        s.m_Monitoring = 1;
        s.m_GnssOutputOnOff = 1;
        s.m_GnssOutputInterval = 5;
        s.m_GnssDynamicModel = 4;
        s.m_DummayVdoOutput = 1;
    });
    // Both sides go through canonicalJson, because the expected literal contains line breaks and
    // indentation.
    QCOMPARE(canonicalJson(xZarnDevice_K740::genJsonData()), canonicalJson(expected));
}

// The kind is -1 for no module, 0 for a module without power, and 1 or 2 for the type. Device code
// 1 is stored as 0, so a stored 0 must not be read as "none".
void tst_xZarnDevice_K740::wifiModuleKind_data()
{
    QTest::addColumn<int>("wifiReply"); // the device's module code; -1: no reply
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("kind");

    QTest::newRow("not-reported-none") << -1 << 100 << -1;
    QTest::newRow("conjing-never-none") << 1 << 100 << 1;
    QTest::newRow("default-module-conjing") << 0 << 100 << 1;
    QTest::newRow("nina") << 2 << 100 << 2;
    // Status 10 has no hundreds digit, so power is off and the kind is 0 although a module was
    // reported. In the next row -100 counts as powered, since the sign is ignored.
    QTest::newRow("fitted-unpowered") << 1 << 10 << 0;
    QTest::newRow("negative-status-power") << 2 << -100 << 2;
}

void tst_xZarnDevice_K740::wifiModuleKind()
{
    QFETCH(int, wifiReply);
    QFETCH(int, status);
    QFETCH(int, kind);

    if (wifiReply >= 0)
        xZarnDevice_K740::updatePzrnPar(reply("CFG", 600, 109, wifiReply));
    xZarnDevice_K740::updatePzrnPar(reply("CFG", 8117, 134, status));
    QCOMPARE(xZarnDevice_K740::wifiModuleKind(), kind);
}

// No application object is created, so code tested here cannot rely on one. The moc include that
// follows is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(tst_xZarnDevice_K740)
#include "tst_xZarnDevice_K740.moc"
