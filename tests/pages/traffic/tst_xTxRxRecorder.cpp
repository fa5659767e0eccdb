// The Tx/Rx count record with an injected clock: what counts, the minute rows
// (also across a stalled second 0, midnight and a disconnection), the header
// and row texts, the duration, a session start repeated until the device
// answers, and the counts of the simulated device's traffic through the
// receive road.

#include "pages/traffic/xTxRxRecorder.h"

#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "pages/traffic/xAisMsgFilter.h"
#include "support/xWholeRoad.h"

#include "tstAisHeader.h"
#include "tstTxRxRows.h"

#include <QtTest>

namespace {

constexpr uint32_t DeniedMmsi = 9999;

// The recorder on a hand-driven clock, filtered as the page filters it.
struct tRecord
{
    // The lambdas below capture this, so a record has to stay where it was built. The clock
    // members are initialised before the body runs, so the recorder can read them from its
    // constructor on.
    explicit tRecord(const QTime& start) : m_Time(start)
    {
        // Both clocks are read through the record at each call; a test moves time by assigning
        // m_Ms or m_Time.
        m_Rec = std::make_unique<xTxRxRecorder>(xTxRxRecorder::Clock{[this] { return m_Ms; }, [this] { return m_Time; }});
        m_Filter.setMmsiList(xAisMsgFilter::xFilter_Deny, QString::number(DeniedMmsi));
        m_Rec->setFilter([this](const xData_AisMsgPacket& p) { return m_Filter.isAllow(p); });
    }

    // "rxA", "txB", "rxC", "tx-" (no channel), "rxA:<mmsi>"
    bool count(const QString& step)
    {
        const bool tx = step.startsWith("tx");
        // A dash becomes channel 0, meaning none. Each step needs at least three characters,
        // because the third is read unconditionally.
        const char ch = step.at(2) == '-' ? char(0) : step.at(2).toLatin1();
        // "rxA:9999" is longer than four characters, so the digits after the colon are the MMSI;
        // plain "rxA" falls back to 1001, which the filter lets through.
        const uint32_t mmsi = step.size() > 4 ? step.mid(4).toUInt() : 1001;
        return m_Rec->handle_AisMsgPacket(tstAisHeader::packet(1, mmsi, ch, tx));
    }

    // Gives Rx, then Tx, each as A/B/total followed by the A/B counts of the running minute. The
    // total is listed separately because it can exceed A plus B.
    QString counts() const
    {
        using R = xTxRxRecorder;
        QStringList out;
        for (auto dir : {R::Rx, R::Tx})
            out << QStringLiteral("%1/%2/%3 min %4/%5")
                       .arg(m_Rec->count(dir, R::Ch_A))
                       .arg(m_Rec->count(dir, R::Ch_B))
                       .arg(m_Rec->count(dir, R::Total))
                       .arg(m_Rec->minuteCount(dir, R::Ch_A))
                       .arg(m_Rec->minuteCount(dir, R::Ch_B));
        return out.join(" | ");
    }

    // Milliseconds drive the duration alone, the time of day drives rows and start text; the two
    // move independently.
    qint64 m_Ms = 0;
    QTime m_Time;
    xAisMsgFilter m_Filter;
    // Declared last and so destroyed first, while the clock values and the filter its callbacks
    // use still exist.
    std::unique_ptr<xTxRxRecorder> m_Rec;
};

using tstTxRxRows::row;

} // namespace

// Lets the link type be a test data column; it has to stand at global scope, ahead of the first
// use in addColumn.
Q_DECLARE_METATYPE(xSimDevice::Link)

class tst_xTxRxRecorder : public QObject
{
    Q_OBJECT
private slots:
    // The connected flag outlives a single test, so it is cleared after each function and data
    // row.
    void cleanup() { xZarnAppConfig::setSessionConnected(false); }
    void reset();
    void script_data();
    void script();
    void duration_data();
    void duration();
    void sessionStartRepeatedUntilTheDeviceAnswers();
    void trafficFromTheSimulatedDevice_data();
    void trafficFromTheSimulatedDevice();
};

// A reset gives the header and row 0 and starts the rows at 1.
void tst_xTxRxRecorder::reset()
{
    tRecord r(QTime(9, 30, 15));
    xZarnAppConfig::setSessionConnected(true);
    QVERIFY(r.count("rxA"));
    r.m_Time = QTime(9, 30, 40);
    // Row 0 carries 09:30:15, the time the record was built, and zeros despite the counted packet;
    // the start text moves on to 09:30:40.
    QCOMPARE(r.m_Rec->resetRecord(), tstTxRxRows::Header
                                         + row(0, "09:30:15", 0, 0, 0, 0, 0, 0));
    QCOMPARE(r.m_Rec->startText(), QStringLiteral("09:30:40"));
    QCOMPARE(r.m_Rec->rowNo(), quint16(1));
    QCOMPARE(r.counts(), QStringLiteral("0/0/0 min 0/0 | 0/0/0 min 0/0"));
    r.m_Time = QTime(9, 31, 0);
    QCOMPARE(r.m_Rec->handle_OneSecond().m_Row, row(1, "09:31:00", 0, 0, 0, 0, 0, 0));
}

