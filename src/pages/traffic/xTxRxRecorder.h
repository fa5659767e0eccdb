#pragma once
// The Tx/Rx count record without its widgets: counts the AIS messages of the
// connected device per direction (received, own transmitted) and channel (A,
// B) under a filter, since the last reset and per minute; gives the dashboard
// texts and, once a minute while a device is connected, a comma-separated row
// for the record's text log.
//
// The page's 100 ms timer calls handle_OneSecond, which acts once per new
// wall-clock second. The minute row is due when the minute of the newly seen
// second differs from that of the last seen one, so a GUI stall across
// second 0 still writes the row (at the first second seen after it). The
// duration restarts on the first Session_Connected after a disconnection
// only: the connection page repeats that message every second until the
// device answers.
//
// The clock is a seam (monotonic milliseconds for the duration, the time of
// day for the rows). GUI thread only.

#include "ais/xData_AisMsgPacket.h"
#include "pages/traffic/xRecordClock.h"

#include <QString>
#include <QTime>
#include <QVariant>

#include <array>
#include <cstdint>
#include <functional>

class xTxRxRecorder
{
public:
    using Clock = xRecordClock;
    using Filter = std::function<bool(const xData_AisMsgPacket&)>;
    enum Direction : int { Rx = 0, Tx = 1 };
    enum Column : int { Ch_A = 0, Ch_B = 1, Total = 2 };
    struct Tick
    {
        bool m_Refresh = false; // a new second while connected: refresh the dashboard
        QString m_Row;          // the minute's row with CR LF; empty when none is due
    };

    // The record's log name, the first part of its recording files.
    static constexpr const char* LogName = "TxRxRecord";
    static constexpr int TimerMs = 100;

    // Without a clock: the process's monotonic clock and the local time. The
    // record starts as after a reset; resetRecord gives its first rows.
    explicit xTxRxRecorder(Clock clock = {});

    // Packets the filter refuses are not counted; without one every packet
    // with a channel counts.
    void setFilter(Filter filter) { m_Filter = std::move(filter); }

    // Session_Connected (2), Session_Disconnected (5), Update_RxAisMsgLog
    // (28) and Update_TxAisMsgLog (29) with a qZarnData payload; the rest is
    // ignored.
    void handleMsg(int msg, const QVariant& payload);
    // Counts one packet that has a channel and passes the filter, by its own
    // direction mark: true when counted.
    bool handle_AisMsgPacket(const xData_AisMsgPacket& packet);
    // The 100 ms tick.
    Tick handle_OneSecond();
    // A new record: counts 0, duration and start time restarted; returns the
    // header row and row 0 (with CR LF each) for the log.
    QString resetRecord();

    // Negative: the header row; otherwise the data row of the current
    // minute. With CR LF.
    QString genRowData(int kind) const;

    // --- dashboard ---------------------------------------------------------------
    QString startText() const { return m_StartText; }
    // The current time.
    QString endText() const;
    QString durationText() const;
    // "[D ]HH:MM:SS": whole days first when at least one.
    static QString durationText(qint64 ms);
    // Right-aligned in 5 characters.
    QString countText(Direction dir, Column col) const;

    uint32_t count(Direction dir, Column col) const { return m_Count[dir][col]; }
    uint32_t minuteCount(Direction dir, Column ch) const { return m_Minute[dir][ch]; }
    quint16 rowNo() const { return m_RowNo; }

private:
    static QString timeText(const QTime& t);
    void zeroMinute();

    Clock m_Clock;
    Filter m_Filter;
    QTime m_Time; // the last second seen by the tick
    qint64 m_DurationStart = 0;
    bool m_SessionSeen = false;
    quint16 m_RowNo = 1;
    std::array<std::array<uint32_t, 3>, 2> m_Count{};
    std::array<std::array<uint32_t, 2>, 2> m_Minute{};
    QString m_StartText;
};
