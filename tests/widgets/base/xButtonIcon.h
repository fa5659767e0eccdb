#pragma once
// Icons of one colour for the recolouring tests, and the colour a button's
// icon shows.

#include <QAbstractButton>
#include <QIcon>
#include <QPixmap>

namespace xButtonIcon {

inline QIcon filled(const QColor& color, int size = 16)
{
    QPixmap pixmap(size, size);
    pixmap.fill(color);
    return QIcon(pixmap);
}

inline QColor colorOf(const QAbstractButton& button)
{
    return button.icon().pixmap(QSize(16, 16)).toImage().pixelColor(8, 8);
}

} // namespace xButtonIcon
