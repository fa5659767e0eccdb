/*
 * Exercises the store that takes in VER, CEK, AKE, SPO, ALR and TXT sentences and composes VER,
 * CEK and SPO ones. The tests feed sentence bodies to updateByNmea0183() and compare what the
 * getters give back; two of them go through the xNmea0183 parser with checksums first. The store
 * is static, so init() puts it back to a known start each time, and tests that set its members
 * directly hold its Lock meanwhile. Two of the tables expect strings with one digit per sentence,
 * which show the state after each step and not just at the end.
 */
#include "device/xData_NmeaCommon.h"
#include "nmea/xNmea0183.h"

#include <nlohmann/json.hpp>

#include "tstSentence.h"

#include <QtTest>

namespace {

using tstSentence::withChecksum;

QStringList toQt(const std::vector<std::string>& v)
{
    QStringList out;
    for (const auto& s : v)
        out << QString::fromStdString(s);
    return out;
}

// Drops the dispatcher's answer, so tests that check which sentence completed something call
// updateByNmea0183() themselves. The bodies carry no checksum here.
void feed(const QStringList& bodies)
{
    for (const QString& body : bodies)
        xData_NmeaCommon::updateByNmea0183(tstSentence::fields(body));
}

// "old|total|number|seq|type|vendor|uid|serial|model|sw|hw"
QString describe(const xData_NmeaFtm_VER& v)
{
    // The old-format flag shows as 0 or 1. The order matters: getVerGroupOfFour() cuts this string
    // at the fifth part to compare identities without the flag and the three numbers in front.
    return QStringList{QString::number(v.m_IsOldFormat),
                       QString::number(v.m_TotalSentenceNo),
                       QString::number(v.m_SentenceNo),
                       QString::number(v.m_SequentialId),
                       QString::fromStdString(v.m_DeviceType),
                       QString::fromStdString(v.m_VendorId),
                       QString::fromStdString(v.m_UniqueIdentifier),
                       QString::fromStdString(v.m_ManufacturerSerialNo),
                       QString::fromStdString(v.m_ModelCode),
                       QString::fromStdString(v.m_SoftwareRevision),
                       QString::fromStdString(v.m_HardwareRevision)}
        .join('|');
}

// Counting $AIVER as field 0, fields 3 to 9 hold the identity and field 10 the sequential
// identifier. The older layout puts that identifier in field 3 and moves the rest up by one.
const QString kStandardVer = "$AIVER,1,1,AI,VENDR,UNIT01,SN1,MODEL-X,1.0.0,A,0";
const QString kStandardIdentity = "0|1|1|0|AI|VENDR|UNIT01|SN1|MODEL-X|1.0.0|A";

} // namespace

class tst_xData_NmeaCommon : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs a slot of this name before each test function and before each row of a data
    // table, so rows can't build on one another.
    void init();
    void dispatcherRoutesByFormatter();
    void verReader_data();
    void verReader();
    void unitIdentified_data();
    void unitIdentified();
    void getVerSingleSentence();
    void getVerGroupOfFour();
    void identityJson();
    void resetForgetsAlarmsKeepsKeyAndSwitches();
    void alarms();
    void alarmQueueIsBounded();
    void textAssembly_data();
    void textAssembly();
    void textAssemblyIsBounded();
    void cekCompose_data();
    void cekCompose();
    void cekAndAkeReplies_data();
    void cekAndAkeReplies();
    void keyAsPlainText();
    void outputSelection();
};

// Every test starts from the store as the program starts it.
void tst_xData_NmeaCommon::init()
{
    using S = xData_NmeaCommon;
    S::Lock lock;
    // reset() stops at what belongs to the link. The key, the two switches and the text's talker
    // outlast it, so they are cleared by hand; otherwise "nothing-yet" could find the key of an
    // earlier row or test, and "total-zero-never-complete" an earlier talker.
    S::reset();
    S::m_ALRData.clear();
    S::m_ALRNumbers.clear();
    S::m_TXT_TalkerId.clear();
    S::m_EncryptionKey.clear();
    // 0 of 0 counts as a complete key set, so isCekComplete() is true before any sentence came;
    // several rows of cekAndAkeReplies_data() rely on it.
    S::m_TotalSentenceNo_CEK = 0;
    S::m_SentenceNo_CEK = 0;
    S::m_SeqNo_CEK = 0;
    S::m_Config_CEK.clear();
    S::setVsiWithVdm(0);
    S::setVsiWithVdo(0);
    S::m_Config_SPO.clear();
}

