/*
 * Checks the transmission schedule of an AtoN message: the CBR and AAR sentences written from it,
 * its limits, its key and names, and the conversion between slots and seconds. Two-element fields
 * hold the values for channels A and B. Intervals are stored in slots; with access scheme 1 the
 * AAR sentence gives them in seconds, while CBR keeps slots.
 */
#include "device/xAtoNMsgSchedule.h"
#include "tstSentence.h"

#include <QtTest>

// Lets a whole schedule be a column of a test table.
Q_DECLARE_METATYPE(xAtoNMsgSchedule)

using tstSentence::withChecksum;

namespace {

// The remaining fields keep their initial values, which the first sentence row shows: start 00:00,
// start slot -1, interval 0, access scheme 0.
xAtoNMsgSchedule schedule(uint32_t mmsi, int8_t msgId, uint8_t index)
{
    xAtoNMsgSchedule s;
    s.m_MMSI = mmsi;
    s.m_MsgId = msgId;
    s.m_MsgIdIndex = index;
    return s;
}

} // namespace

class tst_xAtoNMsgSchedule : public QObject
{
    Q_OBJECT
private slots:
    void sentences_data();
    void sentences();
    void validity_data();
    void validity();
    void keysAndNames_data();
    void keysAndNames();
    void ratdmaIntervals_data();
    void ratdmaIntervals();
};

void tst_xAtoNMsgSchedule::sentences_data()
{
    // The sentences are generated while the table is filled; the test itself only compares text.
    QTest::addColumn<QByteArray>("sentence");
    QTest::addColumn<QByteArray>("expected");

    const xAtoNMsgSchedule fresh = schedule(123, 21, 0);
    QTest::newRow("default-timing-no-start-slot") << QByteArray::fromStdString(fresh.gen_CBR('R'))
                                                  << withChecksum("$AICBR,000000123,21,0,00,00,-1,0,0,00,00,-1,0,R");

    xAtoNMsgSchedule fatdma = schedule(992111001, 6, 2);
    fatdma.m_StartHour = {7, 23};
    fatdma.m_StartMinute = {5, 59};
    fatdma.m_StartSlot = {12, 2249};
    fatdma.m_SlotInterval = {4500, 3240000};
    // Start slots are padded to four digits, 12 as 0012, and the MMSI to nine, while intervals are
    // written as they are.
    QTest::newRow("fatdma-cbr") << QByteArray::fromStdString(fatdma.gen_CBR('C'))
                                << withChecksum("$AICBR,992111001,06,2,07,05,0012,4500,0,23,59,2249,3240000,C");
    QTest::newRow("fatdma-aar-intervals-in-slots") << QByteArray::fromStdString(fatdma.gen_AAR('C'))
                                                   << withChecksum("$AIAAR,992111001,06,2,07,05,0012,4500,0,23,59,2249,"
                                                                   "3240000,C");
    xAtoNMsgSchedule outOfRange = fatdma;
    // Just outside the range -1 to 2249 on either side. Only the slot fields become empty; the
    // rest of the sentence is still written.
    outOfRange.m_StartSlot = {2250, -2};
    QTest::newRow("start-slot-out-of-range-empty") << QByteArray::fromStdString(outOfRange.gen_CBR('R'))
                                                   << withChecksum("$AICBR,992111001,06,2,07,05,,4500,0,23,59,,3240000,R");

    // 3375 slots are 90 seconds: multiplied before the division, not truncated to whole minutes.
    xAtoNMsgSchedule onPosition = schedule(992111001, 21, 0);
    onPosition.m_AccessScheme = 1;
    // A minute has 2250 slots: 3375 * 60 / 2250 is 90, whereas dividing first would give 1 minute
    // and so 60 seconds.
    onPosition.m_SlotInterval = {3375, 0};
    QTest::newRow("ratdma-cbr-in-slots") << QByteArray::fromStdString(onPosition.gen_CBR('C'))
                                         << withChecksum("$AICBR,992111001,21,0,00,00,-1,3375,1,00,00,-1,0,C");
    // The same schedule has index 0 in CBR and 1 in AAR. The shift belongs to message 21: message
    // 8 below keeps index 0.
    QTest::newRow("ratdma-aar-in-seconds-msg21-index-from-1")
        << QByteArray::fromStdString(onPosition.gen_AAR('C'))
        << withChecksum("$AIAAR,992111001,21,1,00,00,-1,90,1,00,00,-1,0,C");
    xAtoNMsgSchedule negative = onPosition;
    negative.m_MsgId = 8;
    // A negative interval is no slot count and is not converted, while 2250 on channel B becomes
    // 60.
    negative.m_SlotInterval = {-5, 2250};
    QTest::newRow("ratdma-aar-negative-interval-as-stored") << QByteArray::fromStdString(negative.gen_AAR('R'))
                                                            << withChecksum("$AIAAR,992111001,08,0,00,00,-1,-5,1,00,00,"
                                                                            "-1,60,R");
}

void tst_xAtoNMsgSchedule::sentences()
{
    QFETCH(QByteArray, sentence);
    QFETCH(QByteArray, expected);
    QCOMPARE(sentence, expected);
}

