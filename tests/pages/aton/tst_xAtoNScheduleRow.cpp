/*
 * Exercises one schedule row without any widget: user edits, owner calls and bus messages go in,
 * and the tests check the stored schedule, the view and the generated CBR sentence. Test data
 * spells edits as short strings that act() turns into method calls, while describe() flattens one
 * channel's view into a line to compare. Schedules live in a store shared by the whole program and
 * keyed by MMSI, message and index. Building a row writes defaults under its key, so a test that
 * needs a device schedule there builds the row first and stores afterwards.
 */
#include "core/xLinkEnd.h"
#include "pages/aton/xAtoNScheduleRow.h"

#include "tstAtoN.h"
#include "tstSentence.h"

#include "core/xMsg.h"
#include "device/xData_AtoN.h"

#include <QtTest>

namespace {

// The CBR strings below spell out the same number, so both have to change together.
constexpr uint32_t kMmsi = 201000001;

// One user action or owner call, as a test row spells it:
// tick:A, untick:B, scheme:1, time:A=23:59, slot:A=100, interval:B=5 (index),
// access:1 (updateDisp_AccessScheme), language, show (updateDisp).
void act(xAtoNScheduleRow& row, const QString& action)
{
    // "time:A=23:59" holds two colons: the verb ends at the first, and arg takes everything after
    // it, "A=23:59", so that value becomes "23:59".
    const QString verb = action.section(QLatin1Char(':'), 0, 0);
    const QString arg = action.section(QLatin1Char(':'), 1);
    // Anything that does not begin with B counts as channel 0, including the plain numbers of
    // scheme and access, which do not use ch.
    const int ch = arg.startsWith(QLatin1Char('B')) ? 1 : 0;
    const QString value = arg.section(QLatin1Char('='), 1);
    if (verb == QLatin1String("tick"))
        row.setChannelTicked(ch, true);
    else if (verb == QLatin1String("untick"))
        row.setChannelTicked(ch, false);
    else if (verb == QLatin1String("scheme"))
        row.selectAccessScheme(arg.toInt());
    else if (verb == QLatin1String("time"))
        row.setStartTime(ch, QTime::fromString(value, QStringLiteral("hh:mm")));
    else if (verb == QLatin1String("slot"))
        row.setStartSlot(ch, value.toInt());
    else if (verb == QLatin1String("interval"))
        row.selectInterval(ch, value.toInt());
    else if (verb == QLatin1String("access"))
        row.updateDisp_AccessScheme(arg.toInt());
    else if (verb == QLatin1String("language"))
        row.updateText();
    else if (verb == QLatin1String("show"))
        row.updateDisp();
    else
        QFAIL(qPrintable("unknown action " + action));
}

// What one channel's controls show.
QString describe(const xAtoNScheduleRow& row, int ch)
{
    const xAtoNScheduleRow::View& v = row.view();
    const xAtoNScheduleRow::Channel& c = v.channel[size_t(ch)];
    // A typical result is "on editable 23:59 slot 100 [-1..2249] every 4500", with " fixed" after
    // the slot number when the slot cannot be edited. The interval is the one of the selected list
    // item, which can differ from the stored number.
    return QStringLiteral("%1 %2 %3 slot %4%5 [%6..%7] every %8")
        .arg(c.ticked ? "on" : "off")
        .arg(c.enabled ? "editable" : "locked")
        .arg(c.shownTime().toString(QStringLiteral("hh:mm")))
        .arg(c.startSlot)
        .arg(c.startSlotEnabled ? "" : " fixed")
        .arg(c.startSlotMin)
        .arg(c.startSlotMax)
        .arg(v.interval(ch));
}

} // namespace

// QtTest pairs each test with the _data function of the same name and runs it once per data row.
class tst_xAtoNScheduleRow : public QObject
{
    Q_OBJECT
private slots:
    void userActionsStore_data();
    void userActionsStore();
    void storedScheduleShown_data();
    void storedScheduleShown();
    void intervalLists();
    void refusedScheduleIsNotStored_data();
    void refusedScheduleIsNotStored();
    void retargetAndSentence();
    void repliesRedisplay_data();
    void repliesRedisplay();
    void changeTrackingAndSignalLock();
};