void tst_xData_NmeaCommon::dispatcherRoutesByFormatter()
{
    QCOMPARE(toQt(xData_NmeaCommon::m_SupportFmt), (QStringList{"VER", "CEK", "AKE", "SPO", "ALR", "TXT"}));

    // Through the real parser, as the router receives them.
    // Only the sentences that complete a text or a key say so.
    xNmea0183 parser;
    const QStringList lines = {kStandardVer, "$AIALR,120000.00,7,A,V,Power low", "$GPTXT,01,01,02,hello",
                               "$AICEK,1,1,,UNIT01,ABCD,R", "$AIXYZ,1,1,ZZ,,,,,,,"};
    // One digit per line: VER and ALR give 0, the 1-of-1 text and the 1-of-1 key reply give 1, and
    // the unsupported XYZ gives 0, hence 00110.
    QString completed;
    for (const QString& body : lines) {
        parser.processLineData(withChecksum(body).toStdString());
        QVERIFY2(parser.isValid(), qPrintable(body));
        completed += xData_NmeaCommon::updateByNmea0183(parser.data().m_Fields) ? '1' : '0';
    }
    QCOMPARE(completed, QString("00110"));
    QCOMPARE(describe(xData_NmeaCommon::FtmVER()), kStandardIdentity);
    QCOMPARE(xData_NmeaCommon::getALRNumber(), 7);
    QCOMPARE(QString::fromStdString(xData_NmeaCommon::txt_Message()), QString("hello"));
    QCOMPARE(QString::fromStdString(xData_NmeaCommon::encryptionKey()), QString("ABCD"));
    QVERIFY(!xData_NmeaCommon::updateByNmea0183({}));
    QVERIFY(!xData_NmeaCommon::updateByNmea0183({""}));
}

void tst_xData_NmeaCommon::verReader_data()
{
    QTest::addColumn<QStringList>("sentences");
    QTest::addColumn<QString>("expected");
    QTest::newRow("standard-single") << QStringList{kStandardVer} << kStandardIdentity;
    // A digit or nothing in field 3 marks the older layout, so the device type is then read from
    // field 4 and the hardware revision from field 10.
    QTest::newRow("older-single-with-seq-in-field-3")
        << QStringList{"$AIVER,1,1,0,AI,VENDR,UNIT01,SN1,MODEL-X,1.0.0,A"}
        << "1|1|1|0|AI|VENDR|UNIT01|SN1|MODEL-X|1.0.0|A";
    QTest::newRow("older-seq-digit-read") << QStringList{"$AIVER,1,1,7,AI,VENDR,UNIT01,SN1,MODEL-X,1.0.0,A"}
                                          << "1|1|1|7|AI|VENDR|UNIT01|SN1|MODEL-X|1.0.0|A";
    QTest::newRow("older-empty-field-3-single-group")
        << QStringList{"$AIVER,1,1,,AI,VENDR,UNIT01,SN1,MODEL-X,1.0.0,A"}
        << "1|1|1|0|AI|VENDR|UNIT01|SN1|MODEL-X|1.0.0|A";
    QTest::newRow("standard-seq-in-field-10") << QStringList{"$AIVER,1,1,AI,VENDR,UNIT01,SN1,MODEL-X,1.0.0,A,4"}
                                              << "0|1|1|4|AI|VENDR|UNIT01|SN1|MODEL-X|1.0.0|A";
    // A sentence numbered above 1 fills in only what it carries: 2.0.0 replaces 1.0.0 and the
    // empty fields leave the rest. Its empty field 10 reads as sequential identifier 0.
    QTest::newRow("follow-up-changes-only-software")
        << QStringList{kStandardVer, "$AIVER,2,2,AI,,,,,2.0.0,,"} << "0|2|2|0|AI|VENDR|UNIT01|SN1|MODEL-X|2.0.0|A";
    // Number 1 starts a new identity, so here empty fields do clear. The vendor is the exception,
    // and the unique identifier becomes an empty string, not the nine zeros of reset(). The empty
    // field 3 also makes this the older layout, hence the leading 1.
    QTest::newRow("sentence-1-empties-all-but-vendor")
        << QStringList{kStandardVer, "$AIVER,2,1,,,,,,,,"} << "1|2|1|0||VENDR|||||";
    // With a total of 0 or an unreadable number, the flag and the numbers are still updated but
    // the identity stays as it was, so BB and V2 do not show up.
    QTest::newRow("total-zero-keeps-record") << QStringList{kStandardVer, "$AIVER,0,1,BB,V2,U2,S2,M2,2.0,B,1"}
                                             << "1|0|1|0|AI|VENDR|UNIT01|SN1|MODEL-X|1.0.0|A";
    QTest::newRow("number-letter-keeps-record") << QStringList{kStandardVer, "$AIVER,1,A,BB,V2,U2,S2,M2,2.0,B,1"}
                                                << "1|1|0|0|AI|VENDR|UNIT01|SN1|MODEL-X|1.0.0|A";
    // Counted with $AIVER this has 10 fields, and a first sentence needs 11, so not even its
    // numbers are taken. The last row below gives sentence 2 of 2 the same length, and there it is
    // enough.
    QTest::newRow("short-sentence-1-changes-nothing")
        << QStringList{kStandardVer, "$AIVER,1,1,BB,V2,U2,S2,M2,2.0,B"} << kStandardIdentity;
    QTest::newRow("short-older-changes-nothing") << QStringList{kStandardVer, "$AIVER,1,1,0,BB,V2,U2,S2,M2,2.0"}
                                                 << kStandardIdentity;
    QTest::newRow("very-short-changes-nothing") << QStringList{"$AIVER,1,1,AI"} << "0|0|0|0|||000000000||||";
    QTest::newRow("sentence-2-of-standard-needs-no-field-10")
        << QStringList{kStandardVer, "$AIVER,2,2,AI,,,,,3.0,B"} << "0|2|2|0|AI|VENDR|UNIT01|SN1|MODEL-X|3.0|B";
}

