/*
 * Computes the geometry of the satellite bar chart, the sky plot and its legend without painting
 * anything. snapshot() copies the satellites out of the GNSS store under its lock; the layout
 * functions then work on that copy and the widget size, and return rectangles, lines and label
 * anchors. isPlotted() is the filter shared by both plots, so a satellite without signal appears
 * in neither.
 */
#include "pages/monitor/xSatellitePlot.h"

#include "core/xqLanguist.h"
#include "device/xData_GNSS.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFirstSystem = GNSS_SYS_GPS;
constexpr int kLastSystem = GNSS_SYS_BEIDOU;

// A QRect's right and bottom edges are inclusive: half 4 gives 8 by 8 pixels, from centre - 4 to
// centre + 3.
QRect square(QPoint centre, int half)
{
    return QRect(centre.x() - half, centre.y() - half, 2 * half, 2 * half);
}

} // namespace

std::vector<xSatelliteMark> xSatellitePlot::snapshot()
{
    std::vector<xSatelliteMark> marks;
    // Held until the function returns, so it has to stand before the loop.
    xData_GNSS::Lock lock; // one consistent picture of every system
    for (int system = kFirstSystem; system <= kLastSystem; ++system) {
        const xData_GnssSystemData data = xData_GNSS::systemData(system);
        for (const xData_Satellite& s : data.m_SatelliteInfo) {
            xSatelliteMark m;
            m.systemId = system;
            m.id = s.m_SatelliteId;
            m.elevation = s.m_Elevation;
            m.azimuth = s.m_Azimuth;
            m.snr = s.m_SNR;
            m.inUse = std::find(data.m_SatelliteIdInUse.begin(), data.m_SatelliteIdInUse.end(), s.m_SatelliteId)
                      != data.m_SatelliteIdInUse.end();
            marks.push_back(m);
        }
    }
    return marks;
}

bool xSatellitePlot::isPlotted(const xSatelliteMark& mark)
{
    return mark.snr > 0 && mark.systemId >= kFirstSystem && mark.systemId <= kLastSystem;
}

int xSatellitePlot::barChartMinimumHeight(int legendLineSpacing)
{
    // Bars need 60 px between the top margin (20) and the axis (40 above
    // the bottom); the legend lines a line and a little apart.
    constexpr int barRoom = 20 + 60 + 40;
    // The four legend lines stand at fifths of the height, hence the factor 5. A line spacing of
    // 20 gives 110; at 18 or less the bars' 100 decides.
    return std::max(barRoom, 5 * (legendLineSpacing + 2));
}

// Axes, grid and legend are laid out before the satellites are counted, so both early returns
// below still give a complete empty chart.
xSatellitePlot::BarChart xSatellitePlot::barChart(QSize size, const std::vector<xSatelliteMark>& marks,
                                                   int labelHeight)
{
    const int R = size.width() - 1;
    const int B = size.height() - 1;
    const int H = size.height();
    BarChart c;

    const int legendX = R - 179;
    c.legend = {{
        {QStringLiteral("GP: ") + xqLanguist::text(xqLanguist::Lang_GPS), QPoint(legendX, H / 5)},
        {QStringLiteral("GA: ") + xqLanguist::text(xqLanguist::Lang_Galileo), QPoint(legendX, 2 * (H / 5))},
        {QStringLiteral("GL: ") + xqLanguist::text(xqLanguist::Lang_GLONASS), QPoint(legendX, 3 * (H / 5))},
        {QStringLiteral("GB: ") + xqLanguist::text(xqLanguist::Lang_BeiDou), QPoint(legendX, 4 * (H / 5))},
    }};

    const int y0 = B - 39;
    const int right = R - 197;
    c.baseY = y0;
    c.yAxis = QLine(18, y0, 18, 20);
    c.xAxis = QLine(19, y0, right, y0);
    // The grid takes the height y0 as 60 units: y0 = 180 puts the 40 line at 60 and the 20 line at
    // 120. The bar tops below scale by TopSnr, so a change of scale has to be made in both places.
    const int y40 = y0 / 3;
    const int y20 = (40 * y0) / 60;
    c.grid = {QLine(18, y40, right, y40), QLine(18, y20, right, y20)};
    c.gridLabels = {{{QStringLiteral("40"), QPoint(0, y40)}, {QStringLiteral("20"), QPoint(0, y20)}}};
    c.title = {QStringLiteral("Satellite ID"), QPoint(right / 2, H)};
    c.unit = {QStringLiteral("SNR"), QPoint(0, 0)};

    const auto n = std::count_if(marks.begin(), marks.end(), isPlotted);
    if (n == 0)
        return c;
    // n must come from the same filter as the loop below, or the slots would not fit the bars.
    // With R = 613 and ten satellites a slot is 40 px wide and its bar width w is 24.
    const int s = (R - 213) / int(n);
    if (s < 1)
        return c; // no room left of the legend column
    const int w = (3 * s) / 5;
    c.slotWidth = s;
    c.barWidth = w;

    int k = 0;
    for (const xSatelliteMark& m : marks) {
        if (!isPlotted(m))
            continue;
        Bar bar;
        bar.centreX = 16 + k * s + s / 2;
        bar.id = {QStringLiteral("%1").arg(int(m.id), 2, 10, QLatin1Char('0')), QPoint(bar.centreX, B - 38)};
        const int top = y0 - (int(m.snr) * y0) / TopSnr;
        const int x1 = 17 + k * s + (s - w) / 2;
        const QRect rect(QPoint(x1, top), QPoint(x1 + w - 2, B - 41));
        // A weak signal can put the top below the bottom edge, and a w under 2 leaves no width.
        // Such a bar gets an empty rectangle, but its labels are still placed.
        bar.rect = rect.isValid() ? rect : QRect();
        bar.inUse = m.inUse;
        // Room inside: the talker needs a label and a pixel each side, the
        // value a label more and its 2 px below the head.
        const int height = bar.rect.isEmpty() ? 0 : bar.rect.height();
        const int head = bar.rect.isEmpty() ? B - 40 : bar.rect.top(); // what the labels above stand on
        // With a label height of 12 the talker needs 14 px and the value 28. A 20 px bar thus
        // keeps the talker inside and has the value above; below 14 px both go above, the value
        // stacked on the talker.
        bar.talkerAbove = height < labelHeight + 2;
        bar.snrAbove = height < 2 * labelHeight + 4;
        const int talkerBottom = bar.talkerAbove ? head - 1 : B - 41;
        bar.talker = {QString::fromStdString(xData_GNSS::getTalkerId(m.systemId)), QPoint(bar.centreX, talkerBottom)};
        const int snrY = !bar.snrAbove ? top + 2 : bar.talkerAbove ? talkerBottom - labelHeight : head - 1;
        bar.snr = {QString::number(m.snr), QPoint(bar.centreX, snrY)};
        c.bars.push_back(bar);
        // Counts plotted satellites, not marks, so a skipped one leaves no gap.
        ++k;
    }
    return c;
}

