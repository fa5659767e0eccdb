/*
 * Builds single style rules as text, with the Qt class name put into the selector, so that several
 * input classes can append them to their own sheets. Each method uses a fresh builder and keeps no
 * state, but radius and border colour are read from xqStyleSheet at the call.
 */
#include "widgets/base/xqStepRules.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

QString xqStepRules::button(const QString& qtClass, bool up)
{
    xqStyleSheet b;
    // The word top or bottom fills both %1 places: the up button gets "right top" and
    // border-top-right-radius, which rounds just its outer corner.
    xqStyledWidget::rule(b, qtClass + (up ? QStringLiteral("::up-button") : QStringLiteral("::down-button")))
        .addContent(QStringLiteral("background-color: none;subcontrol-position: right %1;border: none;"
                                   "border-%1-right-radius: %2px;")
                        .arg(up ? QStringLiteral("top") : QStringLiteral("bottom"))
                        .arg(xqStyleSheet::getTheRadius()));
    return b.genStyleSheet();
}

QString xqStepRules::buttonHover(const QString& qtClass)
{
    xqStyleSheet b;
    xqStyledWidget::rule(b, QStringLiteral("%1::up-button:hover, %1::down-button:hover").arg(qtClass))
        .setTheColor(QStringLiteral("background-color"), QColor(242, 242, 247));
    return b.genStyleSheet();
}

QString xqStepRules::arrow(const QString& qtClass, bool up)
{
    const QString which = up ? QStringLiteral("up") : QStringLiteral("down");
    xqStyleSheet b;
    xqStyledWidget::rule(b, QStringLiteral("%1::%2-arrow").arg(qtClass, which))
        .addContent(QStringLiteral("image: url(:/triangle_%1.png);width: 7px;").arg(which));
    return b.genStyleSheet();
}

QString xqStepRules::hoverStatus(const QString& qtClass)
{
    xqStyleSheet b;
    // Matches a widget whose xStatus property was set to "hover", as setPropertyStatus() of the
    // slider and spin box can do.
    xqStyledWidget::rule(b, QStringLiteral("%1[xStatus=\"%2\"]").arg(qtClass, QStringLiteral("hover")))
        .setBorderColor(xqStyleSheet::getColor(xqStyleSheet::xSC_BORDER_HOVER));
    return b.genStyleSheet();
}
