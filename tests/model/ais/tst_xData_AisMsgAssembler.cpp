/*
 * Drives the assembler that turns split AIS sentences into whole messages, checking the result of
 * each sentence and the packet it completes. Sentences are cut into fields and fed in order to one
 * assembler, since fragments wait inside it for their successors; completed packets are then read
 * from m_Vdm or m_Vdo and compared as short text. The same tables run over owned strings and over
 * string views, so both kinds of input must behave alike. VSI sentences, message numbering and
 * whole recorded logs are checked separately.
 */
#include "ais/xData_AisMsgAssembler.h"
#include "aisTestLog.h"
#include "nmea/xNmea0183_Field.h"

#include <QtTest>

namespace {

// Empty parts are kept, so a missing sequential id or channel still occupies its position. An
// empty sentence would yield one empty field, not zero fields, which is why sequences() treats
// that case itself.
std::vector<std::string> fieldsOf(const QString& sentence)
{
    std::vector<std::string> out;
    for (const QString& f : sentence.split(','))
        out.push_back(f.toStdString());
    return out;
}

// "rx:A:3:payload:2" - direction, channel ('-' for none), sequential id, payload, fill bits.
QString describe(const xData_AisMsgPacket& p)
{
    return QString("%1:%2:%3:%4:%5")
        .arg(p.isTxMsg() ? "tx" : p.isRxMsg() ? "rx" : "--")
        .arg(p.channel() == xData_AisMsgPacket::defChannel ? QChar('-') : QChar(p.channel()))
        .arg(p.m_SeqId)
        .arg(QString::fromStdString(p.m_EncapData))
        .arg(p.m_FillBits);
}

// Turns a result into one character, so that a whole run compares as a single string such as
// "FNFR". Results without a letter of their own become N.
QChar letter(xAisAssembly r)
{
    switch (r) {
    case xAisAssembly::Fragment:
        return 'F';
    case xAisAssembly::RxComplete:
        return 'R';
    case xAisAssembly::TxComplete:
        return 'T';
    case xAisAssembly::Vsi:
        return 'V';
    default:
        return 'N';
    }
}

} // namespace

class tst_xData_AisMsgAssembler : public QObject
{
    Q_OBJECT
private slots:
    void sequences_data();
    void sequences();
    void vsi_data();
    void vsi();
    void newMessagesTakeNewIndexes();
    void realLogs_data();
    void realLogs();
};

