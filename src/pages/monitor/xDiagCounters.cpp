/*
 * Counts packets by direction and channel and stores a clock reading with each count, from which
 * the elapsed time is worked out on request.
 */
#include "pages/monitor/xDiagCounters.h"

#include <QElapsedTimer>

namespace {

qint64 processMonotonicMs()
{
    static const QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

} // namespace

xDiagCounters::xDiagCounters(Clock clock) : m_Clock(clock ? std::move(clock) : Clock(processMonotonicMs))
{
    reset();
}

int xDiagCounters::counterOf(const xData_AisMsgPacket& packet)
{
    int first = 0;
    if (packet.isRxMsg())
        first = Rx_A;
    else if (packet.isTxMsg())
        first = Tx_A;
    else
        return -1;
    switch (packet.channel()) {
    case 'A': return first;
    // Relies on the enum placing each B counter directly after its A counter.
    case 'B': return first + 1;
    default: return -1;
    }
}

bool xDiagCounters::count(const xData_AisMsgPacket& packet)
{
    const int c = counterOf(packet);
    if (c < 0)
        return false;
    ++m_Values[size_t(c)]; // wraps from 65535 to 0
    m_Since[size_t(c)] = m_Clock();
    return true;
}

void xDiagCounters::reset()
{
    m_Values = {};
    // The clock is read once, so all counters restart from the same instant.
    m_Since.fill(m_Clock());
}

qint64 xDiagCounters::elapsedSeconds(int counter) const
{
    // Integer division drops the fraction: 1999 ms gives 1.
    return (m_Clock() - m_Since[size_t(counter)]) / 1000;
}
