// The engineering tool panel, its tool table and the App Agent's debug switch.

#include "app/MainWindow.h"
#include "app/qwAppAgent.h"
#include "app/qwCommand.h"
#include "app/xToolRegistry.h"
#include "core/myMessageOutput.h"
#include "core/xMsg.h"
#include "pages/traffic/qwShipList.h"
#include "tools/consoles/qwCmd_Commands.h"
#include "tools/consoles/qwCmd_PZRN.h"
#include "tools/consoles/qwCmd_TestCmd.h"
#include "tools/consoles/qwCmd_TestBench.h"
#include "tools/consoles/qwPZRN.h"
#include "tools/engineering/qwGnssSimulator.h"
#include "tools/logs/qLogReplay.h"
#include "tools/logs/qwPlayLog.h"
#include "app/qwStatusBar.h"
#include "app/xAppLoop.h"
#include "widgets/base/xqLabel.h"
#include "widgets/base/xqSpinBox.h"
#include "support/xWholeRoad.h"
#include "widgets/base/xqLineEdit.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/views/xqPlainTextEdit.h"
#include "tWindowKit.h"
#include "widgets/base/xqCheckBox.h"
#include "widgets/views/xqMyTabBar.h"
#include "widgets/views/xqSplitter.h"
#include "widgets/views/xqTabWidget.h"

#include <QCloseEvent>
#include <QProgressDialog>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSplitterHandle>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

namespace {
using C = xZarnAppConfig;
using T = xToolRegistry;

// A tool page that records the bus messages it receives and whether it was
// told it is selected.
class tTool : public xqWidget
{
public:
    tTool(int number, QWidget* parent) : xqWidget(parent), m_Number(number)
    {
        connect(this, &xqWidget::signalMsgToChild, this, [this](int msg, const QVariant& var) { m_Received << qMakePair(msg, var); });
        connect(this, &xqWidget::signal_TabSelectedChange, this, [this](bool on) { m_Selected << on; });
    }
    int m_Number;
    QList<QPair<int, QVariant>> m_Received;
    QList<bool> m_Selected;
};

// Stub tools under the given rows while it lives.
class tTools
{
public:
    explicit tTools(std::initializer_list<int> numbers)
    {
        for (int n : numbers)
            m_Overrides.push_back(std::make_unique<T::Override>(n, [this, n](QWidget* parent) -> xqWidget* {
                auto* tool = new tTool(n, parent);
                m_Made << tool;
                return tool;
            }));
    }
    QList<tTool*> m_Made;

private:
    std::vector<std::unique_ptr<T::Override>> m_Overrides;
};

QStringList tabTitles(const qwCommand& panel)
{
    QStringList out;
    const QTabBar* tabs = panel.tabWidget()->tabBar()->findChild<QTabBar*>();
    for (int i = 0; i < tabs->count(); ++i)
        out << tabs->tabText(i);
    return out;
}

// The panel's Test Cmd page: no Q_OBJECT of its own, found by its C++ type.
qwCmd_TestCmd* testCmdPage(const MainWindow& window)
{
    qwCmd_TestCmd* page = nullptr;
    for (int i = 0; i < window.commandPanel()->tabWidget()->count() && !page; ++i)
        page = dynamic_cast<qwCmd_TestCmd*>(window.commandPanel()->tabWidget()->widget(i));
    return page;
}

// The child process of the debug-switch test: logs around each switch.
int runDebugChild()
{
    qInstallMessageHandler(myMessageOutput);
    myMessageOutput_init(); // the output is on, as at start-up
    qDebug("line-before-page");
    qwAppAgent page;
    const bool startsUnchecked = !page.debugBox()->isChecked();
    qDebug("line-page-built");
    page.debugBox()->setChecked(true);
    qDebug("line-switched-on");
    page.debugBox()->setChecked(false);
    qDebug("line-switched-off");
    qWarning("warning-while-off");
    page.debugBox()->setChecked(true);
    qDebug("line-on-again");
    return startsUnchecked ? 0 : 3;
}
} // namespace

class tst_qwCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void rowsWithoutCreatorMakeNoTab();
    void foldedEastWithOnlyTabZeroSelected();
    void relaysBothWays();
    void closeHides();
    void styleSheetRecoloursOnlyOnItsMessage();
    void windowOfTheEngineeringType_data();
    void windowOfTheEngineeringType();
    void consoleToolsEndToEnd();
    void foldedPanelSendsNothing_data();
    void foldedPanelSendsNothing();
    void startButtonsInSightAtOpening_data();
    void startButtonsInSightAtOpening();
    void debugSwitch();

