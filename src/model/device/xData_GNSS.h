#pragma once
// Store of what the device's GNSS receiver reports in RMC, GGA, GSA and GSV:
// time, date, position, speed and course, altitude, dilutions of precision and,
// per satellite system, the fix mode and the satellites in use and in view.
//
// Every function takes the store's lock. The single values that pages read
// (time, position, speed, course, altitude, DOPs) are atomic, read through
// their getters without the lock; the per-system records are reached through
// the copying getters.

#include "nmea/xStoreGuard.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum xGnss_SystemId : int {
    GNSS_SYS_NONE = 0, // combined (GN) or any other talker
    GNSS_SYS_GPS = 1,
    GNSS_SYS_GLONASS = 2,
    GNSS_SYS_GALILEO = 3,
    GNSS_SYS_BEIDOU = 4,
    GNSS_SYS_QZSS = 5,
    GNSS_SYS_NAVIC = 6,
};

// One satellite of a GSV sentence.
class xData_Satellite
{
public:
    std::string m_TalkerId;  // talker of its sentence ("GP", "GN", ...)
    int16_t m_Azimuth = 0;   // degrees
    int32_t m_SystemId = 0;  // xGnss_SystemId from the talker of its sentence
    uint8_t m_SatelliteId = 0;
    uint8_t m_Elevation = 0; // degrees
    uint8_t m_SNR = 0;       // dB-Hz; 0 when not tracked

    bool operator==(const xData_Satellite& o) const
    {
        return m_TalkerId == o.m_TalkerId && m_Azimuth == o.m_Azimuth && m_SystemId == o.m_SystemId
               && m_SatelliteId == o.m_SatelliteId && m_Elevation == o.m_Elevation && m_SNR == o.m_SNR;
    }
};

// What one satellite system reported in the last complete cycle.
class xData_GnssSystemData
{
public:
    int32_t m_SystemId = 0;
    int32_t m_FixMode = 0; // 1 no fix, 2 2D, 3 3D; 0 when GSA gave none
    std::vector<uint8_t> m_SatelliteIdInUse;     // in GSA order
    std::vector<xData_Satellite> m_SatelliteInfo; // in GSV order
};

class xData_GNSS : public xStoreGuard<xData_GNSS>
{
public:
    using Fields = std::vector<std::string>;

    static constexpr int SystemCount = 7;
    static constexpr int LatitudeNotAvailable = 54600000;   // 91 degrees
    static constexpr int LongitudeNotAvailable = 108600000; // 181 degrees
    static constexpr uint16_t SogNotAvailable = 10230;
    static constexpr uint16_t CogNotAvailable = 36000;
    // Satellites collected for one GSV group; a group that never completes
    // cannot grow beyond it.
    static constexpr size_t MaxSatellitesPerGroup = 255;

    // Resets the store, like the pages that hold one expect.
    xData_GNSS();

    // Routes one parsed sentence (field 0 is the address field) to its reader.
    static void updateByNmea0183(const Fields& fields);
    static void updateByRMC(const Fields& fields);
    static void updateByGGA(const Fields& fields);
    static void updateByGSA(const Fields& fields);
    static void updateByGSV(const Fields& fields);
    static void reset();

    // As many GSV groups completed since the last RMC as GSA sentences arrived.
    static bool isGsvDone();
    // Best fix mode of the systems 0 to 4, at least 1.
    static int fixMode();
    static std::string timeText(); // "hh:mm:ss" or "--:--:--"
    static std::string dateText(); // "yyyy/mm/dd" or "----/--/--"
    // Copies of the record of (id modulo 7).
    static xData_GnssSystemData systemData(int systemId);
    static std::vector<xData_Satellite> satellitesInfo(int systemId);
    static bool isSatelliteInUse(int systemId, uint8_t satelliteId);
    // Counts over GPS, GLONASS, Galileo and BeiDou.
    static int getSatelliteInView_count();
    static int getSatelliteInUse_count();
    static int getSatelliteInTrack_count();
    static std::string getTalkerId(int systemId);
    static int getSystemId(std::string_view talker);

    static const std::vector<std::string> m_Gnss_Fmt;

    // The single values of the last sentences, atomic: read without the lock.
    static uint8_t utcHour() { return m_UTC_Hour; }
    static uint8_t utcMinute() { return m_UTC_Minute; }
    static uint8_t utcSecond() { return m_UTC_Second; }
    static int32_t latitude() { return m_Latitude; }             // 1/10000 minute, north positive
    static int32_t longitude() { return m_Longitude; }           // 1/10000 minute, east positive
    static uint16_t sogKnots() { return m_SOG_knots; }           // hundredths of a knot
    static uint16_t cogDegreeTrue() { return m_COG_degreeTrue; } // hundredths of a degree
    static int32_t altitude() { return m_Altitude; }             // tenths of a metre
    // Hundredths; 0 when not given.
    static uint16_t pdop() { return m_PDOP; }
    static uint16_t hdop() { return m_HDOP; }
    static uint16_t vdop() { return m_VDOP; }

private:
    static void clearCycle() ZARN_REQUIRES(s_Mutex);

    static std::atomic<uint8_t> m_UTC_Hour;
    static std::atomic<uint8_t> m_UTC_Minute;
    static std::atomic<uint8_t> m_UTC_Second;
    static std::atomic<uint16_t> m_UTC_Year; // two digits; the date text adds 2000
    static std::atomic<uint8_t> m_UTC_Month;
    static std::atomic<uint8_t> m_UTC_Day;
    static std::atomic<int32_t> m_Latitude;  // 1/10000 minute, north positive
    static std::atomic<int32_t> m_Longitude; // 1/10000 minute, east positive
    static std::atomic<uint16_t> m_SOG_knots;      // hundredths of a knot
    static std::atomic<uint16_t> m_COG_degreeTrue; // hundredths of a degree
    static std::atomic<int32_t> m_Altitude;        // tenths of a metre
    static std::atomic<uint16_t> m_PDOP;           // hundredths; 0 when not given
    static std::atomic<uint16_t> m_HDOP;
    static std::atomic<uint16_t> m_VDOP;

    static std::array<xData_GnssSystemData, SystemCount> m_SystemData ZARN_GUARDED_BY(s_Mutex);
    // Assembly of one reporting cycle (from one RMC to the next).
    static std::vector<xData_Satellite> m_SatelliteInfo_Temp ZARN_GUARDED_BY(s_Mutex);
    static std::array<std::vector<uint8_t>, SystemCount> m_SatelliteIdInUse_temp ZARN_GUARDED_BY(s_Mutex);
    static std::array<int32_t, SystemCount> m_GSA_FixMode_temp ZARN_GUARDED_BY(s_Mutex);
    static int32_t m_GSA_counter ZARN_GUARDED_BY(s_Mutex);
    static int32_t m_GSV_counter ZARN_GUARDED_BY(s_Mutex);
    static uint8_t m_GSA_no ZARN_GUARDED_BY(s_Mutex); // GSA sentences since the last RMC
    static uint8_t m_GSV_no ZARN_GUARDED_BY(s_Mutex); // GSV groups completed since the last RMC
};
