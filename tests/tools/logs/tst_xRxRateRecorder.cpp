/*
 * Drives a recorder of received messages per channel with a clock moved by hand, so that hours of
 * recording pass without waiting. The tests feed packets, advance the clock and call
 * handle_OneSecond, which counts the whole seconds passed since the start, closes laps and returns
 * the rows to write. Expected counts come from a ratio in messages per second, kept as hundredths,
 * times the seconds, cut to a whole number. Total counts run over the whole recording, lap counts
 * restart with each lap, and startRecord has to come before seconds are counted.
 */
#include "tools/logs/xRxRateRecorder.h"

#include <QtTest>

#include <memory>

namespace {

// A clock the test moves by hand; rows are stamped 12:00:00.
struct ManualClock
{
    // Shared with the function objects that clock() hands out, so advance() is seen by a recorder
    // built earlier. A plain member captured by value would leave the recorder's time frozen.
    std::shared_ptr<int64_t> ms = std::make_shared<int64_t>(1000000);
    xRxRateRecorder::Clock clock() const
    {
        auto now = ms;
        // Two separate sources: the milliseconds measure elapsed time, the time of day is just
        // printed. Keeping the latter fixed makes whole rows comparable as text.
        return {[now] { return *now; }, [] { return QTime(12, 0, 0); }};
    }
    void advance(int64_t by) { *ms += by; }
};

// The packet is marked as received and carries the given number as its message index, which
// countingRules uses to tell packets apart in its filter.
xData_AisMsgPacket rx(char channel, uint32_t mmsi = 1)
{
    xData_AisMsgPacket p;
    p.m_Channel = channel;
    p.m_MsgIndex = int32_t(mmsi);
    p.setRxMsg();
    return p;
}

void receive(xRxRateRecorder& r, char channel, int n)
{
    for (int i = 0; i < n; ++i)
        r.handleRxAisMsgLog(rx(channel));
}

// Ticks every 10 ms for the given seconds; returns the lap rows written.
QStringList run(xRxRateRecorder& r, ManualClock& c, int seconds)
{
    QStringList rows;
    for (int i = 0; i < seconds * 100; ++i) {
        c.advance(10);
        const xRxRateRecorder::Tick t = r.handle_OneSecond();
        if (!t.m_LapRow.isEmpty())
            rows << t.m_LapRow;
    }
    return rows;
}

} // namespace

class tst_xRxRateRecorder : public QObject
{
    Q_OBJECT
private slots:
    void ratio_data();
    void ratio();
    void ratioInput_data();
    void ratioInput();
    void header_data();
    void header();
    void lapRowAndResult();
    void remarkByLap_data();
    void remarkByLap();
    void remarkTermsApplyAtNextRefresh();
    void expectedZeroShowsDashes();
    void stopMidLapWritesNoRow();
    void lapLengthLowered();
    void lateTickCountsEverySecondThatPassed();
    void lateTickEqualsEverySecondTicked_data();
    void lateTickEqualsEverySecondTicked();
    void durationPastADay();
    void countingRules();
    void resultKeepsPreviousRunDuringFirstSecond();
};

