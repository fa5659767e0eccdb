// The settings import from the main window's menu, end to end in a window
// with the real settings pages, on generated device states: a device's
// settings exported through the menu (the Diagnostics page's file writing
// stands in), that file imported through the menu (the file chooser answered)
// while another unit in another state is connected, one unit after the
// other on one running program, then Program untouched. The connected unit
// then holds exactly the file's values for what the file sets, and keeps
// everything else as it held it, its identity too.
//
// Files a user may hand the import, through the menu and through the
// Diagnostics page (the agent) alike: an escaped text with two blanks, a line
// above the link's line limit, a byte above 0x7F, lines of other products,
// white space around a line, an empty file. Each is refused or counted as
// said at its end, and the device receives nothing the file did not hold.
#include "tWindowKit.h"

#include "core/qDataRouter.h"
#include "core/qImportReplay.h"
#include "core/qNmea0183Module.h"
#include "core/qZarnAgent.h"
#include "core/qSessionEngine.h"
#include "core/ui/xqFileDialog.h"
#include "core/xSettingPages.h"
#include "core/xTxItem.h"
#include "core/xqBurstCoalescer.h"
#include "core/xqMsgInbox.h"
#include "core/xqThread.h"
#include "device/xData_NmeaCommon.h"
#include "pages/settings/qwConfigurationSetting.h"
#include "pages/settings/qwDeviceSetting.h"
#include "pages/settings/qwDeviceSetting_T57X.h"
#include "pages/settings/qwAisSetting_K765.h"
#include "pages/aton/qwAtoNBasic.h"
#include "pages/settings/tSettingsStates.h"
#include "support/xDeviceCheck.h"
#include "support/xDeviceStates.h"
#include "support/xImportFiles.h"
#include "support/xTestSlice.h"

#include <QProgressDialog>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
using C = xZarnAppConfig;
using P = xPageRegistry;
using namespace xImportFiles;

// The Diagnostics page as the export sees it: the sentences it is handed,
// written one a line to the file the rig names.
class tSettingFile : public tStubPage, public xSettingLog
{
public:
    tSettingFile(QString* path, QWidget* parent) : tStubPage(P::Page_Diagnostics, parent), m_Path(path) {}
    void clearLog() override { m_Lines.clear(); }
    void appendCommands(std::vector<std::string> sentences) override
    {
        for (const std::string& s : sentences)
            m_Lines += QByteArray::fromStdString(s).trimmed() + "\r\n";
    }
    void exportSetting() override
    {
        QFile out(*m_Path);
        m_Written = out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(m_Lines) == m_Lines.size();
    }
    QString* m_Path;
    QByteArray m_Lines;
    bool m_Written = false;
};

// One window with the settings pages for every state of a check: each state
// is a new device on a new link, connected through the connection bar as a
// user connects one device after another.
class tMenuRig
{
public:
    // `stations`: the AtoN stations' page too (its sentences join the export).
    explicit tMenuRig(xSimDevice::Product product, bool stations = false)
        : m_Product(product),
          m_Stubs(stations ? tStubPages({P::Page_Configuration, P::Page_AdvancedSetting, P::Page_Diagnostics,
                                         P::Page_BasicSetting})
                           : tStubPages({P::Page_Configuration, P::Page_AdvancedSetting, P::Page_Diagnostics})),
          m_Log(P::Page_Diagnostics, [this](QWidget* parent) -> QWidget* {
              m_File = new tSettingFile(&m_Path, parent);
              return m_File;
          })
    {
        m_Path = m_Dir.filePath(QStringLiteral("settings.txt"));
        xqFileDialog::setAnswerer([this](const xqFileDialog::Request&) { return m_Path; });
        m_Window = tWindow(C::AppType_Configuration, C::Brand_Zarn, &m_Seam);
        // No batch paced by time; the device information comes before the read.
        // An answer the device does not give is not waited for: connect()
        // waits for every answer it gives.
        m_Window->agent()->setIntervals({0, 0, 0, 5, 0});
        m_Bus = std::make_unique<tBusLog>(*m_Window);
        m_Window->show();
        const auto* advanced = m_Window->findChild<qwDeviceSetting*>();
        const auto* configuration = m_Window->findChild<qwConfigurationSetting*>();
        if (!advanced || !configuration)
            return;
        m_Stations = m_Window->findChild<qwAtoNBasic*>();
        if (m_Stations)
            m_Stations->setProgramIntervalMs(1);
        switch (product) {
        case xSimDevice::T573:
        case xSimDevice::T571: m_Page = advanced->t57xPage(); break;
        case xSimDevice::K765: m_Page = configuration->k765Page(); break;
        case xSimDevice::R310: m_Page = configuration->r310Page(); break;
        case xSimDevice::VELKO: m_Page = advanced->velkoPage(); break;
        default: m_Page = configuration->k740Page(); break;
        }
        m_Page->setProgramPaceMs(0);
    }
    ~tMenuRig()
    {
        // The user ends the last link, as before connecting another unit: what
        // that unit reported is forgotten where the program forgets it.
        if (m_Device && end().isEmpty())
            drain();
        m_Window.reset(); // the link closes before the device goes
        xqFileDialog::setAnswerer({});
    }

    bool ready() const { return m_Page && m_Dir.isValid(); }
    xSimDevice::Product product() const { return m_Product; }
    qwSettingsPage* page() const { return m_Page; }
    qwAtoNBasic* stations() const { return m_Stations; }
    MainWindow& window() const { return *m_Window; }
    xSimDevice& device() const { return *m_Device; }
    const QString& path() const { return m_Path; }
    tSettingFile* file() const { return m_File; }
    const QStringList& notices() const { return m_Seam.m_Notices; }

    // The device of `state` connected and read; empty, or why not. A read
    // that is not `complete` (an answer lost a line) is waited for until the
    // road is quiet; what Program then names is the caller's to check.
    QString connect(const xDeviceState& state, bool complete = true)
    {
        if (const QString wrong = end(); !wrong.isEmpty())
            return wrong;
        if (!drain())
            return QStringLiteral("the last link's end is not handled");
        m_Device.reset();
        C::setAppType(C::AppType_Configuration);
        m_Device = std::make_unique<xSimDevice>(m_Product);
        state.applyTo(*m_Device);
        m_Bus->clear();
        m_Imported = 0;
        if (!tOpenLink(*m_Window, *m_Device, xSimDevice::LinkPty))
            return QStringLiteral("the device does not connect");
        if (!QTest::qWaitFor([&] { return C::isSessionConnected() && m_Device->isHostConnected(); }, 10000))
            return QStringLiteral("the link does not open");
        // The user opens the page's tab on the new link.
        m_Window->setCurrentPageIndex(m_Product == xSimDevice::K765 || m_Product == xSimDevice::K740
                                              || m_Product == xSimDevice::R310
                                          ? P::Page_Configuration
                                          : P::Page_AdvancedSetting);
        m_Page->setCurrentWidget(false);
        m_Page->setCurrentWidget(true);
        if (!complete)
            return quiet() ? QString() : QStringLiteral("the read does not end");
        // The read is complete once Program takes what the device reported.
        if (!QTest::qWaitFor([&] { return m_Page->programRefusal().isEmpty(); }, 30000) || !quiet())
            return QStringLiteral("the read does not end: ") + m_Page->programRefusal();
        return QString();
    }

