// Planted secrets never leave the program in clear. The running window of
// the datalogger (app type 7: every page and the engineering panel) against
// the simulated devices over a pty: config.ini holds a distinctive value for
// every [Service] key, the devices a distinctive encryption key and Wi-Fi
// passphrases. Every product is connected and its settings read; the T573's
// are programmed, it is reset, sent Test Cmd row 10 and the VDL key function
// and upgraded to the jump; the K740's and the K765's MMSI cleared; the K765
// reset; a NINA and a ConJing passphrase programmed (the ConJing one read
// back), the NINA's other configurations' passphrases read in the Wi-Fi
// console; VDL key messages heard by the K740: one in two fragments, one whose
// head is cut across its fragments, a message 26; a settings
// export made; lines left queued when the link closes (so not written); every
// recording on.
// Then no file the program wrote, no line of its debug output and no view or
// pane holds a planted value, while the devices got every real line.

#include "tWindowKit.h"

#include "../tools/wifi/tWiFiRig.h"

#include "app/qwStatusBar.h"
#include "core/myMessageOutput.h"
#include "core/qSessionEngine.h"
#include "core/qZarnAgent.h"
#include "core/xMsg.h"
#include "core/xTxItem.h"
#include "core/xqSecretLine.h"
#include "core/xqSettings.h"
#include "device/xData_NmeaCommon.h"
#include "firmware/xDFU.h"
#include "nmea/xNmea0183_ex.h"
#include "pages/monitor/qwDatalog.h"
#include "pages/monitor/qwKeywordRecord.h"
#include "pages/settings/qwAisSetting_K740.h"
#include "pages/settings/qwAisSetting_K765.h"
#include "pages/settings/qwAisSetting_R310.h"
#include "pages/settings/qwDeviceSetting_T57X.h"
#include "pages/settings/qwEncryptionKey.h"
#include "pages/settings/qwShipStaticData.h"
#include "pages/traffic/qwFileWriter.h"
#include "pages/traffic/qwTextLog.h"
#include "pages/traffic/tstLogDir.h"
#include "support/xModalAnswers.h"
#include "support/xWholeRoad.h"
#include "tools/consoles/qwCmd_TestCmd.h"
#include "tools/engineering/qwAtoNVDL_test.h"
#include "tools/firmware/qwFirmwareUpgrade.h"
#include "widgets/base/xqInputDialog.h"
#include "widgets/views/xqGroupBox.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <atomic>
#include <memory>
#include <vector>