void tst_xData_NmeaCommon::verReader()
{
    QFETCH(QStringList, sentences);
    QFETCH(QString, expected);
    feed(sentences);
    QCOMPARE(describe(xData_NmeaCommon::FtmVER()), expected);
}

// Whether the commands that address the unit have an identifier to carry:
// only one the device reported, never an empty one or the zeros of none.
void tst_xData_NmeaCommon::unitIdentified_data()
{
    QTest::addColumn<QStringList>("sentences");
    QTest::addColumn<bool>("identified");
    QTest::newRow("no-identity") << QStringList{} << false;
    QTest::newRow("standard") << QStringList{kStandardVer} << true;
    QTest::newRow("older-layout") << QStringList{"$AIVER,1,1,0,AI,VENDR,UNIT01,SN1,MODEL-X,1.0.0,A"} << true;
    QTest::newRow("identifier-empty") << QStringList{"$AIVER,1,1,AI,VENDR,,SN1,MODEL-X,1.0.0,A,0"} << false;
    QTest::newRow("identifier-nine-zeros") << QStringList{"$AIVER,1,1,AI,VENDR,000000000,SN1,MODEL-X,1.0.0,A,0"}
                                           << false;
    QTest::newRow("eight-zeros-is-one") << QStringList{"$AIVER,1,1,AI,VENDR,00000000,SN1,MODEL-X,1.0.0,A,0"} << true;
    // A first sentence empties the identity: a new group without the
    // identifier leaves the unit unnamed.
    QTest::newRow("new-group-without-identifier") << QStringList{kStandardVer, "$AIVER,2,1,AI,VENDR,,,,,,"} << false;
    QTest::newRow("follow-up-keeps-identifier") << QStringList{kStandardVer, "$AIVER,2,2,AI,,,,,2.0.0,,"} << true;
}

void tst_xData_NmeaCommon::unitIdentified()
{
    QFETCH(QStringList, sentences);
    QFETCH(bool, identified);
    feed(sentences);
    QCOMPARE(xData_NmeaCommon::unitIdentified(), identified);
    // The link's end forgets the unit.
    xData_NmeaCommon::reset();
    QVERIFY(!xData_NmeaCommon::unitIdentified());
}

void tst_xData_NmeaCommon::getVerSingleSentence()
{
    feed({kStandardVer});
    // The status letter does not show in a VER, so R and C give the same text, and a lone sentence
    // goes out with field 10 empty.
    const QStringList expected = {withChecksum("$AIVER,1,1,AI,VENDR,UNIT01,SN1,MODEL-X,1.0.0,A,,")};
    QCOMPARE(toQt(xData_NmeaCommon::get_VER('R')), expected);
    QCOMPARE(toQt(xData_NmeaCommon::get_VER('C')), expected);

    // The older layout is answered in the standard one.
    feed({"$AIVER,1,1,0,AI,VENDR,UNIT01,SN1,MODEL-X,1.0.0,A"});
    QCOMPARE(toQt(xData_NmeaCommon::get_VER('R')), expected);

    // A reset identity still makes a readable sentence.
    xData_NmeaCommon::reset();
    QCOMPARE(toQt(xData_NmeaCommon::get_VER('R')), QStringList{withChecksum("$AIVER,1,1,,,000000000,,,,,,")});
}

