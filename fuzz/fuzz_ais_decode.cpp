// Any payload through the AIS codec: header, body into a record, the packet
// list, encoding, and range and bearing from the decoded position. Whatever
// the encoder writes must decode and encode again to the same bits. A crash,
// sanitizer report or broken invariant fails the run.
#include "ais/xAisMsg.h"
#include "nmea/xNmea0183_ex.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

xData_AisMsgCodec encodeRecord(xData_AisObject& o, xAisMsg& codec)
{
    o.m_MMSI = codec.userId();
    o.m_RepeatIndicator = codec.repeatIndicator();
    codec.setAisObject(&o);
    codec.encode();
    return codec.getAisMsgCodec();
}

xData_AisMsgPacket packetOf(const xData_AisMsgCodec& w)
{
    const int bits = w.getBitLen();
    const int chars = (bits + 5) / 6;
    xData_AisMsgPacket p;
    p.m_EncapData = xNmea0183_ex::convertBinToEncap("", nullptr, w.getBinDatAddr(), uint16_t((bits + 7) / 8))
                        .substr(0, size_t(chars));
    p.m_FillBits = uint8_t(chars * 6 - bits);
    p.m_Channel = 'A';
    return p;
}

bool sameBits(const xData_AisMsgCodec& a, const xData_AisMsgCodec& b)
{
    return a.getBitLen() == b.getBitLen() && std::memcmp(a.getBinDatAddr(), b.getBinDatAddr(), (a.getBitLen() + 7) / 8) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // First byte: fill bits and whether the rest is taken raw or mapped onto
    // the armoring alphabet (so that the fuzzer reaches every message body).
    const bool raw = data[0] & 0x80;
    xData_AisMsgPacket packet;
    packet.m_FillBits = uint8_t(data[0] % 8);
    packet.m_Channel = (data[0] & 0x40) ? 'B' : 'A';
    for (size_t i = 1; i < size; ++i)
        packet.m_EncapData += raw ? char(data[i]) : xNmea0183_ex::SixBitTable[data[i] & 63];

    static xData_AisObject record; // kept across inputs, like a target's record
    xAisMsg codec;
    codec.setMsgPacketData(packet);
    codec.setAisObject(&record);
    codec.process(true);
    check(record.m_MsgList.size() <= xData_AisObject::MaxMsgList);
    check(codec.remainBit() <= codec.m_BitLen);

    const double range = xData_AisObject::Distance_GetDistance_nm(record.m_Latitude, record.m_Longitude, 0, 0);
    check(std::isfinite(range) && range >= 0.0);
    record.setBearingRefPos(int(size) * 1000, -int(size) * 2000);
    check(std::isfinite(record.m_Bearing) && record.m_Bearing >= 0.0 && record.m_Bearing < 360.0);

    // Encoding a fresh decode of this payload reaches a fixed point after one round.
    xData_AisObject first;
    xAisMsg a;
    a.setMsgPacketData(packet);
    a.setAisObject(&first);
    a.process(true);
    const xData_AisMsgCodec once = encodeRecord(first, a);
    check(once.getBitLen() <= xData_AisMsgCodec::MaxBits);
    if (once.getBitLen() < 38)
        return 0;
    xData_AisObject second;
    xAisMsg b;
    b.setMsgPacketData(packetOf(once));
    b.setAisObject(&second);
    if (!b.process(true)) {
        // The encoder writes ids 17, 25 and 26, and a message 24 of a part
        // other than A or B, as the header alone: shorter than their ids
        // allow, they are refused when read back. Nothing else may be.
        check(first.m_MsgId == 0 || first.m_MsgId == 17 || first.m_MsgId == 25 || first.m_MsgId == 26
              || (first.m_MsgId == 24 && first.m_PartNo > 1));
        return 0;
    }
    check(second.m_MsgId == first.m_MsgId || first.m_MsgId == 0);
    const xData_AisMsgCodec twice = encodeRecord(second, b);
    check(sameBits(once, twice));
    return 0;
}
