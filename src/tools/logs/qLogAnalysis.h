#pragma once
// The log analysis engine of the log analysis page: reads a log one line per
// tick, puts each valid sentence on the bus as Update_Nmea0183Data (while no
// device session is open, so a log never mixes with live traffic in the
// stores), and counts the AIS messages that its own assembler completes, per
// direction and channel. Reports go up the bus: LA_AppenLog texts,
// LA_UpdateProgress percentages and the end of a run.
//
// It runs on the thread that created it (the thread object it owns is never
// started); the page drives it with LA_InputFile, LA_Start and Thread_Stop,
// which ends a run at once (no tick outlives the engine or the run).

#include "core/xMsg.h"
#include "core/xqObject.h"

#include "ais/xData_AisMsgAssembler.h"
#include "nmea/xNmea0183.h"

#include "core/xLogLineReader.h"

#include <QByteArray>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <QVariant>

#include <array>

class qLogAnalysis : public xqObject
{
    Q_OBJECT
public:
    enum xLogCount { Tx_Ch_A = 0, Tx_Ch_B = 1, Rx_Ch_A = 2, Rx_Ch_B = 3, LogCount = 4 };
    static constexpr int TickMs = 10;
    // Longer lines are counted and skipped.
    static constexpr qint64 MaxLineBytes = 64 * 1024;

    explicit qLogAnalysis(QObject* parent = nullptr);
    ~qLogAnalysis() override = default;

    // The counters of the last run; the page reads them when the run completes.
    int logCount(xLogCount which) const { return m_Counts[size_t(which)]; }
    int lineCount() const { return m_LineCount; }
    int lineIndex() const { return m_LineIndex; }
    bool isRunning() const { return m_File.isOpen(); }

    void setInputFile(const QString& path) { m_InputPath = path; }
    // Zeroes the line index and the counters.
    void reset();
    // The engine without a run: no tick armed, no file open (construction;
    // called later it ends a run like threadStop).
    void init();
    // Serves its table to the messages passed down; once, however often
    // called.
    void setupConnection();
    // The thread object the engine owns; never started: the engine runs on
    // the thread that created it.
    const QThread& ownThread() const { return m_Thread; }
    // Always true: every completed message is counted.
    bool isAllow(const xData_AisMsgPacket&) const { return true; }
    // Ends a run at once: no more ticks, the file closed, nothing reported.
    void threadStop();
    // The pace; tests shorten it, the program keeps TickMs.
    void setTickInterval(int ms) { m_Timer.setInterval(ms); }

public slots:
    void handleMsg(int msg, const QVariant& var);

signals:
    // Declared for the page, which connects it; never emitted.
    void signal_SendMsgParent(xMsg::xMsgType msg, QVariant var);

private:
    static const xqMsgTable<qLogAnalysis>& msgTable();
    void parserFile();
    void onTimeOut();
    void parserLine(const QByteArray& line);
    void processDone();
    void handleAisMsg(const xData_AisMsgPacket& packet);

    QThread m_Thread;
    QString m_InputPath;
    QFile m_File;
    xLogLineReader m_Reader{MaxLineBytes}; // a line longer than MaxLineBytes reads as an empty one
    QTimer m_Timer;
    xNmea0183 m_Parser;
    xData_AisMsgAssembler m_Assembler;
    int m_LineCount = 1;
    int m_LineIndex = 0;
    std::array<int, LogCount> m_Counts{};
};
