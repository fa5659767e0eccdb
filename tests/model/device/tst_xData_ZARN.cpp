/*
 * Feeds single proprietary lines to xData_ZARN and checks what its static store holds afterwards.
 * PZRN replies end up in the parameter record, TXT replies in the text and the transmit power
 * report, and PDBG lines in a queue of id and value pairs. The store outlives each row, so the
 * tests first bring it to a known state, by a priming line or by draining the queue, and then feed
 * the line under test. Many rows check that a refused line leaves the earlier values standing.
 */
#include "device/xData_ZARN.h"
#include "tstSentence.h"

#include <QtTest>

using Pairs = QList<QPair<int, int>>;

namespace {

// Hands a line's fields to the store, as the router does for data type 1.
bool feed(const QByteArray& body)
{
    // The result is the store's own verdict on the line. The tests check it for their priming
    // lines and mostly ignore it for the line of the row, where the stored state is what counts.
    return xData_ZARN::updateByNmea0183(tstSentence::fieldsOf(body, xNmeaFmt::DT_Proprietary));
}

// Empties the queue, which is shared by all rows: a row that fails before its own reading loop
// would otherwise hand its pairs to the next one.
void drainDebugPairs()
{
    while (xData_ZARN::hasDebugPar())
        xData_ZARN::getDebugPar();
}

// A known stored reply, so every row starts from the same record.
const QByteArray kPrimeReply = "$PZRN,R,CFG,1,1,1,prime";

} // namespace

class tst_xData_ZARN : public QObject
{
    Q_OBJECT
private slots:
    void replies_data();
    void replies();
    void textAndPowerReports_data();
    void textAndPowerReports();
    void debugPairs_data();
    void debugPairs();
    void formatterOfEveryLine();
};

