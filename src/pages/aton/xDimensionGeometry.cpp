/*
 * Turns a shape number and a widget size into a list of lines, triangles, circles, outlines and
 * letters. draw first reduces the shape to one of three, then hands its Drawing to one builder,
 * which appends items in paint order, so later items cover earlier ones. The ship is laid out
 * directly in widget pixels, while both AtoN drawings describe one dimension arm around an origin
 * and repeat it through Frame at quarter turns. Nothing is kept between calls.
 */
#include "xDimensionGeometry.h"

#include <algorithm>

namespace {

using G = xDimensionGeometry;

enum Direction { Right, Down, Left, Up };

// The ship's arrowhead with its tip at t: 4 px long, 6 px wide.
G::Triangle arrowhead(QPoint t, Direction d)
{
    switch (d) {
    case Right: return {{t, QPoint(t.x() - 4, t.y() + 3), QPoint(t.x() - 4, t.y() - 3)}, G::Colour_Contrast};
    case Down: return {{t, QPoint(t.x() + 3, t.y() - 4), QPoint(t.x() - 3, t.y() - 4)}, G::Colour_Contrast};
    case Left: return {{t, QPoint(t.x() + 4, t.y() + 3), QPoint(t.x() + 4, t.y() - 3)}, G::Colour_Contrast};
    // Up leaves the switch and is built by the final return, so every path yields a triangle.
    case Up: break;
    }
    return {{t, QPoint(t.x() + 3, t.y() + 4), QPoint(t.x() - 3, t.y() + 4)}, G::Colour_Contrast};
}

QPoint midpoint(const QLine& l)
{
    return QPoint((l.x1() + l.x2()) / 2, (l.y1() + l.y2()) / 2);
}

// An AtoN drawing's frame: origin O, turned by quarter turns clockwise (the
// painter's rotate(90) after each arm), so every point stays whole.
struct Frame
{
    QPoint origin;
    int quarterTurns = 0;

    QPoint map(QPoint p) const
    {
        // With y growing downward, (x, y) to (-y, x) is a clockwise turn: (0, -10) becomes (10, 0)
        // after one turn and (0, 10) after two.
        for (int i = 0; i < quarterTurns % 4; ++i)
            p = QPoint(-p.y(), p.x());
        return origin + p;
    }
    QLine map(QLine l) const { return QLine(map(l.p1()), map(l.p2())); }
    G::Triangle triangle(QPoint a, QPoint b, QPoint c) const
    {
        return {{map(a), map(b), map(c)}, G::Colour_Contrast};
    }
};

// The red reference point: the circle in the square (-3, -3) to (2, 2) of O.
G::Circle referencePoint(QPoint origin)
{
    return {QRect(origin + QPoint(-3, -3), origin + QPoint(2, 2)), G::Colour_Reference, true};
}

G::Letter atonLetter(const char* text, QPoint origin, int x, int y)
{
    return {QString::fromLatin1(text), origin + QPoint(x, y), G::Colour_Contrast, false};
}

} // namespace

int xDimensionGeometry::drawnShape(int shape)
{
    return shape == Shape_FixedAtoN || shape == Shape_FloatingAtoN ? shape : Shape_Ship;
}

std::optional<QSize> xDimensionGeometry::minimumSize(int shape)
{
    switch (shape) {
    case Shape_Ship: return QSize(250, 100);
    case Shape_FixedAtoN:
    case Shape_FloatingAtoN: return QSize(150, 150);
    default: return std::nullopt;
    }
}

xDimensionGeometry::Drawing xDimensionGeometry::draw(int shape, int width, int height)
{
    Drawing d;
    // Replaces the member's default, so the caller reads the shape really drawn: a stored 7 comes
    // back as 0.
    d.shape = drawnShape(shape);
    if (d.shape == Shape_FixedAtoN)
        drawFixed(d, width, height);
    else if (d.shape == Shape_FloatingAtoN)
        drawFloating(d, width, height);
    else
        drawShip(d, width, height);
    return d;
}

