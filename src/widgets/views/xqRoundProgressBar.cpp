/*
 * Paints a round gauge from a clamped value. The setters only store state and ask for a repaint;
 * paintEvent turns value and range into a sweep angle and calls the drawing steps from back to
 * front: background, base, value, inner disc, text. Colours come from the widget's palette, and
 * data colours are put there too, as a gradient brush in the Highlight role, rebuilt lazily at the
 * next paint. The format is scanned once when it changes, and the resulting flags tell valueToText
 * which placeholders to fill in.
 */
#include "widgets/views/xqRoundProgressBar.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>

#include <utility>

namespace {
// The constructor doesn't scan the default format, so the initial m_FormatFlags in the class must
// match it: 2 is kPercent, for "%p%".
enum : int { kValue = 0x1, kPercent = 0x2, kMaximum = 0x4 };

QPen pen(const QWidget* widget, QPalette::ColorRole role, double width)
{
    return QPen(QBrush(widget->palette().color(QPalette::Current, role)), width, Qt::SolidLine, Qt::SquareCap,
                Qt::BevelJoin);
}

// Stores `value` when it differs; whether it did.
template <class T>
bool changeTo(T& member, const T& value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}

// A pen paints half its width on either side of the line, so the rectangle shrinks by that half to
// keep the stroke inside. A square of 98 at (1, 1) with a pen of 10 becomes 88 at (6, 6), and the
// stroke's outer edge is back at 1.
QRectF insetByHalf(const QRectF& rect, double width)
{
    return QRectF(rect.x() + width / 2, rect.y() + width / 2, rect.width() - width, rect.height() - width);
}
} // namespace

xqRoundProgressBar::xqRoundProgressBar(QWidget* parent) : QWidget(parent) {}

void xqRoundProgressBar::rangeChanged()
{
    // Callers put the ends in order first, since qBound needs the minimum not above the maximum.
    m_Value = qBound(m_Min, m_Value, m_Max);
    if (!m_DataColors.isEmpty())
        m_RebuildBrush = true;
    update();
}

void xqRoundProgressBar::setRange(double min, double max)
{
    m_Min = min;
    m_Max = max;
    if (m_Min > m_Max)
        std::swap(m_Min, m_Max);
    rangeChanged();
}

void xqRoundProgressBar::setMinimum(double min)
{
    m_Min = min;
    // A minimum above the maximum turns the old maximum into the new minimum: 150 on a range of 0
    // to 100 gives 100 to 150, and a value of 20 is then raised to 100.
    if (m_Min > m_Max)
        std::swap(m_Min, m_Max);
    rangeChanged();
}

void xqRoundProgressBar::setMaximum(double max)
{
    m_Max = max;
    if (m_Max < m_Min)
        std::swap(m_Min, m_Max);
    rangeChanged();
}

void xqRoundProgressBar::setValue(double value)
{
    if (value == m_Value)
        return;
    m_Value = qBound(m_Min, value, m_Max);
    update();
}

void xqRoundProgressBar::setValue(int value)
{
    // The cast selects the double overload; without it this method would call itself forever.
    setValue(double(value));
}

void xqRoundProgressBar::setNullPosition(double position)
{
    if (!changeTo(m_NullPosition, position))
        return;
    // The gradient starts at the null position, so it has to turn along with it.
    if (!m_DataColors.isEmpty())
        m_RebuildBrush = true;
    update();
}

void xqRoundProgressBar::setBarStyle(BarStyle style)
{
    if (changeTo(m_BarStyle, style))
        update();
}

void xqRoundProgressBar::setOutlinePenWidth(double width)
{
    if (changeTo(m_OutlinePenWidth, width))
        update();
}

void xqRoundProgressBar::setDataPenWidth(double width)
{
    if (changeTo(m_DataPenWidth, width))
        update();
}

void xqRoundProgressBar::setDataColors(const DataColors& stops)
{
    if (!changeTo(m_DataColors, stops))
        return;
    m_RebuildBrush = true;
    update();
}

void xqRoundProgressBar::setFormat(const QString& format)
{
    if (changeTo(m_Format, format))
        valueFormatChanged();
}

