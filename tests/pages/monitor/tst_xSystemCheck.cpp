/*
 * Checks the five system check lamps in three stages: the external power rule, the conditions
 * worked out from stored data, and the lamps that latch them. Sentences go into the static device
 * stores and packets into a counters object; fromStores gathers both into inputs, and conditions
 * turns those into a set without memory. A check object's update adds such conditions to its lamps
 * until clear is called. As the stores are static, init resets them before and after each row.
 */
#include "core/xLinkEnd.h"
#include "pages/monitor/xSystemCheck.h"

#include "pages/monitor/xDiagCounters.h"
#include "tstLampSet.h"
#include "tstSentence.h"

#include "device/xData_GNSS.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnDevice_K740.h"
#include "device/xZarnDevice_K765.h"
#include "device/xZarnDevice_R310.h"
#include "device/xZarnDevice_T573.h"
#include "nmea/xNmea0183_Formatters.h"

#include <QtTest>

namespace {

using C = xSystemCheck;

// The data type is used twice, to split the sentence into fields and to pick the store that takes
// them, so a wrong type would send the sentence to the wrong store.
void feed(const char* body, int dataType)
{
    const auto f = tstSentence::fieldsOf(body, dataType);
    if (dataType == xNmeaFmt::DT_Gnss)
        xData_GNSS::updateByNmea0183(f);
    else
        xData_NmeaCommon::updateByNmea0183(f);
}

// Writes all four products at once, so a row can give the other products a good power digit and
// prove that the rule reads only the product asked for.
void setPowerDigits(qint64 t573, qint64 k765, qint64 r310, qint64 k740)
{
    xZarnDevice_T573::editSettings([&](auto& s) { s.m_BiitStatus = int32_t(t573); });
    xZarnDevice_K765::editSettings([&](auto& s) { s.m_Status = uint16_t(k765); });
    xZarnDevice_R310::editSettings([&](auto& s) { s.m_Status = int16_t(r310); });
    xZarnDevice_K740::editSettings([&](auto& s) { s.m_Status = int8_t(k740); });
}

// MMSI, power, fix, received, transmitted.
QString letters(const C::Set& set)
{
    return lampSetText(set, "MPFRT");
}

xData_AisMsgPacket packet(bool rx, char channel)
{
    xData_AisMsgPacket p;
    rx ? p.setRxMsg() : p.setTxMsg();
    p.m_Channel = channel;
    return p;
}

} // namespace

class tst_xSystemCheck : public QObject
{
    Q_OBJECT
private slots:
    void init();
    // Qt Test calls init and cleanup around each data row, so no row starts with the product type
    // or status numbers of the row before.
    void cleanup() { init(); }
    void powerRule_data();
    void powerRule();
    void conditionsFromTheStores_data();
    void conditionsFromTheStores();
    void lampsLatchUntilRefresh();
};

void tst_xSystemCheck::init()
{
    xLinkEnd::forgetUnit();
    xZarnDeviceInfo::setProductType(0);
    setPowerDigits(0, 0, 0, 0);
}

void tst_xSystemCheck::powerRule_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<qint64>("t573");
    QTest::addColumn<qint64>("k765");
    QTest::addColumn<qint64>("r310");
    QTest::addColumn<qint64>("k740");
    QTest::addColumn<bool>("good");
    // Every number here has the digit that means good power for its own product, yet without an
    // identified product the answer must be false.
    QTest::newRow("no-product-never") << 0 << 10LL << 1000LL << 1000LL << 100LL << false;
    QTest::newRow("velko-always") << 1 << 0LL << 0LL << 0LL << 0LL << true;
    QTest::newRow("t57x-tens") << 2 << 10LL << 0LL << 0LL << 0LL << true;
    // The tens digit of 1 is 0, so power is not good, even though the other three products hold
    // their power digits.
    QTest::newRow("t57x-units-only") << 2 << 1LL << 1000LL << 1000LL << 100LL << false;
    QTest::newRow("k765-thousands") << 3 << 0LL << 1000LL << 0LL << 0LL << true;
    // 111 has every digit set except the thousands, the only one that counts for this product.
    QTest::newRow("k765-other-digits") << 3 << 10LL << 111LL << 1000LL << 100LL << false;
    QTest::newRow("r310-thousands") << 4 << 0LL << 0LL << 1000LL << 0LL << true;
    QTest::newRow("r310-negative") << 4 << 0LL << 0LL << -1000LL << 0LL << true;
    QTest::newRow("k740-hundreds") << 5 << 0LL << 0LL << 0LL << 100LL << true;
    QTest::newRow("k740-negative") << 5 << 0LL << 0LL << 0LL << -100LL << true;
    QTest::newRow("k740-tens-only") << 5 << 0LL << 0LL << 0LL << 10LL << false;
    QTest::newRow("unknown-product") << 6 << 10LL << 1000LL << 1000LL << 100LL << false;
}

void tst_xSystemCheck::powerRule()
{
    QFETCH(int, product);
    QFETCH(qint64, t573);
    QFETCH(qint64, k765);
    QFETCH(qint64, r310);
    QFETCH(qint64, k740);
    QFETCH(bool, good);
    setPowerDigits(t573, k765, r310, k740);
    QCOMPARE(C::isDeviceExternalPowerGood(product), good);
}

