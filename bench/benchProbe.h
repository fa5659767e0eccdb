#pragma once
// What the GUI benchmarks share: their "--name value" arguments, percentiles
// and the probe of the GUI event loop's latency.

#include <QByteArray>
#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

// Before the application object: line-buffered output and, unless the
// environment chose one, the offscreen platform.
inline void benchSetUp()
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

inline int argValue(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::atoi(argv[i + 1]);
    return fallback;
}

// CPU time the calling thread has used, in seconds.
inline double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct tStats
{
    double p50 = 0, p99 = 0, max = 0;
};

inline tStats statsOf(std::vector<double> v)
{
    tStats s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    s.p50 = v[v.size() / 2];
    s.p99 = v[std::min(v.size() - 1, size_t(double(v.size()) * 0.99))];
    s.max = v.back();
    return s;
}

// No growth: a cost measured later at most half as much again as the same
// cost measured earlier, give or take a millisecond of timer noise.
inline bool noGrowth(double earlierMs, double laterMs)
{
    return laterMs <= 1.5 * earlierMs + 1.0;
}

// Memory flat: at most a tenth more at the end than when it should have
// stopped growing.
inline bool memoryFlat(long fromKiB, long endKiB)
{
    return endKiB <= fromKiB + fromKiB / 10;
}

// A thread of its own posts a stamped call to the GUI thread every 2 ms; the
// delay until the call runs is the event loop's latency, in milliseconds.
// Build it on the GUI thread; delays() is read there.
class tLatencyProbe
{
public:
    using Clock = std::chrono::steady_clock;

    tLatencyProbe()
    {
        m_Timer.setTimerType(Qt::PreciseTimer);
        m_Timer.setInterval(2);
        m_Timer.moveToThread(&m_Thread);
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            const auto posted = Clock::now();
            QMetaObject::invokeMethod(&m_GuiSide, [this, posted] {
                m_Delays.push_back(std::chrono::duration<double, std::milli>(Clock::now() - posted).count());
            }, Qt::QueuedConnection);
        });
        QObject::connect(&m_Thread, &QThread::started, &m_Timer, qOverload<>(&QTimer::start));
    }
    ~tLatencyProbe() { stop(); }

    void start() { m_Thread.start(); }
    void stop()
    {
        if (!m_Thread.isRunning())
            return;
        QMetaObject::invokeMethod(&m_Timer, &QTimer::stop, Qt::BlockingQueuedConnection);
        m_Thread.quit();
        m_Thread.wait();
    }
    std::vector<double>& delays() { return m_Delays; }

private:
    QObject m_GuiSide;
    std::vector<double> m_Delays;
    QThread m_Thread;
    QTimer m_Timer;
};
