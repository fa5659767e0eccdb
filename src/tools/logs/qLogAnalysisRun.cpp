#include "qLogAnalysisRun.h"

#include "xLogFileSink.h"

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QTemporaryFile>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The track points put aside during a run: a temporary file, made at the
// first write and removed with the run.
class ScratchFile : public xLogAnalysisScratch
{
public:
    bool writeAt(uint64_t offset, const char* data, size_t size) override
    {
        if (!m_File.isOpen() && !m_File.open())
            return false;
        return m_File.seek(qint64(offset)) && m_File.write(data, qint64(size)) == qint64(size);
    }
    bool readAt(uint64_t offset, char* data, size_t size) override
    {
        return m_File.isOpen() && m_File.seek(qint64(offset)) && m_File.read(data, qint64(size)) == qint64(size);
    }

private:
    QTemporaryFile m_File;
};

// A piece of the log read at once: small enough to be still in the processor's
// cache when its lines are analysed.
constexpr qint64 ReadChunk = 128 * 1024;

} // namespace

class qLogAnalysisRun::xQueueReporter : public xReporter
{
public:
    explicit xQueueReporter(qLogAnalysisRun* run) : m_Run(run) {}
    void progress(quint64 done, quint64 total) override
    {
        xEvent e(xEvent::Progress);
        e.done = done;
        e.total = total;
        m_Run->post(std::move(e));
    }
    void logLine(const std::string& text) override
    {
        xEvent e(xEvent::Line);
        e.text = text;
        m_Run->post(std::move(e));
    }

private:
    qLogAnalysisRun* m_Run;
};

qLogAnalysisRun::qLogAnalysisRun(QObject* parent) : QObject(parent) {}

qLogAnalysisRun::~qLogAnalysisRun()
{
    m_Stop = true;
    if (m_Worker.joinable())
        m_Worker.join();
}

bool qLogAnalysisRun::start(const xRequest& request)
{
    if (m_Running)
        return false;
    if (m_Worker.joinable())
        m_Worker.join();
    m_Running = true;
    m_Stop = false;
    m_Worker = std::thread([this, request] {
        xQueueReporter reporter(this);
        xData_LogData result;
        xEvent end(xEvent::End);
        end.end = analyze(request, reporter, m_Stop, &result);
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Result = std::move(result);
        }
        post(std::move(end));
    });
    return true;
}

void qLogAnalysisRun::stop()
{
    m_Stop = true;
}

xData_LogData qLogAnalysisRun::logData() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Result;
}

void qLogAnalysisRun::post(xEvent event)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Events.push_back(std::move(event));
    if (m_DrainPosted)
        return;
    m_DrainPosted = true;
    // By name, not with a functor: the functor would be written here and read
    // on the object's thread, ordered only by Qt's locks, which ThreadSanitizer
    // cannot see; the drain's own lock orders everything it reads.
    QMetaObject::invokeMethod(this, "drain", Qt::QueuedConnection);
}

void qLogAnalysisRun::drain()
{
    std::deque<xEvent> events;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        events.swap(m_Events);
        m_DrainPosted = false;
    }
    for (xEvent& e : events) {
        switch (e.kind) {
        case xEvent::Progress:
            emit progress(qint64(e.done), qint64(e.total));
            break;
        case xEvent::Line:
            emit logLine(QString::fromStdString(e.text));
            break;
        case xEvent::End:
            m_Worker.join(); // it has nothing left to do
            m_Running = false;
            emit finished(e.end == xEnd::Complete);
            return;
        }
    }
}