void tst_xData_NmeaCommon::getVerGroupOfFour()
{
    const QString serial = "SERIAL-0123456789", model = "MODEL-ABCDEFGHIJKL", sw = "SW-1.2.3.4-build-5678";
    // At 94 characters before the checksum this identity is too long for one sentence, which
    // forces the group. The closing 3 is the sequential identifier the group then has to carry.
    const QString body = QString("$AIVER,1,1,AI,ZARN,123456789,%1,%2,%3,HW-7,3").arg(serial, model, sw);
    feed({body});
    const xData_NmeaFtm_VER before = xData_NmeaCommon::FtmVER();
    QCOMPARE(before.m_SequentialId, 3);

    const QStringList group = toQt(xData_NmeaCommon::get_VER('R'));
    const QString head = "AI,ZARN,123456789";
    // Each sentence repeats type, vendor and unique identifier and adds one long field; the short
    // hardware revision goes with the first. All four bear the same sequential identifier 3, and
    // the stored one moves on to 4 once for the whole group.
    const QStringList expected = {
        withChecksum("$AIVER,4,1," + head + ",,,,HW-7,3,"),
        withChecksum("$AIVER,4,2," + head + "," + serial + ",,,,3,"),
        withChecksum("$AIVER,4,3," + head + ",," + model + ",,,3,"),
        withChecksum("$AIVER,4,4," + head + ",,," + sw + ",,3,"),
    };
    QCOMPARE(group, expected);
    for (const QString& s : group)
        QVERIFY2(s.size() <= int(xData_NmeaCommon::MaxSentenceLength), qPrintable(s));
    QCOMPARE(xData_NmeaCommon::FtmVER().m_SequentialId, 4);

    // Read back, the group gives the same identity, hardware revision included.
    xData_NmeaCommon::reset();
    xNmea0183 parser;
    // The order matters here: sentence 1 clears the record and stores the hardware revision, then
    // sentences 2 to 4 add serial number, model and software while their empty fields leave the
    // rest alone.
    for (const QString& s : group) {
        parser.processLineData(s.toStdString());
        QVERIFY(parser.isValid());
        xData_NmeaCommon::updateByNmea0183(parser.data().m_Fields);
    }
    const xData_NmeaFtm_VER after = xData_NmeaCommon::FtmVER();
    // From the fifth part on only the identity is compared, since the numbers in front differ: 1
    // of 1 before, 4 of 4 after.
    QCOMPARE(describe(after).section('|', 4), describe(before).section('|', 4));
    QCOMPARE(after.m_SequentialId, 3);

    // The sequential identifier goes from 9 back to 0.
    {
        xData_NmeaCommon::Lock lock;
        // The long identity read back above still makes get_VER() build a group, so identifier 9
        // goes out in its first sentence and the next one is 0.
        xData_NmeaCommon::m_VER.m_SequentialId = 9;
    }
    QVERIFY(xData_NmeaCommon::get_VER('R').at(0).find(",9,*") != std::string::npos);
    QCOMPARE(xData_NmeaCommon::FtmVER().m_SequentialId, 0);
}

void tst_xData_NmeaCommon::identityJson()
{
    const nlohmann::json fresh = xData_NmeaCommon::getJsonData();
    // Comparing text works because nlohmann::json keeps object keys sorted. Vendor and hardware
    // revision are not part of this data, and any added key changes both strings.
    QCOMPARE(QString::fromStdString(fresh.dump()),
             QString(R"({"DeviceType":"","ManufacturerSerialNo":"","ModelCode":"","SoftwareRevision":"",)"
                     R"("UniqueIdentifier":"000000000"})"));
    feed({kStandardVer});
    QCOMPARE(QString::fromStdString(xData_NmeaCommon::getJsonData().dump()),
             QString(R"({"DeviceType":"AI","ManufacturerSerialNo":"SN1","ModelCode":"MODEL-X",)"
                     R"("SoftwareRevision":"1.0.0","UniqueIdentifier":"UNIT01"})"));
}

void tst_xData_NmeaCommon::resetForgetsAlarmsKeepsKeyAndSwitches()
{
    feed({kStandardVer, "$AIALR,120000.00,3,A,V,Lost", "$GPTXT,02,01,05,part", "$AICEK,1,1,,UNIT01,00FF,R",
          "$AISPO,UNIT01,E,0,1,1,0,0,0,0,0,0,1,1,0,R"});
    xData_NmeaCommon::reset();
    QCOMPARE(describe(xData_NmeaCommon::FtmVER()), QString("0|0|0|0|||000000000||||"));
    QCOMPARE(xData_NmeaCommon::txt_Id(), 0);
    QCOMPARE(xData_NmeaCommon::txt_Message(), std::string());
    QVERIFY(!xData_NmeaCommon::isTXTComplete());
    QCOMPARE(xData_NmeaCommon::txt_TalkerId(), std::string("GP"));
    QCOMPARE(xData_NmeaCommon::getALRNumber(), -1);
    {
        xData_NmeaCommon::Lock lock;
        QCOMPARE(xData_NmeaCommon::getALRData(3)->m_Condition, '\0');
        QCOMPARE(xData_NmeaCommon::getALRData(3)->m_Description, std::string());
    }
    // The key's first byte is zero, so the expected string needs its length of 2; as a plain
    // literal it would end before that byte.
    QCOMPARE(xData_NmeaCommon::encryptionKey_ASCII(), std::string("\x00\xFF", 2));
    QCOMPARE(int(xData_NmeaCommon::vsiWithVdm()), 1);
    QCOMPARE(int(xData_NmeaCommon::vsiWithVdo()), 1);
}

