/*
 * Drives the static xData_TagBlock store and checks both what it holds and the configuration
 * commands it writes. Sentence bodies are split by fieldsOf and handed to updateByNmea0183; the
 * outcome is read back through the getters or as the CPC and CPS sentences of getSentence('C').
 * The store outlives every test function and data row, so a test first brings it to a known state
 * with restoreStartValues, reset or both. These differ: the first writes values through replies
 * that count as device reports, the second forgets reports and the unit's identity but leaves the
 * flags.
 */
#include "nmea/xData_TagBlock.h"
#include "nmea/xNmea0183_ex.h"
#include "tstSentence.h"

#include <QtTest>

using Counters = QList<int>;

namespace {

std::vector<std::string> fieldsOf(const QByteArray& body)
{
    return tstSentence::fieldsOf(body, xNmeaFmt::DT_TagBlock);
}

// Replies that bring the store back to its start values (CPR is written by no reply).
void restoreStartValues()
{
    // An empty field leaves the old value in place, so each value to restore is spelled out, such
    // as the counters 1,1,1,999999999,1 of CPG and CPN. The identifier 000000000 comes back
    // through CPC and CPS. A refused reply ends the run at once, because the rows after it would
    // start from unknown values.
    for (const char* reply : {"$ANCPC,000000000,R,V,U,1", "$ANCPD,,R,V,U", "$ANCPG,,R,V,U,1,1,1,999999999,1",
                              "$ANCPN,,R,V,U,1,1,1,999999999,1", "$ANCPS,000000000,R,V,U", "$ANCPT,,R,V,U,0,0,0,0"})
        if (!xData_TagBlock::updateByNmea0183(fieldsOf(reply)))
            qFatal("start-value reply not taken: %s", reply);
    xData_TagBlock::setTalkerFunction(TBPar_CPR, TBFunc_Off);
}

Counters toList(const xData_TagBlockIncrement& inc)
{
    // The order is that of the counter fields in the sentence, so a row can list them as they
    // stand in its line: $ANCPN,,R,A,,1,0,5,99,2 gives {1, 0, 5, 99, 2}.
    return {inc.m_FirstFlag, inc.m_SecondFlag, inc.m_FirstNumber, inc.m_SecondNumber, inc.m_ThirdNumber};
}

QString flags(int par)
{
    // Both flags are joined into one text so that a single column covers them: function V with
    // second flag U reads "VU".
    const xData_TagBlockFunction f = xData_TagBlock::parData(par);
    return QString(QChar(f.m_Function)) + QChar(f.m_SecondFlag);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot ending in _data
// fills the table whose rows the test of the same name then goes through one by one. All of them
// work on the same store, so a new test must not count on what the one before left there.
class tst_xData_TagBlock : public QObject
{
    Q_OBJECT
private slots:
    void readers_data();
    void readers();
    void configurationSentences_data();
    void configurationSentences();
    void unitIdentity_data();
    void unitIdentity();
    void edits();
    void reportedUntilReset_data();
    void reportedUntilReset();
};

void tst_xData_TagBlock::readers_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<int>("par");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<Counters>("lineCount");
    QTest::addColumn<Counters>("group");

    // These are the counters that restoreStartValues writes through both CPN and CPG; a change
    // there has to be made here too.
    const Counters start = {1, 1, 1, 999999999, 1};
    const QString id0 = "000000000";
    QTest::newRow("cpc-reply-identifier-and-flags") << QByteArray("$ANCPC,123456789,R,A,X,5") << true << "123456789"
                                                    << int(TBPar_CPC) << "AX" << start << start;
    // The status letter decides what a CPC line may set: R sets identifier and flags, C the
    // identifier only. The flags stay VU here and the line still counts as taken.
    QTest::newRow("cpc-command-keeps-flags-takes-identifier")
        << QByteArray("$ANCPC,987654321,C,A,X,5") << true << "987654321" << int(TBPar_CPC) << "VU" << start << start;
    QTest::newRow("cps-reply") << QByteArray("$ANCPS,222222222,R,A,Y") << true << "222222222" << int(TBPar_CPS)
                               << "AY" << start << start;
    // The identifier field of a CPD reply is passed over, so 111111111 leaves 000000000 in place.
    // As a command, the same line has nothing left to give and is refused.
    QTest::newRow("cpd-reply-ignores-identifier") << QByteArray("$ANCPD,111111111,R,A,X") << true << id0
                                                  << int(TBPar_CPD) << "AX" << start << start;
    QTest::newRow("cpd-command-changes-nothing") << QByteArray("$ANCPD,111111111,C,A,X") << false << id0
                                                 << int(TBPar_CPD) << "VU" << start << start;
    QTest::newRow("cpd-empty-status-changes-nothing") << QByteArray("$ANCPD,,,A,X") << false << id0
                                                      << int(TBPar_CPD) << "VU" << start << start;
    QTest::newRow("cpd-empty-flag-fields-keep-flags") << QByteArray("$ANCPD,,R,,") << true << id0 << int(TBPar_CPD)
                                                      << "VU" << start << start;
    QTest::newRow("cpn-counters") << QByteArray("$ANCPN,,R,A,,1,0,5,99,2") << true << id0 << int(TBPar_CPN) << "AU"
                                  << Counters{1, 0, 5, 99, 2} << start;
    // Only the empty field keeps its old value: the first number stays at the restored 1, while 1,
    // 0, 99 and 2 around it are taken.
    QTest::newRow("cpn-empty-first-number-kept") << QByteArray("$ANCPN,,R,A,,1,0,,99,2") << true << id0
                                                 << int(TBPar_CPN) << "AU" << Counters{1, 0, 1, 99, 2} << start;
    // 257 is 0x101 and 258 is 0x102, so the low bytes that remain are 1 and 2. Just the two flags
    // are narrowed like this; the numbers hold values as large as 999999999.
    QTest::newRow("cpn-flag-bytes-low-8-bits") << QByteArray("$ANCPN,,R,A,,257,258,1,1,1") << true << id0
                                               << int(TBPar_CPN) << "AU" << Counters{1, 2, 1, 1, 1} << start;
    QTest::newRow("cpg-counters-only-into-group") << QByteArray("$ANCPG,,R,A,,2,3,4,5,6") << true << id0
                                                  << int(TBPar_CPG) << "AU" << start << Counters{2, 3, 4, 5, 6};
    QTest::newRow("cpt-reply") << QByteArray("$ANCPT,,R,A,,1,2,3,4") << true << id0 << int(TBPar_CPT) << "AU"
                               << start << start;
    QTest::newRow("cpr-changes-nothing") << QByteArray("$ANCPR,333333333,R,A,X") << false << id0 << int(TBPar_CPR)
                                         << "VU" << start << start;
    QTest::newRow("tbs-changes-nothing") << QByteArray("$ANTBS,333333333,R,A,X") << false << id0 << int(TBPar_CPS)
                                         << "VU" << start << start;
    // Short or malformed replies change nothing, the identifier included.
    QTest::newRow("cpc-reply-without-field-5") << QByteArray("$ANCPC,123456789,R,A,X") << false << id0
                                               << int(TBPar_CPC) << "VU" << start << start;
    // Field 5 may be empty, as the row "empty-as-reported" further down has it, but it may be
    // neither missing nor a text such as y.
    QTest::newRow("cpc-field-5-not-a-number") << QByteArray("$ANCPC,123456789,R,A,X,y") << false << id0
                                              << int(TBPar_CPC) << "VU" << start << start;
    QTest::newRow("cpn-short") << QByteArray("$ANCPN,,R,A,,1,0,5") << false << id0 << int(TBPar_CPN) << "VU"
                               << start << start;
    QTest::newRow("cpn-counter-not-a-number") << QByteArray("$ANCPN,,R,A,,1,0,x,99,2") << false << id0
                                              << int(TBPar_CPN) << "VU" << start << start;
    QTest::newRow("cpt-short") << QByteArray("$ANCPT,,R,A,,1,2,3") << false << id0 << int(TBPar_CPT) << "VU"
                               << start << start;
    QTest::newRow("cps-only-identifier-field") << QByteArray("$ANCPS,444444444") << false << id0 << int(TBPar_CPS)
                                               << "VU" << start << start;
    QTest::newRow("identifier-with-reserved-character") << QByteArray("$ANCPS,12~45,R,A,X") << false << id0
                                                        << int(TBPar_CPS) << "VU" << start << start;
}

void tst_xData_TagBlock::readers()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, taken);
    QFETCH(QString, identifier);
    QFETCH(int, par);
    QFETCH(QString, flags);
    QFETCH(Counters, lineCount);
    QFETCH(Counters, group);

    restoreStartValues();
    QCOMPARE(xData_TagBlock::updateByNmea0183(fieldsOf(line)), taken);
    QCOMPARE(QString::fromStdString(xData_TagBlock::uniqueIdentifier()), identifier);
    // The QFETCH variable hides the helper of the same name; the leading :: reaches the function.
    QCOMPARE(::flags(par), flags);
    QCOMPARE(toList(xData_TagBlock::lineCountIncrement()), lineCount);
    QCOMPARE(toList(xData_TagBlock::groupIncrement()), group);
}

