/*
 * Colours a status bar through its palette and supplies its border and item rules as style sheet
 * text, which names no background itself.
 */
#include "widgets/views/xqStatusBar.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

#include <QPalette>

xqStatusBar::xqStatusBar(QWidget* parent) : QStatusBar(parent) {}

void xqStatusBar::setBackgroundColor(const QColor& color)
{
    // A child widget leaves its background to its parent unless this is on. The fill takes the
    // brush of backgroundRole(), so that is the role replaced below.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, backgroundRole(), QBrush(color, Qt::SolidPattern));
    setPalette(palette);
}

QString xqStatusBar::genStyleSheet()
{
    xqStyleSheet b;
    QString out;
    xqStyledWidget::rule(b, QStringLiteral("QStatusBar"))
        .addContent(QStringLiteral("border-top-width: 0px;border-right-width: 2px;border-bottom-width: 2px;"
                                   "border-left-width: 2px;border-style: solid;border-color: transparent;"
                                   "margin: 4px;"));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QStatusBar::item"))
        .addContent(QStringLiteral("border: none;margin: 0px;padding: 0px;"));
    out += b.genStyleSheet();
    return out;
}
