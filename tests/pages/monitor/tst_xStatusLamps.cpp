/*
 * Checks which monitor lamps are shown and which are lit for a product, an application type and a
 * status number. Each test writes the number into the product's static settings, has litBy turn it
 * into a lamp set, and passes that set to a lamps object through tick or setDeviceType. Shown and
 * lit are compared separately, as five-place strings with a dot for a lamp that is off or hidden.
 * The settings are shared by all tests, so they are zeroed after each one.
 */
#include "pages/monitor/xStatusLamps.h"

#include "tstLampSet.h"

#include "device/xZarnDeviceInfo.h"
#include "device/xZarnDevice_K740.h"
#include "device/xZarnDevice_K765.h"
#include "device/xZarnDevice_R310.h"
#include "device/xZarnDevice_T573.h"

#include <QtTest>

namespace {

using L = xStatusLamps;

// The status number as the product's reply stores it.
void setStatusNumber(int productType, qint64 n)
{
    // All four products are zeroed first, so only the product under test holds a number and one
    // left by an earlier call cannot light a lamp.
    xZarnDevice_T573::editSettings([&](auto& s) { s.m_BiitStatus = 0; });
    xZarnDevice_K765::editSettings([&](auto& s) { s.m_Status = 0; });
    xZarnDevice_R310::editSettings([&](auto& s) { s.m_Status = 0; });
    xZarnDevice_K740::editSettings([&](auto& s) { s.m_Status = 0; });
    switch (productType) {
    case 2: xZarnDevice_T573::editSettings([&](auto& s) { s.m_BiitStatus = int32_t(n); }); break;
    case 3: xZarnDevice_K765::editSettings([&](auto& s) { s.m_Status = uint16_t(n); }); break;
    case 4: xZarnDevice_R310::editSettings([&](auto& s) { s.m_Status = int16_t(n); }); break;
    // An int8_t holds -128 to 127, so the K740 rows stay within three digits: 111 and -110 fit,
    // while 1000 would not.
    case 5: xZarnDevice_K740::editSettings([&](auto& s) { s.m_Status = int8_t(n); }); break;
    default: break;
    }
}

// Power, Tx Timeout, Error, Silent Mode, Warning.
QString letters(const L::Set& set)
{
    return lampSetText(set, "PTESW");
}

} // namespace

class tst_xStatusLamps : public QObject
{
    Q_OBJECT
private slots:
    // Product type 0 matches no case of the switch, so this call only zeroes the four numbers. Qt
    // Test runs it after each data row too.
    void cleanup() { setStatusNumber(0, 0); }
    void lampRule_data();
    void lampRule();
    void statusReplyLightsAtOnceButVelkoWaitsForTheTick();
    void closedSessionLeavesTheLamps();
    void resetSwitchesOffAndKeepsTheConfiguratorRule();
};

// (product type, app type, status number, product identified before) ->
// shown and lit lamps after identification and one tick of an open session.
void tst_xStatusLamps::lampRule_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<int>("appType");
    QTest::addColumn<qint64>("status");
    QTest::addColumn<int>("before"); // -1: nothing identified before
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("lit");
    QTest::addColumn<QString>("txPicture");

    QTest::newRow("no-product-lights-none") << 0 << 0 << 0LL << -1 << "PTESW" << "....." << ":/orange.png";
    QTest::newRow("velko-power-always") << 1 << 0 << 0LL << -1 << "P...." << "P...." << ":/orange.png";
    // Each decimal digit is a flag. In 11 the tens digit lights Power and the units digit lights
    // Error; for this product a hundreds digit lights nothing.
    QTest::newRow("t57x-power-tens-error-units") << 2 << 0 << 11LL << -1 << "P.E.." << "P.E.." << ":/orange.png";
    QTest::newRow("t57x-all-zero-grey") << 2 << 0 << 0LL << -1 << "P.E.." << "....." << ":/orange.png";
    QTest::newRow("t57x-hundreds-ignored") << 2 << 0 << 100LL << -1 << "P.E.." << "....." << ":/orange.png";
    // From thousands to units the K765 digits are Power, Error, Tx Timeout and Warning, so 1111
    // lights all four of its lamps.
    QTest::newRow("k765-every-flag-blue-tx") << 3 << 0 << 1111LL << -1 << "PTE.W" << "PTE.W" << ":/blue.png";
    QTest::newRow("k765-warning-units") << 3 << 0 << 1LL << -1 << "PTE.W" << "....W" << ":/blue.png";
    QTest::newRow("k765-tx-timeout-tens") << 3 << 0 << 10LL << -1 << "PTE.W" << ".T..." << ":/blue.png";
    QTest::newRow("r310-power-and-silent") << 4 << 0 << 1001LL << -1 << "PTES." << "P..S." << ":/orange.png";
    QTest::newRow("r310-tx-hundreds-error-tens") << 4 << 0 << 110LL << -1 << "PTES." << ".TE.." << ":/orange.png";
    // The sign does not matter: -1010 has a 1 in the thousands and in the tens, which light Power
    // and Error as 1010 would.
    QTest::newRow("r310-negative-status") << 4 << 0 << -1010LL << -1 << "PTES." << "P.E.." << ":/orange.png";
    QTest::newRow("k740-every-flag") << 5 << 0 << 111LL << -1 << "P.ES." << "P.ES." << ":/orange.png";
    QTest::newRow("k740-negative-status") << 5 << 0 << -110LL << -1 << "P.ES." << "P.E.." << ":/orange.png";
    QTest::newRow("unknown-product-lights-none") << 6 << 0 << 1111LL << -1 << "PTESW" << "....." << ":/orange.png";
    // A lamp hidden for an earlier product is shown again when this one uses it.
    QTest::newRow("k765-after-velko-four-lamps") << 3 << 0 << 1000LL << 1 << "PTE.W" << "P...." << ":/blue.png";
    QTest::newRow("r310-after-k740-tx-back") << 4 << 0 << 0LL << 5 << "PTES." << "....." << ":/orange.png";
    QTest::newRow("no-product-after-t57x-all-back") << 0 << 0 << 0LL << 2 << "PTESW" << "....." << ":/orange.png";
    // The K765's blue picture does not outlive it.
    QTest::newRow("t57x-after-k765-orange") << 2 << 0 << 0LL << 3 << "P.E.." << "....." << ":/orange.png";
    QTest::newRow("r310-after-k765-orange") << 4 << 0 << 100LL << 3 << "PTES." << ".T..." << ":/orange.png";
    // The AtoN configurator shows Power and Error only, whatever the product.
    QTest::newRow("configurator-k765") << 3 << 2 << 1000LL << -1 << "P.E.." << "P...." << ":/blue.png";
    // The configurator's pair replaces the product's own lamps and is not cut down to them: this
    // product alone shows just Power, yet Error appears here.
    QTest::newRow("configurator-velko-error-shown") << 1 << 2 << 0LL << -1 << "P.E.." << "P...." << ":/orange.png";
    // Lit and shown are independent. The units digit of 11 lights Silent Mode although the
    // configurator hides that lamp.
    QTest::newRow("configurator-r310-after-velko") << 4 << 2 << 11LL << 1 << "P.E.." << "..ES." << ":/orange.png";
    QTest::newRow("datalogger-like-default") << 5 << 7 << 100LL << -1 << "P.ES." << "P...." << ":/orange.png";
}

