#pragma once
// The rows of the Ship List: "MMSI", "Rx" (messages received from the
// station) and "Tx" (messages the connected device transmitted under its
// MMSI), the rows numbered 1 to n from the top in the vertical header.
//
// Kept sorted once a header was clicked: counts compare as numbers, and by
// MMSI the stations the device transmits as (a non-zero "Tx") stand above
// all others in either direction. Until the first sort the rows stand in the
// order they arrived. Rows are banded by arrival: grey for the first, third,
// fifth row added, white for the others; the band moves with its row.
//
// GUI thread only.

#include "pages/traffic/xStationTableModel.h"

class xShipTableModel : public xStationTableModel
{
public:
    enum Column { ColMmsi = 0, ColRx = 1, ColTx = 2, ColumnCount };

    explicit xShipTableModel(QObject* parent = nullptr);

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    void read(Row& row, xData_AisObject& record) override;
    QVariant cell(const Row& row, int shown, int column, int role) const override;
    bool lessThan(const Row& a, const Row& b, int column, Qt::SortOrder order) const override;
};
