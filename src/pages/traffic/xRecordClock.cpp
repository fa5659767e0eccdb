/*
 * Fills whichever parts of a clock were left empty and keeps the ones given.
 */
#include "pages/traffic/xRecordClock.h"

#include <QElapsedTimer>

#include <memory>

xRecordClock xRecordClock::orSystem() const
{
    xRecordClock c = *this;
    if (!c.m_MonotonicMs) {
        // Shared by the lambda's copies, so all count from one start.
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        c.m_MonotonicMs = [timer] { return timer->elapsed(); };
    }
    if (!c.m_TimeOfDay)
        c.m_TimeOfDay = [] { return QTime::currentTime(); };
    return c;
}
