#pragma once
// What the engineering tools compose, read back by the AIS codec the way the
// target model reads a received message.

#include "ais/xAisMsg.h"

#include <QString>

inline xData_AisObject aisReadBack(const QString& payload, int fillBits)
{
    xData_AisMsgPacket p;
    p.m_EncapData = payload.toStdString();
    p.m_FillBits = uint8_t(fillBits);
    p.m_Channel = 'A';
    xData_AisObject o;
    xAisMsg codec;
    codec.setMsgPacketData(p);
    codec.setAisObject(&o);
    codec.process(true);
    o.m_MMSI = codec.userId();
    return o;
}
