/*
 * Tests the AIS message codec both ways, from payload to record and from record to payload.
 * Hand-built messages are written with a plain bit writer, wrapped as a packet and decoded into an
 * xData_AisObject, whose members are then looked up by name in recordFields(). Encoding the record
 * again must give the same bits, so decoder and encoder are each held against data that neither of
 * them made. Recorded logs add real messages, compared with a second decoder's output and with
 * their own round trip. The codec shares the packet index and the count of refused messages across
 * instances, so those tests compare differences or use fresh packets.
 */
#include "ais/xAisMsg.h"
#include "ais/xData_AisDataBase.h"
#include "aisTestLog.h"
#include "nmea/xNmea0183_ex.h"

#include <QFile>
#include <QtTest>

#include <functional>
#include <thread>

namespace {

// --- the record's fields by name ------------------------------------------

using Getter = std::function<QVariant(const xData_AisObject&)>;

// Widens each number to qint64, so that a getter's QVariant has the same type as the expected
// value in a FixtureField, whatever the member's own width is.
#define NUM(key, expr) {key, [](const xData_AisObject& o) { return QVariant(qint64(o.expr)); }}
// Reads up to the first NUL of the string. '@' padding is kept, because the fixtures check it.
#define TXT(key, expr) {key, [](const xData_AisObject& o) { return QVariant(QString::fromLatin1(o.expr.c_str())); }}

// Lets test data name a member by text. A digit at the end of most array names is the index:
// m_Dest1 is m_Dest[1].m_MMSI and m_DestSeq1 its sequence number. The lower-case keys join members
// that belong together on the air: radio20 puts the flag above 19 status bits, so flag 1 and
// status 100 give 524388, and appId puts the DAC above 6 bits, so DAC 1 with function 31 gives 95.
const QHash<QString, Getter>& recordFields()
{
    // Built on the first call and then shared, so the references handed out stay valid for the
    // whole run.
    static const QHash<QString, Getter> fields = {
        NUM("m_NavStatus", m_NavStatus), NUM("m_Rot", m_Rot), NUM("m_Sog", m_Sog), NUM("m_PosAccuracy", m_PosAccuracy),
        NUM("m_Longitude", m_Longitude), NUM("m_Latitude", m_Latitude), NUM("m_Cog", m_Cog),
        NUM("m_Heading", m_Heading), NUM("m_TimeStamp", m_TimeStamp), NUM("m_Manoeuvre", m_Manoeuvre),
        NUM("m_Raim", m_Raim), NUM("m_RadioStatus", m_RadioStatus), NUM("m_UtcYear", m_UtcYear),
        NUM("m_UtcMonth", m_UtcMonth), NUM("m_UtcDay", m_UtcDay), NUM("m_UtcHour", m_UtcHour),
        NUM("m_UtcMinute", m_UtcMinute), NUM("m_UtcSecond", m_UtcSecond), NUM("m_EpfdType", m_EpfdType),
        NUM("m_LongRangeCtrl", m_LongRangeCtrl), NUM("m_AisVersion", m_AisVersion),
        NUM("m_ImoNumber", m_ImoNumber), TXT("m_CallSign", m_CallSign), TXT("m_ShipName", m_ShipName),
        NUM("m_ShipType", m_ShipType), NUM("m_Dimension", m_Dimension), NUM("m_Eta", m_Eta),
        NUM("m_Draught", m_Draught), TXT("m_Destination", m_Destination), NUM("m_Dte", m_Dte),
        NUM("m_SeqNo", m_SeqNo), NUM("m_DestId", m_DestId), NUM("m_Retransmit", m_Retransmit), NUM("m_Dac", m_Dac),
        NUM("m_Fi", m_Fi), NUM("m_Dest0", m_Dest[0].m_MMSI), NUM("m_Dest1", m_Dest[1].m_MMSI),
        NUM("m_Dest2", m_Dest[2].m_MMSI), NUM("m_Dest3", m_Dest[3].m_MMSI), NUM("m_DestSeq0", m_Dest[0].m_SeqNo),
        NUM("m_DestSeq1", m_Dest[1].m_SeqNo), NUM("m_DestSeq2", m_Dest[2].m_SeqNo),
        NUM("m_DestSeq3", m_Dest[3].m_SeqNo), NUM("m_Altitude", m_Altitude), NUM("m_AltSensor", m_AltSensor),
        NUM("m_CommStateFlag", m_CommStateFlag), TXT("m_SafetyText", m_SafetyText),
        NUM("m_SlotOffset11", m_SlotOffset11), NUM("m_SlotOffset12", m_SlotOffset12),
        NUM("m_SlotOffset21", m_SlotOffset21), NUM("m_ReqMsgId11", m_ReqMsgId11), NUM("m_ReqMsgId12", m_ReqMsgId12),
        NUM("m_ReqMsgId21", m_ReqMsgId21), NUM("m_AssignDestA", m_AssignDestA),
        NUM("m_AssignOffsetA", m_AssignOffsetA), NUM("m_AssignIncA", m_AssignIncA),
        NUM("m_AssignDestB", m_AssignDestB), NUM("m_AssignOffsetB", m_AssignOffsetB),
        NUM("m_AssignIncB", m_AssignIncB), NUM("m_DlmOffset0", m_DlmOffset[0]), NUM("m_DlmOffset1", m_DlmOffset[1]),
        NUM("m_DlmOffset2", m_DlmOffset[2]), NUM("m_DlmOffset3", m_DlmOffset[3]), NUM("m_DlmSlots0", m_DlmSlots[0]),
        NUM("m_DlmSlots1", m_DlmSlots[1]), NUM("m_DlmSlots2", m_DlmSlots[2]), NUM("m_DlmSlots3", m_DlmSlots[3]),
        NUM("m_DlmTimeout0", m_DlmTimeout[0]), NUM("m_DlmTimeout1", m_DlmTimeout[1]),
        NUM("m_DlmTimeout2", m_DlmTimeout[2]), NUM("m_DlmTimeout3", m_DlmTimeout[3]),
        NUM("m_DlmIncrement0", m_DlmIncrement[0]), NUM("m_DlmIncrement1", m_DlmIncrement[1]),
        NUM("m_DlmIncrement2", m_DlmIncrement[2]), NUM("m_DlmIncrement3", m_DlmIncrement[3]),
        NUM("m_ChannelA", m_ChannelA), NUM("m_ChannelB", m_ChannelB), NUM("m_TxRxMode", m_TxRxMode),
        NUM("m_Power", m_Power), NUM("m_NeLon", m_NeLon), NUM("m_NeLat", m_NeLat), NUM("m_SwLon", m_SwLon),
        NUM("m_SwLat", m_SwLat), NUM("m_Addressed", m_Addressed), NUM("m_BandwidthA", m_BandwidthA),
        NUM("m_BandwidthB", m_BandwidthB), NUM("m_ZoneSize", m_ZoneSize), NUM("m_AddrDest1", m_AddrDest1),
        NUM("m_AddrDest2", m_AddrDest2), NUM("m_StationType", m_StationType),
        NUM("m_ReportInterval", m_ReportInterval), NUM("m_QuietTime", m_QuietTime), NUM("m_SerialNo", m_SerialNo),
        NUM("m_AtoNType", m_AtoNType), NUM("m_OffPosition", m_OffPosition), NUM("m_AtoNStatus", m_AtoNStatus),
        NUM("m_VirtualAtoN", m_VirtualAtoN), NUM("m_AssignedMode", m_AssignedMode),
        NUM("m_MsgAddressed", m_MsgAddressed), NUM("m_MsgStructured", m_MsgStructured),
        NUM("m_UnitModel", m_UnitModel), NUM("m_PosLatency", m_PosLatency), NUM("m_CsUnit", m_CsUnit),
        NUM("m_DisplayFlag", m_DisplayFlag), NUM("m_DscFlag", m_DscFlag), NUM("m_BandFlag", m_BandFlag),
        NUM("m_Msg22Flag", m_Msg22Flag), NUM("m_PartNo", m_PartNo), TXT("m_AtoNName", m_AtoNName),
        TXT("m_VendorId", m_VendorId), NUM("m_Category", m_Category), NUM("m_MsgId", m_MsgId),
        {"m_VendorId3", [](const xData_AisObject& o) { return QVariant(QString::fromLatin1(o.m_VendorId.substr(0, 3).c_str())); }},
        {"radio20", [](const xData_AisObject& o) { return QVariant(qint64(o.m_CommStateFlag) << 19 | o.m_RadioStatus); }},
        {"appId", [](const xData_AisObject& o) { return QVariant(qint64(o.m_Dac) << 6 | o.m_Fi); }},
        {"appData", [](const xData_AisObject& o) { return QVariant(QString(QByteArray::fromStdString(o.m_AppData).toHex())); }},
    };
    return fields;
}

#undef NUM
#undef TXT

// Takes off '@' and spaces in whatever mix they end the text; an '@' in the middle stays, unlike
// in gpsdecodeText().
QString trimmedText(QString s)
{
    while (s.endsWith('@') || s.endsWith(' '))
        s.chop(1);
    return s;
}

// A text as gpsdecode prints it: up to its first '@', trailing spaces removed.
QString gpsdecodeText(const QString& s)
{
    // Without an '@' indexOf() gives -1, and left() with a negative length returns the whole text.
    return trimmedText(s.left(s.indexOf('@')));
}

// --- payloads built field by field with the bit writer ---------------------

// One field of a hand-built message. The record field `name` must read `expect`
// after decoding (what was written when expect is not given); an empty name is
// not checked. Text is written as six-bit characters padded with '@'.
struct FixtureField
{
    // Looked up in recordFields(). The first three fields of a fixture are the header and are
    // checked through the codec instead.
    QString name;
    // A width of 0 writes nothing but still has the named member checked, which is how a row says
    // what a field missing from the message must read.
    int bits = 0;
    qint64 value = 0;
    // Null, not just empty, marks a numeric field; build() and the checks both decide by isNull().
    QString text;
    // Given only where the record differs from what was written, as with scaled values or bytes
    // gathered from several fields.
    QVariant expect;
};
using Fixture = QVector<FixtureField>;

// A number. With an empty name it is written but not checked, which serves for data bytes that a
// later field checks as a whole.
FixtureField N(const QString& name, int bits, qint64 value, QVariant expect = QVariant())
{
    return {name, bits, value, QString(), expect};
}
// A text; its width must be a multiple of 6, one character for each six bits.
FixtureField T(const QString& name, int bits, const QString& text, QVariant expect = QVariant())
{
    return {name, bits, 0, text, expect};
}
// Spare bits, written as 0. The encoder is expected to write them as 0 too, or the bit comparison
// in fixture() would fail.
FixtureField S(int bits)
{
    return {QString(), bits, 0, QString(), QVariant()};
}

// The 38 bits that start each message: 6 + 2 + 30. Tests index these as fields 0 to 2 and start on
// the body at 3, so the order must stay.
Fixture header(int id, int repeat, qint64 mmsi)
{
    return {N("id", 6, id), N("repeat", 2, repeat), N("mmsi", 30, mmsi)};
}

// Appends the fields in order without any knowledge of message layouts, so a layout error in the
// codec cannot hide in the test data.
xData_AisMsgCodec build(const Fixture& fields)
{
    xData_AisMsgCodec w;
    for (const FixtureField& f : fields) {
        if (!f.text.isNull())
            w.appendFieldString(f.text.toStdString(), f.bits);
        else
            w.appendFieldData(uint32_t(f.value), f.bits);
    }
    return w;
}

QByteArray bitsOf(const xData_AisMsgCodec& w)
{
    QByteArray out;
    // Goes from the highest bit of each byte down: bit 10 lies in byte 1 and is shifted right by
    // 5. Stopping at the bit length keeps the unused end of the last byte out of the comparison.
    for (int i = 0; i < w.getBitLen(); ++i)
        out += (w.getBinDatAddr()[i / 8] >> (7 - i % 8)) & 1 ? '1' : '0';
    return out;
}

// The writer's bits as a packet: exactly its bit count, with fill bits.
xData_AisMsgPacket packetOf(const xData_AisMsgCodec& w, char channel = 'A')
{
    const int bits = w.getBitLen();
    // Rounds up to whole six-bit characters: 424 bits take 71 characters, which hold 426 bits, so
    // 2 of them are fill.
    const int chars = (bits + 5) / 6;
    xData_AisMsgPacket p;
    // The conversion works on whole bytes and can give a character too many. For 420 bits it gets
    // 53 bytes, 424 bits, which need 71 characters, while the message itself ends after 70; the
    // cut removes the extra one.
    p.m_EncapData = xNmea0183_ex::convertBinToEncap("", nullptr, w.getBinDatAddr(), uint16_t((bits + 7) / 8))
                        .substr(0, size_t(chars));
    p.m_FillBits = uint8_t(chars * 6 - bits);
    p.m_Channel = channel;
    p.m_FragCount = p.m_FragNo = 1;
    return p;
}

// Wraps a payload given as text. Each call makes a new packet, and the tests that count list
// entries rely on that; to present the same packet twice, they keep one and pass it again.
xData_AisMsgPacket packetOf(const char* payload, int fill = 0, char channel = 'A')
{
    xData_AisMsgPacket p;
    p.m_EncapData = payload;
    p.m_FillBits = uint8_t(fill);
    p.m_Channel = channel;
    return p;
}

// Decodes a packet into the record the way the target model does.
void decodeInto(xData_AisObject& o, const xData_AisMsgPacket& p)
{
    // The codec holds a plain pointer to the record, so it is kept local and gone before the
    // caller's record can be.
    xAisMsg codec;
    codec.setMsgPacketData(p);
    codec.setAisObject(&o);
    // Decodes and also appends the packet to the record's list, as the default channel 'A' is a
    // real one.
    codec.process(true);
}

// Encodes a record decoded from p again: header values from the payload.
xData_AisMsgCodec reencode(xData_AisObject& o, const xData_AisMsgPacket& p)
{
    xAisMsg codec;
    codec.setMsgPacketData(p);
    // The encoder takes the header from the record, so sender and repeat indicator are copied over
    // from the payload first. The caller's record is changed by this.
    o.m_MMSI = codec.userId();
    o.m_RepeatIndicator = codec.repeatIndicator();
    codec.setAisObject(&o);
    codec.encode();
    // Returned as a copy, since the codec that owns the bits ends here.
    return codec.getAisMsgCodec();
}

// What a text field reads after decoding: "SEA HAWK" in 120 bits is 20 characters, the 8 letters
// and twelve '@'. Text longer than its field is cut.
QString textPadded(const QString& text, int bits)
{
    return (text + QString(bits / 6, '@')).left(bits / 6);
}

} // namespace

