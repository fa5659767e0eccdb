// Throughput and memory of the offline log analysis, against gpsdecode.
//
//   bench_log_analysis [--messages N] [--log FILE] [--runs N] [--dir DIR] [--keep] [--none-only | --all-only]
//                      [--outputs MASK] [--through-cache] [--moving]
//
// The log and the outputs go to a new folder under DIR (default: the
// working directory), on disk as the program writes them next to a log; the
// folder and its file system are printed. A folder on tmpfs (/tmp on many
// systems) measures writing to memory, not to disk. --through-cache writes
// the outputs through the system's cache even where they could go past it.
//
// --log analyses a copy of an existing log instead of a generated one (its
// message and track point counts are then not known and print as 0).
// --outputs runs once more with the outputs of the bit mask (1 CSV, 2 track
// KML, 4 ship location, 8 summary, 16 filtered copy), to see what each costs.
//
// Generates a log of N AIS messages (default one million) as a receiving
// transponder records it: an RMC sentence per log second, single-sentence
// VDM on channels A and B (some behind a TAG block with "c:"), a two-sentence
// message 5 every ten seconds, an own VDO without channel every second, an
// own transmitted VDO on A every ten seconds and a TX_PWR report every thirty.
// Its stations keep their place, unless --moving: then every station and the
// own ship move at 10-20 knots, so each report gives a new position.
// It then analyses the log on one core --runs times (5), each time with no
// output, then with all five outputs, then, when gpsdecode is on the PATH,
// runs gpsdecode -u on the same log (output to /dev/null) beside them, so
// that all three see the same load. It prints each run's processor time
// (user and system: writing the outputs costs the system part), lines,
// messages and bytes per second and the peak resident memory, then the
// medians and their ratios: gpsdecode's time over the analysis with all
// outputs, and the analysis with all outputs over the one with none (what
// writing five outputs costs over reading). Memory stays flat whatever the
// length of the log: the track points go to a temporary file in runs, and the
// difference of the two (the buffers of the outputs and of one run) is printed
// at the end. The generated log and outputs are removed unless --keep is given.
//
// Goal: the analysis with all five outputs at least ten times less processor
// time than gpsdecode decoding the same log (medians); a run that misses it,
// or does not complete, says GOAL MISSED and exits 2. Without gpsdecode the
// comparison is skipped, and said so.

#include "tools/logs/qLogAnalysisRun.h"
#include "tools/logs/xLogFileSink.h"

#include "ais/xAisMsg.h"
#include "nmea/xNmea0183_ex.h"

#include "benchPeer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#ifdef __linux__
#include <sys/vfs.h>
#endif

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// All five outputs of a log, written to disk, in at most this share of the
// processor time gpsdecode -u takes to decode the same log (user and system,
// every thread).
constexpr double kAllOutputsGoalRatio = 10.0;

std::string withChecksum(const std::string& body)
{
    return xNmea0183_ex::appendChecksum(body, false);
}

std::string payloadOf(xData_AisObject o)
{
    xAisMsg codec;
    codec.setAisObject(&o);
    codec.encode();
    const xData_AisMsgCodec bits = codec.getAisMsgCodec();
    uint8_t fill = 0;
    return xNmea0183_ex::convertBinToEncap("", &fill, bits.getBinDatAddr(), uint16_t((bits.getBitLen() + 7) / 8));
}

// Processor time of this process in seconds: user and system.
struct Cpu
{
    double user = 0, system = 0;
};
Cpu cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return {double(u.ru_utime.tv_sec) + double(u.ru_utime.tv_usec) / 1e6,
            double(u.ru_stime.tv_sec) + double(u.ru_stime.tv_usec) / 1e6};
}

long peakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

struct Log
{
    long long lines = 0;
    long long messages = 0;
    long long points = 0; // position reports: one KML track point each
};

// A station's place at a log second: where it stands, or, for a moving
// fleet, where its course and speed have taken it.
struct Motion
{
    int32_t lat = 0, lon = 0;  // 1/10000 minute
    double dLat = 0, dLon = 0; // per second
    uint16_t sog = 0, cog = 0; // 0.1 kn, 0.1 degree

    void at(long long second, xData_AisObject& o) const
    {
        o.m_Latitude = lat + int32_t(std::lround(dLat * double(second)));
        o.m_Longitude = lon + int32_t(std::lround(dLon * double(second)));
        o.m_Sog = sog;
        o.m_Cog = cog;
    }
};