// The schedules are CBR sentences without checksum: after MMSI, message and index come hour,
// minute, slot and interval of channel A, the access scheme, the same four fields for channel B,
// and a status letter. Slot -1 means the channel is not ticked. A ticked channel under scheme 1 is
// written with an empty slot field.
void tst_xAtoNScheduleRow::userActionsStore_data()
{
    // An empty string leaves the row with the defaults from its construction.
    QTest::addColumn<QString>("before"); // stored after construction, then shown
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("stored");

    // The expected strings end in C even where the schedule went in with R, so the last field says
    // nothing about the edits.
    const QString id = QStringLiteral("$AICBR,201000001,21,0,");
    QTest::newRow("construction-defaults") << QString() << QStringList() << id + "00,00,-1,375,0,00,00,-1,375,C";
    QTest::newRow("tick-fatdma-stores-0") << QString() << QStringList{"tick:A"} << id + "00,00,0000,375,0,00,00,-1,375,C";
    // Scheme 1 has its own interval list starting at 2250, so selecting it moves the interval of
    // the unticked channel too.
    QTest::newRow("tick-ratdma-stores-2250") << QString() << QStringList{"scheme:1", "tick:B"}
                                             << id + "00,00,-1,2250,1,00,00,,2250,C";
    QTest::newRow("untick-stores-minus-1") << QString() << QStringList{"tick:A", "slot:A=7", "untick:A"}
                                           << id + "00,00,-1,375,0,00,00,-1,375,C";
    // Neither slot 100 nor the intervals picked under scheme 0 survive the switch: both channels
    // fall to the first item of the new list, 2250, and the slot of the ticked channel is written
    // empty.
    QTest::newRow("scheme-switch-first-interval-and-slots")
        << QString() << QStringList{"tick:A", "slot:A=100", "interval:A=5", "interval:B=9", "scheme:1"}
        << id + "00,00,,2250,1,00,00,-1,2250,C";
    // The way back starts afresh as well: slot 0 and the first interval of scheme 0, 375.
    QTest::newRow("scheme-switch-back-to-fatdma") << QString() << QStringList{"tick:A", "scheme:1", "scheme:0"}
                                                  << id + "00,00,0000,375,0,00,00,-1,375,C";
    QTest::newRow("time-23-59") << QString() << QStringList{"tick:B", "time:B=23:59"}
                                << id + "00,00,-1,375,0,23,59,0000,375,C";
    // A slot beyond the range is moved to the nearest limit, not refused.
    QTest::newRow("slot-above-fatdma-range-held-at-2249") << QString() << QStringList{"tick:A", "slot:A=3000"}
                                                          << id + "00,00,2249,375,0,00,00,-1,375,C";
    // Forcing scheme 0 works like a switch by the user: both intervals drop to 375 and the ticked
    // channel gets slot 0, while the start times and the -1 of channel B stay.
    QTest::newRow("access-1-on-ratdma-forces-fatdma")
        << id + "05,06,2250,4500,1,07,08,-1,9000,R" << QStringList{"access:1"}
        << id + "05,06,0000,375,0,07,08,-1,375,C";
    // Only the spelling differs here: slot 2250 under scheme 1 comes out as an empty field.
    QTest::newRow("access-3-changes-nothing") << id + "05,06,2250,4500,1,07,08,-1,9000,R" << QStringList{"access:3"}
                                              << id + "05,06,,4500,1,07,08,-1,9000,C";
    // Scheme 0 is already set, so there is nothing to force. Hour 24, minute 60 and interval 3375
    // have no exact counterpart in the controls, so a write of the shown values would alter them.
    QTest::newRow("access-1-on-fatdma-writes-nothing") << id + "24,60,0100,3375,0,07,08,-1,9000,R"
                                                       << QStringList{"access:1"}
                                                       << id + "24,60,0100,3375,0,07,08,-1,9000,C";
    QTest::newRow("language-writes-nothing") << id + "24,00,2250,3375,1,23,60,-1,9000,R" << QStringList{"language"}
                                             << id + "24,00,,3375,1,23,60,-1,9000,C";
    // A QTime cannot hold hour 24, and the control shows 00:00 instead. An edit of another control
    // must therefore keep the stored time; just the interval moves, from 4500 to list item 6,
    // which is 6750.
    QTest::newRow("hour-24-survives-an-interval-edit")
        << id + "24,00,0100,4500,0,23,60,0200,4500,R" << QStringList{"interval:A=6"}
        << id + "24,00,0100,6750,0,23,60,0200,4500,C";
    QTest::newRow("hour-24-survives-a-tick-of-the-other-channel")
        << id + "24,00,0100,4500,0,23,60,-1,4500,R" << QStringList{"tick:B"}
        << id + "24,00,0100,4500,0,23,60,0000,4500,C";
    // Setting the time itself replaces 24,00, and on that channel alone: channel B keeps 23,60.
    QTest::newRow("own-time-edit-replaces-hour-24") << id + "24,00,0100,4500,0,23,60,0200,4500,R"
                                                    << QStringList{"time:A=01:02"}
                                                    << id + "01,02,0100,4500,0,23,60,0200,4500,C";
    // Not in the list: the next larger item is shown, and the device's
    // interval stays until the user picks one on that channel.
    QTest::newRow("interval-3375-kept-by-an-edit-of-the-other-channel")
        << id + "00,00,0100,3375,0,00,00,-1,375,R" << QStringList{"tick:B"} << id + "00,00,0100,3375,0,00,00,0000,375,C";
    // Item 5, 4500, is already the one shown for 3375. Picking it leaves the selection as it was,
    // yet it must count as an edit and be stored.
    QTest::newRow("interval-3375-replaced-by-the-shown-item-picked")
        << id + "00,00,0100,3375,0,00,00,-1,375,R" << QStringList{"interval:A=5"}
        << id + "00,00,0100,4500,0,00,00,-1,375,C";
}

