// Speed of the Class B log tool reading a large log.
//
//   bench_classb_extract [--mb N] [--stations N] [--keep]
//
// Generates a log folder in a temporary directory: one log of about N MB
// (default 100) as a receiving transponder records it: class A position
// reports, Class B messages 18, 24A and 24B of the given number of stations
// (default 5000), a two-sentence message 5 and a GNSS sentence now and then,
// a TAG block on every tenth line. Then lists the folder and opens the log the
// way the page does, once, and prints lines/s, MB/s, the stations and lines
// kept, and resident memory before and after (peak included).

#include "benchClassBLog.h"
#include "tools/logs/xClassBLogExtractor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

long statusKiB(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string k;
    while (status >> k) {
        if (k == key) {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
}

} // namespace

using namespace benchClassBLog;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    double mb = 100;
    int stations = 5000;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--mb") && i + 1 < argc)
            mb = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--stations") && i + 1 < argc)
            stations = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--keep"))
            keep = true;
    }
    QTemporaryDir dir;
    dir.setAutoRemove(!keep);
    QDir(dir.path()).mkdir("older");
    const QString log = dir.filePath("RawDataLog_bench.txt");
    const Pool pool = makePool(stations);
    const qint64 lines = writeLog(log, qint64(mb * 1024 * 1024), pool);
    const double fileMb = double(QFile(log).size()) / (1024 * 1024);
    std::printf("log: %s, %.1f MB, %lld lines\n", qPrintable(log), fileMb, static_cast<long long>(lines));

    const long rssBefore = statusKiB("VmRSS:");
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    xClassBLogExtractor extractor;
    extractor.changeFolder(dir.path());
    const xClassBLogExtractor::Open opened = extractor.openEntry("RawDataLog_bench.txt");
    const double seconds = std::chrono::duration<double>(clock::now() - start).count();
    if (opened != xClassBLogExtractor::Open::Opened) {
        std::printf("could not open the log\n");
        return 1;
    }
    const xClassBLog& got = extractor.log();
    std::printf("extraction: %.2f s, %.0f lines/s, %.1f MB/s\n", seconds, double(lines) / seconds, fileMb / seconds);
    std::printf("stations: %zu, lines kept: %llu\n", got.stationCount(),
                static_cast<unsigned long long>(got.lineCount()));
    std::printf("resident memory: %ld MB before, %ld MB after, peak %ld MB\n", rssBefore / 1024,
                statusKiB("VmRSS:") / 1024, statusKiB("VmHWM:") / 1024);

    // Selecting the busiest station, as a click in the station table does.
    size_t busiest = 0;
    for (size_t i = 0; i < got.stationCount(); ++i)
        if (got.station(i).m_Lines.size() > got.station(busiest).m_Lines.size())
            busiest = i;
    const auto selectStart = clock::now();
    const QStringList selected = extractor.stationLines(got.station(busiest).m_MMSI);
    std::printf("station %u: %d lines listed in %.1f ms\n", got.station(busiest).m_MMSI, int(selected.size()),
                std::chrono::duration<double, std::milli>(clock::now() - selectStart).count());
    return 0;
}
