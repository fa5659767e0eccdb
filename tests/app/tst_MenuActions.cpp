// The menu actions as the main window carries them out: theme, tab side,
// font size, language, About, exit, and the settings import and export.

#include "app/MainWindow.h"
#include "app/qdAbout.h"
#include "app/qwMenuBar.h"
#include "core/qImportReplay.h"
#include "core/qMessageCenter.h"
#include "core/qZarnAgent.h"
#include "core/ui/xqFileDialog.h"
#include "core/ui/xqMessageBox.h"
#include "core/ui/xqStyleSheet.h"
#include "core/xMsg.h"
#include "pages/aton/qwAtoNBasic.h"
#include "core/xSettingPages.h"
#include "core/xqLanguist.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDevice_K765.h"
#include "device/xData_AisClassB.h"
#include "device/xData_AtoN.h"
#include "device/xZarnDevice_T573.h"
#include "device/xZarnVelko.h"
#include "device/xPZRNPar.h"
#include "nmea/xNmea0183_ex.h"
#include "support/xLogCapture.h"
#include "support/xSessionLink.h"
#include "support/xImportLimitRows.h"
#include "support/xSimDevice.h"
#include "support/xWholeRoad.h"
#include "tWindowKit.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqToolButton.h"
#include "widgets/views/xqMenu.h"

#include <QAction>
#include <QFile>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
using C = xZarnAppConfig;
using P = xPageRegistry;

// Every message the window's bus carries, in order.
class tBus
{
public:
    // Recording starts here, so messages sent while the window was being built are not in the list
    // unless they are delivered later. The message centre is the connection's context object,
    // which ends the recording when it goes.
    explicit tBus(MainWindow& window) : m_Window(window)
    {
        QObject::connect(window.messageCenter(), &qMessageCenter::signal_SendMsgObject2, window.messageCenter(),
                         [this](int msg, const QVariant& var) { m_Entries.push_back({msg, var}); });
    }
    // Counts entries with this id from index `from` to the end. Tests take size() before an action
    // and pass it here, so that only what the action caused is counted.
    int count(int msg, int from = 0) const
    {
        int n = 0;
        for (int i = from; i < int(m_Entries.size()); ++i)
            n += m_Entries[std::size_t(i)].first == msg;
        return n;
    }
    // Payloads of one id from entry `from` on.
    QList<QByteArray> bytes(int msg, int from) const
    {
        // Keeps bus order, so a test can compare both the content and the sequence of the replayed
        // lines.
        QList<QByteArray> out;
        for (int i = from; i < int(m_Entries.size()); ++i)
            if (m_Entries[std::size_t(i)].first == msg)
                out << m_Entries[std::size_t(i)].second.toByteArray();
        return out;
    }
    // Same walk as bytes(), but the QVariant is kept as it is, for payloads that are not byte
    // arrays, such as the list of ints of Update_ProgressBar.
    QList<QVariant> payloads(int msg, int from) const
    {
        QList<QVariant> out;
        for (int i = from; i < int(m_Entries.size()); ++i)
            if (m_Entries[std::size_t(i)].first == msg)
                out << m_Entries[std::size_t(i)].second;
        return out;
    }
    // Used as a bookmark: an index taken now marks where the next messages will begin.
    int size() const { return int(m_Entries.size()); }
    // Waits until everything sent so far, and what the window sends in
    // answer (up to three hops), has gone round the bus.
    bool settle()
    {
        // One round only proves that what was queued before the marker has passed. Answers to
        // those messages queue behind it, so the marker goes round three times in all.
        for (int hop = 0; hop < 3; ++hop) {
            // The number is new on each round: the first settle() sends 1001, 1002 and 1003, the
            // second starts at 1004. A marker left in the list from before can therefore not end
            // the wait early.
            const int marker = ++m_Marker;
            emit m_Window.signal_Msg(xMsg::Update_UI, marker);
            const bool seen = QTest::qWaitFor([&] {
                for (const auto& e : m_Entries)
                    if (e.first == xMsg::Update_UI && e.second.toInt() == marker)
                        return true;
                return false;
            });
            // The marker did not come back within the default wait of qWaitFor, so the state of
            // the bus is unknown and the caller must not go on to count.
            if (!seen)
                return false;
        }
        return true;
    }

private:
    MainWindow& m_Window;
    std::vector<std::pair<int, QVariant>> m_Entries;
    // Lives across calls of settle(), because starting again at the same number would match old
    // entries.
    int m_Marker = 1000;
};

// Answers the file chooser: records each request, returns m_Answer.
struct tChooser
{
    // Read at the moment the chooser is asked, so a test must set it before it triggers the
    // action. A null string stands for the user cancelling.
    QString m_Answer;
    QStringList m_Asked;
};

// The export's three pages, writing what they are asked into one journal.
class tDiagnostics : public tStubPage, public xSettingLog
{
public:
    // The journal is borrowed from the test, which must keep it alive for as long as the window
    // and its pages exist.
    tDiagnostics(QStringList* journal, QWidget* parent) : tStubPage(P::Page_Diagnostics, parent), m_Journal(journal) {}
    // The journal records calls and sentences in one list, which is what lets a test see that
    // clearing comes before the first sentence.
    void clearLog() override { *m_Journal << QStringLiteral("clear"); }
    void appendCommands(std::vector<std::string> sentences) override
    {
        // Line ends are trimmed off so that each sentence is one plain journal entry, comparable
        // with expected text written without CR LF.
        for (const std::string& s : sentences)
            *m_Journal << QString::fromStdString(s).trimmed();
    }
    void exportSetting() override { *m_Journal << QStringLiteral("export Setting"); }
    QStringList* m_Journal;
};

// Stands in for the stations' page. Its sentences are not real settings, only recognisable text
// that shows where in the export this page's part landed.
class tStations : public tStubPage, public xStationSettingSource
{
public:
    tStations(QStringList* journal, QWidget* parent) : tStubPage(P::Page_BasicSetting, parent), m_Journal(journal) {}
    std::vector<std::string> stationSettingCmds(char status) override
    {
        // The status character is put into the text, so the journal also shows what the window
        // asked for: a request with 'R' gives "$AIAID,station,R".
        return {std::string("$AIAID,station,") + status, std::string("$AICBR,schedule,") + status};
    }
    QStringList* m_Journal;
};

class tDeviceSettings : public tStubPage, public xDeviceSettingSource
{
public:
    tDeviceSettings(QWidget* parent) : tStubPage(P::Page_AdvancedSetting, parent) {}
    std::vector<std::string> getSettingCmds() override { return {"$PZRN,R,USER,183,29,0,"}; }
};

// Two sentences rather than one, so the test also sees that a page's sentences stay together and
// in their order.
class tClassBSettings : public tStubPage, public xDeviceSettingSource
{
public:
    tClassBSettings(QWidget* parent) : tStubPage(P::Page_Configuration, parent) {}
    std::vector<std::string> getSettingCmds() override { return {"$AISSD,class-b", "$PZRN,R,USER,183,51,1,"}; }
};

