// A module page's run on the device's link, end to end in an engineering
// window against the simulated device and its module: nothing of the
// program's own comes between the run's lines, a late answer is its own
// line's (never the next line's, never another field), a Program never
// stores half a set, and a run cut by the link's end says so.
#include "tModuleState.h"

#include "core/xTxItem.h"
#include "support/xDeviceCheck.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QRegularExpression>

namespace {
using M = xWiFiStageMachine;
using S = xSimWiFiModule;
using CJ = xWiFi_Module_ConJing;

// Ticks the active page's machine once and lets the link settle.
bool tick(tWiFiRig& rig)
{
    timersOf(rig.active).advance(rig.active->machine());
    return rig.settle();
}
} // namespace

class tst_WiFiRunsOnTheLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void ownSendersWaitForTheRun_data();
    void ownSendersWaitForTheRun();
    void lateAnswers_data();
    void lateAnswers();
    void answerOfNoLine_data();
    void answerOfNoLine();
    void lateAnswerWhileNextOpen_data();
    void lateAnswerWhileNextOpen();
    void linkEndCutsTheRun_data();
    void linkEndCutsTheRun();
    void exitDuringARunSaysWhatItLeaves();
    void ninaSpeakingAsInTheField_data();
    void ninaSpeakingAsInTheField();

private:
    QTemporaryDir m_Dir;
    QString m_PreviousDir;
};

void tst_WiFiRunsOnTheLink::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    m_PreviousDir = QDir::currentPath();
    QDir::setCurrent(m_Dir.path());
    tConfigure(xZarnAppConfig::AppType_ZarnDataLogger, 0);
}

void tst_WiFiRunsOnTheLink::cleanupTestCase()
{
    QDir::setCurrent(m_PreviousDir);
}

void tst_WiFiRunsOnTheLink::ownSendersWaitForTheRun_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<S::Kind>("kind");
    QTest::addColumn<QString>("action"); // read, or program (channel 9) after a read
    // A device that does not answer VER: the connection bar asks every
    // second, each time with the bridge-off sentence first.
    for (const S::Kind kind : {S::NINA, S::ConJing})
        for (const char* action : {"read", "program"})
            QTest::addRow("version-query-%s-%s", kind == S::NINA ? "nina" : "conjing", action)
                << "version" << kind << action;
    // The device's settings read asked for while the run holds the bridge.
    QTest::newRow("agent-batch") << "agent" << S::NINA << "read";
}

// While a module run holds the bridge (from its bridge-on to its last line,
// a Program's read-back included), the version query and the agent's
// batches send nothing: the device receives the run's lines and nothing in
// between. The batch goes after the run.
void tst_WiFiRunsOnTheLink::ownSendersWaitForTheRun()
{
    QFETCH(QString, sender);
    QFETCH(S::Kind, kind);
    QFETCH(QString, action);
    xModalAnswers modal;
    tWiFiRig rig;
    rig.m_FastAgent = true;
    if (kind != S::NINA)
        rig.device.fitWiFiModule(kind);
    if (sender == "version")
        rig.device.setReply("$AIAIQ,VER", {});
    QVERIFY(rig.connect(xSimDevice::LinkPty, sender != "version"));
    rig.device.wifiModule()->setAccessPointMode(true);
    if (sender == "version")
        QTRY_VERIFY(rig.window->sessionConnection()->isQueryingVersion());
    QVERIFY(rig.linkQuiet());
    rig.active = kind == S::NINA ? static_cast<qwWiFi_ModulePage*>(rig.nina)
                                 : static_cast<qwWiFi_ModulePage*>(rig.conJing);
    qwWiFi_ModulePage* page = rig.active;
    rig.window->setCurrentPageIndex(xPageRegistry::Page_WiFi);

    // The module announced with the Wi-Fi page open: its read starts.
    rig.begin();
    rig.window->messageCenter()->handleMsg(xMsg::Update_WiFi_Tab, kind == S::NINA ? 2 : 1);
    QTRY_COMPARE(timersOf(page).m_Runs, 1);
    if (action == "program") {
        QVERIFY(rig.run());
        QVERIFY2(modal.m_Boxes.isEmpty(), qPrintable(modal.m_Boxes.join('|')));
        rig.begin();
        page->channelSelector()->setCurrentText(QStringLiteral("9"));
        QVERIFY(page->programButton()->isEnabled());
        page->programButton()->click();
    }
    const int commandsBefore = rig.device.wifiModule()->commands().size();
    // Up to the run's first command line: the bridge is on.
    while (rig.device.wifiModule()->commands().size() == commandsBefore && timersOf(page).isActive())
        QVERIFY(tick(rig));
    QVERIFY(timersOf(page).isActive());
    if (sender == "version") {
        const int asked = rig.bus->count(xMsg::Query_Version);
        QVERIFY(tWiFiRig::waitUntil([&] { return rig.bus->count(xMsg::Query_Version) >= asked + 2; }, 10000));
    } else {
        rig.window->messageCenter()->handleMsg(xMsg::Query_DeviceSetting, QVariant());
        QTRY_VERIFY(rig.window->agent()->isCommandHeld());
    }
    QVERIFY(rig.run());

    // From the run's first line on, the device received the pages' lines
    // and nothing else until the last of them.
    const auto texts = [](const QByteArrayList& lines) {
        QByteArrayList out;
        for (const QByteArray& line : lines)
            out << tWiFiRig::lineText(line);
        return out;
    };
    const QByteArrayList ran = texts(rig.pageLines());
    QVERIFY(!ran.isEmpty());
    QCOMPARE(ran.first(), tWiFiRig::lineText(QByteArray::fromStdString(M::bridgeOnSentence())));
    const QByteArrayList received = texts(rig.device.received().mid(rig.m_ReceivedBase));
    const int first = received.indexOf(ran.first());
    QVERIFY(first >= 0);
    QVERIFY2(received.mid(first, ran.size()) == ran, received.join("|").constData());
    QVERIFY(rig.device.wifiModule()->commands().size() > commandsBefore + 1);
    if (action == "program") // and the module took it
        QVERIFY2(rig.device.wifiModule()->storedSettings().value(kind == S::NINA ? "ap.4" : "apchan") == "9",
                 rig.device.wifiModule()->commands().join("|").constData());
    if (sender == "agent") // the read waited, and goes now
        QTRY_VERIFY_WITH_TIMEOUT(!rig.window->agent()->isCommandRunning(), 20000);
    QVERIFY2(modal.m_Boxes.isEmpty(), qPrintable(modal.m_Boxes.join('|')));
}

