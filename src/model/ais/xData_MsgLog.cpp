/*
 * Moves messages into the m_Released queue, from which oneMsg takes them in order. Packets on
 * defChannel are queued at once; others wait in m_WaitMsg while the two report methods fill them
 * in and mark each arrival in m_RecvWait.
 */
#include "xData_MsgLog.h"

void xData_MsgLog::reset()
{
    m_IsFirst = true;
    m_IsHolding = false;
    m_MsgCount = 0;
    m_RecvWait = 0;
    m_ExpectWait = 0;
    m_Released.clear();
}

void xData_MsgLog::addAisMsg(const xData_AisMsgPacket& packet)
{
    if (packet.channel() == xData_AisMsgPacket::defChannel) {
        release(packet);
        return;
    }
    // Queued before m_WaitMsg is overwritten, so the older message is kept and stays ahead of the
    // new one.
    if (m_IsHolding)
        releaseHeld();
    m_WaitMsg = packet;
    m_RecvWait = 0;
    m_IsHolding = true;
    ++m_MsgCount;
    if (!m_IsFirst && m_ExpectWait == 0)
        releaseHeld(); // no reports to wait for
    m_IsFirst = false;
}

void xData_MsgLog::updateByVSI(xNmea0183_VSI vsi)
{
    // Noted before the id check, so even a VSI that fits no held message makes later ones wait.
    m_ExpectWait |= WAIT_VSI;
    if (!m_IsHolding || vsi.m_SeqId != m_WaitMsg.m_SeqId)
        return;
    m_WaitMsg.setTimeSlot(xData_AisMsgPacket::TimeNotAvailable, vsi.m_SlotNo);
    m_RecvWait |= WAIT_VSI;
    // The first message's VSI does not release it: a transmit-power report may still follow.
    if (m_MsgCount >= 2 && allReportsIn())
        releaseHeld();
}

void xData_MsgLog::updateTxPower(uint16_t value, uint16_t mVolt)
{
    m_ExpectWait |= WAIT_TX_PWR;
    if (!m_IsHolding)
        return;
    m_WaitMsg.setTxPower(value, mVolt);
    m_RecvWait |= WAIT_TX_PWR;
    // With both kinds known m_ExpectWait is 6; a power report alone leaves 6 & ~4 = 2, so the
    // message stays held.
    if (allReportsIn())
        releaseHeld();
}

void xData_MsgLog::releaseNow()
{
    if (m_IsHolding)
        releaseHeld();
}

bool xData_MsgLog::oneMsg()
{
    if (m_Released.empty())
        return false;
    m_OutMsg = std::move(m_Released.front());
    m_Released.erase(m_Released.begin());
    return true;
}

void xData_MsgLog::release(const xData_AisMsgPacket& packet)
{
    m_Released.push_back(packet);
}

void xData_MsgLog::releaseHeld()
{
    release(m_WaitMsg);
    m_IsHolding = false;
    m_RecvWait = 0;
}
