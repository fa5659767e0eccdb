// The keyword record: the cut around a key pattern and between two keys, the
// lap machine on an injected clock with its rows and remarks, and the rows
// reaching a "KeywordRecord" recording file.

#include "pages/monitor/xKeywordRecord.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "pages/traffic/xTextLog.h"

#include "../traffic/tstLogDir.h"

#include <QtTest>

namespace {

// The V of VDM stands at index 3, and "!AIVDM,1" takes indices 0 to 7; the cut rows count from
// there. Neither sentence has blanks inside, so trimmed() and simplified() give the same text, the
// line without its line end.
const QString kVdm = QStringLiteral("!AIVDM,1,1,,A,13aEOK?P00PD2wVMdLDRhgvL289?,0*26\r\n");
const QString kRmc = QStringLiteral("$GPRMC,140327,A,2503.1234,N,12130.5678,E,0.0,0.0,050326,,,A*6B\r\n");

// A clock the test moves: stopwatch milliseconds and the time of day of the rows.
struct tClock
{
    // With a start other than 0, a record that took the raw reading for elapsed time would count
    // wrongly.
    qint64 ms = 5000;
    QTime time{14, 3, 27};
    xKeywordRecord::Clock clock()
    {
        // Both functions capture this, so the tClock must outlive the record and must not be
        // moved. The tests declare it before the record, which destroys it after.
        return {[this] { return ms; }, [this] { return time; }};
    }
};

// Ticks every 10 ms for `seconds` seconds of the stopwatch; the rows made.
QString runFor(xKeywordRecord& r, tClock& c, int seconds)
{
    QString rows;
    // 100 ticks of 10 ms make a second. The clock moves before the tick, so the last tick falls
    // exactly on the end of the second and a lap ending there gives its rows in this call. The
    // time of day stays put, which is why the expected rows all read 14:03:27.
    for (int i = 0; i < seconds * 100; ++i) {
        c.ms += 10;
        rows += r.handle_OneSecond().m_Rows;
    }
    return rows;
}

} // namespace

// The tests that need a record build their own, so none of its state passes from one to another.
// The app type is outside the record; the last test changes it and puts it back.
class tst_xKeywordRecord : public QObject
{
    Q_OBJECT
private slots:
    void cutAround_data();
    void cutAround();
    void cutBetween_data();
    void cutBetween();
    void processSentence();
    void lapRows();
    void remarks_data();
    void remarks();
    void lapLengthOne();
    void oneSecondPerTick();
    void resetDuringARunCountsNoSecondAtOnce();
    void startAndStop();
    void recordingStartsWithTheHeader();
};

void tst_xKeywordRecord::cutAround_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("text");
    const QString vdmSimplified = kVdm.trimmed();
    // The match starts at 3 and is 3 long, so 3 before and 2 after cut from 3 - 3 = 0 up to 3 + 3
    // + 2 = 8, which gives "!AIVDM,1".
    QTest::newRow("vdm-3-before-2-after") << kVdm << "VDM" << 3 << 2 << true << "!AIVDM,1";
    QTest::newRow("zero-counts-whole-sentence") << "  !AIVDM,1,1   x \r\n" << "VDM" << 0 << 0 << true
                                                << "!AIVDM,1,1 x";
    // The start, 3 - 50, is held at 0; in the next row the end is held at the end of the line.
    QTest::newRow("before-past-the-start") << kVdm << "VDM" << 50 << 2 << true << "!AIVDM,1";
    QTest::newRow("after-past-the-end") << kVdm << "VDM" << 1 << 100 << true << vdmSimplified.mid(2);
    // A negative count moves its edge inwards. The start goes to 3 + 1 = 4, so 4 to 8 is "DM,1";
    // in the next row the end goes to 6 - 1 = 5.
    QTest::newRow("negative-before-moves-start-right") << kVdm << "VDM" << -1 << 2 << true << "DM,1";
    QTest::newRow("negative-after-moves-end-left") << kVdm << "VDM" << 3 << -1 << true << "!AIVD";
    // The start, 3 + 5 = 8, lies behind the end, 6 - 3 = 3. The end is then ignored and the text
    // runs from 8 to the end of the line.
    QTest::newRow("crossing-gives-the-rest") << kVdm << "VDM" << -5 << -3 << true << vdmSimplified.mid(8);
    // The match is the last three characters, so the start lies 7 past the end of the line. The
    // pattern still counts as found, with an empty text.
    QTest::newRow("start-past-the-end-empty") << kVdm << "*26" << -10 << 1 << true << "";
    QTest::newRow("absent") << kRmc << "VDM" << 3 << 2 << false << "";
    QTest::newRow("case-sensitive") << kVdm << "vdm" << 3 << 2 << false << "";
    // QString::indexOf finds an empty pattern at 0, so "not found" needs a case of its own here.
    QTest::newRow("empty-pattern-off") << kVdm << "" << 3 << 2 << false << "";
}