void tst_WiFiRunsOnTheLink::lateAnswers_data()
{
    QTest::addColumn<S::Kind>("kind");
    QTest::addColumn<QString>("action"); // program (SSID "Probe SSID", channel 9) or read
    QTest::addColumn<QByteArray>("line"); // the line answered late, or never
    QTest::addColumn<bool>("answers");    // it is answered, after its give-up
    QTest::addColumn<QByteArray>("reply"); // that answer; empty: the module's own
    QTest::addColumn<int>("giveUpTicks");
    QTest::addColumn<QString>("box");

    const QString refused = QStringLiteral("The module refused \"%1\": nothing after it was sent, and the "
                                           "settings were not stored.");
    const QString silent = QStringLiteral("The module did not answer \"%1\": nothing after it was sent, and the "
                                          "settings were not stored.");
    QTest::newRow("conjing-program-late-error")
        << S::ConJing << "program" << QByteArray("AT+APCHAN=9") << true << QByteArray("+ERR=-4") << 3
        << refused.arg("AT+APCHAN=9");
    QTest::newRow("conjing-program-unanswered") << S::ConJing << "program" << QByteArray("AT+APCHAN=9") << false
                                                << QByteArray() << 3 << silent.arg("AT+APCHAN=9");
    QTest::newRow("nina-program-late-error") << S::NINA << "program" << QByteArray("AT+UWAPC=0,4,9") << true
                                             << QByteArray("ERROR") << 3 << refused.arg("AT+UWAPC=0,4,9");
    // A late "+ok=1" of the service query (the module's own answer) is the
    // service's, not the mode's: the page shows the access point it is.
    QTest::newRow("conjing-read-late-value") << S::ConJing << "read" << QByteArray("AT+WLANEN=?") << true
                                             << QByteArray() << 6 << QString();
}

