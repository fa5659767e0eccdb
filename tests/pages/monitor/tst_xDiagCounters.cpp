/*
 * Checks the four message counters, one for each pairing of received or transmitted with channel A
 * or B, and the time since each last counted. Most tests hand the counters packets built here and
 * a clock they set themselves, so elapsed seconds are exact and nothing has to wait. The last test
 * takes its packets from a simulated device's announcements, over both kinds of link, and counts
 * them in the same way.
 */
#include "pages/monitor/xDiagCounters.h"

#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "support/xWholeRoad.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A position report of a transponder's log.
constexpr const char* kPayload = "13aDp<PP000IwSlN?Wm@0?wN2<1T";

// Any direction other than R or T leaves the packet as constructed, which the tests use for
// "neither". The channel is stored as given, so invalid ones can be tried too.
xData_AisMsgPacket packet(char direction, char channel)
{
    xData_AisMsgPacket p;
    if (direction == 'R')
        p.setRxMsg();
    else if (direction == 'T')
        p.setTxMsg();
    p.m_Channel = channel;
    p.m_EncapData = kPayload;
    return p;
}

// The order is Rx A, Rx B, Tx A, Tx B. Comparing the joined text also shows that no neighbouring
// counter moved.
QString valuesText(const xDiagCounters& c)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(c.value(xDiagCounters::Rx_A))
        .arg(c.value(xDiagCounters::Rx_B))
        .arg(c.value(xDiagCounters::Tx_A))
        .arg(c.value(xDiagCounters::Tx_B));
}

} // namespace

Q_DECLARE_METATYPE(xSimDevice::Link)

class tst_xDiagCounters : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void counterOfAPacket_data();
    void counterOfAPacket();
    void wrapsAfter65535();
    void elapsedSecondsPerCounter();
    void trafficFromTheSimulatedDevice_data();
    void trafficFromTheSimulatedDevice();

private:
    QTemporaryDir m_Dir;
};

void tst_xDiagCounters::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // the agent's settings store writes here
}

void tst_xDiagCounters::counterOfAPacket_data()
{
    QTest::addColumn<char>("direction"); // R received, T transmitted, '-' neither
    QTest::addColumn<char>("channel");
    // -1 means that the packet belongs to no counter. No loop index equals it, so such a row
    // expects every clock to keep running.
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("values");
    QTest::newRow("rx-a") << 'R' << 'A' << int(xDiagCounters::Rx_A) << "1 0 0 0";
    QTest::newRow("rx-b") << 'R' << 'B' << int(xDiagCounters::Rx_B) << "0 1 0 0";
    QTest::newRow("tx-a") << 'T' << 'A' << int(xDiagCounters::Tx_A) << "0 0 1 0";
    QTest::newRow("tx-b") << 'T' << 'B' << int(xDiagCounters::Tx_B) << "0 0 0 1";
    QTest::newRow("rx-no-channel") << 'R' << char(xData_AisMsgPacket::defChannel) << -1 << "0 0 0 0";
    QTest::newRow("tx-no-channel") << 'T' << char(xData_AisMsgPacket::defChannel) << -1 << "0 0 0 0";
    QTest::newRow("rx-channel-1") << 'R' << '1' << -1 << "0 0 0 0";
    QTest::newRow("rx-lower-case-a") << 'R' << 'a' << -1 << "0 0 0 0";
    QTest::newRow("neither-direction") << '-' << 'A' << -1 << "0 0 0 0";
}

void tst_xDiagCounters::counterOfAPacket()
{
    QFETCH(char, direction);
    QFETCH(char, channel);
    QFETCH(int, counter);
    QFETCH(QString, values);
    qint64 now = 5000;
    // The clock is captured by reference, so assigning to "now" moves time for the counters. "now"
    // is declared first and therefore outlives them.
    xDiagCounters c([&] { return now; });
    // 4000 ms after construction: a counter that isn't touched reads 4 seconds, the one counted at
    // this moment reads 0.
    now = 9000;
    const xData_AisMsgPacket p = packet(direction, channel);
    QCOMPARE(xDiagCounters::counterOf(p), counter);
    // count() reports whether the packet was counted, and must agree with counterOf().
    QCOMPARE(c.count(p), counter >= 0);
    QCOMPARE(valuesText(c), values);
    // Only the counted counter's clock restarts.
    for (int i = 0; i < xDiagCounters::CounterCount; ++i)
        QCOMPARE(c.elapsedSeconds(i), i == counter ? 0 : 4);
    QCOMPARE(c.hasReceived(), counter == xDiagCounters::Rx_A || counter == xDiagCounters::Rx_B);
    QCOMPARE(c.hasTransmitted(), counter == xDiagCounters::Tx_A || counter == xDiagCounters::Tx_B);
}

void tst_xDiagCounters::wrapsAfter65535()
{
    xDiagCounters c;
    const xData_AisMsgPacket p = packet('R', 'A');
    // Brings the 16-bit counter to its largest value; one more packet takes it back to 0.
    for (int i = 0; i < 65535; ++i)
        c.count(p);
    QCOMPARE(c.value(xDiagCounters::Rx_A), quint16(65535));
    c.count(p);
    QCOMPARE(c.value(xDiagCounters::Rx_A), quint16(0));
    QVERIFY(!c.hasReceived()); // as the page sees it: the counter reads 0
}

void tst_xDiagCounters::elapsedSecondsPerCounter()
{
    qint64 now = 0;
    xDiagCounters c([&] { return now; });
    now = 1500;
    c.count(packet('T', 'B'));
    now = 3999;
    // Counted at 1500, read at 3999: 2499 ms are cut to 2 whole seconds. Rx A has run since
    // construction at 0, so its 3999 ms give 3.
    QCOMPARE(c.elapsedSeconds(xDiagCounters::Tx_B), qint64(2));
    QCOMPARE(c.elapsedSeconds(xDiagCounters::Rx_A), qint64(3));
    now = 10000;
    c.reset();
    // 999 ms after the reset is still 0 seconds; rounding would give 1. Every clock must have
    // restarted, not just the one that had counted.
    now = 10999;
    QCOMPARE(valuesText(c), QStringLiteral("0 0 0 0"));
    for (int i = 0; i < xDiagCounters::CounterCount; ++i)
        QCOMPARE(c.elapsedSeconds(i), qint64(0));
}

void tst_xDiagCounters::trafficFromTheSimulatedDevice_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

// Received and own messages on both channels and an own message without a
// channel, through engine, parser stage and router as the device sends them;
// every announced packet goes to the counters, as the page hands them on.
void tst_xDiagCounters::trafficFromTheSimulatedDevice()
{
    QFETCH(xSimDevice::Link, link);
    xWholeRoad road;
    QVERIFY(road.connectDevice(xSimDevice::K765, link));
    road.device()->sendAisTraffic();
    // A function rather than a list, so each poll below looks at the announcements seen by then.
    // Received packets come first, whatever their order on the link.
    const auto packets = [&] { return road.seen(xMsg::Update_RxAisMsgLog) + road.seen(xMsg::Update_TxAisMsgLog); };
    // Waits for five although four get counted. The message without a channel must have arrived
    // too, or its absence from the counters would prove nothing.
    QTRY_COMPARE(packets().size(), 5);
    xDiagCounters c;
    for (const xMsgEntry& e : packets())
        c.count(e.var.value<qZarnData>().m_AisMsgPacket);
    QCOMPARE(valuesText(c), QStringLiteral("1 1 1 1"));
}

QTEST_GUILESS_MAIN(tst_xDiagCounters)
#include "tst_xDiagCounters.moc"
