// A link's life under its supervisor, without widgets: the session engine,
// the parser stage and the data router on their own threads, simulated units
// on loopback TCP, and a small stand-in for the connection bar that hands the
// supervisor what the bus tells.
#include "core/qDataRouter.h"
#include "core/qLinkSupervisor.h"
#include "core/qNmea0183Module.h"
#include "core/qSessionEngine.h"
#include "core/xMsg.h"
#include "core/xStopBeforeEnd.h"
#include "core/xZarnAppConfig.h"
#include "core/xqObject.h"
#include "core/xqThread.h"
#include "core/xqTsan.h"
#include "support/xBusRegistrar.h"
#include "support/xMsgJournal.h"
#include "support/xSimDevice.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHostAddress>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {
constexpr int kWaitMs = 20000;
// How long an open waits quietly for an end before it says so: at once, or
// never within a test.
constexpr int kSayAtOnceMs = 1;
constexpr int kSayNeverMs = 3600 * 1000;
using C = xZarnAppConfig;
} // namespace

// Plays the connection bar's part on the bus: it hands the supervisor the
// messages the bar hands it, and opens where the test points it (a serial
// port when m_Pty names one, else a unit on loopback TCP).
class tBar : public xqObject
{
    Q_OBJECT
public:
    tBar(qSessionEngine* engine, int endNoticeMs) : m_Sup(engine, endNoticeMs, 50, this)
    {
        setObjectName(QStringLiteral("qwSessionConnection"));
        m_Sup.setPost([this](int msg, const QVariant& var) {
            m_Posted << msg;
            emitMsgToParent(msg, var);
        });
        m_Sup.setApplySettings([this, engine] {
            if (!m_Pty.isEmpty()) {
                engine->setType(qSessionEngine::SESSION_TYPE_SERIAL);
                engine->m_PortName = m_Pty;
                engine->m_BaudRate = 115200;
                m_PortName = m_Pty;
            } else {
                engine->setType(qSessionEngine::SESSION_TYPE_TCP_CLIENT);
                engine->setRemoteIp(QHostAddress(QHostAddress::LocalHost).toString());
                engine->setRemotePort(m_Port);
            }
            m_OpenedTo = m_Port;
            m_OpeningTarget = target();
        });
        m_Sup.setTarget([this] { return target(); });
        m_Sup.setReplacesOpenLink([this] { return m_Pty.isEmpty(); });
        // As the bar: the lost port chosen again once it is listed again.
        m_Sup.setTargetPresent([this] {
            if (m_Pty.isEmpty())
                return true;
            if (!QFileInfo::exists(m_PortName))
                return false;
            m_Pty = m_PortName;
            return true;
        });
        connect(&m_Sup, &qLinkSupervisor::opened, this, [this] {
            m_Opens << m_OpenedTo;
            m_Targets << m_OpeningTarget;
        });
        connect(engine, &qSessionEngine::updateSerialPortError, this, [this, engine](QSerialPort::SerialPortError e) {
            xqTsan::acquire(engine); // what the engine handed over with the signal
            if (e == QSerialPort::ResourceError)
                m_Sup.lose(m_AutoReconnect);
        });
        connect(this, &xqObject::signalMsgToChild, this, [this](int msg, const QVariant&) {
            m_Heard << msg;
            switch (msg) {
            case xMsg::Session_Connect: m_Sup.open(); break;
            case xMsg::Session_Diconnect: m_Sup.close(); break;
            case xMsg::Session_Diconnect_Manually: m_Sup.closeByUser(); break;
            case xMsg::Session_Disconnected: m_Sup.endCameBack(); break;
            default: break;
            }
        });
    }
    QString target() const { return m_Pty.isEmpty() ? QString::number(m_Port) : m_Pty; }

