/*
 * Generates the rules that leave a page stack without a border and its pages without a ground, and
 * resets the tab-bar values at construction.
 */
#include "widgets/views/xqStackedWidget.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

xqStackedWidget::xqStackedWidget(QWidget* parent) : QStackedWidget(parent)
{
    init();
}

void xqStackedWidget::init()
{
    m_TabBarEnabled = false;
    m_TabPosition = QTabWidget::North;
}

QString xqStackedWidget::genStyleSheet()
{
    xqStyleSheet b;
    xqStyledWidget::rule(b, QStringLiteral("QStackedWidget")).addContent(QStringLiteral("border: none;"));
    QString out = b.genStyleSheet();
    // The child combinator stops at the pages; widgets inside a page do not match.
    xqStyledWidget::rule(b, QStringLiteral("QStackedWidget > QWidget"))
        .addContent(QStringLiteral("background: transparent;"));
    return out + b.genStyleSheet();
}