void tst_xData_TagBlock::configurationSentences_data()
{
    QTest::addColumn<QByteArrayList>("replies");
    QTest::addColumn<bool>("newLink"); // reset after the replies
    QTest::addColumn<QString>("cpc");
    QTest::addColumn<QString>("cps");

    // The fields after the flag go back as the device reported them; what it
    // did not report goes as a null field, never a value of the program's.
    QTest::newRow("nothing-reported") << QByteArrayList{} << false << "$ANCPC,000000000,C,V,,"
                                      << "$ANCPS,000000000,C,V,";
    // One identifier serves both sentences: the 123456789 from CPC also goes into the CPS command,
    // whose own flag is still V and whose tail is null.
    QTest::newRow("cpc-only") << QByteArrayList{"$ANCPC,123456789,R,A,X,1"} << false << "$ANCPC,123456789,C,A,X,1"
                              << "$ANCPS,123456789,C,V,";
    QTest::newRow("device-values")
        << QByteArrayList{"$ANCPC,ZRN000123,R,V,U,0", "$ANCPS,ZRN000123,R,A,W"} << false
        << "$ANCPC,ZRN000123,C,V,U,0" << "$ANCPS,ZRN000123,C,A,W";
    // 4294967296 is 2^32, one more than a 32-bit unsigned number holds, and it comes with leading
    // zeros. It must go back as text, since a number would lose the zeros.
    QTest::newRow("number-as-it-came") << QByteArrayList{"$ANCPC,1,R,A,V,0004294967296"} << false
                                       << "$ANCPC,1,C,A,V,0004294967296" << "$ANCPS,1,C,V,";
    QTest::newRow("empty-as-reported") << QByteArrayList{"$ANCPC,1,R,A,,", "$ANCPS,1,R,A,"} << false
                                       << "$ANCPC,1,C,A,," << "$ANCPS,1,C,A,";
    // The command still sets the identifier to 1, but its flag A and its tail X,5 are left out.
    QTest::newRow("command-is-no-report") << QByteArrayList{"$ANCPC,1,C,A,X,5"} << false << "$ANCPC,1,C,V,,"
                                          << "$ANCPS,1,C,V,";
    // A new link forgets the report: the flag stays, the tail is not known.
    QTest::newRow("new-link") << QByteArrayList{"$ANCPC,1,R,A,X,7", "$ANCPS,1,R,A,Y"} << true << "$ANCPC,1,C,A,,"
                              << "$ANCPS,1,C,A,";
}