// True only if the file opened and all bytes were taken. The QFile closes when the function
// returns, so the content is on disk before a test hands the name to the import. Relative names
// land in the temporary folder that initTestCase() makes current.
bool writeFile(const QString& name, const QByteArray& bytes)
{
    QFile out(name);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

// Runs the body through the program's own command preparation and trims the line end, so that a
// caller can add whichever line end, or none, its test file needs.
QString sentence(const char* body)
{
    return xqWidget::prepareCommand(QString::fromLatin1(body), true).trimmed();
}

// The form in which the bus is expected to carry a replayed sentence: CR LF at its end, whatever
// line end the file had.
QByteArray line(const char* body)
{
    return (sentence(body) + QStringLiteral("\r\n")).toUtf8();
}
} // namespace

class tst_MenuActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void chrome_data();
    void chrome();
    void theme_data();
    void theme();
    void tabSide();
    void fontSize();
    void aboutAndExit();

    void importBadFiles_data();
    void importBadFiles();
    void importWithinLimits_data();
    void importWithinLimits();
    void importEndToEnd();
    void importShowsHowFarAndCancels_data();
    void importShowsHowFarAndCancels();
    void secondImportRefused_data();
    void secondImportRefused();

    void exportOrder_data();
    void exportOrder();
    void exportThroughTheRealPages();
    void exportOfAClassBThroughTheRealPages();
    void exportOfAVelkoThroughTheRealPages();

    void language();

private:
    // The configuration is set before the window exists, and the seam after it. The caller owns
    // the window and normally lets it die at the end of the test.
    std::unique_ptr<MainWindow> build(int appType, int theme = C::Theme_Light);

    QTemporaryDir m_Dir;
    // Windows from build() keep a pointer to this member. cleanup() therefore assigns a fresh
    // value into it and does not replace the object.
    tSeam m_Seam;
    tChooser m_Chooser;
};

void tst_MenuActions::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path())); // settings, import files and translations live here
    MainWindow::setSelectionPauseMs(0);
    // The answerer is shared by the whole process and captures this object, so it is installed
    // once and taken out in cleanupTestCase().
    xqFileDialog::setAnswerer([this](const xqFileDialog::Request& r) {
        // One string per request, its parts joined by bars, lets a test check the kind, caption,
        // path, filter and dialog type in a single comparison, as importBadFiles() does.
        m_Chooser.m_Asked << QStringLiteral("%1|%2|%3|%4|%5")
                                 .arg(r.kind == xqFileDialog::OpenFile ? "open" : "save", r.caption, r.path, r.filter,
                                      r.native ? "native" : "qt");
        return m_Chooser.m_Answer;
    });
}

void tst_MenuActions::cleanupTestCase()
{
    // The lambda holds a pointer to this test object and must not stay installed after it.
    xqFileDialog::setAnswerer({});
}

void tst_MenuActions::cleanup()
{
    // Fresh recorders for each test, so questions, notices and answers of one test cannot satisfy
    // the checks of the next.
    m_Seam = tSeam();
    m_Chooser = tChooser();
    // The theme is held statically, outside the window, so it would otherwise carry over from one
    // test to the next.
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_None);
}

std::unique_ptr<MainWindow> tst_MenuActions::build(int appType, int theme)
{
    // The order matters: the window is constructed from this configuration, so an app type or
    // theme set later would come too late for its construction.
    tConfigure(appType, C::Brand_Zarn, theme);
    auto window = std::make_unique<MainWindow>(Qt::Window, nullptr);
    // From here the window's questions and notices go to the seam, which records them and answers
    // with m_Answer, so no modal box holds up the test.
    window->setMsgBoxSeam(&m_Seam);
    return window;
}

// --- look -----------------------------------------------------------------------

void tst_MenuActions::chrome_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<bool>("customise");
    QTest::addColumn<bool>("strip");
    QTest::addColumn<bool>("menuButton");

    // With a normal frame the strip is hidden while the menu button still shows. A Qt child is not
    // visible inside a hidden parent, so the button cannot be sitting in the strip in this case.
    QTest::newRow("normal-window") << int(C::AppType_Configuration) << false << false << true;
    QTest::newRow("customised-window") << int(C::AppType_Configuration) << true << true << true;
    // The firmware upgrade window offers neither the strip nor the menu button.
    QTest::newRow("firmware-upgrade") << int(C::AppType_FirmwareUpgrade) << false << false << false;
}

void tst_MenuActions::chrome()
{
    QFETCH(int, appType);
    QFETCH(bool, customise);
    QFETCH(bool, strip);
    QFETCH(bool, menuButton);

    // Must stand before the window, which gets its pages while it is built. Tests that want the
    // real pages leave this object out.
    tStubPages stubs;
    tConfigure(appType, C::Brand_Zarn);
    // Built here and not through build(), because the row decides the window flags.
    MainWindow window(customise ? Qt::Window | Qt::CustomizeWindowHint : Qt::Window, nullptr);
    // isVisible() is false for a child as long as its top-level window is not shown, so the checks
    // below need this.
    window.show();
    qwMenuBar* bar = window.theMenuBar();
    QCOMPARE(bar->isVisible(), strip);
    QCOMPARE(bar->getMenuButton()->isVisible(), menuButton);
    QCOMPARE(bar->getMenuButton()->size(), QSize(40, 32));
    // The strip shows the window's title and follows its state.
    QTRY_COMPARE(bar->titleLabel()->text(), window.windowTitle());
    // Only the message is handed in and the window itself is not maximised. The check polls, so
    // the button's text may change after the call returns.
    window.handleMsg(xMsg::Update_ToggleMax, QVariant());
    QTRY_COMPARE(bar->systemButton(qwMenuBar::SysBtn_Max)->toolTip(), QStringLiteral("Restore Down"));
}

void tst_MenuActions::theme_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("regenerated");
    QTest::addColumn<bool>("light");

    // Both actions are used from both starting themes, which gives the two real changes and the
    // two choices that change nothing.
    const int light = xMsg::MenuAction_ThemeLight, dark = xMsg::MenuAction_ThemeDark;
    QTest::newRow("light-chosen-again") << int(C::Theme_Light) << light << 0 << true;
    QTest::newRow("light-to-dark") << int(C::Theme_Light) << dark << 1 << false;
    QTest::newRow("dark-chosen-again") << int(C::Theme_Dark) << dark << 0 << false;
    QTest::newRow("dark-to-light") << int(C::Theme_Dark) << light << 1 << true;
}

