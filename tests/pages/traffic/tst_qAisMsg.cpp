/*
 * Checks, line by line, the text a qAisMsg renderer gives for an armored AIS payload. The builders
 * write a message's fields bit by bit, and the expected lines are spelled out beside them, so an
 * error in the renderer cannot cancel itself out. A data table carries payload, fill bits and
 * expected lines to a test that feeds a fresh renderer per row and reads the text back. A second
 * test gives one renderer several payloads in turn, because values kept from an earlier message
 * would only show there. In both, setEncapsulate comes before the text is fetched.
 */
#include "pages/traffic/qAisMsg.h"
#include "tstAisPayload.h"

#include <QtTest>

namespace {
// The lines every text starts with: the name line, an empty line, the header.
QStringList head(int msgId, const char* name, int repeat, const char* userId)
{
    // The user id comes in as ready text, so each case states the zero filling it expects, such as
    // "004120002" for 4120002, instead of repeating the renderer's formatting here.
    return {QStringLiteral("AIS Message %1: %2").arg(msgId).arg(QLatin1String(name)), QString(),
            QStringLiteral("Msg Id: %1").arg(msgId), QStringLiteral("Repeater Indicator: %1").arg(repeat),
            QStringLiteral("User Id: %1").arg(QLatin1String(userId))};
}

// CR LF is a terminator here, not a separator: the last line gets one too, which QStringList::join
// would leave out.
QString joined(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// Has to stay above kCornerLines: globals of one source file are initialized in order of
// definition, and that list is built from this string.
const QString Deg = QString(QChar(0x00B0));

// Class A position report 1 with every field set.
tPayload msg1()
{
    // Scaled fields: 123 is SOG 12.3, 2345 is COG 234.5, and the longitude's remainder of 305678
    // ten-thousandths of a minute shows as 30.5678'. The ROT of -10 goes out as the low 8 bits of
    // its two's complement, so the renderer has to extend the sign.
    return tPayload(1, 0, 412000001).n(4, 5).n(8, -10).n(10, 123).n(1, 1).n(28, 121 * tDegree + 305678)
        .n(27, 25 * tDegree + 21234).n(12, 2345).n(9, 234).n(6, 19).n(2, 1).spare(3).n(1, 1).n(19, 81930);
}

// EPFS and draught are parameters because their text depends on the value: a name or NA after the
// number, and tenths of a metre with a unit.
tPayload msg5(int epfs, int draught)
{
    // Dimension and ETA are packed by hand into one number each. The 30 bits hold 9, 9, 6 and 6
    // bits (50 10 5 5); the 20 bits hold month, day, hour and minute in 4, 5, 5 and 6 bits (12 24
    // 18 30).
    return tPayload(5, 0, 412000001).n(2, 0).n(30, 9000001).t(42, "ZR1").t(120, "TARGET 1").n(8, 70)
        .n(30, (50 << 21) | (10 << 12) | (5 << 6) | 5).n(4, epfs).n(20, (12 << 16) | (24 << 11) | (18 << 6) | 30)
        .n(8, draught).t(120, "KEELUNG").n(1, 0).spare(1);
}

// The two data bytes at the end are what the expected "Binary data len: 2" counts.
tPayload msg6(uint32_t destination, int dac)
{
    return tPayload(6, 0, 412000001).n(2, 1).n(30, destination).n(1, 0).spare(1).n(10, dac).n(6, 22).n(8, 0xAB)
        .n(8, 0xCD);
}

// Data link management with `blocks` reservations.
tPayload msg20(int blocks)
{
    tPayload p(20, 0, 4120002);
    p.spare(2);
    // Each block takes 30 bits and gets values of its own, so a mixed-up block or field shows in
    // the text: block 1 is 1001, 2, 3, 226 and block 2 is 1002, 3, 4, 227.
    for (int k = 1; k <= blocks; ++k)
        p.n(12, 1000 + k).n(4, k + 1).n(3, k + 2).n(11, 225 + k);
    return p;
}

QStringList msg5Lines(const char* epfs, const char* draught)
{
    // Padding is part of the expected text: a 42-bit call sign is 7 characters, so "ZR1" shows
    // with four '@', and the 20-character name with twelve.
    return head(5, "Ship static and voyage related data", 0, "412000001")
           + QStringList{"AIS version: 0", "IMO number: 9000001", "Call sign: ZR1@@@@", "Name: TARGET 1@@@@@@@@@@@@",
                         "Cargo type: 70", "Dimension: 50 10 5 5", QStringLiteral("EPFS: ") + epfs,
                         "ETA: 12 24 18 30", QStringLiteral("Draught: ") + draught, "DTE: 0"};
}

QStringList msg20Lines(int blocks)
{
    QStringList lines = head(20, "Data link management message", 0, "004120002");
    // The text has lines for four blocks however many were sent; those beyond `blocks` must show
    // 0.
    for (int k = 1; k <= 4; ++k) {
        const bool sent = k <= blocks;
        lines << QStringLiteral("Office number %1: %2").arg(k).arg(sent ? 1000 + k : 0)
              << QStringLiteral("Number of slots%1: %2").arg(k).arg(sent ? k + 1 : 0)
              << QStringLiteral("Time-out %1: %2").arg(k).arg(sent ? k + 2 : 0)
              << QStringLiteral("Increment %1: %2").arg(k).arg(sent ? 225 + k : 0);
    }
    return lines;
}

// The corner lines of messages 22 and 23 for the corners written by corners().
const QStringList kCornerLines = {"Longitude 1: 121" + Deg + "30.0000' E", "Latitude 1: 25" + Deg + "30.0000' N",
                                  "Longitude 2: 120" + Deg + "30.0000' E", "Latitude 2: 24" + Deg + "30.0000' N"};
// Writes into the caller's payload and returns that same object, so the calls chained after it add
// their fields behind the corners. The order is longitude, latitude, longitude, latitude, as in
// kCornerLines.
tPayload& corners(tPayload& p)
{
    // 72900 = 121 * 600 + 300, which is 121 degrees 30.0 minutes; 15300 gives 25 degrees 30.0 in
    // the same way.
    return p.n(18, 72900).n(17, 15300).n(18, 72300).n(17, 14700); // 1/10 minute
}
} // namespace

class tst_qAisMsg : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs the two slots by the _data suffix and runs the test once per row; renaming one
    // means renaming the other.
    void textOfEachMessage_data();
    void textOfEachMessage();
    void reusedRendererShowsOnlyTheNewMessage();
};