void tst_xAtoNScheduleRow::userActionsStore()
{
    QFETCH(QString, before);
    QFETCH(QStringList, actions);
    QFETCH(QString, stored);
    xAtoNScheduleRow row(kMmsi, 21, 0);
    // The stored schedule replaces the defaults the constructor wrote under this key. Without
    // updateDisp() the edits would still start from the defaults in the view.
    if (!before.isEmpty()) {
        QVERIFY(tstAtoN::store(before));
        QVERIFY(row.updateDisp());
    }
    // QFAIL inside act() returns from act() alone, so an unknown verb fails the test while the
    // loop goes on with the next action.
    for (const QString& a : actions)
        act(row, a);
    QCOMPARE(tstAtoN::stored(kMmsi, 21, 0), stored);
}

void tst_xAtoNScheduleRow::storedScheduleShown_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("channelA");
    QTest::addColumn<int>("scheme");

    const QString id = QStringLiteral("$AICBR,201000001,21,0,");
    // Slot -1 unticks the channel and locks its controls, but the device's time and interval are
    // still shown.
    QTest::newRow("unscheduled") << id + "03,04,-1,4500,0,00,00,-1,375,R"
                                 << "off locked 03:04 slot -1 fixed [-1..2249] every 4500" << 0;
    QTest::newRow("fatdma-scheduled") << id + "23,59,0100,4500,0,00,00,-1,375,R"
                                      << "on editable 23:59 slot 100 [-1..2249] every 4500" << 0;
    QTest::newRow("interval-0-fatdma-10-seconds") << id + "00,00,0100,0,0,00,00,-1,375,R"
                                                  << "on editable 00:00 slot 100 [-1..2249] every 375" << 0;
    // Interval 0 falls to the first item, which under scheme 1 is 2250 instead of 375.
    QTest::newRow("interval-0-ratdma-1-minute") << id + "00,00,2250,0,1,00,00,-1,375,R"
                                                << "on editable 00:00 slot 2250 fixed [-1..2250] every 2250" << 1;
    // The list has no 400, so the next larger item is shown: 450 slots, or 12 seconds at 2250
    // slots a minute.
    QTest::newRow("interval-400-12-seconds") << id + "00,00,0100,400,0,00,00,-1,375,R"
                                             << "on editable 00:00 slot 100 [-1..2249] every 450" << 0;
    // The largest item: 24 hours of 60 minutes with 2250 slots each make 3240000.
    QTest::newRow("interval-24-hours") << id + "00,00,0100,3240000,0,00,00,-1,375,R"
                                       << "on editable 00:00 slot 100 [-1..2249] every 3240000" << 0;
    QTest::newRow("negative-interval-above-every-item-first") << id + "00,00,0100,-5,0,00,00,-1,375,R"
                                                              << "on editable 00:00 slot 100 [-1..2249] every 375" << 0;
    // Scheme 1 fixes the slot control and raises its maximum to 2250, but the stored 100 is shown
    // as it is.
    QTest::newRow("ratdma-slot-shown-fixed") << id + "00,00,0100,4500,1,00,00,-1,375,R"
                                             << "on editable 00:00 slot 100 fixed [-1..2250] every 4500" << 1;
    // The slot is raised to -1 for display, yet the channel stays ticked: a stored -5 does not
    // count as the -1 that marks an unscheduled channel.
    QTest::newRow("slot-below-range-held-at-minus-1") << id + "00,00,-5,4500,0,00,00,-1,375,R"
                                                      << "on editable 00:00 slot -1 [-1..2249] every 4500" << 0;
    QTest::newRow("hour-24-minute-60-shown-as-00-00") << id + "24,60,0100,4500,0,00,00,-1,375,R"
                                                      << "on editable 00:00 slot 100 [-1..2249] every 4500" << 0;
}

