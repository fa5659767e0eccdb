#include "pages/traffic/qwShipList.h"

#include "core/ui/xqStyleSheet.h"
#include "core/xMsg.h"
#include "pages/traffic/qAisObjectData.h"
#include "pages/traffic/qwAisObjectView.h"
#include "pages/traffic/qwTxRxRecord.h"
#include "pages/traffic/xShipTableModel.h"
#include "pages/traffic/xSortFilterProxyModel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqStyledWidget.h"
#include "widgets/views/xqScrollArea.h"
#include "widgets/views/xqSplitter.h"
#include "widgets/views/xqStyledItemDelegate.h"
#include "widgets/views/xqTableView.h"

#include <QDebug>
#include <QEvent>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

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
    // Table: the rows stand in arrival order until a header is clicked
    // (sorting is on before the proxy is in the view, which would sort it;
    // no column shows a sort indicator, so that any click sorts).
    m_Model = new xShipTableModel(m_Table);
    m_Proxy = new xSortFilterProxyModel(m_Model, m_Table);
    m_Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_Table->setSortingEnabled(true);
    m_Table->setModel(m_Proxy);
    m_Table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_Table->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The columns fit their contents once a second at most, after a change:
    // fitting a header to every change measures up to a thousand rows each
    // time, far too slow for a busy link. The rows hold one line of text, so
    // their default height fits them.
    m_FitTimer.setSingleShot(true);
    m_FitTimer.setInterval(ColumnFitIntervalMs);
    connect(&m_FitTimer, &QTimer::timeout, m_Table, &xqTableView::fitColumnsToContents);
    m_FlushTimer.setSingleShot(true);
    m_FlushTimer.setInterval(FlushMs);
    connect(&m_FlushTimer, &QTimer::timeout, this, &qwShipList::flush);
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
    m_View->installEventFilter(this);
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

    serve(this, msgTable());
    connect(m_Table, &QAbstractItemView::clicked, this, &qwShipList::handle_Clicked);
    connect(m_Table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!m_AutoCurrent)
                    handle_Clicked(current);
            });
    connect(m_Clear, &QPushButton::clicked, this, &qwShipList::handle_Clear);

    test();
}

const xqMsgTable<qwShipList>& qwShipList::msgTable()
{
    using P = qwShipList;
    static const xqMsgTable<P> table{
        {xMsg::Update_AisObjectData,
         [](P& page, const QVariant& var) {
             page.m_Model->mark(qAisObjectData::stationsOf(var));
             if (page.m_Model->markedCount() > 0 && !page.m_FlushTimer.isActive())
                 page.m_FlushTimer.start();
         }},
        // The titles in the new style's font, with room for the sort arrow,
        // before any row comes.
        {xMsg::Update_StyleSheet, [](P& page, const QVariant&) { page.m_Table->fitColumnsToContents(); }},
    };
    return table;
}

void qwShipList::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

void qwShipList::flush()
{
    m_FlushTimer.stop();
    if (m_Model->markedCount() == 0)
        return;
    if (!m_Table->selectionModel()->hasSelection()) {
        m_AutoCurrent = true; // not the user's choice: the tree stays
        m_Table->setCurrentIndex(m_Proxy->index(0, 0));
        m_AutoCurrent = false;
    }
    const xStationTableModel::Flushed flushed = m_Model->flush();
    if (!m_FitTimer.isActive())
        m_FitTimer.start();
    if (m_HasSelected && flushed.read.contains(m_SelectedMMSI))
        showDetail();
}

int qwShipList::rowOf(uint32_t mmsi) const
{
    const int row = m_Model->rowOf(mmsi);
    return row < 0 ? -1 : m_Proxy->mapFromSource(m_Model->index(row, ColMmsi)).row();
}

void qwShipList::showDetail()
{
    m_DetailDue = !m_View->isVisible();
    if (m_DetailDue)
        return;
    qAisObjectData::Lock lock;
    if (const qAisObjectData::Entry* entry = qAisObjectData::getAisData(m_SelectedMMSI))
        m_View->updateDispData(*entry->AisObjectData());
}

bool qwShipList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_View && event->type() == QEvent::Show && m_DetailDue)
        QMetaObject::invokeMethod(this, [this] { showDetail(); }, Qt::QueuedConnection);
    return xqWidget::eventFilter(watched, event);
}

void qwShipList::handle_Clicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const uint32_t mmsi = m_Model->mmsiAt(m_Proxy->mapToSource(index).row());
    if (mmsi == 0)
        return;
    m_SelectedMMSI = mmsi;
    m_HasSelected = true;
    m_DetailDue = false;
    qAisObjectData::Lock lock;
    if (const std::shared_ptr<xData_AisObject> record = xData_AisDataBase::getObject(mmsi))
        m_View->updateDispData(*record);
}

void qwShipList::handle_Clear()
{
    m_Model->clear();
    qAisObjectData::Lock lock;
    xData_AisDataBase::reset();
    qAisObjectData::clearAisData();
}

void qwShipList::test()
{
    m_Log->appendPlainText(QStringLiteral("row count %1").arg(m_Model->rowCount()));
    m_Log->moveCursor(QTextCursor::End);
}
