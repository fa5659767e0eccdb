#pragma once
// The Class B stations of one log file: one entry per MMSI in the order of
// first appearance, with the last valid position and every line that carried
// one of the station's messages 18 and 24, as read. Lines live in large shared
// blocks, so memory grows with the lines kept and nothing else; stations are
// found by a hash on the MMSI. A plain value: built on one thread, handed to
// another by move. No Qt.

#include "ais/xData_AisObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Where one kept line lies in the log's text blocks.
struct xClassBLineRef
{
    uint32_t m_Block = 0;
    uint32_t m_Offset = 0;
    uint32_t m_Length = 0;
};

struct xClassBStation
{
    uint32_t m_MMSI = 0;
    int32_t m_Latitude = xData_AisObject::NotAvailableLat; // last valid one, 1/10000 minute
    int32_t m_Longitude = xData_AisObject::NotAvailableLon;
    bool m_HasPosition = false;
    std::vector<xClassBLineRef> m_Lines; // file order
};

class xClassBLog
{
public:
    // Blocks grow from FirstBlockBytes to BlockBytes, so a small log stays small.
    static constexpr size_t FirstBlockBytes = size_t(1) << 16;
    static constexpr size_t BlockBytes = size_t(1) << 20;

    void clear();
    // Appends the line to the station's lines; a new MMSI gets the next
    // station index. Returns the station's index.
    size_t addLine(uint32_t mmsi, std::string_view line);
    void setPosition(size_t station, int32_t latitude, int32_t longitude);

    size_t stationCount() const { return m_Stations.size(); }
    const xClassBStation& station(size_t index) const { return m_Stations[index]; }
    // nullptr when the MMSI has no station.
    const xClassBStation* find(uint32_t mmsi) const;
    std::string_view line(const xClassBLineRef& ref) const;
    // Lines kept over all stations.
    uint64_t lineCount() const { return m_LineCount; }

private:
    std::vector<std::unique_ptr<char[]>> m_Blocks;
    size_t m_BlockSize = 0; // of the last block
    size_t m_BlockUsed = 0;
    std::vector<xClassBStation> m_Stations;
    std::unordered_map<uint32_t, uint32_t> m_Index; // MMSI to station index
    uint64_t m_LineCount = 0;
};
