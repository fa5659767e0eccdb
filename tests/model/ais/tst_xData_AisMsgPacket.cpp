/*
 * Pins down the value behaviour of a single AIS packet: its initial state, how time and slot are
 * updated, and how message indexes are handed out. Constructing a packet takes the next number
 * from a counter shared by the whole process, whereas copying or assigning carries the source's
 * number along. Tests therefore compare indexes with each other and never with fixed values, apart
 * from the lower bound of 1.
 */
#include "ais/xData_AisMsgPacket.h"

#include <QtTest>

#include <algorithm>
#include <thread>
#include <vector>

class tst_xData_AisMsgPacket : public QObject
{
    Q_OBJECT
private slots:
    void newPacketIsNotAvailable();
    void setTimeSlot_data();
    void setTimeSlot();
    void directionAndChannel();
    void copyKeepsIndexConstructionTakesNext();
    void indexesStayUniqueAcrossThreads();
};

void tst_xData_AisMsgPacket::newPacketIsNotAvailable()
{
    const xData_AisMsgPacket p;
    // Hour 24, minute 60 and second 60 written as one hhmmss number; each part lies just past its
    // valid range.
    QCOMPARE(p.getTime(), 246060u);
    QCOMPARE(int(p.getSlotNo()), 2250);
    QCOMPARE(int(p.channel()), xData_AisMsgPacket::defChannel);
    QCOMPARE(int(p.m_UtcHour), 24);
    QCOMPARE(int(p.m_UtcMinute), 60);
    QCOMPARE(int(p.m_UtcSecond), 60);
    QCOMPARE(int(p.m_FragCount), 0);
    QCOMPARE(int(p.getTxPwr_Value()), 0);
    QCOMPARE(int(p.getTxPwr_mVolt()), 0);
    QVERIFY(!p.isRxMsg());
    QVERIFY(!p.isTxMsg());
    QVERIFY(p.m_EncapData.empty());
    // Only a lower bound can be checked, as packets built earlier in the process have already used
    // up numbers.
    QVERIFY(p.m_MsgIndex >= 1);
}

void tst_xData_AisMsgPacket::setTimeSlot_data()
{
    QTest::addColumn<uint>("time");
    QTest::addColumn<int>("slot");
    QTest::addColumn<uint>("expectedTime");
    QTest::addColumn<int>("expectedSlot");
    QTest::newRow("not-available-changes-nothing") << 246060u << 2250 << 101010u << 77;
    QTest::newRow("both-set") << 123456u << 100 << 123456u << 100;
    // Time and slot are judged separately: the unavailable time leaves 101010 in place while slot
    // 2249 is stored.
    QTest::newRow("last-slot-taken") << 246060u << 2249 << 101010u << 2249;
    QTest::newRow("slot-0-taken") << 246060u << 0 << 101010u << 0;
    // 60000 still fits uint16_t, so the cast in setTimeSlot() does not alter it and the range
    // check itself is tested. The time 0 is valid and is stored.
    QTest::newRow("slot-beyond-range-ignored") << 0u << 60000 << 0u << 77;
}

void tst_xData_AisMsgPacket::setTimeSlot()
{
    QFETCH(uint, time);
    QFETCH(int, slot);
    QFETCH(uint, expectedTime);
    QFETCH(int, expectedSlot);
    xData_AisMsgPacket p;
    // Starts from known valid values, so a call that should change nothing can be told from one
    // that resets to the defaults.
    p.setTimeSlot(101010, 77);
    p.setTimeSlot(time, uint16_t(slot));
    QCOMPARE(p.getTime(), uint32_t(expectedTime));
    QCOMPARE(int(p.getSlotNo()), expectedSlot);
}

void tst_xData_AisMsgPacket::directionAndChannel()
{
    xData_AisMsgPacket p;
    p.setTxMsg();
    QVERIFY(p.isTxMsg() && !p.isRxMsg());
    p.setRxMsg();
    QVERIFY(p.isRxMsg() && !p.isTxMsg());
    p.m_Channel = 'A';
    QCOMPARE(p.channelIdx(), 0);
    p.m_Channel = 'B';
    QCOMPARE(p.channelIdx(), 1);
    p.m_FragCount = 2;
    p.m_FragNo = 1;
    // Part 1 of 2 is not complete; it takes the part number reaching the count.
    QVERIFY(!p.isComplete());
    p.m_FragNo = 2;
    QVERIFY(p.isComplete());
}

void tst_xData_AisMsgPacket::copyKeepsIndexConstructionTakesNext()
{
    xData_AisMsgPacket a;
    a.m_EncapData = "15M67F";
    const xData_AisMsgPacket copy = a;
    QCOMPARE(copy.m_MsgIndex, a.m_MsgIndex);
    // Gets a number of its own here, which the assignment below replaces with that of a.
    xData_AisMsgPacket assigned;
    assigned = a;
    QCOMPARE(assigned.m_MsgIndex, a.m_MsgIndex);
    QCOMPARE(assigned.m_EncapData, a.m_EncapData);
    const xData_AisMsgPacket next;
    QVERIFY(next.m_MsgIndex > a.m_MsgIndex);
    const int before = next.m_MsgIndex;
    // Renumbering moves the older packet a past next, while copy keeps the number it was made
    // with.
    QVERIFY(a.updateMsgIndex() > before);
    a.m_EncapData += "C000";
    // The copy owns its payload, so appending to a does not reach it.
    QCOMPARE(copy.m_EncapData, std::string("15M67F"));
    QVERIFY(copy.m_MsgIndex != a.m_MsgIndex);
}

void tst_xData_AisMsgPacket::indexesStayUniqueAcrossThreads()
{
    // Packets are built on the router, target-model and GUI threads at once.
    constexpr int perThread = 20000;
    // Sized before any thread starts and never resized, so the references the threads capture stay
    // valid. Each thread fills only its own list and needs no lock.
    std::vector<std::vector<int>> got(4);
    std::vector<std::thread> threads;
    for (auto& list : got)
        threads.emplace_back([&list] {
            list.reserve(perThread);
            for (int i = 0; i < perThread; ++i)
                list.push_back(xData_AisMsgPacket().m_MsgIndex);
        });
    // The lists may be read only after every thread has ended.
    for (auto& t : threads)
        t.join();
    std::vector<int> all;
    for (const auto& list : got)
        all.insert(all.end(), list.begin(), list.end());
    // Sorting brings equal numbers side by side, so one pass over neighbours finds any repeat
    // among the 4 x 20000 = 80000 indexes.
    std::sort(all.begin(), all.end());
    QVERIFY(std::adjacent_find(all.begin(), all.end()) == all.end());
}

QTEST_APPLESS_MAIN(tst_xData_AisMsgPacket)
#include "tst_xData_AisMsgPacket.moc"
