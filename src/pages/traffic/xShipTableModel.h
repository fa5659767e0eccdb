#pragma once
// The rows of the Ship List, in the order the stations arrived: "MMSI", "Rx"
// (messages received from the station) and "Tx" (messages the connected
// device transmitted under its MMSI). Rows are banded by arrival: grey for
// the first, third, fifth row added, white for the others; the band moves
// with its row. The list sorts through xSortFilterProxyModel above it: a
// flush signals its changed rows in one range, over the columns whose order
// they may change, so that the proxy places them again in one pass.
//
// GUI thread only.

#include "pages/traffic/xStationTableModel.h"

class xShipTableModel : public xStationTableModel
{
public:
    enum Column { ColMmsi = 0, ColRx = 1, ColTx = 2, ColumnCount };

    explicit xShipTableModel(QObject* parent = nullptr);

protected:
    Columns read(Row& row, xData_AisObject& record) override;
    QVariant cell(const Row& row, int shown, int column, int role) const override;
};