namespace {
using C = xZarnAppConfig;
using P = xPageRegistry;

// --- what is planted ------------------------------------------------------------
const QByteArray kResetGuard = "918273645";
const QByteArray kMidGuard = "81726354";
const QByteArray kTpsGuard = "73625184";
const QByteArray kServiceNumber = "63524178";
const QByteArray kPatchSerial = "ZQ7734551"; // no device here is that unit
const QByteArray kDevicePassword = "Dock&Pass.5";
const QByteArray kPassPhrase = "Gate&Phrase7";
const QByteArray kKey = "Zx9Kq2Lm7Pv4Ws8T"; // the devices' encryption key; CEK carries it in hex
const QByteArray kNinaModule = "Nina planted 3";  // the NINA module's own passphrase
// Its other configurations' passphrases, which it gives when asked: the
// access point of configuration 1, the stations of 2 and 3.
const QByteArray kNinaConfig1 = "Cfg1 module 71";
const QByteArray kNinaConfig3 = "Cfg3, \xC3\xA9t\xC3\xA9 73";
const QByteArray kNinaTyped = "Nina typed 44";
const QByteArray kConJingModule = "Cj planted 55"; // the ConJing module's, reported when asked
const QByteArray kConJingTyped = "Cj typed 77";
const QByteArray kAesKey = "A1B2C3D4E5F60718"; // typed into the VDL page's key field
// A passphrase in every other shape (any configuration, blanks after '=',
// ',' and ':'), heard on the receive road unasked, answered by the NINA (its
// configuration 2's station), typed in the Wi-Fi console, kept in a Test Cmd
// row; and lines holding a reply's shape only inside them, which pass byte
// for byte.
const QByteArrayList kShapePlants{"Cfg1 planted 61", "Cfg0 planted 62", "Cfg2 planted 63", "Cfg3 planted 64",
                                  "Psk planted 65",  "Cfg1 planted 66", "Cfg3 planted 67", "Psk planted 68",
                                  "Cfg2 planted 69"};
const QByteArrayList kHeardShapes{"AT+UWSC=1,8,\"" + kShapePlants[0] + '"', "+UWAPC: 0,8,\"" + kShapePlants[1] + '"',
                                  "+UWAPC:3, 8, \"" + kShapePlants[3] + '"', "AT+PSK= 0," + kShapePlants[4],
                                  "AT+UWAPC= 1,8," + kShapePlants[5]};
const QByteArrayList kTypedShapes{"AT+UWSC=3,8,\"" + kShapePlants[6] + '"', "at+psk= 0," + kShapePlants[7]};
const QByteArray kTestCmdShape = "AT+UWAPC=2,8," + kShapePlants[8];
const QByteArrayList kHeardPlain{"Guest+ok=0,Net,00:11:22:33:44:55,6,-40,WPA2",
                                 "+UWSCAN:001122334455,8,\"Cafe+UWSC:0,8,Net\",6,-40,18,8,8",
                                 "AT+UWSC=1,2,\"Dock 8\""};
const QByteArray kTestCmdPlain = "$PZRN,C,USER,183,1402,0,+ok=0,notsecret";
// A VDL key message (message 6, DAC 990, function 16) heard in two fragments:
// the second is key only for what came before it.
const QByteArray kHeardKeyFirst = "600000000000uq3oT>jQ";
const QByteArray kHeardKeySecond = "MtP4SAFN9btog000";
// The same message cut where its head ends (before DAC and function): the
// first fragment holds no key, the second is key for what came before it.
const QByteArray kCutHeadFirst = "600000000000";
const QByteArray kCutHeadSecond = "uq3oT>jQMtP4SAFN9btog000";
// A message 26 carrying the key function (what a unit echoes of a typed BBM).
const QByteArray kKeyMessage26 = "J>jQMtSoT>jQMtwsLfaQnE38@@00";
const xDFUScrambler kScrambler{0xA5, 0x17};

const QByteArray kConfig = "[Service]\nResetGuard=" + kResetGuard + "\nMidGuard=" + kMidGuard + "\nTpsGuard="
                           + kTpsGuard + "\nServiceNumber=" + kServiceNumber + "\nPatchSerial=" + kPatchSerial
                           + "\nDevicePassword=" + kDevicePassword
                           + "\nEngineeringPassPhrase=" + kPassPhrase
                           + "\n[Firmware]\nScramblerXor=0xA5\nScramblerAdd=0x17\n";

// The debug output: every message logged on any thread, as the process's
// handler writes its line (whether or not the output is switched on).
class tDebugOutput
{
public:
    tDebugOutput()
    {
        s_Active.store(this);
        m_Previous = qInstallMessageHandler(&tDebugOutput::handle);
    }
    ~tDebugOutput()
    {
        qInstallMessageHandler(m_Previous);
        s_Active.store(nullptr);
    }
    QByteArray text() const
    {
        QMutexLocker lock(&m_Lock);
        return m_Text;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& msg)
    {
        if (tDebugOutput* self = s_Active.load()) {
            const QByteArray line = myMessageOutput_line(0, type, msg);
            QMutexLocker lock(&self->m_Lock);
            self->m_Text += line;
        }
    }
    inline static std::atomic<tDebugOutput*> s_Active{nullptr};
    QtMessageHandler m_Previous = nullptr;
    mutable QMutex m_Lock;
    QByteArray m_Text;
};

// The T573's firmware as the image it takes, in a folder of its own.
QString writeImage(const QString& folder)
{
    QByteArray raw(1000, '\0');
    for (int i = 0; i < raw.size(); ++i)
        raw[i] = char((i * 7 + 3) & 0xFF);
    QFile rawFile(QDir(folder).filePath("app.bin"));
    if (!rawFile.open(QIODevice::WriteOnly) || rawFile.write(raw) != raw.size())
        return QString();
    rawFile.close();
    xDFU converter;
    converter.setScrambler(kScrambler);
    converter.setModelCode(xSimDevice::info(xSimDevice::T573).modelCode);
    converter.m_Version = "2.2.0";
    converter.m_InputFile = rawFile.fileName().toStdString();
    converter.m_OutputFile = QDir(folder).filePath("app.pdfu").toStdString();
    return converter.convertBinToPDFU().ok() ? QDir(folder).filePath("app.pdfu") : QString();
}

// Every text the model holds, trees included.
void modelText(const QAbstractItemModel* model, const QModelIndex& parent, QStringList& out)
{
    if (!model)
        return;
    for (int r = 0; r < model->rowCount(parent); ++r)
        for (int c = 0; c < model->columnCount(parent); ++c) {
            const QModelIndex index = model->index(r, c, parent);
            out << model->data(index, Qt::DisplayRole).toString() << model->data(index, Qt::ToolTipRole).toString();
            if (c == 0)
                modelText(model, index, out);
        }
}

// What every view, pane, field, label and list of the program shows, but the
// widgets a person typed a secret into (they show what is being typed).
QString shownText(const QList<const QWidget*>& typedInto)
{
    QStringList out;
    for (const QWidget* w : QApplication::allWidgets()) {
        if (std::any_of(typedInto.begin(), typedInto.end(),
                        [w](const QWidget* t) { return t == w || t->isAncestorOf(w); }))
            continue;
        out << w->windowTitle() << w->toolTip();
        if (const auto* e = qobject_cast<const QLineEdit*>(w))
            out << e->displayText() << e->placeholderText();
        else if (const auto* p = qobject_cast<const QPlainTextEdit*>(w))
            out << p->toPlainText();
        else if (const auto* t = qobject_cast<const QTextEdit*>(w))
            out << t->toPlainText();
        else if (const auto* l = qobject_cast<const QLabel*>(w))
            out << l->text();
        else if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            out << b->text();
        else if (const auto* c = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                out << c->itemText(i);
        else if (const auto* v = qobject_cast<const QAbstractItemView*>(w))
            modelText(v->model(), QModelIndex(), out);
        if (const auto* m = qobject_cast<const QMessageBox*>(w))
            out << m->text() << m->informativeText() << m->detailedText();
        if (const auto* d = qobject_cast<const QProgressDialog*>(w))
            out << d->labelText();
    }
    return out.join(QLatin1Char('\n'));
}

// The planted values a text holds, empty when none.
QStringList hits(const QByteArray& text, const QByteArrayList& planted)
{
    QStringList found;
    for (const QByteArray& value : planted)
        if (text.contains(value))
            found << QString::fromLatin1(value);
    return found;
}

} // namespace

class tst_MainWindowSecrets : public QObject
{
    Q_OBJECT

private slots:
    void plantedSecretsNeverLeaveInClear();

private:
    // The link to the device through the bar; true once the agent has read it.
    bool open(xSimDevice& device);
    void close();
    // Counts what crosses the link between the Wi-Fi pages and the devices,
    // from before any link opens.
    void watchModuleTraffic(qwWiFi* wifi);
    // A module page's run (a read-back included) on the test's clock: each
    // tick waits until every line the module pages sent has reached the
    // device, every line the device sent has come back and every module line
    // has been handed on to the page. False, saying what it waited for, when
    // that does not come or the run does not end.
    bool runModule(qwWiFi_ModulePage* page, xSimDevice& device);
    // What a module run did, for a failure's message: the page's message
    // pane, the last commands the module took and the page's last debug lines.
    static QByteArray runRecord(qwWiFi_ModulePage* page, const xSimDevice& device, const tDebugOutput& debug);

