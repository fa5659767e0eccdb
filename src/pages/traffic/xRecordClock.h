#pragma once
// The clock of a record that counts seconds and writes timed rows: a
// monotonic millisecond count (any origin) for its stopwatch and the time of
// day for its rows. Tests give both; a part left empty is the system's.

#include <QTime>

#include <functional>

struct xRecordClock
{
    std::function<qint64()> m_MonotonicMs;
    std::function<QTime()> m_TimeOfDay;

    // The same clock with the empty parts filled: a monotonic clock started
    // now, the local time.
    xRecordClock orSystem() const;
};
