// The "Play Log" page as the engineering panel of the running program shows
// it: reached through its tool row, driven by its own buttons, drops and file
// chooser; replaying a real log into the receive road and to the simulated
// device over a pty and TCP; analysing a log into its report files.

#include "../../app/tToolRig.h"

#include "app/qwCommand.h"
#include "app/qwSessionConnection.h"
#include "app/xToolRegistry.h"
#include "core/qMessageCenter.h"
#include "core/qSessionEngine.h"
#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "core/xqMsgInbox.h"
#include "core/xqTestTransmission.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xData_GNSS.h"
#include "support/xDropUrls.h"
#include "support/xModalAnswers.h"
#include "tstSentence.h"
#include "tools/logs/qwGenAnalysisFile.h"
#include "tools/logs/qwPlayLog.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "nmea/xNmea0183_ex.h"

#include <QDeadlineTimer>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using C = xZarnAppConfig;

const QString DataDir = QStringLiteral(ZARN_TEST_DATA_DIR "/../tools/logs/data");
const QString NmeaDir = QStringLiteral(ZARN_TEST_DATA_DIR "/nmea");

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// n numbered lines that no parser takes for a sentence, with blanks of
// their own: they go as they are but for the blank at their end.
QByteArray numberedLog(int n)
{
    QByteArray log;
    for (int i = 1; i <= n; ++i)
        log += "$ZZTST,  " + QByteArray::number(i) + ",x \r\n";
    return log;
}

QByteArrayList numberedSent(int n)
{
    QByteArrayList out;
    for (int i = 1; i <= n; ++i)
        out << "$ZZTST,  " + QByteArray::number(i) + ",x\r\n";
    return out;
}

QStringList paneLines(const qwPlayLog& page)
{
    return page.logPane()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The AIS packets and GNSS announcements among bus messages, in order, as texts.
QStringList announced(const QList<int>& ids, const tBusLog& bus, int from)
{
    QStringList out;
    QList<int> seen;
    const QList<QVariant> gnss = bus.payloads(xMsg::Update_GnssData);
    const QList<QVariant> rx = bus.payloads(xMsg::Update_RxAisMsgLog);
    const QList<QVariant> tx = bus.payloads(xMsg::Update_TxAisMsgLog);
    int g = 0, r = 0, t = 0;
    for (int i = 0; i < ids.size(); ++i) {
        const int id = ids[i];
        QVariant var;
        if (id == xMsg::Update_GnssData)
            var = gnss[g++];
        else if (id == xMsg::Update_RxAisMsgLog)
            var = rx[r++];
        else if (id == xMsg::Update_TxAisMsgLog)
            var = tx[t++];
        else
            continue;
        if (i < from)
            continue;
        if (id == xMsg::Update_GnssData) {
            out << QStringLiteral("gnss ") + var.toString();
        } else {
            const xData_AisMsgPacket& p = var.value<qZarnData>().m_AisMsgPacket;
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(id)
                       .arg(QLatin1Char(p.channel()))
                       .arg(p.isTxMsg())
                       .arg(QString::fromStdString(p.m_EncapData));
        }
    }
    return out;
}

// The fixture log copied into `dir`, chosen on the page with every output
// checked, the pane empty.
bool chooseFixture(qwPlayLog& page, const QTemporaryDir& dir)
{
    if (!QFile::copy(DataDir + QStringLiteral("/fixture.log"), dir.filePath("fixture.log")))
        return false;
    page.pathField()->setText(dir.filePath("fixture.log"));
    for (int k = 0; k < qwPlayLog::OptionCount; ++k)
        page.outputOption(k)->checkBox()->setChecked(true);
    page.ClearLog();
    return page.analysisButton()->isEnabled();
}

using tRig = tToolRig<qwPlayLog, xToolRegistry::Tool_PlayLog>;

} // namespace

class tst_qwPlayLog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void reachedThroughItsToolRow();
    void pathCheck_data();
    void pathCheck();
    void typedPathCheckedWhenDone_data();
    void typedPathCheckedWhenDone();
    void drops_data();
    void drops();
    void browse();
    void controlsFollowTheReplay();
    void inertGroupsSendNothing();
    void replayIntoTheReceiveRoad();
    void replayToTheDevice_data();
    void replayToTheDevice();
    void stopAndPauseReachTheDevice_data();
    void stopAndPauseReachTheDevice();
    void pausedAndResumedEveryLineOnce_data();
    void pausedAndResumedEveryLineOnce();
    void closingThePanelPausesTheReplay_data();
    void closingThePanelPausesTheReplay();
    void keyingLineOfALogIsStoppedBeforeTheEnd_data();
    void keyingLineOfALogIsStoppedBeforeTheEnd();
    void disconnectedAndPlayedAgainEveryLineOnce_data();
    void disconnectedAndPlayedAgainEveryLineOnce();
    void unusedMembers();
    void analysisFromThePage();
    void outputThatCannotBeWritten();
    void closingEndsTheRun();

private:
    QTemporaryDir m_Dir;
};

void tst_qwPlayLog::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path()));
    MainWindow::setSelectionPauseMs(0);
}

// The panel of the engineering window has the tab, and the page starts
// with the default path unchecked and nothing to play or analyse.
void tst_qwPlayLog::reachedThroughItsToolRow()
{
    QCOMPARE(QLatin1String(xToolRegistry::rows()[xToolRegistry::Tool_PlayLog - 1].title), QLatin1String("Play Log"));
    tRig rig;
    QVERIFY(rig.page);
    const QTabBar* tabs = rig.window->commandPanel()->tabWidget()->tabBar()->findChild<QTabBar*>();
    QCOMPARE(tabs->tabText(rig.window->commandPanel()->tabWidget()->indexOf(rig.page)), QStringLiteral("Play Log"));
    QCOMPARE(rig.page->objectName(), QStringLiteral("qwPlayLog"));

    qwPlayLog& page = *rig.page;
    QCOMPARE(page.pathField()->text(), QLatin1String(xLogReplay::DefaultPath));
    QVERIFY(!page.playButton()->isEnabled());
    QVERIFY(!page.analysisButton()->isEnabled());
    QVERIFY(page.stopButton()->isEnabled());
    QVERIFY(page.logPane()->toPlainText().isEmpty());
    QCOMPARE(page.linesPerTickBox()->value(), xLogReplay::DefaultLinesPerTick);
    const QStringList boxes{"Generate Analysis", "Generate KML", "Generate ShipLocation", "Generate LogInfo",
                            "Generate Filter"};
    for (int k = 0; k < qwPlayLog::OptionCount; ++k) {
        QCOMPARE(page.outputOption(k)->checkBox()->text(), boxes[k]);
        QVERIFY(!page.outputOption(k)->isEnable());
        QVERIFY(page.outputOption(k)->filePath().isEmpty());
    }
    for (int k = 0; k < qwPlayLog::ListCount; ++k)
        QCOMPARE(page.filterList(k)->placeholderText(), QLatin1String(qwPlayLog::ListPlaceholders[k]));
    // An option made alone reads "Gen file" until it is named; a later name
    // or extension leaves the shown path until the next log.
    qwGenAnalysisFile alone;
    QCOMPARE(alone.checkBox()->text(), QStringLiteral("Gen file"));
    alone.setSourceFilePath(QStringLiteral("../logs/x.1.txt"));
    QCOMPARE(alone.pathField()->text(), QStringLiteral("../logs/x_analysis.txt"));
    alone.setFileAppendName(QStringLiteral("KML"));
    alone.setFileExtenstion(QStringLiteral("kml"));
    QCOMPARE(alone.checkBox()->text(), QStringLiteral("Generate KML"));
    QCOMPARE(alone.pathField()->text(), QStringLiteral("../logs/x_analysis.txt"));
    alone.checkBox()->setChecked(true);
    QVERIFY(alone.isEnable());
    QVERIFY(alone.pathField()->isReadOnly());
}

