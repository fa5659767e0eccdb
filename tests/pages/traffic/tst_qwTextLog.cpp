// The text log widget: what its flush puts into the view and the recording
// file through the strip, the "Recording" switch and the hex box, the bound
// on the view's lines, the scroll rules, the clear question, the clock as a
// host's messages drive it, the export through its dialog and notices, the
// datalogger's layout, and appends from several threads while the GUI
// thread flushes (this program also runs under ThreadSanitizer).

#include "pages/traffic/qwTextLog.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "core/ui/xqStyleSheet.h"
#include "pages/traffic/qwFileWriter.h"
#include "support/xModalAnswers.h"
#include "tstLogDir.h"
#include "widgets/base/qwLabelSwitchButton.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/base/xqSwitchButton.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "widgets/views/xqScrollArea.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

namespace {

const QDateTime kNow(QDate(2026, 3, 5), QTime(7, 15, 2));
const char* const kStamp = "20260305_071502";

xLogFileWriter::Clock fixedClock()
{
    return [] { return kNow; };
}

// Starts the strip's recording into the given file, as a user would.
bool startRecording(qwTextLog& log, const QString& path)
{
    log.fileWriter()->pathEdit()->setText(path);
    log.fileWriter()->recordBox()->click();
    return log.fileWriter()->isRecording();
}

QString viewText(const qwTextLog& log)
{
    return log.logView()->toPlainText();
}

// Presses the switch as a user does.
void toggleSwitch(qwTextLog& log)
{
    xqSwitchButton* button = log.recordSwitch()->switchButton();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

} // namespace

class tst_qwTextLog : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void flushedToViewAndFile_data();
    void flushedToViewAndFile();
    void recordingBlocksAndSignals();
    void viewKeepsTheMostRecentLines_data();
    void viewKeepsTheMostRecentLines();
    void scrolling_data();
    void scrolling();
    void clearAsksFirst_data();
    void clearAsksFirst();
    void clockFollowsTheSession();
    void clockTicksNeitherCutNorMoveTheRow();
    void fontSizeBox();
    void exportThroughTheDialog_data();
    void exportThroughTheDialog();
    void exportHoldsTheLinesAsTheyCame_data();
    void exportHoldsTheLinesAsTheyCame();
    void datalogger_data();
    void datalogger();
    void palette_data();
    void palette();
    void appendsFromThreadsWhileTheTimerFlushes();
};

void tst_qwTextLog::cleanup()
{
    xZarnAppConfig::setAppType(xZarnAppConfig::AppType_Default);
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_None);
}

void tst_qwTextLog::flushedToViewAndFile_data()
{
    QTest::addColumn<QStringList>("steps"); // "|" flush, "switch", "hex", "b:" bytes, else a string
    QTest::addColumn<QString>("view");
    QTest::addColumn<QByteArray>("recorded");
    QTest::newRow("three-appends-one-chunk-two-lines")
        << QStringList{"line 1\r\n", "line 2", " ends", "|"} << "line 1\nline 2 ends\n"
        << QByteArray("line 1\r\nline 2 ends");
    QTest::newRow("switch-off-recorded-never-shown")
        << QStringList{"shown\r\n", "|", "switch", "hidden\r\n", "|", "switch", "|", "later\r\n", "|"}
        << "shown\nlater\n" << QByteArray("shown\r\nhidden\r\nlater\r\n");
    QTest::newRow("hex-box-renders-bytes") << QStringList{"hex", "b:$A", "|"} << "x24 x41 \n"
                                           << QByteArray("x24 x41 ");
    QTest::newRow("string-stays-text-in-hex-mode") << QStringList{"hex", "$A", "|"} << "$A\n" << QByteArray("$A");
    QTest::newRow("bytes-after-nul-kept-as-text")
        << QStringList{"b:ab\\0cd", "|"} << QString::fromLatin1("ab\0cd\n", 6) << QByteArray("ab\0cd", 5);
    QTest::newRow("nothing-pending-nothing-written") << QStringList{"|"} << "" << QByteArray();
}