void tst_xData_NmeaCommon::alarms()
{
    // 003 and 3 are the same alarm and queue it twice, x9 reads as 0, and the short, negative and
    // over-999 ones leave no trace. So the queue gives 3, 3, 0, 999, and then -1 for empty.
    feed({"$AIALR,120000.00,003,A,V,Antenna", "$AIALR,,3,V,A,", "$AIALR,130000.00,x9,A,A,Odd number",
          "$AIALR,140000.00,5,A,V", // short
          "$AIALR,150000.00,1000,A,V,Four digits", "$AIALR,150000.00,-1,A,V,Negative",
          "$AIALR,150000.00,12345,A,V,Five digits", "$AIALR,160000.00,999,A,V,Highest"});
    QCOMPARE(xData_NmeaCommon::getALRNumber(), 3);
    QCOMPARE(xData_NmeaCommon::getALRNumber(), 3);
    QCOMPARE(xData_NmeaCommon::getALRNumber(), 0);
    QCOMPARE(xData_NmeaCommon::getALRNumber(), 999);
    QCOMPARE(xData_NmeaCommon::getALRNumber(), -1);
    xData_NmeaCommon::Lock lock;
    QCOMPARE(xData_NmeaCommon::m_ALRData.size(), size_t(3)); // numbers outside 0-999 create no record

    const xData_NmeaFtm_ALR* a = xData_NmeaCommon::getALRData(3);
    QCOMPARE(a->m_AlarmId, 3);
    QCOMPARE(a->m_Time, std::string()); // an empty time clears it
    QCOMPARE(a->m_Condition, 'V');
    QCOMPARE(a->m_AckState, 'A');
    QCOMPARE(a->m_Description, std::string("Antenna")); // an empty description keeps it
    QCOMPARE(xData_NmeaCommon::getALRData(0)->m_Description, std::string("Odd number"));
    const xData_NmeaFtm_ALR* unknown = xData_NmeaCommon::getALRData(42);
    QCOMPARE(unknown->m_AlarmId, 42);
    QCOMPARE(unknown->m_Condition, '\0');
    QCOMPARE(xData_NmeaCommon::m_ALRData.count(5), size_t(0));
}

void tst_xData_NmeaCommon::alarmQueueIsBounded()
{
    // Numbers 0 to n - 1 overrun the queue by five. n must stay at 1000 or below, because alarm
    // numbers above 999 are not taken.
    const int n = int(xData_NmeaCommon::MaxQueuedAlarms) + 5;
    for (int i = 0; i < n; ++i)
        feed({QString("$AIALR,,%1,A,V,").arg(i)});
    QCOMPARE(xData_NmeaCommon::getALRNumber(), 5); // the five oldest were dropped
    // Starts at 1 for the alarm already read above; each call removes one, so the loop counts what
    // is left.
    int count = 1;
    int last = 5;
    for (int id; (id = xData_NmeaCommon::getALRNumber()) != -1; ++count)
        last = id;
    QCOMPARE(count, int(xData_NmeaCommon::MaxQueuedAlarms));
    QCOMPARE(last, n - 1);
}

void tst_xData_NmeaCommon::textAssembly_data()
{
    QTest::addColumn<QStringList>("sentences");
    QTest::addColumn<QString>("completeAfterEach");
    QTest::addColumn<QString>("completedByEach"); // what the dispatcher said of each sentence
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("talker");
    QTest::addColumn<int>("id");
    QTest::newRow("three-parts-talker-of-first")
        << QStringList{"$GPTXT,3,1,07,AB", "$AITXT,3,2,07,CD", "$AITXT,3,3,07,EF"} << "001" << "001"
        << "ABCDEF" << "GP" << 7;
    QTest::newRow("single-is-complete") << QStringList{"$GPTXT,01,01,25,Antenna open"} << "1" << "1"
                                        << "Antenna open" << "GP" << 25;
    QTest::newRow("empty-identifier-is-0") << QStringList{"$GPTXT,1,1,,x"} << "1" << "1" << "x" << "GP" << 0;
    QTest::newRow("number-1-starts-a-new-text")
        << QStringList{"$GPTXT,2,1,01,old", "$GLTXT,1,1,02,new"} << "01" << "01" << "new" << "GL" << 2;
    // A text is complete when the latest number equals the total: it is after C (3 of 3) and no
    // longer after B (2 of 3). Pieces stay in order of arrival, which gives ACB.
    QTest::newRow("out-of-order-appended-anyway")
        << QStringList{"$GPTXT,3,1,01,A", "$GPTXT,3,3,01,C", "$GPTXT,3,2,01,B"} << "010" << "010" << "ACB"
        << "GP" << 1;
    QTest::newRow("empty-piece-appends-nothing") << QStringList{"$GPTXT,2,1,01,A", "$GPTXT,2,2,01,"} << "01"
                                                 << "01" << "A" << "GP" << 1;
    QTest::newRow("unreadable-number-not-taken")
        << QStringList{"$GPTXT,2,1,01,A", "$GPTXT,2,x,01,B"} << "00" << "00" << "A" << "GP" << 1;
    QTest::newRow("short-not-taken") << QStringList{"$GPTXT,2,1,01,A", "$GPTXT,2,2,01"} << "00" << "00" << "A"
                                     << "GP" << 1;
    // A total of 0 does not complete, although the number 0 equals it. The piece and the
    // identifier are still taken, but with no sentence 1 the talker stays empty.
    QTest::newRow("total-zero-never-complete") << QStringList{"$GPTXT,0,0,01,A"} << "0" << "0" << "A" << "" << 1;
    // The text stays complete, but a sentence not taken completes nothing.
    QTest::newRow("malformed-after-complete-text-completes-nothing")
        << QStringList{"$GPTXT,1,1,01,A", "$GPTXT,1,x,01,B", "$GPTXT,1,1"} << "111" << "100" << "A" << "GP" << 1;
}