void tst_qwPlayLog::pathCheck_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("pane");
    QTest::addColumn<bool>("ok");
    QTest::newRow("missing") << "missing.txt" << QStringList{"File not exist"} << false;
    QTest::newRow("folder") << "folder.d" << QStringList{"File open fail"} << false;
    QTest::newRow("empty-path") << "" << QStringList{"File not exist"} << false;
    QTest::newRow("good") << "2024.05/day1.log.txt" << QStringList{"File close", "File size: 27"} << true;
}

// Typing a path checks it: its pane lines, the two buttons, and for a good
// log the paths of the five outputs beside it, named after the file name up
// to its first dot (a dot in a folder name does not count).
void tst_qwPlayLog::pathCheck()
{
    QFETCH(QString, name);
    QFETCH(QStringList, pane);
    QFETCH(bool, ok);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("folder.d"));
    QVERIFY(QDir(dir.path()).mkpath("2024.05"));
    QVERIFY(writeAll(dir.filePath("2024.05/day1.log.txt"), "$GPRMC,1\r\n!AIVDM,1,1,,A,1\r\n"));
    tRig rig;
    qwPlayLog& page = *rig.page;
    const QString path = name.isEmpty() ? QString() : dir.filePath(name);
    page.pathField()->setText(path);
    QCOMPARE(paneLines(page), pane);
    QCOMPARE(page.playButton()->isEnabled(), ok);
    QCOMPARE(page.analysisButton()->isEnabled(), ok);
    const QStringList names{"day1_Analysis.csv", "day1_KML.kml", "day1_ShipLocation.kml", "day1_LogInfo.txt",
                            "day1_Filter.txt"};
    for (int k = 0; k < qwPlayLog::OptionCount; ++k)
        QCOMPARE(page.outputOption(k)->pathField()->text(), ok ? dir.filePath("2024.05/" + names[k]) : QString());
    if (ok) {
        QCOMPARE(page.progressBar()->value(), 0);
        QCOMPARE(page.progressText()->text(), QStringLiteral("0/27"));
        // A bad path afterwards keeps the last derived output paths.
        page.pathField()->setText(dir.filePath("missing.txt"));
        QCOMPARE(page.outputOption(0)->filePath(), dir.filePath("2024.05/day1_Analysis.csv"));
        QVERIFY(!page.analysisButton()->isEnabled());
    }
}

void tst_qwPlayLog::typedPathCheckedWhenDone_data()
{
    QTest::addColumn<QString>("done"); // how the user finishes: "enter", "focus-out", "play"
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("pane");
    QTest::addColumn<int>("state");
    const int stopped = xLogReplay::State_NoLog;
    QTest::newRow("enter-missing") << "enter" << "missing.txt" << QStringList{"File not exist"} << stopped;
    QTest::newRow("focus-out-missing") << "focus-out" << "missing.txt" << QStringList{"File not exist"} << stopped;
    QTest::newRow("play-missing-does-not-play") << "play" << "missing.txt" << QStringList{"File not exist"}
                                                << stopped;
    QTest::newRow("play-good-plays-the-typed-file")
        << "play" << "b.txt" << QStringList{"File close", "File size: 11"} << int(xLogReplay::State_Playing);
}

// A typed path is checked once, when the user is done with it, not per
// keystroke; Play checks a path typed since the last check before it plays.
void tst_qwPlayLog::typedPathCheckedWhenDone()
{
    QFETCH(QString, done);
    QFETCH(QString, name);
    QFETCH(QStringList, pane);
    QFETCH(int, state);
    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath("a.txt"), "$GPRMC,1\r\n"));
    QVERIFY(writeAll(dir.filePath("b.txt"), "$GPRMC,22\r\n"));
    tRig rig;
    qwPlayLog& page = *rig.page;
    page.pathField()->setText(dir.filePath("a.txt")); // chosen whole: checked at once
    QVERIFY(page.playButton()->isEnabled());
    page.ClearLog();

    page.pathField()->clear();
    QTest::keyClicks(page.pathField(), dir.filePath(name));
    QCOMPARE(paneLines(page), QStringList());
    QVERIFY(page.playButton()->isEnabled()); // still the last checked file's

    if (done == QLatin1String("enter")) {
        QTest::keyClick(page.pathField(), Qt::Key_Return);
    } else if (done == QLatin1String("focus-out")) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(page.pathField(), &out);
    } else {
        page.playButton()->click();
    }
    QCOMPARE(paneLines(page).mid(0, pane.size()), pane);
    QCOMPARE(int(page.replay()->state()), state);
    // Done again without typing: no second check.
    const int lines = paneLines(page).size();
    QTest::keyClick(page.pathField(), Qt::Key_Return);
    QCOMPARE(paneLines(page).size(), lines);
    page.stopButton()->click();
}

void tst_qwPlayLog::drops_data()
{
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QString>("field"); // empty: unchanged
    QTest::addColumn<QStringList>("pane");
    QTest::newRow("nothing-exists") << QStringList{"gone.txt"} << QString() << QStringList();
    QTest::newRow("two-files") << QStringList{"a.txt", "b.txt"} << "b.txt"
                               << QStringList{"File close", "File size: 2", "File close", "File size: 3"};
    QTest::newRow("file-then-missing") << QStringList{"a.txt", "gone.txt"} << "a.txt"
                                       << QStringList{"File close", "File size: 2"};
    QTest::newRow("folder") << QStringList{"sub"} << "sub" << QStringList{"File open fail"};
}

// Dropped URLs that exist are written into the path field in order, each
// checked; the last stays.
void tst_qwPlayLog::drops()
{
    QFETCH(QStringList, dropped);
    QFETCH(QString, field);
    QFETCH(QStringList, pane);
    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath("a.txt"), "a\n"));
    QVERIFY(writeAll(dir.filePath("b.txt"), "bb\n"));
    QVERIFY(QDir(dir.path()).mkpath("sub"));
    tRig rig;
    qwPlayLog& page = *rig.page;
    QList<QUrl> urls;
    for (const QString& name : dropped)
        urls << QUrl::fromLocalFile(dir.filePath(name));
    QVERIFY(xDropUrls(&page, urls));
    QCOMPARE(page.pathField()->text(), field.isEmpty() ? QLatin1String(xLogReplay::DefaultPath) : dir.filePath(field));
    QCOMPARE(paneLines(page), pane);

    // Data without URLs is refused.
    QMimeData text;
    text.setText("a.txt");
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&page, &enter);
    QVERIFY(!enter.isAccepted());
}

