/*
 * Keeps the replay clock, the start and end times and the counters of a log. The clock is set
 * either from epoch seconds, which are converted to a UTC date and time, or by separate date and
 * time setters that leave each other's part alone. The text functions print fixed placeholders
 * while the clock is not set.
 */
#include "xData_LogData.h"

namespace {

// Days since 1970-01-01 to the proleptic Gregorian date (H. Hinnant's civil_from_days).
void civilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Years are counted from March here, so that a leap day falls at the end. For day 11016, doy
    // is 365 and mp is 11, which gives day 29, month 2 and, with the added year, 2000.
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0);
}

void setDateTime(xData_DateTime& t, int year, int month, int day, int hour, int minute, int second)
{
    t.m_Year = static_cast<int16_t>(year);
    t.m_Month = static_cast<int8_t>(month);
    t.m_Day = static_cast<int8_t>(day);
    t.m_Hour = static_cast<int8_t>(hour);
    t.m_Minute = static_cast<int8_t>(minute);
    t.m_Second = static_cast<int8_t>(second);
}

} // namespace

void xData_LogData::reset()
{
    // Members are assigned one by one, so one that is not named here keeps its value.
    xData_LogData fresh;
    m_SecsSinceEpoch = fresh.m_SecsSinceEpoch;
    m_LastLon = fresh.m_LastLon;
    m_LastLat = fresh.m_LastLat;
    m_Clock = fresh.m_Clock;
    m_StartTime = fresh.m_StartTime;
    m_EndTime = fresh.m_EndTime;
    m_StartSet = m_Duration = 0;
    m_LogFileSize = 0;
    m_LineCount = m_TxCountA = m_TxCountB = m_RxCountA = m_RxCountB = 0;
    m_MinTxCountA = m_MinTxCountB = m_MinRxCountA = m_MinRxCountB = 0;
    m_MinuteChanged = 0;
}

void xData_LogData::setSecsSinceEpoch(long long secs)
{
    // A negative count changes nothing. Zero is stored but leaves the clock as it was.
    if (secs < 0)
        return;
    m_SecsSinceEpoch = secs;
    if (secs == 0)
        return;
    int64_t year = 0;
    unsigned month = 0, day = 0;
    civilFromDays(secs / 86400, year, month, day);
    // The seconds are already stored at this point; only the clock keeps its earlier value.
    if (year > INT16_MAX)
        return; // no calendar date the clock can hold
    // A remainder of 3725 gives 01:02:05.
    const int64_t s = secs % 86400;
    setDateTime(m_Clock, int(year), int(month), int(day), int(s / 3600), int(s / 60 % 60), int(s % 60));
}

void xData_LogData::setDate(short year, int month, int day)
{
    setDateTime(m_Clock, year, month, day, m_Clock.m_Hour, m_Clock.m_Minute, m_Clock.m_Second);
}

void xData_LogData::setHMS(int hour, int minute, int second)
{
    setDateTime(m_Clock, m_Clock.m_Year, m_Clock.m_Month, m_Clock.m_Day, hour, minute, second);
}

void xData_LogData::setStartTime(short year, int month, int day, int hour, int minute, int second)
{
    setDateTime(m_StartTime, year, month, day, hour, minute, second);
}

void xData_LogData::setEndTime(short year, int month, int day, int hour, int minute, int second)
{
    setDateTime(m_EndTime, year, month, day, hour, minute, second);
}

std::string xData_LogData::strUtcTime() const
{
    // Only the hour is tested, so the not-set minute and second of 60 are not printed.
    if (m_Clock.m_Hour == 24)
        return "24:00:00";
    return m_Clock.timeText(15);
}

std::string xData_LogData::strUtcDate() const
{
    // The year alone decides, so any date in 1900 prints as zeros.
    if (m_Clock.m_Year == 1900)
        return "0000-00-00";
    return m_Clock.dateText("%04d-%02d-%02d", 15);
}
