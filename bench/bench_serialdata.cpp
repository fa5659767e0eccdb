// The Serial Data console in the running window under a busy link, and the
// window's memory over hours of a real log's traffic.
//
//   bench_serialdata [--seconds N] [--rate LINES_PER_S] [--targets N] [--window S] [--patterns N]
//   bench_serialdata hours [--log FILE] [--hours H] [--rate LINES_PER_S] [--stations N] [--warmup H]
//                          [--limit S]
//
// Without a mode:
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
// (fewer show what the highlighter costs).
//
// hours: a recorded log (default ../shared/data/nmea/transponder-ais-gnss.log
// from the working directory: a transponder's AIS and GNSS output) looped
// through the window's receive road (loopback TCP from a peer of the bench's
// own, on a thread of its own, then the session engine, parser, router,
// target model and pages, Other Vessels shown) at --rate lines/s (2,000),
// for --hours (12) of the log's own time: a second for each RMC sentence it
// holds. Every VDM message takes the next of --stations MMSIs (5,000) in
// turn, a busy harbour whose stations come and go; the own ship's VDO keeps
// its own. Resident memory is read every wall second against the simulated
// hours. Goal: flat, the least-squares slope after the warm-up (--warmup
// hours, a quarter of the run) under 1 % of the memory at the warm-up's end
// per simulated hour; the stores hold no more stations than the harbour and
// the own ship, and never more than the target database's limit. Fewer than
// ten samples after the warm-up, a warm-up that did not hear every station,
// or a run that fed less than --hours within --limit wall seconds (1,800)
// cannot tell (NOT MEASURED).
//
// Offscreen, Release build; a missed goal says GOAL MISSED and exits 2.

#include "ais/xData_AisDataBase.h"
#include "app/MainWindow.h"
#include "app/qwSessionConnection.h"
#include "app/xPageRegistry.h"
#include "core/xZarnAppConfig.h"
#include "pages/monitor/qwDatalog.h"
#include "pages/monitor/qwKeywordRecord.h"
#include "pages/traffic/qAisObjectData.h"
#include "pages/traffic/qwFileWriter.h"
#include "pages/traffic/qwOtherVessels.h"
#include "pages/traffic/qwShipList.h"
#include "pages/traffic/qwVesselList.h"
#include "pages/traffic/xShipTableModel.h"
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
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// --- hours --------------------------------------------------------------------

// A recorded log's lines, ready to be fed again and again with its
// stations renamed.
struct tRecordedLog
{
    std::vector<QByteArray> lines; // without line end
    // For each line, where the payload of a VDM message's first fragment
    // begins (its station is renamed), or -1.
    std::vector<int> payloadAt;
    int rmcCount = 0;        // one a second: the log's own clock
    QSet<quint32> keptMmsis; // stations that keep their MMSI (the own ship's VDO)
};

int armoredValue(char c)
{
    const int v = c - 48;
    return v > 40 ? v - 8 : v;
}

char armoredChar(int v)
{
    return char(v < 40 ? v + 48 : v + 56);
}

// The MMSI of a payload's first seven characters (bits 8 to 37), and the
// payload with another one.
quint64 headBits(const char* payload)
{
    quint64 bits = 0;
    for (int i = 0; i < 7; ++i)
        bits = bits << 6 | quint64(armoredValue(payload[i]) & 0x3f);
    return bits;
}

constexpr quint64 kMmsiMask = ((quint64(1) << 30) - 1) << 4;

void setMmsi(char* payload, quint32 mmsi)
{
    quint64 bits = (headBits(payload) & ~kMmsiMask) | (quint64(mmsi) << 4 & kMmsiMask);
    for (int i = 6; i >= 0; --i, bits >>= 6)
        payload[i] = armoredChar(int(bits & 0x3f));
}

bool readLog(const QString& path, tRecordedLog& log)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue; // a note of whoever kept the log, not the device's
        int payloadAt = -1;
        const QList<QByteArray> fields = line.split(',');
        if (line.startsWith('$') && line.mid(3, 3) == "RMC")
            ++log.rmcCount;
        if (line.startsWith('!') && fields.size() > 6 && fields[2] == "1" && fields[5].size() >= 7) {
            const int at =
                int(fields[0].size() + fields[1].size() + fields[2].size() + fields[3].size() + fields[4].size() + 5);
            if (line.mid(3, 3) == "VDM")
                payloadAt = at;
            else
                log.keptMmsis.insert(quint32((headBits(line.constData() + at) & kMmsiMask) >> 4));
        }
        log.lines.push_back(line);
        log.payloadAt.push_back(payloadAt);
    }
    return !log.lines.empty();
}