    qLinkSupervisor m_Sup;
    quint16 m_Port = 0;
    QString m_Pty;
    QString m_PortName; // the serial port opened last
    bool m_AutoReconnect = false;
    quint16 m_OpenedTo = 0;
    QString m_OpeningTarget;
    QVector<int> m_Posted;    // what the supervisor put on the bus
    QVector<int> m_Heard;     // what the bus handed the bar
    QVector<quint16> m_Opens; // the units' ports, as each link opened
    QStringList m_Targets;    // where each link opened
};

// The road as the window assembles it, with the bar's stand-in.
struct tRoad
{
    explicit tRoad(int endNoticeMs = kSayAtOnceMs) : bar(std::make_unique<tBar>(engine.get(), endNoticeMs))
    {
        for (QObject* component : {static_cast<QObject*>(engine.get()), static_cast<QObject*>(bar.get()),
                                   static_cast<QObject*>(stage.get()), static_cast<QObject*>(router.get())})
            bus.addMessageBox(component);
    }
    ~tRoad()
    {
        letGo();
        router.reset();
        stage.reset();
        engine.reset(); // closes its end of the link
        bar.reset();
        C::setSessionConnected(false); // a link left open ended with the engine
    }
    // Keeps the router busy until letGo(): an end put on the road now
    // reaches no store until then.
    void hold()
    {
        held = true;
        xqThread::runLater(router.get(), [gate = gate] { gate->acquire(); });
    }
    void letGo()
    {
        if (held)
            gate->release();
        held = false;
    }
    int seen(int msg) const { return journal.countOf(QString::fromLatin1(xBusRegistrar::kName), msg); }
    bool openTo(xSimDevice& unit)
    {
        const int opens = bar->m_Opens.size();
        bar->m_Port = unit.tcpPort();
        bar->m_Sup.open();
        return QTest::qWaitFor([&] { return bar->m_Opens.size() > opens && unit.isHostConnected(); }, kWaitMs);
    }
    bool openToPort(const xSimDevice& unit)
    {
        const int opens = bar->m_Opens.size();
        bar->m_Pty = unit.hostPortName();
        bar->m_Sup.open();
        return QTest::qWaitFor([&] { return bar->m_Opens.size() > opens; }, kWaitMs);
    }

    xMsgJournal journal;
    xBusRegistrar bus{&journal};
    std::unique_ptr<qSessionEngine> engine = std::make_unique<qSessionEngine>();
    std::unique_ptr<tBar> bar;
    std::unique_ptr<qNmea0183Module> stage = std::make_unique<qNmea0183Module>();
    std::unique_ptr<qDataRouter> router = std::make_unique<qDataRouter>();
    std::shared_ptr<QSemaphore> gate = std::make_shared<QSemaphore>();
    bool held = false;
};

// A stop before an end that answers as told and remembers what it was asked.
class tStopRule : public xStopBeforeEnd
{
public:
    Result request(Way way, std::function<void()> go) override
    {
        m_Ways << way;
        if (m_WhileAsked)
            m_WhileAsked(); // the question shows: events go on
        m_ConnectedWhenAsked = C::isSessionConnected();
        if (m_Answer != Stay && m_BeforeEnd)
            m_BeforeEnd(m_Answer == Waiting);
        if (m_Answer == Waiting)
            m_Go = std::move(go);
        return m_Answer;
    }
    bool isWaiting() const override { return bool(m_Go); }
    void followOutcome(const xTxOutcome&) override {}
    void setBeforeEnd(std::function<void(bool)> beforeEnd) override { m_BeforeEnd = std::move(beforeEnd); }

    Result m_Answer = GoNow;
    QVector<Way> m_Ways;
    bool m_ConnectedWhenAsked = false;
    std::function<void()> m_Go;
    std::function<void(bool)> m_BeforeEnd;
    std::function<void()> m_WhileAsked;
};