void tst_xData_TagBlock::configurationSentences()
{
    QFETCH(QByteArrayList, replies);
    QFETCH(bool, newLink);
    QFETCH(QString, cpc);
    QFETCH(QString, cps);

    restoreStartValues();
    // The restoring replies count as reports and would make the first row send U,1 as the CPC
    // tail. Calling reset after them drops the reports and keeps the V flags, so the order of the
    // two calls matters.
    xData_TagBlock::reset();
    for (const QByteArray& reply : replies)
        xData_TagBlock::updateByNmea0183(fieldsOf(reply));
    if (newLink)
        xData_TagBlock::reset();
    const std::vector<std::string> s = xData_TagBlock::getSentence('C');
    QCOMPARE(int(s.size()), 2);
    QCOMPARE(QString::fromStdString(s[0]), QString::fromStdString(xNmea0183_ex::appendChecksum(cpc.toStdString(), true)));
    QCOMPARE(QString::fromStdString(s[1]), QString::fromStdString(xNmea0183_ex::appendChecksum(cps.toStdString(), true)));
}

void tst_xData_TagBlock::unitIdentity_data()
{
    QTest::addColumn<QString>("unit"); // the identity the connected unit gave (VER)
    QTest::addColumn<QByteArrayList>("own"); // the unit's own lines, before the others
    QTest::addColumn<bool>("imported"); // the lines come from an imported file
    QTest::addColumn<bool>("newLink"); // reset before the lines
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QString>("cpc");
    QTest::addColumn<QString>("cps");

    // A settings file from another unit: its settings are taken, the
    // commands still address the connected unit.
    const QByteArrayList otherUnit = {"$ANCPC,OTHER9999,R,A,X,5", "$ANCPS,OTHER9999,R,A,Y",
                                      "$ANCPS,OTHER9999,C,A,Y"};
    QTest::newRow("another-units-lines") << "ZRN000123" << QByteArrayList() << false << false << otherUnit
                                         << "$ANCPC,ZRN000123,C,A,X,5" << "$ANCPS,ZRN000123,C,A,Y";
    // No identity given (none, or the link's end emptied it): a reply names the unit.
    QTest::newRow("no-identity") << "000000000" << QByteArrayList() << false << false << otherUnit
                                 << "$ANCPC,OTHER9999,C,A,X,5" << "$ANCPS,OTHER9999,C,A,Y";
    // After the reset the test sends just the last of the lines, the CPS command. With the old
    // identity gone it names the unit OTHER9999. The flags A remain from before, and both tails
    // are null because a command reports nothing.
    QTest::newRow("the-link-ended") << "ZRN000123" << QByteArrayList() << false << true << otherUnit
                                    << "$ANCPC,OTHER9999,C,A,,"
                                    << "$ANCPS,OTHER9999,C,A,";
    // An imported file names the unit it was made from, never the connected
    // one, whether or not that one's identity is known.
    const QByteArrayList ownReplies = {"$ANCPC,ZRN000777,R,V,U,1", "$ANCPS,ZRN000777,R,V,U"};
    // The unit's own replies name it ZRN000777 first. The lines that name the unit in the row
    // "no-identity" bring only their settings here: A,X,5 for CPC and A,Y for CPS.
    QTest::newRow("imported-into-a-unit-named-by-its-replies")
        << "000000000" << ownReplies << true << false << otherUnit << "$ANCPC,ZRN000777,C,A,X,5"
        << "$ANCPS,ZRN000777,C,A,Y";
    QTest::newRow("imported-into-a-unit-named-by-its-identity")
        << "ZRN000123" << QByteArrayList() << true << false << otherUnit << "$ANCPC,ZRN000123,C,A,X,5"
        << "$ANCPS,ZRN000123,C,A,Y";
    QTest::newRow("imported-into-a-unit-not-named")
        << "000000000" << QByteArrayList() << true << false << otherUnit << "$ANCPC,000000000,C,A,X,5"
        << "$ANCPS,000000000,C,A,Y";
}

