#pragma once
// The Ship List tool of the engineering panel: every announced station, one
// row per MMSI with the messages received from it and those the device
// transmitted under it, sortable (the device's own MMSIs on top), with the
// clicked station's detail tree and a Clear button that empties the list and
// the shared target model. Below the table the Tx/Rx count record, adopted on
// the page's message tree so that it counts the device's traffic; under it a
// plain log pane, collapsed.
//
// Its cells are the target model's: each entry hands its three cells over
// once and refreshes them. Every announcement is applied at once, shown or
// not; once a second at most, after a change, the rows of the stations the
// model forgot are emptied for the next new stations (a row none took by the
// next time goes: the table shows what the model holds) and the columns fit
// their contents. A row is found by its MMSI through an index beside the
// model, never by a search of the table.
// After a clear made elsewhere (a disconnection on another page) the new
// entry of a listed MMSI takes over that row: it adopts the cells no entry
// refreshes any more.
//
// GUI thread only.

#include "widgets/base/xqWidget.h"

#include <QHash>
#include <QTimer>

#include <cstdint>
#include <vector>

class QPlainTextEdit;
class QStandardItemModel;
class qAisObjectData;
class qwAisObjectView;
class qwTxRxRecord;
class xSortFilterProxyModel;
class xqPushButton;
class xqSplitter;
class xqTableView;

class qwShipList : public xqWidget
{
    Q_OBJECT
public:
    // Source model columns.
    enum Column { ColMmsi = 0, ColRx = 1, ColTx = 2 };
    static constexpr int ColumnFitIntervalMs = 1000;

    explicit qwShipList(QWidget* parent = nullptr);

    // Brings one station's row up to date (adds it on first sight).
    void updateDispData(uint32_t mmsi);
    // Whether a row holds exactly this MMSI.
    bool isShipExist(uint32_t mmsi) const;
    // Appends the entry's row; caller holds the target model's lock.
    void addShipData(qAisObjectData* entry);
    // Removes the rows of the stations the target model forgot since the last call.
    void dropForgotten();
    void setSessionColor(int row);
    // "row count n" into the log pane.
    void test();

    QStandardItemModel* sourceModel() const { return m_Source; }
    xSortFilterProxyModel* proxyModel() const { return m_Proxy; }
    xqTableView* tableView() const { return m_Table; }
    qwAisObjectView* detailView() const { return m_View; }
    xqPushButton* clearButton() const { return m_Clear; }
    qwTxRxRecord* txRxRecord() const { return m_Record; }
    QPlainTextEdit* logPane() const { return m_Log; }
    xqSplitter* paneSplitter() const { return m_Panes; }
    // The station's source row, -1 without one.
    int rowOf(uint32_t mmsi) const { return m_RowOf.value(mmsi, -1); }
    // The last clicked station; none before the first click.
    bool hasSelectedMMSI() const { return m_HasSelected; }
    uint32_t selectedMMSI() const { return m_SelectedMMSI; }

public slots:
    // Update_AisObjectData only.
    void handleMsg(int msg, const QVariant& var);
    void handle_Clicked(const QModelIndex& index);
    void handle_Clear();

private:
    // The entry's cells into a new last row (MMSI, received, transmitted).
    void placeCells(qAisObjectData* entry, int row);
    // The entry takes over the cells of a row it finds (a reused or stale row).
    void adoptRow(qAisObjectData* entry, int row);
    // Empties the rows of the stations forgotten since the last call and keeps them for new ones.
    void takeForgottenRows();

    xqPushButton* m_Clear = nullptr;
    xqTableView* m_Table = nullptr;
    QStandardItemModel* m_Source = nullptr;
    xSortFilterProxyModel* m_Proxy = nullptr;
    qwAisObjectView* m_View = nullptr;
    qwTxRxRecord* m_Record = nullptr;
    QPlainTextEdit* m_Log = nullptr;
    xqSplitter* m_Panes = nullptr;
    QTimer m_FitTimer; // fits the columns to their contents after changes
    QHash<uint32_t, int> m_RowOf; // MMSI -> source row
    uint64_t m_ForgetCursor = 0;  // the target model's journal of forgotten stations
    std::vector<int> m_FreeRows;  // emptied rows of forgotten stations
    uint32_t m_SelectedMMSI = 0;
    bool m_HasSelected = false;
};