void tst_xRxRateRecorder::ratio_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lap");
    QTest::addColumn<int>("ratioX100");
    QTest::addColumn<QString>("perLap");

    // 375 hundredths x 60 s / 100 = 225 messages per lap.
    QTest::newRow("defaults") << "3.75" << 60 << 375 << "225 Msg/per_lap";
    // The decimal as typed: 0.29 is 29 hundredths, though 0.29 x 100 is just
    // below 29 in floating point.
    QTest::newRow("0.29-is-29") << "0.29" << 60 << 29 << "17 Msg/per_lap";
    QTest::newRow("0.57-is-57") << "0.57" << 60 << 57 << "34 Msg/per_lap";
    QTest::newRow("one-decimal") << "2.5" << 60 << 250 << "150 Msg/per_lap";
    QTest::newRow("no-whole-part") << ".5" << 2 << 50 << "1 Msg/per_lap";
    // The third decimal is dropped, not rounded: 123 x 60 / 100 = 73.8, shown as 73.
    QTest::newRow("past-the-second-decimal-cut") << "1.239" << 60 << 123 << "73 Msg/per_lap";
    // 10 x 5 / 100 = 0.5 is cut to 0, so a valid ratio can still expect nothing.
    // expectedZeroShowsDashes covers what the rows then show.
    QTest::newRow("0.1-over-5s-expects-0") << "0.1" << 5 << 10 << "0 Msg/per_lap";
    QTest::newRow("highest") << "37.5" << 60 << 3750 << "2250 Msg/per_lap";
    QTest::newRow("not-a-number") << "abc" << 60 << 0 << "0 Msg/per_lap";
    QTest::newRow("empty") << "" << 60 << 0 << "0 Msg/per_lap";
    // The lap length is held within 1 to 60 seconds, so 600 gives the 60 messages of a full minute
    // and 0 gives those of one second.
    QTest::newRow("lap-clamped-to-60") << "1" << 600 << 100 << "60 Msg/per_lap";
    QTest::newRow("lap-clamped-to-1") << "1" << 0 << 100 << "1 Msg/per_lap";
}

void tst_xRxRateRecorder::ratio()
{
    QFETCH(QString, text);
    QFETCH(int, lap);
    QFETCH(int, ratioX100);
    QFETCH(QString, perLap);
    ManualClock c;
    xRxRateRecorder r(c.clock());
    r.setRatioText(text);
    r.setLapLength(lap);
    QCOMPARE(r.ratioX100(), ratioX100);
    QCOMPARE(r.msgPerLapText(), perLap);
}

void tst_xRxRateRecorder::ratioInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("input"); // xRxRateRecorder::RatioInput
    // Kept as int so that the test data needs no meta type for the enum.
    const int invalid = int(xRxRateRecorder::RatioInput::Invalid);
    const int intermediate = int(xRxRateRecorder::RatioInput::Intermediate);
    const int acceptable = int(xRxRateRecorder::RatioInput::Acceptable);
    QTest::newRow("lowest") << "0.1" << acceptable;
    QTest::newRow("highest") << "37.5" << acceptable;
    QTest::newRow("two-decimals") << "0.29" << acceptable;
    QTest::newRow("no-whole-part") << ".5" << acceptable;
    // Out of range is Intermediate and not Invalid, as are the empty text and the lone point:
    // further editing can still make them acceptable. Invalid is for text of the wrong form, such
    // as a third decimal or a sign.
    QTest::newRow("below") << "0.09" << intermediate;
    QTest::newRow("above") << "37.51" << intermediate;
    QTest::newRow("empty") << "" << intermediate;
    QTest::newRow("point-alone") << "." << intermediate;
    QTest::newRow("comma") << "0,29" << invalid;
    QTest::newRow("three-decimals") << "1.234" << invalid;
    QTest::newRow("three-whole-digits") << "100" << invalid;
    QTest::newRow("sign") << "-1" << invalid;
    QTest::newRow("exponent") << "1e1" << invalid;
    QTest::newRow("blank") << " 1" << invalid;
}

// What the ratio field takes, in any locale: exactly what setRatioText
// reads as shown.
void tst_xRxRateRecorder::ratioInput()
{
    QFETCH(QString, text);
    QFETCH(int, input);
    QCOMPARE(int(xRxRateRecorder::ratioInput(text)), input);
}

void tst_xRxRateRecorder::header_data()
{
    // A ticked channel adds two columns, its count before Count and its ratio after it, so both
    // groups keep the order A, B, G, H.
    QTest::addColumn<QList<bool>>("ticked"); // A, B, G, H
    QTest::addColumn<QString>("row");

    QTest::newRow("default-A-and-B") << QList<bool>{true, true, false, false}
                                     << "    Time,Lap,Sec,Ch A,Ch B,Count,RatioA,RatioB,Remark,\r\n";
    QTest::newRow("all-four") << QList<bool>{true, true, true, true}
                              << "    Time,Lap,Sec,Ch A,Ch B,Ch G,Ch H,Count,RatioA,RatioB,RatioG,RatioH,Remark,\r\n";
    QTest::newRow("only-H") << QList<bool>{false, false, false, true} << "    Time,Lap,Sec,Ch H,Count,RatioH,Remark,\r\n";
}

