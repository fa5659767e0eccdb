/*
 * Walks a private copy of the application data with a bit cursor, each read moving the cursor on,
 * so the order of the reads is the layout.
 */
#include "xAisMsg_AtoN.h"

#include "nmea/xAisMsg_ex.h"

#include <algorithm>

void xAisMsg_AtoN::decode(const std::string& appData, xData_AisObject_AtoN* target)
{
    m_Target = target;
    if (m_Target == nullptr)
        return;
    m_Data = appData;
    // Capped at 8191 bytes, 65528 bits, so that length and cursor fit in 16 bits.
    m_BitLen = static_cast<uint16_t>(std::min<size_t>(m_Data.size(), UINT16_MAX / 8) * 8);
    m_BitPos = 0;
    m_Target->m_AppValue = static_cast<uint16_t>(read(10));
    m_Target->m_FunctionId = static_cast<uint8_t>(read(6));
    if (m_Target->m_FunctionId != 22)
        return;
    m_Target->m_Func22Value = static_cast<uint8_t>(read(2));
    m_Target->m_Data.clear();
    // Five bytes leave 40 - 18 = 22 bits here: two characters, and 6 bits unused.
    while (m_BitLen - m_BitPos >= 8)
        m_Target->m_Data += static_cast<char>(read(8));
}

uint32_t xAisMsg_AtoN::read(uint8_t n)
{
    if (m_BitLen - m_BitPos < n)
        return 0;
    const uint32_t v = xAisMsg_ex::pickFieldData(reinterpret_cast<const uint8_t*>(m_Data.data()), m_BitPos, n);
    m_BitPos = static_cast<uint16_t>(m_BitPos + n);
    return v;
}
