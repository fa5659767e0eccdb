/*
 * Turns the composer's rows into finished AIS sentences and refuses input that the message would
 * not carry as shown. compose drives the steps in order: errors checks the texts, the record is
 * filled, payload encodes and armors it, droppedRows decodes that result and compares it with the
 * rows, and only then is it split and wrapped. Reasons come back keyed by row, with separate keys
 * for the identifier and the source MMSI. The functions share no state; the caller's record
 * carries the values into the codec.
 */
#include "xAisMsgCompose.h"

#include "core/xFieldText.h"

#include "ais/xAisMsg.h"
#include "nmea/xNmea0183_ex.h"

#include <iterator>

namespace {

// testRegion picks an entry by its position, so inserting or reordering entries changes which
// region a test number selects. Values are matched to TestRegion's fields by order alone.
constexpr xAisMsgCompose::TestRegion TestRegions[] = {
    {"Region 1", 2084, 2086, 33000000, 6300000, 32400000, 5700000},
    {"Region 2", 2078, 2079, 33000000, 6900000, 32400000, 6300000},
    {"Region 3", 2018, 2019, 32400000, 6000000, 31800000, 5400000},
    {"Region 4", 2080, 2081, 32400000, 6600000, 31800000, 6000000},
    {"Region 5", 2020, 2021, 32400000, 7200000, 31800000, 6600000},
    {"Region 6", 2082, 2083, 31800000, 6300000, 31200000, 5700000},
    {"Region 7", 2022, 2023, 31800000, 6900000, 31200000, 6300000},
    {"Region 8", 2084, 2085, 31200000, 6000000, 30600000, 5400000},
    {"Region 9", 2024, 2025, 31200000, 6600000, 30600000, 6000000},
    {"Region 10", 2026, 2027, 33600000, 6400000, 32900000, 5100000},
    {"Region 11", 2084, 2086, 33000000, 6300000, 31800000, 5700000},
};

} // namespace

bool xAisMsgCompose::isEncoded(int msgId)
{
    return (msgId >= 1 && msgId <= 16) || (msgId >= 18 && msgId <= 24) || msgId == 27;
}

QMap<int, QString> xAisMsgCompose::errors(const Input& in)
{
    QMap<int, QString> out;
    const int count = xAisMsgFields::rowCount(in.msgId, in.partB);
    for (int row = 0; row < count; ++row) {
        // value() yields an empty string past the end of the list, so a list shorter than the row
        // count is judged as having empty rows.
        const QString reason = xAisMsgFields::rowError(in.msgId, in.partB, row, in.values.value(row));
        if (!reason.isEmpty())
            out.insert(row, reason);
    }
    const QString text = xAisMsgFields::rowError(in.msgId, in.partB, xAisMsgFields::TextRow, in.text);
    if (!text.isEmpty())
        out.insert(xAisMsgFields::TextRow, text);
    if (in.sequence < 0 || in.sequence > MaxSequence)
        out.insert(SequenceError,
                   QStringLiteral("The sequential message identifier %1 is not one of 0 to %2").arg(in.sequence).arg(MaxSequence));
    // The map is sorted by key, so -3 puts this reason ahead of the identifier's -1 and the rows'
    // 0 and up.
    if (const QString mmsi = xFieldText::mmsiError(QStringLiteral("Source MMSI"), in.sourceMmsi); !mmsi.isEmpty())
        out.insert(SourceMmsiError, mmsi);
    return out;
}

xAisMsgCompose::Output xAisMsgCompose::compose(const Input& in, xData_AisObject& record)
{
    Output out;
    // Checking first means that input refused here leaves the caller's record untouched.
    out.errors = errors(in);
    if (!out.errors.isEmpty())
        return out;
    record.m_MsgId = in.msgId;
    record.m_RepeatIndicator = 0;
    record.m_MMSI = static_cast<uint32_t>(xFieldText::number(in.sourceMmsi));
    xAisMsgFields::store(in.msgId, in.partB, in.values, in.text, in.positions, record);

    out.payload = payload(record, out.fillBits);
    // A row the message's form leaves out (a second request without its
    // message id, station B without its MMSI, the stations of a broadcast
    // message 22) would show one thing and send another: held, with why,
    // unless it stands for nothing.
    out.errors = droppedRows(in.msgId, in.partB, in.values, out.payload, out.fillBits);
    // The read-back needed the payload; clearing it keeps a refused message from being returned
    // beside its reasons.
    if (!out.errors.isEmpty()) {
        out.payload.clear();
        return out;
    }
    out.payloadLines = splitPayload(out.payload);
    const int total = int(out.payloadLines.size());
    for (int i = 0; i < total; ++i)
        out.sentences << updateVDM(in.formatter, total, i + 1, in.sequence, in.channel, out.payloadLines[i],
                                   fillBitsOf(total, i + 1, out.fillBits));
    return out;
}

