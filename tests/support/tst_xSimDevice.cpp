/*
 * Drives a simulated device from the host's end of a pty or TCP link and checks what it answers,
 * records and holds. Most tests start a device through start(), write sentences with the host,
 * then compare the returned lines or read the device's state directly. The host's lines pile up
 * during a test, so later waits ask for the running total. Commands that get no reply are followed
 * by a query or by waitForReceived(), so that the state is read after the device has taken them.
 * Traffic is also decoded by the program's own parser, assembler and codec, without a link in one
 * test.
 */
#include "ais/xAisMsg.h"
#include "ais/xData_AisMsgAssembler.h"
#include "core/qSessionEngine.h"
#include "device/xData_AtoN.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnDevice_T573.h"
#include "nmea/xNmea0183.h"
#include "support/xSimDevice.h"
#include "support/xSimHost.h"

#include <QtTest>

#include <algorithm>
#include <memory>

// Test columns of these types are stored and fetched through Qt's meta type system, which has to
// know the enums before addColumn() and QFETCH can name them.
Q_DECLARE_METATYPE(xSimDevice::Product)
Q_DECLARE_METATYPE(xSimDevice::Link)

namespace {
// Serves both for what the host writes and for what it expects back, so the text passed in carries
// neither a checksum nor a line end. Lines written as literals in the tests bring their own.
QByteArray sentence(const QByteArray& text)
{
    return QByteArray::fromStdString(xNmea0183_ex::appendChecksum(text.toStdString(), true));
}

QString trimmed(const std::string& text)
{
    // AIS text fields have a fixed length and are filled up with '@', the character of six-bit
    // value 0, or with blanks. Both are cut from the end in any mix, so "SIM @@" becomes "SIM";
    // blanks inside a name stay, and an empty text ends the loop at once.
    QString s = QString::fromStdString(text);
    while (s.endsWith('@') || s.endsWith(' '))
        s.chop(1);
    return s;
}

// What a receiver makes of a stream of lines: its own parser, assembler and
// codec, one record per MMSI, heard (VDM) and own (VDO) apart.
struct tTrafficReader
{
    // Takes one line at a time in the order sent, because the assembler keeps parts of a message
    // between calls. A line the parser refuses is counted and goes no further, so it cannot
    // disturb a message being put together.
    void read(const QByteArray& line)
    {
        // Counted before the validity check: the scene test uses this number to end its loop, and
        // refused lines have to bring that end nearer too.
        ++m_Lines;
        parser.processLineData(line.toStdString());
        if (!parser.isValid()) {
            ++m_Invalid;
            return;
        }
        switch (assembler.updateByNmea0183(parser.getFields())) {
        case xAisAssembly::RxComplete:
            decode(assembler.m_Vdm, m_Heard);
            m_Channels.insert(assembler.m_Vdm.channel());
            break;
        case xAisAssembly::TxComplete:
            decode(assembler.m_Vdo, m_Own);
            m_OwnChannels.insert(assembler.m_Vdo.channel());
            // The sequence number is kept until the next VSI. A VSI carrying another number is not
            // counted as a match, which is how a missing or misplaced one would show.
            m_OwnWaitingSeq = assembler.m_Vdo.m_SeqId;
            break;
        case xAisAssembly::Vsi:
            // Each own message is followed by its VSI.
            if (assembler.m_Vsi.m_SeqId == m_OwnWaitingSeq)
                ++m_VsiMatched;
            // Cleared after a VSI whether it matched or not, so a second VSI for the same message
            // does not raise the count again.
            m_OwnWaitingSeq = -1;
            break;
        default:
            break;
        }
    }

    // Merges one complete message into the record of its sender. Name and position come in
    // different messages, so the record is looked up by MMSI and updated rather than replaced; the
    // first message of a station creates it.
    void decode(const xData_AisMsgPacket& packet, QMap<quint32, xData_AisObject>& records)
    {
        xAisMsg codec;
        // The packet has to be in the codec before userId() is asked, since the record is chosen
        // by that number. The record is then handed to the codec before process() fills it.
        codec.setMsgPacketData(packet);
        xData_AisObject& o = records[codec.userId()];
        o.m_MMSI = codec.userId();
        codec.setAisObject(&o);
        codec.process(true);
        // The address of the map tells heard stations from the own one. Own messages are left out
        // of the count, so m_Reports.size() can be compared with the number of targets.
        if (&records == &m_Heard)
            ++m_Reports[o.m_MMSI];
    }

    xNmea0183 parser;
    xData_AisMsgAssembler assembler;
    QMap<quint32, xData_AisObject> m_Heard;
    QMap<quint32, xData_AisObject> m_Own;
    QSet<char> m_Channels;
    QSet<char> m_OwnChannels;
    // -1 stands for no own message waiting for its VSI.
    int m_OwnWaitingSeq = -1;
    int m_VsiMatched = 0;
    QHash<quint32, int> m_Reports; // messages heard per MMSI
    int m_Lines = 0;
    int m_Invalid = 0;
};
} // namespace

using tHost = xSimHost;

// Qt Test runs the private slots one by one; a slot ending in _data fills the table for the slot
// of the same name, which then runs once per row. init() and cleanup() surround each of these
// runs, so no row sees the device or host of another.
class tst_xSimDevice : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void answersVersionQuery_data();
    void answersVersionQuery();
    void answersParameterQueryWithEveryParameterOfTheFunction();
    void velkoGpsOutputCommandsShowInItsReport_data();
    void velkoGpsOutputCommandsShowInItsReport();
    void ignoresWhatItDoesNotKnow_data();
    void ignoresWhatItDoesNotKnow();
    void stateChangesWhereACommandSetsIt_data();
    void stateChangesWhereACommandSetsIt();
    void dropsWhatNamesAnotherUnit_data();
    void dropsWhatNamesAnotherUnit();
    void readsAtTheLineRate_data();
    void readsAtTheLineRate();
    void commandChangesWhatLaterQueriesReport();
    void regionsReportedAsHeld();
    void heldRegionReportedAsItCame();
    void classBOwnShipAndMmsi_data();
    void classBOwnShipAndMmsi();
    void debugSettingsShowInTheStaticDataText();
    void atonQueriesOnlyOnAtoNProducts();
    void atonCommandsChangeWhatItReports_data();
    void atonCommandsChangeWhatItReports();
    void testRepliesAndSilence();
    void trafficIsValidNmea();
    void droppedTcpLinkIsSeenByTheHost();
    void testTransmissionState_data();
    void testTransmissionState();
    void trafficSceneHasEveryKindOfStation_data();
    void trafficSceneHasEveryKindOfStation();
    void answersAsScheduled_data();
    void answersAsScheduled();
    void trafficStreamsAtItsRate_data();
    void trafficStreamsAtItsRate();
    void dfuTransferOverTheLink_data();
    void dfuTransferOverTheLink();
    void codeBlocksCrossUnchanged();
    void dropLinkFaultStrikesAtItsBlock();

private:
    // Called inside QVERIFY, because a failure has to end the test slot itself; a check within the
    // helper would only leave the helper.
    bool start(xSimDevice::Product product, xSimDevice::Link link = xSimDevice::LinkPty);

    // Null until start() is called. Members are destroyed in reverse order of declaration, so with
    // the device declared first the host goes before it here as well, the order cleanup() uses.
    std::unique_ptr<xSimDevice> m_Device;
    std::unique_ptr<tHost> m_Host;
};

void tst_xSimDevice::init()
{
    // A new host starts with no lines, which lets the tests count replies from zero. The device is
    // not made here because its product and link differ from row to row.
    m_Host = std::make_unique<tHost>();
}

void tst_xSimDevice::cleanup()
{
    m_Host.reset(); // the engine closes its end first
    m_Device.reset();
}

// Starts the device first, since the host opens the link the device provides. False means either
// end failed; only the device's error is logged here. It is meant for one call per host: a test
// that needs a second device runs cleanup() and init() in between.
bool tst_xSimDevice::start(xSimDevice::Product product, xSimDevice::Link link)
{
    m_Device = std::make_unique<xSimDevice>(product);
    if (!m_Device->start(link)) {
        qWarning() << m_Device->errorString();
        return false;
    }
    return m_Host->open(*m_Device);
}

