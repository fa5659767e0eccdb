#include "xLogFileSink.h"

#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {
std::atomic<bool> directAllowed{true};
} // namespace

void xLogFileSink::setDirectAllowed(bool allowed)
{
    directAllowed = allowed;
}

xLogFileSink::~xLogFileSink()
{
    close();
}

bool xLogFileSink::open(const QString& path)
{
    close();
    m_Failed = false;
    m_WriteError = 0;
    m_OpenFailure.clear();
    const QFileInfo info(path);
    m_InPlace = info.exists() && !info.isFile();
    if (m_InPlace)
        m_Device.setFileName(path);
    else
        m_Save.setFileName(path);
    if (path.isEmpty() || !file().open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        m_OpenFailure = path.isEmpty() ? QStringLiteral("no file named") : file().errorString();
        return false;
    }
    m_Open = true;
#ifdef Q_OS_LINUX
    m_Fd = file().handle();
    const int flags = m_Fd >= 0 ? fcntl(m_Fd, F_GETFL) : -1;
    void* memory = nullptr;
    constexpr size_t Stride = BlockBytes + SpillBytes;
    // In whole huge pages where the system offers them: the blocks are fresh
    // memory each file, and a few faults for them cost far less than one per
    // small page, as does pinning them for each write past the cache.
    constexpr size_t HugePage = 2 * 1024 * 1024;
    constexpr size_t Bytes = (Stride * BlockCount + HugePage - 1) / HugePage * HugePage;
    if (directAllowed && flags != -1 && posix_memalign(&memory, HugePage, Bytes) == 0) {
#ifdef MADV_HUGEPAGE
        madvise(memory, Bytes, MADV_HUGEPAGE); // a hint: without it the blocks work all the same
#endif
        // A file system that cannot write past its cache (tmpfs) refuses the flag.
        if (fcntl(m_Fd, F_SETFL, flags | O_DIRECT) == 0) {
            m_Memory = std::unique_ptr<char, void (*)(void*)>(static_cast<char*>(memory), std::free);
            m_Direct = true;
            m_Current = {m_Memory.get(), 0};
            for (int k = 1; k < BlockCount; ++k)
                m_Free.push_back({m_Memory.get() + size_t(k) * Stride, 0});
        } else {
            std::free(memory);
        }
    }
#endif
    return true;
}

bool xLogFileSink::write(const char* data, size_t size)
{
    if (!m_Open)
        return false;
    if (!m_Direct) {
        if (file().write(data, qint64(size)) == qint64(size))
            return true;
        m_Failed = true;
        return false;
    }
    while (size > 0) {
        const size_t n = std::min(size, BlockBytes - m_Current.size);
        std::memcpy(m_Current.data + m_Current.size, data, n);
        m_Current.size += n;
        data += n;
        size -= n;
        if (m_Current.size == BlockBytes && !submit())
            return false;
    }
    std::lock_guard<std::mutex> lock(m_Lock);
    return !m_Failed;
}

char* xLogFileSink::inPlace(size_t& room)
{
    if (!m_Open || !m_Direct) {
        room = 0;
        return nullptr;
    }
    room = BlockBytes + SpillBytes - m_Current.size;
    return m_Current.data + m_Current.size;
}

bool xLogFileSink::takeInPlace(size_t n)
{
    if (!m_Open || !m_Direct || n > BlockBytes + SpillBytes - m_Current.size)
        return false;
    m_Current.size += n;
    if (m_Current.size >= BlockBytes) {
        // The block goes whole; what lies past it begins the next one. The
        // writer reads only a block's own bytes, and only this thread takes
        // a block to fill: the bytes past it stay as they are until copied,
        // also when the next block is this one, written out already.
        const char* const past = m_Current.data + BlockBytes;
        const size_t spill = m_Current.size - BlockBytes;
        m_Current.size = BlockBytes;
        const bool ok = submit();
        std::memcpy(m_Current.data, past, spill);
        m_Current.size = spill;
        return ok;
    }
    std::lock_guard<std::mutex> lock(m_Lock);
    return !m_Failed;
}

