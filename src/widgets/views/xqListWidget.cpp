/*
 * Keeps the minimum width of the list in step with its widest entry while measuring as little as
 * it can. Model signals either extend a span of rows still to measure or, through remeasureAll,
 * discard the known width; neither measures anything itself. Each resize runs resizeToNormal,
 * which asks widestEntry to settle what is pending. The span means something only while m_Widest
 * is 0 or more.
 */
#include "widgets/views/xqListWidget.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

#include <QEvent>
#include <QScrollBar>

const QString xqListWidget::m_PropertyName = QStringLiteral("xListViewType");

xqListWidget::xqListWidget(QWidget* parent) : QListWidget(parent)
{
    init(this);
    // Measuring every entry at every resize grows with the list (a station
    // list holds a thousand); a new entry can only widen it, any other
    // change may narrow it.
    QAbstractItemModel* m = model();
    connect(m, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { entriesAdded(first, last); });
    connect(m, &QAbstractItemModel::rowsRemoved, this, &xqListWidget::remeasureAll);
    connect(m, &QAbstractItemModel::rowsMoved, this, &xqListWidget::remeasureAll);
    connect(m, &QAbstractItemModel::dataChanged, this, &xqListWidget::remeasureAll);
    connect(m, &QAbstractItemModel::layoutChanged, this, &xqListWidget::remeasureAll);
    connect(m, &QAbstractItemModel::modelReset, this, &xqListWidget::remeasureAll);
    // The icon is part of an entry's size hint, so a new icon size can change every width.
    connect(this, &QAbstractItemView::iconSizeChanged, this, &xqListWidget::remeasureAll);
}

xqListWidget::~xqListWidget()
{
    // The base clears its model after this part is gone.
    disconnect(model(), nullptr, this, nullptr);
}

void xqListWidget::remeasureAll()
{
    // Only marks the width as unknown, so a run of changes costs one measurement, at the next
    // widestEntry(). The pending span goes too, since that measurement covers every row.
    m_Widest = -1;
    m_AddedFrom = m_AddedTo = -1;
}

void xqListWidget::entriesAdded(int first, int last)
{
    // The full measurement still due will include the new rows.
    if (m_Widest < 0)
        return;
    // Rows at or after the insertion move down; the span may then cover
    // measured rows too, which costs a little and stays right.
    if (m_AddedFrom < 0) {
        m_AddedFrom = first;
        m_AddedTo = last;
        return;
    }
    // With rows 5 to 7 pending, inserting 2 to 3 pushes them to 7 to 9, and the span becomes 2 to
    // 9. Inserting 10 to 11 instead moves none of them and gives 5 to 11.
    const int n = last - first + 1;
    if (first <= m_AddedTo)
        m_AddedTo += n;
    m_AddedFrom = qMin(m_AddedFrom, first);
    m_AddedTo = qMax(m_AddedTo, last);
}

int xqListWidget::widestEntry()
{
    if (m_Widest < 0) {
        // Qt answers -1 for the widest entry of an empty list.
        m_Widest = qMax(0, sizeHintForColumn(0));
    } else if (m_AddedFrom >= 0) {
        // The style sheet's fonts and padding have to be in force before a hint is taken.
        ensurePolished();
        const int last = qMin(m_AddedTo, count() - 1);
        for (int row = m_AddedFrom; row <= last; ++row)
            m_Widest = qMax(m_Widest, sizeHintForIndex(model()->index(row, 0)).width());
    }
    m_AddedFrom = m_AddedTo = -1;
    return m_Widest;
}

void xqListWidget::changeEvent(QEvent* event)
{
    QListWidget::changeEvent(event);
    // Font, style and parent, whose style sheet the list inherits, all affect how wide an entry
    // comes out.
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ParentChange:
        remeasureAll();
        break;
    default:
        break;
    }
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
    // maximum bounds the minimum: Qt cannot honour a minimum above it.
    if (minimumWidth() == maximumWidth())
        return;
    // The bar's width counts even while it is hidden. With a hint of 12 and a widest entry of 80
    // the minimum is 102, or 90 under a maximum of 90. The list's current width plays no part, so
    // a resize caused by the new minimum arrives at the same number and settles.
    const int normal = verticalScrollBar()->sizeHint().width() + widestEntry() + 10;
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

// One builder serves every rule, so the text of each is added to out before the next begins. Hover
// sets only the border colour, so a selected entry under the pointer keeps its selection colours.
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