// The rows take in six products and alternate between the two kinds of link, so both carry the
// same query and reply.
void tst_xSimDevice::answersVersionQuery_data()
{
    QTest::addColumn<xSimDevice::Product>("product");
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("T573-pty") << xSimDevice::T573 << xSimDevice::LinkPty;
    QTest::newRow("VELKO-tcp") << xSimDevice::VELKO << xSimDevice::LinkTcp;
    QTest::newRow("K765-pty") << xSimDevice::K765 << xSimDevice::LinkPty;
    QTest::newRow("R310-tcp") << xSimDevice::R310 << xSimDevice::LinkTcp;
    QTest::newRow("K740-pty") << xSimDevice::K740 << xSimDevice::LinkPty;
    QTest::newRow("T571-tcp") << xSimDevice::T571 << xSimDevice::LinkTcp;
}

void tst_xSimDevice::answersVersionQuery()
{
    QFETCH(xSimDevice::Product, product);
    QFETCH(xSimDevice::Link, link);
    QVERIFY(start(product, link));
    // The checksum is the XOR of the characters between '$' and '*'. The two A's and two I's
    // cancel out, Q and the comma give 7D, V makes it 2B, E 6E and R 3C.
    m_Host->write("$AIAIQ,VER*3C\r\n");
    const QByteArrayList lines = m_Host->waitForLines(1);
    QCOMPARE(lines, QByteArrayList{m_Device->verSentence()});
    QVERIFY(m_Device->waitForReceived(1));
    QCOMPARE(m_Device->received(), QByteArrayList{"$AIAIQ,VER*3C\r\n"});

    // The identity store reads it as the device meant it, and the detection
    // recognises the product.
    xNmea0183 parser;
    // The reply goes through the stores in the order the program needs: parser, then
    // xData_NmeaCommon, then the detection. updatebyNmeaVER() takes no argument and so depends on
    // the VER stored just before it.
    parser.processLineData(lines[0].toStdString());
    QVERIFY(parser.isValid());
    xData_NmeaCommon::updateByNmea0183(parser.getFields());
    const xData_NmeaFtm_VER ver = xData_NmeaCommon::FtmVER();
    QCOMPARE(ver.m_ModelCode, std::string(xSimDevice::info(product).modelCode));
    QCOMPARE(ver.m_UniqueIdentifier, std::string(xSimDevice::UniqueIdentifier));
    QVERIFY(!ver.m_IsOldFormat);
    QVERIFY(xZarnDeviceInfo::updatebyNmeaVER());
    QCOMPARE(int(xZarnDeviceInfo::productType()), xSimDevice::info(product).productType);
    // T573 and T571 share one product type, so the type alone does not tell them apart; IsType3()
    // has to be true for T573 and false for T571. The other products skip this check.
    if (xZarnDeviceInfo::productType() == xZarnDeviceInfo::Product_T57X)
        QCOMPARE(xZarnDevice_T573::IsType3(), product == xSimDevice::T573);
}

void tst_xSimDevice::answersParameterQueryWithEveryParameterOfTheFunction()
{
    QVERIFY(start(xSimDevice::VELKO));
    // The VELKO query names sub id 0; the device reports the whole function.
    m_Host->write(sentence("$PZRN,Q,ATN,24,0,0,"));
    QCOMPARE(m_Host->waitForLines(2),
             (QByteArrayList{sentence("$PZRN,R,ATN,24,2,3,"), sentence("$PZRN,R,ATN,24,3,4,")}));
}

void tst_xSimDevice::velkoGpsOutputCommandsShowInItsReport_data()
{
    QTest::addColumn<QByteArrayList>("commands");
    QTest::addColumn<QByteArray>("report");
    // Commands go to function 3563 but the report comes from function 25. Parameter 50 set to 1
    // turns the output off, reported as 51 with value 0; parameter 51 sets the interval. In the
    // last row the output goes off, then on, then to 7, and the report reads 51,7.
    QTest::newRow("interval-3") << QByteArrayList{"$PZRN,C,ATN,3563,50,0,", "$PZRN,C,ATN,3563,51,3,"}
                                << QByteArray("$PZRN,R,ATN,25,51,3,");
    QTest::newRow("output-off") << QByteArrayList{"$PZRN,C,ATN,3563,50,1,"} << QByteArray("$PZRN,R,ATN,25,51,0,");
    QTest::newRow("off-then-on") << QByteArrayList{"$PZRN,C,ATN,3563,50,1,", "$PZRN,C,ATN,3563,50,0,",
                                                   "$PZRN,C,ATN,3563,51,7,"}
                                 << QByteArray("$PZRN,R,ATN,25,51,7,");
}

void tst_xSimDevice::velkoGpsOutputCommandsShowInItsReport()
{
    QFETCH(QByteArrayList, commands);
    QFETCH(QByteArray, report);
    QVERIFY(start(xSimDevice::VELKO));
    // The commands are expected to bring no reply of their own: the comparison below wants exactly
    // one line, the answer to the query.
    for (const QByteArray& command : commands)
        m_Host->write(sentence(command));
    m_Host->write(sentence("$PZRN,Q,ATN,25,0,0,"));
    QCOMPARE(m_Host->waitForLines(1), QByteArrayList{sentence(report)});
}

void tst_xSimDevice::ignoresWhatItDoesNotKnow_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("dropped"); // the reason it is dropped for; empty: taken, then ignored
    // The right checksum is 3C, so this line differs from a valid version query in its last digit
    // only. The next row has none at all, and both are dropped for the same reason.
    QTest::newRow("wrong-checksum") << QByteArray("$AIAIQ,VER*3D\r\n") << QByteArray("checksum");
    QTest::newRow("no-checksum") << QByteArray("$AIAIQ,VER\r\n") << QByteArray("checksum");
    // The checksum covers the line's bytes, as a sender that does not mind
    // the character set would compute it: the byte itself is what is refused.
    QTest::newRow("utf-8-letter") << sentence(QByteArray("$PZRN,C,USER,183,1402,0,CAF\xC3\x89"))
                                  << QByteArray("byte outside printable ASCII");
    QTest::newRow("tab") << sentence("$PZRN,C,USER,183,1402,0,A\tB") << QByteArray("byte outside printable ASCII");
    QTest::newRow("two-blanks-are-text") << sentence("$PZRN,C,USER,183,1402,0,A  B") << QByteArray();
    QTest::newRow("other-products-group") << sentence("$PZRN,Q,CFG,183,,,") << QByteArray();
    QTest::newRow("unknown-function") << sentence("$PZRN,Q,USER,4242,,,") << QByteArray();
    QTest::newRow("wifi-bridge-off") << QByteArray("$PDBG,163,0,,,,,,*15\r\n") << QByteArray();
    // 26 is the correct checksum of this text. The line therefore passes that check and reaches
    // the point where the query's name is looked up, which is what the row is about.
    QTest::newRow("unknown-aiq") << QByteArray("$AIAIQ,XYZ*26\r\n") << QByteArray();
    QTest::newRow("region-without-channel-b")
        << sentence("$AIACA,,5600.0,N,01100.0,E,5500.0,N,01000.0,E,4,2087,0,,0,0,0,,,") << QByteArray("ACA region");
    QTest::newRow("region-zone-beyond-8")
        << sentence("$AIACA,,5600.0,N,01100.0,E,5500.0,N,01000.0,E,9,2087,0,2088,0,0,0,,,") << QByteArray("ACA region");
}

// Each row is followed by a version query: the first line back must be its
// reply. A line the device drops is recorded with its reason.
void tst_xSimDevice::ignoresWhatItDoesNotKnow()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, dropped);
    QVERIFY(start(xSimDevice::K765));
    m_Host->write(line);
    m_Host->write("$AIAIQ,VER*3C\r\n");
    // Replies come in the order of the queries, so an answer to the row's line would stand first
    // and fail the comparison.
    QCOMPARE(m_Host->waitForLines(1).value(0), m_Device->verSentence());
    // A dropped line still counts as received, so two lines are expected in every row, and the
    // first is recorded byte for byte.
    QVERIFY(m_Device->waitForReceived(2));
    QCOMPARE(m_Device->received().value(0), line);
    const QVector<xSimDevice::Drop> drops = m_Device->dropped();
    QCOMPARE(drops.size(), dropped.isEmpty() ? 0 : 1);
    if (!dropped.isEmpty()) {
        QCOMPARE(drops[0].line, line);
        QCOMPARE(drops[0].reason, dropped);
    }
}

