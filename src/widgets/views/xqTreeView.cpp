/*
 * Builds the tree view rules as text: a base rule for every QTreeView, then the menu rules, which
 * apply only to views whose property holds the menu value. Colours are read at the call, so the
 * text must be generated again after a theme change.
 */
#include "widgets/views/xqTreeView.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

const QString xqTreeView::m_PropertyName = QStringLiteral("xTreeViewType");

QString xqTreeView::genStyleSheet()
{
    xqStyleSheet b;
    xqStyledWidget::rule(b, QStringLiteral("QTreeView"))
        .addContent(QStringLiteral("border: none;outline: none;show-decoration-selected: 1;"));
    return b.genStyleSheet() + genStyleSheet_Menu();
}

QString xqTreeView::genStyleSheet_Menu()
{
    const auto role = [](xqStyleSheet::xStyleColor c) { return xqStyleSheet::getColor(c); };
    const QString menu = xqStyledWidget::variantSelector(QStringLiteral("QTreeView"), m_PropertyName, xTreeView_Menu);
    QColor clear = role(xqStyleSheet::xSC_COLOR);
    // Alpha 0 hides the left bar of an unselected item while it still takes its 2px, so selecting
    // an item colours the bar without shifting the text.
    clear.setAlpha(0);

    xqStyleSheet b;
    QString out;
    xqStyledWidget::rule(b, menu).setBackgroundColor(role(xqStyleSheet::xSC_PAGELIST_BK));
    b.setTheColor(QStringLiteral("selection-background-color"), role(xqStyleSheet::xSC_BTN_CHECKED_BK));
    out += b.genStyleSheet();

    xqStyledWidget::rule(b, menu + QStringLiteral("::item"))
        .addContent(QStringLiteral("height: 47px;border-left-width: 2px;border-style: solid;"));
    b.setForegroundColor(role(xqStyleSheet::xSC_COLOR));
    b.setBackgroundColor(clear);
    b.setBorderColor(clear);
    out += b.genStyleSheet();

    xqStyledWidget::rule(b, QStringLiteral("%1::item:selected").arg(menu)
                                + QStringLiteral(", %1::branch:selected").arg(menu))
        .setForegroundColor(role(xqStyleSheet::xSC_COLOR_CHECKED));
    b.setBackgroundColor(role(xqStyleSheet::xSC_BTN_CHECKED_BK));
    b.setBorderColor(role(xqStyleSheet::xSC_BORDER_HOVER));
    out += b.genStyleSheet();

    // Hover comes after selected because the later of two equally specific rules wins: a selected
    // item under the pointer takes its border colour from here, but keeps the checked text colour,
    // which this rule doesn't set.
    xqStyledWidget::rule(b, QStringLiteral("%1::item:hover").arg(menu)
                                + QStringLiteral(", %1::branch:hover").arg(menu))
        .setBackgroundColor(role(xqStyleSheet::xSC_BTN_CHECKED_BK));
    b.setBorderColor(role(xqStyleSheet::xSC_BTN_CHECKED_BK));
    out += b.genStyleSheet();
    return out;
}