void tst_MenuActions::theme()
{
    QFETCH(int, start);
    QFETCH(int, action);
    QFETCH(int, regenerated);
    QFETCH(bool, light);

    tStubPages stubs;
    auto window = build(C::AppType_Configuration, start);
    tBus bus(*window);
    // Messages from start-up must have passed before the bookmark is taken, or their style sheet
    // updates would be counted as the action's.
    QVERIFY(bus.settle());
    const int from = bus.size();
    // Triggers the real QAction, not just the message, so the wiring from menu to bus is covered
    // too. The MenuAction ids double as indexes into actions().
    window->theMenuBar()->actions().at(action)->trigger();
    QVERIFY(bus.settle());
    QCOMPARE(bus.count(xMsg::MenuAction, from), 1);
    // A real change gives exactly one request and one new sheet. Choosing the current theme again
    // gives none, though the menu action itself still travels once.
    QCOMPARE(bus.count(xMsg::Update_ApplyStyleSheet, from), regenerated);
    QCOMPARE(bus.count(xMsg::Update_StyleSheet, from), regenerated);
    QCOMPARE(xqStyleSheet::isThemeLight(), light);
    QCOMPARE(int(C::getTheme()), light ? int(C::Theme_Light) : int(C::Theme_Dark));
    // The sheet on the window must equal one generated now, so a stale sheet from the former theme
    // would fail here.
    QCOMPARE(window->styleSheet(), MainWindow::genTheStyleSheet());
}

void tst_MenuActions::tabSide()
{
    tStubPages stubs;
    auto window = build(C::AppType_Configuration);
    QCOMPARE(window->tabWidget()->tabPosition(), QTabWidget::North);
    // Each side is chosen twice in a row, since choosing the current side again must leave it as
    // it is. The last step then goes back to the left.
    const struct {
        int action;
        QTabWidget::TabPosition position;
        int orientation;
    } steps[] = {{xMsg::MenuAction_TabsOnLeft, QTabWidget::West, 1}, {xMsg::MenuAction_TabsOnLeft, QTabWidget::West, 1},
                 {xMsg::MenuAction_TabsOnTop, QTabWidget::North, 0}, {xMsg::MenuAction_TabsOnTop, QTabWidget::North, 0},
                 {xMsg::MenuAction_TabsOnLeft, QTabWidget::West, 1}};
    for (const auto& step : steps) {
        // handleMsg() is called directly and does its work before returning, so no settling is
        // needed before the checks.
        window->handleMsg(xMsg::MenuAction, step.action);
        QCOMPARE(window->tabWidget()->tabPosition(), step.position);
        // The stored setting must follow the widget: 1 for tabs on the left, 0 for tabs on top.
        QCOMPARE(C::getMenuIndexBarOrientation(), step.orientation);
    }
}

void tst_MenuActions::fontSize()
{
    tStubPages stubs;
    auto window = build(C::AppType_Configuration);
    tBus bus(*window);
    QVERIFY(bus.settle());
    // All sizes below are worked out from 9, so a different starting size has to stop the test
    // here.
    QCOMPARE(xqStyleSheet::getFontSize(), 9);
    // Rules at the base size follow it; the few fixed sizes (8, 10, 12 pt) stay.
    const auto rulesAt = [&](int points) {
        // Reads the window's current sheet at each call, so the same lambda serves before and
        // after a change.
        return window->styleSheet().count(QStringLiteral("font-size: %1pt;").arg(points));
    };
    // The number of rules that must move together. After each accepted step the same number has to
    // turn up at the new size.
    const int baseRules = rulesAt(9);
    QVERIFY(baseRules > 0);

    // Sends the action over the bus and returns how many style sheets it brought about: 1 for an
    // accepted step, 0 for a refused one.
    const auto press = [&](int action) {
        const int from = bus.size();
        emit window->signal_Msg(xMsg::MenuAction, action);
        bus.settle();
        return bus.count(xMsg::Update_StyleSheet, from);
    };
    for (int i = 0; i < 3; ++i)
        QCOMPARE(press(xMsg::MenuAction_FontSmaller), 1);
    // Three steps down from 9.
    QCOMPARE(xqStyleSheet::getFontSize(), 6);
    // The sizes compared here, 6, 7 and 1, are none of the fixed ones. At 8, for example, the
    // fixed rules would be counted in and the numbers would not match.
    QCOMPARE(rulesAt(6), baseRules);
    QCOMPARE(rulesAt(9), 0);
    QCOMPARE(press(xMsg::MenuAction_FontLarger), 1);
    QCOMPARE(rulesAt(7), baseRules);
    QCOMPARE(rulesAt(6), 0);

    // Down to one point; further steps are refused.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(press(xMsg::MenuAction_FontSmaller), 1);
    // The size was 7 after the one step up, and six steps down make 1.
    QCOMPARE(xqStyleSheet::getFontSize(), 1);
    QCOMPARE(press(xMsg::MenuAction_FontSmaller), 0);
    QCOMPARE(press(xMsg::MenuAction_FontSmaller), 0);
    QCOMPARE(xqStyleSheet::getFontSize(), 1);
    QCOMPARE(rulesAt(1), baseRules);
    QCOMPARE(rulesAt(0), 0);
    QVERIFY(!window->styleSheet().contains(QLatin1String("font-size: -")));
    // One step up from the lowest size must give 2. Had the two refused presses been counted
    // silently, the size would stand at -1 and this step would reach only 0.
    QCOMPARE(press(xMsg::MenuAction_FontLarger), 1);
    QCOMPARE(xqStyleSheet::getFontSize(), 2);
}

void tst_MenuActions::aboutAndExit()
{
    tStubPages stubs;
    auto window = build(C::AppType_Configuration);
    // The About dialog's visibility is checked below, so the window is really shown first.
    window->show();
    qdAbout* about = window->about();
    QVERIFY(about->isHidden());
    window->handleMsg(xMsg::MenuAction, xMsg::MenuAction_About);
    QVERIFY(about->isVisible());
    // Closing only hides the dialog. The same object must come back the second time, which the
    // pointer comparison below confirms.
    about->close();
    QVERIFY(about->isHidden());
    window->handleMsg(xMsg::MenuAction, xMsg::MenuAction_About);
    QVERIFY(about->isVisible());
    QCOMPARE(window->about(), about);

    // The answer has to be in place before the action, because the question is asked and answered
    // within the handleMsg() call.
    m_Seam.m_Answer = QMessageBox::No;
    window->handleMsg(xMsg::MenuAction, xMsg::MenuAction_Exit);
    QCOMPARE(m_Seam.m_Asked, QStringList{"Exit?"});
    QVERIFY(window->isVisible());

    // Indexes outside the table do nothing.
    for (int action : {-1, 12, 99})
        window->handleMsg(xMsg::MenuAction, action);
    // Still the one question from the Exit above, so none of the three indexes reached it.
    QCOMPARE(m_Seam.m_Asked.size(), 1);
    QVERIFY(window->isVisible());
}

// --- import -----------------------------------------------------------------------

void tst_MenuActions::importBadFiles_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("notices");

    // Cancelling the chooser is no error, so the user gets no notice.
    QTest::newRow("cancelled") << QString() << QStringList();
    QTest::newRow("missing") << QStringLiteral("no-such-file.txt") << QStringList{"File open fail"};
    // A folder exists but cannot be read as a file, so a test for existence alone would not be
    // enough to bring the notice.
    QTest::newRow("a-folder") << QStringLiteral(".") << QStringList{"File open fail"};
}

