#include "widgets/views/xqTableView.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

#include <QAccessible>
#include <QHeaderView>
#include <QStyle>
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
    // Measure the rows in sight only: Qt's default is a thousand rows per
    // column, each fit of a table that grows at every flush.
    verticalHeader()->setResizeContentsPrecision(0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    disconnect(m_RowsArrived);
    if (model())
        m_RowsArrived = connect(model(), &QAbstractItemModel::rowsInserted, this,
                                [this](const QModelIndex&, int first, int) { rowsArrived(first); });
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
    // Out of sight no row is in sight to measure, and the rows of a busy
    // table come several times a second: it fits when shown.
    if (!m_FitTitles || !model() || !isVisible())
        return;
    QHeaderView* header = horizontalHeader();
    const int arrow = sortArrowRoom();
    QVector<int> minimums;
    for (int c = 0; c < model()->columnCount(); ++c)
        minimums << (isColumnHidden(c) ? 0 : std::max(header->sectionSizeHint(c) + arrow, sizeHintForColumn(c)));
    const QVector<int> widths = fitWidths(minimums, viewport()->width());
    for (int c = 0; c < widths.size(); ++c)
        if (!isColumnHidden(c))
            header->resizeSection(c, widths[c]);
}

int xqTableView::sortArrowRoom() const
{
    // The style sheet sizes a section for its title alone and centres the
    // title over the whole section, while the arrow takes the right end: a
    // sortable column keeps the arrow's room on both sides of its title.
    const QHeaderView* header = horizontalHeader();
    if (!header->isSortIndicatorShown())
        return 0;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return header->sizeHint().height() + 2 * margin;
}

void xqTableView::fitColumnsToContents()
{
    resizeColumnsToContents();
    const int arrow = sortArrowRoom();
    QHeaderView* header = horizontalHeader();
    if (arrow == 0 || !model())
        return;
    for (int c = 0; c < model()->columnCount(); ++c)
        if (!isColumnHidden(c))
            header->resizeSection(c, std::max(header->sectionSize(c), header->sectionSizeHint(c) + arrow));
}

void xqTableView::rowsArrived(int first)
{
    // Rows added below the last row in sight leave the rows in sight, hence
    // the widths, as they were: a busy table grows at its end several times
    // a second, and a fit lays out the text of every cell in sight.
    const int lastInSight = rowAt(viewport()->height() - 1);
    if (lastInSight >= 0 && first > lastInSight)
        return;
    fitColumns();
}

QRect xqTableView::changedRect(const QModelIndex& topLeft, const QModelIndex& bottomRight) const
{
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    if (rows == 0)
        return QRect();
    // Rows in sight, top to bottom (rows are not moved here, only sorted by the model).
    const int first = std::max(0, rowAt(0));
    const int below = rowAt(viewport()->height() - 1);
    const int last = below < 0 ? rows - 1 : below;
    const int top = std::max(topLeft.row(), first);
    const int bottom = std::min(bottomRight.row(), last);
    if (top > bottom || isRowHidden(top) || isRowHidden(bottom))
        return top > bottom ? QRect() : viewport()->rect();
    const int y = rowViewportPosition(top);
    QRect rect(0, y, viewport()->width(), rowViewportPosition(bottom) + rowHeight(bottom) - y);
    if (topLeft.column() == bottomRight.column()) {
        if (isColumnHidden(topLeft.column()))
            return QRect();
        rect.setLeft(columnViewportPosition(topLeft.column()));
        rect.setWidth(columnWidth(topLeft.column()));
    }
    return rect.intersected(viewport()->rect());
}

void xqTableView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles)
{
    // Qt repaints the whole viewport for a change of more than one cell: a
    // table that changes a few rows at a time among thousands repaints only
    // those in sight. An editable table, or one read aloud, goes Qt's way
    // (its editors and accessibility follow the change there).
    if (topLeft == bottomRight || !topLeft.isValid() || !bottomRight.isValid() || topLeft.parent() != rootIndex()
        || editTriggers() != NoEditTriggers || QAccessible::isActive()) {
        QTableView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    if (!isVisible())
        return;
    const QRect rect = changedRect(topLeft, bottomRight);
    if (!rect.isEmpty())
        viewport()->update(rect);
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

QColor xqTableView::rowBackground(bool shaded)
{
    if (!xqStyleSheet::isThemeDark())
        return shaded ? QColor(236, 236, 236) : QColor(Qt::white);
    return shaded ? QColor(0x2C, 0x2C, 0x2E) : xqStyleSheet::getColor(xqStyleSheet::xSC_TABLE_BK);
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
    // At least 4.5:1 on either row background of the theme.
    b.setForegroundColor(xqStyleSheet::isThemeDark() ? role(xqStyleSheet::xSC_COLOR) : QColor(100, 100, 100));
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
