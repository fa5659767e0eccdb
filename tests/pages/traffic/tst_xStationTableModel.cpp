// The station tables' rows over the target model, flush by flush under Qt's
// model tester: stations added, heard again, forgotten by the model (in
// arrival order or scattered) and sorted while marks wait, each flush giving
// the rows a table built afresh from the model shows (the Ship List's through
// its sort proxy, which keeps them sorted), with the views' indexes following
// their stations and one change signal per range of rows read (one in all for
// the Ship List's rows, which its proxy then sorts in one pass).

#include "pages/traffic/xShipTableModel.h"
#include "pages/traffic/xSortFilterProxyModel.h"
#include "pages/traffic/xVesselTableModel.h"
#include "tstTrafficModel.h"

#include <QAbstractItemModelTester>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <future>
#include <map>
#include <memory>
#include <mutex>

namespace {
std::unique_ptr<xStationTableModel> tableOf(const QString& kind)
{
    if (kind == QLatin1String("ship"))
        return std::make_unique<xShipTableModel>();
    return std::make_unique<xVesselTableModel>();
}

// Every row's display texts from column `from` on, in view order.
QStringList rowsOf(const QAbstractItemModel& m, int from = 0)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r) {
        QStringList cells;
        for (int c = from; c < m.columnCount(); ++c)
            cells << m.index(r, c).data().toString();
        out << cells.join('|');
    }
    return out;
}

// The stations of the table in the order they arrived.
QVector<uint> arrivalOrder(const xStationTableModel& m)
{
    std::vector<std::pair<uint64_t, uint>> rows;
    for (int r = 0; r < m.rowCount(); ++r)
        rows.emplace_back(m.rowAt(r)->seq, m.rowAt(r)->mmsi);
    std::sort(rows.begin(), rows.end());
    QVector<uint> out;
    for (const auto& row : rows)
        out << row.second;
    return out;
}

// Maximal runs of consecutive rows.
int runsOf(std::vector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    int runs = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        runs += i == 0 || rows[i] != rows[i - 1] + 1;
    return runs;
}

// A small deterministic generator.
struct tDraw
{
    uint32_t state;
    int below(int n) { return int((state = state * 1103515245u + 12345u) >> 16) % n; }
};
} // namespace

class tst_xStationTableModel : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void flushGivesTheRowsOfARebuild_data();
    void flushGivesTheRowsOfARebuild();
    void stationsWithoutEntryAndTheExcludedOne();
    void viewsReactWithTheTargetModelFree();
};

void tst_xStationTableModel::cleanup()
{
    qAisObjectData::setEntryLimit(xData_AisDataBase::MaxTargets);
}

void tst_xStationTableModel::flushGivesTheRowsOfARebuild_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("column");   // sorted by it; -1: arrival order
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("sortAt");   // the round whose marks wait while the header is clicked
    QTest::addColumn<bool>("scattered"); // stations heard again, so the model forgets all over the table
    using X = xShipTableModel;
    using V = xVesselTableModel;
    QTest::newRow("ship-arrival-order-oldest-forgotten") << "ship" << -1 << 0 << 0 << false;
    QTest::newRow("ship-arrival-order-scattered") << "ship" << -1 << 0 << 0 << true;
    QTest::newRow("ship-rx-ascending-from-the-start") << "ship" << int(X::ColRx) << int(Qt::AscendingOrder) << 0 << true;
    QTest::newRow("ship-rx-descending-sorted-midway") << "ship" << int(X::ColRx) << int(Qt::DescendingOrder) << 4 << true;
    QTest::newRow("ship-tx-ascending") << "ship" << int(X::ColTx) << int(Qt::AscendingOrder) << 2 << true;
    QTest::newRow("ship-mmsi-descending-transmitting-on-top")
        << "ship" << int(X::ColMmsi) << int(Qt::DescendingOrder) << 3 << true;
    QTest::newRow("ship-mmsi-ascending-oldest-forgotten")
        << "ship" << int(X::ColMmsi) << int(Qt::AscendingOrder) << 1 << false;
    QTest::newRow("vessel-arrival-order-scattered") << "vessel" << -1 << 0 << 0 << true;
    QTest::newRow("vessel-mmsi-sorted-once") << "vessel" << int(V::ColMmsi) << int(Qt::DescendingOrder) << 3 << true;
}

