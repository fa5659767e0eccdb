/*
 * Checks the record of own transmissions: how a packet becomes a table row, which packets are
 * dropped as repeats, and how counts and mean power per channel follow. Most tests hand packets
 * straight to handleTxAisMsgLog, which returns the row with its line end, or an empty string for a
 * dropped packet. The last test starts from device sentences instead and passes the packets
 * announced by the receive road to this recorder and to the receive-rate recorder. Numbering and
 * repeat detection depend on the order of the packets.
 */
#include "tools/logs/xTxRecorder.h"

#include "tools/logs/xRxRateRecorder.h"
#include "tstAisLines.h"

#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "support/xReceiveRoad.h"

#include <QMap>
#include <QtTest>

using tstAisLines::packet;

class tst_xTxRecorder : public QObject
{
    Q_OBJECT
private slots:
    void headerRow();
    void exportText_data();
    void exportText();
    void dataRow_data();
    void dataRow();
    void sequence_data();
    void sequence();
    void resetKeepsTheLastPacket();
    void packetsFromTheReceiveRoad();
};

void tst_xTxRecorder::headerRow()
{
    // The last column also ends in a comma, as in the data rows, so header and rows split into the
    // same number of fields.
    QCOMPARE(xTxRecorder::headerRow(), QString("TxCnt,     Time,Slot,Ch,Msg,     MMSI, PWR,PWR_mV,\r\n"));
}

void tst_xTxRecorder::exportText_data()
{
    QTest::addColumn<QString>("shown"); // the log view's plain text
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray head = "\r\nExport Tx Record 20250102_030405\r\n";
    // The block opens with an empty line, which sets it apart from what an export appended before.
    QTest::newRow("nothing-shown-header-alone") << QString() << head;
    QTest::newRow("rows-as-shown-with-cr-lf")
        << QString("TxCnt,\n00001, 12:34:56,\n") << head + "TxCnt,\r\n00001, 12:34:56,\r\n";
    // The unfinished last row gets its line end too, otherwise the next export would continue on
    // the same line.
    QTest::newRow("last-row-without-line-end") << QString("TxCnt,\n00001,") << head + "TxCnt,\r\n00001,\r\n";
    // Only a bare line feed gains a carriage return. Replacing each "\n" blindly would give
    // "\r\r\n" here.
    QTest::newRow("a-cr-already-there-not-doubled") << QString("TxCnt,\r\n") << head + "TxCnt,\r\n";
}

// What an export appends: its header line, then every row shown.
void tst_xTxRecorder::exportText()
{
    QFETCH(QString, shown);
    QFETCH(QByteArray, bytes);
    QCOMPARE(xTxRecorder::exportText(QStringLiteral("20250102_030405"), shown), bytes);
}

void tst_xTxRecorder::dataRow_data()
{
    QTest::addColumn<QChar>("channel");
    // Hours, minutes and seconds written as one decimal number: 123456 is 12:34:56, and 10203 is
    // 01:02:03 once the leading zero is put back.
    QTest::addColumn<uint>("time");
    QTest::addColumn<uint>("slot");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<uint>("power");
    QTest::addColumn<uint>("mVolt");
    QTest::addColumn<qulonglong>("index");
    QTest::addColumn<QString>("row");

    const QString m18 = tstAisLines::msg18(123456789, 0, 0);
    QTest::newRow("msg18-every-column") << QChar('A') << 123456u << 100u << m18 << 25u << 1234u << 1ull
                                        << "00001, 12:34:56, 100, A, 18,123456789,  25,  1234,";
    // 24:60:60 and slot 2250 stand for values that are not available. They are printed as they
    // are, not replaced or refused.
    QTest::newRow("no-slot-no-time") << QChar('B') << 246060u << 2250u << m18 << 0u << 0u << 2ull
                                     << "00002, 24:60:60,2250, B, 18,123456789,   0,     0,";
    QTest::newRow("short-mmsi-leading-zeros")
        << QChar('A') << 10203u << 7u << tstAisLines::msg24A(2345, "X") << 65535u << 65535u << 3ull
        << "00003, 01:02:03,   7, A, 24,000002345,65535, 65535,";
    // Five digits is the least width of the index; a longer one pushes the row wider and is not
    // cut.
    QTest::newRow("index-past-five-digits") << QChar('A') << 0u << 0u << m18 << 1u << 2u << 123456ull
                                            << "123456, 00:00:00,   0, A, 18,123456789,   1,     2,";
    QTest::newRow("empty-payload-unreadable-header") << QChar('A') << 0u << 0u << QString() << 0u << 0u << 4ull
                                                     << "00004, 00:00:00,   0, A,255,4294967295,   0,     0,";
    // Six characters of 6 bits are 36 bits, but message type, repeat indicator and MMSI take 38.
    // Both fields then show all bits set, 255 and 4294967295, as for an empty payload.
    QTest::newRow("payload-shorter-than-header") << QChar('A') << 0u << 0u << QString("B3KLeh") << 0u << 0u
                                                 << 5ull << "00005, 00:00:00,   0, A,255,4294967295,   0,     0,";
}

