#pragma once
// A calendar date and time of day as the log replay keeps it. Year 1900 marks
// a date that is not set, hour 24 a time of day that is not set.

#include <cstddef>
#include <cstdint>
#include <string>

class xData_DateTime
{
public:
    // Advances by one second on the real calendar (month lengths, leap years).
    // A unit already past its range (the not-set 60 and 24) carries too, so the
    // not-set time of day becomes 00:00:00 of the next day.
    void addSecond();
    static int daysInMonth(int year, int month);
    // "hh:mm:ss", cut to maxChars characters.
    std::string timeText(size_t maxChars) const;
    // Year, month and day through the printf format, cut to maxChars characters.
    std::string dateText(const char* format, size_t maxChars) const;

    bool operator==(const xData_DateTime& o) const
    {
        return m_Year == o.m_Year && m_Month == o.m_Month && m_Day == o.m_Day && m_Hour == o.m_Hour
               && m_Minute == o.m_Minute && m_Second == o.m_Second;
    }
    bool operator!=(const xData_DateTime& o) const { return !(*this == o); }

    int16_t m_Year = 1900;
    int8_t m_Month = 1;
    int8_t m_Day = 1;
    int8_t m_Hour = 24;
    int8_t m_Minute = 60;
    int8_t m_Second = 60;
};