// The module answers a line only after the machine gave it up, or never. A
// Program stops there: the store command never goes, the module keeps what
// it kept, and the box names the line wherever the pane is hidden. A read
// files the late value under its own line.
void tst_WiFiRunsOnTheLink::lateAnswers()
{
    QFETCH(S::Kind, kind);
    QFETCH(QString, action);
    QFETCH(QByteArray, line);
    QFETCH(bool, answers);
    QFETCH(QByteArray, reply);
    QFETCH(int, giveUpTicks);
    QFETCH(QString, box);
    xModalAnswers modal;
    tModuleState::tModuleRig m(kind);
    QVERIFY(m.start());
    QVERIFY(m.plugNext([&](S& module) { module.setAccessPointMode(true); }));
    QVERIFY(m.read());
    qwWiFi_ModulePage* page = m.page();
    const xSimDevice::State before = m.module().storedSettings();

    // The module answers it late (refuses it, or its own answer), or says
    // nothing.
    if (!answers || !reply.isEmpty())
        m.module().setReply(line, answers ? QByteArrayList{reply} : QByteArrayList());
    m.module().holdReplies(line);
    const int sentBefore = m.module().commands().count(line); // the read sent it too
    if (action == "program") {
        page->ssidEditor()->setText(QStringLiteral("Probe SSID"));
        page->channelSelector()->setCurrentText(QStringLiteral("9"));
        QVERIFY(page->programButton()->isEnabled());
        page->programButton()->click();
    } else {
        page->readButton()->click();
    }
    m.rig.begin();
    while (m.module().commands().count(line) == sentBefore && timersOf(page).isActive())
        QVERIFY(tick(m.rig));
    QCOMPARE(m.module().commands().count(line), sentBefore + 1);
    // Past the give-up: the old machine sent the next line on this tick.
    for (int t = 0; t <= giveUpTicks; ++t)
        QVERIFY(tick(m.rig));
    const QByteArray next = m.module().commands().last();
    QCOMPARE(next, line); // nothing went after it yet
    m.module().releaseHeld();
    QVERIFY(m.rig.settle());
    QVERIFY(m.rig.run());

    if (action == "program") {
        QCOMPARE(xSimDevice::differences(before, m.module().storedSettings()), QByteArrayList());
        for (const char* store : {"AT+APPLY", "AT&W"})
            QVERIFY(!m.module().commands().contains(store));
        QCOMPARE(modal.m_Boxes, QStringList{box});
        QVERIFY(page->messagePane()->toPlainText().contains(box));
    } else {
        QVERIFY(CJ::statusFlag());
        QVERIFY(page->accessPointChoice()->isChecked());
        QVERIFY(modal.m_Boxes.isEmpty());
    }
}

void tst_WiFiRunsOnTheLink::answerOfNoLine_data()
{
    QTest::addColumn<QByteArray>("renamed"); // the SSID set outside the program before the second read; empty: none
    QTest::newRow("unchanged") << QByteArray();
    QTest::newRow("renamed-meanwhile") << QByteArray("Renamed Outside");
}

// The service query's answer held past its late window; the module answers
// in order, so the mode query's waits behind it and that line is given up
// too. With the SSID query open, "+ok=1" comes, then the other two answers:
// the first two are the given-up lines', no value of the open one. What the
// first read reported is no longer known: the module may have changed since
// (a rename made outside the program), so Program is refused, naming what
// was not read, and the module keeps its settings. Read again, a Program of
// the channel alone changes the channel alone.
void tst_WiFiRunsOnTheLink::answerOfNoLine()
{
    QFETCH(QByteArray, renamed);
    xModalAnswers modal;
    tModuleState::tModuleRig m(S::ConJing);
    QVERIFY(m.start());
    QVERIFY(m.plugNext([&](S& module) { module.setAccessPointMode(true); }));
    QVERIFY(m.read());
    qwWiFi_ModulePage* page = m.page();
    if (!renamed.isEmpty())
        m.module().setSetting("apssid", renamed);
    const QString ssid = QString::fromUtf8(m.module().setting("apssid"));
    xDeviceCheck check(m.rig.device);
    check.mark();

    for (const char* held : {"AT+WLANEN=?", "AT+OPMODE=?", "AT+APSSID=?"})
        m.module().holdReplies(held);
    const int modeQueries = m.module().commands().count("AT+OPMODE=?");
    page->readButton()->click();
    m.rig.begin();
    // Up to the SSID query, two lines given up before it.
    while (m.module().commands().last() != "AT+APSSID=?" && timersOf(page).isActive())
        QVERIFY(tick(m.rig));
    QCOMPARE(m.module().commands().last(), QByteArray("AT+APSSID=?"));
    QCOMPARE(m.module().commands().count("AT+OPMODE=?"), modeQueries + 1);
    m.module().releaseHeld();
    m.module().clearReplies();
    QVERIFY(m.rig.settle());
    QVERIFY(m.rig.run());

    page->channelSelector()->setCurrentText(QStringLiteral("9"));
    const bool offered = page->programButton()->isEnabled();
    if (offered) {
        page->programButton()->click();
        QVERIFY(m.run());
    }
    const QString kept = check.verdict({}, QString(), QString());
    QVERIFY2(kept.isEmpty(), qPrintable(kept));
    QVERIFY(!offered);
    const QString why = qobject_cast<qwWiFi_Module_ConJing*>(page)->passphraseMessage()->text();
    QVERIFY2(why.startsWith(QStringLiteral("Not read from the module: ")) && why.contains(QStringLiteral("SSID")),
             qPrintable(why));

    page->readButton()->click();
    QVERIFY(m.run());
    QCOMPARE(page->ssidEditor()->text(), ssid);
    page->channelSelector()->setCurrentText(QStringLiteral("9"));
    QVERIFY(page->programButton()->isEnabled());
    page->programButton()->click();
    QVERIFY(m.run());
    const QString wrong =
        check.verdict({{"WIFI apchan", "9"}, {"WIFI stored apchan", "9"}}, QString(), QString());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QVERIFY2(modal.m_Boxes.isEmpty(), qPrintable(modal.m_Boxes.join('|')));
}