void tst_xTxRecorder::dataRow()
{
    QFETCH(QChar, channel);
    QFETCH(uint, time);
    QFETCH(uint, slot);
    QFETCH(QString, payload);
    QFETCH(uint, power);
    QFETCH(uint, mVolt);
    QFETCH(qulonglong, index);
    QFETCH(QString, row);
    // The columns are uint because QFETCH needs the exact type of the column, so the values are
    // narrowed here to the 16 bits the packet takes.
    const xData_AisMsgPacket p = packet(channel.toLatin1(), time, uint16_t(slot), payload, uint16_t(power),
                                        uint16_t(mVolt));
    // Both functions are static and take the index from outside, so a row can be checked without a
    // recorder or its counters. This text has no line end; handleTxAisMsgLog returns one.
    QCOMPARE(xTxRecorder::getRowString(xTxRecorder::genRowData(p, index)), row);
}

// Each step "key:time:slot:channel:payload:power"; the same key is the same
// packet announced again (same message index), a new key a new packet.
// Channel '-' is a packet without channel.
void tst_xTxRecorder::sequence_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("recorded"); // per step: R recorded, - dropped
    QTest::addColumn<QList<qulonglong>>("dashboard"); // count A, mean A, count B, mean B

    using L = QList<qulonglong>;
    // Time 0 is a real time: a new recorder must not take it for a repeat of a packet it never
    // had.
    QTest::newRow("first-packet-at-midnight") << QStringList{"p1:0:10:A:x:5"} << "R" << L{1, 5, 0, 0};
    QTest::newRow("same-packet-announced-twice")
        << QStringList{"p1:123456:10:A:x:5", "p1:123456:10:A:x:5"} << "R-" << L{1, 5, 0, 0};
    // A repeat is found by content as well: the message index differs, but time, slot, channel and
    // payload all match. The following rows change one of these at a time, and each is recorded.
    QTest::newRow("same-time-slot-channel-payload")
        << QStringList{"p1:123456:10:A:x:5", "p2:123456:10:A:x:5"} << "R-" << L{1, 5, 0, 0};
    QTest::newRow("same-second-other-slot")
        << QStringList{"p1:123456:10:A:x:5", "p2:123456:11:A:x:7"} << "RR" << L{2, 6, 0, 0};
    QTest::newRow("same-second-other-payload")
        << QStringList{"p1:123456:10:A:x:5", "p2:123456:10:A:y:7"} << "RR" << L{2, 6, 0, 0};
    QTest::newRow("same-second-other-channel")
        << QStringList{"p1:123456:10:A:x:5", "p2:123456:10:B:x:7"} << "RR" << L{1, 5, 1, 7};
    // Without a time and slot the payload alone keeps these three apart.
    QTest::newRow("no-time-no-slot-each-recorded")
        << QStringList{"p1:246060:2250:A:x:1", "p2:246060:2250:A:y:1", "p3:246060:2250:A:z:1"} << "RRR"
        << L{3, 1, 0, 0};
    QTest::newRow("earlier-second-again")
        << QStringList{"p1:100000:1:A:x:1", "p2:100001:1:A:x:1", "p3:100000:1:A:x:1"} << "RRR" << L{3, 1, 0, 0};
    // p1 comes back with the same message index but is recorded, since just the latest recorded
    // packet is remembered.
    QTest::newRow("repeat-only-of-the-last")
        << QStringList{"p1:100000:1:A:x:1", "p2:100001:1:A:y:1", "p1:100000:1:A:x:1"} << "RRR" << L{3, 1, 0, 0};
    QTest::newRow("no-channel-ignored") << QStringList{"p1:123456:10:-:x:5"} << "-" << L{0, 0, 0, 0};
    // G gets a row and uses up an index, though the dashboard holds only A and B.
    QTest::newRow("channel-G-row-without-count") << QStringList{"p1:123456:10:G:x:5"} << "R" << L{0, 0, 0, 0};
    QTest::newRow("mean-3-4-truncated")
        << QStringList{"p1:1:1:A:a:3", "p2:2:1:A:b:4"} << "RR" << L{2, 3, 0, 0};
    // The mean comes from a sum: 12 / 3 = 4. Carrying on from the truncated mean of the row above
    // would give (3 x 2 + 5) / 3 = 3.
    QTest::newRow("mean-3-4-5") << QStringList{"p1:1:1:A:a:3", "p2:2:1:A:b:4", "p3:3:1:A:c:5"} << "RRR"
                                << L{3, 4, 0, 0};
    // The sum 196604 is past 16 bits, so it needs a wider type than the power itself. Divided by 3
    // it is 65534.67, cut to 65534.
    QTest::newRow("mean-large-values-no-overflow")
        << QStringList{"p1:1:1:B:a:65535", "p2:2:1:B:b:65535", "p3:3:1:B:c:65534"} << "RRR"
        << L{0, 0, 3, 65534};
}

