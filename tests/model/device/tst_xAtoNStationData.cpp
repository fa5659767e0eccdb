/*
 * Checks the sentences a station record composes (ACF, ACG, ACE and AID) and the names it accepts.
 * composers_data composes each sentence while the table is being built and stores the text beside
 * the expected one, so a record may change between rows without disturbing earlier ones. Qt Test
 * then runs composers once per row to compare the two. The rows spell out only the sentence body,
 * which withChecksum completes. names covers both ways to a name: setName, which checks it, and
 * the public member, which is filtered only when a sentence is composed.
 */
#include "device/xAtoNStationData.h"
#include "tstSentence.h"

#include <QtTest>

using tstSentence::withChecksum;

namespace {

// A virtual station with every field set, in the south-west quadrant.
xAtoNStationData sampleStation()
{
    xAtoNStationData s;
    s.m_MMSI = 992111001;
    // Packed in decimal: 10 * 10000000 + 5 * 10000 + 3 * 100 + 2. The sentences pad the number to
    // ten digits, 0100050302.
    s.m_Dimension = 100050302; // A 10, B 5, C 3, D 2
    // Positions are held in ten-thousandths of a minute, south and west negative: (54 * 60 + 11.4)
    // * 10000 = 32514000. The sentence carries the magnitude and turns the sign into S or W.
    s.m_Latitude = -32514000;  // 54 11.4000 S
    s.m_Longitude = -4732000;  // 7 53.2000 W
    s.m_OffPositionThreshold = 250;
    s.m_TypeOfEPFS = 1;
    s.m_TypeOfAtoN = 9;
    s.m_PositionAccuracy = 1;
    s.m_StationType = xAtoNStationData::Type_Virtual;
    s.m_PowerLevel = 5;
    s.m_Acknowledgement = 1;
    s.m_SyncLostBehaviour = 0;
    s.m_OffPositionBehaviour = 1;
    s.m_Name = "HELGOLAND W";
    return s;
}

} // namespace

class tst_xAtoNStationData : public QObject
{
    Q_OBJECT
private slots:
    void composers_data();
    void composers();
    void names();
};

