#pragma once
// The dimension schematic: which distance each of the letters A, B, C and D
// means, for a ship seen from above (shape 0), a fixed AtoN structure (1) or
// a floating AtoN (2). It shows no values; it stands beside the four editors.
//
// The drawing is xDimensionGeometry's, computed anew at every paint from the
// shape and the current size; this widget only maps its colours to the theme
// (line colour role, white or black contrast, red reference point) and paints.
//
// GUI thread only.

#include <QWidget>

class qwDimensionPaint : public QWidget
{
    Q_OBJECT
public:
    explicit qwDimensionPaint(QWidget* parent = nullptr);

    // 0 ship (minimum 250 x 100), 1 fixed and 2 floating AtoN (150 x 150);
    // any other value draws the ship and keeps the minimum size.
    void setShapType(int shape);
    int shapType() const { return m_Shape; }

    // The colour a drawing's colour role has in the current theme.
    static QColor colourOf(int role);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_Shape;
};
