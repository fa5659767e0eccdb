// The target model's lock under load: packets handled on one thread while
// another flushes a table over the model (each flush reads the records of the
// stations marked) and clears the model, as the views do on the GUI thread. The handling thread is a
// plain std::thread calling the model's packet handler (what the model's own
// thread does for each bus message), so ThreadSanitizer sees every
// synchronisation.

#include "pages/traffic/qAisObjectData.h"
#include "pages/traffic/xShipTableModel.h"
#include "tstAisPayload.h"

#include <QtTest>

#include <atomic>
#include <thread>

namespace {
constexpr uint32_t kOwn = 413999999;
constexpr int kStations = 40;

uint32_t stationMmsi(int i)
{
    return 412000000u + uint32_t(i);
}

xData_AisMsgPacket reportOf(uint32_t mmsi, bool own, char channel)
{
    return tPayload(18, 0, mmsi).spare(8).n(10, 100).n(1, 1).n(28, 121 * tDegree).n(27, 25 * tDegree).n(12, 900)
        .n(9, 90).n(6, 10).spare(2).n(1, 1).n(1, 0).n(1, 0).n(1, 1).n(1, 0).n(1, 0).n(1, 0).n(1, 0).n(19, 0)
        .packet(own, channel);
}
} // namespace

class tst_qAisObjectDataBurst : public QObject
{
    Q_OBJECT
private slots:
    void refreshAndClearDuringABurst();
};

void tst_qAisObjectDataBurst::refreshAndClearDuringABurst()
{
    QVector<xData_AisMsgPacket> burst;
    for (int k = 0; k < 20000; ++k)
        burst << (k % 10 == 0 ? reportOf(kOwn, true, k % 20 ? 'A' : 0) : reportOf(stationMmsi(k % kStations), false, 'B'));

    qAisObjectData model;
    std::atomic<bool> done{false};
    std::atomic<int> announced{0};
    std::thread modelThread([&] {
        for (const xData_AisMsgPacket& p : burst)
            announced += model.handleTxAisMsgLog(p) ? 1 : 0;
        done = true;
    });

    // The views' side: a flush of every station, its rows compared with the
    // records while the lock is still held, and now and then a clear.
    xShipTableModel table;
    int passes = 0, clears = 0;
    bool consistent = true;
    for (; !done || passes < 20; ++passes) {
        qAisObjectData::Lock lock;
        for (int i = 0; i < kStations; ++i)
            table.mark(stationMmsi(i));
        table.mark(kOwn);
        table.flush();
        for (int i = 0; i < kStations; ++i) {
            const uint32_t mmsi = stationMmsi(i);
            const qAisObjectData::Entry* e = qAisObjectData::getAisData(mmsi);
            if (!e)
                continue;
            const xData_AisObject* o = e->AisObjectData();
            const xStationTableModel::Row* row = table.rowAt(table.rowOf(mmsi));
            consistent = consistent && row && o->m_MMSI == mmsi && o->m_TxCount == 0 && row->rxCount == o->m_RxCount;
        }
        if (qAisObjectData::Entry* own = qAisObjectData::ownShipAisData())
            consistent = consistent && own->AisObjectData()->m_MMSI == kOwn && qAisObjectData::ownShipMMSI() == kOwn;
        if (passes % 10 == 9) {
            xData_AisDataBase::reset();
            qAisObjectData::clearAisData();
            ++clears;
        }
    }
    modelThread.join();
    QVERIFY(consistent);
    QCOMPARE(announced.load(), burst.size());
    QVERIFY(clears > 0);

    qAisObjectData::Lock lock;
    QCOMPARE(qAisObjectData::ownShipMMSI(), kOwn);
    for (int i = 0; i < kStations; ++i)
        if (qAisObjectData::Entry* e = qAisObjectData::getAisData(stationMmsi(i)))
            QVERIFY(e->AisObjectData()->m_RxCount <= uint32_t(burst.size() / kStations));
}

QTEST_GUILESS_MAIN(tst_qAisObjectDataBurst)
#include "tst_qAisObjectDataBurst.moc"
