// The running window under hostile-scale input: what a device, a log or a
// file can throw at it.
//
//   bench_window_hostile mmsi   [--seconds 300] [--rate 2000] [--targets 200000] [--sample 10]
//   bench_window_hostile aton   [--stations 1024]
//   bench_window_hostile import [--seconds 10]
//   bench_window_hostile classb [--mb 100] [--stations 5000]
//   bench_window_hostile flood  [--seconds 30] [--length 30000,1000] [--tags] [--warmup 5] [--after 1000]
//
// The datalogger's window (app type 7, offscreen), linked to the simulated
// device over loopback TCP the user's way; the device runs on a thread of its
// own, so that making and writing its lines is not counted as the window's
// GUI time. A prober thread posts a stamped
// call to the GUI thread every 2 ms; the delay until it runs is the event
// loop's latency (p50, p99, max). Resident memory is read from /proc.
//
// mmsi:   the device streams a traffic scene of --targets distinct stations
//         at --rate lines/s with Other Vessels shown and the Ship List beside
//         it; every --sample seconds: latency, memory, the model's entries and
//         the rows of both tables. Goals: p99 <= 50 ms, memory flat once the
//         model's limit is reached (watched over at least a third of the run
//         and two samples), rows equal to entries.
// aton:   a T57X reports --stations AtoN stations in one burst (an AID reply
//         each, as fast as the link carries them) to the Basic Setting page.
//         Goals: no reply handled in more than one frame (16 ms from one
//         reply handled to the next), the burst listed and shown under 5 s.
// import: the menu's settings import and the Diagnostics page's (through the
//         agent) of a 100 MB file of K765 settings reports and of a 64 MB
//         file without a line feed, at the program's limits and with the size
//         limit lifted (the 64 MB file to its end, the 100 MB one for
//         --seconds). Goals: the loop never blocked over 100 ms, memory under
//         200 MB above idle; the 100 MB file's lines, once its size is let
//         through, reach the router, the agent and the store.
// classb: a --mb MB log of --stations Class B stations read in the Class B
//         log tool, then the busiest station's lines shown. Goal: the loop
//         never blocked over 100 ms while reading.
// flood:  a peer of its own on loopback TCP writes as fast as the link takes
//         them lines of --length characters ("$GPTXT,01,01,02," + L... +
//         "*00"), or with --tags TAG blocks of 100 to 70,000 bytes before
//         valid sentences, for --seconds with the Serial Data page shown;
//         then --after ordinary sentences. Resident memory every second.
//         --length takes a list (30000,1000): a window of its own for each
//         length, one after the other, every goal checked for each; lines
//         just over what the view shows of a line cost the view most.
//         Goals: memory flat (at the end at most a tenth, and at least 64 MB,
//         above what it was after --warmup seconds), the window never stalled
//         over 100 ms, the program up at the end (the link still up and the
//         sentences after the flood shown within 60 s), and the memory given
//         back once the link ended (at most 64 MB above idle, what the views
//         may keep).
//
// Offscreen, Release build; exit status 2 when a goal was missed.

#include "app/MainWindow.h"
#include "app/qwCommand.h"
#include "app/xPageRegistry.h"
#include "core/qImportReplay.h"
#include "core/qZarnAgent.h"
#include "core/qZarnData.h"
#include "core/ui/xqFileDialog.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqObject.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnDevice_K765.h"
#include "core/xqMsgBytes.h"
#include "core/xqMsgInbox.h"
#include "nmea/xNmea0183_ex.h"
#include "pages/aton/qwAtoNBasic.h"
#include "pages/monitor/qwDatalog.h"
#include "pages/traffic/qwTextLog.h"
#include "pages/traffic/qAisObjectData.h"
#include "pages/traffic/qwOtherVessels.h"
#include "pages/traffic/qwShipList.h"
#include "pages/traffic/xShipTableModel.h"
#include "pages/traffic/qwVesselList.h"
#include "support/xSimDevice.h"
#include "tools/logs/qwKVQ108.h"
#include "widgets/views/xqListWidget.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqTabWidget.h"
#include "widgets/views/xqTableView.h"

#include "benchClassBLog.h"
#include "benchProbe.h"
#include "benchWindow.h"
#include "residentMemory.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <QProgressDialog>
#include <QStandardItemModel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// One frame at 60 Hz: a gap longer than this shows as a stall.
constexpr double kFrameMs = 16.0;

long residentMiB()
{
    return residentKiB() / 1024;
}

// Boxes answer at once and what they say is kept.
class tNoticeBoxes : public tQuietBoxes
{
public:
    void notify(xqMessageBox&, const QString& text) override { m_Notices << text; }
    QStringList m_Notices;
};

// The probe's delays from index `from` on.
tStats statsFrom(tLatencyProbe& probe, size_t from)
{
    const std::vector<double>& d = probe.delays();
    return statsOf(std::vector<double>(d.begin() + std::ptrdiff_t(std::min(from, d.size())), d.end()));
}

