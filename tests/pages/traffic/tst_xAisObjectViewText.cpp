/*
 * Checks the texts shown for an AIS object and the row table of the tree that shows them. Each
 * data row carries a function that edits a fresh record. The whole list of texts from that record
 * is compared with the list for an unknown target, in which only the expected entries are
 * replaced. An edit that changes a text it should not touch therefore fails too. A separate test
 * walks the static row table and checks that its values, groups and tool tips fit together.
 */
#include "pages/traffic/xAisObjectViewText.h"
#include "tstAisPayload.h"

#include <QtTest>

#include <functional>

using V = xAisObjectViewText;
using tRecordEdit = std::function<void(xData_AisObject&)>;
// The edit itself is a test column, so the function type has to be registered for QVariant as
// well.
Q_DECLARE_METATYPE(tRecordEdit)

namespace {
// Built from the code point, so the expected texts do not depend on the encoding of the source.
const QString Deg = QString(QChar(0x00B0));

// The tree of a record that holds nothing: every value at its not-available form.
const QStringList kNothingKnown = {
    "0", "", "", "", "Under way using engine",           // MMSI, name, call sign, vendor, navigational status
    "----/--/--", "--",                                  // date, time
    "N/A", "N/A", "N/A",                                 // latitude, longitude, altitude
    "N/A", "N/A", "N/A", "Low", "N/A",                   // SOG, COG, ROT, accuracy, heading
    "0", "393222", "", "Undefined", "0",                 // time stamp, comm state, destination, EPFS, long range
    "N/A", "37",                                         // dimension, ship type
    "", "0", "00000000b", "0",                           // AtoN name, type, status, virtual
    "Not available", "0",                                // manoeuvre, off position
    "1", "0", "0", "1", "0", "0", "0", "0",              // class B unit ... comm state select
};

// The list comes in by value, so the shared kNothingKnown stays as it is. Keys are positions in
// the list and must lie inside it, because entries are replaced and never appended. This ties the
// order of kNothingKnown to the order of the V enumerators.
QStringList with(QStringList values, const QMap<int, QString>& changed)
{
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        values[it.key()] = it.value();
    return values;
}
} // namespace

class tst_xAisObjectViewText : public QObject
{
    Q_OBJECT
private slots:
    void valuesOfARecord_data();
    void valuesOfARecord();
    void everyValueRowOnceUnderItsGroup();
};