// Sets a station under way at `knots` on `degrees`, near latitude 25 N,
// where a degree of longitude is cos(25) of one of latitude.
void underWay(Motion& m, double knots, int degrees)
{
    constexpr double kPi = 3.14159265358979323846;
    const double perSecond = knots / 3600.0 * 10000.0; // 1/10000 minute of arc a second
    const double c = degrees * kPi / 180.0;
    m.dLat = perSecond * std::cos(c);
    m.dLon = perSecond * std::sin(c) / std::cos(25.0 * kPi / 180.0);
    m.sog = uint16_t(std::lround(knots * 10));
    m.cog = uint16_t(degrees * 10);
}

// Writes the log; returns what it holds. A moving fleet gives every report
// a new position, each station at 10-20 knots on a course of its own, and
// the own ship at 12 knots; otherwise every station keeps its place.
Log generate(const QString& path, long long wanted, bool moving)
{
    constexpr int Stations = 3000;
    std::vector<std::string> single[2], msg5a, msg5b;
    std::vector<Motion> motion(Stations);
    std::vector<xData_AisObject> reports(Stations);
    for (int s = 0; s < Stations; ++s) {
        xData_AisObject o;
        o.m_MMSI = 200000000u + uint32_t(s) * 7919u;
        o.m_MsgId = s % 5 == 0 ? 18 : 1;
        Motion& m = motion[size_t(s)];
        m.lat = 15000000 + s * 37;
        m.lon = 72000000 - s * 53;
        m.sog = uint16_t(s % 300);
        m.cog = uint16_t(s % 3600);
        if (moving)
            underWay(m, 10 + s % 11, s * 37 % 360);
        m.at(0, o);
        o.m_TimeStamp = uint8_t(s % 60);
        reports[size_t(s)] = o;
        const std::string p = payloadOf(o);
        for (int ch = 0; ch < 2; ++ch)
            single[ch].push_back(withChecksum(std::string("!AIVDM,1,1,,") + "AB"[ch] + "," + p + ",0") + "\r\n");
        o.m_MsgId = 5;
        o.m_ShipName = "VESSEL " + std::to_string(s);
        o.m_CallSign = "C" + std::to_string(s);
        o.m_ImoNumber = 9000000u + uint32_t(s);
        const std::string p5 = payloadOf(o);
        msg5a.push_back(withChecksum("!AIVDM,2,1," + std::to_string(s % 10) + ",A," + p5.substr(0, 60) + ",0") + "\r\n");
        msg5b.push_back(withChecksum("!AIVDM,2,2," + std::to_string(s % 10) + ",A," + p5.substr(60) + ",2") + "\r\n");
    }
    xData_AisObject own;
    own.m_MMSI = 412000001;
    own.m_MsgId = 18;
    Motion ownMotion;
    ownMotion.lat = 15000100;
    ownMotion.lon = 72000100;
    ownMotion.sog = own.m_Sog; // not available while it stands
    ownMotion.cog = own.m_Cog;
    if (moving)
        underWay(ownMotion, 12, 45);
    ownMotion.at(0, own);
    std::string ownPayload = payloadOf(own);
    const std::string power = withChecksum("$PZRN,R,TXT,000,TX_PWR,1.35") + "\r\n";

    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    Log log;
    std::string chunk;
    long long second = 0;
    int next = 0;
    const long long startUnix = 1714521600; // 2024-05-01 00:00:00
    while (log.messages < wanted) {
        const long long t = startUnix + second;
        const long long tod = t % 86400;
        char rmc[128];
        std::snprintf(rmc, sizeof rmc, "$GPRMC,%02lld%02lld%02lld.00,A,2500.0000,N,12000.0000,E,0.0,0.0,%02d0524,,,A",
                      tod / 3600, tod / 60 % 60, tod % 60, int(1 + t / 86400 % 28));
        chunk += withChecksum(rmc) + "\r\n";
        if (moving) {
            ownMotion.at(second, own);
            ownPayload = payloadOf(own);
        }
        chunk += withChecksum("!AIVDO,1,1,,," + ownPayload + ",0") + "\r\n";
        log.lines += 2;
        for (int k = 0; k < 24 && log.messages < wanted; ++k, ++next) {
            const int s = next % Stations;
            if (k % 6 == 0) {
                char tag[64];
                std::snprintf(tag, sizeof tag, "c:%lld", t);
                chunk += withChecksum(std::string("$") + tag).replace(0, 1, "\\") + "\\";
            }
            if (moving) {
                xData_AisObject& o = reports[size_t(s)];
                motion[size_t(s)].at(second, o);
                chunk += withChecksum(std::string("!AIVDM,1,1,,") + "AB"[k % 2] + "," + payloadOf(o) + ",0") + "\r\n";
            } else {
                chunk += single[k % 2][size_t(s)];
            }
            ++log.lines;
            ++log.messages;
            ++log.points;
        }
        if (second % 10 == 0) {
            const size_t s = size_t(second / 10 % Stations);
            chunk += msg5a[s] + msg5b[s] + withChecksum("!AIVDO,1,1,,A," + ownPayload + ",0") + "\r\n";
            log.lines += 3;
            log.messages += 2;
            ++log.points;
        }
        if (second % 30 == 0) {
            chunk += power;
            ++log.lines;
        }
        ++second;
        if (chunk.size() > (1 << 20)) {
            f.write(chunk.data(), qint64(chunk.size()));
            chunk.clear();
        }
    }
    f.write(chunk.data(), qint64(chunk.size()));
    return log;
}

