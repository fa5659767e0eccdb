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
    void answerOfNoLine();
    void lateAnswerWhileNextOpen_data();
    void lateAnswerWhileNextOpen();
    void linkEndCutsTheRun_data();
    void linkEndCutsTheRun();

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
        QVERIFY(CJ::m_Status_Flag);
        QVERIFY(page->accessPointChoice()->isChecked());
        QVERIFY(modal.m_Boxes.isEmpty());
    }
}

// The service query's answer held past its late window; the module answers
// in order, so the mode query's waits behind it and that line is given up
// too. With the SSID query open, "+ok=1" comes, then the other two answers:
// the first two are the given-up lines', no value of the open one. The SSID
// read stays, and a Program of the channel alone changes the channel alone.
void tst_WiFiRunsOnTheLink::answerOfNoLine()
{
    xModalAnswers modal;
    tModuleState::tModuleRig m(S::ConJing);
    QVERIFY(m.start());
    QVERIFY(m.plugNext([&](S& module) { module.setAccessPointMode(true); }));
    QVERIFY(m.read());
    qwWiFi_ModulePage* page = m.page();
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
    QVERIFY(page->programButton()->isEnabled());
    page->programButton()->click();
    QVERIFY(m.run());
    const QString wrong =
        check.verdict({{"WIFI apchan", "9"}, {"WIFI stored apchan", "9"}}, QString(), QString());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QCOMPARE(page->ssidEditor()->text(), ssid);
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
// refused saying what was not read.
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
    // ConJing's SSID is not read this time, and what the page shows and
    // sends of it is the last read's.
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
    page->programButton()->click();
    QVERIFY(m.run());
    const QByteArray channel = kind == S::NINA ? "ap.4" : "apchan";
    if (kind == S::ConJing && !modal.m_Boxes.isEmpty()) {
        QVERIFY2(modal.m_Boxes.join('|').contains(QStringLiteral("not read")), qPrintable(modal.m_Boxes.join('|')));
        const QString wrong = check.verdict({}, QString(), QString());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong + " | " + m.module().commands().join('|')));
        return;
    }
    const QString wrong =
        check.verdict({{"WIFI " + channel, "9"}, {"WIFI stored " + channel, "9"}}, QString(), QString());
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong + " | " + m.module().commands().join('|')));
    QVERIFY2(modal.m_Boxes.isEmpty(), qPrintable(modal.m_Boxes.join('|')));
}

void tst_WiFiRunsOnTheLink::linkEndCutsTheRun_data()
{
    QTest::addColumn<S::Kind>("kind");
    QTest::addColumn<int>("stage"); // the stage the link ends in
    QTest::addColumn<QString>("told");
    QTest::newRow("nina-waiting-for-the-restart")
        << S::NINA << int(M::xCmd_WaitReboot)
        << "The link to the device ended before the module's settings were read back.";
    QTest::newRow("conjing-scan-wait") << S::ConJing << int(M::xCmd_Wait)
                                       << "The link to the device ended before the module's settings were read back.";
    QTest::newRow("conjing-sending") << S::ConJing << int(M::xCmd_SendCommands)
                                     << "The link to the device ended during the run: the module was not told "
                                        "everything, and its settings were not read back.";
}

// A Program whose link ends with no line on its way: the user is told, in
// a box and in the pane, and the busy bar goes off.
void tst_WiFiRunsOnTheLink::linkEndCutsTheRun()
{
    QFETCH(S::Kind, kind);
    QFETCH(int, stage);
    QFETCH(QString, told);
    xModalAnswers modal;
    tModuleState::tModuleRig m(kind);
    QVERIFY(m.start());
    QVERIFY(m.plugNext([&](S& module) { module.setAccessPointMode(true); }));
    QVERIFY(m.read());
    qwWiFi_ModulePage* page = m.page();
    if (stage == M::xCmd_SendCommands)
        m.module().setReply(kind == S::NINA ? "AT+UWAPC=0,4,9" : "AT+APCHAN=9", {});
    page->channelSelector()->setCurrentText(QStringLiteral("9"));
    page->programButton()->click();
    m.rig.begin();
    const auto inStage = [&] {
        const auto& stages = page->machine().stages();
        return !stages.empty() && stages.front() == stage && (stage != M::xCmd_SendCommands
                                                              || m.module().commands().contains("AT+APCHAN=9"));
    };
    while (!inStage() && timersOf(page).isActive())
        QVERIFY(tick(m.rig));
    QVERIFY(inStage());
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
    QVERIFY(tWiFiRig::waitUntil([&] { return m.m_Ends > ends; }, 15000));
    QTRY_COMPARE(modal.m_Boxes, QStringList{told});
    QCOMPARE(page->messagePane()->toPlainText(), told);
    QVERIFY(!page->machine().isRunning());
    QTRY_COMPARE(m.rig.bus->payloads(xMsg::Update_ProgressBar).last().value<QList<int>>().value(0), -1);
}

QTEST_MAIN(tst_WiFiRunsOnTheLink)
#include "tst_WiFiRunsOnTheLink.moc"
