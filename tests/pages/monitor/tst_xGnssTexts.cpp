/*
 * Checks the texts of the GNSS page and the gate that decides when the page refreshes. Tables
 * cover the formatting of single values and the gate's reaction to sequences of events. The last
 * test joins the parts: a simulated receiver's fix passes into the store, its announcements open
 * the gate once, and the texts are read from the store. The link is then closed, and the GNSS view
 * that was adopted before connecting empties the store.
 */
#include "pages/monitor/xGnssTexts.h"

#include "pages/monitor/qwGnssView.h"
#include "pages/monitor/xGnssRefreshGate.h"
#include "core/xMsg.h"
#include "device/xData_GNSS.h"
#include "support/xWholeRoad.h"

#include <QTemporaryDir>
#include <QtTest>

#include <limits>

namespace {

// Returns the texts in the order asked for, so one comparison can cover a group of fields.
QStringList valuesOf(const xGnssTexts::Values& v, std::initializer_list<xGnssTexts::Field> fields)
{
    QStringList out;
    for (xGnssTexts::Field f : fields)
        out << v[f];
    return out;
}

using F = xGnssTexts;

} // namespace

class tst_xGnssTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void valueTexts_data();
    void valueTexts();
    void positionStylesCycle();
    void refreshGate_data();
    void refreshGate();
    void fixFromTheSimulatedDeviceThenDisconnect();

private:
    QTemporaryDir m_Dir;
};

void tst_xGnssTexts::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // the agent's settings store writes here
}

// Speed, course and DOP are integers in hundredths, altitude is in tenths: 1205 is 12.05 kn and
// 123 is 12.3. The column is 64 bits wide to hold both the unsigned 16-bit and the negative 32-bit
// inputs; valueTexts() narrows them again.
void tst_xGnssTexts::valueTexts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("sog-1205") << "sog" << 1205LL << "12.05 kn";
    QTest::newRow("sog-5") << "sog" << 5LL << "0.05 kn";
    QTest::newRow("sog-0") << "sog" << 0LL << "0.00 kn";
    // One exact value means "not available". Larger ones are formatted as they come, as the row
    // with 65535 shows.
    QTest::newRow("sog-not-available") << "sog" << 10230LL << "--";
    QTest::newRow("sog-largest") << "sog" << 65535LL << "655.35 kn";
    QTest::newRow("cog-4505") << "cog" << 4505LL << QString::fromUtf8("45.05\xC2\xB0");
    QTest::newRow("cog-0") << "cog" << 0LL << QString::fromUtf8("0.00\xC2\xB0");
    QTest::newRow("cog-35999") << "cog" << 35999LL << QString::fromUtf8("359.99\xC2\xB0");
    QTest::newRow("cog-not-available") << "cog" << 36000LL << "--";
    // Zero means "no value" for DOP and altitude, but is an ordinary reading for speed and course.
    QTest::newRow("dop-0") << "dop" << 0LL << "--";
    QTest::newRow("dop-99") << "dop" << 99LL << "0.99";
    QTest::newRow("dop-150") << "dop" << 150LL << "1.50";
    QTest::newRow("dop-2105") << "dop" << 2105LL << "21.05";
    QTest::newRow("altitude-minus-15") << "altitude" << -15LL << "-1.5";
    // Integer division turns -5 / 10 into 0 and loses the sign, so the minus has to be handled
    // apart from the digits.
    QTest::newRow("altitude-minus-5") << "altitude" << -5LL << "-0.5";
    QTest::newRow("altitude-0") << "altitude" << 0LL << "--";
    QTest::newRow("altitude-5") << "altitude" << 5LL << "0.5";
    QTest::newRow("altitude-123") << "altitude" << 123LL << "12.3";
    // The lowest 32-bit number has no positive counterpart in 32 bits, so its magnitude must be
    // formed in a wider type.
    QTest::newRow("altitude-lowest") << "altitude" << qint64(std::numeric_limits<int32_t>::min()) << "-214748364.8";
    QTest::newRow("fix-3") << "fix" << 3LL << "3D";
    QTest::newRow("fix-2") << "fix" << 2LL << "2D";
    QTest::newRow("fix-1") << "fix" << 1LL << "Lost";
    QTest::newRow("fix-0") << "fix" << 0LL << "Lost";
}