class tst_qLinkSupervisor : public QObject
{
    Q_OBJECT
private slots:
    void nextOpenWaitsForTheEnd_data();
    void nextOpenWaitsForTheEnd();
    void cancelledWaitOpensNothing();
    void stopConsultedBeforeTheEnd_data();
    void stopConsultedBeforeTheEnd();
    void repeatedConnectOpensOnce_data();
    void repeatedConnectOpensOnce();
    void anotherPortReplacesTheLink_data();
    void anotherPortReplacesTheLink();
    void userEndAfterTheLossEndsNothing_data();
    void userEndAfterTheLossEndsNothing();
    void reconnectionRestoresOnlyItsLink_data();
    void reconnectionRestoresOnlyItsLink();
};

enum tEnd { EndLost, EndByUser };
enum tNext { NextOpen, NextReconnect };

void tst_qLinkSupervisor::nextOpenWaitsForTheEnd_data()
{
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("next");
    QTest::addColumn<bool>("held");     // the end kept from the stores until the next open waits
    QTest::addColumn<bool>("saysWait"); // the supervisor says it waits before the end comes
    // B asked for once the engine closed A's link, before the supervisor heard of it
    QTest::addColumn<bool>("unheard");
    QTest::newRow("lost, end held, open B") << int(EndLost) << int(NextOpen) << true << false << false;
    QTest::newRow("lost, end held, reconnect to B") << int(EndLost) << int(NextReconnect) << true << false << false;
    QTest::newRow("user's end held, open B") << int(EndByUser) << int(NextOpen) << true << false << false;
    QTest::newRow("lost, end arrives after the wait was said")
        << int(EndLost) << int(NextOpen) << true << true << false;
    QTest::newRow("end back before the open") << int(EndLost) << int(NextOpen) << false << false << false;
    QTest::newRow("lost, open B before the end is reported") << int(EndLost) << int(NextOpen) << true << false << true;
}

// Unit A's link ends; the link to unit B opens only once A's end has reached
// every store, so nothing A reported stands for B.
void tst_qLinkSupervisor::nextOpenWaitsForTheEnd()
{
    QFETCH(int, end);
    QFETCH(int, next);
    QFETCH(bool, held);
    QFETCH(bool, saysWait);
    QFETCH(bool, unheard);

    xSimDevice unitA(xSimDevice::K765);
    xSimDevice unitB(xSimDevice::T573);
    QVERIFY2(unitA.start(xSimDevice::LinkTcp), qPrintable(unitA.errorString()));
    QVERIFY2(unitB.start(xSimDevice::LinkTcp), qPrintable(unitB.errorString()));
    tRoad road(saysWait ? kSayAtOnceMs : kSayNeverMs);
    qLinkSupervisor& sup = road.bar->m_Sup;
    QVERIFY(road.openTo(unitA));
    const int linkA = sup.link();
    QVERIFY(C::isSessionConnected() && linkA == C::sessionLink());

    // How many ends had reached the stores as B's link opened.
    int endsAtOpen = -1;
    QObject::connect(&sup, &qLinkSupervisor::opened, &sup, [&] { endsAtOpen = road.seen(xMsg::Session_Disconnected); });
    if (held)
        road.hold();
    if (end == EndLost)
        unitA.dropLink();
    else
        sup.endByUser();
    if (unheard) {
        // No events here meanwhile: the engine's report of the end waits in
        // this thread's queue.
        QDeadlineTimer deadline(kWaitMs);
        while (road.engine->isOpen() && !deadline.hasExpired())
            QThread::yieldCurrentThread();
        QVERIFY(!road.engine->isOpen());
        QVERIFY(C::isSessionConnected() && sup.endsOnRoad() == 0);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected() && sup.endsOnRoad() == (held ? 1 : 0), kWaitMs);
        QCOMPARE(sup.wasLinkLost(), end == EndLost);
    }

    road.bar->m_Port = unitB.tcpPort();
    if (next == NextReconnect)
        sup.reconnect(); // through the bus, as the reconnection tries
    else
        sup.open();
    if (held) {
        QTRY_VERIFY_WITH_TIMEOUT(sup.isOpenWaiting(), kWaitMs); // a reconnection opens over the bus
        QTRY_COMPARE_WITH_TIMEOUT(sup.endsOnRoad(), 1, kWaitMs);
        if (saysWait)
            QTRY_VERIFY_WITH_TIMEOUT(sup.isWaitingForEnd(), kWaitMs);
        QVERIFY(!sup.isOpening() && !C::isSessionConnected() && road.bar->m_Opens.size() == 1);
        QCOMPARE(sup.isWaitingForEnd(), saysWait);
        road.letGo();
    }
    QTRY_VERIFY_WITH_TIMEOUT(road.bar->m_Opens.size() == 2 && unitB.isHostConnected(), kWaitMs);
    QCOMPARE(road.bar->m_Opens.last(), unitB.tcpPort());
    QCOMPARE(endsAtOpen, 1); // A's end came first
    QCOMPARE(sup.endsOnRoad(), 0);
    QVERIFY(!sup.isWaitingForEnd());
    QVERIFY(!sup.wasLinkLost());
    QVERIFY(C::isSessionConnected() && sup.link() == C::sessionLink() && sup.link() != linkA);
}