    MainWindow* m_Window = nullptr;
    tBusLog* m_Bus = nullptr;
    // Lines the module pages sent, in order.
    QByteArrayList m_PageLines;
    std::vector<std::unique_ptr<tSent>> m_PageSends;
    // Lines the host took in minus lines the device sent, set as each link
    // opens: exact once every line has arrived.
    int m_LineOffset = 0;
    // Update_AT_Command the Wi-Fi page handled.
    int m_Forwarded = 0;
    // Lines the engine took in while bridging: each becomes an
    // Update_AT_Command, which the engine posts after the line's
    // Session_DataReceive (a loaded machine may hold it back in between).
    std::shared_ptr<std::atomic<int>> m_ModuleLinesDue = std::make_shared<std::atomic<int>>(0);
};

bool tst_MainWindowSecrets::open(xSimDevice& device)
{
    const int base = m_Bus->count(xMsg::Update_ProgressBar);
    m_Window->sessionConnection()->queryVerBox()->setChecked(true);
    // The last link's lines are through once its end came back; the device
    // has sent nothing before its link.
    if (!QTest::qWaitFor([&] { return m_Window->sessionConnection()->endsOnRoad() == 0; }, 15000))
        return false;
    m_LineOffset = m_Bus->count(xMsg::Session_DataReceive) - device.sentLineCount();
    if (!tOpenLink(*m_Window, device, xSimDevice::LinkPty))
        return false;
    // The agent has read the device: its busy bar came and went.
    return QTest::qWaitFor(
        [&] {
            bool busy = false;
            bool done = false;
            for (const QVariant& v : m_Bus->payloads(xMsg::Update_ProgressBar).mid(base)) {
                const QList<int> values = v.value<QList<int>>();
                busy = busy || (!values.isEmpty() && values.first() >= 0);
                done = busy && !values.isEmpty() && values.first() < 0;
            }
            return done && C::isSessionConnected()
                   && xZarnDeviceInfo::productType() == xSimDevice::info(device.product()).productType;
        },
        30000);
}

void tst_MainWindowSecrets::close()
{
    emit m_Window->signal_Msg(xMsg::Session_Close, QVariant());
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), 10000);
}

void tst_MainWindowSecrets::watchModuleTraffic(qwWiFi* wifi)
{
    qSessionEngine* engine = m_Window->sessionEngine();
    connect(
        engine, &qSessionEngine::updateOneLine, engine,
        [engine, due = m_ModuleLinesDue](const QByteArray&) { *due += engine->isBridging(); }, Qt::DirectConnection);
    // The Wi-Fi page handles a message before this counts it.
    connect(wifi, &xqWidget::signalMsgToChild, wifi,
            [this](int msg, const QVariant&) { m_Forwarded += msg == xMsg::Update_AT_Command; });
    for (qwWiFi_ModulePage* page : {static_cast<qwWiFi_ModulePage*>(wifi->ninaPage()),
                                    static_cast<qwWiFi_ModulePage*>(wifi->conJingPage())})
        m_PageSends.push_back(std::make_unique<tSent>(page, &m_PageLines));
}

