#include "pages/monitor/xDiagCounters.h"

#include "tstSentence.h"

#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "support/xReceiveRoad.h"

#include <QtTest>

namespace {

// A position report of a transponder's log.
constexpr const char* kPayload = "13aDp<PP000IwSlN?Wm@0?wN2<1T";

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

QByteArray aisLine(const char* formatter, const char* channel)
{
    return tstSentence::withChecksum(QByteArray("!AI") + formatter + ",1,1,," + channel + ',' + kPayload + ",0");
}

QString valuesText(const xDiagCounters& c)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(c.value(xDiagCounters::Rx_A))
        .arg(c.value(xDiagCounters::Rx_B))
        .arg(c.value(xDiagCounters::Tx_A))
        .arg(c.value(xDiagCounters::Tx_B));
}

} // namespace

class tst_xDiagCounters : public QObject
{
    Q_OBJECT
private slots:
    void counterOfAPacket_data();
    void counterOfAPacket();
    void wrapsAfter65535();
    void elapsedSecondsPerCounter();
    void packetsFromTheReceiveRoad();
};

void tst_xDiagCounters::counterOfAPacket_data()
{
    QTest::addColumn<char>("direction"); // R received, T transmitted, '-' neither
    QTest::addColumn<char>("channel");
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
    xDiagCounters c([&] { return now; });
    now = 9000;
    const xData_AisMsgPacket p = packet(direction, channel);
    QCOMPARE(xDiagCounters::counterOf(p), counter);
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
    QCOMPARE(c.elapsedSeconds(xDiagCounters::Tx_B), qint64(2));
    QCOMPARE(c.elapsedSeconds(xDiagCounters::Rx_A), qint64(3));
    now = 10000;
    c.reset();
    now = 10999;
    QCOMPARE(valuesText(c), QStringLiteral("0 0 0 0"));
    for (int i = 0; i < xDiagCounters::CounterCount; ++i)
        QCOMPARE(c.elapsedSeconds(i), qint64(0));
}

// Received and own messages on both channels, and an own message without a
// channel, through the parser stage and the router as the device sends them.
void tst_xDiagCounters::packetsFromTheReceiveRoad()
{
    const QByteArrayList lines = {aisLine("VDM", "A"), aisLine("VDM", "B"), aisLine("VDM", "B"),
                                  aisLine("VDO", "A"), aisLine("VDO", "B"), aisLine("VDO", "")};
    xReceiveRoad road;
    const auto got = road.feed(lines);
    QVERIFY(road.ok());
    xDiagCounters c;
    int announced = 0;
    for (const auto& m : got)
        if (m.first == xMsg::Update_RxAisMsgLog || m.first == xMsg::Update_TxAisMsgLog) {
            c.count(m.second.value<qZarnData>().m_AisMsgPacket);
            ++announced;
        }
    QCOMPARE(announced, 6);
    QCOMPARE(valuesText(c), QStringLiteral("1 2 1 1"));
}

QTEST_GUILESS_MAIN(tst_xDiagCounters)
#include "tst_xDiagCounters.moc"
