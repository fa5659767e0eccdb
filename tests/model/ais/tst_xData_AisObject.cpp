/*
 * Checks the AIS target record: the values a new record holds, what a reset clears or keeps, the
 * bounded packet list, and the range and bearing from a reference position. Positions are integers
 * in 1/10000 minute, so the tables write them mostly as multiples of Deg. Each _data method fills
 * a table, and Qt Test runs the method of the same name once per row. A negative expected value
 * there means that only a finite number in range is required.
 */
#include "ais/xData_AisObject.h"

#include <QtTest>

#include <climits>
#include <cmath>

namespace {
constexpr int Deg = 600000; // 1/10000 minute per degree
}

class tst_xData_AisObject : public QObject
{
    Q_OBJECT
private slots:
    void newRecordHoldsNotAvailableValues();
    void resetKeepsTheListAndMarkedFields();
    void packetListKeepsTheMostRecent();
    void distance_data();
    void distance();
    void bearing_data();
    void bearing();
    void rangeAndBearingFollowEveryMove_data();
    void rangeAndBearingFollowEveryMove();
};

void tst_xData_AisObject::newRecordHoldsNotAvailableValues()
{
    const xData_AisObject o;
    // 54600000 is 91 * Deg and 108600000 is 181 * Deg, each one degree past the largest real
    // value, so neither can be mistaken for a position.
    QCOMPARE(o.m_Latitude, 54600000);
    QCOMPARE(o.m_Longitude, 108600000);
    QCOMPARE(int(o.m_Sog), 1023);
    QCOMPARE(int(o.m_Cog), 3600);
    QCOMPARE(int(o.m_Heading), 511);
    QCOMPARE(int(o.m_Rot), -128);
    QCOMPARE(int(o.m_Category), 4);
    QCOMPARE(o.m_Range, -1.0);
    QCOMPARE(o.m_RadioStatus, 393222u);
    QCOMPARE(int(o.m_ShipType), 37);
    QCOMPARE(o.m_Eta, 1596u);
    QCOMPARE(int(o.m_Altitude), 4095);
    QCOMPARE(int(o.m_UtcHour), 24);
    QCOMPARE(int(o.m_ChannelA), 2087);
    QCOMPARE(int(o.m_ChannelB), 2088);
    QCOMPARE(int(o.m_ZoneSize), 4);
    QCOMPARE(int(o.m_CsUnit), 1);
    QCOMPARE(int(o.m_BandFlag), 1);
    QCOMPARE(int(o.m_PosLatency), 1);
    QCOMPARE(o.m_NeLat, 54600000);
    QCOMPARE(o.m_SwLon, 108600000);
    QCOMPARE(o.m_TxCount, 0u);
    QVERIFY(o.m_MsgList.empty());
}

void tst_xData_AisObject::resetKeepsTheListAndMarkedFields()
{
    xData_AisObject o;
    o.m_MMSI = 366053209;
    o.m_Latitude = 1;
    o.m_Sog = 5;
    o.m_ShipName = "SEA HAWK@@";
    o.m_Dest[2].m_MMSI = 9;
    o.m_DlmOffset[1] = 3;
    o.m_TxCount = 4;
    o.m_Category = xData_AisObject::ClassA;
    o.m_MsgId = 5;
    o.m_Dac = 990;
    o.m_Destination = "TACOMA";
    o.m_VendorId = "ZRN";
    o.m_PartNo = 1;
    o.m_Bearing = 12.5;
    o.m_AtoN.m_FunctionId = 22;
    o.appMsgList(xData_AisMsgPacket());
    o.reset();
    // Cleared by reset(). An inner element of m_Dest and of m_DlmOffset is checked, so clearing
    // only the first element would be noticed.
    QCOMPARE(o.m_MMSI, 0u);
    QCOMPARE(o.m_Latitude, 54600000);
    QCOMPARE(int(o.m_Sog), 1023);
    QVERIFY(o.m_ShipName.empty());
    QCOMPARE(o.m_Dest[2].m_MMSI, 0u);
    QCOMPARE(int(o.m_DlmOffset[1]), 0);
    QCOMPARE(o.m_TxCount, 0u);
    QCOMPARE(int(o.m_Category), 4);
    // Kept by reset(), down to the packet list: whoever reuses a record must overwrite these
    // fields if the old values must not carry over.
    QCOMPARE(o.m_MsgId, 5);
    QCOMPARE(int(o.m_Dac), 990);
    QCOMPARE(o.m_Destination, std::string("TACOMA"));
    QCOMPARE(o.m_VendorId, std::string("ZRN"));
    QCOMPARE(int(o.m_PartNo), 1);
    QCOMPARE(o.m_Bearing, 12.5);
    QCOMPARE(int(o.m_AtoN.m_FunctionId), 22);
    QCOMPARE(o.m_MsgList.size(), size_t(1));
    o.clear();
    QVERIFY(o.m_MsgList.empty());
    QCOMPARE(o.m_MsgId, 5);
}

