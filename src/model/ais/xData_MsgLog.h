#pragma once
// Joins an own transmitted message with the reports that follow it (VSI: the
// slot it went out in; the proprietary transmit-power report) before handing
// it on.
//
// A plain value with no lock of its own: its owner guards it (xData_Main keeps
// one for transmitted and one for received messages under its store lock).
// After each addAisMsg, updateByVSI or updateTxPower the owner calls oneMsg
// until it answers false and copies m_OutMsg after each true.
//
// A message is held until every report kind seen since reset has arrived for
// it; it is released at most once: by its last report, or, with the reports
// it has, when the next own message arrives or the owner says no report will
// come (releaseNow). The first message after reset is
// held even when no report kind is known yet. Messages without a channel
// (own-ship data that was not transmitted) pass straight through and leave
// the held message alone. Reports that arrive while nothing is held only teach
// which report kinds to expect.

#include "xData_AisMsgPacket.h"
#include "xNmea0183_VSI.h"

#include <cstdint>
#include <vector>

class xData_MsgLog
{
public:
    static constexpr uint8_t WAIT_VSI = 2;
    static constexpr uint8_t WAIT_TX_PWR = 4;

    // Back to the start; the two packets keep their contents.
    void reset();
    // Takes a complete own message.
    void addAisMsg(const xData_AisMsgPacket& packet);
    // Takes a VSI report; it belongs to the held message with the same sequential id.
    void updateByVSI(xNmea0183_VSI vsi);
    // Takes a transmit-power report; it belongs to the held message.
    void updateTxPower(uint16_t value, uint16_t mVolt);
    // Releases the held message with the reports it has: its owner's word
    // that none will follow (no report came in time). Nothing when none is held.
    void releaseNow();
    // True when a released message waits: the oldest is moved into m_OutMsg.
    bool oneMsg();

    bool m_IsFirst = true;   // no message with a channel taken in since reset
    bool m_IsHolding = false; // m_WaitMsg is held, not yet released
    int32_t m_MsgCount = 0;  // messages with a channel taken in
    uint8_t m_RecvWait = 0;  // report kinds received for the held message
    uint8_t m_ExpectWait = 0; // report kinds seen at all since reset
    xData_AisMsgPacket m_OutMsg;  // the message last taken by oneMsg
    xData_AisMsgPacket m_WaitMsg; // the held message

private:
    void release(const xData_AisMsgPacket& packet);
    void releaseHeld();
    bool allReportsIn() const { return (m_ExpectWait & ~m_RecvWait) == 0; }

    std::vector<xData_AisMsgPacket> m_Released; // oldest first; empty until something is released
};
