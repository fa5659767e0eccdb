// Throughput of the receive path.
//
//   bench_pipeline [log file] [--seconds S] [--runs N] [--lines N]
//   bench_pipeline --decode-file FILE [--runs N]
//
// Without a file it generates a receiving transponder's typical output: mostly
// single-sentence !AIVDM lines, some two-sentence messages and a GNSS cycle
// every ten messages.
//
// Each figure is measured --runs times (default 5) and printed as the median
// with the lowest and highest run, so that a figure comes with its spread.
//
// - The per-line stages on one core, by processor time of the measuring
//   thread: the parser, parser plus VDM/VDO assembly, and the AIS decoder over
//   the messages assembled from the input (one codec reused, as the target
//   model does). A run repeats the input for --seconds (default 1).
// - The offline decoder: one pass over the input, every line parsed and
//   assembled and every message decoded into an emptied target database, as a
//   log tool reads a log once; its processor time per pass.
// - End to end: --lines lines (default one million) fed as Session_DataReceive
//   through the message centre to the parser stage and the data router, each
//   on its thread, as the connection bar relays them; lines per second by the
//   wall clock from the first line to the last one routed, the process's
//   processor time and voluntary context switches per line, and the resident
//   memory after the first tenth and at the end of each run (flat when nothing
//   piles up).
//
// On a shared machine pin it (taskset) and note the load: the end-to-end
// figure is wall-clock time over three threads, and follows the machine's load
// more than the code. Guards, end to end: a median of at least 200,000 lines a
// second (a real receiver log runs above it, far above any link's rate) and at
// most 0.05 voluntary switches a line; a run that misses one says GOAL MISSED
// and exits 2.
//
// --decode-file runs the offline decoder on FILE as whole processes (this
// program started again, N times, default 5) and, when gpsdecode is on the
// PATH, after each of them gpsdecode -u on the same lines (stdin from FILE,
// output to /dev/null): the medians of the processor time of each, start-up
// included, and their ratio. Goal: at least twelve times less processor time
// than gpsdecode on AIS-only traffic (a file of other lines, or of empty
// payloads, cannot tell, and says so). Without gpsdecode it says the
// comparison was skipped and exits 0. Give it about a million lines (the AIS
// lines of a receiver's log repeated): on a small file only the start-up is
// measured.

#include "benchPeer.h"
#include "residentMemory.h"

#include "ais/xAisMsg.h"
#include "ais/xData_AisDataBase.h"
#include "ais/xData_AisMsgAssembler.h"
#include "core/qDataRouter.h"
#include "core/qMessageCenter.h"
#include "core/qNmea0183Module.h"
#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "core/xqMsgInbox.h"
#include "nmea/xNmea0183.h"
#include "nmea/xNmea0183_Formatters.h"

#include <QCoreApplication>
#include <QThread>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// The receive road end to end: lines a second (median) and voluntary context
// switches a line. The rate is a guard against a change that slows the road
// down, not a target: the road runs far faster than any link.
constexpr double kRoadGoalLinesPerSecond = 200000;
constexpr double kRoadGoalSwitchesPerLine = 0.05;

// The offline decoder as a whole process against gpsdecode -u's on the same
// AIS traffic: at most a twelfth of its processor time. A file whose lines
// are not nearly all AIS sentences with a payload cannot tell.
constexpr double kDecodeGoalRatio = 12.0;
constexpr double kDecodeGoalAisShare = 0.99;