// The chooser asks with the page's caption and filter; a choice goes into
// the path field and is checked, a cancel changes nothing.
void tst_qwPlayLog::browse()
{
    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath("chosen.txt"), "x\n"));
    xModalAnswers modal;
    tRig rig;
    qwPlayLog& page = *rig.page;
    page.browseButton()->click();
    QCOMPARE(page.pathField()->text(), QLatin1String(xLogReplay::DefaultPath));
    QVERIFY(page.logPane()->toPlainText().isEmpty());
    modal.m_Paths = QStringList{dir.filePath("chosen.txt")};
    page.browseButton()->click();
    QCOMPARE(page.pathField()->text(), dir.filePath("chosen.txt"));
    QVERIFY(page.playButton()->isEnabled());
    QCOMPARE(modal.m_Requests.size(), 2);
    QCOMPARE(modal.m_Requests[1].caption, QStringLiteral("Open log File"));
    QCOMPARE(modal.m_Requests[1].filter, QStringLiteral("Text(*.txt);;All Files (*.*)"));
    QCOMPARE(modal.m_Requests[1].kind, xqFileDialog::OpenFile);
}

// The buttons step the replay through its states, and the controls follow:
// icon, "Play Log", the path field and browse button, "Analysis file".
// The tick is stepped by hand.
void tst_qwPlayLog::controlsFollowTheReplay()
{
    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath("log.txt"), numberedLog(4)));
    tRig rig;
    qwPlayLog& page = *rig.page;
    page.replay()->setIntervals(3600000, 3600000);
    page.linesPerTickBox()->setValue(1);
    page.pathField()->setText(dir.filePath("log.txt"));
    const auto controls = [&] {
        return QStringLiteral("%1 play=%2 path=%3 browse=%4 analysis=%5")
            .arg(page.replay()->state())
            .arg(page.playButton()->isEnabled())
            .arg(page.pathField()->isEnabled())
            .arg(page.browseButton()->isEnabled())
            .arg(page.analysisButton()->isEnabled());
    };
    const QIcon play = page.playButton()->icon();
    QCOMPARE(controls(), QStringLiteral("1 play=1 path=1 browse=1 analysis=1"));

    page.playButton()->click();
    QCOMPARE(controls(), QStringLiteral("2 play=1 path=0 browse=0 analysis=1"));
    QVERIFY(page.playButton()->icon().cacheKey() != play.cacheKey());
    page.replay()->onTimerOut();
    const int lineBytes = numberedLog(1).size();
    QCOMPARE(page.progressText()->text(), QStringLiteral("%1/%2").arg(lineBytes).arg(4 * lineBytes));
    // A drop while playing is ignored: the path field is locked.
    QVERIFY(xDropUrls(&page, {QUrl::fromLocalFile(dir.filePath("log.txt"))}));
    QCOMPARE(page.replay()->state(), xLogReplay::State_Playing);

    page.playButton()->click(); // pause
    QCOMPARE(controls(), QStringLiteral("3 play=1 path=1 browse=1 analysis=1"));
    page.playButton()->click(); // resume with line 2
    page.linesPerTickBox()->setValue(10);
    page.replay()->onTimerOut();
    QCOMPARE(controls(), QStringLiteral("4 play=1 path=1 browse=1 analysis=1")); // finished: another log may come
    QCOMPARE(page.progressText()->text(), QStringLiteral("%1/%1").arg(4 * lineBytes));
    QTRY_COMPARE(rig.sentFromPage(xMsg::Session_DataReceive), numberedSent(4)); // up the bus, queued

    page.playButton()->click();
    page.stopButton()->click(); // stopped while playing: the path is free again
    QCOMPARE(controls(), QStringLiteral("1 play=1 path=1 browse=1 analysis=1"));
    QCOMPARE(page.progressText()->text(), QStringLiteral("0/%1").arg(4 * lineBytes));
    page.playButton()->click(); // from line 1 again
    page.replay()->onTimerOut();
    QTRY_COMPARE(rig.sentFromPage(xMsg::Session_DataReceive), numberedSent(4) + numberedSent(4));
    QCOMPARE(page.replay()->state(), xLogReplay::State_Finished);
    page.playButton()->click(); // after the end: reopened, played from line 1
    QCOMPARE(page.replay()->state(), xLogReplay::State_Playing);
    page.replay()->onTimerOut();
    QTRY_COMPARE(rig.sentFromPage(xMsg::Session_DataReceive).size(), 12);

    // Finished, another log is dropped and chosen; the old one is not played again.
    QVERIFY(writeAll(dir.filePath("next.txt"), numberedLog(2)));
    QVERIFY(xDropUrls(&page, {QUrl::fromLocalFile(dir.filePath("next.txt"))}));
    QCOMPARE(page.pathField()->text(), dir.filePath("next.txt"));
    QCOMPARE(controls(), QStringLiteral("1 play=1 path=1 browse=1 analysis=1"));
    QCOMPARE(page.progressText()->text(), QStringLiteral("0/%1").arg(2 * lineBytes));

    page.ClearLog();
    QVERIFY(page.logPane()->toPlainText().isEmpty());
}

// The resend, line and hex controls change texts at most; nothing leaves.
void tst_qwPlayLog::inertGroupsSendNothing()
{
    tRig rig;
    qwPlayLog& page = *rig.page;
    rig.bus->clear();
    page.resendBox()->setChecked(true);
    QCOMPARE(page.hexSendButton()->text(), QStringLiteral("Auto Send"));
    page.resendBox()->setChecked(false);
    QCOMPARE(page.hexSendButton()->text(), QStringLiteral("Send"));
    page.playLineButton()->click();
    page.hexSendButton()->click();
    QTest::qWait(50); // for a line a click might have queued: unlinked, nothing else goes out behind it
    QCOMPARE(rig.bus->count(xMsg::Send_NMEA0183_Data), 0);
    QCOMPARE(rig.bus->count(xMsg::Session_DataReceive), 0);
}

// Disconnected, the page's replay of a real log makes the window announce
// the packets and GNSS data, and fills the GNSS store, as the device sending
// the same log over a pty does. A marker message behind the log, on each
// road, shows when the window has announced everything before it (the road
// is ordered).
void tst_qwPlayLog::replayIntoTheReceiveRoad()
{
    const QString log = NmeaDir + QStringLiteral("/transponder-ais-gnss.log");
    QVERIFY(QFileInfo::exists(log));
    const QByteArray marker = tstSentence::withChecksum("!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0");
    const QString markerText = QStringLiteral("28 A 0 13u?etPv2;0n:dDPwUM1U1Cb069D");
    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath("marker.log"), marker));
    tRig rig;
    qwPlayLog& page = *rig.page;
    page.pathField()->setText(log);
    // The window stays responsive: the event loop runs between every two
    // batches ("Jambo Line" 10), so an idle timer fires between them.
    int idle = 0;
    QTimer idler;
    idler.setInterval(0);
    connect(&idler, &QTimer::timeout, this, [&] { ++idle; });
    QList<int> idleAtBatch;
    connect(page.replay(), &qLogReplay::signal_Progress, this, [&] { idleAtBatch << idle; });
    idler.start();
    page.playButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(page.replay()->state(), xLogReplay::State_Finished, 60000);
    idler.stop();
    QVERIFY(idleAtBatch.size() > 100);
    // The last batch reports twice: after its lines and at the end of the log.
    for (int i = 1; i + 1 < idleAtBatch.size(); ++i)
        QVERIFY2(idleAtBatch[i] > idleAtBatch[i - 1], qPrintable(QStringLiteral("batch %1").arg(i)));
    QCOMPARE(page.progressText()->text(), QStringLiteral("%1/%1").arg(QFileInfo(log).size()));
    const auto gnssStore = [] {
        return QString::fromStdString(xData_GNSS::dateText() + " " + xData_GNSS::timeText());
    };
    page.pathField()->setText(dir.filePath("marker.log"));
    page.playButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(announced(rig.bus->ids(), *rig.bus, 0).contains(markerText), 60000);
    const QStringList replayed = announced(rig.bus->ids(), *rig.bus, 0);
    QCOMPARE(replayed.last(), markerText);
    QVERIFY(replayed.filter(QRegularExpression("^28 ")).size() > 50);
    QVERIFY(replayed.filter(QRegularExpression("^gnss ")).size() > 100);
    const QString replayedStore = gnssStore();
    xData_GNSS::reset();
    QVERIFY(gnssStore() != replayedStore);

    QVERIFY(rig.connect(xSimDevice::LinkPty));
    QTest::qWait(300);
    const int before = rig.bus->ids().size();
    rig.device->sendRaw(readAll(log) + marker);
    QTRY_VERIFY_WITH_TIMEOUT(announced(rig.bus->ids(), *rig.bus, before).contains(markerText), 60000);
    QCOMPARE(announced(rig.bus->ids(), *rig.bus, before), replayed);
    QCOMPARE(gnssStore(), replayedStore);
}