void tst_xAisObjectViewText::valuesOfARecord_data()
{
    QTest::addColumn<tRecordEdit>("edit");
    QTest::addColumn<QStringList>("values");

    // The edit does nothing, so this row pins the defaults of a new record, on which all other
    // rows build.
    QTest::newRow("nothing-known") << tRecordEdit([](xData_AisObject&) {}) << kNothingKnown;
    QTest::newRow("class-a-vessel")
        << tRecordEdit([](xData_AisObject& o) {
               o.m_MMSI = 412000001;
               o.m_ShipName = "TARGET 1@@@";
               o.m_CallSign = "ZR1@@@@";
               o.m_VendorId = "ZRN";
               o.m_NavStatus = 5;
               // Month 3 and day 9 have one digit, to show the padding in "2024/03/09".
               o.m_UtcYear = 2024, o.m_UtcMonth = 3, o.m_UtcDay = 9;
               o.m_UtcHour = 5, o.m_UtcMinute = 7, o.m_UtcSecond = 9;
               // Below the degree the unit is a ten-thousandth of a minute, so 21234 reads
               // 02.1234'. The minutes are padded to two digits, the degrees are not.
               o.m_Latitude = 25 * tDegree + 21234;
               // The sign turns into the letter: the text shows the positive amount followed by W.
               o.m_Longitude = -(3 * tDegree + 30000);
               o.m_Altitude = 123;
               // Speed and course are in tenths, so 123 reads 12.3 and 2345 reads 234.5, while the
               // heading is in whole degrees. A rate of 10 gives (10 / 4.733) squared, about 4.46,
               // shown as 4.5.
               o.m_Sog = 123, o.m_Cog = 2345, o.m_Rot = 10, o.m_PosAccuracy = 1, o.m_Heading = 234;
               o.m_TimeStamp = 19, o.m_RadioStatus = 81930;
               o.m_Destination = "KEELUNG@@@@";
               o.m_EpfdType = 1, o.m_LongRangeCtrl = 1;
               // Four distances share one number: A from bit 21, B from bit 12, C from bit 6 and D
               // in the lowest six bits.
               o.m_Dimension = (50 << 21) | (10 << 12) | (5 << 6) | 5;
               o.m_ShipType = 70;
               o.m_Manoeuvre = 2;
               // These five flags and the three on the next line are each the opposite of their
               // default, so a flag that is not read from the record fails.
               o.m_CsUnit = 0, o.m_DisplayFlag = 1, o.m_DscFlag = 1, o.m_BandFlag = 0, o.m_Msg22Flag = 1;
               o.m_AssignedMode = 1, o.m_Raim = 1, o.m_CommStateFlag = 1;
           })
        << with(kNothingKnown, {{V::Mmsi, "412000001"}, {V::ShipName, "TARGET 1"}, {V::CallSign, "ZR1"},
                                {V::VendorId, "ZRN"}, {V::NavStatus, "Moored"}, {V::UtcDate, "2024/03/09"},
                                {V::UtcTime, "05:07:09"}, {V::Latitude, "25" + Deg + "02.1234' N"},
                                {V::Longitude, "3" + Deg + "03.0000' W"}, {V::Altitude, "123"}, {V::Sog, "12.3"},
                                {V::Cog, "234.5" + Deg}, {V::Rot, "4.5" + Deg + "/min"}, {V::PosAccuracy, "High"},
                                {V::Heading, "234" + Deg}, {V::TimeStamp, "19"}, {V::CommState, "81930"},
                                {V::Destination, "KEELUNG"}, {V::Epfs, "Global position system (GPS)"},
                                {V::TxCtlLongRange, "1"}, {V::Dimension, "A 50 m, B 10 m, C 5 m, D 5 m"}, {V::ShipType, "70"},
                                {V::Manoeuvre, "Engaged in special manoeuvre"}, {V::ClassBUnitFlag, "0"},
                                {V::ClassBDisplayFlag, "1"}, {V::ClassBDscFlag, "1"}, {V::ClassBBandFlag, "0"},
                                {V::ClassBMsg22Flag, "1"}, {V::ModeFlag, "1"}, {V::RaimFlag, "1"},
                                {V::CommStateSelectFlag, "1"}});
    QTest::newRow("aton-status-229-and-values-outside-the-tables")
        << tRecordEdit([](xData_AisObject& o) {
               o.m_AtoNName = "BUOY 3@@@NORTH";
               // 229 is 11100101 in binary. With the top three bits all set, the text is split
               // into groups of 3, 2, 2 and 1 bits: "111 00 10 1".
               o.m_AtoNType = 1, o.m_AtoNStatus = 229, o.m_VirtualAtoN = 1, o.m_OffPosition = 1;
               o.m_NavStatus = 16, o.m_EpfdType = 9, o.m_Manoeuvre = 3, o.m_PosAccuracy = 2;
               // Only the hour decides whether the time is shown. With hour 23 the 60s appear as
               // they are, while hour 24 further down gives dashes.
               o.m_UtcHour = 23, o.m_UtcMinute = 60, o.m_UtcSecond = 60;
           })
        << with(kNothingKnown, {{V::AtoNName, "BUOY 3"}, {V::AtoNType, "1"}, {V::AtoNStatus, "111 00 10 1"},
                                {V::VirtualAtoN, "1"}, {V::OffPosition, "1"}, {V::NavStatus, "Undefined"},
                                {V::Epfs, "N/A"}, {V::Manoeuvre, "N/A"}, {V::PosAccuracy, "N/A"},
                                {V::UtcTime, "23:60:60"}});
    // 0xC5 is 11000101 in binary. Its top three bits are 110, not 111, so the eight bits stay
    // together and end in "b". EPFS type 15 has a name although 9 has none, so a single upper
    // limit is not enough for that lookup.
    QTest::newRow("aton-status-below-the-top-three-bits")
        << tRecordEdit([](xData_AisObject& o) { o.m_AtoNStatus = 0xC5, o.m_EpfdType = 15, o.m_NavStatus = 15; })
        << with(kNothingKnown, {{V::AtoNStatus, "11000101b"}, {V::Epfs, "Internal GNSS"},
                                {V::NavStatus, "Also used by AIS-SART, MOB-AIS and EPIRBAIS under test"}});
    // 60 to 63 are no second: not available, and why.
    const std::pair<int, const char*> specialTimeStamps[] = {
        {60, "N/A"}, {61, "Manual input mode"}, {62, "Dead reckoning mode"}, {63, "Positioning system inoperative"}};
    // The edit runs after this loop has ended, so the lambda must hold its own copy of the stamp.
    // The named capture is needed because a structured binding cannot be captured directly before
    // C++20.
    for (const auto& [stamp, shown] : specialTimeStamps)
        QTest::addRow("time-stamp-%d", stamp)
            << tRecordEdit([stamp = stamp](xData_AisObject& o) { o.m_TimeStamp = uint8_t(stamp); })
            << with(kNothingKnown, {{V::TimeStamp, shown}});
    // The last value that is a real second, right below the special ones.
    QTest::newRow("time-stamp-59-is-a-second")
        << tRecordEdit([](xData_AisObject& o) { o.m_TimeStamp = 59; }) << with(kNothingKnown, {{V::TimeStamp, "59"}});
    // The rate of turn as sent is 4.733 times the square root of degrees per
    // minute; 127 and -127 say only "faster than 5 degrees in 30 s".
    const std::pair<int, QString> rates[] = {{127, "> 5" + Deg + "/30 s right"},
                                             {-127, "> 5" + Deg + "/30 s left"},
                                             {64, "182.8" + Deg + "/min"},
                                             {-64, "-182.8" + Deg + "/min"},
                                             {0, "0.0" + Deg + "/min"}};
    // Squaring loses the sign, so it has to be put back: 64 and -64 give 182.8 and -182.8. Zero is
    // a known rate and must not turn into the "N/A" of a new record.
    for (const auto& [rot, shown] : rates)
        QTest::addRow("rate-of-turn-%d", rot)
            << tRecordEdit([rot = rot](xData_AisObject& o) { o.m_Rot = int8_t(rot); })
            << with(kNothingKnown, {{V::Rot, shown}});
    // Message 9 sends its altitude in whole metres.
    QTest::newRow("altitude-150-m") << tRecordEdit([](xData_AisObject& o) { o.m_Altitude = 150; })
                                    << with(kNothingKnown, {{V::Altitude, "150"}});
    // Each distance to the reference point on its own: A and B 9 bits, C and D 6.
    QTest::newRow("dimension-largest-of-each")
        << tRecordEdit([](xData_AisObject& o) { o.m_Dimension = (511u << 21) | (511u << 12) | (63u << 6) | 63u; })
        << with(kNothingKnown, {{V::Dimension, "A 511 m, B 511 m, C 63 m, D 63 m"}});
    // '@' is code 0: a receiver's text ends at the first one.
    QTest::newRow("at-sign-ends-a-name")
        << tRecordEdit([](xData_AisObject& o) {
               o.m_ShipName = "SEA@STAR@@@@@@@@@@@@";
               // With '@' in first place nothing is left, although letters follow.
               o.m_CallSign = "@BC1234";
               o.m_Destination = "PORT";
           })
        << with(kNothingKnown, {{V::ShipName, "SEA"}, {V::CallSign, ""}, {V::Destination, "PORT"}});
    // The time of a target without UTC is not available, whatever the minute says.
    QTest::newRow("hour-24-shows-dashes")
        << tRecordEdit([](xData_AisObject& o) { o.m_UtcHour = 24, o.m_UtcMinute = 7, o.m_UtcSecond = 9; })
        << kNothingKnown;
}

