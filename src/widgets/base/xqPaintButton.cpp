/*
 * Draws the complete button face in paintEvent, which takes its colours from colorsFor and its
 * geometry from layoutFace; both are static and depend only on their arguments and, for colours,
 * the theme. Construction and init share prepareFace, which enters the button in a static list.
 * updateAllIconTheme walks that list, so the destructor has to take the button out of it.
 */
#include "widgets/base/xqPaintButton.h"

#include "core/ui/xqIcon.h"
#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

int xqPaintButton::m_Count = 1;
QList<xqPaintButton*> xqPaintButton::m_BtnList;

xqPaintButton::xqPaintButton(QWidget* parent) : xqPushButtonBase(parent)
{
    xqStyledWidget::joinPageGroup(this);
    prepareFace();
}

xqPaintButton::~xqPaintButton()
{
    // init can enter the same button again, so every entry has to go; one left behind would be a
    // dangling pointer for updateAllIconTheme.
    m_BtnList.removeAll(this); // only this one: the others keep their theme
}

void xqPaintButton::prepareFace()
{
    setFont(QFont(xqStyleSheet::fontFamily(0)));
    m_BtnList.append(this);
    prepare("xqPaintButton", m_Count);
}

void xqPaintButton::init(QWidget*)
{
    prepareFace();
}

void xqPaintButton::updateAllIconTheme()
{
    // The loop walks a copy, so a button registered while icons are recoloured does not disturb
    // the iteration.
    const QList<xqPaintButton*> buttons = m_BtnList;
    for (xqPaintButton* button : buttons)
        button->rethemeIcon();
}

xqPaintButton::Layout xqPaintButton::layoutFace(const QSize& button, const QSize& icon, const QSize& text,
                                                bool hovered)
{
    const int w = button.width();
    const int h = button.height();
    const QRect content(2, 2, w - 4, h - 4);
    // Without an icon the text gets the whole inner area: (2, 2, 96, 26) on a 100 x 30 button.
    if (icon.isEmpty())
        return {QRect(), content};
    const int iw = icon.width();
    const int ih = icon.height();
    // Hovering hides the text and centres the icon alone. A 16 x 16 icon on a 100 x 30 button
    // lands at (42, 7).
    if (hovered)
        return {QRect(content.x() + (content.width() - iw) / 2, content.y() + (content.height() - ih) / 2, iw, ih),
                QRect()};
    // Icon, a gap of 2 and text are centred as one group. On a 100 x 30 button a 16 x 16 icon and
    // a 40 x 14 text make a group 58 wide: the icon starts at (21, 7), the text at (39, 8). A
    // group wider than the button gets a negative left and runs over both edges.
    const int groupWidth = iw + 2 + text.width();
    const int groupHeight = std::max(ih, text.height());
    const int left = (w - groupWidth) / 2;
    const int top = (h - groupHeight) / 2;
    return {QRect(left, top + (groupHeight - ih) / 2, iw, ih),
            QRect(left + iw + 2, top + (groupHeight - text.height()) / 2, text.width(), text.height())};
}

xqPaintButton::Colors xqPaintButton::colorsFor(bool focused, bool hovered, bool pressed, bool disabled)
{
    using S = xqStyleSheet;
    const QColor accent = S::getColor(S::xSC_EDIT_BORDER_HOVER);
    Colors c{QColor(), S::getColor(S::xSC_BTN_BORDER), QColor(Qt::white)};
    // Later tests overwrite earlier ones, so disabled beats pressed, pressed beats hovered, and
    // focus changes only the border.
    if (focused)
        c.border = accent;
    if (hovered)
        c = {S::getColor(S::xSC_BTN_HOVER_BK), accent, accent};
    if (pressed)
        c = {S::getColor(S::xSC_BTN_PRESSED_BK), accent, accent};
    if (disabled)
        c = {QColor(Qt::lightGray), S::getColor(S::xSC_BTN_BORDER), S::getColor(S::xSC_COLOR_DISABLED)};
    return c;
}

void xqPaintButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!painter.isActive())
        return;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    const int w = width();
    const int h = height();
    const Colors colors = colorsFor(hasFocus(), isHovered(), isDown(), !isEnabled());
    QBrush fill(colors.fill);
    if (!colors.fill.isValid()) {
        QLinearGradient gradient(0, 0, 0, h);
        if (xqStyleSheet::isThemeLight()) {
            gradient.setColorAt(0, QColor(30, 139, 250));
            gradient.setColorAt(1, QColor(25, 28, 116));
        } else {
            gradient.setColorAt(0, QColor(120, 120, 120));
            gradient.setColorAt(1, QColor(68, 68, 68));
        }
        fill = QBrush(gradient);
    }
    // The 2 pixel pen straddles the outline, one pixel to each side, so the inset of 2 keeps the
    // whole stroke inside the widget.
    painter.setPen(QPen(colors.border, 2));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(2, 2, w - 4, h - 4), 3.0, 3.0, Qt::AbsoluteSize);

    painter.setFont(font());
    const QFontMetrics metrics(font());
    const QSize textSize(metrics.horizontalAdvance(text()), metrics.height());
    const QIcon icon = this->icon();
    // A default QSize counts as empty, which is how layoutFace learns that there is no icon.
    const Layout layout = layoutFace(size(), icon.isNull() ? QSize() : iconSize(), textSize, isHovered());
    if (!layout.icon.isNull())
        xqIcon::updateIconTheme(icon, QColor(Qt::white)).paint(&painter, layout.icon, Qt::AlignCenter);
    if (!layout.text.isNull()) {
        // Text without an icon beside it stays white in every state, disabled included.
        painter.setPen(icon.isNull() ? QColor(Qt::white) : colors.text);
        painter.drawText(layout.text, Qt::AlignCenter, text());
    }
}
