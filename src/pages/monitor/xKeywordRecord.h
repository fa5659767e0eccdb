#pragma once
// The keyword record without its widgets: cuts out of every received
// sentence the text around two key patterns and between two pairs of keys,
// and, while its lap clock runs, ends a lap every N seconds with one row per
// non-empty result field for the record's text log:
//
//       Time,Lap,Sec,Remark,MatchSentence,
//   14:03:27,  3, 60,-98,"!AIVDM,1",
//
// Remark = Initial + Step x Lap, in 64 bits (the two 32-bit inputs and the
// lap count never overflow it).
//
// The page's 10 ms timer calls handle_OneSecond while the clock runs; a new
// second of the stopwatch counts once, however long the tick was late. The
// clock is a seam (monotonic milliseconds for the stopwatch, the time of day
// for the rows). GUI thread only.

#include "core/xqSecretLine.h"
#include "pages/traffic/xRecordClock.h"

#include <QString>
#include <QTime>
#include <QVariant>

#include <array>
#include <functional>

class xKeywordRecord
{
public:
    using Clock = xRecordClock;
    struct xKeyPattern
    {
        QString m_Pattern;
        int m_Before = 0; // -100 to 100; 0: from the start of the sentence
        int m_After = 0;  // -100 to 100; 0: to the end of the sentence
    };
    struct xKeyPair
    {
        QString m_Start;
        QString m_End;
    };
    // The result fields, also the kinds of data rows, in row order.
    enum xField : int { Match_0 = 0, Match_1 = 1, Between_0 = 2, Between_1 = 3, FieldCount = 4 };
    // What one tick did.
    struct xTick
    {
        bool m_Counted = false;  // a second was counted: show m_ClockText
        QString m_ClockText;     // "7/60"
        bool m_LapEnded = false; // the remark and lap fields changed; the result fields were emptied
        QString m_Rows;          // the lap's rows for the text log, CR LF each; empty when none
    };

    static constexpr const char* LogName = "KeywordRecord";
    static constexpr int TickMs = 10;
    static constexpr int MinLapSeconds = 1;
    static constexpr int MaxLapSeconds = 60;
    static constexpr int DefaultLapSeconds = 60;
    static constexpr int MinCount = -100;
    static constexpr int MaxCount = 100;
    // Texts of the Start button: "Start" is translated, "Stop" is not.
    static constexpr const char* StartText = QT_TRANSLATE_NOOP("xqLanguist", "Start");
    static constexpr const char* StopText = "Stop";
    // The lap clock until its first counted second (translated).
    static constexpr const char* LapTimeText = QT_TRANSLATE_NOOP("xqLanguist", "Lap Time");

    // Without a clock: the process's monotonic clock and the local time. The
    // record starts as after resetRecord.
    explicit xKeywordRecord(Clock clock = {});

    // --- matching ------------------------------------------------------------------
    void setKeyPattern(int k, const xKeyPattern& pattern);
    void setKeyPair(int j, const xKeyPair& pair);
    xKeyPattern keyPattern(int k) const;
    xKeyPair keyPair(int j) const;
    // Session_DataReceive (6): the bytes as text, a NUL among them,
    // masked (xqSecretLine), go to processSentence. Returns the fields it changed (bit 1 << xField); every
    // other id changes nothing.
    int handleMsg(int msg, const QVariant& payload);
    // Fills the result fields from one sentence (its line end left out,
    // every other character as it came), whether or not the clock runs; a
    // field whose pattern or keys are empty or not found keeps its text.
    // Returns the fields it set (bit 1 << xField).
    int processSentence(const QString& line);
    // The text around the pattern in the sentence, or false when the
    // pattern is empty or absent.
    static bool cutAround(const QString& line, const xKeyPattern& pattern, QString* out);
    // The text between the keys, or false when a key is empty or absent.
    static bool cutBetween(const QString& line, const xKeyPair& pair, QString* out);
    QString field(int kind) const;
    // The Reset button: empties the four result fields, nothing else.
    void clearFields();

    // --- lap clock ------------------------------------------------------------------
    // Start while stopped: lap 1, remark updated, results emptied, stopwatch
    // restarted. The page shows StopText and starts its tick timer.
    void startRecord();
    // Start while running: the page stops its tick timer and shows StartText.
    // Counters and fields keep their values.
    void stopRecord();
    bool isRunning() const { return m_Running; }
    // At construction and after the log's clear: lap 1, stopwatch and the
    // seconds restarted, match fields emptied (between fields kept), remark
    // updated. Returns the header row, which the page appends to the emptied
    // log. Neither starts nor stops the clock.
    QString resetRecord();
    // The 10 ms tick; nothing while stopped.
    xTick handle_OneSecond();
    // The text log's signal_RecordStart: the header row on true (the
    // recording file starts with it), nothing on false.
    QString handleRecordStart(bool started) const { return started ? headerRow() : QString(); }

    // Negative kind: the header row; 0 to 3: the data row of that result
    // field now. CR LF ended.
    QString genRowData(int kind) const;
    static QString headerRow();

    // --- settings and shown values -----------------------------------------------
    // Seconds per lap, kept within 1 to 60.
    void setLapLength(int seconds);
    int lapLength() const { return m_LapLength; }
    // The Initial and Step fields' texts; read at the next start, reset or
    // lap end. Text that is no 32-bit integer counts as 0.
    void setInitialText(const QString& text) { m_InitialText = text; }
    void setStepText(const QString& text) { m_StepText = text; }
    qint64 remark() const { return m_Remark; }
    QString remarkText() const { return QString::number(m_Remark); }
    // Completed laps.
    QString lapText() const { return QString::number(m_Lap - 1); }
    qint64 lap() const { return m_Lap; }
    int secondInLap() const { return m_SecondInLap; }

private:
    void updateRemark();
    static qint64 fieldNumber(const QString& text);
    int stopwatchSecond() const;

    Clock m_Clock;
    xqSecretLine::StreamLines m_Secrets; // the received lines, in order
    std::array<xKeyPattern, 2> m_Patterns;
    std::array<xKeyPair, 2> m_Pairs;
    std::array<QString, FieldCount> m_Fields;
    bool m_Running = false;
    qint64 m_Lap = 1;
    int m_SecondInLap = 0;
    int m_LastSecond = 0;
    int m_LapLength = DefaultLapSeconds;
    qint64 m_StopwatchStart = 0;
    QString m_InitialText = QStringLiteral("0");
    QString m_StepText = QStringLiteral("1");
    qint64 m_Remark = 0;
};