void printLatency(const char* what, const tStats& s)
{
    std::printf("%s: event-loop latency p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", what, s.p50, s.p99, s.max);
}

// --- mmsi ---------------------------------------------------------------------

int runMmsi(int argc, char** argv)
{
    const int seconds = argValue(argc, argv, "--seconds", 300);
    const int rate = argValue(argc, argv, "--rate", 2000);
    const int targets = argValue(argc, argv, "--targets", 200000);
    const int sample = argValue(argc, argv, "--sample", 10);

    tQuietBoxes boxes;
    auto window = benchDataloggerWindow(boxes);
    auto* vessels = qobject_cast<qwOtherVessels*>(window->page(xPageRegistry::Page_OtherVessels));
    auto* ships = window->commandPanel() ? window->findChild<qwShipList*>() : nullptr;
    if (!vessels || !ships) {
        std::fprintf(stderr, "no Other Vessels page or Ship List in the window\n");
        return 1;
    }
    window->setCurrentPageIndex(xPageRegistry::Page_OtherVessels);
    window->resize(1600, 900);
    window->show();
    auto device = std::make_unique<tDeviceThread>(xSimDevice::K765);
    if (!benchConnectTcp(*window, *device))
        return 1;
    runFor(500);
    const long idle = residentMiB();
    std::printf("mmsi: %d distinct stations at %d lines/s for %d s; idle %ld MB\n", targets, rate, seconds, idle);
    std::printf("%6s %9s %8s %8s %8s %8s %8s %8s\n", "t(s)", "written", "entries", "vessels", "ships", "RSS(MB)",
                "p99(ms)", "max(ms)");

    tLatencyProbe probe;
    probe.delays().reserve(size_t(seconds) * 600);
    const double cpuStart = threadCpuSeconds();
    const auto start = Clock::now();
    device->run([&](xSimDevice& d) { d.startTraffic(targets, rate); });
    probe.start();
    size_t from = 0;
    long firstFullRss = -1; // once the model holds its limit
    int fullAt = -1;        // the sample that first found it so
    long lastRss = 0;
    bool rowsMatched = true;
    for (int t = sample; t <= seconds; t += sample) {
        runFor(std::max(0, int(1000 * (t - secondsSince(start)))));
        const tStats s = statsFrom(probe, from);
        from = probe.delays().size();
        const int entries = qAisObjectData::entryCount();
        lastRss = residentMiB();
        if (firstFullRss < 0 && entries >= int(xData_AisDataBase::MaxTargets)) {
            firstFullRss = lastRss;
            fullAt = t;
        }
        const long long sent = device->run([](xSimDevice& d) { return (long long)d.sentLineCount(); });
        std::printf("%6d %9lld %8d %8d %8d %8ld %8.1f %8.1f\n", t, sent, entries,
                    vessels->vesselList()->rowModel()->rowCount(), ships->tableModel()->rowCount(), lastRss, s.p99,
                    s.max);
    }
    probe.stop();
    const double wall = secondsSince(start);
    const double cpu = threadCpuSeconds() - cpuStart;
    device->run([](xSimDevice& d) { d.stopTraffic(); });
    // The tables catch up at their next ticks: rows equal entries (the own
    // ship has a Ship List row but none in the vessel table).
    const auto caughtUp = [&] {
        const int entries = qAisObjectData::entryCount();
        return vessels->vesselList()->rowModel()->rowCount() == entries - 1
               && ships->tableModel()->rowCount() == entries;
    };
    rowsMatched = waitFor(caughtUp, 10000);
    const tStats all = statsOf(probe.delays());
    printLatency("whole run", all);
    // Flatness needs a span after the fill: a model that fills at the last
    // samples shows no growth because nothing was watched. At least a third
    // of the run, and two samples, follow the first full one.
    const int span = fullAt < 0 ? 0 : seconds / sample * sample - fullAt;
    const int spanGoal = std::max(2 * sample, seconds / 3);
    if (firstFullRss >= 0)
        std::printf("GUI thread busy %.0f %%; memory %ld MB when the model first held %zu entries (at %d s), %ld MB "
                    "at the end, %d s later (goal: flat over at least %d s)\n",
                    100.0 * cpu / wall, firstFullRss, xData_AisDataBase::MaxTargets, fullAt, lastRss, span, spanGoal);
    else
        std::printf("GUI thread busy %.0f %%; the model never held %zu entries (%ld MB at the end)\n",
                    100.0 * cpu / wall, xData_AisDataBase::MaxTargets, lastRss);
    std::printf("after the link went quiet: %d entries, Other Vessels %d rows, Ship List %d rows (%s)\n",
                qAisObjectData::entryCount(), vessels->vesselList()->rowModel()->rowCount(),
                ships->tableModel()->rowCount(), rowsMatched ? "rows equal entries" : "ROWS DIFFER");
    const auto closing = Clock::now();
    window.reset();
    std::printf("window closed in %.2f s\n", secondsSince(closing));
    device.reset();
    // Flat: what the window holds once the model is full grows by no more
    // than a tenth until the end. A run that never filled the model, or
    // filled it too late to watch it, cannot tell, and says so.
    const bool reached = firstFullRss >= 0;
    const bool flat = reached && lastRss <= firstFullRss + firstFullRss / 10;
    QStringList missed;
    if (all.p99 > 50.0)
        missed << QStringLiteral("p99 over 50 ms");
    if (!rowsMatched)
        missed << QStringLiteral("rows differ from entries");
    if (!reached)
        missed << QStringLiteral("NOT MEASURED: the model never held %1 entries (run longer, or more stations)")
                      .arg(xData_AisDataBase::MaxTargets);
    else if (span < spanGoal)
        missed << QStringLiteral("NOT MEASURED: the model was full for %1 s of the run, memory flat needs %2 s "
                                 "(run longer, or more lines a second)")
                      .arg(span)
                      .arg(spanGoal);
    else if (!flat)
        missed << QStringLiteral("memory grew from %1 MB to %2 MB once the model was full").arg(firstFullRss).arg(lastRss);
    if (!missed.isEmpty())
        std::printf("GOAL MISSED: %s\n", qPrintable(missed.join(QStringLiteral("; "))));
    return missed.isEmpty() ? 0 : 2;
}