void tst_xStatusLamps::lampRule()
{
    QFETCH(int, product);
    QFETCH(int, appType);
    QFETCH(qint64, status);
    QFETCH(int, before);
    QFETCH(QString, shown);
    QFETCH(QString, lit);
    QFETCH(QString, txPicture);

    L lamps;
    // The earlier product is identified before the status number is stored, so it can leave behind
    // visibility and pictures, but no lamp lit by this row's number.
    if (before >= 0)
        lamps.identify(before, appType);
    setStatusNumber(product, status);
    lamps.identify(product, appType);
    // The number is already stored at this point, so this proves that identification alone lights
    // nothing; the tick does.
    QCOMPARE(letters(lamps.lit()), QStringLiteral("....."));
    lamps.tick(true, product, appType, L::litBy(product));
    QCOMPARE(letters(lamps.shown()), shown);
    QCOMPARE(letters(lamps.lit()), lit);
    QCOMPARE(QString::fromLatin1(lamps.onPicture(L::Lamp_TxTimeout)), txPicture);
    // An unlit lamp must have the common off picture, and a lit one its own on picture, which for
    // Tx Timeout depends on the product.
    for (int i = 0; i < L::LampCount; ++i) {
        const auto lamp = L::Lamp(i);
        QCOMPARE(QString::fromLatin1(lamps.picture(lamp)),
                 QString::fromLatin1(lamps.isLit(lamp) ? lamps.onPicture(lamp) : L::OffPicture));
    }
}

void tst_xStatusLamps::statusReplyLightsAtOnceButVelkoWaitsForTheTick()
{
    L lamps;
    setStatusNumber(3, 1100);
    // No tick comes before the comparison: 1100 has its thousands and hundreds digits set, so
    // Power and Error must light from this call alone.
    lamps.setDeviceType(3, 0, L::litBy(3));
    QCOMPARE(letters(lamps.lit()), QStringLiteral("P.E.."));

    // Identifying the next product puts out the lamps lit above, so the dark result after
    // setDeviceType is not hidden by old light.
    lamps.identify(1, 0);
    lamps.setDeviceType(1, 0, L::litBy(1));
    QCOMPARE(letters(lamps.lit()), QStringLiteral("....."));
    lamps.tick(true, 1, 0, L::litBy(1));
    QCOMPARE(letters(lamps.lit()), QStringLiteral("P...."));
}

void tst_xStatusLamps::closedSessionLeavesTheLamps()
{
    L lamps;
    lamps.identify(2, 0);
    setStatusNumber(2, 10);
    lamps.tick(true, 2, 0, L::litBy(2));
    setStatusNumber(2, 0);
    // The number is now 0, so litBy gives no lamps. Power can stay lit only because a tick with a
    // closed session ignores the set it is given.
    lamps.tick(false, 2, 0, L::litBy(2));
    QCOMPARE(letters(lamps.lit()), QStringLiteral("P...."));
    lamps.tick(true, 2, 0, L::litBy(2));
    QCOMPARE(letters(lamps.lit()), QStringLiteral("....."));
}

void tst_xStatusLamps::resetSwitchesOffAndKeepsTheConfiguratorRule()
{
    L lamps;
    lamps.identify(3, 0);
    setStatusNumber(3, 1111);
    lamps.tick(true, 3, 0, L::litBy(3));
    lamps.reset(0);
    QCOMPARE(letters(lamps.lit()), QStringLiteral("....."));
    QCOMPARE(letters(lamps.shown()), QStringLiteral("PTE.W")); // reset changes no visibility
    // The argument is the application type. With 2 the reset narrows the lamps shown to Power and
    // Error, so Tx Timeout and Warning disappear without a new identification.
    lamps.reset(2);
    QCOMPARE(letters(lamps.shown()), QStringLiteral("P.E.."));
}

QTEST_GUILESS_MAIN(tst_xStatusLamps)
#include "tst_xStatusLamps.moc"