void tst_WiFiRunsOnTheLink::lateAnswerWhileNextOpen_data()
{
    QTest::addColumn<S::Kind>("kind");
    QTest::addColumn<QByteArray>("line");  // answered only after it was given up
    QTest::addColumn<QByteArrayList>("reply"); // that answer; empty: the module's own
    QTest::addColumn<QByteArray>("next");  // the query after it, still open when the answer comes

    QTest::newRow("conjing-late-value") << S::ConJing << QByteArray("AT+WLANEN=?") << QByteArrayList()
                                        << QByteArray("AT+OPMODE=?");
    QTest::newRow("conjing-late-mode") << S::ConJing << QByteArray("AT+OPMODE=?") << QByteArrayList()
                                       << QByteArray("AT+APSSID=?");
    QTest::newRow("conjing-late-error") << S::ConJing << QByteArray("AT+OPMODE=?")
                                        << QByteArrayList{"+ERR=-4", "<+ok>"} << QByteArray("AT+APSSID=?");
    QTest::newRow("nina-late-value") << S::NINA << QByteArray("AT+UWAPC=0") << QByteArrayList()
                                     << QByteArray("AT+UDSC=1");
    QTest::newRow("nina-late-error") << S::NINA << QByteArray("AT+UWSC=0,0") << QByteArrayList{"ERROR"}
                                     << QByteArray("AT+UWAPC=0");
}

// A slow module answers a read's line after the machine gave it up, while
// the next line is already out and not yet answered; then it answers that
// one. A NINA's values name their keyword: each answer is its own line's,
// the page shows the module as it is now. A ConJing's name nothing and
// could as well come out of order: the pane names the lines after the
// given-up one as not answered, and nothing shown is another setting's
// value. A Program of the channel alone changes the channel alone, or is
// refused saying what was not read (a ConJing's: what the last read reported
// may have changed since).
void tst_WiFiRunsOnTheLink::lateAnswerWhileNextOpen()
{
    QFETCH(S::Kind, kind);
    QFETCH(QByteArray, line);
    QFETCH(QByteArrayList, reply);
    QFETCH(QByteArray, next);
    xModalAnswers modal;
    tModuleState::tModuleRig m(kind);
    QVERIFY(m.start());
    QVERIFY(m.plugNext([&](S& module) { module.setAccessPointMode(true); }));
    QVERIFY(m.read());
    qwWiFi_ModulePage* page = m.page();
    QVERIFY(page->accessPointChoice()->isChecked());
    // A NINA's renamed since that read: only this read can show it. A
    // ConJing's SSID is not read this time: what the page shows of it is the
    // last read's.
    QString ssid = page->ssidEditor()->text();
    if (kind == S::NINA) {
        ssid = QStringLiteral("Quay Two");
        m.module().setSetting("ap.2", ssid.toUtf8());
    }
    xDeviceCheck check(m.rig.device);
    check.mark();

    if (!reply.isEmpty())
        m.module().setReply(line, reply);
    m.module().holdReplies(line);
    m.module().holdReplies(next);
    const int nextBefore = m.module().commands().count(next);
    page->readButton()->click();
    m.rig.begin();
    while (m.module().commands().count(next) == nextBefore && timersOf(page).isActive())
        QVERIFY(tick(m.rig));
    QCOMPARE(m.module().commands().last(), next);
    // Both answers, in the order their lines went.
    m.module().releaseHeld();
    m.module().clearReplies();
    QVERIFY(m.rig.settle());
    QVERIFY(m.rig.run());
    const QString pane = page->messagePane()->toPlainText();
    QVERIFY2(page->accessPointChoice()->isChecked(), qPrintable(pane));
    if (kind == S::NINA) {
        QCOMPARE(page->ssidEditor()->text(), ssid);
    } else {
        QVERIFY2(pane.contains(QString::fromLatin1(next)), qPrintable(pane));
        const QString shown = page->ssidEditor()->text();
        QVERIFY2(shown == ssid || shown.isEmpty(), qPrintable(shown));
    }

    page->channelSelector()->setCurrentText(QStringLiteral("9"));
    const QString held = page->programButton()->isEnabled()
                             ? QString()
                             : qobject_cast<qwWiFi_Module_ConJing*>(page)->passphraseMessage()->text();
    page->programButton()->click();
    QVERIFY(m.run());
    const QByteArray channel = kind == S::NINA ? "ap.4" : "apchan";
    if (kind == S::ConJing && (!held.isEmpty() || !modal.m_Boxes.isEmpty())) {
        const QString why = held.isEmpty() ? modal.m_Boxes.join('|') : held;
        QVERIFY2(why.contains(QStringLiteral("not read"), Qt::CaseInsensitive), qPrintable(why));
        const QString wrong = check.verdict({}, QString(), QString());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong + " | " + m.module().commands().join('|')));
        return;
    }
    const QString wrong =
        check.verdict({{"WIFI " + channel, "9"}, {"WIFI stored " + channel, "9"}}, QString(), QString());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong + " | " + m.module().commands().join('|')));
    QVERIFY2(modal.m_Boxes.isEmpty(), qPrintable(modal.m_Boxes.join('|')));
}

