#pragma once
// One AIS radio message as received (VDM) or transmitted by the own device
// (VDO): its armored payload with fill bits, the fragment and channel data of
// its sentences, a process-wide message index and the time, slot and transmit
// power that later sentences add. A plain value, copied across threads.

#include <atomic>
#include <cstdint>
#include <string>

class xData_AisMsgPacket
{
public:
    static constexpr int defChannel = 0;          // channel of a packet without one
    static constexpr uint32_t TimeNotAvailable = 246060; // hhmmss
    static constexpr uint16_t SlotNone = 2250;
    static constexpr uint16_t SlotMax = 2249;

    // Takes the next message index; a copy keeps the index of its source.
    xData_AisMsgPacket() : m_MsgIndex(nextIndex()) {}

    // Takes the next message index and returns it.
    int updateMsgIndex() { return m_MsgIndex = nextIndex(); }
    // Keeps the time unless it is 246060 and the slot only when it is 0-2249.
    void setTimeSlot(uint32_t time, uint16_t slot);
    void setTxPower(uint16_t value, uint16_t mVolt)
    {
        m_TxPwrValue = value;
        m_TxPwrMVolt = mVolt;
    }
    void setTxMsg()
    {
        m_IsTx = true;
        m_IsRx = false;
    }
    void setRxMsg()
    {
        m_IsRx = true;
        m_IsTx = false;
    }
    bool isTxMsg() const { return m_IsTx; }
    bool isRxMsg() const { return m_IsRx; }
    bool isComplete() const { return m_FragNo == m_FragCount; }
    char channel() const { return m_Channel; }
    // 0 for A, 1 for B; a packet without channel gives neither.
    int channelIdx() const { return m_Channel - 'A'; }
    uint32_t getTime() const { return m_Time; }
    uint16_t getSlotNo() const { return m_SlotNo; }
    uint16_t getTxPwr_Value() const { return m_TxPwrValue; }
    uint16_t getTxPwr_mVolt() const { return m_TxPwrMVolt; }

    uint8_t m_UtcHour = 24;   // 24: not available
    uint8_t m_UtcMinute = 60; // 60: not available
    uint8_t m_UtcSecond = 60; // 60: not available
    uint16_t m_SlotNo = SlotNone;
    uint8_t m_FragCount = 0;
    uint8_t m_FragNo = 0; // last fragment taken in
    uint8_t m_SeqId = 0;
    uint8_t m_FillBits = 0;
    char m_Channel = defChannel;
    int32_t m_MsgIndex;
    std::string m_EncapData; // payloads of all fragments joined
    bool m_IsTx = false;
    bool m_IsRx = false;
    uint32_t m_Time = TimeNotAvailable;
    uint16_t m_TxPwrValue = 0;
    uint16_t m_TxPwrMVolt = 0;

    // The message indexes drawn so far in the run.
    static int32_t msgCount() { return m_gMsgCount.load(std::memory_order_relaxed); }

private:
    // Every construction and updateMsgIndex on any thread draws from it; the
    // first packet gets 1. Indexes are unique within a run, not consecutive.
    static std::atomic<int32_t> m_gMsgCount;

    static int32_t nextIndex()
    {
        // Unsigned arithmetic: after 2^31 packets the index wraps instead of overflowing.
        return static_cast<int32_t>(static_cast<uint32_t>(m_gMsgCount.fetch_add(1, std::memory_order_relaxed)) + 1u);
    }
};
