#pragma once
// AIS packets for the filter and count tests: an armoured payload holding
// only a header (message id, repeat indicator 0, user id), armoured here
// rather than by the codec under test.

#include "ais/xData_AisMsgPacket.h"

#include <cstdint>
#include <string>

namespace tstAisHeader {

// 38 bits in 7 characters, 4 fill bits.
inline std::string payload(uint32_t msgId, uint32_t mmsi)
{
    const uint64_t bits = (uint64_t(msgId) << 32) | mmsi;
    std::string out;
    for (int shift = 32; shift > -6; shift -= 6) {
        const int v = int(shift >= 0 ? (bits >> shift) : (bits << -shift)) & 0x3F;
        out += char(v < 40 ? v + 48 : v + 56);
    }
    return out;
}

inline xData_AisMsgPacket packet(uint32_t msgId, uint32_t mmsi, char channel, bool tx)
{
    xData_AisMsgPacket p;
    p.m_EncapData = payload(msgId, mmsi);
    p.m_FillBits = 4;
    p.m_Channel = channel;
    if (tx)
        p.setTxMsg();
    else
        p.setRxMsg();
    return p;
}

} // namespace tstAisHeader
