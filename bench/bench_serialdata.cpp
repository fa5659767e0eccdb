// The Serial Data console in the running window under a busy link.
//
//   bench_serialdata [--seconds N] [--rate LINES_PER_S] [--targets N] [--window S] [--patterns N]
//
// The main window of the datalogger personality (app type 7) with the Serial
// Data page selected: six highlight patterns on the raw log, a keyword
// pattern and a key pair on the keyword record, whose lap clock runs, and the
// raw, filtered and keyword logs recording into ../LogFile. The simulated
// device, on a thread of its own (its work is not the window's), streams a
// traffic scene over loopback TCP at the given rate through the window's own
// receive road.
//
// Reported: the GUI event loop's latency (a prober thread posts a stamped
// call every 2 ms; goal p99 <= 50 ms); the time of one flush of the raw log
// (its view and recording) as p50/p99 over the first and the last `--window`
// seconds (goal: no growth, the last window's p50 and p99 at most half as
// much again as the first's, give or take a millisecond); resident memory
// every 30 s (goal: flat once the views hold their most recent 50,000 lines,
// at most a tenth more at the end than at the first sample that found the raw
// view full; a run too short to fill it cannot tell and fails). A missed goal
// says GOAL MISSED and exits 2.
//
// Defaults: 2,000 lines/s, 500 stations, 600 s, 30 s windows, six patterns
// (fewer show what the highlighter costs). Offscreen, Release build.

#include "app/MainWindow.h"
#include "app/xPageRegistry.h"
#include "core/xZarnAppConfig.h"
#include "pages/monitor/qwDatalog.h"
#include "pages/monitor/qwKeywordRecord.h"
#include "pages/traffic/qwFileWriter.h"
#include "widgets/base/xqCheckBox.h"
#include "support/xSimDevice.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/xqPlainTextEdit.h"

#include "benchProbe.h"
#include "benchWindow.h"
#include "residentMemory.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {
using Clock = std::chrono::steady_clock;
} // namespace

