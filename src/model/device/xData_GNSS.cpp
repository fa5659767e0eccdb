/*
 * Turns a receiver's RMC, GGA, GSA and GSV sentences into one static record of time, position,
 * speed, altitude, dilution of precision and satellites per system. An RMC opens a cycle by
 * clearing the working slots. Each GSA then fills the next slot, and each completed GSV group
 * takes the slot of the same rank and publishes it, with its satellites, into the record of its
 * system. The pairing therefore rests on GSA and GSV groups arriving in the same system order
 * after the RMC. Readers and getters share the class lock, so a getter sees whole updates.
 */
#include "xData_GNSS.h"

#include "nmea/xNmea0183_Field.h"
#include "nmea/xNmea0183_Formatters.h"
#include "nmea/xNmea0183_ex.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

namespace {

using Fields = xData_GNSS::Fields;

// Talker of each system id; index 0 is the combined talker.
constexpr std::array<std::string_view, xData_GNSS::SystemCount> kTalkers = {"GN", "GP", "GL", "GA",
                                                                            "GB", "GQ", "GI"};

// The readers in the order of the GNSS formatter list; GLL has none.
using Reader = void (*)(const Fields&);
// Every reader has to stand at the index of its formatter. A formatter appended to the list
// without an entry here gets a null reader, as the rest of the array is value-initialised.
constexpr std::array<Reader, xNmeaFmt::GnssFmt.size()> kReaders = {
    &xData_GNSS::updateByRMC, &xData_GNSS::updateByGGA, &xData_GNSS::updateByGSA, &xData_GNSS::updateByGSV,
    nullptr};
static_assert(xNmeaFmt::GnssFmt[0] == "RMC" && xNmeaFmt::GnssFmt[1] == "GGA" && xNmeaFmt::GnssFmt[2] == "GSA"
                  && xNmeaFmt::GnssFmt[3] == "GSV" && xNmeaFmt::GnssFmt[4] == "GLL",
              "kReaders follows the order of the GNSS formatter list");

// Fewest fields a sentence needs before its reader indexes it, the sentence name being field 0.
// For GSV, 8 is the four header fields plus one satellite of four.
constexpr size_t kRmcFields = 12;
constexpr size_t kGgaFields = 10;
constexpr size_t kGsaFields = 18;
constexpr size_t kGsvFields = 8;

// A decimal field in units of 10^-decimals, read from its digits and rounded
// to nearest. Empty: absent. Not a number: 0. Outside [lo, hi]: outOfRange.
int64_t readDecimal(const std::string& text, int decimals, int64_t lo, int64_t hi, int64_t absent,
                    int64_t outOfRange)
{
    if (text.empty())
        return absent;
    int64_t v = 0;
    if (!xNmea0183_ex::parseFixed(text, decimals, v))
        return 0;
    // With 2 decimals and a limit of 65535, "12.34" gives 1234, while "655.36" gives 65536 and so
    // outOfRange. The check comes before the callers' narrowing casts, which would otherwise wrap.
    return v < lo || v > hi ? outOfRange : v;
}

// A whole-number field in [lo, hi]; 0 when empty, unreadable or outside.
int32_t readInRange(const std::string& text, int32_t lo, int32_t hi)
{
    int32_t v = 0;
    return xNmea0183_ex::parseInt32(text, v) && v >= lo && v <= hi ? v : 0;
}

// Hexadecimal digits only (no sign); false when there are none or too many.
bool readHex(const std::string& text, int& out)
{
    // Seven digits reach at most 268435455, which fits an int; an eighth could overflow it. On
    // failure out keeps its former value.
    if (text.empty() || text.size() > 7)
        return false;
    int v = 0;
    for (char c : text) {
        const int d = xNmea0183_ex::hexDigitValue(c);
        if (d < 0)
            return false;
        // "1A" runs 0, 1, then 1 * 16 + 10 = 26.
        v = v * 16 + d;
    }
    out = v;
    return true;
}

} // namespace