void tst_MenuActions::importBadFiles()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, notices);

    tStubPages stubs;
    auto window = build(C::AppType_Configuration);
    tBus bus(*window);
    // Marked as connected, so that the notice about a missing connection cannot take the place of
    // the one about the file.
    C::setSessionConnected(true);
    m_Chooser.m_Answer = answer;
    window->handleMsg(xMsg::MenuAction, xMsg::MenuAction_ImportSetting);
    QCOMPARE(m_Chooser.m_Asked,
             QStringList{QStringLiteral("open|Open File|.") + QDir::separator() + "|All Files (*.*)|qt"});
    // The notices are compared right after the call, so a file that fails to open must be reported
    // before handleMsg() returns.
    QCOMPARE(m_Seam.m_Notices, notices);
    QVERIFY(bus.settle());
    QCOMPARE(bus.count(xMsg::Session_DataReceive), 0);
    // The flag is kept by the configuration and not by the window, so it is put back for the next
    // test.
    C::setSessionConnected(false);
}

// Like the Diagnostics page's import (the agent's limits and pace): a file
// above the size limit is refused, saying the limit; lines above the line
// limit are skipped and told once, at the end; the rest goes a line per tick.
void tst_MenuActions::importWithinLimits_data()
{
    // The columns and rows come from a shared helper, so this import is held to the same cases
    // wherever the helper is used. The limits set below come from it too and must match them.
    xImportLimitRows::addRows();
}

void tst_MenuActions::importWithinLimits()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArrayList, replayed);
    QFETCH(QStringList, notices);
    const QString name = QStringLiteral("limits-import.txt");
    QVERIFY(writeFile(name, file));

    tStubPages stubs;
    auto window = build(C::AppType_Configuration);
    // Short intervals keep the paced replay quick. It still goes by timer, so the checks must wait
    // for it.
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    const qImportReplay::xLimits limits = xImportLimitRows::limits();
    // The limits are set on the agent although the menu does the import, since the menu's import
    // goes by the agent's limits.
    window->agent()->setImportLimits(limits);
    tBus bus(*window);
    C::setSessionConnected(true);
    m_Chooser.m_Answer = name;
    window->handleMsg(xMsg::MenuAction, xMsg::MenuAction_ImportSetting);
    // Paced: nothing went with the click.
    QCOMPARE(window->settingsImport()->isRunning(), file.size() <= limits.maxFileBytes);
    // A refused file was never running, so this passes at once for it. An accepted one needs its
    // ticks.
    QTRY_VERIFY(!window->settingsImport()->isRunning());
    // The import may have handed over its last line while that line is still on its way round the
    // bus.
    QVERIFY(bus.settle());
    QCOMPARE(bus.bytes(xMsg::Session_DataReceive, 0), replayed);
    // The whole list is compared, so a notice given twice would fail as well.
    QCOMPARE(m_Seam.m_Notices, notices);
    C::setSessionConnected(false);
}

