#pragma once
// Paints one pixmap scaled smoothly to the widget, keeping its proportions,
// from the top-left corner; the band left over to the right or below stays
// unpainted. setPixmap does not repaint: the picture shows at the next paint.
//
// GUI thread only.

#include <QPixmap>
#include <QWidget>

class xqImage : public QWidget
{
    Q_OBJECT
public:
    explicit xqImage(QWidget* parent = nullptr);

    QPixmap pixmap() const { return m_Pixmap; }
    void setPixmap(const QPixmap& pixmap) { m_Pixmap = pixmap; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_Pixmap;
};
