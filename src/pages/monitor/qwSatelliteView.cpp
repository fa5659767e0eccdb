/*
 * Draws the view in one of three modes: xSatellitePlot works out the geometry for the widget's
 * current size, and the methods here put it on screen with qwPainter. paintEvent takes one
 * snapshot of the satellite marks and hands it to the chosen paint method, so a single paint never
 * mixes two states of the store; the legend needs no marks. The bar chart's layout also depends on
 * font heights measured here, so the fonts used for measuring and for drawing have to stay the
 * same.
 */
#include "pages/monitor/qwSatelliteView.h"

#include "core/ui/qwPainter.h"
#include "core/ui/xqStyleSheet.h"
#include "device/xData_GNSS.h"

#include <QFontMetrics>
#include <QPixmap>

namespace {

const QColor kInUse = Qt::green;
const QColor kInView = Qt::cyan;

QPen linePen(Qt::PenStyle style)
{
    return QPen(QBrush(Qt::white), 1.0, style, Qt::FlatCap, Qt::RoundJoin);
}

void setBold(qwPainter& painter, bool bold)
{
    QFont f = painter.font();
    f.setBold(bold);
    painter.setFont(f);
}

void drawText(qwPainter& painter, const xSatellitePlot::Text& text, Qt::Alignment flags)
{
    painter.drawTheText(text.anchor.x(), text.anchor.y(), flags, text.text);
}

} // namespace

qwSatelliteView::qwSatelliteView(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    reset();
}

void qwSatelliteView::setViewMode(xSatelliteViewMode mode)
{
    m_Mode = mode;
    // minimumSizeHint() depends on the mode, so the parent layout has to ask for it again.
    updateGeometry();
}

void qwSatelliteView::reset()
{
    xData_GNSS::reset();
    update();
}

void qwSatelliteView::updateDisp()
{
    // repaint() runs paintEvent before it returns, whereas the update() in reset() only queues a
    // paint and can merge with others.
    repaint();
}

void qwSatelliteView::paintEvent(QPaintEvent*)
{
    qwPainter painter(this);
    switch (m_Mode) {
    case MODE_SNR_VIEW:
        paintSnrView(painter, xSatellitePlot::snapshot());
        break;
    case MODE_POS_VIEW:
        paintPosView(painter, xSatellitePlot::snapshot());
        break;
    case MODE_POS_LEGEND:
        paintPosLegend(painter);
        break;
    }
}

QFont qwSatelliteView::legendFont() const
{
    QFont f = font();
    f.setPointSize(LegendPoints);
    f.setBold(true);
    return f;
}

QFont qwSatelliteView::barLabelFont() const
{
    QFont f = font();
    f.setFamily(xqStyleSheet::fontFamily(0)); // the painter's
    f.setPointSize(BarLabelPoints);
    f.setBold(true);
    return f;
}

QSize qwSatelliteView::minimumSizeHint() const
{
    if (m_Mode != MODE_SNR_VIEW)
        return QWidget::minimumSizeHint();
    // The height follows the legend font's line spacing, so a change to legendFont() also changes
    // the smallest size of the widget.
    return {xSatellitePlot::BarChartMinimumWidth,
            xSatellitePlot::barChartMinimumHeight(QFontMetrics(legendFont()).lineSpacing())};
}