void xDimensionGeometry::drawShip(Drawing& d, int w, int h)
{
    // The hull spans x from 2 to w - 42, which leaves room on the right and below for the
    // dimensions; k is where the bow's taper ends, a quarter of that length in. At 250 by 100, k
    // is 206 / 4 + 2 = 53 and the bow tip is (2, 30).
    const int k = (w - 44) / 4 + 2;
    const std::array<QPoint, 5> hull = {QPoint(2, (h - 44) / 2 + 2), QPoint(k, h - 42), QPoint(w - 42, h - 42),
                                        QPoint(w - 42, 2), QPoint(k, 2)};
    // The modulo joins the last corner to the first and closes the hull.
    for (size_t i = 0; i < hull.size(); ++i)
        d.items.push_back(Stroke{QLine(hull[i], hull[(i + 1) % hull.size()]), 3, Colour_Line});

    // x and y are the top left corner of the reference circle's box, not its centre: (167, 30) at
    // 250 by 100.
    const int x = w - 42 - (w - 86) / 4;
    const int y = (h - 40) / 2;
    d.items.push_back(Circle{QRect(x, y, 6, 6), Colour_Reference, true});

    // A ends at x - 2 and B starts at x; C and D stop at y and y - 2 in the same way. The
    // extension lines at x - 1 and y - 1 run through the gaps between those arrow tips.
    const QLine a(3, h - 20, x - 2, h - 20);
    const QLine b(x, h - 20, w - 43, h - 20);
    const QLine c(w - 20, h - 43, w - 20, y);
    const QLine dd(w - 20, y - 2, w - 20, 3);
    d.items.push_back(arrowhead(a.p1(), Left));
    d.items.push_back(arrowhead(a.p2(), Right));
    d.items.push_back(arrowhead(b.p1(), Left));
    d.items.push_back(arrowhead(b.p2(), Right));
    d.items.push_back(arrowhead(c.p1(), Down));
    d.items.push_back(arrowhead(c.p2(), Up));
    d.items.push_back(arrowhead(dd.p1(), Down));
    d.items.push_back(arrowhead(dd.p2(), Up));

    const QLine extensions[] = {
        QLine(2, hull[0].y(), 2, h),        QLine(x - 1, y + 3, x - 1, h), QLine(w - 42, h - 42, w - 42, h),
        QLine(w - 42, h - 42, w, h - 42),   QLine(x + 3, y - 1, w, y - 1), QLine(w - 42, 2, w, 2),
    };
    for (const QLine& l : extensions)
        d.items.push_back(Stroke{l, 1, Colour_Line});
    for (const QLine& l : {a, b, c, dd})
        d.items.push_back(Stroke{l, 1, Colour_Line});

    const char* names[] = {"A", "B", "C", "D"};
    const QLine lines[] = {a, b, c, dd};
    for (int i = 0; i < 4; ++i) {
        // A and B are horizontal and get their letter below the line, C and D are vertical and get
        // it to the right.
        const QPoint shift = i < 2 ? QPoint(-5, 15) : QPoint(7, 6);
        d.items.push_back(Letter{QString::fromLatin1(names[i]), midpoint(lines[i]) + shift, Colour_Line, true});
    }
}

void xDimensionGeometry::drawFixed(Drawing& d, int w, int h)
{
    const int hh = h - 16;
    // The structure is half as wide as it is high unless the widget is too narrow for that. At 150
    // by 150, hh is 134 and s is 67.
    const int s = hh < 2 * w ? hh / 2 : w;
    if (hh < 1 || s < 1)
        return;
    // Subtracting the truncated quarter keeps up + down equal to hh: 101 + 33 = 134.
    const int up = hh - hh / 4;
    const int down = hh / 4;
    const int left = s > 119 ? s / 4 : 30;
    const int right = s - left;
    const QPoint o(hh / 4 + 10, up + 16);

    d.items.push_back(referencePoint(o));
    Frame f{o, 0};
    // The lengths follow the clockwise turns of f, starting upward; another order would give the
    // arms each other's lengths.
    for (const int length : {up, right, down, left}) {
        d.items.push_back(Stroke{f.map(QLine(0, -5, 0, 2 - length)), 1, Colour_Contrast});
        d.items.push_back(f.triangle(QPoint(0, 2 - length), QPoint(3, 6 - length), QPoint(-3, 6 - length)));
        d.items.push_back(f.triangle(QPoint(0, -5), QPoint(3, -9), QPoint(-3, -9)));
        ++f.quarterTurns;
    }
    // A QRect made from two corners includes both, hence the - 1: at 150 by 150 it runs from (13,
    // 16) to (79, 149), which is 67 by 134.
    d.items.push_back(Outline{QRect(o + QPoint(-left, -up), o + QPoint(right - 1, down - 1)), Colour_Contrast});
    d.items.push_back(atonLetter("A", o, 2, -((up - 3) / 2)));
    d.items.push_back(atonLetter("B", o, 2, (down - 3) / 2 + 8));
    d.items.push_back(atonLetter("C", o, -8 - (left - 3) / 2, -2));
    d.items.push_back(atonLetter("D", o, (right - 3) / 2, -2));
    d.items.push_back(atonLetter("N", o, -6, -2 - up));
}

void xDimensionGeometry::drawFloating(Drawing& d, int w, int h)
{
    // At 150 by 150 this is min(141, 124) / 2 = 62.
    const int radius = std::min(w - 9, h - 26) / 2;
    if (radius < 1)
        return;
    const QPoint o((w - 9) / 2, (h - 10) / 2 + 16);

    d.items.push_back(Circle{QRect(o + QPoint(-radius, -radius), o + QPoint(radius - 1, radius - 1)),
                             Colour_Contrast, false});
    d.items.push_back(referencePoint(o));
    Frame f{o, 0};
    for (int arm = 0; arm < 4; ++arm) {
        // This arm starts out pointing right, so the turns lead on to down, left and up.
        d.items.push_back(Stroke{f.map(QLine(6, 0, radius - 3, 0)), 1, Colour_Contrast});
        d.items.push_back(f.triangle(QPoint(5, 0), QPoint(11, 2), QPoint(11, -2)));
        d.items.push_back(f.triangle(QPoint(radius - 2, 0), QPoint(radius - 8, 2), QPoint(radius - 8, -2)));
        ++f.quarterTurns;
    }
    const int t = (radius + 3) / 2;
    d.items.push_back(atonLetter("A", o, 2, -t));
    d.items.push_back(atonLetter("B", o, 2, t));
    d.items.push_back(atonLetter("C", o, -t, -2));
    d.items.push_back(atonLetter("D", o, t, -2));
    d.items.push_back(atonLetter("N", o, -6, -2 - radius));
}