private:
    QTemporaryDir m_Dir;
};

void tst_qwCommand::initTestCase()
{
    QVERIFY(m_Dir.isValid());
    QVERIFY(QDir::setCurrent(m_Dir.path()));
    MainWindow::setSelectionPauseMs(0);
}

void tst_qwCommand::cleanup()
{
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_None);
}

void tst_qwCommand::rowsWithoutCreatorMakeNoTab()
{
    {
        // A tab for each row that has a tool, in row order.
        QStringList built;
        for (const T::Row& row : T::rows())
            if (row.creator)
                built << QLatin1String(row.title);
        qwCommand panel;
        QCOMPARE(tabTitles(panel), built);
        QVERIFY(qobject_cast<qwShipList*>(panel.tabWidget()->widget(0)));
        QVERIFY(qobject_cast<qwAppAgent*>(panel.tabWidget()->widget(built.indexOf("App Agent"))));
        QVERIFY(qobject_cast<qwCmd_Commands*>(panel.tabWidget()->widget(built.indexOf("Commands"))));
        QVERIFY(qobject_cast<qwCmd_PZRN*>(panel.tabWidget()->widget(built.indexOf("PZRN"))));
        QVERIFY(qobject_cast<qwGnssSimulator*>(panel.tabWidget()->widget(built.indexOf("GNSS simulator"))));
        // The composers and the setup page: each under its row, named as its class.
        for (const T::Row& row : T::rows())
            if (row.number == T::Tool_ProductSetting || row.number == T::Tool_VdlTest ||
                row.number == T::Tool_AisMsgTest)
                QCOMPARE(panel.tabWidget()->widget(built.indexOf(QLatin1String(row.title)))->objectName(),
                         QLatin1String(row.className));
    }
    // Later tools take their row's place in the fixed order.
    tTools tools{T::Tool_KVQ108, T::Tool_ShipList, T::Tool_PlayLog};
    QStringList expected;
    for (const T::Row& row : T::rows())
        if (row.creator || row.number == T::Tool_KVQ108)
            expected << QLatin1String(row.title);
    QVERIFY(expected.startsWith(QStringLiteral("Ship List")) && expected.endsWith(QStringLiteral("KVQ 108")));
    qwCommand panel;
    QCOMPARE(tabTitles(panel), expected);
    for (tTool* tool : tools.m_Made)
        QCOMPARE(tool->parentWidget() != nullptr, true);
    QVERIFY(!T::creator(0));
    QVERIFY(!T::creator(T::ToolCount + 1));
}

void tst_qwCommand::foldedEastWithOnlyTabZeroSelected()
{
    tTools tools{T::Tool_ShipList, T::Tool_Commands, T::Tool_PZRN};
    qwCommand panel;
    xqMyTabBar* bar = panel.tabWidget()->tabBar();
    QCOMPARE(panel.objectName(), QStringLiteral("qwCommand"));
    QCOMPARE(panel.tabWidget()->tabPosition(), QTabWidget::East);
    QVERIFY(bar->isFolded());
    QCOMPARE(bar->foldingButton()->toolTip(), QStringLiteral("Expand"));
    QCOMPARE(panel.tabWidget()->currentIndex(), 0);
    QCOMPARE(tools.m_Made[0]->m_Selected, QList<bool>{true});
    QVERIFY(tools.m_Made[1]->m_Selected.isEmpty());
    QVERIFY(tools.m_Made[2]->m_Selected.isEmpty());

    bar->setFolding(false);
    QCOMPARE(bar->foldingButton()->toolTip(), QStringLiteral("Collapse"));
    bar->setFolding(true);
    QCOMPARE(bar->foldingButton()->toolTip(), QStringLiteral("Expand"));
}

