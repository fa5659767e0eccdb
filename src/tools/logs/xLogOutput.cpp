#include "xLogOutput.h"

void xLogOutput::open(xLogAnalysisSink* sink)
{
    m_Sink = sink;
    m_Failed = false;
    m_Size = 0;
    if (sink)
        m_Data.resize(Capacity);
}

void xLogOutput::flush()
{
    if (!m_Sink || m_Size == 0)
        return;
    if (!m_Sink->write(m_Data.data(), m_Size))
        fail(); // nothing more goes to a file that refused bytes
    m_Size = 0;
}

void xLogOutput::fail()
{
    m_Failed = true;
    m_Sink = nullptr;
    m_Size = 0;
}

bool xLogOutput::close()
{
    flush();
    m_Sink = nullptr;
    m_Size = 0;
    return !m_Failed;
}
