/*
 * Checks how an own message is joined with the VSI and transmit-power reports that follow it, and
 * when it is released. Each row is a script of short events: play() feeds them to one log, drains
 * it after each event and returns one string per event, so a row pins the moment of release as
 * well as the content. The log holds one message at a time and learns from the reports it has seen
 * which kinds to wait for, so the outcome depends on the whole script.
 */
#include "ais/xData_MsgLog.h"

#include <QtTest>

namespace {

// Events: "m<seq><channel>" an own message (channel '-' for none; its payload
// is "M<n>", n counting the messages), "v<seq>:<slot>" a VSI report,
// "p<value>" a transmit-power report, "n" the owner's release of the held
// message, "r" reset. After each event the released
// messages are drained, written "M<n>@<slot>/<power>" and joined with ','.
QStringList play(xData_MsgLog& log, const QStringList& events, int& messages)
{
    QStringList out;
    for (const QString& e : events) {
        const QString arg = e.mid(1);
        switch (e.at(0).toLatin1()) {
        case 'm': {
            xData_AisMsgPacket p;
            p.setTxMsg();
            p.m_SeqId = uint8_t(arg.left(1).toInt());
            p.m_Channel = arg.at(1) == '-' ? char(xData_AisMsgPacket::defChannel) : arg.at(1).toLatin1();
            // The counter belongs to the caller, so a second play() carries on the numbering.
            p.m_EncapData = QString("M%1").arg(++messages).toStdString();
            log.addAisMsg(p);
            break;
        }
        case 'v': {
            xNmea0183_VSI v;
            v.m_SeqId = uint8_t(arg.section(':', 0, 0).toInt());
            v.m_SlotNo = uint16_t(arg.section(':', 1, 1).toInt());
            log.updateByVSI(v);
            break;
        }
        case 'p':
            // "p7" sends 7 and 1007. The fixed gap lets the drain loop notice values that were
            // swapped or mixed from two reports.
            log.updateTxPower(uint16_t(arg.toInt()), uint16_t(arg.toInt() + 1000));
            break;
        case 'n':
            log.releaseNow();
            break;
        // "r" ends up here, and so does any letter without a case.
        default:
            log.reset();
        }
        QStringList released;
        // One event can release two messages, so the log is asked until it has no more.
        while (log.oneMsg()) {
            const xData_AisMsgPacket& p = log.m_OutMsg;
            // A value of 0 means that no power report was joined, so there is no voltage to
            // compare.
            if (p.getTxPwr_Value() != 0 && p.getTxPwr_mVolt() != p.getTxPwr_Value() + 1000)
                released << "bad-power";
            released << QString("%1@%2/%3")
                            .arg(QString::fromStdString(p.m_EncapData))
                            .arg(p.getSlotNo())
                            .arg(p.getTxPwr_Value());
        }
        // An empty string is added when nothing came out, which keeps the results in step with the
        // events.
        out << released.join(',');
    }
    return out;
}

} // namespace

class tst_xData_MsgLog : public QObject
{
    Q_OBJECT
private slots:
    void joining_data();
    void joining();
    void copyCarriesTheState();
};

