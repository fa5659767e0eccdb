// The cost of the text logs on the GUI thread as the logs grow.
//
//   bench_textlog [--seconds N] [--rate BYTES_PER_S] [--window S] [--bound LINES]
//
// Three text log widgets (qwTextLog, as on the Serial Data page: raw,
// filtered, keyword record) on one shown page in the datalogger app type,
// two of them recording to files in a temporary LogFile folder through their
// strips (path field, Recording box). A worker thread appends NMEA-like lines
// to them, about 1 MB/s in all by default, split evenly; each log flushes
// every 100 ms on the GUI thread into its view, bounded to
// xTextLog::MaxViewLines lines.
//
// Per window (10 s by default) it prints the lines appended so far, the
// lines the first view holds, the flush time (p50, p99, max; goal: flat once
// the views are full: the last window's p50 and p99 at most half as much
// again as those of the first window that began with the views full, give or
// take a millisecond) and the GUI event loop's latency measured by a prober
// thread that posts a stamped call every 2 ms (p50, p99, max; goal: p99 <=
// 50 ms), and the resident memory. "--bound 0" leaves the views unbounded,
// for comparison (no flatness goal then). A missed goal, or a bounded run too
// short to fill the views and measure a window after, says GOAL MISSED and
// exits 2.
//
// Run it on the offscreen platform, Release build, quiet machine.

#include "core/xZarnAppConfig.h"
#include "pages/traffic/qwFileWriter.h"
#include "pages/traffic/qwTextLog.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/views/xqPlainTextEdit.h"

#include "benchProbe.h"
#include "residentMemory.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int viewLines(const qwTextLog& log)
{
    return log.document()->blockCount() - 1; // the text ends with a line break
}

} // namespace

