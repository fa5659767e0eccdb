// The traffic views in the running window under a busy link.
//
//   bench_traffic [--seconds N] [--rate LINES_PER_S] [--targets N] [--home 1] [--sort COLUMN]
//
// The main window of the datalogger personality (app type 7) with the Other
// Vessels page selected (with --home 1: the Home page, whose compact vessel
// table, sky plot and identity then show) and the Ship List in the engineering
// panel beside the page tabs. The simulated device, on a thread of its own,
// streams a traffic scene of N distinct stations (class A, class B, base
// stations, AtoN, the own ship's VDO with its VSI) over a loopback TCP link at
// the given rate, through the window's own receive road: session engine,
// parser stage, router, device agent and the AIS target model on their
// threads.
//
// Warm-up until every station has its row in both views (the first round
// carries the static messages), then the measured run on the real event loop:
// a prober thread posts a stamped call to the GUI thread every 2 ms; the delay
// until it runs is the event loop's latency (p50, p99, max). Also reported:
// the lines the device wrote against the lines the window took from the link
// (Session_DataReceive on the bus), the GUI thread's busy share and CPU per
// line, announcements and announced stations per second.
//
// Then the link goes quiet (the device stops writing) and the bench waits
// until the window has taken every line the device wrote and the views show
// what the target model holds (rows equal entries, nothing announced left
// to show), and stay so for a second. The catch-up time runs from the moment
// the link went quiet to the last moment anything was still behind.
//
// A window that keeps pace takes the lines as they come and catches up within
// a few table flushes (every 200 ms at most). A run whose catch-up exceeds
// kCatchUpGoalMs, or that never catches up, says FELL BEHIND; a run whose
// event loop's p99 latency is over one frame (16 ms), or, from 10,000 lines/s
// on, whose GUI thread spent over 16 us a line, or whose window took more
// lines than the device wrote, misses its goal too. Every missed goal is named
// on the "GOAL MISSED" line, and the run exits 2.
//
// With --sort the Ship List is sorted by that column (0 MMSI, 1 Rx, 2 Tx),
// descending, before the traffic starts, as a header click sorts it.
//
// Defaults: 2,000 lines/s, 5,000 stations, 20 s, no sort. Offscreen, Release build.

#include "app/MainWindow.h"
#include "app/qwCommand.h"
#include "app/xPageRegistry.h"
#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/xqObject.h"
#include "pages/monitor/qwHomePage.h"
#include "pages/traffic/qAisObjectData.h"
#include "pages/traffic/qwOtherVessels.h"
#include "pages/traffic/qwShipList.h"
#include "pages/traffic/xShipTableModel.h"
#include "pages/traffic/qwVesselList.h"
#include "support/xSimDevice.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/views/xqTabWidget.h"
#include "widgets/views/xqTableView.h"

#include "benchProbe.h"
#include "benchWindow.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {
using Clock = std::chrono::steady_clock;

// Catch-up beyond this after the link goes quiet: the window fell behind.
constexpr double kCatchUpGoalMs = 1000;
// The event loop's p99 latency: one frame at 60 Hz.
constexpr double kLatencyGoalMs = 16;
// GUI processor time a line, from this rate on; below it the views' fixed
// refreshes (a few a second) outweigh what the lines cost, and the figure is
// shown without a goal.
constexpr double kGuiPerLineGoalUs = 16;
constexpr int kGuiPerLineGoalRate = 10000;

// Counts the lines the window takes from the link, on a thread of its own, as
// the parser stage gets them.
class tLineCounter : public xqObject
{
public:
    tLineCounter()
    {
        connect(this, &xqObject::signalMsgToChild, this, [this](int msg, const QVariant&) {
            if (msg == xMsg::Session_DataReceive)
                m_Lines.fetch_add(1, std::memory_order_relaxed);
        });
        handlesMsgs({xMsg::Session_DataReceive});
        moveToThread(&m_Thread);
        m_Thread.start();
    }
    ~tLineCounter() override
    {
        m_Thread.quit();
        m_Thread.wait();
    }
    long long lines() const { return m_Lines.load(std::memory_order_relaxed); }

private:
    std::atomic<long long> m_Lines{0};
    QThread m_Thread;
};
} // namespace