void tst_xSimDevice::stateChangesWhereACommandSetsIt_data()
{
    QTest::addColumn<xSimDevice::Product>("product");
    QTest::addColumn<QByteArrayList>("commands");
    QTest::addColumn<xSimDevice::State>("changed"); // and nothing else
    // A state entry has the group and its ids as key and the rest of the command as value. Here
    // "USER 183,1402" gets "0,AB  CD", with both blanks kept. An entry with an empty value in this
    // table means that the key has to change but its content is not compared.
    QTest::newRow("t573-text-as-sent") << xSimDevice::T573 << QByteArrayList{"$PZRN,C,USER,183,1402,0,AB  CD"}
                                       << xSimDevice::State{{"USER 183,1402", "0,AB  CD"}};
    QTest::newRow("t573-same-value-no-change") << xSimDevice::T573 << QByteArrayList{"$PZRN,C,USER,183,2,3,"}
                                               << xSimDevice::State{};
    QTest::newRow("t573-parameter-it-did-not-report")
        << xSimDevice::T573 << QByteArrayList{"$PZRN,C,USER,183,53,4,"} << xSimDevice::State{{"USER 183,53", "4,"}};
    // The command ends in C, yet the state holds it in the form of a report: the add flag is gone
    // and the last letter is R.
    QTest::newRow("t573-destination") << xSimDevice::T573 << QByteArrayList{"$AIAID,992501234,1,211000042,D,C"}
                                      << xSimDevice::State{{"AID D 211000042", "$AIAID,992501234,,211000042,D,R"}};
    // Two pieces make one message and so one entry, filed under the fields 12 and 2. The payload
    // is not compared.
    QTest::newRow("t573-meb-in-two-pieces")
        << xSimDevice::T573
        << QByteArrayList{"!AIMEB,2,1,1,,992501234,12,2,2,000000000,0,C,0123456789:;<=>?@ABCDEFGHIJKLMN,0",
                          "!AIMEB,2,2,1,,992501234,12,2,2,000000000,0,C,OPQ,0"}
        << xSimDevice::State{{"MEB 12,2", ""}};
    QTest::newRow("t573-text-parameter") << xSimDevice::T573 << QByteArrayList{"$PTPS,1,HELLO  WORLD"}
                                         << xSimDevice::State{{"TPS 1", "HELLO  WORLD"}};
    QTest::newRow("velko-gps-command-is-its-report")
        << xSimDevice::VELKO << QByteArrayList{"$PZRN,C,ATN,3563,50,1,"} << xSimDevice::State{{"ATN 25,51", "0,"}};
    // The same debug command is held under different keys: K740 files it as "PDBG 51", while R310
    // keeps it as parameter 51 of CFG function 183, where a parameter query also finds it.
    QTest::newRow("k740-debug-setting") << xSimDevice::K740 << QByteArrayList{"$PDBG,51,3,,,,,,"}
                                        << xSimDevice::State{{"PDBG 51", "3"}};
    QTest::newRow("r310-debug-setting-under-cfg") << xSimDevice::R310 << QByteArrayList{"$PDBG,51,3,,,,,,"}
                                                  << xSimDevice::State{{"CFG 183,51", "3,"}};
    QTest::newRow("k765-ship-name") << xSimDevice::K765
                                    << QByteArrayList{"$AISSD,SIMCALL,SEA  STAR,40,10,4,6,0,AI"}
                                    << xSimDevice::State{{"SSD", "SIMCALL,SEA  STAR,40,10,4,6,0,AI"}};
    // 0.000000 and 0.0 are the same number, so the stored voyage data counts as unchanged although
    // its text differs.
    QTest::newRow("k765-same-voyage-data-in-other-digits")
        << xSimDevice::K765 << QByteArrayList{"$AIVSD,37,0.000000,0,,000000,00,00,0,0"} << xSimDevice::State{};
    // The four corner fields form the key of a region, and the remaining fields its value. The
    // command leaves its last fields empty; the device reports them as C,1 and an empty one.
    // Sending the same corners with channel 2084 in place of 2088 therefore changes one entry
    // instead of adding a second.
    const QByteArray region = "$AIACA,,5600.0,N,01100.0,E,5500.0,N,01000.0,E,4,2087,0,2088,0,0,0,,,";
    const QByteArray corners = "ACA 5600.0,N,01100.0,E,5500.0,N,01000.0,E";
    QTest::newRow("k765-region") << xSimDevice::K765 << QByteArrayList{region}
                                 << xSimDevice::State{{corners, "4,2087,0,2088,0,0,0,C,1,"}};
    QTest::newRow("t573-region-same-corners-replaced")
        << xSimDevice::T573 << QByteArrayList{region, QByteArray(region).replace(",2088,", ",2084,")}
        << xSimDevice::State{{corners, "4,2087,0,2084,0,0,0,C,1,"}};
    QTest::newRow("k765-query-changes-nothing") << xSimDevice::K765 << QByteArrayList{"$PZRN,Q,USER,183,,,"}
                                                << xSimDevice::State{};
    QTest::newRow("t573-tag-block-addressed-to-it")
        << xSimDevice::T573 << QByteArrayList{"$ANCPC,ZRN000123,C,A,X,5", "$ANCPS,ZRN000123,C,A,Y"}
        << xSimDevice::State{{"CPC", "A,X,5"}, {"CPS", "A,Y"}};
}

// Every line holds the text OTHER9999 exactly once, because the test swaps it for the device's own
// identifier and sends the line again.
void tst_xSimDevice::dropsWhatNamesAnotherUnit_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("answered"); // a query its own identifier gets answered
    QTest::newRow("tag-block-cpc") << QByteArray("$ANCPC,OTHER9999,C,A,X,5") << false;
    QTest::newRow("tag-block-cps") << QByteArray("$ANCPS,OTHER9999,C,A,Y") << false;
    QTest::newRow("tag-block-query") << QByteArray("$AITBR,OTHER9999,S") << true;
    QTest::newRow("output-selection") << QByteArray("$AISPO,OTHER9999,E,0,1,1,0,0,0,0,0,0,1,1,0,C") << false;
    QTest::newRow("key") << QByteArray("$AICEK,1,1,,OTHER9999,12345678901234567890123456789012,C") << false;
}

// A command or query that names another unit than the one it is (its VER's
// identifier) is ignored and counted as dropped; the same line naming it is
// taken.
void tst_xSimDevice::dropsWhatNamesAnotherUnit()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, answered);
    QVERIFY(start(xSimDevice::T573));
    // Gives the unit an identifier set at run time, so the comparison has to use the current one.
    // It has to come before the state is read, so that the later comparison sees nothing but the
    // effect of the lines.
    m_Device->setMmsi("ZRN000456");
    const xSimDevice::State before = m_Device->state();
    m_Host->write(sentence(line));
    m_Host->write("$AIAIQ,VER*3C\r\n");
    QCOMPARE(m_Host->waitForLines(1).value(0), m_Device->verSentence());
    QCOMPARE(m_Device->state(), before);
    QCOMPARE(m_Device->dropped().size(), 1);
    QCOMPARE(m_Device->dropped().value(0).reason, QByteArray("addressed to another unit"));

    m_Host->write(sentence(QByteArray(line).replace("OTHER9999", "ZRN000456")));
    m_Host->write("$AIAIQ,VER*3C\r\n");
    // The first version reply is already among the lines. A command adds one more version reply,
    // which makes 2; the query adds its two lines, CPC and CPS, and the version reply, which makes
    // 4.
    const QByteArrayList replies = m_Host->waitForLines(answered ? 4 : 2); // the lines so far
    QCOMPARE(replies.size(), answered ? 4 : 2);
    QCOMPARE(replies.last(), m_Device->verSentence());
    // A query is judged by its reply at index 1, just after the first version reply. A command has
    // no reply, so a changed state shows that it was taken.
    QVERIFY(answered ? replies.value(1).startsWith("$ANCPC,ZRN000456,R,") : m_Device->state() != before);
    QCOMPARE(m_Device->dropped().size(), 1);
}