void tst_xKeywordRecord::cutAround()
{
    QFETCH(QString, line);
    QFETCH(QString, pattern);
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(bool, found);
    QFETCH(QString, text);
    // Compared in the rows without a match too, so a cut that fails must not leave text behind.
    QString out;
    QCOMPARE(xKeywordRecord::cutAround(line.simplified(), {pattern, before, after}, &out), found);
    QCOMPARE(out, text);
}

void tst_xKeywordRecord::cutBetween_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("text");
    QTest::newRow("dollar-to-comma") << kRmc << "$" << "," << true << "GPRMC";
    // The text starts behind the whole start key and stops before the whole end key, so neither is
    // part of it.
    QTest::newRow("longer-keys") << kRmc << "RMC," << ",A," << true << "140327";
    // The only $ is at 0, ahead of the start key at 6. It cannot close the cut, so the text runs
    // to the end of the line.
    QTest::newRow("end-key-first-gives-the-rest") << "$GPRMC,123,N*00" << "," << "$" << true << "123,N*00";
    // Both keys are met at the same first comma, at 6. The end key is not looked for again behind
    // it, or the result would be "123".
    QTest::newRow("same-key-gives-the-rest") << "$GPRMC,123,N" << "," << "," << true << "123,N";
    QTest::newRow("start-absent") << kRmc << "#" << "," << false << "";
    QTest::newRow("end-absent") << kRmc << "$" << "#" << false << "";
    QTest::newRow("empty-end-key-off") << kRmc << "$" << "" << false << "";
}

void tst_xKeywordRecord::cutBetween()
{
    QFETCH(QString, line);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, found);
    QFETCH(QString, text);
    QString out;
    QCOMPARE(xKeywordRecord::cutBetween(line.simplified(), {start, end}, &out), found);
    QCOMPARE(out, text);
}

// A field keeps its text until a sentence holds its pattern or keys again;
// received bytes count up to their first NUL.
void tst_xKeywordRecord::processSentence()
{
    xKeywordRecord r;
    r.setKeyPattern(0, {QStringLiteral("VDM"), 3, 2});
    r.setKeyPair(1, {QStringLiteral("$"), QStringLiteral(",")});
    // The result has one bit for each field this sentence filled. kVdm holds no $, so the bit of
    // Between_1 stays clear.
    QCOMPARE(r.processSentence(kVdm), 1 << xKeywordRecord::Match_0);
    QCOMPARE(r.handleMsg(xMsg::Session_DataReceive, kRmc.toUtf8()), 1 << xKeywordRecord::Between_1);
    QCOMPARE(r.field(xKeywordRecord::Match_0), QStringLiteral("!AIVDM,1"));
    QCOMPARE(r.field(xKeywordRecord::Between_1), QStringLiteral("GPRMC"));
    // A NUL is a byte of the line like any other.
    QCOMPARE(r.handleMsg(xMsg::Session_DataReceive, QByteArray("$GPGGA,1\0!AIVDM,2", 17)),
             1 << xKeywordRecord::Match_0 | 1 << xKeywordRecord::Between_1);
    QCOMPARE(r.field(xKeywordRecord::Match_0), QStringLiteral("!AIVDM,2"));
    QCOMPARE(r.field(xKeywordRecord::Between_1), QStringLiteral("GPGGA"));
    // The text would match, but under this message id it fills no field.
    QCOMPARE(r.handleMsg(xMsg::Send_NMEA0183_Data, kVdm), 0);
    r.clearFields();
    QCOMPARE(r.field(xKeywordRecord::Match_0), QString());

    // A cut-out and its row hold the line as it came but for its line end:
    // runs of blanks, a tab, blanks at its ends.
    const QString odd = QStringLiteral(" $GPTXT,01,01,02,AB  CD\tE *00 ");
    // Counts of 0 and 0 take the whole line, so a blank or tab lost on the way would show in the
    // comparison.
    r.setKeyPattern(1, {QStringLiteral("TXT"), 0, 0});
    QCOMPARE(r.handleMsg(xMsg::Session_DataReceive, (odd + "\r\n").toUtf8()),
             1 << xKeywordRecord::Match_1 | 1 << xKeywordRecord::Between_1);
    QCOMPARE(r.field(xKeywordRecord::Match_1), odd);
    QCOMPARE(r.field(xKeywordRecord::Between_1), QStringLiteral("GPTXT"));
    QVERIFY2(r.genRowData(xKeywordRecord::Match_1).endsWith(",\"" + odd + "\",\r\n"),
             qPrintable(r.genRowData(xKeywordRecord::Match_1)));
}

