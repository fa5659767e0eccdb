/*
 * Attaches two style properties to the main window and generates its frame rule from the current
 * theme.
 */
#include "widgets/base/xqMainWindow.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

const QString xqMainWindow::m_PropertyName = QStringLiteral("xqMainWindowType");
const QString xqMainWindow::m_PropertyName_WindowSate = QStringLiteral("xqMainWindowType_WindowState");

xqMainWindow::xqMainWindow(QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags) {}

void xqMainWindow::setTheProperty(const QVariant& value)
{
    xqStyledWidget::setStyleProperty(this, m_PropertyName, value);
}

void xqMainWindow::setTheWindowState(const QVariant& value)
{
    xqStyledWidget::setStyleProperty(this, m_PropertyName_WindowSate, value);
}

QString xqMainWindow::genStyleSheet()
{
    xqStyleSheet b;
    // The family name is quoted so that a name with spaces stays one family.
    xqStyledWidget::rule(b, QStringLiteral("QMainWindow"))
        .addContent(QStringLiteral("font-family: \"%1\";").arg(xqStyleSheet::fontFamily(0)));
    b.setTheColor(QStringLiteral("background"), xqStyleSheet::getColor(xqStyleSheet::xSC_MAIN_WINDOW_BK));
    // The top edge has no border while the other three are one pixel wide; the 1px margin lies
    // outside them.
    b.addContent(QStringLiteral("border-top-width: 0px;border-right-width: 1px;border-bottom-width: 1px;"
                                "border-left-width: 1px;border-style: solid;margin: 1px;"));
    return b.genStyleSheet();
}