// The strip records what each flush takes, unchanged; the view shows it
// completed by a line break, unless the switch is off.
void tst_qwTextLog::flushedToViewAndFile()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, view);
    QFETCH(QByteArray, recorded);
    tstLogDir dir;
    xModalAnswers modal;
    qwTextLog log(nullptr, fixedClock());
    const QString path = dir.logFolder() + "/log.txt";
    QVERIFY(startRecording(log, path));
    for (const QString& step : steps) {
        if (step == "|") {
            log.handle_TimerUpdateText();
        } else if (step == "switch") {
            toggleSwitch(log);
        } else if (step == "hex") {
            log.hexBox()->click();
            QVERIFY(log.isHexMode());
        } else if (step.startsWith("b:")) {
            QByteArray bytes = step.mid(2).toUtf8();
            bytes.replace("\\0", QByteArray(1, '\0'));
            log.appendTheString(bytes);
        } else {
            log.appendTheString(step);
        }
    }
    QCOMPARE(viewText(log), view);
    QCOMPARE(tstLogDir::read(path), tstLogDir::startMarker(kStamp) + recorded);
    QVERIFY(modal.m_Boxes.isEmpty());
}

// The log re-emits the strip's signal; a second recording into the same
// file adds a second block after what the file held.
void tst_qwTextLog::recordingBlocksAndSignals()
{
    tstLogDir dir;
    xModalAnswers modal;
    QDateTime now = kNow;
    qwTextLog log(nullptr, [&] { return now; });
    QSignalSpy started(&log, &qwTextLog::signal_RecordStart);
    const QString path = dir.logFolder() + "/log.txt";
    QVERIFY(QDir().mkpath(dir.logFolder()));
    QVERIFY(tstLogDir::write(path, "kept\r\n"));
    QVERIFY(startRecording(log, path));
    log.appendTheString("one\r\n");
    log.handle_TimerUpdateText();
    now = now.addSecs(1);
    log.fileWriter()->recordBox()->click();
    log.appendTheString("not recorded\r\n");
    log.handle_TimerUpdateText();
    now = now.addSecs(1);
    log.fileWriter()->recordBox()->click();
    log.appendTheString("two\r\n");
    log.handle_TimerUpdateText();
    now = now.addSecs(1);
    log.fileWriter()->recordBox()->click();
    QCOMPARE(started.size(), 4);
    QCOMPARE(QList<bool>({started[0][0].toBool(), started[1][0].toBool(), started[2][0].toBool(),
                          started[3][0].toBool()}),
             QList<bool>({true, false, true, false}));
    QCOMPARE(tstLogDir::read(path), "kept\r\n" + tstLogDir::startMarker("20260305_071502") + "one\r\n"
                                        + tstLogDir::stopMarker("20260305_071503")
                                        + tstLogDir::startMarker("20260305_071504") + "two\r\n"
                                        + tstLogDir::stopMarker("20260305_071505"));
    QCOMPARE(viewText(log), QString("one\nnot recorded\ntwo\n"));
}

void tst_qwTextLog::viewKeepsTheMostRecentLines_data()
{
    QTest::addColumn<int>("perFlush");
    QTest::addColumn<bool>("shown");
    constexpr int All = xTextLog::MaxViewLines + 25;
    QTest::newRow("flushes-shown") << 5000 << true;
    QTest::newRow("flushes-hidden") << 5000 << false;
    QTest::newRow("one-flush-over-the-bound-shown") << All << true;
    QTest::newRow("one-flush-over-the-bound-hidden") << All << false;
}