// The box's parts, as a cut run's box puts them together: each group of
// lines named in the order they went.
namespace {
QString quotedList(const QStringList& lines)
{
    QStringList out;
    for (const QString& line : lines)
        out << QLatin1Char('"') + line + QLatin1Char('"');
    return out.join(QStringLiteral(", "));
}

const QString kEnded = QStringLiteral("The link to the device ended during the run.");
const QString kEndedInReadBack =
    QStringLiteral("The link to the device ended while the module's settings were read back.");
const QString kNotReadBack = QStringLiteral("The module's settings were not read back.");
const QString kNotStored = QStringLiteral("The settings were not stored.");

QString allAnswered(int n)
{
    return QStringLiteral("The module answered all %1 commands OK.").arg(n);
}
QString answered(const QStringList& lines)
{
    return QStringLiteral("Answered OK: %1.").arg(quotedList(lines));
}
QString cutOff(const QString& line)
{
    return QStringLiteral("Cut off before its answer: %1.").arg(quotedList({line}));
}
QString notSent(const QStringList& lines)
{
    return QStringLiteral("Not sent: %1.").arg(quotedList(lines));
}
QString stored(const QString& line)
{
    return QStringLiteral("The settings were stored (%1).").arg(quotedList({line}));
}
QString readBack(int answeredCount, int total)
{
    return QStringLiteral("Read back: %1 of %2 commands answered.")
        .arg(answeredCount)
        .arg(total);
}
QString box(const QStringList& parts)
{
    return parts.join(QLatin1Char('\n'));
}

// A Program of channel 9 alone, from the module as first read.
const QStringList kConJingProgram = {
    "AT+DHCPCEN=0",   "AT+DHCPDEN=1",   "AT+OPMODE=0", "AT+APSSID=RIZ-ErAz", "AT+APCHAN=9",
    "AT+SYSIPSET=192.168.2.1,255.255.255.0", "AT+TCPPORT=3333", "AT+SECMODE=NONE", "AT+OPMODE=?",
    "AT+APSSID=?",    "AT+APCHAN=?",    "AT+SYSIP",    "AT+TCPPORT=?",       "AT+APPLY",
};
const QStringList kNinaProgram = {
    "AT+UWSCA=0,4", "AT+UWSC=0,0,0", "AT+UWSCA=0,1", "AT+UWAPCA=0,4", "AT+UDCFG=6,2000,2000,30",
    "AT+UWAPC=0,0,1", "AT+UWAPC=0,2,\"RIZ-ErAz\"", "AT+UWAPC=0,4,9", "AT+UWAPC=0,5,2,2",
    "AT+UWAPC=0,101,192.168.2.1", "AT+UWAPC=0,102,255.255.255.0", "AT+UWAPC=0,103,192.168.2.1",
    "AT+UWAPC=0,106,1", "AT+UWAPCA=0,1", "AT+UDSC=1,1,3333", "AT+UMSM=1", "AT+UWAPC=0,0", "AT+UWSC=0,0",
    "AT+UWAPC=0,2", "AT+UWAPC=0,4", "AT+UWAPC=0,101", "AT+UWAPC=0,102", "AT+UDSC=1", "AT+UBTMODE=0", "AT&W",
    "AT+CPWROFF",
};
} // namespace