int main(int argc, char** argv)
{
    benchSetUp();
    QApplication app(argc, argv);
    const int seconds = argValue(argc, argv, "--seconds", 60);
    const int rate = argValue(argc, argv, "--rate", 1000000);
    const int window = std::max(1, argValue(argc, argv, "--window", 10));
    const int bound = argValue(argc, argv, "--bound", xTextLog::MaxViewLines);

    QTemporaryDir tmp;
    QDir(tmp.path()).mkpath("work");
    QDir::setCurrent(tmp.path() + "/work");

    constexpr int Logs = 3;
    const char* names[Logs] = {"RawDataLog", "RawDataLog_Filter", "KeywordRecord"};
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_ZarnDataLogger);
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    std::array<qwTextLog*, Logs> logs{};
    std::array<QString, Logs> files;
    for (int i = 0; i < Logs; ++i) {
        logs[size_t(i)] = new qwTextLog(&page);
        layout->addWidget(logs[size_t(i)]);
        logs[size_t(i)]->setLogFileName(names[i]);
        logs[size_t(i)]->logView()->setMaximumBlockCount(bound > 0 ? bound + 1 : 0);
    }
    page.resize(900, 900);
    page.show();
    for (int i = 0; i < 2; ++i) {
        qwFileWriter* strip = logs[size_t(i)]->fileWriter();
        files[size_t(i)] = strip->filePath();
        strip->recordBox()->click();
        if (!strip->isRecording()) {
            std::fprintf(stderr, "cannot record to %s\n", qPrintable(files[size_t(i)]));
            return 1;
        }
    }

    // --- flushes and probe on the GUI thread --------------------------------
    // Each log's own 100 ms flush, timed: the widget's timer is replaced by
    // one that measures the same call.
    std::vector<double> flushMs;
    std::array<QTimer, Logs> flushTimers;
    for (int i = 0; i < Logs; ++i) {
        qwTextLog* log = logs[size_t(i)];
        log->flushTimer().stop();
        flushTimers[size_t(i)].setInterval(xTextLog::FlushIntervalMs);
        QObject::connect(&flushTimers[size_t(i)], &QTimer::timeout, [log, &flushMs] {
            const auto t0 = Clock::now();
            if (log->log().flush()) // what handle_TimerUpdateText does
                flushMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        });
        flushTimers[size_t(i)].start();
    }
    tLatencyProbe probe;
    probe.start();

    // --- the appending thread ---------------------------------------------------
    std::atomic<bool> stop{false};
    std::atomic<long long> appendedLines{0};
    std::atomic<long long> appendedBytes{0};
    std::thread producer([&] {
        const QString body = QStringLiteral("!AIVDM,1,1,,A,15M67FC000G?ufbE`FepT@3n00Sa,0*%1 #%2\r\n");
        const auto start = Clock::now();
        long long line = 0;
        long long bytes = 0;
        while (!stop) {
            const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
            while (double(bytes) < elapsed * rate) {
                const QString text = body.arg(line % 256, 2, 16, QLatin1Char('0')).arg(line);
                logs[size_t(line % Logs)]->appendTheString(text);
                bytes += text.size();
                ++line;
            }
            appendedLines = line;
            appendedBytes = bytes;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });

    std::printf("bench_textlog: %d logs (2 recording), %d bytes/s in all, %d s, view bound %d lines\n", Logs, rate,
                seconds, bound);
    std::printf("%5s %10s %10s | %-26s | %-26s | %8s\n", "t s", "lines", "view 1", "flush ms p50/p99/max",
                "latency ms p50/p99/max", "RSS MiB");
    int elapsedWindows = 0;
    double worstP99 = 0; // of the windows' event-loop latencies
    bool fullAtStart = false; // the views were full when the window began
    std::optional<tStats> firstFull, lastFull; // flushes of windows begun with the views full
    int fullWindows = 0;
    QTimer report;
    report.setInterval(window * 1000);
    QObject::connect(&report, &QTimer::timeout, [&] {
        ++elapsedWindows;
        const tStats f = statsOf(flushMs);
        const tStats d = statsOf(probe.delays());
        worstP99 = std::max(worstP99, d.p99);
        if (fullAtStart) {
            if (!firstFull)
                firstFull = f;
            lastFull = f;
            ++fullWindows;
        }
        fullAtStart = bound > 0 && viewLines(*logs[0]) >= bound;
        std::printf("%5d %10lld %10d | %7.2f %8.2f %9.2f | %7.2f %8.2f %9.2f | %8.1f\n", elapsedWindows * window,
                    appendedLines.load(), viewLines(*logs[0]), f.p50, f.p99, f.max, d.p50, d.p99, d.max,
                    double(residentKiB()) / 1024.0);
        flushMs.clear();
        probe.delays().clear();
        if (elapsedWindows * window >= seconds)
            app.quit();
    });
    report.start();
    app.exec();

    stop = true;
    producer.join();
    probe.stop();
    for (qwTextLog* log : logs)
        log->handle_TimerUpdateText();
    long long recorded = 0;
    for (int i = 0; i < 2; ++i) {
        logs[size_t(i)]->fileWriter()->recordBox()->click();
        recorded += QFileInfo(files[size_t(i)]).size();
    }
    std::printf("appended %lld lines, %.1f MB; recorded %.1f MB in 2 files; views hold %d/%d/%d lines\n",
                appendedLines.load(), double(appendedBytes.load()) / 1e6, double(recorded) / 1e6, viewLines(*logs[0]),
                viewLines(*logs[1]), viewLines(*logs[2]));
    QStringList missed;
    if (worstP99 > 50.0)
        missed << QStringLiteral("event-loop latency p99 over 50 ms in a window (%1 ms)").arg(worstP99, 0, 'f', 1);
    if (bound <= 0) {
        std::printf("views unbounded: no flatness goal\n");
    } else if (fullWindows < 2) {
        missed << QStringLiteral("NOT MEASURED: fewer than two windows began with the views full (run longer)");
    } else {
        std::printf("flush once the views were full: p50 %.2f -> %.2f ms, p99 %.2f -> %.2f ms (goal: flat)\n",
                    firstFull->p50, lastFull->p50, firstFull->p99, lastFull->p99);
        if (!noGrowth(firstFull->p50, lastFull->p50) || !noGrowth(firstFull->p99, lastFull->p99))
            missed << QStringLiteral("the flush time grew once the views were full");
    }
    if (!missed.isEmpty()) {
        std::printf("GOAL MISSED: %s\n", qPrintable(missed.join(QStringLiteral("; "))));
        return 2;
    }
    return 0;
}
