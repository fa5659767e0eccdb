#pragma once
// Reads the values of the DAC-990 AtoN application from the application data
// of a message 6 or 26 into a record's AtoN part.

#include "xData_AisObject.h"

#include <cstdint>
#include <string>

class xAisMsg_AtoN
{
public:
    // Keeps a copy of the data and reads from its start: a 10-bit value, the
    // 6-bit function id and, for function 22, a 2-bit value and the remaining
    // whole bytes. What the data is too short for reads as 0 (or empty).
    void decode(const std::string& appData, xData_AisObject_AtoN* target);

    uint16_t m_BitPos = 0;
    uint16_t m_BitLen = 0;
    xData_AisObject_AtoN* m_Target = nullptr;
    std::string m_Data;

private:
    uint32_t read(uint8_t n);
};