    // The device of `state` connected, its page's tab open, nothing waited
    // for but the link; empty, or why not.
    QString open(const xDeviceState& state)
    {
        if (const QString wrong = end(); !wrong.isEmpty())
            return wrong;
        if (!drain())
            return QStringLiteral("the last link's end is not handled");
        m_Device.reset();
        C::setAppType(C::AppType_Configuration);
        m_Device = std::make_unique<xSimDevice>(m_Product);
        state.applyTo(*m_Device);
        m_Bus->clear();
        m_Imported = 0;
        if (!tOpenLink(*m_Window, *m_Device, xSimDevice::LinkPty))
            return QStringLiteral("the device does not connect");
        if (!QTest::qWaitFor([&] { return C::isSessionConnected() && m_Device->isHostConnected(); }, 10000))
            return QStringLiteral("the link does not open");
        m_Window->setCurrentPageIndex(P::Page_Configuration);
        m_Page->setCurrentWidget(false);
        m_Page->setCurrentWidget(true);
        return QString();
    }

    // The link to the device ended by the user (when there is one), and its
    // end back from the road; empty, or why not.
    QString end()
    {
        if (m_Device && C::isSessionConnected()) {
            m_Window->sessionConnection()->connectButton()->click(); // the user ends the link
            if (!QTest::qWaitFor([] { return !C::isSessionConnected(); }, 10000))
                return QStringLiteral("the link does not end");
        }
        if (!QTest::qWaitFor([&] { return m_Window->sessionConnection()->endsOnRoad() == 0; }, 15000))
            return QStringLiteral("the last link's end does not come back");
        return QString();
    }

    // The road is quiet: the device identified, the agent's batch, the
    // import and the page's batch through, every line written taken by the
    // device, every line the device sent (and every line imported) carried
    // across the receive road's threads to the pages, and every message on
    // the bus handled by its receiver with no refresh held back for a
    // burst's end. (A marker seen at the hub does not tell the last: an
    // inbox that yielded its turn still holds what the hub passed it before,
    // such as an imported $PDBG setting on its way to the page that stores
    // it, and Program went without it.)
    bool quiet()
    {
        const auto through = [&] {
            return xZarnDeviceInfo::productType() == xSimDevice::info(m_Product).productType
                   && xqMsgInbox::undeliveredMessages() == 0 && xqBurstCoalescer::pendingCount() == 0
                   && !m_Window->agent()->isCommandRunning() && !m_Window->agent()->isImportRunning()
                   && !m_Window->settingsImport()->isRunning() && !m_Page->isSendingCommands()
                   && m_Window->progressDialog()->isHidden() && written() <= m_Device->received().size()
                   && m_Bus->count(xMsg::Session_DataReceive) - m_Imported >= m_Device->sentLineCount();
        };
        // Through, and still so once what the stages passed on was handled
        // with nothing new on the bus.
        for (int round = 0; round < 100; ++round) {
            if (!QTest::qWaitFor(through, 60000))
                return false;
            const int carried = busy();
            if (!drain())
                return false;
            // The markers themselves handled, and nothing else came.
            if (QTest::qWaitFor(through, 60000) && busy() == carried)
                return true;
        }
        return false;
    }

    // The menu's export of what the connected device reported, to path().
    bool exportSettings()
    {
        m_File->m_Written = false;
        m_Window->handleMsg(xMsg::MenuAction, xMsg::MenuAction_ExportSetting);
        return m_File->m_Written;
    }

    // The file at path() imported through the menu, or through the
    // Diagnostics page (the agent); what the user is told at its end (empty
    // when it does not end). `meanwhile` runs once the import was asked for;
    // a read it asks for, refused, tells the user so, not the import's end.
    QString import(bool menu, const std::function<void()>& meanwhile = {})
    {
        int told = m_Seam.m_Notices.size();
        if (menu)
            m_Window->handleMsg(xMsg::MenuAction, xMsg::MenuAction_ImportSetting);
        else
            emit m_Window->signal_Msg(xMsg::ImportSetting, m_Path);
        if (meanwhile)
            meanwhile();
        const auto ended = [&] {
            while (m_Seam.m_Notices.value(told) == qImportReplay::readRefusedText())
                ++told;
            return m_Seam.m_Notices.size() > told;
        };
        if (!QTest::qWaitFor(ended, 30000))
            return QString();
        const QString notice = m_Seam.m_Notices.value(told);
        static const QRegularExpression lines(QStringLiteral("^Settings import complete: (\\d+) line"));
        const QRegularExpressionMatch m = lines.match(notice);
        m_Imported += m.hasMatch() ? m.captured(1).toInt() : 0;
        if (!quiet())
            return QStringLiteral("(the imported lines do not settle) ") + notice;
        return notice;
    }

    // The stations' page read as the user reads it (its tab, Refresh); empty,
    // or why not.
    QString readStations()
    {
        m_Window->setCurrentPageIndex(P::Page_BasicSetting);
        m_Stations->refreshButton()->click();
        if (!QTest::qWaitFor([&] { return m_Stations->programButton()->isEnabled(); }, 30000) || !quiet())
            return QStringLiteral("the stations' read does not end: ") + m_Stations->programButton()->toolTip();
        return QString();
    }

    // The stations' page's Program untouched; empty, or why it did not go.
    QString programStations()
    {
        xqPushButton* program = m_Stations->programButton();
        if (!program->isEnabled())
            return QStringLiteral("Program refused: ") + program->toolTip();
        program->click();
        if (!QTest::qWaitFor([&] { return !m_Stations->hasUnsentEdits(); }, 60000) || !quiet())
            return QStringLiteral("Program does not end");
        return QString();
    }

    // Program untouched; empty when the device then holds what `expected`
    // says has changed and nothing else did.
    QString programUntouched(const xSimDevice::State& expected)
    {
        xDeviceCheck check(*m_Device);
        check.mark();
        xqPushButton* program = m_Page->programButton();
        if (!program->isEnabled())
            return QStringLiteral("Program refused: ") + program->toolTip();
        program->click();
        if (!quiet())
            return QStringLiteral("Program does not end");
        return check.verdict(expected, QString(), QString());
    }

private:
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
    // What the link delivered has passed the parser stage and the router,
    // and what they announced, and what that made the window and the pages
    // send in turn, has been handled: a marker sent after it is seen on the
    // bus, hop after hop.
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
            if (!QTest::qWaitFor([&] { return m_Bus->payloads(xMsg::Update_UI).contains(marker); }, 10000))
                return false;
        }
        return true;
    }

    xSimDevice::Product m_Product;
    QTemporaryDir m_Dir;
    QString m_Path;
    tStubPages m_Stubs;
    P::Override m_Log;
    tSettingFile* m_File = nullptr;
    tSeam m_Seam;
    std::unique_ptr<MainWindow> m_Window;
    std::unique_ptr<tBusLog> m_Bus;
    std::unique_ptr<xSimDevice> m_Device;
    qwSettingsPage* m_Page = nullptr;
    qwAtoNBasic* m_Stations = nullptr;
    int m_Imported = 0; // lines the imports of this link replayed
    int m_Marker = 1000;
};

