/*
 * Builds constant tables in which each entry pairs a bit width with the functions, or the string
 * member, that move one value in or out of an xData_AisObject. Helpers such as num, snum and text
 * make one entry each from a member pointer, so a table line names its member once for both
 * directions. xAisMsgLayout strings the entries together in transmission order, and xAisFields
 * hands a whole table or a slice of it to the code that walks it. No entry stores an offset: a
 * field's position follows from the widths before it, so changing one width moves all later
 * fields.
 */
#pragma once
// The bit layouts of ITU-R M.1371 messages 1 to 27 as the codec reads and
// writes them: the 38-bit header, and for each message the fields after it, in order,
// with their widths and the record member each one fills. Decoding and
// encoding walk the same tables; the few conditional parts (messages 15, 16,
// 20, 21, 22, 24, 25, 26) are handled by the codec around them.

#include "xData_AisObject.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

// Number entries use set and get and leave text null, text and byte entries use only text, and a
// spare has all three null. Code that walks a run must therefore look at kind before it calls or
// dereferences one of them.
struct xAisField
{
    enum Kind : uint8_t {
        Number,     // bits wide, two's complement when isSigned
        Text,       // bits / 6 six-bit characters
        TextToEnd,  // six-bit characters to the end of the message, at most `bits` of them
        BytesToEnd, // whole bytes to the end of the message
        Spare,      // read and dropped; written as zeros
    };
    Kind kind;
    // A uint8_t ends at 255, so TextToEnd keeps a count of characters here: 156 characters as bits
    // would be 936. BytesToEnd leaves it 0.
    uint8_t bits;
    bool isSigned;
    bool summary; // fills a member of a station's summary (xAisFieldOf::isSummary)
    // The setters do no sign extension, so a signed field's value must arrive already extended: an
    // 8-bit 0x80 as -128.
    void (*set)(xData_AisObject&, int32_t);
    uint32_t (*get)(const xData_AisObject&);
    std::string xData_AisObject::*text;
};

namespace xAisFieldOf {

// Pointers to members of different types cannot be compared with ==, so the types are checked
// first and the comparison is compiled only when they match.
template <auto A, auto B>
constexpr bool same()
{
    if constexpr (std::is_same_v<decltype(A), decltype(B)>)
        return A == B;
    else
        return false;
}

// The members of a station's summary as lists and reports show it: position,
// motion, navigational status and identity. xAisMsg can decode only these.
template <auto M>
constexpr bool isSummary()
{
    using O = xData_AisObject;
    // The mark follows the member, not the message: m_Longitude is marked both as a 28-bit field
    // and as the 18-bit field of message 27. The helpers at, dest and destSeq pass false without
    // asking here, so listing an array member here would not mark its entries.
    return same<M, &O::m_Longitude>() || same<M, &O::m_Latitude>() || same<M, &O::m_Sog>() || same<M, &O::m_Cog>()
           || same<M, &O::m_TimeStamp>() || same<M, &O::m_NavStatus>() || same<M, &O::m_ImoNumber>();
}
constexpr bool isSummaryText(std::string xData_AisObject::*m)
{
    using O = xData_AisObject;
    // All string members share one pointer type, so they compare directly and need no template.
    return m == &O::m_ShipName || m == &O::m_AtoNName || m == &O::m_CallSign;
}

// Casts to the member's own type, so the member must be wide enough for the field. The widest
// number in the tables has 30 bits, so an unsigned field stays non-negative in the int32_t.
template <auto M>
void setNum(xData_AisObject& o, int32_t v)
{
    o.*M = static_cast<std::remove_reference_t<decltype(o.*M)>>(v);
}
// A negative member wraps modulo 2^32, which leaves its two's complement in the low bits: -128
// becomes 0xFFFFFF80, whose low 8 bits are 0x80. The bits above the field's width stay set and are
// not part of the field.
template <auto M>
uint32_t getNum(const xData_AisObject& o)
{
    return static_cast<uint32_t>(o.*M);
}
// The index is a template argument because set is a plain function pointer with no room for one;
// each array element gets its own function.
template <auto M, int I>
void setAt(xData_AisObject& o, int32_t v)
{
    (o.*M)[I] = static_cast<std::remove_reference_t<decltype((o.*M)[I])>>(v);
}
template <auto M, int I>
uint32_t getAt(const xData_AisObject& o)
{
    return static_cast<uint32_t>((o.*M)[I]);
}
// The elements of m_Dest are structs, and a pointer to a member of xData_AisObject cannot reach
// inside one, so setAt does not serve here.
template <int I>
void setDest(xData_AisObject& o, int32_t v)
{
    o.m_Dest[I].m_MMSI = static_cast<uint32_t>(v);
}
template <int I>
uint32_t getDest(const xData_AisObject& o)
{
    return o.m_Dest[I].m_MMSI;
}
template <int I>
void setDestSeq(xData_AisObject& o, int32_t v)
{
    o.m_Dest[I].m_SeqNo = static_cast<uint8_t>(v);
}
template <int I>
uint32_t getDestSeq(const xData_AisObject& o)
{
    return o.m_Dest[I].m_SeqNo;
}
// Message 27 carries positions in 1/10 minute; the record keeps 1/10000 minute.
template <auto M>
void setTimes1000(xData_AisObject& o, int32_t v)
{
    // Longitude 181 degrees arrives as 108600 and becomes 108600000, the same number the 28-bit
    // field uses for it, so "not available" looks alike from either message. The largest 18-bit
    // value, 131071, gives 131071000 and fits an int32_t.
    o.*M = v * 1000;
}
template <auto M>
uint32_t getDiv1000(const xData_AisObject& o)
{
    // Drops the remainder: 1999 gives 1. A value that came from setTimes1000 returns unchanged, a
    // finer position loses its last three digits.
    return static_cast<uint32_t>(o.*M / 1000);
}

} // namespace xAisFieldOf