// Lets QFETCH take these types from a data row; the macros must stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(FixtureField)
Q_DECLARE_METATYPE(Fixture)
using Setup = std::function<void(xData_AisObject&)>;
Q_DECLARE_METATYPE(Setup)

class tst_xAisMsg : public QObject
{
    Q_OBJECT
private slots:
    void fixture_data();
    void fixture();
    void partOfBody_data();
    void partOfBody();
    void encodedLength_data();
    void encodedLength();
    void encodedFields();
    void processAppendsEachPacketOnce();
    void codecsOnSeveralThreadsAppendEachPacket();
    void headerOnlyWithoutEnable();
    void decodeWithoutProcess();
    void category_data();
    void category();
    void bodySpecialCases();
    void shortMessageRefused_data();
    void shortMessageRefused();
    void aton990SubDecoder();
    void realLogsMatchGpsdecode_data();
    void realLogsMatchGpsdecode();
    void realLogsStableThroughEncode_data();
    void realLogsStableThroughEncode();
    void summaryDecode_data();
    void summaryDecode();
};

// One row for each layout, with field widths in the order they are sent. The values differ from
// field to field where they can, so that two swapped fields or a read shifted by a bit shows up.
// Rows have the exact length the encoder writes for such a record, because fixture() compares the
// encoded bits as well.
void tst_xAisMsg::fixture_data()
{
    QTest::addColumn<Fixture>("fields");
    // Packs 9, 9, 6 and 6 bits into 30, which gives 10535109 for these four distances.
    const qint64 dim = (5 << 21) | (12 << 12) | (3 << 6) | 5; // bow 5, stern 12, port 3, starboard 5
    QTest::newRow("msg1-class-a") << header(1, 0, 366053209) + Fixture{
        N("m_NavStatus", 4, 3), N("m_Rot", 8, 0), N("m_Sog", 10, 123), N("m_PosAccuracy", 1, 1),
        N("m_Longitude", 28, -73404971), N("m_Latitude", 27, 22681271), N("m_Cog", 12, 2193), N("m_Heading", 9, 1),
        N("m_TimeStamp", 6, 59), N("m_Manoeuvre", 2, 1), S(3), N("m_Raim", 1, 1), N("m_RadioStatus", 19, 2281)};
    QTest::newRow("msg2-assigned-schedule") << header(2, 0, 366989394) + Fixture{
        N("m_NavStatus", 4, 0), N("m_Rot", 8, 127), N("m_Sog", 10, 0), N("m_PosAccuracy", 1, 1),
        N("m_Longitude", 28, -54244021), N("m_Latitude", 27, 17991277), N("m_Cog", 12, 2305), N("m_Heading", 9, 51),
        N("m_TimeStamp", 6, 8), N("m_Manoeuvre", 2, 2), S(3), N("m_Raim", 1, 0), N("m_RadioStatus", 19, 2243)};
    // Filled with the values that mean "not available": speed 1023, course 3600, heading 511, and
    // positions of 181 and 91 degrees in 1/10000 minute, 181 * 600000 = 108600000 and 91 * 600000
    // = 54600000. The turn rate of -127 needs sign extension from 8 bits.
    QTest::newRow("msg3-negative-rot-not-available") << header(3, 1, 1) + Fixture{
        N("m_NavStatus", 4, 15), N("m_Rot", 8, -127), N("m_Sog", 10, 1023), N("m_PosAccuracy", 1, 0),
        N("m_Longitude", 28, 108600000), N("m_Latitude", 27, 54600000), N("m_Cog", 12, 3600), N("m_Heading", 9, 511),
        N("m_TimeStamp", 6, 60), N("m_Manoeuvre", 2, 0), S(3), N("m_Raim", 1, 0), N("m_RadioStatus", 19, 524287)};
    QTest::newRow("msg4-base-station") << header(4, 0, 3669702) + Fixture{
        N("m_UtcYear", 14, 2024), N("m_UtcMonth", 4, 2), N("m_UtcDay", 5, 29), N("m_UtcHour", 5, 23),
        N("m_UtcMinute", 6, 59), N("m_UtcSecond", 6, 58), N("m_PosAccuracy", 1, 1), N("m_Longitude", 28, -45809200),
        N("m_Latitude", 27, -22123800), N("m_EpfdType", 4, 7), N("m_LongRangeCtrl", 1, 1), S(9), N("m_Raim", 1, 1),
        N("m_RadioStatus", 19, 67039)};
    // Adds up to 424 bits, which is not a multiple of 6, so this row also covers a payload with 2
    // fill bits. The arrival time packs month 4, day 15, hour 20 and minute 0 into 20 bits.
    QTest::newRow("msg5-static-and-voyage") << header(5, 0, 367309440) + Fixture{
        N("m_AisVersion", 2, 1), N("m_ImoNumber", 30, 7729526), T("m_CallSign", 42, "WDD9287"),
        T("m_ShipName", 120, "SEA HAWK"), N("m_ShipType", 8, 32), N("m_Dimension", 30, dim), N("m_EpfdType", 4, 1),
        N("m_Eta", 20, (4 << 16) | (15 << 11) | (20 << 6)), N("m_Draught", 8, 48),
        T("m_Destination", 120, "TACOMA, WA"), N("m_Dte", 1, 1), S(1)};
    // The data is written byte by byte; just the last byte carries a name, and its expected value
    // covers all three.
    QTest::newRow("msg6-addressed-binary") << header(6, 0, 990000742) + Fixture{
        N("m_SeqNo", 2, 1), N("m_DestId", 30, 366999712), N("m_Retransmit", 1, 1), S(1), N("m_Dac", 10, 235),
        N("m_Fi", 6, 10), N("", 8, 0xAB), N("", 8, 0x01), N("appData", 8, 0xFF, "ab01ff")};
    QTest::newRow("msg7-four-acknowledgements") << header(7, 0, 2655651) + Fixture{
        S(2), N("m_Dest0", 30, 265538450), N("m_DestSeq0", 2, 1), N("m_Dest1", 30, 2), N("m_DestSeq1", 2, 2),
        N("m_Dest2", 30, 3), N("m_DestSeq2", 2, 3), N("m_Dest3", 30, 999999999), N("m_DestSeq3", 2, 0)};
    QTest::newRow("msg8-broadcast-binary") << header(8, 0, 3669713) + Fixture{
        S(2), N("m_Dac", 10, 1), N("m_Fi", 6, 31), N("", 8, 0x12), N("", 8, 0x34), N("", 8, 0x56),
        N("appData", 8, 0x78, "12345678")};
    QTest::newRow("msg9-sar-aircraft") << header(9, 0, 111232511) + Fixture{
        N("m_Altitude", 12, 303), N("m_Sog", 10, 42), N("m_PosAccuracy", 1, 0), N("m_Longitude", 28, -6127850),
        N("m_Latitude", 27, 27713417), N("m_Cog", 12, 1548), N("m_TimeStamp", 6, 10), N("m_AltSensor", 1, 1), S(7),
        N("m_Dte", 1, 1), S(3), N("m_AssignedMode", 1, 0), N("m_Raim", 1, 1), N("m_CommStateFlag", 1, 1),
        N("m_RadioStatus", 19, 100)};
    QTest::newRow("msg10-utc-inquiry") << header(10, 0, 353825000) + Fixture{
        S(2), N("m_DestId", 30, 366971350), S(2)};
    QTest::newRow("msg11-utc-response") << header(11, 0, 563716000) + Fixture{
        N("m_UtcYear", 14, 2010), N("m_UtcMonth", 4, 4), N("m_UtcDay", 5, 28), N("m_UtcHour", 5, 0),
        N("m_UtcMinute", 6, 9), N("m_UtcSecond", 6, 56), N("m_PosAccuracy", 1, 1), N("m_Longitude", 28, -55602020),
        N("m_Latitude", 27, 16530340), N("m_EpfdType", 4, 1), N("m_LongRangeCtrl", 1, 0), S(9), N("m_Raim", 1, 0),
        N("m_RadioStatus", 19, 0)};
    QTest::newRow("msg12-addressed-safety-text") << header(12, 0, 366999707) + Fixture{
        N("m_SeqNo", 2, 1), N("m_DestId", 30, 538003422), N("m_Retransmit", 1, 0), S(1),
        T("m_SafetyText", 108, "MSG FROM 366999707")};
    // The three unused destinations are written as zeros, because the encoder fills all four
    // places and ends up at 168 bits.
    QTest::newRow("msg13-one-acknowledgement-of-four") << header(13, 0, 538003422) + Fixture{
        S(2), N("m_Dest0", 30, 366999707), N("m_DestSeq0", 2, 1), N("m_Dest1", 30, 0), N("m_DestSeq1", 2, 0),
        N("m_Dest2", 30, 0), N("m_DestSeq2", 2, 0), N("m_Dest3", 30, 0), N("m_DestSeq3", 2, 0)};
    // The trailing space belongs to the text: five characters fill the 30 bits, so no '@' follows,
    // and it must survive both ways.
    QTest::newRow("msg14-broadcast-safety-text") << header(14, 0, 351809000) + Fixture{
        S(2), T("m_SafetyText", 30, "RCVD ")};
    QTest::newRow("msg15-one-request-88-bits") << header(15, 0, 367036840) + Fixture{
        S(2), N("m_Dest0", 30, 306131000), N("m_ReqMsgId11", 6, 5), N("m_SlotOffset11", 12, 0)};
    QTest::newRow("msg15-two-requests-110-bits") << header(15, 0, 3669702) + Fixture{
        S(2), N("m_Dest0", 30, 366999712), N("m_ReqMsgId11", 6, 3), N("m_SlotOffset11", 12, 11), S(2),
        N("m_ReqMsgId12", 6, 5), N("m_SlotOffset12", 12, 2000), S(2)};
    // Adds a second station to the 110 bits of the row before: 110 + 30 + 6 + 12 + 2 = 160.
    QTest::newRow("msg15-two-stations-160-bits") << header(15, 0, 3669702) + Fixture{
        S(2), N("m_Dest0", 30, 366999712), N("m_ReqMsgId11", 6, 3), N("m_SlotOffset11", 12, 11), S(2),
        N("m_ReqMsgId12", 6, 5), N("m_SlotOffset12", 12, 2000), S(2), N("m_Dest1", 30, 366999713),
        N("m_ReqMsgId21", 6, 24), N("m_SlotOffset21", 12, 4095), S(2)};
    // The zero-width field adds no bits, 38 + 2 + 30 + 12 + 10 + 4 = 96, yet requires that station
    // B reads 0.
    QTest::newRow("msg16-one-station-96-bits") << header(16, 0, 2053501) + Fixture{
        S(2), N("m_AssignDestA", 30, 224251000), N("m_AssignOffsetA", 12, 200), N("m_AssignIncA", 10, 0), S(4),
        N("m_AssignDestB", 0, 0)};
    QTest::newRow("msg16-two-stations-144-bits") << header(16, 0, 557529062) + Fixture{
        S(2), N("m_AssignDestA", 30, 1004186646), N("m_AssignOffsetA", 12, 3467), N("m_AssignIncA", 10, 718),
        N("m_AssignDestB", 30, 591820799), N("m_AssignOffsetB", 12, 3630), N("m_AssignIncB", 10, 466)};
    QTest::newRow("msg18-class-b-position") << header(18, 1, 338085238) + Fixture{
        S(8), N("m_Sog", 10, 17), N("m_PosAccuracy", 1, 1), N("m_Longitude", 28, -73677745),
        N("m_Latitude", 27, 27519672), N("m_Cog", 12, 1234), N("m_Heading", 9, 511), N("m_TimeStamp", 6, 20), S(2),
        N("m_CsUnit", 1, 1), N("m_DisplayFlag", 1, 0), N("m_DscFlag", 1, 1), N("m_BandFlag", 1, 1),
        N("m_Msg22Flag", 1, 1), N("m_AssignedMode", 1, 0), N("m_Raim", 1, 1), N("m_CommStateFlag", 1, 1),
        N("m_RadioStatus", 19, 393216)};
    QTest::newRow("msg19-class-b-extended") << header(19, 0, 366943250) + Fixture{
        S(8), N("m_Sog", 10, 1), N("m_PosAccuracy", 1, 0), N("m_Longitude", 28, -52826080),
        N("m_Latitude", 27, 18424940), N("m_Cog", 12, 378), N("m_Heading", 9, 123), N("m_TimeStamp", 6, 52), S(4),
        T("m_ShipName", 120, "HAWK"), N("m_ShipType", 8, 31), N("m_Dimension", 30, dim), N("m_EpfdType", 4, 1),
        N("m_Raim", 1, 0), N("m_DisplayFlag", 1, 1), N("m_AssignedMode", 1, 1), S(4)};
    QTest::newRow("msg20-four-reservations") << header(20, 3, 3669985) + Fixture{
        S(2), N("m_DlmOffset0", 12, 49), N("m_DlmSlots0", 4, 5), N("m_DlmTimeout0", 3, 7),
        N("m_DlmIncrement0", 11, 225), N("m_DlmOffset1", 12, 4095), N("m_DlmSlots1", 4, 1), N("m_DlmTimeout1", 3, 0),
        N("m_DlmIncrement1", 11, 2047), N("m_DlmOffset2", 12, 1), N("m_DlmSlots2", 4, 15), N("m_DlmTimeout2", 3, 3),
        N("m_DlmIncrement2", 11, 1), N("m_DlmOffset3", 12, 2), N("m_DlmSlots3", 4, 2), N("m_DlmTimeout3", 3, 2),
        N("m_DlmIncrement3", 11, 2)};
    QTest::newRow("msg21-aton-no-extension") << header(21, 0, 992351234) + Fixture{
        N("m_AtoNType", 5, 30), T("m_AtoNName", 120, "NORTH PIER LIGHT"), N("m_PosAccuracy", 1, 1),
        N("m_Longitude", 28, -73823231), N("m_Latitude", 27, 29489191), N("m_Dimension", 30, 0),
        N("m_EpfdType", 4, 7), N("m_TimeStamp", 6, 60), N("m_OffPosition", 1, 1), N("m_AtoNStatus", 8, 0x81),
        N("m_Raim", 1, 0), N("m_VirtualAtoN", 1, 1), N("m_AssignedMode", 1, 0), S(1)};
    // The first 20 characters go into the fixed name field and are not checked there. The 21st
    // stands in the extension after the body, and the record must hold the two joined. Its 6 bits
    // and 2 spare ones bring 272 bits to 280, a whole byte.
    QTest::newRow("msg21-aton-name-extension") << header(21, 0, 316011284) + Fixture{
        N("m_AtoNType", 5, 30), T("", 120, "EC WATER QUALITY BUO"), N("m_PosAccuracy", 1, 1),
        N("m_Longitude", 28, -73823231), N("m_Latitude", 27, 29489191), N("m_Dimension", 30, 0),
        N("m_EpfdType", 4, 1), N("m_TimeStamp", 6, 25), N("m_OffPosition", 1, 0), N("m_AtoNStatus", 8, 0),
        N("m_Raim", 1, 0), N("m_VirtualAtoN", 1, 0), N("m_AssignedMode", 1, 0), S(1),
        T("m_AtoNName", 6, "Y", "EC WATER QUALITY BUOY"), S(2)};
    QTest::newRow("msg22-broadcast-area") << header(22, 0, 3160037) + Fixture{
        S(2), N("m_ChannelA", 12, 2087), N("m_ChannelB", 12, 2088), N("m_TxRxMode", 4, 1), N("m_Power", 1, 1),
        N("m_NeLon", 18, -75273), N("m_NeLat", 17, 29400), N("m_SwLon", 18, -75740), N("m_SwLat", 17, -29100),
        N("m_Addressed", 1, 0), N("m_BandwidthA", 1, 1), N("m_BandwidthB", 1, 0), N("m_ZoneSize", 3, 5), S(23)};
    // Same length as the broadcast form: the 35 bits of each corner, 18 + 17, hold a 30-bit
    // station number and 5 spare bits instead. The flag that tells the two forms apart comes after
    // them.
    QTest::newRow("msg22-addressed-stations") << header(22, 0, 3160037) + Fixture{
        S(2), N("m_ChannelA", 12, 2087), N("m_ChannelB", 12, 2088), N("m_TxRxMode", 4, 0), N("m_Power", 1, 0),
        N("m_AddrDest1", 30, 366999712), S(5), N("m_AddrDest2", 30, 1073741823), S(5), N("m_Addressed", 1, 1),
        N("m_BandwidthA", 1, 0), N("m_BandwidthB", 1, 1), N("m_ZoneSize", 3, 4), S(23)};
    QTest::newRow("msg23-group-assignment") << header(23, 0, 2268120) + Fixture{
        S(2), N("m_NeLon", 18, -83292), N("m_NeLat", 17, -57897), N("m_SwLon", 18, -4724), N("m_SwLat", 17, 41564),
        N("m_StationType", 4, 6), N("m_ShipType", 8, 127), S(22), N("m_TxRxMode", 2, 1),
        N("m_ReportInterval", 4, 7), N("m_QuietTime", 4, 11), S(6)};
    QTest::newRow("msg24-part-a") << header(24, 0, 271041815) + Fixture{
        N("m_PartNo", 2, 0), T("m_ShipName", 120, "PROGUY")};
    QTest::newRow("msg24-part-b") << header(24, 0, 271041815) + Fixture{
        N("m_PartNo", 2, 1), N("m_ShipType", 8, 60), T("m_VendorId", 18, "ZRN"), N("m_UnitModel", 4, 5),
        N("m_SerialNo", 20, 53330), T("m_CallSign", 42, "TC6163"), N("m_Dimension", 30, dim), N("m_EpfdType", 4, 1),
        S(2)};
    // The air carries 1/10 minute and the record 1/10000, so the positions come out 1000 times
    // larger, while speed and course are expected just as written.
    QTest::newRow("msg27-long-range") << header(27, 3, 787477898) + Fixture{
        N("m_PosAccuracy", 1, 1), N("m_Raim", 1, 1), N("m_NavStatus", 4, 15),
        N("m_Longitude", 18, -101971, qint64(-101971000)), N("m_Latitude", 17, 7283, qint64(7283000)),
        N("m_Sog", 6, 59), N("m_Cog", 9, 363), N("m_PosLatency", 1, 0), S(1)};
}

