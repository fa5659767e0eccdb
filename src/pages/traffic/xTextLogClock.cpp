/*
 * Counts elapsed seconds: session messages start and stop the timer, its timeouts run tick(), and
 * a counted tick or a reset announces the new text. Stopping keeps the count, so the next session
 * adds to it until reset().
 */
#include "pages/traffic/xTextLogClock.h"

#include "core/xMsg.h"

xTextLogClock::xTextLogClock(QObject* parent, int tickMs) : QObject(parent)
{
    m_Timer.setInterval(tickMs);
    connect(&m_Timer, &QTimer::timeout, this, &xTextLogClock::tick);
}

void xTextLogClock::handleMsg(int msg, const QVariant&)
{
    if (msg == xMsg::Session_Connected)
        start();
    else if (msg == xMsg::Session_Disconnected)
        stop();
}

void xTextLogClock::start()
{
    if (!m_Timer.isActive())
        m_Timer.start();
}

void xTextLogClock::stop()
{
    m_Timer.stop();
}

void xTextLogClock::reset()
{
    m_Seconds = 0;
    emit signal_TimeChanged(text());
}

void xTextLogClock::tick()
{
    if (!m_Counting)
        return;
    ++m_Seconds;
    emit signal_TimeChanged(text());
}

QString xTextLogClock::text(quint32 seconds)
{
    // 3661 seconds give "1:01:01"; after 255:59:59 comes "0:00:00".
    return QStringLiteral("%1:%2:%3")
        .arg((seconds / 3600) % 256)
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
