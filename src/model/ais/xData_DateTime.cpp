/*
 * Advances a calendar date and time by one second and prints its parts as text. The carry runs
 * from seconds up to the year and stops at the first unit that stays in range.
 */
#include "xData_DateTime.h"

#include <cstdio>

namespace {

std::string formatCut(const char* format, int a, int b, int c, size_t maxChars)
{
    char buf[32];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // snprintf stops at 31 characters, whatever maxChars allows. The format must use no more than
    // three int arguments, in the order given.
    std::snprintf(buf, sizeof buf, format, a, b, c);
#pragma GCC diagnostic pop
    return std::string(buf).substr(0, maxChars);
}

} // namespace

int xData_DateTime::daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 31;
    // Century years are leap only when divisible by 400: 2000 is, 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

void xData_DateTime::addSecond()
{
    // The lower bound makes a negative value carry as well. From 23:59:59 on 28 February 2023,
    // each unit carries in turn and gives 00:00:00 on 1 March.
    if (++m_Second <= 59 && m_Second >= 0)
        return;
    m_Second = 0;
    if (++m_Minute <= 59 && m_Minute >= 0)
        return;
    m_Minute = 0;
    if (++m_Hour <= 23 && m_Hour >= 0)
        return;
    m_Hour = 0;
    if (++m_Day <= daysInMonth(m_Year, m_Month) && m_Day >= 1)
        return;
    m_Day = 1;
    if (++m_Month <= 12 && m_Month >= 1)
        return;
    m_Month = 1;
    ++m_Year;
}

std::string xData_DateTime::timeText(size_t maxChars) const
{
    return formatCut("%02d:%02d:%02d", m_Hour, m_Minute, m_Second, maxChars);
}

std::string xData_DateTime::dateText(const char* format, size_t maxChars) const
{
    return formatCut(format, m_Year, m_Month, m_Day, maxChars);
}
