/*
 * Checks the geometry that places ten test points around the borders of two neighbouring regions.
 * A latitude gives a factor of longitude minutes per nautical mile, kept as text; the factor turns
 * miles into longitude units, and these offsets are applied to region edges to get each point.
 * Coordinates are integers of 1/10000 minute, so one degree is 600000. The tests follow that chain
 * from factor to position, then cover points that have to be left out.
 */
#include "tools/engineering/xRegionTest.h"

#include <QtTest>

#include <cmath>

using Region = xRegionTest::Region;
// Lets a Region travel through the QVariant cells of a test table; it has to stand at global
// scope, before the first column of that type.
Q_DECLARE_METATYPE(Region)

class tst_xRegionTest : public QObject
{
    Q_OBJECT

private slots:
    void minutePerNm_data();
    void minutePerNm();
    void distanceNeverNaN();
    void convertNmToMinute_data();
    void convertNmToMinute();
    void testPositions_data();
    void testPositions();
    void skippedPoints_data();
    void skippedPoints();
};

void tst_xRegionTest::minutePerNm_data()
{
    QTest::addColumn<int>("neLatitude");
    QTest::addColumn<int>("swLatitude");
    QTest::addColumn<QString>("factor"); // empty: the field keeps its text

    QTest::newRow("preset-region-1") << xRegionTest::Region1.neLatitude << xRegionTest::Region1.swLatitude
                                     << "1.76436";
    // The latitudes are +1 and -1 degree, so the middle is the equator. A degree there is 3440 *
    // pi / 180 = 60.0393 nm, and 60 / 60.0393 = 0.999345.
    QTest::newRow("equator-just-below-1") << 600000 << -600000 << "0.999345";
    QTest::newRow("southern-mirror") << -33600000 << -33000000 << "1.76436";
    // Meridians meet at a pole, so a mile has no finite width in longitude and no factor is
    // returned.
    QTest::newRow("north-pole") << 54000000 << 54000000 << "";
    QTest::newRow("south-pole") << -54000000 << -54000000 << "";
}

void tst_xRegionTest::minutePerNm()
{
    QFETCH(int, neLatitude);
    QFETCH(int, swLatitude);
    QFETCH(QString, factor);

    const std::optional<QString> got = xRegionTest::minutePerNm(neLatitude, swLatitude);
    if (factor.isEmpty())
        QVERIFY(!got.has_value());
    else
        QCOMPARE(got.value_or(QString()), factor);
}

void tst_xRegionTest::distanceNeverNaN()
{
    // The tolerance for doubles is relative, so against 0.0 the result must be exactly zero.
    QCOMPARE(xRegionTest::calculateDistance(55.5, 10.0, 55.5, 10.0), 0.0);
    // Cosines that round past 1 or -1.
    QVERIFY(!std::isnan(xRegionTest::calculateDistance(89.99999999, 0.0, 89.99999999, 1e-9)));
    QVERIFY(!std::isnan(xRegionTest::calculateDistance(0.0, 0.0, 0.0, 180.0)));
    // Opposite points on the equator are half a circumference apart, pi * 3440 = 10807 nm after
    // rounding.
    QCOMPARE(qRound(xRegionTest::calculateDistance(0.0, 0.0, 0.0, 180.0)), qRound(std::acos(-1.0) * 3440.0));
}

void tst_xRegionTest::convertNmToMinute_data()
{
    QTest::addColumn<QString>("factor");
    QTest::addColumn<double>("nm");
    QTest::addColumn<int>("expected");

    // 5 nm * 2 = 10 minutes, at 10000 units a minute.
    QTest::newRow("factor-2-5nm-is-10-minutes") << "2" << 5.0 << 100000;
    QTest::newRow("factor-2-4nm-is-8-minutes") << "2" << 4.0 << 80000;
    // 5 * 1.76436 = 8.8218 minutes, or 88218 units, cut down to whole tenths of a minute (1000
    // units).
    QTest::newRow("cut-to-tenths") << "1.76436" << 5.0 << 88000;
    QTest::newRow("unreadable-is-0") << "1,7" << 5.0 << 0;
    QTest::newRow("empty-is-0") << "" << 5.0 << 0;
    QTest::newRow("infinite-is-0") << "inf" << 5.0 << 0;
    QTest::newRow("nan-is-0") << "nan" << 5.0 << 0;
    // The largest int that is a whole number of tenths, 2147483000. Converting a double beyond the
    // int range would be undefined behaviour.
    QTest::newRow("huge-held-at-the-edge") << "1e300" << 5.0 << (std::numeric_limits<int>::max() / 1000) * 1000;
    QTest::newRow("negative-factor") << "-2" << 5.0 << -100000;
}

void tst_xRegionTest::convertNmToMinute()
{
    QFETCH(QString, factor);
    QFETCH(double, nm);
    QFETCH(int, expected);

    QCOMPARE(xRegionTest::convertNmToMinute(factor, nm), expected);
}