void tst_WiFiRunsOnTheLink::linkEndCutsTheRun_data()
{
    QTest::addColumn<S::Kind>("kind");
    // program (channel 9), passphrase (channel 9, a new passphrase), or
    // client (the switch to client mode)
    QTest::addColumn<QString>("action");
    // How far the run got when the link ends: "stage", at the start of
    // the stage (no line on its way); "into", at the start of the stage, one
    // tick going on at once (its line goes into the ending link); "answered",
    // once the line was answered; "readback", once the read-back's line was
    // answered.
    QTest::addColumn<QString>("cut");
    QTest::addColumn<int>("stage");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("told");
    // The settings that must differ afterwards (the module's channel as it
    // holds it now and as it keeps it over a restart).
    QTest::addColumn<xSimDevice::State>("changed");

    const xSimDevice::State cjNow{{"WIFI apchan", "9"}};
    const xSimDevice::State cjKept{{"WIFI apchan", "9"}, {"WIFI stored apchan", "9"}};
    const xSimDevice::State ninaNow{{"WIFI ap.4", "9"}};
    const xSimDevice::State ninaKept{{"WIFI ap.4", "9"}, {"WIFI stored ap.4", "9"}};
    const int cjAll = kConJingProgram.size();
    const int ninaAll = kNinaProgram.size();

    QTest::newRow("nina-waiting-for-the-restart")
        << S::NINA << "program" << "stage" << int(M::xCmd_WaitReboot) << QByteArray()
        << box({kEnded, allAnswered(ninaAll), stored("AT&W"), kNotReadBack}) << ninaKept;
    QTest::newRow("conjing-scan-wait") << S::ConJing << "program" << "stage" << int(M::xCmd_Wait) << QByteArray()
                                       << box({kEnded, allAnswered(cjAll), stored("AT+APPLY"), kNotReadBack})
                                       << cjKept;
    // The module neither answers nor takes the channel's line: it is on its
    // way when the link ends.
    QTest::newRow("conjing-sending")
        << S::ConJing << "program" << "stage" << int(M::xCmd_SendCommands) << QByteArray("AT+APCHAN=9")
        << box({kEnded, answered(kConJingProgram.mid(0, 4)), cutOff("AT+APCHAN=9"), notSent(kConJingProgram.mid(5)),
                kNotStored, kNotReadBack})
        << xSimDevice::State();
    QTest::newRow("conjing-after-apply")
        << S::ConJing << "program" << "answered" << 0 << QByteArray("AT+APPLY")
        << box({kEnded, allAnswered(cjAll), stored("AT+APPLY"), kNotReadBack}) << cjKept;
    QTest::newRow("conjing-mid-run")
        << S::ConJing << "program" << "answered" << 0 << QByteArray("AT+APCHAN=9")
        << box({kEnded, answered(kConJingProgram.mid(0, 5)), notSent(kConJingProgram.mid(5)), kNotStored,
                kNotReadBack})
        << cjNow;
    // The passphrase is named masked, and what follows it on its line stays.
    QStringList cjSecured = kConJingProgram;
    cjSecured.replace(cjSecured.indexOf("AT+SECMODE=NONE"), "AT+SECMODE=WPA2-PSK");
    cjSecured.insert(8, "AT+PSK=0 [masked]");
    QTest::newRow("conjing-passphrase-mid-run")
        << S::ConJing << "passphrase" << "answered" << 0 << QByteArray("AT+PSK=0,Quay secret 7")
        << box({kEnded, answered(cjSecured.mid(0, 9)), notSent(cjSecured.mid(9)), kNotStored, kNotReadBack})
        << xSimDevice::State{{"WIFI apchan", "9"}, {"WIFI apsec", "WPA2-PSK"}, {"WIFI appsk", "Quay secret 7"}};
    QTest::newRow("conjing-switching-back")
        << S::ConJing << "program" << "into" << int(M::xCmd_SwitchToDataMode) << QByteArray()
        << box({kEnded, allAnswered(cjAll), stored("AT+APPLY"), kNotReadBack}) << cjKept;
    QTest::newRow("conjing-read-back")
        << S::ConJing << "program" << "readback" << 0 << QByteArray("AT+SYSIPSET=?")
        << box({kEndedInReadBack, allAnswered(cjAll), stored("AT+APPLY"), readBack(7, 15)}) << cjKept;
    QTest::newRow("nina-mid-run")
        << S::NINA << "program" << "answered" << 0 << QByteArray("AT+UWAPC=0,4,9")
        << box({kEnded, answered(kNinaProgram.mid(0, 8)), notSent(kNinaProgram.mid(8)), kNotStored, kNotReadBack})
        << ninaNow;
    QTest::newRow("nina-after-store")
        << S::NINA << "program" << "answered" << 0 << QByteArray("AT&W")
        << box({kEnded, answered(kNinaProgram.mid(0, ninaAll - 1)), notSent({"AT+CPWROFF"}), stored("AT&W"),
                kNotReadBack})
        << ninaKept;
    QTest::newRow("nina-after-restart")
        << S::NINA << "program" << "answered" << 0 << QByteArray("AT+CPWROFF")
        << box({kEnded, allAnswered(ninaAll), stored("AT&W"), kNotReadBack}) << ninaKept;
    QTest::newRow("nina-switching-back")
        << S::NINA << "program" << "into" << int(M::xCmd_SwitchToDataMode) << QByteArray()
        << box({kEnded, allAnswered(ninaAll), stored("AT&W"), kNotReadBack}) << ninaKept;
    // The switch to client mode stores too, though it reads no settings back.
    const QStringList ninaClient = {"AT+UWAPCA=0,4", "AT+UWAPC=0,0,0", "AT+UWAPCA=0,1", "AT+UWSCA=0,4",
                                    "AT+UWSC=0,0,1", "AT+UWSCA=0,1",   "AT+UMSM=1",     "AT+UWAPC=0,0",
                                    "AT+UWSC=0,0",   "AT+UBTMODE=0",   "AT+UWSCAN",     "AT&W",
                                    "AT+CPWROFF"};
    QTest::newRow("nina-client-mid-run")
        << S::NINA << "client" << "answered" << 0 << QByteArray("AT+UWSC=0,0,1")
        << box({kEnded, answered(ninaClient.mid(0, 5)), notSent(ninaClient.mid(5)), kNotStored, kNotReadBack})
        << xSimDevice::State{{"WIFI ap.0", "0"}, {"WIFI sta.0", "1"}};
    QTest::newRow("nina-read-back") << S::NINA << "program" << "readback" << 0 << QByteArray("ATI9")
                                    << box({kEndedInReadBack, allAnswered(ninaAll), stored("AT&W"), readBack(5, 10)})
                                    << ninaKept;
}