void tst_xData_AisObject::packetListKeepsTheMostRecent()
{
    xData_AisObject o;
    std::vector<int> indexes;
    // Ten packets more than the limit: numbers 0 to 9 must drop out, so the oldest one left is
    // number 10.
    for (size_t i = 0; i < xData_AisObject::MaxMsgList + 10; ++i) {
        xData_AisMsgPacket p;
        // The long text forces a heap-allocated string, so a payload damaged while packets move
        // through the list shows up in the last compare.
        p.m_EncapData = "payload longer than the small-string buffer " + std::to_string(i);
        indexes.push_back(p.m_MsgIndex);
        o.appMsgList(p);
    }
    const std::vector<xData_AisMsgPacket> list = o.getAisMsgList();
    QCOMPARE(list.size(), xData_AisObject::MaxMsgList);
    QCOMPARE(list.front().m_MsgIndex, indexes[10]);
    QCOMPARE(list.back().m_MsgIndex, indexes.back());
    QCOMPARE(list.back().m_EncapData, "payload longer than the small-string buffer " + std::to_string(indexes.size() - 1));
    // A copy of the record carries its own list.
    xData_AisObject copy = o;
    copy.clear();
    QCOMPARE(o.m_MsgList.size(), xData_AisObject::MaxMsgList);
}

void tst_xData_AisObject::distance_data()
{
    QTest::addColumn<int>("lat1");
    QTest::addColumn<int>("lon1");
    QTest::addColumn<int>("lat2");
    QTest::addColumn<int>("lon2");
    // Negative: no exact distance is checked.
    QTest::addColumn<double>("nm");
    QTest::newRow("same-point") << 28870380 << 6910000 << 28870380 << 6910000 << 0.0;
    // A minute of arc counts as one nautical mile, so the expected values are degrees times 60.
    QTest::newRow("one-degree-north-60nm") << 0 << 0 << Deg << 0 << 60.0;
    QTest::newRow("one-degree-east-on-equator") << 0 << 0 << 0 << Deg << 60.0;
    QTest::newRow("pole-to-pole") << 90 * Deg << 0 << -90 * Deg << 0 << 180.0 * 60;
    // From 179 east to 179 west is 2 degrees the short way, hence 120 and not 358 * 60.
    QTest::newRow("across-the-date-line") << 0 << 179 * Deg << 0 << -179 * Deg << 120.0;
    QTest::newRow("antipodes") << 0 << 0 << 0 << 180 * Deg << 180.0 * 60;
    // 1/10000 minute apart: the cosine rounds to 1.
    QTest::newRow("nearly-same-point") << 28870380 << 6910000 << 28870381 << 6910000 << 0.0001;
    // Here the rounded cosine comes out as 1.0000000000000002: unclamped, acos gives NaN.
    QTest::newRow("cosine-rounds-past-1") << 49624323 << -67179445 << 49624323 << -67179444 << 0.0;
    QTest::newRow("not-available-positions-still-a-number") << 54600000 << 108600000 << 0 << 0 << -2.0;
    // The difference of these values does not fit an int, so subtracting before the conversion to
    // floating point would overflow.
    QTest::newRow("extreme-integers") << INT_MIN << INT_MAX << INT_MAX << INT_MIN << -2.0;
}

void tst_xData_AisObject::distance()
{
    QFETCH(int, lat1);
    QFETCH(int, lon1);
    QFETCH(int, lat2);
    QFETCH(int, lon2);
    QFETCH(double, nm);
    const double got = xData_AisObject::Distance_GetDistance_nm(lat1, lon1, lat2, lon2);
    QVERIFY(std::isfinite(got));
    QVERIFY(got >= 0.0);
    // The tolerance is wider than the 0.0001 of the nearly-same-point row, so a result of 0 passes
    // there too.
    if (nm >= 0.0)
        QVERIFY2(std::fabs(got - nm) < 1e-3, qPrintable(QString::number(got, 'f', 9)));
    xData_AisObject o;
    o.m_Latitude = lat2;
    o.m_Longitude = lon2;
    // The member takes the reference as the first point and the record as the second, and must
    // both return and store the static function's result.
    QCOMPARE(o.setRangeRefPos(lat1, lon1), got);
    QCOMPARE(o.m_Range, got);
}

