// The cost of the page tree on the GUI thread.
//
//   bench_pages [--seconds N] [--rate SENTENCES_PER_S] [--pages N]
//
// The hub broadcasts what the receive road announces for each sentence (the
// received line, the parsed sentence and one typed update, sent from a worker
// thread as the connection page, parser stage and router do) into pages
// built on xqWidget, three levels deep: 4 on the hub, 3 sub-pages each, 2
// below each of those (40 pages by default). Every page handles every
// message as a page does: its handler looks at the id and the payload kind.
//
// Paced run (default 2,000 sentences/s for 5 s): a prober thread posts a
// stamped call to the GUI thread every 2 ms; the delay until it runs is the
// event loop's latency (p50, p99, max; goal p99 <= 10 ms). It also reports the
// GUI thread's CPU time per message and page.
// Saturated run: as many messages as the tree takes; the wall time per
// message and page.
//
// Run it on the offscreen platform, Release build, quiet machine.

#include "core/qMessageCenter.h"
#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "core/xqObject.h"
#include "nmea/xNmea0183.h"
#include "nmea/xNmea0183_ex.h"
#include "widgets/base/xqWidget.h"

#include "benchProbe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<long long> g_Handled{0};

// A page that does what pages do with every message: look at the id, and at
// the payload of the ones it serves.
class tBenchPage : public xqWidget
{
public:
    explicit tBenchPage(int serves) : m_Serves(serves)
    {
        connect(this, &xqWidget::signalMsgToChild, this, &tBenchPage::handleMsg);
    }
    void handleMsg(int msg, const QVariant& var)
    {
        g_Handled.fetch_add(1, std::memory_order_relaxed);
        if (msg != m_Serves)
            return;
        if (var.canConvert<qZarnData>())
            m_Fields += int(var.value<qZarnData>().m_Nmea0183Data.m_Fields.size());
        else
            m_Fields += var.toByteArray().size();
    }

private:
    int m_Serves;
    long long m_Fields = 0;
};

// The three announcements of one sentence, sent from its own thread.
class tProducer : public xqObject
{
public:
    tProducer()
    {
        const std::string line = xNmea0183_ex::appendChecksum("!AIVDM,1,1,,A,15M67FC000G?ufbE`FepT@3n00Sa,0", true);
        m_Line = QByteArray::fromStdString(line);
        xNmea0183 parser;
        parser.processLineData(line);
        m_Parsed = qZarnData::variant(parser.data());
    }
    void sendSentences(int count)
    {
        for (int i = 0; i < count; ++i) {
            emitMsgToParent(xMsg::Session_DataReceive, m_Line);
            emitMsgToParent(xMsg::Update_Nmea0183Data, m_Parsed);
            emitMsgToParent(xMsg::Update_RxAisMsgLog, QVariant());
        }
    }

private:
    QByteArray m_Line;
    QVariant m_Parsed;
};

// Builds 4 x 3 x 2 pages (scaled to about `count`) below the hub.
std::vector<std::unique_ptr<tBenchPage>> buildTree(qMessageCenter& hub, int count)
{
    const int serves[] = {xMsg::Session_DataReceive, xMsg::Update_Nmea0183Data, xMsg::Update_RxAisMsgLog,
                          xMsg::Update_GnssData};
    std::vector<std::unique_ptr<tBenchPage>> pages;
    const int top = std::max(1, count / 10);
    for (int t = 0; t < top; ++t) {
        pages.push_back(std::make_unique<tBenchPage>(serves[pages.size() % 4]));
        tBenchPage* topPage = pages.back().get();
        hub.addComponent(topPage);
        for (int c = 0; c < 3; ++c) {
            pages.push_back(std::make_unique<tBenchPage>(serves[pages.size() % 4]));
            tBenchPage* child = pages.back().get();
            topPage->addChildWidget(child);
            for (int g = 0; g < 2; ++g) {
                pages.push_back(std::make_unique<tBenchPage>(serves[pages.size() % 4]));
                child->addChildWidget(pages.back().get());
            }
        }
    }
    return pages;
}

} // namespace