bool tst_MainWindowSecrets::runModule(qwWiFi_ModulePage* page, xSimDevice& device)
{
    const int receivedBase = device.received().size();
    const int sentBase = m_PageLines.size();
    // The pages' lines in the order sent among whatever else the device got
    // (the bar's version query, the settings page's status queries).
    const auto linesArrived = [&] {
        const QByteArrayList lines = device.received().mid(receivedBase);
        const QByteArrayList sent = m_PageLines.mid(sentBase);
        int next = 0;
        for (int i = 0; i < lines.size() && next < sent.size(); ++i)
            next += tWiFiRig::lineText(lines.at(i)) == tWiFiRig::lineText(sent.at(next));
        return next == sent.size();
    };
    const auto quiet = [&] {
        const xSimWiFiModule* module = device.wifiModule();
        return linesArrived() && m_Bus->count(xMsg::Session_DataReceive) - device.sentLineCount() == m_LineOffset
               && m_Forwarded == m_Bus->count(xMsg::Update_AT_Command) && m_Forwarded == *m_ModuleLinesDue
               && !(module && module->isRestarting());
    };
    const auto pending = [&] {
        const xSimWiFiModule* module = device.wifiModule();
        return QStringLiteral("page lines arrived %1; host received %2 (%3 before the device's first), device sent "
                              "%4; forwarded %5, handed on %6, module lines due %7%8")
            .arg(linesArrived())
            .arg(m_Bus->count(xMsg::Session_DataReceive))
            .arg(m_LineOffset)
            .arg(device.sentLineCount())
            .arg(m_Forwarded)
            .arg(m_Bus->count(xMsg::Update_AT_Command))
            .arg(m_ModuleLinesDue->load())
            .arg(module && module->isRestarting() ? QStringLiteral(", module restarting") : QString());
    };
    tCountingTimers& timers = timersOf(page);
    for (int t = 0; t < 1000 && timers.isActive(); ++t) {
        timers.advance(page->machine());
        // What the pages posted on their way up is handed on too.
        const bool settled = tWiFiRig::waitUntil(
            [&] {
                if (!quiet())
                    return false;
                QCoreApplication::sendPostedEvents();
                return quiet();
            },
            30000);
        if (!settled) {
            // Straight to stderr: the test's debug capture would swallow it.
            std::fprintf(stderr, "not settled: %s\n", qPrintable(pending()));
            return false;
        }
    }
    if (timers.isActive())
        std::fprintf(stderr, "the module run did not end\n");
    return !timers.isActive();
}

QByteArray tst_MainWindowSecrets::runRecord(qwWiFi_ModulePage* page, const xSimDevice& device,
                                            const tDebugOutput& debug)
{
    // The ends only: a failure's message is cut after a kilobyte.
    QByteArrayList pageLines;
    for (const QByteArray& line : debug.text().split('\n'))
        if (line.contains(page->objectName().toLatin1()))
            pageLines << line.mid(line.indexOf(']') + 1).trimmed();
    const QByteArrayList commands = device.wifiModule()->commands();
    return "\nmessage pane: " + page->messagePane()->toPlainText().toUtf8() + "\nmodule took, last: "
           + commands.mid(commands.size() - 8).join(" | ") + "\ndebug, last:\n"
           + pageLines.mid(pageLines.size() - 8).join('\n');
}