template <auto M>
constexpr xAisField num(uint8_t bits)
{
    return {xAisField::Number, bits, false, xAisFieldOf::isSummary<M>(), &xAisFieldOf::setNum<M>,
            &xAisFieldOf::getNum<M>, nullptr};
}
// Differs from num only in isSigned; both use the same setter and getter, which is why fieldIn
// finds an snum entry when asked with num.
template <auto M>
constexpr xAisField snum(uint8_t bits)
{
    return {xAisField::Number, bits, true, xAisFieldOf::isSummary<M>(), &xAisFieldOf::setNum<M>,
            &xAisFieldOf::getNum<M>, nullptr};
}
template <auto M, int I>
constexpr xAisField at(uint8_t bits)
{
    return {xAisField::Number, bits, false, false, &xAisFieldOf::setAt<M, I>, &xAisFieldOf::getAt<M, I>, nullptr};
}
template <int I>
constexpr xAisField dest(uint8_t bits)
{
    return {xAisField::Number, bits, false, false, &xAisFieldOf::setDest<I>, &xAisFieldOf::getDest<I>, nullptr};
}
template <int I>
constexpr xAisField destSeq(uint8_t bits)
{
    return {xAisField::Number, bits, false, false, &xAisFieldOf::setDestSeq<I>, &xAisFieldOf::getDestSeq<I>,
            nullptr};
}
template <auto M>
constexpr xAisField tenthMinute(uint8_t bits)
{
    return {xAisField::Number, bits, true, xAisFieldOf::isSummary<M>(), &xAisFieldOf::setTimes1000<M>,
            &xAisFieldOf::getDiv1000<M>, nullptr};
}
// The width should be a multiple of six: 42 bits hold 7 characters, 120 hold 20.
constexpr xAisField text(std::string xData_AisObject::*m, uint8_t bits)
{
    return {xAisField::Text, bits, false, xAisFieldOf::isSummaryText(m), nullptr, nullptr, m};
}
constexpr xAisField textToEnd(std::string xData_AisObject::*m, uint8_t maxChars)
{
    return {xAisField::TextToEnd, maxChars, false, xAisFieldOf::isSummaryText(m), nullptr, nullptr, m};
}
constexpr xAisField bytesToEnd(std::string xData_AisObject::*m)
{
    return {xAisField::BytesToEnd, 0, false, false, nullptr, nullptr, m};
}
constexpr xAisField spare(uint8_t bits)
{
    return {xAisField::Spare, bits, false, false, nullptr, nullptr, nullptr};
}

// The field of a run that reads and writes the same member as `like`, with
// the run's width and sign: for lists that name a layout's fields without
// restating their widths (give `like` any width). Throws when the run has no
// such field. Not a constant: the members' functions are told apart by
// address, which a constant expression may not compare.
template <size_t N>
xAisField fieldIn(const xAisField (&run)[N], const xAisField& like)
{
    // The first match wins, and width and sign are not compared. An entry made by tenthMinute has
    // other functions than num or snum, so it is found only with tenthMinute. All spares match
    // each other.
    for (const xAisField& f : run)
        if (f.kind == like.kind && f.set == like.set && f.get == like.get && f.text == like.text)
            return f;
    throw std::logic_error("an AIS layout run has no field of this member");
}

