#pragma once
// What the Wi-Fi page tests share: module-page stage timers on the test's
// clock, a recorder of what a page sends up, and a main window in engineering
// mode with the real Wi-Fi page, connected through the bar to a simulated
// K765 whose NINA module sits behind its AT bridge.

#include "../../app/tWindowKit.h"

#include "core/qSessionEngine.h"
#include "core/qZarnAgent.h"
#include "core/xMsg.h"
#include "pages/settings/qwAisSetting_K765.h"
#include "model/wifi/tstStageTimers.h"
#include "tools/wifi/qwWiFi.h"
#include "tools/wifi/qwWiFi_Module_ConJing.h"
#include "tools/wifi/qwWiFi_Module_NINA.h"
#include "widgets/base/xqCheckBox.h"

#include <QtTest>

#include <QElapsedTimer>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

Q_DECLARE_METATYPE(xSimDevice::Link)

// Stage timers on the test's clock that count the runs started.
class tCountingTimers : public tStageTimers
{
public:
    void startRunTimeOut() override
    {
        ++m_Runs;
        tStageTimers::startRunTimeOut();
    }
    int m_Runs = 0;
};

// Module pages built while it lives step their machines on the test's clock.
class tManualTimers
{
public:
    tManualTimers()
    {
        qwWiFi_ModulePage::timersFactory() = [] { return std::make_unique<tCountingTimers>(); };
    }
    ~tManualTimers() { qwWiFi_ModulePage::timersFactory() = {}; }
};

inline tCountingTimers& timersOf(qwWiFi_ModulePage* page)
{
    return static_cast<tCountingTimers&>(page->timers());
}

// "57 text" for every message a component sends up, in order; the bytes of
// each line it sends to the device also go to `lines`, when given, in the
// order sent (several components share one).
class tSent
{
public:
    explicit tSent(xqWidget* source, QByteArrayList* lines = nullptr)
    {
        QObject::connect(source, &xqWidget::signalMsgToParent, source, [this, lines](int msg, const QVariant& var) {
            m_Lines << QStringLiteral("%1 %2").arg(msg).arg(var.toString());
            if (lines && (msg == xMsg::Send_NMEA0183_Data || msg == xMsg::Send_NMEA0183_Data_WithoutPromptInConsole))
                *lines << var.toByteArray();
        });
    }
    QStringList m_Lines;
};


inline bool hasText(const QList<QVariant>& payloads, const QString& text)
{
    for (const QVariant& v : payloads)
        if (v.toString().contains(text) || QString::fromUtf8(v.toByteArray()).contains(text))
            return true;
    return false;
}

