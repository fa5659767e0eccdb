#include "widgets/views/xqImage.h"

#include <QPainter>

xqImage::xqImage(QWidget* parent) : QWidget(parent) {}

void xqImage::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (m_Pixmap.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Scaled to the whole widget: a partial repaint's rectangle would give a
    // smaller picture inside the updated part only.
    const QSize size = m_Pixmap.size().scaled(this->size(), Qt::KeepAspectRatio);
    p.drawPixmap(0, 0, m_Pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