// What the stores and the counters hold -> which conditions hold at a tick.
void tst_xSystemCheck::conditionsFromTheStores_data()
{
    QTest::addColumn<QByteArrayList>("sentences"); // common and GNSS sentences, in order
    QTest::addColumn<int>("product");
    QTest::addColumn<QString>("packets"); // R/T received/transmitted, then the channel
    QTest::addColumn<QString>("lamps");
    QTest::newRow("nothing-yet") << QByteArrayList{} << 0 << "" << ".....";
    QTest::newRow("mmsi-identifier") << QByteArrayList{"$AIVER,1,1,AI,ZRN,412345678,SN,K765,1,A,0"} << 0 << ""
                                     << "M....";
    // The same sentence with letters in the identifier field: it is not a number, so the MMSI
    // condition must not hold. A field of nine zeros must fail as well.
    QTest::newRow("text-identifier") << QByteArrayList{"$AIVER,1,1,AI,ZRN,ZRN000123,SN,K765,1,A,0"} << 0 << ""
                                     << ".....";
    QTest::newRow("zero-identifier") << QByteArrayList{"$AIVER,1,1,AI,ZRN,000000000,SN,K765,1,A,0"} << 0 << ""
                                     << ".....";
    QTest::newRow("velko-power") << QByteArrayList{} << 1 << "" << ".P...";
    // One cycle of GNSS sentences. The rows below replace only element 1, the GSA sentence, whose
    // second field is the fix mode: 3 for 3D, 2 for 2D, 1 for no fix.
    const QByteArrayList cycle = {"$GPRMC,123519.00,A,2502.1234,N,12130.5678,E,000.5,054.7,191124,,,A",
                                  "$GPGSA,A,3,03,08,,,,,,,,,,,1.50,0.90,1.20",
                                  "$GPGSV,1,1,02,03,40,100,30,08,30,010,35"};
    QTest::newRow("fix-3d") << cycle << 0 << "" << "..F..";
    QByteArrayList fix2 = cycle;
    fix2[1] = "$GPGSA,A,2,03,08,,,,,,,,,,,1.50,0.90,1.20";
    QTest::newRow("fix-2d") << fix2 << 0 << "" << "..F..";
    QByteArrayList noFix = cycle;
    // RMC still carries its valid status A and GSV still lists satellites, so the lamp stays dark
    // because of the GSA sentence alone.
    noFix[1] = "$GPGSA,A,1,,,,,,,,,,,,,,,";
    QTest::newRow("no-fix") << noFix << 0 << "" << ".....";
    QTest::newRow("received-b") << QByteArrayList{} << 0 << "RB" << "...R.";
    QTest::newRow("transmitted-a") << QByteArrayList{} << 0 << "TA" << "....T";
    // Two packets, one received and one transmitted, both with '-' as the channel; neither may
    // count.
    QTest::newRow("packet-without-channel") << QByteArrayList{} << 0 << "R-T-" << ".....";
}

void tst_xSystemCheck::conditionsFromTheStores()
{
    QFETCH(QByteArrayList, sentences);
    QFETCH(int, product);
    QFETCH(QString, packets);
    QFETCH(QString, lamps);
    for (const QByteArray& s : sentences)
        feed(s.constData(), s.contains("VER") ? xNmeaFmt::DT_Common : xNmeaFmt::DT_Gnss);
    // Set after the sentences are fed, so the row's product type is the last one written before
    // the inputs are gathered.
    xZarnDeviceInfo::setProductType(product);
    xDiagCounters counters;
    // Takes the characters in pairs: "RB" is one packet received on channel B. An empty string
    // gives no packets.
    for (int i = 0; i + 1 < packets.size(); i += 2)
        counters.count(packet(packets[i] == 'R', packets[i + 1].toLatin1()));
    QCOMPARE(letters(C::conditions(C::fromStores(counters))), lamps);
}

// A lamp lit once stays lit when its condition goes (fix lost, power lost, a
// reconnection zeroing the counters) until the page refresh clears them all.
void tst_xSystemCheck::lampsLatchUntilRefresh()
{
    C check;
    xDiagCounters counters;
    C::Inputs in;
    in.identifier = 412345678;
    in.powerGood = true;
    in.fixMode = 3;
    counters.count(packet(true, 'A'));
    counters.count(packet(false, 'B'));
    in.received = counters.hasReceived();
    in.transmitted = counters.hasTransmitted();
    check.update(in);
    QCOMPARE(letters(check.lamps()), QStringLiteral("MPFRT"));

    counters.reset(); // a reconnection
    // The inputs in order are identifier, power, fix mode, received and transmitted. None of the
    // five conditions holds now, so whatever is still lit comes from the earlier update.
    check.update({0, false, 1, counters.hasReceived(), counters.hasTransmitted()});
    QCOMPARE(letters(check.lamps()), QStringLiteral("MPFRT"));

    check.clear();
    QCOMPARE(letters(check.lamps()), QStringLiteral("....."));
    // Only the 2D fix holds, so the single lit lamp shows that clear dropped the latched lamps for
    // good and that latching starts afresh.
    check.update({0, false, 2, false, false});
    QCOMPARE(letters(check.lamps()), QStringLiteral("..F.."));
}

QTEST_GUILESS_MAIN(tst_xSystemCheck)
#include "tst_xSystemCheck.moc"