void tst_xGnssTexts::valueTexts()
{
    QFETCH(QString, kind);
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QString got;
    if (kind == "sog")
        got = F::sogText(uint16_t(value));
    else if (kind == "cog")
        got = F::cogText(uint16_t(value));
    else if (kind == "dop")
        got = F::dopText(uint16_t(value));
    else if (kind == "altitude")
        got = F::altitudeText(int32_t(value));
    else
        got = F::fixText(int(value));
    QCOMPARE(got, text);
}

// The page starts at index 1; each click on a position tile moves both texts
// to the next style, and three clicks come back.
void tst_xGnssTexts::positionStylesCycle()
{
    // Positions count in 1/10000 minute: a degree is 60 * 10000 = 600000 units and 02.1234 minutes
    // are 21234.
    const int32_t lat = 25 * 600000 + 21234; // 25 deg 02.1234 min N
    // The minus encloses degrees and minutes together. Negating the degrees alone would move the
    // position towards zero by twice the minutes.
    const int32_t lon = -(121 * 600000 + 305678);
    int index = 1;
    QStringList seen;
    for (int click = 0; click < 4; ++click) {
        // The letter names the positive direction; a negative value shows the opposite one, here W
        // for E.
        seen << F::positionText(lat, index, 'N') + " | " + F::positionText(lon, index, 'E');
        index = F::nextPositionStyle(index);
    }
    // The latitude in the three styles: 2.1234 minutes, then 2 minutes and 0.1234 * 60 = 7.4040
    // seconds, then 25 + 2.1234 / 60 = 25.03539 degrees. The fourth entry repeats the first, which
    // shows that the index is back at its start.
    QCOMPARE(seen, (QStringList{QString::fromUtf8("25\xC2\xB0" "02.1234' N | 121\xC2\xB0" "30.5678' W"),
                                QString::fromUtf8("25\xC2\xB0" "02'7.4040\" N | 121\xC2\xB0" "30'34.0680\" W"),
                                QString::fromUtf8("25.03539000\xC2\xB0 N | 121.50946333\xC2\xB0 W"),
                                QString::fromUtf8("25\xC2\xB0" "02.1234' N | 121\xC2\xB0" "30.5678' W")}));
    QCOMPARE(F::positionText(xData_GNSS::LatitudeNotAvailable, 1, 'N'), QStringLiteral("--"));
    QCOMPARE(F::positionText(xData_GNSS::LongitudeNotAvailable, 2, 'E'), QStringLiteral("--"));
}

// Events: S selected, U not selected, R/G/V RMC/GGA/GSV while visible, A GSA,
// h RMC while hidden, l "rmc", T a tick (one result digit per tick).
void tst_xGnssTexts::refreshGate_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("ticks");
    QTest::newRow("not-selected-nothing") << "RGVT" << "0";
    // Six announcements before the first tick merge into one refresh, and taking it leaves nothing
    // for the second tick.
    QTest::newRow("burst-one-refresh") << "SRGVRGVTT" << "10";
    QTest::newRow("each-formatter-alone") << "SRTGTVTT" << "1110";
    QTest::newRow("gsa-alone-none") << "SAT" << "0";
    QTest::newRow("hidden-announcement-ignored") << "ShT" << "0";
    QTest::newRow("lower-case-ignored") << "SlT" << "0";
    QTest::newRow("announced-before-selection") << "RST" << "1";
    // A tick while the page is not selected gives 0 but must not discard the pending refresh,
    // which comes out once the page is selected again.
    QTest::newRow("kept-while-not-selected") << "SRUTST" << "01";
}

void tst_xGnssTexts::refreshGate()
{
    QFETCH(QString, events);
    QFETCH(QString, ticks);
    xGnssRefreshGate gate;
    QString got;
    for (const QChar e : events) {
        switch (e.toLatin1()) {
        case 'S': gate.setSelected(true); break;
        case 'U': gate.setSelected(false); break;
        case 'R': gate.announce("RMC", true); break;
        case 'G': gate.announce("GGA", true); break;
        case 'V': gate.announce("GSV", true); break;
        case 'A': gate.announce("GSA", true); break;
        case 'h': gate.announce("RMC", false); break;
        case 'l': gate.announce("rmc", true); break;
        // takeTick() changes the gate: a refresh it reports is used up.
        case 'T': got += gate.takeTick() ? '1' : '0'; break;
        }
    }
    QCOMPARE(got, ticks);
}

