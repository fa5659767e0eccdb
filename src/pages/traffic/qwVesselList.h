#pragma once
// The vessel table: the AIS stations heard on the link, one row per MMSI, the
// own ship apart in a title row, the selected station in a detail tree.
//
// It takes no bus messages: its host (the Other Vessels page, the Home page)
// hands it the stations of each announcement (announce) and passes on VER,
// disconnection and language changes. The table flushes at most every
// FlushMs, and while its page is out of sight (hidden within its window) only
// as it comes into sight: it reads the announced stations from the target model
// (qAisObjectData) under its lock into its rows (xVesselTableModel), once
// each however often they were heard, drops the rows of the stations the
// model forgot, and then, once per flush, fills the title row when the own
// ship was heard, the vessel count, and the detail tree when its station was
// heard and the tree is in sight (else when it comes into sight).
//
// Types: 0 full (title row, every column, detail tree), 1 compact (MMSI,
// Ship's Name, Range(NM); no detail tree). The datalogger app type also shows
// a Clear button and a trace pane.
//
// The own ship, once the target model knows it, goes to the title row, never
// to a row; a row it had before stays as it was. A header click sorts the
// rows once; rows added later go to the end. The trace pane keeps the last
// TraceLineLimit lines.
//
// GUI thread only.

#include "pages/traffic/xVesselTableModel.h"
#include "widgets/base/xqWidget.h"

#include <QTimer>
#include <QVector>

#include <array>
#include <cstdint>

class QPlainTextEdit;
class qwAisObjectView;
class xqLabel;
class xqPushButton;
class xqSplitter;
class xqTableView;

class qwVesselList : public xqWidget
{
    Q_OBJECT
public:
    enum Type { Full = 0, Compact = 1 };
    enum Column {
        ColNo = xVesselTableModel::ColNo, ColMmsi = xVesselTableModel::ColMmsi, ColName = xVesselTableModel::ColName,
        ColCallSign = xVesselTableModel::ColCallSign, ColClass = xVesselTableModel::ColClass,
        ColSog = xVesselTableModel::ColSog, ColCog = xVesselTableModel::ColCog,
        ColLatitude = xVesselTableModel::ColLatitude, ColLongitude = xVesselTableModel::ColLongitude,
        ColRange = xVesselTableModel::ColRange, ColBearing = xVesselTableModel::ColBearing,
        ColAge = xVesselTableModel::ColAge, ColumnCount = xVesselTableModel::ColumnCount
    };
    // The title row's pairs, in layout order.
    enum TitleItem { OwnMmsi, OwnLatitude, OwnLongitude, OwnCog, OwnSog, OwnVesselType, VesselCount, TitleCount };
    static constexpr int AgeIntervalMs = 1000;
    static constexpr int FlushMs = 200;
    static constexpr int TraceLineLimit = 50000;

    qwVesselList(QWidget* parent, int type);

    // Stations announced (Update_AisObjectData); the next flush, at most
    // FlushMs away, shows them.
    void announce(const QVector<uint>& stations);
    // Shows what was announced since the last flush (see above); first, while
    // no row is selected, selects the first row.
    void flush();
    // On "VER": the own MMSI text of the device identity.
    void handle_Nmea0183(const QString& formatter);
    // Empties the table and the target model, clears the own-ship values and
    // forgets the own MMSI.
    void reset();
    // Empties the table and the target model.
    void clearList();
    void updateText();
    // True hides the title row's fourteen labels; false does nothing.
    void disableTitle(bool disable);
    void setTableType();

    // --- what the table shows ----------------------------------------------
    int tableType() const { return m_Type; }
    xVesselTableModel* rowModel() const { return m_Model; }
    xqTableView* tableView() const { return m_Table; }
    qwAisObjectView* detailView() const { return m_View; }
    QPlainTextEdit* tracePane() const { return m_Trace; }
    xqPushButton* clearButton() const { return m_Clear; }
    xqLabel* titleCaption(TitleItem item) const { return m_Captions[size_t(item)]; }
    xqLabel* titleValue(TitleItem item) const { return m_Values[size_t(item)]; }
    // The station's row in the view, -1 without one.
    int rowOf(uint32_t mmsi) const { return m_Model->rowOf(mmsi); }
    uint32_t ownMMSI() const { return m_OwnMMSI; }
    uint32_t selectedMMSI() const { return m_SelectedMMSI; }
    // Stations announced since the last flush.
    int announcedCount() const { return m_Model->markedCount(); }

public slots:
    // One second more on every row's report age, while connected (the rows
    // read the table's clock: the tick costs the same for any number of rows).
    void handle_Timeout();
    void handle_Selected_Object(const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void clearRows();
    void trace(const QString& line);
    // The own ship's values into the title row; under the model lock.
    void showOwnShip();
    // The station's record in the detail tree now, or when the tree comes into sight.
    void showDetail(uint32_t mmsi);

    int m_Type = Full;
    xqTableView* m_Table = nullptr;
    xVesselTableModel* m_Model = nullptr;
    qwAisObjectView* m_View = nullptr;
    QPlainTextEdit* m_Trace = nullptr;
    xqPushButton* m_Clear = nullptr;
    std::array<xqLabel*, TitleCount> m_Captions{};
    std::array<xqLabel*, TitleCount> m_Values{};
    xqSplitter* m_Splitter = nullptr;
    QTimer m_AgeTimer;
    QTimer m_FlushTimer;
    uint32_t m_OwnMMSI = 0;
    int32_t m_OwnLatitude;
    int32_t m_OwnLongitude;
    uint32_t m_SelectedMMSI = 0;
    uint32_t m_DetailDue = 0; // station for the detail tree when it comes into sight
};