// A log left running keeps only its most recent lines in view, shown or
// hidden (its page not current: the view then takes them when looked at);
// the recording file keeps every line.
void tst_qwTextLog::viewKeepsTheMostRecentLines()
{
    QFETCH(int, perFlush);
    QFETCH(bool, shown);
    tstLogDir dir;
    qwTextLog log(nullptr, fixedClock());
    if (shown) {
        log.show();
        QVERIFY(QTest::qWaitForWindowExposed(&log));
    }
    const QString path = dir.logFolder() + "/log.txt";
    QVERIFY(startRecording(log, path));
    constexpr int Extra = 25;
    constexpr int Total = xTextLog::MaxViewLines + Extra;
    QByteArray expected;
    for (int i = 0; i < Total; i += perFlush) {
        QString chunk;
        for (int j = i; j < i + perFlush && j < Total; ++j)
            chunk += QStringLiteral("line %1\r\n").arg(j);
        expected += chunk.toUtf8();
        log.appendTheString(chunk);
        log.handle_TimerUpdateText();
    }
    // The view takes what waits a turn at a time, the loop running between.
    QTRY_VERIFY_WITH_TIMEOUT(!log.log().viewBacklog(), 60000);
    QTextDocument* doc = log.document();
    QCOMPARE(doc->blockCount(), xTextLog::MaxViewLines + 1);
    QCOMPARE(doc->firstBlock().text(), QStringLiteral("line %1").arg(Extra));
    QCOMPARE(doc->lastBlock().previous().text(), QStringLiteral("line %1").arg(Total - 1));
    QCOMPARE(tstLogDir::read(path), tstLogDir::startMarker(kStamp) + expected);
}

void tst_qwTextLog::scrolling_data()
{
    QTest::addColumn<bool>("scrollBox");
    QTest::addColumn<QString>("before"); // "bottom", "up" (scrolled up), "selection" (at the bottom)
    QTest::addColumn<bool>("follows");
    QTest::newRow("box-ticked-follows-even-when-scrolled-up") << true << "up" << true;
    QTest::newRow("box-ticked-follows-a-selection") << true << "selection" << true;
    QTest::newRow("unticked-at-the-bottom-follows") << false << "bottom" << true;
    QTest::newRow("unticked-scrolled-up-stays") << false << "up" << false;
    QTest::newRow("unticked-selection-stays") << false << "selection" << false;
}

void tst_qwTextLog::scrolling()
{
    QFETCH(bool, scrollBox);
    QFETCH(QString, before);
    QFETCH(bool, follows);
    qwTextLog log;
    log.resize(400, 300);
    log.show();
    QVERIFY(QTest::qWaitForWindowExposed(&log));
    QString lines;
    for (int i = 0; i < 200; ++i)
        lines += QStringLiteral("line %1\r\n").arg(i);
    log.appendTheString(lines);
    log.handle_TimerUpdateText();
    if (!scrollBox)
        log.scrollBox()->click();
    QCOMPARE(log.scrollBox()->isChecked(), scrollBox);
    QScrollBar* bar = log.logView()->verticalScrollBar();
    QVERIFY(bar->maximum() > 20);
    if (before == "up") {
        bar->setValue(10);
    } else if (before == "selection") {
        QTextCursor c(log.document()->findBlockByNumber(150));
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        log.logView()->setTextCursor(c);
        bar->setValue(bar->maximum());
    }
    const int value = bar->value();
    const QTextCursor cursor = log.logView()->textCursor();
    log.appendTheString(lines);
    log.handle_TimerUpdateText();
    if (follows) {
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(log.logView()->textCursor().atEnd());
    } else {
        QCOMPARE(bar->value(), value);
        QCOMPARE(log.logView()->textCursor().position(), cursor.position());
        QCOMPARE(log.logView()->textCursor().anchor(), cursor.anchor());
    }
}

void tst_qwTextLog::clearAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("no-changes-nothing") << int(QMessageBox::No) << false;
    QTest::newRow("yes-empties-view-and-clock") << int(QMessageBox::Yes) << true;
}

void tst_qwTextLog::clearAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, cleared);
    xModalAnswers modal;
    modal.m_Button = answer;
    qwTextLog log;
    QSignalSpy clearedSignal(&log, &qwTextLog::signal_ClearLog);
    log.appendTheString("kept?\r\n");
    log.handle_TimerUpdateText();
    log.recordClock().tick();
    log.recordClock().tick();
    QCOMPARE(log.timeLabel()->text(), QString("0:00:02"));
    log.clearButton()->click();
    QCOMPARE(modal.m_Boxes, QStringList{"Claer log?"});
    QCOMPARE(modal.m_Icons, QList<int>{QMessageBox::Information});
    QCOMPARE(modal.m_BoxButtons, QList<int>{int(QMessageBox::Yes | QMessageBox::No)});
    QCOMPARE(viewText(log), cleared ? QString() : QString("kept?\n"));
    QCOMPARE(log.timeLabel()->text(), QString(cleared ? "0:00:00" : "0:00:02"));
    QCOMPARE(clearedSignal.size(), cleared ? 1 : 0);
}

