/*
 * Checks how the T573 settings mirror takes device replies in and gives sentences back out. The
 * mirror is static state shared by all the tests, so init() puts it back to a known start before
 * each one. Most tests then follow one path: a reply goes in through updatePzrnPar() or a change
 * through editSettings(), and the result is read from settings() or from the composed sentences.
 * Replies are either built as data or parsed from a full line by xData_ZARN, the second way where
 * the exact text of a field matters. The alarm text test also writes to xData_AtoN, which init()
 * does not clear, so it removes its own entry.
 */
#include "device/xData_AtoN.h"
#include "device/xData_ZARN.h"
#include "device/xZarnDevice_T573.h"
#include "tstProduct.h"

#include <QtTest>

#include <functional>
#include <map>

using namespace tstProduct;
using Settings = xZarnDevice_T573::Settings;

namespace {

QString str(const std::string& s)
{
    return QString::fromStdString(s);
}

// The mirror members the reply table checks, by name.
QString memberOf(const Settings& s, const QString& name)
{
    // Built once, on the first call. The lambdas take the settings as an argument and hold no
    // copy, so one map serves whatever snapshot is passed in. Turning each member into text lets
    // one table column describe numbers, flags, texts and arrays.
    static const std::map<QString, std::function<QString(const Settings&)>> members = {
        {"Baudrate0", [](const Settings& m) { return QString::number(m.m_Baudrate[0]); }},
        {"Baudrate1", [](const Settings& m) { return QString::number(m.m_Baudrate[1]); }},
        {"DummayVdoOutput", [](const Settings& m) { return QString::number(m.m_DummayVdoOutput); }},
        {"GnssOutputInterval", [](const Settings& m) { return QString::number(m.m_GnssOutputInterval); }},
        {"GnssSystemSelect", [](const Settings& m) { return QString::number(m.m_GnssSystemSelect); }},
        {"GnssDynamicModel", [](const Settings& m) { return QString::number(m.m_GnssDynamicModel); }},
        {"EnableNmea0183", [](const Settings& m) { return QString::number(m.m_EnableNmea0183); }},
        {"AlarmEnabled", [](const Settings& m) { return QString::number(m.m_AlarmEnabled); }},
        {"WakeupSrc0", [](const Settings& m) { return QString::number(m.m_WakeupSrc[0]); }},
        {"WakeupSrc4", [](const Settings& m) { return QString::number(m.m_WakeupSrc[4]); }},
        {"DigitalInput2", [](const Settings& m) { return QString::number(m.m_DigitalInput_Functionality[2]); }},
        {"GsensorThreshold", [](const Settings& m) { return QString::number(m.m_GsensorThreshold); }},
        {"GsensorSrmText", [](const Settings& m) { return str(m.m_GsensorSrmText); }},
        {"GsensorCooldown", [](const Settings& m) { return QString::number(m.m_GsensorCooldown_second); }},
        {"LanternStatusPort", [](const Settings& m) { return QString::number(m.m_LanternStatusPort); }},
        {"Modbus_Enabled", [](const Settings& m) { return QString::number(m.m_Modbus_Enabled); }},
        {"Modbus_Address", [](const Settings& m) { return QString::number(m.m_Modbus_Address); }},
        {"AtoNStatusBitsSource", [](const Settings& m) { return QString::number(m.m_AtoNStatusBitsSource); }},
        {"RACON_Monitored", [](const Settings& m) { return QString::number(m.m_RACON_Monitored); }},
        {"OutputAllAisMsg", [](const Settings& m) { return QString::number(m.m_OutputAllAisMsg); }},
        {"RedundantEnable", [](const Settings& m) { return QString::number(m.m_RedundantEnable); }},
        {"RedundanntMasterSlave", [](const Settings& m) { return QString::number(m.m_RedundanntMasterSlave); }},
        {"RepeaterFunc", [](const Settings& m) { return QString::number(m.m_RepeaterFunc); }},
        {"RepeatMsg", [](const Settings& m) {
             return QString("%1 %2 %3 %4").arg(m.m_RepeatMsg[0]).arg(m.m_RepeatMsg[1]).arg(m.m_RepeatMsg[2]).arg(
                 m.m_RepeatMsg[3]);
         }},
        {"MaxStation", [](const Settings& m) {
             // Joins the two places that hold the station count, so a row fails if a reply updates
             // one and not the other. Both read 5 after init().
             return QString("%1 %2").arg(m.m_MaxStationCount).arg(m.m_DeviceSettings[1].value());
         }},
        {"SerialNumber", [](const Settings& m) { return str(m.m_DeviceSettings[0].text()); }},
        {"VdmTx", [](const Settings& m) { return QString::number(m.m_DeviceSettings[2].value()); }},
        {"BiitStatus", [](const Settings& m) { return QString::number(m.m_BiitStatus); }},
        {"Xdr1", [](const Settings& m) {
             const xPZRNPar& p = m.m_XdrMapping[1];
             // The two texts go in with a single arg() call: chained calls would replace a place
             // marker that happened to stand inside the first text.
             return QString("%1|%2|%3").arg(p.value()).arg(str(p.text()), str(p.title()));
         }},
        {"XdrAll", [](const Settings& m) {
             QStringList out;
             // Includes slot 0, which a reply cannot reach, so a write to the wrong slot shows up
             // wherever it lands.
             for (const xPZRNPar& p : m.m_XdrMapping)
                 out << QString::number(p.value());
             return out.join(' ');
         }},
    };
    // at() throws for a name missing from the map, so a misspelled member in a row cannot pass
    // unnoticed.
    return members.at(name)(s);
}

// "USER" parameter sentences from "function,sub,value,text".
QStringList userRows(char ssf, const QStringList& fields)
{
    QStringList out;
    // The order of the fields is kept, so a comparison with this list also checks the order of
    // sending. Each entry needs its last comma even without a text: "183,2,3," with 'C' becomes
    // "$PZRN,C,USER,183,2,3," plus the checksum.
    for (const QString& f : fields)
        out << withChecksum(QString("$PZRN,%1,USER,%2").arg(ssf).arg(f));
    return out;
}

// 25 slots, numbered 0 to 24, none with a value. The last blank is trimmed because join(' ') in
// XdrAll leaves none at the end.
const QString kNoXdrValues = QString("%1 ").arg(xPZRNPar::NoValue).repeated(25).trimmed();

} // namespace