// Empty when the device connected in `held` holds, after the menu's import
// of the menu's export of `file` and an untouched Program, the file's values
// for what the file sets and its own for the rest.
QString menuImportCheck(tMenuRig& rig, xSimDevice::Product product, const xDeviceState& file,
                        const xDeviceState& held)
{
    QString wrong = rig.connect(file);
    if (!wrong.isEmpty())
        return QStringLiteral("the file's device: ") + wrong;
    const xSimDevice::State fileState = rig.device().state();
    if (!rig.exportSettings())
        return QStringLiteral("the export writes no file");
    const QByteArray bytes = rig.file()->m_Lines;

    wrong = rig.connect(held);
    if (!wrong.isEmpty())
        return QStringLiteral("the connected device: ") + wrong;
    const xSimDevice::State before = rig.device().state();
    const QString notice = rig.import(true);
    // Every line went in, but what the connected unit does not take, which
    // the end names: the file's identity, encryption rows it does not offer.
    static const QRegularExpression complete(QStringLiteral("^Settings import complete: \\d+ line\\(s\\)"));
    const QRegularExpressionMatch head = complete.match(notice);
    if (!head.hasMatch() || notice.mid(head.capturedLength()) != notApplied(bytes, before))
        return QStringLiteral("the import ends: [%1], not with [%2]").arg(notice, notApplied(bytes, before));
    const QString identity = QString::fromStdString(xData_NmeaCommon::FtmVER().m_UniqueIdentifier);
    if (identity != QLatin1String(OtherUnit))
        return QStringLiteral("the connected unit's identity after the import: ") + identity;
    wrong = rig.programUntouched(expectedAfterImport(product, bytes, fileState, before));
    if (wrong.isEmpty())
        return QString();
    return QStringLiteral("Program after the import:\n%1\nthe file:\n%2\nthe connected device:\n%3")
        .arg(wrong, QString::fromLatin1(bytes), held.text());
}

using tSettings = QVector<QPair<int, int>>;

// The stations of unit A's file carried to unit B: B's own (real) station
// takes the settings of A's own station under B's own MMSI (the MMSI is the
// unit's identity, as its identifier is), A's other station joins B's, which
// B keeps as it held them, and nothing names A's own station. Empty, or what
// is wrong.
struct tStations
{
    quint32 real;
    quint32 other;
};
QString stationsCarried(const xSimDevice& b, const tStations& a, const tStations& own,
                        const xSimDevice::State& fileState, const xSimDevice::State& before)
{
    const auto nine = [](quint32 mmsi) { return QByteArray::number(mmsi).rightJustified(9, '0'); };
    const xSimDevice::State after = b.state();
    if (b.atoN().realMmsi() != own.real)
        return QStringLiteral("B's own station is now %1").arg(b.atoN().realMmsi());
    if (b.atoN().virtualStations() != (QList<quint32>{own.other, a.other}))
        return QStringLiteral("B's other stations are not its own and A's");
    QMap<QByteArray, QByteArray> expected;
    for (const QByteArray& setting : {QByteArray("ACF "), QByteArray("ACG ")}) {
        QByteArray ownValue = fileState.value(setting + nine(a.real));
        ownValue.replace(nine(a.real), nine(own.real));
        expected.insert(setting + nine(own.real), ownValue);
        expected.insert(setting + nine(a.other), fileState.value(setting + nine(a.other)));
        expected.insert(setting + nine(own.other), before.value(setting + nine(own.other)));
    }
    // The schedule rows the file holds: A's own station's under B's MMSI,
    // A's other station's as they are.
    for (auto it = fileState.cbegin(); it != fileState.cend(); ++it) {
        if (it.key().startsWith("CBR " + nine(a.other)))
            expected.insert(it.key(), it.value());
        if (!it.key().startsWith("CBR " + nine(a.real)))
            continue;
        QByteArray key = it.key();
        QByteArray value = it.value();
        key.replace(nine(a.real), nine(own.real));
        value.replace(nine(a.real), nine(own.real));
        expected.insert(key, value);
    }
    for (auto e = expected.cbegin(); e != expected.cend(); ++e)
        if (e.value().isEmpty() || after.value(e.key()) != e.value())
            return QStringLiteral("%1: [%2], not [%3]")
                .arg(QString::fromLatin1(e.key()), QString::fromLatin1(after.value(e.key())),
                     QString::fromLatin1(e.value()));
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (it.key().contains(nine(a.real)) || it.value().contains(nine(a.real)))
            return QStringLiteral("A's own station named: ") + QString::fromLatin1(it.key() + " = " + it.value());
    return QString();
}

// Unit A's state with its stations under MMSIs of their own.
xDeviceState unitWithStations(const xDeviceState& state, const tStations& a)
{
    xDeviceState out = state;
    out.changes << xDeviceChange{"stations " + QByteArray::number(a.real) + " and " + QByteArray::number(a.other),
                                 [a](xSimDevice& d) {
                                     d.atoN().renumber(xSimDevice::StationMmsi, a.real);
                                     d.atoN().renumber(xSimDevice::VirtualMmsi, a.other);
                                 }};
    return out;
}

// Exported from A (its stations read), imported into B (its stations read)
// through the menu, the stations' Program untouched; empty, or what is wrong.
QString stationsImportCheck(tMenuRig& r, const xDeviceState& unitA, const tStations& a, const xDeviceState& unitB)
{
    QString wrong = r.connect(unitA);
    if (wrong.isEmpty())
        wrong = r.readStations();
    // A file is made from a complete read: a station report the page does
    // not take (a threshold beyond its range) refuses Program by name, which
    // the AtoN page's own check holds it to.
    if (wrong.contains(QStringLiteral("Not read from the device yet")))
        return QString();
    if (!wrong.isEmpty())
        return QStringLiteral("unit A: ") + wrong;
    const xSimDevice::State fileState = r.device().state();
    if (!r.exportSettings())
        return QStringLiteral("the export writes no file");
    wrong = r.connect(unitB);
    if (wrong.isEmpty())
        wrong = r.readStations();
    if (!wrong.isEmpty())
        return QStringLiteral("unit B: ") + wrong;
    const xSimDevice::State before = r.device().state();
    const QString notice = r.import(true);
    if (!notice.startsWith(QStringLiteral("Settings import complete")))
        return QStringLiteral("the import ends: ") + notice;
    const QString identity = QString::fromStdString(xData_NmeaCommon::FtmVER().m_UniqueIdentifier);
    if (identity != QLatin1String(OtherUnit))
        return QStringLiteral("unit B's identity after the import: ") + identity;
    wrong = r.programStations();
    if (wrong.isEmpty())
        wrong = stationsCarried(r.device(), a, {xSimDevice::StationMmsi, xSimDevice::VirtualMmsi}, fileState, before);
    if (wrong.isEmpty())
        return QString();
    return QStringLiteral("%1\nthe file:\n%2").arg(wrong, QString::fromLatin1(r.file()->m_Lines));
}

} // namespace

class tst_MenuImportStates : public QObject
{
    Q_OBJECT
    // One window for the rows of a product in turn (building one costs more
    // than a row); a row connects a device of its own.
    tMenuRig& rig(xSimDevice::Product product)
    {
        if (!m_Rig || m_Rig->product() != product) {
            m_Rig.reset();
            m_Rig = std::make_unique<tMenuRig>(product);
        }
        return *m_Rig;
    }
    std::unique_ptr<tMenuRig> m_Rig;

private slots:
    void initTestCase();
    void cleanupTestCase() { m_Rig.reset(); }
    // CTest runs the rows in slices side by side (zarn_tests SLICED).
    void init() { ZARN_SKIP_UNLESS_IN_SLICE(); }
    void files_data();
    void files();
    void states_data();
    void states();
    void otherUnitsStations_data();
    void otherUnitsStations();
    void otherUnitsStationStates();
    void partlyReadUnitsFile_data();
    void partlyReadUnitsFile();
    void partlyReadStationsFile_data();
    void partlyReadStationsFile();
    void partlyReadTagBlockFile();
    void partlyReadSettingFile_data();
    void partlyReadSettingFile();
    void alarmTextCarried();
    void importDuringRead_data();
    void importDuringRead();
    void importBeforeIdentity();
    void refreshDuringImport();
    void afterAnAnswerLost_data();
    void afterAnAnswerLost();
};