// The before column is an optional line fed between the priming reply and the line under test. The
// lines are wrapped in QByteArray because QtTest would store a bare literal as a QString, which
// does not match the column type.
void tst_xData_ZARN::replies_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("updated");
    QTest::addColumn<QChar>("ssf");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("functionId");
    QTest::addColumn<int>("subId");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");

    // Held as an int so that the streamed type matches the int column.
    const int absent = xPZRNPar::Absent;
    const QByteArray none;
    // 0x6C is 108, and a bare x prefix is hex as well, so x3 is 3. The value is taken as a signed
    // 32-bit number, which turns 0xFFFFFFFF into -1.
    QTest::newRow("hex-and-x-prefixes-value-sign-extended")
        << none << QByteArray("$PZRN,R,CFG,0x6C,x3,0xFFFFFFFF,") << true << QChar('R') << "CFG" << 108 << 3
        << qint64(-1) << "";
    // Empty fields get markers of their own, Absent for the sub id and NoValue for the value, and
    // are not read as 0.
    QTest::newRow("empty-sub-and-value-are-absent") << none << QByteArray("$PZRN,R,USER,999,,,SN1") << true
                                                    << QChar('R') << "USER" << 999 << absent << qint64(xPZRNPar::NoValue)
                                                    << "SN1";
    QTest::newRow("zarn-group-stored") << none << QByteArray("$PZRN,R,ZARN,5,6,7,") << true << QChar('R')
                                       << "ZARN" << 5 << 6 << qint64(7) << "";
    QTest::newRow("n2k-group-stored") << none << QByteArray("$PZRN,R,N2K,5,6,7,") << true << QChar('R') << "N2K"
                                      << 5 << 6 << qint64(7) << "";
    // 4294967297 is 2^32 + 1, so its low 32 bits are 1. A large value is cut down, not refused.
    QTest::newRow("value-keeps-low-32-bits") << none << QByteArray("$PZRN,R,CFG,1,2,4294967297,") << true
                                             << QChar('R') << "CFG" << 1 << 2 << qint64(1) << "";
    QTest::newRow("blanks-around-numbers") << none << QByteArray("$PZRN,R,CFG, 108,3 ,1,") << true
                                           << QChar('R') << "CFG" << 108 << 3 << qint64(1) << "";
    // An empty group field means the group of the line before, here ATN; the numbers still come
    // from the new line.
    QTest::newRow("empty-group-read-with-previous-group")
        << QByteArray("$PZRN,R,ATN,22,0,5,") << QByteArray("$PZRN,R,,23,1,6,") << true << QChar('R') << "ATN" << 23
        << 1 << qint64(6) << "";
    // Not stored: the record stays as the primed reply, and it is not announced.
    QTest::newRow("comma-in-text-not-stored") << none << QByteArray("$PZRN,R,CFG,108,3,1,a,b") << false
                                              << QChar('R') << "CFG" << 1 << 1 << qint64(1) << "prime";
    QTest::newRow("command-echo-not-reannounced") << none << QByteArray("$PZRN,C,CFG,108,3,1,") << false
                                                  << QChar('R') << "CFG" << 1 << 1 << qint64(1) << "prime";
    QTest::newRow("query-not-reannounced") << none << QByteArray("$PZRN,Q,CFG,108,,,") << false << QChar('R')
                                           << "CFG" << 1 << 1 << qint64(1) << "prime";
    QTest::newRow("empty-status-not-stored") << none << QByteArray("$PZRN,,CFG,108,3,1,") << false << QChar('R')
                                             << "CFG" << 1 << 1 << qint64(1) << "prime";
    // Ends after the function id. Sub id and value may be empty, as in the USER 999 row above, but
    // a reply cut off here is not stored.
    QTest::newRow("short-reply-not-stored") << none << QByteArray("$PZRN,R,CFG,108") << false << QChar('R')
                                            << "CFG" << 1 << 1 << qint64(1) << "prime";
    QTest::newRow("function-not-a-number") << none << QByteArray("$PZRN,R,CFG,abc,1,1,") << false << QChar('R')
                                           << "CFG" << 1 << 1 << qint64(1) << "prime";
    // A number field is one whole: read up to the stray character, the
    // value would be one the device never reported.
    QTest::newRow("text-after-function-refused") << none << QByteArray("$PZRN,R,CFG,108abc,3,1,") << false
                                                 << QChar('R') << "CFG" << 1 << 1 << qint64(1) << "prime";
    QTest::newRow("letter-after-value-refused") << none << QByteArray("$PZRN,R,USER,183,29,12X,") << false
                                                << QChar('R') << "CFG" << 1 << 1 << qint64(1) << "prime";
    QTest::newRow("letter-after-hex-value-refused") << none << QByteArray("$PZRN,R,USER,183,29,0x1FZ,") << false
                                                    << QChar('R') << "CFG" << 1 << 1 << qint64(1) << "prime";
    // Only the lower-case x marks hex: x3 is accepted in the first row, X10 is not.
    QTest::newRow("upper-case-X-is-not-hex") << none << QByteArray("$PZRN,R,CFG,X10,1,1,") << false
                                             << QChar('R') << "CFG" << 1 << 1 << qint64(1) << "prime";
    // Unlike the value cut to its low 32 bits above, a number that does not fit in 64 bits fails
    // to parse, and the whole reply is dropped.
    QTest::newRow("hex-beyond-64-bits") << none << QByteArray("$PZRN,R,CFG,0x1FFFFFFFFFFFFFFFF,1,1,") << false
                                        << QChar('R') << "CFG" << 1 << 1 << qint64(1) << "prime";
    // An IEC 61162-1 escape is the device's text: kept as it came.
    QTest::newRow("escaped-text-kept") << none << QByteArray("$PZRN,R,USER,183,1402,0,HIT^2C HELP") << true
                                       << QChar('R') << "USER" << 183 << 1402 << qint64(0) << "HIT^2C HELP";
    // The largest signed 32-bit number must come back as itself and not be taken for a missing
    // value.
    QTest::newRow("value-2147483647-is-a-value") << none << QByteArray("$PZRN,R,USER,183,53,2147483647,") << true
                                                 << QChar('R') << "USER" << 183 << 53 << qint64(2147483647) << "";
    // A caret must be followed by two hex digits; with only one, the reply is refused.
    QTest::newRow("broken-escape-in-text") << none << QByteArray("$PZRN,R,USER,999,4,0,A^2") << false
                                           << QChar('R') << "CFG" << 1 << 1 << qint64(1) << "prime";
    QTest::newRow("reserved-character-in-text") << none << QByteArray("$PZRN,R,USER,999,4,0,A~B") << false
                                                << QChar('R') << "CFG" << 1 << 1 << qint64(1) << "prime";
    // The one refusal that leaves a trace: the group becomes XYZ while ids, value and text stay
    // those of the priming reply.
    QTest::newRow("unknown-group-keeps-only-group") << none << QByteArray("$PZRN,R,XYZ,5,6,7,") << false
                                                    << QChar('R') << "XYZ" << 1 << 1 << qint64(1) << "prime";
    // Follows from the row above: the empty group is read as the remembered XYZ, so this line is
    // refused too, although its numbers are good.
    QTest::newRow("empty-group-after-unknown-group")
        << QByteArray("$PZRN,R,XYZ,5,6,7,") << QByteArray("$PZRN,R,,23,1,6,") << false << QChar('R') << "XYZ" << 1
        << 1 << qint64(1) << "prime";
}