// Decodes a payload built with the bit writer from the fields above (not with
// the encoder), checks every field in the record, then encodes the record and
// expects the same bits.
void tst_xAisMsg::fixture()
{
    QFETCH(Fixture, fields);
    const xData_AisMsgCodec built = build(fields);
    const xData_AisMsgPacket packet = packetOf(built);
    xData_AisObject o;
    xAisMsg codec;
    codec.setMsgPacketData(packet);
    codec.setAisObject(&o);
    codec.process(true);
    // Message id and sender are asked of the codec, which reads them from the payload itself; the
    // record's own copy of the id is checked separately below.
    QCOMPARE(int(codec.getMessageId()), int(fields[0].value));
    QCOMPARE(int(codec.repeatIndicator()), int(fields[1].value));
    QCOMPARE(qint64(codec.userId()), fields[2].value);
    QCOMPARE(o.m_MsgId, int(fields[0].value));
    // The header takes the first three places, so the body starts at index 3.
    for (int i = 3; i < fields.size(); ++i) {
        const FixtureField& f = fields[i];
        if (f.name.isEmpty())
            continue;
        // A misspelt key would otherwise get an empty function from the const lookup, and calling
        // that throws; this names the key instead.
        QVERIFY2(recordFields().contains(f.name), qPrintable(f.name));
        QVariant expect = f.expect;
        if (!expect.isValid())
            expect = f.text.isNull() ? QVariant(f.value) : QVariant(textPadded(f.text, f.bits));
        QCOMPARE(recordFields()[f.name](o), expect);
    }
    // Done after the field checks because reencode() writes header values into the record. The
    // comparison includes length and spare bits, not just the named fields.
    const xData_AisMsgCodec encoded = reencode(o, packet);
    QCOMPARE(bitsOf(encoded), bitsOf(built));
}