std::vector<std::string> generatedLines()
{
    // Real class A position reports, varied so that no branch predictor learns
    // one line; a GNSS cycle every ten lines and a two-sentence message every
    // twenty, as a receiving transponder reports them.
    static const char* const payloads[] = {
        "15M67FC000G?ufbE`FepT@3n00Sa", "13u?etPv2;0n:dDPwUM1U1Cb069D", "133sVfPP00PD>hRMDH@jNOvN20S8",
        "35VwAv0300QcEQ`EGcpN40jD0PUQ", "13RlIW?04F1beOVEFLB9bRvH0L0L", "15N5s90P00IB>dtA7f<pOwv00<1a",
    };
    static const char* const gnss[] = {
        "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W",
        "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,",
        "$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1",
        "$GPGSV,1,1,04,04,40,083,46,05,17,308,41,09,07,344,39,12,30,120,35",
    };
    std::vector<std::string> lines;
    for (int i = 0; i < 6000; ++i) {
        const char* channel = i % 2 ? "A" : "B";
        if (i % 10 == 0)
            for (const char* g : gnss)
                lines.push_back(xNmea0183_ex::appendChecksum(g, true));
        if (i % 20 == 0) {
            const std::string seq = std::to_string(i / 20 % 10);
            lines.push_back(xNmea0183_ex::appendChecksum(
                std::string("!AIVDM,2,1,") + seq + "," + channel + ",55R3Vn82=ILTQ3KKS>1<D60Dq@E918U<F222221J1`?164vc03S1CCAD,0", true));
            lines.push_back(xNmea0183_ex::appendChecksum(
                std::string("!AIVDM,2,2,") + seq + "," + channel + ",`88888888888880,2", true));
        }
        std::string body = std::string("!AIVDM,1,1,,") + channel + "," + payloads[i % 6] + ",0";
        lines.push_back(xNmea0183_ex::appendChecksum(body, true));
    }
    return lines;
}

std::vector<std::string> fileLines(const char* path)
{
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        lines.push_back(line + "\r\n");
    }
    return lines;
}

// Parses and assembles the lines as the receive path does, handing every
// message completed to `take`.
template <class Take>
void assemble(const std::vector<std::string>& lines, xNmea0183& parser, xData_AisMsgAssembler& assembler, Take take)
{
    for (const auto& l : lines) {
        parser.processLineData(l);
        if (!parser.isValid() || parser.data().m_DataType != xNmeaFmt::DT_Ais)
            continue;
        const xAisAssembly r = assembler.updateByNmea0183(parser.data().m_Fields);
        if (r == xAisAssembly::RxComplete)
            take(assembler.m_Vdm);
        else if (r == xAisAssembly::TxComplete)
            take(assembler.m_Vdo);
    }
}

// The AIS messages the receive path assembles from the lines.
std::vector<xData_AisMsgPacket> assembledPackets(const std::vector<std::string>& lines)
{
    xNmea0183 parser;
    xData_AisMsgAssembler assembler;
    std::vector<xData_AisMsgPacket> packets;
    assemble(lines, parser, assembler, [&](const xData_AisMsgPacket& p) { packets.push_back(p); });
    return packets;
}

// Processor time of the calling thread, in seconds.
double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Processor time of the whole process, in seconds, and its voluntary
// context switches (a thread that waits for work gives up its core).
struct tUsage
{
    double cpu = 0;
    long voluntarySwitches = 0;
};

tUsage processUsage()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return {seconds(u.ru_utime) + seconds(u.ru_stime), u.ru_nvcsw};
}

// Runs fn over the items (lines or packets) until the time is used, `runs`
// times; prints items and counted results per second of processor time.
template <typename Item, typename Fn>
void measure(const char* name, const char* unit, const std::vector<Item>& items, double seconds, int runs, Fn&& fn)
{
    using clock = std::chrono::steady_clock;
    std::vector<double> rates, counts;
    for (int run = 0; run < runs; ++run) {
        size_t done = 0, counted = 0;
        const auto start = clock::now();
        const double cpuStart = threadCpuSeconds();
        do {
            for (const auto& item : items)
                counted += fn(item);
            done += items.size();
        } while (std::chrono::duration<double>(clock::now() - start).count() < seconds);
        const double cpu = threadCpuSeconds() - cpuStart;
        rates.push_back(double(done) / cpu);
        counts.push_back(double(counted) / cpu);
    }
    const char* what = std::is_same<Item, std::string>::value ? "lines" : "packets";
    std::printf("%-30s %s %s/s, %s %s/s\n", name, spreadText(spreadOf(rates), "%.0f").c_str(), what,
                spreadText(spreadOf(counts), "%.0f").c_str(), unit);
}

// One pass over the input as a log tool makes it: every line parsed and
// assembled, every message decoded into the (emptied) target database.
// Returns the processor time of the pass and counts the messages decoded.
double offlinePass(const std::vector<std::string>& lines, size_t& messages)
{
    xData_AisDataBase::reset();
    const double cpuStart = threadCpuSeconds();
    xNmea0183 parser;
    xData_AisMsgAssembler assembler;
    xAisMsg codec;
    messages = 0;
    const auto decode = [&](const xData_AisMsgPacket& packet) {
        codec.setMsgPacketData(packet);
        const auto record = xData_AisDataBase::getObject(codec.userId());
        if (!record)
            return;
        xData_AisDataBase::Lock lock;
        codec.setAisObject(record.get());
        codec.process(true);
        ++messages;
    };
    assemble(lines, parser, assembler, decode);
    return threadCpuSeconds() - cpuStart;
}