class Quiet : public qLogAnalysisRun::xReporter
{
public:
    void progress(quint64, quint64) override {}
    void logLine(const std::string& text) override { last = text; }
    std::string last;
};

// What one analysis cost.
struct Ran
{
    long peakKiB = 0;
    double cpu = 0; // user and system, every thread
    bool complete = false;
};

// Runs the analysis.
Ran run(const char* label, const qLogAnalysisRun::xRequest& request, const Log& log, qint64 bytes)
{
    Quiet quiet;
    const std::atomic<bool> stop{false};
    const auto t0 = std::chrono::steady_clock::now();
    const Cpu c0 = cpuSeconds();
    const qLogAnalysisRun::xEnd end = qLogAnalysisRun::analyze(request, quiet, stop);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const Cpu c1 = cpuSeconds();
    const double user = c1.user - c0.user, system = c1.system - c0.system, cpu = user + system;
    // Rates by processor time: on a shared machine the wall clock also
    // counts the time other processes held the core.
    std::printf("%-14s %6.2f s wall %6.2f s cpu (%5.2f user %5.2f system)  %9.0f lines/s  %9.0f messages/s  "
                "%6.1f MB/s  peak RSS %ld MB  (%s)\n",
                label, s, cpu, user, system, double(log.lines) / cpu, double(log.messages) / cpu,
                double(bytes) / cpu / 1e6, peakRssKb() / 1024,
                end == qLogAnalysisRun::xEnd::Complete ? "complete" : quiet.last.c_str());
    return {peakRssKb(), cpu, end == qLogAnalysisRun::xEnd::Complete};
}

