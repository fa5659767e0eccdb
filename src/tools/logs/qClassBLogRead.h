#pragma once
// Reads a log into its Class B stations on a worker thread of its own, so
// that a log of any size leaves the window live.
//
// One read at a time: a new start abandons the one still running (its result
// is never delivered). The result comes back on the object's thread with
// finished(); takeLog() then hands the stations over. Destroying the object
// stops a read and waits for its thread.

#include "xClassBLog.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

class qClassBLogRead : public QObject
{
    Q_OBJECT
public:
    explicit qClassBLogRead(QObject* parent = nullptr);
    ~qClassBLogRead() override;

    void start(const QString& path);
    // Abandons a running read; nothing is delivered for it.
    void stop();
    bool isRunning() const { return m_Running; }
    // The stations of the read that finished last (taken once).
    xClassBLog takeLog();

signals:
    // scanned: false when the file could not be opened or read.
    void finished(const QString& path, bool scanned);

private:
    struct Result
    {
        uint64_t run = 0;
        QString path;
        bool scanned = false;
        xClassBLog log;
    };

    void join();
    // The object's thread: takes the result the worker left.
    Q_INVOKABLE void deliver();

    std::thread m_Worker;
    std::atomic<bool> m_Stop{false};
    uint64_t m_Run = 0; // object's thread only
    bool m_Running = false;
    xClassBLog m_Log;
    std::mutex m_ResultLock; // guards m_Result
    std::optional<Result> m_Result; // the worker's, until delivered
};
