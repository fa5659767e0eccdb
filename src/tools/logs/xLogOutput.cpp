/*
 * Gathers text in one buffer and hands it to the sink, either in the sink's own memory or from
 * m_Data through write. open picks the mode, and flush may change it between pieces. A refused
 * write clears m_Sink, which stops further output until the next open.
 */
#include "xLogOutput.h"

#include <algorithm>

void xLogOutput::open(xLogAnalysisSink* sink)
{
    m_Sink = sink;
    m_Failed = false;
    m_Size = 0;
    m_InPlace = false;
    m_Buffer = nullptr;
    m_Room = 0;
    if (!sink)
        return;
    size_t room = 0;
    char* buffer = sink->inPlace(room);
    if (buffer && room >= xLogAnalysisSink::InPlaceRoom) {
        m_InPlace = true;
        m_Buffer = buffer;
        m_Room = room;
        return;
    }
    ownBuffer(Capacity);
}

// Buffered bytes are not carried over, so the buffer must be empty here.
void xLogOutput::ownBuffer(size_t least)
{
    m_InPlace = false;
    m_Data.resize(std::max(least, Capacity));
    m_Buffer = m_Data.data();
    m_Room = m_Data.size();
}

void xLogOutput::flush()
{
    if (!m_Sink || m_Size == 0)
        return;
    if (!m_InPlace) {
        if (!m_Sink->write(m_Buffer, m_Size))
            fail(); // nothing more goes to a file that refused bytes
        m_Size = 0;
        return;
    }
    const bool ok = m_Sink->takeInPlace(m_Size);
    m_Size = 0;
    size_t room = 0;
    char* buffer = ok ? m_Sink->inPlace(room) : nullptr;
    if (!ok) {
        fail();
    } else if (buffer && room >= xLogAnalysisSink::InPlaceRoom) {
        m_Buffer = buffer;
        m_Room = room;
    } else {
        ownBuffer(Capacity);
    }
}

void xLogOutput::writeLarge(std::string_view text)
{
    // Called with the buffer empty.
    if (!m_InPlace) {
        if (!m_Sink->write(text.data(), text.size()))
            fail();
        return;
    }
    // Each flush may swap the buffer and its room, so both are read afresh: 600 KiB with 256 KiB
    // of room goes as 256, 256 and 88.
    while (!text.empty() && m_Sink) {
        const size_t n = std::min(text.size(), m_Room - m_Size);
        std::memcpy(m_Buffer + m_Size, text.data(), n);
        m_Size += n;
        text.remove_prefix(n);
        flush();
    }
}

void xLogOutput::fail()
{
    m_Failed = true;
    m_Sink = nullptr;
    m_Size = 0;
}

bool xLogOutput::close()
{
    // This last write can fail too, so the result is read after it.
    flush();
    m_Sink = nullptr;
    m_Size = 0;
    m_InPlace = false;
    m_Buffer = nullptr;
    m_Room = 0;
    return !m_Failed;
}
