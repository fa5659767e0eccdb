/*
 * Drives qwGnssView from two sides. Most tests parse NMEA sentences straight into the static
 * xData_GNSS store, then tell the page through slotMsgFromParent, a direct call of its timer
 * handler or show(), and read back the tile and tree texts. The last test runs the same page on a
 * whole message bus with a simulated receiver behind it. Store and application type outlive a
 * page, so the order counts: building a page empties the store, and sentences meant for it must be
 * fed after its construction.
 */
#include "pages/monitor/qwGnssView.h"

#include "tstSentence.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "device/xData_GNSS.h"
#include "nmea/xNmea0183_Formatters.h"
#include "pages/monitor/qwSatelliteView.h"
#include "support/xWholeRoad.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqInstrumentData.h"
#include "widgets/views/xqScrollArea.h"
#include "widgets/views/xqTreeWidget.h"

#include <QSlider>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <QtTest>

// QFETCH and addColumn keep table values in a QVariant, which needs the enum known to the
// meta-type system; the macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(xSimDevice::Link)

namespace {

using F = xGnssTexts;
using V = qwGnssView;

// Changes the store alone. The page is not told, so a test that expects new texts must announce
// the sentence and tick, show the page, or call an update method afterwards.
void feedGnss(const QByteArray& body)
{
    xData_GNSS::updateByNmea0183(tstSentence::fieldsOf(body, xNmeaFmt::DT_Gnss));
}

// A fix whose speed over ground is `sog` knots (text as in RMC).
void feedFix(const char* sog)
{
    // Position, course and date are fixed, so tests can tell one fix from the next by its speed
    // alone: "012.05" ends up on the page as "12.05 kn".
    feedGnss(QByteArray("$GPRMC,123519.00,A,2502.1234,N,12130.5678,E,") + sog + ",054.7,191124,,,A");
}

// The degree sign is written as its two UTF-8 bytes. Callers split the literal after \xB0 because
// a hex escape takes in all hex digits that follow: "\xB002" would be read as one number.
QString deg(const char* text)
{
    return QString::fromUtf8(text);
}

// Values come in the order of the argument list, so an expected list must name them in that same
// order.
QStringList tileValues(const V& page, std::initializer_list<V::Tile> tiles)
{
    QStringList out;
    for (V::Tile t : tiles)
        out << page.tile(t)->value();
    return out;
}

// The counterpart of tileValues for the value labels in the tree.
QStringList treeValues(const V& page, std::initializer_list<F::Field> fields)
{
    QStringList out;
    for (F::Field f : fields)
        out << page.treeValue(f)->text();
    return out;
}

// Renders the widget to an image and counts pixels of exactly (0, 255, 0); blended edge pixels do
// not count. The tests therefore ask for more than zero or for zero, not for an exact number.
int greenPixels(QWidget* w)
{
    // RGB32 gives each pixel full alpha, as qRgb does, so the plain comparison below holds
    // whatever format the grab came in.
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == qRgb(0, 255, 0);
    return n;
}

// The simulated receiver's cycle as the page shows it (tiles and tree).
const QStringList kFixTiles{"3D", "2024/11/19 12:35:19", deg("25\xC2\xB0" "02.1234' N"),
                            deg("121\xC2\xB0" "30.5678' E"), deg("54.70\xC2\xB0"), "0.50 kn", "0.90"};
// Same order as kFixTiles, since the two are compared position by position. The array behind a
// namespace-scope initializer_list lives as long as the list itself, so the helpers can take it by
// value.
const std::initializer_list<V::Tile> kAllTiles{V::Tile_Fix, V::Tile_Utc,  V::Tile_Latitude, V::Tile_Longitude,
                                               V::Tile_COG, V::Tile_SOG, V::Tile_HDOP};

} // namespace

// QtTest runs the private slots in the order declared, and runs a test once for each row of the
// slot of the same name ending in _data.
class tst_qwGnssView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Runs after each test and each data row, also when one failed, so the datalogger layout of
    // one row does not reach the next page built.
    void cleanup() { xZarnAppConfig::setAppType(xZarnAppConfig::AppType_Default); }
    void newPage();
    void layoutByAppType_data();
    void layoutByAppType();
    void refreshGating_data();
    void refreshGating();
    void showingRefreshesAtOnce();
    void disconnectResetsTheStore();
    void tileClicksCycleThePositionStyle();
    void fixFromTheSimulatedDevice_data();
    void fixFromTheSimulatedDevice();

