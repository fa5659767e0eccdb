#include "xAisMsg.h"

#include "xAisMsgLayout.h"
#include "nmea/xModelLog.h"

#include <algorithm>
#include <array>
#include <iterator>

std::atomic<int32_t> xAisMsg::m_LastMsgIdex{0};

namespace {

using L = xAisMsgLayout;
constexpr uint16_t AtoNDac = 990;

// Reads fields from the reader into the record; with summaryOnly, fields of
// other members are passed over.
class FieldReader
{
public:
    FieldReader(xAisMsg_MsgBase& reader, xData_AisObject& o, bool summaryOnly = false)
        : m_R(reader), m_O(o), m_SummaryOnly(summaryOnly)
    {
    }

    void read(xAisFields fields)
    {
        for (const xAisField* f = fields.begin; f != fields.end; ++f) {
            if (m_SummaryOnly && !f->summary)
                pass(*f);
            else if (f->kind == xAisField::Number && m_R.remainBit() >= f->bits)
                f->set(m_O, m_R.getFieldData(f->bits, f->isSigned)); // the usual field, read here
            else
                read(*f);
        }
    }

    // The same for a run of fields that the message holds whole (the caller
    // has checked its length, and no text in it ends within a character):
    // the usual message, read without asking for each field whether it fits.
    void readWhole(xAisFields fields)
    {
        int32_t pos = m_R.m_BitPos;
        for (const xAisField* f = fields.begin; f != fields.end; ++f) {
            if (f->kind == xAisField::Number) {
                f->set(m_O, m_R.fieldAt(uint16_t(pos), f->bits, f->isSigned));
                pos += f->bits;
            } else if (f->kind == xAisField::Spare) {
                pos += f->bits;
            } else {
                m_R.m_BitPos = pos;
                read(*f);
                pos = m_R.m_BitPos;
            }
        }
        m_R.m_BitPos = pos;
    }

    // Takes the bits read(f) takes, writing nothing.
    void pass(const xAisField& f)
    {
        switch (f.kind) {
        case xAisField::Number:
        case xAisField::Spare:
            if (fits(f.bits))
                m_R.m_BitPos += f.bits;
            break;
        case xAisField::Text:
            passText(f.bits);
            break;
        case xAisField::TextToEnd:
            passText(f.bits * 6);
            break;
        case xAisField::BytesToEnd:
            m_R.m_BitPos += m_R.remainBit() / 8 * 8;
            break;
        }
    }

    void read(const xAisField& f)
    {
        switch (f.kind) {
        case xAisField::Number:
            f.set(m_O, fits(f.bits) ? m_R.getFieldData(f.bits, f.isSigned) : 0);
            break;
        case xAisField::Text:
            m_R.getStringData(f.bits, m_O.*f.text);
            break;
        case xAisField::TextToEnd:
            m_R.getStringData(uint16_t(f.bits * 6), m_O.*f.text);
            break;
        case xAisField::BytesToEnd:
            readBytes(m_O.*f.text, m_R.remainBit());
            break;
        case xAisField::Spare:
            if (fits(f.bits))
                m_R.m_BitPos += f.bits;
            break;
        }
    }

    // A field that does not fit in what remains ends the message: it and every
    // later field read 0, instead of later fields reading its bits.
    bool fits(int bits)
    {
        if (m_R.remainBit() >= bits)
            return true;
        m_R.m_BitPos = std::max<int32_t>(m_R.m_BitPos, m_R.m_BitLen);
        return false;
    }

    // The number fields set to 0.
    void zero(xAisFields fields)
    {
        for (const xAisField* f = fields.begin; f != fields.end; ++f)
            if (f->kind == xAisField::Number)
                f->set(m_O, 0);
    }

    // The characters getStringData(bits) would take.
    void passText(int bits)
    {
        for (int taken = 0; m_R.remainBit() >= 6 && taken < bits; taken += 6)
            m_R.m_BitPos += 6;
    }

