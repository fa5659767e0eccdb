#include "pages/traffic/xShipTableModel.h"

#include <QBrush>
#include <QColor>

namespace {
const QColor kEvenRow(236, 236, 236);
} // namespace

xShipTableModel::xShipTableModel(QObject* parent)
    : xStationTableModel({QStringLiteral("MMSI"), QStringLiteral("Rx"), QStringLiteral("Tx")}, parent)
{
    setKeptSorted(true);
}

QVariant xShipTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return xStationTableModel::headerData(section, orientation, role);
}

void xShipTableModel::read(Row& row, xData_AisObject& o)
{
    row.rxCount = o.m_RxCount;
    row.txCount = o.m_TxCount;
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
        return QBrush(row.number % 2 == 1 ? kEvenRow : QColor(Qt::white));
    return QVariant();
}

bool xShipTableModel::lessThan(const Row& a, const Row& b, int column, Qt::SortOrder order) const
{
    if (column == ColRx)
        return a.rxCount < b.rxCount;
    if (column == ColTx)
        return a.txCount < b.txCount;
    // A descending sort asks lessThan(b, a): answering by the order keeps
    // the transmitting rows on top both ways.
    const bool ascending = order == Qt::AscendingOrder;
    if (a.txCount == 0 && b.txCount > 0)
        return !ascending;
    if (a.txCount > 0 && b.txCount == 0)
        return ascending;
    return a.mmsi < b.mmsi;
}
