#pragma once
// The running summary of a log replay: its clock, the first and last time
// seen, the last position, counters and lookup tables. The replay defines what
// the counters, texts and maps hold; this record gives them their start
// values and turns its clock into the texts the replay prints.

#include "xData_DateTime.h"

#include <cstdint>
#include <map>
#include <string>

class xData_LogData
{
public:
    static constexpr int NotAvailableLat = 54600000;  // 91 degrees, 1/10000 minute
    static constexpr int NotAvailableLon = 108600000; // 181 degrees

    // Seconds since 1970, the last position, the three date-times and the
    // bookkeeping from m_StartSet to m_MinuteChanged back to their start
    // values; the own position, the three replay values, texts and maps stay.
    void reset();
    // A negative value changes nothing. Otherwise it is kept and, when not 0,
    // the clock becomes that second's UTC date and time.
    void setSecsSinceEpoch(long long secs);
    void setDate(short year, int month, int day);
    void setHMS(int hour, int minute, int second);
    void setStartTime(short year, int month, int day, int hour, int minute, int second);
    void setEndTime(short year, int month, int day, int hour, int minute, int second);
    // The clock one second on, on the real calendar.
    void addSecond() { m_Clock.addSecond(); }
    // "hh:mm:ss" of the clock; "24:00:00" when its time of day is not set.
    std::string strUtcTime() const;
    // "yyyy-mm-dd" of the clock; "0000-00-00" when its date is not set.
    std::string strUtcDate() const;

    int64_t m_SecsSinceEpoch = -1;
    int32_t m_OwnLon = 0; // written by the replay together with the position
    int32_t m_OwnLat = 0;
    int32_t m_LastLon = NotAvailableLon;
    int32_t m_LastLat = NotAvailableLat;
    xData_DateTime m_Clock;
    xData_DateTime m_StartTime;
    xData_DateTime m_EndTime;
    int32_t m_StartSet = 0;
    int32_t m_Duration = 0;
    uint64_t m_LogFileSize = 0;
    int32_t m_LineCount = 0;
    int32_t m_TxCountA = 0;
    int32_t m_TxCountB = 0;
    int32_t m_RxCountA = 0;
    int32_t m_RxCountB = 0;
    int32_t m_MinTxCountA = 0;
    int32_t m_MinTxCountB = 0;
    int32_t m_MinRxCountA = 0;
    int32_t m_MinRxCountB = 0;
    int32_t m_MinuteChanged = 0;
    int32_t m_GpsFixed = 0; // the replay sets these three before use
    int32_t m_TxPowerOk = 0;
    int32_t m_TxPowerNg = 0;
    std::string m_SerialNumber;
    std::string m_FirmwareNumber;
    std::map<uint32_t, int32_t> m_RxCountByMmsi;
    std::map<uint32_t, std::string> m_DistanceByMmsi;
    std::map<int32_t, int32_t> m_TxCountByMsgId;
    std::map<int32_t, int32_t> m_RxCountByMsgId;
};