// Counts what the router announces, on a thread of its own like any page. The
// feeder closes each chunk of lines with the link's end (Session_LinkEnded),
// which the router announces as Session_Disconnected only after it routed
// every line sent before it.
class tSink : public xqObject
{
public:
    explicit tSink(std::function<void()> chunkDone) : m_ChunkDone(std::move(chunkDone))
    {
        connect(this, &xqObject::signalMsgToChild, this, [this](int msg, const QVariant& var) { handle(msg, var); });
        handlesMsgs({xMsg::Session_Disconnected, xMsg::Update_Nmea0183_Formatter, xMsg::Update_Nmea0183_Formatter_TXT,
                     xMsg::Update_GnssData, xMsg::Update_GnssFixMode, xMsg::Update_RxAisMsgLog,
                     xMsg::Update_TxAisMsgLog, xMsg::Update_TagBlockData, xMsg::Update_xPZRN, xMsg::Update_xPZRN_Text,
                     xMsg::Update_xDebugPar});
    }
    std::atomic<long> m_Announced{0};

private:
    void handle(int msg, const QVariant&)
    {
        switch (msg) {
        case xMsg::Session_Disconnected: m_ChunkDone(); break;
        case xMsg::Update_Nmea0183_Formatter:
        case xMsg::Update_Nmea0183_Formatter_TXT:
        case xMsg::Update_GnssData:
        case xMsg::Update_GnssFixMode:
        case xMsg::Update_RxAisMsgLog:
        case xMsg::Update_TxAisMsgLog:
        case xMsg::Update_TagBlockData:
        case xMsg::Update_xPZRN:
        case xMsg::Update_xPZRN_Text:
        case xMsg::Update_xDebugPar: ++m_Announced; break;
        default: break;
        }
    }
    std::function<void()> m_ChunkDone;
};

// What one end-to-end run measured.
struct tRoadRun
{
    double linesPerSecond = 0, steadyLinesPerSecond = 0, messagesPerSecond = 0;
    double cpuPerLineUs = 0, switchesPerLine = 0;
    long rssWarmKiB = 0, rssEndKiB = 0;
    long announced = 0;
};

// Feeds the lines in chunks as the connection page would (Session_DataReceive
// into the message centre on the main thread), keeping a few chunks in flight
// so that the queues stay bounded, and reports when all are through.
class tFeeder
{
public:
    static constexpr int kChunk = 1000;
    static constexpr int kInFlight = 8;

    tFeeder(const std::vector<QByteArray>& lines, long total) : m_Lines(lines), m_Total(total)
    {
        m_Stage = new qNmea0183Module;
        m_Router = new qDataRouter;
        m_Sink = new tSink([this] { QMetaObject::invokeMethod(&m_Context, [this] { chunkDone(); }); });
        m_Sink->moveToThread(&m_SinkThread);
        m_SinkThread.start();
        m_Center.addComponent(m_Stage);
        m_Center.addComponent(m_Router);
        m_Center.addComponent(m_Sink);
    }
    ~tFeeder()
    {
        delete m_Stage;
        delete m_Router;
        m_SinkThread.quit();
        m_SinkThread.wait();
        delete m_Sink;
    }

    tRoadRun run()
    {
        QMetaObject::invokeMethod(&m_Context, [this] {
            m_Start = clock::now();
            m_UsageStart = processUsage();
            for (int i = 0; i < kInFlight; ++i)
                sendChunk();
        }, Qt::QueuedConnection);
        QCoreApplication::exec();
        const clock::time_point end = clock::now();
        const tUsage usage = processUsage();
        tRoadRun r;
        const double elapsed = std::chrono::duration<double>(end - m_Start).count();
        const double steady = std::chrono::duration<double>(end - m_Warm).count();
        r.announced = m_Sink->m_Announced;
        r.linesPerSecond = double(m_Sent) / elapsed;
        r.steadyLinesPerSecond = double(m_Sent - m_Total / 10) / steady;
        r.messagesPerSecond = double(r.announced) / elapsed;
        r.cpuPerLineUs = (usage.cpu - m_UsageStart.cpu) * 1e6 / double(m_Sent);
        r.switchesPerLine = double(usage.voluntarySwitches - m_UsageStart.voluntarySwitches) / double(m_Sent);
        r.rssWarmKiB = m_RssWarm;
        r.rssEndKiB = residentKiB();
        return r;
    }

private:
    using clock = std::chrono::steady_clock;

