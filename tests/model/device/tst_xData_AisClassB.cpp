/*
 * Drives the class B store, whose state is static and shared by every test here, so the tests
 * reset it before relying on its contents. Sentence bodies are split into fields and handed to
 * updateByNmea0183; what the store then holds is read through its getters, its JSON and the
 * sentences it composes for the device. The central rule is that a field goes back as the device
 * reported it unless it was edited, and that a sentence neither read nor edited is not sent. A
 * refused sentence must leave the earlier contents in place.
 */
#include "device/xData_AisClassB.h"
#include "tstSentence.h"

#include <QtTest>

#include <nlohmann/json.hpp>

namespace {

using tstSentence::withChecksum;

// Fixes the data type to class B, so that rows can be written as plain sentence bodies without a
// checksum.
std::vector<std::string> fieldsOf(const QByteArray& body)
{
    return tstSentence::fieldsOf(body, xNmeaFmt::DT_ClassB);
}

// Read before the line under test. Its values differ from the store's defaults, so a field that
// was kept can be told from one that was reset.
const QByteArray kPrimeSSD = "$AISSD,CALL1,OLD NAME,10,20,3,4,1,AI";
const QByteArray kPrimeVSD = "$AIVSD,70,5.2,12,OLD PORT,123000,07,12,5,1";

} // namespace

class tst_xData_AisClassB : public QObject
{
    Q_OBJECT
private slots:
    void ssd_data();
    void ssd();
    void vsd_data();
    void vsd();
    void editOnTop_data();
    void editOnTop();
    void unread();
    void roundTrip_data();
    void roundTrip();
    void resetAndJson();
    void edits();
};

void tst_xData_AisClassB::ssd_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("shipName");
    QTest::addColumn<int>("dimensionA");
    QTest::addColumn<QByteArray>("programmed"); // what goes back with nothing edited

    // What the device reported goes back as it came: its fill characters,
    // values beyond the fields' ranges, long texts and escapes included.
    QTest::newRow("fill-characters-removed") << QByteArray("$AISSD,ABC123,TEST@@@@@@@@@@@@@@@@,50,20,5,6,0,AI")
                                             << true << "TEST" << 50
                                             << QByteArray("$AISSD,ABC123,TEST@@@@@@@@@@@@@@@@,50,20,5,6,0,AI");
    // The parsed value and the composed text part ways here. The empty dimension leaves the 10 of
    // kPrimeSSD in the store, yet the sentence goes back with empty fields, because that is how
    // the device reported it.
    QTest::newRow("empty-texts-emptied-numbers-kept") << QByteArray("$AISSD,,,,,,,,") << true << "" << 10
                                                      << QByteArray("$AISSD,,,,,,,,");
    QTest::newRow("dimensions-beyond-the-fields") << QByteArray("$AISSD,C,N,600,512,70,64,0,") << true << "N" << 600
                                                  << QByteArray("$AISSD,C,N,600,512,70,64,0,");
    QTest::newRow("dte-beyond-one-bit") << QByteArray("$AISSD,C,N,1,2,3,4,3,") << true << "N" << 1
                                        << QByteArray("$AISSD,C,N,1,2,3,4,3,");
    QTest::newRow("long-name") << QByteArray("$AISSD,CALLSIGN9,ABCDEFGHIJKLMNOPQRSTUVWXY,1,2,3,4,0,") << true
                               << "ABCDEFGHIJKLMNOPQRSTUVWXY" << 1
                               << QByteArray("$AISSD,CALLSIGN9,ABCDEFGHIJKLMNOPQRSTUVWXY,1,2,3,4,0,");
    QTest::newRow("escaped-name") << QByteArray("$AISSD,CALL^2C1,SEA^2CSTAR,1,2,3,4,0,AI") << true << "SEA^2CSTAR"
                                  << 1 << QByteArray("$AISSD,CALL^2C1,SEA^2CSTAR,1,2,3,4,0,AI");
    // One unreadable field refuses the whole sentence: the name NEW, which stands before the bad
    // dimension, is not taken either.
    QTest::newRow("dimension-not-a-number") << QByteArray("$AISSD,NEW,NEW,abc,2,3,4,0,") << false << "OLD NAME"
                                            << 10 << kPrimeSSD;
    QTest::newRow("negative-dimension") << QByteArray("$AISSD,NEW,NEW,1,-2,3,4,0,") << false << "OLD NAME" << 10
                                        << kPrimeSSD;
    QTest::newRow("dte-not-a-number") << QByteArray("$AISSD,NEW,NEW,1,2,3,4,x,") << false << "OLD NAME" << 10
                                      << kPrimeSSD;
    // One comma fewer than the all-empty SSD above. The last field may be empty, but it has to be
    // present.
    QTest::newRow("too-short") << QByteArray("$AISSD,NEW,NEW,1,2,3,4,0") << false << "OLD NAME" << 10 << kPrimeSSD;
}

