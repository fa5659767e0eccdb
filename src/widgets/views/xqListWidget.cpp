#include "widgets/views/xqListWidget.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

#include <QScrollBar>

const QString xqListWidget::m_PropertyName = QStringLiteral("xListViewType");

xqListWidget::xqListWidget(QWidget* parent) : QListWidget(parent)
{
    init(this);
}

void xqListWidget::init(QWidget* widget)
{
    xqStyleSheet::setDefaultProperties(widget);
    xqStyleSheet b;
    xqStyledWidget::rule(b, QStringLiteral("QListWidget"))
        .addContent(QStringLiteral("background: transparent;border: none;"));
    setStyleSheet(b.genStyleSheet());
}

void xqListWidget::setTheProperty(const QVariant& value)
{
    xqStyledWidget::setStyleProperty(this, m_PropertyName, value);
}

void xqListWidget::setPropertyStatus(const QVariant& value)
{
    setTheProperty(value);
}

void xqListWidget::resizeToNormal()
{
    // A width its owner fixed (a folded tab list) stays, and a smaller
    // maximum bounds the minimum: Qt cannot honour a minimum above it. Qt
    // answers -1 for the widest entry of an empty list.
    if (minimumWidth() == maximumWidth())
        return;
    const int normal = verticalScrollBar()->sizeHint().width() + qMax(0, sizeHintForColumn(0)) + 10;
    setMinimumWidth(qMin(normal, maximumWidth()));
}

void xqListWidget::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    resizeToNormal();
}

void xqListWidget::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
    verticalScrollBar()->setVisible(true);
}

void xqListWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    verticalScrollBar()->setVisible(false);
}

QString xqListWidget::genStyleSheet()
{
    using S = xqStyleSheet;
    QString out;
    S b;
    xqStyledWidget::rule(b, QStringLiteral("QListView"))
        .addContent(QStringLiteral("font-family: \"%1\";").arg(S::monospacedFont()));
    b.addContent(QStringLiteral("font-weight: bold;outline: 0;padding: 0px;margin: 0px;border: none;"
                                "background-color: red;"));
    b.setTheColor(QStringLiteral("color"), S::getColor(S::xSC_COLOR));
    out += b.genStyleSheet();

    xqStyledWidget::rule(b, QStringLiteral("QListView::item"))
        .addContent(QStringLiteral("padding-top: 5px;padding-bottom: 5px;padding-left: 4px;padding-right: 0px;"
                                   "border-style: solid;border-top-width: 1px;border-bottom-width: 1px;"
                                   "border-right-width: 0px;border-left-width: 1px;border-color: transparent;"));
    b.setFontSize(S::getFontSize());
    b.setForegroundColor(S::getColor(S::xSC_COLOR));
    b.addContent(QStringLiteral("background-color: red;"));
    out += b.genStyleSheet();

    xqStyledWidget::rule(b, QStringLiteral("QListView::item:selected"))
        .setTheColor(QStringLiteral("background-color"), S::getColor(S::xSC_BTN_BK));
    b.setForegroundColor(S::getColor(S::xSC_HOVER));
    out += b.genStyleSheet();

    xqStyledWidget::rule(b, QStringLiteral("QListView::item:hover"))
        .setTheColor(QStringLiteral("border-color"), S::getColor(S::xSC_BORDER_HOVER));
    out += b.genStyleSheet();

    xqStyledWidget::rule(b, QStringLiteral("QListView QScrollBar"))
        .addContent(QStringLiteral("background-color: red;"));
    return out + b.genStyleSheet();
}