void tst_MenuActions::importEndToEnd()
{
    // CR LF and LF lines, a blank line, white space around, a VER line, a
    // text with two blanks as an export writes it (its checksum over both),
    // the same parameter twice (the later one wins), and a last line without
    // line feed.
    const QByteArray twoBlanks =
        QByteArray::fromStdString(xNmea0183_ex::appendChecksum("$PZRN,R,USER,183,1402,0,SIM  TEXT", false));
    // The sentences are put together by hand to mix line ends and white space, which a writer with
    // one fixed format would not produce.
    QByteArray file;
    file += "  " + sentence("$PZRN,R,USER,183,2201,3,").toUtf8() + "\r\n";
    file += "\n";
    file += "\t$AIVER,1,1,AI,ZRN,OTHERUNIT,SN9,T573,9.9,1,0*00  \n";
    file += twoBlanks + " \r\n";
    file += sentence("$PZRN,R,USER,183,2201,4,").toUtf8() + "\n";
    // No line feed follows, so the last line counts only if the import also takes what is left at
    // the end of the file.
    file += sentence("$PZRN,R,USER,183,12603,1,").toUtf8();
    // Each line as the file holds it, white space around it aside; the
    // blank line sets nothing and is not handed on.
    const QList<QByteArray> expected = {line("$PZRN,R,USER,183,2201,3,"), twoBlanks + "\r\n",
                                        line("$PZRN,R,USER,183,2201,4,"), line("$PZRN,R,USER,183,12603,1,")};
    QFile out(QStringLiteral("settings-import.txt"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    // Closed before the import reads it, so that nothing is left in the write buffer.
    out.close();

    tStubPages stubs;
    auto window = build(C::AppType_Configuration);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    window->show();
    tBus bus(*window);

    xSimDevice device(xSimDevice::T573);
    QVERIFY2(device.start(xSimDevice::LinkPty), qPrintable(device.errorString()));
    auto* session = new xSessionLink(window->sessionEngine());
    // The window becomes the owner of the session link, so the test does not delete it.
    session->setParent(window.get());
    QVERIFY(window->addMessageBox(session));
    // The simulator is attached to the window's engine before the session opens.
    device.attach(window->sessionEngine());
    session->open();
    // The product type is known once the simulator has answered, so this wait shows that traffic
    // goes both ways.
    QTRY_VERIFY_WITH_TIMEOUT(xZarnDeviceInfo::productType() == xZarnDeviceInfo::Product_T57X, 15000);
    // The agent's own setting queries are answered first.
    QTRY_VERIFY_WITH_TIMEOUT(window->progressDialog()->isVisible(), 15000);
    // Waiting for hidden alone would pass before the dialog had ever opened, so it must first be
    // seen visible and then go.
    QTRY_VERIFY_WITH_TIMEOUT(window->progressDialog()->isHidden(), 30000);
    QVERIFY(bus.settle());
    // A copy of the string, to be compared after the import has run.
    const std::string identity = xData_NmeaCommon::FtmVER().m_UniqueIdentifier;
    QCOMPARE(QString::fromStdString(identity), QString::fromLatin1(xSimDevice::UniqueIdentifier));
    // A precondition for the check after the import: if the port were 4 already, finding 4 later
    // would prove nothing.
    QVERIFY(xZarnDevice_T573::settings().m_LanternStatusPort != 4);

    const int from = bus.size();
    m_Chooser.m_Answer = out.fileName();
    window->handleMsg(xMsg::MenuAction, xMsg::MenuAction_ImportSetting);
    // This value comes from the last line of the file. Once it is there, the lines before it have
    // been through, so the checks below need no waiting of their own.
    QTRY_COMPARE(xZarnDevice_T573::settings().m_RACON_Fitted, 1);
    // The file sets this parameter to 3 and then to 4, and the later line has to win.
    QCOMPARE(xZarnDevice_T573::settings().m_LanternStatusPort, 4);
    QCOMPARE(QString::fromStdString(xZarnDevice_T573::settings().m_GsensorSrmText), QStringLiteral("SIM  TEXT"));
    QCOMPARE(xData_NmeaCommon::FtmVER().m_UniqueIdentifier, identity);
    // The VER line is not imported; its end says how it went, and that it
    // was not.
    QTRY_COMPARE(m_Seam.m_Notices, QStringList{"Settings import complete: 4 line(s)\n1 line(s) not applied (line 3): "
                                               "the identity of the unit the file was made from (this unit keeps its "
                                               "own)"});
    // Emptied so that the second half of the test can compare the complete list again.
    m_Seam.m_Notices.clear();
    // The imported lines travel together, in file order.
    const QList<QByteArray> received = bus.bytes(xMsg::Session_DataReceive, from);
    // The device's own sentences use the same message id and may come in between the bookmark and
    // the import, so the first imported line is looked up and not assumed at index 0.
    const int first = received.indexOf(expected.first());
    QVERIFY(first >= 0);
    QCOMPARE(received.mid(first, expected.size()), expected);

    // Disconnected: the file is read, nothing is sent, and the user is told.
    emit window->signal_Msg(xMsg::Session_Close, QVariant());
    QTRY_VERIFY(bus.count(xMsg::Session_Disconnected) > 0);
    QVERIFY(bus.settle());
    // Moved away from 4, so that a replay of the file would be noticed.
    xZarnDevice_T573::editSettings([](auto& s) { s.m_LanternStatusPort = 0; });
    const int after = bus.size();
    // The chooser still holds the file name from before, so the very same import is tried without
    // a connection.
    window->handleMsg(xMsg::MenuAction, xMsg::MenuAction_ImportSetting);
    QVERIFY(bus.settle());
    QCOMPARE(bus.count(xMsg::Session_DataReceive, after), 0);
    QCOMPARE(xZarnDevice_T573::settings().m_LanternStatusPort, 0);
    QCOMPARE(m_Seam.m_Notices, QStringList{"Not connected: no settings were imported"});
    // Locals die in reverse order, which would end the simulator and the recorder before the
    // window. The window is ended here while both still exist.
    window.reset();
}

void tst_MenuActions::importShowsHowFarAndCancels_data()
{
    QTest::addColumn<bool>("menu"); // the menu's import, else the Diagnostics page's (the agent's)
    QTest::newRow("menu") << true;
    QTest::newRow("diagnostics-page-through-the-agent") << false;
}

// A long settings import shows how far it is in the window's progress
// dialog (and the status bar's bar) with a Cancel button; Cancel ends it:
// no line follows, the dialog closes without its button, and one notice
// says after how many lines it stopped.
void tst_MenuActions::importShowsHowFarAndCancels()
{
    QFETCH(bool, menu);
    QByteArray file;
    for (int i = 1; i <= 5000; ++i)
        file += "$PZRN,R,USER,183,2201," + QByteArray::number(i % 7) + ",\n";
    const QString name = QStringLiteral("long-import.txt");
    QVERIFY(writeFile(name, file));

    tStubPages stubs;
    auto window = build(C::AppType_Configuration);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    window->show();
    tBus bus(*window);
    C::setSessionConnected(true);
    const int from = bus.size();
    // The menu asks the chooser for the name. The page's way carries the name in the message and
    // asks nobody.
    if (menu) {
        m_Chooser.m_Answer = name;
        window->handleMsg(xMsg::MenuAction, xMsg::MenuAction_ImportSetting);
    } else {
        emit window->signal_Msg(xMsg::ImportSetting, name);
    }
    QProgressDialog* dialog = window->progressDialog();
    QTRY_VERIFY(dialog->isVisible());
    // A state, not a time: a loaded machine takes seconds for the first lines.
    QTRY_VERIFY_WITH_TIMEOUT(bus.count(xMsg::Session_DataReceive, from) >= 300, 30000);
    // Only the beginning and the end of the label are fixed. The count in between depends on how
    // fast the machine is.
    QVERIFY2(dialog->labelText().startsWith(QStringLiteral("Importing settings: ")), qPrintable(dialog->labelText()));
    QVERIFY(dialog->labelText().endsWith(QStringLiteral(" line(s))")));
    // The status bar's bar: percent of the file.
    const QList<int> bar = bus.payloads(xMsg::Update_ProgressBar, from).constLast().value<QList<int>>();
    // The payload is minimum, maximum and value. All lines have the same length, so after 300 of
    // 5000 the value would be about 6.
    QCOMPARE(bar.mid(0, 2), (QList<int>{0, 100}));
    // Strictly between the ends, since the import has begun and is not finished.
    QVERIFY(bar.at(2) > 0 && bar.at(2) < 100);
    // The dialog holds a push button only while an import can be cancelled, so finding one is
    // itself part of the check.
    auto* cancel = dialog->findChild<QPushButton*>();
    QVERIFY(cancel && cancel->isVisible());
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    cancel->click();
    // Both importers are asked in both rows: the one that ran must stop within the click, and the
    // other must not have been started.
    QVERIFY(!window->settingsImport()->isRunning());
    QVERIFY(!window->agent()->isImportRunning());
    // Lines handed over before the click may still be on the bus, and the count below must include
    // them.
    QVERIFY(bus.settle());
    const int lines = bus.count(xMsg::Session_DataReceive, from);
    // Proof that the import was really cut short and did not just finish before the click.
    QVERIFY(lines < 5000);
    // The number told to the user must be the number of lines that went over the bus.
    QTRY_COMPARE(m_Seam.m_Notices, QStringList{QStringLiteral("Settings import cancelled after %1 line(s)").arg(lines)});
    QTRY_VERIFY(dialog->isHidden());
    // The same dialog also shows the agent's own queries, so a Cancel button must not be left
    // behind in it.
    QVERIFY(!dialog->findChild<QPushButton*>());
    QTest::qWait(50); // past the import's next step, were it still going: nothing on the bus follows it
    QVERIFY(bus.settle());
    // No more lines than were counted at the cancel, so no step was still pending.
    QCOMPARE(bus.count(xMsg::Session_DataReceive, from), lines);
    C::setSessionConnected(false);
}

void tst_MenuActions::secondImportRefused_data()
{
    QTest::addColumn<bool>("firstMenu"); // the running import: the menu's, else the Diagnostics page's
    QTest::addColumn<bool>("secondMenu");
    QTest::newRow("menu-while-the-menus-runs") << true << true;
    QTest::newRow("page-while-the-menus-runs") << true << false;
    QTest::newRow("menu-while-the-pages-runs") << false << true;
}

// An import asked for while another runs is refused, saying so; the
// running one goes on (until the user cancels it here), and nothing of the
// second file reaches the road.
void tst_MenuActions::secondImportRefused()
{
    QFETCH(bool, firstMenu);
    QFETCH(bool, secondMenu);
    QByteArray file;
    // The same long file as in the cancel test, so that the first import is still busy when the
    // second is asked for.
    for (int i = 1; i <= 5000; ++i)
        file += "$PZRN,R,USER,183,2201," + QByteArray::number(i % 7) + ",\n";
    const QString first = QStringLiteral("running-import.txt");
    const QString second = QStringLiteral("second-import.txt");
    QVERIFY(writeFile(first, file));
    // The value 9 does not occur in the first file, which has only 0 to 6. A 9 on the bus could
    // come from this file alone.
    QVERIFY(writeFile(second, "$PZRN,R,USER,183,2201,9,\n"));

    tStubPages stubs;
    auto window = build(C::AppType_Configuration);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    window->show();
    tBus bus(*window);
    C::setSessionConnected(true);
    // A failed QVERIFY returns from the function at once. The guard resets the flag on that way
    // out too, and so protects the tests that follow.
    const auto cleanup = qScopeGuard([] { C::setSessionConnected(false); });
    const int from = bus.size();
    // Starts an import either through the menu and the chooser or through the page's message, so
    // that both requests of a row share the code.
    const auto import = [&](bool menu, const QString& name) {
        if (menu) {
            m_Chooser.m_Answer = name;
            window->handleMsg(xMsg::MenuAction, xMsg::MenuAction_ImportSetting);
        } else {
            emit window->signal_Msg(xMsg::ImportSetting, name);
        }
    };
    // Looks only at the importer that was started first, since that is the one that must survive
    // the second request.
    const auto running = [&] {
        return firstMenu ? window->settingsImport()->isRunning() : window->agent()->isImportRunning();
    };
    import(firstMenu, first);
    // The page's request may start only after its message has gone round the bus, so this polls.
    QTRY_VERIFY(running());
    import(secondMenu, second);
    QTRY_COMPARE(m_Seam.m_Notices, QStringList{qImportReplay::busyText()});
    // The refusal must not have stopped or replaced the running import.
    QVERIFY(running());
    // The user cancels it in its progress dialog, once that shows.
    QTRY_VERIFY(window->progressDialog()->isVisible() && window->progressDialog()->findChild<QPushButton*>());
    // Checked once more right before the click, since cancelling an import that had already ended
    // would prove nothing.
    QVERIFY(running());
    window->progressDialog()->findChild<QPushButton*>()->click();
    QVERIFY(!running());
    QVERIFY(bus.settle());
    const int lines = bus.count(xMsg::Session_DataReceive, from);
    // Exactly these two, in this order: the refusal, then the cancel with its line count. A start
    // or end notice for the second file would show up here.
    QTRY_COMPARE(m_Seam.m_Notices, (QStringList{qImportReplay::busyText(),
                                                QStringLiteral("Settings import cancelled after %1 line(s)").arg(lines)}));
    // The file has a bare LF, but the bus carries lines with CR LF, so the search uses that form.
    QVERIFY(!bus.bytes(xMsg::Session_DataReceive, from).contains("$PZRN,R,USER,183,2201,9,\r\n"));
}

// --- export -----------------------------------------------------------------------

void tst_MenuActions::exportOrder_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<int>("product");
    QTest::addColumn<bool>("exported");
    QTest::addColumn<bool>("settings");
    QTest::addColumn<bool>("realStationPage");

    const int configuration = C::AppType_Configuration;
    QTest::newRow("aton-station") << configuration << int(xZarnDeviceInfo::Product_T57X) << true << true << false;
    QTest::newRow("class-b-r310") << configuration << int(xZarnDeviceInfo::Product_R310) << true << false << false;
    QTest::newRow("class-b-k740") << configuration << int(xZarnDeviceInfo::Product_K740) << true << false << false;
    QTest::newRow("aton-station-basic-setting-page")
        << configuration << int(xZarnDeviceInfo::Product_T57X) << true << true << true;
    QTest::newRow("class-b") << configuration << int(xZarnDeviceInfo::Product_K765) << true << false << false;
    QTest::newRow("velko") << configuration << int(xZarnDeviceInfo::Product_Velko) << true << false << false;
    // Without a known product there is no settings page to ask, yet the export still runs and
    // holds the VER sentences.
    QTest::newRow("nothing-identified") << configuration << 0 << true << false << false;
    // No Diagnostics page means nowhere to write the export, so the journal must stay empty
    // although a product is known.
    QTest::newRow("no-diagnostics-page") << int(C::AppType_FirmwareUpgrade) << int(xZarnDeviceInfo::Product_T57X)
                                         << false << false << false;
}

void tst_MenuActions::exportOrder()
{
    QFETCH(int, appType);
    QFETCH(int, product);
    QFETCH(bool, exported);
    QFETCH(bool, settings);
    QFETCH(bool, realStationPage);

    // Declared first so that it outlives the window, whose pages write into it through a pointer.
    QStringList journal;
    tStubPages stubs;
    // These overrides come after the general stubs, so the four pages that take part in an export
    // get the journalling versions.
    P::Override diagnostics(P::Page_Diagnostics, [&](QWidget* p) { return new tDiagnostics(&journal, p); });
    P::Override stations(P::Page_BasicSetting, [&](QWidget* p) -> QWidget* {
        if (realStationPage)
            return P::row(P::Page_BasicSetting)->creator(p);
        return new tStations(&journal, p);
    });
    P::Override device(P::Page_AdvancedSetting, [](QWidget* p) { return new tDeviceSettings(p); });
    P::Override classB(P::Page_Configuration, [](QWidget* p) { return new tClassBSettings(p); });
    // Only now, when all overrides are in place, is the window built and its pages with it.
    auto window = build(appType);
    xData_NmeaCommon::updateByVER({"$AIVER", "1", "1", "AI", "ZRN", "ZRN000123", "SN7", "T573", "3.1", "1", "0"});
    // The VER fields name a T573 in every row. Setting the product afterwards makes the row's
    // choice the one that counts.
    xZarnDeviceInfo::setProductType(product);

    window->handleMsg(xMsg::MenuAction, xMsg::MenuAction_ExportSetting);

    QStringList expected;
    if (exported) {
        // The expected order is built up step by step: clear, VER, stations, Advanced Setting,
        // class B, and the saving at the end.
        expected << "clear";
        // Taken from the same function that the program offers, so this test checks place and
        // order, not the wording of VER.
        for (const std::string& s : xData_NmeaCommon::get_VER('R'))
            expected << QString::fromStdString(s).trimmed();
        if (settings && realStationPage) {
            // The device reported no station's settings: only the AID lines go.
            for (const std::string& s : qwAtoNBasic::getSettingCmds('R'))
                if (s.rfind("$AIAID,", 0) == 0)
                    expected << QString::fromStdString(s).trimmed();
        } else if (settings) {
            expected << "$AIAID,station,R" << "$AICBR,schedule,R";
        }
        // The Advanced Setting page's sentences: an AtoN station's and a VELKO's.
        if (settings || product == xZarnDeviceInfo::Product_Velko)
            expected << "$PZRN,R,USER,183,29,0,";
        const bool classBProduct = product == xZarnDeviceInfo::Product_K765 || product == xZarnDeviceInfo::Product_R310
                                   || product == xZarnDeviceInfo::Product_K740;
        if (classBProduct)
            expected << "$AISSD,class-b" << "$PZRN,R,USER,183,51,1,";
        // Last, because the page can only save what has been appended to it before.
        expected << "export Setting";
    }
    // Joined into one text, so that a failure prints the sequence and not just the first differing
    // index.
    QCOMPARE(journal.join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
    // Index 0 is "clear", so VER has to be the first sentence. The journal is empty only in the
    // row without a Diagnostics page.
    QVERIFY(journal.isEmpty() || journal[1].startsWith(QLatin1String("$AIVER,")));
}

// The export of the running program: the window asks the real Diagnostics,
// Basic Setting and Advanced Setting pages, and the file holds the export
// header, then VER, the stations' and the T57X page's report sentences, one
// per line.
void tst_MenuActions::exportThroughTheRealPages()
{
    QStringList boxes;
    // Stops the closing message box from waiting for a click and keeps its text. The lambda refers
    // to a local list, so it is removed again right after the export.
    xqMessageBox::setAnswerer([&](xqMessageBox& box) {
        boxes << box.text();
        return int(QMessageBox::Ok);
    });
    // No stub pages here: the window makes the real ones, and the file they write is what gets
    // checked.
    auto window = build(C::AppType_Configuration);
    xData_NmeaCommon::updateByVER({"$AIVER", "1", "1", "AI", "ZRN", "ZRN000123", "SN7", "T573", "3.1", "1", "0"});
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_T57X);
    // The device's alarm text, as its reply came: message 12 only, in two
    // sentences, channel and destination empty. Rebuilt, it would be
    // message 12 and 14 with those fields filled in.
    const QByteArrayList alarmReply = {"!AIMEB,2,1,7,,992501234,12,2,2,,0,R,@@@H8DLL,0",
                                       "!AIMEB,2,2,7,,992501234,12,2,2,,0,R,?,2"};
    for (const QByteArray& line : alarmReply) {
        // Splitting at commas keeps empty fields, so "7,,992501234" gives three fields and the
        // later ones stay in their positions.
        std::vector<std::string> fields;
        for (const QByteArray& f : line.split(','))
            fields.push_back(f.toStdString());
        QVERIFY(xData_AtoN::updateByNmea0183(fields));
    }
    const QString target = m_Dir.filePath(QStringLiteral("exported-setting.txt"));
    // A file left from an earlier run must not be mistaken for this export.
    QFile::remove(target);
    m_Chooser.m_Answer = target;

    window->handleMsg(xMsg::MenuAction, xMsg::MenuAction_ExportSetting);
    xqMessageBox::setAnswerer({});

    QCOMPARE(boxes, QStringList{QStringLiteral("Export complete")});
    // Sentences are added with their own line ends and nothing between them, since the file is
    // compared byte by byte.
    QByteArray expected;
    for (const std::string& s : xData_NmeaCommon::get_VER('R'))
        expected += QByteArray::fromStdString(s);
    // The device reported none of the stations' settings: the file names
    // the stations and holds no default as if the unit had reported it.
    for (const std::string& s : qwAtoNBasic::getSettingCmds('R'))
        if (s.rfind("$AIAID,", 0) == 0)
            expected += QByteArray::fromStdString(s);
    QVERIFY(!expected.contains("$AIACF,"));
    // Then the T57X page of Advanced Setting: its report form (no destination
    // line, as the device reported none).
    auto* advanced = dynamic_cast<xDeviceSettingSource*>(window->page(xPageRegistry::Page_AdvancedSetting));
    // The cast fails if the page there does not offer settings, and the lines below depend on it.
    QVERIFY(advanced);
    const std::vector<std::string> advancedLines = advanced->getSettingCmds();
    QVERIFY(!advancedLines.empty());
    // Guards against the page handing out the stations' lines a second time in place of its own.
    QVERIFY(!QByteArray::fromStdString(advancedLines.front()).startsWith("$AIAID,"));
    for (const std::string& s : advancedLines)
        expected += QByteArray::fromStdString(s);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY2(bytes.startsWith("\r\nExport record "), bytes.constData());
    // The header ends at the first empty line. Its four bytes, CR LF CR LF, are skipped and the
    // rest must match exactly. The header itself is not compared.
    QCOMPARE(bytes.mid(bytes.indexOf("\r\n\r\n") + 4), expected);
    // Both sides come from the program's own functions, so these two checks make sure that they
    // are not simply both empty.
    QVERIFY(expected.startsWith("$AIVER,"));
    QVERIFY(expected.contains("$AIAID,"));
    // The alarm text as the device sent it, and nothing else of it.
    QByteArray reply;
    // Each stored sentence gets its checksum and line end, and both have to stand in the file one
    // right after the other.
    for (const QByteArray& line : alarmReply)
        reply += QByteArray::fromStdString(xNmea0183_ex::appendChecksum(line.toStdString(), true));
    QVERIFY2(bytes.contains(reply), bytes.constData());
    // Two in, two out: a further MEB sentence built from defaults would raise the count.
    QCOMPARE(bytes.count("MEB,"), alarmReply.size());
    // The alarm reply is held statically and would otherwise be part of later exports, so it is
    // taken out again.
    xData_AtoN::restoreMebData(12, 2, std::nullopt);
}

// A Class B transponder's export through the real pages: VER, then its
// settings page's report form (own ship first, the K765 parameters), no key.
void tst_MenuActions::exportOfAClassBThroughTheRealPages()
{
    QStringList boxes;
    xqMessageBox::setAnswerer([&](xqMessageBox& box) {
        boxes << box.text();
        return int(QMessageBox::Ok);
    });
    auto window = build(C::AppType_AisClassB);
    xData_NmeaCommon::updateByVER({"$AIVER", "1", "1", "AI", "ZRN", "ZRN000765", "SN7", "K765", "3.1", "1", "0"});
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_K765);
    // What the device reported: the export carries it.
    QVERIFY(xData_AisClassB::updateBySSD({"$AISSD", "CALL", "NAME", "1", "2", "3", "4", "0", "AI"}));
    // Built field by field as a report for function 183, parameter 29, value 1, which is the
    // sentence looked for in the export below.
    xPZRNPar reply;
    reply.setSSF('R');
    reply.setFormatter("USER");
    reply.setFunctionId(183);
    reply.setSubId(29);
    reply.setValue(1);
    QVERIFY(xZarnDevice_K765::updatePzrnPar(reply));
    const QString target = m_Dir.filePath(QStringLiteral("exported-class-b.txt"));
    QFile::remove(target);
    m_Chooser.m_Answer = target;

    window->handleMsg(xMsg::MenuAction, xMsg::MenuAction_ExportSetting);
    xqMessageBox::setAnswerer({});

    QCOMPARE(boxes, QStringList{QStringLiteral("Export complete")});
    auto* classB = dynamic_cast<xDeviceSettingSource*>(window->page(xPageRegistry::Page_Configuration));
    QVERIFY(classB);
    QByteArray expected;
    for (const std::string& s : xData_NmeaCommon::get_VER('R'))
        expected += QByteArray::fromStdString(s);
    for (const std::string& s : classB->getSettingCmds())
        expected += QByteArray::fromStdString(s);
    // The leading line feed means that the sentence starts a line and is not the first one, which
    // belongs to VER.
    QVERIFY(expected.contains("\n$AISSD,"));
    QVERIFY(expected.contains("\n$PZRN,R,USER,183,29,"));
    QVERIFY(!expected.contains("CEK"));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Everything after the header must be VER and the page's lines, so any additional sentence
    // fails as well.
    QCOMPARE(bytes.mid(bytes.indexOf("\r\n\r\n") + 4), expected);
}

