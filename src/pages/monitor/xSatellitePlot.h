#pragma once
// Geometry of the three satellite plots: the signal-to-noise bar chart, the
// sky plot of azimuth and elevation, and the sky plot's colour legend. Each
// is a plain function of the widget size and one snapshot of the satellites;
// the widget draws what it returns (anchors are for qwPainter::drawTheText,
// with the alignment given beside each member).
//
// Coordinates follow the widget: R = width - 1, B = height - 1, H = height;
// integer arithmetic truncated towards zero.

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

enum xSatelliteViewMode : int { MODE_SNR_VIEW = 0, MODE_POS_VIEW = 1, MODE_POS_LEGEND = 2 };

// One satellite in view, with its in-use flag.
struct xSatelliteMark
{
    int systemId = 0;
    uint8_t id = 0;
    uint8_t elevation = 0; // degrees
    int16_t azimuth = 0;   // degrees
    uint8_t snr = 0;       // dB-Hz, 0 no signal
    bool inUse = false;
};

class xSatellitePlot
{
public:
    xSatellitePlot() = delete;

    static constexpr int MarkerRadius = 10;
    static constexpr int TopSnr = 60; // dB-Hz at the top edge of the bar chart

    struct Text
    {
        QString text;
        QPoint anchor;
    };

    // Satellites of GPS, GLONASS, Galileo and BeiDou as the store holds them,
    // copied under one lock; the plots draw those with a signal.
    static std::vector<xSatelliteMark> snapshot();
    // Drawn in every plot: a system 1 to 4 and a signal.
    static bool isPlotted(const xSatelliteMark& mark);

    // A bar's two labels go inside it, the talker at its foot and the value
    // at its head, while the bar holds them apart; a lower bar has its value,
    // then also its talker, above it (drawn on the background's colour).
    struct Bar
    {
        int centreX = 0;
        Text id;     // two digits; horizontally centred, top at the anchor
        QRect rect;  // both ends included; empty when too narrow or too low to draw
        bool inUse = false;
        Text talker; // "GP", ...; horizontally centred, bottom at the anchor
        bool talkerAbove = false;
        Text snr;    // horizontally centred, top at the anchor inside the bar, bottom above it
        bool snrAbove = false;
    };
    struct BarChart
    {
        // Left-aligned, vertically centred: "GP: GPS", "GA: Galileo", "GL: GLONASS", "GB: BeiDou".
        std::array<Text, 4> legend;
        int baseY = 0;
        QLine yAxis;
        QLine xAxis;
        std::array<QLine, 2> grid;      // 40 and 20 dB-Hz, dotted
        std::array<Text, 2> gridLabels; // left-aligned, vertically centred
        Text title;                     // "Satellite ID": horizontally centred, bottom at the anchor
        Text unit;                      // "SNR": top-left at the anchor
        int slotWidth = 0;              // 0: no slots
        int barWidth = 0;
        std::vector<Bar> bars;
    };
    // Bars for the plotted satellites only, so the slots always fit left of
    // the legend column; none when a slot would be narrower than one pixel.
    // labelHeight: the height of the bars' labels in pixels.
    static BarChart barChart(QSize size, const std::vector<xSatelliteMark>& marks, int labelHeight);
    // The least size at which the chart keeps room for its bars and its four
    // legend lines (a fifth of the height apart) do not print over each
    // other, given the legend font's line spacing.
    static constexpr int BarChartMinimumWidth = 320;
    static int barChartMinimumHeight(int legendLineSpacing);

    struct Compass
    {
        Text letter; // white, centred on the anchor
        QRect box;   // black square behind it
    };
    struct Marker
    {
        QPoint centre;
        QRect bounds; // the circle's bounding square
        bool inUse = false;
        QString id;   // decimal, centred on the centre
    };
    struct SkyPlot
    {
        bool drawn = false; // false when the plot has no room (diameter below 1)
        int diameter = 0;
        QPoint centre;
        int radius = 0;
        QRect globe;
        std::array<QLine, 2> cross;
        std::array<QRect, 2> circles; // radius D/4 and D/8
        std::array<Compass, 4> compass; // N, E, W, S
        std::vector<Marker> markers;
    };
    static SkyPlot skyPlot(QSize size, const std::vector<xSatelliteMark>& marks);
    // Where a satellite sits on a sky plot; false for an elevation above 90
    // degrees (a malformed report), which has no place on it.
    static bool skyPosition(QPoint centre, int radius, int elevation, int azimuth, QPoint* at);

    struct Legend
    {
        std::array<QRect, 2> circles; // in view (cyan), in use (green)
        std::array<Text, 2> texts;    // left-aligned, vertically centred
    };
    static Legend legend(QSize size);
};
