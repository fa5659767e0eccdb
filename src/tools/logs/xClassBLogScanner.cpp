#include "xClassBLogScanner.h"

#include <cstring>
#include <utility>

void xClassBLogScanner::feed(const char* data, size_t size)
{
    while (size > 0) {
        const char* lf = static_cast<const char*>(std::memchr(data, '\n', size));
        const size_t piece = lf != nullptr ? size_t(lf - data) : size;
        if (!m_Overlong && m_Partial.size() + piece > MaxLineBytes + 1) { // +1: the CR of CR LF
            m_Overlong = true;
            m_Partial.clear();
        }
        if (lf == nullptr) {
            if (!m_Overlong)
                m_Partial.append(data, piece);
            return;
        }
        if (m_Overlong) {
            ++m_LineCount;
            ++m_SkippedLines;
            m_Overlong = false;
        } else if (m_Partial.empty()) {
            takeLine(std::string_view(data, piece)); // the usual case: no copy
        } else {
            m_Partial.append(data, piece);
            takeLine(m_Partial);
            m_Partial.clear();
        }
        data += piece + 1;
        size -= piece + 1;
    }
}

void xClassBLogScanner::finish()
{
    if (m_Overlong) {
        ++m_LineCount;
        ++m_SkippedLines;
    } else if (!m_Partial.empty()) {
        takeLine(m_Partial);
    }
    m_Partial.clear();
    m_Overlong = false;
}

xClassBLog xClassBLogScanner::takeLog()
{
    xClassBLog out = std::move(m_Log);
    m_Log.clear();
    return out;
}

void xClassBLogScanner::takeLine(std::string_view line)
{
    ++m_LineCount;
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.size() > MaxLineBytes) {
        ++m_SkippedLines;
        return;
    }
    if (!m_Reader.readLine(line))
        return;
    const xClassBSighting& s = m_Reader.sighting();
    for (const std::string& earlier : m_Reader.earlierFragments())
        m_Log.addLine(s.m_MMSI, earlier);
    const size_t station = m_Log.addLine(s.m_MMSI, line);
    if (s.m_HasPosition)
        m_Log.setPosition(station, s.m_Latitude, s.m_Longitude);
}