// The user cancels the waiting open: the end still passes, and no link opens.
void tst_qLinkSupervisor::cancelledWaitOpensNothing()
{
    xSimDevice unitA(xSimDevice::K765);
    xSimDevice unitB(xSimDevice::K765);
    QVERIFY2(unitA.start(xSimDevice::LinkTcp), qPrintable(unitA.errorString()));
    QVERIFY2(unitB.start(xSimDevice::LinkTcp), qPrintable(unitB.errorString()));
    tRoad road;
    qLinkSupervisor& sup = road.bar->m_Sup;
    QSignalSpy said(&sup, &qLinkSupervisor::waitingForEndChanged);
    QVERIFY(road.openTo(unitA));
    road.hold();
    unitA.dropLink();
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected() && sup.endsOnRoad() == 1, kWaitMs);
    road.bar->m_Port = unitB.tcpPort();
    sup.open();
    QTRY_VERIFY_WITH_TIMEOUT(sup.isWaitingForEnd(), kWaitMs);
    sup.cancelWait();
    QVERIFY(!sup.isWaitingForEnd() && !sup.isOpenWaiting());
    QCOMPARE(said.size(), 2);
    QCOMPARE(said.last().at(0).toBool(), false);
    road.letGo();
    QTRY_COMPARE_WITH_TIMEOUT(sup.endsOnRoad(), 0, kWaitMs);
    // A waiting open would have gone out as the end came back.
    QVERIFY(!sup.isOpening());
    QCOMPARE(road.bar->m_Opens.size(), 1);
    QVERIFY(!C::isSessionConnected() && !unitB.isHostConnected());
}

void tst_qLinkSupervisor::stopConsultedBeforeTheEnd_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("nothing to stop: ends at once") << int(xStopBeforeEnd::GoNow);
    QTest::newRow("stop on its way: ends behind it") << int(xStopBeforeEnd::Waiting);
    QTest::newRow("the user stays: no end") << int(xStopBeforeEnd::Stay);
}

