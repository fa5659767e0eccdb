#include "widgets/views/xqTableView.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

#include <QMouseEvent>
#include <QStandardItemModel>

xqTableView::xqTableView(QWidget* parent) : QTableView(parent)
{
    setModel(new QStandardItemModel(this));
    xqStyleSheet::setDefaultProperties(this);
}

void xqTableView::mousePressEvent(QMouseEvent* event)
{
    if (!indexAt(event->localPos().toPoint()).isValid())
        clearFocus();
    QTableView::mousePressEvent(event);
}

QString xqTableView::getStyleSheet()
{
    if (!xqStyleSheet::useCustomizeStyle())
        return QString();
    const auto role = [](xqStyleSheet::xStyleColor c) { return xqStyleSheet::getColor(c); };
    const QString boxed = QStringLiteral("border-style: none;border: 1px solid;");
    const QColor grey(128, 128, 128);

    xqStyleSheet b;
    QString out;
    xqStyledWidget::rule(b, QStringLiteral("QTableView")).setBackgroundColor(role(xqStyleSheet::xSC_TABLE_BK));
    b.setForegroundColor(QColor(100, 100, 100));
    b.addContent(QStringLiteral("font-family: Calibri;font-size: 10pt;text-align: center;"));
    out += b.genStyleSheet();

    xqStyledWidget::rule(b, QStringLiteral("QHeaderView"))
        .setTheColor(QStringLiteral("background"), role(xqStyleSheet::xSC_CONFIG_CONTENT_BK));
    out += b.genStyleSheet();

    xqStyledWidget::rule(b, QStringLiteral("QHeaderView::section"))
        .setTheColor(QStringLiteral("background"), role(xqStyleSheet::xSC_CONFIG_CONTENT_BK));
    b.setForegroundColor(role(xqStyleSheet::xSC_COLOR_HOVER));
    b.addContent(QStringLiteral("font-family: Arial;font-size: 12pt;") + boxed);
    b.setBorderColor(grey);
    out += b.genStyleSheet();

    xqStyledWidget::rule(b, QStringLiteral("QTableCornerButton::section"))
        .setBackgroundColor(role(xqStyleSheet::xSC_CONFIG_CONTENT_BK));
    b.addContent(boxed);
    b.setBorderColor(grey);
    out += b.genStyleSheet();
    return out;
}