private:
    // Removed with its content when the test object goes; it is the working directory from
    // initTestCase on.
    QTemporaryDir m_Dir;
};

void tst_qwGnssView::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // the agent's settings store writes here
}

// Checks a page that was neither shown nor ticked: what the constructor alone sets up.
void tst_qwGnssView::newPage()
{
    // Gives the store a speed before the page exists; without it the check for SogNotAvailable
    // below could pass on a store that was empty anyway.
    feedFix("012.05");
    V page;
    QCOMPARE(page.objectName(), QStringLiteral("qwGnssView"));
    QCOMPARE(xData_GNSS::sogKnots(), xData_GNSS::SogNotAvailable); // the plots cleared the store

    QStringList names;
    for (V::Tile t : kAllTiles)
        names << page.tile(t)->name();
    QCOMPARE(names, (QStringList{"Fix", "UTC", "Latitude", "Longitude", "COG", "SOG", "HDOP"}));
    // Filled at construction but for the altitude and the counts.
    QCOMPARE(tileValues(page, kAllTiles), (QStringList{"Lost", "----/--/-- --:--:--", "--", "--", "--", "--", "--"}));
    // The In Use count still reads "--" here. After a disconnect it reads "0", as
    // disconnectResetsTheStore expects, so the two empty states are not the same text.
    QCOMPARE(treeValues(page, {F::Field_Date, F::Field_Time, F::Field_Altitude, F::Field_InUse}),
             (QStringList{"----/--/--", "--:--:--", "--", "--"}));

    // The tree: captions, parents and tooltips, fully expanded.
    QStringList rows;
    // The iterator goes depth first, a parent before its children, which makes the list below
    // follow the tree from top to bottom.
    for (QTreeWidgetItemIterator it(page.tree()); *it; ++it) {
        QTreeWidgetItem* item = *it;
        QString row = item->text(0);
        // One level of parent is enough for this tree. The PDOP row, for example, becomes
        // "DOP/PDOP (position dilution of precision)": parent, caption, then the tooltip in
        // brackets.
        if (item->parent())
            row = item->parent()->text(0) + '/' + row;
        if (!item->toolTip(0).isEmpty())
            row += " (" + item->toolTip(0) + ')';
        // Only rows with children are asked, as a leaf has nothing to expand.
        if (item->childCount())
            QVERIFY(item->isExpanded());
        rows << row;
    }
    QCOMPARE(rows, (QStringList{"UTC", "UTC/Date", "UTC/Time", "Position", "Position/Latitude", "Position/Longitude",
                                "Position/Altitude (meter)", "DOP (dilution of precision)",
                                "DOP/PDOP (position dilution of precision)",
                                "DOP/HDOP (horizontal dilution of precision)",
                                "DOP/VDOP (vertical dilution of precision)", "SOG (knot) (speed over ground)",
                                "COG (course over ground)", "Satellite", "Satellite/In Use (number of satellite in use)",
                                "Satellite/In Track (number of satellite in track)",
                                "Satellite/In View (number of satellite in view)"}));
    QCOMPARE(page.tree()->headerItem()->text(0), QStringLiteral("Property"));
    QCOMPARE(page.tree()->headerItem()->text(1), QStringLiteral("Value"));

    QCOMPARE(page.barChart()->viewMode(), MODE_SNR_VIEW);
    QCOMPARE(page.skyPlot()->viewMode(), MODE_POS_VIEW);
    QCOMPARE(page.legend()->viewMode(), MODE_POS_LEGEND);
    // The timer runs from construction on, before the page is shown or selected; whether a tick
    // refreshes anything is the matter of refreshGating.
    QVERIFY(page.timer().isActive());
    QCOMPARE(page.timer().interval(), 1000);
    QCOMPARE(page.styleSheet(), QStringLiteral("background-color: black;"));
}