// The user's Disconnect asks the stop before an end while the link is still
// up, and the link ends as its answer says.
void tst_qLinkSupervisor::stopConsultedBeforeTheEnd()
{
    QFETCH(int, answer);
    xSimDevice unit(xSimDevice::K765);
    QVERIFY2(unit.start(xSimDevice::LinkTcp), qPrintable(unit.errorString()));
    tStopRule rule;
    tRoad road;
    qLinkSupervisor& sup = road.bar->m_Sup;
    rule.m_Answer = xStopBeforeEnd::Result(answer);
    sup.setStopRule(&rule);
    int toolsStopped = 0;
    sup.setBeforeEnd([&](bool) { ++toolsStopped; });
    QVERIFY(road.openTo(unit));
    road.bar->m_Posted.clear();

    sup.endByUser();
    QCOMPARE(rule.m_Ways, QVector<xStopBeforeEnd::Way>{xStopBeforeEnd::Disconnect});
    QVERIFY(rule.m_ConnectedWhenAsked);
    QCOMPARE(toolsStopped, answer == xStopBeforeEnd::Stay ? 0 : 1);
    QCOMPARE(sup.isEndingCurrentLink(), answer != xStopBeforeEnd::Stay);
    if (answer == xStopBeforeEnd::GoNow) {
        QCOMPARE(road.bar->m_Posted, QVector<int>{xMsg::Session_Diconnect_Manually});
    } else {
        QVERIFY(road.bar->m_Posted.isEmpty());
        QVERIFY(C::isSessionConnected());
        if (answer == xStopBeforeEnd::Stay)
            return;
        const std::function<void()> go = std::move(rule.m_Go);
        rule.m_Go = nullptr;
        go();
        QCOMPARE(road.bar->m_Posted, QVector<int>{xMsg::Session_Diconnect_Manually});
    }
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected() && sup.endsOnRoad() == 0 && !unit.isHostConnected(), kWaitMs);
    QVERIFY(!sup.wasLinkLost());
}

void tst_qLinkSupervisor::repeatedConnectOpensOnce_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("retarget"); // the last click after the user chose another unit
    QTest::addColumn<bool>("onceUp");   // the clicks after the first arrive once the link is up
    QTest::addColumn<int>("link");
    QTest::newRow("Connect twice") << 2 << false << false << int(xSimDevice::LinkTcp);
    QTest::newRow("Connect three times") << 3 << false << false << int(xSimDevice::LinkTcp);
    QTest::newRow("Connect, another unit, Connect") << 2 << true << false << int(xSimDevice::LinkTcp);
    QTest::newRow("Connect again once up, network") << 2 << false << true << int(xSimDevice::LinkTcp);
    QTest::newRow("Connect again once up, serial") << 2 << false << true << int(xSimDevice::LinkPty);
}

// Connect clicked again while its open is on its way, or arriving once the
// link is up, asks for the same link: it opens once, and the unit sees one
// connection that stays. Another unit chosen meanwhile is the link that opens.
void tst_qLinkSupervisor::repeatedConnectOpensOnce()
{
    QFETCH(int, clicks);
    QFETCH(bool, retarget);
    QFETCH(bool, onceUp);
    QFETCH(int, link);
    const bool serial = link == xSimDevice::LinkPty;
    xSimDevice unitA(xSimDevice::K765);
    xSimDevice unitB(xSimDevice::T573);
    QVERIFY2(unitA.start(xSimDevice::Link(link)), qPrintable(unitA.errorString()));
    QVERIFY2(unitB.start(xSimDevice::LinkTcp), qPrintable(unitB.errorString()));
    tRoad road;
    qLinkSupervisor& sup = road.bar->m_Sup;
    QSignalSpy opened(&sup, &qLinkSupervisor::opened);
    QSignalSpy ended(&sup, &qLinkSupervisor::ended);
    if (serial)
        road.bar->m_Pty = unitA.hostPortName();
    else
        road.bar->m_Port = unitA.tcpPort();
    for (int i = 0; i < clicks; ++i) {
        if (retarget && i == clicks - 1)
            road.bar->m_Port = unitB.tcpPort();
        if (onceUp && i == 1)
            QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, kWaitMs);
        sup.open();
    }
    xSimDevice& unit = retarget ? unitB : unitA;
    QTRY_VERIFY_WITH_TIMEOUT(!sup.isOpening() && !sup.isClosing() && !sup.isOpenWaiting() && sup.endsOnRoad() == 0
                                 && (serial || unit.isHostConnected()),
                             kWaitMs);
    if (serial)
        QCOMPARE(road.bar->m_Targets.last(), unit.hostPortName());
    else
        QCOMPARE(road.bar->m_Opens.last(), unit.tcpPort());
    QCOMPARE(opened.size(), retarget ? 2 : 1);
    QCOMPARE(ended.size(), retarget ? 1 : 0);
    QVERIFY(C::isSessionConnected() && sup.link() == C::sessionLink());
}