void tst_xData_NmeaCommon::textAssembly()
{
    QFETCH(QStringList, sentences);
    QFETCH(QString, completeAfterEach);
    QFETCH(QString, completedByEach);
    QFETCH(QString, message);
    QFETCH(QString, talker);
    QFETCH(int, id);
    QString complete, completedBy;
    for (const QString& s : sentences) {
        // Both answers follow the same sentence but can differ: the dispatcher speaks of this
        // sentence, isTXTComplete() of the text as it stands.
        completedBy += xData_NmeaCommon::updateByNmea0183(tstSentence::fields(s)) ? '1' : '0';
        complete += xData_NmeaCommon::isTXTComplete() ? '1' : '0';
    }
    QCOMPARE(complete, completeAfterEach);
    QCOMPARE(completedBy, completedByEach);
    QCOMPARE(QString::fromStdString(xData_NmeaCommon::txt_Message()), message);
    QCOMPARE(QString::fromStdString(xData_NmeaCommon::txt_TalkerId()), talker);
    QCOMPARE(xData_NmeaCommon::txt_Id(), id);
}

void tst_xData_NmeaCommon::textAssemblyIsBounded()
{
    // A text whose closing sentence never comes keeps only its newest characters.
    feed({"$GPTXT,2,1,01,start"});
    const QString piece = QString(60, 'x');
    // Each piece is 61 characters long, and MaxTextLength / 60 + 10 of them overshoot the limit,
    // so the start has to be dropped.
    const int n = int(xData_NmeaCommon::MaxTextLength) / 60 + 10;
    for (int i = 0; i < n; ++i)
        feed({"$GPTXT,3,2,01," + piece + QString::number(i % 10)});
    const std::string text = xData_NmeaCommon::txt_Message();
    QCOMPARE(text.size(), xData_NmeaCommon::MaxTextLength);
    QCOMPARE(text.back(), char('0' + (n - 1) % 10));
    QVERIFY(text.find("start") == std::string::npos);
}

void tst_xData_NmeaCommon::cekCompose_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("seqBefore");
    QTest::addColumn<QChar>("status");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("seqAfter");
    // With UNIT01, 53 digits still go in one sentence. A group gives one character to the
    // sequential identifier, so its first part holds 52, and 64 digits split into 52 and 12.
    // Either way the longest sentence has 74 characters before the checksum.
    const QString k53 = QString("0123456789ABCDEF").repeated(4).left(53);
    const QString k64 = QString("0123456789ABCDEF").repeated(4);
    QTest::newRow("53-digits-one-sentence-no-seq")
        << k53 << 0 << QChar('C') << QStringList{withChecksum("$AICEK,1,1,,UNIT01," + k53 + ",C")} << 0;
    QTest::newRow("64-digits-two-sentences-seq-0")
        << k64 << 0 << QChar('C')
        << QStringList{withChecksum("$AICEK,2,1,0,UNIT01," + k64.left(52) + ",C"),
                       withChecksum("$AICEK,2,2,0,UNIT01," + k64.mid(52) + ",C")}
        << 1;
    QTest::newRow("seq-9-wraps-to-0") << k64 << 9 << QChar('R')
                                      << QStringList{withChecksum("$AICEK,2,1,9,UNIT01," + k64.left(52) + ",R"),
                                                     withChecksum("$AICEK,2,2,9,UNIT01," + k64.mid(52) + ",R")}
                                      << 0;
    // -1 stands for no identifier: the field goes out empty, the first part still holds 52 digits,
    // and the count goes on from 0.
    QTest::newRow("group-without-seq-gets-one-next-time")
        << k64 << -1 << QChar('C')
        << QStringList{withChecksum("$AICEK,2,1,,UNIT01," + k64.left(52) + ",C"),
                       withChecksum("$AICEK,2,2,,UNIT01," + k64.mid(52) + ",C")}
        << 0;
    QTest::newRow("empty-key") << "" << 4 << QChar('C') << QStringList{withChecksum("$AICEK,1,1,,UNIT01,,C")} << 4;
}

void tst_xData_NmeaCommon::cekCompose()
{
    QFETCH(QString, key);
    QFETCH(int, seqBefore);
    QFETCH(QChar, status);
    QFETCH(QStringList, expected);
    QFETCH(int, seqAfter);
    feed({kStandardVer});
    {
        xData_NmeaCommon::Lock lock;
        // setEncryptionKey_ASCII() takes plain text and would encode these hex digits once more,
        // so the key is written straight into the store.
        xData_NmeaCommon::m_EncryptionKey = key.toStdString();
        xData_NmeaCommon::m_SeqNo_CEK = seqBefore;
    }
    QCOMPARE(toQt(xData_NmeaCommon::getConfig_CEK(status.toLatin1())), expected);
    xData_NmeaCommon::Lock lock;
    QCOMPARE(xData_NmeaCommon::m_SeqNo_CEK, seqAfter);
    QCOMPARE(xData_NmeaCommon::m_TotalSentenceNo_CEK, expected.size());
    QCOMPARE(xData_NmeaCommon::m_SentenceNo_CEK, expected.size());
    QCOMPARE(toQt(xData_NmeaCommon::m_Config_CEK), expected);
}

