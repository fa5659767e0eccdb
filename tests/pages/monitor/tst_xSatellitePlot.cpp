/*
 * Checks the geometry of two satellite drawings as plain values, without painting them: a bar
 * chart of signal strengths and a sky plot of positions, with their legends. Helper functions
 * build marks and turn rectangles, points, bars and markers into short texts, so whole layouts
 * compare as strings. The layout tests hand their own marks or sizes to the layout functions. The
 * last test goes the whole way: sentences into the GNSS store, a snapshot of marks out of it, and
 * those marks into both drawings.
 */
#include "pages/monitor/xSatellitePlot.h"

#include "tstSentence.h"

#include "core/xqLanguist.h"
#include "device/xData_GNSS.h"
#include "nmea/xNmea0183_Formatters.h"

#include <QtTest>

// Lets the vector be a column type, since QtTest fetches cells through the meta-type system. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::vector<xSatelliteMark>)

namespace {

using P = xSatellitePlot;

// The casts narrow to the widths of the fields. An elevation of 255 and an azimuth of 450 still
// pass unchanged, which the sky plot rows rely on.
xSatelliteMark mark(int system, int id, int elevation, int azimuth, int snr, bool inUse)
{
    xSatelliteMark m;
    m.systemId = system;
    m.id = uint8_t(id);
    m.elevation = uint8_t(elevation);
    m.azimuth = int16_t(azimuth);
    m.snr = uint8_t(snr);
    m.inUse = inUse;
    return m;
}

QString rectText(const QRect& r)
{
    // right() and bottom() are the last pixels inside: a 20 x 20 rectangle at 40,50 reads
    // 40,50-59,69. A rectangle without width or height reads "empty", wherever it lies.
    return r.isEmpty() ? QStringLiteral("empty")
                       : QStringLiteral("%1,%2-%3,%4").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

QString pointText(const QPoint& p)
{
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

QString textAt(const P::Text& t)
{
    return t.text + '@' + pointText(t.anchor);
}

// The height of a bar's labels in these tests.
constexpr int kLabel = 14;

// "centre | bar rect | G(reen) or C(yan) | talker@anchor | id@anchor | snr@anchor", a label above
// its bar marked "^".
QString barText(const P::Bar& b)
{
    // The centre fills %1, then one call with seven texts fills %2 to %8 in a single pass, so a
    // percent sign inside a text is not taken for a place to fill.
    return QStringLiteral("%1 | %2 | %3 | %4%5 | %6 | %7%8")
        .arg(b.centreX)
        .arg(rectText(b.rect), b.inUse ? "G" : "C", b.talkerAbove ? "^" : "", textAt(b.talker), textAt(b.id),
             b.snrAbove ? "^" : "", textAt(b.snr));
}

// Where a label's line lies: its anchor is the top of a value inside its
// bar, the bottom of any other.
QRect labelLine(const P::Bar& b, const P::Text& t, bool topAnchored)
{
    // The + 1 counts the bottom pixel as part of the line: an anchor at 258 with 14 px gives 245
    // to 258.
    const int top = topAnchored ? t.anchor.y() : t.anchor.y() - kLabel + 1;
    return QRect(b.centreX - 10, top, 21, kLabel);
}

QStringList barsOf(const P::BarChart& c)
{
    QStringList out;
    for (const P::Bar& b : c.bars)
        out << barText(b);
    return out;
}

QString markerText(const P::Marker& m)
{
    return QStringLiteral("%1 %2 %3 %4").arg(pointText(m.centre), rectText(m.bounds), m.inUse ? "G" : "C", m.id);
}

void feedGnss(const char* body)
{
    // The store is reached through static calls, so the sentences of a test build on what was fed
    // before them.
    xData_GNSS::updateByNmea0183(tstSentence::fieldsOf(body, xNmeaFmt::DT_Gnss));
}

} // namespace

class tst_xSatellitePlot : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { xqLanguist::updateText(); }
    void barChartFrame();
    void minimumHeightKeepsTheLegendApart_data();
    void minimumHeightKeepsTheLegendApart();
    void barSlots_data();
    void barSlots();
    void barsStayLeftOfTheLegend();
    void barLabelsNeverOverlap();
    void oneShortSlotDrawsNoBarBodies();
    void skyPositions_data();
    void skyPositions();
    void skyBackground_data();
    void skyBackground();
    void legendRows();
    void snapshotOfOddReports();
};

void tst_xSatellitePlot::minimumHeightKeepsTheLegendApart_data()
{
    QTest::addColumn<int>("lineSpacing");
    QTest::addColumn<int>("height");
    // The frame keeps 40 px below the base line and 20 above the axis, so a height of 120 leaves
    // 120 - 40 - 20 = 60 for the bars. A line spacing of 22 still fits into that; 30 does not and
    // raises the height to 160.
    QTest::newRow("small-font-bars-decide") << 12 << 120;
    QTest::newRow("12pt-legend") << 22 << 120;
    QTest::newRow("large-font-legend-decides") << 30 << 160;
}

// At its least height the chart keeps 60 px for the bars and its legend lines
// at least a line apart.
void tst_xSatellitePlot::minimumHeightKeepsTheLegendApart()
{
    QFETCH(int, lineSpacing);
    QFETCH(int, height);
    QCOMPARE(P::barChartMinimumHeight(lineSpacing), height);
    const P::BarChart c = P::barChart(QSize(P::BarChartMinimumWidth, height), {}, kLabel);
    // The vertical axis is drawn from the base line upwards, so y2 is its top end.
    QVERIFY(c.baseY - c.yAxis.y2() >= 60);
    for (size_t i = 1; i < c.legend.size(); ++i)
        QVERIFY(c.legend[i].anchor.y() - c.legend[i - 1].anchor.y() >= lineSpacing);
    // Half a line below the last anchor must still be inside the chart, or the last legend line
    // would be cut.
    QVERIFY(c.legend.back().anchor.y() + lineSpacing / 2 <= height);
}

void tst_xSatellitePlot::barChartFrame()
{
    // The last pixels are 612 and 299. Positions on the right count back from 612: the axis ends
    // at 612 - 197 = 415 and the legend starts at 612 - 179 = 433.
    const P::BarChart c = P::barChart(QSize(613, 300), {}, kLabel);
    QCOMPARE(textAt(c.legend[0]), QStringLiteral("GP: GPS@433,60"));
    QCOMPARE(textAt(c.legend[1]), QStringLiteral("GA: Galileo@433,120"));
    QCOMPARE(textAt(c.legend[2]), QStringLiteral("GL: GLONASS@433,180"));
    QCOMPARE(textAt(c.legend[3]), QStringLiteral("GB: BeiDou@433,240"));
    QCOMPARE(c.baseY, 260);
    QCOMPARE(c.yAxis, QLine(18, 260, 18, 20));
    QCOMPARE(c.xAxis, QLine(19, 260, 415, 260));
    // The scale spreads 60 dB-Hz over the 260 px above the base line, so 40 lies at 260 / 3 = 86
    // and 20 at 2 * 260 / 3 = 173, both cut to whole pixels.
    QCOMPARE(c.grid[0], QLine(18, 86, 415, 86));
    QCOMPARE(c.grid[1], QLine(18, 173, 415, 173));
    QCOMPARE(textAt(c.gridLabels[0]), QStringLiteral("40@0,86"));
    QCOMPARE(textAt(c.gridLabels[1]), QStringLiteral("20@0,173"));
    QCOMPARE(textAt(c.title), QStringLiteral("Satellite ID@207,300"));
    QCOMPARE(textAt(c.unit), QStringLiteral("SNR@0,0"));
    // Without satellites there is nothing to divide the width by. The slot width must be 0, while
    // axes, grid and legend are laid out as usual.
    QCOMPARE(c.slotWidth, 0);
    QVERIFY(c.bars.empty());
}

void tst_xSatellitePlot::barSlots_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<std::vector<xSatelliteMark>>("marks");
    QTest::addColumn<int>("slotWidth");
    // How the expected bars come about in the first row: centres start at 16 + 99 / 2 = 65 and go
    // on in steps of 99. The height is snr * 260 / 60 cut to whole pixels, so 30 puts the top at
    // 260 - 130 = 130, 45 at 65 and 60 at 0. Bars end at 258, two pixels above the base line, and
    // the value inside is anchored two pixels below the top.
    QTest::addColumn<QStringList>("bars");

