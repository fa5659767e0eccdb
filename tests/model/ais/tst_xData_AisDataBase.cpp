/*
 * Exercises the process-wide store of AIS target records, which is reached through static calls
 * and hands out shared pointers keyed by MMSI. Because the store outlives each test, the tests
 * that depend on its content call reset() first. Record fields are read and written under a Lock,
 * while most lookups are made without one. The tests cover creation on demand, lifetime after
 * removal, concurrent use, the accepted id range and eviction at the cap.
 */
#include "ais/xData_AisDataBase.h"

#include <QtTest>

#include <thread>

class tst_xData_AisDataBase : public QObject
{
    Q_OBJECT
private slots:
    void createdOnFirstUse();
    void resetForgetsButHoldersKeepTheirRecord();
    void twoThreadsGetOneRecord();
    void userIdRange_data();
    void userIdRange();
    void fullDatabaseForgetsTheLeastRecentlyHeard();
};

void tst_xData_AisDataBase::createdOnFirstUse()
{
    xData_AisDataBase::reset();
    const auto a = xData_AisDataBase::getObject(366053209);
    const auto b = xData_AisDataBase::getObject(366053209);
    QVERIFY(a != nullptr);
    QCOMPARE(a, b);
    xData_AisDataBase::Lock lock;
    QCOMPARE(a->m_MMSI, 366053209u);
    QCOMPARE(a->m_Latitude, 54600000);
    QCOMPARE(a->m_Longitude, 108600000);
    QCOMPARE(int(a->m_Category), 4);
    QCOMPARE(a->m_Range, -1.0);
    // Called while this thread still holds the Lock, so getObject() must not block on a lock its
    // own caller has.
    QVERIFY(xData_AisDataBase::getObject(1) != a);
}

void tst_xData_AisDataBase::resetForgetsButHoldersKeepTheirRecord()
{
    const auto held = xData_AisDataBase::getObject(228237700);
    {
        // The inner block releases the lock before reset() runs.
        xData_AisDataBase::Lock lock;
        held->m_ShipName = "KEPT";
    }
    xData_AisDataBase::reset();
    const auto fresh = xData_AisDataBase::getObject(228237700);
    // held keeps the old record alive, so its address cannot be reused and the comparison really
    // tells two records apart.
    QVERIFY(fresh != held);
    xData_AisDataBase::Lock lock;
    QVERIFY(fresh->m_ShipName.empty());
    QCOMPARE(held->m_ShipName, std::string("KEPT")); // still alive for whoever holds it
}

void tst_xData_AisDataBase::twoThreadsGetOneRecord()
{
    xData_AisDataBase::reset();
    std::shared_ptr<xData_AisObject> seen[2];
    std::thread t0([&] {
        for (int i = 0; i < 2000; ++i) {
            // Looked up outside the Lock, so both threads can ask for the same missing id at once.
            // Each thread writes only its own element of seen, which is read after the joins.
            seen[0] = xData_AisDataBase::getObject(uint32_t(i % 50));
            xData_AisDataBase::Lock lock;
            seen[0]->increaseRxCount();
        }
    });
    std::thread t1([&] {
        for (int i = 0; i < 2000; ++i) {
            seen[1] = xData_AisDataBase::getObject(uint32_t(i % 50));
            xData_AisDataBase::Lock lock;
            seen[1]->increaseTxCount();
        }
    });
    t0.join();
    t1.join();
    // The last pass has i = 1999 and 1999 % 50 = 49, so both threads finish on MMSI 49.
    QCOMPARE(seen[0], seen[1]);
    xData_AisDataBase::Lock lock;
    // 2000 passes over 50 ids touch each id 40 times; a lower count would mean a lost update or a
    // second record.
    QCOMPARE(seen[0]->m_RxCount, 40u);
    QCOMPARE(seen[0]->m_TxCount, 40u);
}

void tst_xData_AisDataBase::userIdRange_data()
{
    QTest::addColumn<quint32>("mmsi");
    QTest::addColumn<bool>("taken");
    QTest::newRow("zero") << 0u << true;
    QTest::newRow("highest-nine-digits") << 999999999u << true;
    QTest::newRow("ten-digits-refused") << 1000000000u << false;
    QTest::newRow("all-bits-refused") << 0xFFFFFFFFu << false;
}

// A user id no station can have gets no record (a corrupted or hostile header).
void tst_xData_AisDataBase::userIdRange()
{
    QFETCH(quint32, mmsi);
    QFETCH(bool, taken);
    xData_AisDataBase::reset();
    QCOMPARE(xData_AisDataBase::getObject(mmsi) != nullptr, taken);
    // A refused id must not leave an empty entry behind either.
    QCOMPARE(xData_AisDataBase::size(), size_t(taken ? 1 : 0));
}

// One record per distinct MMSI never grows past the cap: the target heard
// least recently goes, a target heard again stays, and whoever still holds a
// forgotten record keeps it.
void tst_xData_AisDataBase::fullDatabaseForgetsTheLeastRecentlyHeard()
{
    xData_AisDataBase::reset();
    const uint32_t n = uint32_t(xData_AisDataBase::MaxTargets);
    const auto first = xData_AisDataBase::getObject(200000000);
    const auto second = xData_AisDataBase::getObject(200000001);
    for (uint32_t i = 2; i < n; ++i)
        QVERIFY(xData_AisDataBase::getObject(200000000 + i));
    QCOMPARE(xData_AisDataBase::size(), size_t(n));
    // Taken as a baseline, so the check does not rely on reset() clearing this counter.
    const uint64_t forgotten = xData_AisDataBase::forgottenCount();

    QCOMPARE(xData_AisDataBase::getObject(200000000), first); // heard again: now the most recent
    // With 200000000 refreshed, 200000001 is the one heard longest ago, so this insertion pushes
    // it out and the size stays at n.
    const auto newcomer = xData_AisDataBase::getObject(300000000);
    QCOMPARE(xData_AisDataBase::size(), size_t(n));
    QCOMPARE(xData_AisDataBase::forgottenCount(), forgotten + 1);
    QCOMPARE(xData_AisDataBase::getObject(200000000), first);
    QCOMPARE(xData_AisDataBase::getObject(300000000), newcomer);
    {
        xData_AisDataBase::Lock lock;
        QCOMPARE(second->m_MMSI, 200000001u); // forgotten, still alive for its holder
    }
    // Asking again builds a new record instead of reviving the forgotten one.
    QVERIFY(xData_AisDataBase::getObject(200000001) != second);
    // Leaves no full store behind for whatever test runs next in this process.
    xData_AisDataBase::reset();
}

QTEST_APPLESS_MAIN(tst_xData_AisDataBase)
#include "tst_xData_AisDataBase.moc"