void tst_xRxRateRecorder::header()
{
    QFETCH(QList<bool>, ticked);
    QFETCH(QString, row);
    ManualClock c;
    xRxRateRecorder r(c.clock());
    // Sets the unticked channels too, because A and B are on in a new recorder and "only-H" has to
    // switch them off.
    for (int i = 0; i < ticked.size(); ++i)
        r.setChannelTicked(i, ticked[i]);
    QCOMPARE(r.headerRow(), row);
}

void tst_xRxRateRecorder::lapRowAndResult()
{
    ManualClock c;
    xRxRateRecorder r(c.clock());
    receive(r, 'A', 5); // before Start: counted, then cleared by Start
    r.startRecord();
    QVERIFY(r.isRecording());
    QCOMPARE(r.durationText(), QString("00:00:00"));
    QCOMPARE(r.lapProgressText(), QString());
    // G is received but not ticked: it is missing from the rows below, yet countText(2) still
    // reports its 3 messages.
    receive(r, 'A', 220);
    receive(r, 'B', 215);
    receive(r, 'G', 3);
    QCOMPARE(run(r, c, 58), QStringList());
    c.advance(1000);
    // The running row measures against the full lap even at second 59: 220 / 225 = 97.78 %. It has
    // no line end, unlike the finished lap row.
    QCOMPARE(r.handle_OneSecond().m_RunningRow, QString("12:00:00,  1, 60, 220, 215,  225, 97.78, 95.56,0,"));
    QCOMPARE(r.lapProgressText(), QString("59/60"));
    QCOMPARE(r.countText(0), QString("220/221")); // 3.75 x 59 s
    QCOMPARE(r.countText(2), QString("3/221"));
    // The divisor is the expected count already cut to a whole number: 3.75 x 59 = 221.25 becomes
    // 221, and 215 / 221 = 97.29 %. Dividing by 221.25 would give 97.18.
    QCOMPARE(r.ratioText(1), QString("97.29"));
    const QStringList rows = run(r, c, 1);
    QCOMPARE(rows, QStringList{"12:00:00,  1, 60, 220, 215,  225, 97.78, 95.56,0,\r\n"});
    QCOMPARE(r.lapNo(), 2);
    // Ending the lap clears the lap count but leaves the total.
    QCOMPARE(r.lapRxCount(0), 0ull);
    QCOMPARE(r.rxCount(0), 220ull);
    QCOMPARE(r.durationText(), QString("00:01:00"));
    QCOMPARE(r.completedLapsText(), QString("1"));
}

void tst_xRxRateRecorder::remarkByLap_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("rowRemarks"); // of laps 1, 2 and 3
    QTest::addColumn<QString>("after");          // once three laps are done

    // A lap's remark is initial + step x laps completed before it. With 10 and -3, laps 1 to 3
    // show 10, 7 and 4, and the text after them is already lap 4's, 1.
    QTest::newRow("defaults-0-plus-1") << "0" << "1" << QStringList{"0", "1", "2"} << "3";
    QTest::newRow("negative-step") << "10" << "-3" << QStringList{"10", "7", "4"} << "1";
    // 2147483647 x 4 = 8589934588, so the terms have to be multiplied and added in 64 bits.
    QTest::newRow("past-32-bits") << "2147483647" << "2147483647"
                                  << QStringList{"2147483647", "4294967294", "6442450941"} << "8589934588";
    QTest::newRow("not-numbers-count-0") << "x" << "" << QStringList{"0", "0", "0"} << "0";
}