// The simulated receiver's cycle (2502.1234 N 12130.5678 E, 3D fix, eight
// satellites in use, seven of them with a signal) through engine, parser
// stage and router: the page's announcements give one refresh, which shows
// the cycle; after a disconnect (the plots reset the store) everything is
// not available, the DOPs too (a lost receiver's last HDOP beside "Lost"
// would pass for a live one).
void tst_xGnssTexts::fixFromTheSimulatedDeviceThenDisconnect()
{
    xWholeRoad road;
    // The GNSS view is there, as in the window, all through the link.
    QVERIFY(road.adoptPage(new qwGnssView));
    QVERIFY(road.connectDevice(xSimDevice::K765, xSimDevice::LinkTcp));
    road.device()->sendGnssFix();
    QVERIFY(road.waitForText(xMsg::Update_GnssData, QStringLiteral("GSV")));
    xGnssRefreshGate gate;
    gate.setSelected(true);
    // Replays what the link announced as if the page were visible. However many there were, a
    // single refresh may come out.
    for (const QString& formatter : road.texts(xMsg::Update_GnssData))
        gate.announce(formatter, true);
    QVERIFY(gate.takeTick());
    QVERIFY(!gate.takeTick());

    // Style 1 is the page's starting style, degrees and decimal minutes.
    const F::Values v = F::fromStore(1);
    QCOMPARE(valuesOf(v, {F::Field_Date, F::Field_Time, F::Field_Utc, F::Field_Fix}),
             (QStringList{"2024/11/19", "12:35:19", "2024/11/19 12:35:19", "3D"}));
    QCOMPARE(valuesOf(v, {F::Field_Latitude, F::Field_Longitude}),
             (QStringList{QString::fromUtf8("25\xC2\xB0" "02.1234' N"), QString::fromUtf8("121\xC2\xB0" "30.5678' E")}));
    QCOMPARE(valuesOf(v, {F::Field_SOG, F::Field_COG, F::Field_Altitude}),
             (QStringList{"0.50 kn", QString::fromUtf8("54.70\xC2\xB0"), "12.3"}));
    QCOMPARE(valuesOf(v, {F::Field_PDOP, F::Field_HDOP, F::Field_VDOP}), (QStringList{"1.50", "0.90", "1.20"}));
    QCOMPARE(valuesOf(v, {F::Field_InUse, F::Field_InTrack, F::Field_InView}), (QStringList{"8", "7", "8"}));

    // The link ends: the GNSS view, hearing of it, empties the store.
    const int ends = road.seenCount(xMsg::Session_Disconnected);
    road.send(xMsg::Session_Close);
    // Allows ten seconds instead of the five that QTRY_VERIFY gives by default.
    QTRY_VERIFY_WITH_TIMEOUT(road.seenCount(xMsg::Session_Disconnected) > ends, 10000);
    road.drain();
    const F::Values after = F::fromStore(1);
    QCOMPARE(valuesOf(after, {F::Field_Date, F::Field_Time, F::Field_Latitude, F::Field_Longitude, F::Field_Fix,
                              F::Field_SOG, F::Field_COG, F::Field_Altitude}),
             (QStringList{"----/--/--", "--:--:--", "--", "--", "Lost", "--", "--", "--"}));
    QCOMPARE(valuesOf(after, {F::Field_PDOP, F::Field_HDOP, F::Field_VDOP}), (QStringList{"--", "--", "--"}));
    // The satellite counts fall back to 0 and not to dashes, because no satellites is a valid
    // count.
    QCOMPARE(valuesOf(after, {F::Field_InUse, F::Field_InTrack, F::Field_InView}), (QStringList{"0", "0", "0"}));
}

// The test creates a widget, which needs a QApplication, so the GUI-less main of the neighbouring
// tests would not do.
QTEST_MAIN(tst_xGnssTexts)
#include "tst_xGnssTexts.moc"