int main(int argc, char** argv)
{
    benchSetUp();
    QApplication app(argc, argv);
    const int seconds = argValue(argc, argv, "--seconds", 600);
    const int rate = argValue(argc, argv, "--rate", 2000);
    const int targets = argValue(argc, argv, "--targets", 500);
    const int window_s = argValue(argc, argv, "--window", 30);
    const int patternCount = std::min(argValue(argc, argv, "--patterns", xDatalog::PatternCount), xDatalog::PatternCount);

    // Recordings go to ../LogFile: keep both inside the temporary tree.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("work"));
    QDir::setCurrent(dir.path() + QStringLiteral("/work"));
    tQuietBoxes boxes;
    auto window = benchDataloggerWindow(boxes);
    auto* page = qobject_cast<qwDatalog*>(window->page(xPageRegistry::Page_SerialData));
    if (!page) {
        std::fprintf(stderr, "no Serial Data page in the window\n");
        return 1;
    }
    window->setCurrentPageIndex(xPageRegistry::Page_SerialData);
    window->resize(1600, 900);
    window->show();

    const char* patterns[] = {"VDM", "VDO", "VSI", "RMC", "GGA", "GSV"};
    for (int i = 0; i < patternCount; ++i)
        page->patternField(i)->setText(QLatin1String(patterns[i]));
    qwKeywordRecord* keyword = page->keywordRecord();
    keyword->patternField(0)->setText(QStringLiteral("VDO"));
    keyword->startKeyField(0)->setText(QStringLiteral("!"));
    keyword->endKeyField(0)->setText(QStringLiteral(","));
    keyword->lapLengthBox()->setValue(1);
    keyword->startButton()->click();
    for (qwTextLog* log : {page->rawLog(), page->filterLog(), keyword->textLog()})
        if (log->fileWriter()->recordBox()->click(), !log->fileWriter()->isRecording()) {
            std::fprintf(stderr, "recording did not start\n");
            return 1;
        }

    // The raw log's flushes are timed here: its own timer gives way to one
    // that measures each flush.
    qwTextLog* raw = page->rawLog();
    raw->flushTimer().stop();
    std::vector<std::pair<double, double>> flushes; // (second of the run, ms)
    auto start = Clock::now();
    QTimer flushTimer;
    QObject::connect(&flushTimer, &QTimer::timeout, [&] {
        const auto t = Clock::now();
        if (raw->log().flush())
            flushes.emplace_back(secondsSince(start), std::chrono::duration<double, std::milli>(Clock::now() - t).count());
    });
    flushTimer.start(xTextLog::FlushIntervalMs);

    auto device = std::make_unique<tDeviceThread>(xSimDevice::K765);
    const auto written = [&] { return (long long)device->run([](xSimDevice& d) { return d.sentLineCount(); }); };
    if (!benchConnectTcp(*window, *device))
        return 1;

    tLatencyProbe probe;
    probe.delays().reserve(size_t(seconds) * 600);
    const long rssStart = residentKiB();
    start = Clock::now();
    flushes.clear();
    const long long writtenStart = written();
    device->run([&](xSimDevice& d) { d.startTraffic(targets, rate); });
    probe.start();
    std::printf("rate: %d lines/s over loopback TCP, %d stations, %d s\n", rate, targets, seconds);
    std::printf("RSS at start: %ld KiB\n", rssStart);
    int reported = 0;
    long rssFull = -1; // at the first sample that found the raw view full
    while (secondsSince(start) < seconds) {
        QTest::qWait(250);
        const double t = secondsSince(start);
        if (int(t) / 30 > reported) {
            reported = int(t) / 30;
            const long rss = residentKiB();
            const int viewLines = raw->logView()->document()->blockCount() - 1;
            if (rssFull < 0 && viewLines >= xTextLog::MaxViewLines)
                rssFull = rss;
            std::printf("  %4d s: RSS %ld KiB, raw view %d lines, %lld lines written\n", reported * 30, rss,
                        viewLines, written() - writtenStart);
        }
    }
    probe.stop();
    std::vector<double> firstFlushes, lastFlushes;
    for (const auto& [t, ms] : flushes) {
        if (t < window_s)
            firstFlushes.push_back(ms);
        if (t >= seconds - window_s)
            lastFlushes.push_back(ms);
    }
    const double wall = secondsSince(start);
    const long long lines = written() - writtenStart;
    device->run([](xSimDevice& d) { d.stopTraffic(); });

    const tStats s = statsOf(probe.delays());
    const tStats f0 = statsOf(firstFlushes);
    const tStats f1 = statsOf(lastFlushes);
    std::printf("measured: %.1f s, %lld lines written by the device (%.0f/s)\n", wall, lines, double(lines) / wall);
    std::printf("GUI event-loop latency: p50 %.2f ms, p99 %.2f ms, max %.2f ms (%zu probes; goal p99 <= 50 ms)\n",
                s.p50, s.p99, s.max, probe.delays().size());
    std::printf("raw log flush, first %d s: p50 %.2f ms, p99 %.2f ms (%zu flushes)\n", window_s, f0.p50, f0.p99,
                firstFlushes.size());
    std::printf("raw log flush, last %d s:  p50 %.2f ms, p99 %.2f ms (%zu flushes; goal: no growth)\n", window_s,
                f1.p50, f1.p99, lastFlushes.size());
    const long rssEnd = residentKiB();
    if (rssFull >= 0)
        std::printf("RSS: %ld KiB at start, %ld KiB when the raw view first held %d lines, %ld KiB at the end (goal: "
                    "flat)\n",
                    rssStart, rssFull, xTextLog::MaxViewLines, rssEnd);
    else
        std::printf("RSS: %ld KiB at start, %ld KiB at the end; the raw view never held %d lines\n", rssStart, rssEnd,
                    xTextLog::MaxViewLines);

    for (qwTextLog* log : {page->rawLog(), page->filterLog(), keyword->textLog()})
        log->fileWriter()->recordBox()->click();
    window.reset();
    device.reset();
    QStringList missed;
    if (s.p99 > 50.0)
        missed << QStringLiteral("event-loop latency p99 over 50 ms");
    if (firstFlushes.empty() || lastFlushes.empty())
        missed << QStringLiteral("NOT MEASURED: no flush in the first or the last window");
    else if (!noGrowth(f0.p50, f1.p50) || !noGrowth(f0.p99, f1.p99))
        missed << QStringLiteral("the raw log's flush time grew from the first window to the last");
    if (rssFull < 0)
        missed << QStringLiteral("NOT MEASURED: the raw view never held %1 lines (run longer)").arg(xTextLog::MaxViewLines);
    else if (!memoryFlat(rssFull, rssEnd))
        missed << QStringLiteral("memory grew from %1 KiB to %2 KiB once the raw view was full").arg(rssFull).arg(rssEnd);
    if (!missed.isEmpty())
        std::printf("GOAL MISSED: %s\n", qPrintable(missed.join(QStringLiteral("; "))));
    return missed.isEmpty() ? 0 : 2;
}