// A run of fields: one message body or one conditional part of it.
struct xAisFields
{
    // Half-open range that does not own its fields: the array must outlive it, as the static
    // tables do.
    const xAisField* begin;
    const xAisField* end;
    template <size_t N>
    constexpr xAisFields(const xAisField (&a)[N]) : begin(a), end(a + N)
    {
    }
    // For part of a table, such as Interrogation to Interrogation + InterrogationShort.
    constexpr xAisFields(const xAisField* b, const xAisField* e) : begin(b), end(e) {}
};

struct xAisMsgLayout
{
    using O = xData_AisObject;

    static constexpr xAisField Header[] = {
        num<&O::m_MsgId>(6),
        num<&O::m_RepeatIndicator>(2),
        num<&O::m_MMSI>(30),
    }; // every message
    // These widths add up to 130 bits, 168 with the header; a changed width has to be balanced
    // elsewhere in the run to keep that length.
    static constexpr xAisField Position[] = {
        num<&O::m_NavStatus>(4), snum<&O::m_Rot>(8),        num<&O::m_Sog>(10),       num<&O::m_PosAccuracy>(1),
        snum<&O::m_Longitude>(28), snum<&O::m_Latitude>(27), num<&O::m_Cog>(12),       num<&O::m_Heading>(9),
        num<&O::m_TimeStamp>(6), num<&O::m_Manoeuvre>(2),    spare(3),                 num<&O::m_Raim>(1),
        num<&O::m_RadioStatus>(19),
    }; // 1, 2, 3
    static constexpr xAisField BaseStation[] = {
        num<&O::m_UtcYear>(14),    num<&O::m_UtcMonth>(4),     num<&O::m_UtcDay>(5),       num<&O::m_UtcHour>(5),
        num<&O::m_UtcMinute>(6),   num<&O::m_UtcSecond>(6),    num<&O::m_PosAccuracy>(1),  snum<&O::m_Longitude>(28),
        snum<&O::m_Latitude>(27),  num<&O::m_EpfdType>(4),     num<&O::m_LongRangeCtrl>(1), spare(9),
        num<&O::m_Raim>(1),        num<&O::m_RadioStatus>(19),
    }; // 4, 11
    // 386 bits, 424 with the header.
    static constexpr xAisField Static[] = {
        num<&O::m_AisVersion>(2),  num<&O::m_ImoNumber>(30), text(&O::m_CallSign, 42), text(&O::m_ShipName, 120),
        num<&O::m_ShipType>(8),    num<&O::m_Dimension>(30), num<&O::m_EpfdType>(4),   num<&O::m_Eta>(20),
        num<&O::m_Draught>(8),     text(&O::m_Destination, 120), num<&O::m_Dte>(1),    spare(1),
    }; // 5
    static constexpr xAisField AddressedBinary[] = {
        num<&O::m_SeqNo>(2), num<&O::m_DestId>(30), num<&O::m_Retransmit>(1), spare(1),
        num<&O::m_Dac>(10),  num<&O::m_Fi>(6),      bytesToEnd(&O::m_AppData),
    }; // 6
    // Each destination with its sequence number takes 32 bits after the 40 of header and spare, so
    // one to four of them make 72, 104, 136 or 168 bits.
    static constexpr xAisField Acknowledge[] = {
        spare(2),       dest<0>(30), destSeq<0>(2), dest<1>(30), destSeq<1>(2),
        dest<2>(30),    destSeq<2>(2), dest<3>(30), destSeq<3>(2),
    }; // 7, 13
    static constexpr xAisField BroadcastBinary[] = {
        spare(2), num<&O::m_Dac>(10), num<&O::m_Fi>(6), bytesToEnd(&O::m_AppData),
    }; // 8
    static constexpr xAisField SarAircraft[] = {
        num<&O::m_Altitude>(12),  num<&O::m_Sog>(10),       num<&O::m_PosAccuracy>(1),   snum<&O::m_Longitude>(28),
        snum<&O::m_Latitude>(27), num<&O::m_Cog>(12),       num<&O::m_TimeStamp>(6),     num<&O::m_AltSensor>(1),
        spare(7),                 num<&O::m_Dte>(1),        spare(3),                    num<&O::m_AssignedMode>(1),
        num<&O::m_Raim>(1),       num<&O::m_CommStateFlag>(1), num<&O::m_RadioStatus>(19),
    }; // 9
    static constexpr xAisField UtcInquiry[] = {spare(2), num<&O::m_DestId>(30), spare(2)}; // 10
    static constexpr xAisField AddressedSafety[] = {
        num<&O::m_SeqNo>(2), num<&O::m_DestId>(30), num<&O::m_Retransmit>(1), spare(1), textToEnd(&O::m_SafetyText, 156),
    }; // 12
    static constexpr xAisField BroadcastSafety[] = {spare(2), textToEnd(&O::m_SafetyText, 162)}; // 14
    // 15: 88 bits end after the first four fields, 110 after the first eight, 160 after all.
    static constexpr xAisField Interrogation[] = {
        spare(2),                   dest<0>(30),              num<&O::m_ReqMsgId11>(6), num<&O::m_SlotOffset11>(12),
        spare(2),                   num<&O::m_ReqMsgId12>(6), num<&O::m_SlotOffset12>(12), spare(2),
        dest<1>(30),                num<&O::m_ReqMsgId21>(6), num<&O::m_SlotOffset21>(12), spare(2),
    };
    // Counts of fields, not bits: the first four hold 2 + 30 + 6 + 12 = 50 bits, and with the
    // 38-bit header that is 88. Inserting a field before either cut means adjusting these counts.
    static constexpr int InterrogationShort = 4;
    static constexpr int InterrogationMiddle = 8;
    static constexpr xAisField AssignmentA[] = {
        spare(2), num<&O::m_AssignDestA>(30), num<&O::m_AssignOffsetA>(12), num<&O::m_AssignIncA>(10),
    }; // 16, then B when all of it is there, else spare 4
    static constexpr xAisField AssignmentB[] = {
        num<&O::m_AssignDestB>(30), num<&O::m_AssignOffsetB>(12), num<&O::m_AssignIncB>(10),
    };
    // The sum of AssignmentB's widths, 30 + 12 + 10, written by hand, so it has to change with
    // that table.
    static constexpr int AssignmentBBits = 52;
    static constexpr xAisField ClassBPosition[] = {
        spare(8),                  num<&O::m_Sog>(10),         num<&O::m_PosAccuracy>(1), snum<&O::m_Longitude>(28),
        snum<&O::m_Latitude>(27),  num<&O::m_Cog>(12),         num<&O::m_Heading>(9),     num<&O::m_TimeStamp>(6),
        spare(2),                  num<&O::m_CsUnit>(1),       num<&O::m_DisplayFlag>(1), num<&O::m_DscFlag>(1),
        num<&O::m_BandFlag>(1),    num<&O::m_Msg22Flag>(1),    num<&O::m_AssignedMode>(1), num<&O::m_Raim>(1),
        num<&O::m_CommStateFlag>(1), num<&O::m_RadioStatus>(19),
    }; // 18
    static constexpr xAisField ClassBExtended[] = {
        spare(8),                  num<&O::m_Sog>(10),       num<&O::m_PosAccuracy>(1), snum<&O::m_Longitude>(28),
        snum<&O::m_Latitude>(27),  num<&O::m_Cog>(12),       num<&O::m_Heading>(9),     num<&O::m_TimeStamp>(6),
        spare(4),                  text(&O::m_ShipName, 120), num<&O::m_ShipType>(8),   num<&O::m_Dimension>(30),
        num<&O::m_EpfdType>(4),    num<&O::m_Raim>(1),       num<&O::m_DisplayFlag>(1), num<&O::m_AssignedMode>(1),
        spare(4),
    }; // 19
    static constexpr xAisField DataLinkHead[] = {spare(2)}; // 20, then up to four reservations
    // One reservation is 12 + 4 + 3 + 11 = 30 bits, so one to four of them end at bit 70, 100, 130
    // or 160.
    static constexpr xAisField DataLink[] = {
        at<&O::m_DlmOffset, 0>(12), at<&O::m_DlmSlots, 0>(4), at<&O::m_DlmTimeout, 0>(3), at<&O::m_DlmIncrement, 0>(11),
        at<&O::m_DlmOffset, 1>(12), at<&O::m_DlmSlots, 1>(4), at<&O::m_DlmTimeout, 1>(3), at<&O::m_DlmIncrement, 1>(11),
        at<&O::m_DlmOffset, 2>(12), at<&O::m_DlmSlots, 2>(4), at<&O::m_DlmTimeout, 2>(3), at<&O::m_DlmIncrement, 2>(11),
        at<&O::m_DlmOffset, 3>(12), at<&O::m_DlmSlots, 3>(4), at<&O::m_DlmTimeout, 3>(3), at<&O::m_DlmIncrement, 3>(11),
    };
    // Reservation i starts at DataLink + 4 * i; the third one covers fields 8 to 11.
    static constexpr int DataLinkFieldsPerEntry = 4;
    static constexpr xAisField AidToNavigation[] = {
        num<&O::m_AtoNType>(5),    text(&O::m_AtoNName, 120), num<&O::m_PosAccuracy>(1), snum<&O::m_Longitude>(28),
        snum<&O::m_Latitude>(27),  num<&O::m_Dimension>(30),  num<&O::m_EpfdType>(4),    num<&O::m_TimeStamp>(6),
        num<&O::m_OffPosition>(1), num<&O::m_AtoNStatus>(8),  num<&O::m_Raim>(1),        num<&O::m_VirtualAtoN>(1),
        num<&O::m_AssignedMode>(1), spare(1),
    }; // 21, then the name extension
    // The 120 bits of m_AtoNName above, divided by six; the two must agree.
    static constexpr int AtoNNameChars = 20;
    static constexpr int AtoNExtensionChars = 14;
    static constexpr xAisField ChannelHead[] = {
        spare(2), num<&O::m_ChannelA>(12), num<&O::m_ChannelB>(12), num<&O::m_TxRxMode>(4), num<&O::m_Power>(1),
    }; // 22: head, then corners or addressed stations, then tail
    // 70 bits, as many as ChannelAddressed, so ChannelTail starts at the same bit whichever run is
    // sent. That matters because m_Addressed is in the tail, after the run.
    static constexpr xAisField ChannelCorners[] = {
        snum<&O::m_NeLon>(18), snum<&O::m_NeLat>(17), snum<&O::m_SwLon>(18), snum<&O::m_SwLat>(17),
    };
    static constexpr xAisField ChannelAddressed[] = {
        num<&O::m_AddrDest1>(30), spare(5), num<&O::m_AddrDest2>(30), spare(5),
    };
    static constexpr xAisField ChannelTail[] = {
        num<&O::m_Addressed>(1), num<&O::m_BandwidthA>(1), num<&O::m_BandwidthB>(1), num<&O::m_ZoneSize>(3), spare(23),
    };
    // The corners fill the same record members as those of message 22, so the later of the two
    // messages overwrites them.
    static constexpr xAisField GroupAssignment[] = {
        spare(2),                 snum<&O::m_NeLon>(18),       snum<&O::m_NeLat>(17),       snum<&O::m_SwLon>(18),
        snum<&O::m_SwLat>(17),    num<&O::m_StationType>(4),   num<&O::m_ShipType>(8),      spare(22),
        num<&O::m_TxRxMode>(2),   num<&O::m_ReportInterval>(4), num<&O::m_QuietTime>(4),    spare(6),
    }; // 23
    static constexpr xAisField StaticPart[] = {num<&O::m_PartNo>(2)}; // 24, then part A or B
    static constexpr xAisField StaticPartA[] = {text(&O::m_ShipName, 120)};
    // 128 bits, which after the header and the part number make 168.
    static constexpr xAisField StaticPartB[] = {
        num<&O::m_ShipType>(8),   text(&O::m_VendorId, 18), num<&O::m_UnitModel>(4), num<&O::m_SerialNo>(20),
        text(&O::m_CallSign, 42), num<&O::m_Dimension>(30), num<&O::m_EpfdType>(4),  spare(2),
    };
    // The flags end at bit 40. With SlotBinaryDest (32 bits) and SlotBinaryApp (16 bits) each
    // present or not, the data after them starts at bit 40, 56, 72 or 88.
    static constexpr xAisField SlotBinaryFlags[] = {num<&O::m_MsgAddressed>(1), num<&O::m_MsgStructured>(1)}; // 25, 26
    static constexpr xAisField SlotBinaryDest[] = {num<&O::m_DestId>(30), spare(2)};
    static constexpr xAisField SlotBinaryApp[] = {num<&O::m_Dac>(10), num<&O::m_Fi>(6)};
    static constexpr xAisField SlotBinaryCommState[] = {num<&O::m_CommStateFlag>(1), num<&O::m_RadioStatus>(19)};
    // 58 bits, 96 with the header; shorter than the other position reports because position, speed
    // and course have narrower fields.
    static constexpr xAisField LongRange[] = {
        num<&O::m_PosAccuracy>(1), num<&O::m_Raim>(1), num<&O::m_NavStatus>(4), tenthMinute<&O::m_Longitude>(18),
        tenthMinute<&O::m_Latitude>(17), num<&O::m_Sog>(6), num<&O::m_Cog>(9), num<&O::m_PosLatency>(1), spare(1),
    }; // 27
};