// Adopted by a host, the log's clock starts on the session's start (which
// the connection page repeats until the device answers) and stops at its
// end; the switch pauses the counting.
void tst_qwTextLog::clockFollowsTheSession()
{
    xqWidget host;
    auto* log = new qwTextLog(&host);
    QVERIFY(host.addChildWidget(log));
    QVERIFY(!log->recordClock().isRunning());
    host.emitToChild(xMsg::Session_Connected, {});
    QCoreApplication::sendPostedEvents(); // the hop to the log is queued
    QVERIFY(log->recordClock().isRunning());
    log->recordClock().tick();
    host.emitToChild(xMsg::Session_Connected, {});
    QCoreApplication::sendPostedEvents();
    QVERIFY(log->recordClock().isRunning());
    log->recordClock().tick();
    QCOMPARE(log->timeLabel()->text(), QString("0:00:02"));
    toggleSwitch(*log);
    log->recordClock().tick();
    QCOMPARE(log->timeLabel()->text(), QString("0:00:02"));
    toggleSwitch(*log);
    log->recordClock().tick();
    QCOMPARE(log->timeLabel()->text(), QString("0:00:03"));
    host.emitToChild(xMsg::Session_Disconnected, {});
    QCoreApplication::sendPostedEvents();
    QVERIFY(!log->recordClock().isRunning());
}

// The clock's digits differ in width in most fonts: a tick that widened the
// label would cut it until the next layout, then move the row.
void tst_qwTextLog::clockTicksNeitherCutNorMoveTheRow()
{
    qwTextLog log;
    log.resize(800, 400);
    log.show();
    QVERIFY(QTest::qWaitForWindowExposed(&log));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QLabel* label = log.timeLabel();
    const QRect before = label->geometry();
    for (int second = 1; second <= 11 * 60; ++second) {
        log.recordClock().tick();
        QVERIFY2(label->sizeHint().width() <= before.width(),
                 qPrintable(QStringLiteral("%1 needs %2 px of %3").arg(label->text()).arg(label->sizeHint().width()).arg(before.width())));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(label->geometry(), before);
    }
}

void tst_qwTextLog::fontSizeBox()
{
    xqStyleSheet::setTheFontSize(11);
    qwTextLog log;
    xqStyleSheet::setTheFontSize(9);
    QCOMPARE(log.fontSizeBox()->value(), 11);
    QCOMPARE(log.document()->defaultFont().pointSize(), 11);
    log.fontSizeBox()->setValue(20);
    QCOMPARE(log.document()->defaultFont().pointSize(), 20);
    log.fontSizeBox()->setValue(500);
    QCOMPARE(log.document()->defaultFont().pointSize(), 99);
}

void tst_qwTextLog::exportThroughTheDialog_data()
{
    QTest::addColumn<QStringList>("answers"); // one per export; "" cancels
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<QList<int>>("icons");
    QTest::addColumn<int>("exports");
    const QString complete = "Export complete";
    const QList<int> info{QMessageBox::Information};
    const QList<int> warning{QMessageBox::Warning};
    QTest::newRow("new-file") << QStringList{"export.txt"} << QStringList{complete} << info << 1;
    // The dialog offered to replace the file: the second export replaces it.
    QTest::newRow("second-export-replaces-the-first") << QStringList{"export.txt", "export.txt"}
                                                      << QStringList{complete, complete} << info + info << 2;
    QTest::newRow("cancel-says-nothing") << QStringList{""} << QStringList{} << QList<int>{} << 0;
    QTest::newRow("cancel-then-export") << QStringList{"", "export.txt"} << QStringList{complete} << info << 1;
    QTest::newRow("unopenable-path") << QStringList{"plain/export.txt"} << QStringList{"File open fail"} << warning
                                     << 0;
    QTest::newRow("failed-write-no-complete") << QStringList{"/dev/full"} << QStringList{"File write fail"}
                                              << warning << 0;
}

