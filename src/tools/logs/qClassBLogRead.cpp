#include "qClassBLogRead.h"

#include "xClassBLogExtractor.h"

#include <QMetaObject>

#include <memory>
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
        auto log = std::make_shared<xClassBLog>();
        const bool scanned = xClassBLogExtractor::scanFile(path, *log, &m_Stop);
        // Posted to the object's thread; a destroyed object drops it.
        QMetaObject::invokeMethod(
            this, [this, run, path, scanned, log] { deliver(run, path, scanned, std::move(*log)); },
            Qt::QueuedConnection);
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

void qClassBLogRead::deliver(uint64_t run, const QString& path, bool scanned, xClassBLog log)
{
    if (run != m_Run)
        return; // abandoned
    join();
    m_Running = false;
    m_Log = std::move(log);
    emit finished(path, scanned);
}

xClassBLog qClassBLogRead::takeLog()
{
    return std::exchange(m_Log, xClassBLog());
}
