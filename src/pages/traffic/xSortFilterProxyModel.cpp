#include "pages/traffic/xSortFilterProxyModel.h"

namespace {
// The cell's number; a text that is no number counts as 0.
qlonglong numberOf(const QModelIndex& cell)
{
    return cell.data(Qt::DisplayRole).toString().toLongLong();
}
} // namespace

QVariant xSortFilterProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

bool xSortFilterProxyModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    if (left.column() != ColMmsi)
        return numberOf(left) < numberOf(right);
    const qlonglong txL = numberOf(left.siblingAtColumn(ColTx));
    const qlonglong txR = numberOf(right.siblingAtColumn(ColTx));
    // The base sorts descending by asking lessThan(right, left): answering by
    // the order keeps the transmitting rows on top both ways.
    const bool ascending = sortOrder() == Qt::AscendingOrder;
    if (txL == 0 && txR > 0)
        return !ascending;
    if (txL > 0 && txR == 0)
        return ascending;
    if ((txL > 0 && txR > 0) || (txL == 0 && txR == 0))
        return left.data(Qt::DisplayRole).toString().toUInt() < right.data(Qt::DisplayRole).toString().toUInt();
    return false;
}
