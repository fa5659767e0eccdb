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
    QVERIFY(xData_AisDataBase::getObject(1) != a);
}

void tst_xData_AisDataBase::resetForgetsButHoldersKeepTheirRecord()
{
    const auto held = xData_AisDataBase::getObject(228237700);
    {
        xData_AisDataBase::Lock lock;
        held->m_ShipName = "KEPT";
    }
    xData_AisDataBase::reset();
    const auto fresh = xData_AisDataBase::getObject(228237700);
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
    QCOMPARE(seen[0], seen[1]);
    xData_AisDataBase::Lock lock;
    QCOMPARE(seen[0]->m_RxCount, 40u);
    QCOMPARE(seen[0]->m_TxCount, 40u);
}

QTEST_APPLESS_MAIN(tst_xData_AisDataBase)
#include "tst_xData_AisDataBase.moc"
