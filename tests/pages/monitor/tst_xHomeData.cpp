/*
 * Compares what xHomeData returns for given inputs with fixed texts and numbers: an identifier
 * split into shown text and number, a ship type's text, the pairs shown for a product, and names
 * read back from the data stores. The table-driven tests take their rows from the matching _data
 * function. The store test writes through static calls and then reads, so its steps depend on
 * their order.
 */
#include "core/xLinkEnd.h"
#include "pages/monitor/xHomeData.h"

#include "tstLampSet.h"
#include "tstSentence.h"

#include "device/xData_AisClassB.h"
#include "device/xData_AtoN.h"
#include "nmea/xNmea0183_Formatters.h"

#include <QtTest>

namespace {

QString shownText(const xHomeData::Shown& shown)
{
    // One character per pair: its digit when shown, a dot when not, so "0...4.67" means pairs 0,
    // 4, 6 and 7.
    return lampSetText(shown, "01234567");
}

} // namespace

class tst_xHomeData : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs init before each test function and each data row, so a unit remembered in one
    // row cannot carry over to the next.
    void init() { xLinkEnd::forgetUnit(); }
    void mmsiFromTheIdentifier_data();
    void mmsiFromTheIdentifier();
    void shipTypeTexts_data();
    void shipTypeTexts();
    void pairsByProduct_data();
    void pairsByProduct();
    void textsFromTheStores();
};

void tst_xHomeData::mmsiFromTheIdentifier_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<quint32>("mmsi");
    QTest::newRow("number") << "412345678" << "412345678" << 412345678u;
    QTest::newRow("leading-zeros-kept-in-text") << "000123456" << "000123456" << 123456u;
    // Nine zeros give no shown text at all, unlike the row above, where leading zeros stay in the
    // text and drop out of the number.
    QTest::newRow("zeros-before-any-ver") << "000000000" << "" << 0u;
    QTest::newRow("text") << "ZRN000123" << "" << 0u;
    QTest::newRow("empty") << "" << "" << 0u;
}

void tst_xHomeData::mmsiFromTheIdentifier()
{
    QFETCH(QString, identifier);
    QFETCH(QString, shown);
    QFETCH(quint32, mmsi);
    const xHomeData::Mmsi m = xHomeData::mmsiOf(identifier.toStdString());
    QCOMPARE(m.shown, shown);
    QCOMPARE(m.number, mmsi);
}

void tst_xHomeData::shipTypeTexts_data()
{
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("20") << 20LL << "20 = WIG";
    QTest::newRow("32-with-comma") << 32LL << "32 = Vessel-Tow>200m,breadth>25m";
    QTest::newRow("37-default") << 37LL << "37 = Vessel-Pleasure craft";
    QTest::newRow("51-ampersand") << 51LL << "51 = Search & rescue vessel";
    QTest::newRow("59") << 59LL << "59 = Resolution 18(Mob-83)";
    QTest::newRow("80-last") << 80LL << "80 = Tanker";
    QTest::newRow("38-number-alone") << 38LL << "38";
    QTest::newRow("0-number-alone") << 0LL << "0";
    QTest::newRow("99-number-alone") << 99LL << "99";
    QTest::newRow("negative") << -1LL << "-1";
}

void tst_xHomeData::shipTypeTexts()
{
    QFETCH(qint64, code);
    QFETCH(QString, text);
    QCOMPARE(xHomeData::shipTypeText(code), text);
}

void tst_xHomeData::pairsByProduct_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("product");
    QTest::addColumn<QString>("shown"); // empty: the rows stay as they are
    QTest::newRow("velko") << true << 1 << "0...4.67";
    QTest::newRow("t57x") << true << 2 << "0...4.67";
    QTest::newRow("k765") << true << 3 << "0123....";
    QTest::newRow("r310") << true << 4 << "0123....";
    QTest::newRow("k740") << true << 5 << "0123....";
    QTest::newRow("no-product") << true << 0 << "";
    QTest::newRow("unknown-product") << true << 6 << "";
    QTest::newRow("not-connected") << false << 3 << "";
}

void tst_xHomeData::pairsByProduct()
{
    QFETCH(bool, connected);
    QFETCH(int, product);
    QFETCH(QString, shown);
    const auto layout = xHomeData::layoutFor(connected, product);
    // A missing layout turns into QString(), which compares equal to the "" of the rows. Product 3
    // has that too when not connected.
    QCOMPARE(layout ? shownText(xHomeData::shownPairs(*layout)) : QString(), shown);
    // The reset layout does not depend on the row, so the same text is expected each time.
    QCOMPARE(shownText(xHomeData::shownPairs(xHomeData::Layout_Reset)), QStringLiteral("0....567"));
}

void tst_xHomeData::textsFromTheStores()
{
    // The name is 13 characters filled up with seven @ to 20; the filling must be gone from
    // shipName.
    xData_AisClassB::updateByNmea0183(
        tstSentence::fieldsOf("$AISSD,CALL7,NORTHERN STAR@@@@@@@,10,20,3,4,0,AI", xNmeaFmt::DT_ClassB));
    xData_AisClassB::setTypeOfShipCargoCategory(52);
    const xHomeData::ClassBTexts t = xHomeData::classBFromStore();
    QCOMPARE((QStringList{t.shipName, t.callSign, t.vesselType}),
             (QStringList{"NORTHERN STAR", "CALL7", "52 = Tug"}));

    // Has to stay ahead of setRealStation, which gives the store a name.
    QCOMPARE(xHomeData::atonNameFromStore(), QString());
    xAtoNStationData station = xData_AtoN::realStation();
    station.m_MMSI = 992501234;
    // C3 85 is one letter in UTF-8; read byte by byte it would become two characters and the
    // comparison would fail.
    station.m_Name = "NORTH PIER \xC3\x85";
    xData_AtoN::setRealStation(station);
    QCOMPARE(xHomeData::atonNameFromStore(), QString::fromUtf8("NORTH PIER \xC3\x85"));
}

QTEST_GUILESS_MAIN(tst_xHomeData)
#include "tst_xHomeData.moc"