void tst_qLinkSupervisor::anotherPortReplacesTheLink_data()
{
    QTest::addColumn<int>("linkA");
    QTest::newRow("serial port, then another") << int(xSimDevice::LinkPty);
    QTest::newRow("network, then a serial port") << int(xSimDevice::LinkTcp);
}

// Connect to another serial port while a link is up: the link up ends, its
// end reaches the stores, and only then does the port asked for open; what
// the unit there sends is what the link carries.
void tst_qLinkSupervisor::anotherPortReplacesTheLink()
{
    QFETCH(int, linkA);
    xSimDevice unitA(xSimDevice::K765);
    xSimDevice unitB(xSimDevice::T573);
    QVERIFY2(unitA.start(xSimDevice::Link(linkA)), qPrintable(unitA.errorString()));
    QVERIFY2(unitB.start(xSimDevice::LinkPty), qPrintable(unitB.errorString()));
    tRoad road;
    qLinkSupervisor& sup = road.bar->m_Sup;
    if (linkA == xSimDevice::LinkPty)
        QVERIFY(road.openToPort(unitA));
    else
        QVERIFY(road.openTo(unitA));
    const int linkNoA = sup.link();
    QSignalSpy ended(&sup, &qLinkSupervisor::ended);
    int endsAtOpen = -1;
    QObject::connect(&sup, &qLinkSupervisor::opened, &sup, [&] { endsAtOpen = road.seen(xMsg::Session_Disconnected); });

    QVERIFY(road.openToPort(unitB));
    QCOMPARE(ended.size(), 1);
    QCOMPARE(endsAtOpen, 1); // A's end came first
    QCOMPARE(road.bar->m_Targets.last(), unitB.hostPortName());
    QVERIFY(C::isSessionConnected() && sup.link() == C::sessionLink() && sup.link() != linkNoA);
    QTRY_VERIFY_WITH_TIMEOUT(linkA == xSimDevice::LinkPty || !unitA.isHostConnected(), kWaitMs);
    // B's line comes in on the link up.
    const QByteArray line = "$AIVER,B";
    unitB.sendRaw(line + "\r\n");
    const auto heard = [&] {
        for (const xMsgEntry& e : road.journal.entriesOf(QString::fromLatin1(xBusRegistrar::kName)))
            if (e.msg == xMsg::Session_DataReceive && e.var.toString().contains(QLatin1String(line)))
                return true;
        return false;
    };
    QVERIFY(QTest::qWaitFor(heard, kWaitMs));
}

void tst_qLinkSupervisor::userEndAfterTheLossEndsNothing_data()
{
    QTest::addColumn<bool>("openB"); // the user opened unit B before the stop's outcome came
    QTest::newRow("unit A pulled while the user answers") << false;
    QTest::newRow("unit A pulled, unit B opened before the stop's outcome") << true;
}

// The user's Disconnect of unit A waits for the stop; unit A is pulled
// meanwhile. The end that follows the stop belongs to A's link, which has
// ended already: it ends no link again, and never unit B's.
void tst_qLinkSupervisor::userEndAfterTheLossEndsNothing()
{
    QFETCH(bool, openB);
    xSimDevice unitA(xSimDevice::K765);
    xSimDevice unitB(xSimDevice::T573);
    QVERIFY2(unitA.start(xSimDevice::LinkTcp), qPrintable(unitA.errorString()));
    QVERIFY2(unitB.start(xSimDevice::LinkTcp), qPrintable(unitB.errorString()));
    tStopRule rule;
    rule.m_Answer = xStopBeforeEnd::Waiting;
    tRoad road;
    qLinkSupervisor& sup = road.bar->m_Sup;
    sup.setStopRule(&rule);
    QVERIFY(road.openTo(unitA));
    QSignalSpy ended(&sup, &qLinkSupervisor::ended);

    sup.endByUser();
    QVERIFY(rule.isWaiting());
    unitA.dropLink();
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected() && sup.endsOnRoad() == 0, kWaitMs);
    if (openB)
        QVERIFY(road.openTo(unitB));
    const int link = C::sessionLink();
    road.bar->m_Posted.clear();

    const std::function<void()> go = std::move(rule.m_Go);
    rule.m_Go = nullptr;
    go();
    // Behind whatever the end put on the bus: once the bar heard this, what
    // it asked for is under way.
    road.bus.send(xMsg::Update_Language);
    QTRY_VERIFY_WITH_TIMEOUT(
        road.bar->m_Heard.contains(xMsg::Update_Language) && !sup.isClosing() && sup.endsOnRoad() == 0, kWaitMs);
    QVERIFY(!road.bar->m_Posted.contains(xMsg::Session_Close));
    QCOMPARE(ended.size(), 1);
    QCOMPARE(C::isSessionConnected(), openB);
    QCOMPARE(unitB.isHostConnected(), openB);
    QCOMPARE(C::sessionLink(), link);
}

