#pragma once
// The broadcast schedule of one message of one AtoN station, as the CBR and
// AAR sentences carry it. A plain value record; the AtoN store keeps the valid
// ones under getKey(). Channel A is entry 0, channel B entry 1.

#include <array>
#include <cstdint>
#include <string>

class xAtoNMsgSchedule
{
public:
    static constexpr int SlotsPerMinute = 2250;
    static constexpr int32_t MaxSlotInterval = 3240000; // 24 hours
    static constexpr int16_t MaxStartSlot = 2249;
    static constexpr int16_t NoStartSlot = -1;
    static constexpr int16_t RatdmaStartSlot = 2250; // what a scheduled RATDMA channel stores
    static constexpr int16_t EmptyStartSlot = -2;    // a FATDMA channel the device reported without one

    xAtoNMsgSchedule() = default;
    // The timing back to its defaults; MMSI, message id and index stay.
    void reset();

    // Every field within its limits (a start slot of -1 passes; 2250 under RATDMA).
    bool isValid() const;

    // "MMSI(9)_id(2)_index", e.g. 000000123_21_0.
    static std::string getKey(uint32_t mmsi, uint8_t msgId, uint8_t index);
    std::string getKey() const { return getKey(m_MMSI, static_cast<uint8_t>(m_MsgId), m_MsgIdIndex); }
    static std::string getMsgScheduleName(int msgId, int index);
    std::string getMsgScheduleName() const { return getMsgScheduleName(m_MsgId, m_MsgIdIndex); }
    static std::string getMsgDescription(int msgId, int index);

    // RATDMA intervals: AAR carries seconds, the record slots (2250 per minute).
    static int32_t slotsToSeconds(int32_t slots);
    static int32_t secondsToSlots(int32_t seconds);

    std::string gen_CBR(char status) const;
    // As CBR, with message 21's index counted from 1 and RATDMA intervals in seconds.
    std::string gen_AAR(char status) const;

    uint32_t m_MMSI = 0;
    std::array<int32_t, 2> m_SlotInterval = {0, 0};
    std::array<int16_t, 2> m_StartSlot = {NoStartSlot, NoStartSlot};
    int8_t m_MsgId = 0;
    uint8_t m_MsgIdIndex = 0;
    uint8_t m_AccessScheme = 0; // 0 FATDMA, 1 RATDMA
    std::array<uint8_t, 2> m_StartHour = {0, 0};
    std::array<uint8_t, 2> m_StartMinute = {0, 0};

private:
    std::string genSentence(const char* address, int index, bool intervalsInSeconds, char status) const;
};
