// What goes over the wire, byte for byte, for each product: the window of
// the configuration personality driven as a user drives it against the
// simulated device (connect, the read after VER, one edit and Program on
// each page the product shows, the menu's export to a file, the import of
// that file, disconnect), every line the device received and sent kept in
// the order it lived them, and compared with tests/data/golden/<row>.txt;
// the exported file with tests/data/golden/<row>.export.txt. A change that
// alters a byte the program sends or reads fails here, naming the first line
// that differs. ZARN_GOLDEN_WRITE=1 writes the files anew (README.md there).
#include "tWindowKit.h"

#include "core/qDataRouter.h"
#include "core/qImportReplay.h"
#include "core/qNmea0183Module.h"
#include "core/qSessionEngine.h"
#include "core/qZarnAgent.h"
#include "core/xMsg.h"
#include "core/xTxItem.h"
#include "core/xqBurstCoalescer.h"
#include "core/xqMsgInbox.h"
#include "core/xqThread.h"
#include "model/wifi/tstStageTimers.h"
#include "pages/aton/qwAtoNBasic.h"
#include "pages/aton/qwAtoNStation.h"
#include "pages/settings/qwAisSetting_K740.h"
#include "pages/settings/qwAisSetting_K765.h"
#include "pages/settings/qwAisSetting_R310.h"
#include "pages/settings/qwClassBPage.h"
#include "pages/settings/qwConfigurationSetting.h"
#include "pages/settings/qwDeviceSetting.h"
#include "pages/settings/qwDeviceSetting_T57X.h"
#include "pages/settings/qwDeviceSetting_VELKO.h"
#include "pages/settings/qwShipStaticData.h"
#include "support/xDeviceCheck.h"
#include "support/xModalAnswers.h"
#include "tools/wifi/qwWiFi.h"
#include "tools/wifi/qwWiFi_Module_ConJing.h"
#include "tools/wifi/qwWiFi_Module_NINA.h"

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace {
using C = xZarnAppConfig;
using P = xPageRegistry;

enum class Module { None, NINA, ConJing };

// A line as the transcript holds it: its CR LF taken off, any other byte
// outside printable ASCII (and the backslash) written \xNN, so that two
// lines that differ in a byte differ in text.
QByteArray shown(QByteArray line)
{
    const bool crlf = line.endsWith("\r\n");
    if (crlf)
        line.chop(2);
    QByteArray out;
    for (const char c : line) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u > 0x7E || c == '\\')
            out += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0');
        else
            out += c;
    }
    return crlf ? out : out + " [no CR LF]";
}