void tst_MenuImportStates::initTestCase()
{
    MainWindow::setSelectionPauseMs(0);
}

void tst_MenuImportStates::states_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<xCheckBudget>("budget");
    // The pages' own import rules are the Diagnostics page's check's; these
    // are the menu's way to them, an AtoN station's page and a transponder's.
    QTest::newRow("K765") << int(xSimDevice::K765) << xCheckBudgets::MenuImportK765;
    QTest::newRow("T573") << int(xSimDevice::T573) << xCheckBudgets::MenuImportT573;
    // Every other product whose settings the menu exports.
    QTest::newRow("K740") << int(xSimDevice::K740) << xCheckBudgets::MenuImportK740;
    QTest::newRow("R310") << int(xSimDevice::R310) << xCheckBudgets::MenuImportR310;
    QTest::newRow("T571") << int(xSimDevice::T571) << xCheckBudgets::MenuImportT571;
}

void tst_MenuImportStates::states()
{
    QFETCH(int, product);
    QFETCH(xCheckBudget, budget);
    const auto p = xSimDevice::Product(product);
    const xDeviceStates states(p, budget);
    // The connected unit's state: one drawn past the file's.
    const xDeviceState held = ofAnotherUnit(answering(states.state(xDeviceStates::seed(), states.count())));
    tMenuRig& r = rig(p);
    QVERIFY(r.ready());
    const QString wrong =
        states.check([&](const xDeviceState& file) { return menuImportCheck(r, p, answering(file), held); });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_MenuImportStates::files_data()
{
    QTest::addColumn<bool>("menu"); // the menu's import, else the Diagnostics page's (the agent's)
    QTest::addColumn<int>("product");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<xSimDevice::State>("expected");
    QTest::addColumn<QString>("notice");

    const int t573 = xSimDevice::T573;
    const int k765 = xSimDevice::K765;
    const QByteArray port2 = withChecksum("$PZRN,R,USER,183,2,1,") + "\r\n";
    const xSimDevice::State port2Set{{"USER 183,2", "1,"}};
    const QString otherProducts = QStringLiteral("settings of another product, which this unit does not take");
    const QByteArray longText = withChecksum("$PZRN,R,USER,183,1402,0," + QByteArray(qSessionEngine::kMaxLineLength, 'A'));
    struct Row
    {
        const char* name;
        int product;
        QByteArray file;
        xSimDevice::State expected;
        QString notice;
        bool agentToo = true; // else the Diagnostics page's check has the row
    };
    const QVector<Row> rows = {
        {"escaped-text-with-two-blanks", t573,
         withChecksum("$PZRN,R,USER,183,1402,0,HIT^2C  HELP") + "\r\n" + port2,
         {{"USER 183,1402", "0,HIT^2C  HELP"}, {"USER 183,2", "1,"}},
         QStringLiteral("Settings import complete: 2 line(s)"), false},
        {"line-above-the-link-limit", t573, longText + "\r\n" + port2, port2Set,
         QStringLiteral("Settings import complete: 1 line(s)\n1 line(s) longer than %1 bytes skipped")
             .arg(qSessionEngine::kMaxLineLength)},
        {"byte-above-ascii", t573, withChecksum("$PZRN,R,USER,183,1402,0,CAF\xC9") + "\r\n" + port2, port2Set,
         QStringLiteral("Settings import complete: 1 line(s)\n1 line(s) refused: a byte above 0x7F, which no device "
                        "sends (a sentence carries printable ASCII only)"),
         false},
        // A transponder's own ship, a K740's parameter and a VELKO's baud
        // rate: no setting of the station's page, and the end says so.
        {"other-products-lines-into-a-t573", t573,
         withChecksum("$AISSD,CALLSIGN,SHIPNAME,10,20,3,4,0,AI") + "\r\n" + withChecksum("$PZRN,R,CFG,183,51,3,")
             + "\r\n" + withChecksum("$PZRN,R,ATN,24,2,3,") + "\r\n" + port2,
         port2Set,
         QStringLiteral("Settings import complete: 1 line(s)\n3 line(s) not applied (line 1, 2, 3): ") + otherProducts},
        // A K765's DSC monitoring and NMEA converter switches, under the
        // function both products have: not the station's.
        {"a-k765s-lines-into-a-t573", t573,
         withChecksum("$PZRN,R,USER,183,101,0,") + "\r\n" + withChecksum("$PZRN,R,USER,183,115,1,") + "\r\n" + port2,
         port2Set,
         QStringLiteral("Settings import complete: 1 line(s)\n2 line(s) not applied (line 1, 2): ") + otherProducts},
        // Only the identity sentence stays out; a name ending in "VER" is
        // followed by a comma like it.
        {"a-ship-named-dover", k765, withChecksum("$AISSD,CALLSGN,DOVER,10,20,3,4,0,AI") + "\r\n", {{"SSD", ""}},
         QStringLiteral("Settings import complete: 1 line(s)")},
        // A station's G-sensor text and NMEA 0183 switch (its own sub ids
        // under the function both products have), repeater function and
        // destination: not the transponder's, and the end says so.
        {"a-stations-lines-into-a-k765", k765,
         withChecksum("$PZRN,R,USER,183,1402,0,HIT HELP") + "\r\n" + withChecksum("$PZRN,R,USER,183,62,1,") + "\r\n"
             + withChecksum("$PZRN,R,USER,623203,623203,1,") + "\r\n" + withChecksum("$AIAID,D,992501234,E,1,R")
             + "\r\n" + port2,
         port2Set,
         QStringLiteral("Settings import complete: 1 line(s)\n4 line(s) not applied (line 1, 2, 3, 4): ")
             + otherProducts},
        // A K740's debug setting and its parameter group into a K765.
        {"a-k740s-lines-into-a-k765", k765,
         withChecksum("$PDBG,51,3,,,,,,") + "\r\n" + withChecksum("$PZRN,R,CFG,183,2,1,") + "\r\n"
             + withChecksum("$PZRN,R,USER,183,2,1,") + "\r\n",
         port2Set,
         QStringLiteral("Settings import complete: 1 line(s)\n2 line(s) not applied (line 1, 2): ") + otherProducts},
        // The identity of the unit the file was made from stays out, and the
        // end says so.
        {"another-units-identity", t573,
         withChecksum("$AIVER,1,1,AI,ZRN,OTHERUNIT,SN9,T573,9.9,1,0") + "\r\n" + port2, port2Set,
         QStringLiteral("Settings import complete: 1 line(s)\n1 line(s) not applied (line 1): the identity of the "
                        "unit the file was made from (this unit keeps its own)")},
        // Lines no store takes a setting from beside one it takes: the
        // alarm text as earlier exports wrote it (a command, no checksum),
        // without its checksum, or as a command; a parameter and a TAG-block
        // setting as commands, or without their checksum. Only the parameter
        // is applied, and the end says so.
        {"lines-no-store-takes", t573,
         "!AIMEB,1,1,1,,992501234,12,2,2,970000001,0,C,89,0\r\n"
         "!AIMEB,1,1,1,,992501234,12,2,2,970000001,0,R,89,0\r\n"
             + withChecksum("!AIMEB,1,1,1,,992501234,12,2,2,970000001,0,C,89,0") + "\r\n"
             + withChecksum("$PZRN,C,USER,183,53,5,") + "\r\n" + withChecksum("$ANCPC,OTHER9999,C,A,U,1")
             + "\r\n$PZRN,R,USER,183,53,5,\r\n$ANCPC,OTHER9999,R,A,U,1\r\n" + port2,
         port2Set,
         QStringLiteral("Settings import complete: 1 line(s)\n4 line(s) not applied (line 1, 2, 6, 7): no sentence "
                        "with a valid checksum\n3 line(s) not applied (line 3, 4, 5): commands and queries, which "
                        "set nothing (a settings file holds a unit's reports)")},
        {"white-space-around-a-line", t573, " \t" + withChecksum("$PZRN,R,USER,183,2,1,") + " \r\n", port2Set,
         QStringLiteral("Settings import complete: 1 line(s)")},
        {"empty-file", t573, QByteArray(), {}, QStringLiteral("Settings import complete: 0 line(s)"), false},
    };
    // A product's rows together: they share its window.
    for (const int product : {t573, k765})
        for (const Row& r : rows)
            for (const bool menu : {true, false})
                if (r.product == product && (menu || r.agentToo))
                    QTest::addRow("%s-%s", menu ? "menu" : "agent", r.name)
                        << menu << r.product << r.file << r.expected << r.notice;
}

// A file by hand, imported into a connected device's page, then Program
// untouched: the device holds the file's values, as the file holds them, for
// the lines the import took, and the user learns of those it did not.
void tst_MenuImportStates::files()
{
    QFETCH(bool, menu);
    QFETCH(int, product);
    QFETCH(QByteArray, file);
    QFETCH(xSimDevice::State, expected);
    QFETCH(QString, notice);

    tMenuRig& r = rig(xSimDevice::Product(product));
    QVERIFY(r.ready());
    QCOMPARE(r.connect(xDeviceState()), QString());
    {
        QFile out(r.path());
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(out.write(file), qint64(file.size()));
    }
    QCOMPARE(r.import(menu), notice);
    const QString wrong = r.programUntouched(expected);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// A station's file carried to another station: unit A's stations, with
// settings of their own, under MMSIs of their own.
void tst_MenuImportStates::otherUnitsStations_data()
{
    QTest::addColumn<QByteArrayList>("reports");
    QTest::newRow("settings of their own")
        << QByteArrayList{"$AIACF,992501234,1,5930.1000,N,01012.2000,E,0,2087,2088,2087,2088,0,3,0,R",
                          "$AIACG,992501234,00,250,0,0,1,SITE A LIGHT,0200300405,R",
                          "$AICBR,992501234,21,0,00,00,0300,1125,0,00,00,1400,1125,R",
                          "$AICBR,992501234,21,1,00,00,0500,2250,0,00,00,-1,375,R",
                          "$AIACG,992509001,00,300,0,0,1,SITE A BUOY,0000000000,R"};
    // The station type of an ACF is not the station's role: A's own station
    // stays A's own in the file, the other stays another.
    QTest::newRow("own station's ACF says virtual")
        << QByteArrayList{"$AIACF,992501234,7,2503.0000,N,12131.0000,E,1,2087,2088,2087,2088,0,5,1,R"};
    QTest::newRow("other station's ACF says real")
        << QByteArrayList{"$AIACF,992509001,1,2502.1234,N,12130.5678,E,1,2087,2088,2087,2088,0,1,0,R"};
}

void tst_MenuImportStates::otherUnitsStations()
{
    QFETCH(QByteArrayList, reports);
    const tStations a{992501111, 992509111};
    xDeviceState unitA;
    unitA.changes << xDeviceChange{"stations' settings", [reports](xSimDevice& d) {
                                       for (const QByteArray& line : reports)
                                           d.atoN().report(line);
                                   }};
    m_Rig.reset(); // one window at a time
    tMenuRig r(xSimDevice::T573, true);
    QVERIFY(r.ready() && r.stations());
    const QString wrong = stationsImportCheck(r, unitWithStations(unitA, a), a, ofAnotherUnit(xDeviceState()));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

// The same over generated states: unit A in one state, B in another.
void tst_MenuImportStates::otherUnitsStationStates()
{
    const tStations a{992501111, 992509111};
    const xDeviceStates states(xSimDevice::T573, xCheckBudgets::MenuImportStations);
    const xDeviceState held = ofAnotherUnit(answering(states.state(xDeviceStates::seed(), states.count())));
    m_Rig.reset(); // one window at a time
    tMenuRig r(xSimDevice::T573, true);
    QVERIFY(r.ready() && r.stations());
    const QString wrong = states.check([&](const xDeviceState& file) {
        return stationsImportCheck(r, unitWithStations(answering(file), a), a, held);
    });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void tst_MenuImportStates::partlyReadUnitsFile_data()
{
    QTest::addColumn<int>("lost");     // the line of the schedules' answer the device loses
    QTest::addColumn<QString>("unread"); // what Program on that unit names as not read
    // The answer lists the schedules in the order of their keys: the real
    // station's 00,0 first, its 08,3 eighth, another station's last.
    QTest::newRow("first-line") << 0 << QStringLiteral("CBR 00,0");
    QTest::newRow("met-hyd-line") << 7 << QStringLiteral("CBR 08,3");
    QTest::newRow("last-line-another-stations") << 8 << QString();
}

// A file exported from a unit whose schedules' answer lost a line, imported
// into another unit, Program untouched: the schedule that was not read is
// not in the file (its row held a default, not what the unit held), and the
// other unit keeps its own.
void tst_MenuImportStates::partlyReadUnitsFile()
{
    QFETCH(int, lost);
    QFETCH(QString, unread);
    tMenuRig& r = rig(xSimDevice::T573);
    QVERIFY(r.ready());
    xDeviceState unitA;
    unitA.changes << xDeviceChange{"lost CBR line", [lost](xSimDevice& d) { d.loseReplyLine("$AIAIQ,CBR", lost); }};
    QCOMPARE(r.connect(unitA, unread.isEmpty()), QString());
    // The read ends with Program refused, naming the schedule it lost.
    QVERIFY2(QTest::qWaitFor([&] { return r.page()->programRefusal().contains(unread); }, 30000) && r.quiet(),
             qPrintable(r.page()->programRefusal()));
    const xSimDevice::State fileState = r.device().state();
    QVERIFY(r.exportSettings());
    const QByteArray bytes = r.file()->m_Lines;

    QCOMPARE(r.connect(ofAnotherUnit(xDeviceState())), QString());
    const xSimDevice::State before = r.device().state();
    QVERIFY(r.import(true).startsWith(QStringLiteral("Settings import complete")));
    const QString wrong = r.programUntouched(expectedAfterImport(xSimDevice::T573, bytes, fileState, before));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong + "\nthe file:\n" + QString::fromLatin1(bytes)));
}

void tst_MenuImportStates::partlyReadStationsFile_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<int>("lost");           // the line of its answer the device loses
    QTest::addColumn<QByteArray>("setting"); // what that line reported, as the device keeps it
    // The answers list the real station first, the other one last.
    QTest::newRow("acf-first-line") << QByteArray("$AIAIQ,ACF") << 0 << QByteArray("ACF 992501234");
    QTest::newRow("acg-last-line") << QByteArray("$AIAIQ,ACG") << 1 << QByteArray("ACG 992509001");
}

// The stations' part of a file exported from a unit whose answer lost a
// station's line, imported into another unit, the stations' Program
// untouched: that station's setting is not in the file (the store held a
// default for it), and the other unit keeps its own.
void tst_MenuImportStates::partlyReadStationsFile()
{
    QFETCH(QByteArray, query);
    QFETCH(int, lost);
    QFETCH(QByteArray, setting);
    m_Rig.reset(); // one window at a time
    tMenuRig r(xSimDevice::T573, true);
    QVERIFY(r.ready() && r.stations());
    const auto held = [](const QByteArray& name, const QByteArray& acf, const QByteArray& acg) {
        return xDeviceChange{name, [=](xSimDevice& d) {
                                 d.atoN().report(acf);
                                 d.atoN().report(acg);
                             }};
    };
    xDeviceState unitA;
    unitA.changes << held("A", "$AIACF,992501234,1,5930.1000,N,01012.2000,E,0,2087,2088,2087,2088,0,3,0,R",
                          "$AIACG,992509001,00,250,0,0,1,SITE A BUOY,0200300405,R")
                  << xDeviceChange{"lost line", [query, lost](xSimDevice& d) { d.loseReplyLine(query, lost); }};
    QCOMPARE(r.connect(unitA, false), QString());
    QVERIFY(r.exportSettings());
    const QByteArray bytes = r.file()->m_Lines;

    xDeviceState unitB;
    unitB.changes << held("B", "$AIACF,992501234,1,2500.1000,N,12100.2000,E,1,2087,2088,2087,2088,1,5,0,R",
                          "$AIACG,992509001,00,300,0,0,1,SITE B BUOY,0100100100,R");
    QCOMPARE(r.connect(ofAnotherUnit(unitB)), QString());
    QCOMPARE(r.readStations(), QString());
    const QByteArray before = r.device().state().value(setting);
    QVERIFY(!before.isEmpty());
    QVERIFY(r.import(true).startsWith(QStringLiteral("Settings import complete")));
    QCOMPARE(r.programStations(), QString());
    QVERIFY2(r.device().state().value(setting) == before,
             (r.device().state().value(setting) + " (was " + before + ")\nthe file:\n" + bytes).constData());
}

// The TAG-block flags of a file exported from a unit whose answer for them
// was lost, imported into another unit, Program untouched: they are not in
// the file (the store held defaults), and the other unit keeps its own.
void tst_MenuImportStates::partlyReadTagBlockFile()
{
    tMenuRig& r = rig(xSimDevice::T573);
    QVERIFY(r.ready());
    const auto tagBlockOn = [](xSimDevice& d) { d.setTagBlockFlag("CPC", "A"); };
    xDeviceState unitA;
    unitA.changes << xDeviceChange{"CPC on, its answer lost", [=](xSimDevice& d) {
                                       tagBlockOn(d);
                                       d.setReply("$AITBR,ZRN000123,S", {});
                                   }};
    QCOMPARE(r.connect(unitA, false), QString());
    QVERIFY2(QTest::qWaitFor([&] { return r.page()->programRefusal().contains(QLatin1String("TBR")); }, 30000),
             qPrintable(r.page()->programRefusal()));
    const xSimDevice::State fileState = r.device().state();
    QVERIFY(r.exportSettings());
    const QByteArray bytes = r.file()->m_Lines;

    xDeviceState unitB;
    unitB.changes << xDeviceChange{"CPC on", tagBlockOn};
    QCOMPARE(r.connect(ofAnotherUnit(unitB)), QString());
    const xSimDevice::State before = r.device().state();
    QVERIFY(r.import(true).startsWith(QStringLiteral("Settings import complete")));
    const QString wrong = r.programUntouched(expectedAfterImport(xSimDevice::T573, bytes, fileState, before));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong + "\nthe file:\n" + QString::fromLatin1(bytes)));
}