void tst_qwPlayLog::replayToTheDevice_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

// Connected, the device gets every line in order with CR LF, its bytes as
// the file holds them (two blanks in a text its checksum covers too); the
// page's lines leave as Send_NMEA0183_Data, none into the receive road. A
// recorded line holding a masked secret never reaches the device, a byte
// outside printable ASCII beside the mask or not, and the pane names it.
void tst_qwPlayLog::replayToTheDevice()
{
    QFETCH(xSimDevice::Link, link);
    const int n = 40;
    QTemporaryDir dir;
    // A byte that is no UTF-8 (Latin-1 "e acute") goes as it stands in the file.
    const QByteArray latin1("$ZZTXT,caf\xe9\r\n");
    const QByteArray text("$PZRN,C,USER,183,1402,0,AB  CD*4D\r\n");
    const QByteArray masked("$AICEK,1,1,,ZRN000123,[masked],R*--\xe9\r\n");
    QVERIFY(writeAll(dir.filePath("numbered.txt"), numberedLog(n) + latin1 + text + masked));
    tRig rig;
    QVERIFY(rig.connect(link));
    qwPlayLog& page = *rig.page;
    page.pathField()->setText(dir.filePath("numbered.txt"));
    rig.bus->clear();
    page.playButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(page.replay()->state(), xLogReplay::State_Finished, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(rig.device->receivedStartingWith("$ZZTST").size(), n, 30000);
    QCOMPARE(rig.device->receivedStartingWith("$ZZTST"), numberedSent(n));
    QTRY_COMPARE(rig.device->receivedStartingWith("$ZZTXT"), QByteArrayList{latin1});
    QTRY_COMPARE(rig.device->receivedStartingWith("$PZRN,C,USER,183,1402"), QByteArrayList{text});
    QTRY_VERIFY(!paneLines(page).filter(QStringLiteral("Line %1 not sent: it holds [masked]").arg(n + 3)).isEmpty());
    QVERIFY(rig.device->receivedStartingWith("$AICEK").isEmpty());
    QByteArrayList sent = rig.sentFromPage(xMsg::Send_NMEA0183_Data);
    sent.erase(std::remove_if(sent.begin(), sent.end(), [](const QByteArray& l) { return !l.startsWith("$ZZTST"); }),
               sent.end());
    QCOMPARE(sent, numberedSent(n));
    for (const QByteArray& line : rig.sentFromPage(xMsg::Session_DataReceive))
        QVERIFY2(!line.startsWith("$ZZTST"), line.constData());
}

void tst_qwPlayLog::stopAndPauseReachTheDevice_data()
{
    QTest::addColumn<bool>("pause");
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::addColumn<int>("baud"); // the device's line; over TCP the bridge's serial side
    QTest::addColumn<bool>("analysing");
    QTest::newRow("stop-pty") << false << xSimDevice::LinkPty << 9600 << false;
    QTest::newRow("pause-pty") << true << xSimDevice::LinkPty << 9600 << false;
    QTest::newRow("stop-tcp-bridge-9600") << false << xSimDevice::LinkTcp << 9600 << false;
    QTest::newRow("pause-tcp-bridge-9600") << true << xSimDevice::LinkTcp << 9600 << false;
    QTest::newRow("stop-tcp-bridge-4800") << false << xSimDevice::LinkTcp << 4800 << false;
    QTest::newRow("stop-while-an-analysis-runs") << false << xSimDevice::LinkPty << 9600 << true;
}

namespace {

// The lines of the recorded transponder log, its header left out, each with CR LF.
QByteArray transponderLog()
{
    QByteArray body;
    for (const QByteArray& line : readAll(NmeaDir + QStringLiteral("/transponder-ais-gnss.log")).split('\n'))
        if (!line.startsWith('#') && !line.trimmed().isEmpty())
            body += line.trimmed() + "\r\n";
    return body;
}

// The log's lines as the device receives them.
QByteArrayList linesOf(const QByteArray& log)
{
    QByteArrayList out;
    for (const QByteArray& line : log.split('\n'))
        if (!line.isEmpty())
            out << line + '\n';
    return out;
}

bool isReplayed(const QByteArray& line)
{
    return line.startsWith('!') || line.startsWith("$GP") || line.startsWith('\\');
}

// The log as a shore recorder writes it: each line behind a TAG block with
// its source and time (lines of some 90 bytes, more than the replay's pace
// of 10 ms a line lets a 38400-baud line carry).
QByteArray taggedLog(const QByteArray& log)
{
    QByteArray out;
    qint64 time = 1586300000;
    for (const QByteArray& line : linesOf(log)) {
        const QByteArray tag = "s:ZARN-RECORDER-01,c:" + QByteArray::number(time++);
        const int sum = xNmea0183_ex::checksum(std::string_view(tag.constData(), size_t(tag.size())));
        out += "\\" + tag + "*" + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0') + "\\" + line;
    }
    return out;
}

// An analysis output made a FIFO: the analysis that opens it to write waits
// there, running, until release() opens the other end; it then goes on to its
// end while release() reads what it writes. Destroyed before the page, so a
// failed row does not leave the analysis waiting on its thread.
class tHeldOutput
{
public:
    tHeldOutput(qLogAnalysisRun& run, const QString& path) : m_Run(run), m_Path(QFile::encodeName(path))
    {
        m_Made = ::mkfifo(m_Path.constData(), 0600) == 0;
    }
    ~tHeldOutput() { release(); }
    bool isMade() const { return m_Made; }

    // The bytes the analysis wrote to the output, once it ended.
    QByteArray release()
    {
        if (!m_Made || m_Released)
            return m_Got;
        m_Released = true;
        // Not blocking: the writer may open its end before or after this.
        const int fd = ::open(m_Path.constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return m_Got;
        const auto drain = [&] {
            char buf[4096];
            ssize_t n;
            while ((n = ::read(fd, buf, sizeof buf)) > 0)
                m_Got.append(buf, int(n));
        };
        QDeadlineTimer deadline(60000);
        while (m_Run.isRunning() && !deadline.hasExpired()) {
            drain();
            QTest::qWait(5); // only paces the polls: the end of the run is what is waited for
        }
        drain();
        ::close(fd);
        return m_Got;
    }

private:
    qLogAnalysisRun& m_Run;
    QByteArray m_Path;
    bool m_Made = false;
    bool m_Released = false;
    QByteArray m_Got;
};

} // namespace

// A real log, as a recorder writes it with TAG blocks, replayed to a device
// that reads at its line's rate, over a pty and a TCP link to a bridge whose
// serial side runs at the rate chosen for it on the connection bar: when Stop
// (or Pause) is clicked a few seconds in, the device gets at most the line
// the link was writing and the lines it had not yet read, counted at the
// device. A marker sent behind the click shows when nothing more follows
// (the road is ordered). The program's side holds exactly: at most the one
// line in flight is handed to the link after the click, and the device gets
// exactly the lines handed. The device reads on the test's thread, so on a
// loaded machine it may be a line or two late with the bytes its line
// already carried; a link paced faster than the line behind it leaves tens of
// lines queued below the program that reach the device after Stop. Stop and
// Pause work while an analysis of the same log runs: the test holds it at the
// opening of its output for as long as the replay runs, then lets it end.
void tst_qwPlayLog::stopAndPauseReachTheDevice()
{
    QFETCH(bool, pause);
    QFETCH(xSimDevice::Link, link);
    QFETCH(int, baud);
    QFETCH(bool, analysing);
    QTemporaryDir dir;
    const QByteArray body = taggedLog(transponderLog());
    QVERIFY(writeAll(dir.filePath("transponder.log"), body));
    // Replayed lines handed to the link, counted on the engine's thread; the
    // rig and its engine end before the count does.
    std::atomic<int> handed{0};
    tRig rig;
    qwSessionConnection* bar = rig.window->sessionConnection();
    bar->baudList()->setCurrentIndex(bar->baudList()->findData(baud));
    bar->tcpBaudList()->setCurrentIndex(bar->tcpBaudList()->findData(baud));
    qSessionEngine* engine = rig.window->sessionEngine();
    QObject::connect(engine, &qSessionEngine::signal_Writing, engine, [&handed](const xTxItem& item) {
        handed += isReplayed(item.bytes);
    }, Qt::DirectConnection);
    QVERIFY(rig.connect(link));
    xSimDevice& device = *rig.device;
    device.setLineRate(baud);
    qwPlayLog& page = *rig.page;
    page.pathField()->setText(dir.filePath("transponder.log"));
    const auto replayed = [&] {
        int n = 0;
        for (const QByteArray& line : device.received())
            n += isReplayed(line);
        return n;
    };
    std::unique_ptr<tHeldOutput> held;
    if (analysing) {
        for (int k = 0; k < qwPlayLog::OptionCount; ++k)
            page.outputOption(k)->checkBox()->setChecked(k == xLogAnalyzer::Out_LogInfo);
        held = std::make_unique<tHeldOutput>(*page.analysisRun(),
                                             page.outputOption(xLogAnalyzer::Out_LogInfo)->filePath());
        QVERIFY(held->isMade());
        page.analysisButton()->click();
        QVERIFY(page.isAnalyzing());
    }
    page.playButton()->click();
    // Some two seconds of the line, lines of some 90 bytes.
    QTRY_VERIFY_WITH_TIMEOUT(replayed() >= baud / 10 / 90 * 2, 30000);
    QVERIFY(!analysing || page.isAnalyzing());
    QVERIFY(page.stopButton()->isEnabled() && page.playButton()->isEnabled());
    const int handedAtClick = handed;
    const int atClick = replayed();
    (pause ? page.playButton() : page.stopButton())->click();
    QCOMPARE(page.replay()->state(), pause ? xLogReplay::State_Paused : xLogReplay::State_Ready);
    page.sendCommand(QStringLiteral("$ZZMRK,1"), xqWidget::xSendData_NMEA0183);
    QTRY_VERIFY_WITH_TIMEOUT(!device.receivedStartingWith("$ZZMRK").isEmpty(), 60000);
    const int after = replayed() - atClick;
    qInfo().noquote() << QStringLiteral("lines reaching the device after %1: %2 (%3 handed to the link after it)")
                             .arg(QLatin1String(QTest::currentDataTag()))
                             .arg(after)
                             .arg(handed - handedAtClick);
    QVERIFY2(handed - handedAtClick <= 1, qPrintable(QStringLiteral("%1 handed at the click, %2 in the end")
                                                         .arg(handedAtClick)
                                                         .arg(int(handed))));
    QCOMPARE(replayed(), int(handed));
    QVERIFY2(after <= 3, qPrintable(QStringLiteral("%1 lines reached the device after the click").arg(after)));
    // What reached the device is the log's beginning, in order.
    QByteArrayList got;
    for (const QByteArray& line : device.received())
        if (isReplayed(line))
            got << line;
    QCOMPARE(got, linesOf(body).mid(0, got.size()));
    if (analysing) {
        QVERIFY(page.isAnalyzing());
        const QByteArray summary = held->release();
        QTRY_VERIFY(!page.isAnalyzing());
        QVERIFY(!summary.isEmpty());
        QVERIFY2(paneLines(page).contains(QStringLiteral("analysis complete")), qPrintable(paneLines(page).join('|')));
    }
}

void tst_qwPlayLog::pausedAndResumedEveryLineOnce_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

// A 60-line log replayed to a device at 9600 baud and paused four times,
// each time just after the replay sent a line that waits for the link behind
// lines of another sender; Play follows once the link told what became of
// that line. The line Pause withdrew goes first when Play resumes, so the
// device gets every line of the log exactly once, in order, and the pane
// names no line as not sent.
void tst_qwPlayLog::pausedAndResumedEveryLineOnce()
{
    QFETCH(xSimDevice::Link, link);
    QTemporaryDir dir;
    const QByteArrayList all = linesOf(transponderLog());
    QVERIFY(all.size() >= 60);
    QVERIFY(writeAll(dir.filePath("sixty.log"), all.mid(0, 60).join()));
    tRig rig;
    qwSessionConnection* bar = rig.window->sessionConnection();
    bar->baudList()->setCurrentIndex(bar->baudList()->findData(9600));
    QVERIFY(rig.connect(link));
    xSimDevice& device = *rig.device;
    device.setLineRate(9600);
    qwPlayLog& page = *rig.page;
    page.pathField()->setText(dir.filePath("sixty.log"));
    page.ClearLog();

    // As the hub carries the replay's lines: lines of another sender (a
    // quarter of a second of the line) behind the eleventh of every twelve, and Pause
    // just after the twelfth, which then waits behind them.
    const QString replaySender = xTxItem::senderKey(page.replay()->objectName(), page.replay());
    int sends = 0;
    int pauses = 0;
    quint64 pausedItem = 0;
    connect(rig.window->messageCenter(), &qMessageCenter::signal_SendMsgObject2, &page, [&](int msg, const QVariant& var) {
        if (msg != xMsg::Send_NMEA0183_Data || pauses >= 4 || var.value<xTxItem>().sender != replaySender)
            return;
        ++sends;
        if (sends % 12 == 11) {
            for (int k = 0; k < 3; ++k)
                page.sendCommand(QStringLiteral("$ZZOTH,%1,%2").arg(sends).arg(QString(60, QLatin1Char('X'))),
                                 xqWidget::xSendData_NMEA0183);
        } else if (sends % 12 == 0) {
            pausedItem = var.value<xTxItem>().id;
            QTimer::singleShot(0, &page, [&] {
                page.playButton()->click();
                ++pauses;
            });
        }
    });
    const auto outcomeOf = [&](quint64 id) -> QString {
        for (const QVariant& v : rig.bus->payloads(xMsg::Session_DataTransmit_Outcome)) {
            const xTxOutcome o = v.value<xTxOutcome>();
            if (o.item.id == id)
                return o.isWritten() ? QStringLiteral("written") : o.reason;
        }
        return QString();
    };
    QStringList outcomes;
    page.playButton()->click();
    for (int cycle = 1; cycle <= 4; ++cycle) {
        QTRY_COMPARE_WITH_TIMEOUT(pauses, cycle, 60000);
        QCOMPARE(page.replay()->state(), xLogReplay::State_Paused);
        QTRY_VERIFY_WITH_TIMEOUT(!outcomeOf(pausedItem).isEmpty(), 10000);
        outcomes << outcomeOf(pausedItem);
        page.playButton()->click();
        QCOMPARE(page.replay()->state(), xLogReplay::State_Playing);
    }
    QTRY_COMPARE_WITH_TIMEOUT(page.replay()->state(), xLogReplay::State_Finished, 60000);
    const auto replayed = [&] {
        QByteArrayList got;
        for (const QByteArray& line : device.received())
            if (isReplayed(line))
                got << line;
        return got;
    };
    QTRY_COMPARE_WITH_TIMEOUT(replayed().size(), 60, 30000);
    QCOMPARE(replayed(), all.mid(0, 60));
    QTRY_COMPARE(device.receivedStartingWith("$ZZOTH").size(), 12);
    QCOMPARE(paneLines(page).filter(QStringLiteral("not sent")), QStringList());
    // Over the pty the line behind the others was still queued: Pause took it back.
    if (link == xSimDevice::LinkPty)
        QVERIFY2(outcomes.contains(QLatin1String(xTxOutcome::Cancelled)), qPrintable(outcomes.join(", ")));
}

void tst_qwPlayLog::closingThePanelPausesTheReplay_data()
{
    QTest::addColumn<bool>("connectedFirst");
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("to-the-device-pty") << true << xSimDevice::LinkPty;
    QTest::newRow("to-the-device-tcp") << true << xSimDevice::LinkTcp;
    // Into the receive road, a link opened after the close: the next line
    // would have gone to the device.
    QTest::newRow("into-the-receive-road-then-a-link") << false << xSimDevice::LinkPty;
}

// The engineering panel closed while a replay plays: the replay pauses and
// the pane says why. Counted at the device, nothing of the log follows a
// marker sent behind the close (the road is ordered), not after a tick of
// the replay either. Play resumes where it paused: the device has the log's
// lines from where the replay stood, each once, in order.
void tst_qwPlayLog::closingThePanelPausesTheReplay()
{
    QFETCH(bool, connectedFirst);
    QFETCH(xSimDevice::Link, link);
    const int n = 400;
    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath("numbered.txt"), numberedLog(n)));
    tRig rig;
    if (connectedFirst)
        QVERIFY(rig.connect(link));
    qwPlayLog& page = *rig.page;
    page.pathField()->setText(dir.filePath("numbered.txt"));
    page.linesPerTickBox()->setValue(1);
    // A line per 10 ms at most: the log lasts seconds, whatever the machine.
    page.replay()->setIntervals(10, xLogReplay::DevicePaceMs);
    page.ClearLog();
    page.playButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(page.replay()->sentLines() >= 5, 30000);

    rig.window->commandPanel()->close();
    QCOMPARE(page.replay()->state(), xLogReplay::State_Paused);
    QCOMPARE(paneLines(page).filter(QLatin1String(xLogReplay::PanelClosedText)).size(), 1);
    if (!connectedFirst)
        QVERIFY(rig.connect(link));
    const qint64 intoTheRoad = connectedFirst ? 0 : page.replay()->sentLines();
    xSimDevice& device = *rig.device;
    const auto mark = [&](int k) {
        page.sendCommand(QStringLiteral("$ZZMRK,%1").arg(k), xqWidget::xSendData_NMEA0183);
        return QTest::qWaitFor([&] { return device.receivedStartingWith("$ZZMRK").size() == k; }, 30000);
    };
    QVERIFY(mark(1));
    const QByteArrayList atClose = device.receivedStartingWith("$ZZTST");
    page.replay()->onTimerOut();
    QVERIFY(mark(2));
    QCOMPARE(device.receivedStartingWith("$ZZTST"), atClose);
    if (connectedFirst)
        QCOMPARE(atClose, numberedSent(n).mid(0, atClose.size()));
    else
        QCOMPARE(atClose, QByteArrayList());
    QVERIFY(intoTheRoad + atClose.size() < n);

    page.playButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(page.replay()->state(), xLogReplay::State_Finished, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(device.receivedStartingWith("$ZZTST").size(), n - int(intoTheRoad), 30000);
    QCOMPARE(device.receivedStartingWith("$ZZTST"), numberedSent(n).mid(int(intoTheRoad)));
}

void tst_qwPlayLog::keyingLineOfALogIsStoppedBeforeTheEnd_data()
{
    QTest::addColumn<QString>("then");    // the way out the user takes
    QTest::addColumn<int>("keyingLines"); // in the log, one after the other
    QTest::newRow("disconnect") << QStringLiteral("disconnect") << 1;
    QTest::newRow("exit") << QStringLiteral("exit") << 1;
    // Pressed at once after Play: the line may not have left yet.
    QTest::newRow("disconnect-at-once") << QStringLiteral("disconnect-at-once") << 1;
    QTest::newRow("exit-at-once") << QStringLiteral("exit-at-once") << 1;
    // The log goes on keying while the user leaves: its next line must not
    // follow the stop.
    QTest::newRow("many-keying-lines-disconnect") << QStringLiteral("disconnect") << 40;
    QTest::newRow("many-keying-lines-exit") << QStringLiteral("exit") << 40;
}

// A log holding a certification test line, played to a K765 from this page
// (on the replay's own thread): Disconnect and Exit ask about the
// transmission, and the user's yes stops the device before the link ends.
// However soon the user leaves, the device is not left keyed without a word.
void tst_qwPlayLog::keyingLineOfALogIsStoppedBeforeTheEnd()
{
    QFETCH(QString, then);
    QFETCH(int, keyingLines);
    QTemporaryDir dir;
    QByteArray log;
    for (int i = 0; i < keyingLines; ++i)
        log += i % 2 ? "$PZRN,C,TST,11131,0,,,*29\r\n" : "$PZRN,C,TST,11130,0,,,*28\r\n";
    QVERIFY(writeAll(dir.filePath("keying.log"), log));
    tRig rig;
    const auto cleanup = qScopeGuard([&] {
        rig.window.reset(); // the link closes before the device goes
        xqTestTransmission::stopped();
    });
    rig.window->sessionConnection()->autoReconnectBox()->setChecked(false);
    QVERIFY(rig.connect(xSimDevice::LinkTcp));
    xSimDevice& device = *rig.device;
    QTRY_VERIFY_WITH_TIMEOUT(xZarnDeviceInfo::productType() == xZarnDeviceInfo::Product_K765, 30000);
    qwPlayLog& page = *rig.page;
    page.pathField()->setText(dir.filePath("keying.log"));
    QVERIFY(page.playButton()->isEnabled());
    page.playButton()->click();
    const bool atOnce = then.endsWith(QLatin1String("-at-once"));
    if (!atOnce) {
        QTRY_VERIFY_WITH_TIMEOUT(device.isTransmitting(), 30000);
        QTRY_VERIFY(xqTestTransmission::isRunning());
    }
    const QByteArray stop = "$PZRN,C,TST,0,0,,,*2A\r\n";
    if (then.startsWith(QLatin1String("disconnect"))) {
        rig.seam.m_Answers = {QMessageBox::Yes};
        rig.window->sessionConnection()->connectButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), 30000);
        if (!atOnce)
            QCOMPARE(rig.seam.m_Asked, QStringList{xqTestTransmission::askBeforeDisconnect()});
    } else {
        bool exited = false;
        QObject::connect(rig.window.get(), &MainWindow::exited, rig.window.get(), [&] { exited = true; });
        rig.seam.m_Answers = {QMessageBox::Yes, QMessageBox::Yes}; // "Exit?", then the transmission
        rig.window->close();
        QTRY_VERIFY_WITH_TIMEOUT(exited, 30000);
        if (!atOnce)
            QCOMPARE(rig.seam.m_Asked, (QStringList{QStringLiteral("Exit?"), xqTestTransmission::askBeforeExit()}));
    }
    // The device has read all the link brought before it ended.
    QTRY_VERIFY_WITH_TIMEOUT(!device.isHostConnected(), 30000);
    QVERIFY2(!device.isTransmitting(), qPrintable(rig.seam.m_Asked.join(QLatin1Char('|')) + QLatin1Char('|')
                                                  + QString::fromLatin1(device.received().join())));
    if (!atOnce)
        QVERIFY(device.received().contains(stop));
}