void tst_qwCommand::relaysBothWays()
{
    tTools tools{T::Tool_ShipList, T::Tool_Commands};
    qwCommand panel;
    QSignalSpy up(&panel, &xqWidget::signalMsgToParent);

    // From the bus to every tool, the hidden one too.
    panel.slotMsgFromParent(xMsg::Update_AppTitle, QStringLiteral("title"));
    for (tTool* tool : tools.m_Made)
        QTRY_COMPARE(tool->m_Received, (QList<QPair<int, QVariant>>{{int(xMsg::Update_AppTitle), QStringLiteral("title")}}));
    QVERIFY(tools.m_Made[1]->isHidden());

    // From a tool to the bus, unchanged.
    tools.m_Made[1]->emitMsgToParent(xMsg::Send_NMEA0183_Data, QStringLiteral("$AIAIQ,VER"));
    QTRY_COMPARE(up.count(), 1);
    QCOMPARE(up.at(0).at(0).toInt(), int(xMsg::Send_NMEA0183_Data));
    QCOMPARE(up.at(0).at(1).toString(), QStringLiteral("$AIAIQ,VER"));
    QTest::qWait(20); // a while for a second copy, which may come on any road: none is ordered behind all
    QCOMPARE(up.count(), 1);
}

void tst_qwCommand::closeHides()
{
    tTools tools{T::Tool_ShipList, T::Tool_Commands};
    qwCommand panel;
    panel.show();
    panel.tabWidget()->setCurrentIndex(1);
    QPointer<tTool> second = tools.m_Made[1];
    QVERIFY(panel.close());
    QVERIFY(panel.isHidden());
    QVERIFY(second);
    panel.show();
    QCOMPARE(panel.tabWidget()->currentIndex(), 1);
    QVERIFY(second->isVisible());
}

void tst_qwCommand::styleSheetRecoloursOnlyOnItsMessage()
{
    tTools tools{T::Tool_ShipList};
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Light);
    qwCommand panel;
    panel.show();
    xqMyTabBar* bar = panel.tabWidget()->tabBar();
    const auto iconImage = [&] { return bar->foldingButton()->grab().toImage(); };
    const QImage before = iconImage();
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Dark);
    panel.handleMsg(xMsg::Update_AppTitle, QStringLiteral("x"));
    QCOMPARE(iconImage(), before);
    panel.handleMsg(xMsg::Update_StyleSheet, QVariant());
    QVERIFY(iconImage() != before);
}

void tst_qwCommand::windowOfTheEngineeringType_data()
{
    QTest::addColumn<int>("appType");
    QTest::addColumn<bool>("panel");
    QTest::newRow("engineering") << int(C::AppType_ZarnDataLogger) << true;
    QTest::newRow("configuration") << int(C::AppType_Configuration) << false;
}

void tst_qwCommand::windowOfTheEngineeringType()
{
    QFETCH(int, appType);
    QFETCH(bool, panel);

    tStubPages stubs;
    tTools tools{T::Tool_ShipList};
    tConfigure(appType, C::Brand_Zarn);
    MainWindow window(Qt::Window, nullptr);
    window.show();
    QCOMPARE(window.commandPanel() != nullptr, panel);
    if (!panel)
        return;
    qwCommand* command = window.commandPanel();
    QCOMPARE(window.splitter()->count(), 2);
    QCOMPARE(window.splitter()->widget(1), static_cast<QWidget*>(command));
    QVERIFY(window.splitter()->isCollapsible(1));
    QVERIFY(command->isVisible());
    // Each of its widgets takes the window's colours and fonts, as the panel
    // styled alone with the window's sheet shows them.
    qwCommand alone;
    alone.setStyleSheet(MainWindow::genTheStyleSheet());
    alone.show();
    QVERIFY(QTest::qWaitForWindowExposed(&alone));
    const auto shown = [](const qwCommand& p) {
        xqMyTabBar* bar = p.tabWidget()->tabBar();
        return QList<const QWidget*>{&p, p.tabWidget(), bar, bar->foldingButton(), p.tabWidget()->currentWidget()};
    };
    const QList<const QWidget*> inWindow = shown(*command);
    const QList<const QWidget*> styled = shown(alone);
    for (int i = 0; i < inWindow.size(); ++i) {
        const QWidget* a = inWindow[i];
        const QWidget* b = styled[i];
        const QByteArray what = a->metaObject()->className();
        QVERIFY2(a->isVisible(), what.constData());
        QVERIFY2(a->font() == b->font(), qPrintable(what + ' ' + a->font().toString() + " / " + b->font().toString()));
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text,
                                         QPalette::Button, QPalette::ButtonText, QPalette::Highlight})
            QVERIFY2(a->palette().color(role) == b->palette().color(role), what.constData());
    }
    // On the bus: what the window broadcasts reaches the tool page.
    emit window.signal_Msg(xMsg::Update_AppTitle, QStringLiteral("engineering"));
    QTRY_VERIFY(tools.m_Made[0]->m_Received.contains(qMakePair(int(xMsg::Update_AppTitle), QVariant(QStringLiteral("engineering")))));
}