// The save button proposes "<tag>_<identifier>_<stamp>.txt" (no device
// identified: empty middle); an export writes an empty line, the "Export
// record" line and the view's text as the file's content; only a fully
// written file is reported complete.
void tst_qwTextLog::exportThroughTheDialog()
{
    QFETCH(QStringList, answers);
    QFETCH(QStringList, notices);
    QFETCH(QList<int>, icons);
    QFETCH(int, exports);
    tstLogDir dir;
    QVERIFY(tstLogDir::write(dir.path("plain"), "x"));
    xModalAnswers modal;
    for (const QString& a : answers)
        modal.m_Paths << (a.isEmpty() || a.startsWith('/') ? a : dir.path(a));
    qwTextLog log(nullptr, fixedClock());
    log.appendTheString("shown\r\n");
    log.handle_TimerUpdateText();
    log.appendTheString("just appended");
    for (int i = 0; i < answers.size(); ++i)
        log.saveButton()->click();
    QCOMPARE(modal.m_Requests.size(), answers.size());
    const xqFileDialog::Request& r = modal.m_Requests.first();
    QCOMPARE(r.kind, xqFileDialog::SaveFile);
    QCOMPARE(r.caption, QStringLiteral("Select a file to export"));
    QCOMPARE(r.path, QStringLiteral("Log__20260305_071502.txt"));
    QCOMPARE(r.filter, QStringLiteral("Text Files(*.txt)"));
    QCOMPARE(modal.m_Boxes, notices);
    QCOMPARE(modal.m_Icons, icons);
    const QByteArray block = "\r\nExport record 20260305_071502\r\n\r\nshown\r\njust appended\r\n";
    if (exports > 0)
        QCOMPARE(tstLogDir::read(dir.path("export.txt")), block);
    else
        QVERIFY(!QFileInfo::exists(dir.path("export.txt")));
}

void tst_qwTextLog::exportHoldsTheLinesAsTheyCame_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("line-ends-as-they-came") << QByteArray("one\r\ntwo\n");
    QTest::newRow("no-break-space") << QByteArray("a\xC2\xA0" "b\r\n");
    QTest::newRow("byte-that-is-no-utf8") << QByteArray("Bod\xF8 harbour\r\n");
    QTest::newRow("tab-and-runs-of-blanks") << QByteArray("a\t  b   \r\n");
}

// The export writes the lines the view shows as they came, not the view's
// plain text, which holds a no-break space as a blank, a byte that is no text
// as U+FFFD and every line end as a line feed.
void tst_qwTextLog::exportHoldsTheLinesAsTheyCame()
{
    QFETCH(QByteArray, bytes);
    tstLogDir dir;
    xModalAnswers modal;
    modal.m_Paths << dir.path("export.txt");
    qwTextLog log(nullptr, fixedClock());
    log.appendTheString(bytes);
    log.handle_TimerUpdateText();
    log.saveButton()->click();
    QCOMPARE(modal.m_Boxes, QStringList{"Export complete"});
    QCOMPARE(tstLogDir::read(dir.path("export.txt")), "\r\nExport record 20260305_071502\r\n\r\n" + bytes);
}

void tst_qwTextLog::datalogger_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<bool>("logger");
    QTest::newRow("datalogger-shows-strip-and-names-files") << int(xZarnAppConfig::AppType_ZarnDataLogger) << true;
    QTest::newRow("class-b-hides-strip-field-empty") << int(xZarnAppConfig::AppType_AisClassB) << false;
}

void tst_qwTextLog::datalogger()
{
    QFETCH(int, appType);
    QFETCH(bool, logger);
    tstLogDir dir;
    xZarnAppConfig::setAppType(xZarnAppConfig::xZarnAppType(appType));
    qwTextLog log(nullptr, fixedClock());
    log.setLogFileName("RxRecord");
    log.show();
    QCOMPARE(log.fileWriter()->isVisible(), logger);
    QCOMPARE(log.hexBox()->isVisible(), logger);
    QCOMPARE(log.scrollBox()->isVisible(), logger);
    QCOMPARE(log.findChild<xqScrollArea*>() != nullptr, logger);
    QCOMPARE(log.fileWriter()->filePath(),
             logger ? QDir::toNativeSeparators(QDir::currentPath() + "/../LogFile/RxRecord_2026-03-05_071502.txt")
                    : QString());
    log.updateText();
    QCOMPARE(log.fileWriter()->isVisible(), logger);
    QVERIFY(log.scrollBox()->isChecked());
    QVERIFY(!log.isHexMode());
}