    // R 612, B 299: base line 260, slots (612 - 213) / 4 = 99, bars 59 wide.
    QTest::newRow("613x300-four-systems")
        << QSize(613, 300)
        << std::vector<xSatelliteMark>{mark(1, 3, 40, 100, 30, true), mark(2, 65, 10, 10, 60, false),
                                       mark(3, 7, 20, 20, 45, true), mark(4, 12, 30, 30, 90, false)}
        << 99
        << QStringList{"65 | 37,130-94,258 | G | GP@65,258 | 03@65,261 | 30@65,132",
                       "164 | 136,0-193,258 | C | GL@164,258 | 65@164,261 | 60@164,2",
                       "263 | 235,65-292,258 | G | GA@263,258 | 07@263,261 | 45@263,67",
                       // Above 60 dB-Hz the bar runs past the top edge, which cuts it.
                       "362 | 334,-130-391,258 | C | GB@362,258 | 12@362,261 | 90@362,-128"};
    // QZSS, NavIC, a combined talker and a satellite without signal get no slot.
    QTest::newRow("only-plotted-satellites-take-slots")
        << QSize(613, 300)
        << std::vector<xSatelliteMark>{mark(1, 3, 40, 100, 30, true), mark(5, 193, 50, 50, 40, false),
                                       mark(1, 8, 30, 30, 0, true), mark(6, 2, 10, 10, 20, false),
                                       mark(0, 9, 10, 10, 30, false)}
        << 399 << QStringList{"215 | 97,130-334,258 | G | GP@215,258 | 03@215,261 | 30@215,132"};
    // The one satellite has signal 0 and takes no slot, so the result is the same as without
    // satellites.
    QTest::newRow("no-signal-axes-only") << QSize(613, 300)
                                         << std::vector<xSatelliteMark>{mark(2, 65, 10, 10, 0, true)} << 0
                                         << QStringList{};
    // Too low for its labels: the value, then also the talker, stand above the bar.
    QTest::newRow("weak-signal-no-bar-body") << QSize(613, 100)
                                             << std::vector<xSatelliteMark>{mark(1, 3, 40, 100, 1, false)} << 399
                                             << QStringList{"215 | empty | C | ^GP@215,58 | 03@215,61 | ^1@215,44"};
    // Labels are 14 px high. Signal 5 gives 239 to 258, 20 px: the talker fits, the value goes
    // above, ending at 238. Signal 2 gives 252 to 258, 7 px: neither fits, so the talker ends at
    // 251 and the value at 251 - 14 = 237. Signal 8 gives 33 px and holds both, the value at 228
    // to 241 and the talker at 245 to 258.
    QTest::newRow("low-bars-value-then-talker-above")
        << QSize(613, 300)
        << std::vector<xSatelliteMark>{mark(1, 3, 40, 100, 5, true), mark(1, 8, 40, 100, 2, false),
                                       mark(1, 10, 40, 100, 8, true)}
        << 133
        << QStringList{"82 | 44,239-121,258 | G | GP@82,258 | 03@82,261 | ^5@82,238",
                       "215 | 177,252-254,258 | C | ^GP@215,251 | 08@215,261 | ^2@215,237",
                       "348 | 310,226-387,258 | G | GP@348,258 | 10@348,261 | 8@348,228"};
    // 100 satellites share 299 - 213 = 86 px, less than a pixel each. The slot width is cut to 0
    // and no bar is laid out.
    std::vector<xSatelliteMark> many;
    for (int i = 1; i <= 100; ++i)
        many.push_back(mark(1 + i % 4, i, 10, 10, 30, false));
    QTest::newRow("slot-below-one-pixel") << QSize(300, 200) << many << 0 << QStringList{};
    // 199 - 213 is negative, but the slot width has to come out as 0.
    QTest::newRow("narrower-than-214") << QSize(200, 200)
                                       << std::vector<xSatelliteMark>{mark(1, 3, 40, 100, 30, true)} << 0
                                       << QStringList{};
}