// --- aton ---------------------------------------------------------------------

int runAtoN(int argc, char** argv)
{
    const int stations = argValue(argc, argv, "--stations", 1024);
    tQuietBoxes boxes;
    auto window = benchDataloggerWindow(boxes);
    window->agent()->setIntervals({50, 50, 50, 10}); // the agent's own reading at connection, quickly
    window->resize(1600, 900);
    window->show();
    auto device = std::make_unique<tDeviceThread>(xSimDevice::T573);
    if (!benchConnectTcp(*window, *device))
        return 1;
    auto* page = qobject_cast<qwAtoNBasic*>(window->page(xPageRegistry::Page_BasicSetting));
    if (!page || !waitFor([] { return xZarnDeviceInfo::productType() == 2; }, 15000)) {
        std::fprintf(stderr, "no AtoN page or no T57X\n");
        return 1;
    }
    window->setCurrentPageIndex(xPageRegistry::Page_BasicSetting);
    // The agent's reading at connection is through, the page shows the device's own two stations.
    if (!waitFor([&] { return window->progressDialog()->isHidden() && !page->isRefreshPending(); }, 30000))
        std::fprintf(stderr, "the agent's reading at connection did not end\n");
    runFor(1000);
    const int before = page->stationList()->count();
    const QByteArray real = QByteArray::number(xSimDevice::StationMmsi);

    // The time from one AID reply of the burst handled by the whole window
    // (every page's handler, the page's last) to the next: at most what one
    // reply costs, waits for the link included. A reply handled before the
    // burst (the agent's own reading) starts no gap: the time from it to the
    // burst's first is the bench waiting, not the window.
    std::vector<double> gaps;
    Clock::time_point lastReply;
    bool inBurst = false;
    QObject::connect(page, &xqWidget::signalMsgToChild, page, [&](int msg, const QVariant& var) {
        if (!inBurst || msg != xMsg::Update_Nmea0183_Formatter || var.toString() != QLatin1String("AID"))
            return;
        const auto now = Clock::now();
        if (lastReply != Clock::time_point())
            gaps.push_back(std::chrono::duration<double, std::milli>(now - lastReply).count());
        lastReply = now;
    });
    // The gap clock watches the one id; undeclared, it would make the page take
    // every message of the bus, and its handlers with it.
    page->handlesMsgs({xMsg::Update_Nmea0183_Formatter});
    tLatencyProbe probe;
    probe.start();
    runFor(200);
    const size_t from = probe.delays().size();
    const double cpuStart = threadCpuSeconds();
    const auto start = Clock::now();
    inBurst = true;
    // The real station, then the others, each in its own AID reply.
    device->run([&](xSimDevice& d) {
        d.sendSentence("$AIAID," + real + ",," + real + ",R,R");
        for (int i = 1; i < stations; ++i)
            d.sendSentence("$AIAID," + real + ",," + QByteArray::number(990000000 + i) + ",V,R");
    });
    const int want = std::max(before, stations);
    const bool listed = waitFor(
        [&] { return page->stationList()->count() >= want && !page->isRefreshPending(); }, 60000);
    const double burst = secondsSince(start);
    // What the end of the burst still costs (the page's refresh, the reply
    // box) runs within the probe's time too.
    runFor(500);
    const double cpu = threadCpuSeconds() - cpuStart;
    probe.stop();
    const tStats s = statsFrom(probe, from);
    std::printf("aton: %d AID replies over loopback TCP: %s %d stations in %.2f s, reply box %d lines\n", stations,
                listed ? "listed" : "NOT listed", page->stationList()->count(), burst,
                page->replyBox()->document()->blockCount());
    printLatency("during the burst and half a second after it (goal: max <= 16 ms)", s);
    const tStats g = statsOf(gaps);
    std::printf("from one reply handled to the next: p50 %.3f ms, p99 %.3f ms, max %.3f ms (%zu replies; goal: max "
                "<= 16 ms)\n",
                g.p50,
                g.p99, g.max, gaps.size() + 1);
    std::printf("GUI thread CPU %.1f ms for the burst, %.0f us per reply\n", cpu * 1e3, cpu * 1e6 / stations);
    window.reset();
    device.reset();
    QStringList missed;
    if (!listed)
        missed << QStringLiteral("the burst was not listed");
    else if (burst >= 5.0)
        missed << QStringLiteral("the burst took 5 s or more");
    if (gaps.size() + 1 < size_t(stations))
        missed << QStringLiteral("NOT MEASURED: %1 of %2 replies handled").arg(gaps.size() + 1).arg(stations);
    else if (g.max > kFrameMs)
        missed << QStringLiteral("a reply took longer than one frame (16 ms)");
    if (s.max > kFrameMs)
        missed << QStringLiteral("the event loop stalled longer than one frame (16 ms)");
    if (!missed.isEmpty())
        std::printf("GOAL MISSED: %s\n", qPrintable(missed.join(QStringLiteral("; "))));
    return missed.isEmpty() ? 0 : 2;
}