void tst_xData_AisClassB::ssd()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, taken);
    QFETCH(QString, shipName);
    QFETCH(int, dimensionA);
    QFETCH(QByteArray, programmed);

    xData_AisClassB::reset();
    QVERIFY(xData_AisClassB::updateByNmea0183(fieldsOf(kPrimeSSD)));
    // The return value and the contents are both checked, since a refusal must not leave a
    // half-applied sentence behind.
    QCOMPARE(xData_AisClassB::updateByNmea0183(fieldsOf(line)), taken);
    QCOMPARE(QString::fromStdString(xData_AisClassB::shipName()), shipName);
    QCOMPARE(int(xData_AisClassB::dimension_A()), dimensionA);
    QCOMPARE(QByteArray::fromStdString(xData_AisClassB::get_SSD()), withChecksum(programmed));
}

void tst_xData_AisClassB::vsd_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QByteArray>("programmed");

    QTest::newRow("all-fields") << QByteArray("$AIVSD,36,7.4,3,NEW PORT,080000,01,02,0,0") << true
                                << QByteArray("$AIVSD,36,7.4,3,NEW PORT,080000,01,02,0,0");
    QTest::newRow("empty-fields") << QByteArray("$AIVSD,,,,,,,,,") << true << QByteArray("$AIVSD,,,,,,,,,");
    // A field the reply lacks goes as the store holds it.
    QTest::newRow("without-regional-field-keeps-it") << QByteArray("$AIVSD,70,5.2,12,OLD PORT,123000,07,12,6")
                                                     << true << QByteArray("$AIVSD,70,5.2,12,OLD PORT,123000,07,12,6,1");
    QTest::newRow("persons-beyond-the-field") << QByteArray("$AIVSD,70,5.2,9000,OLD PORT,123000,07,12,5,1") << true
                                              << QByteArray("$AIVSD,70,5.2,9000,OLD PORT,123000,07,12,5,1");
    QTest::newRow("draught-in-hundredths") << QByteArray("$AIVSD,70,5.25,12,,,,,,") << true
                                           << QByteArray("$AIVSD,70,5.25,12,,,,,,");
    QTest::newRow("escaped-destination") << QByteArray("$AIVSD,70,5.2,12,PORT^2CA,123000,07,12,5,1") << true
                                         << QByteArray("$AIVSD,70,5.2,12,PORT^2CA,123000,07,12,5,1");
    QTest::newRow("long-destination") << QByteArray("$AIVSD,,,,ABCDEFGHIJKLMNOPQRSTUVWXY,,,,,") << true
                                      << QByteArray("$AIVSD,,,,ABCDEFGHIJKLMNOPQRSTUVWXY,,,,,");
    QTest::newRow("day-not-a-number") << QByteArray("$AIVSD,36,7.4,3,NEW,080000,x1,02,0,0") << false << kPrimeVSD;
    // 101 is a readable number, but the day field takes no third digit, so the sentence is refused
    // like one with an unreadable day.
    QTest::newRow("day-three-digits") << QByteArray("$AIVSD,36,7.4,3,NEW,080000,101,02,0,0") << false << kPrimeVSD;
    QTest::newRow("draught-not-a-number") << QByteArray("$AIVSD,36,deep,3,NEW,080000,01,02,0,0") << false
                                          << kPrimeVSD;
    QTest::newRow("regional-not-a-number") << QByteArray("$AIVSD,36,7.4,3,NEW,080000,01,02,0,z") << false
                                           << kPrimeVSD;
    // Seven fields after the address are too few, while the eight of the row without a regional
    // field are enough.
    QTest::newRow("too-short") << QByteArray("$AIVSD,36,7.4,3,NEW,080000,01,02") << false << kPrimeVSD;
}

void tst_xData_AisClassB::vsd()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, taken);
    QFETCH(QByteArray, programmed);

    xData_AisClassB::reset();
    QVERIFY(xData_AisClassB::updateByNmea0183(fieldsOf(kPrimeVSD)));
    QCOMPARE(xData_AisClassB::updateByNmea0183(fieldsOf(line)), taken);
    QCOMPARE(QByteArray::fromStdString(xData_AisClassB::get_VSD()), withChecksum(programmed));
}