void tst_MainWindowSecrets::plantedSecretsNeverLeaveInClear()
{
    tstLogDir dir; // the working directory; recordings go to its ../LogFile
    QVERIFY(tWriteConfig(QDir::currentPath(), kConfig));
    QTemporaryDir imageDir; // the test's own files stay out of the searched tree
    const QString image = writeImage(imageDir.path());
    QVERIFY(!image.isEmpty());
    tDebugOutput debug;

    xModalAnswers modal;
    modal.m_Button = QMessageBox::Yes;
    tManualTimers wifiTimers; // before the window builds its pages
    const xFirmwareTransfer::Timing savedTiming = qwFirmwareUpgrade::timing();
    qwFirmwareUpgrade::timing().readyFirstMs = 100;
    qwFirmwareUpgrade::timing().readyRepeatMs = 100;
    qwFirmwareUpgrade::timing().versionQueryMs = 200;
    MainWindow::setSelectionPauseMs(0);

    tSeam seam;
    auto window = tWindow(C::AppType_ZarnDataLogger, C::Brand_Default, &seam);
    m_Window = window.get();
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    tBusLog bus(*window);
    m_Bus = &bus;
    // The window switches the output off when it is built; the engineering
    // tools switch it on, and then the receive road logs every line too.
    myMessageOutput_setMsgEnabled(0, true);

    // Every recording on; the console's patterns and the keyword record take
    // the secret-carrying lines too.
    auto* datalog = qobject_cast<qwDatalog*>(window->page(P::Page_SerialData));
    QVERIFY(datalog);
    datalog->patternGroup()->setChecked(true);
    const QStringList patterns{"CEK", "USER", "DFU", "+ok", "AT+", "MID"};
    for (int i = 0; i < patterns.size(); ++i)
        datalog->patternField(i)->setText(patterns[i]);
    qwKeywordRecord* keyword = datalog->keywordRecord();
    keyword->patternField(0)->setText("CEK");
    keyword->startKeyField(0)->setText(QString::fromLatin1(xSimDevice::UniqueIdentifier) + ",");
    keyword->endKeyField(0)->setText(",R");
    keyword->startButton()->click();
    // Every text log the datalogger names a recording for records: the raw
    // data, its filtered copy, the keyword record, the Tx/Rx records.
    QList<qwTextLog*> recorded;
    for (qwTextLog* log : window->findChildren<qwTextLog*>())
        if (!log->fileWriter()->pathEdit()->text().isEmpty())
            recorded << log;
    QVERIFY(recorded.contains(datalog->rawLog()) && recorded.contains(keyword->textLog()));
    for (qwTextLog* log : recorded) {
        log->fileWriter()->recordBox()->click();
        QVERIFY(log->fileWriter()->isRecording());
    }

    qwCmd_TestCmd* testCmd = nullptr; // a page without a meta-object of its own
    for (int i = 0; i < window->commandPanel()->tabWidget()->count(); ++i)
        if (auto* page = dynamic_cast<qwCmd_TestCmd*>(window->commandPanel()->tabWidget()->widget(i)))
            testCmd = page;
    auto* vdl = tPanelTool<qwAtoNVDL_test>(*window, "VDL_Test");
    auto* firmware = window->findChild<qwFirmwareUpgrade*>();
    auto* t57x = window->findChild<qwDeviceSetting_T57X*>();
    auto* k765 = window->findChild<qwAisSetting_K765*>();
    auto* k740 = window->findChild<qwAisSetting_K740*>();
    auto* r310 = window->findChild<qwAisSetting_R310*>();
    auto* wifi = window->findChild<qwWiFi*>();
    QVERIFY(testCmd && vdl && firmware && t57x && k765 && k740 && r310 && wifi);
    watchModuleTraffic(wifi);
    const QByteArray keyHex = kKey.toHex().toUpper();
    QByteArray vdlSentence;

    // --- T573: key read and programmed, reset, Test Cmd row 10, the VDL key
    // function, a settings export, the engineering gate, an upgrade to the jump.
    {
        xSimDevice t573(xSimDevice::T573);
        t573.setEncryptionKey(keyHex);
        t573.dfu().setUpgradedVersion("2.2.0");
        QVERIFY2(open(t573), qPrintable(t573.errorString()));
        QTRY_COMPARE_WITH_TIMEOUT(t57x->keyEditor()->m_Key->text(), QString::fromLatin1(kKey), 15000);
        // The key comes before the rest of the read; Program waits for all of it.
        // The button is what the user has: the stores may hold the whole read
        // before the page has shown it (AID replies are shown after their burst).
        QTRY_VERIFY_WITH_TIMEOUT(t57x->programButton()->isEnabled(), 30000);
        QCOMPARE(t57x->programRefusal(), QString());

        t57x->programButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(t573.receivedStartingWith("$AICEK").join().contains("," + keyHex + ",C*"), 15000);

        t57x->resetButton(qwDeviceSetting_T57X::Reset_Advanced)->click();
        QTRY_COMPARE_WITH_TIMEOUT(t573.receivedStartingWith("$PZRN,C,USER,183,").size(), 1, 15000);
        QVERIFY(t573.receivedStartingWith("$PZRN,C,USER,183,").first().startsWith("$PZRN,C,USER,183," + kResetGuard
                                                                                  + ",1,*"));

        testCmd->rows()[size_t(xCmd_TestCmd::ServiceRow)]->sendButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(t573.receivedStartingWith("$PZRN,C,USER,999,6746," + kServiceNumber + ",*").size(),
                                  1, 15000);

        // The key function's sentence as it is built today (the typed key
        // does not reach it yet); the device gets it as composed.
        vdl->functionBox()->setCurrentIndex(vdl->functionBox()->findData(16));
        vdl->sourceMmsiField()->setText(QStringLiteral("992001235")); // nine zeros hold the message
        vdl->atonMmsiField()->setText(QStringLiteral("992501234"));
        const QByteArray beforeKey = vdl->sentenceField()->text().toLatin1();
        vdl->aesKeyField()->setText(QString::fromLatin1(kAesKey));
        vdlSentence = vdl->sentenceField()->text().toLatin1();
        QVERIFY(vdlSentence != beforeKey); // the typed key is composed in at once
        QVERIFY(xqSecretLine::carriesSecret(vdlSentence));
        vdl->sendButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(t573.receivedStartingWith("!AIVDO"), QByteArrayList{vdlSentence + "\r\n"}, 15000);
        // The device got the typed key: its 64 bits are in the payload.
        QString bits;
        for (const char c : vdlSentence.split(',').value(5)) {
            int v = c - 48;
            if (v > 40)
                v -= 8;
            bits += QString::number(v, 2).rightJustified(6, QLatin1Char('0'));
        }
        QVERIFY(bits.contains(QString::number(kAesKey.toULongLong(nullptr, 16), 2).rightJustified(64, QLatin1Char('0'))));

        modal.m_Paths << dir.path("settings-export.txt");
        emit window->signal_Msg(xMsg::MenuAction, int(xMsg::MenuAction_ExportSetting));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.path("settings-export.txt")), 10000);

        // The engineering gate, its pass phrase typed.
        xqInputDialog::setAnswerer([](xqInputDialog&) { return std::optional<QString>(kPassPhrase); });
        window->statusBarComponent()->handle_MultiClicked();
        xqInputDialog::setAnswerer({});
        QVERIFY(seam.m_Asked.contains("Already engineering mode"));

        // The program batch has gone out (a line every 750 ms) before the upgrade.
        QTRY_VERIFY_WITH_TIMEOUT(!t57x->isSendingCommands(), 120000);
        QTRY_VERIFY_WITH_TIMEOUT(firmware->browseButton()->isEnabled(), 15000);
        modal.m_Paths << image;
        firmware->browseButton()->click();
        QVERIFY2(firmware->startButton()->isEnabled(), qPrintable(firmware->logText()));
        firmware->startButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !firmware->transfer().isRunning(); }, 60000));
        QCOMPARE(firmware->transfer().result().text, QString("Firmware upgrade complete."));
        QTRY_COMPARE(t573.dfu().jumpGuard(), kMidGuard);
        close();
    }

    // --- VELKO and T571: connected and read, the key reported.
    for (const xSimDevice::Product product : {xSimDevice::VELKO, xSimDevice::T571}) {
        xSimDevice device(product);
        device.setEncryptionKey(keyHex);
        QVERIFY(open(device));
        close();
    }

    // --- R310 and K740: the key each reports; the K740's MMSI cleared.
    {
        xSimDevice r310Device(xSimDevice::R310);
        r310Device.setEncryptionKey(keyHex);
        QVERIFY(open(r310Device));
        QTRY_COMPARE_WITH_TIMEOUT(r310->keyEditor()->m_Key->text(), QString::fromLatin1(kKey), 15000);
        close();
    }
    {
        xSimDevice k740Device(xSimDevice::K740);
        k740Device.setEncryptionKey(keyHex);
        QVERIFY(open(k740Device));
        QTRY_COMPARE_WITH_TIMEOUT(QByteArray::fromStdString(xData_NmeaCommon::encryptionKey_ASCII()), kKey, 15000);
        const QByteArrayList heard{"!AIVDO,1,1,,B," + kKeyMessage26 + ",0",
                                   "!AIVDM,2,1,8,A," + kCutHeadFirst + ",0",
                                   "!AIVDM,2,2,8,A," + kCutHeadSecond + ",0",
                                   "!AIVDM,2,1,7,B," + kHeardKeyFirst + ",0",
                                   "!AIVDM,2,2,7,B," + kHeardKeySecond + ",0"};
        for (const QByteArray& fragment : heard)
            k740Device.sendRaw(QByteArray::fromStdString(xNmea0183_ex::appendChecksum(fragment.toStdString(), true)));
        QTRY_VERIFY_WITH_TIMEOUT((datalog->rawLog()->log().flush(),
                                  datalog->rawLog()->logView()->toPlainText().contains("!AIVDM,2,2,7,B,")),
                                 15000);
        // Each key payload masked where it stands; the fragment before the
        // cut head's end holds no key and is recorded as it came.
        const QString raw = datalog->rawLog()->logView()->toPlainText();
        for (const QString& shown : {QStringLiteral("!AIVDO,1,1,,B,[masked],0*--"),
                                     QStringLiteral("!AIVDM,2,1,8,A,") + kCutHeadFirst + QStringLiteral(",0*"),
                                     QStringLiteral("!AIVDM,2,2,8,A,[masked],0*--")})
            QVERIFY2(raw.contains(shown), qPrintable(shown));
        auto* ship = k740->findChild<qwShipStaticData*>();
        QVERIFY(ship);
        if (ship->mmsiField()->text().isEmpty())
            ship->mmsiField()->setText(QString::fromLatin1(xSimDevice::UniqueIdentifier));
        ship->handle_ResetMMSI();
        QTRY_COMPARE_WITH_TIMEOUT(k740Device.receivedStartingWith("$PZRN,C,TPS,120," + kTpsGuard + "*").size(), 1,
                                  15000);
        close();
    }

    // --- K765 with its NINA module: reset, MMSI cleared, a new passphrase.
    {
        xSimDevice k765Device(xSimDevice::K765);
        k765Device.setEncryptionKey(keyHex);
        k765Device.setParameter(8117, 1234, 1010); // the module is powered
        k765Device.wifiModule()->setRestartMs(0);
        k765Device.wifiModule()->setSetting("ap.8", kNinaModule);
        k765Device.wifiModule()->setSetting(xSimWiFiModule::ninaPrefix(true, 1) + '8', kNinaConfig1);
        k765Device.wifiModule()->setSetting(xSimWiFiModule::ninaPrefix(false, 2) + '8', kShapePlants[2]);
        k765Device.wifiModule()->setSetting(xSimWiFiModule::ninaPrefix(false, 3) + '8', kNinaConfig3);
        k765Device.wifiModule()->setPassphraseReads(true);
        QVERIFY(open(k765Device));
        k765->resetButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(
            k765Device.receivedStartingWith("$PZRN,C,USER,183," + kResetGuard + ",1,Reset setting*").size(), 1, 15000);
        auto* ship = k765->staticData();
        if (ship->mmsiField()->text().isEmpty())
            ship->mmsiField()->setText(QString::fromLatin1(xSimDevice::UniqueIdentifier));
        ship->handle_ResetMMSI();
        QTRY_COMPARE_WITH_TIMEOUT(k765Device.receivedStartingWith("$PZRN,C,MID,-" + kMidGuard + ",*").size(), 1, 15000);

        QTRY_COMPARE_WITH_TIMEOUT(wifi->wifiModuleType(), 2, 20000);
        qwWiFi_Module_NINA* nina = wifi->ninaPage();
        window->setCurrentPageIndex(P::Page_WiFi);
        QTRY_VERIFY_WITH_TIMEOUT(timersOf(nina).isActive(), 10000);
        QVERIFY(runModule(nina, k765Device));
        nina->changePasswordBox()->setChecked(true);
        QTest::keyClicks(nina->passphraseEditor(), QString::fromLatin1(kNinaTyped));
        QTest::keyClicks(nina->confirmationEditor(), QString::fromLatin1(kNinaTyped));
        QVERIFY(nina->programButton()->isEnabled());
        nina->programButton()->click();
        QVERIFY2(runModule(nina, k765Device), runRecord(nina, k765Device, debug).constData());
        const QByteArray ninaStored = k765Device.wifiModule()->storedSetting("ap.8");
        QVERIFY2(ninaStored == kNinaTyped, ("stored: " + ninaStored + runRecord(nina, k765Device, debug)).constData());

        // The other configurations' passphrases read in the console: the
        // module answers each from what it holds.
        wifi->commandModeButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(k765Device.isBridged(), 10000);
        for (const QByteArray& read : QByteArrayList{"AT+UWAPC=1,8", "AT+UWSC=2,8", "AT+UWSC=3,8"}) {
            const QByteArray reply = '+' + QByteArray(read.mid(3)).replace('=', ':') + ',';
            wifi->commandBox()->setText(QString::fromLatin1(read));
            wifi->sendButton()->click();
            QTRY_VERIFY_WITH_TIMEOUT(wifi->console()->toPlainText().contains(QString::fromLatin1(reply)), 15000);
        }
        wifi->dataModeButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!k765Device.isBridged(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(m_Forwarded == bus.count(xMsg::Update_AT_Command) && m_Forwarded == *m_ModuleLinesDue,
                                 15000);
        window->setCurrentPageIndex(P::Page_SerialData);
        close();
    }

    // --- K765 with a ConJing module: its passphrase read, a new one
    // programmed; then a write made to fail, a guard on its line.
    {
        xSimDevice k765Device(xSimDevice::K765);
        k765Device.fitWiFiModule(xSimWiFiModule::ConJing);
        k765Device.setParameter(8117, 1234, 1010);
        xSimWiFiModule& module = *k765Device.wifiModule();
        module.setRestartMs(0);
        module.setSetting("apsec", "WPA2-PSK");
        module.setSetting("appsk", kConJingModule);
        QVERIFY(open(k765Device));
        QTRY_COMPARE_WITH_TIMEOUT(wifi->wifiModuleType(), 1, 20000);
        qwWiFi_Module_ConJing* conJing = wifi->conJingPage();
        window->setCurrentPageIndex(P::Page_WiFi);
        if (!QTest::qWaitFor([&] { return timersOf(conJing).isActive(); }, 3000))
            conJing->handle_btnRead();
        QVERIFY(runModule(conJing, k765Device));
        QVERIFY(module.commands().contains("AT+PSK=?")); // the module's passphrase came back
        conJing->noPasswordBox()->setChecked(false);
        QTest::keyClicks(conJing->passphraseEditor(), QString::fromLatin1(kConJingTyped));
        QVERIFY(conJing->programButton()->isEnabled());
        conJing->programButton()->click();
        QVERIFY2(runModule(conJing, k765Device), runRecord(conJing, k765Device, debug).constData());
        const QByteArray conJingStored = module.storedSetting("appsk");
        QVERIFY2(conJingStored == kConJingTyped,
                 ("stored: " + conJingStored + runRecord(conJing, k765Device, debug)).constData());
        window->setCurrentPageIndex(P::Page_SerialData);
        QTRY_VERIFY_WITH_TIMEOUT(!k765Device.isBridged(), 10000);

        // The other shapes of a passphrase heard and typed; the lines only
        // holding a shape inside them heard last.
        for (const QByteArray& line : kHeardShapes + kHeardPlain)
            k765Device.sendRaw(line + "\r\n");
        QTRY_VERIFY_WITH_TIMEOUT((datalog->rawLog()->log().flush(),
                                  datalog->rawLog()->logView()->toPlainText().contains(kHeardPlain.last())),
                                 15000);
        const auto took = [&](const QByteArray& line) {
            const QByteArrayList received = k765Device.received();
            return std::any_of(received.begin(), received.end(),
                               [&](const QByteArray& got) { return tWiFiRig::lineText(got) == line; });
        };
        for (const QByteArray& line : kTypedShapes) {
            wifi->commandBox()->setText(QString::fromLatin1(line));
            wifi->sendButton()->click();
            QTRY_VERIFY_WITH_TIMEOUT(took(line), 15000); // as typed
        }

        // The link closes with lines still queued: they are not written,
        // and the engine's warning names each (a guard and the service
        // number on them).
        const QByteArrayList queued{
            xqWidget::prepareCommand("$PZRN,C,USER,183," + QString::fromLatin1(kResetGuard) + ",2,", true).toLatin1(),
            xqWidget::prepareCommand("$PZRN,C,USER,999,6746," + QString::fromLatin1(kServiceNumber) + ",", true)
                .toLatin1(),
            vdlSentence + "\r\n"};
        for (const QByteArray& line : queued)
            emit window->signal_Msg(xMsg::Send_NMEA0183_Data_WithoutPromptInConsole,
                                    QVariant::fromValue(xTxItem::make(QStringLiteral("test"), line)));
        emit window->signal_Msg(xMsg::Session_Close, QVariant());
        const auto notWritten = [&] {
            int n = 0;
            for (const QVariant& v : bus.payloads(xMsg::Session_DataTransmit_Outcome))
                n += !v.value<xTxOutcome>().isWritten();
            return n;
        };
        QTRY_VERIFY_WITH_TIMEOUT(notWritten() >= 2, 15000);
        close();
    }

    // --- Test Cmd rows kept for the next start.
    testCmd->rows()[2]->lineEdit()->setText(QString::fromLatin1(kTestCmdShape));
    testCmd->rows()[3]->lineEdit()->setText(QString::fromLatin1(kTestCmdPlain));

    // --- exports, recordings stopped, then every view and pane.
    modal.m_Paths << dir.path("raw-export.txt");
    datalog->rawLog()->saveButton()->click();
    QTRY_VERIFY(QFile::exists(dir.path("raw-export.txt")));
    for (qwTextLog* log : recorded) {
        log->log().flush();
        log->fileWriter()->recordBox()->click();
        QVERIFY(!log->fileWriter()->isRecording());
    }
    for (qwTextLog* log : window->findChildren<qwTextLog*>())
        log->log().flush();

    const QByteArrayList planted =
        QByteArrayList{
            kResetGuard,     kMidGuard,       kTpsGuard,      kServiceNumber, kPatchSerial,
            kDevicePassword, kPassPhrase,     kKey,           keyHex,         kNinaModule,
            kNinaTyped,      kConJingModule,  kConJingTyped,  kAesKey,        vdlSentence.split(',').value(5),
            kHeardKeyFirst,  kHeardKeySecond, kCutHeadSecond, kKeyMessage26}
        + kShapePlants + QByteArrayList{kNinaConfig1, kNinaConfig3};
    QVERIFY(!vdlSentence.split(',').value(5).isEmpty());
    // The VDL page composes the key's sentence in its own fields, and the
    // person typed the key into its key field, a passphrase into the Wi-Fi
    // console's box and a Test Cmd row.
    const QString views = shownText({vdl, wifi->commandBox(), testCmd->rows()[2]->lineEdit()});
    QVERIFY2(hits(views.toUtf8(), planted).isEmpty(), qPrintable(hits(views.toUtf8(), planted).join(", ")));
    const QByteArray boxes = (seam.m_Asked + seam.m_Notices + modal.m_Boxes).join('\n').toUtf8();
    QVERIFY2(hits(boxes, planted).isEmpty(), qPrintable(hits(boxes, planted).join(", ")));
    QVERIFY(views.contains("[masked]")); // the masked lines are there to see

    window.reset(); // pages keep their state in the settings store
    QVERIFY(xqSettings::saveToFile()); // as the program does at exit
    QVERIFY2(hits(debug.text(), planted).isEmpty(), qPrintable(hits(debug.text(), planted).join(", ")));
    QVERIFY(debug.text().contains("Not written")); // the failed write was logged, masked

    int files = 0;
    QByteArray rawRecorded; // the raw data's recordings, its filtered copy's not
    for (QDirIterator it(dir.root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        const QString name = QFileInfo(path).fileName();
        if (name == QLatin1String("config.ini"))
            continue; // where the values come from
        if (name.startsWith(QLatin1String(xDatalog::RawLogName)) && !name.startsWith(xDatalog::FilterLogName))
            rawRecorded += tstLogDir::read(path);
        ++files;
        QVERIFY2(hits(tstLogDir::read(path), planted).isEmpty(),
                 qPrintable(path + ": " + hits(tstLogDir::read(path), planted).join(", ")));
    }
    QVERIFY(files >= recorded.size() + 3); // the recordings, two exports, settings.json
    // A line holding a reply's shape only inside it is kept as it came.
    for (const QByteArray& text : {rawRecorded, tstLogDir::read(dir.path("raw-export.txt"))})
        for (const QByteArray& line : kHeardPlain)
            QVERIFY2(text.contains(line + "\r\n"), line.constData());
    QVERIFY(tstLogDir::read(QDir::current().filePath("settings.json")).contains(kTestCmdPlain));

    myMessageOutput_setMsgEnabled(0, false);
    qwFirmwareUpgrade::timing() = savedTiming;
    C::setSessionConnected(false);
}

QTEST_MAIN(tst_MainWindowSecrets)
#include "tst_MainWindowSecrets.moc"
