/*
 * Builds the tool tip rule with the font and theme colours written in as values, so the returned
 * text keeps the old colours until it is generated again.
 */
#include "widgets/views/xqToolTip.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

QString xqToolTip::genStyleSheet()
{
    xqStyleSheet b;
    xqStyledWidget::rule(b, QStringLiteral("QToolTip"))
        .addContent(QStringLiteral("font-family: %1;border-width: 1px;border-style: solid;")
                        .arg(xqStyleSheet::fontFamily(0)));
    b.setForegroundColor(xqStyleSheet::getColor(xqStyleSheet::xSC_COLOR));
    b.setBackgroundColor(xqStyleSheet::getColor(xqStyleSheet::xSC_TOOL_TIP_BK));
    return b.genStyleSheet();
}