// A peer on a thread of its own that feeds the log over loopback TCP at a
// steady rate of lines a second, never more than 64 KB ahead of what the
// window reads, the messages' stations renamed in turn.
class tLogPeer
{
    template <class F>
    auto run(F f)
    {
        using R = decltype(f());
        if constexpr (std::is_void_v<R>) {
            QMetaObject::invokeMethod(&m_Context, f, Qt::BlockingQueuedConnection);
        } else {
            R result{};
            QMetaObject::invokeMethod(
                &m_Context, [&] { result = f(); }, Qt::BlockingQueuedConnection);
            return result;
        }
    }

public:
    static constexpr quint32 kFirstMmsi = 211000000;

    tLogPeer(const tRecordedLog& log, int rate, int stations) : m_Log(log), m_Rate(rate), m_Stations(stations)
    {
        m_Context.moveToThread(&m_Thread);
        m_Thread.start();
        run([this] {
            m_Server = new QTcpServer;
            m_Server->listen(QHostAddress::LocalHost);
            QObject::connect(m_Server, &QTcpServer::newConnection, m_Server, [this] {
                QTcpSocket* next = m_Server->nextPendingConnection();
                if (m_Socket) {
                    delete next;
                    return;
                }
                m_Socket = next;
                QObject::connect(m_Socket, &QTcpSocket::readyRead, m_Socket, [this] { m_Socket->readAll(); });
            });
            m_Pace = new QTimer;
            m_Pace->setTimerType(Qt::PreciseTimer);
            QObject::connect(m_Pace, &QTimer::timeout, m_Pace, [this] { fill(); });
        });
    }
    ~tLogPeer()
    {
        run([this] {
            delete m_Pace;
            delete m_Socket;
            delete m_Server;
        });
        m_Thread.quit();
        m_Thread.wait();
    }
    quint16 port()
    {
        return run([this] { return m_Server->serverPort(); });
    }
    bool connected()
    {
        return run([this] { return m_Socket != nullptr; });
    }
    void start()
    {
        run([this] {
            m_Start = Clock::now();
            m_Pace->start(5);
        });
    }
    void stop()
    {
        run([this] { m_Pace->stop(); });
    }
    qint64 sentLines() const { return m_Lines; }
    qint64 renamedMessages() const { return m_Messages; }

private:
    void fill()
    {
        if (!m_Socket)
            return;
        const qint64 due = qint64(secondsSince(m_Start) * m_Rate);
        while (m_Lines < due && m_Socket->bytesToWrite() < (64 << 10)) {
            const size_t k = size_t(m_Lines % qint64(m_Log.lines.size()));
            m_Line = m_Log.lines[k];
            if (const int at = m_Log.payloadAt[k]; at >= 0) {
                setMmsi(m_Line.data() + at, kFirstMmsi + quint32(m_Messages % m_Stations));
                ++m_Messages;
                // The checksum of the renamed sentence, from after its '!' to its '*'.
                const int star = m_Line.indexOf('*', at);
                if (star > 0 && star + 2 < m_Line.size()) {
                    int sum = 0;
                    for (int i = 1; i < star; ++i)
                        sum ^= uchar(m_Line[i]);
                    static const char hex[] = "0123456789ABCDEF";
                    m_Line[star + 1] = hex[sum >> 4 & 0xf];
                    m_Line[star + 2] = hex[sum & 0xf];
                }
            }
            m_Line += "\r\n";
            m_Socket->write(m_Line);
            ++m_Lines;
        }
    }

    const tRecordedLog& m_Log;
    const int m_Rate;
    const int m_Stations;
    QThread m_Thread;
    QObject m_Context;
    QTcpServer* m_Server = nullptr;
    QTcpSocket* m_Socket = nullptr;
    QTimer* m_Pace = nullptr;
    Clock::time_point m_Start;
    QByteArray m_Line;
    std::atomic<qint64> m_Lines{0};
    std::atomic<qint64> m_Messages{0};
};