void tst_xData_AisMsgAssembler::sequences_data()
{
    QTest::addColumn<QStringList>("sentences");
    QTest::addColumn<QString>("results");      // one letter per sentence: N not taken, F fragment, R/T complete
    QTest::addColumn<QStringList>("handedOn"); // the packets completed, in order
    QTest::addColumn<QString>("lastVdm");      // m_Vdm at the end

    // The text of an untouched packet. Rows that complete no VDM expect it at the end, which shows
    // that waiting or refused fragments never appear in m_Vdm.
    const QString none = describe(xData_AisMsgPacket());
    // The empty sequential id comes out as 0.
    QTest::newRow("single-empty-seq-id")
        << QStringList{"!AIVDM,1,1,,A,15M67F,0"} << "R" << QStringList{"rx:A:0:15M67F:0"} << "rx:A:0:15M67F:0";
    // The payloads join in order, 5P1 and P2 to 5P1P2, and the fill bits are the 2 of the closing
    // part.
    QTest::newRow("two-part-joined-fill-of-last")
        << QStringList{"!AIVDM,2,1,3,B,5P1,0", "!AIVDM,2,2,3,B,P2,2"} << "FR" << QStringList{"rx:B:3:5P1P2:2"}
        << "rx:B:3:5P1P2:2";
    QTest::newRow("three-part")
        << QStringList{"!AIVDM,3,1,7,A,P1,0", "!AIVDM,3,2,7,A,P2,0", "!AIVDM,3,3,7,A,P3,4"} << "FFR"
        << QStringList{"rx:A:7:P1P2P3:4"} << "rx:A:7:P1P2P3:4";
    // A closing part with nothing open is refused and not stored, so the full pair that follows
    // still completes normally.
    QTest::newRow("second-part-first-is-dropped")
        << QStringList{"!AIVDM,2,2,3,A,P2,2", "!AIVDM,2,1,3,A,P1,0", "!AIVDM,2,2,3,A,P2,2"} << "NFR"
        << QStringList{"rx:A:3:P1P2:2"} << "rx:A:3:P1P2:2";
    // On the same channel a new first part replaces the one waiting: P1 is discarded and only Q1
    // and Q2 are joined.
    QTest::newRow("first-part-twice-starts-over")
        << QStringList{"!AIVDM,2,1,3,A,P1,0", "!AIVDM,2,1,4,A,Q1,0", "!AIVDM,2,2,4,A,Q2,2"} << "FFR"
        << QStringList{"rx:A:4:Q1Q2:2"} << "rx:A:4:Q1Q2:2";
    // Each channel keeps its own unfinished message, so B1 does not displace A1. m_Vdm ends with
    // whichever message completed last, here the one on B.
    QTest::newRow("interleaved-on-two-channels-both-complete")
        << QStringList{"!AIVDM,2,1,1,A,A1,0", "!AIVDM,2,1,2,B,B1,0", "!AIVDM,2,2,1,A,A2,2", "!AIVDM,2,2,2,B,B2,4"}
        << "FFRR" << QStringList{"rx:A:1:A1A2:2", "rx:B:2:B1B2:4"} << "rx:B:2:B1B2:4";
    QTest::newRow("single-between-fragments-of-another")
        << QStringList{"!AIVDM,2,1,6,A,A1,0", "!AIVDM,1,1,,B,S1,0", "!AIVDM,2,2,6,A,A2,2"} << "FRR"
        << QStringList{"rx:B:0:S1:0", "rx:A:6:A1A2:2"} << "rx:A:6:A1A2:2";
    // The stray part is refused without harming the open message, which A2 then completes.
    QTest::newRow("foreign-fragment-other-seq-id-dropped")
        << QStringList{"!AIVDM,2,1,1,A,A1,0", "!AIVDM,2,2,2,A,X2,2", "!AIVDM,2,2,1,A,A2,2"} << "FNR"
        << QStringList{"rx:A:1:A1A2:2"} << "rx:A:1:A1A2:2";
    QTest::newRow("foreign-fragment-other-channel-dropped")
        << QStringList{"!AIVDM,2,1,1,A,A1,0", "!AIVDM,2,2,1,B,X2,2"} << "FN" << QStringList{} << none;
    QTest::newRow("foreign-fragment-other-count-dropped")
        << QStringList{"!AIVDM,2,1,1,A,A1,0", "!AIVDM,3,2,1,A,X2,0"} << "FN" << QStringList{} << none;
    // Part 3 comes too early and is refused, but part 1 stays open; parts 2 and 3 then complete
    // it.
    QTest::newRow("gap-dropped-then-order-resumes")
        << QStringList{"!AIVDM,3,1,1,A,P1,0", "!AIVDM,3,3,1,A,P3,0", "!AIVDM,3,2,1,A,P2,0", "!AIVDM,3,3,1,A,P3,0"}
        << "FNFR" << QStringList{"rx:A:1:P1P2P3:0"} << "rx:A:1:P1P2P3:0";
    // The repeat carries 4 fill bits instead of 2, so the unchanged 2 at the end proves that the
    // finished packet was not written again.
    QTest::newRow("repeat-after-complete-changes-nothing")
        << QStringList{"!AIVDM,2,1,3,A,P1,0", "!AIVDM,2,2,3,A,P2,2", "!AIVDM,2,2,3,A,P2,4"} << "FRN"
        << QStringList{"rx:A:3:P1P2:2"} << "rx:A:3:P1P2:2";
    QTest::newRow("repeated-middle-fragment-dropped")
        << QStringList{"!AIVDM,3,1,1,A,P1,0", "!AIVDM,3,2,1,A,P2,0", "!AIVDM,3,2,1,A,P2,0", "!AIVDM,3,3,1,A,P3,0"}
        << "FFNR" << QStringList{"rx:A:1:P1P2P3:0"} << "rx:A:1:P1P2P3:0";
    // The VDM part matches the open VDO in count, id and channel, yet is refused because no VDM
    // was begun. The finished VDO goes to m_Vdo and leaves m_Vdm untouched.
    QTest::newRow("vdo-and-vdm-assembled-apart")
        << QStringList{"!AIVDO,2,1,1,A,O1,0", "!AIVDM,2,2,1,A,M2,0", "!AIVDO,2,2,1,A,O2,2"} << "FNT"
        << QStringList{"tx:A:1:O1O2:2"} << none;
    QTest::newRow("vdo-without-channel") << QStringList{"!AIVDO,1,1,,,B0,0"} << "T" << QStringList{"tx:-:0:B0:0"}
                                         << none;
    QTest::newRow("empty-payload-is-a-message") << QStringList{"!AIVDM,1,1,,B,,0"} << "R" << QStringList{"rx:B:0::0"}
                                                << "rx:B:0::0";
    QTest::newRow("other-talker") << QStringList{"!BSVDM,1,1,,A,13,0"} << "R" << QStringList{"rx:A:0:13:0"}
                                  << "rx:A:0:13:0";
    // Each entry breaks one thing, in this order: fill field missing, total 0, number above total,
    // number 0, total not a digit, two-digit sequential id, 6 fill bits, fill not a digit,
    // two-digit total, address without formatter, unknown formatter, no fields at all.
    QTest::newRow("malformed-sentences-not-taken")
        << QStringList{"!AIVDM,1,1,,A,P1",       "!AIVDM,0,1,,A,P1,0",  "!AIVDM,1,2,,A,P1,0", "!AIVDM,1,0,,A,P1,0",
                       "!AIVDM,A,1,,A,P1,0",     "!AIVDM,1,1,12,A,P1,0", "!AIVDM,1,1,,A,P1,6", "!AIVDM,1,1,,A,P1,x",
                       "!AIVDM,10,1,,A,P1,0",    "!AI,1,1,,A,P1,0",     "!AIVDX,1,1,,A,P1,0", ""}
        << "NNNNNNNNNNNN" << QStringList{} << none;
    QTest::newRow("payload-of-1365-taken")
        << QStringList{"!AIVDM,1,1,,A," + QString(1365, 'w') + ",0"} << "R"
        << QStringList{"rx:A:0:" + QString(1365, 'w') + ":0"} << "rx:A:0:" + QString(1365, 'w') + ":0";
    QTest::newRow("payload-over-1365-refused")
        << QStringList{"!AIVDM,1,1,,A," + QString(1366, 'w') + ",0"} << "N" << QStringList{} << none;
    // Each part is short enough alone, but 1000 + 366 = 1366 is one over the limit, so the closing
    // part is refused.
    QTest::newRow("joined-payload-over-1365-refused")
        << QStringList{"!AIVDM,2,1,1,A," + QString(1000, 'w') + ",0", "!AIVDM,2,2,1,A," + QString(366, 'w') + ",0"}
        << "FN" << QStringList{} << none;
}