// The file system a folder lies on, as far as the system tells.
std::string fileSystemOf(const QString& folder)
{
#ifdef __linux__
    struct statfs fs{};
    if (statfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return "unknown file system";
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x01021994UL: return "tmpfs (memory, not disk)";
    case 0xEF53UL: return "ext2/3/4 (disk)";
    case 0x58465342UL: return "xfs (disk)";
    case 0x9123683EUL: return "btrfs (disk)";
    case 0x794C7630UL: return "overlayfs";
    default: {
        char text[64];
        std::snprintf(text, sizeof text, "file system 0x%lx", static_cast<unsigned long>(fs.f_type));
        return text;
    }
    }
#else
    Q_UNUSED(folder);
    return "file system not looked up";
#endif
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    long long messages = 1000000;
    int runs = 5;
    const char* source = nullptr;
    QString base = QDir::currentPath();
    bool keep = false, none = true, all = true, moving = false;
    int mask = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--messages") && i + 1 < argc)
            messages = std::atoll(argv[++i]);
        else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--log") && i + 1 < argc)
            source = argv[++i];
        else if (!std::strcmp(argv[i], "--dir") && i + 1 < argc)
            base = QString::fromLocal8Bit(argv[++i]);
        else if (!std::strcmp(argv[i], "--through-cache"))
            xLogFileSink::setDirectAllowed(false);
        else if (!std::strcmp(argv[i], "--moving"))
            moving = true;
        else if (!std::strcmp(argv[i], "--keep"))
            keep = true;
        else if (!std::strcmp(argv[i], "--outputs") && i + 1 < argc)
            mask = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--none-only"))
            all = false;
        else if (!std::strcmp(argv[i], "--all-only"))
            none = false;
    }
    QTemporaryDir dir(QDir(base).filePath(QStringLiteral("bench_log_analysis-XXXXXX")));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot make a folder in %s\n", qPrintable(base));
        return 1;
    }
    dir.setAutoRemove(!keep);
    std::printf("log and outputs in %s, on %s%s\n", qPrintable(dir.path()), fileSystemOf(dir.path()).c_str(),
                keep ? "" : " (removed at the end)");
    const QString path = dir.filePath(QStringLiteral("bench.log"));
    Log log;
    if (source) {
        if (!QFile::copy(QString::fromLocal8Bit(source), path)) {
            std::fprintf(stderr, "cannot copy %s\n", source);
            return 1;
        }
    } else {
        std::printf("generating %lld messages of %s stations...\n", messages, moving ? "moving" : "still");
        log = generate(path, messages, moving);
    }
    const qint64 bytes = QFileInfo(path).size();
    std::printf("log: %lld lines, %lld messages, %lld track points, %.1f MB at %s\n", log.lines, log.messages,
                log.points, double(bytes) / 1e6, qPrintable(path));
    std::printf("peak RSS after generating: %ld MB\n", peakRssKb() / 1024);

    qLogAnalysisRun::xRequest request;
    request.logPath = path;
    qLogAnalysisRun::xRequest withOutputs = request;
    for (int k = 0; k < xLogAnalyzer::OutputCount; ++k)
        withOutputs.outputs[size_t(k)] = {
            true, qLogAnalysisRun::outputPath(path, QLatin1String(xLogAnalyzer::Outputs[k].appendName),
                                              QLatin1String(xLogAnalyzer::Outputs[k].extension))};
    const std::string gpsdecode = all ? onPath("gpsdecode") : std::string();
    const std::string logPath = path.toStdString();
    std::vector<double> cpuNone, cpuAll, cpuPeer;
    long rssNone = -1, rssAll = -1;
    bool complete = true, peerRan = true;
    for (int r = 1; r <= runs; ++r) {
        char label[32];
        if (none) {
            std::snprintf(label, sizeof label, "no outputs %d", r);
            const Ran ran = run(label, request, log, bytes);
            // The process's peak: only the first run, before any with outputs, tells the analysis's own.
            if (r == 1)
                rssNone = ran.peakKiB;
            cpuNone.push_back(ran.cpu);
            complete = complete && ran.complete;
        }
        if (all) {
            std::snprintf(label, sizeof label, "all outputs %d", r);
            const Ran ran = run(label, withOutputs, log, bytes);
            rssAll = std::max(rssAll, ran.peakKiB);
            cpuAll.push_back(ran.cpu);
            complete = complete && ran.complete;
        }
        if (!gpsdecode.empty() && peerRan) {
            const double cpu = childCpuSeconds({gpsdecode, "-u"}, logPath.c_str(), false);
            peerRan = cpu >= 0;
            if (peerRan) {
                std::printf("gpsdecode %-4d %6.2f s cpu (%s -u < log > /dev/null)\n", r, cpu, gpsdecode.c_str());
                cpuPeer.push_back(cpu);
            }
        }
    }
    std::string missed;
    const tSpread spreadNone = spreadOf(cpuNone), spreadAll = spreadOf(cpuAll), spreadPeer = spreadOf(cpuPeer);
    std::printf("medians of %d runs, s cpu (lowest-highest):\n", runs);
    if (none)
        std::printf("  %-12s %s\n", "no outputs", spreadText(spreadNone, "%.3f").c_str());
    if (all)
        std::printf("  %-12s %s\n", "all outputs", spreadText(spreadAll, "%.3f").c_str());
    if (!cpuPeer.empty())
        std::printf("  %-12s %s\n", "gpsdecode -u", spreadText(spreadPeer, "%.3f").c_str());
    if (none && all && spreadNone.median > 0)
        std::printf("all five outputs cost %.2fx the analysis with none (medians)\n",
                    spreadAll.median / spreadNone.median);
    if (!complete)
        missed += " NOT MEASURED: a run did not complete;";
    if (all && gpsdecode.empty()) {
        std::printf("gpsdecode is not on the PATH (Debian: apt-get install gpsd-clients): the comparison with it, "
                    "goal all outputs in at least %.0fx less processor time, is SKIPPED\n",
                    kAllOutputsGoalRatio);
    } else if (all && !peerRan) {
        missed += " NOT MEASURED: gpsdecode -u did not run to its end on the log;";
    } else if (all) {
        const double ratio = spreadAll.median > 0 ? spreadPeer.median / spreadAll.median : 0;
        std::printf("all outputs: %.1fx less processor time than gpsdecode -u on the same log (medians; goal: >= "
                    "%.0fx), %s\n",
                    ratio, kAllOutputsGoalRatio, ratio >= kAllOutputsGoalRatio ? "met" : "MISSED");
        if (ratio < kAllOutputsGoalRatio)
            missed += " all outputs under " + std::to_string(int(kAllOutputsGoalRatio))
                      + "x less processor time than gpsdecode;";
    }
    if (mask) {
        for (int k = 0; k < xLogAnalyzer::OutputCount; ++k)
            withOutputs.outputs[size_t(k)].enabled = (mask >> k) & 1;
        (void)run("some outputs", withOutputs, log, bytes);
    }
    std::printf("track points: %lld", log.points);
    if (rssNone >= 0 && rssAll >= 0)
        std::printf(", peak RSS with outputs less without: %ld MB", (rssAll - rssNone) / 1024);
    std::printf("\n");
    if (!missed.empty()) {
        missed.pop_back();
        std::printf("GOAL MISSED:%s\n", missed.c_str());
        return 2;
    }
    return 0;
}