// QtTest runs init() before each test function and again before each data row, so no row may count
// on what an earlier one left in the mirror.
class tst_xZarnDevice_T573 : public QObject
{
    Q_OBJECT
private slots:
    // Every member back to its value at load, then what a page's construction sets.
    void init()
    {
        // The order matters: the plain assignment comes first, as it would wipe out what the
        // construction sets. reset() could not stand in for it, since it keeps several members,
        // and their values would leak into the next row.
        xZarnDevice_T573::editSettings([](Settings& s) { s = Settings(); });
        // The temporary is gone at once; it is made for its effect on the static state.
        xZarnDevice_T573();
    }
    void replies_data();
    void replies();
    void statusFlags_data();
    void statusFlags();
    void queryRequest();
    void sentencesAfterReset_data();
    void sentencesAfterReset();
    void reportedGoesBackAsItCame_data();
    void reportedGoesBackAsItCame();
    void valuePast32BitsNotTaken_data();
    void valuePast32BitsNotTaken();
    void sentencesFromEditedMirror();
    void unreportedGoesOnceSet();
    void alarmTextMessagesLead_data();
    void alarmTextMessagesLead();
    void xdrSentences();
    void deviceInfo();
    void resetKeepsDeviceOwnedMembers();
};

void tst_xZarnDevice_T573::replies_data()
{
    // The columns must exist before the first row is added.
    replyColumns();
    // Fixes the USER group and the report letter for the rows below. The two rows that need
    // another group or letter call replyRow() directly.
    auto row = [](const char* name, int fn, int sub, qint64 value, const QString& text, bool taken,
                  const QString& member, const QString& expected) {
        replyRow(name, "USER", 'R', fn, sub, value, text, taken, member, expected);
    };
    row("183-1-port1-baud", 183, 1, 3, {}, true, "Baudrate0", "3");
    row("183-2-port2-baud", 183, 2, 0, {}, true, "Baudrate1", "0");
    // The device's values whole: none wraps to its low 8 bits.
    row("183-29-dummy-vdo-whole", 183, 29, 257, {}, true, "DummayVdoOutput", "257");
    // The full 255 has to come back; read as a signed 8-bit number it would show as -1.
    row("183-51-interval-whole", 183, 51, 255, {}, true, "GnssOutputInterval", "255");
    row("183-52-gnss-systems", 183, 52, 0xF, {}, true, "GnssSystemSelect", "15");
    row("183-53-dynamic-model", 183, 53, 4, {}, true, "GnssDynamicModel", "4");
    row("183-62-nmea-output-as-flag", 183, 62, 0, {}, true, "EnableNmea0183", "0");
    // Stored as a flag: 9 comes out as 1.
    row("183-1000-alarm-as-flag", 183, 1000, 9, {}, true, "AlarmEnabled", "1");
    // The index is the sub number less 1224, so 1224 fills entry 0 and 1228 entry 4. The digital
    // inputs count from 401 in the same way, which makes 403 entry 2.
    row("183-1224-wakeup-5-is-1", 183, 1224, 5, {}, true, "WakeupSrc0", "1");
    row("183-1228-last-wakeup-source", 183, 1228, -1, {}, true, "WakeupSrc4", "1");
    row("183-403-third-digital-input", 183, 403, 1, {}, true, "DigitalInput2", "1");
    row("183-1401-threshold-negative", 183, 1401, -40, {}, true, "GsensorThreshold", "-40");
    // The lowest signed 32-bit number, the edge where a narrower member or a negation would go
    // wrong.
    row("183-1401-threshold-int-min-whole", 183, 1401, -2147483648LL, {}, true, "GsensorThreshold", "-2147483648");
    row("183-1401-threshold-above-127-whole", 183, 1401, 300, {}, true, "GsensorThreshold", "300");
    row("183-1402-srm-text", 183, 1402, NoValue, "MAYDAY", true, "GsensorSrmText", "MAYDAY");
    row("183-1403-cooldown", 183, 1403, 60, {}, true, "GsensorCooldown", "60");
    row("183-2201-lantern-port", 183, 2201, 2, {}, true, "LanternStatusPort", "2");
    // 2 is binary 10: bit 0 is clear, so the result is 0, where a test for non-zero would give 1.
    // The all-AIS row below has 3, binary 11, which gives 1.
    row("183-5021-modbus-bit-0-only", 183, 5021, 2, {}, true, "Modbus_Enabled", "0");
    // 0x1F7 is 503; cut to 8 bits it would read 247.
    row("183-5023-modbus-address-whole", 183, 5023, 0x1F7, {}, true, "Modbus_Address", "503");
    row("183-12601-status-bits-source", 183, 12601, 1, {}, true, "AtoNStatusBitsSource", "1");
    row("183-12604-racon-monitored", 183, 12604, 1, {}, true, "RACON_Monitored", "1");
    row("183-13711-all-ais-bit-0", 183, 13711, 3, {}, true, "OutputAllAisMsg", "1");
    row("183-6243901-redundancy", 183, 6243901, 1, {}, true, "RedundantEnable", "1");
    row("183-6243902-master-slave-whole", 183, 6243902, 4, {}, true, "RedundanntMasterSlave", "4");
    // 0x100000002 is 2^32 + 2, so 2 remains. The row gives the value as a number; a value this
    // large in a parsed line is refused, as valuePast32BitsNotTaken() checks.
    row("183-low-32-bits-of-value", 183, 52, 0x100000002LL, {}, true, "GnssSystemSelect", "2");
    // Taken says that the group, letter and function belong to this device, not that something was
    // stored. The member still has its value from init(), 1.
    row("183-unknown-sub-taken-nothing-stored", 183, 77, 1, {}, true, "GnssSystemSelect", "1");
    row("183-without-value-keeps-member", 183, 1, NoValue, {}, true, "Baudrate0", "5");
    // A reply brings a value and a text but no title, so the slot's own title has to survive.
    row("289-slot-1-replaced-title-kept", 289, 1, 42, "WD", true, "Xdr1", "42|WD|Wind Direction");
    // The sub number is the slot. 0 and 25 lie just outside the usable range of 1 to 24; both
    // replies are taken, yet no slot may change.
    row("289-slot-0-changes-nothing", 289, 0, 42, {}, true, "XdrAll", kNoXdrValues);
    row("289-slot-25-changes-nothing", 289, 25, 42, {}, true, "XdrAll", kNoXdrValues);
    row("999-22-max-station-both", 999, 22, 16, {}, true, "MaxStation", "16 16");
    row("999-4-serial-number-text", 999, 4, NoValue, "T5731234", true, "SerialNumber", "T5731234");
    row("999-6232001-vdm-tx", 999, 6232001, 1, {}, true, "VdmTx", "1");
    row("999-other-sub-taken", 999, 5, 1, {}, true, "MaxStation", "5 5");
    row("8117-12-biit-status", 8117, 12, 110, {}, true, "BiitStatus", "110");
    // The counterpart of the row above: same function and value, but sub 13 must not reach the
    // status, which stays at 0.
    row("8117-13-taken-status-kept", 8117, 13, 110, {}, true, "BiitStatus", "0");
    row("623203-623203-repeater", 623203, 623203, 1, {}, true, "RepeaterFunc", "1");
    // The sub numbers of the repeat settings do not follow the index: 114, 6, 8 and 21 stand for
    // entries 0, 1, 2 and 3.
    row("623203-21-fourth-repeat", 623203, 21, 3, {}, true, "RepeatMsg", "0 0 0 3");
    row("623203-114-first-repeat", 623203, 114, 1, {}, true, "RepeatMsg", "1 0 0 0");
    row("623203-other-sub-taken", 623203, 7, 1, {}, true, "RepeatMsg", "0 0 0 0");
    // From here on the reply is refused and the baud code stays at 5. The three rows differ from
    // an accepted reply in one thing each: the function, the group, the letter. A command seen on
    // the line does not tell what the device holds.
    row("other-function-not-taken", 184, 1, 3, {}, false, "Baudrate0", "5");
    replyRow("cfg-group-not-taken", "CFG", 'R', 183, 1, 3, {}, false, "Baudrate0", "5");
    replyRow("command-echo-not-taken", "USER", 'C', 183, 1, 3, {}, false, "Baudrate0", "5");
}

