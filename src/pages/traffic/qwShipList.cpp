#include "pages/traffic/qwShipList.h"

#include "core/ui/xqStyleSheet.h"
#include "core/xMsg.h"
#include "pages/traffic/qAisObjectData.h"
#include "pages/traffic/qwAisObjectView.h"
#include "pages/traffic/qwTxRxRecord.h"
#include "pages/traffic/xTailClosing.h"
#include "pages/traffic/xSortFilterProxyModel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/views/xqScrollArea.h"
#include "widgets/views/xqSplitter.h"
#include "widgets/views/xqStyledItemDelegate.h"
#include "widgets/views/xqTableView.h"

#include <QDebug>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {
const QColor kEvenRow(236, 236, 236);
constexpr int kColouredColumns = 11; // columns 0 to 10, those that exist
} // namespace

qwShipList::qwShipList(QWidget* parent) : xqWidget(parent)
{
    setObjectName(QStringLiteral("qwShipList"));
    qDebug().noquote() << objectName();
    setTheProperty(12);

    m_Table = new xqTableView(this);
    m_Table->setItemDelegate(new xqStyledItemDelegate(m_Table));
    // The record receives every message the page receives.
    m_Record = new qwTxRxRecord(this);
    addChildWidget(m_Record);
    // Table: the rows stand in arrival order until a header is clicked.
    m_Source = qobject_cast<QStandardItemModel*>(m_Table->model());
    m_Proxy = new xSortFilterProxyModel(m_Table);
    m_Proxy->setSourceModel(m_Source);
    m_Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_Table->setSortingEnabled(true);
    m_Table->setModel(m_Proxy);
    m_Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Table->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The columns fit their contents once a second at most, after a change:
    // fitting a header to every change measures up to a thousand rows each
    // time, far too slow for a busy link. The rows hold one line of text, so
    // their default height fits them.
    m_FitTimer.setSingleShot(true);
    m_FitTimer.setInterval(ColumnFitIntervalMs);
    m_ForgetCursor = qAisObjectData::forgetCursor();
    connect(&m_FitTimer, &QTimer::timeout, this, [this] {
        dropForgotten();
        m_Table->resizeColumnsToContents();
    });
    m_Source->setHorizontalHeaderLabels({QStringLiteral("MMSI"), QStringLiteral("Rx"), QStringLiteral("Tx")});
    if (xqStyleSheet::useCustomizeStyle()) {
        xqStyleSheet b;
        xqStyledWidget::rule(b, QStringLiteral("QHeaderView"))
            .addContent(QStringLiteral("font-family: \"%1\";").arg(xqStyleSheet::monospacedFont()));
        const QString sheet = b.genStyleSheet();
        m_Table->horizontalHeader()->setStyleSheet(sheet);
        m_Table->verticalHeader()->setStyleSheet(sheet);
    }

    m_Clear = new xqPushButton(this);
    m_Clear->setText(QStringLiteral("Clear"));
    m_Clear->setToolTip(QStringLiteral("Clear ship list"));
    m_View = new qwAisObjectView(this);
    m_Log = new QPlainTextEdit(this);

    auto* container = new QWidget;
    auto* column = new QVBoxLayout(container);
    column->setSpacing(1);
    column->setContentsMargins(1, 1, 1, 1);
    column->addWidget(m_Clear, 0);
    column->addWidget(m_Table, 1);
    auto* across = new xqSplitter;
    across->setOrientation(Qt::Horizontal);
    across->addWidget(container);
    across->addWidget(m_View);
    m_Panes = new xqSplitter;
    m_Panes->setOrientation(Qt::Vertical);
    m_Panes->addWidget(across);
    m_Panes->addWidget(m_Record);
    m_Panes->addWidget(m_Log);
    // Table and record share the height; the log pane stays collapsed until
    // the user drags its handle.
    const int half = m_Panes->height() / 2;
    m_Panes->setSizes({half, half, 0});
    auto* scroll = new xqScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_Panes);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll, 1);

    connect(this, &xqWidget::signalMsgToChild, this, &qwShipList::handleMsg);
    connect(m_Table, &QAbstractItemView::clicked, this, &qwShipList::handle_Clicked);
    connect(m_Clear, &QPushButton::clicked, this, &qwShipList::handle_Clear);

    test();
}

void qwShipList::handleMsg(int msg, const QVariant& var)
{
    if (msg == xMsg::Update_AisObjectData)
        updateDispData(var.toUInt());
}

void qwShipList::updateDispData(uint32_t mmsi)
{
    if (!m_Table->selectionModel()->hasSelection())
        m_Table->setCurrentIndex(m_Proxy->index(0, 0));
    qAisObjectData::Lock lock;
    qAisObjectData* entry = qAisObjectData::getAisData(mmsi);
    if (!entry)
        return;
    const int row = rowOf(mmsi);
    if (row < 0 && qAisObjectData::forgetCursor() != m_ForgetCursor)
        takeForgottenRows(); // the station may take the row of one the model forgot for it
    if (row < 0)
        addShipData(entry);
    else if (!entry->isTableInfoTaken())
        adoptRow(entry, row); // a clear made elsewhere: the row's cells are nobody's now
    entry->update();
    if (!m_FitTimer.isActive())
        m_FitTimer.start();
    if (m_HasSelected && mmsi == m_SelectedMMSI)
        m_View->updateDispData(*entry->AisObjectData());
}