// A lap with all four fields set gives four rows in field order; the fields
// are emptied, so the next lap without matches gives none.
void tst_xKeywordRecord::lapRows()
{
    tClock c;
    xKeywordRecord r(c.clock());
    QCOMPARE(xKeywordRecord::headerRow(), QStringLiteral("    Time,Lap,Sec,Remark,MatchSentence,\r\n"));
    // Kind -1 names no field and gives the header row.
    QCOMPARE(r.genRowData(-1), xKeywordRecord::headerRow());
    r.setKeyPattern(0, {QStringLiteral("VDM"), 3, 2});
    r.setKeyPattern(1, {QStringLiteral("RMC"), 0, 0});
    r.setKeyPair(0, {QStringLiteral("$"), QStringLiteral(",")});
    r.setKeyPair(1, {QStringLiteral("!"), QStringLiteral(",")});
    r.setLapLength(3);
    r.startRecord();
    r.processSentence(kVdm);
    r.processSentence(kRmc);
    QCOMPARE(runFor(r, c, 2), QString());
    // The rows follow the field order, pattern 0 and 1 and then pair 0 and 1, not the order in
    // which the sentences came. Lap and second are padded to three places.
    QCOMPARE(runFor(r, c, 1), QStringLiteral("14:03:27,  1,  3,0,\"!AIVDM,1\",\r\n"
                                             "14:03:27,  1,  3,0,\"%1\",\r\n"
                                             "14:03:27,  1,  3,0,\"GPRMC\",\r\n"
                                             "14:03:27,  1,  3,0,\"AIVDM\",\r\n")
                                  .arg(kRmc.trimmed()));
    for (int kind = 0; kind < xKeywordRecord::FieldCount; ++kind)
        QCOMPARE(r.field(kind), QString());
    // Lap 2 ends with empty fields. It gives no row but still counts, hence the lap text 2.
    QCOMPARE(runFor(r, c, 3), QString());
    QCOMPARE(r.lapText(), QStringLiteral("2"));
}

void tst_xKeywordRecord::remarks_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("rows"); // the first row of laps 1, 2, 3
    // The remark of lap n is initial + (n - 1) * step. No lap length is set in this test, so a lap
    // has the default 60 seconds.
    QTest::newRow("defaults") << "0" << "1"
                              << QStringList{"14:03:27,  1, 60,0,", "14:03:27,  2, 60,1,", "14:03:27,  3, 60,2,"};
    QTest::newRow("initial-minus-100") << "-100" << "1"
                                       << QStringList{"14:03:27,  1, 60,-100,", "14:03:27,  2, 60,-99,",
                                                      "14:03:27,  3, 60,-98,"};
    // Both texts fit in 32 bits but their sum does not: 2147483647 + 2 * 2147483647 = 6442450941,
    // so the remark has to be worked out in 64 bits.
    QTest::newRow("beyond-32-bits") << "2147483647" << "2147483647"
                                    << QStringList{"14:03:27,  1, 60,2147483647,", "14:03:27,  2, 60,4294967294,",
                                                   "14:03:27,  3, 60,6442450941,"};
    QTest::newRow("below-32-bits") << "-2147483648" << "-2147483648"
                                   << QStringList{"14:03:27,  1, 60,-2147483648,", "14:03:27,  2, 60,-4294967296,",
                                                  "14:03:27,  3, 60,-6442450944,"};
    QTest::newRow("not-numbers-count-0") << "abc" << "" << QStringList{"14:03:27,  1, 60,0,", "14:03:27,  2, 60,0,",
                                                                       "14:03:27,  3, 60,0,"};
    // 2147483648 is one above the largest signed 32-bit value, so the initial counts as 0. The
    // step of 2 is still used: 0, 2, 4.
    QTest::newRow("too-large-counts-0") << "2147483648" << "2"
                                        << QStringList{"14:03:27,  1, 60,0,", "14:03:27,  2, 60,2,",
                                                       "14:03:27,  3, 60,4,"};
}

