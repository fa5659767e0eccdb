/*
 * Checks the rule that tells a usable AIS reading from one that means no data, given a field and
 * its raw integer value. rule_data() feeds rule() with rows on both sides of each limit: the
 * reserved value, the nearest valid one and, for some fields, a value out of range. The last test
 * ties the same rule to the defaults of xData_AisObject, so a change to one without the other
 * fails here.
 */
#include "ais/xAisNotAvailable.h"
#include "ais/xData_AisObject.h"

#include <QtTest>

namespace {
// 60 minutes times 10000 gives 600000, so 91 degrees is 54600000. The qint64 type carries over to
// the products, which must match the type of the value column exactly.
constexpr qint64 Deg = 600000; // 1/10000 minute per degree
using N = xAisNotAvailable;
} // namespace

// Lets the enum be stored in a test data column and fetched again; the macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(xAisNotAvailable::Field)

class tst_xAisNotAvailable : public QObject
{
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
    void newRecordHoldsNothingAvailable();
};

void tst_xAisNotAvailable::rule_data()
{
    QTest::addColumn<N::Field>("field");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<bool>("notAvailable");

    QTest::newRow("heading-511") << N::Heading << qint64(511) << true;
    // Not the reserved 511, but above the last valid heading of 359, so it counts as not available
    // too.
    QTest::newRow("heading-360-out-of-range") << N::Heading << qint64(360) << true;
    QTest::newRow("heading-359") << N::Heading << qint64(359) << false;
    QTest::newRow("heading-0") << N::Heading << qint64(0) << false;
    QTest::newRow("rot-minus-128") << N::Rot << qint64(-128) << true;
    QTest::newRow("rot-minus-127") << N::Rot << qint64(-127) << false;
    QTest::newRow("rot-127") << N::Rot << qint64(127) << false;
    QTest::newRow("altitude-4095") << N::Altitude << qint64(4095) << true;
    QTest::newRow("altitude-4094") << N::Altitude << qint64(4094) << false;
    QTest::newRow("sog-1023") << N::Sog << qint64(1023) << true;
    QTest::newRow("sog-1022") << N::Sog << qint64(1022) << false;
    QTest::newRow("cog-3600") << N::Cog << qint64(3600) << true;
    QTest::newRow("cog-4095-out-of-range") << N::Cog << qint64(4095) << true;
    QTest::newRow("cog-3599") << N::Cog << qint64(3599) << false;
    QTest::newRow("latitude-91") << N::Latitude << 91 * Deg << true;
    QTest::newRow("latitude-minus-91") << N::Latitude << -91 * Deg << true;
    QTest::newRow("latitude-90") << N::Latitude << 90 * Deg << false;
    QTest::newRow("latitude-minus-90") << N::Latitude << -90 * Deg << false;
    QTest::newRow("longitude-181") << N::Longitude << 181 * Deg << true;
    QTest::newRow("longitude-180") << N::Longitude << 180 * Deg << false;
    QTest::newRow("longitude-minus-180") << N::Longitude << -180 * Deg << false;
    // 108000001, a single unit above the limit, shows that the bound is exact and not rounded to
    // whole degrees.
    QTest::newRow("longitude-one-past-180") << N::Longitude << 180 * Deg + 1 << true;
}

void tst_xAisNotAvailable::rule()
{
    QFETCH(N::Field, field);
    QFETCH(qint64, value);
    QFETCH(bool, notAvailable);
    QCOMPARE(N::isNotAvailable(field, value), notAvailable);
}

// A record that has heard nothing holds the reserved values, and the rule
// calls every one of them not available.
void tst_xAisNotAvailable::newRecordHoldsNothingAvailable()
{
    const xData_AisObject o;
    QVERIFY(N::heading(o.m_Heading));
    QVERIFY(N::rot(o.m_Rot));
    QVERIFY(N::altitude(o.m_Altitude));
    QVERIFY(N::sog(o.m_Sog));
    QVERIFY(N::cog(o.m_Cog));
    QVERIFY(N::position(o.m_Latitude, o.m_Longitude));
}

QTEST_APPLESS_MAIN(tst_xAisNotAvailable)
#include "tst_xAisNotAvailable.moc"
