#include "support/xPtyPair.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

xPtyPair::~xPtyPair()
{
    stop();
}

bool xPtyPair::start(int timeoutMs)
{
    if (!m_Dir.isValid()) {
        m_Error = QStringLiteral("no temporary folder: %1").arg(m_Dir.errorString());
        return false;
    }
    const auto end = [](const QString& link) {
        return QStringLiteral("pty,raw,echo=0,link=%1").arg(link).toLocal8Bit();
    };
    QByteArray program("socat");
    QByteArray a = end(portA());
    QByteArray b = end(portB());
    char* argv[] = {program.data(), a.data(), b.data(), nullptr};
    // posix_spawn, not fork: a sanitizer build's process is large, and a fork
    // copies its page tables and then makes every page it writes fault once,
    // which a test connecting a device for each of its cases paid every time.
    // socat gets none of the test's standard streams: ctest reads a test's
    // output until every holder of its pipe has closed it, so a socat that
    // outlived its test would hold ctest until the test's time limit.
    posix_spawn_file_actions_t streams;
    ::posix_spawn_file_actions_init(&streams);
    for (int fd : {0, 1, 2})
        ::posix_spawn_file_actions_addopen(&streams, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    const int failed = ::posix_spawnp(&m_Pid, program.constData(), &streams, nullptr, argv, environ);
    ::posix_spawn_file_actions_destroy(&streams);
    if (failed != 0) {
        m_Pid = -1;
        m_Error = QStringLiteral("socat did not start: %1").arg(QString::fromLocal8Bit(std::strerror(failed)));
        return false;
    }
    const QDeadlineTimer deadline(timeoutMs);
    while (!(QFileInfo::exists(portA()) && QFileInfo::exists(portB()))) {
        if (deadline.hasExpired() || ended()) {
            m_Error = QStringLiteral("socat made no pty pair in %1 ms").arg(timeoutMs);
            stop();
            return false;
        }
        QThread::msleep(10); // paces the polls; the deadline is what bounds them
    }
    return true;
}

bool xPtyPair::ended()
{
    if (m_Pid <= 0)
        return true;
    int status = 0;
    pid_t got;
    do
        got = ::waitpid(m_Pid, &status, WNOHANG);
    while (got < 0 && errno == EINTR);
    if (got == 0)
        return false;
    m_Pid = -1; // reaped, or no longer ours to wait for
    return true;
}

void xPtyPair::stop()
{
    if (ended())
        return;
    ::kill(m_Pid, SIGTERM);
    const QDeadlineTimer deadline(3000);
    while (!ended() && !deadline.hasExpired())
        QThread::msleep(1); // paces the polls; past the deadline it is killed
    if (m_Pid <= 0)
        return;
    ::kill(m_Pid, SIGKILL);
    while (::waitpid(m_Pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    m_Pid = -1;
}