void tst_xData_AisMsgAssembler::sequences()
{
    QFETCH(QStringList, sentences);
    QFETCH(QString, results);
    QFETCH(QStringList, handedOn);
    QFETCH(QString, lastVdm);
    xData_AisMsgAssembler assembler;
    QString got;
    QStringList handed;
    for (const QString& s : sentences) {
        const xAisAssembly r = assembler.updateByNmea0183(s.isEmpty() ? std::vector<std::string>() : fieldsOf(s));
        got += letter(r);
        // Described at once, because the next completed message overwrites the packet.
        if (r == xAisAssembly::RxComplete)
            handed << describe(assembler.m_Vdm);
        else if (r == xAisAssembly::TxComplete)
            handed << describe(assembler.m_Vdo);
    }
    QCOMPARE(got, results);
    QCOMPARE(handed, handedOn);
    QCOMPARE(describe(assembler.m_Vdm), lastVdm);

    // The same sentences as views of their fields, as the log analysis and
    // the offline decoder hand them over: once through the dispatch on the
    // formatter, once straight to VDM and VDO.
    for (const bool dispatched : {true, false}) {
        // A new assembler for each pass, so no fragment from the previous one can complete a
        // message here.
        xData_AisMsgAssembler viewed;
        QString gotViewed;
        QStringList handedViewed;
        for (const QString& s : sentences) {
            const std::vector<std::string> fields = s.isEmpty() ? std::vector<std::string>() : fieldsOf(s);
            // The views point into fields, which lives only for this turn of the loop. A fragment
            // awaiting its successor therefore cannot depend on them after the call.
            const std::vector<std::string_view> views(fields.begin(), fields.end());
            const std::string_view formatter = xNmea0183_Field::formatterOf(fields);
            // The direct entries exist only for VDM and VDO. Anything else, such as !AIVDX or the
            // empty sentence, goes through the dispatch in both passes.
            const xAisAssembly r = dispatched           ? viewed.updateByNmea0183(views)
                                   : formatter == "VDM" ? viewed.updateByVDM(views)
                                   : formatter == "VDO" ? viewed.updateByVDO(views)
                                                        : viewed.updateByNmea0183(fields);
            gotViewed += letter(r);
            if (r == xAisAssembly::RxComplete)
                handedViewed << describe(viewed.m_Vdm);
            else if (r == xAisAssembly::TxComplete)
                handedViewed << describe(viewed.m_Vdo);
        }
        QCOMPARE(gotViewed, results);
        QCOMPARE(handedViewed, handedOn);
    }
}

