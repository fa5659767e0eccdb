#pragma once
// The text log's elapsed-time clock: counts the seconds a device session is
// open while the log's "Recording" switch is on, shown as "H:MM:SS" with the
// hours modulo 256 (the hour figure is an 8-bit value).
//
// The connection page repeats Session_Connected every second until the
// device answers its version query, so a session start starts the clock only
// when it is not running: restarting the timer each time would hold the
// clock at its first second.
//
// GUI thread; the tick interval is a seam for tests.

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>

class xTextLogClock : public QObject
{
    Q_OBJECT
public:
    static constexpr int TickMs = 1000;

    explicit xTextLogClock(QObject* parent = nullptr, int tickMs = TickMs);

    // Session_Connected starts the clock unless it runs, Session_Disconnected
    // stops it; other messages are ignored.
    void handleMsg(int msg, const QVariant& payload = {});
    void start();
    void stop();
    bool isRunning() const { return m_Timer.isActive(); }

    // While off, ticks do not count (the log's "Recording" switch).
    void setCounting(bool on) { m_Counting = on; }
    bool isCounting() const { return m_Counting; }
    // Back to 0:00:00 (a confirmed clear); announced.
    void reset();
    // One second more while counting; announced.
    void tick();

    quint32 seconds() const { return m_Seconds; }
    QString text() const { return text(m_Seconds); }
    static QString text(quint32 seconds);

signals:
    void signal_TimeChanged(const QString& text);

private:
    QTimer m_Timer;
    quint32 m_Seconds = 0;
    bool m_Counting = true;
};
