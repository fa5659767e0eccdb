#pragma once
// The Ship List's sort, between its rows (xShipTableModel, in arrival order)
// and its table view. "Rx" and "Tx" sort as numbers (9 before 10), equal
// counts in the order the stations arrived. By "MMSI"
// the stations the device transmits as (a non-zero "Tx") stand above all
// others in either direction, and each of the two groups follows the MMSI in
// the chosen direction. The vertical header numbers the rows 1 to n from the
// top, whatever the sort.
//
// Dynamic sorting stays on: once a header was clicked, a row whose counts
// change, or a new row, takes its sorted place at the list's next flush.
// Until then the rows stand in the order they arrived.
//
// GUI thread only.

#include <QSortFilterProxyModel>

class xShipTableModel;

class xSortFilterProxyModel : public QSortFilterProxyModel
{
public:
    // Sorts `source`, which must outlive it.
    xSortFilterProxyModel(xShipTableModel* source, QObject* parent);

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    // Left and right are rows of the source in the sort column.
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    const xShipTableModel* m_Source;
};
