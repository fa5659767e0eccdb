/*
 * Feeds bytes through the line splitter and passes whole lines to the reader, whose sightings fill
 * the log. Call feed for the chunks in file order, then finish, then takeLog; without finish an
 * unterminated last line is lost.
 */
#include "xClassBLogScanner.h"

#include <utility>

void xClassBLogScanner::feed(const char* data, size_t size)
{
    while (size > 0) {
        size_t taken = 0;
        std::string_view line;
        const xLineSplitter::xTake take = m_Split.take(data, size, taken, line);
        data += taken;
        size -= taken;
        if (take == xLineSplitter::Line) {
            takeLine(line);
        } else if (take == xLineSplitter::TooLong) {
            ++m_LineCount;
            ++m_SkippedLines;
        }
    }
}

void xClassBLogScanner::finish()
{
    std::string_view line;
    const xLineSplitter::xTake take = m_Split.finish(line);
    if (take == xLineSplitter::Line) {
        takeLine(line);
    } else if (take == xLineSplitter::TooLong) {
        ++m_LineCount;
        ++m_SkippedLines;
    }
    m_Split.restart();
}

xClassBLog xClassBLogScanner::takeLog()
{
    // A move leaves plain counters such as the block size and line count unchanged, so the clear
    // below is needed before the log can be filled again.
    xClassBLog out = std::move(m_Log);
    m_Log.clear();
    return out;
}

void xClassBLogScanner::takeLine(std::string_view line)
{
    ++m_LineCount;
    if (!m_Reader.readLine(line))
        return;
    const xClassBSighting& s = m_Reader.sighting();
    // Earlier sentences go in first, which keeps a message's lines in file order.
    for (const std::string& earlier : m_Reader.earlierFragments())
        m_Log.addLine(s.m_MMSI, earlier);
    const size_t station = m_Log.addLine(s.m_MMSI, line);
    if (s.m_HasPosition)
        m_Log.setPosition(station, s.m_Latitude, s.m_Longitude);
}