void tst_xData_MsgLog::joining_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("released"); // per event

    // M1 stays held after its VSI because a power report might still follow. Once m2A has shown
    // that none came, M2 needs only its VSI.
    QTest::newRow("vsi-only-first-held-until-next-second-released-by-its-vsi")
        << QStringList{"m1A", "v1:100", "m2A", "v2:200"} << QStringList{"", "", "M1@100/0", "M2@200/0"};
    // Sequence id 7 does not match M2, so M2 leaves without a report when m3A arrives: slot 2250
    // and power 0 are what a packet shows then.
    QTest::newRow("vsi-of-other-seq-id-releases-nothing")
        << QStringList{"m1A", "v1:10", "m2A", "v7:20", "m3A"}
        << QStringList{"", "", "M1@10/0", "", "M2@2250/0"};
    // M1 waits in case reports follow. None came before m2B, so the log stops waiting and M2
    // leaves in the same event.
    QTest::newRow("no-reports-first-held-then-each-at-once")
        << QStringList{"m1A", "m2B", "m3A"} << QStringList{"", "M1@2250/0,M2@2250/0", "M3@2250/0"};
    QTest::newRow("no-channel-released-at-once-even-first")
        << QStringList{"m1-", "m2A"} << QStringList{"M1@2250/0", ""};
    // M3 overtakes the held M2, which can still take its own slot and power afterwards.
    QTest::newRow("no-channel-leaves-the-held-message-alone")
        << QStringList{"m1A", "v1:5", "p3", "m2A", "m3-", "v2:6", "p4"}
        << QStringList{"", "", "M1@5/3", "", "M3@2250/0", "", "M2@6/4"};
    QTest::newRow("both-kinds-release-at-the-later-report")
        << QStringList{"m1A", "v1:10", "p7", "m2A", "p8", "v2:20"}
        << QStringList{"", "", "M1@10/7", "", "", "M2@20/8"};
    QTest::newRow("report-after-release-releases-nothing-again")
        << QStringList{"m1A", "v1:10", "p7", "p9", "v1:11"} << QStringList{"", "", "M1@10/7", "", ""};
    QTest::newRow("reports-while-nothing-held-ignored")
        << QStringList{"v1:10", "p7", "m1A", "v1:11", "p8"} << QStringList{"", "", "", "", "M1@11/8"};
    QTest::newRow("next-message-releases-held-with-what-it-has")
        << QStringList{"m1A", "v1:10", "p7", "m2A", "p8", "m3A"}
        << QStringList{"", "", "M1@10/7", "", "", "M2@2250/8"};
    QTest::newRow("repeated-reports-release-each-message-once")
        << QStringList{"m1A", "v1:10", "v1:10", "m2A", "v2:20", "v2:20", "p5", "p5", "m3A"}
        << QStringList{"", "", "", "M1@10/0", "M2@20/0", "", "", "", ""};
    // Slot 2250 leaves the packet's slot as it was, yet the VSI counts as received: the power
    // report completes the message.
    QTest::newRow("vsi-without-slot-keeps-slot")
        << QStringList{"m1A", "v1:2250", "p5"} << QStringList{"", "", "M1@2250/5"};
    // The owner's word that no report will come (its wait ran out): the held
    // message goes with what it has, once; nothing held, nothing goes.
    QTest::newRow("release-now-sends-the-held-first-with-its-vsi")
        << QStringList{"m1A", "v1:10", "n", "n", "m2A", "v2:20"} << QStringList{"", "", "M1@10/0", "", "", "M2@20/0"};
    QTest::newRow("release-now-with-nothing-held")
        << QStringList{"n", "m1-"} << QStringList{"", "M1@2250/0"};
    // Had the VSI kind been remembered, m3A would release M2 alone and M3 would wait.
    QTest::newRow("reset-forgets-held-message-and-kinds")
        << QStringList{"m1A", "v1:10", "r", "m2A", "m3A"} << QStringList{"", "", "", "", "M2@2250/0,M3@2250/0"};
}

void tst_xData_MsgLog::joining()
{
    QFETCH(QStringList, events);
    QFETCH(QStringList, released);
    xData_MsgLog log;
    int messages = 0;
    QCOMPARE(play(log, events, messages), released);
}

void tst_xData_MsgLog::copyCarriesTheState()
{
    xData_MsgLog log;
    int messages = 0;
    // Leaves M2 held with power 8 and both kinds known, so a single VSI completes it in the copy
    // and in the original.
    play(log, {"m1A", "v1:10", "p7", "m2A", "p8"}, messages);
    xData_MsgLog copy = log;
    int copyMessages = messages;
    QCOMPARE(play(copy, {"v2:20"}, copyMessages), QStringList{"M2@20/8"});
    QCOMPARE(play(log, {"v2:20"}, messages), QStringList{"M2@20/8"});
}

QTEST_APPLESS_MAIN(tst_xData_MsgLog)
#include "tst_xData_MsgLog.moc"