void xqRoundProgressBar::resetFormat()
{
    // Leaves the format empty instead of going back to "%p%", and drawText then shows no text.
    m_Format.clear();
    valueFormatChanged();
}

void xqRoundProgressBar::setDecimals(int count)
{
    if (count < 0 || count == m_Decimals)
        return;
    m_Decimals = count;
    valueFormatChanged();
}

void xqRoundProgressBar::valueFormatChanged()
{
    m_FormatFlags = 0;
    if (m_Format.contains(QLatin1String("%v")))
        m_FormatFlags |= kValue;
    if (m_Format.contains(QLatin1String("%p")))
        m_FormatFlags |= kPercent;
    if (m_Format.contains(QLatin1String("%m")))
        m_FormatFlags |= kMaximum;
    update();
}

QString xqRoundProgressBar::valueToText(double value) const
{
    // With a range of 0 to 200, a value of 50 and one decimal, "%p" becomes 25.0 and "%m" becomes
    // 201.0.
    const auto number = [this](double v) { return QString::number(v, 'f', m_Decimals); };
    const double span = m_Max - m_Min;
    QString text = m_Format;
    if (m_FormatFlags & kValue)
        text.replace(QLatin1String("%v"), number(value));
    if (m_FormatFlags & kPercent)
        text.replace(QLatin1String("%p"), number(span > 0 ? (value - m_Min) / span * 100 : 0.0));
    if (m_FormatFlags & kMaximum)
        text.replace(QLatin1String("%m"), number(span + 1));
    return text;
}

void xqRoundProgressBar::paintEvent(QPaintEvent*)
{
    const double d = qMin(width(), height());
    const QRectF baseRect(1, 1, d - 2, d - 2);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Must come before the drawing steps, which read the Highlight brush from the palette.
    rebuildDataBrushIfNeeded();
    drawBackground(p, QRectF(0, 0, width(), height()));
    QRectF innerRect;
    double innerDiameter = 0;
    calculateInnerRect(baseRect, d, innerRect, innerDiameter);
    const double span = m_Max - m_Min;
    // A value of 50 in 0 to 200 sweeps 90 degrees, from twelve to three o'clock with the default
    // null position. A range of zero width gives 0 instead of a division by zero.
    const double sweep = span > 0 ? 360 * (m_Value - m_Min) / span : 0.0;
    drawBase(p, baseRect, innerRect);
    drawValue(p, baseRect, m_Value, sweep, innerRect, innerDiameter);
    drawInnerBackground(p, innerRect);
    drawText(p, innerRect, innerDiameter, m_Value);
    p.end();
}

void xqRoundProgressBar::drawBackground(QPainter& p, const QRectF& baseRect)
{
    p.fillRect(baseRect, palette().brush(QPalette::Current, QPalette::Window));
}

void xqRoundProgressBar::calculateInnerRect(const QRectF&, double outerDiameter, QRectF& innerRect,
                                            double& innerDiameter)
{
    // At the default rate of 0.75 an outer diameter of 100 gives 75 and a margin of 12.5, centred
    // on the same point as the base rectangle. For the arc style this rectangle only places and
    // sizes the text.
    innerDiameter = m_BarStyle == BarStyle_Arc ? outerDiameter - m_OutlinePenWidth : outerDiameter * m_InnerOuterRate;
    const double margin = (outerDiameter - innerDiameter) / 2;
    innerRect = QRectF(margin, margin, innerDiameter, innerDiameter);
}

void xqRoundProgressBar::drawBase(QPainter& p, const QRectF& baseRect, const QRectF&)
{
    switch (m_BarStyle) {
    case BarStyle_Ring: {
        p.setPen(pen(this, QPalette::Shadow, m_OutlinePenWidth));
        p.setBrush(palette().brush(QPalette::Current, QPalette::Base));
        QPainterPath path;
        path.moveTo(baseRect.center());
        p.drawPath(path);
        break;
    }
    case BarStyle_Sector:
        p.setPen(pen(this, QPalette::Base, m_OutlinePenWidth));
        p.setBrush(palette().brush(QPalette::Current, QPalette::Base));
        p.drawEllipse(baseRect);
        break;
    case BarStyle_Arc:
        p.setPen(pen(this, QPalette::Base, m_OutlinePenWidth));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(insetByHalf(baseRect, m_OutlinePenWidth));
        break;
    }
}