void tst_qwPlayLog::disconnectedAndPlayedAgainEveryLineOnce_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::addColumn<bool>("lineWaiting"); // Disconnect pressed as a line waits for the link
    QTest::addColumn<bool>("exitRefused"); // Exit first, answered No at "Exit?"
    QTest::addColumn<int>("presses");      // of Disconnect, one at once after the other
    QTest::newRow("between-lines") << xSimDevice::LinkTcp << false << false << 1;
    QTest::newRow("line-waiting") << xSimDevice::LinkTcp << true << false << 1;
    // The user stays: the replay goes on as if nothing was asked.
    QTest::newRow("exit-refused-first") << xSimDevice::LinkTcp << false << true << 1;
    // Pressed twice at once: the second finds the end already under way.
    QTest::newRow("disconnect-pressed-twice") << xSimDevice::LinkTcp << false << false << 2;
}

// A numbered log replayed to a device, no test keyed: Disconnect asks
// nothing and pauses the replay; the pane names the line the next Play
// starts at, and no other line. A unit connected next and Play:
// the two devices together got every line once, in order, the second from
// the line the pane named. Pressed as the replay's line waits behind lines
// of another sender, that line is the one still to come.
void tst_qwPlayLog::disconnectedAndPlayedAgainEveryLineOnce()
{
    QFETCH(xSimDevice::Link, link);
    QFETCH(bool, lineWaiting);
    QFETCH(bool, exitRefused);
    QFETCH(int, presses);
    const int n = 40;
    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath("numbered.txt"), numberedLog(n)));
    tRig rig;
    rig.window->sessionConnection()->autoReconnectBox()->setChecked(false);
    QVERIFY(rig.connect(link));
    qwPlayLog& page = *rig.page;
    page.linesPerTickBox()->setValue(1);
    page.replay()->setIntervals(10, xLogReplay::DevicePaceMs);
    page.pathField()->setText(dir.filePath("numbered.txt"));
    page.ClearLog();
    const QString replaySender = xTxItem::senderKey(page.replay()->objectName(), page.replay());
    int sends = 0;
    bool pressed = false;
    connect(rig.window->messageCenter(), &qMessageCenter::signal_SendMsgObject2, &page,
            [&](int msg, const QVariant& var) {
                if (!lineWaiting || pressed || msg != xMsg::Send_NMEA0183_Data
                    || var.value<xTxItem>().sender != replaySender)
                    return;
                ++sends;
                if (sends == 7) {
                    for (int k = 0; k < 3; ++k)
                        page.sendCommand(QStringLiteral("$ZZOTH,%1,%2").arg(k).arg(QString(60, QLatin1Char('X'))),
                                         xqWidget::xSendData_NMEA0183);
                } else if (sends == 8) {
                    pressed = true;
                    QTimer::singleShot(0, &page, [&] { rig.window->sessionConnection()->connectButton()->click(); });
                }
            });
    page.playButton()->click();
    if (exitRefused) {
        QTRY_VERIFY_WITH_TIMEOUT(rig.device->receivedStartingWith("$ZZTST").size() >= 2, 30000);
        rig.seam.m_Answers = {QMessageBox::No};
        rig.window->close();
        QCOMPARE(rig.seam.m_Asked, QStringList{QStringLiteral("Exit?")});
        rig.seam.m_Asked.clear();
        QCOMPARE(page.replay()->state(), xLogReplay::State_Playing);
        QVERIFY(paneLines(page).filter(QStringLiteral("Link ended")).isEmpty());
    }
    if (!lineWaiting) {
        QTRY_VERIFY_WITH_TIMEOUT(rig.device->receivedStartingWith("$ZZTST").size() >= 5, 30000);
        for (int i = 0; i < presses; ++i)
            rig.window->sessionConnection()->connectButton()->click();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(page.replay()->state(), xLogReplay::State_Paused, 30000);
    QCOMPARE(rig.seam.m_Asked, QStringList());
    // Every line the replay handed on has its outcome, and the window took them.
    const auto settled = [&] {
        QSet<quint64> handed;
        for (const QVariant& v : rig.bus->payloads(xMsg::Send_NMEA0183_Data))
            if (v.value<xTxItem>().sender == replaySender)
                handed.insert(v.value<xTxItem>().id);
        for (const QVariant& v : rig.bus->payloads(xMsg::Session_DataTransmit_Outcome))
            handed.remove(v.value<xTxOutcome>().item.id);
        return handed.isEmpty() && xqMsgInbox::undeliveredMessages() == 0 && xqMsgInbox::waitingMessages() == 0;
    };
    QTRY_VERIFY_WITH_TIMEOUT(settled(), 30000);
    // The device has read all the link brought before it ended.
    QTRY_VERIFY_WITH_TIMEOUT(!rig.device->isHostConnected(), 30000);
    const QByteArrayList first = rig.device->receivedStartingWith("$ZZTST");
    const QStringList told = paneLines(page).filter(QStringLiteral("Link ended"));
    const auto device = std::move(rig.device); // the first unit, gone with its link

    QVERIFY(rig.connect(link));
    page.playButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(page.replay()->state(), xLogReplay::State_Finished, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(first.size() + rig.device->receivedStartingWith("$ZZTST").size(), n, 30000);
    QCOMPARE(first + rig.device->receivedStartingWith("$ZZTST"), numberedSent(n));
    const QString resumed = QString::fromLatin1(xLogReplay::LinkEndedText).arg(first.size() + 1);
    // A line on its way at the press may be told again once its outcome
    // came; never as another line.
    QVERIFY(!told.isEmpty());
    for (const QString& line : told)
        QVERIFY2(line == resumed, qPrintable(told.join(QLatin1Char('|'))));
}

// The members nothing in the page calls: the line count of a file as a
// standard stream reads it (a file that cannot be opened gives -1 and a
// pane line), opening the log without touching the controls, and the
// seconds of a time of day.
void tst_qwPlayLog::unusedMembers()
{
    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath("three.txt"), "a\r\n\r\nlast"));
    tRig rig;
    qwPlayLog& page = *rig.page;
    page.ClearLog();
    QCOMPARE(page.getFileLineCount(dir.filePath("three.txt")), qint64(3));
    QCOMPARE(paneLines(page), QStringList());
    QCOMPARE(page.getFileLineCount(dir.filePath("missing.txt")), qint64(-1));
    QCOMPARE(paneLines(page), QStringList{"File is not exist"});
    QCOMPARE(qwPlayLog::convertTimeToSecond(23, 59, 58), qint64(86398));

    // The path field's log opened, the buttons and the output options as they were.
    page.pathField()->clear();
    QTest::keyClicks(page.pathField(), dir.filePath("three.txt")); // typed, not yet checked
    page.ClearLog();
    QVERIFY(!page.playButton()->isEnabled());
    QVERIFY(page.playLog());
    QCOMPARE(paneLines(page), QStringList{"File size: 9"});
    QVERIFY(!page.playButton()->isEnabled());
    QVERIFY(!page.analysisButton()->isEnabled());
    QVERIFY(page.outputOption(0)->filePath().isEmpty());
    QCOMPARE(page.progressText()->text(), QStringLiteral("0/9"));
}