void tst_xKeywordRecord::remarks()
{
    QFETCH(QString, initial);
    QFETCH(QString, step);
    QFETCH(QStringList, rows);
    tClock c;
    xKeywordRecord r(c.clock());
    r.setKeyPattern(0, {QStringLiteral("VDM"), 0, 0});
    r.setInitialText(initial);
    r.setStepText(step);
    QCOMPARE(r.lapText(), QStringLiteral("0"));
    r.startRecord();
    for (int lap = 0; lap < 3; ++lap) {
        // Fed again for each lap: the end of a lap empties the field, and an empty field gives no
        // row to compare.
        r.processSentence(kVdm);
        const QString made = runFor(r, c, 60);
        QVERIFY2(made.startsWith(rows[lap]), qPrintable(made));
        QCOMPARE(r.lapText(), QString::number(lap + 1));
    }
}

void tst_xKeywordRecord::lapLengthOne()
{
    tClock c;
    xKeywordRecord r(c.clock());
    r.setKeyPattern(0, {QStringLiteral("VDM"), 0, 0});
    r.setLapLength(0); // kept within 1 to 60
    QCOMPARE(r.lapLength(), 1);
    r.startRecord();
    for (int second = 1; second <= 3; ++second) {
        r.processSentence(kVdm);
        // One line end means one row, for the one field set; with a lap length of 1 a lap ends at
        // each counted second.
        QCOMPARE(runFor(r, c, 1).count(QStringLiteral("\r\n")), 1);
        QCOMPARE(r.lapText(), QString::number(second));
    }
}

// However late a tick comes, it counts one second.
void tst_xKeywordRecord::oneSecondPerTick()
{
    tClock c;
    xKeywordRecord r(c.clock());
    r.startRecord();
    c.ms += 5000;
    xKeywordRecord::xTick t = r.handle_OneSecond();
    QVERIFY(t.m_Counted);
    QCOMPARE(t.m_ClockText, QStringLiteral("1/60"));
    // The late tick becomes the new starting point. The four seconds beyond the one it counted are
    // not made up by later ticks.
    QVERIFY(!r.handle_OneSecond().m_Counted);
    c.ms += 1000;
    t = r.handle_OneSecond();
    QCOMPARE(t.m_ClockText, QStringLiteral("2/60"));
}

// The log's clear resets the record: the stopwatch and its last second
// start again together, so nothing is counted until a second has passed.
void tst_xKeywordRecord::resetDuringARunCountsNoSecondAtOnce()
{
    tClock c;
    xKeywordRecord r(c.clock());
    r.setKeyPattern(1, {QStringLiteral("RMC"), 0, 0});
    r.startRecord();
    runFor(r, c, 37);
    // Half a second past second 37. Had the reset kept the old boundary, the next count would come
    // after 50 ticks instead of 100.
    c.ms += 500;
    r.processSentence(kRmc);
    QCOMPARE(r.resetRecord(), xKeywordRecord::headerRow());
    QVERIFY(r.isRunning());
    QCOMPARE(r.field(xKeywordRecord::Match_1), QString());
    QCOMPARE(r.lapText(), QStringLiteral("0"));
    // 99 ticks reach 990 ms, and the tick after the loop completes the 1000. The text 1/60 instead
    // of 38/60 shows that the seconds of the lap start again too.
    for (int i = 0; i < 99; ++i) {
        c.ms += 10;
        QVERIFY2(!r.handle_OneSecond().m_Counted, qPrintable(QString::number(i)));
    }
    c.ms += 10;
    QCOMPARE(r.handle_OneSecond().m_ClockText, QStringLiteral("1/60"));
}