void tst_xZarnDevice_T573::replies()
{
    checkReplyRow<xZarnDevice_T573>(memberOf);
}

void tst_xZarnDevice_T573::statusFlags_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("power");
    QTest::addColumn<bool>("error");

    QTest::newRow("tens-digit-power") << 10 << true << false;
    QTest::newRow("units-digit-error") << 1 << false << true;
    // The status is read by decimal digits, not bits: 110 has 1 in the tens, so power is set, and
    // 0 in the units, so error is not.
    QTest::newRow("hundreds-digit-ignored") << 110 << true << false;
    QTest::newRow("only-hundreds-neither") << 100 << false << false;
    QTest::newRow("both") << 11 << true << true;
}

void tst_xZarnDevice_T573::statusFlags()
{
    QFETCH(int, status);
    QFETCH(bool, power);
    QFETCH(bool, error);

    // The flags are not set directly: they have to follow from the status that this reply stores.
    xZarnDevice_T573::updatePzrnPar(reply("USER", 8117, 12, status));
    QCOMPARE(xZarnDevice_T573::status_Power(), power);
    QCOMPARE(xZarnDevice_T573::status_Error(), error);
}

void tst_xZarnDevice_T573::queryRequest()
{
    // Has to come before the request is built, because the $AITBR query carries this MMSI.
    identify("T573", "992001234");
    const QStringList expected = {withChecksum("$PZRN,Q,USER,999,,,", false),
                                  "$AIAIQ,AID*31",
                                  "$AIAIQ,ACF*39",
                                  "$AIAIQ,ACG*38",
                                  "$AIAIQ,CBR*2E",
                                  "$AIAIQ,CEK*30",
                                  "$AIAIQ,SPO*31",
                                  withChecksum("$AITBR,992001234,S"),
                                  withChecksum("$PZRN,Q,USER,183,,,", false),
                                  withChecksum("$PZRN,Q,USER,623203,,,", false),
                                  withChecksum("$PZRN,Q,USER,289,,,", false)};
    QCOMPARE(toQt(xZarnDevice_T573::getQueryRequest()), expected);
    // Entries 1 to 4 of the full list, AID to CBR, make up the station query, so both requests
    // have to stay in step.
    QCOMPARE(toQt(xZarnDevice_T573::getQueryRequest_AtoNStation()), expected.mid(1, 4));
}

