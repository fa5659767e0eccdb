/*
 * Puts off an action to the end of a burst: trigger() re-arms one single-shot timer, and its
 * timeout or flush() ends in run().
 */
#include "core/xqBurstCoalescer.h"

#include <algorithm>

xqBurstCoalescer::xqBurstCoalescer(int quietMs, int maxDelayMs, std::function<void()> action, QObject* parent)
    : QObject(parent), m_QuietMs(quietMs), m_MaxDelayMs(maxDelayMs), m_Action(std::move(action))
{
    m_Timer.setSingleShot(true);
    connect(&m_Timer, &QTimer::timeout, this, &xqBurstCoalescer::run);
}

xqBurstCoalescer::~xqBurstCoalescer()
{
    if (m_Due)
        --s_Pending;
}

void xqBurstCoalescer::trigger()
{
    if (!m_Due) {
        m_Due = true;
        m_Age.start();
        ++s_Pending;
    }
    // With 100 ms quiet and 250 ms maximum, a trigger at age 200 waits 50 ms; past 250 it waits 0.
    const qint64 left = m_MaxDelayMs - m_Age.elapsed();
    m_Timer.start(int(std::clamp<qint64>(left, 0, m_QuietMs)));
}

void xqBurstCoalescer::flush()
{
    if (m_Due)
        run();
}

void xqBurstCoalescer::run()
{
    if (m_Due) {
        m_Due = false;
        --s_Pending;
    }
    // Stopped before the action, so a trigger() from inside it arms a new run that stays armed.
    m_Timer.stop();
    if (m_Action)
        m_Action();
}
