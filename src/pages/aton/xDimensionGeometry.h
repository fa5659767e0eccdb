#pragma once
// The dimension schematic's drawing as data: for a shape and a widget size,
// every primitive the widget paints, in paint order and in widget pixels.
// The widget only maps the colours (line colour role, contrast colour of the
// theme, red) and paints the items with antialiasing on.
//
// Shapes: 0 a ship seen from above (bow left), 1 a fixed AtoN structure,
// 2 a floating AtoN; any other value draws the ship. Divisions truncate
// toward zero. A size too small for an AtoN shape (a structure or buoy of no
// size) draws nothing rather than a shape of negative size.

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <optional>
#include <variant>
#include <vector>

class xDimensionGeometry
{
public:
    xDimensionGeometry() = delete;

    enum Shape : int { Shape_Ship = 0, Shape_FixedAtoN = 1, Shape_FloatingAtoN = 2 };
    enum Colour : int {
        Colour_Line,      // the theme's colour role xSC_COLOR
        Colour_Contrast,  // white in the dark theme, black in the light one
        Colour_Reference, // red
    };
    // The ship's letters use their own font; the AtoN letters the painter's.
    static constexpr const char* LetterFamily = "Arial Black";
    static constexpr int LetterPointSize = 8;
    static constexpr int LetterWeight = 2; // on Qt's 0-99 scale, not bold

    // A line of the given pen width.
    struct Stroke
    {
        QLine line;
        int width;
        Colour colour;
    };
    // A filled triangle, outlined with a 1-px pen of the same colour.
    struct Triangle
    {
        std::array<QPoint, 3> points;
        Colour colour;
    };
    // The circle inscribed in `box`, 1-px pen, filled or not.
    struct Circle
    {
        QRect box;
        Colour colour;
        bool filled;
    };
    // A rectangle outline, 1-px pen, no fill.
    struct Outline
    {
        QRect rect;
        Colour colour;
    };
    struct Letter
    {
        QString text;
        QPoint baseline; // where the text's baseline starts
        Colour colour;
        bool letterFont; // LetterFamily; otherwise the painter's font
    };
    using Item = std::variant<Stroke, Triangle, Circle, Outline, Letter>;

    struct Drawing
    {
        int shape = Shape_FloatingAtoN; // the shape drawn (0, 1 or 2)
        std::vector<Item> items;        // empty: nothing to draw at this size
    };

    // The shape that a stored shape value draws.
    static int drawnShape(int shape);
    static Drawing draw(int shape, int width, int height);
    static Drawing draw(int shape, const QSize& size) { return draw(shape, size.width(), size.height()); }
    // The minimum size a shape sets; none for a value other than 0, 1, 2 (the
    // widget keeps its previous minimum).
    static std::optional<QSize> minimumSize(int shape);
    // A new schematic's shape and minimum size.
    static constexpr int InitialShape = Shape_FloatingAtoN;

private:
    static void drawShip(Drawing& d, int w, int h);
    static void drawFixed(Drawing& d, int w, int h);
    static void drawFloating(Drawing& d, int w, int h);
};