// Until done or the time is up, handling events as they come: the link's
// threads wake the loop, so a wait takes no more than its events (a fixed
// sleep between looks, as QTest::qWaitFor's, would cost most of a tick).
bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QTimer wake; // a due time ends a wait for events that do not come
    wake.start(2);
    while (!done()) {
        if (clock.hasExpired(timeoutMs))
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// The exported file with its one clock-made field masked: the time stamp of
// its "Export record <yyyyMMdd_HHmmss>" head line, digits written '#'.
QByteArray maskedExport(QByteArray bytes)
{
    static const QByteArray head = "Export record ";
    const int at = bytes.indexOf(head);
    if (at < 0)
        return bytes;
    for (int i = at + head.size(); i < bytes.size() && bytes.at(i) != '\r' && bytes.at(i) != '\n'; ++i)
        if (bytes.at(i) >= '0' && bytes.at(i) <= '9')
            bytes[i] = '#';
    return bytes;
}

// The conversation as the device lives it: "> " a line it received, "< " a
// line it sent (bytes that pass in pieces are joined up to their LF).
class tTranscript
{
public:
    explicit tTranscript(xSimDevice& device)
    {
        QObject::connect(&device, &xSimDevice::lineReceived, &device,
                         [this](const QByteArray& line) { m_Lines << "> " + shown(line); });
        QObject::connect(&device, &xSimDevice::bytesSent, &device, [this](const QByteArray& bytes) {
            m_Partial += bytes;
            for (int end = m_Partial.indexOf('\n'); end >= 0; end = m_Partial.indexOf('\n')) {
                m_Lines << "< " + shown(m_Partial.left(end + 1));
                m_Partial.remove(0, end + 1);
            }
        });
    }
    // Step names go in as "# step", so a difference is placed in the road.
    void step(const char* name) { m_Lines << QByteArray("# ") + name; }
    QByteArray text() const
    {
        QByteArray out = m_Lines.join('\n') + '\n';
        if (!m_Partial.isEmpty())
            out += "< " + shown(m_Partial) + '\n';
        return out;
    }

private:
    QByteArrayList m_Lines;
    QByteArray m_Partial;
};

// Module pages built while it lives step their machines on the test's clock:
// each tick waits for the road to be quiet, so a run takes the module's
// answers, never a time-out.
class tStepTimers
{
public:
    tStepTimers()
    {
        qwWiFi_ModulePage::timersFactory() = [] { return std::make_unique<tStageTimers>(); };
    }
    ~tStepTimers() { qwWiFi_ModulePage::timersFactory() = {}; }
};

// One product's road through a window built for it.
class tGoldenRig
{
public:
    tGoldenRig(xSimDevice::Product product, Module module) : m_Device(product)
    {
        if (module == Module::None)
            m_Device.removeWiFiModule();
        else
            m_Device.fitWiFiModule(module == Module::NINA ? xSimWiFiModule::NINA : xSimWiFiModule::ConJing);
        if (m_Device.wifiModule()) {
            m_Device.setParameter(8117, 1234, 1010); // the module is powered
            m_Device.wifiModule()->setRestartMs(0);
        }
        m_Transcript = std::make_unique<tTranscript>(m_Device);
        m_Path = m_Dir.filePath(QStringLiteral("settings.txt"));
        m_Window = tWindow(C::AppType_Configuration, C::Brand_Zarn, &m_Seam);
        // No batch paced by time; an answer has two seconds to come, which
        // the simulated device's never need.
        m_Window->agent()->setIntervals({0, 0, 0, 5, 2000, 1000});
        m_Bus = std::make_unique<tBusLog>(*m_Window);
        qSessionEngine* engine = m_Window->sessionEngine();
        // A bridged line reaches the Wi-Fi page as a message of its own after
        // its received copy: counted on the engine's thread before either goes.
        QObject::connect(
            engine, &qSessionEngine::updateOneLine, engine,
            [engine, due = m_ModuleLinesDue](const QByteArray&) { *due += engine->isBridging(); },
            Qt::DirectConnection);
        // The pages' status polls tick on the test's clock (pollTicks), so
        // their queries stand at the same place in every run: the timers a
        // link starts never fall due.
        for (qwSettingsPage* page : m_Window->findChildren<qwSettingsPage*>())
            page->pollTimer().setInterval(std::numeric_limits<int>::max());
        m_Window->show();
        // The Wi-Fi page handles a forwarded line before this counts it.
        if (auto* wifi = m_Window->findChild<qwWiFi*>())
            QObject::connect(wifi, &xqWidget::signalMsgToChild, wifi,
                             [this](int msg, const QVariant&) { m_Forwarded += msg == xMsg::Update_AT_Command; });
    }
    ~tGoldenRig()
    {
        m_Window.reset(); // the link closes before the device goes
    }

    MainWindow& window() const { return *m_Window; }
    xSimDevice& device() { return m_Device; }
    tTranscript& transcript() { return *m_Transcript; }

    // Connected through the bar and read: empty, or why not.
    QString connect()
    {
        if (!tOpenLink(*m_Window, m_Device, xSimDevice::LinkPty))
            return QStringLiteral("the device does not connect");
        if (!waitUntil([&] { return C::isSessionConnected() && m_Device.isHostConnected(); }, 10000))
            return QStringLiteral("the link does not open");
        if (!waitUntil([&] { return xZarnDeviceInfo::productType() == productType(); }, 30000))
            return QStringLiteral("the product is not detected");
        return quiet() ? QString() : QStringLiteral("the read does not end");
    }

    // The settings pages' status polls tick until the connected product's
    // page sends its status query, once, wherever its count stood (a poll
    // state outlives a window, and a reply may have it skip a tick); at most
    // two rounds of ticks for a product whose page has none. The page also
    // announces the Wi-Fi module it found. Empty, or why not.
    QString pollTicks()
    {
        const int before = m_Device.receivedLineCount();
        for (int tick = 0; tick <= 2 * xSettingsPoll::QueryEvery && m_Device.receivedLineCount() == before; ++tick) {
            for (qwSettingsPage* page : m_Window->findChildren<qwSettingsPage*>())
                page->pollTick();
            if (!quiet())
                return QStringLiteral("the status poll's query does not settle");
        }
        return QString();
    }

    // The user opens a settings page, edits it and clicks Program; empty,
    // or why not.
    QString program(int pageId, qwSettingsPage* page, const std::function<void()>& edit)
    {
        m_Window->setCurrentPageIndex(pageId);
        page->setProgramPaceMs(0);
        page->setCurrentWidget(false);
        page->setCurrentWidget(true);
        if (!waitUntil([&] { return page->programRefusal().isEmpty(); }, 30000) || !quiet())
            return QStringLiteral("the page's read does not end: ") + page->programRefusal();
        edit();
        if (!page->programButton()->isEnabled())
            return QStringLiteral("Program refused: ") + page->programButton()->toolTip();
        page->programButton()->click();
        return quiet() ? QString() : QStringLiteral("Program does not end");
    }

    // The stations' page: Refresh (`refresh`), one edit, Program; empty, or
    // why not.
    QString programStations(qwAtoNBasic* page, bool refresh, const std::function<void()>& edit)
    {
        m_Window->setCurrentPageIndex(P::Page_BasicSetting);
        page->setProgramIntervalMs(1);
        if (refresh)
            page->refreshButton()->click();
        if (!waitUntil([&] { return page->programButton()->isEnabled(); }, 30000) || !quiet())
            return QStringLiteral("the stations' read does not end: ") + page->programButton()->toolTip();
        edit();
        if (!page->programButton()->isEnabled())
            return QStringLiteral("Program refused: ") + page->programButton()->toolTip();
        page->programButton()->click();
        if (!waitUntil([&] { return !page->hasUnsentEdits(); }, 60000) || !quiet())
            return QStringLiteral("the stations' Program does not end");
        return QString();
    }

    // The Wi-Fi page: Read, one edit, Program, each run ticked through;
    // empty, or why not.
    QString programModule(qwWiFi_ModulePage* page, const std::function<void()>& edit)
    {
        if (!waitUntil([&] { return tTabs(*m_Window)->isTabVisible(m_Window->pageIndex(P::Page_WiFi)); }, 10000))
            return QStringLiteral("the Wi-Fi tab is not shown");
        m_Window->setCurrentPageIndex(P::Page_WiFi);
        page->readButton()->click();
        if (const QString wrong = run(page); !wrong.isEmpty())
            return QStringLiteral("the module's read: ") + wrong;
        edit();
        if (!page->programButton()->isEnabled())
            return QStringLiteral("Program refused: ") + page->programButton()->toolTip();
        page->programButton()->click();
        if (const QString wrong = run(page); !wrong.isEmpty())
            return QStringLiteral("the module's Program: ") + wrong;
        return QString();
    }

    // The menu's export, the chooser answered with path(); the file's bytes,
    // or nothing when none was written.
    std::optional<QByteArray> exportSettings()
    {
        QFile::remove(m_Path);
        m_Modal.m_Paths << m_Path;
        m_Window->handleMsg(xMsg::MenuAction, xMsg::MenuAction_ExportSetting);
        QFile file(m_Path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }

    // The menu's import of path(); what the user is told at its end.
    QString importSettings()
    {
        const int told = m_Seam.m_Notices.size();
        m_Modal.m_Paths << m_Path;
        m_Window->handleMsg(xMsg::MenuAction, xMsg::MenuAction_ImportSetting);
        if (!waitUntil([&] { return m_Seam.m_Notices.size() > told; }, 30000))
            return QStringLiteral("(no end)");
        const QString notice = m_Seam.m_Notices.value(told);
        static const QRegularExpression lines(QStringLiteral("^Settings import complete: (\\d+) line"));
        const QRegularExpressionMatch m = lines.match(notice);
        m_Imported += m.hasMatch() ? m.captured(1).toInt() : 0;
        return quiet() ? notice : QStringLiteral("(the imported lines do not settle) ") + notice;
    }

    // The user ends the link, and its end passes the road; empty, or why not.
    QString disconnect()
    {
        m_Window->sessionConnection()->connectButton()->click();
        if (!waitUntil([] { return !C::isSessionConnected(); }, 10000))
            return QStringLiteral("the link does not end");
        if (!waitUntil([&] { return m_Window->sessionConnection()->endsOnRoad() == 0; }, 15000))
            return QStringLiteral("the link's end does not come back");
        return QString();
    }

private:
    int productType() const { return xSimDevice::info(m_Device.product()).productType; }

    // Ticks the page's runs through, the road quiet before every tick.
    QString run(qwWiFi_ModulePage* page)
    {
        auto& timers = static_cast<tStageTimers&>(page->timers());
        for (int t = 0; t < 1000; ++t) {
            if (!quiet(true))
                return QStringLiteral("the road is not quiet after %1 ticks").arg(t);
            if (!timers.isActive())
                return quiet() ? QString() : QStringLiteral("the road is not quiet after the run");
            timers.advance(page->machine());
        }
        return QStringLiteral("the run goes on");
    }

    // The road is quiet: the agent's and the import's batches through, no
    // page sending, every line written taken by the device, every line the
    // device sent (and every line imported) carried across the receive
    // road's threads to the pages, every bridged line handed to the Wi-Fi
    // page, no refresh held back for a burst's end; and still so once what
    // the stages passed on was handled with nothing new on the bus.
    // `inRun`: a Wi-Fi run goes on, its progress shown.
    bool quiet(bool inRun = false)
    {
        const auto through = [&] { return pending(inRun).isEmpty(); };
        for (int round = 0; round < 100; ++round) {
            if (!waitUntil(through, 60000))
                return whyNot(inRun);
            const int carried = busy();
            if (!drain())
                return whyNot(inRun);
            if (waitUntil(through, 60000) && busy() == carried)
                return true;
        }
        return whyNot(inRun);
    }
    // Straight to stderr: a test's message is cut short.
    bool whyNot(bool inRun) const
    {
        std::fprintf(stderr, "not quiet: %s\n", qPrintable(pending(inRun)));
        return false;
    }
    // What quiet() still waits for; empty when nothing.
    QString pending(bool inRun) const
    {
        const qZarnAgent* agent = m_Window->agent();
        const QStringList waits{
            xqMsgInbox::undeliveredMessages() != 0 ? QStringLiteral("inbox") : QString(),
            xqBurstCoalescer::pendingCount() != 0 ? QStringLiteral("burst") : QString(),
            agent->isCommandRunning() ? QStringLiteral("agent's batch") : QString(),
            agent->isImportRunning() ? QStringLiteral("agent's import") : QString(),
            agent->isReadingSettings() ? QStringLiteral("agent's read") : QString(),
            m_Window->settingsImport()->isRunning() ? QStringLiteral("import") : QString(),
            !inRun && !m_Window->progressDialog()->isHidden() ? QStringLiteral("progress") : QString(),
            written() > m_Device.received().size()
                ? QStringLiteral("written %1, received %2").arg(written()).arg(m_Device.received().size())
                : QString(),
            m_Bus->count(xMsg::Session_DataReceive) - m_Imported < m_Device.sentLineCount()
                ? QStringLiteral("read %1 (imported %2), sent %3")
                      .arg(m_Bus->count(xMsg::Session_DataReceive))
                      .arg(m_Imported)
                      .arg(m_Device.sentLineCount())
                : QString(),
            m_Forwarded != *m_ModuleLinesDue
                ? QStringLiteral("forwarded %1 of %2").arg(m_Forwarded).arg(m_ModuleLinesDue->load())
                : QString(),
            m_Device.wifiModule() && m_Device.wifiModule()->isRestarting() ? QStringLiteral("module restarting")
                                                                           : QString(),
        };
        for (const QString& w : waits)
            if (!w.isEmpty())
                return w;
        // Last: the window's every widget searched, at each look of a wait.
        for (const qwSettingsPage* page : m_Window->findChildren<qwSettingsPage*>())
            if (page->isSendingCommands())
                return page->objectName() + QStringLiteral(" sending");
        return QString();
    }
    // Lines the link wrote to the device.
    int written() const
    {
        int n = 0;
        for (const QVariant& v : m_Bus->payloads(xMsg::Session_DataTransmit_Outcome))
            n += v.value<xTxOutcome>().isWritten();
        return n;
    }
    // Messages on the bus but the rig's own markers.
    int busy() const { return m_Bus->ids().size() - m_Bus->count(xMsg::Update_UI); }
    // What the link delivered has passed the parser stage and the router, and
    // what they announced (and what that made the window and pages send in
    // turn) has been handled: a marker sent after it is seen, hop after hop.
    bool drain()
    {
        for (QObject* stage :
             {static_cast<QObject*>(m_Window->parserStage()), static_cast<QObject*>(m_Window->dataRouter())}) {
            QCoreApplication::sendPostedEvents();
            if (stage)
                xqThread::runAndWait(stage, [] {});
        }
        for (int hop = 0; hop < 4; ++hop) {
            const int marker = ++m_Marker;
            emit m_Window->signal_Msg(xMsg::Update_UI, marker);
            if (!waitUntil([&] { return m_Bus->payloads(xMsg::Update_UI).contains(marker); }, 10000))
                return false;
        }
        return true;
    }

    tStepTimers m_Timers; // before the window builds its pages
    xModalAnswers m_Modal;
    xSimDevice m_Device;
    std::unique_ptr<tTranscript> m_Transcript;
    QTemporaryDir m_Dir;
    QString m_Path;
    tSeam m_Seam;
    std::unique_ptr<MainWindow> m_Window;
    std::unique_ptr<tBusLog> m_Bus;
    std::shared_ptr<std::atomic<int>> m_ModuleLinesDue = std::make_shared<std::atomic<int>>(0);
    int m_Forwarded = 0;
    int m_Imported = 0;
    int m_Marker = 1000;
};

// The golden file's bytes; null when it is missing.
std::optional<QByteArray> golden(const QString& name)
{
    QFile file(QStringLiteral(ZARN_TEST_DATA_DIR "/golden/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool writeGolden(const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(QStringLiteral(ZARN_TEST_DATA_DIR "/golden"));
    QFile file(QStringLiteral(ZARN_TEST_DATA_DIR "/golden/") + name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Empty when `actual` is the golden file's bytes; else the first line that
// differs, with two lines either side.
QString difference(const QString& name, const QByteArray& actual)
{
    const std::optional<QByteArray> expected = golden(name);
    if (!expected)
        return QStringLiteral("%1 is missing (ZARN_GOLDEN_WRITE=1 writes it)").arg(name);
    if (*expected == actual)
        return QString();
    const QByteArrayList want = expected->split('\n');
    const QByteArrayList got = actual.split('\n');
    int i = 0;
    while (i < want.size() && i < got.size() && want.at(i) == got.at(i))
        ++i;
    QStringList out{QStringLiteral("%1 differs at line %2:").arg(name).arg(i + 1)};
    const auto around = [&](const char* label, const QByteArrayList& lines) {
        out << QLatin1String(label);
        for (int k = qMax(0, i - 2); k < qMin(int(lines.size()), i + 3); ++k)
            out << QStringLiteral("%1%2: %3")
                       .arg(k == i ? QStringLiteral("-> ") : QStringLiteral("   "))
                       .arg(k + 1)
                       .arg(QString::fromLatin1(lines.at(k)).replace(QLatin1Char('\r'), QLatin1String("\\r")));
    };
    around("golden:", want);
    around("now:", got);
    return out.join(QLatin1Char('\n'));
}

// The ship's name field of a Class B product's page.
xqLineEdit* shipName(qwSettingsPage* page)
{
    if (auto* k765 = qobject_cast<qwAisSetting_K765*>(page))
        return k765->staticData()->nameField();
    return static_cast<qwClassBPage*>(page)->staticData()->nameField();
}
} // namespace

Q_DECLARE_METATYPE(Module)

class tst_GoldenTranscripts : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void wholeRoad_data();
    void wholeRoad();

private:
    QTemporaryDir m_Dir;
    QString m_PreviousDir;
};

void tst_GoldenTranscripts::init()
{
    QVERIFY(m_Dir.isValid());
    m_PreviousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_Dir.path()));
    QVERIFY(tWriteConfig(m_Dir.path(), QByteArray()));
}

void tst_GoldenTranscripts::cleanup()
{
    QDir::setCurrent(m_PreviousDir);
}

void tst_GoldenTranscripts::wholeRoad_data()
{
    QTest::addColumn<xSimDevice::Product>("product");
    QTest::addColumn<Module>("module");
    QTest::newRow("K765") << xSimDevice::K765 << Module::None;
    QTest::newRow("R310") << xSimDevice::R310 << Module::None;
    QTest::newRow("K740") << xSimDevice::K740 << Module::None;
    QTest::newRow("T573") << xSimDevice::T573 << Module::None;
    QTest::newRow("T571") << xSimDevice::T571 << Module::None;
    QTest::newRow("VELKO") << xSimDevice::VELKO << Module::None;
    QTest::newRow("NINA") << xSimDevice::K765 << Module::NINA;
    QTest::newRow("ConJing") << xSimDevice::K765 << Module::ConJing;
}

void tst_GoldenTranscripts::wholeRoad()
{
    QFETCH(xSimDevice::Product, product);
    QFETCH(Module, module);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    tGoldenRig rig(product, module);
    tTranscript& transcript = rig.transcript();
    // A step that fails shows the road so far (a test's message is cut short).
    const auto shownOnFailure = qScopeGuard([&] {
        if (QTest::currentTestFailed())
            std::fprintf(stderr, "the road so far:\n%s", transcript.text().constData());
    });
    MainWindow& window = rig.window();
    auto* configuration = window.findChild<qwConfigurationSetting*>();
    auto* advanced = window.findChild<qwDeviceSetting*>();
    auto* stations = window.findChild<qwAtoNBasic*>();
    auto* wifi = window.findChild<qwWiFi*>();
    QVERIFY(configuration && advanced && stations && wifi);

    transcript.step("connect and read");
    QString wrong = rig.connect();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    transcript.step("status poll");
    wrong = rig.pollTicks();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    const bool classB = product == xSimDevice::K765 || product == xSimDevice::R310 || product == xSimDevice::K740;
    if (classB) {
        qwSettingsPage* page = product == xSimDevice::K765   ? configuration->k765Page()
                               : product == xSimDevice::R310 ? static_cast<qwSettingsPage*>(configuration->r310Page())
                                                             : configuration->k740Page();
        transcript.step("Configuration: ship's name, Program");
        wrong = rig.program(P::Page_Configuration, page,
                            [page] { xDeviceCheck::type(shipName(page), QStringLiteral("GOLDEN NAME")); });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    } else {
        // A VELKO's transcript programs the stations read with the device;
        // a T57X's reads them again by Refresh first.
        const bool refresh = product != xSimDevice::VELKO;
        transcript.step(refresh ? "Basic Setting: Refresh, station's name, Program"
                                : "Basic Setting: station's name, Program");
        wrong = rig.programStations(stations, refresh, [stations] {
            xDeviceCheck::type(stations->stationEditor()->ui().name, QStringLiteral("GOLDEN NAME"));
        });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        xSimDevice& device = rig.device();
        if (product == xSimDevice::VELKO) {
            qwDeviceSetting_VELKO* page = advanced->velkoPage();
            transcript.step("Advanced Setting: CON2 baud rate, Program");
            wrong = rig.program(P::Page_AdvancedSetting, page, [page, &device] {
                const qint64 held = device.parameter(24, 3).value;
                int code = 1;
                while (code == held || code == page->con2List()->currentIndex())
                    ++code;
                page->con2List()->setCurrentIndex(code);
            });
        } else {
            qwDeviceSetting_T57X* page = advanced->t57xPage();
            transcript.step("Advanced Setting: port 2 baud rate, Program");
            wrong = rig.program(P::Page_AdvancedSetting, page, [page, &device] {
                const int code = device.parameter(183, 2).value == 1 ? 3 : 1;
                page->baudList(1)->setCurrentIndex(page->baudList(1)->findData(code));
            });
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
    if (module != Module::None) {
        qwWiFi_ModulePage* page = module == Module::NINA ? static_cast<qwWiFi_ModulePage*>(wifi->ninaPage())
                                                         : static_cast<qwWiFi_ModulePage*>(wifi->conJingPage());
        transcript.step("Wi-Fi: Read, SSID, Program");
        wrong = rig.programModule(page, [page] { xDeviceCheck::type(page->ssidEditor(), QStringLiteral("GOLDEN")); });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    transcript.step("export");
    const std::optional<QByteArray> exported = rig.exportSettings();
    QVERIFY2(exported, "the export wrote no file");
    transcript.step("import");
    const QString notice = rig.importSettings();
    QVERIFY2(notice.startsWith(QStringLiteral("Settings import complete")), qPrintable(notice));
    transcript.step("disconnect");
    wrong = rig.disconnect();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    transcript.step("end");

    const QByteArray text = transcript.text();
    if (qEnvironmentVariableIntValue("ZARN_GOLDEN_WRITE") == 1) {
        QVERIFY(writeGolden(name + QStringLiteral(".txt"), text));
        QVERIFY(writeGolden(name + QStringLiteral(".export.txt"), maskedExport(*exported)));
        return;
    }
    wrong = difference(name + QStringLiteral(".txt"), text);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    wrong = difference(name + QStringLiteral(".export.txt"), maskedExport(*exported));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QTEST_MAIN(tst_GoldenTranscripts)
#include "tst_GoldenTranscripts.moc"