// --- import -------------------------------------------------------------------

QByteArray withChecksum(const QByteArray& body) // body from '$' or '!' up to the '*'
{
    const int sum = xNmea0183_ex::checksum(std::string_view(body.constData(), size_t(body.size())).substr(1));
    return body + '*' + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper() + "\r\n";
}

// The settings file's lines set the K765's GNSS output interval to values
// from here on, none of them the simulated device's own.
constexpr int kImportFirstValue = 10;
constexpr int kImportValues = 50;

// A recording of settings reports the K765 takes, each with its checksum:
// a line the parser refused would reach no store, and measure nothing past
// the file's reading.
bool writeSentences(const QString& path, qint64 bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray block;
    for (int i = 0; block.size() < (1 << 20); ++i)
        block += withChecksum("$PZRN,R,USER,183,51," + QByteArray::number(kImportFirstValue + i % kImportValues) + ',');
    for (qint64 n = 0; n < bytes; n += block.size())
        if (f.write(block) != block.size())
            return false;
    return true;
}

bool writeWithoutLineFeed(const QString& path, qint64 bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray block(1 << 20, 'x');
    for (qint64 n = 0; n < bytes; n += block.size())
        if (f.write(block) != block.size())
            return false;
    return true;
}

// Counts, on a thread of its own like any page, what an imported settings
// line becomes past the parser: a report of the file's the router hands on,
// and the K765 store's change the agent announces.
class tImportCounter : public xqObject
{
public:
    tImportCounter()
    {
        connect(this, &xqObject::signalMsgToChild, this, [this](int msg, const QVariant& var) {
            if (msg == xMsg::Update_xPZRN && var.canConvert<qZarnData>()
                && isFilesReport(var.value<qZarnData>().m_PZRNPar))
                m_Reports.fetch_add(1, std::memory_order_relaxed);
            else if (msg == xMsg::Update_UserData_K765)
                m_StoreUpdates.fetch_add(1, std::memory_order_relaxed);
        });
        handlesMsgs({xMsg::Update_xPZRN, xMsg::Update_UserData_K765});
        moveToThread(&m_Thread);
        m_Thread.start();
    }
    ~tImportCounter() override
    {
        m_Thread.quit();
        m_Thread.wait();
    }
    long long reports() const { return m_Reports.load(std::memory_order_relaxed); }
    long long storeUpdates() const { return m_StoreUpdates.load(std::memory_order_relaxed); }

private:
    static bool isFilesReport(const xPZRNPar& par)
    {
        const int value = std::atoi(par.reportedValue().c_str());
        return par.functionId() == 183 && par.subId() == 51 && value >= kImportFirstValue
               && value < kImportFirstValue + kImportValues;
    }

    std::atomic<long long> m_Reports{0};
    std::atomic<long long> m_StoreUpdates{0};
    QThread m_Thread;
};