// A main window in engineering mode with the real Wi-Fi page (stub pages and
// stub tools elsewhere, or also the real Configuration page, whose K765
// settings page announces the module kind), connected through the bar to a
// simulated K765 whose NINA module sits behind its AT bridge. The module
// page's machine runs on the test's clock: each tick waits until every line
// the pages sent has reached the device and every line the device sent has
// come back and been handed on, so a run does not depend on the machine's
// load.
struct tWiFiRig
{
    // manualTimers false: the pages keep the timers the factory makes.
    explicit tWiFiRig(bool manualTimers = true, bool realSettings = false) : m_RealSettings(realSettings)
    {
        if (manualTimers)
            manual.emplace();
    }
    // waitForRead false: done once the link is announced, for a device that
    // does not answer VER (no settings read follows).
    bool connect(xSimDevice::Link link, bool waitForRead = true)
    {
        if (!device.start(link))
            return false;
        device.wifiModule()->setRestartMs(0);
        ports = std::make_unique<tPorts>(QStringList{device.hostPortName()});
        stubs = m_RealSettings ? std::make_unique<tStubPages>(std::initializer_list<int>{
                                     xPageRegistry::Page_WiFi, xPageRegistry::Page_Configuration})
                               : std::make_unique<tStubPages>(std::initializer_list<int>{xPageRegistry::Page_WiFi});
        tools = std::make_unique<tStubTools>(); // no engineering tool is looked at
        window = tWindow(xZarnAppConfig::AppType_ZarnDataLogger, 0, &seam);
        if (m_FastAgent)
            window->agent()->setIntervals({10, 10, 20, 5});
        bus = std::make_unique<tBusLog>(*window);
        m_LineOffset = bus->count(xMsg::Session_DataReceive) - device.sentLineCount();
        // The engine hands a bridged line on as two messages, its received
        // copy and then its module line: the second may still be on its way
        // when the first has reached the bus. Counted on the engine's thread
        // before either goes, with the bridge as the engine sees it.
        qSessionEngine* engine = window->sessionEngine();
        QObject::connect(
            engine, &qSessionEngine::updateOneLine, engine,
            [engine, due = m_ModuleLinesDue](const QByteArray&) { *due += engine->isBridging(); },
            Qt::DirectConnection);
        page = window->findChild<qwWiFi*>();
        if (!page)
            return false;
        // The Wi-Fi page handles a message before this counts it.
        QObject::connect(page, &xqWidget::signalMsgToChild, page, [this](int msg, const QVariant&) {
            m_Forwarded += msg == xMsg::Update_AT_Command;
        });
        nina = page->ninaPage();
        conJing = page->conJingPage();
        active = nina;
        sent = std::make_unique<tSent>(nina, &m_PageLines);
        conJingSent = std::make_unique<tSent>(conJing, &m_PageLines);
        if (m_RealSettings) {
            settings = window->findChild<qwAisSetting_K765*>();
            if (!settings)
                return false;
            settingsSent = std::make_unique<tSent>(settings, &m_PageLines); // its status queries
        }
        window->sessionConnection()->queryVerBox()->setChecked(true);
        tConnectBar(*window->sessionConnection(), device, link);
        if (!waitForRead)
            return QTest::qWaitFor([&] { return bus->count(xMsg::Session_Connected) > 0; }, 60000);
        // The agent's version query and query batch are over, and so is its
        // read: the batch ends once the queries went, the read once every
        // answer came, which on a loaded machine can be after the next step.
        return QTest::qWaitFor(
            [&] {
                for (const QVariant& v : bus->payloads(xMsg::Update_ProgressBar))
                    if (!v.value<QList<int>>().isEmpty() && v.value<QList<int>>().first() == -1)
                        return !window->agent()->isReadingSettings();
                return false;
            },
            60000);
    }
    ~tWiFiRig() { window.reset(); } // the link closes before the device goes

