/*
 * Checks one message schedule, names it and writes it out as a CBR or AAR sentence. gen_CBR and
 * gen_AAR only choose the index and the unit of the interval; genSentence writes the fields of
 * both channels and the checksum. Neither calls isValid, so a caller that needs a valid record
 * checks it first.
 */
#include "xAtoNMsgSchedule.h"

#include "nmea/xNmea0183_ex.h"

namespace {

struct ScheduleText
{
    int key; // message id * 256 + index
    const char* name;
    const char* description;
};

// The key joins both numbers: message 21, index 1 is 21 * 256 + 1 = 5377. Indexes up to 255 cannot
// run into the next message id.
constexpr ScheduleText kScheduleTexts[] = {
    {0 * 256 + 0, "Chaining", "chaining messages or MEB single transmissions."},
    {6 * 256 + 1, "ABM Binary Msg", "Scheduling setting for NMEA 0183 ABM AIS Msg 6."},
    {6 * 256 + 2, "GLA", "IALA R0126 (A-126) message (GLA format)"},
    {6 * 256 + 6, "Lantern", "Lantern status report"},
    {8 * 256 + 1, "BBM Binary Msg", "Scheduling setting for NMEA 0183 BBM AIS Msg 8."},
    {8 * 256 + 3, "Met/Hyd", "IMO SN.1/Circ 289, meteorological and hydrographic data"},
    {12 * 256 + 1, "ABM SRM", "Scheduling setting for NMEA 0183 ABM AIS Msg 12."},
    {12 * 256 + 2, "Off position", "off-position alarm message"},
    {14 * 256 + 1, "BBM SRM", "Scheduling setting for NMEA 0183 BBM AIS Msg 14."},
    {14 * 256 + 2, "Off position", "off-position alarm message"},
    {21 * 256 + 0, "On Pos", "on-position message 21 transmission schedule."},
    {21 * 256 + 1, "Off Pos", "off-position message 21 transmission schedule."},
};

// Returns nullptr for a pair without an entry; the two callers then supply a general text.
const ScheduleText* findText(int msgId, int index)
{
    for (const ScheduleText& t : kScheduleTexts)
        if (t.key == msgId * 256 + index)
            return &t;
    return nullptr;
}

std::string two(uint32_t v)
{
    return xNmea0183_ex::Int2FixedField(v, 2);
}

// Slots 0 to 2249 become four digits. Other values except -1, such as the 2250 of a RATDMA channel
// or EmptyStartSlot, give an empty field.
std::string startSlotText(int16_t slot)
{
    if (slot == xAtoNMsgSchedule::NoStartSlot)
        return "-1";
    if (slot >= 0 && slot <= xAtoNMsgSchedule::MaxStartSlot)
        return xNmea0183_ex::Int2FixedField(static_cast<uint32_t>(slot), 4);
    return std::string();
}

} // namespace

void xAtoNMsgSchedule::reset()
{
    m_SlotInterval = {0, 0};
    m_StartSlot = {NoStartSlot, NoStartSlot};
    m_AccessScheme = 0;
    m_StartHour = {0, 0};
    m_StartMinute = {0, 0};
}

bool xAtoNMsgSchedule::isValid() const
{
    if (m_MMSI > 999999999 || m_MsgId > 27 || m_MsgIdIndex > 7 || m_AccessScheme > 1)
        return false;
    // A RATDMA channel has no start slot of its own: it holds 2250.
    const int16_t maxStartSlot = m_AccessScheme == 1 ? RatdmaStartSlot : MaxStartSlot;
    // The limits are inclusive, so hour 24 and minute 60 pass. Slots are tested against their
    // upper limit only, which lets the negative start slot constants through.
    for (int ch = 0; ch < 2; ++ch)
        if (m_StartHour[ch] > 24 || m_StartMinute[ch] > 60 || m_StartSlot[ch] > maxStartSlot
            || m_SlotInterval[ch] > MaxSlotInterval)
            return false;
    return true;
}

std::string xAtoNMsgSchedule::getKey(uint32_t mmsi, uint8_t msgId, uint8_t index)
{
    // The masks cut a value that is too wide instead of refusing it: index 9 becomes 1. They keep
    // the id within two digits and the index within one.
    return xNmea0183_ex::Int2FixedField(mmsi & 0x3FFFFFFF, 9) + "_" + two(msgId & 0x3F) + "_"
           + std::to_string(index & 7);
}

std::string xAtoNMsgSchedule::getMsgScheduleName(int msgId, int index)
{
    const ScheduleText* t = findText(msgId, index);
    return t ? t->name : "Msg";
}

std::string xAtoNMsgSchedule::getMsgDescription(int msgId, int index)
{
    const ScheduleText* t = findText(msgId, index);
    return t ? std::string(t->description)
             : "Message ID " + std::to_string(msgId) + ", Message ID Index " + std::to_string(index);
}

int32_t xAtoNMsgSchedule::slotsToSeconds(int32_t slots)
{
    // Multiply first (3375 slots are 90 s, not 60 s), and to the nearest
    // second: an AAR's odd seconds, read as slots, go back as they came.
    return static_cast<int32_t>((int64_t(slots) * 60 + SlotsPerMinute / 2) / SlotsPerMinute);
}

// A second is 37.5 slots and the result is rounded down: 7 s give 262 slots, which slotsToSeconds
// rounds back to 7. The product is taken in 64 bits so that it can be compared with the 32-bit
// limit and capped there.
int32_t xAtoNMsgSchedule::secondsToSlots(int32_t seconds)
{
    const int64_t slots = int64_t(seconds) * SlotsPerMinute / 60;
    return slots > INT32_MAX ? INT32_MAX : static_cast<int32_t>(slots);
}

std::string xAtoNMsgSchedule::gen_CBR(char status) const
{
    return genSentence("$AICBR,", m_MsgIdIndex, false, status);
}

std::string xAtoNMsgSchedule::gen_AAR(char status) const
{
    const int index = m_MsgId == 21 ? m_MsgIdIndex + 1 : m_MsgIdIndex;
    return genSentence("$AIAAR,", index, m_AccessScheme == 1, status);
}

std::string xAtoNMsgSchedule::genSentence(const char* address, int index, bool intervalsInSeconds,
                                          char status) const
{
    std::string s = address + xNmea0183_ex::Int2FixedField(m_MMSI, 9) + ",";
    // The cast keeps a negative id from widening into a huge unsigned number.
    s += two(static_cast<uint8_t>(m_MsgId)) + "," + std::to_string(index);
    for (int ch = 0; ch < 2; ++ch) {
        const int32_t interval = m_SlotInterval[ch];
        s += "," + two(m_StartHour[ch]) + "," + two(m_StartMinute[ch]) + "," + startSlotText(m_StartSlot[ch]) + ",";
        // Only a positive interval is converted, so under RATDMA 3375 slots go out as 90, while 0
        // and negative values are written as held.
        s += std::to_string(intervalsInSeconds && interval > 0 ? slotsToSeconds(interval) : interval);
        // Both channels share one access scheme, so it is written once, after channel A's
        // interval.
        if (ch == 0)
            s += "," + std::to_string(m_AccessScheme & 1);
    }
    s += "," + xNmea0183_ex::sentenceSafeText(std::string_view(&status, 1));
    return xNmea0183_ex::appendChecksum(s, true);
}
