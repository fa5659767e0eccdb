#include "xAisMsgFields.h"

#include "core/xFieldText.h"

#include <QtGlobal>

#include <algorithm>
#include <iterator>

namespace {

using O = xData_AisObject;
using R = xAisRowSpec;

constexpr R masked(const char* name, xAisField f, uint8_t mask)
{
    return {name, f, mask, R::Field};
}
constexpr R dimA{"Dimension A", num<&O::m_Dimension>(30), 0, R::DimA};
constexpr R dimB{"Dimension B", num<&O::m_Dimension>(30), 0, R::DimB};
constexpr R dimC{"Dimension C", num<&O::m_Dimension>(30), 0, R::DimC};
constexpr R dimD{"Dimension D", num<&O::m_Dimension>(30), 0, R::DimD};

constexpr R PositionReport[] = {
    {"Navigational status", num<&O::m_NavStatus>(4)},
    {"Rate of turn", snum<&O::m_Rot>(8)},
    {"SOG", num<&O::m_Sog>(10)},
    {"Position accuracy", num<&O::m_PosAccuracy>(1)},
    {"COG", num<&O::m_Cog>(12)},
    {"True heading", num<&O::m_Heading>(9)},
    {"Time stamp", num<&O::m_TimeStamp>(6)},
    {"Special manoeuvre indicator", num<&O::m_Manoeuvre>(2)},
    {"RAIM", num<&O::m_Raim>(1)},
    {"Communication state", num<&O::m_RadioStatus>(19)},
}; // 1, 2, 3
constexpr R BaseStation[] = {
    {"UTC year", num<&O::m_UtcYear>(14)},
    {"UTC month", num<&O::m_UtcMonth>(4)},
    {"UTC day", num<&O::m_UtcDay>(5)},
    {"UTC hour", num<&O::m_UtcHour>(5)},
    {"UTC minute", num<&O::m_UtcMinute>(6)},
    {"UTC second", num<&O::m_UtcSecond>(6)},
    {"Position accuracy", num<&O::m_PosAccuracy>(1)},
    {"EPFS", num<&O::m_EpfdType>(4)},
    {"longrange", num<&O::m_LongRangeCtrl>(1)},
    {"RAIM", num<&O::m_Raim>(1)},
    {"Communication state", num<&O::m_RadioStatus>(19)},
}; // 4, 11
constexpr R StaticVoyage[] = {
    {"AIS version indicator", num<&O::m_AisVersion>(2)},
    {"IMO number", num<&O::m_ImoNumber>(30)},
    {"Call sign", text(&O::m_CallSign, 42)},
    {"Name", text(&O::m_ShipName, 120)},
    {"Type of ship and cargo type", num<&O::m_ShipType>(8)},
    dimA,
    dimB,
    dimC,
    dimD,
    {"EPFS", num<&O::m_EpfdType>(4)},
    {"ETA", num<&O::m_Eta>(20)},
    {"Maximum present static draught", num<&O::m_Draught>(8)},
    {"Destination", text(&O::m_Destination, 120)},
    {"DTE", num<&O::m_Dte>(1)},
}; // 5
constexpr R AddressedBinary[] = {
    masked("Sequence Number", num<&O::m_SeqNo>(2), 2),
    {"Destination ID1", num<&O::m_DestId>(30)},
    masked("Retransmit flag", num<&O::m_Retransmit>(1), 1),
    masked("DAC", num<&O::m_Dac>(10), 10),
    masked("Function identifier", num<&O::m_Fi>(6), 6),
    {"Binary data", bytesToEnd(&O::m_AppData)},
}; // 6
constexpr R Acknowledge[] = {
    {"Destination ID1", dest<0>(30)},         {"Sequence number for ID1", destSeq<0>(2)},
    {"Destination ID2", dest<1>(30)},         {"Sequence number for ID2", destSeq<1>(2)},
    {"Destination ID3", dest<2>(30)},         {"Sequence number for ID3", destSeq<2>(2)},
    {"Destination ID4", dest<3>(30)},         {"Sequence number for ID4", destSeq<3>(2)},
}; // 7, 13
constexpr R BroadcastBinary[] = {
    masked("DAC", num<&O::m_Dac>(10), 10),
    masked("Function identifier", num<&O::m_Fi>(6), 6),
    {"Binary data", bytesToEnd(&O::m_AppData)},
}; // 8
constexpr R SarAircraft[] = {
    {"Altitude (GNSS)", num<&O::m_Altitude>(12)},
    {"SOG", num<&O::m_Sog>(10)},
    {"Position accuracy", num<&O::m_PosAccuracy>(1)},
    {"COG", num<&O::m_Cog>(12)},
    {"Time stamp", num<&O::m_TimeStamp>(6)},
    {"Altitude sensor", num<&O::m_AltSensor>(1)},
    {"DTE", num<&O::m_Dte>(1)},
    {"Assigned mode flag", num<&O::m_AssignedMode>(1)},
    {"RAIM", num<&O::m_Raim>(1)},
    {"Communication state select flag", num<&O::m_CommStateFlag>(1)},
    {"Communication state", num<&O::m_RadioStatus>(19)},
}; // 9
constexpr R UtcInquiry[] = {{"Destination ID", num<&O::m_DestId>(30)}}; // 10
constexpr R AddressedSafety[] = {
    masked("Sequence Number", num<&O::m_SeqNo>(2), 2),
    {"Destination ID", num<&O::m_DestId>(30)},
    masked("Retransmit flag", num<&O::m_Retransmit>(1), 1),
}; // 12, and the text row
constexpr R Interrogation[] = {
    {"Destination ID1", dest<0>(30)},
    {"Message ID1.1", num<&O::m_ReqMsgId11>(6)},
    {"Slot offset 1.1", num<&O::m_SlotOffset11>(12)},
    {"Message ID1.2", num<&O::m_ReqMsgId12>(6)},
    {"Slot offset 1.2", num<&O::m_SlotOffset12>(12)},
    {"Destination ID2", dest<1>(30)},
    {"Message ID2.1", num<&O::m_ReqMsgId21>(6)},
    {"Slot offset 2.1", num<&O::m_SlotOffset21>(12)},
}; // 15
constexpr R AssignedMode[] = {
    {"Destination ID A", num<&O::m_AssignDestA>(30)},
    {"Offset A", num<&O::m_AssignOffsetA>(12)},
    {"Increment A", num<&O::m_AssignIncA>(10)},
    {"Destination ID B", num<&O::m_AssignDestB>(30)},
    {"Offset B", num<&O::m_AssignOffsetB>(12)},
    {"Increment B", num<&O::m_AssignIncB>(10)},
}; // 16
constexpr int AssignedModeDestB = 3;
constexpr R ClassBPosition[] = {
    {"SOG", num<&O::m_Sog>(10)},
    {"Position accuracy", num<&O::m_PosAccuracy>(1)},
    {"COG", num<&O::m_Cog>(12)},
    {"True heading", num<&O::m_Heading>(9)},
    {"Time stamp", num<&O::m_TimeStamp>(6)},
    {"Class B unit flag", num<&O::m_CsUnit>(1)},
    {"Class B display flag", num<&O::m_DisplayFlag>(1)},
    {"Class B DSC flag", num<&O::m_DscFlag>(1)},
    {"Class B band flag", num<&O::m_BandFlag>(1)},
    {"Class B message 22 flag", num<&O::m_Msg22Flag>(1)},
    {"Mode flag", num<&O::m_AssignedMode>(1)},
    {"RAIM", num<&O::m_Raim>(1)},
    {"Communication state select flag", num<&O::m_CommStateFlag>(1)},
    {"Communication state", num<&O::m_RadioStatus>(19)},
}; // 18
constexpr R ClassBExtended[] = {
    {"SOG", num<&O::m_Sog>(10)},
    {"Position accuracy", num<&O::m_PosAccuracy>(1)},
    {"COG", num<&O::m_Cog>(12)},
    {"True heading", num<&O::m_Heading>(9)},
    {"Time stamp", num<&O::m_TimeStamp>(6)},
    {"Name", text(&O::m_ShipName, 120)},
    {"Type of ship and cargo type", num<&O::m_ShipType>(8)},
    dimA,
    dimB,
    dimC,
    dimD,
    {"EPFS", num<&O::m_EpfdType>(4)},
    {"RAIM", num<&O::m_Raim>(1)},
    {"DTE", num<&O::m_DisplayFlag>(1)}, // the member the codec writes as message 19's DTE
    {"Assigned mode flag", num<&O::m_AssignedMode>(1)},
}; // 19
#define ZARN_DLM_BLOCK(k)                                                                                         \
    {"Offset number " #k, at<&O::m_DlmOffset, k - 1>(12)}, {"Number of slots " #k, at<&O::m_DlmSlots, k - 1>(4)}, \
        {"Time-out " #k, at<&O::m_DlmTimeout, k - 1>(3)}, {"Increment " #k, at<&O::m_DlmIncrement, k - 1>(11)}
constexpr R DataLink[] = {ZARN_DLM_BLOCK(1), ZARN_DLM_BLOCK(2), ZARN_DLM_BLOCK(3), ZARN_DLM_BLOCK(4)}; // 20
#undef ZARN_DLM_BLOCK
constexpr int DataLinkBlockRows = 4;
constexpr R AidToNavigation[] = {
    {"Type of AtoN", num<&O::m_AtoNType>(5)},
    {"AtoN's name", text(&O::m_AtoNName, 120)},
    {"Position accuracy", num<&O::m_PosAccuracy>(1)},
    dimA,
    dimB,
    dimC,
    dimD,
    {"EPFS", num<&O::m_EpfdType>(4)},
    {"Time stamp", num<&O::m_TimeStamp>(6)},
    {"Off position indicator", num<&O::m_OffPosition>(1)},
    {"AtoN status", num<&O::m_AtoNStatus>(8)},
    {"RAIM", num<&O::m_Raim>(1)},
    {"Virtual AtoN flag", num<&O::m_VirtualAtoN>(1)},
    {"Assigned mode flag", num<&O::m_AssignedMode>(1)},
}; // 21
constexpr R ChannelManagement[] = {
    {"Channel A", num<&O::m_ChannelA>(12)},
    {"Channel B", num<&O::m_ChannelB>(12)},
    {"Tx/Rx mode", num<&O::m_TxRxMode>(4)},
    {"Power", num<&O::m_Power>(1)},
    {"Addressed or broadcast message indicator", num<&O::m_Addressed>(1)},
    {"Addressed Station 1", num<&O::m_AddrDest1>(30)},
    {"Addressed Station 2", num<&O::m_AddrDest2>(30)},
    {"Transitional zone size", num<&O::m_ZoneSize>(3)},
}; // 22
constexpr R GroupAssignment[] = {
    {"Station type", num<&O::m_StationType>(4)},
    {"Type of ship and cargo type", num<&O::m_ShipType>(8)},
    {"Tx/Rx mode", num<&O::m_TxRxMode>(2)},
    {"Reporting interval", num<&O::m_ReportInterval>(4)},
    {"Quiet time", num<&O::m_QuietTime>(4)},
}; // 23
constexpr R StaticPartA[] = {{"Name", text(&O::m_ShipName, 120)}}; // 24 A
constexpr R StaticPartB[] = {
    {"Type of ship and cargo type", num<&O::m_ShipType>(8)},
    {"Vendor ID", text(&O::m_VendorId, 42), 0, R::VendorId},
    {"Call sign", text(&O::m_CallSign, 42)},
    dimA,
    dimB,
    dimC,
    dimD,
    {"EPFS", num<&O::m_EpfdType>(4)},
}; // 24 B
constexpr R LongRange[] = {
    {"Position accuracy", num<&O::m_PosAccuracy>(1)},
    {"RAIM", num<&O::m_Raim>(1)},
    {"Navigational status", num<&O::m_NavStatus>(4)},
    {"SOG", num<&O::m_Sog>(6)}, // whole knots here
    {"COG", num<&O::m_Cog>(9)}, // whole degrees here
    {"Position latency", num<&O::m_PosLatency>(1)},
}; // 27

// Message bits before the free part: header and fields of 6 and 8 up to their
// data, of 12 and 14 up to their text; 1008 bits is the longest message (five slots).
constexpr int MaxMessageBits = 1008;
constexpr int BinaryDataStart6 = 88;
constexpr int BinaryDataStart8 = 56;
constexpr int SafetyTextStart12 = 72;
constexpr int SafetyTextStart14 = 40;

template <size_t N>
QList<R> listOf(const R (&a)[N])
{
    return QList<R>(std::begin(a), std::end(a));
}

uint32_t maskOf(uint8_t bits)
{
    return bits == 0 ? 0xFFFFFFFFu : (1u << bits) - 1u;
}

bool isTextField(const xAisField& f)
{
    return f.kind == xAisField::Text || f.kind == xAisField::TextToEnd || f.kind == xAisField::BytesToEnd;
}

// The vendor ID row's 42 bits: three characters of the vendor, then four more
// in the 24 bits of unit model (4) and serial number (20), as the air has them.
constexpr int VendorChars = 3;
constexpr int VendorTailChars = 4;

QString showVendorId(const O& o)
{
    const uint32_t tail = (uint32_t(o.m_UnitModel & 0xFu) << 20) | (o.m_SerialNo & 0xFFFFFu);
    std::string text = o.m_VendorId.substr(0, VendorChars);
    text.resize(VendorChars, '@');
    for (int k = VendorTailChars - 1; k >= 0; --k) {
        const uint32_t v = (tail >> (6 * k)) & 63u;
        text += static_cast<char>(v < 32 ? v + 64 : v);
    }
    // '@' is the air's padding, not a character typed.
    while (!text.empty() && text.back() == '@')
        text.pop_back();
    return QString::fromLatin1(text.c_str(), int(text.size()));
}

void storeVendorId(const QString& value, O& o)
{
    const QByteArray bytes = value.toUtf8();
    o.m_VendorId = std::string(bytes.constData(), size_t(std::min<int>(bytes.size(), VendorChars)));
    uint32_t tail = 0;
    for (int k = 0; k < VendorTailChars; ++k) {
        const int i = VendorChars + k;
        tail = tail << 6 | (i < bytes.size() ? uint8_t(bytes[i]) & 63u : 0u);
    }
    o.m_UnitModel = static_cast<uint8_t>(tail >> 20);
    o.m_SerialNo = tail & 0xFFFFFu;
}

QString showRow(const R& r, const O& o)
{
    if (r.kind == R::VendorId)
        return showVendorId(o);
    if (isTextField(r.field))
        return QString::fromUtf8((o.*r.field.text).c_str(), int((o.*r.field.text).size()));
    const uint32_t v = r.field.get(o);
    switch (r.kind) {
    case R::DimA:
        return QString::number((v >> 21) & 0x1FFu);
    case R::DimB:
        return QString::number((v >> 12) & 0x1FFu);
    case R::DimC:
        return QString::number((v >> 6) & 0x3Fu);
    case R::DimD:
        return QString::number(v & 0x3Fu);
    case R::Field:
    case R::VendorId:
        break;
    }
    if (r.field.isSigned)
        return QString::number(static_cast<int32_t>(v));
    return QString::number(v & maskOf(r.mask));
}

int bytesOf(const QString& text)
{
    return text.toUtf8().size();
}

// The widest value a row's number may have: the message field's width (a
// dimension row its own part of the word), no wider than the record member.
struct Range
{
    qint64 low;
    qint64 high;
};
Range rangeOf(const R& r)
{
    int bits = r.mask != 0 ? r.mask : r.field.bits;
    switch (r.kind) {
    case R::DimA:
    case R::DimB: bits = 9; break;
    case R::DimC:
    case R::DimD: bits = 6; break;
    case R::Field:
    case R::VendorId: break;
    }
    if (r.field.isSigned)
        return {-(qint64(1) << (bits - 1)), (qint64(1) << (bits - 1)) - 1};
    qint64 high = (qint64(1) << bits) - 1;
    if (r.kind == R::Field) {
        // A member narrower than its field keeps its own low bits: all ones
        // stored come back as the member's largest value.
        O scratch;
        r.field.set(scratch, static_cast<int32_t>(high));
        high = std::min<qint64>(high, r.field.get(scratch));
    }
    return {0, high};
}

QString numberError(const R& r, const QString& text)
{
    const Range range = rangeOf(r);
    return xFieldText::rangeError(QLatin1String(r.name), text, range.low, range.high);
}

} // namespace

const QStringList& xAisMsgFields::messageItems()
{
    static const QStringList items{
        QStringLiteral("(01) Position reports"),
        QStringLiteral("(02) Position reports"),
        QStringLiteral("(03) Position reports"),
        QStringLiteral("(04) Base station report"),
        QStringLiteral("(05) Ship static and voyage related data"),
        QStringLiteral("(06) Addressed binary message"),
        QStringLiteral("(07) Binary acknowledge"),
        QStringLiteral("(08) Binary broadcast message"),
        QStringLiteral("(09) Standard search and rescue aircraft position report"),
        QStringLiteral("(10) Coordinated universal time and date inquiry"),
        QStringLiteral("(11) Coordinated universal time/date response"),
        QStringLiteral("(12) Addressed safety related message"),
        QStringLiteral("(13) Safety related acknowledge"),
        QStringLiteral("(14) Safety related broadcast message"),
        QStringLiteral("(15) Interrogation"),
        QStringLiteral("(16) Assigned mode command"),
        QStringLiteral("(17) Global navigation-satellite system broadcast binary message"),
        QStringLiteral("(18) Standard class B equipment position report"),
        QStringLiteral("(19) Extended class B equipment position report"),
        QStringLiteral("(20) Data link management message"),
        QStringLiteral("(21) Aids-to-navigation report"),
        QStringLiteral("(22) Channel management"),
        QStringLiteral("(23) Group assignment command"),
        QStringLiteral("(24) Static data report"),
        QStringLiteral("(25) Single slot binary message"),
        QStringLiteral("(26) Multiple slot binary message with communications state"),
        QStringLiteral("(27) Long-range automatic identification system broadcast message"),
    };
    return items;
}

QList<xAisRowSpec> xAisMsgFields::rows(int msgId, bool partB)
{
    switch (msgId) {
    case 1:
    case 2:
    case 3:
        return listOf(PositionReport);
    case 4:
    case 11:
        return listOf(BaseStation);
    case 5:
        return listOf(StaticVoyage);
    case 6:
        return listOf(AddressedBinary);
    case 7:
    case 13:
        return listOf(Acknowledge);
    case 8:
        return listOf(BroadcastBinary);
    case 9:
        return listOf(SarAircraft);
    case 10:
        return listOf(UtcInquiry);
    case 12:
        return listOf(AddressedSafety);
    case 15:
        return listOf(Interrogation);
    case 16:
        return listOf(AssignedMode);
    case 18:
        return listOf(ClassBPosition);
    case 19:
        return listOf(ClassBExtended);
    case 20:
        return listOf(DataLink);
    case 21:
        return listOf(AidToNavigation);
    case 22:
        return listOf(ChannelManagement);
    case 23:
        return listOf(GroupAssignment);
    case 24:
        return partB ? listOf(StaticPartB) : listOf(StaticPartA);
    case 27:
        return listOf(LongRange);
    default: // 14 has only the text row; 17, 25, 26 nothing
        return {};
    }
}

QList<xAisMsgFields::Row> xAisMsgFields::show(int msgId, bool partB, const xData_AisObject& record)
{
    QList<Row> out;
    for (const R& r : rows(msgId, partB))
        out << Row{QString::fromLatin1(r.name), showRow(r, record)};
    return out;
}

QString xAisMsgFields::showText(const xData_AisObject& record)
{
    return QString::fromUtf8(record.m_SafetyText.c_str(), int(record.m_SafetyText.size()));
}

void xAisMsgFields::store(int msgId, bool partB, const QStringList& values, const QString& text,
                          const Positions& positions, xData_AisObject& record)
{
    const QList<R> table = rows(msgId, partB);
    if (table.isEmpty() && !hasTextRow(msgId))
        return;
    if (msgId == 24)
        record.m_PartNo = partB ? 1 : 0;
    uint32_t dims[4] = {};
    bool hasDims = false;
    QList<uint32_t> numbers;
    for (int i = 0; i < table.size(); ++i) {
        const R& r = table[i];
        const QString value = values.value(i);
        const uint32_t n = xFieldText::word(value);
        numbers << n;
        if (r.kind == R::VendorId) {
            storeVendorId(value, record);
        } else if (isTextField(r.field)) {
            const QByteArray bytes = value.toUtf8();
            record.*r.field.text = std::string(bytes.constData(), size_t(bytes.size()));
        } else if (r.kind != R::Field) {
            dims[r.kind - R::DimA] = n;
            hasDims = true;
        } else {
            r.field.set(record, static_cast<int32_t>(n & maskOf(r.mask)));
        }
    }
    if (hasDims) {
        record.m_Dimension = ((((dims[0] & 0x1FFu) << 9 | (dims[1] & 0x1FFu)) << 6 | (dims[2] & 0x3Fu)) << 6)
                             | (dims[3] & 0x3Fu);
    }
    if (hasTextRow(msgId)) {
        const QByteArray bytes = text.toUtf8();
        record.m_SafetyText = std::string(bytes.constData(), size_t(bytes.size()));
    }
    switch (msgId) {
    case 16:
        // Without station B the message ends after A: nothing of B is kept.
        if (numbers[AssignedModeDestB] == 0) {
            record.m_AssignDestB = 0;
            record.m_AssignOffsetB = 0;
            record.m_AssignIncB = 0;
        }
        break;
    case 20:
        // The first reservation with offset 0 ends the list: it and all after it are zeros.
        for (int block = 1, cleared = 0; block < 4; ++block) {
            if (cleared || numbers[block * DataLinkBlockRows] == 0) {
                cleared = 1;
                record.m_DlmOffset[size_t(block)] = 0;
                record.m_DlmSlots[size_t(block)] = 0;
                record.m_DlmTimeout[size_t(block)] = 0;
                record.m_DlmIncrement[size_t(block)] = 0;
            }
        }
        break;
    case 22:
        record.m_BandwidthA = 0;
        record.m_BandwidthB = 0;
        break;
    default:
        break;
    }
    switch (positionUse(msgId, record)) {
    case PositionUse::Editor1:
    case PositionUse::Editor1Tenth: // the codec sends the tenths of the kept position
        record.m_Latitude = positions.latitude1;
        record.m_Longitude = positions.longitude1;
        break;
    case PositionUse::Corners:
        record.m_NeLat = positions.latitude1 / 1000;
        record.m_NeLon = positions.longitude1 / 1000;
        record.m_SwLat = positions.latitude2 / 1000;
        record.m_SwLon = positions.longitude2 / 1000;
        break;
    case PositionUse::None:
        break;
    }
}

xAisMsgFields::PositionUse xAisMsgFields::positionUse(int msgId, const xData_AisObject& record)
{
    switch (msgId) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 9:
    case 11:
    case 18:
    case 19:
    case 21:
        return PositionUse::Editor1;
    case 27:
        return PositionUse::Editor1Tenth;
    case 22:
        return record.m_Addressed == 0 ? PositionUse::Corners : PositionUse::None;
    case 23:
        return PositionUse::Corners;
    default:
        return PositionUse::None;
    }
}

int xAisMsgFields::positionDigits(int msgId, const xData_AisObject& record)
{
    switch (positionUse(msgId, record)) {
    case PositionUse::Editor1:
        return 4;
    case PositionUse::Editor1Tenth:
    case PositionUse::Corners:
        return 1;
    case PositionUse::None:
        break;
    }
    return 0;
}

int xAisMsgFields::maxBytes(int msgId, bool partB, int row)
{
    if (row == TextRow) {
        if (msgId == 12)
            return (MaxMessageBits - SafetyTextStart12) / 6;
        if (msgId == 14)
            return (MaxMessageBits - SafetyTextStart14) / 6;
        return -1;
    }
    const QList<R> table = rows(msgId, partB);
    if (row < 0 || row >= table.size() || table[row].field.kind != xAisField::BytesToEnd)
        return -1;
    return (MaxMessageBits - (msgId == 6 ? BinaryDataStart6 : BinaryDataStart8)) / 8;
}

QString xAisMsgFields::rowError(int msgId, bool partB, int row, const QString& text)
{
    const int limit = maxBytes(msgId, partB, row);
    if (row == TextRow) {
        if (!hasTextRow(msgId))
            return QString();
        return xFieldText::sixBitError(QLatin1String(TextRowName), text, limit);
    }
    const QList<R> table = rows(msgId, partB);
    if (row < 0 || row >= table.size())
        return QString();
    const R& r = table[row];
    if (r.kind == R::VendorId || r.field.kind == xAisField::Text)
        return xFieldText::sixBitError(QLatin1String(r.name), text, r.field.bits / 6);
    if (r.field.kind == xAisField::BytesToEnd) {
        if (bytesOf(text) <= limit)
            return QString();
        return QStringLiteral("%1: at most %2 bytes fit into the message").arg(QLatin1String(r.name)).arg(limit);
    }
    return numberError(r, text);
}