    int pageSends() const
    {
        int n = 0;
        for (const tSent* s : {sent.get(), conJingSent.get(), settingsSent.get()})
            for (const QString& line : s ? s->m_Lines : QStringList())
                if (line.startsWith("57 ") || line.startsWith("58 "))
                    ++n;
        return n;
    }
    // Every line the device sent has reached the bus (the agent's last
    // replies may still be on their way when its batch has ended).
    bool linkQuiet()
    {
        return waitUntil([&] { return bus->count(xMsg::Session_DataReceive) == device.sentLineCount(); }, 60000);
    }
    void begin()
    {
        m_ReceivedBase = device.received().size();
        m_SentBase = m_PageLines.size();
    }
    // The lines the pages sent since begin(), as they went.
    QByteArrayList pageLines() const { return m_PageLines.mid(m_SentBase); }
    // Every line the pages sent since begin() has reached the device, in the
    // order sent. The lines of others in between are not counted: the
    // agent's version query, which the connection bar repeats every second
    // while the device has not answered VER, sends the same bridge-off
    // sentence as a page, so that a count of the lines received would never
    // again equal the pages' once one of those came.
    bool pageLinesArrived() const
    {
        const QByteArrayList lines = device.received().mid(m_ReceivedBase);
        const QByteArrayList sentLines = pageLines();
        int next = 0;
        for (int i = 0; i < lines.size() && next < sentLines.size(); ++i)
            next += lineText(lines.at(i)) == lineText(sentLines.at(next));
        return next == sentLines.size();
    }
    static QByteArray lineText(QByteArray line)
    {
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        return line;
    }
    bool quiet() const
    {
        const xSimWiFiModule* module = device.wifiModule();
        return pageLinesArrived()
               && bus->count(xMsg::Session_DataReceive) - device.sentLineCount() == m_LineOffset
               && m_Forwarded == bus->count(xMsg::Update_AT_Command) && m_Forwarded == *m_ModuleLinesDue
               && !(module && module->isRestarting());
    }
    // Until done or the time is up, handling events as they come (the
    // link's threads wake the loop; no fixed sleeps).
    static bool waitUntil(const std::function<bool()>& done, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        QTimer wake; // a timer's due time ends a wait for events that do not come
        wake.start(5);
        while (!done()) {
            if (clock.hasExpired(timeoutMs))
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return true;
    }
    // Everything sent has reached the device, everything it sent has come
    // back and every forwarded line has reached the Wi-Fi page; what the pages
    // posted on their way up (a bridge mode, a progress text) has been
    // handed on too.
    bool settle()
    {
        const bool settled = waitUntil(
            [&] {
                if (!quiet())
                    return false;
                QCoreApplication::sendPostedEvents();
                return quiet();
            },
            60000);
        if (!settled)
            // Straight to stderr: a test's log capture would swallow a warning.
            std::fprintf(stderr, "not settled: %s\n", qPrintable(whyNotQuiet()));
        return settled;
    }
    // What quiet() still waits for, for the failure's message.
    QString whyNotQuiet() const
    {
        const xSimWiFiModule* module = device.wifiModule();
        QStringList pending;
        if (!pageLinesArrived())
            pending << QStringLiteral("page lines sent %1, device received since %2")
                           .arg(QString::fromLatin1(pageLines().join(" | ")),
                                QString::fromLatin1(device.received().mid(m_ReceivedBase).join(" | ")));
        pending << QStringLiteral("host received %1 (%2 before the device's first), device sent %3, forwarded %4, "
                                 "handed on %5, module lines due %6%7")
                       .arg(bus->count(xMsg::Session_DataReceive))
                       .arg(m_LineOffset)
                       .arg(device.sentLineCount())
                       .arg(m_Forwarded)
                       .arg(bus->count(xMsg::Update_AT_Command))
                       .arg(m_ModuleLinesDue->load())
                       .arg(module && module->isRestarting() ? QStringLiteral(", module restarting") : QString());
        return pending.join(QStringLiteral("; "));
    }
    // Ticks until the module page's runs (a read-back included) are over.
    bool run()
    {
        tCountingTimers& timers = timersOf(active);
        for (int t = 0; t < 1000 && timers.isActive(); ++t) {
            timers.advance(active->machine());
            if (!settle())
                return false;
        }
        return !timers.isActive();
    }

    std::optional<tManualTimers> manual; // before the window builds its pages
    xSimDevice device{xSimDevice::K765};
    tSeam seam;
    std::unique_ptr<tPorts> ports;
    std::unique_ptr<tStubPages> stubs;
    std::unique_ptr<tStubTools> tools;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<tBusLog> bus;
    std::unique_ptr<tSent> sent;
    std::unique_ptr<tSent> conJingSent;
    std::unique_ptr<tSent> settingsSent;
    qwAisSetting_K765* settings = nullptr; // with the real Configuration page
    qwWiFi* page = nullptr;
    qwWiFi_Module_NINA* nina = nullptr;
    qwWiFi_Module_ConJing* conJing = nullptr;
    qwWiFi_ModulePage* active = nullptr; // the page whose runs run() ticks
    int m_ReceivedBase = 0;
    int m_SentBase = 0;
    // Lines the host took in minus lines the device sent, once every line
    // has arrived: counted over the whole link, not from begin(), since a
    // line the device sent before begin() may still be on its way then.
    int m_LineOffset = 0;
    int m_Forwarded = 0; // Update_AT_Command the Wi-Fi page has handled
    // Lines the engine took in while bridging: each becomes an Update_AT_Command.
    std::shared_ptr<std::atomic<int>> m_ModuleLinesDue = std::make_shared<std::atomic<int>>(0);
    QByteArrayList m_PageLines; // every line the pages sent, in order
    bool m_RealSettings = false;
    bool m_FastAgent = false; // the agent's queries at the tests' pace
};
