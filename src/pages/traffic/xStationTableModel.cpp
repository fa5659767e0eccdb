/*
 * Keeps station rows in slots that stay put while the view order changes around them. m_SlotOf
 * leads from MMSI to slot, m_Order from view row to slot, and a row's `shown` back to its view
 * row; whatever changes m_Order must renew `shown`, so that m_Rows[m_Order[r]].shown == r. flush()
 * brings in the data: it copies records under the lock, then removes, updates and appends rows in
 * that order. Sorting and scattered removals both reorder through relayout(), which carries the
 * persistent indexes along.
 */
#include "pages/traffic/xStationTableModel.h"

#include "pages/traffic/qAisObjectData.h"

#include <algorithm>
#include <functional>

xStationTableModel::xStationTableModel(const QStringList& headers, QObject* parent)
    : QAbstractTableModel(parent), m_Headers(headers), m_ForgetCursor(qAisObjectData::forgetCursor())
{
}

// Pads to nine digits in base 10: 2345678 gives "002345678".
QString xStationTableModel::mmsiText(uint32_t mmsi)
{
    return QStringLiteral("%1").arg(mmsi, 9, 10, QLatin1Char('0'));
}

int xStationTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_Order.size());
}

int xStationTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_Headers.size();
}

QVariant xStationTableModel::data(const QModelIndex& index, int role) const
{
    // Rejects stale or foreign indexes before the row number is used to subscript m_Order, which
    // has no bounds check of its own.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    return cell(m_Rows[size_t(m_Order[size_t(index.row())])], index.row(), index.column(), role);
}

QVariant xStationTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_Headers.size())
        return m_Headers.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags xStationTableModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

// Also -1 for a station whose slot is filled but not yet inserted in the view, as a new row's
// `shown` starts at -1.
int xStationTableModel::rowOf(uint32_t mmsi) const
{
    const auto it = m_SlotOf.constFind(mmsi);
    return it == m_SlotOf.constEnd() ? -1 : m_Rows[size_t(*it)].shown;
}

uint32_t xStationTableModel::mmsiAt(int row) const
{
    const Row* r = rowAt(row);
    return r ? r->mmsi : 0;
}

// The pointer goes into m_Rows: don't keep it across a flush() or clear(), which may move or reset
// the rows.
const xStationTableModel::Row* xStationTableModel::rowAt(int row) const
{
    return row >= 0 && row < int(m_Order.size()) ? &m_Rows[size_t(m_Order[size_t(row)])] : nullptr;
}

// Reuses the slot freed last, or grows m_Rows, which can invalidate references to rows. The slot
// is not in m_Order yet, so views don't see it until flush() inserts it.
int xStationTableModel::newSlot(uint32_t mmsi)
{
    int slot = 0;
    if (m_FreeSlots.empty()) {
        slot = int(m_Rows.size());
        m_Rows.emplace_back();
    } else {
        slot = m_FreeSlots.back();
        m_FreeSlots.pop_back();
    }
    Row& row = m_Rows[size_t(slot)];
    row.mmsi = mmsi;
    row.seq = ++m_Seq;
    m_SlotOf.insert(mmsi, slot);
    return slot;
}

void xStationTableModel::freeSlot(int slot)
{
    // The hash entry goes first, because resetting the row wipes the MMSI it is found by. The
    // reset also drops the `marked` flag before the slot is reused.
    m_SlotOf.remove(m_Rows[size_t(slot)].mmsi);
    m_Rows[size_t(slot)] = Row();
    m_FreeSlots.push_back(slot);
}