// A run that tells the module something, its link ending part of the way:
// the user is told how far it got, in a box and in the pane, the lines named
// in the order they went; the busy bar goes off, and the module holds what
// it took.
void tst_WiFiRunsOnTheLink::linkEndCutsTheRun()
{
    QFETCH(S::Kind, kind);
    QFETCH(QString, action);
    QFETCH(QString, cut);
    QFETCH(int, stage);
    QFETCH(QByteArray, line);
    QFETCH(QString, told);
    QFETCH(xSimDevice::State, changed);
    xModalAnswers modal;
    tModuleState::tModuleRig m(kind);
    QVERIFY(m.start());
    QVERIFY(m.plugNext([&](S& module) { module.setAccessPointMode(true); }));
    QVERIFY(m.read());
    qwWiFi_ModulePage* page = m.page();
    xDeviceCheck check(m.rig.device);
    check.mark();
    if (cut == "stage" && !line.isEmpty())
        m.module().setReply(line, {});
    const int sentBefore = m.module().commands().count(line);
    if (action == "client") {
        modal.m_Button = QMessageBox::Yes;
        page->clientChoice()->click();
    } else {
        page->channelSelector()->setCurrentText(QStringLiteral("9"));
        if (action == "passphrase")
            tModuleState::enter(m, action, QStringLiteral("Quay secret 7"));
        QVERIFY(page->programButton()->isEnabled());
        page->programButton()->click();
    }
    const int boxes = modal.m_Boxes.size(); // the switch's question asked
    m.rig.begin();
    const auto atCut = [&] {
        if (cut == "answered" || cut == "readback") // sent, and (settled) answered
            return m.module().commands().count(line) > sentBefore;
        const auto& stages = page->machine().stages();
        return !stages.empty() && stages.front() == stage
               && (line.isEmpty() || m.module().commands().count(line) > sentBefore);
    };
    while (!atCut() && timersOf(page).isActive())
        QVERIFY(tick(m.rig));
    QVERIFY(atCut());
    QCOMPARE(page->machine().isRunning(), true);
    // Every line the page sent has its outcome: none is on its way when the
    // link ends.
    const auto outcomes = [&] {
        int n = 0;
        for (const QVariant& v : m.rig.bus->payloads(xMsg::Session_DataTransmit_Outcome))
            n += v.value<xTxOutcome>().item.sender == page->txSender();
        return n;
    };
    tSent* sent = kind == S::NINA ? m.rig.sent.get() : m.rig.conJingSent.get();
    const auto sends = [&] {
        return sent->m_Lines.filter(QRegularExpression("^5[78] ")).size();
    };
    QVERIFY(tWiFiRig::waitUntil([&] { return outcomes() >= sends(); }, 10000));
    const int ends = m.m_Ends;
    m.rig.device.dropLink();
    if (cut == "into") // a line goes out as the link ends, whichever the page learns of first
        timersOf(page).advance(page->machine());
    QVERIFY(tWiFiRig::waitUntil([&] { return m.m_Ends > ends; }, 15000));
    QTRY_COMPARE(modal.m_Boxes.mid(boxes), QStringList{told});
    QCOMPARE(page->messagePane()->toPlainText(), told);
    QVERIFY(!page->machine().isRunning());
    QTRY_COMPARE(m.rig.bus->payloads(xMsg::Update_ProgressBar).last().value<QList<int>>().value(0), -1);
    const QString wrong = check.verdict(changed, QString(), QString());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong + " | " + m.module().commands().join('|')));
}