namespace {
// A unit read after another, whose answer for one setting was lost: what the
// stores still hold for that setting is the former unit's or a default.
struct tPartlyRead
{
    xSimDevice::Product product;
    std::function<void(xSimDevice&)> former; // the unit read before A
    std::function<void(xSimDevice&)> unitA;  // A, with the answer it loses
    std::function<void(xSimDevice&)> unitB;  // the unit the file goes to
    QByteArray setting;                      // the setting A did not report, as the device keeps it
};
QMap<QByteArray, tPartlyRead>& partlyReadRows()
{
    static QMap<QByteArray, tPartlyRead> rows;
    return rows;
}
} // namespace

void tst_MenuImportStates::partlyReadSettingFile_data()
{
    using D = xSimDevice;
    QTest::addColumn<QByteArray>("row");
    const auto silent = [](const QByteArray& query) { return [query](D& d) { d.setReply(query, {}); }; };
    const auto lose = [](const QByteArray& query, int line) { return [=](D& d) { d.loseReplyLine(query, line); }; };
    const auto ownShip = [](const QByteArray& body) { return [body](D& d) { d.setOwnShipSentence(body); }; };
    const auto parameter = [](int function, int sub, qint64 value) {
        return [=](D& d) { d.setParameter(function, sub, value); };
    };
    const auto debug = [](int id, qint64 value) { return [=](D& d) { d.setDebugValue(id, value); }; };
    const QByteArray ssdA = "$AISSD,DEVA,SHIP A,11,22,3,4,1,AI";
    const QByteArray ssdB = "$AISSD,DEVB,SHIP B,50,60,7,8,0,AI";
    const QByteArray vsdA = "$AIVSD,70,5.2,12,PORT A,123000,07,12,5,1";
    const QByteArray vsdB = "$AIVSD,30,2.0,3,PORT B,080000,01,02,1,0";
    // A parameter's answer lists its sub ids in ascending order; a static
    // data block lists its settings after its first line.
    QMap<QByteArray, tPartlyRead>& rows = partlyReadRows();
    rows = {
        {"t573-output-selection-unanswered",
         {D::T573, [](D& d) { d.setOutputSelection("$AISPO,x,E,0,1,1,0,0,0,0,0,0,1,1,0,C"); },
          silent("$AIAIQ,SPO"), [](D& d) { d.setOutputSelection("$AISPO,x,E,0,1,1,0,0,0,0,0,0,0,1,0,C"); }, "SPO"}},
        {"k765-static-data-unanswered", {D::K765, ownShip(ssdA), silent("$AIAIQ,SSD"), ownShip(ssdB), "SSD"}},
        {"k765-voyage-data-unanswered", {D::K765, ownShip(vsdA), silent("$AIAIQ,VSD"), ownShip(vsdB), "VSD"}},
        {"k765-first-parameter-lost",
         {D::K765, parameter(183, 1, 5), lose("$PZRN,Q,USER,183,,,", 0), parameter(183, 1, 2), "USER 183,1"}},
        {"k765-last-parameter-lost",
         {D::K765, parameter(183, 1000, 0), lose("$PZRN,Q,USER,183,,,", -1), parameter(183, 1000, 1),
          "USER 183,1000"}},
        {"k740-static-data-unanswered", {D::K740, ownShip(ssdA), silent("$AIAIQ,SSD"), ownShip(ssdB), "SSD"}},
        {"k740-last-parameter-lost",
         {D::K740, parameter(183, 3000, 0), lose("$PZRN,Q,CFG,183,,,", -1), parameter(183, 3000, 1),
          "CFG 183,3000"}},
        {"k740-listed-setting-lost",
         {D::K740, debug(101, 0), lose("$PTST,,,,,16", 3), debug(101, 1), "PDBG 101"}},
        {"r310-voyage-data-unanswered", {D::R310, ownShip(vsdA), silent("$AIAIQ,VSD"), ownShip(vsdB), "VSD"}},
        {"r310-first-parameter-lost",
         {D::R310, parameter(183, 10, 3), lose("$PZRN,Q,CFG,183,,,", 0), parameter(183, 10, 1), "CFG 183,10"}},
    };
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        QTest::newRow(it.key().constData()) << it.key();
}

