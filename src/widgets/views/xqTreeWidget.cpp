/*
 * Styles the item tree with literal colours instead of theme lookups, so the returned text stays
 * the same across a theme change and needs no new generation.
 */
#include "widgets/views/xqTreeWidget.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

xqTreeWidget::xqTreeWidget(QWidget* parent) : QTreeWidget(parent)
{
    xqStyleSheet::setDefaultProperties(this);
}

QString xqTreeWidget::genStyleSheet()
{
    xqStyleSheet b;
    xqStyledWidget::rule(b, QStringLiteral("QTreeWidget"))
        .addContent(QStringLiteral("border: none;outline: none;show-decoration-selected: 1;"));
    b.setBackgroundColor(QColor(0, 0, 0));
    b.setForegroundColor(QColor(255, 255, 255));
    return b.genStyleSheet();
}