// "Analysis file" writes the checked outputs next to the log; the page is
// disabled while the run lasts but for the replay's own controls, so a
// replay playing meanwhile can still be paused and stopped; the bar ends at
// 100 of 100, and the pane says "analysis complete". Unchecked outputs are
// left alone.
void tst_qwPlayLog::analysisFromThePage()
{
    QTemporaryDir dir;
    tRig rig;
    qwPlayLog& page = *rig.page;
    QVERIFY(chooseFixture(page, dir));
    page.replay()->setIntervals(3600000, 3600000); // ticks stepped by hand
    page.playButton()->click();
    page.analysisButton()->click();
    // The run reports its end through the event loop: until then it runs.
    QVERIFY(page.isAnalyzing());
    for (QWidget* w : std::initializer_list<QWidget*>{page.analysisButton(), page.pathField(), page.browseButton(),
                                                      page.filterList(0), page.outputOption(0)->checkBox()})
        QVERIFY(!w->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{page.playButton(), page.stopButton(), page.linesPerTickBox()})
        QVERIFY(w->isEnabled());
    page.playButton()->click();
    QCOMPARE(page.replay()->state(), xLogReplay::State_Paused);
    QVERIFY(!page.pathField()->isEnabled()); // paused, but the run holds the path
    page.playButton()->click();
    QCOMPARE(page.replay()->state(), xLogReplay::State_Playing);
    page.stopButton()->click();
    QCOMPARE(page.replay()->state(), xLogReplay::State_Ready);
    QVERIFY(page.isAnalyzing());
    QVERIFY(!page.pathField()->isEnabled());
    page.ClearLog();
    QTRY_VERIFY_WITH_TIMEOUT(!page.isAnalyzing(), 60000);
    QTRY_VERIFY(page.analysisButton()->isEnabled());
    QVERIFY(page.pathField()->isEnabled());
    QCOMPARE(paneLines(page), QStringList{"analysis complete"});
    QCOMPARE(page.progressText()->text(), QStringLiteral("100/100"));
    for (int k = 0; k < xLogAnalyzer::OutputCount; ++k) {
        const xLogAnalyzer::xOutputKind& kind = xLogAnalyzer::Outputs[k];
        QCOMPARE(page.outputOption(k)->filePath(),
                 dir.filePath(QStringLiteral("fixture_%1.%2").arg(kind.appendName, kind.extension)));
        QCOMPARE(readAll(page.outputOption(k)->filePath()),
                 readAll(QStringLiteral("%1/expected/fixture_%2.%3").arg(DataDir, kind.appendName, kind.extension)));
    }

    // Only the filter checked, with an MMSI list: the others stay as written.
    const QByteArray csv = readAll(page.outputOption(xLogAnalyzer::Out_Analysis)->filePath());
    QVERIFY(writeAll(page.outputOption(xLogAnalyzer::Out_Analysis)->filePath(), "kept"));
    for (int k = 0; k < qwPlayLog::OptionCount; ++k)
        page.outputOption(k)->checkBox()->setChecked(k == xLogAnalyzer::Out_Filter);
    page.filterList(xLogFilter::MmsiAllowed)->setPlainText("1\n2");
    page.analysisButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!page.isAnalyzing(), 60000);
    QCOMPARE(readAll(page.outputOption(xLogAnalyzer::Out_Analysis)->filePath()), QByteArray("kept"));
    const QByteArray filtered = readAll(page.outputOption(xLogAnalyzer::Out_Filter)->filePath());
    QVERIFY(filtered != readAll(DataDir + QStringLiteral("/expected/fixture_Filter.txt")));
    QVERIFY(!csv.isEmpty());
}

