#pragma once
// Settings model of the VELKO AtoN variant: the RS-232 baud rates, the GPS
// output interval and the maximum station count, read from the device's
// "ATN" replies and sent back as "ATN" commands. The device agent builds the
// VELKO query list itself.
//
// The mirror is one Settings record guarded by xZarnVelko::Lock: read a copy
// with settings(), change it with editSettings().

#include "device/xZarnMirror.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class xPZRNPar;

class xZarnVelko : public xZarnMirror<xZarnVelko>
{
public:
    // The values before any constructor runs.
    struct Settings
    {
        std::array<uint32_t, 2> m_RS232Baudrate{0, 0}; // baud codes of RS-232 ports 1 and 2
        int8_t m_GpsOutputInterval = 5;                // 0: output off
        int8_t m_MaxStationCount = 5;
    };

    // Baud codes 0, interval 1, maximum station count 5.
    xZarnVelko() { reset(); }

    static void reset();
    // An "ATN" reply with status "R"; anything else changes nothing.
    static void updatePzrnPar(const xPZRNPar& par);
    // The "ATN" commands; always with status letter "C".
    static std::vector<std::string> getSentence(char ssf);
};