void tst_xRxRateRecorder::remarkByLap()
{
    QFETCH(QString, initial);
    QFETCH(QString, step);
    QFETCH(QStringList, rowRemarks);
    QFETCH(QString, after);
    ManualClock c;
    xRxRateRecorder r(c.clock());
    r.setLapLength(2);
    r.setRemarkTerms(initial, step);
    r.startRecord();
    QStringList got;
    const QStringList rows = run(r, c, 6);
    for (int lap = 0; lap < rows.size(); ++lap) {
        QVERIFY(rows[lap].startsWith(QString("12:00:00,  %1,  2,").arg(lap + 1)));
        // Rows end in a comma and a line end, so the last section is the line end and the remark
        // is the second from the back.
        got << rows[lap].section(',', -2, -2);
    }
    QCOMPARE(got, rowRemarks);
    QCOMPARE(r.remarkText(), after);
    QCOMPARE(r.completedLapsText(), QString("3"));
}

void tst_xRxRateRecorder::remarkTermsApplyAtNextRefresh()
{
    ManualClock c;
    xRxRateRecorder r(c.clock());
    r.setLapLength(2);
    r.startRecord();
    run(r, c, 2);
    r.setRemarkTerms("100", "10");
    // Two laps of state meet here: the remark for lap 2 was fixed when lap 1 ended, so new terms
    // leave it at 1. Once lap 2 ends they apply to all completed laps, 100 + 10 x 2 = 120.
    QCOMPARE(r.remarkText(), QString("1"));
    // value(0) gives an empty string if no row was written, so the comparison fails instead of the
    // index running out of range.
    QCOMPARE(run(r, c, 2).value(0).section(',', -2, -2), QString("1"));
    QCOMPARE(r.remarkText(), QString("120"));
}

void tst_xRxRateRecorder::expectedZeroShowsDashes()
{
    ManualClock c;
    xRxRateRecorder r(c.clock());
    r.setRatioText("0.1");
    r.setLapLength(5);
    r.startRecord();
    receive(r, 'A', 2);
    const QStringList rows = run(r, c, 5);
    // With 0 expected there is nothing to divide by, so the ratio is dashes, even for B, which
    // received nothing.
    QCOMPARE(rows, QStringList{"12:00:00,  1,  5,   2,   0,    0,    --,    --,0,\r\n"});
    QCOMPARE(r.countText(0), QString("2/0")); // 0.1 a second for 5 s
    QCOMPARE(r.ratioText(0), QString("--"));
    // After 10 s the total expects 10 x 10 / 100 = 1, so 2 messages are 200 %. The result text
    // covers the whole recording, not the lap.
    run(r, c, 5);
    QCOMPARE(r.countText(0), QString("2/1"));
    QCOMPARE(r.ratioText(0), QString("200.00"));
}

void tst_xRxRateRecorder::stopMidLapWritesNoRow()
{
    ManualClock c;
    xRxRateRecorder r(c.clock());
    r.setLapLength(10);
    r.startRecord();
    run(r, c, 7);
    r.stopRecord();
    QVERIFY(!r.isRecording());
    // Start again: lap 1, counters 0.
    receive(r, 'A', 4);
    r.startRecord();
    QCOMPARE(r.lapNo(), 1);
    QCOMPARE(r.lapSecond(), 0);
    QCOMPARE(r.lapRxCount(0), 0ull);
    // Nine seconds without a row prove that the new lap began at 0. Had the 7 seconds of the
    // stopped run been kept, a row would come after three.
    QCOMPARE(run(r, c, 9), QStringList());
    QCOMPARE(run(r, c, 1).size(), 1);
}

void tst_xRxRateRecorder::lapLengthLowered()
{
    ManualClock c;
    xRxRateRecorder r(c.clock());
    r.startRecord();
    run(r, c, 20);
    r.setLapLength(10);
    const QStringList rows = run(r, c, 1);
    QCOMPARE(rows.size(), 1);
    // The row shows the lowered length 10, though the lap lasted 21 seconds: a lap already past
    // its new length ends at the next counted second.
    QVERIFY(rows[0].startsWith("12:00:00,  1, 10,"));
    QCOMPARE(r.lapProgressText(), QString("21/10"));
    QCOMPARE(r.lapSecond(), 0);
}