void tst_xZarnDevice_T573::sentencesAfterReset_data()
{
    QTest::addColumn<char>("ssf");
    QTest::newRow("command") << 'C';
    QTest::newRow("report-form") << 'R';
}

void tst_xZarnDevice_T573::sentencesAfterReset()
{
    QFETCH(char, ssf);

    // Nothing read, nothing edited: no setting goes, the reset's defaults
    // least of all; the queries count as unanswered.
    QCOMPARE(toQt(xZarnDevice_T573::getSentence(ssf)), QStringList{"\r\n"});
    // Functions 999 and 289 are queried as well, but they are not among the answers that unread()
    // waits for.
    QCOMPARE(toQt(xZarnDevice_T573::unread()), (QStringList{"USER 183", "USER 623203"}));
}

void tst_xZarnDevice_T573::reportedGoesBackAsItCame_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("sub");
    // Text, not a number: "007" and "0x1F" would come back as 7 and 31 if they went through an
    // integer.
    QTest::addColumn<QString>("valueField");
    QTest::addColumn<QString>("text");

    // Values beyond what a member or a widget holds, other number forms,
    // texts with escapes, blanks, lower case, empty.
    QTest::newRow("interval-beyond-8-bits") << 183 << 51 << "200" << "";
    QTest::newRow("dummy-vdo-beyond-8-bits") << 183 << 29 << "257" << "";
    QTest::newRow("gnss-mask-all-bits") << 183 << 52 << "4294967295" << "";
    QTest::newRow("cooldown-a-day") << 183 << 1403 << "86400000" << "";
    QTest::newRow("threshold-beyond-127") << 183 << 1401 << "-2000" << "";
    QTest::newRow("modbus-enabled-2") << 183 << 5021 << "2" << "";
    QTest::newRow("modbus-address-beyond-255") << 183 << 5023 << "300" << "";
    QTest::newRow("wakeup-flag-5") << 183 << 1224 << "5" << "";
    // The largest signed 32-bit number counts as a reported value and must not be mistaken for a
    // missing one.
    QTest::newRow("max-32-bit-is-a-value") << 183 << 12601 << "2147483647" << "";
    QTest::newRow("leading-zeros") << 183 << 2201 << "007" << "";
    QTest::newRow("hexadecimal") << 183 << 401 << "0x1F" << "";
    QTest::newRow("repeat-flag-7") << 623203 << 8 << "7" << "";
    // ^2C is the NMEA 0183 escape for a comma. It has to go back still escaped, since a bare comma
    // would start a new field.
    QTest::newRow("srm-text-escaped") << 183 << 1402 << "0" << "HIT^2C HELP";
    QTest::newRow("srm-text-two-blanks") << 183 << 1402 << "0" << "AB  CD";
    QTest::newRow("srm-text-lower-case") << 183 << 1402 << "0" << "mayday";
    QTest::newRow("srm-text-empty") << 183 << 1402 << "0" << "";
    QTest::newRow("srm-text-longer-than-the-field") << 183 << 1402 << "0" << "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
}