    void sendChunk()
    {
        // As the connection bar relays the lines of one read.
        const xqMsgBatch batch;
        for (int i = 0; i < kChunk && m_Sent < m_Total; ++i, ++m_Sent)
            m_Center.handleMsg(xMsg::Session_DataReceive, m_Lines[size_t(m_Sent) % m_Lines.size()]);
        m_Center.handleMsg(xMsg::Session_LinkEnded, int(xMsg::LinkEndedAtLink));
        ++m_ChunksSent;
    }

    void chunkDone()
    {
        ++m_ChunksDone;
        if (m_RssWarm < 0 && m_ChunksDone * kChunk >= m_Total / 10) {
            m_RssWarm = residentKiB();
            m_Warm = clock::now();
        }
        if (m_Sent < m_Total)
            sendChunk();
        else if (m_ChunksDone == m_ChunksSent)
            QCoreApplication::quit();
    }

    const std::vector<QByteArray>& m_Lines;
    const long m_Total;
    qMessageCenter m_Center;
    qNmea0183Module* m_Stage = nullptr;
    qDataRouter* m_Router = nullptr;
    tSink* m_Sink = nullptr;
    QThread m_SinkThread;
    QObject m_Context; // the feeder's work runs on the main thread through it
    long m_Sent = 0, m_ChunksSent = 0, m_ChunksDone = 0;
    long m_RssWarm = -1;
    tUsage m_UsageStart;
    clock::time_point m_Start, m_Warm;
};

} // namespace

// The offline decoder as a whole process, as a command-line decoder runs:
// the file read line by line, every line parsed and assembled and every
// message decoded into the target database, once. Prints the messages and
// the process's processor time (start-up included).
int decodeFileOnce(const char* path)
{
    // Read in large pieces: a small buffer costs a system call every few
    // hundred lines.
    static char buffer[1 << 16];
    std::ifstream in;
    in.rdbuf()->pubsetbuf(buffer, sizeof buffer);
    in.open(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return 1;
    }
    xNmea0183 parser;
    xData_AisMsgAssembler assembler;
    xAisMsg codec;
    size_t lines = 0, messages = 0;
    const auto decode = [&](const xData_AisMsgPacket& packet) {
        codec.setMsgPacketData(packet);
        // As the target model: the record found and written under one lock.
        xData_AisDataBase::Lock lock;
        const auto record = xData_AisDataBase::getObject(codec.userId());
        if (!record)
            return;
        codec.setAisObject(record.get());
        codec.process(true);
        ++messages;
    };
    std::string line;
    while (std::getline(in, line)) {
        ++lines;
        line += '\n';
        parser.processLineViews(line); // the fields are views into the line, assembled before the next
        if (!parser.isValid() || parser.data().m_DataType != xNmeaFmt::DT_Ais)
            continue;
        const xAisAssembly r = assembler.updateByNmea0183(parser.fieldViews());
        if (r == xAisAssembly::RxComplete)
            decode(assembler.m_Vdm);
        else if (r == xAisAssembly::TxComplete)
            decode(assembler.m_Vdo);
    }
    const tUsage usage = processUsage();
    std::printf("decoded %s: %zu lines, %zu messages, %.3f s processor time for the whole process (%.0f messages/s)\n",
                path, lines, messages, usage.cpu, double(messages) / usage.cpu);
    return 0;
}

// Whether a line is an AIS sentence with a payload, a TAG block before it
// passed over.
bool isAisWithPayload(const std::string& line)
{
    size_t at = 0;
    if (!line.empty() && line[0] == '\\') {
        at = line.find('\\', 1);
        if (at == std::string::npos)
            return false;
        ++at;
    }
    if (line.compare(at, 5, "!AIVD") != 0 && line.compare(at, 5, "!ABVD") != 0 && line.compare(at, 5, "!BSVD") != 0)
        return false;
    // The payload is the sixth field.
    for (int comma = 0; comma < 5; ++comma) {
        at = line.find(',', at);
        if (at == std::string::npos)
            return false;
        ++at;
    }
    return at < line.size() && line[at] != ',';
}

