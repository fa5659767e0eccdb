// The receive road under hostile input: what it costs and how much memory it
// keeps. Not a test; run by hand on a quiet machine (Release build).
//
//   bench_hostile [mmsi|chaining|meb|flood|all] [--count N] [--seconds S]
//
// mmsi      N (default 1,000,000) message-1 reports, each from another random
//           MMSI, decoded into the target database as the target model does;
//           decode rate of the first and the last 100,000, database size.
// chaining  N (default 300,000) AID chaining replies, each naming another MMSI,
//           through the parser and the AtoN store.
// meb       MEB replies that continue past their sentence count with the
//           longest lines the link passes, and ever new message keys.
// flood     a loopback TCP peer writing single-sentence !AIVDM lines as fast as
//           it can for S seconds (default 20) into the session engine, the
//           parser stage and the data router, each on its thread, as in the
//           program; every line must come out of the router.
// Each prints its figures and the resident memory (peak for the flood).

#include "residentMemory.h"

#include "ais/xAisMsg.h"
#include "ais/xData_AisDataBase.h"
#include "core/qDataRouter.h"
#include "core/qMessageCenter.h"
#include "core/qNmea0183Module.h"
#include "core/qSessionEngine.h"
#include "core/xMsg.h"
#include "core/xqMsgInbox.h"
#include "device/xData_AtoN.h"
#include "nmea/xNmea0183.h"
#include "nmea/xNmea0183_ex.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

using clock_type = std::chrono::steady_clock;