// Works in two phases: under the lock it only fills `doomed` and `reads`; with the lock released
// it changes the rows and emits signals. Removal comes first, so that the slots it frees can serve
// new stations.
xStationTableModel::Flushed xStationTableModel::flush()
{
    Flushed out;
    // This empties the queue, so a station without an entry is not tried again by itself; the
    // caller learns of it through out.missing.
    const QVector<uint32_t> marks = m_Marks.take();
    std::vector<int> doomed;
    // What the rows will show, copied from the records under the target
    // model's lock; the rows change and the views hear of it after, so no
    // view reacts while the model thread waits for the lock.
    std::vector<Read> reads;
    reads.swap(m_SpareReads);
    reads.reserve(size_t(marks.size()));
    {
        qAisObjectData::Lock lock;
        // The stations the target model forgot leave the table; one heard
        // again since has an entry again and keeps its row.
        const qAisObjectData::Forgotten forgotten = qAisObjectData::forgottenSince(m_ForgetCursor);
        // With `lost` set, each station in the table becomes a candidate, and the entry check
        // below decides which really go.
        const std::vector<uint32_t> gone =
            forgotten.lost ? std::vector<uint32_t>(m_SlotOf.keyBegin(), m_SlotOf.keyEnd()) : forgotten.mmsis;
        for (const uint32_t mmsi : gone) {
            const auto it = m_SlotOf.constFind(mmsi);
            // The `marked` test keeps a station listed twice from being doomed twice, which would
            // put its slot on the free list twice.
            if (it == m_SlotOf.constEnd() || m_Rows[size_t(*it)].marked || qAisObjectData::getAisData(mmsi))
                continue;
            m_Rows[size_t(*it)].marked = true;
            doomed.push_back(*it);
        }
        for (const uint32_t mmsi : marks) {
            qAisObjectData::Entry* entry = qAisObjectData::getAisData(mmsi);
            if (!entry) {
                out.missing << mmsi;
                continue;
            }
            out.last = mmsi;
            if (mmsi == m_Excluded)
                continue;
            const int slot = m_SlotOf.value(mmsi, -1);
            // Starts from the row as it stands, so that read() can tell what changed; a station
            // without a row is compared with a default Row.
            Row copy = slot < 0 || m_Rows[size_t(slot)].marked ? Row() : m_Rows[size_t(slot)];
            const Columns columns = read(copy, *entry->AisObjectData());
            reads.push_back({mmsi, std::move(copy), columns});
        }
    }

    if (!doomed.empty())
        removeSlots(doomed);

    std::vector<int> refreshed;
    std::vector<int> added;
    Columns changed;
    for (Read& r : reads) {
        const uint32_t mmsi = r.mmsi;
        // Looked up only now, since the removal above may have freed slots. The row is addressed
        // by index from here on, because newSlot() can reallocate m_Rows.
        int slot = m_SlotOf.value(mmsi, -1);
        const bool isNew = slot < 0;
        if (isNew) {
            slot = newSlot(mmsi);
            added.push_back(slot);
        }
        takeData(m_Rows[size_t(slot)], std::move(r.row));
        // An existing row takes its data even when read() reports no changed column; it is just
        // not signalled.
        if (!isNew && !r.changed.isEmpty()) {
            refreshed.push_back(slot);
            changed.add(r.changed);
        }
        out.read << mmsi;
    }

    // The rows there before first: a sorting proxy places the new rows among
    // them by their current values.
    emitChanged(refreshed, changed);
    if (!added.empty()) {
        const int first = int(m_Order.size());
        // The last row is inclusive: 3 stations added to 10 rows announce 10 to 12. rowCount()
        // follows m_Order, so it grows only inside this begin/end pair.
        beginInsertRows(QModelIndex(), first, first + int(added.size()) - 1);
        for (const int slot : added) {
            Row& row = m_Rows[size_t(slot)];
            row.shown = int(m_Order.size());
            row.number = row.shown + 1;
            m_Order.push_back(slot);
        }
        endInsertRows();
    }
    // clear() keeps the vector's capacity, which the swap hands back for the next flush.
    reads.clear();
    m_SpareReads.swap(reads);
    return out;
}

void xStationTableModel::takeData(Row& row, Row&& data)
{
    // The table's own bookkeeping stays; the rest is what the record held.
    data.mmsi = row.mmsi;
    data.number = row.number;
    data.seq = row.seq;
    data.shown = row.shown;
    data.marked = row.marked;
    row = std::move(data);
}

std::function<bool(int)> xStationTableModel::isMarked() const
{
    return [this](int slot) { return m_Rows[size_t(slot)].marked; };
}

// Needs at least one slot, none repeated, and exactly these slots flagged `marked`, as the
// partition goes by the flag and the range by the count.
void xStationTableModel::removeSlots(const std::vector<int>& places)
{
    std::vector<int> rows;
    rows.reserve(places.size());
    for (const int slot : places)
        rows.push_back(m_Rows[size_t(slot)].shown);
    std::sort(rows.begin(), rows.end());
    // Sorted distinct rows form one run when their span equals their count: 2, 3, 4 span 3 and go
    // as they are; 2 and 5 span 4 but are two rows, so they are gathered first.
    if (rows.back() - rows.front() + 1 != int(rows.size())) {
        // Scattered: the doomed rows move below the others, in one layout
        // change, so that one removal takes them all.
        std::vector<int> order = m_Order;
        // Stable, so the rows that stay keep their order among themselves.
        std::stable_partition(order.begin(), order.end(), std::not_fn(isMarked()));
        relayout(std::move(order));
        const int first = int(m_Order.size() - places.size());
        // From here only the ends of the range matter: 2 doomed rows out of 10 now stand at 8 and
        // 9.
        rows = {first, int(m_Order.size()) - 1};
    }
    beginRemoveRows(QModelIndex(), rows.front(), rows.back());
    m_Order.erase(m_Order.begin() + rows.front(), m_Order.begin() + rows.back() + 1);
    // Rows above the gap kept their places; only those that moved up need a new `shown`.
    for (size_t r = size_t(rows.front()); r < m_Order.size(); ++r)
        m_Rows[size_t(m_Order[r])].shown = int(r);
    // Not before this point: freeing a slot wipes the `shown` and `marked` values used above.
    for (const int slot : places)
        freeSlot(slot);
    endRemoveRows();
}