// A lap lasts its length in time however late the ticks come: a tick late
// by several seconds counts every second that passed (ending the lap, and
// more than one, on the way), so a channel receiving exactly at the ratio
// shows 100 % after the window was blocked.
void tst_xRxRateRecorder::lateTickCountsEverySecondThatPassed()
{
    ManualClock c;
    xRxRateRecorder r(c.clock());
    r.setRatioText("1");
    r.setLapLength(10);
    r.startRecord();
    // One millisecond short of a second must not count. The same clock value asked twice must not
    // count twice either, which the third tick checks.
    c.advance(999);
    QVERIFY(!r.handle_OneSecond().m_Counted);
    c.advance(1);
    QVERIFY(r.handle_OneSecond().m_Counted);
    QVERIFY(!r.handle_OneSecond().m_Counted); // the same second again
    QCOMPARE(r.lapSecond(), 1);
    // One packet a second on A; the window blocked for 6 s of it.
    receive(r, 'A', 4);
    QCOMPARE(run(r, c, 3), QStringList());
    receive(r, 'A', 6);
    // Second 4 plus 6 s is exactly the lap end at 10, and the 10 packets on A match the 10
    // expected.
    c.advance(6000);
    const xRxRateRecorder::Tick late = r.handle_OneSecond();
    QCOMPARE(late.m_LapRow, QString("12:00:00,  1, 10,  10,   0,   10,100.00,  0.00,0,\r\n"));
    QCOMPARE(r.lapSecond(), 0);
    QCOMPARE(r.durationText(), QString("00:00:10"));
    QCOMPARE(r.ratioText(0), QString("100.00"));
    // A delay of two laps and a bit: two rows, the lap counting on.
    c.advance(23000);
    const xRxRateRecorder::Tick later = r.handle_OneSecond();
    // From second 10, 23 s more end laps at 20 and 30 and leave 3 s in lap 4. One tick returns
    // both rows joined in one string.
    QCOMPARE(later.m_LapRow.count(QStringLiteral("\r\n")), 2);
    QCOMPARE(r.lapSecond(), 3);
    QCOMPARE(r.lapNo(), 4);
}

void tst_xRxRateRecorder::lateTickEqualsEverySecondTicked_data()
{
    QTest::addColumn<int>("lap");
    QTest::addColumn<int>("before");  // seconds ticked one by one first
    QTest::addColumn<int>("loweredTo"); // lap length set then; 0: unchanged
    QTest::addColumn<int>("gap");     // then one tick this many seconds late
    QTest::newRow("within-the-lap") << 10 << 3 << 0 << 4;
    QTest::newRow("to-the-lap-end") << 10 << 3 << 0 << 7;
    QTest::newRow("one-past-the-lap-end") << 10 << 3 << 0 << 8;
    QTest::newRow("laps-and-a-bit") << 10 << 3 << 0 << 25;
    QTest::newRow("an-hour-of-minute-laps") << 60 << 0 << 0 << 3600;
    // Second 16 ends the lowered lap and 6 s remain for the next. Plain division of 15 + 7 by 10
    // would find two laps and 2 s.
    QTest::newRow("lap-lowered-below-the-second") << 20 << 15 << 10 << 7;
}

// A tick late by many seconds leaves what ticks every second would have
// left: the same lap rows, running row, lap and progress.
void tst_xRxRateRecorder::lateTickEqualsEverySecondTicked()
{
    QFETCH(int, lap);
    QFETCH(int, before);
    QFETCH(int, loweredTo);
    QFETCH(int, gap);
    struct Run
    {
        // Declared before the recorder because members are built in this order and the recorder
        // takes its clock from here. Each Run has its own time.
        ManualClock c;
        xRxRateRecorder r{c.clock()};
        QString rows;
        QString running;
    };
    Run each, late;
    for (Run* run : {&each, &late}) {
        run->r.setRatioText("1.5");
        run->r.setLapLength(lap);
        run->r.startRecord();
        for (int i = 0; i < before; ++i) {
            receive(run->r, 'A', 2);
            run->c.advance(1000);
            run->rows += run->r.handle_OneSecond().m_LapRow;
        }
        if (loweredTo)
            run->r.setLapLength(loweredTo);
        // Received after the last common tick, so in both runs these belong to the lap that is
        // open when the gap begins.
        receive(run->r, 'B', 3);
    }
    for (int i = 0; i < gap; ++i) {
        each.c.advance(1000);
        const xRxRateRecorder::Tick t = each.r.handle_OneSecond();
        each.rows += t.m_LapRow;
        each.running = t.m_RunningRow;
    }
    late.c.advance(gap * 1000LL);
    const xRxRateRecorder::Tick t = late.r.handle_OneSecond();
    late.rows += t.m_LapRow;
    late.running = t.m_RunningRow;
    QCOMPARE(late.rows, each.rows);
    QCOMPARE(late.running, each.running);
    QCOMPARE(late.r.lapNo(), each.r.lapNo());
    QCOMPARE(late.r.lapSecond(), each.r.lapSecond());
    QCOMPARE(late.r.lapProgressText(), each.r.lapProgressText());
    QCOMPARE(late.r.remarkText(), each.r.remarkText());
}

