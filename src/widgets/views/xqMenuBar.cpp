/*
 * Supplies style rules for the menu bar, its items and the selected item. The constructor sets
 * nothing itself, so the default font arrives only through init().
 */
#include "widgets/views/xqMenuBar.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

xqMenuBar::xqMenuBar(QWidget* parent) : QMenuBar(parent) {}

void xqMenuBar::init(QWidget* widget)
{
    xqStyleSheet::setDefaultProperties(widget);
}

QString xqMenuBar::genStyleSheet()
{
    using S = xqStyleSheet;
    QColor bar = S::getColor(S::xSC_TAB_CONTENT_BK);
    // The bar is given an opaque colour even when the theme colour is translucent; the items below
    // use that colour with its own alpha.
    bar.setAlpha(255);
    QString out;
    S b;
    xqStyledWidget::rule(b, QStringLiteral("QMenuBar")).setBackgroundColor(bar);
    out += b.genStyleSheet();

    xqStyledWidget::rule(b, QStringLiteral("QMenuBar")).setSubControl(QStringLiteral("item"));
    b.addContent(QStringLiteral("background-color: transparent;"));
    b.setBackgroundColor(S::getColor(S::xSC_TAB_CONTENT_BK));
    b.setForegroundColor(S::getColor(S::xSC_COLOR));
    out += b.genStyleSheet();

    xqStyledWidget::rule(b, QStringLiteral("QMenuBar")).setSubControl(QStringLiteral("item"));
    b.setPseudoStates(QStringLiteral("selected"));
    b.setBackgroundColor(S::getColor(S::xSC_BTN_CHECKED_BK));
    return out + b.genStyleSheet();
}
