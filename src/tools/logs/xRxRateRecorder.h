#pragma once
// The receive rate record without its page: counts received AIS packets per
// channel (A, B, G, H) against an expected rate, lap by lap. The page's 10 ms
// timer calls handle_OneSecond, which does its work only when a new whole
// second has passed; each lap's end gives one text row for the page's log.
// The clock is a seam (monotonic milliseconds and the time of day for rows),
// so tests drive it by hand. Expected counts and the remark are 64-bit; a
// ratio over an expected count of 0 is shown as "--".

#include "ais/xData_AisMsgPacket.h"

#include <QString>
#include <QTime>

#include <array>
#include <cstdint>
#include <functional>

class xRxRateRecorder
{
public:
    struct Clock
    {
        std::function<int64_t()> m_MonotonicMs; // any origin
        std::function<QTime()> m_TimeOfDay;     // local time of the rows
    };
    using Filter = std::function<bool(const xData_AisMsgPacket&)>;
    struct Tick
    {
        bool m_Counted = false; // a new second was counted: the page refreshes what it shows
        QString m_RunningRow;   // the lap's row at this second, for the running-row field
        QString m_LapRow;       // the finished laps' rows, each with CR LF; empty while the lap runs
    };

    static constexpr int Channels = 4; // A, B, G, H
    static constexpr int MinLap = 1;
    static constexpr int MaxLap = 60;
    // 'A' 0, 'B' 1, 'G' 2, 'H' 3; -1 for any other channel.
    static int channelIndex(char channel);
    static QChar channelLetter(int index);

    // Without a clock: the system's monotonic clock and local time.
    explicit xRxRateRecorder(Clock clock = {});

    // The ratio field's text x 100, truncated (0.29 gives 28); 0 when no number.
    void setRatioText(const QString& text);
    // What the ratio field takes, in any locale: digits with '.' as the
    // decimal mark, at most two of each side (Invalid for anything else);
    // Acceptable from 0.10 to 37.50, Intermediate below or above. Every text
    // it takes reads in setRatioText as shown.
    enum class RatioInput { Invalid, Intermediate, Acceptable };
    static RatioInput ratioInput(const QString& text);
    // 1 to 60 seconds; a lap already past it ends at the next counted second.
    void setLapLength(int seconds);
    // Texts of the Initial and Step fields; read at the next remark refresh.
    void setRemarkTerms(const QString& initial, const QString& step);
    // Which channels get columns in rows built from now on (A and B at first).
    void setChannelTicked(int index, bool ticked);
    // Packets it refuses are not counted; without one every packet counts.
    void setFilter(Filter filter);

    // Counts a packet on A, B, G or H that the filter allows, recording or not.
    void handleRxAisMsgLog(const xData_AisMsgPacket& packet);
    // Lap 1, counters 0, clock restarted; the rows already written stay.
    void startRecord();
    // The unfinished lap gives no row.
    void stopRecord();
    // Lap 1, counters 0, clock restarted; recording goes on or stays off.
    void resetRecord();
    Tick handle_OneSecond();

    // Negative: the header row; otherwise the current lap's data row. No line end.
    QString genRowData(int kind) const;
    QString headerRow() const { return genRowData(-1) + QStringLiteral("\r\n"); }

    bool isRecording() const { return m_IsRecording; }
    int ratioX100() const { return m_RatioX100; }
    int lapLength() const { return m_LapLength; }
    int lapNo() const { return m_LapNo; }
    int lapSecond() const { return m_LapSecond; }
    uint64_t rxCount(int index) const { return m_RxCount[size_t(index)]; }
    uint64_t lapRxCount(int index) const { return m_LapRxCount[size_t(index)]; }
    int64_t expectedPerLap() const;
    int64_t remark() const { return m_Remark; }

    // What the page shows, refreshed at Start, reset and every counted second.
    QString msgPerLapText() const;                     // "225 Msg/per_lap"
    QString lapProgressText() const { return m_LapProgress; } // "%1/%2"; empty before the first second
    QString completedLapsText() const { return QString::number(m_LapNo - 1); }
    QString remarkText() const { return QString::number(m_Remark); }
    QString durationText() const { return m_Duration; } // "[d ]hh:mm:ss"; empty before Start
    QString countText(int index) const { return m_CountText[size_t(index)]; } // "count/expected"
    QString ratioText(int index) const { return m_RatioText[size_t(index)]; } // "97.78" or "--"

private:
    int64_t elapsedMs() const;
    void clearCounts();
    void updateRemark();
    void updateDisp();
    void endLap(Tick& tick);

    Clock m_Clock;
    Filter m_Filter;
    bool m_IsRecording = false;
    int m_RatioX100 = 375;
    int m_LapLength = 60;
    QString m_InitialText = QStringLiteral("0");
    QString m_StepText = QStringLiteral("1");
    std::array<bool, Channels> m_Ticked{{true, true, false, false}};
    int m_LapNo = 1;
    int m_LapSecond = 0;
    int64_t m_LastSecond = 0;
    int64_t m_StartMs = 0;
    int64_t m_Remark = 0;
    std::array<uint64_t, Channels> m_RxCount{};
    std::array<uint64_t, Channels> m_LapRxCount{};
    QString m_LapProgress;
    QString m_Duration;
    std::array<QString, Channels> m_CountText;
    std::array<QString, Channels> m_RatioText;
};
