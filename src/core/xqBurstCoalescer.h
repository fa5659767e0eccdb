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

#include <atomic>
#include <functional>

class xqBurstCoalescer : public QObject
{
    Q_OBJECT
public:
    xqBurstCoalescer(int quietMs, int maxDelayMs, std::function<void()> action, QObject* parent = nullptr);
    ~xqBurstCoalescer() override;

    void trigger();
    // Triggered and not yet run.
    bool isPending() const { return m_Due; }
    // Runs the action now when it is pending.
    void flush();
    // Coalescers of the process whose action is pending: work deferred to a
    // burst's end that has not run yet.
    static int pendingCount() { return s_Pending.load(); }

private:
    void run();

    const int m_QuietMs;
    const int m_MaxDelayMs;
    std::function<void()> m_Action;
    QTimer m_Timer;
    QElapsedTimer m_Age; // since the first trigger not yet run
    bool m_Due = false;  // triggered, the action not run yet
    static inline std::atomic<int> s_Pending{0};
};
