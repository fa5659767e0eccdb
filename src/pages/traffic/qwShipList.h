#pragma once
// The Ship List tool of the engineering panel: every announced station, one
// row per MMSI with the messages received from it and those the device
// transmitted under it, sortable (the device's own MMSIs on top), with the
// clicked station's detail tree and a Clear button that empties the list and
// the shared target model. Below the table the Tx/Rx count record, adopted on
// the page's message tree so that it counts the device's traffic; under it a
// plain log pane, collapsed.
//
// Its rows (xShipTableModel, in arrival order) copy each station's counts from
// the target model at the list's flush, at most every FlushMs, for the
// stations announced since, shown or not; the rows of the stations the model
// forgot go then too, and the detail tree is refreshed when its station was
// heard. The table shows them through the sort proxy (xSortFilterProxyModel).
// At most once a second after a change the columns fit their contents. A row
// is found by its MMSI through the table's index, never by a search of the
// table. After a clear made elsewhere (a disconnection on another page) a
// listed station's row shows what its new entry holds once it is heard again.
//
// A click on a row, or moving the current row with the keyboard, selects its
// station for the detail tree; the first row the list makes current by
// itself selects nothing.
//
// GUI thread only.

#include "widgets/base/xqWidget.h"

#include <QTimer>

#include <cstdint>

class QPlainTextEdit;
class qwAisObjectView;
class qwTxRxRecord;
class xShipTableModel;
class xSortFilterProxyModel;
class xqPushButton;
class xqSplitter;
class xqTableView;

class qwShipList : public xqWidget
{
    Q_OBJECT
public:
    // Table columns.
    enum Column { ColMmsi = 0, ColRx = 1, ColTx = 2 };
    static constexpr int ColumnFitIntervalMs = 1000;
    static constexpr int FlushMs = 200;

    explicit qwShipList(QWidget* parent = nullptr);

    // Shows the stations announced since the last flush (see above); first,
    // while no row is selected, makes the first row current.
    void flush();
    // Whether a row holds exactly this MMSI.
    bool isShipExist(uint32_t mmsi) const { return rowOf(mmsi) >= 0; }
    // "row count n" into the log pane.
    void test();

    // The rows in arrival order; the table shows them through sortProxy().
    xShipTableModel* tableModel() const { return m_Model; }
    xSortFilterProxyModel* sortProxy() const { return m_Proxy; }
    xqTableView* tableView() const { return m_Table; }
    qwAisObjectView* detailView() const { return m_View; }
    xqPushButton* clearButton() const { return m_Clear; }
    qwTxRxRecord* txRxRecord() const { return m_Record; }
    QPlainTextEdit* logPane() const { return m_Log; }
    xqSplitter* paneSplitter() const { return m_Panes; }
    // The station's row in the view, -1 without one.
    int rowOf(uint32_t mmsi) const;
    // The last clicked station; none before the first click.
    bool hasSelectedMMSI() const { return m_HasSelected; }
    uint32_t selectedMMSI() const { return m_SelectedMMSI; }

public slots:
    // Update_AisObjectData only: its stations go to the next flush.
    void handleMsg(int msg, const QVariant& var);
    // A row of the table (the proxy's) chosen by the user.
    void handle_Clicked(const QModelIndex& index);
    void handle_Clear();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static const xqMsgTable<qwShipList>& msgTable();
    // The selected station's record in the detail tree now, or when the tree comes into sight.
    void showDetail();

    xqPushButton* m_Clear = nullptr;
    xqTableView* m_Table = nullptr;
    xShipTableModel* m_Model = nullptr;
    xSortFilterProxyModel* m_Proxy = nullptr;
    bool m_AutoCurrent = false; // the list makes a row current by itself
    qwAisObjectView* m_View = nullptr;
    qwTxRxRecord* m_Record = nullptr;
    QPlainTextEdit* m_Log = nullptr;
    xqSplitter* m_Panes = nullptr;
    QTimer m_FitTimer;   // fits the columns to their contents after changes
    QTimer m_FlushTimer;
    bool m_DetailDue = false; // the tree shows the selected station when it comes into sight
    uint32_t m_SelectedMMSI = 0;
    bool m_HasSelected = false;
};