enum tMeanwhile {
    TryBeforeClose,
    TryWhileEndHeld,
    UserEndedFirst,
    UserEndsAfterLoss,
    UserEndsBeforeLoss,
    LossWhileAsked,
    OtherUnitAsked,
    BarTurnedAway
};

void tst_qLinkSupervisor::reconnectionRestoresOnlyItsLink_data()
{
    QTest::addColumn<int>("meanwhile");
    QTest::addColumn<bool>("reopens"); // the lost port opens again
    QTest::newRow("a try before the lost port's close is in") << int(TryBeforeClose) << true;
    QTest::newRow("a try while the end is held on the road") << int(TryWhileEndHeld) << true;
    QTest::newRow("the user's Disconnect, then the port's error") << int(UserEndedFirst) << false;
    QTest::newRow("the port lost, then the user's Disconnect behind a stop") << int(UserEndsAfterLoss) << false;
    QTest::newRow("the user's Disconnect behind a stop, then the port lost") << int(UserEndsBeforeLoss) << false;
    QTest::newRow("the port lost while the user answers the stop, the stop sent") << int(LossWhileAsked) << false;
    QTest::newRow("the port lost, unit B asked for, then a try") << int(OtherUnitAsked) << false;
    QTest::newRow("the port lost, the bar turned to unit B's address and back, tries meanwhile")
        << int(BarTurnedAway) << true;
}