    // The whole bytes among the next `bits` bits.
    void readBytes(std::string& out, int bits)
    {
        out.clear();
        for (; bits >= 8; bits -= 8)
            out += static_cast<char>(m_R.getFieldData(8, false));
    }

private:
    xAisMsg_MsgBase& m_R;
    xData_AisObject& m_O;
    bool m_SummaryOnly;
};

// Writes record fields into the writer.
void write(xData_AisMsgCodec& w, const xData_AisObject& o, xAisFields fields)
{
    for (const xAisField* f = fields.begin; f != fields.end; ++f) {
        switch (f->kind) {
        case xAisField::Number:
            w.appendFieldData(f->get(o), f->bits);
            break;
        case xAisField::Text:
            w.appendFieldString(o.*f->text, f->bits);
            break;
        case xAisField::TextToEnd: {
            const std::string& t = o.*f->text;
            w.appendFieldString(t, int(std::min<size_t>(t.size(), f->bits)) * 6);
            break;
        }
        case xAisField::BytesToEnd: {
            const std::string& b = o.*f->text;
            w.appendBinData(reinterpret_cast<const uint8_t*>(b.data()), int(std::min<size_t>(b.size(), 256)));
            break;
        }
        case xAisField::Spare:
            w.appendSpare(f->bits);
            break;
        }
    }
}

// Per message id: the body when it is one plain run of fields (empty when the
// codec handles conditional parts or there is no body), the category of the
// station that sends it (-1: the message does not tell), and the fewest bits
// a real station sends of it: its shortest form (part A of message 24, one
// block of message 20 without its padding), less where units are known to
// send less (message 5 of 420 bits).
struct MessageKind
{
    xAisFields body;
    int category;
    int leastBits; // header included; a shorter message would read missing fields as 0
};
constexpr xAisFields None{nullptr, nullptr};
constexpr int A = xData_AisObject::ClassA, B = xData_AisObject::ClassB, Base = xData_AisObject::BaseStation,
              AtoN = xData_AisObject::AtoN;
constexpr MessageKind Messages[] = {
    {None, -1, 38},                    // 0
    {L::Position, A, 168},             // 1
    {L::Position, A, 168},             // 2
    {L::Position, A, 168},             // 3
    {L::BaseStation, Base, 168},       // 4
    {L::Static, A, 420},               // 5
    {L::AddressedBinary, -1, 88},      // 6
    {L::Acknowledge, -1, 72},          // 7
    {L::BroadcastBinary, -1, 56},      // 8
    {L::SarAircraft, -1, 168},         // 9
    {L::UtcInquiry, -1, 72},           // 10
    {L::BaseStation, Base, 168},       // 11
    {L::AddressedSafety, -1, 72},      // 12
    {L::Acknowledge, -1, 72},          // 13
    {L::BroadcastSafety, -1, 40},      // 14
    {None, -1, 88},                    // 15 interrogation
    {None, -1, 96},                    // 16 assigned mode
    {None, -1, 80},                    // 17 DGNSS corrections: no body
    {L::ClassBPosition, B, 168},       // 18
    {L::ClassBExtended, B, 312},       // 19
    {None, -1, 70},                    // 20 data link management
    {None, AtoN, 272},                 // 21 name extension
    {None, -1, 168},                   // 22 channel management
    {L::GroupAssignment, -1, 160},     // 23
    {None, B, 160},                    // 24 parts A and B
    {None, -1, 40},                    // 25
    {None, -1, 60},                    // 26
    {L::LongRange, -1, 96},            // 27
};
constexpr int MaxMsgId = int(std::size(Messages)) - 1;

const MessageKind& kindOf(int id)
{
    return Messages[id >= 0 && id <= MaxMsgId ? id : 0];
}

// Where the summary fields of a plain body start, for a body of fixed length
// (no field that runs to the end of the message): a message that holds the
// whole body has them at these places, so they are read straight from there.
struct SummaryField
{
    uint16_t at; // bits after the header
    const xAisField* field;
};
struct SummaryPlan
{
    bool fixed = false;
    // A plain body of fixed length whose fields FieldReader::readWhole can
    // read: numbers of 1 to 32 bits, texts of whole characters.
    bool whole = false;
    uint16_t bits = 0; // of the whole body
    size_t count = 0;
    std::array<SummaryField, 8> fields{};
};

const SummaryPlan& summaryPlanOf(int id)
{
    static const std::array<SummaryPlan, MaxMsgId + 1> plans = [] {
        std::array<SummaryPlan, MaxMsgId + 1> all{};
        for (int k = 0; k <= MaxMsgId; ++k) {
            const xAisFields body = Messages[k].body;
            SummaryPlan& plan = all[size_t(k)];
            plan.fixed = body.begin != nullptr;
            plan.whole = plan.fixed;
            unsigned bits = 0;
            for (const xAisField* f = body.begin; f != body.end; ++f) {
                if (f->kind == xAisField::TextToEnd || f->kind == xAisField::BytesToEnd
                    || (f->kind == xAisField::Number && (f->bits < 1 || f->bits > 32))
                    || (f->kind == xAisField::Text && f->bits % 6 != 0))
                    plan.whole = false;
                bits += f->bits;
            }
            plan.bits = uint16_t(bits);
            unsigned at = 0;
            for (const xAisField* f = body.begin; f != body.end && plan.fixed; ++f) {
                if (f->kind == xAisField::TextToEnd || f->kind == xAisField::BytesToEnd)
                    plan.fixed = false;
                else if (f->summary && plan.count == plan.fields.size())
                    plan.fixed = false;
                else if (f->summary)
                    plan.fields[plan.count++] = {uint16_t(at), f};
                at += f->bits;
            }
        }
        return all;
    }();
    return plans[size_t(id >= 0 && id <= MaxMsgId ? id : 0)];
}

uint32_t rawBits(int32_t value, int bits)
{
    return static_cast<uint32_t>(value) & ((1u << bits) - 1);
}

} // namespace