// The state tells a command's setting apart from everything else the device
// holds; differences() names exactly the settings that changed.
void tst_xSimDevice::stateChangesWhereACommandSetsIt()
{
    QFETCH(xSimDevice::Product, product);
    QFETCH(QByteArrayList, commands);
    QFETCH(xSimDevice::State, changed);
    QVERIFY(start(product));
    const xSimDevice::State before = m_Device->state();
    for (const QByteArray& c : commands)
        m_Host->write(sentence(c));
    m_Host->write("$AIAIQ,VER*3C\r\n");
    // The closing version query makes the count commands plus one. Waiting for it means the
    // commands have been taken in before the state is read.
    QVERIFY(m_Device->waitForReceived(commands.size() + 1));
    const xSimDevice::State after = m_Device->state();
    // Both lists are compared in order and as a whole, so a setting that changed without being
    // named in the row fails the test just as a missing one does.
    QCOMPARE(xSimDevice::differences(before, after), changed.keys());
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        if (!it.value().isEmpty())
            QCOMPARE(after.value(it.key()), it.value());
    QVERIFY(m_Device->dropped().isEmpty());
}

// Eight regions at most, the oldest going first; each reported with its
// sequence number, as an ACA sentence set it.
void tst_xSimDevice::regionsReportedAsHeld()
{
    QVERIFY(start(xSimDevice::R310));
    // The north edge is all that differs: 51 gives 5100.0, that is 51 degrees and 0 minutes.
    // Different corners make nine separate regions out of the nine commands.
    const auto region = [](int north) {
        return "$AIACA,," + QByteArray::number(north) + "00.0,N,01100.0,E,5000.0,N,01000.0,E,3,2087,0,2088,0,0,0,,,";
    };
    for (int north = 51; north <= 59; ++north)
        m_Host->write(sentence(region(north)));
    m_Host->write(sentence("$AIAIQ,ACA"));
    const QByteArrayList got = m_Host->waitForLines(8);
    QCOMPARE(got.size(), 8);
    // The regions were numbered 0 to 7 as they came, 51 getting 0 and 58 getting 7. Region 59
    // pushes out 51 and takes its 0. The report thus begins with 52 under number 1 and ends with
    // 59 under number 0.
    for (int i = 0; i < 8; ++i) {
        // The ninth took the first one's place and its sequence number.
        const QByteArray sequence = QByteArray::number(i == 7 ? 0 : i + 1);
        // Builds the expected report from the command: the empty sequence field is filled in, and
        // the empty fields at the end become C,1 and an empty one.
        QCOMPARE(got[i], sentence(QByteArray(region(52 + i)).replace("$AIACA,,", "$AIACA," + sequence + ',')
                                      .replace(",0,0,,,", ",0,0,C,1,")));
    }
    QVERIFY(m_Device->dropped().isEmpty());
}

// A region the device holds from the start is reported field for field; an
// ACA with its corners takes its place under its sequence number.
void tst_xSimDevice::heldRegionReportedAsItCame()
{
    QVERIFY(start(xSimDevice::T573));
    // Holds values a plain command does not set, such as sequence number 5, an empty channel A and
    // a time of 235959.99, so a field lost or rewritten on the way to the report would show.
    const QByteArray held = "$AIACA,5,5600.0,N,01100.0,E,5500.0,N,01000.0,E,8,,1,10000,2,3,1,M,0,235959.99";
    m_Device->holdRegion(held);
    m_Host->write(sentence("$AIAIQ,ACA"));
    QCOMPARE(m_Host->waitForLines(1), QByteArrayList{sentence(held)});
    m_Host->write(sentence("$AIACA,,5600.0,N,01100.0,E,5500.0,N,01000.0,E,4,2087,0,2088,0,0,0,,,"));
    m_Host->write(sentence("$AIAIQ,ACA"));
    // The host still has the first report at index 0, so mid(1) leaves the second. It keeps
    // sequence number 5 although the command left that field empty.
    QCOMPARE(m_Host->waitForLines(2).mid(1),
             QByteArrayList{sentence("$AIACA,5,5600.0,N,01100.0,E,5500.0,N,01000.0,E,4,2087,0,2088,0,0,0,C,1,")});
    QVERIFY(m_Device->dropped().isEmpty());
}

void tst_xSimDevice::readsAtTheLineRate_data()
{
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("lines"); // per burst
    // With one line per burst, a device that saved up idle time would deliver the line at once
    // after the pause. The longer bursts show that the delay grows with the number of bytes.
    QTest::newRow("4800-one-line-after-each-pause") << 4800 << 1;
    QTest::newRow("4800-burst") << 4800 << 10;
    QTest::newRow("115200-burst") << 115200 << 200;
}

// Bytes cross the line no faster than its rate: a burst written at once
// arrives over the time the line needs for it, and time the line stood idle
// before a burst is not spent on it.
void tst_xSimDevice::readsAtTheLineRate()
{
    QFETCH(int, baud);
    QFETCH(int, lines);
    QVERIFY(start(xSimDevice::K765));
    m_Device->setLineRate(baud);
    const QByteArray line = sentence("$PZRN,Q,USER,4242,,,"); // asks for nothing
    const auto burst = [&](int count) {
        QByteArray bytes;
        for (int i = 0; i < count; ++i)
            bytes += line;
        return bytes;
    };
    // A byte takes ten bits on a serial line: start, eight data bits and stop. The line has 25
    // bytes with checksum and line end, so at 4800 baud one line needs 52 ms and ten need 520; 200
    // lines at 115200 baud need 434 ms. The division rounds down.
    const qint64 lineTimeMs = qint64(lines) * line.size() * 10 * 1000 / baud;
    for (int k = 1; k <= 3; ++k) {
        QTest::qWait(100); // the line stands idle: any length of it keeps the check
        // Taken before the write, on the same clock as the device's receive times, so the measured
        // span cannot leave out part of the transfer.
        const qint64 written = xSimDevice::clockMs();
        m_Host->write(burst(lines));
        // The device's count runs on over the three bursts, hence k times the burst. The long
        // limit leaves room for a slow machine, as the test sets a lower bound on the time and no
        // upper one.
        QVERIFY(m_Device->waitForReceived(k * lines, 30000));
        const qint64 took = m_Device->receivedTimes().last() - written;
        // One millisecond is allowed for clock readings in whole milliseconds.
        QVERIFY2(took >= lineTimeMs - 1,
                 qPrintable(QStringLiteral("burst %1: %2 ms of %3").arg(k).arg(took).arg(lineTimeMs)));
    }
}

void tst_xSimDevice::commandChangesWhatLaterQueriesReport()
{
    QVERIFY(start(xSimDevice::K740));
    m_Host->write(sentence("$PZRN,C,CFG,888,29,0,"));
    m_Host->write(sentence("$PZRN,Q,CFG,888,,,"));
    QCOMPARE(m_Host->waitForLines(1), QByteArrayList{sentence("$PZRN,R,CFG,888,29,0,")});
    // Reads the value from the device as well, so the report and the stored parameter are known to
    // agree.
    QCOMPARE(m_Device->parameter(888, 29).value, qint64(0));

    // An empty value field sets the text and keeps the value.
    m_Host->write(sentence("$PZRN,C,CFG,888,29,,SN42"));
    m_Host->write(sentence("$PZRN,Q,CFG,888,,,"));
    QCOMPARE(m_Host->waitForLines(2).value(1), sentence("$PZRN,R,CFG,888,29,0,SN42"));
}

void tst_xSimDevice::classBOwnShipAndMmsi_data()
{
    QTest::addColumn<QByteArrayList>("commands");
    QTest::addColumn<QByteArray>("ssd"); // empty: the device's own
    QTest::addColumn<QByteArray>("mmsi");
    const QByteArray own = xSimDevice::UniqueIdentifier;
    QTest::newRow("ssd-stored") << QByteArrayList{"$AISSD,ABC,NAME,1,2,3,4,0,AI"}
                                << QByteArray("$AISSD,ABC,NAME,1,2,3,4,0,AI") << own;
    // Too few fields: the whole sentence is ignored and the earlier ship data stays, with nothing
    // taken over in part.
    QTest::newRow("ssd-garbled") << QByteArrayList{"$AISSD,ABC,NAME,1"} << QByteArray() << own;
    QTest::newRow("mid-programs") << QByteArrayList{"$PZRN,C,MID,211000042,"} << QByteArray()
                                  << QByteArray("211000042");
    // An MMSI already programmed blocks the next one, so 211000042 stays. The two rows after this
    // show the commands that clear it, -12345678 and 000000000; once cleared, a new number is
    // accepted.
    QTest::newRow("mid-once") << QByteArrayList{"$PZRN,C,MID,211000042,", "$PZRN,C,MID,311000042,"} << QByteArray()
                              << QByteArray("211000042");
    QTest::newRow("clear-guarded") << QByteArrayList{"$PZRN,C,MID,211000042,", "$PZRN,C,MID,-12345678,"}
                                   << QByteArray() << QByteArray();
    QTest::newRow("clear-then-program")
        << QByteArrayList{"$PZRN,C,MID,211000042,", "$PZRN,C,MID,000000000,", "$PZRN,C,MID,311000042,"}
        << QByteArray() << QByteArray("311000042");
}

