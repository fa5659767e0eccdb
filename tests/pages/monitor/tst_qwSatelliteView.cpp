#include "pages/monitor/qwSatelliteView.h"

#include "tstSentence.h"

#include "core/xqLanguist.h"
#include "device/xData_GNSS.h"
#include "nmea/xNmea0183_Formatters.h"

#include <QImage>
#include <QtTest>

namespace {

void feedGnss(const char* body)
{
    xData_GNSS::updateByNmea0183(tstSentence::fieldsOf(body, xNmeaFmt::DT_Gnss));
}

// GPS 03 in use at the zenith, GPS 08 in view on the horizon in the east,
// GPS 11 without a signal due south, GPS 14 in view with a malformed
// elevation of 95, GLONASS 65 in use 45 degrees up in the west, and QZSS 193
// in use (a system the plots leave out).
void feedSky()
{
    feedGnss("$GPRMC,123519.00,A,2502.1234,N,12130.5678,E,000.5,054.7,191124,,,A");
    feedGnss("$GPGSA,A,3,03,11,,,,,,,,,,,1.50,0.90,1.20");
    feedGnss("$GLGSA,A,3,65,,,,,,,,,,,,1.50,0.90,1.20");
    feedGnss("$GQGSA,A,3,193,,,,,,,,,,,,1.50,0.90,1.20");
    feedGnss("$GPGSV,1,1,04,03,90,000,45,08,00,090,30,11,45,180,00,14,95,045,35");
    feedGnss("$GLGSV,1,1,01,65,45,270,40");
    feedGnss("$GQGSV,1,1,01,193,50,050,40");
}

// A new view clears the store, so the satellites are fed after it exists.
QImage painted(xSatelliteViewMode mode, QSize size, bool withSky)
{
    qwSatelliteView view;
    if (withSky)
        feedSky();
    view.setViewMode(mode);
    view.resize(size);
    QPalette black;
    black.setColor(QPalette::Window, Qt::black);
    view.setPalette(black);
    view.setAutoFillBackground(true); // the page's black behind the plot
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kCyan = qRgb(0, 255, 255);
const QRgb kWhite = qRgb(255, 255, 255);

// How many pixels of a colour lie outside the given rectangles.
int strayPixels(const QImage& image, QRgb colour, const QVector<QRect>& allowed)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour
                && std::none_of(allowed.begin(), allowed.end(), [&](const QRect& r) { return r.contains(x, y); }))
                ++n;
    return n;
}

// The bars' rectangles do not depend on their labels' height.
constexpr int kLabelHeight = 16;

int pixelsIn(const QImage& image, QRgb colour, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

} // namespace

class tst_qwSatelliteView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { xqLanguist::updateText(); }
    void globePicture();
    void constructionAndResetClearTheStore();
    void barsInTheirColours();
    void lowBarLabelsAboveInWhite();
    void skyMarkersInTheirColours_data();
    void skyMarkersInTheirColours();
    void legendCircles();
    void emptyStoreDrawsOnlyTheFrame();
};