void tst_xTxRxRecorder::script_data()
{
    QTest::addColumn<QString>("start"); // time of day at construction
    QTest::addColumn<QStringList>("steps"); // "on"/"off" session, "hh:mm:ss" tick, else a packet
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("refreshes");
    QTest::addColumn<QString>("counts");

    // In a row the first four numbers are the minute's RxA, RxB, TxA and TxB, the last two the
    // running Rx and Tx totals. Here 2, 1, 0, 1 give 3 and 1; the rxA after the tick belongs to
    // the new minute.
    QTest::newRow("second-0-row-holds-the-last-minute")
        << "11:59:57" << QStringList{"on", "11:59:58", "rxA", "rxA", "txB", "11:59:59", "rxB", "12:00:00", "rxA"}
        << QStringList{row(1, "12:00:00", 2, 1, 0, 1, 3, 1)} << 3 << "3/1/4 min 1/0 | 0/1/1 min 0/0";
    // No tick hits second 0, so the first one after it, 12:00:01, writes the row. 12:00:02 adds
    // none, and row 2 shows an empty minute with the Tx total still 1.
    QTest::newRow("stall-across-second-0")
        << "11:59:57" << QStringList{"on", "11:59:59", "txA", "12:00:01", "12:00:02", "12:01:00"}
        << QStringList{row(1, "12:00:01", 0, 0, 1, 0, 0, 1), row(2, "12:01:00", 0, 0, 0, 0, 0, 1)} << 4
        << "0/0/0 min 0/0 | 1/0/1 min 0/0";
    // The second tick at the same time yields neither a row nor a refresh.
    QTest::newRow("same-second-seen-twice") << "11:59:59" << QStringList{"on", "12:00:00", "12:00:00"}
                                            << QStringList{row(1, "12:00:00", 0, 0, 0, 0, 0, 0)} << 1
                                            << "0/0/0 min 0/0 | 0/0/0 min 0/0";
    QTest::newRow("no-row-within-a-minute") << "12:00:00" << QStringList{"on", "12:00:01", "rxB", "12:00:59"}
                                            << QStringList{} << 2 << "0/1/1 min 0/1 | 0/0/0 min 0/0";
    // The time of day jumps back to zero here, so a check for a later time would miss the minute
    // change.
    QTest::newRow("midnight") << "23:59:58" << QStringList{"on", "23:59:59", "txA", "00:00:00"}
                              << QStringList{row(1, "00:00:00", 0, 0, 1, 0, 0, 1)} << 2
                              << "0/0/0 min 0/0 | 1/0/1 min 0/0";
    // Minute and second are equal before and after the stall, so comparing those alone would miss
    // it. One row is written, not sixty.
    QTest::newRow("hour-long-stall") << "12:00:04" << QStringList{"on", "12:00:05", "rxA", "13:00:05"}
                                     << QStringList{row(1, "13:00:05", 1, 0, 0, 0, 1, 0)} << 2
                                     << "1/0/1 min 0/0 | 0/0/0 min 0/0";
    // Ticks while disconnected give no row and no refresh, and 12:00:31 does not make up for the
    // missed one. The minute counts survive, so rxA and rxB share the row at 12:01:00.
    QTest::newRow("minute-passed-disconnected")
        << "11:59:58"
        << QStringList{"on", "11:59:59", "rxA", "off", "12:00:00", "12:00:30", "on", "rxB", "12:00:31", "12:01:00"}
        << QStringList{row(1, "12:01:00", 1, 1, 0, 0, 2, 0)} << 3 << "1/1/2 min 0/0 | 0/0/0 min 0/0";
    // A packet without channel is not counted, one on C or H only in the total: txB and txH give
    // 0/1/2, rxC and rxA give 1/0/2. The denied MMSI adds nothing.
    QTest::newRow("what-counts")
        << "12:00:00"
        << QStringList{"on", "txB", "tx-", "rx-", QStringLiteral("rxA:%1").arg(DeniedMmsi), "rxC", "txH", "rxA"}
        << QStringList{} << 0 << "1/0/2 min 1/0 | 0/1/2 min 0/1";
}

void tst_xTxRxRecorder::script()
{
    QFETCH(QString, start);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, rows);
    QFETCH(int, refreshes);
    QFETCH(QString, counts);
    tRecord r(QTime::fromString(start, "hh:mm:ss"));
    QStringList written;
    int refreshed = 0;
    for (const QString& step : steps) {
        // Sorts the steps. A packet such as "rxA:9999" also contains a colon, which is why the
        // time branch excludes the rx and tx prefixes.
        if (step == "on" || step == "off") {
            xZarnAppConfig::setSessionConnected(step == "on");
        } else if (step.contains(':') && !step.startsWith("rx") && !step.startsWith("tx")) {
            r.m_Time = QTime::fromString(step, "hh:mm:ss");
            QVERIFY(r.m_Time.isValid());
            const xTxRxRecorder::Tick t = r.m_Rec->handle_OneSecond();
            refreshed += t.m_Refresh ? 1 : 0;
            if (!t.m_Row.isEmpty())
                written << t.m_Row;
        } else {
            // The result is ignored because some packets are meant to be refused; the final counts
            // show which ones were taken.
            r.count(step);
        }
    }
    QCOMPARE(written, rows);
    QCOMPARE(refreshed, refreshes);
    QCOMPARE(r.counts(), counts);
}