void qwSatelliteView::paintSnrView(qwPainter& painter, const std::vector<xSatelliteMark>& marks)
{
    const QFont labels = barLabelFont();
    // Measured with the same font that the talker and value are drawn in below; another font here
    // would make the layout disagree with the texts.
    const xSatellitePlot::BarChart c = xSatellitePlot::barChart(size(), marks, QFontMetrics(labels).height());

    painter.setFont(legendFont());
    painter.setPen(linePen(Qt::SolidLine));
    for (const auto& t : c.legend)
        drawText(painter, t, Qt::AlignLeft | Qt::AlignVCenter);

    // The axis texts carry on from the legend font with bold off and a new size, so this has to
    // come after the legend loop.
    setBold(painter, false);
    painter.setFontSize(BarLabelPoints);
    painter.drawLine(c.yAxis);
    painter.drawLine(c.xAxis);

    painter.setPen(linePen(Qt::DotLine));
    // One index serves both lists, so gridLabels must hold at least as many entries as grid.
    for (size_t i = 0; i < c.grid.size(); ++i) {
        painter.drawLine(c.grid[i]);
        drawText(painter, c.gridLabels[i], Qt::AlignLeft | Qt::AlignVCenter);
    }
    drawText(painter, c.title, Qt::AlignHCenter | Qt::AlignBottom);
    drawText(painter, c.unit, Qt::AlignLeft | Qt::AlignTop);

    // Kept because the loop switches to the label font for each bar; without restoring it, every
    // id after the first would be drawn in that font.
    const QFont ids = painter.font();
    for (const xSatellitePlot::Bar& bar : c.bars) {
        painter.setPen(Qt::white);
        painter.setFont(ids);
        drawText(painter, bar.id, Qt::AlignHCenter | Qt::AlignTop);
        // A bar with an empty rectangle skips only the fill; its id, talker and value are still
        // drawn.
        if (!bar.rect.isEmpty())
            painter.fillRect(bar.rect, bar.inUse ? kInUse : kInView);
        painter.setFont(labels);
        // Inside the bar black on its colour; above it white on the background.
        painter.setPen(bar.talkerAbove ? Qt::white : Qt::black);
        drawText(painter, bar.talker, Qt::AlignHCenter | Qt::AlignBottom);
        painter.setPen(bar.snrAbove ? Qt::white : Qt::black);
        // Above the bar the value stands on its anchor, inside it hangs down from it, so colour
        // and alignment both follow snrAbove.
        drawText(painter, bar.snr, Qt::AlignHCenter | (bar.snrAbove ? Qt::AlignBottom : Qt::AlignTop));
    }
}

void qwSatelliteView::paintPosView(qwPainter& painter, const std::vector<xSatelliteMark>& marks)
{
    const xSatellitePlot::SkyPlot p = xSatellitePlot::skyPlot(size(), marks);
    if (!p.drawn)
        return;

    painter.setPen(Qt::white);
    // The globe goes first because the cross, circles, compass and markers are painted over it.
    painter.drawPixmap(p.globe, QPixmap(QStringLiteral(":/earth.png")));
    for (const QLine& line : p.cross)
        painter.drawLine(line);
    // Without a brush the circles are outlines only and leave the globe and cross visible.
    painter.setBrush(Qt::NoBrush);
    for (const QRect& circle : p.circles)
        painter.drawEllipse(circle);

    painter.setFontSize(16);
    for (const xSatellitePlot::Compass& c : p.compass) {
        // The black box covers the lines already drawn behind the letter, so it has to follow
        // them.
        painter.fillRect(c.box, Qt::black);
        painter.setPen(Qt::white);
        drawText(painter, c.letter, Qt::AlignCenter);
    }

    painter.setFontSize(xqStyleSheet::getFontSize() - 2);
    for (const xSatellitePlot::Marker& m : p.markers) {
        // Set again for each marker, since the id below leaves the pen black and the next outline
        // would lose its white.
        painter.setPen(Qt::white);
        painter.setBrush(m.inUse ? kInUse : kInView);
        painter.drawEllipse(m.bounds);
        painter.setPen(Qt::black);
        painter.drawTheText(m.centre.x(), m.centre.y(), Qt::AlignCenter, m.id);
    }
}

void qwSatelliteView::paintPosLegend(qwPainter& painter)
{
    const xSatellitePlot::Legend l = xSatellitePlot::legend(size());
    painter.setPen(Qt::white);
    painter.setBrush(kInView);
    painter.drawEllipse(l.circles[0]);
    painter.setBrush(kInUse);
    painter.drawEllipse(l.circles[1]);

    QFont f = painter.font();
    f.setBold(true);
    f.setPixelSize(14);
    painter.setFont(f);
    for (const auto& t : l.texts)
        drawText(painter, t, Qt::AlignLeft | Qt::AlignVCenter);
}