int runImport(int argc, char** argv)
{
    const int seconds = argValue(argc, argv, "--seconds", 10);
    QTemporaryDir dir;
    const QString big = dir.filePath("recording-100MB.txt");
    const QString flat = dir.filePath("no-line-feed-64MB.txt");
    if (!writeSentences(big, 100LL << 20) || !writeWithoutLineFeed(flat, 64LL << 20)) {
        std::fprintf(stderr, "cannot write the files\n");
        return 1;
    }
    QString answer;
    xqFileDialog::setAnswerer([&](const xqFileDialog::Request&) { return answer; });

    tNoticeBoxes boxes;
    auto window = benchDataloggerWindow(boxes);
    window->resize(1600, 900);
    window->show();
    // Registered before the link opens, as a page is.
    auto counter = std::make_unique<tImportCounter>();
    window->addMessageBox(counter.get());
    auto device = std::make_unique<tDeviceThread>(xSimDevice::K765);
    if (!benchConnectTcp(*window, *device))
        return 1;
    runFor(3000); // the agent's own reading at connection
    const long idle = residentMiB();
    std::printf("import: idle %ld MB\n", idle);
    const auto gnssInterval = [] { return xZarnDevice_K765::settings().m_GnssOutputInterval; };

    QStringList missed;
    long peak = idle;
    // One import, through the menu or the agent; runs until it ends or for
    // `forSeconds`. `takes`: the file's lines must reach the road's parser,
    // the router, the agent and the store while the link is up.
    const auto run = [&](const char* what, bool menu, const QString& path, int forSeconds, bool takes) {
        boxes.m_Notices.clear();
        const long long reportsBefore = counter->reports();
        const long long updatesBefore = counter->storeUpdates();
        tLatencyProbe probe;
        probe.start();
        runFor(100);
        const auto start = Clock::now();
        if (menu) {
            answer = path;
            window->handleMsg(xMsg::MenuAction, 0);
        } else {
            emit window->signal_Msg(xMsg::ImportSetting, path);
        }
        const double call = secondsSince(start) * 1e3;
        const auto running = [&] {
            return menu ? window->settingsImport()->isRunning() : window->agent()->isImportRunning();
        };
        runFor(100);
        long rss = residentMiB();
        while (running() && secondsSince(start) < forSeconds) {
            runFor(100);
            rss = std::max(rss, residentMiB());
        }
        const bool ended = !running();
        // Before the import stops: the agent's ends with the link, and the
        // stores forget the unit then.
        const bool linkUp = xZarnAppConfig::isSessionConnected();
        const long long reports = counter->reports() - reportsBefore;
        const long long updates = counter->storeUpdates() - updatesBefore;
        const int stored = gnssInterval();
        if (!ended && menu)
            window->settingsImport()->stop();
        else if (!ended) // as the progress dialog's Cancel does: the link's end is no part of the import
            emit window->progressDialog()->canceled();
        runFor(200);
        probe.stop();
        peak = std::max(peak, rss);
        const tStats s = statsOf(probe.delays());
        std::printf("%-44s %s after %.2f s (call %.1f ms); max %.1f ms, p99 %.2f ms; memory %+ld MB; %s\n", what,
                    ended ? "ended" : "stopped", secondsSince(start), call, s.max, s.p99, rss - idle,
                    boxes.m_Notices.isEmpty() ? "no notice" : qPrintable("\"" + boxes.m_Notices.join("\", \"") + "\""));
        if (s.max > 100.0)
            missed << QStringLiteral("%1: the loop blocked %2 ms (over 100 ms)").arg(QLatin1String(what)).arg(s.max, 0, 'f', 1);
        if (rss - idle >= 200)
            missed << QStringLiteral("%1: memory %2 MB above idle (200 MB or more)").arg(QLatin1String(what)).arg(rss - idle);
        if (!takes)
            return;
        const bool fileValue = stored >= kImportFirstValue && stored < kImportFirstValue + kImportValues;
        std::printf("%-44s %lld reports routed, %lld store updates announced by the agent, GNSS interval %d in the "
                    "store%s\n",
                    "  what of the file reached the program", reports, updates, stored,
                    linkUp ? "" : "; the link was down");
        if (!linkUp || reports == 0 || updates == 0 || !fileValue)
            missed << QStringLiteral("%1: NOT MEASURED, the file's lines did not reach the %2")
                          .arg(QLatin1String(what))
                          .arg(QLatin1String(!linkUp        ? "program: the link was down"
                                             : reports == 0 ? "router: the parser refused them"
                                             : updates == 0 ? "agent"
                                                            : "store"));
    };
    // At the program's limits both files are refused before a line is read.
    run("menu, 100 MB, program's limits", true, big, 5, false);
    run("menu, 64 MB without LF, program's limits", true, flat, 5, false);
    run("agent, 100 MB, program's limits", false, big, 5, false);
    run("agent, 64 MB without LF, program's limits", false, flat, 5, false);
    qImportReplay::xLimits lifted;
    lifted.maxFileBytes = 128LL << 20;
    window->agent()->setImportLimits(lifted);
    run("menu, 64 MB without LF, size limit lifted", true, flat, 60, false);
    run("agent, 64 MB without LF, size limit lifted", false, flat, 60, false);
    run("menu, 100 MB, size limit lifted", true, big, seconds, true);
    run("agent, 100 MB, size limit lifted", false, big, seconds, true);
    std::printf("peak memory %ld MB above idle\n", peak - idle);
    xqFileDialog::setAnswerer({});
    window.reset();
    device.reset();
    counter.reset();
    if (!missed.isEmpty())
        std::printf("GOAL MISSED: %s\n", qPrintable(missed.join(QStringLiteral("; "))));
    return missed.isEmpty() ? 0 : 2;
}

// --- classb -------------------------------------------------------------------