// Unit A's serial port fails (its adapter pulled) with reconnection on, and
// comes back. A try reopens A's link once its end has passed every store;
// once the user ended that link, or asked for another unit, no try opens A.
void tst_qLinkSupervisor::reconnectionRestoresOnlyItsLink()
{
    QFETCH(int, meanwhile);
    QFETCH(bool, reopens);
    xSimDevice unitA(xSimDevice::K765);
    xSimDevice unitB(xSimDevice::T573);
    QVERIFY2(unitA.start(xSimDevice::LinkPty), qPrintable(unitA.errorString()));
    QVERIFY2(unitB.start(xSimDevice::LinkTcp), qPrintable(unitB.errorString()));
    tStopRule rule;
    const bool stopSent =
        meanwhile == UserEndsAfterLoss || meanwhile == UserEndsBeforeLoss || meanwhile == LossWhileAsked;
    rule.m_Answer = stopSent ? xStopBeforeEnd::Waiting : xStopBeforeEnd::GoNow;
    tRoad road(kSayNeverMs);
    tBar& bar = *road.bar;
    qLinkSupervisor& sup = bar.m_Sup;
    sup.setStopRule(&rule);
    bar.m_AutoReconnect = true;
    QVERIFY(road.openToPort(unitA));
    const QString portA = unitA.hostPortName();
    // How many ends had reached the stores as the next link opened.
    int endsAtOpen = -1;
    QObject::connect(&sup, &qLinkSupervisor::opened, &sup, [&] { endsAtOpen = road.seen(xMsg::Session_Disconnected); });
    // What comes as the port's failure is reported, right behind the bar's part.
    QObject::connect(road.engine.get(), &qSessionEngine::updateSerialPortError, &bar,
                     [&](QSerialPort::SerialPortError e) {
                         if (e != QSerialPort::ResourceError)
                             return;
                         if (meanwhile == TryBeforeClose)
                             sup.reconnect(); // a tick of the tries, before the close is in
                         else if (meanwhile == UserEndsAfterLoss)
                             sup.endByUser();
                     });

    if (meanwhile == UserEndedFirst) {
        // The engine kept busy: the user's close waits there, as the port's
        // error reported before it was taken.
        const auto engineGate = std::make_shared<QSemaphore>();
        xqThread::runLater(road.engine.get(), [engineGate] { engineGate->acquire(); });
        auto release = qScopeGuard([engineGate] { engineGate->release(); });
        sup.endByUser();
        QTRY_VERIFY_WITH_TIMEOUT(sup.isClosing(), kWaitMs);
        sup.lose(true); // the bar on the port's error
        QVERIFY(!sup.isReconnecting());
    } else {
        if (meanwhile != TryBeforeClose)
            road.hold();
        if (meanwhile == LossWhileAsked)
            rule.m_WhileAsked = [&] {
                unitA.dropLink();
                QTest::qWaitFor([&] { return sup.wasLinkLost(); }, kWaitMs);
            };
        if (meanwhile == UserEndsBeforeLoss || meanwhile == LossWhileAsked)
            sup.endByUser();
        if (meanwhile != LossWhileAsked)
            unitA.dropLink();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected() && !sup.isClosing(), kWaitMs);
    if (stopSent)
        QVERIFY(!sup.isReconnecting()); // while the stop is still on its way
    if (meanwhile == OtherUnitAsked) {
        bar.m_Pty.clear();
        bar.m_Port = unitB.tcpPort();
        sup.open();
        QVERIFY(sup.isOpenWaiting());
        QVERIFY(!sup.isReconnecting());
    }
    if (meanwhile == BarTurnedAway) {
        // The user looks at another link without connecting it: a try opens
        // nothing there, and restores A once the bar names A's port again.
        bar.m_Pty.clear();
        bar.m_Port = unitB.tcpPort();
        sup.reconnect(); // a tick of the tries
        QVERIFY(!bar.m_Posted.contains(xMsg::Session_Connect));
        QVERIFY(!sup.isOpenWaiting() && sup.isReconnecting());
        bar.m_Pty = portA;
    }
    if (meanwhile != UserEndedFirst)
        QVERIFY(unitA.replug());
    if (meanwhile == TryWhileEndHeld)
        QTRY_VERIFY_WITH_TIMEOUT(sup.isOpenWaiting(), kWaitMs);
    QCOMPARE(bar.m_Targets.size(), 1);
    road.letGo();
    QTRY_VERIFY_WITH_TIMEOUT(sup.endsOnRoad() == 0, kWaitMs);
    if (rule.isWaiting()) {
        const std::function<void()> go = std::move(rule.m_Go);
        rule.m_Go = nullptr;
        go(); // the stop's outcome
    }

    if (reopens || meanwhile == OtherUnitAsked) {
        QTRY_VERIFY_WITH_TIMEOUT(bar.m_Targets.size() == 2 && C::isSessionConnected(), kWaitMs);
        QCOMPARE(bar.m_Targets.last(), reopens ? portA : QString::number(unitB.tcpPort()));
        QCOMPARE(endsAtOpen, 1); // A's end came first
    }
    QVERIFY(!sup.isReconnecting() && !sup.isOpening() && !sup.isOpenWaiting());
    QCOMPARE(bar.m_Targets.count(portA), reopens ? 2 : 1);
    QCOMPARE(unitB.isHostConnected(), meanwhile == OtherUnitAsked);
}

QTEST_GUILESS_MAIN(tst_qLinkSupervisor)
#include "tst_qLinkSupervisor.moc"