void tst_xData_TagBlock::unitIdentity()
{
    QFETCH(QString, unit);
    QFETCH(QByteArrayList, own);
    QFETCH(bool, imported);
    QFETCH(bool, newLink);
    QFETCH(QByteArrayList, lines);
    QFETCH(QString, cpc);
    QFETCH(QString, cps);

    // A failed check returns before the reset at the end, so the identity of an earlier row may
    // still be set here. It has to go first, because replies do not replace an identity given by
    // setUniqueIdentifier.
    xData_TagBlock::reset();
    restoreStartValues();
    QVERIFY(xData_TagBlock::setUniqueIdentifier(unit.toStdString()));
    for (const QByteArray& line : own)
        QVERIFY(xData_TagBlock::updateByNmea0183(fieldsOf(line)));
    // An import takes three steps: noteImported for the whole set of lines, then updateByNmea0183
    // for each, then importPassed. The store must know the lines as imported before it reads them,
    // or their identifier would name the unit.
    if (imported)
        for (const QByteArray& line : lines)
            xData_TagBlock::noteImported(fieldsOf(line));
    for (const QByteArray& line : lines)
        QVERIFY(xData_TagBlock::updateByNmea0183(fieldsOf(line)));
    if (imported)
        xData_TagBlock::importPassed();
    if (newLink) {
        xData_TagBlock::reset();
        QVERIFY(xData_TagBlock::updateByNmea0183(fieldsOf(lines.last())));
    }
    const std::vector<std::string> s = xData_TagBlock::getSentence('C');
    const auto sent = [](const QString& body) {
        return QString::fromStdString(xNmea0183_ex::appendChecksum(body.toStdString(), true));
    };
    QCOMPARE(QString::fromStdString(s.at(0)), sent(cpc));
    QCOMPARE(QString::fromStdString(s.at(1)), sent(cps));
    xData_TagBlock::reset(); // the next test's link knows no unit
}