// A file exported from a unit whose answer for a setting was lost, after
// another unit was read on the same program, imported into a third unit,
// Program untouched: the file holds no line for that setting (the stores
// held the former unit's value or a default, neither what A holds), and the
// third unit keeps its own.
void tst_MenuImportStates::partlyReadSettingFile()
{
    QFETCH(QByteArray, row);
    const tPartlyRead& r0 = partlyReadRows()[row];
    tMenuRig& r = rig(r0.product);
    QVERIFY(r.ready());
    const auto unit = [](const QByteArray& name, const std::function<void(xSimDevice&)>& change) {
        xDeviceState state;
        state.changes << xDeviceChange{name, change};
        return state;
    };
    QCOMPARE(r.connect(unit("former unit", r0.former)), QString());
    QCOMPARE(r.connect(unit("unit A", r0.unitA), false), QString());
    const xSimDevice::State fileState = r.device().state();
    QVERIFY(r.exportSettings());
    const QByteArray bytes = r.file()->m_Lines;

    QCOMPARE(r.connect(ofAnotherUnit(unit("unit B", r0.unitB))), QString());
    const xSimDevice::State before = r.device().state();
    QVERIFY(!before.value(r0.setting).isEmpty());
    QVERIFY(r.import(true).startsWith(QStringLiteral("Settings import complete")));
    const QString wrong = r.programUntouched(expectedAfterImport(r0.product, bytes, fileState, before));
    const QByteArray after = r.device().state().value(r0.setting);
    QVERIFY2(wrong.isEmpty() && after == before.value(r0.setting),
             qPrintable(QStringLiteral("%1\n%2: [%3], was [%4]\nthe file:\n%5")
                            .arg(wrong, QString::fromLatin1(r0.setting), QString::fromLatin1(after),
                                 QString::fromLatin1(before.value(r0.setting)), QString::fromLatin1(bytes))));
}