void tst_xRxRateRecorder::durationPastADay()
{
    ManualClock c;
    xRxRateRecorder r(c.clock());
    r.setRatioText("1");
    r.startRecord();
    // 93784 s and 10 ms: the odd milliseconds must not show up as a second, now or after the 30
    // days added below.
    c.advance((26 * 3600 + 3 * 60 + 4) * 1000LL + 10);
    r.handle_OneSecond();
    QCOMPARE(r.durationText(), QString("1 02:03:04"));
    QCOMPARE(r.countText(1), QString("0/93784"));
    // 37.5 a second for 30 days more: an expected count past 32-bit products.
    r.setRatioText("37.5");
    // The LL keeps the product out of int, which 2592000000 ms would overflow. The new ratio is
    // applied to the whole duration: 2685784 s x 3750 / 100 = 100716900.
    c.advance(30LL * 86400 * 1000);
    r.handle_OneSecond();
    QCOMPARE(r.durationText(), QString("31 02:03:04"));
    QCOMPARE(r.countText(1), QString("0/100716900"));
}

void tst_xRxRateRecorder::countingRules()
{
    ManualClock c;
    xRxRateRecorder r(c.clock());
    // The filter returns true for packets to count. startRecord is not called in this test, so
    // counting does not depend on recording.
    r.setFilter([](const xData_AisMsgPacket& p) { return p.m_MsgIndex != 99; });
    r.handleRxAisMsgLog(rx(char(xData_AisMsgPacket::defChannel)));
    r.handleRxAisMsgLog(rx('C'));
    r.handleRxAisMsgLog(rx('A', 99)); // refused by the filter
    r.handleRxAisMsgLog(rx('H'));
    r.handleRxAisMsgLog(rx('G'));
    r.handleRxAisMsgLog(rx('G'));
    // The extra parentheses are needed because the preprocessor would split the braced lists at
    // their commas.
    QCOMPARE((QList<qulonglong>{r.rxCount(0), r.rxCount(1), r.rxCount(2), r.rxCount(3)}),
             (QList<qulonglong>{0, 0, 2, 1}));
    QCOMPARE(r.lapRxCount(2), 2ull);
    r.resetRecord();
    QCOMPARE(r.rxCount(2) + r.rxCount(3) + r.lapRxCount(2), 0ull);
}

void tst_xRxRateRecorder::resultKeepsPreviousRunDuringFirstSecond()
{
    ManualClock c;
    xRxRateRecorder r(c.clock());
    r.startRecord();
    receive(r, 'A', 7);
    run(r, c, 2);
    // 3.75 x 2 s = 7.5, cut to 7.
    QCOMPARE(r.countText(0), QString("7/7"));
    r.stopRecord();
    r.startRecord();
    QCOMPARE(r.durationText(), QString("00:00:00"));
    // The duration restarts at once, but the result texts are renewed by a counted second. After
    // the first one the old 7 is gone and 3.75 is cut to 3.
    QCOMPARE(r.countText(0), QString("7/7"));
    run(r, c, 1);
    QCOMPARE(r.countText(0), QString("0/3"));
}

QTEST_APPLESS_MAIN(tst_xRxRateRecorder)
#include "tst_xRxRateRecorder.moc"