// The application types are plain numbers here and are cast in the test. Two types without the
// group stand against the one that has it.
void tst_qwGnssView::layoutByAppType_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<bool>("average");
    QTest::addColumn<bool>("scrolled");
    QTest::newRow("utility") << 0 << false << false;
    QTest::newRow("aton-configurator") << 2 << false << false;
    QTest::newRow("datalogger") << 7 << true << true;
}

// The "Average" group only in the datalogger, inside a scroll area there; its
// Reset puts both sliders back to 0..1.
void tst_qwGnssView::layoutByAppType()
{
    QFETCH(int, appType);
    QFETCH(bool, average);
    QFETCH(bool, scrolled);
    // Set before the page is built, because the layout is checked straight after construction with
    // no message in between.
    xZarnAppConfig::setAppType(xZarnAppConfig::xZarnAppType(appType));
    V page;
    // isHidden() tells whether the group itself was hidden. isVisible() would be false in every
    // row, as the page is not shown in this test.
    QCOMPARE(!page.averageGroup()->isHidden(), average);
    QCOMPARE(page.findChild<xqScrollArea*>() != nullptr, scrolled);
    QCOMPARE(page.averageGroup()->title(), QStringLiteral("Average"));

    // Both ends of both ranges differ from 0 and 1, so a Reset that missed a slider or one of its
    // ends would be noticed. click() works on a button out of sight, so the rows with the group
    // hidden run this part too.
    page.latitudeSlider()->setRange(-5, 5);
    page.longitudeSlider()->setRange(3, 9);
    page.resetButton()->click();
    for (QSlider* s : {page.latitudeSlider(), page.longitudeSlider()}) {
        QCOMPARE(s->minimum(), 0);
        QCOMPARE(s->maximum(), 1);
    }
}

// Each row alters one condition: selection, visibility, or which formatters are announced. Where
// no refresh is due, the tile has to keep the text it had.
void tst_qwGnssView::refreshGating_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QStringList>("announced");
    QTest::addColumn<bool>("refreshed");
    QTest::newRow("not-selected-nothing") << false << true << QStringList{"RMC", "GGA", "GSV"} << false;
    QTest::newRow("burst-one-refresh") << true << true << QStringList{"RMC", "GGA", "GSV", "RMC", "GSV"} << true;
    // GGA carries no speed, yet the speed tile is expected to change: the announcement triggers a
    // refresh from the store, where feedFix has put the RMC values.
    QTest::newRow("gga-alone") << true << true << QStringList{"GGA"} << true;
    QTest::newRow("gsa-alone-none") << true << true << QStringList{"GSA"} << false;
    QTest::newRow("lower-case-none") << true << true << QStringList{"rmc"} << false;
    QTest::newRow("hidden-announcements-ignored") << true << false << QStringList{"RMC", "GSV"} << false;
}

// Ticks called directly: the selected page refreshes once for a burst of
// RMC, GGA and GSV announced while visible, and not again without new ones.
void tst_qwGnssView::refreshGating()
{
    QFETCH(bool, selected);
    QFETCH(bool, shown);
    QFETCH(QStringList, announced);
    QFETCH(bool, refreshed);
    V page;
    // Showing comes before feeding on purpose. Showing refreshes the page by itself, so a fix
    // already in the store would reach the tile without any announcement and spoil the rows that
    // expect none.
    if (shown) {
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }
    page.setCurrentWidget(selected);
    QCOMPARE(page.isSelected(), selected);
    // Read from the page rather than written out, so the rows without a refresh compare against
    // what was really there.
    const QString before = page.tile(V::Tile_SOG)->value();

    feedFix("012.05");
    for (const QString& formatter : announced)
        page.slotMsgFromParent(xMsg::Update_GnssData, formatter);
    // No events are processed between here and the end, so the page's own one-second timer cannot
    // add a tick, and this call is the one under test.
    page.handle_TimerUpdate();
    const QString after = refreshed ? QStringLiteral("12.05 kn") : before;
    QCOMPARE(page.tile(V::Tile_SOG)->value(), after);
    QCOMPARE(page.treeValue(F::Field_SOG)->text(), after);

    // A new speed without an announcement: 3.00 must not appear, which shows that the first tick
    // used up the pending request. In the rows without a refresh the old text stays for the second
    // time.
    feedFix("003.00");
    page.handle_TimerUpdate(); // nothing new announced
    QCOMPARE(page.tile(V::Tile_SOG)->value(), after);
}