const std::vector<std::string> xData_GNSS::m_Gnss_Fmt(xNmeaFmt::GnssFmt.begin(), xNmeaFmt::GnssFmt.end());
// Hour 24 and minute and second 60 lie outside the clock, so timeText shows dashes until an RMC
// brings a time.
std::atomic<uint8_t> xData_GNSS::m_UTC_Hour{24};
std::atomic<uint8_t> xData_GNSS::m_UTC_Minute{60};
std::atomic<uint8_t> xData_GNSS::m_UTC_Second{60};
std::atomic<uint16_t> xData_GNSS::m_UTC_Year{0};
std::atomic<uint8_t> xData_GNSS::m_UTC_Month{0};
std::atomic<uint8_t> xData_GNSS::m_UTC_Day{0};
std::atomic<int32_t> xData_GNSS::m_Latitude{LatitudeNotAvailable};
std::atomic<int32_t> xData_GNSS::m_Longitude{LongitudeNotAvailable};
std::atomic<uint16_t> xData_GNSS::m_SOG_knots{SogNotAvailable};
std::atomic<uint16_t> xData_GNSS::m_COG_degreeTrue{CogNotAvailable};
std::atomic<int32_t> xData_GNSS::m_Altitude{0};
std::atomic<uint16_t> xData_GNSS::m_PDOP{0};
std::atomic<uint16_t> xData_GNSS::m_HDOP{0};
std::atomic<uint16_t> xData_GNSS::m_VDOP{0};
std::array<xData_GnssSystemData, xData_GNSS::SystemCount> xData_GNSS::m_SystemData;
// Satellites of the GSV group being received. They reach m_SystemData only with the group's last
// sentence.
std::vector<xData_Satellite> xData_GNSS::m_SatelliteInfo_Temp;
// Slots indexed by order of arrival within the cycle, not by system id; the fix modes below use
// the same slots.
std::array<std::vector<uint8_t>, xData_GNSS::SystemCount> xData_GNSS::m_SatelliteIdInUse_temp;
std::array<int32_t, xData_GNSS::SystemCount> xData_GNSS::m_GSA_FixMode_temp = {1, 1, 1, 1, 1, 1, 1};
// These two counters pick the slot for the next GSA and the next completed GSV group. They must
// restart together, or satellites in use would land on the wrong system.
int32_t xData_GNSS::m_GSA_counter = 0;
int32_t xData_GNSS::m_GSV_counter = 0;
// Sentences and completed groups since the last RMC, compared by isGsvDone.
uint8_t xData_GNSS::m_GSA_no = 0;
uint8_t xData_GNSS::m_GSV_no = 0;

xData_GNSS::xData_GNSS()
{
    reset();
}

void xData_GNSS::updateByNmea0183(const Fields& fields)
{
    xNmea0183_ex::dispatchByFormatter(fields, xNmeaFmt::GnssFmt, kReaders);
}

// Takes no lock itself: both callers, updateByRMC and reset, already hold it. The published
// records stay, so the last cycle remains visible until new data replaces it.
void xData_GNSS::clearCycle()
{
    m_GSA_counter = 0;
    m_GSV_counter = 0;
    for (auto& list : m_SatelliteIdInUse_temp)
        list.clear();
    m_GSA_FixMode_temp.fill(1);
}

