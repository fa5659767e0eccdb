#pragma once
// The whole-road fixture: the request and receive road of the running program,
// headless, with a simulated device at the far end of a real link. Every page
// test that talks to the device uses it.
//
//   hub            xBusRegistrar (plays the main window: owns qMessageCenter,
//                  handles every message first and records it as "MainWindow")
//   agent          qZarnAgent, registered first, with short intervals
//   answerer       xTxAnswerer: until connectDevice(), every item sent gets
//                  its outcome at once (written, unless answerer() is told
//                  otherwise), as a link that writes everything would, and an
//                  import's end passes as through an empty receive road
//   after connectDevice():
//   engine         qSessionEngine on its own thread
//   link           xSessionLink (stands in for the connection page)
//   parser stage   qNmea0183Module
//   router         qDataRouter
//   device         xSimDevice over a socat pty pair or loopback TCP
//
// A page goes on the hub with addPage(), as the main window registers pages;
// what it sends reaches the device through router, link and engine, and what
// the device answers comes back announced on the bus.
//
//   xWholeRoad road;
//   auto* page = new qwMyPage;                   // an xqWidget
//   QVERIFY(road.addPage(page));
//   QVERIFY(road.connectDevice(xSimDevice::K765, xSimDevice::LinkPty));
//   page->sendCommand("$AIAIQ,VER", 1);
//   QTRY_VERIFY(!road.seen(xMsg::Update_DeviceInfo).isEmpty());
//   road.device()->received() / receivedTimes() / parameter(...)
//
// The fixture connects on the test thread; the device answers while that
// thread runs its event loop (QTRY_*, QTest::qWait). The destructor first
// ends an open link as the user does (the program forgets what the unit
// reported, as it does for the next unit), then takes the road down in a
// safe order: the threads end first, the engine closing its end of the link,
// the device last. Pages added with addPage() stay the
// caller's; delete them before the fixture or give them to it (adoptPage).

#include "core/qZarnAgent.h"
#include "core/xMsg.h"
#include "support/xBusRegistrar.h"
#include "support/xMsgJournal.h"
#include "support/xSimDevice.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

class qDataRouter;
class xTxAnswerer;
class qNmea0183Module;
class qSessionEngine;
class xSessionLink;

class xWholeRoad
{
public:
    // Short enough for a test, far enough apart that the order of events is sure.
    // A read's missing answers are not waited for: a check settles on every
    // answer the device gives before it goes on.
    static constexpr qZarnAgent::xIntervals FastIntervals{100, 150, 50, 5, 0, 0};
    static constexpr const char* kMain = xBusRegistrar::kName;

    explicit xWholeRoad(const qZarnAgent::xIntervals& intervals = FastIntervals);
    ~xWholeRoad();
    xWholeRoad(const xWholeRoad&) = delete;
    xWholeRoad& operator=(const xWholeRoad&) = delete;

    // Registers a bus component (a page) on the hub; false for anything else.
    bool addPage(QObject* page);
    // The same, and the fixture deletes the page before it takes the road down.
    bool adoptPage(QObject* page);
    // Builds the rest of the road, starts the device and opens the link; true
    // once the agent saw Session_Connected and the device has its host.
    // `prepare` sets the device up before the host connects (what it holds
    // and reports from the start).
    bool connectDevice(xSimDevice::Product product, xSimDevice::Link link, int timeoutMs = 10000,
                       const std::function<void(xSimDevice&)>& prepare = {});
    // The user ends the link and connects another device (of `product`,
    // prepared by `prepare`) over the same road: the link's end passes the
    // receive road, so pages and stores start afresh as after any link, and
    // what the main window handled is forgotten. Threads and pages stay, so a
    // check over many devices pays for them once. True once the new link is
    // up as after connectDevice(); connectDevice() itself when no link was
    // ever opened.
    bool reconnectDevice(xSimDevice::Product product, xSimDevice::Link link, int timeoutMs = 10000,
                         const std::function<void(xSimDevice&)>& prepare = {});

    // --- what the main window handled, in order -----------------------------
    QVector<xMsgEntry> seen(int msg) const;
    // seen(msg).size(), without the copies.
    int seenCount(int msg) const;
    // The payloads of one id as texts.
    QStringList texts(int msg) const;
    // The lines pages and agent sent (Send_NMEA0183_Data).
    QStringList sentLines() const { return texts(xMsg::Send_NMEA0183_Data); }
    // The first values of Update_ProgressBar ({0,0,0} gives 0, {-1,0,0} -1;
    // any other payload 99, so a comparison fails).
    QList<int> progressBarFirsts() const;
    bool waitForText(int msg, const QString& text, int timeoutMs = 5000) const;
    // Lines the link wrote that the device has not read yet: the pty pair's
    // relay is a process of its own, which a loaded machine holds back, so
    // "written" is not "at the device". Counts from the device's link
    // (connectDevice, reconnectDevice) on, unless the journal is cleared.
    bool inFlight() const;
    // Runs the receive road dry: what the link delivered to the hub so far
    // has passed the parser stage and the router, and what they announced
    // has reached the pages. Blocks the GUI thread while a stage catches up.
    void drain();

    // --- driving the bus ------------------------------------------------------
    void send(int msg, const QVariant& var = QVariant()) { m_Bus->send(msg, var); }
    // Sends msg (with var) the moment the hub carries the count-th `after`.
    void sendOn(int after, int count, int msg, const QVariant& var = QVariant());

    xMsgJournal& journal() { return *m_Journal; }
    xBusRegistrar& bus() { return *m_Bus; }
    // Null once connectDevice() put the real link in its place.
    xTxAnswerer* answerer() const { return m_Answerer.get(); }
    qZarnAgent& agent() { return *m_Agent; }
    // Null before connectDevice().
    xSimDevice* device() const { return m_Device.get(); }
    qSessionEngine* engine() const { return m_Engine.get(); }
    // Null before connectDevice().
    qDataRouter* router() const { return m_Router.get(); }

private:
    // A new simulated device, prepared and listening on its link.
    bool startDevice(xSimDevice::Product product, xSimDevice::Link link,
                     const std::function<void(xSimDevice&)>& prepare);
    // The device on the engine, the link opened, until both ends are up.
    bool openToDevice(int timeoutMs);

    int m_OutcomesBeforeLink = 0; // the answerer's, before connectDevice()
    // inFlight()'s tally of the written lines so far: the waits ask it every
    // few milliseconds, and it reads only the entries since the last time.
    struct WrittenTally
    {
        int generation = -1;
        int outcomesBefore = -1;
        int scanned = 0;
        int outcomes = 0;
        int lines = 0;
    };
    mutable WrittenTally m_Written;

    std::unique_ptr<xMsgJournal> m_Journal;
    std::unique_ptr<xBusRegistrar> m_Bus;
    std::unique_ptr<qZarnAgent> m_Agent;
    std::unique_ptr<xTxAnswerer> m_Answerer;
    std::unique_ptr<xSimDevice> m_Device;
    std::unique_ptr<qSessionEngine> m_Engine;
    std::unique_ptr<xSessionLink> m_Link;
    std::unique_ptr<qNmea0183Module> m_Parser;
    std::unique_ptr<qDataRouter> m_Router;
    std::vector<std::unique_ptr<QObject>> m_Pages;
};
