/*
 * Turns the split fields of VDM, VDO and VSI sentences into finished packets and slot reports. The
 * overloads for owned strings and for views run the same templates, so both follow one set of
 * rules. Received and own messages share the assembly code but have separate pending lists and
 * results, so they cannot mix. A single-sentence message goes straight to the result, while a
 * longer one grows in its channel's pending entry and moves to the result with its last fragment.
 * Fragments must arrive in order, and a result lasts until the next completed message of its
 * direction.
 */
#include "xData_AisMsgAssembler.h"

#include "nmea/xNmea0183_Field.h"
#include "nmea/xNmea0183_ex.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

// Field numbers of VDM/VDO and VSI; a sentence is used only when it reaches field 6.
enum : size_t { F_Address = 0, F_FragCount = 1, F_FragNo = 2, F_SeqId = 3, F_Channel = 4, F_Payload = 5, F_FillBits = 6 };
enum : size_t { V_SeqId = 2, V_Slot = 4 };
constexpr size_t MinFields = 7;

// A small number field in lo..hi; an empty field reads as emptyValue.
bool readSmall(std::string_view field, int lo, int hi, int emptyValue, uint8_t& out)
{
    int32_t v = 0;
    if (field.size() == 1 && field[0] >= '0' && field[0] <= '9')
        v = field[0] - '0'; // the usual field, read in place
    else if (!xNmea0183_Field::readInt<int32_t>(field, emptyValue, v))
        return false;
    // The range is checked before the narrowing below, where 257 would turn into 1. On failure out
    // keeps its old value.
    if (v < lo || v > hi)
        return false;
    out = static_cast<uint8_t>(v);
    return true;
}

// A new packet (it takes the next message index) in place of p, reusing the
// payload's buffer so that steady-state assembly does not allocate.
void startPacket(xData_AisMsgPacket& p, bool isTx, uint8_t count, uint8_t seqId, char channel, uint8_t fillBits,
                 std::string_view payload)
{
    // The buffer is taken out first because the assignment below replaces the whole packet, its
    // string included.
    std::string buffer = std::move(p.m_EncapData);
    p = xData_AisMsgPacket();
    if (isTx)
        p.setTxMsg();
    else
        p.setRxMsg();
    p.m_FragCount = count;
    p.m_FragNo = 1;
    p.m_SeqId = seqId;
    p.m_Channel = channel;
    p.m_FillBits = fillBits;
    buffer.clear();
    buffer.append(payload.data(), payload.size());
    p.m_EncapData = std::move(buffer);
}

} // namespace

xAisAssembly xData_AisMsgAssembler::updateByNmea0183(const std::vector<std::string>& fields)
{
    return dispatch(fields);
}

xAisAssembly xData_AisMsgAssembler::updateByNmea0183(const std::vector<std::string_view>& fields)
{
    return dispatch(fields);
}

// The template bodies exist only in this file, so the two field types are instantiated through the
// public overloads here. An empty field list gives an empty formatter, which matches no branch.
template <typename Fields>
xAisAssembly xData_AisMsgAssembler::dispatch(const Fields& fields)
{
    const std::string_view formatter = fields.empty() ? std::string_view() : xNmea0183_ex::addressFormatter(fields[0]);
    if (formatter == "VDO")
        return updateByVDO(fields);
    if (formatter == "VSI")
        return updateByVSI(fields);
    if (formatter == "VDM")
        return updateByVDM(fields);
    return xAisAssembly::NotTaken;
}

xAisAssembly xData_AisMsgAssembler::updateByVDM(const std::vector<std::string>& fields)
{
    return assemble(m_Vdm, m_PendingRx, fields, false);
}

xAisAssembly xData_AisMsgAssembler::updateByVDO(const std::vector<std::string>& fields)
{
    return assemble(m_Vdo, m_PendingTx, fields, true);
}

xAisAssembly xData_AisMsgAssembler::updateByVDM(const std::vector<std::string_view>& fields)
{
    return assemble(m_Vdm, m_PendingRx, fields, false);
}

xAisAssembly xData_AisMsgAssembler::updateByVDO(const std::vector<std::string_view>& fields)
{
    return assemble(m_Vdo, m_PendingTx, fields, true);
}

xAisAssembly xData_AisMsgAssembler::updateByVSI(const std::vector<std::string>& fields)
{
    return vsi(fields);
}

