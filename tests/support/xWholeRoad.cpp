/*
 * Builds the road around a simulated device and lets a test wait on what the journal recorded
 * under kMain. connectDevice() replaces the answerer with the real link; reconnectDevice() closes
 * that link and starts another device on the same threads and pages, both ending in
 * openToDevice(). The waits run the calling thread's event loop, while drain() blocks on the
 * parser and router stages in turn.
 */
#include "support/xWholeRoad.h"

#include "core/qDataRouter.h"
#include "core/qNmea0183Module.h"
#include "core/qSessionEngine.h"
#include "core/xTxItem.h"
#include "core/xqThread.h"
#include "support/xSessionLink.h"
#include "support/xTxAnswerer.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTest>

xWholeRoad::xWholeRoad(const qZarnAgent::xIntervals& intervals)
    : m_Journal(std::make_unique<xMsgJournal>()),
      m_Bus(std::make_unique<xBusRegistrar>(m_Journal.get())),
      m_Agent(std::make_unique<qZarnAgent>()),
      m_Answerer(std::make_unique<xTxAnswerer>())
{
    m_Agent->setIntervals(intervals);
    m_Bus->addMessageBox(m_Agent.get());
    m_Bus->addMessageBox(m_Answerer.get());
}

xWholeRoad::~xWholeRoad()
{
    // The user ends the link, through the program: the program alone forgets
    // what the unit reported, so a road after this one connects the next
    // unit to a program that connected this one.
    if (m_Agent && m_Device && m_Agent->isConnected()) {
        // Counted before the close, so that a disconnect already in the journal cannot satisfy the
        // wait: with one recorded, it takes a second.
        const int ends = seenCount(xMsg::Session_Disconnected);
        send(xMsg::Session_Close);
        if (QTest::qWaitFor([&] { return seenCount(xMsg::Session_Disconnected) > ends; }, 10000))
            drain();
    }
    m_Pages.clear();
    // The threads end first, the engine closing its end of the link.
    m_Router.reset();
    m_Parser.reset();
    m_Engine.reset();
    m_Link.reset();
    m_Agent.reset();
    m_Answerer.reset();
    m_Bus.reset();
    m_Journal.reset();
    m_Device.reset();
}

bool xWholeRoad::addPage(QObject* page)
{
    return m_Bus->addMessageBox(page) != nullptr;
}

bool xWholeRoad::adoptPage(QObject* page)
{
    // On failure the page stays the caller's to delete; ownership passes only once the hub has
    // taken it.
    if (!addPage(page))
        return false;
    m_Pages.emplace_back(page);
    return true;
}

bool xWholeRoad::startDevice(xSimDevice::Product product, xSimDevice::Link link,
                             const std::function<void(xSimDevice&)>& prepare)
{
    m_Device = std::make_unique<xSimDevice>(product);
    if (prepare)
        prepare(*m_Device);
    if (!m_Device->start(link)) {
        qWarning().noquote() << "simulated device:" << m_Device->errorString();
        return false;
    }
    return true;
}

bool xWholeRoad::openToDevice(int timeoutMs)
{
    m_Device->attach(m_Engine.get());
    m_Link->open();
    return QTest::qWaitFor([&] { return m_Agent->isConnected() && m_Device->isHostConnected(); }, timeoutMs);
}

bool xWholeRoad::connectDevice(xSimDevice::Product product, xSimDevice::Link link, int timeoutMs,
                               const std::function<void(xSimDevice&)>& prepare)
{
    // Returning here leaves the answerer in place and m_Engine null, so a later reconnectDevice()
    // still takes the connecting path.
    if (!startDevice(product, link, prepare))
        return false;
    m_Answerer.reset(); // the real link answers from now on
    m_Engine = std::make_unique<qSessionEngine>();
    m_Link = std::make_unique<xSessionLink>(m_Engine.get());
    m_Parser = std::make_unique<qNmea0183Module>();
    m_Router = std::make_unique<qDataRouter>();
    for (QObject* component : {static_cast<QObject*>(m_Engine.get()), static_cast<QObject*>(m_Link.get()),
                               static_cast<QObject*>(m_Parser.get()), static_cast<QObject*>(m_Router.get())})
        if (!m_Bus->addMessageBox(component))
            return false;
    // What the answerer said it wrote before never reached a device.
    m_OutcomesBeforeLink = seenCount(xMsg::Session_DataTransmit_Outcome);
    return openToDevice(timeoutMs);
}