void tst_xAtoNMsgSchedule::validity_data()
{
    QTest::addColumn<xAtoNMsgSchedule>("schedule");
    QTest::addColumn<bool>("valid");

    // MMSI, message id and index already sit at their upper limits, so each failing row fails
    // through its one change.
    const xAtoNMsgSchedule base = schedule(999999999, 27, 7);
    // Changes a copy, so the rows do not affect each other.
    auto with = [&](auto change) {
        xAtoNMsgSchedule s = base;
        change(s);
        return s;
    };
    QTest::newRow("limits-pass") << with([](xAtoNMsgSchedule& s) {
        s.m_AccessScheme = 1;
        s.m_StartHour = {24, 24};
        s.m_StartMinute = {60, 60};
        s.m_StartSlot = {2249, -1};
        s.m_SlotInterval = {3240000, -1};
    }) << true;
    // A schedule that passes isValid() can therefore still hold a negative message id.
    QTest::newRow("negative-message-id-passes") << with([](xAtoNMsgSchedule& s) { s.m_MsgId = -1; }) << true;
    QTest::newRow("mmsi-ten-digits") << with([](xAtoNMsgSchedule& s) { s.m_MMSI = 1000000000; }) << false;
    QTest::newRow("message-28") << with([](xAtoNMsgSchedule& s) { s.m_MsgId = 28; }) << false;
    QTest::newRow("index-8") << with([](xAtoNMsgSchedule& s) { s.m_MsgIdIndex = 8; }) << false;
    QTest::newRow("access-scheme-2") << with([](xAtoNMsgSchedule& s) { s.m_AccessScheme = 2; }) << false;
    QTest::newRow("hour-25-on-b") << with([](xAtoNMsgSchedule& s) { s.m_StartHour[1] = 25; }) << false;
    QTest::newRow("minute-61") << with([](xAtoNMsgSchedule& s) { s.m_StartMinute[0] = 61; }) << false;
    QTest::newRow("start-slot-2250") << with([](xAtoNMsgSchedule& s) { s.m_StartSlot[0] = 2250; }) << false;
    // With access scheme 1 the start slot may be one higher: 2250 passes and 2251 fails, while
    // with scheme 0 already 2250 fails.
    QTest::newRow("ratdma-start-slot-2250") << with([](xAtoNMsgSchedule& s) {
        s.m_AccessScheme = 1;
        s.m_StartSlot = {2250, 2250};
    }) << true;
    QTest::newRow("ratdma-start-slot-2251") << with([](xAtoNMsgSchedule& s) {
        s.m_AccessScheme = 1;
        s.m_StartSlot[1] = 2251;
    }) << false;
    // 2250 slots times 1440 minutes is 3240000, a whole day; this is one slot more.
    QTest::newRow("interval-beyond-a-day") << with([](xAtoNMsgSchedule& s) { s.m_SlotInterval[1] = 3240001; })
                                           << false;
}

void tst_xAtoNMsgSchedule::validity()
{
    QFETCH(xAtoNMsgSchedule, schedule);
    QFETCH(bool, valid);
    QCOMPARE(schedule.isValid(), valid);
}

void tst_xAtoNMsgSchedule::keysAndNames_data()
{
    QTest::addColumn<int>("msgId");
    QTest::addColumn<int>("index");
    // Nine digits of MMSI, two of message id, then the index. The fixed widths keep the keys of
    // different schedules apart and equally long.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::newRow("on-position") << 21 << 0 << "000000123_21_0" << "On Pos"
                                 << "on-position message 21 transmission schedule.";
    QTest::newRow("off-position-21") << 21 << 1 << "000000123_21_1" << "Off Pos"
                                     << "off-position message 21 transmission schedule.";
    QTest::newRow("abm-binary-two-digit-id") << 6 << 1 << "000000123_06_1" << "ABM Binary Msg"
                                             << "Scheduling setting for NMEA 0183 ABM AIS Msg 6.";
    QTest::newRow("off-position-14") << 14 << 2 << "000000123_14_2" << "Off position" << "off-position alarm message";
    QTest::newRow("chaining") << 0 << 0 << "000000123_00_0" << "Chaining"
                              << "chaining messages or MEB single transmissions.";
    // A message without a name of its own gets a general one, and its description is built from
    // the two numbers.
    QTest::newRow("unknown-message") << 5 << 0 << "000000123_05_0" << "Msg" << "Message ID 5, Message ID Index 0";
}

void tst_xAtoNMsgSchedule::keysAndNames()
{
    QFETCH(int, msgId);
    QFETCH(int, index);
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, description);
    const xAtoNMsgSchedule s = schedule(123, int8_t(msgId), uint8_t(index));
    QCOMPARE(QString::fromStdString(s.getKey()), key);
    QCOMPARE(QString::fromStdString(s.getMsgScheduleName()), name);
    QCOMPARE(QString::fromStdString(xAtoNMsgSchedule::getMsgDescription(msgId, index)), description);
}

void tst_xAtoNMsgSchedule::ratdmaIntervals_data()
{
    QTest::addColumn<int>("slotCount");
    QTest::addColumn<int>("seconds");
    QTest::newRow("one-minute") << 2250 << 60;
    QTest::newRow("ninety-seconds") << 3375 << 90;
    // To the nearest second: an interval is never written as 0 (none).
    QTest::newRow("below-one-second") << 37 << 1;
    // 1687 * 60 / 2250 is 44.99, so this row also needs rounding.
    QTest::newRow("odd-seconds") << 1687 << 45;
    QTest::newRow("a-day") << 3240000 << 86400;
}

void tst_xAtoNMsgSchedule::ratdmaIntervals()
{
    QFETCH(int, slotCount);
    QFETCH(int, seconds);
    QCOMPARE(xAtoNMsgSchedule::slotsToSeconds(slotCount), seconds);
    // What is read back as seconds is programmed back as the same seconds.
    QCOMPARE(xAtoNMsgSchedule::slotsToSeconds(xAtoNMsgSchedule::secondsToSlots(seconds)), seconds);
}

QTEST_APPLESS_MAIN(tst_xAtoNMsgSchedule)
#include "tst_xAtoNMsgSchedule.moc"