void tst_xZarnDevice_T573::reportedGoesBackAsItCame()
{
    QFETCH(int, function);
    QFETCH(int, sub);
    QFETCH(QString, valueField);
    QFETCH(QString, text);

    const QString line = QString("$PZRN,R,USER,%1,%2,%3,%4").arg(function).arg(sub).arg(valueField, text);
    // Parsing comes first: pzrnData() hands over what this call stored, including the value field
    // as it was written.
    QVERIFY(xData_ZARN::updateByNmea0183(tstSentence::fieldsOf(line.toLatin1(), xNmeaFmt::DT_Proprietary)));
    QVERIFY(xZarnDevice_T573::updatePzrnPar(xData_ZARN::pzrnData()));
    // Read, then nothing edited: that setting alone goes, exactly as it came.
    QCOMPARE(toQt(xZarnDevice_T573::getSentence('C')),
             (QStringList{"\r\n", withChecksum(QString("$PZRN,C,USER,%1,%2,%3,%4").arg(function).arg(sub).arg(valueField, text))}));
}

void tst_xZarnDevice_T573::valuePast32BitsNotTaken_data()
{
    QTest::addColumn<QString>("valueField");
    QTest::addColumn<bool>("taken");
    // What is taken runs from the signed minimum, -2147483648, to the unsigned maximum,
    // 4294967295. The rows stand on both sides of each end; one past the top would leave 0 in the
    // low 32 bits, one below the bottom 2147483647.
    QTest::newRow("eleven-digits") << "99999999999" << false;
    QTest::newRow("one-past-unsigned") << "4294967296" << false;
    QTest::newRow("one-below-signed") << "-2147483649" << false;
    QTest::newRow("hex-one-past") << "0x100000000" << false;
    QTest::newRow("unsigned-max") << "4294967295" << true;
    QTest::newRow("signed-min") << "-2147483648" << true;
    QTest::newRow("hex-all-bits") << "0xFFFFFFFF" << true;
}

