/*
 * Maps between the text rows of an editor page and an AIS record, by way of one constant table per
 * message layout. A table entry joins a label to a field looked up in the layout's runs, so
 * showing, storing and checking a row share one width and sign. rows() picks the table for a
 * message id, and show, store and rowError index into that same table. Storing fills the members
 * from the rows first; the rules for single messages and the choice of position come afterwards,
 * because they read what the rows gave. Storing does not refuse a value; rowError is the separate
 * call that does.
 */
#include "xAisMsgFields.h"

#include "core/xFieldText.h"

#include <QtGlobal>

#include <algorithm>
#include <iterator>

namespace {

using O = xData_AisObject;
using R = xAisRowSpec;
using L = xAisMsgLayout;

// A row's field as the message's layout run has it: its width and sign are
// the run's, never restated here. The rows are built when the library loads.
template <auto M, size_t N>
xAisField of(const xAisField (&run)[N])
{
    // The 0 is no real width: this field only serves to find the same member in the run, and the
    // run's own entry is what the row keeps.
    return fieldIn(run, num<M>(0));
}
template <size_t N>
xAisField of(const xAisField (&run)[N], std::string O::*m)
{
    return fieldIn(run, text(m, 0));
}
template <size_t N>
xAisField of(const xAisField (&run)[N], xAisField like)
{
    // Takes a ready-made field to search for, which is needed where the value is one element of an
    // array member: a plain member pointer cannot name an element.
    return fieldIn(run, like);
}

// A row that keeps no more bits than its field has.
constexpr R masked(const char* name, xAisField f)
{
    // Setting the mask to the field's width makes show and store drop higher bits. With a 6-bit
    // field the mask is 63, so a stored 70 becomes 6. Rows built without this have mask 0 and keep
    // all bits of the member.
    return {name, f, f.bits, R::Field};
}
// The four rows point at the same word and differ only in kind, which selects the part of it. They
// take their field from the Static run but also serve the tables of messages 19, 21 and 24 B. They
// must stay above the tables: objects in one source file are initialised in the order of their
// definition, and the tables copy these.
const R dimA{"Dimension A", of<&O::m_Dimension>(L::Static), 0, R::DimA};
const R dimB{"Dimension B", of<&O::m_Dimension>(L::Static), 0, R::DimB};
const R dimC{"Dimension C", of<&O::m_Dimension>(L::Static), 0, R::DimC};
const R dimD{"Dimension D", of<&O::m_Dimension>(L::Static), 0, R::DimD};

const R PositionReport[] = {
    {"Navigational status", of<&O::m_NavStatus>(L::Position)},
    {"Rate of turn", of<&O::m_Rot>(L::Position)},
    {"SOG", of<&O::m_Sog>(L::Position)},
    {"Position accuracy", of<&O::m_PosAccuracy>(L::Position)},
    {"COG", of<&O::m_Cog>(L::Position)},
    {"True heading", of<&O::m_Heading>(L::Position)},
    {"Time stamp", of<&O::m_TimeStamp>(L::Position)},
    {"Special manoeuvre indicator", of<&O::m_Manoeuvre>(L::Position)},
    {"RAIM", of<&O::m_Raim>(L::Position)},
    {"Communication state", of<&O::m_RadioStatus>(L::Position)},
}; // 1, 2, 3
const R BaseStation[] = {
    {"UTC year", of<&O::m_UtcYear>(L::BaseStation)},
    {"UTC month", of<&O::m_UtcMonth>(L::BaseStation)},
    {"UTC day", of<&O::m_UtcDay>(L::BaseStation)},
    {"UTC hour", of<&O::m_UtcHour>(L::BaseStation)},
    {"UTC minute", of<&O::m_UtcMinute>(L::BaseStation)},
    {"UTC second", of<&O::m_UtcSecond>(L::BaseStation)},
    {"Position accuracy", of<&O::m_PosAccuracy>(L::BaseStation)},
    {"EPFS", of<&O::m_EpfdType>(L::BaseStation)},
    {"longrange", of<&O::m_LongRangeCtrl>(L::BaseStation)},
    {"RAIM", of<&O::m_Raim>(L::BaseStation)},
    {"Communication state", of<&O::m_RadioStatus>(L::BaseStation)},
}; // 4, 11
const R StaticVoyage[] = {
    {"AIS version indicator", of<&O::m_AisVersion>(L::Static)},
    {"IMO number", of<&O::m_ImoNumber>(L::Static)},
    {"Call sign", of(L::Static, &O::m_CallSign)},
    {"Name", of(L::Static, &O::m_ShipName)},
    {"Type of ship and cargo type", of<&O::m_ShipType>(L::Static)},
    dimA,
    dimB,
    dimC,
    dimD,
    {"EPFS", of<&O::m_EpfdType>(L::Static)},
    {"ETA", of<&O::m_Eta>(L::Static)},
    {"Maximum present static draught", of<&O::m_Draught>(L::Static)},
    {"Destination", of(L::Static, &O::m_Destination)},
    {"DTE", of<&O::m_Dte>(L::Static)},
}; // 5
// The data row does not look its field up in the run. bytesToEnd makes it directly from the
// member, and its kind is what maxBytes and rowError go by to apply the byte limit.
const R AddressedBinary[] = {
    masked("Sequence Number", of<&O::m_SeqNo>(L::AddressedBinary)),
    {"Destination ID1", of<&O::m_DestId>(L::AddressedBinary)},
    masked("Retransmit flag", of<&O::m_Retransmit>(L::AddressedBinary)),
    masked("DAC", of<&O::m_Dac>(L::AddressedBinary)),
    masked("Function identifier", of<&O::m_Fi>(L::AddressedBinary)),
    {"Binary data", bytesToEnd(&O::m_AppData)},
}; // 6
const R Acknowledge[] = {
    {"Destination ID1", of(L::Acknowledge, dest<0>(0))}, {"Sequence number for ID1", of(L::Acknowledge, destSeq<0>(0))},
    {"Destination ID2", of(L::Acknowledge, dest<1>(0))}, {"Sequence number for ID2", of(L::Acknowledge, destSeq<1>(0))},
    {"Destination ID3", of(L::Acknowledge, dest<2>(0))}, {"Sequence number for ID3", of(L::Acknowledge, destSeq<2>(0))},
    {"Destination ID4", of(L::Acknowledge, dest<3>(0))}, {"Sequence number for ID4", of(L::Acknowledge, destSeq<3>(0))},
}; // 7, 13
const R BroadcastBinary[] = {
    masked("DAC", of<&O::m_Dac>(L::BroadcastBinary)),
    masked("Function identifier", of<&O::m_Fi>(L::BroadcastBinary)),
    {"Binary data", bytesToEnd(&O::m_AppData)},
}; // 8
const R SarAircraft[] = {
    {"Altitude (GNSS)", of<&O::m_Altitude>(L::SarAircraft)},
    {"SOG", of<&O::m_Sog>(L::SarAircraft)},
    {"Position accuracy", of<&O::m_PosAccuracy>(L::SarAircraft)},
    {"COG", of<&O::m_Cog>(L::SarAircraft)},
    {"Time stamp", of<&O::m_TimeStamp>(L::SarAircraft)},
    {"Altitude sensor", of<&O::m_AltSensor>(L::SarAircraft)},
    {"DTE", of<&O::m_Dte>(L::SarAircraft)},
    {"Assigned mode flag", of<&O::m_AssignedMode>(L::SarAircraft)},
    {"RAIM", of<&O::m_Raim>(L::SarAircraft)},
    {"Communication state select flag", of<&O::m_CommStateFlag>(L::SarAircraft)},
    {"Communication state", of<&O::m_RadioStatus>(L::SarAircraft)},
};                                                                            // 9
const R UtcInquiry[] = {{"Destination ID", of<&O::m_DestId>(L::UtcInquiry)}}; // 10
// The text of message 12 is no entry here. It has the separate index TextRow and is passed to
// store() as its own argument.
const R AddressedSafety[] = {
    masked("Sequence Number", of<&O::m_SeqNo>(L::AddressedSafety)),
    {"Destination ID", of<&O::m_DestId>(L::AddressedSafety)},
    masked("Retransmit flag", of<&O::m_Retransmit>(L::AddressedSafety)),
}; // 12, and the text row
const R Interrogation[] = {
    {"Destination ID1", of(L::Interrogation, dest<0>(0))},
    {"Message ID1.1", of<&O::m_ReqMsgId11>(L::Interrogation)},
    {"Slot offset 1.1", of<&O::m_SlotOffset11>(L::Interrogation)},
    {"Message ID1.2", of<&O::m_ReqMsgId12>(L::Interrogation)},
    {"Slot offset 1.2", of<&O::m_SlotOffset12>(L::Interrogation)},
    {"Destination ID2", of(L::Interrogation, dest<1>(0))},
    {"Message ID2.1", of<&O::m_ReqMsgId21>(L::Interrogation)},
    {"Slot offset 2.1", of<&O::m_SlotOffset21>(L::Interrogation)},
}; // 15
// Stations A and B come from two runs, since the message may end after A. Moving a row here also
// means adjusting AssignedModeDestB below.
const R AssignedMode[] = {
    {"Destination ID A", of<&O::m_AssignDestA>(L::AssignmentA)},
    {"Offset A", of<&O::m_AssignOffsetA>(L::AssignmentA)},
    {"Increment A", of<&O::m_AssignIncA>(L::AssignmentA)},
    {"Destination ID B", of<&O::m_AssignDestB>(L::AssignmentB)},
    {"Offset B", of<&O::m_AssignOffsetB>(L::AssignmentB)},
    {"Increment B", of<&O::m_AssignIncB>(L::AssignmentB)},
}; // 16
// Index of "Destination ID B" in the table above. store() looks at the number typed in that row to
// decide whether station B is kept.
constexpr int AssignedModeDestB = 3;
const R ClassBPosition[] = {
    {"SOG", of<&O::m_Sog>(L::ClassBPosition)},
    {"Position accuracy", of<&O::m_PosAccuracy>(L::ClassBPosition)},
    {"COG", of<&O::m_Cog>(L::ClassBPosition)},
    {"True heading", of<&O::m_Heading>(L::ClassBPosition)},
    {"Time stamp", of<&O::m_TimeStamp>(L::ClassBPosition)},
    {"Class B unit flag", of<&O::m_CsUnit>(L::ClassBPosition)},
    {"Class B display flag", of<&O::m_DisplayFlag>(L::ClassBPosition)},
    {"Class B DSC flag", of<&O::m_DscFlag>(L::ClassBPosition)},
    {"Class B band flag", of<&O::m_BandFlag>(L::ClassBPosition)},
    {"Class B message 22 flag", of<&O::m_Msg22Flag>(L::ClassBPosition)},
    {"Mode flag", of<&O::m_AssignedMode>(L::ClassBPosition)},
    {"RAIM", of<&O::m_Raim>(L::ClassBPosition)},
    {"Communication state select flag", of<&O::m_CommStateFlag>(L::ClassBPosition)},
    {"Communication state", of<&O::m_RadioStatus>(L::ClassBPosition)},
}; // 18
const R ClassBExtended[] = {
    {"SOG", of<&O::m_Sog>(L::ClassBExtended)},
    {"Position accuracy", of<&O::m_PosAccuracy>(L::ClassBExtended)},
    {"COG", of<&O::m_Cog>(L::ClassBExtended)},
    {"True heading", of<&O::m_Heading>(L::ClassBExtended)},
    {"Time stamp", of<&O::m_TimeStamp>(L::ClassBExtended)},
    {"Name", of(L::ClassBExtended, &O::m_ShipName)},
    {"Type of ship and cargo type", of<&O::m_ShipType>(L::ClassBExtended)},
    dimA,
    dimB,
    dimC,
    dimD,
    {"EPFS", of<&O::m_EpfdType>(L::ClassBExtended)},
    {"RAIM", of<&O::m_Raim>(L::ClassBExtended)},
    {"DTE", of<&O::m_DisplayFlag>(L::ClassBExtended)}, // the member the codec writes as message 19's DTE
    {"Assigned mode flag", of<&O::m_AssignedMode>(L::ClassBExtended)},
}; // 19
// Field of reservation I (from 0) of message 20.
template <auto M, int I>
xAisField dlm()
{
    return of(L::DataLink, at<M, I>(0));
}
// clang-format off
#define ZARN_DLM_BLOCK(k)                                                                                         \
    {"Offset number " #k, dlm<&O::m_DlmOffset, k - 1>()}, {"Number of slots " #k, dlm<&O::m_DlmSlots, k - 1>()}, \
        {"Time-out " #k, dlm<&O::m_DlmTimeout, k - 1>()}, {"Increment " #k, dlm<&O::m_DlmIncrement, k - 1>()}
// clang-format on
const R DataLink[] = {ZARN_DLM_BLOCK(1), ZARN_DLM_BLOCK(2), ZARN_DLM_BLOCK(3), ZARN_DLM_BLOCK(4)}; // 20
#undef ZARN_DLM_BLOCK
// Rows that ZARN_DLM_BLOCK makes for one reservation. Block 2, counted from 0, therefore starts at
// row 8, and store() expects the offset number to be the first row of a block.
constexpr int DataLinkBlockRows = 4;
const R AidToNavigation[] = {
    {"Type of AtoN", of<&O::m_AtoNType>(L::AidToNavigation)},
    {"AtoN's name", of(L::AidToNavigation, &O::m_AtoNName)},
    {"Position accuracy", of<&O::m_PosAccuracy>(L::AidToNavigation)},
    dimA,
    dimB,
    dimC,
    dimD,
    {"EPFS", of<&O::m_EpfdType>(L::AidToNavigation)},
    {"Time stamp", of<&O::m_TimeStamp>(L::AidToNavigation)},
    {"Off position indicator", of<&O::m_OffPosition>(L::AidToNavigation)},
    {"AtoN status", of<&O::m_AtoNStatus>(L::AidToNavigation)},
    {"RAIM", of<&O::m_Raim>(L::AidToNavigation)},
    {"Virtual AtoN flag", of<&O::m_VirtualAtoN>(L::AidToNavigation)},
    {"Assigned mode flag", of<&O::m_AssignedMode>(L::AidToNavigation)},
}; // 21
// The rows mix three runs, so their order is that of the page and not of one run. The station rows
// are stored whatever the addressed flag says; the flag decides in positionUse whether the corners
// are stored as well.
const R ChannelManagement[] = {
    {"Channel A", of<&O::m_ChannelA>(L::ChannelHead)},
    {"Channel B", of<&O::m_ChannelB>(L::ChannelHead)},
    {"Tx/Rx mode", of<&O::m_TxRxMode>(L::ChannelHead)},
    {"Power", of<&O::m_Power>(L::ChannelHead)},
    {"Addressed or broadcast message indicator", of<&O::m_Addressed>(L::ChannelTail)},
    {"Addressed Station 1", of<&O::m_AddrDest1>(L::ChannelAddressed)},
    {"Addressed Station 2", of<&O::m_AddrDest2>(L::ChannelAddressed)},
    {"Transitional zone size", of<&O::m_ZoneSize>(L::ChannelTail)},
}; // 22
const R GroupAssignment[] = {
    {"Station type", of<&O::m_StationType>(L::GroupAssignment)},
    {"Type of ship and cargo type", of<&O::m_ShipType>(L::GroupAssignment)},
    {"Tx/Rx mode", of<&O::m_TxRxMode>(L::GroupAssignment)},
    {"Reporting interval", of<&O::m_ReportInterval>(L::GroupAssignment)},
    {"Quiet time", of<&O::m_QuietTime>(L::GroupAssignment)},
};                                                                      // 23
const R StaticPartA[] = {{"Name", of(L::StaticPartA, &O::m_ShipName)}}; // 24 A
// The vendor row states its 42 bits itself because it spans three record members, not one field of
// the run. rowError divides them by 6 to get the limit of seven characters.
const R StaticPartB[] = {
    {"Type of ship and cargo type", of<&O::m_ShipType>(L::StaticPartB)},
    {"Vendor ID", text(&O::m_VendorId, 42), 0, R::VendorId},
    {"Call sign", of(L::StaticPartB, &O::m_CallSign)},
    dimA,
    dimB,
    dimC,
    dimD,
    {"EPFS", of<&O::m_EpfdType>(L::StaticPartB)},
}; // 24 B
const R LongRange[] = {
    {"Position accuracy", of<&O::m_PosAccuracy>(L::LongRange)},
    {"RAIM", of<&O::m_Raim>(L::LongRange)},
    {"Navigational status", of<&O::m_NavStatus>(L::LongRange)},
    {"SOG", of<&O::m_Sog>(L::LongRange)}, // whole knots here
    {"COG", of<&O::m_Cog>(L::LongRange)}, // whole degrees here
    {"Position latency", of<&O::m_PosLatency>(L::LongRange)},
}; // 27

// Message bits before the free part: header and fields of 6 and 8 up to their
// data, of 12 and 14 up to their text; 1008 bits is the longest message (five slots).
constexpr int MaxMessageBits = 1008;
// Evaluated at compile time from the layout itself, so a width changed there also moves the limits
// that maxBytes returns.
template <size_t N>
constexpr int freePartStart(const xAisField (&run)[N])
{
    int bits = 0;
    for (const xAisField& f : L::Header)
        bits += f.bits;
    for (const xAisField& f : run) {
        // A field that runs to the end has no fixed width to add, and the bits in front of it are
        // the wanted result. A run without such a field would give its whole length.
        if (f.kind == xAisField::TextToEnd || f.kind == xAisField::BytesToEnd)
            break;
        bits += f.bits;
    }
    return bits;
}
constexpr int BinaryDataStart6 = freePartStart(L::AddressedBinary);
constexpr int BinaryDataStart8 = freePartStart(L::BroadcastBinary);
constexpr int SafetyTextStart12 = freePartStart(L::AddressedSafety);
constexpr int SafetyTextStart14 = freePartStart(L::BroadcastSafety);

// Copies the entries, so a caller may keep or change the list without touching the table. The
// names are pointers to string literals and stay valid in each copy.
template <size_t N>
QList<R> listOf(const R (&a)[N])
{
    return QList<R>(std::begin(a), std::end(a));
}

// Zero stands for "no mask" and gives all ones, not an empty mask. Otherwise bits must be below
// 32, because shifting a 32-bit value by its full width is undefined. For example, 6 gives 63.
uint32_t maskOf(uint8_t bits)
{
    return bits == 0 ? 0xFFFFFFFFu : (1u << bits) - 1u;
}

// True for the kinds whose value lives in a std::string member. Callers test this before they use
// the field's text pointer or its numeric get and set.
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
    // Puts the 4 bits of the unit model above the 20 bits of the serial number. Unit model 4 and
    // serial number 0x41083 give 0x441083, whose four six-bit groups are 17, 1, 2 and 3, shown as
    // "QABC".
    const uint32_t tail = (uint32_t(o.m_UnitModel & 0xFu) << 20) | (o.m_SerialNo & 0xFFFFFu);
    std::string text = o.m_VendorId.substr(0, VendorChars);
    // Padding a short vendor keeps the other four characters in places four to seven. Vendor "AB"
    // followed by "1234" shows as "AB@1234"; without the padding, storing that text again would
    // move the 1 into the vendor.
    text.resize(VendorChars, '@');
    for (int k = VendorTailChars - 1; k >= 0; --k) {
        const uint32_t v = (tail >> (6 * k)) & 63u;
        // Six-bit values 0 to 31 stand for the characters from '@' to '_' and 32 to 63 for
        // themselves: 1 becomes 'A' and 49 stays '1'.
        text += static_cast<char>(v < 32 ? v + 64 : v);
    }
    // '@' is the air's padding, not a character typed.
    while (!text.empty() && text.back() == '@')
        text.pop_back();
    return QString::fromLatin1(text.c_str(), int(text.size()));
}

// Inverse of showVendorId: splits one text over three members. All three are written on each call,
// so a short or empty text also clears what the record held in them.
void storeVendorId(const QString& value, O& o)
{
    const QByteArray bytes = value.toUtf8();
    // A text shorter than three characters is stored at its own length; showVendorId adds the
    // padding again when it reads it.
    o.m_VendorId = std::string(bytes.constData(), size_t(std::min<int>(bytes.size(), VendorChars)));
    uint32_t tail = 0;
    for (int k = 0; k < VendorTailChars; ++k) {
        const int i = VendorChars + k;
        // The first character ends up in the highest six bits. A missing one adds 0, the code of
        // '@', which showVendorId strips from the end. "QABC" gives 17, 1, 2, 3 and so 0x441083.
        tail = tail << 6 | (i < bytes.size() ? uint8_t(bytes[i]) & 63u : 0u);
    }
    // The upper 4 of the 24 bits go to the unit model and the lower 20 to the serial number, so
    // the fourth character is split between both: 0x441083 gives 4 and 0x41083.
    o.m_UnitModel = static_cast<uint8_t>(tail >> 20);
    o.m_SerialNo = tail & 0xFFFFFu;
}

QString showRow(const R& r, const O& o)
{
    // Must come before the text test: this row's field names a string member too, and that branch
    // would show the vendor without the four characters behind it.
    if (r.kind == R::VendorId)
        return showVendorId(o);
    // The size is passed along so that a zero byte inside binary data does not end the shown text
    // early.
    if (isTextField(r.field))
        return QString::fromUtf8((o.*r.field.text).c_str(), int((o.*r.field.text).size()));
    const uint32_t v = r.field.get(o);
    // The dimension word holds A in bits 21 to 29, B in 12 to 20, C in 6 to 11 and D in 0 to 5.
    // The word 209797447 shows as 100, 20, 5 and 7.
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
    // This kind has already returned above and is listed so that the switch names each value of
    // the enum.
    case R::VendorId:
        break;
    }
    // Returns before the mask is applied, since masking would destroy the sign: -5 cut to 8 bits
    // would show as 251.
    if (r.field.isSigned)
        return QString::number(static_cast<int32_t>(v));
    return QString::number(v & maskOf(r.mask));
}

// Counts what store() will write. A character outside ASCII takes more than one byte in UTF-8, so
// the number of characters would be too low for the limit.
int bytesOf(const QString& text)
{
    return text.toUtf8().size();
}

// The widest value a row's number may have: the message field's width (a
// dimension row its own part of the word), no wider than the record member.
struct Range
{
    // Both ends belong to the range. 64 bits hold the negative values of a signed field as well as
    // the full range of an unsigned 32-bit one.
    qint64 low;
    qint64 high;
};
// Meant for numeric rows only; rowError handles the text rows before it gets here.
Range rangeOf(const R& r)
{
    // A mask, where the row has one, takes the place of the field's width. The dimension kinds
    // below replace either with the width of their part, giving 0 to 511 for A and B and 0 to 63
    // for C and D.
    int bits = r.mask != 0 ? r.mask : r.field.bits;
    switch (r.kind) {
    case R::DimA:
    case R::DimB: bits = 9; break;
    case R::DimC:
    case R::DimD: bits = 6; break;
    case R::Field:
    case R::VendorId: break;
    }
    // Two's complement limits: 8 bits give -128 to 127. Signed rows return here and skip the check
    // against the member below.
    if (r.field.isSigned)
        return {-(qint64(1) << (bits - 1)), (qint64(1) << (bits - 1)) - 1};
    qint64 high = (qint64(1) << bits) - 1;
    if (r.kind == R::Field) {
        // A member narrower than its field keeps its own low bits: all ones
        // stored come back as the member's largest value.
        O scratch;
        // Uses a record of its own, so no caller's data changes. For a 10-bit field kept in an
        // 8-bit member, 1023 goes in, 255 comes back, and 255 becomes the upper limit.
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
    // The position in the list yields the message id, so messages without rows have to be listed
    // too; leaving one out would shift the ids of all that follow.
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

// partB matters for message 24 alone. Some messages share a table, so a change to the rows of 4
// also changes 11, and one to 7 also changes 13.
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
    // The safety-related text has no entry in the table and so does not appear in this list;
    // showText() delivers it.
    for (const R& r : rows(msgId, partB))
        out << Row{QString::fromLatin1(r.name), showRow(r, record)};
    return out;
}

QString xAisMsgFields::showText(const xData_AisObject& record)
{
    return QString::fromUtf8(record.m_SafetyText.c_str(), int(record.m_SafetyText.size()));
}

// Fills the record in a fixed order: rows, dimension word, safety text, rules of single messages,
// position. Numbers too large for a row are cut without notice, so rowError has to be asked
// beforehand. The message id is not written here, and members that the message does not use keep
// their old content.
void xAisMsgFields::store(int msgId, bool partB, const QStringList& values, const QString& text,
                          const Positions& positions, xData_AisObject& record)
{
    const QList<R> table = rows(msgId, partB);
    // Message 14 has an empty table but does have the text row, so an empty table alone is no
    // reason to stop.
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
        // Text rows add an entry too. That keeps numbers[i] in step with row i, which the rules
        // for messages 16 and 20 rely on.
        numbers << n;
        if (r.kind == R::VendorId) {
            storeVendorId(value, record);
        } else if (isTextField(r.field)) {
            const QByteArray bytes = value.toUtf8();
            record.*r.field.text = std::string(bytes.constData(), size_t(bytes.size()));
        } else if (r.kind != R::Field) {
            // Depends on DimA to DimD following each other in the enum: DimC gives index 2. The
            // parts are only collected here because the four rows share one word.
            dims[r.kind - R::DimA] = n;
            hasDims = true;
        } else {
            r.field.set(record, static_cast<int32_t>(n & maskOf(r.mask)));
        }
    }
    // Messages without dimension rows leave the word as it was instead of setting it to zero.
    if (hasDims) {
        // Mirrors the shifts in showRow. The parts 100, 20, 5 and 7 give 209797447, and each part
        // is cut to its width so that it cannot spill into its neighbour.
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
            // Block 0 is not examined and stays as typed. With the offsets 10, 0, 30 and 40, block
            // 1 sets cleared, and blocks 2 and 3 are zeroed although their own offsets are not 0.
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
        // No row shows the two bandwidth members, so a value left from earlier would stay in the
        // record unseen.
        record.m_BandwidthA = 0;
        record.m_BandwidthB = 0;
        break;
    default:
        break;
    }
    // Has to follow the row loop: for message 22 the answer depends on m_Addressed, which that
    // loop has just stored.
    switch (positionUse(msgId, record)) {
    case PositionUse::Editor1:
    case PositionUse::Editor1Tenth: // the codec sends the tenths of the kept position
        record.m_Latitude = positions.latitude1;
        record.m_Longitude = positions.longitude1;
        break;
    case PositionUse::Corners:
        // Turns 1/10000 minute into 1/10 minute. Integer division cuts toward zero, so 1999 gives
        // 1 and -1999 gives -1.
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
        // The record must already hold the current addressed flag; an older record would give the
        // answer for the previous choice.
        return record.m_Addressed == 0 ? PositionUse::Corners : PositionUse::None;
    case 23:
        return PositionUse::Corners;
    default:
        return PositionUse::None;
    }
}

// Follows positionUse, so for message 22 the result changes with the addressed flag: 1 for the
// broadcast form, 0 for the addressed one.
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
    // A character takes 6 bits and the division drops any remainder: with 40 bits before the text,
    // 968 remain, enough for 161 characters.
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
    // Only the tables of 6 and 8 have a row of this kind, so testing for 6 is enough. A further
    // message with binary data would need its own start here. With 88 bits in front, 920 remain
    // and 115 bytes fit.
    return (MaxMessageBits - (msgId == 6 ? BinaryDataStart6 : BinaryDataStart8)) / 8;
}