void tst_xData_AisClassB::editOnTop_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("edit");
    QTest::addColumn<QByteArray>("programmed");

    // One field edited goes as composed; every other field as the device reported it.
    const QByteArray ssd = "$AISSD,CALL^2C1,SEA^2CSTAR,600,20,3,4,1,AI";
    QTest::newRow("ssd-name") << ssd << 0 << QByteArray("$AISSD,CALL^2C1,MY SHIP,600,20,3,4,1,AI");
    // setPosRef replaces all four dimensions at once. The edited 700 is limited to 511, the most
    // that nine bits hold, whereas the unedited 600 of the row above passes as reported.
    QTest::newRow("ssd-dimensions-clamped") << ssd << 1 << QByteArray("$AISSD,CALL^2C1,SEA^2CSTAR,511,2,3,4,1,AI");
    const QByteArray vsd = "$AIVSD,70,5.25,9000,PORT^2CA,123000,07,12,5,1";
    QTest::newRow("vsd-type") << vsd << 2 << QByteArray("$AIVSD,52,5.25,9000,PORT^2CA,123000,07,12,5,1");
    QTest::newRow("vsd-destination") << vsd << 3 << QByteArray("$AIVSD,70,5.25,9000,HOME,123000,07,12,5,1");
}

void tst_xData_AisClassB::editOnTop()
{
    QFETCH(QByteArray, line);
    QFETCH(int, edit);
    QFETCH(QByteArray, programmed);

    xData_AisClassB::reset();
    QVERIFY(xData_AisClassB::updateByNmea0183(fieldsOf(line)));
    // The edit column selects the setter: 0 and 1 change SSD fields, 2 and 3 change VSD fields.
    switch (edit) {
    case 0: QVERIFY(xData_AisClassB::setShipName("MY SHIP")); break;
    case 1: xData_AisClassB::setPosRef(700, 2, 3, 4); break;
    case 2: xData_AisClassB::setTypeOfShipCargoCategory(52); break;
    default: QVERIFY(xData_AisClassB::setDestination("HOME")); break;
    }
    const std::string sent = line.startsWith("$AISSD") ? xData_AisClassB::get_SSD() : xData_AisClassB::get_VSD();
    QCOMPARE(QByteArray::fromStdString(sent), withChecksum(programmed));
}

void tst_xData_AisClassB::unread()
{
    // Neither reported nor edited: nothing goes, so the device keeps its own
    // (not a wiped name nor an ETA of 246000).
    xData_AisClassB::reset();
    QVERIFY(!xData_AisClassB::ssdReported());
    QVERIFY(xData_AisClassB::getConfigSentence().empty());
    QVERIFY(xData_AisClassB::updateByNmea0183(fieldsOf(kPrimeVSD)));
    QVERIFY(xData_AisClassB::vsdReported());
    // Only the VSD was read, so it must be the sole sentence. An SSD composed from defaults would
    // overwrite the device's name and call sign.
    QCOMPARE(xData_AisClassB::getConfigSentence(), std::vector<std::string>{xData_AisClassB::get_VSD()});
}

void tst_xData_AisClassB::roundTrip_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("ssd") << QByteArray("$AISSD,PA1234,SEA SPRITE,12,8,3,2,0,AI");
    QTest::newRow("vsd") << QByteArray("$AIVSD,37,2.5,4,HOME PORT,134500,24,06,0,0");
}

void tst_xData_AisClassB::roundTrip()
{
    // Read, compose, read the composed sentence again: the same sentence comes out.
    QFETCH(QByteArray, line);
    xData_AisClassB::reset();
    QVERIFY(xData_AisClassB::updateByNmea0183(fieldsOf(line)));
    const std::vector<std::string> first = xData_AisClassB::getConfigSentence();
    QCOMPARE(int(first.size()), 1); // only what was read goes back
    // fieldsOf takes a bare body, so everything from the checksum mark on is cut off before the
    // sentence is read again.
    const std::string& composed = first[0];
    // Without this reset the second reading could lean on values left by the first and hide a
    // field that was lost in composing.
    xData_AisClassB::reset();
    QVERIFY(xData_AisClassB::updateByNmea0183(
        fieldsOf(QByteArray::fromStdString(composed.substr(0, composed.find('*'))))));
    QCOMPARE(xData_AisClassB::getConfigSentence(), first);
}