// Exit during a module run names the run and what ending it leaves the
// device in; No keeps the window, and the run goes on to its end.
void tst_WiFiRunsOnTheLink::exitDuringARunSaysWhatItLeaves()
{
    xModalAnswers modal;
    tWiFiRig rig;
    rig.m_FastAgent = true;
    QVERIFY(rig.connect(xSimDevice::LinkPty));
    QVERIFY(rig.linkQuiet());
    qwWiFi_ModulePage* page = rig.nina;
    rig.window->setCurrentPageIndex(xPageRegistry::Page_WiFi);
    rig.begin();
    rig.window->messageCenter()->handleMsg(xMsg::Update_WiFi_Tab, 2);
    QTRY_COMPARE(timersOf(page).m_Runs, 1);
    const int commandsBefore = rig.device.wifiModule()->commands().size();
    // Up to the run's first command line: the device is bridged.
    while (rig.device.wifiModule()->commands().size() == commandsBefore && timersOf(page).isActive())
        QVERIFY(tick(rig));
    QVERIFY(timersOf(page).isActive());

    rig.window->show();
    rig.seam.m_Answers = {QMessageBox::No};
    QVERIFY(!rig.window->close());
    QCOMPARE(rig.seam.m_Asked.size(), 1);
    const QString asked = rig.seam.m_Asked.first();
    QVERIFY2(asked.contains(QStringLiteral("Wi-Fi module run")) && asked.contains(QStringLiteral("bridge")),
             qPrintable(asked));
    QVERIFY(rig.window->isVisible() && timersOf(page).isActive());
    QVERIFY(rig.run());
    QVERIFY2(modal.m_Boxes.isEmpty(), qPrintable(modal.m_Boxes.join('|')));
}

void tst_WiFiRunsOnTheLink::ninaSpeakingAsInTheField_data()
{
    QTest::addColumn<QString>("speech");
    QTest::addColumn<QString>("typed"); // the SSID typed, its line refused; empty: channel 9 picked
    QTest::addColumn<QByteArrayList>("changed"); // the settings the module keeps changed
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("refused"); // Program is refused, with its reason beside it
    QTest::newRow("echo-holding-ok-then-error")
        << "echo" << "BOOKKEEPER" << QByteArrayList{} << QString("The module refused \"AT+UWAPC=0,2,\"BOOKKEEPER\"\": "
                                                               "nothing after it was sent, and the settings were not "
                                                               "stored.")
        << false;
    QTest::newRow("bare-ssid") << "bare" << QString() << QByteArrayList{"ap.4"} << QString() << false;
    QTest::newRow("cut-ssid") << "cut" << QString() << QByteArrayList{} << QString() << true;
}

// A NINA that echoes each command, writes its SSID bare or cuts its line
// short, as one in the field may: the echo is no answer (the ERROR after it
// stops the run, and the user is told), the bare SSID is the module's whole,
// and the cut one is not read, so Program names it rather than send it.
void tst_WiFiRunsOnTheLink::ninaSpeakingAsInTheField()
{
    QFETCH(QString, speech);
    QFETCH(QString, typed);
    QFETCH(QByteArrayList, changed);
    QFETCH(QString, box);
    QFETCH(bool, refused);
    xModalAnswers modal;
    tModuleState::tModuleRig m(S::NINA);
    QVERIFY(m.start());
    QVERIFY(m.plugNext([&](S& module) {
        module.setAccessPointMode(true);
        module.setSetting("ap.2", "Dock,North 7");
        module.setEcho(speech == "echo");
        module.setUnquoted(speech == "bare");
        if (speech == "cut")
            module.cutLines("AT+UWAPC=0", "+UWAPC:0,2,");
    }));
    QVERIFY(m.read());
    qwWiFi_ModulePage* page = m.page();
    const xSimDevice::State before = m.module().storedSettings();
    const int sentBefore = m.module().commands().size();
    if (!refused)
        QCOMPARE(page->ssidEditor()->text(), QString("Dock,North 7"));
    if (!typed.isEmpty()) {
        m.module().setReply("AT+UWAPC=0,2,\"" + typed.toLatin1() + '"', {"ERROR"});
        page->ssidEditor()->setText(typed);
    } else {
        page->channelSelector()->setCurrentText(QStringLiteral("9"));
    }
    QCOMPARE(page->programButton()->isEnabled(), !refused);
    QCOMPARE(page->entryMessage()->text().isEmpty(), !refused);
    page->programButton()->click();
    QVERIFY(m.run());
    if (refused)
        QCOMPARE(m.module().commands().size(), sentBefore);

    QCOMPARE(xSimDevice::differences(before, m.module().storedSettings()), changed);
    if (changed.isEmpty())
        QVERIFY(!m.module().commands().mid(sentBefore).contains("AT&W"));
    QCOMPARE(modal.m_Boxes, box.isEmpty() ? QStringList() : QStringList{box});
    if (!box.isEmpty())
        QVERIFY(page->messagePane()->toPlainText().contains(box));
}

QTEST_MAIN(tst_WiFiRunsOnTheLink)
#include "tst_WiFiRunsOnTheLink.moc"