bool qwShipList::isShipExist(uint32_t mmsi) const
{
    return m_RowOf.contains(mmsi);
}

void qwShipList::addShipData(qAisObjectData* entry)
{
    if (!entry || !entry->AisObjectData())
        return;
    if (!m_FreeRows.empty()) {
        const int row = m_FreeRows.back();
        m_FreeRows.pop_back();
        adoptRow(entry, row);
        m_RowOf.insert(entry->AisObjectData()->m_MMSI, row);
        return;
    }
    const int row = m_Source->rowCount();
    placeCells(entry, row);
}

void qwShipList::placeCells(qAisObjectData* entry, int row)
{
    const QList<QStandardItem*> cells = entry->getTargetTableInfo(m_Source);
    if (cells.size() != qAisObjectData::CellCount)
        return;
    const QList<QStandardItem*> ordered{cells[qAisObjectData::MmsiCell], cells[qAisObjectData::RxCountCell],
                                        cells[qAisObjectData::TxCountCell]};
    m_Source->appendRow(ordered);
    m_RowOf.insert(entry->AisObjectData()->m_MMSI, row);
    setSessionColor(row);
}

void qwShipList::adoptRow(qAisObjectData* entry, int row)
{
    // The row keeps its items (replacing one makes the sort proxy map every
    // row anew); the entry writes into them from now on.
    entry->adoptTableInfo(m_Source, {m_Source->item(row, ColMmsi), m_Source->item(row, ColTx),
                                     m_Source->item(row, ColRx)});
}

void qwShipList::dropForgotten()
{
    qAisObjectData::Lock lock;
    takeForgottenRows();
    // Rows no new station took since they were freed go now, from the bottom
    // (xTailClosing), as the vessel table's do.
    const xTailClosing plan = closeFromTail(m_Source->rowCount(), std::exchange(m_FreeRows, {}));
    for (const auto& [from, into] : plan.moves) {
        for (int c = 0; c < m_Source->columnCount(); ++c)
            m_Source->setItemData(m_Source->index(into, c), m_Source->itemData(m_Source->index(from, c)));
        const uint32_t moved = m_Source->index(into, ColMmsi).data().toString().toUInt();
        if (m_RowOf.contains(moved)) {
            m_RowOf.insert(moved, into);
            if (qAisObjectData* entry = qAisObjectData::getAisData(moved))
                adoptRow(entry, into);
        }
    }
    if (plan.end < m_Source->rowCount())
        m_Source->removeRows(plan.end, m_Source->rowCount() - plan.end); // the cells go with them
}

void qwShipList::takeForgottenRows()
{
    const qAisObjectData::Forgotten forgotten = qAisObjectData::forgottenSince(m_ForgetCursor);
    std::vector<uint32_t> gone = forgotten.mmsis;
    if (forgotten.lost)
        gone = std::vector<uint32_t>(m_RowOf.keyBegin(), m_RowOf.keyEnd());
    // A forgotten station's row is emptied and kept for the next new station,
    // as the vessel table does: at the model's limit the table neither grows
    // nor shifts.
    for (const uint32_t mmsi : gone) {
        if (qAisObjectData::getAisData(mmsi))
            continue; // heard again since: the model holds it
        const auto it = m_RowOf.find(mmsi);
        if (it == m_RowOf.end())
            continue;
        const int row = it.value();
        m_RowOf.erase(it);
        for (int c = 0; c < m_Source->columnCount(); ++c)
            if (QStandardItem* cell = m_Source->item(row, c))
                cell->setData(QVariant(), Qt::DisplayRole);
        m_FreeRows.push_back(row);
    }
}

void qwShipList::setSessionColor(int row)
{
    const QBrush brush(row % 2 == 0 ? kEvenRow : QColor(Qt::white));
    const int columns = qMin(kColouredColumns, m_Source->columnCount());
    for (int c = 0; c < columns; ++c)
        if (QStandardItem* cell = m_Source->item(row, c))
            cell->setBackground(brush);
}

void qwShipList::handle_Clicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const uint32_t mmsi = m_Proxy->index(index.row(), ColMmsi).data(Qt::DisplayRole).toString().toUInt();
    m_SelectedMMSI = mmsi;
    m_HasSelected = true;
    qAisObjectData::Lock lock;
    if (const std::shared_ptr<xData_AisObject> record = xData_AisDataBase::getObject(mmsi))
        m_View->updateDispData(*record);
}

void qwShipList::handle_Clear()
{
    qAisObjectData::Lock lock;
    m_Source->setRowCount(0); // the cells go with the rows
    m_RowOf.clear();
    m_FreeRows.clear();
    xData_AisDataBase::reset();
    qAisObjectData::clearAisData();
}

void qwShipList::test()
{
    m_Log->appendPlainText(QStringLiteral("row count %1").arg(m_Source->rowCount()));
    m_Log->moveCursor(QTextCursor::End);
}