void tst_xSimDevice::classBOwnShipAndMmsi()
{
    QFETCH(QByteArrayList, commands);
    QFETCH(QByteArray, ssd);
    QFETCH(QByteArray, mmsi);
    QVERIFY(start(xSimDevice::K765, xSimDevice::LinkTcp));
    // Read before the commands, since rows without an expected SSD compare the reply with what the
    // device held at the start.
    const QByteArray before = m_Device->ownShipSentence("SSD");
    for (const QByteArray& command : commands)
        m_Host->write(sentence(command));
    m_Host->write(sentence("$AIAIQ,SSD"));
    // Exactly one line is expected, so the commands must have stayed without a reply. Having this
    // answer also means the commands sent ahead of it were taken, and the MMSI can be read
    // directly.
    QCOMPARE(m_Host->waitForLines(1), QByteArrayList{sentence(ssd.isEmpty() ? before : ssd)});
    QCOMPARE(m_Device->mmsi(), mmsi);
    QVERIFY(m_Device->verSentence().startsWith("$AIVER,1,1,AI,ZRN," + mmsi + ","));
}

// A schedule moves one answer past later lines or repeats it; the answer is
// what the device held when the query came, whatever it took since.
void tst_xSimDevice::answersAsScheduled_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<int>("afterLines");
    QTest::addColumn<QByteArray>("afterLine");
    QTest::addColumn<int>("copies");
    QTest::addColumn<QByteArrayList>("writes");
    QTest::addColumn<QByteArrayList>("answers"); // in the order they arrive
    QTest::addColumn<int>("heldAtEnd");          // still held once the writes are through
    QTest::addColumn<int>("leading");            // lines of the answer that go at once
    const QByteArray ssd = "$AISSD,SIMCALL,SIM VESSEL,40,10,4,6,0,AI";
    const QByteArray vsd = "$AIVSD,37,0.0,0,,000000,00,00,0,0";
    const QByteArray vsd40 = "$AIVSD,40,0.0,0,,000000,00,00,0,0";
    // The first SSD answer is held while two VSD queries are answered, then goes out. The last
    // query is answered at once, because the schedule is used up by the first match: vsd, vsd,
    // ssd, ssd.
    QTest::newRow("past-two-lines") << QByteArray("$AIAIQ,SSD") << 2 << QByteArray() << 1
                                    << QByteArrayList{"$AIAIQ,SSD", "$AIAIQ,VSD", "$AIAIQ,VSD", "$AIAIQ,SSD"}
                                    << QByteArrayList{vsd, vsd, ssd, ssd} << 0 << 0;
    // Here the trigger is a line beginning with $AIVSD, and not a count. The held answer goes out
    // after voyage data 40 was stored but still says 37; the query after it gets 40.
    QTest::newRow("past-a-program-made-before-it")
        << QByteArray("$AIAIQ,VSD") << 0 << QByteArray("$AIVSD,") << 1
        << QByteArrayList{"$AIAIQ,VSD", "$AIAIQ,SSD", vsd40, "$AIAIQ,VSD"} << QByteArrayList{ssd, vsd, vsd40} << 0 << 0;
    QTest::newRow("swapped") << QByteArray("$AIAIQ,SSD") << 0 << QByteArray("$AIAIQ,VSD") << 1
                             << QByteArrayList{"$AIAIQ,SSD", "$AIAIQ,VSD"} << QByteArrayList{vsd, ssd} << 0 << 0;
    // Two copies for the first query and the usual single answer for the second make three lines.
    QTest::newRow("repeated-once") << QByteArray("$AIAIQ,SSD") << 0 << QByteArray() << 2
                                   << QByteArrayList{"$AIAIQ,SSD", "$AIAIQ,SSD"} << QByteArrayList{ssd, ssd, ssd}
                                   << 0 << 0;
    QTest::newRow("repeated-late") << QByteArray("$AIAIQ,SSD") << 1 << QByteArray() << 2
                                   << QByteArrayList{"$AIAIQ,SSD", "$AIAIQ,VSD"} << QByteArrayList{vsd, ssd, ssd}
                                   << 0 << 0;
    // Five later lines are asked for but one comes, so the answer is still held when the writes
    // end, and the test has to release it.
    QTest::newRow("late-until-the-line-is-quiet")
        << QByteArray("$AIAIQ,SSD") << 5 << QByteArray() << 1 << QByteArrayList{"$AIAIQ,SSD", "$AIAIQ,VSD"}
        << QByteArrayList{vsd, ssd} << 1 << 0;
    // An answer of three lines: its first now, the rest past the next line.
    QTest::newRow("rest-past-the-next-line")
        << QByteArray("$AIAIQ,SSD") << 1 << QByteArray() << 1 << QByteArrayList{"$AIAIQ,SSD", "$AIAIQ,VSD"}
        << QByteArrayList{"$AISSD,1", vsd, "$AISSD,2", "$AISSD,3"} << 0 << 1;
}

void tst_xSimDevice::answersAsScheduled()
{
    QFETCH(QByteArray, query);
    QFETCH(int, afterLines);
    QFETCH(QByteArray, afterLine);
    QFETCH(int, copies);
    QFETCH(QByteArrayList, writes);
    QFETCH(QByteArrayList, answers);
    QFETCH(int, heldAtEnd);
    QFETCH(int, leading);
    QVERIFY(start(xSimDevice::K765, xSimDevice::LinkTcp));
    // The device's own SSD answer is one line, so splitting an answer needs a reply of several
    // lines set in its place.
    if (leading > 0)
        m_Device->setReply(query, {"$AISSD,1", "$AISSD,2", "$AISSD,3"});
    m_Device->scheduleReply(query, {afterLines, afterLine, copies, leading});
    for (const QByteArray& line : writes)
        m_Host->write(sentence(line));
    // Waits until every line was taken; counting the held answers earlier could find one that a
    // line still on its way would release.
    QVERIFY(m_Device->waitForReceived(writes.size()));
    QCOMPARE(m_Device->lateReplyCount(), heldAtEnd);
    // Sends what is still held. In rows with nothing held it must add no line, or the comparison
    // below would see it.
    m_Device->sendLateReplies();
    QByteArrayList expected;
    for (const QByteArray& a : answers)
        expected << sentence(a);
    QCOMPARE(m_Host->waitForLines(expected.size()), expected);
    QCOMPARE(m_Device->lateReplyCount(), 0);
}

void tst_xSimDevice::debugSettingsShowInTheStaticDataText()
{
    QVERIFY(start(xSimDevice::R310));
    m_Host->write(sentence("$PDBG,51,3,,,,,,"));
    m_Host->write(sentence("$PDBG,42,5,,,,,,"));
    m_Host->write(sentence("$PTST,,,,,16"));
    // The answer is plain text without '$' or checksum, fourteen lines from the heading to the end
    // mark, so the expected lines are written out with their line ends.
    const QByteArrayList text = m_Host->waitForLines(14);
    QCOMPARE(text.value(0), QByteArray("STATIC DATA\r\n"));
    QVERIFY(text.contains("GPS_RI = 3\r\n"));
    QVERIFY(text.contains("NMEA_1_RX = 9600\r\n"));
    QVERIFY(text.contains("OEM = 0\r\n"));
    QCOMPARE(text.value(13), QByteArray("END OF STATIC DATA\r\n"));
    QCOMPARE(m_Device->parameter(183, 51).value, qint64(3)); // reported under CFG too
    m_Host->write(sentence("$PZRN,C,DBG,100,108,,,,,,"));
    // The command brings no reply to wait for, so the value is polled until it is back at 1. The
    // next check relies on this: by then the command has been taken.
    QTRY_COMPARE(m_Device->debugValue(51), qint64(1));
    QCOMPARE(m_Device->parameter(183, 10).value, qint64(2));
}