void tst_xData_ZARN::replies()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, line);
    QFETCH(bool, updated);
    QFETCH(QChar, ssf);
    QFETCH(QString, group);
    QFETCH(int, functionId);
    QFETCH(int, subId);
    QFETCH(qint64, value);
    QFETCH(QString, text);

    QVERIFY(feed(kPrimeReply));
    // The flag has to be true here, so that a false after the line under test says something about
    // that line.
    QVERIFY(xData_ZARN::pzrnData().isUpdated());
    if (!before.isEmpty())
        feed(before);
    // The result is not checked; the row is judged by the record alone.
    feed(line);

    // Holds for refused lines too: the store knows the line as PZRN even when it keeps nothing
    // from it.
    QVERIFY(xData_ZARN::isPzrn());
    // There are two formatters: the store's names the sentence, ZRN, and the record's, checked
    // below, names the group, such as CFG.
    QCOMPARE(QString::fromStdString(xData_ZARN::formatter()), "ZRN");
    const xPZRNPar p = xData_ZARN::pzrnData();
    QCOMPARE(p.isUpdated(), updated);
    QCOMPARE(QChar(p.ssf()), ssf);
    QCOMPARE(QString::fromStdString(p.formatter()), group);
    QCOMPARE(p.functionId(), functionId);
    QCOMPARE(p.subId(), subId);
    // QCOMPARE wants both sides of one type, and int64_t and qint64 can be different types of the
    // same size.
    QCOMPARE(p.value(), int64_t(value));
    QCOMPARE(QString::fromStdString(p.text()), text);
}

