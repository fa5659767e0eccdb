#include "support/xPtyPair.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>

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
    const auto end = [](const QString& link) { return QStringLiteral("pty,raw,echo=0,link=%1").arg(link); };
    m_Socat.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_Socat.start(QStringLiteral("socat"), {end(portA()), end(portB())});
    if (!m_Socat.waitForStarted(timeoutMs)) {
        m_Error = QStringLiteral("socat did not start: %1").arg(m_Socat.errorString());
        return false;
    }
    const QDeadlineTimer deadline(timeoutMs);
    while (!(QFileInfo::exists(portA()) && QFileInfo::exists(portB()))) {
        if (deadline.hasExpired() || m_Socat.state() != QProcess::Running) {
            m_Error = QStringLiteral("socat made no pty pair in %1 ms").arg(timeoutMs);
            stop();
            return false;
        }
        QThread::msleep(10);
    }
    return true;
}

void xPtyPair::stop()
{
    if (m_Socat.state() == QProcess::NotRunning)
        return;
    m_Socat.terminate();
    if (!m_Socat.waitForFinished(3000)) {
        m_Socat.kill();
        m_Socat.waitForFinished(3000);
    }
}