// The zenith falls on the centre and the horizon on the rim. Azimuth runs clockwise from north, so
// sine gives x, and cosine is subtracted because y grows downwards: radius 90, elevation 30 and
// azimuth 90 give a point 60 px right of the centre. On false *at is left unchanged.
bool xSatellitePlot::skyPosition(QPoint centre, int radius, int elevation, int azimuth, QPoint* at)
{
    if (elevation > 90 || elevation < 0)
        return false;
    const int dist = ((90 - elevation) * radius) / 90;
    const double a = azimuth * M_PI / 180.0;
    *at = QPoint(centre.x() + int(dist * std::sin(a)), centre.y() - int(dist * std::cos(a)));
    return true;
}

xSatellitePlot::SkyPlot xSatellitePlot::skyPlot(QSize size, const std::vector<xSatelliteMark>& marks)
{
    const int R = size.width() - 1;
    const int B = size.height() - 1;
    SkyPlot p;
    // The shorter side sets the diameter, while the centre is taken from each side separately: R =
    // 219 and B = 319 give a 200 px circle around (110, 160).
    const int D = std::min(R, B) - 19;
    if (D < 1)
        return p;
    p.drawn = true;
    p.diameter = D;
    const int cx = (R - 19) / 2 + 10;
    const int cy = (B - 19) / 2 + 10;
    const int r = D / 2;
    p.centre = QPoint(cx, cy);
    p.radius = r;
    p.globe = QRect(cx - r, cy - r, D, D);
    p.cross = {QLine(cx - r, cy, cx + r, cy), QLine(cx, cy - r, cx, cy + r)};
    // Half and a quarter of the radius, which skyPosition() maps to elevations of 45 and 67.5
    // degrees.
    p.circles = {square(p.centre, D / 4), square(p.centre, D / 8)};
    const std::array<std::pair<const char*, QPoint>, 4> letters = {{
        {"N", QPoint(cx, cy - r)},
        {"E", QPoint(cx + r, cy)},
        {"W", QPoint(cx - r, cy)},
        {"S", QPoint(cx, cy + r)},
    }};
    for (size_t i = 0; i < letters.size(); ++i) {
        const QPoint at = letters[i].second;
        const QRect box(QPoint(at.x() - 10, at.y() - 10), QPoint(at.x() + 10, at.y() + 10));
        p.compass[i] = {{QLatin1String(letters[i].first), at}, box};
    }
    for (const xSatelliteMark& m : marks) {
        QPoint at;
        if (!isPlotted(m) || !skyPosition(p.centre, r, m.elevation, m.azimuth, &at))
            continue;
        p.markers.push_back({at, square(at, MarkerRadius), m.inUse, QString::number(m.id)});
    }
    return p;
}

xSatellitePlot::Legend xSatellitePlot::legend(QSize size)
{
    const int B = size.height() - 1;
    const int y1 = (B - 19) / 3;
    const int y2 = (2 * (B - 19)) / 3;
    Legend l;
    // Circles and texts are paired by index, "In View" first, so their order has to change
    // together.
    l.circles = {square(QPoint(50, y1), MarkerRadius), square(QPoint(50, y2), MarkerRadius)};
    l.texts = {{{QStringLiteral("In View"), QPoint(70, y1)}, {QStringLiteral("In Use"), QPoint(70, y2)}}};
    return l;
}
