#pragma once
// Two connected serial pseudo-terminals made by socat, for tests that need a
// real serial link: whatever is written to one end is read at the other, byte
// for byte (both ends raw, no echo). Port enumeration does not list ptys, so the
// test opens the ends by path (portA / portB).

#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

class xPtyPair
{
public:
    xPtyPair() = default;
    ~xPtyPair();
    xPtyPair(const xPtyPair&) = delete;
    xPtyPair& operator=(const xPtyPair&) = delete;

    // Starts socat and waits until both ends exist. False with errorString()
    // when socat is missing, ends, or does not come up in time. socat takes
    // milliseconds; the limit is for one that hangs, not a measure: a test
    // starved of processor time on a busy machine waited out 5 s.
    bool start(int timeoutMs = 60000);
    void stop();

    QString portA() const { return m_Dir.filePath(QStringLiteral("ptyA")); }
    QString portB() const { return m_Dir.filePath(QStringLiteral("ptyB")); }
    QString errorString() const { return m_Error; }

private:
    // True once socat has ended (reaped).
    bool ended();
    QTemporaryDir m_Dir;
    pid_t m_Pid = -1;
    QString m_Error;
};