void xStationTableModel::relayout(std::vector<int> order)
{
    if (order == m_Order)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Fetched after the signal, since views and proxies may still create persistent indexes while
    // handling it.
    const QModelIndexList from = persistentIndexList();
    std::vector<int> places;
    places.reserve(size_t(from.size()));
    // Remembers each index by its slot while m_Order is still the old one; the slot then leads to
    // the row's new place.
    for (const QModelIndex& index : from)
        places.push_back(m_Order[size_t(index.row())]);
    m_Order = std::move(order);
    for (size_t r = 0; r < m_Order.size(); ++r)
        m_Rows[size_t(m_Order[r])].shown = int(r);
    QModelIndexList to;
    to.reserve(from.size());
    for (int i = 0; i < from.size(); ++i)
        to << index(m_Rows[size_t(places[size_t(i)])].shown, from[i].column());
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void xStationTableModel::emitChanged(const std::vector<int>& places, Columns columns)
{
    if (places.empty() || columns.isEmpty())
        return;
    std::vector<int> rows;
    rows.reserve(places.size());
    for (const int slot : places)
        rows.push_back(m_Rows[size_t(slot)].shown);
    std::sort(rows.begin(), rows.end());
    // The single range also covers unchanged rows lying between the changed ones.
    if (m_OneRange) {
        emit dataChanged(index(rows.front(), columns.first), index(rows.back(), columns.last));
        return;
    }
    size_t start = 0;
    // Runs one step past the end so that the last run is signalled too: rows 3, 4, 7 give 3 to 4,
    // then 7.
    for (size_t i = 1; i <= rows.size(); ++i) {
        if (i < rows.size() && rows[i] == rows[i - 1] + 1)
            continue;
        emit dataChanged(index(rows[start], columns.first), index(rows[i - 1], columns.last));
        start = i;
    }
}

void xStationTableModel::columnChanged(int column)
{
    if (!m_Order.empty())
        emit dataChanged(index(0, column), index(int(m_Order.size()) - 1, column), {Qt::DisplayRole, Qt::EditRole});
}

// A descending sort swaps the arguments instead of negating the result, so ties stay ties and fall
// to `seq` in both directions. As `seq` is unique, the order is total and std::sort needs no
// stability.
bool xStationTableModel::before(int slotA, int slotB) const
{
    const Row& a = m_Rows[size_t(slotA)];
    const Row& b = m_Rows[size_t(slotB)];
    const bool ascending = m_SortOrder == Qt::AscendingOrder;
    if (ascending ? lessThan(a, b, m_SortColumn, m_SortOrder) : lessThan(b, a, m_SortColumn, m_SortOrder))
        return true;
    if (ascending ? lessThan(b, a, m_SortColumn, m_SortOrder) : lessThan(a, b, m_SortColumn, m_SortOrder))
        return false;
    return a.seq < b.seq;
}

bool xStationTableModel::lessThan(const Row&, const Row&, int, Qt::SortOrder) const
{
    return false;
}

void xStationTableModel::sort(int column, Qt::SortOrder order)
{
    // Column -1, Qt's value for no sorting, leaves the rows as they stand.
    if (column < 0 || column >= columnCount())
        return;
    m_SortColumn = column;
    m_SortOrder = order;
    std::vector<int> sorted = m_Order;
    std::sort(sorted.begin(), sorted.end(), [this](int a, int b) { return before(a, b); });
    relayout(std::move(sorted));
}

bool xStationTableModel::inOrder(int column, Qt::SortOrder order) const
{
    if (column < 0 || column >= columnCount())
        return true;
    const bool ascending = order == Qt::AscendingOrder;
    for (size_t r = 1; r < m_Order.size(); ++r) {
        const Row& earlier = m_Rows[size_t(m_Order[r - 1])];
        const Row& later = m_Rows[size_t(m_Order[r])];
        // Fails only when the later row belongs strictly before its neighbour, so equal rows pass
        // in any order. It uses the arguments, not the column and order kept by sort().
        if (ascending ? lessThan(later, earlier, column, order) : lessThan(earlier, later, column, order))
            return false;
    }
    return true;
}

// m_Seq and the journal cursor carry on, so rows added afterwards still get higher arrival numbers
// than any before.
void xStationTableModel::clear()
{
    beginResetModel();
    m_Rows.clear();
    m_FreeSlots.clear();
    m_SlotOf.clear();
    m_Order.clear();
    endResetModel();
}