void tst_xSimDevice::atonQueriesOnlyOnAtoNProducts()
{
    QVERIFY(start(xSimDevice::T573));
    m_Host->write("$AIAIQ,AID*31\r\n");
    QCOMPARE(m_Host->waitForLines(2), (QByteArrayList{sentence("$AIAID,992501234,,992501234,R,R"),
                                                      sentence("$AIAID,992501234,,992509001,V,R")}));
    for (const char* query : {"$AIAIQ,ACF", "$AIAIQ,ACG", "$AIAIQ,ACE", "$AIAIQ,CBR", "$AIAIQ,AAR"})
        m_Host->write(sentence(query));
    // Two stations' ACF, ACG and ACE, the real one's eight schedules and the
    // virtual one's under CBR, and one under AAR, after the two AID replies.
    const QByteArrayList lines = m_Host->waitForLines(18);
    // ACF, ACG and ACE bring two lines each, 6 in all. CBR brings 8 and 1, AAR 1, and the two AID
    // lines read before still count: 6 + 9 + 1 + 2 = 18.
    QCOMPARE(lines.size(), 18);

    // Every reply is one the AtoN store takes.
    xNmea0183 parser;
    for (const QByteArray& l : lines) {
        parser.processLineData(l.toStdString());
        QVERIFY2(parser.isValid(), l.constData());
        // The stores are shared by the whole process, and the checks after the loop read back from
        // them what these lines have put in.
        QVERIFY2(xData_AtoN::updateByNmea0183(parser.getFields()), l.constData());
    }
    QCOMPARE(xData_AtoN::realStation().m_Name, std::string("SIM LIGHT"));
    QVERIFY(xData_AtoN::stationDataExist(xSimDevice::VirtualMmsi));
    QVERIFY(xData_AtoN::getSchedule(21, 0, -1).has_value());

    // A Class B transponder has no AtoN configuration.
    cleanup();
    init();
    QVERIFY(start(xSimDevice::K765));
    m_Host->write("$AIAIQ,AID*31\r\n");
    m_Host->write("$AIAIQ,VER*3C\r\n");
    QCOMPARE(m_Host->waitForLines(1).value(0), m_Device->verSentence());
}

void tst_xSimDevice::atonCommandsChangeWhatItReports_data()
{
    QTest::addColumn<int>("maxStations");
    QTest::addColumn<QByteArrayList>("commands");
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QByteArrayList>("reported");

    const QByteArray real = "$AIAID,992501234,,992501234,R,R";
    const QByteArray virt = "$AIAID,992501234,,992509001,V,R";
    QTest::newRow("add-virtual") << 16 << QByteArrayList{"$AIAID,992501234,1,992509002,V,C"} << QByteArray("AID")
                                 << QByteArrayList{real, virt, "$AIAID,992501234,,992509002,V,R"};
    // The real and the virtual station already fill the limit of 2, so the third is refused
    // without a reply.
    QTest::newRow("add-beyond-the-limit-ignored")
        << 2 << QByteArrayList{"$AIAID,992501234,1,992509002,V,C"} << QByteArray("AID") << QByteArrayList{real, virt};
    QTest::newRow("add-twice-once") << 16
                                    << QByteArrayList{"$AIAID,992501234,1,992509002,V,C",
                                                      "$AIAID,992501234,1,992509002,V,C"}
                                    << QByteArray("AID")
                                    << QByteArrayList{real, virt, "$AIAID,992501234,,992509002,V,R"};
    // Asking for ACF instead of AID shows that the settings went with the station: the real one's
    // line is all that remains.
    QTest::newRow("delete-virtual-and-its-settings")
        << 16 << QByteArrayList{"$AIAID,992501234,0,992509001,V,C"} << QByteArray("ACF")
        << QByteArrayList{"$AIACF,992501234,1,2502.1234,N,12130.5678,E,1,2087,2088,2087,2088,0,1,0,R"};
    // With the real station deleted, the next one is added under 000000000 in the first field. The
    // virtual station survives, and its line then names the new real MMSI, 992500000.
    QTest::newRow("delete-real-then-add-real")
        << 16 << QByteArrayList{"$AIAID,992501234,0,992501234,R,C", "$AIAID,000000000,1,992500000,R,C"}
        << QByteArray("AID")
        << QByteArrayList{"$AIAID,992500000,,992500000,R,R", "$AIAID,992500000,,992509001,V,R"};
    // A delete whose letter names the other role deletes nothing.
    QTest::newRow("delete-real-named-virtual-ignored")
        << 16 << QByteArrayList{"$AIAID,992501234,0,992501234,V,C"} << QByteArray("AID") << QByteArrayList{real, virt};
    QTest::newRow("delete-virtual-named-real-ignored")
        << 16 << QByteArrayList{"$AIAID,992501234,0,992509001,R,C"} << QByteArray("AID") << QByteArrayList{real, virt};
    // Two children and a parent are added and the first child is deleted again. The others stay in
    // the order they were added, after the real and the virtual station.
    QTest::newRow("chaining-parent-and-children")
        << 16
        << QByteArrayList{"$AIAID,992501234,1,000001234,C,C", "$AIAID,992501234,1,000005678,P,C",
                          "$AIAID,992501234,1,000004321,C,C", "$AIAID,992501234,0,000001234,C,C"}
        << QByteArray("AID")
        << QByteArrayList{real, virt, "$AIAID,992501234,,000005678,P,R", "$AIAID,992501234,,000004321,C,R"};
    QTest::newRow("acf-replaced")
        << 16 << QByteArrayList{"$AIACF,992509001,1,2504.0000,S,12132.0000,W,0,1001,1002,1003,1004,0,9,2,C"}
        << QByteArray("ACF")
        << QByteArrayList{"$AIACF,992501234,1,2502.1234,N,12130.5678,E,1,2087,2088,2087,2088,0,1,0,R",
                          "$AIACF,992509001,1,2504.0000,S,12132.0000,W,0,1001,1002,1003,1004,0,9,2,R"};
    // ACG and ACE report the same fields, so a change made by one sentence shows in the other's
    // report. The second station keeps its values.
    QTest::newRow("acg-replaces-ace-too") << 16 << QByteArrayList{"$AIACG,992501234,00,500,1,1,0,NEW NAME,0010020304,C"}
                                          << QByteArray("ACE")
                                          << QByteArrayList{"$AIACE,992501234,00,500,1,1,0,NEW NAME,0010020304,R",
                                                            "$AIACE,992509001,00,1000,0,0,1,SIM BUOY,0000000000,R"};
    QTest::newRow("aar-of-a-new-index") << 16
                                        << QByteArrayList{"$AIAAR,992501234,21,2,01,02,0003,4500,0,00,00,-1,375,C"}
                                        << QByteArray("AAR")
                                        << QByteArrayList{"$AIAAR,992501234,21,1,00,00,0100,3375,0,00,00,1225,3375,R",
                                                          "$AIAAR,992501234,21,2,01,02,0003,4500,0,00,00,-1,375,R"};
    QTest::newRow("destination-set") << 16 << QByteArrayList{"$AIAID,992501234,1,211000042,D,C"} << QByteArray("AID")
                                     << QByteArrayList{real, virt, "$AIAID,992501234,,211000042,D,R"};
    // Three commands that must change nothing, each for a different reason: an MMSI the device has
    // no station for, too few fields, and an R at the end, which marks a report.
    QTest::newRow("unknown-station-short-or-reply-ignored")
        << 16
        << QByteArrayList{"$AIACG,111111111,00,500,1,1,0,OTHER,0010020304,C", "$AIACG,992501234,00,500,C",
                          "$AIACG,992501234,00,500,1,1,0,REPLY,0010020304,R"}
        << QByteArray("ACG")
        << QByteArrayList{"$AIACG,992501234,00,100,0,0,1,SIM LIGHT,0100200304,R",
                          "$AIACG,992509001,00,1000,0,0,1,SIM BUOY,0000000000,R"};
}

// Commands leave no reply; the query after them reports the new configuration.
void tst_xSimDevice::atonCommandsChangeWhatItReports()
{
    QFETCH(int, maxStations);
    QFETCH(QByteArrayList, commands);
    QFETCH(QByteArray, query);
    QFETCH(QByteArrayList, reported);
    QVERIFY(start(xSimDevice::T571, xSimDevice::LinkTcp));
    // Sets the limit on the number of stations, and has to come before the commands that may run
    // into it.
    m_Device->setParameter(999, 22, maxStations);
    for (const QByteArray& c : commands)
        m_Host->write(sentence(c));
    m_Host->write(sentence("$AIAIQ," + query));
    QByteArrayList expected;
    for (const QByteArray& r : reported)
        expected << sentence(r);
    QCOMPARE(m_Host->waitForLines(expected.size()), expected);
    // Nothing more comes: the next line back answers the version query.
    m_Host->write("$AIAIQ,VER*3C\r\n");
    // The version reply has to stand right behind the expected lines; one report too many would
    // push it further back.
    QCOMPARE(m_Host->waitForLines(expected.size() + 1).value(expected.size()), m_Device->verSentence());
}