// Stopped, the fields follow the sentences and nothing is counted; Start
// empties them, Stop keeps counters and fields.
void tst_xKeywordRecord::startAndStop()
{
    tClock c;
    xKeywordRecord r(c.clock());
    r.setKeyPattern(0, {QStringLiteral("VDM"), 0, 0});
    r.setKeyPair(0, {QStringLiteral("$"), QStringLiteral(",")});
    r.processSentence(kVdm);
    r.processSentence(kRmc);
    // The fields are filled, yet without startRecord two seconds pass and give no row.
    QCOMPARE(runFor(r, c, 2), QString());
    QVERIFY(!r.field(xKeywordRecord::Match_0).isEmpty());
    r.startRecord();
    QCOMPARE(r.field(xKeywordRecord::Match_0), QString());
    QCOMPARE(r.field(xKeywordRecord::Between_0), QString());
    // Set after the start, so the new length has to apply to the lap already running.
    r.setLapLength(2);
    r.processSentence(kVdm);
    QVERIFY(!runFor(r, c, 2).isEmpty());
    // The end of the lap has just emptied the field; it is filled again so that there is a text
    // for stopRecord to keep.
    r.processSentence(kVdm);
    runFor(r, c, 1);
    r.stopRecord();
    QVERIFY(!r.isRunning());
    // Far more than a second passes, so a tick that still counted after the stop would show.
    c.ms += 5000;
    QVERIFY(!r.handle_OneSecond().m_Counted);
    QCOMPARE(r.secondInLap(), 1);
    QCOMPARE(r.lapText(), QStringLiteral("1"));
    QCOMPARE(r.field(xKeywordRecord::Match_0), kVdm.trimmed());
}

// Recording the record's log in the datalogger app type: the file's block
// starts with the header row, then the rows of the laps that ended.
void tst_xKeywordRecord::recordingStartsWithTheHeader()
{
    tstLogDir dir;
    // The app type is shared by the whole process. It is put back before the first check, because
    // a failing QVERIFY returns from the function at once and would leave it changed.
    const auto previous = xZarnAppConfig::getAppType();
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_ZarnDataLogger);
    tClock c;
    const QDateTime now(QDate(2026, 3, 5), c.time);
    // The log reads now through a reference; now is declared first and so outlives the log. It has
    // the clock's time, which puts 140327 in the file name and in both markers.
    xTextLog log(nullptr, [&] { return now; });
    const QString path = log.setLogFileName(QLatin1String(xKeywordRecord::LogName));
    xZarnAppConfig::setAppType(previous);
    QVERIFY(path.endsWith(QStringLiteral("KeywordRecord_2026-03-05_140327.txt")));

    xKeywordRecord r(c.clock());
    r.setKeyPattern(0, {QStringLiteral("VDM"), 3, 2});
    r.setLapLength(1);
    // handleRecordStart is called on both sides of startRecording, yet the file must hold the
    // header row once, right behind the start marker.
    log.appendTheString(r.handleRecordStart(false));
    QCOMPARE(log.fileWriter().startRecording(path), xLogFileWriter::Ok);
    log.appendTheString(r.handleRecordStart(true));
    r.startRecord();
    r.processSentence(kVdm);
    log.appendTheString(runFor(r, c, 1));
    // Flushed before the recording stops, as the row of the lap has to stand ahead of the stop
    // marker.
    log.flush();
    QCOMPARE(log.fileWriter().stopRecording(), xLogFileWriter::Ok);

    QCOMPARE(tstLogDir::read(path), tstLogDir::startMarker("20260305_140327") +
                                        "    Time,Lap,Sec,Remark,MatchSentence,\r\n"
                                        "14:03:27,  1,  1,0,\"!AIVDM,1\",\r\n" +
                                        tstLogDir::stopMarker("20260305_140327"));
}

QTEST_GUILESS_MAIN(tst_xKeywordRecord)
#include "tst_xKeywordRecord.moc"