// An output that cannot be opened is named in the pane, the others are
// written, and the run is not reported complete.
void tst_qwPlayLog::outputThatCannotBeWritten()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("fixture_KML.kml")); // a folder where the file would go
    tRig rig;
    qwPlayLog& page = *rig.page;
    QVERIFY(chooseFixture(page, dir));
    page.analysisButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(!page.isAnalyzing(), 60000);
    QCOMPARE(paneLines(page), QStringList{"File open fail " + dir.filePath("fixture_KML.kml")});
    QCOMPARE(readAll(dir.filePath("fixture_LogInfo.txt")), readAll(DataDir + "/expected/fixture_LogInfo.txt"));
    QVERIFY(page.analysisButton()->isEnabled());
}

// Closing the page or the window in mid-run ends the run at the next line:
// the filtered copy holds the lines read so far, whole, and closing the page
// says "analysis stopped".
void tst_qwPlayLog::closingEndsTheRun()
{
    QTemporaryDir dir;
    const QByteArray line = tstSentence::withChecksum("!AIVDM,1,1,,A,15M67FC000G?ufbE`FepT@3n00Sa,0").chopped(2);
    QByteArray log;
    QByteArray filteredWhole;
    const int lines = 300000;
    log.reserve(lines * (line.size() + 1));
    for (int i = 0; i < lines; ++i) {
        log += line + '\n';
        filteredWhole += line + "\r\n\n";
    }
    QVERIFY(writeAll(dir.filePath("big.txt"), log));
    log.clear();
    const auto stoppedInMidRun = [&](const QString& filterPath) -> bool {
        const QByteArray filtered = readAll(filterPath);
        return !filtered.isEmpty() && filtered.size() < filteredWhole.size() && filteredWhole.startsWith(filtered)
               && filtered.endsWith("\r\n\n");
    };
    QString filterPath;
    {
        tRig rig;
        qwPlayLog& page = *rig.page;
        page.pathField()->setText(dir.filePath("big.txt"));
        page.outputOption(xLogAnalyzer::Out_Filter)->checkBox()->setChecked(true);
        page.outputOption(xLogAnalyzer::Out_Analysis)->checkBox()->setChecked(true);
        filterPath = page.outputOption(xLogAnalyzer::Out_Filter)->filePath();
        page.ClearLog();

        page.analysisButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(page.progressBar()->value() >= 1, 60000);
        page.close();
        QTRY_VERIFY_WITH_TIMEOUT(!page.isAnalyzing(), 60000);
        QCOMPARE(paneLines(page), QStringList{"analysis stopped"});
        QVERIFY(page.analysisButton()->isEnabled());
        QVERIFY(stoppedInMidRun(filterPath));

        QFile::remove(filterPath);
        page.analysisButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(page.progressBar()->value() >= 1, 60000);
        QVERIFY(page.isAnalyzing());
    } // the window goes
    QVERIFY(stoppedInMidRun(filterPath));
}

QTEST_MAIN(tst_qwPlayLog)
#include "tst_qwPlayLog.moc"