int runClassB(int argc, char** argv)
{
    const int mb = argValue(argc, argv, "--mb", 100);
    const int stations = argValue(argc, argv, "--stations", 5000);
    QTemporaryDir dir;
    const QString log = dir.filePath("RawDataLog_bench.txt");
    const qint64 lines = benchClassBLog::writeLog(log, qint64(mb) << 20, benchClassBLog::makePool(stations));

    tQuietBoxes boxes;
    auto window = benchDataloggerWindow(boxes);
    auto* tool = window->findChild<qwKVQ108*>();
    if (!tool) {
        std::fprintf(stderr, "no Class B log tool in the window\n");
        return 1;
    }
    window->resize(1600, 900);
    window->show();
    runFor(500);
    tool->folderField()->setText(dir.path());
    const QModelIndex entry = tool->fileModel()->index(0, 0);

    tLatencyProbe probe;
    probe.start();
    runFor(100);
    const auto start = Clock::now();
    emit tool->fileTable()->clicked(entry);
    const double call = secondsSince(start) * 1e3;
    const bool read = waitFor([&] { return !tool->isReading(); }, 300000);
    const double seconds = secondsSince(start);
    runFor(200);
    const tStats s = statsOf(probe.delays());
    std::printf("classb: %d MB log, %lld lines: %s in %.2f s (click %.1f ms), %d stations\n", mb,
                static_cast<long long>(lines), read ? "read" : "NOT read", seconds, call,
                tool->stationModel()->rowCount());
    printLatency("while reading", s);

    // The station with the most lines, as a click in the station table shows them.
    const xClassBLog& got = tool->extractor().log();
    size_t most = 0;
    for (size_t i = 1; i < got.stationCount(); ++i)
        if (got.station(i).m_Lines.size() > got.station(most).m_Lines.size())
            most = i;
    int busiest = 0;
    for (int row = 0; row < tool->stationModel()->rowCount(); ++row)
        if (tool->stationModel()->item(row)->data(Qt::UserRole).toUInt() == got.station(most).m_MMSI)
            busiest = row;
    runFor(100);
    const size_t before = probe.delays().size();
    const auto click = Clock::now();
    emit tool->stationTable()->clicked(tool->stationModel()->index(busiest, 0));
    const double clicked = secondsSince(click) * 1e3;
    waitFor([&] { return !tool->isFillingLines(); }, 60000);
    const double shown = secondsSince(click) * 1e3;
    runFor(100);
    probe.stop();
    std::printf("busiest station: %d lines shown in %.1f ms (click %.1f ms; latency max meanwhile %.1f ms)\n",
                tool->linesView()->document()->blockCount(), shown, clicked, statsFrom(probe, before).max);
    window.reset();
    QStringList missed;
    if (!read)
        missed << QStringLiteral("NOT MEASURED: the log was not read to its end");
    if (s.max > 100.0)
        missed << QStringLiteral("the loop blocked %1 ms while reading (over 100 ms)").arg(s.max, 0, 'f', 1);
    if (!missed.isEmpty())
        std::printf("GOAL MISSED: %s\n", qPrintable(missed.join(QStringLiteral("; "))));
    return missed.isEmpty() ? 0 : 2;
}


// --- flood --------------------------------------------------------------------

// A peer on a thread of its own that writes as fast as the link takes its
// bytes (at most a megabyte waiting in its socket) and reads and drops what
// the window sends.
class tFloodPeer
{
    // Calls into the peer's thread and waits for the result.
    template <class F>
    auto run(F f)
    {
        using R = decltype(f());
        if constexpr (std::is_void_v<R>) {
            QMetaObject::invokeMethod(&m_Context, f, Qt::BlockingQueuedConnection);
        } else {
            R result{};
            QMetaObject::invokeMethod(&m_Context, [&] { result = f(); }, Qt::BlockingQueuedConnection);
            return result;
        }
    }

public:
    tFloodPeer(bool tags, int length) : m_Tags(tags), m_Length(length)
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
                QObject::connect(m_Socket, &QTcpSocket::bytesWritten, m_Socket, [this] { fill(); });
            });
        });
    }
    ~tFloodPeer()
    {
        run([this] {
            delete m_Socket;
            delete m_Server;
        });
        m_Thread.quit();
        m_Thread.wait();
    }
    quint16 port() { return run([this] { return m_Server->serverPort(); }); }
    bool connected() { return run([this] { return m_Socket != nullptr; }); }
    void start()
    {
        run([this] {
            m_Flooding = true;
            fill();
        });
    }
    // Stops the flood and queues `count` ordinary sentences, the last one
    // `last`.
    void stop(int count, QByteArray* last)
    {
        run([&] {
            m_Flooding = false;
            QByteArray line;
            for (int i = 1; i <= count; ++i) {
                line = withChecksum("$GPTXT,01,01,02,AFTER THE FLOOD " + QByteArray::number(i));
                m_Socket->write(line);
            }
            *last = line;
        });
    }
    qint64 sentBytes() const { return m_Sent; }
    qint64 sentLines() const { return m_Lines; }