int main(int argc, char** argv)
{
    benchSetUp();
    QApplication app(argc, argv);
    const int seconds = argValue(argc, argv, "--seconds", 5);
    const int rate = argValue(argc, argv, "--rate", 2000);
    const int wanted = argValue(argc, argv, "--pages", 40);

    qMessageCenter hub;
    auto pages = buildTree(hub, wanted);
    const int pageCount = int(pages.size());

    QThread producerThread;
    tProducer producer;
    hub.addComponent(&producer);
    producer.moveToThread(&producerThread);
    producerThread.start();

    // --- paced run --------------------------------------------------------
    tLatencyProbe probe;
    probe.delays().reserve(size_t(seconds) * 600);
    QThread pacerThread;
    QTimer pacer;
    pacer.setTimerType(Qt::PreciseTimer);
    pacer.setInterval(10);
    pacer.moveToThread(&pacerThread);
    long long sentSentences = 0;
    const auto pacedStart = Clock::now();
    // Runs on the pacer's thread, which is the only one to touch sentSentences
    // until the pacer is stopped.
    QObject::connect(&pacer, &QTimer::timeout, &pacer, [&] {
        // Catch up with the clock, in 10 ms bursts as lines arrive.
        const double elapsed = std::chrono::duration<double>(Clock::now() - pacedStart).count();
        const long long due = (long long)(elapsed * rate);
        if (due > sentSentences) {
            producer.sendSentences(int(due - sentSentences));
            sentSentences = due;
        }
    });
    QObject::connect(&pacerThread, &QThread::started, &pacer, qOverload<>(&QTimer::start));

    g_Handled = 0;
    const double cpuStart = threadCpuSeconds();
    probe.start();
    pacerThread.start();
    QTimer::singleShot(seconds * 1000, &app, [&] {
        QMetaObject::invokeMethod(&pacer, "stop", Qt::BlockingQueuedConnection);
        probe.stop();
        app.quit();
    });
    app.exec();
    // What is still queued is part of the run.
    const long long pacedMessages = sentSentences * 3;
    while (g_Handled.load() < pacedMessages * pageCount)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const double cpuPaced = threadCpuSeconds() - cpuStart;
    const double wallPaced = std::chrono::duration<double>(Clock::now() - pacedStart).count();
    pacerThread.quit();
    pacerThread.wait();

    const std::vector<double>& delays = probe.delays();
    const tStats latency = statsOf(delays);
    std::printf("pages: %d (three levels), rate: %d sentences/s (3 messages each), %d s\n", pageCount, rate,
                seconds);
    std::printf("paced: %lld sentences, %lld messages, %lld page deliveries in %.2f s\n", sentSentences,
                pacedMessages, pacedMessages * pageCount, wallPaced);
    std::printf("GUI event-loop latency: p50 %.2f ms, p99 %.2f ms, max %.2f ms (%zu probes; goal p99 <= 10 ms)\n",
                latency.p50, latency.p99, latency.max, delays.size());
    std::printf("GUI thread CPU: %.1f %% busy, %.0f ns per message and page\n", 100.0 * cpuPaced / wallPaced,
                pacedMessages ? 1e9 * cpuPaced / double(pacedMessages * pageCount) : 0.0);

    // --- saturated run ------------------------------------------------------
    const int burstSentences = 50000;
    g_Handled = 0;
    const auto satStart = Clock::now();
    const double satCpuStart = threadCpuSeconds();
    QMetaObject::invokeMethod(&producer, [&producer] { producer.sendSentences(burstSentences); },
                              Qt::QueuedConnection);
    const long long satMessages = 3LL * burstSentences;
    while (g_Handled.load() < satMessages * pageCount)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const double satWall = std::chrono::duration<double>(Clock::now() - satStart).count();
    const double satCpu = threadCpuSeconds() - satCpuStart;
    std::printf("saturated: %lld messages in %.2f s: %.0f messages/s through %d pages, %.0f ns wall and %.0f ns "
                "GUI CPU per message and page\n",
                satMessages, satWall, double(satMessages) / satWall, pageCount,
                1e9 * satWall / double(satMessages * pageCount), 1e9 * satCpu / double(satMessages * pageCount));

    producerThread.quit();
    producerThread.wait();
    if (latency.p99 > 10.0) {
        std::printf("GOAL MISSED: event-loop latency p99 over 10 ms\n");
        return 2;
    }
    return 0;
}