// These bodies are shorter or longer than what the encoder writes, so they are decoded but not
// encoded back.
void tst_xAisMsg::partOfBody_data()
{
    QTest::addColumn<Fixture>("fields");
    QTest::addColumn<Setup>("before"); // the record's values before the message
    const qint64 dim = (5 << 21) | (12 << 12) | (3 << 6) | 5;
    const qint64 eta = (4 << 16) | (15 << 11) | (20 << 6);
    // Message 5 of 420 bits, as some units send it: the destination's last
    // character and the DTE flag are missing; the flag reads 0.
    QTest::newRow("msg5-420-bits") << header(5, 0, 367309440)
                                          + Fixture{N("m_AisVersion", 2, 1),
                                                    N("m_ImoNumber", 30, 7729526),
                                                    T("m_CallSign", 42, "WDD9287"),
                                                    T("m_ShipName", 120, "SEA HAWK"),
                                                    N("m_ShipType", 8, 32),
                                                    N("m_Dimension", 30, dim),
                                                    N("m_EpfdType", 4, 1),
                                                    N("m_Eta", 20, eta),
                                                    N("m_Draught", 8, 48),
                                                    T("m_Destination", 114, "TACOMA, WA"),
                                                    S(4),
                                                    N("m_Dte", 0, 0)}
                                   << Setup([](xData_AisObject& o) { o.m_Dte = 1; });
    // One acknowledgement of four: the others read 0.
    QTest::newRow("msg7-72-bits") << header(7, 0, 2655651) + Fixture{S(2),
                                                                     N("m_Dest0", 30, 265538450),
                                                                     N("m_DestSeq0", 2, 1),
                                                                     N("m_Dest1", 0, 0),
                                                                     N("m_DestSeq1", 0, 0),
                                                                     N("m_Dest3", 0, 0)}
                                  << Setup([](xData_AisObject& o) {
                                         // Leftovers of an earlier message. If the decoder skipped
                                         // a missing field instead of clearing it, 5, 2 or 7 would
                                         // show up where the row expects 0.
                                         o.m_Dest[1].m_MMSI = 5;
                                         o.m_Dest[1].m_SeqNo = 2;
                                         o.m_Dest[3].m_MMSI = 7;
                                     });
    // Bits past the body are not read.
    QTest::newRow("msg1-with-bits-past-its-body") << header(1, 0, 366053209)
                                                         + Fixture{N("m_NavStatus", 4, 3),
                                                                   N("m_Rot", 8, -3),
                                                                   N("m_Sog", 10, 123),
                                                                   N("m_PosAccuracy", 1, 1),
                                                                   N("m_Longitude", 28, -73404971),
                                                                   N("m_Latitude", 27, 22681271),
                                                                   N("m_Cog", 12, 2193),
                                                                   N("m_Heading", 9, 1),
                                                                   N("m_TimeStamp", 6, 59),
                                                                   N("m_Manoeuvre", 2, 1),
                                                                   S(3),
                                                                   N("m_Raim", 1, 1),
                                                                   N("m_RadioStatus", 19, 2281),
                                                                   N("", 8, 0xFF)}
                                                  << Setup([](xData_AisObject&) {});
    // The six extra bits are all ones. A radio status taken from the end of the message instead of
    // its fixed place would be shifted by them and no longer read 393216.
    QTest::newRow("msg18-with-bits-past-its-body") << header(18, 0, 338085238)
                                                          + Fixture{S(8),
                                                                    N("m_Sog", 10, 17),
                                                                    N("m_PosAccuracy", 1, 1),
                                                                    N("m_Longitude", 28, -73677745),
                                                                    N("m_Latitude", 27, -27519672),
                                                                    N("m_Cog", 12, 1234),
                                                                    N("m_Heading", 9, 511),
                                                                    N("m_TimeStamp", 6, 20),
                                                                    S(2),
                                                                    N("m_CsUnit", 1, 1),
                                                                    N("m_DisplayFlag", 1, 0),
                                                                    N("m_DscFlag", 1, 1),
                                                                    N("m_BandFlag", 1, 1),
                                                                    N("m_Msg22Flag", 1, 1),
                                                                    N("m_AssignedMode", 1, 0),
                                                                    N("m_Raim", 1, 1),
                                                                    N("m_CommStateFlag", 1, 1),
                                                                    N("m_RadioStatus", 19, 393216),
                                                                    N("", 6, 0x3F)}
                                                   << Setup([](xData_AisObject&) {});
}

