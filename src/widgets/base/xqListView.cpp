/*
 * Builds the list view's style text and gives each instance its default properties and font. The
 * two generators are static and read colours from the theme at the moment of the call, so their
 * text has to be generated again after a theme change. Within them one builder serves rule after
 * rule: a selector is opened, its declarations are added and the finished text is appended to the
 * result.
 */
#include "widgets/base/xqListView.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

const QString xqListView::m_PropertyName = QStringLiteral("xListViewType");

xqListView::xqListView(QWidget* parent) : QListView(parent)
{
    init(this);
}

void xqListView::init(QWidget* widget)
{
    xqStyleSheet::setDefaultProperties(widget);
    xqStyleSheet::setThefontFamily(this, xqStyleSheet::monospacedFont());
}

void xqListView::setTheProperty(const QVariant& value)
{
    // The value picks the look: 8 and 9 are the ones genStyleSheet_TabBar writes rules for, and
    // with another value only the general rules apply.
    xqStyledWidget::setStyleProperty(this, m_PropertyName, value);
}

void xqListView::resizeToNormal()
{
    // model() is null until a model is set, so it is tested before rows are counted. Rows are
    // counted under the root index, the ones this view shows. A column hint of 150 gives a minimum
    // width of 182.
    if (model() && model()->rowCount(rootIndex()) > 0)
        setMinimumWidth(sizeHintForColumn(0) + 32);
}

QString xqListView::genStyleSheet()
{
    using S = xqStyleSheet;
    S b;
    QString out;
    xqStyledWidget::rule(b, QStringLiteral("QListView")).setEdit_Default();
    b.addContent(QStringLiteral("outline: none;padding: 0px;margin: 0px;border-radius: 0px;"));
    b.setTheColor(QStringLiteral("background-color"), S::getColor(S::xSC_LISTVIEW_BK));
    b.addContent(QStringLiteral("border-width: 1px;border-style: solid;"));
    b.setTheColor(QStringLiteral("border-color"), S::getColor(S::xSC_BORDER_HOVER));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QListView")).setSubControl(QStringLiteral("item"));
    b.addContent(QStringLiteral("border: none;padding-top: 5px;padding-bottom: 5px;padding-left: 0px;"
                                "padding-right: 0px;margin: 0px;"));
    b.setTheColor(QStringLiteral("color"), S::getColor(S::xSC_COLOR));
    b.addContent(QStringLiteral("background-color: transparent;"));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("QListView::item:selected, QListView::item:hover"))
        .setTheColor(QStringLiteral("background-color"), S::getColor(S::xSC_ITEM_BK_HOVER));
    b.setForegroundColor(S::getColor(S::xSC_COLOR_HOVER));
    out += b.genStyleSheet();
    return out + genStyleSheet_TabBar();
}

QString xqListView::genStyleSheet_TabBar()
{
    using S = xqStyleSheet;
    const QString s8 = xqStyledWidget::variantSelector(QStringLiteral("QListView"), m_PropertyName, 8);
    const QString s9 = xqStyledWidget::variantSelector(QStringLiteral("QListView"), m_PropertyName, 9);
    S b;
    QString out;
    // The two-argument arg() fills both places in one pass, so a percent sign inside the first
    // selector could not be taken for a marker.
    xqStyledWidget::rule(b, QStringLiteral("%1, %2").arg(s8, s9))
        .addContent(QStringLiteral("font-weight: bold;outline: 0;padding: 0px;margin: 0px;border-width: 0px;"
                                   "border-style: solid;"));
    b.setTheColor(QStringLiteral("border-color"), QColor()); // written as opaque black
    b.addContent(QStringLiteral("background-color: transparent;"));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("%1::item, %2::item").arg(s8, s9))
        .addContent(QStringLiteral("margin: 0px;padding-top: 5px;padding-bottom: 5px;padding-left: 4px;"
                                   "padding-right: 0px;border: none;"));
    b.setFontSize(S::getFontSize());
    b.setForegroundColor(S::getColor(S::xSC_COLOR));
    b.addContent(QStringLiteral("background-color: transparent;"));
    out += b.genStyleSheet();
    // The two variants share their other rules and part here: each has its own selected
    // background, and 9 also sets a left border colour.
    xqStyledWidget::rule(b, QStringLiteral("%1::item:selected").arg(s8))
        .setTheColor(QStringLiteral("background-color"), S::getColor(S::xSC_TABBAR_SELECTED_BK));
    b.setForegroundColor(S::getColor(S::xSC_HOVER));
    out += b.genStyleSheet();
    xqStyledWidget::rule(b, QStringLiteral("%1::item:selected").arg(s9))
        .setTheColor(QStringLiteral("background-color"), S::getColor(S::xSC_TAB_CONTENT_BK_2));
    b.setForegroundColor(S::getColor(S::xSC_HOVER));
    b.setTheColor(QStringLiteral("border-left-color"), S::getColor(S::xSC_BORDER_HOVER));
    out += b.genStyleSheet();
    // Selected and hover selectors weigh the same, so the later rule wins. An item that is both
    // takes the hover background, but keeps the selected text colour because this rule sets none.
    xqStyledWidget::rule(b, QStringLiteral("%1::item:hover, %2::item:hover").arg(s8, s9))
        .setTheColor(QStringLiteral("border-color"), S::getColor(S::xSC_BORDER_HOVER));
    b.setTheColor(QStringLiteral("background-color"), S::getColor(S::xSC_BTN_HOVER_BK));
    out += b.genStyleSheet();
    return out;
}
