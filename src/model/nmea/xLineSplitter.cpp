#include "xLineSplitter.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr char kMark[3] = {'\xEF', '\xBB', '\xBF'};

// The first CR or LF of [p, end), or null; eight bytes a step, so a file of
// CR-only lines is read once, as one of LF lines is.
const char* lineBreak(const char* p, const char* end)
{
    constexpr uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
    const auto hasZero = [](uint64_t x) { return (x - ones) & ~x & highs; };
    while (end - p >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        if (hasZero(w ^ (ones * '\n')) | hasZero(w ^ (ones * '\r')))
            break;
        p += 8;
    }
    for (; p < end; ++p)
        if (*p == '\n' || *p == '\r')
            return p;
    return nullptr;
}

bool isBlank(const char* p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (p[i] != ' ' && (p[i] < '\t' || p[i] > '\r'))
            return false;
    return true;
}

} // namespace

void xLineSplitter::restart()
{
    m_Pending.clear();
    m_LineHeld = false;
    m_Overlong = false;
    m_LongBlank = true;
    m_AfterCr = false;
    m_AtStart = true;
    m_MarkSeen = 0;
    m_EndBytes = 0;
}

void xLineSplitter::takeLf()
{
    m_AfterCr = false;
    m_EndBytes = 2;
}

xLineSplitter::xTake xLineSplitter::take(const char* data, size_t size, size_t& taken, std::string_view& line)
{
    if (m_LineHeld) {
        m_Pending.clear(); // the capacity stays for the next long line
        m_LineHeld = false;
    }
    const char* p = data;
    const char* const end = data + size;
    taken = size;
    if (m_AfterCr && p < end) {
        m_AfterCr = false;
        if (*p == '\n')
            ++p;
    }
    if (m_AtStart && p < end) {
        while (p < end && m_MarkSeen < 3 && *p == kMark[m_MarkSeen]) {
            ++p;
            ++m_MarkSeen;
        }
        if (m_MarkSeen < 3 && p == end)
            return More; // the mark may go on in the next piece
        // No mark after all: what looked like its start is the line's.
        if (m_MarkSeen < 3)
            m_Pending.assign(kMark, m_MarkSeen);
        m_AtStart = false;
    }
    const char* const brk = lineBreak(p, end);
    const size_t n = size_t((brk ? brk : end) - p);
    if (!m_Overlong && m_Pending.size() + n > m_MaxBytes) {
        m_Overlong = true;
        m_LongBlank = isBlank(m_Pending.data(), m_Pending.size());
        m_Pending.clear();
    }
    if (m_Overlong)
        m_LongBlank = m_LongBlank && isBlank(p, n);
    else if (!brk || !m_Pending.empty())
        m_Pending.append(p, n);
    if (!brk)
        return More;

    m_EndBytes = 1;
    if (*brk == '\r') {
        if (brk + 1 == end)
            m_AfterCr = true; // an LF may open the next piece
        else if (brk[1] == '\n')
            m_EndBytes = 2;
    }
    taken = size_t(brk - data) + m_EndBytes;
    if (m_Overlong) {
        m_Overlong = false;
        return TooLong;
    }
    if (m_Pending.empty()) {
        line = std::string_view(p, n);
    } else {
        line = m_Pending;
        m_LineHeld = true;
    }
    return Line;
}

xLineSplitter::xTake xLineSplitter::finish(std::string_view& line)
{
    if (m_LineHeld) {
        m_Pending.clear();
        m_LineHeld = false;
    }
    m_EndBytes = 0;
    m_AfterCr = false;
    if (m_AtStart && m_MarkSeen < 3)
        m_Pending.assign(kMark, m_MarkSeen); // a file of one or two bytes of a mark
    m_AtStart = false;
    m_MarkSeen = 3;
    if (m_Overlong) {
        m_Overlong = false;
        return TooLong;
    }
    if (m_Pending.empty())
        return More;
    line = m_Pending;
    m_LineHeld = true;
    return Line;
}