qLogAnalysisRun::xEnd qLogAnalysisRun::analyze(const xRequest& request, xReporter& reporter,
                                               const std::atomic<bool>& stop, xData_LogData* result)
{
    auto analyzer = std::make_unique<xLogAnalyzer>();
    QFile log(request.logPath);
    if (!log.open(QIODevice::ReadOnly)) {
        reporter.logLine("File is not exist");
        return xEnd::Failed;
    }
    const quint64 size = quint64(log.size());

    std::array<xLogFileSink, xLogAnalyzer::OutputCount> files;
    std::array<xLogAnalysisSink*, xLogAnalyzer::OutputCount> sinks{};
    std::array<bool, xLogAnalyzer::OutputCount> failed{};
    bool ok = true;
    // Named once, as the open or the first failed write: a file that opened
    // and could not be written is not told as one that did not open.
    auto fail = [&](size_t k, bool opening) {
        ok = false;
        if (failed[k])
            return;
        failed[k] = true;
        const std::string path = request.outputs[k].path.toStdString();
        if (opening) {
            reporter.logLine("File open fail " + path);
            return;
        }
        const QString why = files[k].failure();
        reporter.logLine("File write fail " + path + (why.isEmpty() ? std::string() : ": " + why.toStdString()));
    };
    for (size_t k = 0; k < xLogAnalyzer::OutputCount; ++k) {
        if (!request.outputs[k].enabled)
            continue;
        if (files[k].open(request.outputs[k].path))
            sinks[k] = &files[k];
        else
            fail(k, true);
    }
    auto noteWriteFailures = [&] {
        for (size_t k = 0; k < xLogAnalyzer::OutputCount; ++k)
            if (analyzer->outputFailed(xLogAnalyzer::Output(k)))
                fail(k, false);
    };

    std::array<std::string, xLogFilter::ListCount> lists;
    for (size_t k = 0; k < lists.size(); ++k)
        lists[k] = request.filterLists[k].toStdString();
    ScratchFile scratch;
    analyzer->setTrackRuns(&scratch, request.trackRunPoints);
    analyzer->begin(size, sinks, lists);
    analyzer->setStopFlag(&stop);
    analyzer->setProgress([&reporter](uint64_t done, uint64_t total) { reporter.progress(done, total); });
    reporter.progress(0, size);

    // Not cleared first: each read fills what is then analysed.
    const std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(ReadChunk)]);
    bool stopped = stop.load();
    bool readFailed = false;
    while (!stopped) {
        const qint64 n = log.read(buffer.get(), ReadChunk);
        if (n <= 0) {
            readFailed = n < 0;
            break;
        }
        stopped = !analyzer->feed(buffer.get(), size_t(n));
        noteWriteFailures();
    }
    log.close();

    if (!stopped) {
        analyzer->endOfLog();
        analyzer->finish();
    }
    analyzer->closeOutputs();
    noteWriteFailures();
    for (size_t k = 0; k < xLogAnalyzer::OutputCount; ++k)
        if (sinks[k] && !files[k].close())
            fail(k, false);
    if (result)
        *result = analyzer->logData();

    if (stopped) {
        reporter.logLine("analysis stopped");
        return xEnd::Stopped;
    }
    if (readFailed) {
        reporter.logLine("File open fail " + request.logPath.toStdString());
        return xEnd::Failed;
    }
    reporter.progress(size, size);
    if (!ok)
        return xEnd::Failed;
    // A log whose lines were all refused (or that holds none) is not told
    // as analysed: the user would look for results that cannot be there.
    if (analyzer->analysedLines() == 0)
        reporter.logLine("nothing analysed: " + std::to_string(analyzer->refusedLines()) + " line(s) refused");
    else
        reporter.logLine("analysis complete");
    return xEnd::Complete;
}

QString qLogAnalysisRun::pathStem(const QString& path)
{
    // The file name's first dot: one in a folder name ("2024.05/") or in
    // "./" must not cut the path.
    int nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    if (QDir::separator() != QLatin1Char('/'))
        nameStart = std::max(nameStart, path.lastIndexOf(QDir::separator()) + 1);
    const int dot = path.indexOf(QLatin1Char('.'), nameStart);
    return dot < 0 ? path : path.left(dot);
}

QString qLogAnalysisRun::outputPath(const QString& sourcePath, const QString& appendName, const QString& extension)
{
    return QStringLiteral("%1_%2.%3").arg(pathStem(sourcePath), appendName, extension);
}

QString qLogAnalysisRun::GenerateNewFilePath(const QString& path, const QDateTime& now)
{
    return pathStem(path) + QLatin1Char('_') + now.toString(QStringLiteral("yyyy-MM-dd_hhmmss")) +
           QStringLiteral("_Filter.txt");
}