void xqRoundProgressBar::drawValue(QPainter& p, const QRectF& baseRect, double value, double sweep,
                                   const QRectF& innerRect, double)
{
    // Also covers a range of zero width, where the clamped value equals the minimum. Without the
    // return, the arc's square pen caps would still leave a mark at the null position.
    if (value == m_Min)
        return;
    if (m_BarStyle == BarStyle_Arc) {
        p.setPen(pen(this, QPalette::Highlight, m_DataPenWidth));
        p.setBrush(Qt::NoBrush);
        // drawArc counts in sixteenths of a degree, and a negative span runs clockwise. The inset
        // uses the outline's width, not the data pen's, so both strokes are centred on the same
        // circle.
        p.drawArc(insetByHalf(baseRect, m_OutlinePenWidth), int(m_NullPosition * 16), int(-sweep * 16));
        return;
    }
    const QPointF centre = baseRect.center();
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.moveTo(centre);
    path.arcTo(baseRect, m_NullPosition, -sweep);
    if (m_BarStyle == BarStyle_Sector) {
        // arcTo has already drawn the first straight edge from the centre; this adds the second,
        // so the pen outlines the whole sector.
        path.lineTo(centre);
        p.setPen(pen(this, QPalette::Shadow, m_DataPenWidth));
    } else if (m_BarStyle == BarStyle_Ring) {
        const QPointF outerEnd = path.currentPosition();
        path.lineTo(centre + (outerEnd - centre) * m_InnerOuterRate);
        path.moveTo(centre);
        // The inner arc runs back against the outer one, so under the winding rule the two cancel
        // out inside the inner circle and only the band between them is filled.
        path.arcTo(innerRect, m_NullPosition - sweep, sweep);
        const QPointF innerEnd = path.currentPosition();
        path.lineTo(centre + (innerEnd - centre) * (2.0f - m_InnerOuterRate));
        p.setPen(Qt::NoPen);
    }
    p.setBrush(palette().brush(QPalette::Current, QPalette::Highlight));
    p.drawPath(path);
}

void xqRoundProgressBar::drawInnerBackground(QPainter& p, const QRectF& innerRect)
{
    if (m_BarStyle != BarStyle_Ring)
        return;
    p.setBrush(palette().brush(QPalette::Current, QPalette::AlternateBase));
    p.drawEllipse(innerRect);
}

void xqRoundProgressBar::drawText(QPainter& p, const QRectF& innerRect, double innerDiameter, double value)
{
    if (m_Format.isEmpty())
        return;
    // The text shrinks as decimals are added: one decimal gives 0.27 of the inner diameter, so 20
    // pixels at 75. From four decimals on, the floor of 0.05 applies.
    QFont f(font());
    // A size of 0 would be refused by Qt; the widget's own size stays then.
    const int pixels = int(qMax(0.35 - 0.08 * m_Decimals, 0.05) * innerDiameter);
    if (pixels > 0)
        f.setPixelSize(pixels);
    p.setFont(f);
    p.setPen(palette().color(QPalette::Current, QPalette::Text));
    p.drawText(innerRect, Qt::AlignCenter, valueToText(value));
}

void xqRoundProgressBar::rebuildDataBrushIfNeeded()
{
    if (!m_RebuildBrush)
        return;
    // Cleared before setPalette, whose palette change brings another repaint; that one must not
    // rebuild the brush again.
    m_RebuildBrush = false;
    QConicalGradient gradient(0.5, 0.5, m_NullPosition);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    // Conical gradients run counterclockwise and the gauge clockwise, so positions are mirrored: a
    // stop at 0.25 is set at 0.75, which lies 90 degrees clockwise from the null position.
    for (const auto& stop : qAsConst(m_DataColors))
        gradient.setColorAt(1 - stop.first, stop.second);
    QPalette pal = palette();
    pal.setBrush(QPalette::Highlight, QBrush(gradient));
    setPalette(pal);
}