// updateDisp shows the store and never writes into it.
void tst_xAtoNScheduleRow::storedScheduleShown()
{
    QFETCH(QString, body);
    QFETCH(QString, channelA);
    QFETCH(int, scheme);
    xAtoNScheduleRow row(kMmsi, 21, 0);
    QVERIFY(tstAtoN::store(body));
    // A copy, so that it keeps the state before updateDisp() whatever happens to the store
    // afterwards.
    const auto before = xData_AtoN::scheduleDataList();
    int written = 0;
    // Counts the reports of changed data; a mere redisplay must not raise one.
    row.addDataChangedListener([&](bool) { ++written; });
    QVERIFY(row.updateDisp());
    QCOMPARE(describe(row, 0), channelA);
    QCOMPARE(row.view().scheme, scheme);
    QCOMPARE(written, 0);
    const auto after = xData_AtoN::scheduleDataList();
    QCOMPARE(after.size(), before.size());
    // Comparing the generated sentences covers the schedule fields of each entry, and at() throws
    // if a key has gone.
    for (const auto& entry : before)
        QCOMPARE(QString::fromStdString(after.at(entry.first).gen_CBR('C')), QString::fromStdString(entry.second.gen_CBR('C')));
    // A language change keeps every selection.
    const QString b = describe(row, 1);
    row.updateText();
    QCOMPARE(describe(row, 0), channelA);
    QCOMPARE(describe(row, 1), b);
}

// Intervals are counted in slots, 2250 to the minute, so 10 seconds are 375. The scheme 1 list
// begins at item 4 of the scheme 0 list, one minute, which fits its 23 - 4 = 19 items.
void tst_xAtoNScheduleRow::intervalLists()
{
    const std::vector<xAtoNText::ShownItem> fatdma = xAtoNScheduleRow::intervalItems(0);
    const std::vector<xAtoNText::ShownItem> ratdma = xAtoNScheduleRow::intervalItems(1);
    QCOMPARE(fatdma.size(), size_t(23));
    QCOMPARE(ratdma.size(), size_t(19));
    QCOMPARE(fatdma.front(), (xAtoNText::ShownItem{" 10 Sec.", 375}));
    QCOMPARE(fatdma[4], (xAtoNText::ShownItem{" 01 Min.", 2250}));
    QCOMPARE(ratdma.front(), fatdma[4]);
    QCOMPARE(ratdma.back(), (xAtoNText::ShownItem{" 24 Hour", 3240000}));
    // The rules' list of slot counts is the items' data, item for item.
    for (const int scheme : {0, 1}) {
        std::vector<int32_t> data;
        for (const xAtoNText::ShownItem& item : xAtoNScheduleRow::intervalItems(scheme))
            data.push_back(item.data);
        QCOMPARE(xAtoNScheduleRow::intervalSlots(scheme), data);
    }
}

void tst_xAtoNScheduleRow::refusedScheduleIsNotStored_data()
{
    // Unsigned, because 3000000000 does not fit a signed 32-bit number.
    QTest::addColumn<uint>("mmsi");
    QTest::addColumn<int>("msgId");
    // One more than 999999999, the largest MMSI of nine digits.
    QTest::newRow("ten-digit-mmsi") << 1000000000u << 21;
    QTest::newRow("mmsi-above-signed-range") << 3000000000u << 21;
    QTest::newRow("message-28") << 201000001u << 28;
    // 200 still fits uint8_t, so the cast in the test hands it on unchanged.
    QTest::newRow("message-200") << 201000001u << 200;
}