void xData_GNSS::updateByRMC(const Fields& f)
{
    Lock lock;
    // A short RMC is dropped before clearCycle, so it does not open a new cycle.
    if (f.size() < kRmcFields)
        return;
    clearCycle();
    m_GSA_no = 0;
    m_GSV_no = 0;

    int hour = 24, minute = 60, second = 60;
    const int s = f[1].empty() ? -1 : xNmea0183_ex::getUtcTime_seconds(f[1]);
    // A missing or impossible time leaves the 24:60:60 marker. Otherwise 45296 seconds split into
    // 12, 34 and 56.
    if (s >= 0 && s < 86400) {
        hour = s / 3600;
        minute = s % 3600 / 60;
        second = s % 60;
    }
    m_UTC_Hour = static_cast<uint8_t>(hour);
    m_UTC_Minute = static_cast<uint8_t>(minute);
    m_UTC_Second = static_cast<uint8_t>(second);

    // The hemisphere field is tested for emptiness first because its first character is read.
    m_Latitude = !f[3].empty() && !f[4].empty() ? xNmea0183_ex::getPosition(f[3], f[4][0]) : LatitudeNotAvailable;
    m_Longitude = !f[5].empty() && !f[6].empty() ? xNmea0183_ex::getPosition(f[5], f[6][0]) : LongitudeNotAvailable;

    constexpr int64_t u16 = std::numeric_limits<uint16_t>::max();
    // Speed and course are kept in hundredths: "5.25" becomes 525.
    m_SOG_knots = static_cast<uint16_t>(readDecimal(f[7], 2, 0, u16, SogNotAvailable, SogNotAvailable));
    m_COG_degreeTrue = static_cast<uint16_t>(readDecimal(f[8], 2, 0, u16, CogNotAvailable, CogNotAvailable));

    const std::string& date = f[9];
    // Any other date field leaves the stored date as it was. Only digits are checked here;
    // dateText rejects an impossible month or day. The year is stored as two digits.
    if (date.size() == 6 && std::all_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        m_UTC_Day = static_cast<uint8_t>((date[0] - '0') * 10 + (date[1] - '0'));
        m_UTC_Month = static_cast<uint8_t>((date[2] - '0') * 10 + (date[3] - '0'));
        m_UTC_Year = static_cast<uint16_t>((date[4] - '0') * 10 + (date[5] - '0'));
    }
}

void xData_GNSS::updateByGGA(const Fields& f)
{
    Lock lock;
    // A GGA without an altitude keeps the previous one. A present altitude is stored in tenths,
    // "12.3" as 123.
    if (f.size() < kGgaFields || f[9].empty())
        return;
    m_Altitude = static_cast<int32_t>(readDecimal(f[9], 1, std::numeric_limits<int32_t>::min(),
                                             std::numeric_limits<int32_t>::max(), 0, 0));
}

void xData_GNSS::updateByGSA(const Fields& f)
{
    Lock lock;
    if (f.size() < kGsaFields)
        return;
    // The low two bits of the digit's character code are its value for '0' to '3': '3' is 0x33,
    // and 0x33 & 3 is 3.
    const int32_t fixMode = f[2].empty() ? 0 : (f[2][0] & 3);
    std::vector<uint8_t> inUse;
    // Fields 3 to 14 are the twelve satellite places; empty or unreadable ones read as 0 and are
    // skipped.
    for (size_t i = 3; i <= 14; ++i) {
        const int32_t id = readInRange(f[i], 1, 255);
        if (id != 0)
            inUse.push_back(static_cast<uint8_t>(id));
    }
    constexpr int64_t u16 = std::numeric_limits<uint16_t>::max();
    m_PDOP = static_cast<uint16_t>(readDecimal(f[15], 2, 0, u16, 0, 0));
    m_HDOP = static_cast<uint16_t>(readDecimal(f[16], 2, 0, u16, 0, 0));
    m_VDOP = static_cast<uint16_t>(readDecimal(f[17], 2, 0, u16, 0, 0));

    // The first GSA after an RMC goes to slot 0, the second to slot 1. The modulo keeps the index
    // in the array: an eighth would overwrite slot 0.
    const int slot = m_GSA_counter % SystemCount;
    m_SatelliteIdInUse_temp[slot] = std::move(inUse);
    m_GSA_FixMode_temp[slot] = fixMode;
    ++m_GSA_counter;
    ++m_GSA_no;
}

