#pragma once
// One track point of one AIS station for the KML files of the log analysis.

#include "xData_DateTime.h"

#include <cstdint>
#include <string>

class xData_KML
{
public:
    // Back to the construction values.
    void init() { *this = xData_KML(); }
    void setDate(short year, int month, int day);
    void setHMS(int hour, int minute, int second);
    // "hh:mm:ss" (the not-set time prints as 24:60:60).
    std::string strUtcTime() const;
    // "yyyymmdd" (the not-set date prints as 19000101).
    std::string strUtcDate() const;

    int32_t m_Longitude = 108600000; // 1/10000 minute; 181 degrees: not available
    int32_t m_Latitude = 54600000;   // 91 degrees: not available
    int32_t m_Value = 0;
    xData_DateTime m_DateTime;
};