// Here nothing is announced, no tick is called and the page is not selected; show() alone must
// bring the store's values out.
void tst_qwGnssView::showingRefreshesAtOnce()
{
    V page;
    // Fed after construction, as the constructor would have emptied the store.
    feedFix("000.05");
    feedGnss("$GPGGA,123519.00,2502.1234,N,12130.5678,E,1,08,0.9,-1.5,M,16.1,M,,");
    feedGnss("$GPGSA,A,3,03,08,,,,,,,,,,,1.50,0.90,1.20");
    feedGnss("$GPGSV,1,1,02,03,39,230,23,08,31,170,31");
    // Guards the check after show(): the store has the fix, the page does not yet.
    QCOMPARE(page.tile(V::Tile_SOG)->value(), QStringLiteral("--"));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(page.tile(V::Tile_SOG)->value(), QStringLiteral("0.05 kn"));
    // In Use is 2, as many as the IDs in the GSA sentence, although the GGA before it says 08. The
    // altitude keeps its sign.
    QCOMPARE(treeValues(page, {F::Field_Altitude, F::Field_InUse, F::Field_InTrack, F::Field_InView}),
             (QStringList{"-1.5", "2", "2", "2"}));
}

// A lost link empties the store and the page says so at once, every tile
// and tree row, while the page stays in sight: no fix of a device no longer
// there.
void tst_qwGnssView::disconnectResetsTheStore()
{
    V page;
    // Gives the plots room to draw, since the test counts pixels in the bar chart.
    page.resize(1000, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.setCurrentWidget(true);
    feedFix("000.50");
    feedGnss("$GPGGA,123519.00,2502.1234,N,12130.5678,E,1,08,0.9,12.3,M,16.1,M,,");
    feedGnss("$GPGSA,A,3,03,08,,,,,,,,,,,1.50,0.90,1.20");
    feedGnss("$GPGSV,1,1,02,03,39,230,23,08,31,170,31");
    // Only RMC is announced, yet the tick must bring out "3D" as well, so one announcement
    // refreshes more than the speed.
    page.slotMsgFromParent(xMsg::Update_GnssData, QStringLiteral("RMC"));
    page.handle_TimerUpdate();
    QCOMPARE(tileValues(page, {V::Tile_Fix, V::Tile_SOG}), (QStringList{"3D", "0.50 kn"}));
    // Without green bars now, the count of zero after the disconnect would prove nothing.
    QVERIFY(greenPixels(page.barChart()) > 0);

    // No tick follows. The texts and the chart are checked right after this call returns, so the
    // page has to update itself while handling the message.
    page.slotMsgFromParent(xMsg::Session_Disconnected, QVariant());
    QCOMPARE(xData_GNSS::getSatelliteInView_count(), 0);
    QCOMPARE(tileValues(page, kAllTiles), (QStringList{"Lost", "----/--/-- --:--:--", "--", "--", "--", "--", "--"}));
    QCOMPARE(treeValues(page, {F::Field_Altitude, F::Field_PDOP, F::Field_VDOP, F::Field_InUse, F::Field_InTrack,
                               F::Field_InView}),
             (QStringList{"--", "--", "--", "0", "0", "0"}));
    QCOMPARE(greenPixels(page.barChart()), 0);
}

// A click on either position tile moves both texts to the next style:
// degrees and minutes, then seconds, then decimal degrees, then back.
void tst_qwGnssView::tileClicksCycleThePositionStyle()
{
    V page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    feedFix("000.50");
    // Nothing is announced in this test, so the position is put on the page by a direct call.
    page.updatePosition();
    // The click goes to the last label found inside the tile, not to the tile widget itself.
    const auto click = [&](V::Tile t) {
        const QList<xqLabel*> labels = page.tile(t)->findChildren<xqLabel*>();
        QVERIFY(!labels.isEmpty());
        QTest::mouseClick(labels.last(), Qt::LeftButton);
    };
    QStringList seen{page.tile(V::Tile_Latitude)->value() + " | " + page.tile(V::Tile_Longitude)->value()};
    // The clicks alternate between the tiles, and each entry pairs the latitude tile with the
    // longitude row of the tree. A style kept per tile, or a tree left behind, would show up as a
    // mixed entry.
    for (V::Tile t : {V::Tile_Latitude, V::Tile_Longitude, V::Tile_Latitude}) {
        click(t);
        seen << page.tile(V::Tile_Latitude)->value() + " | " + page.treeValue(F::Field_Longitude)->text();
    }
    // One position in three styles: 0.1234 minutes times 60 is 7.4040 seconds, and 2.1234 minutes
    // divided by 60 is 0.03539 degrees. For the longitude, 0.5678 gives 34.0680 seconds and
    // 30.5678 gives 0.50946333 degrees.
    QCOMPARE(seen, (QStringList{deg("25\xC2\xB0" "02.1234' N | 121\xC2\xB0" "30.5678' E"),
                                deg("25\xC2\xB0" "02'7.4040\" N | 121\xC2\xB0" "30'34.0680\" E"),
                                deg("25.03539000\xC2\xB0 N | 121.50946333\xC2\xB0 E"),
                                deg("25\xC2\xB0" "02.1234' N | 121\xC2\xB0" "30.5678' E")}));
    // Three clicks come round to style 1, the degrees and minutes the page began with.
    QCOMPARE(page.positionStyle(), 1);
}

// The two kinds of link also end in different ways, see the last step of the test.
void tst_qwGnssView::fixFromTheSimulatedDevice_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

// The page on the bus, shown and selected: the simulated receiver's stream
// reaches it through engine, parser stage and router, and its own timer
// shows the fix and the satellites. The end of the link clears the plots.
void tst_qwGnssView::fixFromTheSimulatedDevice()
{
    QFETCH(xSimDevice::Link, link);
    xWholeRoad road;
    // Created with new and handed to the road; the test does not delete it.
    auto* page = new V;
    QVERIFY(road.adoptPage(page));
    page->resize(1000, 700);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    page->setCurrentWidget(true);
    QVERIFY(road.connectDevice(xSimDevice::K765, link));
    road.device()->startStreaming(300);

    // The QTRY macros keep the event loop running while they wait, which the stream and the page's
    // timer need. Ten seconds leave room for the sentences of a full cycle and a tick after them.
    QTRY_COMPARE_WITH_TIMEOUT(tileValues(*page, kAllTiles), kFixTiles, 10000);
    QTRY_COMPARE(treeValues(*page, {F::Field_Altitude, F::Field_InUse, F::Field_InTrack, F::Field_InView}),
                 (QStringList{"12.3", "8", "7", "8"}));
    // On failure the chart's width is printed, to tell a chart with no room from one with no data.
    QVERIFY2(greenPixels(page->barChart()) > 0, qPrintable(QString::number(page->barChart()->width())));
    QVERIFY(greenPixels(page->skyPlot()) > 0);

    road.device()->stopStreaming();
    // The end of the link clears the store while sentences read before it may
    // still be on their way through parser stage and router; a text sent after
    // the stream and seen announced means none is left to refill it.
    road.device()->sendSentence("$GPTXT,01,01,02,end of stream");
    QVERIFY(road.waitForText(xMsg::Update_Nmea0183_Formatter, QStringLiteral("TXT"), 10000));
    // Over TCP the device ends the link itself and the message must come from the road. Over the
    // pty the test sends Session_Disconnected in its place.
    if (link == xSimDevice::LinkTcp)
        road.device()->dropLink();
    else
        road.send(xMsg::Session_Disconnected);
    QTRY_COMPARE(xData_GNSS::getSatelliteInView_count(), 0);
    QTRY_COMPARE(greenPixels(page->barChart()), 0);
}

// Supplies main() with a QApplication, which widgets need. The .moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_qwGnssView)
#include "tst_qwGnssView.moc"
