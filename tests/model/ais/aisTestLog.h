#pragma once
// Reads a real log of tests/data/nmea through the line parser and a VDM/VDO
// assembly, as the receive path does.

#include "ais/xData_AisMsgPacket.h"

#include <QString>

#include <vector>

struct AisTestLog
{
    bool opened = false;
    int aisSentences = 0; // valid sentences of data type 4
    std::vector<xData_AisMsgPacket> packets; // completed messages, in order
};

// Receiver fields after a sentence's checksum (",b003669794,1272412827") are cut
// before parsing.
AisTestLog readAisTestLog(const QString& fileName);
