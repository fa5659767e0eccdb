/*
 * Fills a track point's date and time and prints them through xData_DateTime; the values are
 * narrowed without a range check, and the limit of 9 leaves the usual 8 characters whole.
 */
#include "xData_KML.h"

void xData_KML::setDate(short year, int month, int day)
{
    m_DateTime.m_Year = year;
    m_DateTime.m_Month = static_cast<int8_t>(month);
    m_DateTime.m_Day = static_cast<int8_t>(day);
}

void xData_KML::setHMS(int hour, int minute, int second)
{
    m_DateTime.m_Hour = static_cast<int8_t>(hour);
    m_DateTime.m_Minute = static_cast<int8_t>(minute);
    m_DateTime.m_Second = static_cast<int8_t>(second);
}

std::string xData_KML::strUtcTime() const
{
    return m_DateTime.timeText(9);
}

std::string xData_KML::strUtcDate() const
{
    return m_DateTime.dateText("%04d%02d%02d", 9);
}