void tst_xData_AisClassB::resetAndJson()
{
    // Fills the store first, so that the checks after the constructor prove that it was emptied.
    xData_AisClassB::updateByNmea0183(fieldsOf(kPrimeSSD));
    xData_AisClassB::setMMSI(244123456);
    const xData_AisClassB store; // constructing a store object resets it
    (void)store;
    QVERIFY(xData_AisClassB::get_VSD().empty()); // nothing read, nothing edited
    const nlohmann::json empty = xData_AisClassB::getJsonData();
    QCOMPARE(empty["ShipeCargoType"].get<unsigned>(), 37u);
    QVERIFY(empty["ShipName"].get<std::string>().empty());
    QVERIFY(empty["CallSign"].get<std::string>().empty());
    QCOMPARE(empty["MMSI"].get<unsigned>(), 0u);

    // The SSD carries no MMSI, so that is set separately. No VSD is read, which leaves the ship
    // type at its default of 37, and the reported 600 appears in the JSON without the limit of
    // 511.
    xData_AisClassB::updateByNmea0183(fieldsOf("$AISSD,CALL1,OLD NAME,600,20,3,4,1,AI"));
    xData_AisClassB::setMMSI(244123456);
    const nlohmann::json expected = {
        {"MMSI", 244123456u},      {"ShipName", "OLD NAME"},
        {"CallSign", "CALL1"},     {"ShipeCargoType", 37u},
        {"NavigationalStatus", 0u}, {"Dimension", {{"A", 600u}, {"B", 20u}, {"C", 3u}, {"D", 4u}}},
    };
    // This JSON type keeps its object keys sorted, so equal contents dump to equal text whatever
    // order they were written in.
    QCOMPARE(QString::fromStdString(xData_AisClassB::getJsonData().dump()), QString::fromStdString(expected.dump()));
}

void tst_xData_AisClassB::edits()
{
    xData_AisClassB::reset();
    QVERIFY(xData_AisClassB::setCallSign("PA1234"));
    // Twenty characters are the longest ship name taken; the attempt with one more is refused
    // below.
    QVERIFY(xData_AisClassB::setShipName("ABCDEFGHIJKLMNOPQRST"));
    QVERIFY(xData_AisClassB::setDestination("HOME"));
    // Too long for the field, or a reserved character: refused, nothing changes.
    QVERIFY(!xData_AisClassB::setCallSign("PA12345X"));
    QVERIFY(!xData_AisClassB::setShipName("ABCDEFGHIJKLMNOPQRSTU"));
    QVERIFY(!xData_AisClassB::setShipName("BAD,NAME"));
    // A line break inside a name would end the sentence and let the rest pass as a second one.
    QVERIFY(!xData_AisClassB::setShipName("BAD\r\n$GPRMC"));
    QVERIFY(!xData_AisClassB::setDestination("A*B"));
    QCOMPARE(QString::fromStdString(xData_AisClassB::callSign()), "PA1234");
    QCOMPARE(QString::fromStdString(xData_AisClassB::shipName()), "ABCDEFGHIJKLMNOPQRST");
    QCOMPARE(QString::fromStdString(xData_AisClassB::destination()), "HOME");

    // The store keeps 16 bits, so 70000 becomes 4464. The limit of 511 applies only when the SSD
    // is composed, as the sentence below shows.
    xData_AisClassB::setPosRef(70000, 2, 3, 4);
    QCOMPARE(int(xData_AisClassB::dimension_A()), 70000 & 0xFFFF);
    xData_AisClassB::setTypeOfShipCargoCategory(52);
    xData_AisClassB::setNavigationalStatus(8);
    QCOMPARE(QByteArray::fromStdString(xData_AisClassB::get_SSD()),
             withChecksum("$AISSD,PA1234,ABCDEFGHIJKLMNOPQRST,511,2,3,4,0,"));
    // An edit makes the whole sentence go, and fields neither read nor edited carry the store's
    // defaults. The ETA 246000 is hour 24 and minute 60, which AIS takes as not available.
    QCOMPARE(QByteArray::fromStdString(xData_AisClassB::get_VSD()),
             withChecksum("$AIVSD,52,0.000000,0,HOME,246000,00,00,8,0"));
}

QTEST_APPLESS_MAIN(tst_xData_AisClassB)
#include "tst_xData_AisClassB.moc"