void tst_xSatellitePlot::barSlots()
{
    QFETCH(QSize, size);
    QFETCH(std::vector<xSatelliteMark>, marks);
    QFETCH(int, slotWidth);
    QFETCH(QStringList, bars);
    const P::BarChart c = P::barChart(size, marks, kLabel);
    QCOMPARE(c.slotWidth, slotWidth);
    QCOMPARE(barsOf(c), bars);
}

// Whatever the width and the satellites reported, no bar reaches the legend
// column right of the horizontal axis.
void tst_xSatellitePlot::barsStayLeftOfTheLegend()
{
    for (int width = 150; width <= 900; width += 13) {
        for (int n = 1; n <= 60; n += 3) {
            std::vector<xSatelliteMark> marks;
            for (int i = 0; i < n; ++i) {
                marks.push_back(mark(1 + i % 4, i + 1, 10, 10, 30 + i % 30, i % 2 == 0));
                // Neither system takes a slot, so these n extra marks must not change the number
                // of bars checked below.
                marks.push_back(mark(5 + i % 2, 200 + i, 10, 10, 40, false)); // QZSS, NavIC
            }
            const P::BarChart c = P::barChart(QSize(width, 240), marks, kLabel);
            // The end of the horizontal axis, as in barChartFrame: 612 - 197 = 415. There four
            // slots of 99 px from x 16 end at 412, so rounding down leaves a small gap and no
            // overrun.
            const int axisEnd = (width - 1) - 197;
            // With more satellites than pixels the slot width is 0 and there are no bars, so the
            // count is compared only when slots exist.
            if (c.slotWidth > 0)
                QCOMPARE(int(c.bars.size()), n);
            for (const P::Bar& b : c.bars) {
                QVERIFY2(b.centreX <= axisEnd, qPrintable(QStringLiteral("width %1, %2 satellites").arg(width).arg(n)));
                if (!b.rect.isEmpty()) {
                    QVERIFY(b.rect.left() >= 17);
                    QVERIFY2(b.rect.right() <= axisEnd,
                             qPrintable(QStringLiteral("width %1, %2 satellites").arg(width).arg(n)));
                }
            }
        }
    }
}

