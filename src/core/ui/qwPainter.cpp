/*
 * Draws small icons, an on/off switch and anchored text straight onto a paint device. The device
 * comes in through the constructor or setWidget, which also starts painting and sets the font
 * family; the shapes are then placed by integer arithmetic on its width and height.
 * Theme-dependent shapes ask the style sheet for their colours at each call, so a repaint picks up
 * a changed theme. Nothing here saves or restores painter state: pens, brushes, fonts and
 * transforms set by one call still apply to the next.
 */
#include "core/ui/qwPainter.h"

#include "core/ui/xqStyleSheet.h"

#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QVector>

#include <algorithm>

namespace {

constexpr double kTextBox = 32767.0;      // large enough for any anchored text
// Exactly half of kTextBox; if the two drift apart, centred text moves off its anchor.
constexpr double kTextBoxHalf = 16383.5;

// Black on the light themes, white on the dark one; the background is the other.
QColor themeColor()
{
    return xqStyleSheet::getTheme() == xqStyleSheet::xTheme_Dark ? QColor(Qt::white) : QColor(Qt::black);
}

QColor backgroundColor()
{
    return xqStyleSheet::getTheme() == xqStyleSheet::xTheme_Dark ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace

// The painter stays inactive until setWidget begins it on a device.
qwPainter::qwPainter() : m_painter(this) {}

qwPainter::qwPainter(QPaintDevice* device) : QPainter(device), m_device(device), m_painter(this)
{
    useFamily();
}

void qwPainter::setWidget(QPaintDevice* device)
{
    m_device = device;
    // Beginning resets the painter's font to the device's, so the family has to be set after it.
    begin(device);
    useFamily();
}

void qwPainter::useFamily()
{
    // Starts from the current font, so the size survives the change of family.
    QFont f = font();
    f.setFamily(xqStyleSheet::fontFamily(0));
    setFont(f);
}

void qwPainter::setFontSize(int points)
{
    QFont f = font();
    f.setPointSize(points);
    setFont(f);
}

// Without a device both sizes are 0.
int qwPainter::deviceWidth() const { return m_device ? m_device->width() : 0; }

int qwPainter::deviceHeight() const { return m_device ? m_device->height() : 0; }

void qwPainter::setLinePen(const QColor& color, int width)
{
    m_painter->setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
}

// Places text relative to a point by aligning it inside a huge box whose matching edge or centre
// lies on that point. With x = 100, centred text gets a box from -16283.5 and right-aligned text
// one from -32667, which ends at 100.
void qwPainter::drawTheText(double x, double y, Qt::Alignment flags, const QString& text,
                            QRectF* boundingRect)
{
    double left = x;
    if (flags & Qt::AlignHCenter)
        left = x - kTextBoxHalf;
    else if (flags & Qt::AlignRight)
        left = x - kTextBox;

    double top;
    if (flags & Qt::AlignVCenter) {
        top = y - kTextBoxHalf;
    } else if (flags & Qt::AlignTop) {
        top = y;
    } else {
        top = y - kTextBox; // text without a vertical flag stands on the point
        // Without this flag Qt would put the text at the top of the box, 32767 units above the
        // point.
        flags |= Qt::AlignBottom;
    }
    m_painter->drawText(QRectF(left, top, kTextBox, kTextBox), static_cast<int>(flags), text,
                        boundingRect);
}

void qwPainter::paintDownArrow(int /*unused*/)
{
    // On a 20 by 20 device a = b = 10 and c = 4: the strokes run from (10, 6) to (2, 14) and to
    // (18, 14).
    const int a = deviceWidth() / 2;
    const int b = deviceHeight() / 2;
    const int c = (a - 1) / 2;
    setLinePen(Qt::black, 4);
    m_painter->drawLine(a, b - c, 2, b + c);
    m_painter->drawLine(a, b - c, 2 * a - 2, b + c);
}

void qwPainter::paintSetting()
{
    setLinePen(Qt::black, 1);
    // This shift stays on the painter after the return, while the two half turns below add up to a
    // full one and cancel out.
    m_painter->translate(deviceWidth() / 2, deviceHeight() / 2);
    for (int half = 0; half < 2; ++half) {
        m_painter->drawLine(-1, -2, 1, -2);
        m_painter->drawLine(-2, 0, -2, -1);
        m_painter->drawLine(2, 0, 2, -1);
        m_painter->rotate(180);
    }
}

void qwPainter::paintAtoNIcon(int variant)
{
    // The figure is a square fitted to the shorter side and kept at the top left. For 20 by 20, s
    // = 18, e = 10 and g = 3: the diamond's corners are (10, 1), (1, 10), (10, 19) and (19, 10),
    // with cross arms of 3 around (10, 10).
    const int s = std::min(deviceWidth(), deviceHeight()) - 2;
    const int e = s / 2 + 1;
    const int g = s / 6;
    const QColor color = themeColor();
    setLinePen(color, 1);
    m_painter->drawLine(e, e, e + g, e);
    m_painter->drawLine(e, e, e - g, e);
    m_painter->drawLine(e, e, e, e + g);
    m_painter->drawLine(e, e, e, e - g);

    QPen diamond(color, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    if (variant == 1)
        diamond.setDashPattern(QVector<qreal>(10, 1.0)); // one pixel on, one off
    m_painter->setPen(diamond);
    m_painter->drawLine(e, 1, 1, e);
    m_painter->drawLine(1, e, e, s + 1);
    m_painter->drawLine(e, s + 1, s + 1, e);
    m_painter->drawLine(s + 1, e, e, 1);
}

void qwPainter::paintMenu()
{
    const int a = deviceWidth() / 2;
    const int b = deviceHeight() / 2;
    setLinePen(themeColor(), 1);
    m_painter->drawLine(a - 6, b, a + 6, b);
    m_painter->drawLine(a - 6, b - 3, a + 6, b - 3);
    m_painter->drawLine(a - 6, b + 3, a + 6, b + 3);
}

void qwPainter::paintClose()
{
    const int a = deviceWidth() / 2;
    const int b = deviceHeight() / 2;
    setLinePen(themeColor(), 2);
    m_painter->drawLine(a - 4, b - 4, a + 4, b + 4);
    m_painter->drawLine(a - 4, b + 4, a + 4, b - 4);
}

void qwPainter::paintMinimum()
{
    const int a = deviceWidth() / 2;
    const int b = deviceHeight() / 2;
    setLinePen(themeColor(), 2);
    m_painter->drawLine(a - 4, b, a + 4, b);
}

void qwPainter::paintMaximum()
{
    const int a = deviceWidth() / 2;
    const int b = deviceHeight() / 2;
    m_painter->fillRect(a - 5, b - 5, 11, 11, themeColor());
    // The inner fill leaves a frame two pixels thick at the top and one on the other sides.
    m_painter->fillRect(a - 4, b - 3, 9, 8, backgroundColor());
}

void qwPainter::paintMaximum_Normal()
{
    const int a = deviceWidth() / 2;
    const int b = deviceHeight() / 2;
    const QColor color = themeColor();
    const QColor background = backgroundColor();
    m_painter->fillRect(a, b - 4, 9, 9, color); // back window
    m_painter->fillRect(a + 1, b - 2, 7, 6, background);
    // Drawn last, so that its opaque fills hide the part of the back window they overlap.
    m_painter->fillRect(a - 4, b, 9, 9, color); // front window
    m_painter->fillRect(a - 3, b + 2, 7, 6, background);
}

void qwPainter::paintToggleLayout()
{
    const int q = deviceWidth() / 4;
    const int r = deviceHeight() / 4;
    setLinePen(themeColor(), 1);
    m_painter->setBrush(Qt::NoBrush);
    // The height also comes from the width. With a width of 20 the boxes span x 5 to 10 and 10 to
    // 15, sharing the middle edge.
    m_painter->drawRect(q, r, q, 2 * q);
    m_painter->drawRect(2 * q, r, q, 2 * q);
}

void qwPainter::paint_SP_ArrowUp()
{
    const int w = deviceWidth();
    const int h = deviceHeight();
    QPainterPath path;
    path.moveTo(w / 2, 1);
    path.lineTo(1, h - 2);
    path.lineTo(w - 2, h - 2);
    path.lineTo(w / 2, 1);
    setLinePen(Qt::red, 1);
    m_painter->setBrush(QBrush(Qt::red, Qt::SolidPattern));
    m_painter->drawPath(path);
}

void qwPainter::paintSwitch(bool on)
{
    const int w = deviceWidth();
    const int q = w / 4;
    const int m = 3 * w / 4;
    const int cy = deviceHeight() / 2;

    // Dark enough tracks that the white label reads on them (7.5:1): it
    // is small and thin, so its anti-aliased strokes come out paler.
    const QColor color = on ? QColor(0x00, 0x64, 0x00) : QColor(0x55, 0x55, 0x55);
    setLinePen(color, 1);
    m_painter->setBrush(QBrush(color, Qt::SolidPattern));
    // QRect includes both corner points, hence +9 against -10 for a cap 20 wide.
    m_painter->drawEllipse(QRect(QPoint(q - 10, cy - 10), QPoint(q + 9, cy + 9)));
    m_painter->drawRect(q, cy - 10, w / 2, 21);
    m_painter->drawEllipse(QRect(QPoint(m - 10, cy - 10), QPoint(m + 9, cy + 9)));

    const int k = on ? m : q;
    setLinePen(Qt::white, 1);
    m_painter->setBrush(QBrush(Qt::white, Qt::SolidPattern));
    m_painter->drawEllipse(QRect(QPoint(k - 8, cy - 8), QPoint(k + 7, cy + 7)));

    // The label sits in the half opposite the knob, smaller where the font
    // would run it past the track's end.
    const QString label = on ? QStringLiteral("ON") : QStringLiteral("OFF");
    // The distance from the middle to the track's end: for a width of 80 the track runs from 10 to
    // 70, leaving 30 either side of 40.
    const int room = w / 4 + 10;
    int points = xqStyleSheet::getFontSize() - 2;
    setFontSize(points);
    // The metrics follow the painter's current font, so each smaller size is set before measuring
    // again. Shrinking stops at 5 points even if the label is still too wide.
    while (points > 5 && fontMetrics().horizontalAdvance(label) > room)
        setFontSize(--points);
    if (on)
        drawTheText(w / 2 + 1, cy, Qt::AlignRight | Qt::AlignVCenter, label);
    else
        drawTheText(w / 2 - 1, cy, Qt::AlignLeft | Qt::AlignVCenter, label);
}