void xData_GNSS::updateByGSV(const Fields& f)
{
    Lock lock;
    if (f.size() < kGsvFields)
        return;
    const int total = xNmea0183_ex::leadingDigit(f[1]);
    const int number = xNmea0183_ex::leadingDigit(f[2]);
    if (total < 1 || number < 1)
        return;
    const std::string talker = xNmea0183_Field::talkerOf(f);
    int system = getSystemId(talker);
    // The first sentence of a group discards whatever an unfinished group left behind.
    if (number == 1)
        m_SatelliteInfo_Temp.clear();

    size_t i = 4;
    for (; i + 3 < f.size(); i += 4) {
        // Four empty fields pad a group's last sentence: no satellite there.
        if (f[i].empty() && f[i + 1].empty() && f[i + 2].empty() && f[i + 3].empty())
            continue;
        const int32_t id = readInRange(f[i], 1, 255);
        if (id == 0)
            return; // an empty or unreadable satellite ends the sentence; the group stays open
        xData_Satellite sat;
        sat.m_TalkerId = talker;
        sat.m_SystemId = system;
        sat.m_SatelliteId = static_cast<uint8_t>(id);
        sat.m_Elevation = static_cast<uint8_t>(readInRange(f[i + 1], 0, 255));
        sat.m_Azimuth = static_cast<int16_t>(readInRange(f[i + 2], 0, std::numeric_limits<int16_t>::max()));
        sat.m_SNR = static_cast<uint8_t>(readInRange(f[i + 3], 0, 255));
        // Satellites beyond the bound are dropped, which limits memory when a group never
        // restarts, but the group can still complete.
        if (m_SatelliteInfo_Temp.size() < MaxSatellitesPerGroup)
            m_SatelliteInfo_Temp.push_back(std::move(sat));
    }
    // A trailing signal identifier names the system of a combined talker; one
    // outside the table is ignored.
    int signal = 0;
    // The loop leaves i just past the last full satellite, so exactly one leftover field is the
    // identifier. With four satellites i ends at 20, and only a sentence of 21 fields has one.
    if (i + 1 == f.size() && system == GNSS_SYS_NONE && readHex(f[i], signal) && signal < SystemCount)
        system = signal;

    if (number != total)
        return;
    // The cycle's first completed group empties every record, so a system no longer reported
    // disappears. Doing it here rather than at the RMC keeps the old satellites on view until new
    // ones are ready.
    if (m_GSV_counter == 0) {
        for (auto& record : m_SystemData) {
            record.m_SatelliteIdInUse.clear();
            record.m_SatelliteInfo.clear();
            record.m_FixMode = 1;
        }
    }
    xData_GnssSystemData& record = m_SystemData[static_cast<size_t>(system)];
    record.m_SatelliteInfo = std::move(m_SatelliteInfo_Temp);
    // A moved-from vector has an unspecified content, so it is emptied explicitly.
    m_SatelliteInfo_Temp.clear();
    // The n-th completed group takes the n-th GSA's slot. If no GSA filled it, the slot still
    // holds an empty list and fix mode 1 from clearCycle.
    const int slot = m_GSV_counter % SystemCount;
    std::swap(record.m_SatelliteIdInUse, m_SatelliteIdInUse_temp[slot]);
    record.m_FixMode = m_GSA_FixMode_temp[slot];
    ++m_GSV_counter;
    ++m_GSV_no;
}

void xData_GNSS::reset()
{
    Lock lock;
    m_Latitude = LatitudeNotAvailable;
    m_Longitude = LongitudeNotAvailable;
    m_UTC_Year = 0;
    m_UTC_Month = 0;
    m_UTC_Day = 0;
    m_UTC_Hour = 24;
    m_UTC_Minute = 60;
    m_UTC_Second = 60;
    m_SOG_knots = SogNotAvailable;
    m_COG_degreeTrue = CogNotAvailable;
    m_Altitude = 0;
    // A receiver that is gone has no dilution of precision either: a kept
    // value would stand beside "Lost" as if it were live.
    m_PDOP = 0;
    m_HDOP = 0;
    m_VDOP = 0;
    for (int id = 0; id < SystemCount; ++id) {
        xData_GnssSystemData& record = m_SystemData[static_cast<size_t>(id)];
        // The records of the single systems get their id here, and updateByGSV relies on that, as
        // it never sets it. Record 0 keeps the id it has.
        if (id > 0)
            record.m_SystemId = id;
        record.m_SatelliteIdInUse.clear();
        record.m_SatelliteInfo.clear();
        record.m_FixMode = 1; // no fix shown once the receiver is gone
    }
    m_SatelliteInfo_Temp.clear();
    clearCycle();
}

bool xData_GNSS::isGsvDone()
{
    Lock lock;
    // Also true right after an RMC, when both are 0, so it tells that no group is outstanding, not
    // that satellites have arrived.
    return m_GSV_no == m_GSA_no;
}

int xData_GNSS::fixMode()
{
    Lock lock;
    // Starting at 1 keeps the result from falling below "no fix", even where a GSA with an empty
    // mode stored 0. Systems after BeiDou are not considered.
    int best = 1;
    for (int id = GNSS_SYS_NONE; id <= GNSS_SYS_BEIDOU; ++id)
        best = std::max(best, static_cast<int>(m_SystemData[static_cast<size_t>(id)].m_FixMode));
    return best;
}

