/*
 * Starts a timer on a mouse press and stops it on release; a timeout in between emits the signal.
 */
#include "widgets/base/xqLongPress.h"

#include <QEvent>

xqLongPress::xqLongPress(QObject* parent, int milliseconds) : QObject(parent), m_Interval(milliseconds)
{
    m_Timer.stop();
    connect(&m_Timer, &QTimer::timeout, this, [this] {
        // A QTimer repeats by default; stopping it first keeps one hold from emitting again.
        m_Timer.stop();
        emit signal_LongPress();
    });
}

bool xqLongPress::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (!m_Timer.isActive())
            m_Timer.start(m_Interval);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        m_Timer.stop();
    }
    return QObject::eventFilter(watched, event);
}