// Whatever the signal and the height, a bar's two labels never overlap, and
// those inside it lie within it.
void tst_xSatellitePlot::barLabelsNeverOverlap()
{
    // Starts at the least height for small fonts, where bars are shortest and labels have the
    // least room.
    for (int height = 120; height <= 400; height += 23) {
        std::vector<xSatelliteMark> marks;
        // The signal doubles as the id, so the 60 marks walk the scale in steps of 1. At 1000 px a
        // slot is (999 - 213) / 60 = 13 px wide, enough for bars with a body.
        for (int snr = 1; snr <= 60; ++snr)
            marks.push_back(mark(1, snr, 10, 10, snr, snr % 2 == 0));
        const P::BarChart c = P::barChart(QSize(1000, height), marks, kLabel);
        for (const P::Bar& b : c.bars) {
            const QString where = QStringLiteral("height %1, snr %2").arg(height).arg(b.snr.text);
            // Both label rectangles share the bar's centre and width, so an overlap depends on
            // their heights alone. The talker is anchored at its bottom inside and above the bar;
            // the value changes from top to bottom when it moves above.
            const QRect talker = labelLine(b, b.talker, false);
            const QRect snr = labelLine(b, b.snr, !b.snrAbove);
            QVERIFY2(!talker.intersects(snr), qPrintable(where));
            if (!b.talkerAbove)
                QVERIFY2(b.rect.top() <= talker.top() && talker.bottom() <= b.rect.bottom(), qPrintable(where));
            if (!b.snrAbove)
                QVERIFY2(b.rect.top() <= snr.top() && snr.bottom() <= b.rect.bottom(), qPrintable(where));
            // An empty rectangle has no usable top, so for a bar without a body the base line is
            // what the labels must stay above.
            const int head = b.rect.isEmpty() ? c.baseY : b.rect.top();
            if (b.talkerAbove)
                QVERIFY2(talker.bottom() < head, qPrintable(where));
            if (b.snrAbove)
                QVERIFY2(snr.bottom() < head, qPrintable(where));
        }
    }
}

