/*
 * Turns Qt log messages into timed lines on stderr. A message passes the on/off switch first, then
 * takes the lock under which the clock is read and the line is built and written. The switch
 * starts off, so messages logged before it is turned on are dropped.
 */
#include "core/myMessageOutput.h"

#include "core/xqSecretLine.h"
#include "nmea/xModelLog.h"

#include <QDebug>
#include <QElapsedTimer>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace {
std::mutex m_OutputLock; // guards m_ElapsedTime and the writes to stderr
QElapsedTimer m_ElapsedTime;
// Atomic because the handler tests it before taking the lock.
std::atomic<bool> m_DebugMsgnabled{false};

// Every name is padded to five characters, which keeps the message column aligned.
const char* kindText(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return "Debug";
    case QtWarningMsg: return " Warn";
    case QtCriticalMsg: return "Criti";
    case QtFatalMsg: return "Fatal";
    case QtInfoMsg: return " Info";
    }
    return "None";
}
} // namespace

QByteArray myMessageOutput_line(qint64 elapsedMs, QtMsgType type, const QString& msg)
{
    // 12045 ms splits into 12 and 45; the zero padding makes that 12.045 instead of 12.45.
    const QString time = QStringLiteral("%1.%2")
                             .arg(elapsedMs / 1000, 4, 10, QLatin1Char(' '))
                             .arg(elapsedMs % 1000, 3, 10, QLatin1Char('0'));
    // Whoever logged it, a secret leaves the program masked.
    QByteArray line = QStringLiteral("[%1 %2] %3")
                          .arg(time, QLatin1String(kindText(type)), xqSecretLine::masked(msg))
                          .toLocal8Bit();
    line.append("\r\n");
    return line;
}

void myMessageOutput(QtMsgType type, const QMessageLogContext& context, const QString& msg)
{
    Q_UNUSED(context)
    if (!m_DebugMsgnabled)
        return;
    // This mutex is not recursive: code called while it is held must not log through Qt.
    std::lock_guard<std::mutex> lock(m_OutputLock);
    // The output can be switched on before the clock was ever started; the time then shows as
    // zero.
    const qint64 elapsed = m_ElapsedTime.isValid() ? m_ElapsedTime.elapsed() : 0;
    const QByteArray line = myMessageOutput_line(elapsed, type, msg);
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

void myMessageOutput_init()
{
    {
        std::lock_guard<std::mutex> lock(m_OutputLock);
        m_ElapsedTime.start();
        m_DebugMsgnabled = true;
    }
    // What the model layer refuses to stay within its bounds reaches this log.
    xModelLog::setSink([](const std::string& text) { qWarning().noquote() << QString::fromStdString(text); });
}

void myMessageOutput_setMsgEnabled(int type, bool enabled)
{
    if (type == 0)
        m_DebugMsgnabled = enabled;
}

bool myMessageOutput_isMsgEnabled()
{
    return m_DebugMsgnabled;
}
