#include "xLogOutput.h"

void xLogOutput::open(xLogAnalysisSink* sink)
{
    m_Sink = sink;
    m_Failed = false;
    m_Buffer.clear();
    if (sink)
        m_Buffer.reserve(FlushSize + 4096);
}

void xLogOutput::flush()
{
    if (!m_Sink || m_Buffer.empty())
        return;
    if (!m_Sink->write(m_Buffer.data(), m_Buffer.size()))
        fail(); // nothing more goes to a file that refused bytes
    m_Buffer.clear();
}

void xLogOutput::fail()
{
    m_Failed = true;
    m_Sink = nullptr;
    m_Buffer.clear();
}

bool xLogOutput::close()
{
    flush();
    m_Sink = nullptr;
    m_Buffer.clear();
    return !m_Failed;
}
