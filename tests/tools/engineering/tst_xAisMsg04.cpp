/*
 * Checks the AIVDO sentence built for message 4 from simulator values, once as fixed text and
 * otherwise by reading the payload back through aisReadBack. The data functions supply the inputs;
 * the tests copy them into an xGnssSimValues, split the sentence at its commas and compare the
 * fields with the decoded record. The clock time and the slot number both come from the same
 * second, so their expected values must change together.
 */
#include "tools/engineering/xAisMsg04.h"

#include "aisReadBack.h"

#include <QtTest>

class tst_xAisMsg04 : public QObject
{
    Q_OBJECT

private slots:
    void startOfCentury();
    void sequenceField_data();
    void sequenceField();
    void roundTrip_data();
    void roundTrip();
};

void tst_xAisMsg04::startOfCentury()
{
    const xGnssSimValues v; // 2000-01-01 00:00:00
    QCOMPARE(xAisMsg04::getAisMsg04_Vdo(v), QStringLiteral("!AIVDO,1,1,0,A,401r4QAu0@P00`dk;R>a4g102H00,0*53\r\n"));
}

// The sequence field carries the slot number unrounded: the device under test reads it.
void tst_xAisMsg04::sequenceField_data()
{
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("field");
    QTest::addColumn<uint>("slot");

    QTest::newRow("0") << 0 << "0" << 0u;
    // A minute has 2250 slots, 37.5 a second: the text field keeps the fraction, the radio status
    // takes the whole part, here 37.
    QTest::newRow("1") << 1 << "37.5" << 37u;
    QTest::newRow("10") << 10 << "375" << 375u;
    QTest::newRow("30") << 30 << "1125" << 1125u;
    QTest::newRow("50") << 50 << "1875" << 1875u;
    QTest::newRow("59") << 59 << "2212.5" << 2212u;
}

void tst_xAisMsg04::sequenceField()
{
    QFETCH(int, second);
    QFETCH(QString, field);
    QFETCH(uint, slot);

    xGnssSimValues v;
    v.second = second;
    const QStringList f = xAisMsg04::getAisMsg04_Vdo(v).split(',');
    QCOMPARE(f.value(3), field);
    // 6 << 14 is 98304. The largest slot used, 2212, stays below 1 << 14, so the OR cannot disturb
    // the upper bits.
    QCOMPARE(aisReadBack(f.value(5), 0).m_RadioStatus, (6u << 14) | slot);
}

void tst_xAisMsg04::roundTrip_data()
{
    QTest::addColumn<QString>("mmsi");
    QTest::addColumn<QList<int>>("utc"); // year (two digits), month, day, hour, minute, second
    QTest::addColumn<int>("latitude");
    QTest::addColumn<int>("longitude");
    QTest::addColumn<uint>("expectedMmsi");

    QTest::newRow("start-values") << "002000005" << QList<int>{0, 1, 1, 0, 0, 0} << 15353020 << 72980849 << 2000005u;
    QTest::newRow("south-west-twos-complement")
        << "123456789" << QList<int>{24, 12, 31, 23, 59, 50} << -20400000 << -100800000 << 123456789u;
    // -1 sets each bit of a two's complement field, so reading it without sign extension would
    // give a large positive number.
    QTest::newRow("just-south-and-west") << "999999999" << QList<int>{99, 6, 15, 12, 30, 40} << -1 << -1
                                         << 999999999u;
    QTest::newRow("unreadable-mmsi-is-0") << "abc" << QList<int>{1, 2, 3, 4, 5, 6} << 0 << 0 << 0u;
    // The positions are 90 and 180 degrees in 1/10000 minute: 90 x 60 x 10000 = 54000000.
    QTest::newRow("empty-mmsi-is-0") << "" << QList<int>{1, 2, 3, 4, 5, 6} << 54000000 << 108000000 << 0u;
}

void tst_xAisMsg04::roundTrip()
{
    QFETCH(QString, mmsi);
    QFETCH(QList<int>, utc);
    QFETCH(int, latitude);
    QFETCH(int, longitude);
    QFETCH(uint, expectedMmsi);

    xGnssSimValues v;
    v.mmsi = mmsi;
    v.year = utc[0];
    v.month = utc[1];
    v.day = utc[2];
    v.hour = utc[3];
    v.minute = utc[4];
    v.second = utc[5];
    v.latitude = latitude;
    v.longitude = longitude;

    const QString sentence = xAisMsg04::getAisMsg04_Vdo(v);
    const QStringList f = sentence.split(',');
    // QCOMPARE leaves the function on failure, so the size check protects the indexing of f[5] and
    // f[6].
    QCOMPARE(f.size(), 7);
    QCOMPARE(f[5], xAisMsg04::genAisMsg04(v));
    QCOMPARE(f[5].size(), 28);
    QVERIFY(f[6].startsWith(QLatin1String("0*")));

    const xData_AisObject o = aisReadBack(f[5], 0);
    QCOMPARE(o.m_MsgId, 4);
    QCOMPARE(o.m_MMSI, expectedMmsi);
    QCOMPARE(int(o.m_UtcYear), 2000 + utc[0]);
    QCOMPARE(int(o.m_UtcMonth), utc[1]);
    QCOMPARE(int(o.m_UtcDay), utc[2]);
    QCOMPARE(int(o.m_UtcHour), utc[3]);
    QCOMPARE(int(o.m_UtcMinute), utc[4]);
    QCOMPARE(int(o.m_UtcSecond), utc[5]);
    QCOMPARE(o.m_Latitude, latitude);
    QCOMPARE(o.m_Longitude, longitude);
    QCOMPARE(int(o.m_PosAccuracy), 1);
    QCOMPARE(int(o.m_EpfdType), 1);
    QCOMPARE(int(o.m_LongRangeCtrl), 0);
    QCOMPARE(int(o.m_Raim), 1);
    // Integer form of 37.5 slots a second: 6 x 75 / 2 = 225.
    QCOMPARE(o.m_RadioStatus, (6u << 14) | uint(utc[5] * 75 / 2));
}

QTEST_APPLESS_MAIN(tst_xAisMsg04)
#include "tst_xAisMsg04.moc"