void tst_xTxRecorder::sequence()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, recorded);
    QFETCH(QList<qulonglong>, dashboard);

    // The letters stand for payloads that differ in their bits, so two steps with different
    // letters cannot match as repeats.
    const QMap<QString, QString> payloads{{"x", tstAisLines::msg18(111111111, 0, 0)},
                                          {"y", tstAisLines::msg18(222222222, 0, 0)},
                                          {"z", tstAisLines::msg18(333333333, 0, 0)},
                                          {"a", tstAisLines::msg1(1)},
                                          {"b", tstAisLines::msg1(2)},
                                          {"c", tstAisLines::msg1(3)}};
    QMap<QString, xData_AisMsgPacket> byKey;
    xTxRecorder recorder;
    QString got;
    for (const QString& step : steps) {
        const QStringList f = step.split(':');
        // A packet is built once per key and then handed over again unchanged, which keeps its
        // message index. Building it anew would turn the repeat by index into a repeat by content.
        if (!byKey.contains(f[0])) {
            const char channel = f[3] == "-" ? char(xData_AisMsgPacket::defChannel) : f[3][0].toLatin1();
            byKey[f[0]] = packet(channel, f[1].toUInt(), uint16_t(f[2].toUInt()), payloads[f[4]], uint16_t(f[5].toUInt()));
        }
        const QString row = recorder.handleTxAisMsgLog(byKey[f[0]]);
        got += row.isEmpty() ? '-' : 'R';
        if (!row.isEmpty()) {
            QVERIFY(row.endsWith("\r\n"));
            // The index has already been raised when the row is returned, so the row carries the
            // current txIndex, filled up to five digits.
            QVERIFY2(row.startsWith(QString("%1,").arg(recorder.txIndex(), 5, 10, QChar('0'))), qPrintable(row));
        }
    }
    QCOMPARE(got, recorded);
    // Dropped packets must leave no gap in the numbering: the index equals the number of R steps.
    QCOMPARE(recorder.txIndex(), qulonglong(recorded.count('R')));
    QCOMPARE((QList<qulonglong>{recorder.txCount(0), recorder.txPowerAvg(0), recorder.txCount(1),
                                recorder.txPowerAvg(1)}),
             dashboard);
}

void tst_xTxRecorder::resetKeepsTheLastPacket()
{
    xTxRecorder recorder;
    const xData_AisMsgPacket first = packet('A', 120000, 5, tstAisLines::msg18(111111111, 0, 0), 9);
    QVERIFY(!recorder.handleTxAisMsgLog(first).isEmpty());
    // Becomes the latest recorded packet, which is the one the reset has to keep. An equal packet
    // is built again below and is recognised by its content.
    QVERIFY(!recorder.handleTxAisMsgLog(packet('B', 120001, 5, tstAisLines::msg1(7), 9)).isEmpty());
    recorder.resetRecord();
    QCOMPARE(recorder.txIndex(), 0ull);
    QCOMPARE(recorder.txCount(0) + recorder.txCount(1), 0ull);
    // With a count of 0 the mean is defined as 0, so there is no division by zero.
    QCOMPARE(recorder.txPowerAvg(0), 0ull);
    // The last packet recorded before the reset is still a repeat after it.
    QVERIFY(recorder.handleTxAisMsgLog(packet('B', 120001, 5, tstAisLines::msg1(7), 9)).isEmpty());
    // The first packet is not the latest one, so it is recorded again. It gets number 1, which
    // shows that the repeat dropped before it used none.
    QVERIFY(recorder.handleTxAisMsgLog(first).startsWith("00001, 12:00:00,   5, A, 18,111111111,"));
}

