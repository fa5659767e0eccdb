#include "qClassBLogRead.h"

#include "xClassBLogExtractor.h"

#include <QMetaObject>

#include <utility>

qClassBLogRead::qClassBLogRead(QObject* parent) : QObject(parent) {}

qClassBLogRead::~qClassBLogRead()
{
    m_Stop = true;
    join();
}

void qClassBLogRead::join()
{
    if (m_Worker.joinable())
        m_Worker.join();
}

void qClassBLogRead::start(const QString& path)
{
    stop();
    m_Stop = false;
    m_Running = true;
    const uint64_t run = ++m_Run;
    m_Worker = std::thread([this, path, run] {
        Result result{run, path, false, xClassBLog()};
        result.scanned = xClassBLogExtractor::scanFile(path, result.log, &m_Stop);
        {
            std::lock_guard<std::mutex> lock(m_ResultLock);
            m_Result = std::move(result);
        }
        // Posted to the object's thread by name (a destroyed object drops it):
        // the result crosses under the lock, where ThreadSanitizer sees the
        // order, not inside a functor that only Qt's locks would order.
        QMetaObject::invokeMethod(this, "deliver", Qt::QueuedConnection);
    });
}

void qClassBLogRead::stop()
{
    // The abandoned read ends within one chunk of the file.
    m_Stop = true;
    join();
    ++m_Run;
    m_Running = false;
}

void qClassBLogRead::deliver()
{
    std::optional<Result> result;
    {
        std::lock_guard<std::mutex> lock(m_ResultLock);
        result.swap(m_Result);
    }
    // Nothing left (an earlier wake-up took it), or an abandoned read's.
    if (!result || result->run != m_Run)
        return;
    join();
    m_Running = false;
    m_Log = std::move(result->log);
    emit finished(result->path, result->scanned);
}

xClassBLog qClassBLogRead::takeLog()
{
    return std::exchange(m_Log, xClassBLog());
}
