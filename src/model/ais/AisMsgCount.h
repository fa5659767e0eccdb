#pragma once
// Messages counted for one direction and channel, with the time of the last one.

#include <cstdint>

class AisMsgCount
{
public:
    int32_t m_Second = 60; // 60, 60, 24: not available
    int32_t m_Minute = 60;
    int32_t m_Hour = 24;
    int32_t m_Count = 0;
    int32_t m_SinceLast = 0; // cleared with every counted message
};
