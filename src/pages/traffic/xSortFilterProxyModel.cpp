#include "pages/traffic/xSortFilterProxyModel.h"

#include "pages/traffic/xShipTableModel.h"

#include <tuple>

xSortFilterProxyModel::xSortFilterProxyModel(xShipTableModel* source, QObject* parent)
    : QSortFilterProxyModel(parent), m_Source(source)
{
    setSourceModel(source);
}

QVariant xSortFilterProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

// The rows' own copies of the counts, not their texts: a sort of many rows
// makes no string per comparison.
bool xSortFilterProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const xStationTableModel::Row* l = m_Source->rowAt(left.row());
    const xStationTableModel::Row* r = m_Source->rowAt(right.row());
    if (!l || !r)
        return false;
    // Equal counts stand in the order their stations arrived: the order is
    // the same however the rows got there (a sort, or one row placed again).
    switch (left.column()) {
    case xShipTableModel::ColRx: return std::tie(l->rxCount, l->seq) < std::tie(r->rxCount, r->seq);
    case xShipTableModel::ColTx: return std::tie(l->txCount, l->seq) < std::tie(r->txCount, r->seq);
    default: break;
    }
    // A descending sort asks lessThan(right, left): answering by the order
    // keeps the transmitting rows on top both ways.
    const bool ascending = sortOrder() == Qt::AscendingOrder;
    if (l->txCount == 0 && r->txCount > 0)
        return !ascending;
    if (l->txCount > 0 && r->txCount == 0)
        return ascending;
    return l->mmsi < r->mmsi; // MMSIs in the list are unique
}
