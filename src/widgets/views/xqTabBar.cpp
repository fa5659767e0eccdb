/*
 * Sets up a horizontal tab bar, reports the pointer entering and leaving, and generates the
 * QTabBar rules of the style sheet. setTheProperty ties the two halves together: the value it sets
 * on a bar decides which selected-tab variant in genStyleSheet matches. The generator is static
 * and reads the theme's colours when called, so the text must be generated again to follow a theme
 * change.
 */
#include "widgets/views/xqTabBar.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

const QString xqTabBar::m_PropertyName = QStringLiteral("xTabBarType");

xqTabBar::xqTabBar(QWidget* parent) : QTabBar(parent)
{
    // Tabs stretch to fill the bar, keep their full titles and can be dragged to another place, so
    // a tab's index can change while the bar is in use.
    setExpanding(true);
    setDocumentMode(true);
    setMovable(true);
    setElideMode(Qt::ElideNone);
    setAutoFillBackground(true);
    xqStyleSheet::setDefaultProperties(this);
}

void xqTabBar::setTheProperty(const QVariant& value)
{
    xqStyledWidget::setStyleProperty(this, m_PropertyName, value);
    update();
}

void xqTabBar::enterEvent(QEvent* event)
{
    // Sent before the base class handles the event, so connected slots run ahead of the bar's own
    // hover handling. leaveEvent keeps the same order.
    emit hovered(true);
    QTabBar::enterEvent(event);
    update();
    xqStyledWidget::showToolTipNow(this);
}

void xqTabBar::leaveEvent(QEvent* event)
{
    emit hovered(false);
    QTabBar::leaveEvent(event);
    update();
}

QString xqTabBar::genStyleSheet()
{
    const auto role = [](xqStyleSheet::xStyleColor c) { return xqStyleSheet::getColor(c); };
    // Builds the selector for the selected tab of bars with one property value. A bar whose value
    // is neither 8 nor 9 matches no variant, and its selected tab keeps the plain tab rule.
    const auto selected = [](int value) {
        return xqStyledWidget::variantSelector(QStringLiteral("QTabBar"), m_PropertyName, value)
               + QStringLiteral("::tab:selected");
    };
    const QColor red(255, 0, 0);

    xqStyleSheet b;
    QString out;
    // The bar's own font is the one its tabs draw in: the tabs are sized
    // with it, and a narrower one cut their titles at both ends.
    xqStyledWidget::rule(b, QStringLiteral("QTabBar")).setFont_Default(QStringLiteral("Arial Black"));
    b.addContent(QStringLiteral("border-width: 0px;border-style: solid;border-color: red;"
                                "qproperty-drawBase: 0;margin: 0px;text-align: left;"));
    out += b.genStyleSheet();

    xqStyledWidget::rule(b, QStringLiteral("QTabBar::tab")).setFont_Default(QString());
    b.addContent(QStringLiteral("font-weight: bold;font-family: Arial Black;border-width: 1px;"
                                "border-top-width: 3px;border-style: solid;border-color: green;"
                                "qproperty-drawBase: 0;padding: 7px;margin: 0px;text-align: left;"));
    // Order counts inside a rule, where a later declaration of the same property wins: the theme's
    // border colour takes over from the green above, and the grey for the top edge has to follow
    // it.
    b.setBorderColor(role(xqStyleSheet::xSC_BORDER));
    // At least 4.5:1 on the lightest band of the tabs' grey.
    b.setForegroundColor(QColor(224, 224, 224));
    // The grey rises from 70 at the top to 90 in the middle and falls to 20 at the bottom. Both
    // title colours, here and in the disabled rule, are chosen against the 90, so a lighter stop
    // lowers their contrast.
    b.addContent(QStringLiteral("background-color:QLinearGradient(x1: 0, y1: 0, x2: 0, y2: 1, "
                                "stop: 0 rgba(70, 70, 70, 255), stop: 0.5 rgba(90, 90, 90, 255), "
                                "stop: 0.51 rgba(90, 90, 90, 255), stop: 1 rgba(20, 20, 20, 255));"));
    b.setTheColor(QStringLiteral("border-top-color"), QColor(128, 128, 128));
    out += b.genStyleSheet();

    // Dimmer than an enabled title, and still 3:1 on the tabs' lighter band.
    xqStyledWidget::rule(b, QStringLiteral("QTabBar::tab:disabled")).setForegroundColor(QColor(176, 176, 176));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QTabBar::tear")).addContent(QStringLiteral("width: 0px;border: none;"));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QTabBar::close-button"))
        .addContent(QStringLiteral("subcontrol-position: right;"));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QTabBar::scroller")).setBackgroundColor(red);
    b.addContent(QStringLiteral("width: 50px;"));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QTabBar QToolButton")).setBackgroundColor(red);
    out += b.genStyleSheet();

    xqStyledWidget::rule(b, selected(8)).addContent(QStringLiteral("font-weight: bold;"));
    // The bottom border takes the same colour as the tab's ground, so no line separates the tab
    // from the page; the title and the top edge share the accent. This plain colour outranks the
    // gradient of the general tab rule, whose selector is less specific.
    b.setBackgroundColor(role(xqStyleSheet::xSC_CONFIG_CONTENT_BK));
    b.setTheColor(QStringLiteral("border-bottom-color"), role(xqStyleSheet::xSC_CONFIG_CONTENT_BK));
    b.setForegroundColor(role(xqStyleSheet::xSC_TABBAR_SELECTED));
    b.setTheColor(QStringLiteral("border-top-color"), role(xqStyleSheet::xSC_TABBAR_SELECTED));
    out += b.genStyleSheet();

    // The selected inner tab takes its page's ground: its title takes the
    // page's text colour, not the light one of the dark tabs beside it.
    xqStyledWidget::rule(b, selected(9)).setBackgroundColor(role(xqStyleSheet::xSC_TAB_CONTENT_BK_2));
    b.setTheColor(QStringLiteral("border-bottom-color"), role(xqStyleSheet::xSC_TAB_CONTENT_BK_2));
    b.setForegroundColor(role(xqStyleSheet::xSC_COLOR));
    out += b.genStyleSheet();

    // Leaves the selected tab out, so it keeps its variant's colours under the pointer.
    xqStyledWidget::rule(b, QStringLiteral("QTabBar::tab:!selected:hover"))
        .setBackgroundColor(role(xqStyleSheet::xSC_HOVER_BK));
    b.setForegroundColor(role(xqStyleSheet::xSC_EDIT_BORDER_HOVER));
    out += b.genStyleSheet();
    return out;
}