std::string xData_GNSS::timeText()
{
    // Each part is atomic by itself; the lock makes the three come from the same RMC.
    Lock lock;
    const int h = m_UTC_Hour, m = m_UTC_Minute, s = m_UTC_Second;
    if (h > 23 || m > 59 || s > 59)
        return "--:--:--";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", h, m, s);
    return buf;
}

std::string xData_GNSS::dateText()
{
    Lock lock;
    const int y = m_UTC_Year, m = m_UTC_Month, d = m_UTC_Day;
    // The initial zeros fail this test and show as dashes. The day is checked against 31 whatever
    // the month.
    if (m < 1 || m > 12 || d < 1 || d > 31)
        return "----/--/--";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", y + 2000, m, d);
    return buf;
}

namespace {

// Index of a system id taken modulo 7; negative ids wrap like positive ones.
size_t recordIndex(int systemId)
{
    // The remainder keeps the sign of its left operand: -1 % 7 is -1, plus 7 is 6, and the second
    // modulo brings 7 to 13 back into range.
    return static_cast<size_t>((systemId % xData_GNSS::SystemCount + xData_GNSS::SystemCount)
                               % xData_GNSS::SystemCount);
}

} // namespace

xData_GnssSystemData xData_GNSS::systemData(int systemId)
{
    Lock lock;
    return m_SystemData[recordIndex(systemId)];
}

std::vector<xData_Satellite> xData_GNSS::satellitesInfo(int systemId)
{
    Lock lock;
    return m_SystemData[recordIndex(systemId)].m_SatelliteInfo;
}

bool xData_GNSS::isSatelliteInUse(int systemId, uint8_t satelliteId)
{
    Lock lock;
    // Unlike systemData, an id outside the table is refused here instead of wrapped.
    if (systemId < 0 || systemId >= SystemCount)
        return false;
    const auto& inUse = m_SystemData[static_cast<size_t>(systemId)].m_SatelliteIdInUse;
    return std::find(inUse.begin(), inUse.end(), satelliteId) != inUse.end();
}

int xData_GNSS::getSatelliteInView_count()
{
    Lock lock;
    size_t n = 0;
    // The combined record and the systems after BeiDou are left out, here and in the two counts
    // below.
    for (int id = GNSS_SYS_GPS; id <= GNSS_SYS_BEIDOU; ++id)
        n += m_SystemData[static_cast<size_t>(id)].m_SatelliteInfo.size();
    return static_cast<int>(n);
}

int xData_GNSS::getSatelliteInUse_count()
{
    Lock lock;
    size_t n = 0;
    for (int id = GNSS_SYS_GPS; id <= GNSS_SYS_BEIDOU; ++id)
        n += m_SystemData[static_cast<size_t>(id)].m_SatelliteIdInUse.size();
    return static_cast<int>(n);
}

int xData_GNSS::getSatelliteInTrack_count()
{
    Lock lock;
    int n = 0;
    // Tracked means a signal strength above 0; an empty strength field was stored as 0 and does
    // not count.
    for (int id = GNSS_SYS_GPS; id <= GNSS_SYS_BEIDOU; ++id)
        for (const xData_Satellite& sat : m_SystemData[static_cast<size_t>(id)].m_SatelliteInfo)
            n += sat.m_SNR > 0 ? 1 : 0;
    return n;
}

std::string xData_GNSS::getTalkerId(int systemId)
{
    return systemId >= GNSS_SYS_GPS && systemId < SystemCount ? std::string(kTalkers[static_cast<size_t>(systemId)])
                                                              : std::string(kTalkers[0]);
}

int xData_GNSS::getSystemId(std::string_view talker)
{
    // The search skips index 0, so "GN" and an unknown talker both give GNSS_SYS_NONE, for which
    // updateByGSV then tries the trailing identifier.
    for (int id = GNSS_SYS_GPS; id < SystemCount; ++id)
        if (kTalkers[static_cast<size_t>(id)] == talker)
            return id;
    return GNSS_SYS_NONE;
}
