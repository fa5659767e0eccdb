#pragma once
// The VSI report of an own transmission: which message (sequential id) went
// out in which slot.

#include "xData_AisMsgPacket.h"

#include <cstdint>

class xNmea0183_VSI
{
public:
    uint8_t m_SeqId = 0;
    uint16_t m_SlotNo = xData_AisMsgPacket::SlotNone;
};
