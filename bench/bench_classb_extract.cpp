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

#include "tools/logs/xClassBLogExtractor.h"
#include "tools/logs/xClassBMsgComposer.h"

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

// A small deterministic generator, so every run reads the same log.
struct Lcg
{
    uint32_t state = 12345;
    uint32_t operator()()
    {
        state = state * 1664525u + 1013904223u;
        return state;
    }
};

std::string withChecksum(const std::string& body)
{
    unsigned cs = 0;
    for (size_t i = 1; i < body.size(); ++i)
        cs ^= uint8_t(body[i]);
    char hex[8];
    std::snprintf(hex, sizeof hex, "*%02X", cs);
    return body + hex;
}

std::string vdm(const QString& payload, int fill, char channel)
{
    return withChecksum("!AIVDM,1,1,," + std::string(1, channel) + "," + payload.toStdString() + ","
                        + std::to_string(fill));
}

// Every line the log draws from, Class B ones per station.
struct Pool
{
    std::vector<std::string> classA;
    std::vector<std::string> classB;
    std::vector<std::string> other; // GNSS and the parts of message 5
};

Pool makePool(int stations)
{
    Pool pool;
    Lcg random;
    xClassBMsgComposer composer([&random] { return random(); });
    for (int k = 0; k < stations; ++k) {
        const QString mmsi = QString::number(200000000 + k * 37);
        const char channel = k % 2 ? 'A' : 'B';
        for (int v = 0; v < 4; ++v) {
            const int lat = int(random() % 100000000) - 50000000;
            const int lon = int(random() % 200000000) - 100000000;
            const xClassBEncoded e = composer.buildMsg18(mmsi, lat, lon);
            pool.classB.push_back(vdm(e.m_Payload, e.m_FillBits, channel));
        }
        const xClassBEncoded a = composer.buildMsg24A(mmsi, QStringLiteral("STATION %1").arg(k));
        pool.classB.push_back(vdm(a.m_Payload, a.m_FillBits, channel));
        const xClassBEncoded b = composer.buildMsg24B(mmsi, 30 + k % 60);
        pool.classB.push_back(vdm(b.m_Payload, b.m_FillBits, channel));
    }
    static const char* const classA[] = {
        "15M67FC000G?ufbE`FepT@3n00Sa", "13u?etPv2;0n:dDPwUM1U1Cb069D", "133sVfPP00PD>hRMDH@jNOvN20S8",
        "35VwAv0300QcEQ`EGcpN40jD0PUQ", "13RlIW?04F1beOVEFLB9bRvH0L0L", "15N5s90P00IB>dtA7f<pOwv00<1a",
    };
    for (const char* p : classA) {
        pool.classA.push_back(vdm(p, 0, 'A'));
        pool.classA.push_back(vdm(p, 0, 'B'));
    }
    pool.other.push_back(withChecksum("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"));
    pool.other.push_back(withChecksum("!AIVDM,2,1,3,B,55P5TL01VIaAL@7WKO@mBplU@<PDhh000000001S;AJ::4A80?4i@E53,0"));
    pool.other.push_back(withChecksum("!AIVDM,2,2,3,B,1@0000000000000,2"));
    return pool;
}

qint64 writeLog(const QString& path, qint64 bytesWanted, const Pool& pool)
{
    std::ofstream out(path.toStdString(), std::ios::binary);
    Lcg pick;
    qint64 written = 0;
    qint64 lines = 0;
    std::string line;
    while (written < bytesWanted) {
        // Of every twenty lines: 11 class A, 6 Class B, a GNSS line and a two-sentence message.
        const int slot = int(lines % 20);
        if (slot < 11)
            line = pool.classA[pick() % pool.classA.size()];
        else if (slot < 17)
            line = pool.classB[pick() % pool.classB.size()];
        else
            line = pool.other[size_t(slot - 17)];
        if (lines % 10 == 0)
            line = withChecksum("\\s:bench,c:" + std::to_string(1700000000 + lines)) + "\\" + line;
        line += "\r\n";
        out.write(line.data(), std::streamsize(line.size()));
        written += qint64(line.size());
        ++lines;
    }
    return lines;
}

} // namespace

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