void tst_xSimDevice::testRepliesAndSilence()
{
    QVERIFY(start(xSimDevice::R310));
    // The reply is filed under the query without its checksum, while the host sends the complete
    // line. Both reply lines gain their checksums on the way out.
    m_Device->setReply("$PTST,,,,,16", {"$PTST,STATIC DATA", "$PTST,END OF STATIC DATA"});
    m_Host->write("$PTST,,,,,16*28\r\n");
    QCOMPARE(m_Host->waitForLines(2),
             (QByteArrayList{sentence("$PTST,STATIC DATA"), sentence("$PTST,END OF STATIC DATA")}));

    m_Device->setAnswering(false);
    m_Host->write("$AIAIQ,VER*3C\r\n");
    // Makes sure the query arrived while the device was silent. Switching answers on again earlier
    // could let it be answered.
    QVERIFY(m_Device->waitForReceived(2));
    m_Device->setAnswering(true);
    m_Host->write(sentence("$PZRN,Q,CFG,61108,,,"));
    const QByteArrayList lines = m_Host->waitForLines(4);
    QCOMPARE(lines.mid(2), (QByteArrayList{sentence("$PZRN,R,CFG,61108,8,3,"), sentence("$PZRN,R,CFG,61108,183,1,")}));
}

void tst_xSimDevice::trafficIsValidNmea()
{
    QVERIFY(start(xSimDevice::K765, xSimDevice::LinkTcp));
    m_Device->sendGnssFix();
    m_Device->sendAisTraffic();
    m_Device->sendAlarm(2, true, "GNSS lost");
    const QByteArrayList lines = m_Host->waitForLines(11);
    QCOMPARE(lines.size(), 11);
    QList<int> types;
    xNmea0183 parser;
    for (const QByteArray& l : lines) {
        parser.processLineData(l.toStdString());
        QVERIFY2(parser.isValid(), l.constData());
        types << parser.data().m_DataType;
    }
    // The order is that of the three calls: five lines of the GNSS fix, five of AIS traffic and
    // one alarm, eleven in all.
    QCOMPARE(types, (QList<int>{3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 2}));
    QCOMPARE(lines.last(), sentence("$AIALR,123519.00,002,A,V,GNSS lost"));

    // A fix and traffic every 20 ms: a loaded host may read more at once.
    m_Device->startStreaming(20);
    QVERIFY(m_Host->waitForLines(11 + 20).size() >= 11 + 20);
    m_Device->stopStreaming();
}

void tst_xSimDevice::droppedTcpLinkIsSeenByTheHost()
{
    QVERIFY(start(xSimDevice::K740, xSimDevice::LinkTcp));
    m_Device->dropLink();
    // The host learns of the end of the link from its event loop, so the check is repeated until
    // it holds or times out.
    QTRY_VERIFY(m_Host->m_Disconnected);
    QVERIFY(!m_Device->isHostConnected());
}

void tst_xSimDevice::testTransmissionState_data()
{
    QTest::addColumn<xSimDevice::Product>("product");
    QTest::addColumn<QByteArrayList>("commands");
    QTest::addColumn<QByteArray>("transmitting"); // empty: not transmitting
    const QByteArray test = "$PZRN,C,TST,83500,10,c,,";
    // The state holds the command as sent, without its checksum. A later test replaces it, and a
    // well-formed command with 0,0 clears it. Commands with missing fields do neither, not even a
    // stop, so a transmission goes on when the stop is cut short.
    QTest::newRow("T573 starts") << xSimDevice::T573 << QByteArrayList{test} << test;
    QTest::newRow("K765 next test replaces")
        << xSimDevice::K765 << QByteArrayList{test, "$PZRN,C,TST,10005,10,,,"} << QByteArray("$PZRN,C,TST,10005,10,,,");
    QTest::newRow("stop") << xSimDevice::T573 << QByteArrayList{test, "$PZRN,C,TST,0,0,,,"} << QByteArray();
    QTest::newRow("short command ignored") << xSimDevice::T573 << QByteArrayList{"$PZRN,C,TST,83500,10"}
                                           << QByteArray();
    QTest::newRow("malformed stop ignored")
        << xSimDevice::T573 << QByteArrayList{test, "$PZRN,C,TST,0,0"} << test;
    QTest::newRow("VELKO has no test mode") << xSimDevice::VELKO << QByteArrayList{test} << QByteArray();
}

// The certification test commands key and unkey the transmitter; a dropped
// link leaves it as it was.
void tst_xSimDevice::testTransmissionState()
{
    QFETCH(xSimDevice::Product, product);
    QFETCH(QByteArrayList, commands);
    QFETCH(QByteArray, transmitting);
    QVERIFY(start(product, xSimDevice::LinkTcp));
    for (const QByteArray& command : commands)
        m_Host->write(sentence(command));
    QVERIFY(m_Device->waitForReceived(commands.size()));
    QCOMPARE(m_Device->testTransmission(), transmitting);
    QCOMPARE(m_Device->isTransmitting(), !transmitting.isEmpty());
    // The link is cut while the test may still run, and the state is compared again once the host
    // has noticed it.
    m_Device->dropLink();
    QTRY_VERIFY(m_Host->m_Disconnected);
    QCOMPARE(m_Device->testTransmission(), transmitting);
}

void tst_xSimDevice::dfuTransferOverTheLink_data()
{
    QTest::addColumn<xSimDevice::Product>("product");
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("T573-pty") << xSimDevice::T573 << xSimDevice::LinkPty;
    QTest::newRow("K765-tcp") << xSimDevice::K765 << xSimDevice::LinkTcp;
}

// The bootloader's replies to a whole "DFU" transfer; type 2 confirms the
// last block, and after the jump the VER reply reports the new version.
void tst_xSimDevice::dfuTransferOverTheLink()
{
    QFETCH(xSimDevice::Product, product);
    QFETCH(xSimDevice::Link, link);
    QVERIFY(start(product, link));
    m_Device->dfu().setUpgradedVersion("9.0.1");
    // Each line is 128 hex digits, that is the 64 bytes named in the data commands. Two of them
    // make the 128 bytes announced as the size. Different digits let a swapped order show in
    // dataLines().
    const QByteArray line1 = QByteArray(128, 'A'), line2 = QByteArray(128, '7');
    m_Host->write(sentence("$PZRN,C,DFU,1,103,1,"));
    QCOMPARE(m_Host->waitForLines(1), QByteArrayList{sentence("$PZRN,R,DFU,1,103,1,")});
    m_Host->write(sentence("$PZRN,C,DFU,1,1,2,"));
    m_Host->write(sentence("$PZRN,C,DFU,1,3,128,"));
    m_Host->write(sentence("$PZRN,Q,DFU,1,0,0,"));
    m_Host->write(sentence("$PZRN,C,DFU,2,2,64," + line2)); // out of order: not taken
    m_Host->write(sentence("$PZRN,C,DFU,2,1,64," + line1));
    m_Host->write(sentence("$PZRN,C,DFU,2,2,64," + line2));
    // Begins with the reply already read above. Neither the query nor the block sent too early
    // adds a line, so the two block replies follow directly.
    QByteArrayList expected{sentence("$PZRN,R,DFU,1,103,1,"), sentence("$PZRN,R,DFU,2,1,64,"),
                            sentence("$PZRN,R,DFU,2,2,64,")};
    if (xSimDevice::info(product).productType == 2)
        expected << sentence("$PZRN,R,DFU,1,102,1,");
    QCOMPARE(m_Host->waitForLines(expected.size()), expected);
    QCOMPARE(m_Device->dfu().dataLines(), (QByteArrayList{line1, line2}));
    QCOMPARE(m_Device->dfu().announcedBinSize(), qint64(128));

    m_Host->write(sentence("$PZRN,C,DFU,1,00012345,1,"));
    m_Host->write("$AIAIQ,VER*3C\r\n");
    // The jump is expected to bring no reply, so the next line belongs to the version query. If it
    // does not arrive, value() gives an empty text and the check below fails in the normal way.
    const QByteArray ver = m_Host->waitForLines(expected.size() + 1).value(expected.size());
    QVERIFY2(ver.contains(",9.0.1,"), ver.constData());
    QCOMPARE(m_Device->dfu().jumpGuard(), QByteArray("00012345"));
}