void tst_qwCommand::startButtonsInSightAtOpening_data()
{
    QTest::addColumn<int>("fontSize");
    QTest::newRow("font-9") << 9;
    QTest::newRow("font-10") << 10;
    QTest::newRow("font-11") << 11;
    QTest::newRow("font-12") << 12;
}

// The window opened as the program opens it, at 96 DPI: the buttons that
// start and stop what a tool sends are in sight in the panel as it opens,
// without scrolling it sideways.
void tst_qwCommand::startButtonsInSightAtOpening()
{
    QFETCH(int, fontSize);
    tSeam seam;
    tConfigure(C::AppType_ZarnDataLogger, C::Brand_Default);
    C::setFontSize(fontSize);
    xqStyleSheet::setTheFontSize(fontSize);
    const QFont font = QApplication::font();
    QApplication::setFont(xAppLoop::applicationFont());
    const auto restore = qScopeGuard([&] {
        QApplication::setFont(font);
        C::restoreStartValues();
        xqStyleSheet::setTheFontSize(C::getFontSize());
    });
    auto window = std::make_unique<MainWindow>(Qt::Window, nullptr);
    window->setMsgBoxSeam(&seam);
    xAppLoop::runOne(window.get());
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->logicalDpiX(), 96);

    auto* playLog = tPanelTool<qwPlayLog>(*window, QStringLiteral("Play Log"));
    auto* testCmd = testCmdPage(*window);
    auto* gnss = tPanelTool<qwGnssSimulator>(*window, QStringLiteral("GNSS simulator"));
    QVERIFY(playLog && testCmd && gnss);
    const std::pair<QWidget*, QList<QAbstractButton*>> tools[] = {
        {playLog, {playLog->playButton(), playLog->stopButton()}},
        {testCmd, {testCmd->sendButton(), testCmd->stopButton()}},
        {gnss, {gnss->gnssOnButton()}},
    };
    QStringList hidden;
    xqTabWidget* panel = window->commandPanel()->tabWidget();
    for (const auto& [tool, buttons] : tools) {
        panel->setCurrentWidget(tool);
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents(); // the page's layout settles
        for (QAbstractButton* b : buttons) {
            // Sideways, inside every widget it sits in: the page scrolls up
            // and down as any tall page does.
            const QRect at(b->mapTo(window.get(), QPoint(0, 0)), b->size());
            bool inSight = b->isVisible();
            for (QWidget* up = b->parentWidget(); up && inSight; up = up->parentWidget()) {
                const QRect around(up->mapTo(window.get(), QPoint(0, 0)), up->size());
                inSight = at.left() >= around.left() && at.right() <= around.right();
            }
            if (!inSight)
                hidden << QStringLiteral("%1 '%2' at %3 in a %4 px wide panel")
                              .arg(tool->windowTitle(), b->text())
                              .arg(b->mapTo(tool, QPoint(0, 0)).x())
                              .arg(panel->width());
        }
    }
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QLatin1Char('\n'))));
}

void tst_qwCommand::debugSwitch()
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TST_QWCOMMAND_DEBUG_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), 0);
    QStringList seen;
    for (const QByteArray& l : child.readAllStandardError().split('\n')) {
        for (const char* word : {"line-", "warning-", "qwAppAgent"})
            if (l.contains(word))
                seen << QString::fromLatin1(l.mid(l.indexOf(word))).trimmed();
    }
    // The box starts unchecked while the output is on; from then on it decides.
    QCOMPARE(seen, (QStringList{"line-before-page", "qwAppAgent", "line-page-built", "line-switched-on",
                                "line-on-again"}));
}