private:
    QByteArray nextLine()
    {
        if (!m_Tags)
            return "$GPTXT,01,01,02," + QByteArray(m_Length, 'L') + "*00\r\n";
        // A TAG block of 100 to 70,000 bytes (past the link's line limit at
        // the top) before a valid position report.
        std::uniform_int_distribution<int> size(100, 70000);
        return "\\s:" + QByteArray(size(m_Random), 'T') + "*00\\"
               + withChecksum("!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0");
    }
    void fill()
    {
        while (m_Flooding && m_Socket && m_Socket->bytesToWrite() < (1 << 20)) {
            const QByteArray line = nextLine();
            m_Socket->write(line);
            m_Sent += line.size();
            ++m_Lines;
        }
    }

    const bool m_Tags;
    const int m_Length;
    std::mt19937 m_Random{89};
    QThread m_Thread;
    QObject m_Context;
    QTcpServer* m_Server = nullptr;
    QTcpSocket* m_Socket = nullptr;
    bool m_Flooding = false;
    std::atomic<qint64> m_Sent{0};
    std::atomic<qint64> m_Lines{0};
};

// What the allocator hands out at the moment (its free chunks not
// counted): beside the resident size it tells memory kept from memory the
// allocator holds free. -1 where the allocator does not say.
long allocatedMiB()
{
#ifdef __GLIBC__
    const struct mallinfo2 m = mallinfo2();
    return long((m.uordblks + m.hblkhd) >> 20);
#else
    return -1;
#endif
}

// What the window may keep above idle once a flood's link has ended: each of
// the two logs holds at most xTextLog::MaxViewChars characters (8 MB as
// UTF-16) in its shown text and in its view's document, whose text buffer
// keeps up to as much again of removed text until it compacts, so up to
// 48 MB, and the allocator's slack; anything more is the flood's memory not
// given back.
constexpr long kAfterLinkMiB = 64;

int runFloodOnce(int argc, char** argv, int length, bool tags)
{
    const int seconds = argValue(argc, argv, "--seconds", 30);
    const int warmup = argValue(argc, argv, "--warmup", 5);
    const int after = argValue(argc, argv, "--after", 1000);

    tQuietBoxes boxes;
    auto window = benchDataloggerWindow(boxes);
    auto* page = qobject_cast<qwDatalog*>(window->page(xPageRegistry::Page_SerialData));
    if (!page) {
        std::printf("GOAL MISSED: NOT MEASURED: no Serial Data page in the window\n");
        return 2;
    }
    window->setCurrentPageIndex(xPageRegistry::Page_SerialData);
    window->resize(1600, 900);
    window->show();
    tFloodPeer peer(tags, length);
    qwSessionConnection* bar = window->sessionConnection();
    bar->toggleButton()->click();
    bar->remoteAddress()->setText(QStringLiteral("127.0.0.1"));
    bar->remotePort()->setValue(peer.port());
    bar->connectButton()->click();
    if (!waitFor([&] { return xZarnAppConfig::isSessionConnected() && peer.connected(); }, 15000)) {
        std::printf("GOAL MISSED: NOT MEASURED: no link to the flooding peer\n");
        return 2;
    }
    runFor(500);
    const long idle = residentMiB();
    if (tags)
        std::printf("flood: TAG blocks of 100-70,000 bytes before valid sentences for %d s; idle %ld MB\n", seconds,
                    idle);
    else
        std::printf("flood: lines of %d characters for %d s; idle %ld MB\n", length, seconds, idle);
    std::printf("%6s %10s %10s %8s %8s %9s %8s %10s\n", "t(s)", "sent(MB)", "lines", "RSS(MB)", "used(MB)",
                "stall(ms)", "view(kc)", "road(MB)");

    tLatencyProbe probe;
    probe.delays().reserve(size_t(seconds + 120) * 600);
    const auto start = Clock::now();
    peer.start();
    probe.start();
    size_t from = 0;
    long warm = -1;
    long last = 0;
    QTextDocument* raw = page->rawLog()->logView()->document();
    for (int t = 1; t <= seconds; ++t) {
        runFor(std::max(0, int(1000 * (t - secondsSince(start)))));
        const tStats s = statsFrom(probe, from);
        from = probe.delays().size();
        last = residentMiB();
        if (t == warmup)
            warm = last;
        std::printf("%6d %10.1f %10lld %8ld %8ld %9.1f %8d %10.1f\n", t, double(peer.sentBytes()) / (1 << 20),
                    (long long)peer.sentLines(), last, allocatedMiB(), s.max, raw->characterCount() / 1000,
                    double(xqMsgBytes::undelivered()) / (1 << 20));
    }
    QByteArray lastLine;
    peer.stop(after, &lastLine);
    const QString lastShown = QString::fromLatin1(lastLine.trimmed());
    const auto caughtUpAt = Clock::now();
    // The view's last lines, not the log's whole shown text: building that
    // every poll held the window itself, several milliseconds a time.
    const auto lastShownInView = [&] {
        QTextBlock block = page->rawLog()->logView()->document()->lastBlock();
        for (int n = 0; n < 64 && block.isValid(); ++n, block = block.previous())
            if (block.text().contains(lastShown))
                return true;
        return false;
    };
    const bool caughtUp =
        waitFor([&] { return lastShownInView() || !xZarnAppConfig::isSessionConnected(); }, 60000)
        && xZarnAppConfig::isSessionConnected();
    const double catchUp = secondsSince(caughtUpAt);
    const bool linkUp = xZarnAppConfig::isSessionConnected();
    probe.stop();
    const tStats all = statsOf(probe.delays());
    const long atEnd = residentMiB();
    emit window->signal_Msg(xMsg::Session_Close, QVariant());
    // The link ended, every message delivered and both logs' views holding
    // all they will show: what the window keeps from here on is what it
    // shows, nothing on its way.
    const bool ended = waitFor(
        [&] {
            return !xZarnAppConfig::isSessionConnected() && xqMsgInbox::undeliveredMessages() == 0
                   && !page->rawLog()->log().viewBacklog() && !page->filterLog()->log().viewBacklog();
        },
        30000);
    runFor(1000);
    const long afterLink = residentMiB();
    printLatency("whole run", all);
    std::printf("the %d sentences after the flood %s (%.1f s); view %d characters, %d lines\n", after,
                caughtUp ? "shown" : "NOT SHOWN", catchUp, raw->characterCount(), raw->blockCount());
    std::printf("memory: idle %ld MB, after %d s %ld MB, at the end of the flood %ld MB, at the end %ld MB, after "
                "the link ended %ld MB\n",
                idle, warmup, warm, last, atEnd, afterLink);
#ifdef __GLIBC__
    {
        const struct mallinfo2 m = mallinfo2();
        // Free chunks count whether or not their pages went back to the system.
        std::printf("allocator after the link ended: %zu MB in use, %zu MB free in its arenas, %zu MB mapped alone\n",
                    m.uordblks >> 20, m.fordblks >> 20, m.hblkhd >> 20);
    }
#endif
    window.reset();
    QStringList missed;
    if (warm < 0)
        missed << QStringLiteral("NOT MEASURED: the flood ran no %1 s").arg(warmup);
    else if (atEnd > warm + std::max(64L, warm / 10))
        missed << QStringLiteral("memory grew from %1 MB to %2 MB during the flood").arg(warm).arg(atEnd);
    if (all.max > 100.0)
        missed << QStringLiteral("the window stalled %1 ms (goal: at most 100 ms)").arg(all.max, 0, 'f', 1);
    if (!linkUp)
        missed << QStringLiteral("the link ended during the flood");
    else if (!caughtUp)
        missed << QStringLiteral("the sentences after the flood were not shown within 60 s");
    if (!ended)
        missed << QStringLiteral("NOT MEASURED: the link did not end, or the views did not take what waited, within 30 s");
    else if (afterLink > idle + kAfterLinkMiB)
        missed << QStringLiteral("%1 MB after the link ended, %2 MB idle (goal: at most %3 MB above idle)")
                      .arg(afterLink)
                      .arg(idle)
                      .arg(kAfterLinkMiB);
    if (!missed.isEmpty())
        std::printf("GOAL MISSED: %s\n", qPrintable(missed.join(QStringLiteral("; "))));
    return missed.isEmpty() ? 0 : 2;
}