// Type 1: code blocks are raw bytes of every value; the engine writes them
// unchanged and the device acknowledges each, then checks the overall sum.
void tst_xSimDevice::codeBlocksCrossUnchanged()
{
    QVERIFY(start(xSimDevice::VELKO));
    QByteArray blocks;
    quint32 sum = 0;
    for (int k = 0; k < 2; ++k) {
        // The length is given because the first of the two bytes is zero, and a text without a
        // length would end there. A record has 4 + 2 + 256 + 1 = 263 bytes.
        QByteArray record = QByteArray("C0DE") + QByteArray("\x00\x11", 2);
        char check = 0;
        for (int i = 0; i < 256; ++i) {
            // Runs through all 256 byte values downwards, from 255 in the first record and from 0,
            // then 255, in the second. The check byte is the XOR of these data bytes alone, and
            // the sum leaves out header and check bytes too. Each record adds 32640, which makes
            // 65280, or ff00 in hex.
            record += char((255 - i + k) & 0xFF);
            check ^= record.back();
            sum += uchar(record.back());
        }
        blocks += record + check;
    }
    m_Host->write(sentence("$PDBG,103,2,,,,,,"));
    QCOMPARE(m_Host->waitForLines(1), QByteArrayList{sentence("$PDBG,104,0,,,,,,")});
    // The cut falls inside the data of the first record, so the device has to keep the beginning
    // until the rest arrives.
    m_Host->write(blocks.left(100)); // any cut of the stream
    m_Host->write(blocks.mid(100));
    QCOMPARE(m_Host->waitForLines(4).mid(1), (QByteArrayList{sentence("$PDBG,104,1,,,,,,"), sentence("$PDBG,104,2,,,,,,"),
                                                            sentence("$PDBG,104,-8889,,,,,,")}));
    QCOMPARE(m_Device->dfu().codeBlocks(), blocks);
    QCOMPARE(m_Device->dfu().overallChecksum(), sum);

    // The wrong sum, 0000ff01, goes first and the right one, 0000ff00, second. A different answer
    // to the first would take the fifth place, where -8888 is expected. Both sentences are
    // counted.
    m_Host->write(sentence("$PTPS,40," + QByteArray::number(sum + 1, 16).rightJustified(8, '0')));
    m_Host->write(sentence("$PTPS,40," + QByteArray::number(sum, 16).rightJustified(8, '0')));
    QCOMPARE(m_Host->waitForLines(5).value(4), sentence("$PDBG,104,-8888,,,,,,"));
    QCOMPARE(m_Device->dfu().checksumSentences(), 2);
}

void tst_xSimDevice::dropLinkFaultStrikesAtItsBlock()
{
    QVERIFY(start(xSimDevice::K765, xSimDevice::LinkTcp));
    m_Device->dfu().setFault(xSimDfu::DropLink, 2);
    m_Host->write(sentence("$PZRN,C,DFU,1,103,1,"));
    m_Host->write(sentence("$PZRN,C,DFU,1,1,3,"));
    m_Host->write(sentence("$PZRN,C,DFU,2,1,1,00"));
    m_Host->write(sentence("$PZRN,C,DFU,2,2,1,01"));
    QTRY_VERIFY(m_Host->m_Disconnected);
    // Block 1 is acknowledged and block 2 is not, because the link goes down at that block. The
    // lines are read straight from the host, as nothing more can arrive.
    QCOMPARE(m_Host->m_Lines, (QByteArrayList{sentence("$PZRN,R,DFU,1,103,1,"), sentence("$PZRN,R,DFU,2,1,1,")}));
}

void tst_xSimDevice::trafficSceneHasEveryKindOfStation_data()
{
    QTest::addColumn<int>("targets");
    QTest::newRow("one-of-each-kind") << 4;
    QTest::newRow("more-stations-than-own-reports-apart") << 57;
}

void tst_xSimDevice::trafficSceneHasEveryKindOfStation()
{
    QFETCH(int, targets);
    // No link is started here; the lines are taken from the generator and read on the spot, so the
    // test does not depend on timing.
    xSimDevice device(xSimDevice::K765);
    device.setTrafficTargets(targets);
    tTrafficReader reader;
    // Two rounds: every station reports at least twice, names come with the first.
    const auto twice = [&] {
        // The size has to be checked too: all_of is true for an empty table, and also when some
        // stations have not reported yet.
        return reader.m_Reports.size() == targets
               && std::all_of(reader.m_Reports.cbegin(), reader.m_Reports.cend(), [](int n) { return n >= 2; });
    };
    // Ends after 100 lines per station, 400 for four, if some station stays silent. value(0) gives
    // an empty line should none be generated; it still counts towards this limit.
    while (!twice() && reader.m_Lines < 100 * targets)
        reader.read(device.nextTrafficLines(1).value(0));
    QVERIFY(twice());
    QCOMPARE(reader.m_Invalid, 0);
    QCOMPARE(reader.m_Heard.size(), targets);
    for (int i = 0; i < targets; ++i) {
        const quint32 mmsi = xSimDevice::trafficMmsi(i);
        QVERIFY2(reader.m_Heard.contains(mmsi), qPrintable(QString::number(mmsi)));
        const xData_AisObject& o = reader.m_Heard[mmsi];
        QCOMPARE(int(o.m_Category), xSimDevice::trafficCategory(i));
        const QString name = trimmed(o.m_Category == xData_AisObject::AtoN ? o.m_AtoNName : o.m_ShipName);
        QCOMPARE(name, QString::fromLatin1(xSimDevice::trafficName(i)));
        // A known latitude shows that a position was decoded for the station in addition to its
        // name.
        QVERIFY(o.m_Latitude != xData_AisObject::NotAvailableLat);
    }
    QCOMPARE(xSimDevice::trafficMmsi(2), quint32(4120002)); // a base station: seven digits
    QCOMPARE(reader.m_Channels, (QSet<char>{'A', 'B'}));

    // The own station only as VDO, on both channels, each message with its VSI.
    QCOMPARE(reader.m_Own.keys(), QList<quint32>{xSimDevice::OwnMmsi});
    QVERIFY(!reader.m_Heard.contains(xSimDevice::OwnMmsi));
    QCOMPARE(trimmed(reader.m_Own.first().m_ShipName), QString::fromLatin1(xSimDevice::OwnName));
    QCOMPARE(int(reader.m_Own.first().m_ShipType), xSimDevice::OwnShipType);
    QCOMPARE(reader.m_OwnChannels, (QSet<char>{'A', 'B'}));
    QVERIFY(reader.m_VsiMatched >= 3);
}

void tst_xSimDevice::trafficStreamsAtItsRate_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

// The host gets the scene's lines as they were generated, and never more than
// the rate allows for the time that passed (fewer only when the machine is slow).
void tst_xSimDevice::trafficStreamsAtItsRate()
{
    QFETCH(xSimDevice::Link, link);
    QVERIFY(start(xSimDevice::K765, link));
    constexpr int kRate = 400;
    constexpr int kLines = 300;
    // Started before the traffic and read after the last wait, so the time measured is not shorter
    // than the time the device had for sending.
    QElapsedTimer clock;
    clock.start();
    m_Device->startTraffic(12, kRate);
    const QByteArrayList lines = m_Host->waitForLines(kLines);
    const qint64 elapsedMs = clock.elapsed();
    m_Device->stopTraffic();
    QVERIFY(lines.size() >= kLines);
    // At 400 lines a second, 750 ms allow 300 lines, plus one that may go out at the very start.
    QVERIFY2(qint64(lines.size()) <= elapsedMs * kRate / 1000 + 1, qPrintable(QString::number(elapsedMs)));

    // A second device with the same product and number of targets yields the same lines from the
    // beginning, so they serve as the reference. As many are generated as arrived, which can be
    // more than 300.
    xSimDevice sameScene(xSimDevice::K765);
    sameScene.setTrafficTargets(12);
    QCOMPARE(lines, sameScene.nextTrafficLines(lines.size()));
}

// Runs the tests with an event loop but no display, which the links and timers need. The moc file
// is included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(tst_xSimDevice)
#include "tst_xSimDevice.moc"