// The "PZRN" and "Commands" tools as the running program has them: taken from
// the panel of an engineering window, connected over TCP through the
// connection bar to the simulated device.
void tst_qwCommand::consoleToolsEndToEnd()
{
    tStubPages stubs;
    tSeam seam;
    auto window = tWindow(C::AppType_ZarnDataLogger, C::Brand_Zarn, &seam);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    window->show();
    QVERIFY(window->commandPanel());
    const QStringList titles = tabTitles(*window->commandPanel());
    xqTabWidget* tabs = window->commandPanel()->tabWidget();
    auto* console = qobject_cast<qwCmd_PZRN*>(tabs->widget(titles.indexOf(QStringLiteral("PZRN"))));
    auto* commands = qobject_cast<qwCmd_Commands*>(tabs->widget(titles.indexOf(QStringLiteral("Commands"))));
    QVERIFY(console);
    QVERIFY(commands);

    xSimDevice device(xSimDevice::K765);
    QVERIFY(tOpenLink(*window, device, xSimDevice::LinkTcp));
    QTRY_VERIFY_WITH_TIMEOUT(device.isHostConnected(), 15000);
    QTRY_VERIFY_WITH_TIMEOUT(window->progressDialog()->isHidden() && !window->agent()->isCommandRunning(), 30000);

    // Query: the device's replies form a group; a row's Config is stored and logged.
    console->formatterField()->setText(QStringLiteral("USER"));
    console->functionIdField()->setText(QStringLiteral("108"));
    console->queryButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(console->groupCount() == 1 ? console->group(0)->rowCount() : 0, 4, 10000);
    qwPZRN_Element* row = console->group(0)->row(3); // sub id 5
    QCOMPARE(row->getValueWidget()->text(), QStringLiteral("0x0C939AC0"));
    row->getValueWidget()->setText(QStringLiteral("211000042"));
    row->getConfigWidget()->click();
    QTRY_COMPARE_WITH_TIMEOUT(device.parameter(108, 5).value, qint64(211000042), 10000);
    QVERIFY(console->logPane()->toPlainText().startsWith(QStringLiteral("$PZRN,C,USER,108,5,211000042,*")));

    // A builder of the Commands page sends what it shows.
    device.clearReceived();
    commands->testBench()->testIdField()->setText(QStringLiteral("10005"));
    const QByteArray shown = commands->testBench()->previewLine()->text().toLatin1();
    QCOMPARE(shown, QByteArray("$PTST,10005,0,,,*2B"));
    commands->testBench()->sendButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(device.receivedStartingWith("$PTST"), QByteArrayList{shown + "\r\n"}, 10000);
    window.reset();
}

namespace {
// Drags the handle between the pages and the panel to the window's edge, as
// the user folds the panel away.
void foldPanel(MainWindow& window)
{
    QSplitter* splitter = window.splitter();
    QSplitterHandle* handle = splitter->handle(1);
    const QPoint from = handle->rect().center();
    const QPoint edge = splitter->orientation() == Qt::Horizontal ? QPoint(splitter->width() - 1, from.y())
                                                                    : QPoint(from.x(), splitter->height() - 1);
    const QPoint toGlobal = splitter->mapToGlobal(edge);
    const QPoint to = handle->mapFromGlobal(toGlobal);
    QMouseEvent press(QEvent::MouseButtonPress, from, handle->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, to, toGlobal, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, to, toGlobal, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &press);
    QCoreApplication::sendEvent(handle, &move);
    QCoreApplication::sendEvent(handle, &release);
}
} // namespace

void tst_qwCommand::foldedPanelSendsNothing_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("midBatch"); // Test Cmd: its lines still going out, or between two sendings
    QTest::addColumn<bool>("linkLost"); // the lost link's notice stands when the panel folds
    QTest::newRow("gnss-simulator") << int(T::Tool_GnssSimulator) << "GNSS simulator" << false << false;
    QTest::newRow("play-log") << int(T::Tool_PlayLog) << "Play Log" << false << false;
    QTest::newRow("play-log-after-a-lost-link") << int(T::Tool_PlayLog) << "Play Log" << false << true;
    QTest::newRow("test-cmd-mid-batch") << int(T::Tool_TestCmd) << "Test Cmd" << true << false;
    QTest::newRow("test-cmd-between-sendings") << int(T::Tool_TestCmd) << "Test Cmd" << false << false;
}