double seconds(clock_type::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// A deterministic stream of MMSIs, spread over the whole nine-digit range.
uint32_t nextMmsi(uint64_t& state)
{
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return uint32_t((state >> 33) % 999999999ULL) + 1;
}

// A position report from the MMSI, as a received packet.
xData_AisMsgPacket positionReport(uint32_t mmsi)
{
    xData_AisObject o;
    o.m_MsgId = 1;
    o.m_MMSI = mmsi;
    o.m_Latitude = 30000000;
    o.m_Longitude = 72000000;
    xAisMsg codec;
    codec.setAisObject(&o);
    codec.encode();
    const xData_AisMsgCodec bits = codec.getAisMsgCodec();
    xData_AisMsgPacket p;
    p.m_EncapData = xNmea0183_ex::convertBinToEncap(std::string(), &p.m_FillBits, bits.getBinDatAddr(),
                                                   (bits.getBitLen() + 7) / 8);
    p.m_FragCount = p.m_FragNo = 1;
    p.m_Channel = 'A';
    p.setRxMsg();
    return p;
}

void distinctMmsis(long count)
{
    xData_AisDataBase::reset();
    const long rssStart = residentKiB();
    uint64_t state = 42;
    const long window = std::min<long>(100000, count);
    clock_type::duration first{}, last{};
    for (long i = 0; i < count; ++i) {
        const xData_AisMsgPacket p = positionReport(nextMmsi(state));
        const auto start = clock_type::now();
        xAisMsg codec;
        codec.setMsgPacketData(p);
        if (const auto record = xData_AisDataBase::getObject(codec.userId())) {
            xData_AisDataBase::Lock lock;
            codec.setAisObject(record.get());
            codec.process(true);
        }
        const auto spent = clock_type::now() - start;
        if (i < window)
            first += spent;
        if (i >= count - window)
            last += spent;
    }
    std::printf("mmsi      %ld reports from distinct MMSIs: first %ld at %.0f msg/s, last %ld at %.0f msg/s\n", count,
                window, window / seconds(first), window, window / seconds(last));
    std::printf("          database %zu targets (cap %zu), %llu forgotten; resident %ld KiB -> %ld KiB\n",
                xData_AisDataBase::size(), xData_AisDataBase::MaxTargets,
                static_cast<unsigned long long>(xData_AisDataBase::forgottenCount()), rssStart, residentKiB());
    xData_AisDataBase::reset();
}

void feedAtoN(xNmea0183& parser, const std::string& body)
{
    parser.processLineData(xNmea0183_ex::appendChecksum(body, true));
    if (parser.isValid())
        xData_AtoN::updateByNmea0183(parser.data().m_Fields);
}

void chainingReplies(long count)
{
    xData_AtoN::reset();
    xNmea0183 parser;
    uint64_t state = 7;
    const long rssStart = residentKiB();
    const auto start = clock_type::now();
    for (long i = 0; i < count; ++i)
        feedAtoN(parser, "$AIAID,000000000,," + xNmea0183_ex::Int2FixedField(nextMmsi(state), 9) + ",C,R");
    const double s = seconds(clock_type::now() - start);
    std::printf("chaining  %ld chaining replies in %.2f s (%.0f lines/s): %zu children kept (cap %zu); "
                "resident %ld KiB -> %ld KiB\n",
                count, s, count / s, xData_AtoN::getChaining_Child().size(), xData_AtoN::MaxChainingChildren, rssStart,
                residentKiB());
    xData_AtoN::reset();
}

void oversizedMeb(long count)
{
    xNmea0183 parser;
    const long rssStart = residentKiB();
    // The longest line the engine passes, nearly all of it armored data.
    const std::string data(qSessionEngine::kMaxLineLength - 100, '0');
    const auto start = clock_type::now();
    long lines = 0;
    for (int n = 1; n <= 255; ++n, ++lines) // one message, continued past its count of 2
        feedAtoN(parser, "!AIMEB,2," + std::to_string(n) + ",5,0,992111001,08,1,0,,1,R," + data + ",0");
    for (long k = 0; k < count; ++k, ++lines) // ever new keys
        feedAtoN(parser, "!AIMEB,1,1,5,0,992111001," + std::to_string(k / 256 % 256) + "," + std::to_string(k % 256)
                             + ",0,,1,R," + data.substr(0, 100) + ",0");
    size_t stored = 0, messages = 0;
    for (int id = 0; id < 256; ++id)
        for (int index = 0; index < 256; ++index)
            if (const auto r = xData_AtoN::getMebData(uint8_t(id), uint8_t(index))) {
                stored += r->m_EncapData.size();
                ++messages;
            }
    std::printf("meb       %ld MEB lines of up to %zu characters in %.2f s: %zu messages, %zu characters stored "
                "(caps %zu messages, %zu characters each); resident %ld KiB -> %ld KiB\n",
                lines, data.size(), seconds(clock_type::now() - start), messages, stored, xData_AtoN::MaxMebMessages,
                xData_AtoN::MaxMebChars, rssStart, residentKiB());
}

// Counts the received AIS packets the router announces, on a thread of its own.
class tCounter : public xqObject
{
public:
    tCounter()
    {
        connect(this, &xqObject::signalMsgToChild, this, [this](int msg, const QVariant&) {
            if (msg == xMsg::Update_RxAisMsgLog)
                ++m_Packets;
        });
    }
    std::atomic<long> m_Packets{0};
};

// The exit status: 0 when every line came out of the router.
int flood(double floodSeconds)
{
    // The peer: a blocking writer on a thread of its own, held back only by TCP.
    std::atomic<quint16> port{0};
    std::atomic<long> sent{0};
    std::atomic<bool> done{false};
    std::thread writer([&] {
        QTcpServer server;
        if (!server.listen(QHostAddress::LocalHost)) {
            done = true;
            port = 1;
            return;
        }
        port = server.serverPort();
        if (!server.waitForNewConnection(10000)) {
            done = true;
            return;
        }
        QTcpSocket* socket = server.nextPendingConnection();
        QByteArray chunk;
        long perChunk = 0;
        for (; perChunk < 1000; ++perChunk)
            chunk += QByteArray::fromStdString(
                xNmea0183_ex::appendChecksum("!AIVDM,1,1,,A,15M67FC000G?ufbE`FepT@3n00Sa,0", true));
        const auto end = clock_type::now() + std::chrono::duration<double>(floodSeconds);
        while (clock_type::now() < end && socket->state() == QAbstractSocket::ConnectedState) {
            socket->write(chunk);
            while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(1000)) {
            }
            sent += perChunk;
        }
        done = true;
        socket->disconnectFromHost();
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->waitForDisconnected(1000);
    });
    while (port == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    qMessageCenter center;
    qSessionEngine* engine = new qSessionEngine;
    qNmea0183Module* stage = new qNmea0183Module;
    qDataRouter* router = new qDataRouter;
    tCounter* counter = new tCounter;
    QThread counterThread;
    counter->moveToThread(&counterThread);
    counterThread.start();
    for (QObject* c : std::initializer_list<QObject*>{engine, stage, router, counter})
        center.addComponent(c);

    const long rssStart = residentKiB();
    long rssPeak = rssStart;
    qint64 waitingPeak = 0;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        rssPeak = std::max(rssPeak, residentKiB());
        waitingPeak = std::max(waitingPeak, xqMsgInbox::waitingMessages());
        if (done && counter->m_Packets == sent)
            QCoreApplication::quit();
    });
    sampler.start(50);
    QObject::connect(engine, &qSessionEngine::connectResult, [](bool ok) {
        if (!ok) {
            std::fprintf(stderr, "flood: the engine did not connect\n");
            QCoreApplication::exit(1);
        }
    });
    engine->setType(qSessionEngine::SESSION_TYPE_TCP_CLIENT);
    engine->setRemoteIp(QStringLiteral("127.0.0.1"));
    engine->setRemotePort(port);
    QMetaObject::invokeMethod(engine, [engine] { engine->handel_ControlCmd(qSessionEngine::Cmd_Open, QVariant()); });

    QElapsedTimer timer;
    timer.start();
    QTimer::singleShot(int(floodSeconds * 1000) + 120000, [] {
        std::printf("GOAL MISSED: flood: not every line came out of the router (stalled)\n");
        QCoreApplication::exit(2);
    });
    const int status = QCoreApplication::exec();
    const double s = timer.elapsed() / 1000.0;
    std::printf("flood     %ld lines written in %.0f s, %ld routed in %.1f s (%.0f lines/s); reading paused %llu times; "
                "at most %lld messages waiting (bound %lld); resident %ld KiB at start, peak %ld KiB\n",
                long(sent), floodSeconds, long(counter->m_Packets), s, counter->m_Packets / s,
                static_cast<unsigned long long>(engine->readPauseCount()), static_cast<long long>(waitingPeak),
                static_cast<long long>(qSessionEngine::kMaxBacklog), rssStart, rssPeak);
    if (writer.joinable())
        writer.join();
    delete engine;
    delete stage;
    delete router;
    counterThread.quit();
    counterThread.wait();
    delete counter;
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::string what = "all";
    long count = -1;
    double floodSeconds = 20;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--count") == 0 && i + 1 < argc)
            count = std::atol(argv[++i]);
        else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc)
            floodSeconds = std::atof(argv[++i]);
        else
            what = argv[i];
    }
    const auto wants = [&](const char* name) { return what == "all" || what == name; };
    if (wants("mmsi"))
        distinctMmsis(count > 0 ? count : 1000000);
    if (wants("chaining"))
        chainingReplies(count > 0 ? count : 300000);
    if (wants("meb"))
        oversizedMeb(count > 0 ? count : 100000);
    if (wants("flood"))
        return flood(floodSeconds);
    return 0;
}