void tst_xStationTableModel::flushGivesTheRowsOfARebuild()
{
    QFETCH(QString, kind);
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(int, sortAt);
    QFETCH(bool, scattered);
    constexpr int kLimit = 30;
    constexpr int kRounds = 14;

    tTrafficModel targets;
    qAisObjectData::setEntryLimit(kLimit);
    const bool ship = kind == QLatin1String("ship");
    // A table as its page shows it: the Ship List's rows through its sort proxy.
    struct tShown
    {
        std::unique_ptr<xStationTableModel> table;
        std::unique_ptr<xSortFilterProxyModel> proxy;
        QAbstractItemModel* view() const { return proxy ? static_cast<QAbstractItemModel*>(proxy.get()) : table.get(); }
        uint32_t mmsiAt(int row) const
        {
            return table->mmsiAt(proxy ? proxy->mapToSource(proxy->index(row, 0)).row() : row);
        }
    };
    const auto make = [&] {
        tShown t{tableOf(kind), nullptr};
        if (ship)
            t.proxy = std::make_unique<xSortFilterProxyModel>(static_cast<xShipTableModel*>(t.table.get()), nullptr);
        return t;
    };
    tShown shown = make();
    xStationTableModel* table = shown.table.get();
    QAbstractItemModelTester tester(table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    std::unique_ptr<QAbstractItemModelTester> proxyTester;
    if (ship)
        proxyTester = std::make_unique<QAbstractItemModelTester>(shown.proxy.get(),
                                                                 QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(table, &QAbstractItemModel::dataChanged);
    tDraw draw{uint32_t(qHash(QString::fromLatin1(QTest::currentDataTag())))};
    uint32_t next = 412000000;

    for (int round = 0; round < kRounds; ++round) {
        // Heard this round: new stations, and stations already listed again.
        QVector<uint> heard;
        for (int i = 0; i < 5; ++i)
            heard << next++;
        if (scattered)
            for (int i = 0; i < 8 && table->rowCount() > 0; ++i)
                heard << table->mmsiAt(draw.below(table->rowCount()));
        for (const uint mmsi : heard) {
            const int times = 1 + draw.below(3);
            for (int t = 0; t < times; ++t)
                targets.hear(mmsi, mmsi % 7 == 0 && t == 0); // now and then as the device's own
            table->mark(mmsi);
        }
        if (round == sortAt && column >= 0)
            shown.view()->sort(column, Qt::SortOrder(order));

        // Every listed station's index, to follow it, in the view and in the rows.
        std::map<uint32_t, QPersistentModelIndex> followed;
        std::map<uint32_t, QPersistentModelIndex> rows;
        for (int r = 0; r < table->rowCount(); ++r) {
            followed.emplace(shown.mmsiAt(r), QPersistentModelIndex(shown.view()->index(r, 1)));
            rows.emplace(table->mmsiAt(r), QPersistentModelIndex(table->index(r, 1)));
        }
        changed.clear();
        const xStationTableModel::Flushed flushed = table->flush();

        // The rows a table built now from the model shows.
        tShown rebuilt = make();
        const QVector<uint> arrival = arrivalOrder(*table);
        rebuilt.table->mark(arrival);
        rebuilt.table->flush();
        if (column >= 0 && round >= sortAt)
            rebuilt.view()->sort(column, Qt::SortOrder(order));
        // A vessel row's "No" is its arrival number among the rows then listed.
        const int from = ship ? 0 : int(xVesselTableModel::ColMmsi);
        QStringList got = rowsOf(*shown.view(), from);
        QStringList want = rowsOf(*rebuilt.view(), from);
        if (!ship && column >= 0 && round >= sortAt) {
            // Sorted once: the rows are the same, not their order.
            got.sort();
            want.sort();
        }
        QCOMPARE(got, want);
        {
            qAisObjectData::Lock lock;
            QCOMPARE(table->rowCount(), qAisObjectData::entryCount());
        }

        // Indexes follow their stations; those of the forgotten are gone.
        for (const auto& [mmsi, index] : followed) {
            QCOMPARE(index.isValid(), table->rowOf(mmsi) >= 0);
            if (index.isValid())
                QCOMPARE(shown.mmsiAt(index.row()), mmsi);
        }
        std::vector<int> readRows;
        for (const auto& [mmsi, index] : rows)
            if (index.isValid() && flushed.read.contains(mmsi))
                readRows.push_back(index.row());
        QCOMPARE(changed.size(), ship ? int(!readRows.empty()) : runsOf(readRows));
    }
}

// A station announced without an entry (cleared meanwhile) adds no row; the
// excluded station neither gets a row nor changes the one it had.
void tst_xStationTableModel::stationsWithoutEntryAndTheExcludedOne()
{
    tTrafficModel targets;
    xShipTableModel table;
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    targets.hear(412000001);
    targets.hear(412000002);
    table.mark({412000001, 412000002, 412000009});
    xStationTableModel::Flushed flushed = table.flush();
    QCOMPARE(flushed.read, (QVector<uint32_t>{412000001, 412000002}));
    QCOMPARE(flushed.missing, QVector<uint32_t>{412000009});
    QCOMPARE(rowsOf(table), (QStringList{"412000001|1|0", "412000002|1|0"}));

    table.setExcluded(412000002);
    targets.hear(412000002);
    targets.hear(412000003);
    table.mark({412000002, 412000003});
    flushed = table.flush();
    QCOMPARE(flushed.read, QVector<uint32_t>{412000003});
    QCOMPARE(flushed.last, 412000003u);
    QCOMPARE(rowsOf(table), (QStringList{"412000001|1|0", "412000002|1|0", "412000003|1|0"}));

    table.clear();
    QCOMPARE(table.rowCount(), 0);
    QCOMPARE(table.rowOf(412000001), -1);
}

// The views react to a flush's signals (rows added, read again, forgotten,
// placed by the sort) while the target model's lock is free: the model
// thread, which decodes every packet under it, never waits for a view.
void tst_xStationTableModel::viewsReactWithTheTargetModelFree()
{
    tTrafficModel targets;
    qAisObjectData::setEntryLimit(3);
    xShipTableModel table;
    table.sort(xShipTableModel::ColRx, Qt::DescendingOrder);
    QStringList heldDuring;
    const auto check = [&](const char* signal) {
        // Another thread, as the model thread would, tries the lock.
        const bool free = std::async(std::launch::async, [] {
                              std::unique_lock<xStoreMutex> lock(xData_AisDataBase::mutex(), std::try_to_lock);
                              return lock.owns_lock();
                          }).get();
        if (!free)
            heldDuring << QString::fromLatin1(signal);
    };
    connect(&table, &QAbstractItemModel::rowsInserted, this, [&] { check("rowsInserted"); });
    connect(&table, &QAbstractItemModel::rowsRemoved, this, [&] { check("rowsRemoved"); });
    connect(&table, &QAbstractItemModel::dataChanged, this, [&] { check("dataChanged"); });
    connect(&table, &QAbstractItemModel::layoutChanged, this, [&] { check("layoutChanged"); });
    QSignalSpy inserted(&table, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&table, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&table, &QAbstractItemModel::dataChanged);

    for (uint32_t mmsi : {412000001u, 412000002u, 412000003u}) {
        targets.hear(mmsi);
        table.mark(mmsi);
    }
    table.flush();
    targets.hear(412000001); // heard again: read again and placed first
    targets.hear(412000001);
    targets.hear(412000004); // the model forgets the least recently heard
    table.mark({412000001, 412000004});
    table.flush();

    QVERIFY(!inserted.isEmpty());
    QVERIFY(!removed.isEmpty());
    QVERIFY(!changed.isEmpty());
    QCOMPARE(heldDuring, QStringList());
}

QTEST_MAIN(tst_xStationTableModel)
#include "tst_xStationTableModel.moc"