void tst_xTxRxRecorder::duration_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "00:00:00";
    // The extra 999 ms are cut off, not rounded up: 11045999 ms is 11045 s, or 03:04:05.
    QTest::newRow("3h-4m-5s") << qint64((3 * 3600 + 4 * 60 + 5) * 1000 + 999) << "03:04:05";
    QTest::newRow("23:59:59") << qint64(86399999) << "23:59:59";
    // One millisecond more than the row above; from here the day count is put in front.
    QTest::newRow("one-day") << qint64(86400000) << "1 00:00:00";
    QTest::newRow("one-day-2s") << qint64(86402000) << "1 00:00:02";
    // 400 days are 34560000000 ms, beyond 32 bits, so the first factor is already a qint64.
    QTest::newRow("400-days") << qint64(400) * 86400000 + 61000 << "400 00:01:01";
}

void tst_xTxRxRecorder::duration()
{
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(xTxRxRecorder::durationText(ms), text);
    tRecord r(QTime(8, 0, 0));
    // The record was built at 0 ms, so this value is the whole elapsed time.
    r.m_Ms = ms;
    QCOMPARE(r.m_Rec->durationText(), text);
}

// The connection page repeats Session_Connected every second until the
// device answers: only the first after a disconnection restarts the
// duration; the counts stay.
void tst_xTxRxRecorder::sessionStartRepeatedUntilTheDeviceAnswers()
{
    tRecord r(QTime(8, 0, 0));
    r.m_Ms = 5000;
    r.m_Rec->handleMsg(xMsg::Session_Connected, QVariant());
    // Without a restart at the first connection this would read 00:00:05.
    QCOMPARE(r.m_Rec->durationText(), QStringLiteral("00:00:00"));
    QVERIFY(r.count("rxA"));
    r.m_Ms += 3600 * 1000;
    r.m_Rec->handleMsg(xMsg::Session_Connected, QVariant());
    QCOMPARE(r.m_Rec->durationText(), QStringLiteral("01:00:00"));
    r.m_Rec->handleMsg(xMsg::Session_Disconnected, QVariant());
    // The extra second tells a restart from a clock that ran on, which would show 01:00:01.
    r.m_Ms += 1000;
    r.m_Rec->handleMsg(xMsg::Session_Connected, QVariant());
    QCOMPARE(r.m_Rec->durationText(), QStringLiteral("00:00:00"));
    QCOMPARE(r.counts(), QStringLiteral("1/0/1 min 1/0 | 0/0/0 min 0/0"));
}

void tst_xTxRxRecorder::trafficFromTheSimulatedDevice_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

// Received and own messages on A and B and an own message without channel,
// through engine, parser stage and router; the record takes the bus messages
// as the Ship List hands them down.
void tst_xTxRxRecorder::trafficFromTheSimulatedDevice()
{
    QFETCH(xSimDevice::Link, link);
    QTemporaryDir tmp;
    const QString previous = QDir::currentPath();
    // Files written with a relative path land in the temporary folder. The inner block ends the
    // road's life before the old folder is restored.
    QDir::setCurrent(tmp.path());
    {
        xWholeRoad road;
        QVERIFY(road.connectDevice(xSimDevice::K765, link));
        road.device()->sendAisTraffic();
        const auto packets = [&] {
            return road.seen(xMsg::Update_RxAisMsgLog) + road.seen(xMsg::Update_TxAisMsgLog);
        };
        // The traffic arrives asynchronously, so this keeps the event loop running until two
        // received and three own messages are in.
        QTRY_COMPARE(packets().size(), 5);
        // Built only now and fed by hand from the collected messages, with no filter set.
        xTxRxRecorder rec;
        for (const xMsgEntry& e : road.seen(xMsg::Update_RxAisMsgLog))
            rec.handleMsg(xMsg::Update_RxAisMsgLog, e.var);
        for (const xMsgEntry& e : road.seen(xMsg::Update_TxAisMsgLog))
            rec.handleMsg(xMsg::Update_TxAisMsgLog, e.var);
        using R = xTxRxRecorder;
        // Texts are padded to five characters. The Tx total is 2 although three own messages were
        // seen, because the one without channel does not count.
        QCOMPARE(QStringList({rec.countText(R::Rx, R::Ch_A), rec.countText(R::Rx, R::Ch_B),
                              rec.countText(R::Rx, R::Total), rec.countText(R::Tx, R::Ch_A),
                              rec.countText(R::Tx, R::Ch_B), rec.countText(R::Tx, R::Total)}),
                 QStringList({"    1", "    1", "    2", "    1", "    1", "    2"}));
    }
    QDir::setCurrent(previous);
}

QTEST_GUILESS_MAIN(tst_xTxRxRecorder)
#include "tst_xTxRxRecorder.moc"
