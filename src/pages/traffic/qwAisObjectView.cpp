/*
 * Shows one object record as a two-column tree of captions and value labels, laid out from the row
 * table of xAisObjectViewText. Construction makes the labels first, then one item per row, and
 * places labels in the second column. Afterwards the tree keeps its shape: an update turns the
 * record into a list of texts and writes each to the label of the same index.
 */
#include "pages/traffic/qwAisObjectView.h"

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqLabel.h"
#include "widgets/views/xqTreeWidget.h"

#include <QDebug>
#include <QHeaderView>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

int qwAisObjectView::m_InstanceId = 1;

qwAisObjectView::qwAisObjectView(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwAisObjectView_%1").arg(m_InstanceId++));
    qDebug().noquote() << objectName();
    init(this);
    auto* layout = new QVBoxLayout;
    layout->setSpacing(0);
    layout->setContentsMargins(1, 1, 1, 1);
    setupDisplay_TreeView();
    layout->addWidget(m_Tree);
    setLayout(layout);
    // Expanding acts on items already present, so it follows the building of the rows.
    m_Tree->expandAll();
}

void qwAisObjectView::init(QWidget* parent)
{
    // Taken by reference to the pointer, so the new label lands in the array. The dashes show
    // until the first update.
    for (xqLabel*& label : m_Labels) {
        label = new xqLabel(parent);
        label->setText(QStringLiteral("--"));
        label->setTheProperty(ValueLabelType);
    }
    m_Tree = new xqTreeWidget(parent);
    m_Tree->setColumnCount(2);
    m_Tree->setHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    // The captions whole, at any font: the values take what is left, and the
    // tree scrolls sideways where the pane is narrower.
    m_Tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
}

void qwAisObjectView::setupDisplay_TreeView()
{
    const auto& rows = xAisObjectViewText::rows();
    std::array<QTreeWidgetItem*, xAisObjectViewText::RowCount> items{};
    for (int i = 0; i < xAisObjectViewText::RowCount; ++i) {
        const xAisObjectViewText::Row& row = rows[size_t(i)];
        // A negative value index means a row without a label, a negative parent index a top-level
        // row. Parents must precede their children in the table: if row 3 named parent 5, items[5]
        // would still be null and row 3 would become top-level.
        QWidget* value = row.value >= 0 ? m_Labels[size_t(row.value)] : nullptr;
        QTreeWidgetItem* parentItem = row.parent >= 0 ? items[size_t(row.parent)] : nullptr;
        items[size_t(i)] = addDisplayData(QString::fromLatin1(row.caption), value, parentItem);
        if (*row.toolTip)
            items[size_t(i)]->setData(0, Qt::ToolTipRole, QString::fromLatin1(row.toolTip));
    }
    if (xqStyleSheet::useCustomizeStyle())
        m_Tree->setStyleSheet(xqTreeWidget::genStyleSheet());
}

QTreeWidgetItem* qwAisObjectView::addDisplayData(const QString& caption, QWidget* value, QTreeWidgetItem* parentItem)
{
    auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(m_Tree);
    item->setText(0, caption);
    // The item must already belong to the tree to carry a widget. The tree takes ownership of it,
    // while m_Labels keeps a plain pointer for later updates.
    m_Tree->setItemWidget(item, 1, value ? value : new QWidget);
    return item;
}

void qwAisObjectView::updateDispData(const xData_AisObject& object)
{
    // The list must hold at least ValueCount texts in the order of Value, as its position alone
    // selects the label.
    const QStringList texts = xAisObjectViewText::values(object, positionStyle());
    for (int v = 0; v < xAisObjectViewText::ValueCount; ++v)
        setValue(xAisObjectViewText::Value(v), texts.at(v));
}

void qwAisObjectView::setValue(xAisObjectViewText::Value value, const QString& text)
{
    m_Labels[size_t(value)]->setText(text); // QLabel skips an unchanged text
}

QString qwAisObjectView::valueText(xAisObjectViewText::Value value) const
{
    return m_Labels[size_t(value)]->text();
}