int main(int argc, char** argv)
{
    benchSetUp();
    QApplication app(argc, argv);
    const int seconds = argValue(argc, argv, "--seconds", 20);
    const int rate = argValue(argc, argv, "--rate", 2000);
    const int targets = argValue(argc, argv, "--targets", 5000);
    const bool homeShown = argValue(argc, argv, "--home", 0) != 0;
    const int sortColumn = argValue(argc, argv, "--sort", -1);

    QTemporaryDir dir; // the agent writes its settings here
    QDir::setCurrent(dir.path());
    tQuietBoxes boxes;
    auto window = benchDataloggerWindow(boxes);
    auto* vessels = qobject_cast<qwOtherVessels*>(window->page(xPageRegistry::Page_OtherVessels));
    if (!vessels) {
        std::fprintf(stderr, "no Other Vessels page in the window\n");
        return 1;
    }
    auto* home = qobject_cast<qwHomePage*>(window->page(xPageRegistry::Page_HomePage));
    if (homeShown && !home) {
        std::fprintf(stderr, "no Home page in the window\n");
        return 1;
    }
    window->setCurrentPageIndex(homeShown ? xPageRegistry::Page_HomePage : xPageRegistry::Page_OtherVessels);
    auto* ships = qobject_cast<qwShipList*>(window->commandPanel()->tabWidget()->widget(0));
    if (!ships) {
        std::fprintf(stderr, "no Ship List in the engineering panel\n");
        return 1;
    }
    window->resize(1600, 900);
    window->show();
    if (sortColumn >= 0)
        ships->tableView()->horizontalHeader()->setSortIndicator(sortColumn, Qt::DescendingOrder);

    // Registered before the link opens, so that it counts every line.
    auto counter = std::make_unique<tLineCounter>();
    window->addMessageBox(counter.get());
    auto device = std::make_unique<tDeviceThread>(xSimDevice::K765);
    if (!benchConnectTcp(*window, *device))
        return 1;
    // What the device wrote to the link (its answers included), and what the
    // window took from it.
    const auto linesSent = [&] { return (long long)device->run([](xSimDevice& d) { return d.sentLineCount(); }); };
    const auto linesTaken = [&] { return counter->lines(); };
    long long announced = 0; // announcements
    long long stations = 0;  // stations they named
    QObject::connect(ships, &xqWidget::signalMsgToChild, [&](int msg, const QVariant& var) {
        if (msg != xMsg::Update_AisObjectData)
            return;
        ++announced;
        stations += qAisObjectData::stationsOf(var).size();
    });
    // The count above watches the one id; undeclared, it would turn the Ship
    // List, and the panel above it, into receivers of every message.
    ships->handlesMsgs({xMsg::Update_AisObjectData});
    // The views show what the model holds: as many rows as entries (the own
    // ship has none in a vessel table), nothing announced left to show.
    const auto caughtUp = [&] {
        const int entries = qAisObjectData::entryCount();
        const auto shows = [&](qwVesselList* list) {
            return list->announcedCount() == 0 && list->rowModel()->rowCount() == entries - 1;
        };
        // A list on a page out of sight reads what was heard as it comes into sight.
        return shows(vessels->vesselList()) && (!homeShown || shows(home->vesselList()))
               && ships->tableModel()->rowCount() == entries;
    };

    // --- warm-up: every station listed ------------------------------------
    const auto start = Clock::now();
    device->run([&](xSimDevice& d) { d.startTraffic(targets, rate); });
    // The model keeps MaxTargets stations, the own ship among them, which has
    // no row in a vessel table.
    const int entries = std::min(targets + 1, int(xData_AisDataBase::MaxTargets));
    const int rows = entries - 1;
    const bool filled = waitFor(
        [&] {
            return vessels->vesselList()->rowModel()->rowCount() >= rows
                   && ships->tableModel()->rowCount() >= entries
                   && (!homeShown || home->vesselList()->rowModel()->rowCount() >= rows);
        },
        240000);
    const double warmUp = secondsSince(start);
    std::printf("stations: %d, rate: %d lines/s over loopback TCP, %s shown, Ship List %s\n", targets, rate,
                homeShown ? "Home" : "Other Vessels",
                sortColumn >= 0 ? qPrintable(QStringLiteral("sorted by column %1").arg(sortColumn)) : "unsorted");
    std::printf("warm-up: %s after %.1f s (%lld lines sent, Other Vessels %d rows, Ship List %d rows)\n",
                filled ? "all listed" : "NOT all listed", warmUp, linesSent(),
                vessels->vesselList()->rowModel()->rowCount(), ships->tableModel()->rowCount());

    // --- measured run -----------------------------------------------------
    tLatencyProbe probe;
    probe.delays().reserve(size_t(seconds) * 600);
    const long long linesBefore = linesSent();
    const long long takenBefore = linesTaken();
    const long long announcedBefore = announced;
    const long long stationsBefore = stations;
    const double cpuStart = threadCpuSeconds();
    const auto measured = Clock::now();
    probe.start();
    runFor(seconds * 1000);
    probe.stop();
    const double wall = secondsSince(measured);
    const double cpu = threadCpuSeconds() - cpuStart;
    // What the window took first: a line is written before it is taken, so
    // the device's count read after it is never below it.
    const long long takenAtEnd = linesTaken();
    const long long sentAtEnd = linesSent();
    const long long lines = sentAtEnd - linesBefore;
    const long long taken = takenAtEnd - takenBefore;
    const long long handled = announced - announcedBefore;
    const long long named = stations - stationsBefore;

    // --- the link goes quiet: the window takes the rest, the views catch up -
    device->run([](xSimDevice& d) { d.stopTraffic(); });
    const auto quiet = Clock::now();
    // The traffic stops, but the device may still write: its answers to the
    // window's reading at connection come when they come. What it wrote is
    // read each time, after what the window took.
    long long sentTotal = 0;
    long long takenTotal = 0;
    bool tookMore = false;
    auto behindLast = quiet;
    const bool settled = waitFor(
        [&] {
            const auto now = Clock::now();
            takenTotal = linesTaken();
            sentTotal = linesSent();
            tookMore = tookMore || takenTotal > sentTotal;
            if (takenTotal < sentTotal || !caughtUp())
                behindLast = now;
            // Announcements that come while the link is quiet (the own
            // ship, the device's answers) count only if the views lag them.
            return now - behindLast > std::chrono::seconds(1);
        },
        120000);
    const double catchUp = std::chrono::duration<double, std::milli>(behindLast - quiet).count();
    const bool fellBehind = !settled || catchUp > kCatchUpGoalMs;

    const tStats s = statsOf(probe.delays());
    std::printf("measured: %.1f s, device wrote %lld lines (%.0f/s), window took %lld (%.0f/s), %lld behind at the "
                "end (%.2f s of traffic)\n",
                wall, lines, double(lines) / wall, taken, double(taken) / wall, sentAtEnd - takenAtEnd,
                double(sentAtEnd - takenAtEnd) / rate);
    std::printf("announcements: %lld (%.1f/s) naming %lld stations (%.0f/s)\n", handled, double(handled) / wall,
                named, double(named) / wall);
    std::printf("GUI event-loop latency: p50 %.2f ms, p99 %.2f ms, max %.2f ms (%zu probes; goal: p99 <= %.0f ms)\n",
                s.p50, s.p99, s.max, probe.delays().size(), kLatencyGoalMs);
    const double perLineUs = taken ? cpu * 1e6 / double(taken) : 0.0;
    const bool perLineGoal = rate >= kGuiPerLineGoalRate;
    std::printf("GUI thread busy: %.1f %% (%.1f us CPU per line taken%s)\n", 100.0 * cpu / wall, perLineUs,
                perLineGoal ? qPrintable(QStringLiteral("; goal: <= %1 us").arg(kGuiPerLineGoalUs)) : "");
    std::printf("link quiet: window took %lld of %lld lines; views %s %.0f ms after the link went quiet (goal "
                "%.0f ms); Other Vessels %d rows, Ship List %d rows, %d entries\n",
                takenTotal, sentTotal, settled ? "caught up" : "NOT caught up in 120 s, still behind",
                std::max(0.0, catchUp), kCatchUpGoalMs, vessels->vesselList()->rowModel()->rowCount(),
                ships->tableModel()->rowCount(), qAisObjectData::entryCount());
    // The page out of sight comes into sight: its list shows every entry at once.
    bool homeCaughtUp = true;
    if (home) {
        window->setCurrentPageIndex(xPageRegistry::Page_HomePage);
        const int homeRows = home->vesselList()->rowModel()->rowCount();
        homeCaughtUp = homeRows == qAisObjectData::entryCount() - 1;
        std::printf("Home%s: %d rows\n", homeShown ? "" : ", as it comes into sight", homeRows);
    }

    if (fellBehind)
        std::printf("FELL BEHIND: the window did not keep pace with %d lines/s\n", rate);
    QStringList missed;
    if (fellBehind)
        missed << QStringLiteral("FELL BEHIND, caught up %1 after the link went quiet (goal: %2 ms)")
                      .arg(settled ? QStringLiteral("%1 ms").arg(catchUp, 0, 'f', 0) : QStringLiteral("never"))
                      .arg(kCatchUpGoalMs);
    // A line is taken only after the device wrote it: more taken than
    // written is a line counted or handed on twice.
    if (tookMore || takenAtEnd > sentAtEnd)
        missed << QStringLiteral("the window took more lines than the device wrote");
    if (!homeCaughtUp)
        missed << QStringLiteral("the Home page's list behind the entries as it came into sight");
    if (probe.delays().empty() || taken == 0)
        missed << QStringLiteral("NOT MEASURED: no probe ran or no line was taken");
    if (s.p99 > kLatencyGoalMs)
        missed << QStringLiteral("event-loop p99 over %1 ms").arg(kLatencyGoalMs);
    if (perLineGoal && perLineUs > kGuiPerLineGoalUs)
        missed << QStringLiteral("GUI time over %1 us a line").arg(kGuiPerLineGoalUs);
    if (!missed.isEmpty())
        std::printf("GOAL MISSED: %s\n", qPrintable(missed.join(QStringLiteral("; "))));

    window.reset(); // its engines end their threads before the device goes
    device.reset();
    counter.reset();
    return missed.isEmpty() ? 0 : 2;
}