xAisAssembly xData_AisMsgAssembler::updateByVSI(const std::vector<std::string_view>& fields)
{
    return vsi(fields);
}

template <typename Fields>
xAisAssembly xData_AisMsgAssembler::vsi(const Fields& fields)
{
    uint8_t seqId = 0;
    // The size test comes first, since the fields are indexed without further checks. An empty
    // sequence field counts as 0.
    if (fields.size() < MinFields || !readSmall(fields[V_SeqId], 0, 9, 0, seqId))
        return xAisAssembly::NotTaken;
    int32_t slot = xData_AisMsgPacket::SlotNone;
    // An unreadable or out-of-range slot does not reject the report: 2249 is kept, while 2300 is
    // stored as SlotNone.
    if (!xNmea0183_ex::parseInt32(fields[V_Slot], slot) || slot < 0 || slot > xData_AisMsgPacket::SlotMax)
        slot = xData_AisMsgPacket::SlotNone;
    m_Vsi.m_SeqId = seqId;
    m_Vsi.m_SlotNo = static_cast<uint16_t>(slot);
    return xAisAssembly::Vsi;
}

// Takes one fragment into done or pending. A sentence that is refused changes neither, so after a
// stray or repeated fragment the right next one can still continue the message.
template <typename Fields>
xAisAssembly xData_AisMsgAssembler::assemble(xData_AisMsgPacket& done, std::vector<xData_AisMsgPacket>& pending,
                                             const Fields& fields, bool isTx)
{
    uint8_t count = 0, number = 0, seqId = 0, fillBits = 0;
    // The count is read before the fragment number because it is that number's upper limit: 3 of 2
    // is refused. An empty count or number reads as 0, below the minimum of 1, and is refused too,
    // whereas an empty sequence id or fill bits field is accepted as 0.
    if (fields.size() < MinFields || !readSmall(fields[F_FragCount], 1, 9, 0, count)
        || !readSmall(fields[F_FragNo], 1, count, 0, number) || !readSmall(fields[F_SeqId], 0, 9, 0, seqId)
        || !readSmall(fields[F_FillBits], 0, 5, 0, fillBits))
        return xAisAssembly::NotTaken;
    const std::string_view payload = fields[F_Payload];
    // Sentences without a channel all get the value 0 and so share one pending entry of their own.
    const char channel = fields[F_Channel].empty() ? char(xData_AisMsgPacket::defChannel) : fields[F_Channel][0];
    const xAisAssembly completed = isTx ? xAisAssembly::TxComplete : xAisAssembly::RxComplete;
    auto same = std::find_if(pending.begin(), pending.end(),
                             [channel](const xData_AisMsgPacket& p) { return p.m_Channel == channel; });

    if (number == 1) {
        if (payload.size() > MaxPayloadChars)
            return xAisAssembly::NotTaken;
        if (count == 1) {
            // A whole message: pending multi-sentence messages are not disturbed.
            startPacket(done, isTx, count, seqId, channel, fillBits, payload);
            return completed;
        }
        // A first fragment starts its channel's message over.
        if (same == pending.end()) {
            if (pending.size() >= MaxPending)
                pending.erase(pending.begin());
            // The erase above invalidates iterators, so same must be set again from the emplace.
            same = pending.emplace(pending.end());
        }
        // Fill bits are stored as 0 for now, since only those of the last fragment are kept. The
        // message index is drawn here, so it follows the order of first fragments, not of
        // completion.
        startPacket(*same, isTx, count, seqId, channel, 0, payload);
        return xAisAssembly::Fragment;
    }

    // A later fragment continues only its channel's message, and only in order.
    if (same == pending.end() || same->m_FragCount != count || same->m_SeqId != seqId
        || number != same->m_FragNo + 1 || same->m_EncapData.size() + payload.size() > MaxPayloadChars)
        return xAisAssembly::NotTaken;
    // For a message of two, the entry holds fragment 1, so number 2 equals 1 + 1 and is appended.
    // The entry's number then equals its count and the message is complete.
    same->m_EncapData += payload;
    same->m_FragNo = number;
    if (!same->isComplete())
        return xAisAssembly::Fragment;
    same->m_FillBits = fillBits;
    done = std::move(*same);
    // With the entry gone, a repeat of the last fragment finds nothing to continue and is not
    // taken.
    pending.erase(same);
    return completed;
}