// A value past 32 bits would be held, and shown, as its low 32 bits while the
// reply's field went back as it came: the reply is not taken, nothing goes.
void tst_xZarnDevice_T573::valuePast32BitsNotTaken()
{
    QFETCH(QString, valueField);
    QFETCH(bool, taken);
    const QString line = QString("$PZRN,R,USER,183,2,%1,").arg(valueField);
    QVERIFY(xData_ZARN::updateByNmea0183(tstSentence::fieldsOf(line.toLatin1(), xNmeaFmt::DT_Proprietary)));
    QCOMPARE(xZarnDevice_T573::updatePzrnPar(xData_ZARN::pzrnData()), taken);
    // A refused reply must leave no trace, so just the blank line is expected then.
    const QStringList sent = taken ? QStringList{withChecksum("$PZRN,C,USER,183,2," + valueField + ",")} : QStringList{};
    QCOMPARE(toQt(xZarnDevice_T573::getSentence('C')), QStringList{"\r\n"} + sent);
}

void tst_xZarnDevice_T573::sentencesFromEditedMirror()
{
    xZarnDevice_T573::editSettings([](Settings& s) {
        // Entry 0 is sub 1 and entry 1 is sub 2. In the expected list both baud rates come after
        // all other settings, port 1 last.
        s.m_Baudrate = {1, 3};
        s.m_GnssOutputInterval = -2;
        s.m_Modbus_Address = 0x1F7;
        // The model itself is not touched here, so "183,53,0," goes on account of this flag, with
        // the value the member already had.
        s.m_GnssDynamicModelKnown = true; // as after a reply: sent
        // Entries 0, 2 and 4 go as 1224, 1226 and 1228. Entries 1 and 3 are still 0 and count as
        // unedited; the sixth has no sentence of its own.
        s.m_WakeupSrc = {1, 0, 1, 0, 1, 1};
        s.m_GsensorSrmText = "HIT,ME*";   // reserved characters never reach the sentence
        s.m_RepeatMsg = {1, 2, 3, 4};
    });
    // Only what was edited goes (nothing was read).
    QCOMPARE(toQt(xZarnDevice_T573::getSentence('C')),
             QStringList{"\r\n"} + userRows('C', {"183,51,-2,", "183,53,0,", "183,1224,1,", "183,1226,1,", "183,1228,1,",
                                                  "183,1402,0,HITME", "183,5023,503,", "623203,114,1,", "623203,6,2,",
                                                  "623203,8,3,", "623203,21,4,", "183,2,3,", "183,1,1,"}));
}

// A setting the device did not report goes once the user set it, back to
// the value shown before the first edit too: the device need not hold that.
void tst_xZarnDevice_T573::unreportedGoesOnceSet()
{
    QVERIFY(xZarnDevice_T573::updatePzrnPar(reply("USER", 183, 1, 3)));
    xZarnDevice_T573::editSettings([](Settings& s) { s.m_Baudrate[1] = 1; });
    QCOMPARE(toQt(xZarnDevice_T573::getSentence('C')), QStringList{"\r\n"} + userRows('C', {"183,2,1,", "183,1,3,"}));
    // 5 is what the mirror held before the first edit. Comparing values alone would find no change
    // and drop the sentence, so the fact that the user set it has to be remembered apart from the
    // value.
    xZarnDevice_T573::editSettings([](Settings& s) { s.m_Baudrate[1] = 5; });
    QCOMPARE(toQt(xZarnDevice_T573::getSentence('C')), QStringList{"\r\n"} + userRows('C', {"183,2,5,", "183,1,3,"}));
}