// The least-squares slope of y over x.
double slopeOf(const std::vector<std::pair<double, double>>& xy)
{
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const auto& [x, y] : xy) {
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double n = double(xy.size());
    const double d = n * sxx - sx * sx;
    return d > 0 ? (n * sxy - sx * sy) / d : 0.0;
}

// Memory flat over hours: growth per simulated hour after the warm-up, in
// per cent of the memory at its end.
constexpr double kGrowthPerHourPercent = 1.0;
// Samples after the warm-up that a slope needs.
constexpr size_t kMinSamples = 10;

int runHours(int argc, char** argv)
{
    QString logPath = QStringLiteral("../shared/data/nmea/transponder-ais-gnss.log");
    for (int i = 1; i + 1 < argc; ++i)
        if (!std::strcmp(argv[i], "--log"))
            logPath = QString::fromLocal8Bit(argv[i + 1]);
    const int hours = argValue(argc, argv, "--hours", 12);
    const int rate = std::max(1, argValue(argc, argv, "--rate", 2000));
    const int stations = std::max(1, argValue(argc, argv, "--stations", 5000));
    const double warmup = argValue(argc, argv, "--warmup", -1) >= 0 ? argValue(argc, argv, "--warmup", 0) : hours / 4.0;
    const int limit = argValue(argc, argv, "--limit", 1800);

    tRecordedLog log;
    if (!readLog(logPath, log)) {
        std::fprintf(stderr, "cannot read a log at %s (give one with --log)\n", qPrintable(logPath));
        return 1;
    }
    if (log.rmcCount == 0) {
        std::fprintf(stderr, "%s holds no RMC sentence: its own time is not known\n", qPrintable(logPath));
        return 1;
    }
    // The log's own pace: its lines over its seconds.
    const double linesPerLogSecond = double(log.lines.size()) / log.rmcCount;
    const auto simulatedHours = [&](qint64 lines) { return double(lines) / linesPerLogSecond / 3600.0; };

    // Recordings and settings stay inside a temporary tree.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("work"));
    const QString logFile = QFileInfo(logPath).absoluteFilePath();
    QDir::setCurrent(dir.path() + QStringLiteral("/work"));
    tQuietBoxes boxes;
    auto window = benchDataloggerWindow(boxes);
    auto* vessels = qobject_cast<qwOtherVessels*>(window->page(xPageRegistry::Page_OtherVessels));
    auto* ships = window->findChild<qwShipList*>();
    if (!vessels || !ships) {
        std::fprintf(stderr, "no Other Vessels page or Ship List in the window\n");
        return 1;
    }
    window->setCurrentPageIndex(xPageRegistry::Page_OtherVessels);
    window->resize(1600, 900);
    window->show();

    tLogPeer peer(log, rate, stations);
    qwSessionConnection* bar = window->sessionConnection();
    bar->toggleButton()->click();
    bar->remoteAddress()->setText(QStringLiteral("127.0.0.1"));
    bar->remotePort()->setValue(peer.port());
    bar->connectButton()->click();
    if (!waitFor([&] { return xZarnAppConfig::isSessionConnected() && peer.connected(); }, 15000)) {
        std::fprintf(stderr, "no link to the bench's peer\n");
        return 1;
    }
    runFor(500);
    const long idle = residentKiB();
    std::printf("hours: %s (%zu lines, %d s of its own time, %.1f lines/s) looped at %d lines/s (%.0fx real "
                "speed) for %d simulated hours, %d stations in turn; warm-up %.1f h; idle RSS %ld KiB\n",
                qPrintable(logFile), log.lines.size(), log.rmcCount, linesPerLogSecond, rate, rate / linesPerLogSecond,
                hours, stations, warmup, idle);
    std::printf("%6s %8s %10s %10s %9s %9s %9s %9s\n", "t(s)", "sim(h)", "lines", "RSS(KiB)", "database", "entries",
                "vessels", "ships");

    // (simulated hours, resident KiB), one a wall second.
    std::vector<std::pair<double, double>> samples;
    long rssWarm = -1;          // at the first sample past the warm-up
    qint64 messagesAtWarm = -1; // renamed messages by then
    double nextRow = 0;         // a table row every simulated half hour
    const auto start = Clock::now();
    peer.start();
    double simulated = 0;
    for (int t = 1; simulated < hours && secondsSince(start) < limit; ++t) {
        runFor(std::max(0, int(1000 * (t - secondsSince(start)))));
        simulated = simulatedHours(peer.sentLines());
        const long rss = residentKiB();
        samples.emplace_back(simulated, double(rss));
        if (rssWarm < 0 && simulated >= warmup) {
            rssWarm = rss;
            messagesAtWarm = peer.renamedMessages();
        }
        if (simulated >= nextRow || simulated >= hours) {
            nextRow += 0.5;
            std::printf("%6d %8.2f %10lld %10ld %9zu %9d %9d %9d\n", t, simulated, (long long)peer.sentLines(), rss,
                        xData_AisDataBase::size(), qAisObjectData::entryCount(),
                        vessels->vesselList()->rowModel()->rowCount(), ships->tableModel()->rowCount());
        }
    }
    peer.stop();
    const double wall = secondsSince(start);
    const long rssEnd = residentKiB();
    // What the stores hold once the tables have caught up with the model.
    runFor(1000);
    const size_t database = xData_AisDataBase::size();
    const int entries = qAisObjectData::entryCount();
    const int vesselRows = vessels->vesselList()->rowModel()->rowCount();
    const int shipRows = ships->tableModel()->rowCount();
    const size_t bound = std::min(size_t(stations) + size_t(log.keptMmsis.size()), xData_AisDataBase::MaxTargets);

    std::vector<std::pair<double, double>> span;
    for (const auto& sample : samples)
        if (sample.first >= warmup)
            span.push_back(sample);
    const double slope = slopeOf(span); // KiB per simulated hour
    const double growth = rssWarm > 0 ? 100.0 * slope / double(rssWarm) : 0.0;
    std::printf("fed %.2f simulated hours in %.1f s (%lld lines, %lld messages renamed)\n", simulated, wall,
                (long long)peer.sentLines(), (long long)peer.renamedMessages());
    std::printf("stores: database %zu, model entries %d, Other Vessels rows %d, Ship List rows %d (goal: at most "
                "%zu, the stations and the own ship; %llu forgotten)\n",
                database, entries, vesselRows, shipRows, bound,
                (unsigned long long)xData_AisDataBase::forgottenCount());
    if (rssWarm > 0)
        std::printf("RSS: idle %ld KiB, %ld KiB after the %.1f h warm-up, %ld KiB at the end; slope over %zu samples "
                    "after the warm-up %.0f KiB per simulated hour, %.2f %% per simulated hour (goal: < %.0f %%)\n",
                    idle, rssWarm, warmup, rssEnd, span.size(), slope, growth, kGrowthPerHourPercent);
    window.reset();

    QStringList missed;
    if (simulated < hours)
        missed << QStringLiteral("NOT MEASURED: fed %1 of %2 simulated hours in %3 s (raise --limit or --rate)")
                      .arg(simulated, 0, 'f', 2)
                      .arg(hours)
                      .arg(limit);
    else if (span.size() < kMinSamples)
        missed << QStringLiteral("NOT MEASURED: %1 samples after the warm-up, a slope needs %2 (run longer or slower)")
                      .arg(span.size())
                      .arg(kMinSamples);
    else if (messagesAtWarm < stations)
        missed << QStringLiteral("NOT MEASURED: the warm-up heard %1 of the %2 stations (a longer warm-up, or fewer "
                                 "stations)")
                      .arg(messagesAtWarm)
                      .arg(stations);
    else if (growth >= kGrowthPerHourPercent)
        missed << QStringLiteral("memory grew %1 % per simulated hour after the warm-up").arg(growth, 0, 'f', 2);
    if (database > bound || size_t(entries) > bound || size_t(shipRows) > bound)
        missed << QStringLiteral("a store holds more stations than were heard or its limit allows");
    if (!missed.isEmpty())
        std::printf("GOAL MISSED: %s\n", qPrintable(missed.join(QStringLiteral("; "))));
    return missed.isEmpty() ? 0 : 2;
}

} // namespace

int runPage(int argc, char** argv)
{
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

int main(int argc, char** argv)
{
    benchSetUp();
    QApplication app(argc, argv);
    if (argc > 1 && !std::strcmp(argv[1], "hours"))
        return runHours(argc, argv);
    return runPage(argc, argv);
}