// The sky plot's background: a disc on a transparent ground.
void tst_qwSatelliteView::globePicture()
{
    const QImage earth = QImage(QStringLiteral(":/earth.png")).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(earth.size(), QSize(160, 160));
    QCOMPARE(qAlpha(earth.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(earth.pixel(159, 159)), 0);
    QCOMPARE(qAlpha(earth.pixel(80, 80)), 255);
}

void tst_qwSatelliteView::constructionAndResetClearTheStore()
{
    feedSky();
    QCOMPARE(xData_GNSS::getSatelliteInView_count(), 5);
    qwSatelliteView view;
    QCOMPARE(xData_GNSS::getSatelliteInView_count(), 0);
    QCOMPARE(xData_GNSS::latitude(), xData_GNSS::LatitudeNotAvailable);

    feedSky();
    view.reset();
    QCOMPARE(xData_GNSS::getSatelliteInView_count(), 0);
}

// The bars of the satellites with a signal in green (in use) and cyan (in
// view); the satellite without a signal and the QZSS one have no bar, nothing
// coloured lies outside the bars.
void tst_qwSatelliteView::barsInTheirColours()
{
    const QSize size(613, 300);
    const QImage image = painted(MODE_SNR_VIEW, size, true);
    const xSatellitePlot::BarChart chart = xSatellitePlot::barChart(size, xSatellitePlot::snapshot(), kLabelHeight);
    QCOMPARE(int(chart.bars.size()), 4);
    QVector<QRect> bars;
    for (const auto& bar : chart.bars) {
        bars << bar.rect;
        // A column at the bar's left edge, clear of the centred texts.
        const QRect edge(bar.rect.left(), bar.rect.top(), 3, bar.rect.height());
        const QRgb colour = bar.inUse ? kGreen : kCyan;
        QVERIFY2(pixelsIn(image, colour, edge) == edge.width() * edge.height(), qPrintable(bar.id.text));
    }
    QCOMPARE(strayPixels(image, kGreen, bars), 0);
    QCOMPARE(strayPixels(image, kCyan, bars), 0);
}

// A weak signal's bar is too low for its labels: its value and its talker
// stand above it, white on the page's black, one above the other.
void tst_qwSatelliteView::lowBarLabelsAboveInWhite()
{
    qwSatelliteView view;
    feedGnss("$GPRMC,123519.00,A,2502.1234,N,12130.5678,E,000.5,054.7,191124,,,A");
    feedGnss("$GPGSA,A,3,03,,,,,,,,,,,,1.50,0.90,1.20");
    feedGnss("$GPGSV,1,1,01,03,40,100,03");
    view.resize(613, 300);
    QPalette black;
    black.setColor(QPalette::Window, Qt::black);
    view.setPalette(black);
    view.setAutoFillBackground(true);
    const QImage image = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int height = QFontMetrics(view.barLabelFont()).height();
    const xSatellitePlot::BarChart chart = xSatellitePlot::barChart(view.size(), xSatellitePlot::snapshot(), height);
    QCOMPARE(int(chart.bars.size()), 1);
    const xSatellitePlot::Bar& bar = chart.bars.front();
    QVERIFY(bar.talkerAbove && bar.snrAbove);
    // Each label's line, bottom at its anchor, holds white ink and lies above the bar.
    for (const xSatellitePlot::Text* label : {&bar.talker, &bar.snr}) {
        const QRect line(bar.centreX - 12, label->anchor.y() - height + 1, 25, height);
        QVERIFY2(line.bottom() < bar.rect.top(), qPrintable(label->text));
        QVERIFY2(pixelsIn(image, kWhite, line) > 0, qPrintable(label->text));
    }
    QVERIFY(bar.snr.anchor.y() <= bar.talker.anchor.y() - height);
}

void tst_qwSatelliteView::skyMarkersInTheirColours_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("zenith");  // GPS 03, in use
    QTest::addColumn<QPoint>("east");    // GPS 08, in view
    QTest::addColumn<QPoint>("west");    // GLONASS 65, in use
    // Centre (100, 100), radius 90.
    QTest::newRow("square-200") << QSize(200, 200) << QPoint(100, 100) << QPoint(190, 100) << QPoint(55, 100);
    // Wider than high: the plot stays a circle, sized by the height.
    QTest::newRow("wide-400x200") << QSize(400, 200) << QPoint(200, 100) << QPoint(290, 100) << QPoint(155, 100);
}

void tst_qwSatelliteView::skyMarkersInTheirColours()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, zenith);
    QFETCH(QPoint, east);
    QFETCH(QPoint, west);
    const QImage image = painted(MODE_POS_VIEW, size, true);

    const auto marker = [](QPoint c) { return QRect(c.x() - 10, c.y() - 10, 21, 21); };
    // Below the centre inside each circle, clear of the id drawn on the centre.
    const auto probe = [&](QPoint c) { return image.pixel(c.x() - 2, c.y() + 7); };
    QCOMPARE(probe(zenith), kGreen);
    QCOMPARE(probe(east), kCyan);
    QCOMPARE(probe(west), kGreen);
    // No marker anywhere else: not GPS 11 (no signal, due south half way
    // out), not GPS 14 (elevation 95, which mirrored would lie on the
    // zenith), not QZSS 193 (north-east).
    QCOMPARE(strayPixels(image, kGreen, {marker(zenith), marker(west)}), 0);
    QCOMPARE(strayPixels(image, kCyan, {marker(east)}), 0);
}

void tst_qwSatelliteView::legendCircles()
{
    const QImage image = painted(MODE_POS_LEGEND, QSize(200, 200), false);
    // Rows at (B - 19) / 3 = 60 and 120.
    QCOMPARE(image.pixel(50, 60), kCyan);
    QCOMPARE(image.pixel(50, 120), kGreen);
    QCOMPARE(image.pixel(50, 60 - 10), kWhite); // the outline
}

void tst_qwSatelliteView::emptyStoreDrawsOnlyTheFrame()
{
    const QImage bars = painted(MODE_SNR_VIEW, QSize(613, 300), false);
    QCOMPARE(bars.pixel(18, 150), kWhite);  // the vertical axis
    QCOMPARE(bars.pixel(200, 260), kWhite); // the base line
    QCOMPARE(strayPixels(bars, kGreen, {}), 0);
    QCOMPARE(strayPixels(bars, kCyan, {}), 0);

    const QImage sky = painted(MODE_POS_VIEW, QSize(200, 200), false);
    QCOMPARE(sky.pixel(30, 100), kWhite); // the east-west line
    QCOMPARE(strayPixels(sky, kGreen, {}), 0);
    QCOMPARE(strayPixels(sky, kCyan, {}), 0);

    // A view too small for a plot paints nothing.
    const QImage tiny = painted(MODE_POS_VIEW, QSize(15, 15), false);
    QCOMPARE(strayPixels(tiny, kWhite, {}), 0);
}

QTEST_MAIN(tst_qwSatelliteView)
#include "tst_qwSatelliteView.moc"