// The offline decoder started `runs` times as a whole process on the file,
// each run beside one of gpsdecode -u on the same lines, so that both see the
// same load; the goal is the ratio of the medians.
int decodeFile(const char* path, int runs)
{
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
        std::fprintf(stderr, "cannot find this program's own file\n");
        return 1;
    }
    self[n] = '\0';
    // The goal holds on AIS traffic: empty payloads, orphan fragments' error
    // lines and GNSS sentences cost the peer more than the program, and
    // flatter the ratio.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return 1;
    }
    size_t lines = 0, ais = 0;
    for (std::string line; std::getline(in, line);) {
        ++lines;
        ais += isAisWithPayload(line) ? 1 : 0;
    }
    const double aisShare = lines ? double(ais) / double(lines) : 0.0;
    std::printf("%s: %zu lines, %.1f %% AIS sentences with a payload\n", path, lines, 100.0 * aisShare);
    const std::string gpsdecode = onPath("gpsdecode");
    if (gpsdecode.empty())
        std::printf("gpsdecode is not on the PATH (Debian: apt-get install gpsd-clients): the comparison with it, "
                    "goal at least %.0fx less processor time, is SKIPPED\n",
                    kDecodeGoalRatio);
    std::vector<double> ours, theirs, pairs;
    for (int run = 0; run < runs; ++run) {
        // The program's one line of figures shown the first time; what
        // gpsdecode decodes goes to /dev/null, as nothing is shown of ours.
        const double own = childCpuSeconds({self, "--decode-file-once", path}, nullptr, run == 0);
        if (own < 0) {
            std::printf("GOAL MISSED: NOT MEASURED, the offline decoder did not run to its end on %s\n", path);
            return 2;
        }
        ours.push_back(own);
        if (gpsdecode.empty())
            continue;
        const double other = childCpuSeconds({gpsdecode, "-u"}, path, false);
        if (other < 0) {
            std::printf("GOAL MISSED: NOT MEASURED, %s -u < %s did not run to its end\n", gpsdecode.c_str(), path);
            return 2;
        }
        theirs.push_back(other);
        pairs.push_back(own > 0 ? other / own : 0);
    }
    const tSpread own = spreadOf(ours);
    std::printf("%-30s %s s cpu a process (%d runs, start-up included)\n", "offline decoder",
                spreadText(own, "%.4f").c_str(), runs);
    if (gpsdecode.empty())
        return 0;
    const tSpread other = spreadOf(theirs);
    const double ratio = own.median > 0 ? other.median / own.median : 0;
    std::printf("%-30s %s s cpu a process (%d runs, %s -u < FILE > /dev/null)\n", "gpsdecode",
                spreadText(other, "%.4f").c_str(), runs, gpsdecode.c_str());
    std::printf("%-30s %.1fx less processor time than gpsdecode (medians; run by run %s; goal: >= %.0fx)\n",
                "offline decoder", ratio, spreadText(spreadOf(pairs), "%.1f").c_str(), kDecodeGoalRatio);
    std::string missed;
    if (aisShare < kDecodeGoalAisShare)
        missed += " NOT MEASURED: the goal holds on AIS-only traffic, the file is not;";
    else if (ratio < kDecodeGoalRatio)
        missed += " the offline decoder under " + std::to_string(int(kDecodeGoalRatio))
                  + "x less processor time than gpsdecode;";
    if (!missed.empty()) {
        missed.pop_back();
        std::printf("GOAL MISSED:%s\n", missed.c_str());
        return 2;
    }
    return 0;
}

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--decode-file-once") == 0)
        return decodeFileOnce(argv[2]);
    if (argc >= 3 && std::strcmp(argv[1], "--decode-file") == 0) {
        const int runs = argc == 5 && std::strcmp(argv[3], "--runs") == 0 ? std::max(1, std::atoi(argv[4])) : 5;
        return decodeFile(argv[2], runs);
    }
    QCoreApplication app(argc, argv);
    const char* file = nullptr;
    double seconds = 1.0;
    long total = 1000000;
    int runs = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--lines") == 0 && i + 1 < argc)
            total = std::atol(argv[++i]);
        else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else
            file = argv[i];
    }
    const std::vector<std::string> lines = file ? fileLines(file) : generatedLines();
    if (lines.empty() || total < 10) {
        std::fprintf(stderr, "no lines to measure\n");
        return 1;
    }
    std::printf("input: %s, %zu distinct lines; %d runs each, median (lowest-highest, widest distance from the "
                "median)\n",
                file ? file : "generated !AIVDM and GNSS", lines.size(), runs);

    xNmea0183 parser;
    measure("xNmea0183::processLineData", "valid", lines, seconds, runs, [&](const std::string& l) {
        parser.processLineData(l);
        return parser.isValid() ? 1 : 0;
    });

    xData_AisMsgAssembler assembler;
    measure("parse + VDM/VDO assembly", "messages", lines, seconds, runs, [&](const std::string& l) {
        parser.processLineData(l);
        if (!parser.isValid() || parser.data().m_DataType != xNmeaFmt::DT_Ais)
            return 0;
        const xAisAssembly r = assembler.updateByNmea0183(parser.data().m_Fields);
        return r == xAisAssembly::RxComplete || r == xAisAssembly::TxComplete ? 1 : 0;
    });

    // As the target model does per packet with its codec: header, the MMSI's
    // record, decode and append.
    const std::vector<xData_AisMsgPacket> packets = assembledPackets(lines);
    xAisMsg codec;
    if (!packets.empty())
        measure("xAisMsg decode into database", "messages", packets, seconds, runs, [&](const xData_AisMsgPacket& p) {
            codec.setMsgPacketData(p);
            const auto record = xData_AisDataBase::getObject(codec.userId());
            if (!record)
                return 0; // a user id no station has
            xData_AisDataBase::Lock lock;
            codec.setAisObject(record.get());
            codec.process(true);
            return codec.getMessageId() >= 1 && codec.getMessageId() <= 27 ? 1 : 0;
        });

    std::vector<double> passes;
    size_t messages = 0;
    for (int run = 0; run < runs; ++run)
        passes.push_back(offlinePass(lines, messages) * 1e3);
    const tSpread pass = spreadOf(passes);
    std::printf("%-30s %s ms cpu a pass: %zu lines, %zu messages (%.0f lines/s)\n", "offline decoder, one pass",
                spreadText(pass, "%.2f").c_str(), lines.size(), messages, double(lines.size()) / pass.median * 1e3);

    std::vector<QByteArray> road;
    for (const auto& l : lines)
        road.push_back(QByteArray::fromStdString(l));
    std::vector<double> rate, steady, cpu, switches;
    for (int run = 0; run < runs; ++run) {
        const tRoadRun r = tFeeder(road, total).run();
        rate.push_back(r.linesPerSecond);
        steady.push_back(r.steadyLinesPerSecond);
        cpu.push_back(r.cpuPerLineUs);
        switches.push_back(r.switchesPerLine);
        std::printf("%-30s run %d: %.0f lines/s, %.0f msgs/s (%ld messages); resident %ld KiB after %ld lines, "
                    "%ld KiB at the end\n",
                    "end to end (threads, bus)", run + 1, r.linesPerSecond, r.messagesPerSecond, r.announced,
                    r.rssWarmKiB, total / 10, r.rssEndKiB);
    }
    const tSpread rateSpread = spreadOf(rate), switchSpread = spreadOf(switches);
    std::printf("%-30s %s lines/s (%ld lines a run; guard: median >= %.0f)\n", "end to end",
                spreadText(rateSpread, "%.0f").c_str(), total, kRoadGoalLinesPerSecond);
    std::printf("%-30s %s lines/s (after the first tenth)\n", "  steady state",
                spreadText(spreadOf(steady), "%.0f").c_str());
    std::printf("%-30s %s us cpu a line (all threads), %s voluntary switches a line (goal: median <= %.2f)\n",
                "  cost", spreadText(spreadOf(cpu), "%.2f").c_str(), spreadText(switchSpread, "%.3f").c_str(),
                kRoadGoalSwitchesPerLine);
    std::string missed;
    if (rateSpread.median < kRoadGoalLinesPerSecond)
        missed += " end to end under the guard's lines a second;";
    if (switchSpread.median > kRoadGoalSwitchesPerLine)
        missed += " more voluntary switches a line than the goal;";
    if (!missed.empty()) {
        missed.pop_back();
        std::printf("GOAL MISSED:%s\n", missed.c_str());
        return 2;
    }
    return 0;
}