void tst_qAisMsg::textOfEachMessage_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<int>("fillBits");
    QTest::addColumn<QStringList>("lines");

    // Takes text and fill bits from the same payload, so the two cannot disagree. The fill bits
    // matter when the length is no multiple of 6: message 5 has 424 bits, which leaves 2 to fill.
    const auto row = [](const char* name, const tPayload& p, const QStringList& lines) {
        QTest::newRow(name) << p.text() << p.fillBits() << lines;
    };

    row("msg1-class-a-position", msg1(),
        head(1, "Position reports", 0, "412000001")
            + QStringList{"Navigation Status: 5", "ROT: -10", "SOG: 12.3", "PA: 1", "Longitude: 121" + Deg + "30.5678' E",
                          "Latitude: 25" + Deg + "02.1234' N", "COG: 234.5", "True heading: 234", "Time stamp: 19",
                          "Spetical indicator: 1", "RAIM: 1", "Communication State: 81930"});
    // Cut after the position: the rest would show as 0, so nothing of the body shows.
    row("msg1-cut-short-header-only",
        tPayload(1, 0, 412000001).n(4, 5).n(8, -10).n(10, 123).n(1, 1).n(28, 121 * tDegree + 305678)
            .n(27, 25 * tDegree + 21234),
        head(1, "Position reports", 0, "412000001"));
    // These are the values that stand for "not available": 108600000 is 181 degrees and 54600000
    // is 91 degrees, both just outside the valid range. PA, time stamp and RAIM have no N/A form
    // and show their numbers.
    row("msg3-nothing-available-seven-digit-user-id",
        tPayload(3, 2, 4120001).n(4, 15).n(8, -128).n(10, 1023).n(1, 0).n(28, 108600000).n(27, 54600000).n(12, 3600)
            .n(9, 511).n(6, 60).n(2, 0).spare(3).n(1, 0).n(19, 0),
        head(3, "Position reports", 2, "004120001")
            + QStringList{"Navigation Status: 15", "ROT: N/A", "SOG: N/A", "PA: 0", "Longitude: N/A", "Latitude: N/A",
                          "COG: N/A", "True heading: N/A", "Time stamp: 60", "Spetical indicator: 0", "RAIM: 0",
                          "Communication State: 0"});
    row("msg4-base-station",
        tPayload(4, 0, 4120002).n(14, 2024).n(4, 11).n(5, 19).n(5, 12).n(6, 35).n(6, 19).n(1, 1)
            .n(28, 121 * tDegree + 305678).n(27, 25 * tDegree + 21234).n(4, 7).n(1, 0).spare(9).n(1, 0).n(19, 2250),
        head(4, "Base station report", 0, "004120002")
            + QStringList{"UTC year: 2024", "UTC month: 11", "UTC day: 19", "UTC hour: 12", "UTC minute: 35",
                          "UTC second: 19", "Position accuracy: 1", "Longitude: 121" + Deg + "30.5678' E",
                          "Latitude: 25" + Deg + "02.1234' N", "EPFS: 7 Serveyed", "RAIM: 0", "Communication: 2250"});
    row("msg5-draught-73", msg5(1, 73), msg5Lines("1 GPS", "7.3 m"));
    row("msg5-draught-0-epfs-without-name", msg5(12, 0), msg5Lines("12 NA", "0.0 m"));
    row("msg6-dac-990-named", msg6(412000002, 990),
        head(6, "Addressed binary message", 0, "412000001")
            + QStringList{"Sequence number: 1", "Destination ID: 412000002", "Retransmit flag: 0", "DAC: 990",
                          "Function identifier: 22", "Binary data len: 2", "DAC name: AtoN"});
    // Same layout as the row before, but for a DAC without a name the "DAC name" line is left out
    // altogether, not shown empty.
    row("msg6-dac-235-unnamed", msg6(4120002, 235),
        head(6, "Addressed binary message", 0, "412000001")
            + QStringList{"Sequence number: 1", "Destination ID: 004120002", "Retransmit flag: 0", "DAC: 235",
                          "Function identifier: 22", "Binary data len: 2"});
    // The body is complete, yet only the header lines are expected: a message type can have a name
    // without its fields being shown.
    row("msg9-header-only",
        tPayload(9, 0, 111234567).n(12, 300).n(10, 150).n(1, 1).n(28, 0).n(27, 0).n(12, 900).n(6, 10).n(1, 0)
            .spare(7).n(1, 0).spare(3).n(1, 0).n(1, 0).n(1, 0).n(19, 0),
        head(9, "Standard search and rescue aircraft position report", 0, "111234567"));
    row("msg11-unknow-header-only",
        tPayload(11, 0, 4120002).n(14, 2024).n(4, 11).n(5, 19).n(5, 12).n(6, 35).n(6, 19).n(1, 1).n(28, 0).n(27, 0)
            .n(4, 7).n(1, 0).spare(9).n(1, 0).n(19, 0),
        head(11, "unknow", 0, "004120002"));
    row("msg15-interrogation",
        tPayload(15, 0, 4120002).spare(2).n(30, 412000003).n(6, 5).n(12, 0).spare(2).n(6, 24).n(12, 10).spare(2)
            .n(30, 413000004).n(6, 18).n(12, 0).spare(2),
        head(15, "Interrogation", 0, "004120002")
            + QStringList{"Destination ID 1: 412000003", "Message ID 1.1: 5", "Slot offset 1.1: 0", "Message ID 1.2: 24",
                          "Slot offset 1.2: 10", "Destination ID 2: 413000004", "Message ID 2.1: 18"});
    // Negative positions show as W and S with a positive number: -(3 * 600000 + 30000) becomes 3
    // degrees 03.0000' W. The renderer has to extend the sign from 28 bits for longitude and from
    // 27 for latitude.
    row("msg18-class-b-south-west",
        tPayload(18, 0, 413000001).spare(8).n(10, 56).n(1, 1).n(28, -(3 * tDegree + 30000))
            .n(27, -(33 * tDegree + 456789)).n(12, 1000).n(9, 511).n(6, 30).spare(2).n(1, 1).n(1, 0).n(1, 1).n(1, 1)
            .n(1, 1).n(1, 0).n(1, 1).n(1, 1).n(19, 393222),
        head(18, "Standard class B equipment position report", 0, "413000001")
            + QStringList{"SOG: 5.6", "PA: 1", "Longitude: 3" + Deg + "03.0000' W", "Latitude: 33" + Deg + "45.6789' S",
                          "COG: 100.0", "True heading: N/A", "Time stamp: 30", "Unit flag: 1", "Display flag: 0",
                          "DSC flag: 1", "Band flag: 1", "Msg 22 flag: 1", "Assigned Mode flag: 0", "RAIM: 1",
                          "Communication State: 393222"});
    row("msg20-one-block", msg20(1), msg20Lines(1));
    row("msg20-four-blocks", msg20(4), msg20Lines(4));
    // The name is the 20-character field with its '@' padding kept, followed directly by the
    // extension. The 32 bits after the fixed part hold five whole characters; the last 2 bits must
    // not become a sixth.
    row("msg21-aton-with-name-extension",
        tPayload(21, 0, 994120003).n(5, 1).t(120, "BUOY 3").n(1, 1).n(28, 121 * tDegree).n(27, 25 * tDegree)
            .n(30, (5 << 21) | (5 << 12) | (3 << 6) | 3).n(4, 7).n(6, 61).n(1, 1).n(8, 0).n(1, 0).n(1, 1).n(1, 0)
            .spare(1).t(30, "NORTH").spare(2),
        head(21, "Message 21: Aids-to-navigation report", 0, "994120003")
            + QStringList{"Type of AtoN: 1", "Name: BUOY 3@@@@@@@@@@@@@@NORTH", "Position accuracy: 1",
                          "Longitude: 121" + Deg + "00.0000' E", "Latitude: 25" + Deg + "00.0000' N",
                          "Dimension: 5 5 3 3", "EPFS: 7 Serveyed", "Time stamp: 61", "Off-position: 1",
                          "AtoN Status: 0", "RAIM: 0", "Virtual AtoN flag: 1", "Assigned mode flag: 0"});
    {
        tPayload p(22, 0, 4120002);
        p.spare(2).n(12, 2087).n(12, 2088).n(4, 0).n(1, 1);
        corners(p).n(1, 0).n(1, 0).n(1, 1).n(3, 4).spare(23);
        // Both readings of the 70 bits are expected even though the addressed indicator is 0. For
        // the first station, 72900 * 4096 + 478 = 298598878.
        row("msg22-channel-management", p,
            head(22, "Channel management", 0, "004120002")
                + QStringList{"Channel A: 2087", "Channel B: 2088", "Tx/Rx mode: 0", "Power: 1"} + kCornerLines
                + QStringList{"Addressed Msg Indicator: 0", "Bandwidth Ch A: 0", "Bandwidth Ch B: 1",
                              "Transitional zone size: 4",
                              // the same 70 bits read as two stations: (18-bit longitude << 12) + (17-bit latitude >> 5)
                              "Addressed station ID 1: 298598878", "Addressed station ID 2: 296141259"});
    }
    {
        tPayload p(23, 0, 4120002);
        p.spare(2);
        corners(p).n(4, 6).n(8, 0).spare(22).n(2, 1).n(4, 9).n(4, 0).spare(6);
        row("msg23-group-assignment", p,
            head(23, "Group assignment command", 0, "004120002") + kCornerLines
                + QStringList{"Station type: 6", "Type of ship and cargo type: 0", "Tx/Rx mode: 1",
                              "Reporting interval: 9", "Quiet time: 0"});
    }
    row("msg24-part-a", tPayload(24, 0, 413000005).n(2, 0).t(120, "TARGET 5"),
        head(24, "Static data report", 0, "413000005") + QStringList{"Part number: 0", "Name: TARGET 5@@@@@@@@@@@@"});
    // The part number selects the layout: the bits that hold the name in part A hold cargo type,
    // manufacturer, serial number, call sign and dimension here.
    row("msg24-part-b",
        tPayload(24, 0, 413000005).n(2, 1).n(8, 36).t(18, "ZRN").n(4, 3).n(20, 12345).t(42, "ZR5")
            .n(30, (6 << 21) | (2 << 12) | (1 << 6) | 1).n(4, 1).spare(2),
        head(24, "Static data report", 0, "413000005")
            + QStringList{"Part number: 1", "Cargo type: 36", "ManufacturerId: ZRN", "Unit Model Code: 3",
                          "Unit Serial Number: 12345", "Call Sign: ZR5@@@@", "Dimension: 6 2 1 1", "EPFS: 1 GPS"});
    // The user id is the largest 30-bit number; its ten digits must show in full although ids are
    // otherwise filled to nine. Part number 2 is neither A nor B, so no further line follows.
    row("msg24-part-2-ten-digit-user-id", tPayload(24, 0, 1073741823).n(2, 2).spare(166),
        head(24, "Static data report", 0, "1073741823") + QStringList{"Part number: 2"});
    row("msg25-unknow-header-only", tPayload(25, 1, 412000001).n(1, 0).n(1, 0).n(8, 1).n(8, 2),
        head(25, "unknow", 1, "412000001"));

    QTest::newRow("empty") << QString() << 0 << head(0, "unknow", 0, "000000000");
    // One bad character voids the whole payload: the expected text is that of an empty one, not
    // the fields read before it.
    QTest::newRow("character-outside-the-armoring-alphabet")
        << QStringLiteral("13aDp<PP000IwSlN?Wm@0?wNX<1T") << 0 << head(0, "unknow", 0, "000000000");
}