// Slots of one pixel leave bars of width 0: labels stay, no bar body.
void tst_xSatellitePlot::oneShortSlotDrawsNoBarBodies()
{
    std::vector<xSatelliteMark> marks;
    // 86 is the most this width can take: one satellite more would make 86 / 87 = 0 and leave no
    // bars at all.
    for (int i = 1; i <= 86; ++i)
        marks.push_back(mark(1, i, 10, 10, 50, true));
    const P::BarChart c = P::barChart(QSize(300, 200), marks, kLabel); // (299 - 213) / 86 = 1
    QCOMPARE(c.slotWidth, 1);
    QCOMPARE(c.barWidth, 0);
    QCOMPARE(int(c.bars.size()), 86);
    for (const P::Bar& b : c.bars)
        QVERIFY(b.rect.isEmpty());
}

// 200 x 200: diameter 180, centre (100, 100), radius 90.
void tst_xSatellitePlot::skyPositions_data()
{
    // The distance from the centre is radius * (90 - elevation) / 90, here one pixel per degree.
    // sin(azimuth) of it is added to x and cos(azimuth) of it is taken from y, as north is up.
    QTest::addColumn<int>("elevation");
    QTest::addColumn<int>("azimuth");
    QTest::addColumn<QString>("at"); // empty: not on the plot
    QTest::newRow("zenith") << 90 << 0 << "100,100";
    QTest::newRow("zenith-any-azimuth") << 90 << 123 << "100,100";
    QTest::newRow("horizon-north") << 0 << 0 << "100,10";
    QTest::newRow("horizon-east") << 0 << 90 << "190,100";
    QTest::newRow("horizon-south") << 0 << 180 << "100,190";
    QTest::newRow("horizon-west") << 0 << 270 << "10,100";
    QTest::newRow("45-east") << 45 << 90 << "145,100";
    // The distance is 60 and 60 * sin 45 = 42.4, cut to 42, which gives 142 and 100 - 42 = 58. The
    // offset is cut, not the sum: cutting 57.6 would give 57.
    QTest::newRow("30-north-east-truncated") << 30 << 45 << "142,58";
    QTest::newRow("60-south-west-truncated") << 60 << 225 << "79,121";
    // 450 = 360 + 90, so the satellite lands in the east just like one at 90.
    QTest::newRow("azimuth-past-a-turn") << 0 << 450 << "190,100";
    // Above 90 the distance would turn negative and put the satellite on the opposite side, so it
    // is left out.
    QTest::newRow("elevation-91-skipped") << 91 << 0 << "";
    QTest::newRow("elevation-95-skipped") << 95 << 180 << "";
    QTest::newRow("elevation-255-skipped") << 255 << 0 << "";
}