void xAisMsg::setMsgPacketData(const xData_AisMsgPacket& packet)
{
    if (packet.m_EncapData.empty())
        return;
    m_Packet = packet;
    setEncapData(packet.m_EncapData, packet.m_FillBits);
}

bool xAisMsg::process(bool enable)
{
    m_Enable = enable;
    if (!m_BinDataCurrent)
        convertToBinData();
    if (!decode())
        return false;
    appendPacket();
    return true;
}

void xAisMsg::readHeader()
{
    m_BitPos = 0;
    m_MsgId = static_cast<uint8_t>(getFieldData(6, false));
    m_RepeatIndicator = static_cast<uint8_t>(getFieldData(2, false));
    m_UserId = static_cast<uint32_t>(getFieldData(30, false));
}

void xAisMsg::readPayloadHeader()
{
    if (!m_BinDataCurrent)
        convertToBinData();
    readHeader();
}

uint32_t xAisMsg::userId()
{
    if (m_UserId == NotRead32)
        readPayloadHeader();
    return m_UserId;
}

uint8_t xAisMsg::getMessageId()
{
    if (m_MsgId == NotRead8)
        readPayloadHeader();
    return m_MsgId;
}

uint8_t xAisMsg::repeatIndicator()
{
    if (m_RepeatIndicator == NotRead8)
        readPayloadHeader();
    return m_RepeatIndicator;
}

bool xAisMsg::refuseShort()
{
    const uint8_t id = getMessageId();
    if (id == 0 || id > MaxMsgId || m_BitLen >= kindOf(id).leastBits)
        return false;
    xModelLog::bite(m_RefusedShort, "AIS message shorter than its message id allows: refused");
    return true;
}

bool xAisMsg::decode()
{
    readHeader();
    if (m_MsgId == 0 || m_MsgId > MaxMsgId || !m_Enable || m_Target == nullptr)
        return true;
    if (refuseShort())
        return false;
    xData_AisObject& o = *m_Target;
    o.m_MsgId = m_MsgId;
    decodeBody(o);
    // Only messages that tell the station's class set it, so it never flickers.
    if (kindOf(m_MsgId).category >= 0)
        o.m_Category = static_cast<uint8_t>(kindOf(m_MsgId).category);
    if (!m_SummaryOnly && (m_MsgId == 6 || m_MsgId == 26) && o.m_Dac == AtoNDac)
        m_AtoNDecoder.decode(o.m_AppData, &o.m_AtoN);
    return true;
}