void tst_xData_NmeaCommon::cekAndAkeReplies_data()
{
    QTest::addColumn<QStringList>("sentences");
    QTest::addColumn<QString>("completeAfterEach");
    QTest::addColumn<QString>("completedByEach"); // what the dispatcher said of each sentence
    QTest::addColumn<QString>("key");
    const QString k64 = QString("0123456789ABCDEF").repeated(4);
    const QString p1 = k64.left(52), p2 = k64.mid(52);
    QTest::newRow("nothing-yet") << QStringList{} << "" << "" << "";
    QTest::newRow("single-reply") << QStringList{"$AICEK,1,1,,U,AB12,R"} << "1" << "1" << "AB12";
    // Status C marks a command, and only a reply with R changes the key. The 1 for complete is the
    // starting state of 0 of 0, not an effect of this sentence.
    QTest::newRow("command-echo-at-start-up-ignored") << QStringList{"$AICEK,1,1,,U,AB12,C"} << "1" << "0" << "";
    QTest::newRow("command-echo-after-complete-set-completes-nothing")
        << QStringList{"$AICEK,1,1,,U,AB12,R", "$AICEK,1,1,,U,CD34,C"} << "11" << "10" << "AB12";
    // A part joins only if it has the next number and the same identifier; then 52 + 12 digits
    // give the 64-digit key. Two empty identifiers match as well.
    QTest::newRow("two-sentences-with-seq")
        << QStringList{"$AICEK,2,1,3,U," + p1 + ",R", "$AICEK,2,2,3,U," + p2 + ",R"} << "01" << "01" << k64;
    QTest::newRow("two-sentences-without-seq")
        << QStringList{"$AICEK,2,1,,U," + p1 + ",R", "$AICEK,2,2,,U," + p2 + ",R"} << "01" << "01" << k64;
    QTest::newRow("other-seq-not-joined")
        << QStringList{"$AICEK,2,1,3,U," + p1 + ",R", "$AICEK,2,2,4,U," + p2 + ",R"} << "00" << "00" << p1;
    QTest::newRow("2-of-2-after-complete-single-ignored")
        << QStringList{"$AICEK,1,1,,U,AB12,R", "$AICEK,2,2,,U,CD34,R"} << "11" << "10" << "AB12";
    QTest::newRow("skipped-number-ignored")
        << QStringList{"$AICEK,3,1,,U,AA,R", "$AICEK,3,3,,U,CC,R"} << "00" << "00" << "AA";
    QTest::newRow("total-not-a-digit-ignored") << QStringList{"$AICEK,0,1,,U,AB12,R", "$AICEK,x,1,,U,AB12,R"}
                                               << "11" << "00" << "";
    QTest::newRow("short-ignored") << QStringList{"$AICEK,1,1,,U,AB12"} << "1" << "0" << "";
    // AKE carries the old key and then the new one, and the new one is stored. The dispatcher
    // still answers 0 for it, so a caller can't learn of this key change from the return value.
    QTest::newRow("ake-reply-replaces-key") << QStringList{"$AICEK,1,1,,U,AB12,R", "$AIAKE,U,AB12,CD34,R"} << "11"
                                            << "10" << "CD34";
    QTest::newRow("ake-command-ignored") << QStringList{"$AIAKE,U,AB12,CD34,C", "$AIAKE,U,AB12,CD34"} << "11"
                                         << "00" << "";
}

void tst_xData_NmeaCommon::cekAndAkeReplies()
{
    QFETCH(QStringList, sentences);
    QFETCH(QString, completeAfterEach);
    QFETCH(QString, completedByEach);
    QFETCH(QString, key);
    QString complete, completedBy;
    for (const QString& s : sentences) {
        completedBy += xData_NmeaCommon::updateByNmea0183(tstSentence::fields(s)) ? '1' : '0';
        complete += xData_NmeaCommon::isCekComplete() ? '1' : '0';
    }
    QCOMPARE(complete, completeAfterEach);
    QCOMPARE(completedBy, completedByEach);
    // Without sentences the loop never runs, so the starting state is checked here.
    QVERIFY(!sentences.isEmpty() || xData_NmeaCommon::isCekComplete());
    QCOMPARE(QString::fromStdString(xData_NmeaCommon::encryptionKey()), key);
}