void tst_xData_AisObject::bearing_data()
{
    QTest::addColumn<int>("lat1");
    QTest::addColumn<int>("lon1");
    QTest::addColumn<int>("lat2");
    QTest::addColumn<int>("lon2");
    QTest::addColumn<double>("degrees"); // negative: only a number in range is required
    QTest::newRow("north") << 0 << 0 << Deg << 0 << 0.0;
    QTest::newRow("east-along-equator") << 0 << 0 << 0 << Deg << 90.0;
    QTest::newRow("south") << 0 << 0 << -Deg << 0 << 180.0;
    QTest::newRow("west-along-equator") << 0 << 0 << 0 << -Deg << 270.0;
    // A point has no direction to itself; the agreed answer is 0.
    QTest::newRow("same-point") << 28870380 << 6910000 << 28870380 << 6910000 << 0.0;
    QTest::newRow("east-across-date-line") << 0 << 179 * Deg << 0 << -179 * Deg << 90.0;
    // At a pole the longitudes still fix the angle: with both at 0, the way from the north pole is
    // 180 and from the south pole 0.
    QTest::newRow("from-north-pole-south") << 90 * Deg << 0 << 60 * Deg << 0 << 180.0;
    QTest::newRow("from-south-pole-north") << -90 * Deg << 0 << -60 * Deg << 0 << 0.0;
    QTest::newRow("to-north-pole") << 60 * Deg << 10 * Deg << 90 * Deg << 0 << 0.0;
    // Vincenty's own worked example, Flinders Peak to Buninyong: 306 deg 52' 05.37".
    QTest::newRow("flinders-peak-to-buninyong") << -22770620 << 86654921 << -22591693 << 86355897 << 306.868158;
    // Vincenty's iteration may not converge for opposite points, so no exact bearing is expected.
    QTest::newRow("antipodes-no-convergence") << 0 << 0 << 0 << 180 * Deg << -1.0;
    QTest::newRow("not-available-position") << 54600000 << 108600000 << 0 << 0 << -1.0;
    QTest::newRow("extreme-integers") << INT_MIN << INT_MAX << INT_MAX << INT_MIN << -1.0;
}

void tst_xData_AisObject::bearing()
{
    QFETCH(int, lat1);
    QFETCH(int, lon1);
    QFETCH(int, lat2);
    QFETCH(int, lon2);
    QFETCH(double, degrees);
    xData_AisObject o;
    o.m_Latitude = lat2;
    o.m_Longitude = lon2;
    o.setBearingRefPos(lat1, lon1);
    QVERIFY(std::isfinite(o.m_Bearing));
    QVERIFY(o.m_Bearing >= 0.0 && o.m_Bearing < 360.0);
    // The difference is not wrapped at 360: a result of 359.9999 where 0 is expected fails.
    if (degrees >= 0.0)
        QVERIFY2(std::fabs(o.m_Bearing - degrees) < 0.001, qPrintable(QString::number(o.m_Bearing, 'f', 6)));
}

void tst_xData_AisObject::rangeAndBearingFollowEveryMove_data()
{
    QTest::addColumn<QString>("change");
    // Each name is both the row title and the key the test branches on. A name without a branch
    // there would run like "none".
    for (const char* change : {"none", "reference-latitude", "reference-longitude", "latitude", "longitude", "reset"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

// Asked again after a change, the range and bearing are those of the new
// positions; asked again without one, the same.
void tst_xData_AisObject::rangeAndBearingFollowEveryMove()
{
    QFETCH(QString, change);
    constexpr int Deg = 600000;
    int refLat = 10 * Deg, refLon = 20 * Deg;
    xData_AisObject o;
    o.m_Latitude = 11 * Deg;
    o.m_Longitude = 21 * Deg;
    // The first call leaves results in the record; the second call below must not hand them back
    // for a changed position.
    o.setRangeBearingRefPos(refLat, refLon);
    if (change == "reference-latitude")
        refLat -= Deg;
    else if (change == "reference-longitude")
        refLon += Deg;
    else if (change == "latitude")
        o.m_Latitude = 12 * Deg;
    else if (change == "longitude")
        o.m_Longitude = 19 * Deg;
    else if (change == "reset") {
        o.reset(); // drops the position and the range
        // The same position goes back in, so only the range is missing. A shortcut that compared
        // positions alone would leave m_Range at its not-available value.
        o.m_Latitude = 11 * Deg;
        o.m_Longitude = 21 * Deg;
    }
    o.setRangeBearingRefPos(refLat, refLon);
    // The expected values come from a record without earlier calls and through the two separate
    // setters, which also ties the combined setter to them.
    xData_AisObject fresh;
    fresh.m_Latitude = o.m_Latitude;
    fresh.m_Longitude = o.m_Longitude;
    fresh.setRangeRefPos(refLat, refLon);
    fresh.setBearingRefPos(refLat, refLon);
    QCOMPARE(o.m_Range, fresh.m_Range);
    QCOMPARE(o.m_Bearing, fresh.m_Bearing);
}

// Runs the slots without an application object. The .moc include is needed because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_APPLESS_MAIN(tst_xData_AisObject)
#include "tst_xData_AisObject.moc"