void tst_xData_TagBlock::edits()
{
    restoreStartValues();
    QVERIFY(xData_TagBlock::setUniqueIdentifier("ABC"));
    QVERIFY(xData_TagBlock::setTalkerFunction(TBPar_CPC, TBFunc_On));
    QVERIFY(xData_TagBlock::setTalkerFunction(TBPar_CPS, TBFunc_On));
    QCOMPARE(xData_TagBlock::getTalkerFunction(TBPar_CPS), 'A');
    std::vector<std::string> s = xData_TagBlock::getSentence('C');
    // There was no reset after restoreStartValues, so its replies still count as reports and
    // supply the tails, U,1 for CPC and U for CPS. The edits change the identifier and the first
    // flag only.
    QCOMPARE(QString::fromStdString(s[0]), QString::fromStdString(xNmea0183_ex::appendChecksum("$ANCPC,ABC,C,A,U,1", true)));
    QCOMPARE(QString::fromStdString(s[1]), QString::fromStdString(xNmea0183_ex::appendChecksum("$ANCPS,ABC,C,A,U", true)));

    // Refused edits leave the store as it was.
    QVERIFY(!xData_TagBlock::setUniqueIdentifier("12,3"));
    // The identifier goes into the commands as it stands: a comma would add a field, and a line
    // end would start a second sentence.
    QVERIFY(!xData_TagBlock::setUniqueIdentifier("12\r\n$GPRMC"));
    QVERIFY(!xData_TagBlock::setTalkerFunction(TBPar_CPC, 'X'));
    QVERIFY(!xData_TagBlock::setTalkerFunction(TBPar_Count, TBFunc_On));
    QVERIFY(!xData_TagBlock::setTalkerFunction(-1, TBFunc_On));
    // An index that names no parameter reads as V, the same as a flag that is off.
    QCOMPARE(xData_TagBlock::getTalkerFunction(TBPar_Count), 'V');
    QCOMPARE(xData_TagBlock::getSentence('C'), s);
}

void tst_xData_TagBlock::reportedUntilReset_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("par");
    QTest::addColumn<bool>("reported");
    QTest::newRow("cpc-reply") << QByteArray("$ANCPC,123456789,R,A,X,5") << int(TBPar_CPC) << true;
    QTest::newRow("cps-reply") << QByteArray("$ANCPS,222222222,R,A,Y") << int(TBPar_CPS) << true;
    QTest::newRow("command-is-no-report") << QByteArray("$ANCPC,123456789,C,A,X,5") << int(TBPar_CPC) << false;
    QTest::newRow("reply-without-flag") << QByteArray("$ANCPS,,R,,") << int(TBPar_CPS) << false;
    QTest::newRow("short-reply") << QByteArray("$ANCPC,123456789,R,A,X") << int(TBPar_CPC) << false;
}

// Whether the device reported a flag in this link session; the flag itself
// outlives the link, the report does not.
void tst_xData_TagBlock::reportedUntilReset()
{
    QFETCH(QByteArray, line);
    QFETCH(int, par);
    QFETCH(bool, reported);
    xData_TagBlock::reset();
    // The flag outlives reset, so it is set to V here; an A found after the line can then come
    // only from the line. The check that follows also shows that an edit alone is not a report.
    xData_TagBlock::setTalkerFunction(par, TBFunc_Off);
    QVERIFY(!xData_TagBlock::reported(par));
    xData_TagBlock::updateByNmea0183(fieldsOf(line));
    QCOMPARE(xData_TagBlock::reported(par), reported);
    // The rows that count as reports carry the flag A, and the others must leave the V set above,
    // so one column serves both checks.
    QCOMPARE(xData_TagBlock::getTalkerFunction(par), reported ? 'A' : 'V');
    xData_TagBlock::setTalkerFunction(par, TBFunc_On); // the user's edit is no report
    xData_TagBlock::reset();
    QVERIFY(!xData_TagBlock::reported(par));
    QCOMPARE(xData_TagBlock::getTalkerFunction(par), 'A');
}

QTEST_APPLESS_MAIN(tst_xData_TagBlock)
#include "tst_xData_TagBlock.moc"