// A message that holds part of its body, or more than it: the fields it
// holds are read, the missing ones read 0, and bits past the body are left.
void tst_xAisMsg::partOfBody()
{
    QFETCH(Fixture, fields);
    QFETCH(Setup, before);
    xData_AisObject o;
    before(o);
    decodeInto(o, packetOf(build(fields)));
    QCOMPARE(int(o.m_MsgId), int(fields[0].value));
    for (int i = 3; i < fields.size(); ++i) {
        const FixtureField& f = fields[i];
        if (f.name.isEmpty())
            continue;
        QVERIFY2(recordFields().contains(f.name), qPrintable(f.name));
        QVariant expect = f.expect;
        if (!expect.isValid())
            expect = f.text.isNull() ? QVariant(f.value) : QVariant(textPadded(f.text, f.bits));
        QCOMPARE(recordFields()[f.name](o), expect);
    }
}

// Expected lengths for records that hold little more than an id, so that each row shows which
// member makes a message grow.
void tst_xAisMsg::encodedLength_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("bits");
    // Makes a setup that sets the id and then runs an optional further step. Both are captured by
    // value because the setup runs later, from the data row. An empty std::function tests as
    // false, which stands for no further step.
    auto id = [](int n, Setup more = {}) {
        return Setup([n, more](xData_AisObject& o) {
            o.m_MsgId = n;
            if (more)
                more(o);
        });
    };
    QTest::newRow("msg1") << id(1) << 168;
    QTest::newRow("msg4") << id(4) << 168;
    QTest::newRow("msg5") << id(5) << 424;
    QTest::newRow("msg6-3-bytes") << id(6, [](xData_AisObject& o) { o.m_AppData = "abc"; }) << 112;
    QTest::newRow("msg7-always-four") << id(7) << 168;
    QTest::newRow("msg8-2-bytes") << id(8, [](xData_AisObject& o) { o.m_AppData = "ab"; }) << 72;
    QTest::newRow("msg9") << id(9) << 168;
    QTest::newRow("msg10") << id(10) << 72;
    QTest::newRow("msg12-5-chars") << id(12, [](xData_AisObject& o) { o.m_SafetyText = "HELLO"; }) << 102;
    // The 200 characters are cut to 156, so the length is 72 + 936 = 1008 bits.
    QTest::newRow("msg12-cut-at-156-chars") << id(12, [](xData_AisObject& o) { o.m_SafetyText = std::string(200, 'A'); })
                                            << 72 + 156 * 6;
    QTest::newRow("msg14-empty-text") << id(14) << 40;
    QTest::newRow("msg15-one-request") << id(15) << 88;
    QTest::newRow("msg15-second-request") << id(15, [](xData_AisObject& o) { o.m_ReqMsgId12 = 5; }) << 110;
    // A second station alone brings the longest form, even with no second request for the first
    // station: the room for that request is still written.
    QTest::newRow("msg15-second-station") << id(15, [](xData_AisObject& o) { o.m_Dest[1].m_MMSI = 1; }) << 160;
    QTest::newRow("msg16-no-destination-b") << id(16) << 96;
    QTest::newRow("msg16-destination-b") << id(16, [](xData_AisObject& o) { o.m_AssignDestB = 1; }) << 144;
    QTest::newRow("msg17-header-only") << id(17) << 38;
    QTest::newRow("msg18") << id(18) << 168;
    QTest::newRow("msg19") << id(19) << 312;
    QTest::newRow("msg20-always-four") << id(20) << 160;
    QTest::newRow("msg21-no-extension") << id(21, [](xData_AisObject& o) { o.m_AtoNName = "LIGHT"; }) << 272;
    // One character past the 20 of the name field: 272 + 6 = 278 bits, filled up to the next whole
    // byte, 280.
    QTest::newRow("msg21-extension-to-byte") << id(21, [](xData_AisObject& o) { o.m_AtoNName = std::string(21, 'A'); })
                                             << 280;
    // Of the 20 characters past the name field 14 are written: 272 + 84 = 356, filled up to 360. A
    // name thus goes out with at most 34 characters.
    QTest::newRow("msg21-longest-extension") << id(21, [](xData_AisObject& o) { o.m_AtoNName = std::string(40, 'A'); })
                                             << 360;
    QTest::newRow("msg22-broadcast") << id(22) << 168;
    QTest::newRow("msg22-addressed") << id(22, [](xData_AisObject& o) { o.m_Addressed = 1; }) << 168;
    QTest::newRow("msg23") << id(23) << 160;
    QTest::newRow("msg24-part-a") << id(24, [](xData_AisObject& o) { o.m_PartNo = 0; }) << 160;
    QTest::newRow("msg24-part-b") << id(24, [](xData_AisObject& o) { o.m_PartNo = 1; }) << 168;
    // A part number without a layout leaves just the header and the two bits of the number, 38 +
    // 2.
    QTest::newRow("msg24-part-2") << id(24, [](xData_AisObject& o) { o.m_PartNo = 2; }) << 40;
    QTest::newRow("msg25-header-only") << id(25) << 38;
    QTest::newRow("msg26-header-only") << id(26) << 38;
    QTest::newRow("msg27") << id(27) << 96;
    QTest::newRow("msg0-header-only") << id(0) << 38;
    QTest::newRow("msg30-header-only") << id(30) << 38;
}

// No packet is set: encoding needs nothing but the record.
void tst_xAisMsg::encodedLength()
{
    QFETCH(Setup, setup);
    QFETCH(int, bits);
    xData_AisObject o;
    setup(o);
    xAisMsg codec;
    codec.setAisObject(&o);
    codec.encode();
    QCOMPARE(int(codec.getAisMsgCodec().getBitLen()), bits);
}

void tst_xAisMsg::encodedFields()
{
    // A message 18 from a record at its reset values carries the not-available values.
    xData_AisObject o;
    o.m_MsgId = 18;
    o.m_MMSI = 271041815;
    xAisMsg codec;
    codec.setAisObject(&o);
    codec.encode();
    xData_AisMsgCodec w = codec.getAisMsgCodec();
    // Serves as a plain bit reader. The payload has to be turned into binary before a read, and
    // m_BitPos then picks the bit; each read moves it on by its width.
    xAisMsg_MsgBase r;
    r.setEncapData(packetOf(w).m_EncapData, packetOf(w).m_FillBits);
    r.convertToBinData();
    // Behind the header and 8 spare bits, at the speed. The read of 10 bits ends at 56, one step
    // skips the accuracy bit, and longitude follows at 57. The second argument asks for a signed
    // value.
    r.m_BitPos = 38 + 8;
    QCOMPARE(r.getFieldData(10, false), 1023);
    r.m_BitPos += 1;
    QCOMPARE(r.getFieldData(28, true), 108600000);
    QCOMPARE(r.getFieldData(27, true), 54600000);
    QCOMPARE(r.getFieldData(12, false), 3600);
    QCOMPARE(r.getFieldData(9, false), 511);

    // Message 24 part A: three letters, then seventeen '@'.
    xData_AisObject a;
    a.m_MsgId = 24;
    a.m_ShipName = "ABC";
    // The same codec is used for a second record, so encoding has to start a new message and not
    // add to the last one.
    codec.setAisObject(&a);
    codec.encode();
    w = codec.getAisMsgCodec();
    r.setEncapData(packetOf(w).m_EncapData, packetOf(w).m_FillBits);
    r.convertToBinData();
    // Skips the 38 header bits and the 2 of the part number, where the name begins.
    r.m_BitPos = 40;
    QCOMPARE(QString::fromStdString(r.getStringData(120)), "ABC" + QString(17, '@'));

    // Message 27 writes 1/10 minute: 1000 in the record is 1 on the air.
    xData_AisObject l;
    l.m_MsgId = 27;
    l.m_Longitude = 1000;
    l.m_Latitude = -2000;
    codec.setAisObject(&l);
    codec.encode();
    w = codec.getAisMsgCodec();
    r.setEncapData(packetOf(w).m_EncapData, packetOf(w).m_FillBits);
    r.convertToBinData();
    // Skips the header, accuracy, integrity flag and 4 bits of status: 38 + 1 + 1 + 4.
    r.m_BitPos = 44;
    QCOMPARE(r.getFieldData(18, true), 1);
    QCOMPARE(r.getFieldData(17, true), -2);

    // Without a record nothing is written.
    xAisMsg empty;
    empty.encode();
    QCOMPARE(int(empty.getAisMsgCodec().getBitLen()), 0);
}