// Decodes the payload into a fresh record, shows that record as rows and compares them by index
// with the values entered. An empty payload leaves nothing to read back and gives no reasons.
QMap<int, QString> xAisMsgCompose::droppedRows(int msgId, bool partB, const QStringList& values,
                                               const QString& payload, uint8_t fillBits)
{
    QMap<int, QString> out;
    if (payload.isEmpty())
        return out;
    xData_AisMsgPacket packet;
    packet.m_EncapData = payload.toStdString();
    packet.m_FillBits = fillBits;
    packet.m_Channel = 'A';
    xData_AisObject read;
    xAisMsg codec;
    codec.setMsgPacketData(packet);
    codec.setAisObject(&read);
    codec.process(true);
    // AIS text is padded with '@' up to its field width, so "BUOY@@@" has to compare equal to
    // "BUOY".
    const auto bare = [](QString text) {
        while (text.endsWith(QLatin1Char('@')))
            text.chop(1);
        return text;
    };
    const QList<xAisMsgFields::Row> got = xAisMsgFields::show(msgId, partB, read);
    const QList<xAisRowSpec> rows = xAisMsgFields::rows(msgId, partB);
    for (int row = 0; row < rows.size() && row < got.size(); ++row) {
        const QString shown = values.value(row);
        const QString carried = bare(got[row].value);
        bool a = false;
        bool b = false;
        const bool number = rows[row].field.kind == xAisField::Number;
        // Number rows compare by value, so "05" matches a carried "5", while text that does not
        // parse is reported. Other rows compare as text without their padding. A 25 that reads
        // back as 0 is reported; an entered 0 passes whatever was carried.
        const qlonglong n = shown.toLongLong(&a);
        // A row left at zero or empty stands for nothing, carried or not.
        if (number ? a && (n == 0 || (n == carried.toLongLong(&b) && b)) : (shown.isEmpty() || bare(shown) == carried))
            continue;
        out.insert(row, QStringLiteral("%1: the message as the other rows make it does not carry it "
                                       "(a receiver reads %2)")
                            .arg(QLatin1String(rows[row].name), carried));
    }
    return out;
}

QString xAisMsgCompose::payload(xData_AisObject& record, uint8_t& fillBits)
{
    // Set before the early return, so an id that is not encoded reports 0 fill bits with its empty
    // payload.
    fillBits = 0;
    if (!isEncoded(record.m_MsgId))
        return {};
    xAisMsg codec;
    codec.setAisObject(&record);
    codec.encode();
    const xData_AisMsgCodec bits = codec.getAisMsgCodec();
    // Armoring takes whole bytes, so a partial byte is rounded up: 110 bits become 14 bytes.
    const auto bytes = static_cast<uint16_t>((bits.getBitLen() + 7) / 8);
    return QString::fromStdString(xNmea0183_ex::convertBinToEncap({}, &fillBits, bits.getBinDatAddr(), bytes));
}

// A payload of 168 characters gives parts of 60, 60 and 48; exactly 60 gives one part. The first
// part is added unconditionally, so even an empty payload yields a list of one.
QStringList xAisMsgCompose::splitPayload(const QString& payload)
{
    QStringList parts{payload.left(SentencePayloadChars)};
    for (int from = SentencePayloadChars; from < payload.size(); from += SentencePayloadChars)
        parts << payload.mid(from, SentencePayloadChars);
    return parts;
}

QString xAisMsgCompose::updateVDM(const QString& formatter, int total, int number, int sequence, int channel,
                                  const QString& payloadPart, uint8_t fillBits)
{
    const QString text = QStringLiteral("!AI%1,%2,%3,%4,%5,%6,%7*")
                             .arg(formatter)
                             .arg(total)
                             .arg(number)
                             .arg(sequence)
                             .arg(channel == 0 ? QStringLiteral("A") : QStringLiteral("B"), payloadPart)
                             .arg(fillBits);
    // simplified() strips the line end, which leaves the sentence as a single line of text.
    return QString::fromStdString(xNmea0183_ex::appendChecksum(text.toStdString(), true)).simplified();
}

const QStringList& xAisMsgCompose::testItems()
{
    static const QStringList items{
        QStringLiteral("Replacement or erasure of dated or remote regional operating settings")};
    return items;
}

// Numbers start at 1, so 0 and 12 give no region; the upper bound follows the table's size.
std::optional<xAisMsgCompose::TestRegion> xAisMsgCompose::testRegion(int number)
{
    if (number < 1 || number > int(std::size(TestRegions)))
        return std::nullopt;
    return TestRegions[number - 1];
}

// The list's order is the row order of message 22, and the region's corners are not part of it.
// The zeros for the stations pass droppedRows, which accepts a zero whether it is carried or not.
QStringList xAisMsgCompose::testRegionRows(const TestRegion& region)
{
    // Broadcast: the stations stand for nothing; the zone's 4 is 5 miles.
    return {QString::number(region.channelA), QString::number(region.channelB), QStringLiteral("0"),
            QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("4")};
}