void tst_xSatellitePlot::skyPositions()
{
    QFETCH(int, elevation);
    QFETCH(int, azimuth);
    QFETCH(QString, at);
    const P::SkyPlot p = P::skyPlot(QSize(200, 200), {mark(2, 7, elevation, azimuth, 33, false)});
    QStringList markers;
    for (const P::Marker& m : p.markers)
        markers << markerText(m);
    // An empty position asks for no marker at all, not for one held at the centre or the rim.
    if (at.isEmpty()) {
        QCOMPARE(markers, QStringList{});
        return;
    }
    const QStringList xy = at.split(',');
    const QPoint c(xy[0].toInt(), xy[1].toInt());
    // The marker is a 20 x 20 box starting 10 px left of and above the position. Its id has no
    // leading zero: 7 here, 07 under a bar.
    QCOMPARE(markers, QStringList{markerText({c, QRect(c.x() - 10, c.y() - 10, 20, 20), false, "7"})});
}

void tst_xSatellitePlot::skyBackground_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<QString>("centre");
    QTest::addColumn<int>("radius");
    QTest::addColumn<QString>("globe");
    QTest::addColumn<QStringList>("circles");
    QTest::addColumn<QStringList>("compass");
    // The diameter is the shorter side less 20, here 180, so the radius is 90. The inner circles
    // have radii 45 and 22, half and a quarter of it, the second cut from 22.5: 100 - 22 = 78. The
    // box of a compass letter reaches 10 px to each side of its anchor.
    QTest::newRow("200x200") << QSize(200, 200) << true << "100,100" << 90 << "10,10-189,189"
                             << QStringList{"55,55-144,144", "78,78-121,121"}
                             << QStringList{"N@100,10 90,0-110,20", "E@190,100 180,90-200,110",
                                            "W@10,100 0,90-20,110", "S@100,190 90,180-110,200"};
    // The shorter side sets the diameter: the plot stays round.
    QTest::newRow("300x200-round") << QSize(300, 200) << true << "150,100" << 90 << "60,10-239,189"
                                   << QStringList{"105,55-194,144", "128,78-171,121"}
                                   << QStringList{"N@150,10 140,0-160,20", "E@240,100 230,90-250,110",
                                                  "W@60,100 50,90-70,110", "S@150,190 140,180-160,200"};
    // 21 - 20 = 1 is the smallest diameter still drawn. Its radius is 1 / 2 = 0, so the inner
    // circles are empty and the four letters share one point.
    QTest::newRow("diameter-1") << QSize(21, 21) << true << "10,10" << 0 << "10,10-10,10"
                                << QStringList{"empty", "empty"}
                                << QStringList{"N@10,10 0,0-20,20", "E@10,10 0,0-20,20", "W@10,10 0,0-20,20",
                                               "S@10,10 0,0-20,20"};
    // The shorter side leaves 20 - 20 = 0, so nothing is drawn, however long the other side is.
    QTest::newRow("no-room") << QSize(20, 300) << false << "" << 0 << "" << QStringList{} << QStringList{};
}

void tst_xSatellitePlot::skyBackground()
{
    QFETCH(QSize, size);
    QFETCH(bool, drawn);
    QFETCH(QString, centre);
    QFETCH(int, radius);
    QFETCH(QString, globe);
    QFETCH(QStringList, circles);
    QFETCH(QStringList, compass);
    // The satellite passed in is one that would be plotted, so the empty marker list of the
    // no-room row comes from the size alone.
    const P::SkyPlot p = P::skyPlot(size, {mark(1, 3, 45, 45, 30, true)});
    QCOMPARE(p.drawn, drawn);
    // For a plot that is not drawn only the markers are checked; its other values are not
    // compared, and the row leaves them empty.
    if (!drawn) {
        QVERIFY(p.markers.empty());
        return;
    }
    QCOMPARE(pointText(p.centre), centre);
    QCOMPARE(p.radius, radius);
    QCOMPARE(rectText(p.globe), globe);
    QCOMPARE(p.cross[0], QLine(p.centre.x() - radius, p.centre.y(), p.centre.x() + radius, p.centre.y()));
    QCOMPARE(p.cross[1], QLine(p.centre.x(), p.centre.y() - radius, p.centre.x(), p.centre.y() + radius));
    QCOMPARE((QStringList{rectText(p.circles[0]), rectText(p.circles[1])}), circles);
    QStringList letters;
    for (const P::Compass& c : p.compass)
        letters << textAt(c.letter) + ' ' + rectText(c.box);
    QCOMPARE(letters, compass);
}

