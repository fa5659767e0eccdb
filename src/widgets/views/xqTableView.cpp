#include "widgets/views/xqTableView.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStandardItemModel>

#include <algorithm>

xqTableView::xqTableView(QWidget* parent) : QTableView(parent)
{
    setModel(new QStandardItemModel(this));
    xqStyleSheet::setDefaultProperties(this);
    // A selected row stays readable in either theme: white on a dark blue
    // while the table has the focus, black on light grey when it has not.
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::Highlight, QColor(0x00, 0x5A, 0x9E));
    p.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Inactive, QPalette::Highlight, QColor(236, 236, 236));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    setPalette(p);
}

void xqTableView::setColumnsFitTitles(bool on)
{
    m_FitTitles = on;
    if (!on)
        return;
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (model())
        connect(model(), &QAbstractItemModel::rowsInserted, this, &xqTableView::fitColumns, Qt::UniqueConnection);
    fitColumns();
}

QVector<int> xqTableView::fitWidths(const QVector<int>& minimums, int available)
{
    QVector<int> widths = minimums;
    int used = 0;
    int shared = 0;
    for (int w : minimums) {
        used += w;
        if (w > 0)
            ++shared;
    }
    if (shared == 0 || used >= available)
        return widths;
    const int extra = available - used;
    int odd = extra % shared;
    for (int& w : widths) {
        if (w <= 0)
            continue;
        w += extra / shared + (odd > 0 ? 1 : 0);
        --odd;
    }
    return widths;
}

void xqTableView::fitColumns()
{
    if (!m_FitTitles || !model())
        return;
    QHeaderView* header = horizontalHeader();
    QVector<int> minimums;
    for (int c = 0; c < model()->columnCount(); ++c)
        minimums << (isColumnHidden(c) ? 0 : std::max(header->sectionSizeHint(c), sizeHintForColumn(c)));
    const QVector<int> widths = fitWidths(minimums, viewport()->width());
    for (int c = 0; c < widths.size(); ++c)
        if (!isColumnHidden(c))
            header->resizeSection(c, widths[c]);
}

void xqTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitColumns();
}

void xqTableView::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    fitColumns();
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
