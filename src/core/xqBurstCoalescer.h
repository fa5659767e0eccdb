#pragma once
// Runs an action once per burst of triggers instead of once per trigger: when
// the triggers pause for quietMs, and at least every maxDelayMs while they go
// on. A device answers a read with a burst of replies; a view that shows the
// whole store refreshes once for the burst, not once per reply.
//
// The owner's thread only.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

class xqBurstCoalescer : public QObject
{
    Q_OBJECT
public:
    xqBurstCoalescer(int quietMs, int maxDelayMs, std::function<void()> action, QObject* parent = nullptr);

    void trigger();
    // Triggered and not yet run.
    bool isPending() const { return m_Timer.isActive(); }
    // Runs the action now when it is pending.
    void flush();

private:
    void run();

    const int m_QuietMs;
    const int m_MaxDelayMs;
    std::function<void()> m_Action;
    QTimer m_Timer;
    QElapsedTimer m_Age; // since the first trigger not yet run
};