void tst_xRegionTest::testPositions_data()
{
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QList<int>>("longitudes"); // items 0 to 9

    // Offsets are 5 nm = 88000 and 4 nm = 70574, cut to 70000. From the edge 7200000, item 1 is
    // 7200000 + 88000, item 0 lies 1000 further out, and item 2 is 7200000 - 70000. Items 3 and 6
    // are the region centres.
    QTest::newRow("computed-factor")
        << "1.76436"
        << QList<int>{7289000, 7288000, 7130000, 6900000, 6670000, 6530000, 6300000, 6070000, 5912000, 5911000};
    QTest::newRow("factor-2")
        << "2" << QList<int>{7301000, 7300000, 7120000, 6900000, 6680000, 6520000, 6300000, 6080000, 5900000, 5899000};
    // An unreadable factor makes the offsets 0, so points fall on the edges themselves; items 0
    // and 9 still lie 1000 outside.
    QTest::newRow("unreadable-factor-on-the-edges")
        << "x" << QList<int>{7201000, 7200000, 7200000, 6900000, 6600000, 6600000, 6300000, 6000000, 6000000, 5999000};
}

void tst_xRegionTest::testPositions()
{
    QFETCH(QString, factor);
    QFETCH(QList<int>, longitudes);

    // Checked first because the loop indexes the texts by the same item number.
    QCOMPARE(xRegionTest::itemTexts().size(), longitudes.size());
    QCOMPARE(xRegionTest::itemTexts().at(4), QStringLiteral("2nd TZ, Region 2 inner, Region 1 outter"));
    for (int item = 0; item < longitudes.size(); ++item) {
        const auto p = xRegionTest::testPosition(item, xRegionTest::Region1, xRegionTest::Region2, factor);
        QVERIFY2(p.has_value(), qPrintable(xRegionTest::itemTexts().at(item)));
        // Every point shares the middle latitude, 55.5 degrees * 600000.
        QCOMPARE(p->latitude, 33300000);
        QCOMPARE(p->longitude, longitudes[item]);
    }
}

// Points beyond 90 degrees of latitude or 180 of longitude, either side, are
// skipped; so is an item the box does not have.
void tst_xRegionTest::skippedPoints_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<Region>("region1");
    QTest::addColumn<Region>("region2");
    QTest::addColumn<bool>("skipped");

    const Region r1 = xRegionTest::Region1;
    const Region r2 = xRegionTest::Region2;
    // 54600000 is 91 degrees.
    const Region notAvailable{54600000, 7200000, 54600000, 6600000, 2018, 2020};
    const Region southOfPole{-54600000, 7200000, -54600000, 6600000, 2018, 2020};
    const Region pole{54000000, 7200000, 54000000, 6600000, 2018, 2020};
    // The eastern edge is one minute short of 180 degrees, which is 108000000 units.
    const Region dateLineEast{33600000, 107990000, 33000000, 107000000, 2018, 2020};
    const Region dateLineWest{33600000, -107000000, 33000000, -107990000, 2022, 2024};
    const Region pastDateLine{33600000, 108600000, 33000000, 108000000, 2018, 2020};
    const Region pastDateLineWest{33600000, -108000000, 33000000, -108600000, 2022, 2024};

    QTest::newRow("not-available-latitude") << 1 << r1 << notAvailable << true;
    QTest::newRow("below-minus-90") << 1 << r1 << southOfPole << true;
    // The limit itself is allowed; only points past it are dropped.
    QTest::newRow("exactly-the-pole") << 1 << r1 << pole << false;
    // 107990000 + 88000 + 1000 = 108079000, past 108000000.
    QTest::newRow("east-of-180") << 0 << r1 << dateLineEast << true;
    // The inner point moves away from the date line, 107990000 - 70000 = 107920000, so the same
    // region still yields it.
    QTest::newRow("inner-point-before-180") << 2 << r1 << dateLineEast << false;
    QTest::newRow("west-of-minus-180") << 9 << dateLineWest << r2 << true;
    QTest::newRow("inner-point-after-minus-180") << 7 << dateLineWest << r2 << false;
    // The centre has no offset from the factor: (108600000 + 108000000) / 2 = 108300000 is already
    // out of range.
    QTest::newRow("centre-beyond-180") << 3 << r1 << pastDateLine << true;
    QTest::newRow("centre-beyond-minus-180") << 6 << pastDateLineWest << r2 << true;
    QTest::newRow("item-10") << 10 << r1 << r2 << true;
    QTest::newRow("item-minus-1") << -1 << r1 << r2 << true;
}

void tst_xRegionTest::skippedPoints()
{
    QFETCH(int, item);
    QFETCH(Region, region1);
    QFETCH(Region, region2);
    QFETCH(bool, skipped);

    QCOMPARE(!xRegionTest::testPosition(item, region1, region2, QStringLiteral("1.76436")).has_value(), skipped);
}

QTEST_APPLESS_MAIN(tst_xRegionTest)
#include "tst_xRegionTest.moc"
