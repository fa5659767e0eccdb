#pragma once
// The VSI report of an own transmission: which message (sequential id) went
// out in which slot.

#include <cstdint>

class xNmea0183_VSI
{
public:
    uint8_t m_SeqId = 0;
    uint16_t m_SlotNo = 2250; // 2250: absent
};