// Nothing is stored, no other key (the real station's among them) changes,
// and the row goes on working.
void tst_xAtoNScheduleRow::refusedScheduleIsNotStored()
{
    QFETCH(uint, mmsi);
    QFETCH(int, msgId);
    xLinkEnd::forgetUnit();
    // The real station gets a schedule of its own to show that a refused edit is not redirected to
    // it.
    xAtoNStationData real;
    real.m_MMSI = 201000009;
    real.m_StationType = xAtoNStationData::Type_Real;
    xData_AtoN::setRealStation(real);
    QVERIFY(tstAtoN::store("$AICBR,201000009,21,0,01,02,0003,4500,0,00,00,-1,375,R"));
    // Taken before the row is built, so that defaults written by the constructor would show up as
    // an extra entry.
    const auto before = xData_AtoN::scheduleDataList();
    xAtoNScheduleRow row(mmsi, uint8_t(msgId), 0);
    for (const char* a : {"tick:A", "scheme:1", "time:B=12:00", "access:1"})
        act(row, QString::fromLatin1(a));
    QCOMPARE(xData_AtoN::scheduleDataList().size(), before.size());
    QCOMPARE(tstAtoN::stored(201000009, 21, 0), QStringLiteral("$AICBR,201000009,21,0,01,02,0003,4500,0,00,00,-1,375,C"));
    // There is no stored schedule to show, so updateDisp() returns false and the view keeps the
    // tick made by act().
    QVERIFY(!row.updateDisp());
    QCOMPARE(row.view().channel[0].ticked, true);
    QVERIFY(!row.getSentence('C').empty());
    xLinkEnd::forgetUnit();
}

void tst_xAtoNScheduleRow::retargetAndSentence()
{
    xAtoNScheduleRow row(0, 21, 1);
    QCOMPARE(row.objectName(), QStringLiteral("qwAtoNMsgSchedule_21_1"));
    QCOMPARE(row.view().nameText, QStringLiteral("Off Pos"));
    QVERIFY(!row.setMmsi(0)); // MMSI 0 on a row of MMSI 0: nothing

    // An MMSI with nothing stored: the view stays, the sentence is the default.
    act(row, "tick:A");
    // The result tells whether a schedule was shown, not whether the MMSI was taken: the row has
    // moved all the same.
    QVERIFY(!row.setMmsi(201000002));
    QCOMPARE(row.mmsi(), 201000002u);
    QVERIFY(row.view().channel[0].ticked);
    // Interval 0 here, against 375 in the view, shows that the sentence is not built from the
    // controls.
    QCOMPARE(QString::fromStdString(row.getSentence('C')),
             QString(tstSentence::withChecksum("$AICBR,201000002,21,1,00,00,-1,0,0,00,00,-1,0,C")));
    QCOMPARE(tstAtoN::stored(201000002, 21, 1), QString());
    // The next edit stores every shown value under the new MMSI.
    act(row, "time:A=10:30");
    // Slot 0 and interval 375 were carried over from the time under MMSI 0; just 10:30 was entered
    // after the move.
    QCOMPARE(tstAtoN::stored(201000002, 21, 1), QStringLiteral("$AICBR,201000002,21,1,10,30,0000,375,0,00,00,-1,375,C"));

    // A stored schedule is shown at once; MMSI 0 shows the row's own again.
    QVERIFY(tstAtoN::store("$AICBR,201000003,21,1,05,05,-1,4500,0,06,06,0009,9000,R"));
    QVERIFY(row.setMmsi(201000003));
    QCOMPARE(describe(row, 1), QStringLiteral("on editable 06:06 slot 9 [-1..2249] every 9000"));
    // 0 does not become the new MMSI: the row keeps 201000003 and reads its schedule again, hence
    // true.
    QVERIFY(row.setMmsi(0));
    QCOMPARE(row.mmsi(), 201000003u);
    QCOMPARE(QString::fromStdString(row.getSentence('R')),
             QString(tstSentence::withChecksum("$AICBR,201000003,21,1,05,05,-1,4500,0,06,06,0009,9000,R")));

    // The visible name follows the new index, while the object name keeps the one given at
    // construction.
    row.setMsgIdandIndex(21, 0);
    QCOMPARE(row.view().nameText, QStringLiteral("On Pos"));
    QCOMPARE(row.objectName(), QStringLiteral("qwAtoNMsgSchedule_21_1"));
}

