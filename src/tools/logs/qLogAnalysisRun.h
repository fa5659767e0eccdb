#pragma once
// One run of the offline log analysis (xLogAnalyzer) over a log file, with
// the output files next to it: on a worker thread of its own, or blocking on
// the caller's thread.
//
// The worker gets copies of the paths and lists when the run starts and
// reports back through a queue that the object's thread drains: progress
// about a hundred times a run, lines for the log pane, and the end. stop(), or
// destroying the object, ends the run at the next line: the outputs are
// closed with what they hold and the pane gets "analysis stopped".
//
// Pane lines: "File is not exist" (the log cannot be opened; no output is
// touched), "File open fail <path>" (an output that cannot be opened,
// written or closed), "analysis complete" (every checked output written),
// "nothing analysed: N line(s) refused" (written, but no line held a
// sentence the analysis took).

#include "xLogAnalyzer.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <array>
#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

class qLogAnalysisRun : public QObject
{
    Q_OBJECT
public:
    struct xOutput
    {
        bool enabled = false; // the option's check box
        QString path;         // the option's derived path
    };
    struct xRequest
    {
        QString logPath;
        std::array<xOutput, xLogAnalyzer::OutputCount> outputs;
        std::array<QString, xLogFilter::ListCount> filterLists; // the editors' plain texts
        // Track points gathered before they go to a temporary file.
        size_t trackRunPoints = xLogAnalyzer::TrackRunPoints;
    };
    // What a blocking run reports, on the thread that runs it.
    class xReporter
    {
    public:
        virtual ~xReporter() = default;
        virtual void progress(quint64 done, quint64 total) = 0;
        virtual void logLine(const std::string& text) = 0;
    };
    enum class xEnd { Complete, Failed, Stopped };

    explicit qLogAnalysisRun(QObject* parent = nullptr);
    ~qLogAnalysisRun() override; // stops a run and waits for its thread

    // Starts a run on the worker thread; false (nothing started) while one runs.
    bool start(const xRequest& request);
    // Ends the run at the next line; returns at once.
    void stop();
    // From start until finished has been emitted.
    bool isRunning() const { return m_Running; }
    // The summary record of the last run that ended (valid after finished).
    xData_LogData logData() const;

    // The run on the calling thread: reads the log, writes the outputs,
    // reports through the reporter; the summary record goes to result when given.
    static xEnd analyze(const xRequest& request, xReporter& reporter, const std::atomic<bool>& stop,
                        xData_LogData* result = nullptr);

    // The path up to the first "." of its file name (the whole path when the
    // name has none): "D:/logs/2024.05/day1.txt" gives "D:/logs/2024.05/day1".
    static QString pathStem(const QString& path);
    // An option's output path: pathStem, "_", the append name, "." and the
    // extension.
    static QString outputPath(const QString& sourcePath, const QString& appendName, const QString& extension);
    // pathStem followed by "_yyyy-MM-dd_hhmmss_Filter.txt" of the given time.
    static QString GenerateNewFilePath(const QString& path, const QDateTime& now = QDateTime::currentDateTime());

signals:
    void progress(qint64 done, qint64 total);
    void logLine(const QString& text);
    void finished(bool complete);

private:
    struct xEvent
    {
        enum Kind { Progress, Line, End };
        explicit xEvent(Kind k) : kind(k) {}
        Kind kind;
        quint64 done = 0;
        quint64 total = 0;
        std::string text;
        xEnd end = xEnd::Complete;
    };
    class xQueueReporter;

    void post(xEvent event); // worker thread
    Q_INVOKABLE void drain(); // the object's thread

    std::thread m_Worker;
    std::atomic<bool> m_Stop{false};
    bool m_Running = false;
    mutable std::mutex m_Lock; // guards the members below
    std::deque<xEvent> m_Events;
    bool m_DrainPosted = false;
    xData_LogData m_Result;
};
