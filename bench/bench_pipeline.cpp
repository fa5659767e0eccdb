// Throughput of the receive path.
//
//   bench_pipeline [log file] [--seconds N] [--lines N]
//
// Without a file it generates a receiving transponder's typical output: mostly
// single-sentence !AIVDM lines, some two-sentence messages and a GNSS cycle
// every ten messages. The first stages run the per-line work on one core, over
// the same lines (the decode stage over the messages assembled from them)
// repeated until the time is used, and print lines or packets and messages per
// second of processor time (on a shared machine the wall clock also counts the
// time other processes held the core); the decode stage reuses one codec, as
// the target model does. A closing line adds them up into the offline
// decoder: the processor time to parse, assemble and decode every message of
// the input once. The end-to-end stage then feeds --lines lines (default one million)
// as Session_DataReceive through the message centre to the parser stage and
// the data router on their own threads, and counts what the router announces;
// it prints lines and messages per second and the resident memory before and
// after.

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

#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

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

// The AIS messages the receive path assembles from the lines.
std::vector<xData_AisMsgPacket> assembledPackets(const std::vector<std::string>& lines)
{
    xNmea0183 parser;
    xData_AisMsgAssembler assembler;
    std::vector<xData_AisMsgPacket> packets;
    for (const auto& l : lines) {
        parser.processLineData(l);
        if (!parser.isValid() || parser.data().m_DataType != xNmeaFmt::DT_Ais)
            continue;
        const xAisAssembly r = assembler.updateByNmea0183(parser.data().m_Fields);
        if (r == xAisAssembly::RxComplete)
            packets.push_back(assembler.m_Vdm);
        else if (r == xAisAssembly::TxComplete)
            packets.push_back(assembler.m_Vdo);
    }
    return packets;
}

// Processor time of the calling thread, in seconds.
double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs fn over the items (lines or packets) until the time is used; returns
// the processor time per item.
template <typename Item, typename Fn>
double measure(const char* name, const char* unit, const std::vector<Item>& lines, double seconds, Fn&& fn)
{
    using clock = std::chrono::steady_clock;
    size_t done = 0, counted = 0;
    const auto start = clock::now();
    const double cpuStart = threadCpuSeconds();
    double elapsed = 0;
    do {
        for (const auto& l : lines)
            counted += fn(l);
        done += lines.size();
        elapsed = std::chrono::duration<double>(clock::now() - start).count();
    } while (elapsed < seconds);
    const double cpu = threadCpuSeconds() - cpuStart;
    const char* items = std::is_same<Item, std::string>::value ? "lines" : "packets";
    std::printf("%-30s %12.0f %s/s  %12.0f %s/s  (%zu %s, %.2f s cpu, %.2f s wall)\n", name, done / cpu, items,
                counted / cpu, unit, done, items, cpu, elapsed);
    return cpu / double(done);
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

// Feeds the lines in chunks as the connection page would (Session_DataReceive
// into the message centre on the main thread), keeping a few chunks in flight
// so that the queues stay bounded, and reports when all are through.
class tFeeder
{
public:
    static constexpr int kChunk = 1000;
    static constexpr int kInFlight = 8;

    tFeeder(const std::vector<std::string>& lines, long total) : m_Total(total)
    {
        for (const auto& l : lines)
            m_Lines.push_back(QByteArray::fromStdString(l));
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

    void run()
    {
        m_RssStart = residentKiB();
        QMetaObject::invokeMethod(&m_Context, [this] {
            m_Start = clock::now();
            for (int i = 0; i < kInFlight; ++i)
                sendChunk();
        }, Qt::QueuedConnection);
        QCoreApplication::exec();
        report();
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
            m_AnnouncedWarm = m_Sink->m_Announced;
        }
        if (m_Sent < m_Total)
            sendChunk();
        else if (m_ChunksDone == m_ChunksSent)
            QCoreApplication::quit();
    }

    void report() const
    {
        const clock::time_point end = clock::now();
        const double elapsed = std::chrono::duration<double>(end - m_Start).count();
        const double steady = std::chrono::duration<double>(end - m_Warm).count();
        const long announced = m_Sink->m_Announced;
        std::printf("%-30s %12.0f lines/s  %12.0f msgs/s  (%ld lines, %ld messages, %.2f s)\n",
                    "end to end (threads, bus)", m_Sent / elapsed, announced / elapsed, m_Sent, announced, elapsed);
        std::printf("%-30s %12.0f lines/s  %12.0f msgs/s  (after the first %ld lines)\n", "  steady state",
                    (m_Sent - m_Total / 10) / steady, (announced - m_AnnouncedWarm) / steady, m_Total / 10);
        std::printf("%-30s start %ld KiB, after %ld lines %ld KiB, after %ld lines %ld KiB\n", "  resident memory",
                    m_RssStart, m_Total / 10, m_RssWarm, m_Sent, residentKiB());
    }

    const long m_Total;
    std::vector<QByteArray> m_Lines;
    qMessageCenter m_Center;
    qNmea0183Module* m_Stage = nullptr;
    qDataRouter* m_Router = nullptr;
    tSink* m_Sink = nullptr;
    QThread m_SinkThread;
    QObject m_Context; // the feeder's work runs on the main thread through it
    long m_Sent = 0, m_ChunksSent = 0, m_ChunksDone = 0;
    long m_RssStart = -1, m_RssWarm = -1, m_AnnouncedWarm = 0;
    clock::time_point m_Start, m_Warm;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const char* file = nullptr;
    double seconds = 2.0;
    long total = 1000000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--lines") == 0 && i + 1 < argc)
            total = std::atol(argv[++i]);
        else
            file = argv[i];
    }
    const std::vector<std::string> lines = file ? fileLines(file) : generatedLines();
    if (lines.empty()) {
        std::fprintf(stderr, "no lines to measure\n");
        return 1;
    }
    std::printf("input: %s, %zu distinct lines\n", file ? file : "generated !AIVDM and GNSS", lines.size());

    xNmea0183 parser;
    measure("xNmea0183::processLineData", "valid", lines, seconds, [&](const std::string& l) {
        parser.processLineData(l);
        return parser.isValid() ? 1 : 0;
    });

    xData_AisMsgAssembler assembler;
    const double perLine = measure("parse + VDM/VDO assembly", "messages", lines, seconds, [&](const std::string& l) {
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
    double perPacket = 0;
    if (!packets.empty())
        perPacket = measure("xAisMsg decode into database", "messages", packets, seconds, [&](const xData_AisMsgPacket& p) {
            codec.setMsgPacketData(p);
            const auto record = xData_AisDataBase::getObject(codec.userId());
            if (!record)
                return 0; // a user id no station has
            xData_AisDataBase::Lock lock;
            codec.setAisObject(record.get());
            codec.process(true);
            return codec.getMessageId() >= 1 && codec.getMessageId() <= 27 ? 1 : 0;
        });
    const double decoder = perLine * double(lines.size()) + perPacket * double(packets.size());
    std::printf("%-30s %12.2f s cpu for the input's %zu messages (%.0f messages/s)\n", "offline decoder (one core)",
                decoder, packets.size(), double(packets.size()) / decoder);

    tFeeder(lines, total).run();
    return 0;
}