QString xAisMsgFields::rowError(int msgId, bool partB, int row, const QString& text)
{
    // This is -1 for rows without a byte limit, and only the two branches that have a real limit
    // use it.
    const int limit = maxBytes(msgId, partB, row);
    if (row == TextRow) {
        if (!hasTextRow(msgId))
            return QString();
        return xFieldText::sixBitError(QLatin1String(TextRowName), text, limit);
    }
    const QList<R> table = rows(msgId, partB);
    // An index outside the table gives no error, the same answer as for a row that is in order.
    if (row < 0 || row >= table.size())
        return QString();
    const R& r = table[row];
    // A fixed text field holds one character per 6 bits, so the vendor row's 42 bits allow seven.
    if (r.kind == R::VendorId || r.field.kind == xAisField::Text)
        return xFieldText::sixBitError(QLatin1String(r.name), text, r.field.bits / 6);
    if (r.field.kind == xAisField::BytesToEnd) {
        // Binary data may hold any character, so only its length in bytes is checked.
        if (bytesOf(text) <= limit)
            return QString();
        return QStringLiteral("%1: at most %2 bytes fit into the message").arg(QLatin1String(r.name)).arg(limit);
    }
    // What remains are plain and dimension numbers, which rangeOf can give limits for.
    return numberError(r, text);
}