void tst_qwTextLog::palette_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QColor>("windowText"); // invalid: unchanged
    QTest::addColumn<QColor>("text");
    QTest::newRow("dark-yellow-and-red") << int(xqStyleSheet::xTheme_Dark) << QColor(Qt::yellow) << QColor(Qt::red);
    QTest::newRow("light-black-window-text") << int(xqStyleSheet::xTheme_Light) << QColor(Qt::black) << QColor();
    QTest::newRow("none-unchanged") << int(xqStyleSheet::xTheme_None) << QColor() << QColor();
}

void tst_qwTextLog::palette()
{
    QFETCH(int, theme);
    QFETCH(QColor, windowText);
    QFETCH(QColor, text);
    qwTextLog log;
    const QPalette before = log.logView()->palette();
    xqStyleSheet::setTheme(xqStyleSheet::xTheme(theme));
    log.handleMsg(xMsg::Update_StyleSheet, {});
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QPalette p = log.logView()->palette();
        QCOMPARE(p.color(group, QPalette::WindowText),
                 windowText.isValid() ? windowText : before.color(group, QPalette::WindowText));
        QCOMPARE(p.color(group, QPalette::Text), text.isValid() ? text : before.color(group, QPalette::Text));
    }
}

// Four threads append while the GUI thread's own timer flushes into the
// real view and the recording: every line once, each thread's lines in
// order, the same in view and file, and nobody waits forever.
void tst_qwTextLog::appendsFromThreadsWhileTheTimerFlushes()
{
    constexpr int Threads = 4;
    constexpr int Lines = 2000;
    tstLogDir dir;
    qwTextLog log(nullptr, fixedClock());
    const QString path = dir.logFolder() + "/log.txt";
    QVERIFY(startRecording(log, path));
    std::atomic<int> running{Threads};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&log, &running, t] {
            for (int i = 0; i < Lines; ++i) {
                log.appendTheString(QStringLiteral("t%1 %2\r\n").arg(t).arg(i));
                if (i % 100 == 0) // mixes the writers' turns; any pace keeps the check
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            --running;
        });
    int gui = 0;
    while (running > 0) {
        log.appendTheString(QStringLiteral("gui %1\r\n").arg(gui++));
        QTest::qWait(5); // paces the GUI's lines among the threads'; the loop ends with them
    }
    for (std::thread& t : threads)
        t.join();
    log.handle_TimerUpdateText();
    // The view takes a bounded share a turn: what waits goes in on the turns after.
    QTRY_VERIFY_WITH_TIMEOUT(!log.log().viewBacklog(), 60000);
    log.fileWriter()->recordBox()->click();

    const QString shown = viewText(log);
    const QByteArray file = tstLogDir::read(path);
    const QByteArray start = tstLogDir::startMarker(kStamp);
    const QByteArray stop = tstLogDir::stopMarker(kStamp);
    QVERIFY(file.startsWith(start) && file.endsWith(stop));
    const QString recorded = QString::fromUtf8(file.mid(start.size(), file.size() - start.size() - stop.size()));
    QCOMPARE(recorded.split("\r\n", Qt::SkipEmptyParts), shown.split('\n', Qt::SkipEmptyParts));

    QVector<int> next(Threads, 0);
    int nextGui = 0;
    for (const QString& line : shown.split('\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(' ');
        QCOMPARE(parts.size(), 2);
        const int n = parts[1].toInt();
        if (parts[0] == "gui")
            QCOMPARE(n, nextGui++);
        else
            QCOMPARE(n, next[parts[0].mid(1).toInt()]++);
    }
    QCOMPARE(nextGui, gui);
    for (int t = 0; t < Threads; ++t)
        QCOMPARE(next[t], Lines);
}

QTEST_MAIN(tst_qwTextLog)
#include "tst_qwTextLog.moc"
