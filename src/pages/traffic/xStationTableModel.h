#pragma once
// The rows of a station table (the vessel tables, the Ship List): one row per
// MMSI over the target model (qAisObjectData), each a copy of what its
// station's record held when the table last read it. Cells are worked out
// from that copy when a view asks (data()), so painting and sorting take no
// lock and a row stays as it was read until its station is heard again.
//
// The table is fed by marks: the stations announced since its last flush,
// each once (xStationQueue). flush(), which its host calls at most a few
// times a second, copies what it shows under the target model's lock (taken
// once) and, the lock released, changes the rows and signals the views:
// - drops the rows of the stations the model forgot (its journal): one
//   removal, after one layout change that moves them below the others when
//   they are scattered;
// - reads each marked station's record into its row;
// - signals the rows read that were there before and changed: one
//   dataChanged per range of them, or one over all of them (a table under a
//   sorting proxy, which then places them again in one pass), over the
//   columns that changed;
// - adds the new stations' rows at the end, all of them in one insertion.
// Rows live in a flat array of slots found by MMSI through a hash; the view's
// order is a list of slots.
//
// A sort (a header click on a table without a proxy) orders the rows once:
// rows read later stay where they are and new rows go to the end. Rows that
// compare equal stand in the order they arrived.
//
// GUI thread only.

#include "ais/xData_AisObject.h"
#include "pages/traffic/xStationQueue.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

class xStationTableModel : public QAbstractTableModel
{
public:
    // A row: its station, its place, and the copy of the record's fields the
    // tables show (a table reads those it needs).
    struct Row
    {
        uint32_t mmsi = 0;
        int number = 0;   // the row count, plus one, when it was added
        uint64_t seq = 0; // order of arrival
        int shown = -1;   // its row in the view
        bool marked = false; // during a flush: to be moved or removed

        QString name;
        QString callSign;
        int category = 0;
        int sog = 0;
        int cog = 0;
        int32_t latitude = 0;
        int32_t longitude = 0;
        bool placed = false; // range and bearing known
        double range = 0;
        double bearing = 0;
        uint32_t rxCount = 0;
        uint32_t txCount = 0;
        qint64 heard = 0; // the table's age clock when read
    };

    // What a flush read: the stations whose rows it read, in the order
    // announced, those announced without an entry in the target model, and
    // the last announced that has one (the excluded station too; 0: none).
    struct Flushed
    {
        QVector<uint32_t> read;
        QVector<uint32_t> missing;
        uint32_t last = 0;
    };

    xStationTableModel(const QStringList& headers, QObject* parent);

    // --- feeding ---------------------------------------------------------------
    void mark(const QVector<uint>& stations) { m_Marks.add(stations); }
    void mark(uint32_t mmsi) { m_Marks.add(mmsi); }
    bool isMarked(uint32_t mmsi) const { return m_Marks.contains(mmsi); }
    int markedCount() const { return m_Marks.size(); }
    // A station the table lists no more (the own ship of a vessel table):
    // its marks are passed over and a row it has keeps what it shows. 0: none.
    void setExcluded(uint32_t mmsi) { m_Excluded = mmsi; }
    Flushed flush();
    // Every row goes (one reset); the marks stay.
    void clear();

    // --- rows ------------------------------------------------------------------
    // The station's row in the view, -1 without one.
    int rowOf(uint32_t mmsi) const;
    uint32_t mmsiAt(int row) const;
    const Row* rowAt(int row) const;
    static QString mmsiText(uint32_t mmsi); // nine digits, leading zeros
    // Whether the rows stand as a sort by the column puts them (rows equal
    // in it in any order); true for no column.
    bool inOrder(int column, Qt::SortOrder order) const;

    // --- QAbstractItemModel -----------------------------------------------------
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    // Columns first to last; empty while last < first.
    struct Columns
    {
        int first = 0;
        int last = -1;
        bool isEmpty() const { return last < first; }
        void add(int column)
        {
            first = isEmpty() ? column : std::min(first, column);
            last = isEmpty() ? column : std::max(last, column);
        }
        void add(Columns other)
        {
            if (!other.isEmpty()) {
                add(other.first);
                add(other.last);
            }
        }
    };
    // A flush signals all the rows it changed in one dataChanged.
    void setChangesInOneRange(bool on) { m_OneRange = on; }
    // Copies what the table shows of the record into the row; under the
    // target model's lock. Returns the columns whose cells it changed.
    virtual Columns read(Row& row, xData_AisObject& record) = 0;
    // A cell of the row, standing at `shown` in the view.
    virtual QVariant cell(const Row& row, int shown, int column, int role) const = 0;
    // The table's order of two rows by a column for sort(): a descending
    // sort asks lessThan(b, a, ...). None by default (a proxy sorts).
    virtual bool lessThan(const Row& a, const Row& b, int column, Qt::SortOrder order) const;
    // Every row's cell of the column changed (a clock moved).
    void columnChanged(int column);

private:
    // What a flush read of one station, before the rows take it.
    struct Read
    {
        uint32_t mmsi;
        Row row;
        Columns changed; // against the row as it was
    };

    bool before(int slotA, int slotB) const; // the view order of two slots under the sort
    // Fills a row with what `data` read, keeping the row's place in the table.
    static void takeData(Row& row, Row&& data);
    std::function<bool(int)> isMarked() const; // of a slot
    int newSlot(uint32_t mmsi);
    void freeSlot(int slot);
    void removeSlots(const std::vector<int>& places);
    // Puts the view in `order` (the same slots): one layout change, moving
    // the persistent indexes; nothing when the order is the same.
    void relayout(std::vector<int> order);
    void emitChanged(const std::vector<int>& places, Columns columns);

    QStringList m_Headers;
    std::vector<Row> m_Rows; // slots
    std::vector<int> m_FreeSlots;
    QHash<uint32_t, int> m_SlotOf;
    std::vector<int> m_Order; // view row -> slot
    xStationQueue m_Marks;
    uint32_t m_Excluded = 0;
    uint64_t m_Seq = 0;
    uint64_t m_ForgetCursor = 0; // the target model's journal of forgotten stations
    // A flush's reads, kept for the next: thousands of rows a flush would
    // otherwise take and give back the heap's top, faulting its pages in each time.
    std::vector<Read> m_SpareReads;
    bool m_OneRange = false;
    int m_SortColumn = -1; // while sort() runs
    Qt::SortOrder m_SortOrder = Qt::AscendingOrder;
};