void tst_xData_AisMsgAssembler::vsi_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("seqId");
    QTest::addColumn<int>("slot");
    QTest::newRow("slot-given") << "$AIVSI,AI,3,123456.00,1234,-100,10" << true << 3 << 1234;
    // Slots run from 0 to 2249, and 2250 stands for not available. A missing or unusable slot
    // gives 2250, but the sentence is still taken with its sequential id.
    QTest::newRow("slot-empty") << "$AIVSI,AI,4,123456.00,,-100,10" << true << 4 << 2250;
    QTest::newRow("slot-not-a-number") << "$AIVSI,AI,4,123456.00,abc,-100,10" << true << 4 << 2250;
    QTest::newRow("slot-beyond-2249") << "$AIVSI,AI,4,123456.00,2250,-100,10" << true << 4 << 2250;
    // Too large for a 32-bit int, so it must end as 2250 and not as some wrapped number that looks
    // like a slot.
    QTest::newRow("slot-beyond-int") << "$AIVSI,AI,4,123456.00,99999999999,-100,10" << true << 4 << 2250;
    QTest::newRow("slot-negative") << "$AIVSI,AI,4,123456.00,-1,-100,10" << true << 4 << 2250;
    // Six fields where seven are needed. A refused sentence leaves m_Vsi at its initial values, 0
    // and 2250.
    QTest::newRow("too-few-fields") << "$AIVSI,AI,3,123456.00,1234,-100" << false << 0 << 2250;
    QTest::newRow("seq-id-not-a-digit") << "$AIVSI,AI,A,123456.00,1234,-100,10" << false << 0 << 2250;
}

void tst_xData_AisMsgAssembler::vsi()
{
    QFETCH(QString, sentence);
    QFETCH(bool, taken);
    QFETCH(int, seqId);
    QFETCH(int, slot);
    xData_AisMsgAssembler assembler;
    QCOMPARE(assembler.updateByNmea0183(fieldsOf(sentence)) == xAisAssembly::Vsi, taken);
    QCOMPARE(int(assembler.m_Vsi.m_SeqId), seqId);
    QCOMPARE(int(assembler.m_Vsi.m_SlotNo), slot);

    // The same over views of the fields.
    const std::vector<std::string> fields = fieldsOf(sentence);
    xData_AisMsgAssembler viewed;
    // The vector of views is a temporary that lasts until the call returns; fields outlives it.
    QCOMPARE(viewed.updateByNmea0183(std::vector<std::string_view>(fields.begin(), fields.end())) == xAisAssembly::Vsi,
             taken);
    QCOMPARE(int(viewed.m_Vsi.m_SeqId), seqId);
    QCOMPARE(int(viewed.m_Vsi.m_SlotNo), slot);
}

void tst_xData_AisMsgAssembler::newMessagesTakeNewIndexes()
{
    xData_AisMsgAssembler assembler;
    QVector<int> indexes;
    // Four sentences but three messages: the first half of the pair returns Fragment and adds no
    // index.
    for (const char* s : {"!AIVDM,1,1,,A,P1,0", "!AIVDM,2,1,1,A,P1,0", "!AIVDM,2,2,1,A,P2,0", "!AIVDM,1,1,,A,P1,0"}) {
        if (assembler.updateByNmea0183(fieldsOf(s)) == xAisAssembly::RxComplete)
            indexes << assembler.m_Vdm.m_MsgIndex;
    }
    QCOMPARE(indexes.size(), 3);
    // Only the order is checked, not steps of one, since building any other packet also uses up a
    // number.
    QVERIFY(indexes[0] < indexes[1]);
    QVERIFY(indexes[1] < indexes[2]);
}

void tst_xData_AisMsgAssembler::realLogs_data()
{
    // Figures from an independent script; see tests/data/nmea/README.md.
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("messages");
    // The summed payload length catches a lost or doubled fragment that leaves the message count
    // unchanged.
    QTest::addColumn<int>("payloadChars");
    QTest::newRow("all-types") << "all-types.aivdm" << 261 << 7156;
    QTest::newRow("classb") << "classb-msg18-24-27.log" << 276 << 6904;
    QTest::newRow("receiver-unfinished-two-part") << "receiver-mixed-with-empty-payloads.txt" << 878 << 21682;
    QTest::newRow("sixbit") << "sixbit-text-edge-cases.log" << 13 << 732;
    QTest::newRow("tagblock-single-between-parts") << "tagblock-grouped.nmea" << 4 << 155;
    QTest::newRow("transponder") << "transponder-ais-gnss.log" << 171 << 5299;
}

void tst_xData_AisMsgAssembler::realLogs()
{
    QFETCH(QString, file);
    QFETCH(int, messages);
    QFETCH(int, payloadChars);
    const AisTestLog log = readAisTestLog(file);
    // Stops with the file name when the log cannot be opened, instead of failing later on a count
    // of 0.
    QVERIFY2(log.opened, qPrintable(file));
    int chars = 0;
    for (const auto& p : log.packets)
        chars += int(p.m_EncapData.size());
    QCOMPARE(int(log.packets.size()), messages);
    QCOMPARE(chars, payloadChars);
}

QTEST_APPLESS_MAIN(tst_xData_AisMsgAssembler)
#include "tst_xData_AisMsgAssembler.moc"