// The alarm text typed on unit A and programmed, exported, imported into
// unit B, Program untouched: B holds A's text as its own station's message,
// under B's MMSI (the MMSI is the unit's identity, as with A's schedules),
// not A's.
void tst_MenuImportStates::alarmTextCarried()
{
    tMenuRig& r = rig(xSimDevice::T573);
    QVERIFY(r.ready());
    auto* page = qobject_cast<qwDeviceSetting_T57X*>(r.page());
    QVERIFY(page);
    const QByteArray ownA = "992501111";
    const QByteArray ownB = QByteArray::number(xSimDevice::StationMmsi);
    QCOMPARE(r.connect(unitWithStations(xDeviceState(), {ownA.toUInt(), 992509111})), QString());
    QTest::keyClicks(page->alarmTextField(), QStringLiteral("help"));
    r.page()->programButton()->click();
    QVERIFY(r.quiet());
    const xSimDevice::State fileState = r.device().state();
    QVERIFY(fileState.value("MEB 12,2").contains(ownA));
    QVERIFY(r.exportSettings());
    const QByteArray bytes = r.file()->m_Lines;
    page->alarmTextField()->clear(); // the text is A's now: the field no longer stands for it

    QCOMPARE(r.connect(ofAnotherUnit(xDeviceState())), QString());
    const xSimDevice::State before = r.device().state();
    QVERIFY(r.import(true).startsWith(QStringLiteral("Settings import complete")));
    xSimDevice::State expected = expectedAfterImport(xSimDevice::T573, bytes, fileState, before);
    for (auto it = fileState.cbegin(); it != fileState.cend(); ++it) {
        if (!it.key().startsWith("MEB ") && !it.key().startsWith("CBR " + ownA))
            continue;
        const QByteArray key = QByteArray(it.key()).replace(ownA, ownB);
        const QByteArray value = QByteArray(it.value()).replace(ownA, ownB);
        if (before.value(key) != value)
            expected.insert(key, value);
    }
    const QString wrong = r.programUntouched(expected);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong + "\nthe file:\n" + QString::fromLatin1(bytes)));
}

void tst_MenuImportStates::importDuringRead_data()
{
    using D = xSimDevice;
    QTest::addColumn<int>("product");
    QTest::addColumn<bool>("menu");
    QTest::addColumn<tSettings>("settings"); // USER 183 sub ids and their values in the file
    QTest::newRow("K765-menu") << int(D::K765) << true << tSettings{{1, 2}, {29, 0}, {51, 1}};
    QTest::newRow("T573-diagnostics") << int(D::T573) << false << tSettings{{1, 3}, {29, 0}, {51, 5}};
}

// A unit slow with the answers to its read: the import, asked for as soon
// as the unit was identified, waits, saying why, until the answers came,
// then goes; Program untouched sends the file's values, not those the
// answers brought.
void tst_MenuImportStates::importDuringRead()
{
    QFETCH(int, product);
    QFETCH(bool, menu);
    QFETCH(tSettings, settings);
    const auto p = xSimDevice::Product(product);
    tMenuRig& r = rig(p);
    QVERIFY(r.ready());
    xDeviceState fileUnit;
    fileUnit.changes << xDeviceChange{"the file's settings", [settings](xSimDevice& d) {
                                          for (const QPair<int, int>& s : settings)
                                              d.setParameter(183, s.first, s.second);
                                      }};
    QCOMPARE(r.connect(fileUnit), QString());
    const xSimDevice::State fileState = r.device().state();
    QVERIFY(r.exportSettings());
    const QByteArray bytes = r.file()->m_Lines;

    // The answers wait for the test, however long the read would wait for them.
    qZarnAgent* agent = r.window().agent();
    const qZarnAgent::xIntervals intervals = agent->intervals();
    const auto restore = qScopeGuard([&] { agent->setIntervals(intervals); });
    qZarnAgent::xIntervals patient = intervals;
    patient.readAnswerMs = 600000;
    agent->setIntervals(patient);
    xDeviceState slow = ofAnotherUnit(xDeviceState());
    // It answers every query of its read (a key for the key's query), late.
    slow.changes << xDeviceChange{"slow with its answers", [](xSimDevice& d) {
                                      d.setEncryptionKey("00112233445566778899AABBCCDDEEFF");
                                      d.setHoldingReplies(true);
                                  }};
    QCOMPARE(r.connect(slow, false), QString());
    const xSimDevice::State before = r.device().state();
    for (const QPair<int, int>& s : settings)
        QVERIFY(before.value("USER 183," + QByteArray::number(s.first)) != fileState.value("USER 183," + QByteArray::number(s.first)));
    QVERIFY(r.device().heldReplyCount() > 0);

    bool waited = false;
    const QString notice = r.import(menu, [&] {
        // Until the import waits or, not waiting, has ended; then the answers come.
        const int told = r.notices().size();
        (void)QTest::qWaitFor([&] {
            waited = r.window().progressDialog()->labelText() == qZarnAgent::readWaitText();
            return waited || r.notices().size() > told;
        }, 30000);
        r.device().setHoldingReplies(false);
    });
    QVERIFY2(notice.startsWith(QStringLiteral("Settings import complete")), qPrintable(notice));
    const QString wrong = r.programUntouched(expectedAfterImport(p, bytes, fileState, before));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong + "\nthe file:\n" + QString::fromLatin1(bytes)));
    QVERIFY(waited);
}

