/*
 * Supplies the Ship List's two hooks into the base table: one copies a station's counts during a
 * flush and reports the columns affected, the other turns that copy into cells when a view asks.
 */
#include "pages/traffic/xShipTableModel.h"

#include "widgets/views/xqTableView.h"

#include <QBrush>
#include <QColor>

xShipTableModel::xShipTableModel(QObject* parent)
    : xStationTableModel({QStringLiteral("MMSI"), QStringLiteral("Rx"), QStringLiteral("Tx")}, parent)
{
    setChangesInOneRange(true);
}

xStationTableModel::Columns xShipTableModel::read(Row& row, xData_AisObject& o)
{
    Columns changed;
    if (row.rxCount != o.m_RxCount)
        changed.add(ColRx);
    if (row.txCount != o.m_TxCount)
        changed.add(ColTx);
    // A first transmission moves the row among those on top of an MMSI sort.
    if ((row.txCount > 0) != (o.m_TxCount > 0))
        changed.add(ColMmsi);
    // Only after the comparisons, which need the old counts. Tx going from 0 to 3 reports ColTx
    // and ColMmsi, so the range spans Rx too.
    row.rxCount = o.m_RxCount;
    row.txCount = o.m_TxCount;
    return changed;
}

QVariant xShipTableModel::cell(const Row& row, int, int column, int role) const
{
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (column) {
        case ColMmsi: return mmsiText(row.mmsi);
        case ColRx: return QString::number(row.rxCount);
        case ColTx: return QString::number(row.txCount);
        default: return QVariant();
        }
    }
    if (role == Qt::BackgroundRole)
        return QBrush(xqTableView::rowBackground(row.number % 2 == 1));
    return QVariant();
}
