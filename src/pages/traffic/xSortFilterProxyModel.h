#pragma once
// The Ship List's sort: numbered rows (1 to n from the top in display order),
// counts compared as numbers, and, by MMSI, the stations the device transmits
// as (a non-zero "Tx" count) above all others in either direction.
//
// Source columns: 0 MMSI, 1 Rx, 2 Tx (texts).

#include <QSortFilterProxyModel>

class xSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    enum Column { ColMmsi = 0, ColRx = 1, ColTx = 2 };

    using QSortFilterProxyModel::QSortFilterProxyModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