void tst_xSatellitePlot::legendRows()
{
    // The circles are 20 x 20 boxes around (50, 60) and (50, 120), and each text is anchored at
    // the height of its circle's centre.
    const P::Legend l = P::legend(QSize(120, 200)); // B 199: rows at 60 and 120
    QCOMPARE((QStringList{rectText(l.circles[0]), rectText(l.circles[1])}),
             (QStringList{"40,50-59,69", "40,110-59,129"}));
    QCOMPARE((QStringList{textAt(l.texts[0]), textAt(l.texts[1])}), (QStringList{"In View@70,60", "In Use@70,120"}));
}

// A QZSS set, a satellite above the zenith and one without signal, through
// the store: the snapshot keeps the four plotted systems with their in-use
// flags; the bar chart draws the two GPS satellites with a signal, the sky
// plot only the one with a real elevation.
void tst_xSatellitePlot::snapshotOfOddReports()
{
    feedGnss("$GPRMC,123519.00,A,2502.1234,N,12130.5678,E,000.5,054.7,191124,,,A");
    // GSA lists the satellites in use, 03 and 08. The GSV sentence below gives id, elevation,
    // azimuth and signal for each one; 11 is not in the GSA list and so comes out as "in view".
    feedGnss("$GPGSA,A,3,03,08,,,,,,,,,,,1.50,0.90,1.20");
    feedGnss("$GQGSA,A,3,193,,,,,,,,,,,,1.50,0.90,1.20");
    feedGnss("$GPGSV,1,1,03,03,40,100,30,08,95,010,35,11,20,200,00");
    feedGnss("$GQGSV,1,1,01,193,50,050,40");
    // Shows that the set reached the store. Its absence from the marks below is therefore the work
    // of the snapshot.
    QCOMPARE(xData_GNSS::satellitesInfo(GNSS_SYS_QZSS).size(), size_t(1)); // the store keeps it

    const std::vector<xSatelliteMark> marks = P::snapshot();
    QStringList got;
    for (const xSatelliteMark& m : marks)
        got << QStringLiteral("%1:%2 el %3 az %4 snr %5 %6")
                   .arg(m.systemId)
                   .arg(m.id)
                   .arg(m.elevation)
                   .arg(m.azimuth)
                   .arg(m.snr)
                   .arg(m.inUse ? "in use" : "in view");
    QCOMPARE(got, (QStringList{"1:3 el 40 az 100 snr 30 in use", "1:8 el 95 az 10 snr 35 in use",
                               "1:11 el 20 az 200 snr 0 in view"}));

    const P::BarChart c = P::barChart(QSize(613, 300), marks, kLabel);
    // Satellite 8 gets its bar in spite of an elevation of 95, since the bar chart goes by the
    // signal. Satellite 11 has signal 0 and gets none.
    QCOMPARE(int(c.bars.size()), 2);
    QCOMPARE(c.bars[1].id.text, QStringLiteral("08"));
    const P::SkyPlot p = P::skyPlot(QSize(200, 200), marks);
    // Satellite 8 drops out by its elevation and 11 by its signal of 0, although an elevation of
    // 20 would lie on the plot.
    QCOMPARE(int(p.markers.size()), 1);
    QCOMPARE(p.markers[0].id, QStringLiteral("3"));
    QVERIFY(p.markers[0].inUse);
}

QTEST_GUILESS_MAIN(tst_xSatellitePlot)
#include "tst_xSatellitePlot.moc"
