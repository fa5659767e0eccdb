#pragma once
// A QPainter that paints the application's vector icons in theme colours and
// draws text anchored at a point by its alignment.

#include <QPainter>

class QRectF;

class qwPainter : public QPainter
{
public:
    qwPainter();
    // Begins painting on the device with the application's sans family.
    explicit qwPainter(QPaintDevice* device);

    void setWidget(QPaintDevice* device);
    void setFontSize(int points);
    // Draws the text so that the point (x, y) sits where the alignment says:
    // centred, at the right end or at the left start horizontally; centred, at
    // the top, or (without a vertical flag) at the bottom. The drawn text's
    // bounding rectangle is stored in *boundingRect when given.
    void drawTheText(double x, double y, Qt::Alignment flags, const QString& text,
                     QRectF* boundingRect = nullptr);

    // The icons; each draws on the whole device.
    void paintDownArrow(int unused);
    void paintSetting();
    void paintAtoNIcon(int variant); // 0 solid diamond, 1 dotted diamond
    void paintMenu();
    void paintClose();
    void paintMinimum();
    void paintMaximum();
    void paintMaximum_Normal();
    void paintToggleLayout();
    void paint_SP_ArrowUp();
    void paintSwitch(bool on);

private:
    void useFamily();
    int deviceWidth() const;
    int deviceHeight() const;
    void setLinePen(const QColor& color, int width);

    QPaintDevice* m_device = nullptr;
    QPainter* m_painter = nullptr;
};