void xAisMsg::decodeBody(xData_AisObject& o)
{
    if (kindOf(m_MsgId).body.begin != nullptr) {
        FieldReader r(*this, o, m_SummaryOnly);
        const SummaryPlan& plan = summaryPlanOf(m_MsgId);
        if (!m_SummaryOnly && plan.whole && remainBit() >= plan.bits) {
            r.readWhole(kindOf(m_MsgId).body);
            return;
        }
        if (!m_SummaryOnly || !plan.fixed || remainBit() < plan.bits) {
            r.read(kindOf(m_MsgId).body);
            return;
        }
        // Every field is there: the summary fields from their places, and the
        // reader after the body as if it had read all of it.
        const int32_t start = m_BitPos;
        for (size_t k = 0; k < plan.count; ++k) {
            m_BitPos = start + plan.fields[k].at;
            r.read(*plan.fields[k].field);
        }
        m_BitPos = start + plan.bits;
        return;
    }
    // Conditional parts read members back: always decoded whole.
    FieldReader r(*this, o);
    switch (m_MsgId) {
    case 15:
        r.read(L::Interrogation);
        break;
    case 16:
        r.read(L::AssignmentA);
        if (remainBit() >= L::AssignmentBBits) {
            r.read(L::AssignmentB);
        } else {
            r.zero(L::AssignmentB); // the message names one station only
            r.read(spare(4));
        }
        break;
    case 20: {
        r.read(L::DataLinkHead);
        const xAisField* entry = std::begin(L::DataLink);
        for (int i = 0; i < 4 && (i == 0 || remainBit() > 29); ++i, entry += L::DataLinkFieldsPerEntry)
            r.read({entry, entry + L::DataLinkFieldsPerEntry});
        break;
    }
    case 21: {
        r.read(L::AidToNavigation);
        std::string extension;
        getStringData(L::AtoNExtensionChars * 6, extension);
        o.m_AtoNName += extension;
        break;
    }
    case 22: {
        r.read(L::ChannelHead);
        r.read(L::ChannelCorners);
        r.read(L::ChannelTail);
        // The same 70 bits read as two addressed stations.
        o.m_AddrDest1 = (rawBits(o.m_NeLon, 18) << 12) + (rawBits(o.m_NeLat, 17) >> 5);
        o.m_AddrDest2 = (rawBits(o.m_SwLon, 18) << 12) + (rawBits(o.m_SwLat, 17) >> 5);
        break;
    }
    case 24:
        r.read(L::StaticPart);
        if (o.m_PartNo == 0)
            r.read(L::StaticPartA);
        else if (o.m_PartNo == 1)
            r.read(L::StaticPartB);
        break;
    case 25:
    case 26: {
        r.read(L::SlotBinaryFlags);
        if (o.m_MsgAddressed)
            r.read(L::SlotBinaryDest);
        if (o.m_MsgStructured)
            r.read(L::SlotBinaryApp);
        // Message 26 ends with the 20-bit communication state; the data lies before it.
        const int commState = m_MsgId == 26 ? 20 : 0;
        const int dataBits = std::max(0, int(remainBit()) - commState);
        r.readBytes(o.m_AppData, dataBits);
        if (m_MsgId == 26) {
            o.m_CommStateFlag = 0;
            o.m_RadioStatus = 0;
            if (remainBit() >= commState) {
                m_BitPos = m_BitLen - commState;
                r.read(L::SlotBinaryCommState);
            }
        }
        break;
    }
    default: // 17: no body
        break;
    }
}

void xAisMsg::appendPacket()
{
    if (m_Packet.channel() == xData_AisMsgPacket::defChannel || !m_Enable || m_Target == nullptr)
        return;
    // A packet that several consumers decode one after the other is appended once.
    if (m_LastMsgIdex.exchange(m_Packet.m_MsgIndex) == m_Packet.m_MsgIndex)
        return;
    m_Target->appMsgList(m_Packet);
}

void xAisMsg::encode()
{
    m_Codec.reset();
    if (m_Target == nullptr)
        return;
    const xData_AisObject& o = *m_Target;
    write(m_Codec, o, L::Header);
    encodeBody(o);
}

void xAisMsg::encodeFields(xData_AisMsgCodec& writer, const xData_AisObject& o, xAisFields fields)
{
    write(writer, o, fields);
}

void xAisMsg::encodeBody(const xData_AisObject& o)
{
    if (kindOf(o.m_MsgId).body.begin != nullptr) {
        write(m_Codec, o, kindOf(o.m_MsgId).body);
        return;
    }
    switch (o.m_MsgId) {
    case 15: {
        const int fields = o.m_Dest[1].m_MMSI != 0 ? int(std::size(L::Interrogation))
                           : o.m_ReqMsgId12 != 0   ? L::InterrogationMiddle
                                                   : L::InterrogationShort;
        write(m_Codec, o, {std::begin(L::Interrogation), std::begin(L::Interrogation) + fields});
        break;
    }
    case 16:
        write(m_Codec, o, L::AssignmentA);
        if (o.m_AssignDestB != 0)
            write(m_Codec, o, L::AssignmentB);
        else
            m_Codec.appendSpare(4);
        break;
    case 20:
        write(m_Codec, o, L::DataLinkHead);
        write(m_Codec, o, L::DataLink);
        break;
    case 21: {
        write(m_Codec, o, L::AidToNavigation);
        if (o.m_AtoNName.size() > size_t(L::AtoNNameChars)) {
            const std::string extension = o.m_AtoNName.substr(L::AtoNNameChars, L::AtoNExtensionChars);
            m_Codec.appendFieldString(extension, -1);
            m_Codec.appendSpare((8 - m_Codec.getBitLen() % 8) % 8); // the extension ends on a byte boundary
        }
        break;
    }
    case 22:
        write(m_Codec, o, L::ChannelHead);
        write(m_Codec, o, o.m_Addressed ? xAisFields(L::ChannelAddressed) : xAisFields(L::ChannelCorners));
        write(m_Codec, o, L::ChannelTail);
        break;
    case 24:
        write(m_Codec, o, L::StaticPart);
        if (o.m_PartNo == 0)
            write(m_Codec, o, L::StaticPartA);
        else if (o.m_PartNo == 1)
            write(m_Codec, o, L::StaticPartB);
        break;
    default: // 0, 17, 25, 26 and ids above 27: the header only
        break;
    }
}
