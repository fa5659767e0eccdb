/*
 * Stores lines by station in append-only text blocks. addLine finds or creates the station, copies
 * the bytes into the last block and records where they lie; line() turns such a reference back
 * into a view. Blocks are not resized, so a view stays valid while later lines are added, until
 * the log is cleared or destroyed.
 */
#include "xClassBLog.h"

#include <algorithm>
#include <cstring>

void xClassBLog::clear()
{
    *this = xClassBLog();
}

size_t xClassBLog::addLine(uint32_t mmsi, std::string_view line)
{
    auto found = m_Index.find(mmsi);
    if (found == m_Index.end()) {
        found = m_Index.emplace(mmsi, uint32_t(m_Stations.size())).first;
        m_Stations.emplace_back();
        m_Stations.back().m_MMSI = mmsi;
    }
    // The test for no blocks matters for an empty first line, which would fit into 0 free bytes.
    // Block sizes double from 64 KiB through 128, 256 and 512 KiB to 1 MiB, where they stay.
    if (m_Blocks.empty() || line.size() > m_BlockSize - m_BlockUsed) {
        // A line longer than a block gets a block of its own size.
        m_BlockSize = std::max(line.size(), std::min(BlockBytes, FirstBlockBytes << std::min<size_t>(m_Blocks.size(), 4)));
        m_Blocks.emplace_back(new char[m_BlockSize]);
        m_BlockUsed = 0;
    }
    xClassBLineRef ref;
    ref.m_Block = uint32_t(m_Blocks.size() - 1);
    ref.m_Offset = uint32_t(m_BlockUsed);
    ref.m_Length = uint32_t(line.size());
    if (!line.empty())
        std::memcpy(m_Blocks.back().get() + m_BlockUsed, line.data(), line.size());
    m_BlockUsed += line.size();
    m_Stations[found->second].m_Lines.push_back(ref);
    ++m_LineCount;
    return found->second;
}

void xClassBLog::setPosition(size_t station, int32_t latitude, int32_t longitude)
{
    xClassBStation& s = m_Stations[station];
    s.m_Latitude = latitude;
    s.m_Longitude = longitude;
    s.m_HasPosition = true;
}

const xClassBStation* xClassBLog::find(uint32_t mmsi) const
{
    const auto found = m_Index.find(mmsi);
    return found == m_Index.end() ? nullptr : &m_Stations[found->second];
}

std::string_view xClassBLog::line(const xClassBLineRef& ref) const
{
    return std::string_view(m_Blocks[ref.m_Block].get() + ref.m_Offset, ref.m_Length);
}