// The text column is what follows TXT, joined again with commas. Where isTxPwr is false, the
// expected 1, 2 and 3 are simply the figures of the starting report, left untouched.
void tst_xData_ZARN::textAndPowerReports_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isTxPwr");
    QTest::addColumn<int>("power");
    QTest::addColumn<int>("milliVolt");
    QTest::addColumn<int>("frequency");

    // Every row starts from the report 1, 2 mV, 3.
    QTest::newRow("plain-text-joined") << QByteArray("$PZRN,R,TXT,hello,world") << "hello,world" << false << 1 << 2
                                       << 3;
    // The voltage is given in volts here and kept in millivolts: 1.52 becomes 1520.
    QTest::newRow("power-volts-frequency") << QByteArray("$PZRN,R,TXT,TX_PWR,A,300,1.52,161975")
                                           << "TX_PWR,A,300,1.52,161975" << true << 300 << 1520 << 161975;
    // A leading 000 field may stand before the keyword. It stays in the text, and the power fields
    // are counted from the keyword on. Without a frequency field the earlier 3 remains.
    QTest::newRow("keyword-after-000") << QByteArray("$PZRN,R,TXT,000,TX_PWR,A,300,1.52")
                                       << "000,TX_PWR,A,300,1.52" << true << 300 << 1520 << 3;
    QTest::newRow("millivolt-suffix") << QByteArray("$PZRN,R,TXT,TX_PWR,A,250,1480-mV") << "TX_PWR,A,250,1480-mV"
                                      << true << 250 << 1480 << 3;
    // 1.5209 V would be 1520.9 mV; the fraction is cut off, not rounded up to 1521.
    QTest::newRow("volts-fraction-dropped") << QByteArray("$PZRN,R,TXT,TX_PWR,A,250,1.5209")
                                            << "TX_PWR,A,250,1.5209" << true << 250 << 1520 << 3;
    // A missing field and a bad one differ: with no voltage field the old 2 mV stays, while an
    // unreadable voltage, two rows below, sets 0.
    QTest::newRow("ends-after-power-keeps-millivolts") << QByteArray("$PZRN,R,TXT,TX_PWR,A,300") << "TX_PWR,A,300"
                                                       << true << 300 << 2 << 3;
    QTest::newRow("empty-power-is-0") << QByteArray("$PZRN,R,TXT,TX_PWR,A,,1.0") << "TX_PWR,A,,1.0" << true << 0
                                      << 1000 << 3;
    QTest::newRow("millivolts-not-a-number-give-0") << QByteArray("$PZRN,R,TXT,TX_PWR,A,300,abc")
                                                    << "TX_PWR,A,300,abc" << true << 300 << 0 << 3;
    // A whole number needs the -mV suffix to count as millivolts; 1520 alone gives 0. The report
    // still stands, as its power is good.
    QTest::newRow("millivolts-without-unit-give-0") << QByteArray("$PZRN,R,TXT,TX_PWR,A,300,1520")
                                                    << "TX_PWR,A,300,1520" << true << 300 << 0 << 3;
    // The power decides whether there is a report at all: a bad one leaves all three figures
    // alone, though the text is still taken.
    QTest::newRow("power-not-a-number-no-report") << QByteArray("$PZRN,R,TXT,TX_PWR,A,abc,1.52")
                                                  << "TX_PWR,A,abc,1.52" << false << 1 << 2 << 3;
    // 70000 is above 65535, the most that 16 bits hold.
    QTest::newRow("power-beyond-16-bits-no-report") << QByteArray("$PZRN,R,TXT,TX_PWR,A,70000")
                                                    << "TX_PWR,A,70000" << false << 1 << 2 << 3;
    QTest::newRow("000-without-keyword") << QByteArray("$PZRN,R,TXT,000") << "000" << false << 1 << 2 << 3;
    QTest::newRow("too-few-fields-no-text") << QByteArray("$PZRN,R,TXT") << "" << false << 1 << 2 << 3;
    // Only a reply, status R, gives text. The empty result also shows that the starting report's
    // text was cleared.
    QTest::newRow("command-echo-no-text") << QByteArray("$PZRN,C,TXT,hello") << "" << false << 1 << 2 << 3;
}

void tst_xData_ZARN::textAndPowerReports()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, text);
    QFETCH(bool, isTxPwr);
    QFETCH(int, power);
    QFETCH(int, milliVolt);
    QFETCH(int, frequency);

    // Sets the starting figures and turns isTxPwr on, so a false later comes from the line under
    // test.
    QVERIFY(feed("$PZRN,R,TXT,TX_PWR,A,1,2-mV,3"));
    QVERIFY(xData_ZARN::isTxPwr());
    feed(line);
    QCOMPARE(QString::fromStdString(xData_ZARN::format_TXT_Text()), text);
    QCOMPARE(xData_ZARN::isTxPwr(), isTxPwr);
    QCOMPARE(int(xData_ZARN::txPowerValue()), power);
    QCOMPARE(int(xData_ZARN::txPowerMilliVolt()), milliVolt);
    QCOMPARE(xData_ZARN::txFrequency(), frequency);
    // A TXT reply is never announced as a parameter.
    QVERIFY(!xData_ZARN::pzrnData().isUpdated());
}