// An export carries the alarm text the store holds; Program only the one the
// user typed or imported: the device holds its own as it reported it, and
// rebuilt it would change.
void tst_xZarnDevice_T573::alarmTextMessagesLead_data()
{
    // Carried as an int so that the enum needs no metatype declaration; it is cast back where the
    // alarm is stored.
    QTest::addColumn<int>("origin"); // xData_AtoN::MebOrigin
    QTest::addColumn<bool>("programmed");
    QTest::newRow("typed-or-imported") << int(xData_AtoN::MebOrigin::Set) << true;
    QTest::newRow("reported") << int(xData_AtoN::MebOrigin::Reported) << false;
}

void tst_xZarnDevice_T573::alarmTextMessagesLead()
{
    QFETCH(int, origin);
    QFETCH(bool, programmed);
    // The alarm store outlives a test row, so this also catches an entry left behind by the
    // previous one.
    QVERIFY(!xData_AtoN::getMebData(12, 2)); // nothing stored yet: the list starts with the blank line
    QCOMPARE(toQt(xZarnDevice_T573::getSentence('C')).first(), QString("\r\n"));

    xAtoNStationData station = xData_AtoN::realStation();
    // This number has to appear as the sender in the sentences. The alarm gets a different one,
    // 123, so that a mix-up would show.
    station.m_MMSI = 992111001;
    xData_AtoN::setRealStation(station);
    xData_NmeaEncapsulte alarm;
    alarm.m_MsgId = 12;
    alarm.m_MsgIndex = 2;
    alarm.m_MMSI = 123;
    alarm.m_DestMMSI = 970000001;
    alarm.m_Text = "HI";
    // Neither this 0 nor the flag of 1 below is what goes out: the sentences carry 2 after the
    // message index and 0 after the destination.
    alarm.m_Behaviour = 0;
    alarm.m_BinaryFlag = 1;
    // One stored entry gives two sentences: message 12, which is addressed, and message 14, which
    // is a broadcast and so leaves the destination empty.
    xData_AtoN::updateMebData(alarm, xData_AtoN::MebOrigin(origin));

    const QStringList got = toQt(xZarnDevice_T573::getSentence('R'));
    // Both with the letter asked (an export's are reports, which an import
    // takes); message 14 without the destination.
    QCOMPARE(got.mid(0, 3), (QStringList{withChecksum("!AIMEB,1,1,1,,992111001,12,2,2,970000001,0,R,89,0"),
                                         withChecksum("!AIMEB,1,1,1,,992111001,14,2,2,,0,R,89,0"), "\r\n"}));
    QCOMPARE(got.size(), 3); // no setting read or edited
    // Asked right after the export on the same store, so the difference comes from the letter and
    // the origin alone.
    const QStringList commands = toQt(xZarnDevice_T573::getSentence('C'));
    QCOMPARE(commands, programmed ? (QStringList{withChecksum("!AIMEB,1,1,1,,992111001,12,2,2,970000001,0,C,89,0"),
                                                 withChecksum("!AIMEB,1,1,1,,992111001,14,2,2,,0,C,89,0"), "\r\n"})
                                  : QStringList{"\r\n"});
    // Composing works on the alarm's number and message id, so this checks that it did so on a
    // copy: the entry still says 12 and 123, although 14 and the station's number were sent.
    const xData_NmeaEncapsulte stored = *xData_AtoN::getMebData(12, 2);
    QCOMPARE(int(stored.m_MsgId), 12);
    QCOMPARE(stored.m_MMSI, 123u);
    // An empty optional removes the entry, which the check at the start of the next row relies on.
    xData_AtoN::restoreMebData(12, 2, std::nullopt);
}

void tst_xZarnDevice_T573::xdrSentences()
{
    // Slot 21 is filled before slot 2 so that the slot order expected below cannot come from the
    // order of the calls. Slot 2 gets a text but no value, hence its empty value field.
    xZarnDevice_T573::updatePzrnPar(reply("USER", 289, 21, 7, "WT"));
    xZarnDevice_T573::editSettings([](xZarnDevice_T573::Settings& s) { s.m_XdrMapping[2].setText("AT"); });
    // The slot reported and the slot edited, in slot order; every other slot
    // stays as the device holds it. The letter as asked: commands to program,
    // reports for an export, which an import takes.
    QCOMPARE(toQt(xZarnDevice_T573::getSentence_XDR('C')),
             (QStringList{withChecksum("$PZRN,C,USER,289,2,,AT"), withChecksum("$PZRN,C,USER,289,21,7,WT")}));
    // Asking a second time gives the same slots: composing the commands does not use up what was
    // read or edited.
    QCOMPARE(toQt(xZarnDevice_T573::getSentence_XDR('R')),
             (QStringList{withChecksum("$PZRN,R,USER,289,2,,AT"), withChecksum("$PZRN,R,USER,289,21,7,WT")}));
}