// The user drags the splitter shut over the panel while a tool sends: the
// panel is out of sight, so it counts as closed. The GNSS simulator's feeds
// go off, a replay pauses, Test Cmd's repetition ends and its batch under way
// is cancelled; the status bar names the tool that stopped sending, over a
// lost link's notice too, which comes back after it.
void tst_qwCommand::foldedPanelSendsNothing()
{
    QFETCH(int, tool);
    QFETCH(QString, title);
    QFETCH(bool, midBatch);
    QFETCH(bool, linkLost);
    tStubPages stubs;
    tStubTools tools{tool};
    tSeam seam;
    QTemporaryDir dir;
    auto window = tWindow(C::AppType_ZarnDataLogger, C::Brand_Zarn, &seam);
    window->agent()->setIntervals(xWholeRoad::FastIntervals);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    std::unique_ptr<xSimDevice> device;
    std::function<bool()> sending;
    if (tool == T::Tool_GnssSimulator) {
        auto* page = tPanelTool<qwGnssSimulator>(*window, QStringLiteral("GNSS simulator"));
        QVERIFY(page);
        device = std::make_unique<xSimDevice>(xSimDevice::K765); // the feeds switch on only on an open link
        QVERIFY(tOpenLink(*window, *device, xSimDevice::LinkTcp));
        QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected(), 15000);
        page->enableTimerBox()->setChecked(true);
        page->gnssOnButton()->click();
        page->txMsg04Button()->click();
        sending = [page] { return page->gnssOnButton()->isChecked() || page->txMsg04Button()->isChecked(); };
    } else if (tool == T::Tool_PlayLog) {
        auto* page = tPanelTool<qwPlayLog>(*window, QStringLiteral("Play Log"));
        QVERIFY(page);
        if (linkLost) {
            device = std::make_unique<xSimDevice>(xSimDevice::K765);
            QVERIFY(tOpenLink(*window, *device, xSimDevice::LinkTcp));
            QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected(), 15000);
            device->dropLink();
            QTRY_VERIFY_WITH_TIMEOUT(!C::isSessionConnected(), 15000);
            QTRY_VERIFY(!window->statusBarComponent()->keptNotice().isEmpty());
        }
        QByteArray log;
        for (int i = 0; i < 400; ++i)
            log += QByteArray("$ZZTST,") + QByteArray::number(i) + "\r\n";
        QFile file(dir.filePath(QStringLiteral("log.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(log) == log.size());
        file.close();
        page->pathField()->setText(file.fileName());
        page->linesPerTickBox()->setValue(1);
        page->replay()->setIntervals(10, 10); // the log lasts seconds, whatever the machine
        page->playButton()->click();
        sending = [page] { return page->replay()->state() == xLogReplay::State_Playing; };
    } else {
        qwCmd_TestCmd* page = testCmdPage(*window);
        QVERIFY(page);
        device = std::make_unique<xSimDevice>(xSimDevice::K765);
        QVERIFY(tOpenLink(*window, *device, xSimDevice::LinkTcp));
        QTRY_VERIFY_WITH_TIMEOUT(C::isSessionConnected(), 15000);
        QStringList lines;
        for (int i = 0; i < (midBatch ? 40 : 1); ++i)
            lines << QStringLiteral("$ZZTXT,01,01,01,L%1").arg(i);
        page->commandsEditor()->setPlainText(lines.join(QLatin1Char('\n')));
        page->autoResendBox()->setChecked(true);
        page->sendButton()->click();
        sending = [page] { return page->isSendingCommands() || page->resendTimer()->isActive(); };
        QVERIFY(page->isSendingCommands() && page->resendTimer()->isActive());
        if (!midBatch) {
            // The line has gone; the next sending is ten seconds away.
            QTRY_VERIFY_WITH_TIMEOUT(!page->isSendingCommands(), 10000);
            QVERIFY(page->resendTimer()->isActive());
        }
    }
    QVERIFY(sending());

    foldPanel(*window);
    QCOMPARE(window->splitter()->sizes().value(1), 0);
    QVERIFY(!sending());
    qwStatusBar* bar = window->statusBarComponent();
    const xqLabel* notice = bar->notice();
    QVERIFY2(notice->isVisible() && notice->toolTip().contains(title), qPrintable(notice->toolTip()));
    if (linkLost) {
        const QString kept = bar->keptNotice();
        QVERIFY(!notice->toolTip().contains(kept));
        bar->noticeTimer()->setInterval(10); // its time is up
        QTRY_COMPARE(notice->text(), kept);
        QVERIFY(notice->isVisible());
    }
    window.reset();
}

int main(int argc, char** argv)
{
    // The screen the sizes are measured on: 96 DPI, whatever the platform
    // plugin would say (offscreen says 100).
    qputenv("QT_FONT_DPI", "96");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("TST_QWCOMMAND_DEBUG_CHILD"))
        return runDebugChild();
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_qwCommand test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qwCommand.moc"
