#include "core/ui/xqIcon.h"

#include "core/ui/qwPainter.h"

#include <QPainter>

#include <array>

namespace {

using xPaintRoutine = void (*)(qwPainter&, int);

struct xIconEntry {
    xPaintRoutine paint;
    int fixedSide; // the canvas side when the icon ignores the requested size, else 0
};

// Indexed by xqIcon::xIconId.
constexpr std::array<xIconEntry, 13> kIcons = {{
    {[](qwPainter& p, int arg) { p.paintDownArrow(arg); }, 0},
    {[](qwPainter& p, int) { p.paintSetting(); }, 23},
    {[](qwPainter& p, int) { p.paintAtoNIcon(0); }, 0},
    {[](qwPainter& p, int) { p.paintAtoNIcon(1); }, 0},
    {[](qwPainter& p, int) { p.paintMenu(); }, 0},
    {[](qwPainter& p, int) { p.paintClose(); }, 0},
    {[](qwPainter& p, int) { p.paintMinimum(); }, 0},
    {[](qwPainter& p, int) { p.paintMaximum(); }, 0},
    {[](qwPainter& p, int) { p.paintMaximum_Normal(); }, 0},
    {[](qwPainter& p, int) { p.paintToggleLayout(); }, 0},
    {[](qwPainter& p, int) { p.paint_SP_ArrowUp(); }, 0},
    {[](qwPainter& p, int) { p.paintSwitch(true); }, 0},
    {[](qwPainter& p, int) { p.paintSwitch(false); }, 0},
}};

constexpr QSize kRecolourRequest(32, 32);

// The icon's pixmap (at most 32 x 32) with every pixel in the colour and its own
// alpha; a null icon when the icon gives no pixmap.
QIcon recoloured(const QIcon& icon, const QColor& color)
{
    const QSize size = icon.actualSize(kRecolourRequest, QIcon::Normal, QIcon::Off);
    const QPixmap source = icon.pixmap(size, QIcon::Normal, QIcon::Off);
    if (source.isNull())
        return QIcon();
    QPixmap result = source.copy();
    {
        QPainter painter(&result);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // A fully transparent colour would erase the icon; the unset colour paints black.
        painter.fillRect(result.rect(), color.alpha() == 0 ? QColor() : color);
    }
    return QIcon(result);
}

} // namespace

QPixmap xqIcon::getIcon(int id, int arg, QSize size)
{
    if (id < 0 || id >= static_cast<int>(kIcons.size()))
        return QPixmap();
    const xIconEntry& entry = kIcons[static_cast<std::size_t>(id)];
    if (entry.fixedSide > 0)
        size = QSize(entry.fixedSide, entry.fixedSide);
    if (size.isEmpty())
        return QPixmap();
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    qwPainter painter(&pixmap);
    entry.paint(painter, arg);
    return pixmap;
}

QIcon xqIcon::updateIconTheme(const QIcon& icon, const QColor& color)
{
    if (icon.isNull())
        return QIcon();
    const QIcon result = recoloured(icon, color);
    return result.isNull() ? icon : result;
}

QIcon xqIcon::updateIconTheme(const QString& path, const QColor& color)
{
    // Qt keeps a file entry even for a missing file, so "no icon" shows as no pixmap.
    const QIcon icon(path);
    if (icon.isNull())
        return QIcon();
    return recoloured(icon, color);
}