// A VELKO's export through the real pages: VER, then its settings as the
// device reported them, the interval under the function it reports it by,
// each value field as it came: an import into another VELKO reads them.
void tst_MenuActions::exportOfAVelkoThroughTheRealPages()
{
    QStringList boxes;
    xqMessageBox::setAnswerer([&](xqMessageBox& box) {
        boxes << box.text();
        return int(QMessageBox::Ok);
    });
    auto window = build(C::AppType_Configuration);
    xData_NmeaCommon::updateByVER({"$AIVER", "1", "1", "AT", "ZRN", "ZRN000123", "SN7", "VELKO-AIS-ATON", "1.4.0", "A", "ATN"});
    xZarnDeviceInfo::setProductType(xZarnDeviceInfo::Product_Velko);
    // Feeds one reported parameter in the way a reply would: the number for the program and the
    // field's text as it came.
    const auto report = [](int function, int sub, const char* field) {
        xPZRNPar reply;
        reply.setSSF('R');
        reply.setFormatter("ATN");
        reply.setFunctionId(function);
        reply.setSubId(sub);
        reply.setValue(QByteArray(field).toLongLong());
        // The text is kept next to the number because "04" and "4" are the same number. The export
        // has to give back the 04.
        reply.setReportedValue(field);
        xZarnVelko::updatePzrnPar(reply);
    };
    report(24, 2, "3");
    report(24, 3, "04");
    report(25, 51, "7");
    const QString target = m_Dir.filePath(QStringLiteral("exported-velko.txt"));
    QFile::remove(target);
    m_Chooser.m_Answer = target;

    window->handleMsg(xMsg::MenuAction, xMsg::MenuAction_ExportSetting);
    xqMessageBox::setAnswerer({});

    QCOMPARE(boxes, QStringList{QStringLiteral("Export complete")});
    QByteArray expected;
    for (const std::string& s : xData_NmeaCommon::get_VER('R'))
        expected += QByteArray::fromStdString(s);
    // Written out by hand and not asked from a page, so the test does not depend on the code it
    // checks. Only the checksum and the line end are added by the program.
    for (const char* body : {"$PZRN,R,ATN,24,2,3,", "$PZRN,R,ATN,24,3,04,", "$PZRN,R,ATN,25,51,7,"})
        expected += QByteArray::fromStdString(xNmea0183_ex::appendChecksum(body, true));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.mid(bytes.indexOf("\r\n\r\n") + 4), expected);
}