// The text has to be exactly CBR or AAR, and the message has to be the formatter update; otherwise
// the row stays as it is.
void tst_xAtoNScheduleRow::repliesRedisplay_data()
{
    QTest::addColumn<int>("msg");
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<bool>("shown");
    QTest::newRow("cbr") << int(xMsg::Update_Nmea0183_Formatter) << QVariant(QStringLiteral("CBR")) << true;
    QTest::newRow("aar") << int(xMsg::Update_Nmea0183_Formatter) << QVariant(QStringLiteral("AAR")) << true;
    QTest::newRow("lower-case") << int(xMsg::Update_Nmea0183_Formatter) << QVariant(QStringLiteral("cbr")) << false;
    QTest::newRow("trailing-blank") << int(xMsg::Update_Nmea0183_Formatter) << QVariant(QStringLiteral("CBR "))
                                    << false;
    QTest::newRow("aid") << int(xMsg::Update_Nmea0183_Formatter) << QVariant(QStringLiteral("AID")) << false;
    QTest::newRow("no-text") << int(xMsg::Update_Nmea0183_Formatter) << QVariant() << false;
    QTest::newRow("other-message") << int(xMsg::Update_Language) << QVariant(QStringLiteral("CBR")) << false;
}

void tst_xAtoNScheduleRow::repliesRedisplay()
{
    QFETCH(int, msg);
    QFETCH(QVariant, payload);
    QFETCH(bool, shown);
    xAtoNScheduleRow row(kMmsi, 21, 0);
    // Stored after the row was built, so channel A with its slot 3 appears ticked only once
    // handleMsg() has read the store.
    QVERIFY(tstAtoN::store("$AICBR,201000001,21,0,01,02,0003,4500,0,00,00,-1,375,R"));
    QCOMPARE(row.handleMsg(msg, payload), shown);
    QCOMPARE(row.view().channel[0].ticked, shown);
}

void tst_xAtoNScheduleRow::changeTrackingAndSignalLock()
{
    xAtoNScheduleRow row(kMmsi, 21, 0);
    QList<bool> reports;
    row.addDataChangedListener([&](bool changed) { reports << changed; });
    // Sets the state that isChanged() compares with. Unticking brings the slot back to -1, which
    // equals that state, so the second report is false.
    row.updatePreviousData();
    QVERIFY(!row.isChanged());
    act(row, "tick:A");
    QVERIFY(row.isChanged());
    act(row, "untick:A");
    QVERIFY(!row.isChanged());
    QCOMPARE(reports, (QList<bool>{true, false}));

    // While locked nothing is written; the lock never goes below 0.
    row.lockSignal();
    QVERIFY(!row.handleViewChange());
    row.unlockSignal();
    // The surplus call must have no effect. With a counter at -1, the next lockSignal() would only
    // reach 0 and leave the row unlocked.
    row.unlockSignal();
    QVERIFY(!row.isLockedSignal());
    row.lockSignal();
    QVERIFY(row.isLockedSignal());
    row.unlockSignal();
    QVERIFY(row.handleViewChange());

    // Device AtoN type 1 locks the list; another type frees it, keeping the selection.
    act(row, "scheme:1");
    row.updateDisp_AccessScheme(1);
    QCOMPARE(row.view().scheme, 0);
    QVERIFY(!row.view().schemeEnabled);
    row.updateDisp_AccessScheme(3);
    QVERIFY(row.view().schemeEnabled);
    QCOMPARE(row.view().scheme, 0);
    // Switching editing off outweighs the scheme list having just been freed by type 3.
    row.setEditEnabled(false);
    QVERIFY(!row.view().schemeEnabled && !row.view().checkBoxesEnabled && !row.view().labelsEnabled);
}

// Makes a main() with a QCoreApplication, so the test needs no display. The .moc include below is
// required because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(tst_xAtoNScheduleRow)
#include "tst_xAtoNScheduleRow.moc"