// The packet list of a record is shared by several consumers that may decode the same packet, so a
// packet is told from others by its index and not by its payload.
void tst_xAisMsg::processAppendsEachPacketOnce()
{
    xData_AisDataBase::reset();
    const xData_AisMsgPacket p = packetOf("15M67FC000G?ufbE`FepT@3n00Sa");
    xAisMsg first;
    first.setMsgPacketData(p);
    // The sender can be read before anything is decoded, and that is what finds the record to
    // decode into.
    const auto record = xData_AisDataBase::getObject(first.userId());
    // Held to the end of the test, while codecs write through plain pointers into a record that
    // belongs to the shared database.
    xData_AisDataBase::Lock lock;
    first.setAisObject(record.get());
    first.process(true);
    QCOMPARE(record->m_MMSI, 366053209u);
    QCOMPARE(int(record->m_NavStatus), 3);
    QCOMPARE(record->m_Longitude, -73404971);
    QCOMPARE(record->m_Latitude, 22681271);
    QCOMPARE(int(record->m_Cog), 2193);
    QCOMPARE(int(record->m_Heading), 1);
    QCOMPARE(int(record->m_TimeStamp), 59);
    QCOMPARE(record->m_RadioStatus, 2281u);
    QCOMPARE(int(record->m_Category), int(xData_AisObject::ClassA));
    QCOMPARE(record->m_MsgList.size(), size_t(1));
    // Ties the list entry to the very packet passed in, not merely to an equal payload.
    QCOMPARE(record->m_MsgList.back().m_MsgIndex, p.m_MsgIndex);

    // Another consumer decoding the same packet right after: not appended again.
    xAisMsg second;
    second.setMsgPacketData(p);
    second.setAisObject(record.get());
    second.process(true);
    QCOMPARE(record->m_MsgList.size(), size_t(1));

    // A packet without channel is decoded but not appended.
    xAisMsg third;
    // The payload is the same but the packet is new, so it is the channel that keeps the list at
    // one entry, not the check for repeats.
    third.setMsgPacketData(packetOf("15M67FC000G?ufbE`FepT@3n00Sa", 0, char(xData_AisMsgPacket::defChannel)));
    third.setAisObject(record.get());
    third.process(true);
    QCOMPARE(record->m_MsgList.size(), size_t(1));
}

void tst_xAisMsg::codecsOnSeveralThreadsAppendEachPacket()
{
    // The router, the target model and the tools each decode on a thread of
    // their own, while every codec shares the index of the last appended packet.
    constexpr int threadCount = 4;
    constexpr int packetsPerThread = 200;
    // Sized before the threads start, as they hold references to its elements and growing the
    // vector would move them.
    std::vector<xData_AisObject> records(threadCount);
    std::vector<std::thread> threads;
    for (xData_AisObject& record : records)
        threads.emplace_back([&record] {
            xAisMsg codec;
            codec.setAisObject(&record);
            for (int i = 0; i < packetsPerThread; ++i) {
                // A new packet in each round. Reusing one would count as a repeat and leave the
                // list with a single entry.
                codec.setMsgPacketData(packetOf("15M67FC000G?ufbE`FepT@3n00Sa"));
                codec.process(true);
            }
        });
    // The checks wait for this: Qt Test's macros belong in the thread that runs the test, and the
    // records are then no longer written to.
    for (std::thread& t : threads)
        t.join();
    for (const xData_AisObject& record : records) {
        // Every packet was new, so every one was appended: the list holds the newest.
        QCOMPARE(record.m_MsgList.size(), xData_AisObject::MaxMsgList);
        // Strictly rising indexes show that no packet was listed twice or out of order. The step
        // need not be 1, since the other threads make packets at the same time.
        for (size_t i = 1; i < record.m_MsgList.size(); ++i)
            QVERIFY(record.m_MsgList[i - 1].m_MsgIndex < record.m_MsgList[i].m_MsgIndex);
    }
}

// With false, process() reads the header for the caller but writes nothing to the record, neither
// fields nor packet list.
void tst_xAisMsg::headerOnlyWithoutEnable()
{
    xData_AisObject o;
    xAisMsg codec;
    codec.setMsgPacketData(packetOf("15M67FC000G?ufbE`FepT@3n00Sa"));
    codec.setAisObject(&o);
    codec.process(false);
    QCOMPARE(codec.userId(), 366053209u);
    QCOMPARE(int(codec.getMessageId()), 1);
    QCOMPARE(o.m_MsgId, 0);
    // The latitude a fresh record starts with, 91 degrees, which means "not available".
    QCOMPARE(o.m_Latitude, 54600000);
    QVERIFY(o.m_MsgList.empty());

    // An empty payload leaves the codec as it was.
    codec.setMsgPacketData(packetOf(""));
    QCOMPARE(codec.userId(), 366053209u);
    QCOMPARE(codec.m_EncapData, std::string("15M67FC000G?ufbE`FepT@3n00Sa"));

    // A new payload is read anew when its id is asked for first.
    codec.setMsgPacketData(packetOf("B3KLehP0B@LTN6`Vl;rrBE063P06"));
    // No process() call stands between the two, so the id has to come from the new payload: 'B' is
    // code 66, less 48 that is 18. A remembered id would still be 1.
    QCOMPARE(int(codec.getMessageId()), 18);
}

// The lower way into the codec: set payload and fill bits, convert, attach a record, decode.
// Conversion must come before decoding, as decode() works on the binary data.
void tst_xAisMsg::decodeWithoutProcess()
{
    // The AIS message text decodes a typed payload this way.
    xData_AisObject o;
    xAisMsg codec;
    codec.setEncapData("55NBjP01mtGIL@CW;SM<D60P5Ld000000000000P0`<3557l0<50@kk@K5h@00000000000", 2);
    codec.convertToBinData();
    codec.setAisObject(&o);
    codec.decode();
    QCOMPARE(o.m_MsgId, 5);
    QCOMPARE(trimmedText(QString::fromStdString(o.m_ShipName)), QString("SEA HAWK"));
    QVERIFY(o.m_ShipName.size() == 20); // '@' padding kept
    QCOMPARE(trimmedText(QString::fromStdString(o.m_CallSign)), QString("WDD9287"));
    QCOMPARE(trimmedText(QString::fromStdString(o.m_Destination)), QString("TACOMA,WA"));
    QVERIFY(o.m_MsgList.empty()); // no packet was set

    // The switch given to process() stays in force: the later decode() calls of this codec leave
    // their record alone, which the reset values at the end show. A codec that has to decode again
    // needs process(true) or a new codec.
    codec.process(false);
    xData_AisObject later;
    codec.setAisObject(&later);
    codec.setEncapData("15M67FC000G?ufbE`FepT@3n00Sa", 0);
    codec.convertToBinData();
    codec.decode();
    QCOMPARE(later.m_MsgId, 0);
    QCOMPARE(later.m_Latitude, 54600000);
}

// The numbers are the category values: 0 class A, 1 class B, 2 base station, 3 aid to navigation,
// 4 other. A payload's first character gives its message id, its code less 48: ';' is 59 - 48 = 11
// and 'H' is 72 - 48 = 24.
void tst_xAisMsg::category_data()
{
    QTest::addColumn<QStringList>("payloads");
    QTest::addColumn<int>("category");
    QTest::newRow("new-record-other") << QStringList{} << 4;
    QTest::newRow("msg1-class-a") << QStringList{"15M67FC000G?ufbE`FepT@3n00Sa"} << 0;
    QTest::newRow("msg18-class-b") << QStringList{"B3KLehP0B@LTN6`Vl;rrBE063P06"} << 1;
    QTest::newRow("msg4-base-station") << QStringList{"403OviQuMGCqWrRO9>E6fE700@GO"} << 2;
    QTest::newRow("msg3-class-a") << QStringList{"35MC>W@01EIAn5VA4l`N2;>0015@"} << 0;
    QTest::newRow("msg5-class-a")
        << QStringList{"55NBjP01mtGIL@CW;SM<D60P5Ld000000000000P0`<3557l0<50@kk@K5h@00000000000"} << 0;
    QTest::newRow("msg11-base-station") << QStringList{";8IVO`1ua>09pqGjTp?hsa100000"} << 2;
    QTest::newRow("msg19-class-b") << QStringList{"C5MtL4eP0FK?P@4I96hG`urH@2fF0000000000000000?P000020"} << 1;
    QTest::newRow("msg21-aton") << QStringList{"E4eGk5?2Qh;Pb2a@8bPV4b<h1:WsVHh1>3t4p00000dP0V@"} << 3;
    QTest::newRow("msg24-class-b") << QStringList{"H5NCRS0L4DhHu8<D00000000000"} << 1;
    // Some messages say nothing about the kind of sender, so they must not take away a category
    // learnt before. Such rows first set a category other than the initial 4, or a lost one could
    // go unseen.
    QTest::newRow("class-a-stays-after-msg9-sar") << QStringList{"15M67FC000G?ufbE`FepT@3n00Sa", "90003uhWAcIJe8B;5>rk1D@200Sk"}
                                                   << 0;
    QTest::newRow("class-a-stays-after-msg8") << QStringList{"15M67FC000G?ufbE`FepT@3n00Sa", "85Mwp`1Kf3aCnsNvBWLi=wQuNhA5"}
                                               << 0;
    QTest::newRow("class-b-stays-after-msg14") << QStringList{"B3KLehP0B@LTN6`Vl;rrBE063P06", ">5?Per18=HB1U:1@E=B0m<L"}
                                                << 1;
    // The leading '0' and 'L' make ids 0 and 28, outside the range 1 to 27.
    QTest::newRow("msg0-and-28-change-nothing") << QStringList{"B3KLehP0B@LTN6`Vl;rrBE063P06", "05M67FC000G?ufbE`FepT@3n00Sa",
                                                               "L5M67FC000G?ufbE`FepT@3n00Sa"}
                                                 << 1;
}

void tst_xAisMsg::category()
{
    QFETCH(QStringList, payloads);
    QFETCH(int, category);
    xData_AisObject o;
    // One record takes the payloads in order, so the result depends on what came before.
    for (const QString& p : payloads)
        decodeInto(o, packetOf(p.toLatin1().constData()));
    QCOMPARE(int(o.m_Category), category);
}

