/*
 * Defines the process-wide index counter and updates time and slot independently, so one unusable
 * value does not block the other.
 */
#include "xData_AisMsgPacket.h"

std::atomic<int32_t> xData_AisMsgPacket::m_gMsgCount{0};

void xData_AisMsgPacket::setTimeSlot(uint32_t time, uint16_t slot)
{
    if (time != TimeNotAvailable)
        m_Time = time;
    if (slot <= SlotMax)
        m_SlotNo = slot;
}