void tst_xAtoNStationData::composers_data()
{
    QTest::addColumn<QByteArray>("sentence");
    QTest::addColumn<QByteArray>("expected");

    // An untouched record composes its position as 91 and 181 degrees, the AIS values for not
    // available, and leaves the station type in the ACF empty.
    const xAtoNStationData fresh;
    QTest::newRow("default-acf-not-available-position")
        << QByteArray::fromStdString(fresh.get_ACF('R'))
        << withChecksum("$AIACF,000000000,0,9100.0000,N,18100.0000,E,0,2087,2088,2087,2088,0,0,,R");
    QTest::newRow("default-acg") << QByteArray::fromStdString(fresh.get_ACG('C'))
                                 << withChecksum("$AIACG,000000000,00,1000,0,0,1,,0000000000,C");

    const xAtoNStationData s = sampleStation();
    QTest::newRow("acf-south-west-signs") << QByteArray::fromStdString(s.get_ACF('C'))
                                          << withChecksum("$AIACF,992111001,1,5411.4000,S,00753.2000,W,1,2087,2088,"
                                                          "2087,2088,5,9,1,C");
    QTest::newRow("acg") << QByteArray::fromStdString(s.get_ACG('R'))
                         << withChecksum("$AIACG,992111001,00,250,1,1,0,HELGOLAND W,0100050302,R");
    QTest::newRow("ace-differs-only-in-address") << QByteArray::fromStdString(s.get_ACE('R'))
                                                 << withChecksum("$AIACE,992111001,00,250,1,1,0,HELGOLAND W,0100050302,R");
    // With status R the action field stays empty although 1 is passed. The commands below do carry
    // it, reduced to odd or even: 3 becomes 1 and 2 becomes 0.
    QTest::newRow("aid-read-back-has-no-action") << QByteArray::fromStdString(s.get_AID(123456789, 1, 'R'))
                                                 << withChecksum("$AIAID,123456789,,992111001,V,R");
    QTest::newRow("aid-command-odd-action-adds") << QByteArray::fromStdString(s.get_AID(123456789, 3, 'C'))
                                                 << withChecksum("$AIAID,123456789,1,992111001,V,C");
    QTest::newRow("aid-command-even-action-deletes") << QByteArray::fromStdString(s.get_AID(0, 2, 'C'))
                                                     << withChecksum("$AIAID,000000000,0,992111001,V,C");

    xAtoNStationData synthetic = s;
    synthetic.m_StationType = xAtoNStationData::Type_Synthetic;
    QTest::newRow("synthetic-is-V-in-aid") << QByteArray::fromStdString(synthetic.get_AID(1, 1, 'R'))
                                           << withChecksum("$AIAID,000000001,,992111001,V,R");
    QTest::newRow("synthetic-is-2-in-acf") << QByteArray::fromStdString(synthetic.get_ACF('R'))
                                           << withChecksum("$AIACF,992111001,1,5411.4000,S,00753.2000,W,1,2087,2088,"
                                                           "2087,2088,5,9,2,R");
    xAtoNStationData destination;
    destination.m_MMSI = 970000001;
    destination.m_StationType = xAtoNStationData::Type_Destination;
    QTest::newRow("destination-aid") << QByteArray::fromStdString(destination.get_AID(123456789, 1, 'C'))
                                     << withChecksum("$AIAID,123456789,1,970000001,D,C");

    // Dimension A of 430 m or more needs more than 32 bits. A threshold
    // beyond the editor's range and flags beyond one bit are a device's
    // values: they go back as it reported them.
    xAtoNStationData large = fresh;
    large.m_Dimension = 4301002003ULL; // A 430, B 100, C 20, D 3
    large.m_OffPositionThreshold = 1500;
    // Three different values pin the field order, acknowledgement, off-position, sync lost, as
    // 2,3,9. The sample station's 1,1,0 could not tell the first two apart.
    large.m_Acknowledgement = 2;
    large.m_OffPositionBehaviour = 3;
    large.m_SyncLostBehaviour = 9;
    QTest::newRow("dimension-beyond-32-bits-device-values-as-held")
        << QByteArray::fromStdString(large.get_ACG('C')) << withChecksum("$AIACG,000000000,00,1500,2,3,9,,4301002003,C");
    xAtoNStationData maxed = fresh;
    maxed.m_Dimension = 9999999999ULL;
    maxed.m_OffPositionThreshold = 1000;
    // A name as the device reported it keeps its escape; a bare reserved character goes.
    xAtoNStationData escaped = fresh;
    // ^2C is the escape for a comma and passes whole, whereas a bare * would start the checksum
    // early and is dropped.
    escaped.m_Name = "BUOY^2C1 A*B";
    QTest::newRow("escaped-name-kept") << QByteArray::fromStdString(escaped.get_ACG('C'))
                                       << withChecksum("$AIACG,000000000,00,1000,0,0,1,BUOY^2C1 AB,0000000000,C");
    QTest::newRow("largest-dimension-threshold-1000") << QByteArray::fromStdString(maxed.get_ACE('C'))
                                                      << withChecksum("$AIACE,000000000,00,1000,0,0,1,,9999999999,C");
}

void tst_xAtoNStationData::composers()
{
    QFETCH(QByteArray, sentence);
    QFETCH(QByteArray, expected);
    QCOMPARE(sentence, expected);
}

void tst_xAtoNStationData::names()
{
    xAtoNStationData s;
    QVERIFY(s.setName("1234567890123456789012345678901234"));
    QVERIFY(!s.setName("12345678901234567890123456789012345"));
    QVERIFY(!s.setName("BUOY,7"));
    QVERIFY(!s.setName("BUOY*7"));
    QVERIFY(!s.setName("BUOY\r\n$AIAID"));
    // A refused name leaves the stored one alone, so the 34 characters taken first survive the
    // four refusals.
    QCOMPARE(QString::fromStdString(s.m_Name), "1234567890123456789012345678901234");

    // A name set directly (or read from a reply) never composes raw, and is
    // never cut: one too long for its sentence is refused before sending.
    s.m_Name = "A,B*C!D~E^F\\G$H0123456789012345678901234567890";
    // Here ^ is followed by F and a backslash, which is no escape, so it is dropped with the other
    // reserved characters. The 39 characters left exceed the 34 that setName takes, and none is
    // cut.
    QCOMPARE(QByteArray::fromStdString(s.get_ACG('C')),
             withChecksum("$AIACG,000000000,00,1000,0,0,1,ABCDEFGH0123456789012345678901234567890,0000000000,C"));
}

QTEST_APPLESS_MAIN(tst_xAtoNStationData)
#include "tst_xAtoNStationData.moc"