bool xLogFileSink::submit()
{
    std::unique_lock<std::mutex> lock(m_Lock);
    if (!m_Writer.joinable())
        m_Writer = std::thread([this] { writerLoop(); });
    m_Queue.push_back(m_Current);
    m_Changed.notify_all();
    // The writer gives every block back, written or not.
    m_Changed.wait(lock, [this] { return !m_Free.empty(); });
    m_Current = m_Free.back();
    m_Free.pop_back();
    m_Current.size = 0;
    return !m_Failed;
}

void xLogFileSink::writerLoop()
{
    std::unique_lock<std::mutex> lock(m_Lock);
    for (;;) {
        m_Changed.wait(lock, [this] { return !m_Queue.empty() || m_Stopping; });
        if (m_Queue.empty())
            return; // stopping, everything written
        Block block = m_Queue.front();
        m_Queue.pop_front();
        const bool skip = m_Failed; // nothing more goes to a file that refused bytes
        lock.unlock();
        const bool ok = skip || writeOut(block.data, block.size);
        lock.lock();
        m_Failed = m_Failed || !ok;
        block.size = 0;
        m_Free.push_back(block);
        m_Changed.notify_all();
    }
}

bool xLogFileSink::writeOut(const char* data, size_t size)
{
#ifdef Q_OS_LINUX
    while (size > 0) {
        const ssize_t n = ::write(m_Fd, data, size);
        if (n > 0) {
            data += n;
            size -= size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        const int error = n < 0 ? errno : ENOSPC; // a write that takes nothing: no room left
        if (n < 0 && error == EINVAL) {
            // Refused past the cache after all (a short write left the
            // position unaligned, or the file system changed its mind): the
            // rest goes through the cache.
            const int flags = fcntl(m_Fd, F_GETFL);
            if (flags != -1 && (flags & O_DIRECT) && fcntl(m_Fd, F_SETFL, flags & ~O_DIRECT) == 0)
                continue;
        }
        noteWriteError(error);
        return false;
    }
    return true;
#else
    return file().write(data, qint64(size)) == qint64(size);
#endif
}

void xLogFileSink::noteWriteError(int error)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_WriteError == 0)
        m_WriteError = error;
}

QString xLogFileSink::failure() const
{
    if (!m_OpenFailure.isEmpty())
        return m_OpenFailure;
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_WriteError != 0)
        return QString::fromLocal8Bit(std::strerror(m_WriteError));
    if (m_Failed)
        return m_InPlace ? m_Device.errorString() : m_Save.errorString();
    return QString();
}

void xLogFileSink::stopWriter()
{
    if (!m_Writer.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Stopping = true;
    }
    m_Changed.notify_all();
    m_Writer.join();
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Stopping = false;
}

bool xLogFileSink::close()
{
    if (!m_Open)
        return false;
    bool ok = true;
    if (m_Direct) {
        // The whole blocks of the rest past the cache, its last bytes through it.
        const size_t whole = m_Current.size / Alignment * Alignment;
        const std::string tail(m_Current.data + whole, m_Current.size - whole);
        if (whole > 0) {
            m_Current.size = whole;
            submit();
        }
        stopWriter();
#ifdef Q_OS_LINUX
        const int flags = fcntl(m_Fd, F_GETFL);
        ok = flags != -1 && fcntl(m_Fd, F_SETFL, flags & ~O_DIRECT) == 0;
#endif
        ok = ok && writeOut(tail.data(), tail.size());
        std::lock_guard<std::mutex> lock(m_Lock);
        ok = ok && !m_Failed;
        m_Queue.clear();
        m_Free.clear();
    }
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        ok = ok && !m_Failed;
    }
    if (m_InPlace) {
        const bool flushed = m_Device.flush();
        m_Device.close();
        ok = ok && flushed && m_Device.error() == QFileDevice::NoError;
    } else {
        // A replacement with a failed write is dropped: the old file stays.
        if (!ok)
            m_Save.cancelWriting();
        ok = m_Save.commit() && ok;
    }
    if (!ok) {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Failed = true;
    }
    m_Open = false;
    m_Direct = false;
    m_Fd = -1;
    m_Current = Block();
    m_Memory.reset();
    return ok;
}