// Own messages with their VSI and transmit-power reports, and received ones,
// through the parser stage and the data router as the device sends them; the
// announced packets feed both records as the pages do.
void tst_xTxRecorder::packetsFromTheReceiveRoad()
{
    const QString ownA = tstAisLines::msg18(412345678, 15600000, 73200000);
    const QString ownB = tstAisLines::msg24B(412345678, 37);
    QByteArrayList lines;
    // The order matters: each own message is followed by its VSI sentence and its power report.
    // The slot comes from the VSI, 1234 and 7, and power and voltage from the report, while type
    // and MMSI are read from the payload.
    for (const QString& l : {tstAisLines::vdm(ownA, 0, "A", 1, 1, "3", "VDO"),
                             tstAisLines::withChecksum("$AIVSI,,3,123519.00,1234,-90,12"),
                             tstAisLines::withChecksum("$PZRN,R,TXT,TX_PWR,A,12,1520-mV,161975000"),
                             tstAisLines::vdm(ownB, 0, "B", 1, 1, "4", "VDO"),
                             tstAisLines::withChecksum("$AIVSI,,4,123520.00,7,-90,12"),
                             tstAisLines::withChecksum("$PZRN,R,TXT,TX_PWR,B,13,1600-mV,162025000"),
                             tstAisLines::vdm(tstAisLines::msg1(1), 0, "A"), tstAisLines::vdm(tstAisLines::msg1(2), 0, "B"),
                             tstAisLines::vdm(tstAisLines::msg1(3), 0, "B")})
        lines << (l + "\r\n").toLatin1();

    xReceiveRoad road;
    const auto got = road.feed(lines);
    QVERIFY(road.ok());
    xTxRecorder tx;
    xRxRateRecorder rxRate;
    QStringList rows;
    for (const auto& m : got) {
        // The kind of announcement decides which recorder gets the packet; other announcements are
        // passed over.
        if (m.first == xMsg::Update_TxAisMsgLog)
            rows << tx.handleTxAisMsgLog(m.second.value<qZarnData>().m_AisMsgPacket);
        else if (m.first == xMsg::Update_RxAisMsgLog)
            rxRate.handleRxAisMsgLog(m.second.value<qZarnData>().m_AisMsgPacket);
    }
    QCOMPARE(rows.size(), 2);
    // Own messages carry the computer's time of day: only its form is known.
    const QRegularExpression time("^ \\d\\d:\\d\\d:\\d\\d$");
    QVERIFY(time.match(rows[0].section(',', 1, 1)).hasMatch());
    QVERIFY(time.match(rows[1].section(',', 1, 1)).hasMatch());
    // Field 1, the time, is left out and the rest is joined again, so the row compares exactly
    // although the clock is not controlled.
    QCOMPARE(rows[0].section(',', 0, 0) + ',' + rows[0].section(',', 2), QString("00001,1234, A, 18,412345678,  12,  1520,\r\n"));
    QCOMPARE(rows[1].section(',', 0, 0) + ',' + rows[1].section(',', 2), QString("00002,   7, B, 24,412345678,  13,  1600,\r\n"));
    QCOMPARE((QList<qulonglong>{tx.txCount(0), tx.txPowerAvg(0), tx.txCount(1), tx.txPowerAvg(1)}),
             (QList<qulonglong>{1, 12, 1, 13}));
    // 1 and 2 are the received messages alone. Had the own ones been announced as received too,
    // both counts would be one higher.
    QCOMPARE((QList<qulonglong>{rxRate.rxCount(0), rxRate.rxCount(1)}), (QList<qulonglong>{1, 2}));
}

// Creates a QCoreApplication but no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(tst_xTxRecorder)
#include "tst_xTxRecorder.moc"