// After the address, fields are read two by two as id and value. Id 0 marks an unused place and is
// not queued.
void tst_xData_ZARN::debugPairs_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<Pairs>("pairs");
    QTest::newRow("zero-id-skipped") << QByteArray("$PDBG,104,3,0,7,5,9") << Pairs{{104, 3}, {5, 9}};
    QTest::newRow("odd-count-drops-last-id") << QByteArray("$PDBG,104,3,5") << Pairs{{104, 3}};
    QTest::newRow("at-most-four-pairs") << QByteArray("$PDBG,1,1,2,2,3,3,4,4,5,5")
                                        << Pairs{{1, 1}, {2, 2}, {3, 3}, {4, 4}};
    // The empty fields after 163 read as 0: first as its value, then as ids, which drops the
    // remaining three pairs.
    QTest::newRow("empty-value-is-0") << QByteArray("$PDBG,163,,,,,,,") << Pairs{{163, 0}};
    QTest::newRow("signed-values") << QByteArray("$PDBG,-1,-2") << Pairs{{-1, -2}};
    // One bad number drops the whole report, including the pair 104, 3 that was already complete.
    QTest::newRow("not-a-number-drops-report") << QByteArray("$PDBG,104,3,7,x") << Pairs{};
    QTest::newRow("beyond-32-bits-drops-report") << QByteArray("$PDBG,104,4294967296") << Pairs{};
}

void tst_xData_ZARN::debugPairs()
{
    QFETCH(QByteArray, line);
    // The alias is needed here: the comma in QPair<int, int> would split the macro's arguments.
    QFETCH(Pairs, pairs);
    drainDebugPairs();
    feed(line);
    QCOMPARE(QString::fromStdString(xData_ZARN::formatter()), "DBG");
    Pairs queued;
    // takeDebugPar() returns false once the queue is empty, which ends the loop. The order of the
    // pairs is compared as well.
    for (xDebugPar p; xData_ZARN::takeDebugPar(p);)
        queued.append({p.m_Id, p.m_Value});
    QCOMPARE(queued, pairs);
    QVERIFY(!xData_ZARN::hasDebugPar());
    // An empty queue answers with the pair 0, 0. Since id 0 is never queued, it cannot be mistaken
    // for a real entry.
    QVERIFY(xData_ZARN::getDebugPar() == xDebugPar(0, 0));
}

void tst_xData_ZARN::formatterOfEveryLine()
{
    // Leaves a text behind, so that the check after the next line can show it gone.
    feed("$PZRN,R,TXT,hello");
    QVERIFY(feed("$PTPS,40,abc"));
    // The formatter is what follows "$P" in the address. It is set for other proprietary lines
    // too, and those clear both the PZRN mark and the text.
    QCOMPARE(QString::fromStdString(xData_ZARN::formatter()), "TPS");
    QVERIFY(!xData_ZARN::isPzrn());
    QVERIFY(xData_ZARN::format_TXT_Text().empty());

    // The field lists are passed directly from here on, which allows an empty list and a lone
    // address.
    QVERIFY(!xData_ZARN::updateByNmea0183({"$GPRMC", "1"}));
    // A line that is not proprietary empties the formatter; it does not keep the TPS of the line
    // before.
    QVERIFY(xData_ZARN::formatter().empty());
    QVERIFY(!xData_ZARN::updateByNmea0183({}));
    QVERIFY(!xData_ZARN::updateByNmea0183({"$PZRN"}));
    // An address without fields still sets the formatter, but the line is refused and does not
    // count as PZRN. A caller has to ask isPzrn() and not compare the formatter.
    QCOMPARE(QString::fromStdString(xData_ZARN::formatter()), "ZRN");
    QVERIFY(!xData_ZARN::isPzrn());
}

QTEST_APPLESS_MAIN(tst_xData_ZARN)
#include "tst_xData_ZARN.moc"
