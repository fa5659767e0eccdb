#pragma once
// The satellites of the GNSS store painted one of three ways: the
// signal-to-noise bar chart, the sky plot of azimuth and elevation, or the
// sky plot's colour legend. Green in use, cyan only in view, white lines and
// texts on the host's background (the widget paints none of its own).
//
// The host decides when it repaints (updateDisp after new satellite data,
// reset when the link ends); every paint copies the store once and draws the
// geometry of xSatellitePlot.
//
// GUI thread only.

#include "pages/monitor/xSatellitePlot.h"

#include <QWidget>

class qwPainter;

class qwSatelliteView : public QWidget
{
    Q_OBJECT
public:
    // Returns the GNSS store to its not-available values, as a new view
    // must not show satellites of an earlier link.
    explicit qwSatelliteView(QWidget* parent = nullptr);

    void setViewMode(xSatelliteViewMode mode);
    xSatelliteViewMode viewMode() const { return m_Mode; }
    // Kept for the hosts; no drawing reads it.
    void setPaintTextFlag(int flag) { m_PaintTextFlag = flag; }
    int paintTextFlag() const { return m_PaintTextFlag; }

    // The GNSS store back to not-available values, repainted later.
    void reset();
    // Repaints now.
    void updateDisp();
    // The bar chart keeps room for its bars and legend; the plots ask none.
    QSize minimumSizeHint() const override;
    // The font the bar chart's legend is drawn in.
    QFont legendFont() const;
    // The font of a bar's talker and value.
    QFont barLabelFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintSnrView(qwPainter& painter, const std::vector<xSatelliteMark>& marks);
    void paintPosView(qwPainter& painter, const std::vector<xSatelliteMark>& marks);
    void paintPosLegend(qwPainter& painter);

    static constexpr int LegendPoints = 12;
    static constexpr int BarLabelPoints = 10;
    xSatelliteViewMode m_Mode = MODE_SNR_VIEW;
    int m_PaintTextFlag = 1;
};