// --- language ------------------------------------------------------------------------

void tst_MenuActions::language()
{
    const QString zh = QStringLiteral("translate_zh_TW.qm");
    const QString en = QStringLiteral("translate_en_US.qm");
    // The names are relative to the temporary folder. Both files must be absent at first, and
    // QFile::copy() further down refuses to overwrite an existing one.
    QFile::remove(zh);
    QFile::remove(en);

    tStubPages stubs;
    auto window = build(C::AppType_Configuration);
    tBus bus(*window);
    qwMenuBar* menus = window->theMenuBar();
    // Held once for the whole test: a language change must give this same action a new text and
    // not replace it.
    QAction* import = menus->actions().at(0);
    // Reads the tab afresh at each call and finds it by page, so it does not depend on where the
    // tab stands.
    const auto homeTab = [&] { return tTabs(*window)->tabText(window->pageIndex(P::Page_HomePage)); };
    QCOMPARE(menus->menu(qwMenuBar::xMenuId_File)->title(), QStringLiteral("File "));

    // No file: nothing broadcast, nothing changes.
    {
        // The block limits the capture to this one attempt and to lines of this category, so later
        // language changes are not collected.
        xLogCapture log(QtDebugMsg, QStringLiteral("QM_FILE"));
        window->handleMsg(xMsg::MenuAction, xMsg::MenuAction_Chinese);
        QCOMPARE(log.lines(), (QStringList{"QM_FILE name = translate_zh_TW", "QM_FILE not found"}));
    }
    QVERIFY(bus.settle());
    // The updates are counted from the start of the recording throughout, so the expected totals
    // run 0, 1, 1, 2.
    QCOMPARE(bus.count(xMsg::Update_Language), 0);
    QCOMPARE(import->text(), QStringLiteral("Import"));

    QVERIFY(QFile::copy(QDir(QStringLiteral(ZARN_QM_DIR)).filePath(zh), zh));
    window->handleMsg(xMsg::MenuAction, xMsg::MenuAction_Chinese);
    QVERIFY(bus.settle());
    // One broadcast is what makes the menus, the tabs and the other texts take the new language,
    // so it must come exactly once.
    QCOMPARE(bus.count(xMsg::Update_Language), 1);
    QCOMPARE(menus->menu(qwMenuBar::xMenuId_File)->title(), QString::fromUtf8("檔案 "));
    QCOMPARE(menus->menu(qwMenuBar::xMenuId_Help)->title(), QString::fromUtf8("說明 "));
    QCOMPARE(import->text(), QString::fromUtf8("匯入"));
    QCOMPARE(menus->actions().at(10)->text(), QString::fromUtf8("中文 (繁體中文)"));
    // The tooltip of this action stays in English even though its text is translated.
    QCOMPARE(import->toolTip(), QStringLiteral("Import setting"));
    QCOMPARE(menus->getMenuButton()->toolTip(), QString::fromUtf8("選單"));
    QCOMPARE(homeTab(), QString::fromUtf8("首頁"));
    // Texts of several pieces, each with its line end, come through whole.
    QCOMPARE(xqLanguist::text(xqLanguist::Lang_DscMonitoringNote),
             QString::fromUtf8("此選項決定裝置是否能以\r\n其 DSC 接收機接收岸台訊息。"));

    // English without its file: the Chinese texts stay.
    window->handleMsg(xMsg::MenuAction, xMsg::MenuAction_English);
    QVERIFY(bus.settle());
    // Still the one from the Chinese file: a language whose file is not found must not announce a
    // change.
    QCOMPARE(bus.count(xMsg::Update_Language), 1);
    QCOMPARE(import->text(), QString::fromUtf8("匯入"));

    QVERIFY(QFile::copy(QDir(QStringLiteral(ZARN_QM_DIR)).filePath(en), en));
    window->handleMsg(xMsg::MenuAction, xMsg::MenuAction_English);
    QVERIFY(bus.settle());
    // English goes through its own file as well, so changing back counts as a second update.
    QCOMPARE(bus.count(xMsg::Update_Language), 2);
    QCOMPARE(import->text(), QStringLiteral("Import"));
    QCOMPARE(homeTab(), QStringLiteral("Home Page"));
    QCOMPARE(xqLanguist::text(xqLanguist::Lang_DscMonitoringNote),
             QStringLiteral("The option decides whether device will be able to\r\n"
                            "receive shore station messages with its DSC receiver."));
}

// Provides main() with the QApplication that widgets need. The moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_MenuActions)
#include "tst_MenuActions.moc"