bool xWholeRoad::reconnectDevice(xSimDevice::Product product, xSimDevice::Link link, int timeoutMs,
                                 const std::function<void(xSimDevice&)>& prepare)
{
    if (!m_Engine)
        return connectDevice(product, link, timeoutMs, prepare);
    const int ends = seenCount(xMsg::Session_Disconnected);
    send(xMsg::Session_Close);
    if (!QTest::qWaitFor([&] { return seenCount(xMsg::Session_Disconnected) > ends; }, timeoutMs))
        return false;
    // Has to come before the clear: what the old device's lines still set off in the stages would
    // otherwise be recorded as the new device's.
    drain();
    m_Journal->clear();
    m_OutcomesBeforeLink = 0;
    return startDevice(product, link, prepare) && openToDevice(timeoutMs);
}

QVector<xMsgEntry> xWholeRoad::seen(int msg) const
{
    QVector<xMsgEntry> found;
    for (const xMsgEntry& e : m_Journal->entriesOf(QString::fromLatin1(kMain)))
        if (e.msg == msg)
            found << e;
    return found;
}

int xWholeRoad::seenCount(int msg) const
{
    return m_Journal->countOf(QString::fromLatin1(kMain), msg);
}

bool xWholeRoad::inFlight() const
{
    if (!m_Device)
        return false;
    // The tally starts over when the journal's generation or the count of outcomes to skip
    // changes, since its position and sums hold for that pair alone.
    WrittenTally& t = m_Written;
    if (t.generation != m_Journal->generation() || t.outcomesBefore != m_OutcomesBeforeLink) {
        t = {};
        t.generation = m_Journal->generation();
        t.outcomesBefore = m_OutcomesBeforeLink;
    }
    t.scanned = m_Journal->forEachOfFrom(QString::fromLatin1(kMain), t.scanned, [&](const xMsgEntry& e) {
        // The counter moves for outcome messages only. With 3 outcomes before the link, those seen
        // at 0, 1 and 2 are skipped and the one at 3 is the first to count.
        if (e.msg != xMsg::Session_DataTransmit_Outcome || t.outcomes++ < m_OutcomesBeforeLink
            || e.var.userType() != qMetaTypeId<xTxOutcome>())
            return;
        const auto& outcome = *static_cast<const xTxOutcome*>(e.var.constData());
        // Counts line ends, not items: an item holding two lines adds 2.
        if (outcome.isWritten())
            t.lines += outcome.item.bytes.count('\n');
    });
    return m_Device->receivedLineCount() < t.lines;
}

QStringList xWholeRoad::texts(int msg) const
{
    QStringList out;
    for (const xMsgEntry& e : seen(msg))
        out << e.var.toString();
    return out;
}

QList<int> xWholeRoad::progressBarFirsts() const
{
    QList<int> out;
    for (const xMsgEntry& e : seen(xMsg::Update_ProgressBar)) {
        const QList<int> values = e.var.value<QList<int>>();
        // The size is tested first, so a payload that is no such list, read as an empty one, never
        // reaches the indexing.
        if (values.size() == 3 && values[1] == 0 && values[2] == 0)
            out << values[0];
        else
            out << 99;
    }
    return out;
}

bool xWholeRoad::waitForText(int msg, const QString& text, int timeoutMs) const
{
    // Looks through the whole journal for a payload equal to the text, so one recorded before the
    // call ends the wait at once.
    return QTest::qWaitFor([&] { return texts(msg).contains(text); }, timeoutMs);
}

void xWholeRoad::drain()
{
    // Each stage takes what the hub handed it in order: a call queued behind
    // it returns once the stage has passed it all on to the hub.
    for (QObject* stage : {static_cast<QObject*>(m_Parser.get()), static_cast<QObject*>(m_Router.get())}) {
        // Delivers what is queued for this thread before each stage is waited on: the second pass
        // hands the router what the parser has just sent, and the call after the loop delivers the
        // router's own output.
        QCoreApplication::sendPostedEvents();
        if (stage)
            xqThread::runAndWait(stage, [] {});
    }
    QCoreApplication::sendPostedEvents();
}

void xWholeRoad::sendOn(int after, int count, int msg, const QVariant& var)
{
    // Shared so that the copied lambda can count across calls. Counting starts at this call, not
    // at the journal's history; with count 2 the second match sends and later ones do not. The
    // connection ends with the bus, its context object.
    auto seenSoFar = std::make_shared<int>(0);
    xBusRegistrar* bus = m_Bus.get();
    QObject::connect(bus->center(), &qMessageCenter::signal_SendMsgObject2, bus, [=](int id, const QVariant&) {
        if (id == after && ++*seenSoFar == count)
            bus->send(msg, var);
    });
}
