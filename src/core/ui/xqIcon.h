#pragma once
// Painted vector icons by id, and icons recoloured to a theme colour.

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>

class xqIcon : public QObject
{
public:
    enum xIconId {
        Icon_DownArrow = 0,
        Icon_Setting = 1, // always 23 x 23
        Icon_AtoN = 2,
        Icon_AtoN_Dotted = 3,
        Icon_Menu = 4,
        Icon_Close = 5,
        Icon_Minimum = 6,
        Icon_Maximum = 7,
        Icon_Restore = 8,
        Icon_ToggleLayout = 9,
        Icon_ArrowUp = 10,
        Icon_SwitchOn = 11,
        Icon_SwitchOff = 12,
    };

    // A transparent pixmap of the size with the icon painted in the current
    // theme's colours; a null pixmap for an id outside 0 to 12. The extra
    // argument goes to the chevron, which ignores it.
    static QPixmap getIcon(int id, int arg, QSize size);
    // Every pixel keeps its alpha and takes the colour (a fully transparent
    // colour paints opaque black). A null icon gives a null icon; an icon
    // without a pixmap is returned unchanged.
    static QIcon updateIconTheme(const QIcon& icon, const QColor& color);
    // The same for an image file; a path that yields no pixmap (missing or
    // unreadable file) gives a null icon.
    static QIcon updateIconTheme(const QString& path, const QColor& color);

private:
    xqIcon() = delete;
};