// A unit that answers its version query late (it is still starting): the
// import, asked for at once after the link opened, waits, saying why, until
// the unit is identified and read (before that no store takes a line); then
// Program untouched sends the file's values.
void tst_MenuImportStates::importBeforeIdentity()
{
    const auto p = xSimDevice::K765;
    tMenuRig& r = rig(p);
    QVERIFY(r.ready());
    const tSettings settings{{1, 2}, {29, 0}, {51, 1}};
    xDeviceState fileUnit;
    fileUnit.changes << xDeviceChange{"the file's settings", [settings](xSimDevice& d) {
                                          for (const QPair<int, int>& s : settings)
                                              d.setParameter(183, s.first, s.second);
                                      }};
    QCOMPARE(r.connect(fileUnit), QString());
    const xSimDevice::State fileState = r.device().state();
    QVERIFY(r.exportSettings());
    const QByteArray bytes = r.file()->m_Lines;

    // The identity's answer and the read's wait for the test, however long
    // the agent would wait for them.
    qZarnAgent* agent = r.window().agent();
    const qZarnAgent::xIntervals intervals = agent->intervals();
    const auto restore = qScopeGuard([&] { agent->setIntervals(intervals); });
    qZarnAgent::xIntervals patient = intervals;
    patient.readAnswerMs = 600000;
    agent->setIntervals(patient);
    xDeviceState late = ofAnotherUnit(xDeviceState());
    // It answers every query of its read (a key for the key's query), its
    // version query only once the test lets it.
    late.changes << xDeviceChange{"answers its version query late", [](xSimDevice& d) {
                                      d.setEncryptionKey("00112233445566778899AABBCCDDEEFF");
                                      d.setReply("$AIAIQ,VER", {});
                                  }};
    QCOMPARE(r.open(late), QString());
    // Asked for once the agent has the link's open: an import the window
    // starts before the agent's inbox brought it goes unheld until then.
    QVERIFY(QTest::qWaitFor([&] { return r.window().agent()->isConnected(); }, 30000));
    const xSimDevice::State before = r.device().state();
    bool waited = false;
    int handedOnBeforeIdentity = -1;
    const QString notice = r.import(true, [&] {
        // Until the import waits or, not waiting, has ended; then the unit answers.
        const int told = r.notices().size();
        (void)QTest::qWaitFor([&] {
            waited = r.window().progressDialog()->labelText() == qZarnAgent::identityWaitText();
            return waited || r.notices().size() > told;
        }, 30000);
        handedOnBeforeIdentity = r.window().settingsImport()->lines();
        r.device().clearReply("$AIAIQ,VER");
    });
    QVERIFY(waited);
    QCOMPARE(handedOnBeforeIdentity, 0);
    QVERIFY2(notice.startsWith(QStringLiteral("Settings import complete")), qPrintable(notice));
    QVERIFY2(r.page()->programRefusal().isEmpty(), qPrintable(r.page()->programRefusal()));
    const QString wrong = r.programUntouched(expectedAfterImport(p, bytes, fileState, before));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong + "\nthe notice: " + notice + "\nthe file:\n" + QString::fromLatin1(bytes)));
}

// The page's Refresh pressed while an import runs: the read is refused,
// saying why (its answers would replace what the file's lines before it
// set, which the end counts as imported); the import goes on, and Program
// untouched sends the file's values.
void tst_MenuImportStates::refreshDuringImport()
{
    const auto p = xSimDevice::K765;
    tMenuRig& r = rig(p);
    QVERIFY(r.ready());
    const tSettings settings{{1, 2}, {29, 0}, {51, 1}};
    xDeviceState fileUnit;
    fileUnit.changes << xDeviceChange{"the file's settings", [settings](xSimDevice& d) {
                                          for (const QPair<int, int>& s : settings)
                                              d.setParameter(183, s.first, s.second);
                                      }};
    QCOMPARE(r.connect(fileUnit), QString());
    const xSimDevice::State fileState = r.device().state();
    QVERIFY(r.exportSettings());
    const QByteArray bytes = r.file()->m_Lines;

    QCOMPARE(r.connect(ofAnotherUnit(xDeviceState())), QString());
    const xSimDevice::State before = r.device().state();
    const int told = r.notices().size();
    // Pressed as the file's third line is handed on: the import surely runs.
    int handedOn = 0;
    bool asked = true;
    qImportReplay* import = r.window().settingsImport();
    const QMetaObject::Connection pressed = connect(import, &qImportReplay::signalLine, this, [&] {
        if (++handedOn == 3)
            asked = r.page()->requestRefresh(); // as its Read button does
    });
    const auto disconnectPressed = qScopeGuard([&] { disconnect(pressed); });
    const QString notice = r.import(true);
    QVERIFY(handedOn >= 3);
    QVERIFY(!asked);
    QCOMPARE(r.notices().value(told), qImportReplay::readRefusedText());
    QVERIFY2(notice.startsWith(QStringLiteral("Settings import complete")), qPrintable(notice));
    const QString wrong = r.programUntouched(expectedAfterImport(p, bytes, fileState, before));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong + "\nthe notice: " + notice + "\nthe file:\n" + QString::fromLatin1(bytes)));
}

void tst_MenuImportStates::afterAnAnswerLost_data()
{
    QTest::addColumn<bool>("menu");
    QTest::newRow("menu") << true;
    QTest::newRow("diagnostics") << false;
}

// A Refresh whose answer lost a line (the unit never answers that query for
// that row), then Program, which sets the row: that answer is still owed
// when a file is imported. The file's line answers no query: the import
// takes it, and Program untouched sends the file's value.
void tst_MenuImportStates::afterAnAnswerLost()
{
    QFETCH(bool, menu);
    tMenuRig& r = rig(xSimDevice::K765);
    QVERIFY(r.ready());
    QCOMPARE(r.connect(ofAnotherUnit(xDeviceState())), QString());
    QCOMPARE(r.device().state().value("USER 183,2"), QByteArray("0,"));

    // Its rows 1, 2, 29, 51, 52, 53: port 2's line is lost.
    r.device().loseReplyLine("$PZRN,Q,USER,183,,,", 1);
    const int asked = r.device().receivedStartingWith("$PZRN,Q,USER,183,").size();
    QVERIFY(r.page()->requestRefresh());
    QVERIFY(QTest::qWaitFor([&] { return r.device().receivedStartingWith("$PZRN,Q,USER,183,").size() > asked; }, 10000));
    QVERIFY(QTest::qWaitFor([&] { return !r.window().agent()->isReadingSettings(); }, 30000));
    QVERIFY(r.quiet());
    // Port 2 goes as the unit reported it.
    QCOMPARE(r.programUntouched({}), QString());
    QVERIFY(!r.device().receivedStartingWith("$PZRN,C,USER,183,2,").isEmpty());

    QFile out(r.path());
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(out.write(withChecksum("$PZRN,R,USER,183,2,1,") + "\r\n") > 0);
    out.close();
    QCOMPARE(r.import(menu), QStringLiteral("Settings import complete: 1 line(s)"));
    QCOMPARE(r.programUntouched({{"USER 183,2", "1,"}}), QString());
}

QTEST_MAIN(tst_MenuImportStates)
#include "tst_MenuImportStates.moc"