void tst_xAisObjectViewText::valuesOfARecord()
{
    QFETCH(tRecordEdit, edit);
    QFETCH(QStringList, values);
    // A new record for each row, so no edit carries over into the next one.
    xData_AisObject record;
    edit(record);
    QCOMPARE(V::values(record), values);
}

// The tree is built from the row table: each value row once, in the order of
// the values, every child under a group row above it.
void tst_xAisObjectViewText::everyValueRowOnceUnderItsGroup()
{
    // The value number expected next. Since it grows by one with each value row, a gap, a repeat
    // or a swap in the table fails at that row.
    int next = 0;
    QStringList groups, tips;
    for (int r = 0; r < V::RowCount; ++r) {
        const V::Row& row = V::rows()[size_t(r)];
        if (row.value < 0)
            groups << QString::fromLatin1(row.caption);
        else
            QCOMPARE(row.value, next++);
        if (row.parent >= 0) {
            // A parent must stand earlier in the table, so that one pass from top to bottom finds
            // each group already built.
            QVERIFY(row.parent < r);
            QCOMPARE(V::rows()[size_t(row.parent)].value, -1);
        }
        // Reads the first character, so a row without a tip needs an empty string, not a null
        // pointer.
        if (*row.toolTip)
            tips << QString::fromLatin1(row.caption);
    }
    // The rows counted up from 0 without a gap. This check makes sure that none is left out at the
    // end.
    QCOMPARE(next, int(V::ValueCount));
    QCOMPARE(groups, (QStringList{"UTC", "Position", "AtoN", "Indicators", "Flags"}));
    QCOMPARE(tips, (QStringList{"SOG (knot)", "COG", "ROT", "Heading", "EPFS", "Tx Ctl Longrange Broadcast Msg"}));
}

// The texts and the row table are tested without any widget, so no GUI application is started.
QTEST_GUILESS_MAIN(tst_xAisObjectViewText)
#include "tst_xAisObjectViewText.moc"
