/*
 * Paints the schematic by asking xDimensionGeometry for the items of the current shape and size
 * and visiting each with ItemPainter, which has one overload per item kind. Colours are looked up
 * by role while painting, so a repaint is enough to follow a theme change.
 */
#include "pages/aton/qwDimensionPaint.h"

#include "pages/aton/xDimensionGeometry.h"

#include "core/ui/qwPainter.h"
#include "core/ui/xqStyleSheet.h"

#include <QPolygon>

namespace {

using G = xDimensionGeometry;

// Paints one item of the drawing with the colours of the current theme.
struct ItemPainter
{
    QPainter& p;

    void pen(const QColor& colour, int width) const { p.setPen(QPen(colour, width)); }

    // The pen stays set afterwards. That is harmless because each overload sets its own pen before
    // it draws.
    void operator()(const G::Stroke& s) const
    {
        pen(qwDimensionPaint::colourOf(s.colour), s.width);
        p.drawLine(s.line);
    }
    void operator()(const G::Triangle& t) const
    {
        // Save and restore keep the solid brush from reaching the items painted later.
        p.save();
        const QColor c = qwDimensionPaint::colourOf(t.colour);
        pen(c, 1);
        p.setBrush(QBrush(c, Qt::SolidPattern));
        p.drawPolygon(QPolygon({t.points[0], t.points[1], t.points[2]}), Qt::OddEvenFill);
        p.restore();
    }
    void operator()(const G::Circle& c) const
    {
        p.save();
        const QColor colour = qwDimensionPaint::colourOf(c.colour);
        pen(colour, 1);
        p.setBrush(c.filled ? QBrush(colour, Qt::SolidPattern) : QBrush(Qt::NoBrush));
        p.drawEllipse(c.box);
        p.restore();
    }
    void operator()(const G::Outline& o) const
    {
        // Without a brush the rectangle does not cover what was painted inside it before.
        pen(qwDimensionPaint::colourOf(o.colour), 1);
        p.setBrush(Qt::NoBrush);
        p.drawRect(o.rect);
    }
    void operator()(const G::Letter& l) const
    {
        p.save();
        // Without letterFont the text takes the painter's default font, since the restore below
        // drops the letter font after each letter that used it.
        if (l.letterFont) {
            QFont f(QString::fromLatin1(G::LetterFamily), G::LetterPointSize, G::LetterWeight, false);
            p.setFont(f);
        }
        pen(qwDimensionPaint::colourOf(l.colour), 1);
        p.drawText(l.baseline, l.text);
        p.restore();
    }
};

} // namespace

qwDimensionPaint::qwDimensionPaint(QWidget* parent) : QWidget(parent), m_Shape(G::InitialShape)
{
    if (const std::optional<QSize> size = G::minimumSize(m_Shape))
        setMinimumSize(*size);
    update();
}

void qwDimensionPaint::setShapType(int shape)
{
    m_Shape = shape;
    if (const std::optional<QSize> size = G::minimumSize(shape))
        setMinimumSize(*size);
    update();
}

QColor qwDimensionPaint::colourOf(int role)
{
    switch (role) {
    case G::Colour_Line: return xqStyleSheet::getColor(xqStyleSheet::xSC_COLOR);
    case G::Colour_Contrast: return xqStyleSheet::isThemeDark() ? QColor(Qt::white) : QColor(Qt::black);
    // A role without a case of its own is also painted red.
    default: return QColor(Qt::red);
    }
}

void qwDimensionPaint::paintEvent(QPaintEvent*)
{
    // The painter lives for this one paint only.
    qwPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const G::Drawing drawing = G::draw(m_Shape, size());
    const ItemPainter paint{painter};
    // Items are painted in list order, so a later one lies on top where two overlap.
    for (const G::Item& item : drawing.items)
        std::visit(paint, item);
    painter.end();
}