void tst_xAisMsg::bodySpecialCases()
{
    // Message 16 of 96 bits: A fields only.
    Fixture f16 = header(16, 0, 1) + Fixture{S(2), N("", 30, 224251000), N("", 12, 200), N("", 10, 3), S(4)};
    xData_AisObject o16;
    // A mark that must be cleared: a message without station B resets the one from an earlier
    // message.
    o16.m_AssignDestB = 77;
    decodeInto(o16, packetOf(build(f16)));
    QCOMPARE(o16.m_AssignDestA, 224251000u);
    QCOMPARE(int(o16.m_AssignIncA), 3);
    QCOMPARE(o16.m_AssignDestB, 0u);

    // Message 18: the radio status is its last 19 bits.
    Fixture f18 = header(18, 0, 1) + Fixture{S(8), N("", 10, 0), N("", 1, 0), N("", 28, 0), N("", 27, 0),
                                             N("", 12, 0), N("", 9, 0), N("", 6, 0), S(2), N("", 7, 0),
                                             N("", 1, 1), N("", 19, 0x5A5A5)};
    xData_AisObject o18;
    decodeInto(o18, packetOf(build(f18)));
    QCOMPARE(o18.m_RadioStatus, 0x5A5A5u);
    QCOMPARE(int(o18.m_CommStateFlag), 1);

    // Message 24 part A, then part B: one record holds both.
    xData_AisObject o24;
    decodeInto(o24, packetOf(build(header(24, 0, 9) + Fixture{N("", 2, 0), T("", 120, "PROGUY")})));
    decodeInto(o24, packetOf(build(header(24, 0, 9) + Fixture{N("", 2, 1), N("", 8, 37), T("", 18, "ZRN"),
                                                              N("", 4, 1), N("", 20, 2), T("", 42, "CALL"),
                                                              N("", 30, 1234), N("", 4, 1), S(2)})));
    QCOMPARE(trimmedText(QString::fromStdString(o24.m_ShipName)), QString("PROGUY"));
    QCOMPARE(int(o24.m_ShipType), 37);
    QCOMPARE(o24.m_VendorId, std::string("ZRN"));
    QCOMPARE(trimmedText(QString::fromStdString(o24.m_CallSign)), QString("CALL"));
    QCOMPARE(o24.m_Dimension, 1234u);
    // Neither part carries a position, so the latitude must still be at its starting value.
    QCOMPARE(o24.m_Latitude, 54600000);

    // Message 26: the communication state is the last 20 bits, the data the whole bytes before.
    Fixture f26 = header(26, 0, 5) + Fixture{N("", 1, 0), N("", 1, 0), N("", 8, 0xC3), N("", 8, 0x3C), N("", 5, 0),
                                             N("", 1, 1), N("", 19, 0x12345)};
    xData_AisObject o26;
    decodeInto(o26, packetOf(build(f26)));
    QCOMPARE(QByteArray::fromStdString(o26.m_AppData).toHex(), QByteArray("c33c"));
    QCOMPARE(int(o26.m_CommStateFlag), 1);
    QCOMPARE(o26.m_RadioStatus, 0x12345u);

    // Message 25, addressed and structured.
    Fixture f25 = header(25, 0, 5) + Fixture{N("", 1, 1), N("", 1, 1), N("", 30, 649766393), S(2), N("", 10, 882),
                                             N("", 6, 52), N("", 8, 0x9D)};
    xData_AisObject o25;
    decodeInto(o25, packetOf(build(f25)));
    QCOMPARE(o25.m_DestId, 649766393u);
    QCOMPARE(int(o25.m_Dac), 882);
    QCOMPARE(int(o25.m_Fi), 52);
    QCOMPARE(QByteArray::fromStdString(o25.m_AppData).toHex(), QByteArray("9d"));

    // Message 20 with one reservation: the others keep what the record had.
    xData_AisObject o20;
    // The opposite of messages 7 and 16, where missing stations are cleared: reservations that
    // were not sent keep their old values.
    o20.m_DlmOffset[1] = 9;
    decodeInto(o20, packetOf(build(header(20, 0, 5) + Fixture{S(2), N("", 12, 49), N("", 4, 5), N("", 3, 7),
                                                              N("", 11, 225), S(2)})));
    QCOMPARE(int(o20.m_DlmOffset[0]), 49);
    QCOMPARE(int(o20.m_DlmIncrement[0]), 225);
    QCOMPARE(int(o20.m_DlmOffset[1]), 9);

    // Message 22 addressed: the stations are rebuilt from the corner bits.
    xData_AisObject o22;
    // Read as corners, the first 18 bits of a station number fall into the longitude and its last
    // 12 into the top of the 17-bit latitude. The two pieces have to be joined again without sign
    // extension getting in.
    decodeInto(o22, packetOf(build(header(22, 0, 5) + Fixture{S(2), N("", 12, 2087), N("", 12, 2088), N("", 4, 0),
                                                              N("", 1, 0), N("", 30, 366999712), S(5),
                                                              N("", 30, 211000001), S(5), N("", 1, 1),
                                                              N("", 1, 0), N("", 1, 0), N("", 3, 4), S(23)})));
    QCOMPARE(o22.m_AddrDest1, 366999712u);
    QCOMPARE(o22.m_AddrDest2, 211000001u);
}

void tst_xAisMsg::shortMessageRefused_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("refused");
    // The fewest bits each message is sent with; one bit less would read the
    // missing fields as 0.
    const int least[] = {0,  168, 168, 168, 168, 420, 88, 72,  56,  168, 72,  168, 72, 72,
                         40, 88,  96,  80,  168, 312, 70, 272, 168, 160, 160, 40,  60, 96};
    for (int id = 1; id < int(std::size(least)); ++id) {
        // Two rows for each id put the limit between two neighbouring lengths, so a bound that is
        // off by one fails one of them.
        QTest::addRow("msg%d-one-bit-short", id) << id << least[id] - 1 << true;
        QTest::addRow("msg%d-exact-least", id) << id << least[id] << false;
    }
}

// A message shorter than its id allows leaves the record and its packet list
// as they were, and is counted; the shortest real one is decoded.
void tst_xAisMsg::shortMessageRefused()
{
    QFETCH(int, id);
    QFETCH(int, bits);
    QFETCH(bool, refused);

    Fixture f = header(id, 0, 244000001);
    // Fills the body with ones in pieces of at most 16 bits, the last one shorter: a message of 88
    // bits has 50 left after the header, written as 16, 16, 16 and 2. Ones rather than zeros make
    // a field that was wrongly read stand out from one that was merely missing.
    for (int left = bits - 38; left > 0; left -= 16)
        f << N("", std::min(left, 16), 0xFFFF & ((1 << std::min(left, 16)) - 1));
    const xData_AisMsgPacket packet = packetOf(build(f));
    // Makes sure that the wrapped packet still has the exact length, since a single bit decides
    // between the two outcomes.
    QCOMPARE(int(packet.m_EncapData.size()) * 6 - packet.m_FillBits, bits);

    xData_AisObject o;
    // Gives the record real values and one list entry first. 48 degrees 07.038 minutes are
    // 2887.038 minutes, 28870380 in units of 1/10000.
    decodeInto(o, packetOf("13`dU0@01sPlfqhKR6s4lUnt0000", 0)); // 48 07.038 N, 11 31.180 E
    QCOMPARE(o.m_Latitude, 28870380);
    // Turns the named fields into one text for comparing whole records. It is sorted because a
    // QHash has no dependable order.
    auto dump = [](const xData_AisObject& r) {
        QStringList out;
        for (auto it = recordFields().begin(); it != recordFields().end(); ++it)
            out << it.key() + "=" + it.value()(r).toString();
        out.sort();
        return out.join(' ');
    };
    const QString before = dump(o);
    const size_t listed = o.getAisMsgList().size();
    // The count is static and runs through the whole process, so the test looks at how far it
    // moves and not at its value.
    const uint64_t counted = xAisMsg::refusedShort();

    xAisMsg codec;
    codec.setMsgPacketData(packet);
    codec.setAisObject(&o);
    QCOMPARE(codec.process(true), !refused);
    // The header is long enough even in a refused message, so the sender can still be asked for.
    QCOMPARE(codec.userId(), 244000001u);
    QCOMPARE(xAisMsg::refusedShort() - counted, uint64_t(refused));
    if (refused) {
        // Refusal has to be decided before the first write; a partly overwritten record would
        // differ here.
        QCOMPARE(dump(o), before);
        QCOMPARE(o.getAisMsgList().size(), listed);
    } else {
        QCOMPARE(int(o.m_MsgId), id);
        QCOMPARE(o.getAisMsgList().size(), listed + 1);
    }
}

void tst_xAisMsg::aton990SubDecoder()
{
    // DAC 990, then 10 bits 0x2AA, function 22, 2 bits, two whole bytes.
    Fixture f6 = header(6, 0, 992351000) + Fixture{N("", 2, 0), N("", 30, 992351001), N("", 1, 0), S(1),
                                                   N("", 10, 990), N("", 6, 1), N("", 10, 0x2AA), N("", 6, 22),
                                                   N("", 2, 2), N("", 6, 0), N("", 8, 0x11), N("", 8, 0x22)};
    xData_AisObject o;
    decodeInto(o, packetOf(build(f6)));
    QCOMPARE(int(o.m_AtoN.m_AppValue), 0x2AA);
    QCOMPARE(int(o.m_AtoN.m_FunctionId), 22);
    QCOMPARE(int(o.m_AtoN.m_Func22Value), 2);
    QCOMPARE(o.m_AtoN.m_Data.size(), size_t(2));

    // Message 8, and message 6 of another DAC, leave the AtoN part alone.
    xData_AisObject other;
    // A mark that both messages would replace by 22 if they were taken for this layout. One has
    // the right DAC but is a message 8; the other is a message 6 with DAC 235.
    other.m_AtoN.m_FunctionId = 9;
    Fixture f8 = header(8, 0, 1) + Fixture{S(2), N("", 10, 990), N("", 6, 1), N("", 10, 1), N("", 6, 22)};
    decodeInto(other, packetOf(build(f8)));
    Fixture f6b = header(6, 0, 1) + Fixture{N("", 2, 0), N("", 30, 1), N("", 1, 0), S(1), N("", 10, 235),
                                            N("", 6, 10), N("", 10, 1), N("", 6, 22)};
    decodeInto(other, packetOf(build(f6b)));
    QCOMPARE(int(other.m_AtoN.m_FunctionId), 9);
}