void tst_qAisMsg::textOfEachMessage()
{
    QFETCH(QString, payload);
    QFETCH(int, fillBits);
    QFETCH(QStringList, lines);
    qAisMsg renderer;
    renderer.setEncapsulate(payload, fillBits);
    const QString text = renderer.getMsgContnet();
    // The text ends with CR LF, so the split yields one empty string at the end, which is added to
    // the expected lines. Comparing lists first makes a failure name the line that differs.
    QCOMPARE(text.split(QStringLiteral("\r\n")), lines + QStringList{QString()}); // each line compared
    QCOMPARE(text, joined(lines));                                                // and every line ends with CR LF
}

// One renderer shows one message after another (as a list pane reusing it
// would): the blocks a shorter message 20 does not carry are 0, not the
// previous message's.
void tst_qAisMsg::reusedRendererShowsOnlyTheNewMessage()
{
    qAisMsg renderer;
    renderer.setEncapsulate(msg20(4).text(), msg20(4).fillBits());
    QCOMPARE(renderer.getMsgContnet(), joined(msg20Lines(4)));
    renderer.setEncapsulate(msg20(1).text(), msg20(1).fillBits());
    QCOMPARE(renderer.getMsgContnet(), joined(msg20Lines(1)));

    // The text of message 1 is never fetched, so setting the empty payload must by itself drop the
    // header and body already taken in.
    renderer.setEncapsulate(msg1().text(), msg1().fillBits());
    renderer.setEncapsulate(QString(), 0);
    QCOMPARE(renderer.getMsgContnet(), joined(head(0, "unknow", 0, "000000000")));
}

// Runs on a QCoreApplication, so no display is needed; only text is rendered.
QTEST_GUILESS_MAIN(tst_qAisMsg)
#include "tst_qAisMsg.moc"