void tst_xZarnDevice_T573::deviceInfo()
{
    // Unlike getSentence(), this gives its three lines with nothing read: an empty serial number,
    // 5 stations and 0.
    const QStringList afterReset = {withChecksum("$PZRN,C,USER,999,4,,"), withChecksum("$PZRN,C,USER,999,22,5,"),
                                    withChecksum("$PZRN,C,USER,999,6232001,0,")};
    QCOMPARE(toQt(xZarnDevice_T573::getDeviceInfo()), afterReset);

    // The serial number comes as text without a value, so its value field stays empty when it is
    // sent.
    xZarnDevice_T573::updatePzrnPar(reply("USER", 999, 4, NoValue, "T57310042"));
    xZarnDevice_T573::updatePzrnPar(reply("USER", 999, 22, 32));
    QCOMPARE(toQt(xZarnDevice_T573::getDeviceInfo()),
             (QStringList{withChecksum("$PZRN,C,USER,999,4,,T57310042"), withChecksum("$PZRN,C,USER,999,22,32,"),
                          afterReset[2]}));
    const Settings s = xZarnDevice_T573::settings();
    // The station count has been replaced by a reply by now, and its title must still be there.
    QCOMPARE(str(s.m_DeviceSettings[1].title()), QString("Max Station"));
    QCOMPARE(str(s.m_DeviceSettings[2].comment()),
             QString("Enable trigger Tx via VDM, 0:disable(default), 1:enable"));
    QCOMPARE(s.m_DeviceSettings[0].comment().size(), size_t(35));
}

void tst_xZarnDevice_T573::resetKeepsDeviceOwnedMembers()
{
    // Held apart from Settings, so it is set and read through its own calls, and reset() has to
    // clear it.
    xZarnDevice_T573::setIsType3(true);
    // The values differ from those expected for members that reset() restores, so a member it
    // skipped would be noticed.
    xZarnDevice_T573::editSettings([](Settings& s) {
        s.m_DummayVdoOutput = 1;
        s.m_GnssDynamicModel = 4;
        s.m_AlarmEnabled = 1;
        s.m_LanternStatusPort = 2;
        s.m_RACON_Fitted = 1;
        s.m_BiitStatus = 10;
        s.m_GnssOutputInterval = 9;
        s.m_Modbus_Enabled = 1;
        s.m_WakeupSrc[2] = 1;
    });
    // Makes sure the flag was really on; without this the check after the reset would prove
    // nothing.
    QVERIFY(xZarnDevice_T573::IsType3());
    xZarnDevice_T573::reset();
    const Settings s = xZarnDevice_T573::settings();
    QVERIFY(!xZarnDevice_T573::IsType3());
    // These six survive the reset with the values edited above. The casts give both sides of the
    // comparison the same type.
    QCOMPARE(s.m_DummayVdoOutput, uint8_t(1));
    QCOMPARE(s.m_GnssDynamicModel, uint8_t(4));
    QCOMPARE(s.m_AlarmEnabled, 1);
    QCOMPARE(s.m_LanternStatusPort, 2);
    QCOMPARE(s.m_RACON_Fitted, 1);
    QCOMPARE(s.m_BiitStatus, 10);
    // From here on the members do go back: 9 to 1, 1 to -1 and 1 to 0. The -1 is neither of the
    // values 0 and 1 that a reply stores.
    QCOMPARE(s.m_GnssOutputInterval, int8_t(1));
    QCOMPARE(s.m_Modbus_Enabled, -1);
    QCOMPARE(s.m_WakeupSrc[2], 0);
}

// Runs without an application object, so nothing tested here may depend on an event loop. The moc
// include has to follow because the Q_OBJECT class is defined in this source and not in a header.
QTEST_APPLESS_MAIN(tst_xZarnDevice_T573)
#include "tst_xZarnDevice_T573.moc"