void tst_xAisMsg::realLogsMatchGpsdecode_data()
{
    // Expected values made once with gpsdecode; see gpsdecode/make-expected.py.
    QTest::addColumn<QString>("log");
    QTest::newRow("all-types") << "all-types.aivdm";
    QTest::newRow("transponder") << "transponder-ais-gnss.log";
    QTest::newRow("classb") << "classb-msg18-24-27.log";
    QTest::newRow("sixbit-text") << "sixbit-text-edge-cases.log";
}

void tst_xAisMsg::realLogsMatchGpsdecode()
{
    QFETCH(QString, log);
    const AisTestLog messages = readAisTestLog(log);
    QVERIFY(messages.opened);
    QFile expected(QStringLiteral(ZARN_TEST_DATA_DIR "/../model/ais/gpsdecode/") + log + ".txt");
    QVERIFY2(expected.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(expected.fileName()));
    const QStringList lines = QString::fromLatin1(expected.readAll()).split('\n', Qt::SkipEmptyParts);
    // Packets and lines are matched by position, so a message lost or gained in assembly has to
    // stop the test here, before unlike pairs are compared.
    QCOMPARE(int(messages.packets.size()), lines.size());

    QStringList mismatches;
    int compared = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList parts = lines[i].split('\t');
        const xData_AisMsgPacket& p = messages.packets[size_t(i)];
        // Each line begins with its payload and fill bits, which proves that line and packet
        // belong together.
        QCOMPARE(parts[0], QString("%1 %2").arg(QString::fromStdString(p.m_EncapData)).arg(p.m_FillBits));
        xData_AisObject o;
        xAisMsg codec;
        codec.setMsgPacketData(p);
        codec.setAisObject(&o);
        codec.process(true);
        // The packet is still run through the codec, but such a line has no fields to compare.
        if (parts[1] == "refused")
            continue;
        for (int k = 1; k < parts.size(); ++k) {
            const QString key = parts[k].section('=', 0, 0);
            // Takes all that follows the first '=', so a text that holds one itself is not cut.
            const QString want = parts[k].section('=', 1);
            QString got;
            if (key == "id")
                got = QString::number(codec.getMessageId());
            else if (key == "repeat")
                got = QString::number(codec.repeatIndicator());
            else if (key == "mmsi")
                got = QString::number(codec.userId());
            else if (recordFields().contains(key)) {
                const QVariant v = recordFields()[key](o);
                // Texts are brought to the other decoder's form, without padding; numbers compare
                // as decimal text.
                got = v.type() == QVariant::String ? gpsdecodeText(v.toString()) : v.toString();
            } else
                got = "<no such field>";
            ++compared;
            if (got != want)
                mismatches << QString("line %1 %2: %3 want %4 got %5").arg(i + 1).arg(parts[0], key, want, got);
        }
    }
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.mid(0, 20).join('\n')));
    // Guards against an expected file that has nothing but refused lines, which would pass without
    // a single comparison.
    QVERIFY(compared > 0);
}

void tst_xAisMsg::realLogsStableThroughEncode_data()
{
    QTest::addColumn<QString>("log");
    QTest::newRow("all-types") << "all-types.aivdm";
    QTest::newRow("transponder") << "transponder-ais-gnss.log";
    QTest::newRow("classb") << "classb-msg18-24-27.log";
}

// Real messages may carry non-zero spare bits, other lengths than the encoder
// writes or values it does not carry (a message 16 station B without MMSI).
// What the encoder wrote must decode to a record that encodes to the same bits
// and decodes to the same record again.
void tst_xAisMsg::realLogsStableThroughEncode()
{
    QFETCH(QString, log);
    const AisTestLog messages = readAisTestLog(log);
    QVERIFY(messages.opened);
    auto dump = [](const xData_AisObject& o) {
        QStringList out;
        for (auto it = recordFields().begin(); it != recordFields().end(); ++it) {
            const QVariant v = it.value()(o);
            // Padding is trimmed off, since a text that came back with other padding is still the
            // same text.
            out << it.key() + "=" + (v.type() == QVariant::String ? trimmedText(v.toString()) : v.toString());
        }
        out.sort();
        return out.join(' ');
    };
    for (const xData_AisMsgPacket& p : messages.packets) {
        xData_AisObject first;
        decodeInto(first, p);
        // Id 0 means that nothing was decoded. Messages 17, 25 and 26 are written as a bare
        // header, as encodedLength_data() shows, and could not be read back. Message 27 falls
        // under the same bound; fixture() covers its round trip.
        if (first.m_MsgId == 0 || first.m_MsgId == 17 || first.m_MsgId >= 25)
            continue;
        // A message 24 part without a layout is written as header and part
        // number only: too short to be read back.
        if (first.m_MsgId == 24 && first.m_PartNo > 1)
            continue;
        // This first encoding brings the message to the encoder's own form. The comparisons start
        // from here, not from the received bits.
        const xData_AisMsgCodec once = reencode(first, p);
        xData_AisObject second;
        decodeInto(second, packetOf(once));
        const xData_AisMsgCodec twice = reencode(second, packetOf(once));
        xData_AisObject third;
        decodeInto(third, packetOf(twice));
        // Naming the payload in the message tells which of the log's packets failed.
        QVERIFY2(bitsOf(twice) == bitsOf(once), p.m_EncapData.c_str());
        QVERIFY2(dump(third) == dump(second), p.m_EncapData.c_str());
    }
}

void tst_xAisMsg::summaryDecode_data()
{
    QTest::addColumn<QString>("log");
    // A cut to 20 characters leaves 120 bits, one to 15 leaves 90, so many bodies end in the
    // middle of a field and both ways of decoding have to treat the rest alike.
    QTest::addColumn<int>("keptChars"); // payload characters kept (0: all); cut payloads end mid-body
    QTest::newRow("all-types") << "all-types.aivdm" << 0;
    QTest::newRow("all-types-cut") << "all-types.aivdm" << 20;
    QTest::newRow("transponder") << "transponder-ais-gnss.log" << 0;
    QTest::newRow("classb") << "classb-msg18-24-27.log" << 0;
    QTest::newRow("classb-cut") << "classb-msg18-24-27.log" << 15;
    QTest::newRow("sixbit-text") << "sixbit-text-edge-cases.log" << 0;
}

void tst_xAisMsg::summaryDecode()
{
    QFETCH(QString, log);
    QFETCH(int, keptChars);
    const AisTestLog messages = readAisTestLog(log);
    QVERIFY(messages.opened);
    // One codec for the whole log, while the full decode gets a new one for each packet. Anything
    // the summary codec carried over from one message to the next would show up as a difference.
    xAisMsg summary;
    summary.setSummaryOnly(true);
    QStringList mismatches;
    for (const xData_AisMsgPacket& packet : messages.packets) {
        // A copy, so that cutting the payload leaves the log's packet whole.
        xData_AisMsgPacket p = packet;
        if (keptChars > 0 && p.m_EncapData.size() > size_t(keptChars))
            p.m_EncapData.resize(size_t(keptChars));
        xData_AisObject whole;
        xAisMsg codec;
        codec.setMsgPacketData(p);
        codec.setAisObject(&whole);
        codec.decode();

        // Members outside the summary hold marks that a summary decode of a
        // plain body leaves alone.
        xData_AisObject o;
        o.m_Heading = 77;
        o.m_RadioStatus = 12345;
        o.m_Raim = 9;
        o.m_Dac = 990;
        summary.setMsgPacketData(p);
        summary.setAisObject(&o);
        summary.decode();
        const uint8_t id = codec.getMessageId();
        QString differs;
        // The members a summary has to fill, compared with those of a full decode of the same
        // payload.
        for (const char* key : {"m_Latitude", "m_Longitude", "m_Sog", "m_Cog", "m_TimeStamp", "m_NavStatus",
                                "m_ImoNumber", "m_ShipName", "m_AtoNName", "m_CallSign", "m_MsgId", "m_Category"})
            if (recordFields()[key](o) != recordFields()[key](whole))
                differs += QString(" %1").arg(key);
        // Fields left out of the summary must still be stepped over: an equal bit position shows
        // that both ways went through the body to the same place.
        if (summary.userId() != codec.userId() || summary.m_BitPos != codec.m_BitPos)
            differs += " header/bit-position";
        // Only for these ids are the marks expected to survive. The other messages are held to the
        // summary members alone and may write more.
        const bool plain = (id >= 1 && id <= 14) || id == 18 || id == 19 || id == 23 || id == 27;
        if (plain && (o.m_Heading != 77 || o.m_RadioStatus != 12345 || o.m_Raim != 9 || o.m_Dac != 990))
            differs += " wrote-outside-summary";
        if (!differs.isEmpty())
            mismatches << QString::fromStdString(p.m_EncapData) + differs;
    }
    // The mismatches are gathered over the whole log and the first 20 shown, so one run gives a
    // picture of the pattern.
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.mid(0, 20).join('\n')));
}

// Runs without an application object, as nothing here needs an event loop or a window system.
QTEST_APPLESS_MAIN(tst_xAisMsg)
#include "tst_xAisMsg.moc"