// Each length of --length's list in turn (the TAG flood once); exit 2 when
// any missed a goal.
int runFlood(int argc, char** argv)
{
    bool tags = false;
    QByteArray lengths = "30000,1000";
    for (int i = 2; i < argc; ++i) {
        tags = tags || !std::strcmp(argv[i], "--tags");
        if (!std::strcmp(argv[i], "--length") && i + 1 < argc)
            lengths = argv[i + 1];
    }
    if (tags)
        return runFloodOnce(argc, argv, 0, true);
    QStringList missed;
    for (const QByteArray& item : lengths.split(',')) {
        bool ok = false;
        const int length = item.trimmed().toInt(&ok);
        if (!ok || length < 0) {
            std::fprintf(stderr, "--length: not a length: %s\n", item.constData());
            return 1;
        }
        if (runFloodOnce(argc, argv, length, false) != 0)
            missed << QString::number(length);
    }
    if (!missed.isEmpty() && lengths.contains(','))
        std::printf("GOAL MISSED with lines of %s characters\n", qPrintable(missed.join(QStringLiteral(", "))));
    return missed.isEmpty() ? 0 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    benchSetUp();
    QApplication app(argc, argv);
    QTemporaryDir work; // the agent writes its settings here
    QDir::setCurrent(work.path());
    const char* what = argc > 1 ? argv[1] : "";
    if (!std::strcmp(what, "mmsi"))
        return runMmsi(argc, argv);
    if (!std::strcmp(what, "aton"))
        return runAtoN(argc, argv);
    if (!std::strcmp(what, "import"))
        return runImport(argc, argv);
    if (!std::strcmp(what, "classb"))
        return runClassB(argc, argv);
    if (!std::strcmp(what, "flood"))
        return runFlood(argc, argv);
    std::fprintf(stderr, "usage: bench_window_hostile mmsi|aton|import|classb|flood [options]\n");
    return 1;
}
