#pragma once
// The vessel table: the AIS stations heard on the link, one row per MMSI, the
// own ship apart in a title row, the selected station in a detail tree.
//
// It takes no bus messages: its host (the Other Vessels page, the Home page)
// calls updateDispData for every announced station at once and
// isExistedInTable for each queued one once a second, and passes on VER,
// disconnection and language changes. Everything shown is read from the
// target model (qAisObjectData) under its lock.
//
// Types: 0 full (title row, every column, detail tree), 1 compact (MMSI,
// Ship's Name, Range(NM); no detail tree). The datalogger app type also shows
// a Clear button and a trace pane.
//
// Rows are appended or all removed; when the target model forgets a station
// (dropForgotten, from the host's one-second tick) its row is freed and the
// next new station of the tick takes it; a row no station took is filled from
// the last row, which goes (closeFreeRows): after each tick the table shows
// what the model holds. A header click sorts them once. A row is found
// by its MMSI through an index kept beside the model (never by scanning the
// table), which follows the rows when they are sorted. The trace pane keeps
// the last TraceLineLimit lines.
//
// GUI thread only.

#include "widgets/base/xqWidget.h"

#include <QHash>
#include <QPersistentModelIndex>
#include <QTimer>
#include <QVector>

#include <array>
#include <cstdint>

class QPlainTextEdit;
class QStandardItemModel;
class qAisObjectData;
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
        ColNo, ColMmsi, ColName, ColCallSign, ColClass, ColSog, ColCog, ColLatitude, ColLongitude, ColRange,
        ColBearing, ColAge, ColumnCount
    };
    // The title row's pairs, in layout order.
    enum TitleItem { OwnMmsi, OwnLatitude, OwnLongitude, OwnCog, OwnSog, OwnVesselType, VesselCount, TitleCount };
    static constexpr int AgeIntervalMs = 1000;
    static constexpr int TraceLineLimit = 50000;

    qwVesselList(QWidget* parent, int type);

    // Refreshes the station's entry and, while no station or this one is
    // selected, the detail tree; learns the own MMSI once the model knows it.
    void updateDispData(uint32_t mmsi);
    // Selects the first row while none is; then adds or refreshes the
    // station's row (the own ship's goes to the title row).
    void isExistedInTable(uint32_t mmsi);
    // On "VER": the own MMSI text of the device identity.
    void handle_Nmea0183(const QString& formatter);
    // Empties the table and the target model, clears the own-ship values and
    // forgets the own MMSI.
    void reset();
    // Empties the table and the target model.
    void clearList();
    // Frees the rows of the stations the target model forgot since the last
    // call: new stations take them (isExistedInTable), closeFreeRows closes
    // the rest. The host calls both on its tick, around its queue.
    void dropForgotten();
    void closeFreeRows();
    void updateText();
    // True hides the title row's fourteen labels; false does nothing.
    void disableTitle(bool disable);
    void setSessionColor(int row);
    bool isShipExist(uint32_t mmsi) const;
    void addShipData(qAisObjectData* entry, uint32_t mmsi);
    void updateShipData(qAisObjectData* entry, uint32_t mmsi);
    void setShipData(qAisObjectData* entry, int row, uint32_t mmsi);
    void setTableType();

    // The text without its trailing '@' padding.
    static QString checkString(const std::string& text);
    // "[A]", "[B]", "[BASE]", "[AtoN]" or "--".
    static QString formatClass(int category);

    // --- what the table shows ----------------------------------------------
    int tableType() const { return m_Type; }
    QStandardItemModel* rowModel() const { return m_Model; }
    xqTableView* tableView() const { return m_Table; }
    qwAisObjectView* detailView() const { return m_View; }
    QPlainTextEdit* tracePane() const { return m_Trace; }
    xqPushButton* clearButton() const { return m_Clear; }
    xqLabel* titleCaption(TitleItem item) const { return m_Captions[size_t(item)]; }
    xqLabel* titleValue(TitleItem item) const { return m_Values[size_t(item)]; }
    // The station's row in the model, -1 without one.
    int rowOf(uint32_t mmsi) const;
    uint32_t ownMMSI() const { return m_OwnMMSI; }
    uint32_t selectedMMSI() const { return m_SelectedMMSI; }

public slots:
    // One second more on every row's report age, while connected (the rows
    // read the table's clock: the tick costs the same for any number of rows).
    void handle_Timeout();
    void handle_Selected_Object(const QModelIndex& index);

private:
    void clearRows();
    void trace(const QString& line);

    int m_Type = Full;
    xqTableView* m_Table = nullptr;
    QStandardItemModel* m_Model = nullptr;
    qwAisObjectView* m_View = nullptr;
    QPlainTextEdit* m_Trace = nullptr;
    xqPushButton* m_Clear = nullptr;
    std::array<xqLabel*, TitleCount> m_Captions{};
    std::array<xqLabel*, TitleCount> m_Values{};
    xqSplitter* m_Splitter = nullptr;
    QTimer m_AgeTimer;
    QHash<uint32_t, QPersistentModelIndex> m_RowOf; // MMSI -> its row's MMSI cell
    QVector<QPersistentModelIndex> m_FreeRows;      // emptied rows of forgotten stations
    uint32_t m_OwnMMSI = 0;
    int32_t m_OwnLatitude;
    int32_t m_OwnLongitude;
    uint32_t m_SelectedMMSI = 0;
    uint64_t m_ForgetCursor = 0; // the target model's journal of forgotten stations
    qint64 m_AgeClock = 0;       // seconds counted while connected; the age cells read it
};