void tst_xData_NmeaCommon::keyAsPlainText()
{
    feed({kStandardVer});
    xData_NmeaCommon::setEncryptionKey_ASCII("abc");
    {
        xData_NmeaCommon::Lock lock;
        // a, b and c are 0x61, 0x62 and 0x63. Setting the key also composes the CEK command at
        // once, with status C.
        QCOMPARE(xData_NmeaCommon::encryptionKey(), std::string("616263"));
        QCOMPARE(toQt(xData_NmeaCommon::m_Config_CEK), QStringList{withChecksum("$AICEK,1,1,,UNIT01,616263,C")});
    }
    QCOMPARE(xData_NmeaCommon::encryptionKey_ASCII(), std::string("abc"));

    // Bytes above 127 and a 16-character key (the editor's longest) round-trip.
    const std::string bytes = "\xFF\x01Zz0123456789AB";
    // The 16 bytes become 32 hex digits, which fit in one CEK sentence, as the size check below
    // expects.
    xData_NmeaCommon::setEncryptionKey_ASCII(bytes);
    QCOMPARE(xData_NmeaCommon::encryptionKey_ASCII(), bytes);
    QCOMPARE(xData_NmeaCommon::getConfig_CEK('C').size(), size_t(1));

    // A key read from the device with an odd digit count or a non-hex digit.
    feed({"$AICEK,1,1,,U,4142G,R"});
    // 41 and 42 give A and B; the lone G gives a zero byte, so the expected string needs its
    // length of 3.
    QCOMPARE(xData_NmeaCommon::encryptionKey_ASCII(), std::string("AB\x00", 3));
    xData_NmeaCommon::setEncryptionKey_ASCII("");
    QCOMPARE(xData_NmeaCommon::encryptionKey_ASCII(), std::string());
}

void tst_xData_NmeaCommon::outputSelection()
{
    feed({kStandardVer});
    // With no reply stored, the sentence is built from fixed outputs, and the two switches fill
    // fields 12 and 13, counting $AISPO as 0. The 5 goes out as 1.
    xData_NmeaCommon::setVsiWithVdm(1);
    xData_NmeaCommon::setVsiWithVdo(5); // any non-zero value is on
    QCOMPARE(toQt(xData_NmeaCommon::getConfig_SPO('C')),
             QStringList{withChecksum("$AISPO,UNIT01,E,0,1,1,0,0,0,0,0,0,1,1,0,C")});

    feed({"$AISPO,UNIT01,E,0,1,1,0,0,0,0,0,0,0,1,0,R"});
    QCOMPARE(int(xData_NmeaCommon::vsiWithVdm()), 0);
    QCOMPARE(int(xData_NmeaCommon::vsiWithVdo()), 1);
    // A switch that is no number reads as off; the reply is kept, and the
    // field goes back as it came.
    feed({"$AISPO,UNIT01,E,0,1,1,0,0,0,0,0,0,1,x,0,R",
          "$AISPO,UNIT01,E,0,1,1,0,0,0,0,0,0,1"}); // short: not taken
    QCOMPARE(int(xData_NmeaCommon::vsiWithVdm()), 1);
    QCOMPARE(int(xData_NmeaCommon::vsiWithVdo()), 0);
    QCOMPARE(toQt(xData_NmeaCommon::getConfig_SPO('C')),
             QStringList{withChecksum("$AISPO,UNIT01,E,0,1,1,0,0,0,0,0,0,1,x,0,C")});
    // An empty switch reads as off, not as the last reply's value, and goes
    // back empty.
    xData_NmeaCommon::setVsiWithVdo(1);
    // VDO was turned on just before, so the 0 read below can only come from the empty field.
    feed({"$AISPO,UNIT01,E,0,1,1,0,0,0,0,0,0,1,,0,R"});
    QCOMPARE(int(xData_NmeaCommon::vsiWithVdm()), 1);
    QCOMPARE(int(xData_NmeaCommon::vsiWithVdo()), 0);
    QCOMPARE(toQt(xData_NmeaCommon::getConfig_SPO('R')),
             QStringList{withChecksum("$AISPO,UNIT01,E,0,1,1,0,0,0,0,0,0,1,,0,R")});

    // The device's own outputs go back as it reported them, a switch the
    // user turned on top; never the fixed outputs over the device's.
    feed({"$AISPO,UNIT01,E,1,0,1,1,1,0,0,0,2,0,7,0,R"});
    QCOMPARE(toQt(xData_NmeaCommon::getConfig_SPO('C')),
             QStringList{withChecksum("$AISPO,UNIT01,E,1,0,1,1,1,0,0,0,2,0,7,0,C")});
    // Only field 12 changes, from 0 to 1. Field 13 keeps the device's 7 instead of becoming 1, as
    // that switch was not touched.
    xData_NmeaCommon::setVsiWithVdm(1);
    QCOMPARE(toQt(xData_NmeaCommon::getConfig_SPO('C')),
             QStringList{withChecksum("$AISPO,UNIT01,E,1,0,1,1,1,0,0,0,2,1,7,0,C")});

    // No reply in this link session: only a switch turned on goes.
    xData_NmeaCommon::reset();
    QVERIFY(!xData_NmeaCommon::spoReported());
    // The switches outlast reset(), so both are turned off by hand; with no reply and no switch on
    // there is nothing to send, and the list is empty.
    xData_NmeaCommon::setVsiWithVdm(0);
    xData_NmeaCommon::setVsiWithVdo(0);
    QVERIFY(xData_NmeaCommon::getConfig_SPO('C').empty());
}

QTEST_APPLESS_MAIN(tst_xData_NmeaCommon)
#include "tst_xData_NmeaCommon.moc"
