#pragma once
// The Diagnostics page's four AIS message counters (received and transmitted,
// channels A and B), 16 bits each and wrapping, with the time since each last
// counted. Counting is all a packet announcement costs; the page shows the
// values on its tick.

#include "ais/xData_AisMsgPacket.h"

#include <QtGlobal>

#include <array>
#include <functional>

class xDiagCounters
{
public:
    enum Counter : int { Rx_A, Rx_B, Tx_A, Tx_B, CounterCount };
    using Values = std::array<quint16, CounterCount>;
    // Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;

    // Without a clock a monotonic one of the process is used.
    explicit xDiagCounters(Clock clock = {});

    // The counter a packet goes to: received packets to Rx, else transmitted
    // ones to Tx, by channel 'A' or 'B'; -1 for anything else (no channel).
    static int counterOf(const xData_AisMsgPacket& packet);
    // Counts the packet and restarts its counter's clock; false when not counted.
    bool count(const xData_AisMsgPacket& packet);
    // Every counter to 0 and every clock restarted.
    void reset();

    quint16 value(int counter) const { return m_Values[size_t(counter)]; }
    const Values& values() const { return m_Values; }
    // Whole seconds since the counter's clock last restarted.
    qint64 elapsedSeconds(int counter) const;
    bool hasReceived() const { return m_Values[Rx_A] != 0 || m_Values[Rx_B] != 0; }
    bool hasTransmitted() const { return m_Values[Tx_A] != 0 || m_Values[Tx_B] != 0; }

private:
    Clock m_Clock;
    Values m_Values{};
    std::array<qint64, CounterCount> m_Since{};
};
