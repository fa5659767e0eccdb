#include "app/MainWindow.h"

#include "app/qManufacture.h"
#include "app/qStopBeforeEnd.h"
#include "app/qdAbout.h"
#include "app/qwCommand.h"
#include "app/qwMenuBar.h"
#include "app/qwSessionConnection.h"
#include "app/qwStatusBar.h"
#include "app/qwSplashScreen.h"
#include "app/xMsgBoxSeam.h"
#include "app/xWindowTitle.h"
#include "core/myMessageOutput.h"
#include "core/qDataRouter.h"
#include "core/qImportReplay.h"
#include "core/qLinkSupervisor.h"
#include "core/qMessageCenter.h"
#include "core/qNmea0183Module.h"
#include "core/qSessionEngine.h"
#include "core/qZarnAgent.h"
#include "core/ui/xqFileDialog.h"
#include "core/ui/xqIcon.h"
#include "core/ui/xqMessageBox.h"
#include "core/ui/xqStyleSheet.h"
#include "core/xLinkEnd.h"
#include "core/xMsg.h"
#include "core/xqSecretLine.h"
#include "core/xqTestTransmission.h"
#include "core/xSettingPages.h"
#include "core/xZarnAppConfig.h"
#include "core/xqHeap.h"
#include "core/xqLanguist.h"
#include "core/xqLinkHold.h"
#include "core/xqMsgInbox.h"
#include "core/xqSettings.h"
#include "core/xqThread.h"
#include "device/xData_AppVerison.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnProductTable.h"
#include "pages/traffic/qAisObjectData.h"
#include "pages/traffic/qwTextLog.h"
#include "tools/firmware/qwFirmwareUpgrade.h"
#include "widgets/base/xqPushButton.h"
#include "widgets/base/xqToolButton.h"
#include "widgets/base/xSendsOnItsOwn.h"
#include "widgets/base/xqWidget.h"
#include "widgets/views/xqAppStyleSheet.h"
#include "widgets/views/xqMyTabBar.h"
#include "widgets/views/xqProgressBar.h"
#include "widgets/views/xqSplitter.h"
#include "widgets/views/xqStatusBar.h"
#include "widgets/views/xqScrollArea.h"
#include "widgets/views/xqTabWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLayout>
#include <QProgressDialog>
#include <QStyle>
#include <QThread>
#include <QTranslator>
#include <QTimer>
#include <QTransform>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace {
constexpr int kUpdateUiDelayMs = 2000;
constexpr int kToggleIconSize = 24;
constexpr int PanelShare = 1000000; // splitter proportions: scaled to the window

bool isOneOf(int value, std::initializer_list<int> set)
{
    for (int v : set)
        if (v == value)
            return true;
    return false;
}

xMsgBoxSeam& modalBoxes()
{
    static xMsgBoxSeam seam;
    return seam;
}

// Exit while a run holds the link cuts it short: the question says what
// runs and what that leaves the unit in.
QString exitQuestion()
{
    if (xZarnAppConfig::appStatus() == xZarnAppConfig::AppStatus_FirmwareUpgrade)
        return xqLanguist::tr("A firmware upgrade is running. Exiting now stops it partway: the device may be left "
                              "waiting in its loader, without working firmware, until the upgrade is run again. "
                              "Exit?");
    if (xqLinkHold::isWiFiRun())
        return xqLanguist::tr("A Wi-Fi module run is going on. Exiting now stops it partway: the module may keep "
                              "only some of the settings sent, and the device stays in its Wi-Fi bridge until the "
                              "next connection takes it out. Exit?");
    return QStringLiteral("Exit?");
}

QFrame* separatorLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    line->setFixedHeight(1);
    line->setContentsMargins(0, 0, 0, 0);
    return line;
}

// After a link's end: the pages let go of what the link brought once the
// messages on their way are handled and the text logs' views took what waited
// for them; the allocator's free memory then goes back to the system, where a
// flood's would otherwise stay with the process. A link opened meanwhile
// keeps it.
void giveBackWhenSettled(QWidget& window)
{
    auto* timer = new QTimer(&window);
    timer->setInterval(xTextLog::FlushIntervalMs);
    QObject::connect(timer, &QTimer::timeout, &window, [&window, timer] {
        if (!xZarnAppConfig::isSessionConnected()) {
            if (xqMsgInbox::undeliveredMessages() > 0)
                return;
            const QList<qwTextLog*> logs = window.findChildren<qwTextLog*>();
            if (std::any_of(logs.begin(), logs.end(), [](qwTextLog* log) { return log->log().viewBacklog(); }))
                return;
            xqHeap::giveBack();
        }
        timer->deleteLater();
    });
    timer->start();
}

} // namespace

int MainWindow::m_SelectionPauseMs = MainWindow::DefaultSelectionPauseMs;

void MainWindow::setSelectionPauseMs(int ms)
{
    m_SelectionPauseMs = ms < 0 ? 0 : ms;
}

MainWindow::MainWindow(Qt::WindowFlags flags, QWidget* parent) : xqMainWindow(parent, flags)
{
    setObjectName(QStringLiteral("MainWindow"));
    qDebug().noquote() << objectName() << QThread::currentThreadId();
    hide();
    m_PageIndex.fill(-1);
    m_Pages.fill(nullptr);

    m_Splash = new qwSplashScreen;
    m_Splash->setImage(qManufacture::getBrandLogo());
    m_Splash->show();
    QCoreApplication::processEvents();
    m_Splash->setFocus();

    m_Agent = new qZarnAgent;
    m_CentralWidget = new xqWidget(this);
    m_Import = new qImportReplay(this);
    m_Import->setNotApplied(&qImportReplay::settingNotApplied);
    connect(m_Import, &qImportReplay::signalLine, this, &MainWindow::importLine);
    m_Import->setReport([this](int msg, const QVariant& var) { emit signal_Msg(msg, var); });
    // Complete once the road has passed the file's lines on to the pages.
    m_Import->setAwaitRoad(true);
    // Like the Diagnostics page's import, it waits while the agent reads the
    // unit's settings (answers after the file's lines would replace them) or
    // waits for the unit's identity, and stops when the unit gives none.
    m_Import->setHold([this] { return m_Agent->importWait(); });
    m_Import->setStopRule([this] { return m_Agent->importStop(); });

    xZarnAppConfig::setDebugMode(false);
    if (xZarnAppConfig::isZarnDataLogger()) {
        xZarnAppConfig::setDebugMode(true);
        xZarnAppConfig::setBrand(xZarnAppConfig::Brand_Zarn);
    }
    if (xZarnAppConfig::getTheme() == xZarnAppConfig::Theme_Light)
        xqStyleSheet::setTheme(xqStyleSheet::xTheme_Light);
    else if (xZarnAppConfig::getTheme() == xZarnAppConfig::Theme_Dark)
        xqStyleSheet::setTheme(xqStyleSheet::xTheme_Dark);
    // The agent is headless; the configured font size reaches the style here.
    xqStyleSheet::setTheFontSize(xZarnAppConfig::getFontSize());

    init();
    connect(m_BtnToggleLayout, &QPushButton::clicked, this, &MainWindow::toggleLayout);
    connect(m_BtnToggleLayout, &xqPushButton::hovered, this, [this](bool hovered) {
        const bool horizontal = m_Splitter->orientation() == Qt::Horizontal;
        drawToggleIcon(hovered ? (horizontal ? 90 : 180) : (horizontal ? 0 : 90));
    });
    setupDisp();
    updateWindowsTitle();
    if (xZarnAppConfig::isFirmwarUpgrade() && statusBar())
        statusBar()->hide();

    setupMenu();
    // Styled once the pages are in: a page joining a styled window has each
    // of its widgets styled again at every level it is added to.
    applyStyleSheet();
    if (xZarnAppConfig::isZarnDataLogger())
        m_Splitter->setupStyleSheet(m_Splitter);

    connect(m_SessionConnection, &qwSessionConnection::updateConnectName, this,
            [this](const QString& name) {
                m_StatusBar->updateText(qwStatusBar::Name, name);
                if (auto* firmware = qobject_cast<qwFirmwareUpgrade*>(page(xPageRegistry::Page_FirmwareUpgrade)))
                    firmware->setLink(name, m_SessionConnection->isSerialEnable());
            });
    m_SessionConnection->handleChange(0);
    m_StatusBar->updateUtiliyVersion(QString::fromStdString(xData_AppVerison::getAppVersion()));
    emit signal_Msg(xMsg::Update_AppType, int(xZarnAppConfig::getAppType()));
    m_Splash->increaseStep();
    emit signal_Msg(xMsg::Update_StyleSheet, QVariant());
    // Every page takes its styled fonts now, shown or not, and every layout
    // forgets the sizes it kept from before (a page never shown passes no
    // change of its widgets up): the window's least size is then known from
    // the start, and the first visit of a page does not make the window grow
    // under the pointer.
    ensurePolished();
    // A layout keeps each widget's sizes until that widget's geometry is
    // said to change, and a change inside a page never shown stops there.
    for (QWidget* widget : findChildren<QWidget*>())
        widget->updateGeometry();
    // A button also keeps its own size hint, taken before its page was
    // polished, until a change event drops it (the Certification page's Stop
    // Tx, 5 px short at size 9): each is told its style changed.
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        QEvent styleChange(QEvent::StyleChange);
        QCoreApplication::sendEvent(button, &styleChange);
    }
    for (QLayout* layout : findChildren<QLayout*>())
        layout->invalidate();
    adjustSize();
    xZarnAppConfig::setMenuIndexBarOrientation(xZarnAppConfig::isZarnDataLogger() ? 1 : 0);
    updateLayout_TabBar();
    m_Splash->close();
    emit signal_Msg(xMsg::Update_WindowState, int(Qt::WindowNoState));
    m_BtnToggleLayout->animateHover(false);
    reset();
    QTimer::singleShot(kUpdateUiDelayMs, this, [this] { emit signal_Msg(xMsg::Update_UI, QVariant()); });
    showSettingsProblem();
    myMessageOutput_setMsgEnabled(0, false);
}

MainWindow::~MainWindow()
{
    // Nothing of this window may act on the next one the restart loop builds:
    // the link goes first (a disconnect sent on the bus just before a restart
    // never arrives), then each engine ends its thread.
    if (m_SessionEngine)
        m_SessionEngine->sessionStop();
    xZarnAppConfig::setSessionConnected(false);
    delete m_DataRouter;
    delete m_Nmea0183;
    delete m_SessionEngine;
    delete m_AisObjectData;
    // The pages go before the agent: its settings store writes the file as
    // it goes, and the next window of the restart loop reads that file, so
    // whatever a page saves when it is destroyed must already be in the store.
    delete m_CentralWidget;
    m_CentralWidget = nullptr;
    delete m_Agent;
    delete m_Splash;
    delete m_MsgCenter;
}

void MainWindow::init()
{
    xqLanguist::updateText();

    m_MsgCenter = new qMessageCenter;
    // Every id handleMsg acts on (its table): those pass the hub, the window first.
    m_MsgCenter->linkOwner(this, &MainWindow::handleMsg, handledIds());
    connect(this, &MainWindow::signal_Msg, m_MsgCenter, &qMessageCenter::handleMsg, Qt::QueuedConnection);
    // The agent forgets the unit as a link's end comes by. The connection bar,
    // on the same thread, opens a waiting link on that end, and the new
    // link's first lines go to the stores without waiting for this thread:
    // the agent takes the end first, so it never forgets what the next unit
    // sent.
    addMessageBox(m_Agent);

    m_AisObjectData = new qAisObjectData;
    addMessageBox(m_AisObjectData);
    m_Thread = new xqThread(m_CentralWidget);
    addMessageBox(m_Thread);
    m_SessionEngine = new qSessionEngine;
    addMessageBox(m_SessionEngine);
    m_SessionConnection = new qwSessionConnection(m_SessionEngine, m_CentralWidget);
    m_SessionConnection->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    addMessageBox(m_SessionConnection);
    // A tool sending on its own clock when the user ends the link would send
    // a line more before the end stops it, and a sender still going out once
    // the user chose to stop a keyed transmitter would key it again after the
    // stop: they stop first, as the end coming next would stop them.
    m_SessionConnection->supervisor()->setBeforeEnd([this](bool stopping) {
        for (xqWidget* page : findChildren<xqWidget*>()) {
            if (auto* own = dynamic_cast<xSendsOnItsOwn*>(page))
                own->stopForTheEnd();
            if (stopping && page->isSendingCommands())
                page->cutBatchForTheEnd();
        }
    });
    m_Nmea0183 = new qNmea0183Module;
    addMessageBox(m_Nmea0183);
    m_DataRouter = new qDataRouter;
    addMessageBox(m_DataRouter);
    m_MenuBar = new qwMenuBar(m_CentralWidget);
    m_MenuBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    addMessageBox(m_MenuBar);

    m_About = new qdAbout(m_CentralWidget);

    m_TabWidget = new xqTabWidget(m_CentralWidget);
    m_TabWidget->setTabPosition(QTabWidget::West);
    m_TabWidget->setTabBtnProperty(8);

    m_StatusBar = new qwStatusBar(m_CentralWidget);
    addMessageBox(m_StatusBar);
    m_StatusBarInner = static_cast<xqStatusBar*>(m_StatusBar->getStatusBar());
    setStatusBar(m_StatusBarInner);

    m_BtnToggleLayout = new xqPushButton(m_CentralWidget);
    m_BtnToggleLayout->setTheProperty(3);
    m_BtnToggleLayout->setCheckable(true);
    m_BtnToggleLayout->hide();
    m_BtnToggleLayout->setIconSize(QSize(kToggleIconSize, kToggleIconSize));
    m_BtnToggleLayout->setTheColorId(xqStyleSheet::xSC_COLOR);
    drawToggleIcon(0);
    m_BtnToggleLayout->setToolTip(QStringLiteral("Toggle Layout"));

    if (xZarnAppConfig::isZarnDataLogger()) {
        m_Command = new qwCommand(m_CentralWidget);
        m_Command->hide();
        addMessageBox(m_Command);
    }

    m_TopRow = new xqWidget(m_CentralWidget);
    m_Splitter = new xqSplitter(m_CentralWidget);
    m_Splitter->setOrientation(Qt::Horizontal);

    m_ProgressDialog = new QProgressDialog(this);
    m_ProgressDialog->setWindowTitle(QStringLiteral(" "));
    m_ProgressDialog->setCancelButton(nullptr);
    m_ProgressDialog->setLabelText(QString());
    m_ProgressDialog->setRange(0, 0);
    m_ProgressDialog->cancel();
    Qt::WindowFlags dialogFlags = m_ProgressDialog->windowFlags() & ~Qt::WindowContextHelpButtonHint;
    if (!xZarnAppConfig::isZarnDataLogger())
        dialogFlags &= ~Qt::WindowCloseButtonHint;
    m_ProgressDialog->setWindowFlags(dialogFlags);
    m_ProgressDialog->setWindowModality(Qt::WindowModal);
    // Its cancel button is offered only while a settings import runs.
    connect(m_ProgressDialog, &QProgressDialog::canceled, this, &MainWindow::cancelImports);

    m_ProgressBar = new xqProgressBar(m_CentralWidget);
    m_ProgressBar->setTextVisible(false);
    m_ProgressBar->setContentsMargins(0, 0, 0, 0);
    m_ProgressBar->setStyleSheet(QStringLiteral("QProgressBar {"
                                                "padding: 0px;"
                                                "border: none;"
                                                "margin: 0px;"
                                                "background-color: transparent;"
                                                "}"
                                                "QProgressBar::chunk {"
                                                "width: 1px;"
                                                "padding: 0px;"
                                                "margin: 0px;"
                                                "}"));
    m_ProgressBar->setRange(0, 0);

    m_MsgBox = new xqMessageBox(m_CentralWidget);
}

void MainWindow::setupDisp()
{
    const bool logger = xZarnAppConfig::isZarnDataLogger();

    m_MenuBar->getMenuButton()->setFixedSize(40, 32);
    auto* top = new QHBoxLayout(m_TopRow);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_MenuBar->getMenuButton(), 0);
    top->addWidget(m_SessionConnection, 1);
    top->addWidget(m_BtnToggleLayout, 0);
    m_BtnToggleLayout->setVisible(logger);

    m_Splitter->addWidget(m_TabWidget);
    m_Splitter->setCollapsible(0, false);
    if (m_Command) {
        m_Splitter->addWidget(m_Command);
        m_Splitter->setCollapsible(1, true);
    }
    // The pages take two thirds, the engineering panel one: half the window
    // for the panel cut the pages.
    m_Splitter->setStretchFactor(0, 2);
    m_Splitter->setStretchFactor(1, 1);
    m_Splitter->setSizes({2 * PanelShare, PanelShare});
    if (m_Command) {
        m_Command->show();
        // Folded away by the splitter, the panel is out of sight as if closed:
        // no tool keeps sending from it.
        connect(m_Splitter, &QSplitter::splitterMoved, this, [this] {
            const bool folded = m_Splitter->sizes().value(1) == 0;
            if (folded && !m_PanelFolded) {
                const QStringList cut = m_Command->closeTools();
                if (!cut.isEmpty())
                    m_StatusBar->showNotice(xqLanguist::tr("The engineering panel was folded away: %1 stopped sending")
                                                .arg(cut.join(QStringLiteral(", "))),
                                            qwStatusBar::Stopped);
            }
            m_PanelFolded = folded;
        });
    }

    auto* central = new QVBoxLayout(m_CentralWidget);
    central->setSpacing(0);
    central->setContentsMargins(0, 0, 0, 0);
    // The title strip heads a window built with the customise hint; a
    // normal window shows only the menu button.
    if (windowFlags() & Qt::CustomizeWindowHint) {
        central->addWidget(m_MenuBar);
        m_MenuBar->show();
    } else {
        m_MenuBar->hide();
    }
    central->addWidget(m_TopRow);
    central->addWidget(separatorLine(m_CentralWidget));
    central->addWidget(m_ProgressBar);
    m_ProgressBar->hide();
    central->addWidget(m_Splitter, 1);
    central->addWidget(separatorLine(m_CentralWidget));
    setCentralWidget(m_CentralWidget);

    if (xZarnAppConfig::isFirmwarUpgrade()) {
        m_MenuBar->getMenuButton()->hide();
        m_TabWidget->tabBar()->hide();
    }
}

QObject* MainWindow::addMessageBox(QObject* component)
{
    return m_MsgCenter->addComponent(component);
}

QString MainWindow::genTheStyleSheet()
{
    return xqAppStyleSheet::generate();
}

void MainWindow::applyStyleSheet()
{
    if (!xqStyleSheet::useCustomizeStyle())
        return;
    const QString sheet = genTheStyleSheet();
    // The engineering panel inherits it: a sheet of its own, the same,
    // would match every rule twice for each of its widgets.
    setStyleSheet(sheet);
    style()->unpolish(this);
    style()->polish(this);
    update();
}

void MainWindow::updateLayout_TabBar()
{
    if (xZarnAppConfig::getMenuIndexBarOrientation() == 1) {
        m_TabWidget->setTabPosition(QTabWidget::West);
        if (xZarnAppConfig::isZarnDataLogger()) {
            m_TabWidget->tabBar()->setFolding(false);
            m_TabWidget->tabBar()->setFolding(true);
        }
    } else {
        m_TabWidget->setTabPosition(QTabWidget::North);
    }
}

void MainWindow::updateBorderColor()
{
    if (!xqStyleSheet::useCustomizeStyle())
        return;
    QColor color = xqStyleSheet::getColor(xZarnAppConfig::isSessionConnected()
                                              ? xqStyleSheet::xSC_STATUS_BAR_BK_CONNECTED
                                              : xqStyleSheet::xSC_STATUS_BAR_BK);
    if (isMaximized())
        color.setAlpha(0);
    m_StatusBarInner->setBackgroundColor(color);
}

// --- page set -----------------------------------------------------------------

void MainWindow::setupMenu()
{
    qDebug() << "setupMenu";
    const std::vector<int> ids = xPageRegistry::pageIds(xZarnAppConfig::getAppType());
    m_PageIds.assign(ids.begin(), ids.end());
    m_Splash->setSteps(int(m_PageIds.size()));
    setupPages();
}

void MainWindow::setupPages()
{
    qDebug() << "setupPages";
    while (!m_PageIds.empty()) {
        const int id = m_PageIds.front();
        m_PageIds.pop_front();
        addPage(id);
        m_Splash->increaseStep();
    }
    // Titles show in the current language (a restart keeps the translator).
    m_TabWidget->updateText();
    m_TabWidget->setCurrentIndex(1);
    QThread::msleep(static_cast<unsigned long>(m_SelectionPauseMs));
    m_TabWidget->setCurrentIndex(0);
}

void MainWindow::addPage(int id)
{
    if (id < 0 || id >= xPageRegistry::PageIdCount)
        return;
    int index = -1;
    const xPageRegistry::Row* row = xPageRegistry::row(id);
    const xPageRegistry::Make make = xPageRegistry::creator(id);
    if (row && make) {
        qDebug() << row->creatorName;
        // Built where the tab widget keeps it: a built page moved to another
        // parent has every widget in it styled again.
        QWidget* page = make(m_TabWidget->pageParent());
        if (page) {
            m_Pages[std::size_t(id)] = page;
            const QIcon icon = xqIcon::updateIconTheme(QString::fromUtf8(row->icon),
                                                       xqStyleSheet::getColor(xqStyleSheet::xSC_ICON_COLOR));
            index = insertMenuItem(page, icon, QString::fromUtf8(row->title));
            if (row->onBus)
                addMessageBox(page);
        }
    }
    m_PageIndex[std::size_t(id)] = index;
    qDebug() << "addPage end";
}

int MainWindow::insertMenuItem(QWidget* page, const QIcon& icon, const QString& title)
{
    // Beside the engineering panel the pages get what the user leaves them:
    // a page scrolls sideways there rather than widening the window past
    // the screen.
    if (xZarnAppConfig::isZarnDataLogger())
        for (xqScrollArea* scroll : page->findChildren<xqScrollArea*>())
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return m_TabWidget->addTheTab(page, icon, title);
}

int MainWindow::pageIndex(int id) const
{
    if (id < 0 || id >= xPageRegistry::PageIdCount)
        return -1;
    return m_PageIndex[std::size_t(id)];
}

QWidget* MainWindow::page(int id) const
{
    if (id < 0 || id >= xPageRegistry::PageIdCount)
        return nullptr;
    return m_Pages[std::size_t(id)];
}

void MainWindow::setPageVisible(int id, bool visible)
{
    const int index = pageIndex(id);
    if (index >= 0)
        m_TabWidget->setTabVisible(index, visible);
}

void MainWindow::setCurrentPageIndex(int id)
{
    const int index = pageIndex(id);
    if (index >= 0)
        m_TabWidget->setCurrentIndex(index);
}

// --- message handling -----------------------------------------------------------

// What the window does with each id it acts on; the hub learns these ids
// from the same table (linkOwner), so an id handled here is never missed.
const std::vector<MainWindow::xHandler>& MainWindow::handlers()
{
    using W = MainWindow;
    static const std::vector<xHandler> table{
        {xMsg::Session_Connected, [](W& w, const QVariant&) { w.handle_Connected(); }},
        {xMsg::ImportSetting_Passed, [](W& w, const QVariant& var) { w.m_Import->takePassed(var.toInt()); }},
        {xMsg::Session_DataTransmit_Outcome,
         [](W& w, const QVariant& var) { w.followOutcome(var.value<xTxOutcome>()); }},
        {xMsg::Session_Disconnected,
         [](W& w, const QVariant&) {
             w.m_Import->end(qImportReplay::xEnd::LinkLost);
             if (w.m_SessionConnection && w.m_SessionConnection->wasLinkLost())
                 w.tellLinkLost();
             w.reset();
             w.updateBorderColor();
             giveBackWhenSettled(w);
         }},
        {xMsg::Switch_Current_Tab_Configuration, [](W& w, const QVariant&) { w.switchToConfiguration(); }},
        {xMsg::Switch_Current_Tab_Diagnostic,
         [](W& w, const QVariant&) { w.setCurrentPageIndex(xPageRegistry::Page_Diagnostics); }},
        {xMsg::Switch_Current_Tab_GNSS,
         [](W& w, const QVariant&) { w.setCurrentPageIndex(xPageRegistry::Page_GnssStatus); }},
        {xMsg::Switch_Current_Tab_OtherVessel,
         [](W& w, const QVariant&) { w.setCurrentPageIndex(xPageRegistry::Page_OtherVessels); }},
        {xMsg::Switch_Current_Tab_WiFi, [](W& w, const QVariant&) { w.setCurrentPageIndex(xPageRegistry::Page_WiFi); }},
        {xMsg::Update_Layout, [](W& w, const QVariant&) { w.updateLayoutGeometry(); }},
        {xMsg::Update_DeviceInfo, [](W& w, const QVariant&) { w.handle_UpdateDeviceInfo(); }},
        {xMsg::Update_ToggleMax, [](W& w, const QVariant&) { w.toggleMax(); }},
        {xMsg::Update_WindowState_Min, [](W& w, const QVariant&) { w.setWindowState(Qt::WindowMinimized); }},
        {xMsg::Update_Language,
         [](W& w, const QVariant&) {
             xqLanguist::updateText();
             w.m_TabWidget->updateText();
         }},
        {xMsg::Action_Reboot,
         [](W& w, const QVariant& var) {
             bool ok = false;
             const int code = var.toInt(&ok);
             if (ok)
                 w.restart(code);
         }},
        {xMsg::MenuAction,
         [](W& w, const QVariant& var) {
             bool ok = false;
             const int action = var.toInt(&ok);
             if (ok)
                 w.handleMenuAction(action);
         }},
        {xMsg::MsgBox_AutoClose,
         [](W& w, const QVariant& var) {
             if (var.canConvert<QString>())
                 w.showAutoClose(var.toString());
         }},
        {xMsg::Update_WindowPosition, [](W& w, const QVariant& var) { w.move(w.pos() + var.value<QPoint>()); }},
        {xMsg::Update_ApplyStyleSheet,
         [](W& w, const QVariant&) {
             w.applyStyleSheet();
             emit w.signal_Msg(xMsg::Update_StyleSheet, QVariant());
         }},
        {xMsg::Update_ProgressBar, [](W& w, const QVariant& var) { w.handleProgressBar(var); }},
        {xMsg::Update_ProgressDialogText,
         [](W& w, const QVariant& var) {
             if (var.canConvert<QString>())
                 w.handle_ProgressDialogText(var.toString());
         }},
        {xMsg::Update_StyleSheet,
         [](W& w, const QVariant&) {
             xqToolButton::updateAllIconTheme();
             xqPushButton::updateAllIconTheme();
             w.m_TabWidget->updateStyleSheet();
             w.updateBorderColor();
         }},
        {xMsg::Event_Close, [](W& w, const QVariant&) { w.close(); }},
        {xMsg::QT_SetWindowState,
         [](W& w, const QVariant& var) {
             bool ok = false;
             const int state = var.toInt(&ok);
             w.setWindowState(Qt::WindowStates(ok ? state : 0));
         }},
        {xMsg::Update_WiFi_Tab, [](W& w, const QVariant& var) { w.handleWiFiTab(var); }},
    };
    return table;
}

xqMsgIds MainWindow::handledIds()
{
    xqMsgIds ids;
    for (const xHandler& h : handlers())
        ids |= xqMsgIds{h.msg};
    return ids;
}

void MainWindow::handleMsg(int msg, const QVariant& var)
{
    // The window acts on a few rare ids (the per-line ones never reach it).
    const std::vector<xHandler>& table = handlers();
    const auto it = std::find_if(table.begin(), table.end(), [msg](const xHandler& h) { return h.msg == msg; });
    if (it != table.end())
        it->run(*this, var);
}

bool MainWindow::isBrandFixed() const
{
    const int brand = xZarnAppConfig::getBrand();
    return brand == xZarnAppConfig::Brand_Sorvan || brand == xZarnAppConfig::Brand_Brannoc;
}

void MainWindow::updateWindowsTitle()
{
    const QString title = xWindowTitle::text(xZarnAppConfig::getAppType(), xZarnAppConfig::getBrand(),
                                             xZarnAppConfig::isSessionConnected(), xData_NmeaCommon::FtmVER());
    setWindowTitle(title);
    emit signal_Msg(xMsg::Update_AppTitle, title);
}

QString MainWindow::getTitle_DeviceInfo() const
{
    return xWindowTitle::deviceInfo(xData_NmeaCommon::FtmVER(), xZarnAppConfig::getAppType());
}

void MainWindow::handle_Connected()
{
    emit signal_Msg(xMsg::Update_ProgressDialogText, QString());
    // Brands 1 and 2 keep title and tabs; the status bar shows the link all the same.
    if (!isBrandFixed()) {
        updateWindowsTitle();
        const int appType = xZarnAppConfig::getAppType();
        if (isOneOf(appType, {1, 2, 3}) && m_TabWidget->widget(0))
            m_TabWidget->widget(0)->setEnabled(true);
        m_TabWidget->tabBar()->setEnabled(true);
    }
    updateBorderColor();
}

void MainWindow::handle_UpdateDeviceInfo()
{
    updateWindowsTitle();
    if (!xZarnAppConfig::isSessionConnected()) {
        qDebug() << "session is not connected";
        return;
    }
    if (xZarnAppConfig::getAppType() != xZarnAppConfig::AppType_Configuration)
        return;
    handleDeviceTabs();
    m_TabWidget->update();
    m_TabWidget->tabBar()->update();
    setWindowIcon(QIcon(QPixmap::fromImage(qManufacture::getBrandIcon())));
}

void MainWindow::handleDeviceTabs()
{
    const xZarnProductTable::Row* product = xZarnProductTable::current();
    if (!product) {
        qDebug() << "unknoe product type";
        return;
    }
    for (const int id : xPageRegistry::productPageIds(product->type))
        setPageVisible(id, true);
}

// One message per event. A line that found no link: the status bar says how
// much of its request went out. A lost link: the window says it once,
// naming the batches it cut (their senders stay quiet), and the edits the
// disconnection drops.
void MainWindow::followOutcome(const xTxOutcome& outcome)
{
    // Every line's outcome comes here first: a test line keys the device
    // whichever page or console sent it.
    xqTestTransmission::follow(outcome);
    // A way out waiting for the keying lines on their way hears of each:
    // they are any sender's, and only the window hears them all.
    if (m_SessionConnection)
        m_SessionConnection->supervisor()->followOutcome(outcome);
    const xTxItem& item = outcome.item;
    // A sender withdraws its batch at its link's end: the link cut it, as
    // when the link refuses its next line. The withdrawn lines' outcomes
    // come in no order, and the end itself may reach the window between
    // them: what was written is what the batch's record counted.
    // The user's way out cuts the batches before the link ends: that end's.
    const bool withdrawnAtEnd =
        outcome.reason == QLatin1String(xTxOutcome::Cancelled)
        && (!xZarnAppConfig::isSessionConnected()
            || (m_SessionConnection && m_SessionConnection->supervisor()->isEndingCurrentLink()));
    // A disconnection the user asked for ended the link under it (a line on
    // its way then may have reached the device): the end's outcome, not a
    // fault of the line. A lost link is told by tellLinkLost.
    const bool endedUnder =
        !outcome.linkLost
        && (outcome.result == xTxOutcome::Interrupted || outcome.reason == QLatin1String(xTxOutcome::LinkClosed));
    const bool noLink = outcome.reason == QLatin1String(xTxOutcome::NotConnected) || withdrawnAtEnd || endedUnder;
    if (item.batchLines <= 0 || item.sender.isEmpty()) {
        // A line sent where no link was; one the end withdrew is its
        // sender's to tell, and says nothing over a batch's count.
        if (outcome.reason == QLatin1String(xTxOutcome::NotConnected))
            m_StatusBar->showNotice(xqLanguist::tr("Not connected: nothing was sent"));
        return;
    }
    if (outcome.reason == QLatin1String(xTxOutcome::BatchStopped))
        return; // the lines after a failed one: its outcome said it all
    // A sender's record is of its latest batch; it stays once the batch's end
    // was told, so that the batch's later lines say nothing more.
    auto it = m_Batches.find(item.sender);
    if (it == m_Batches.end() || it->batch != item.batch) {
        xBatch fresh;
        fresh.batch = item.batch;
        fresh.count = item.batchLines;
        it = m_Batches.insert(item.sender, fresh);
    }
    xBatch& batch = it.value();
    if (outcome.isWritten()) {
        if (item.batchLine >= item.batchLines) {
            m_Batches.erase(it);
            return;
        }
        if (item.batchLine <= batch.written)
            return;
        batch.written = item.batchLine;
        // Its outcome came behind the end's: the count said is corrected.
        if (batch.noticed)
            m_StatusBar->showNotice(
                xqLanguist::tr("Not connected: %1 of %2 lines were sent").arg(batch.written).arg(batch.count));
        return;
    }
    if (batch.told || batch.noticed)
        return; // its end was told
    // The batch ends at this line.
    const int sent = withdrawnAtEnd ? batch.written : item.batchLine - 1;
    // The link went and its end is still on its way to the window: the loss
    // cut this batch, and tellLinkLost names it.
    const bool lossOnItsWay = m_SessionConnection && m_SessionConnection->wasLinkLost()
                              && m_SessionConnection->endsOnRoad() > 0;
    if (noLink && !lossOnItsWay) {
        // A line the end cut on its way may be in the unit: not counted as
        // sent, and not said to be missing either.
        const bool mayHaveReached = !withdrawnAtEnd && outcome.result == xTxOutcome::Interrupted;
        m_StatusBar->showNotice(
            mayHaveReached ? xqLanguist::tr("Not connected: %1 of %2 lines were sent; line %3 may "
                                            "have reached the device")
                                 .arg(sent)
                                 .arg(item.batchLines)
                                 .arg(sent + 1)
            : sent <= 0 ? xqLanguist::tr("Not connected: nothing was sent")
                        : xqLanguist::tr("Not connected: %1 of %2 lines were sent").arg(sent).arg(item.batchLines));
        batch.written = sent;
        batch.noticed = true;
        return;
    }
    if (!outcome.linkLost && !(noLink && lossOnItsWay)) {
        batch.told = true; // its sender tells why
        return;
    }
    batch.written = sent;
    batch.interrupted = outcome.result == xTxOutcome::Interrupted;
    batch.cut = true;
}

QString MainWindow::senderTitle(const QString& sender) const
{
    const auto sends = [&sender](QWidget* root) {
        auto* page = qobject_cast<xqWidget*>(root);
        if (page && page->txSender() == sender)
            return true;
        const QList<xqWidget*> parts = root ? root->findChildren<xqWidget*>() : QList<xqWidget*>();
        return std::any_of(parts.begin(), parts.end(), [&sender](const xqWidget* w) { return w->txSender() == sender; });
    };
    for (int id = 0; id < xPageRegistry::PageIdCount; ++id)
        if (QWidget* p = page(id); p && sends(p))
            if (const xPageRegistry::Row* row = xPageRegistry::row(id))
                return xPageRegistry::title(*row);
    if (m_Command)
        for (int i = 0; i < m_Command->tabWidget()->count(); ++i)
            if (QWidget* tool = m_Command->tabWidget()->widget(i); sends(tool))
                return tool->windowTitle();
    return QString();
}

void MainWindow::tellLinkLost()
{
    // Kept in sight until the user reconnects or dismisses it, so a lost link
    // never passes for a plain "Disconnected"; the system's reason follows the
    // words, and a transmitter the test may have left keyed is said first.
    // The bar's room is a window's least width: the notice says it short,
    // its tool tip whole.
    // Composed again when the language changes.
    const QString why = m_SessionConnection->lastFailure();
    const auto withWhy = [why](const QString& words) {
        return why.isEmpty() ? words : QStringLiteral("%1: %2").arg(words, why);
    };
    qwStatusBar::Words notice = [withWhy] { return withWhy(xqLanguist::tr("Connection lost")); };
    qwStatusBar::Words wholeWords = [withWhy] {
        return withWhy(xqLanguist::tr("The connection to the device was lost"));
    };
    if (xqTestTransmission::isRunning()) {
        notice = [] { return xqLanguist::tr("Connection lost: the transmitter may still be keyed"); };
        wholeWords = [why] {
            const QString whole = xqTestTransmission::lostWhileTransmitting();
            return why.isEmpty() ? whole : QStringLiteral("%1 (%2)").arg(whole, why);
        };
    }
    const QString whole = wholeWords();
    m_StatusBar->showKeptNotice(notice, wholeWords);
    // The firmware upgrade page stands where the status bar would: it names
    // the link lost and offers to connect it again. Told before the end goes
    // on to it, it acts as the end reaches it, behind what it still has to
    // hear of the link (its connection among them).
    if (auto* firmware = qobject_cast<qwFirmwareUpgrade*>(page(xPageRegistry::Page_FirmwareUpgrade)))
        firmware->linkLost();
    // The firmware upgrade tool has no status bar: the loss is told in a box.
    const bool noBar = !statusBar() || statusBar()->isHidden();
    QStringList parts;
    // The batches the end cut, and those it will cut at their next line.
    for (auto it = m_Batches.begin(); it != m_Batches.end(); ++it) {
        xBatch& batch = it.value();
        if (batch.told || batch.noticed)
            continue;
        const QString title = senderTitle(it.key());
        if (!title.isEmpty())
            parts << (batch.interrupted
                          ? xqLanguist::tr("%1 stopped sending after %2 of %3 lines; line %4 may have reached "
                                           "the device, the lines after it were not sent.")
                                .arg(title)
                                .arg(batch.written)
                                .arg(batch.count)
                                .arg(batch.written + 1)
                          : xqLanguist::tr("%1 stopped sending after %2 of %3 lines; the others were not sent.")
                                .arg(title)
                                .arg(batch.written)
                                .arg(batch.count));
        batch.told = true;
    }
    // Read now: the pages drop their edits when the disconnection reaches them.
    QStringList dropped;
    for (int id = 0; id < xPageRegistry::PageIdCount; ++id) {
        auto* p = qobject_cast<xqWidget*>(page(id));
        if (!p)
            continue;
        bool edits = p->hasUnsentEdits();
        for (const xqWidget* child : p->findChildren<xqWidget*>())
            edits = edits || child->hasUnsentEdits();
        if (edits)
            if (const xPageRegistry::Row* row = xPageRegistry::row(id))
                dropped << xPageRegistry::title(*row);
    }
    if (!dropped.isEmpty())
        parts << xqLanguist::tr("Changes not yet programmed were dropped: %1").arg(dropped.join(QStringLiteral(", ")));
    if (parts.isEmpty() && !noBar)
        return;
    const QString head = whole.endsWith(QLatin1Char('.')) ? whole : whole + QLatin1Char('.');
    const QString text = parts.isEmpty() ? head : QStringLiteral("%1\n%2").arg(head, parts.join(QLatin1Char('\n')));
    // Shown once the disconnection went round: a box must not hold the bus
    // in the middle of a broadcast.
    QTimer::singleShot(0, this, [this, text] {
        xqMessageBox box(this);
        box.setIcon(QMessageBox::Warning);
        box.setText(text);
        box.setStandardButtons(QMessageBox::Ok);
        (m_Seam ? *m_Seam : modalBoxes()).ask(box);
    });
}

void MainWindow::reset()
{
    const int appType = xZarnAppConfig::getAppType();
    if (isOneOf(appType, {1, 3}))
        setPageVisible(xPageRegistry::Page_WiFi, false);
    emit signal_Msg(xMsg::Update_ProgressDialogText, QString());
    // The unit ends with its link, whatever the brand keeps: the next unit's
    // pages must not poll its product nor show what it reported. A window
    // built anew (the restart loop) starts with no unit either.
    xLinkEnd::forgetUnit();
    if (isBrandFixed())
        return;
    updateWindowsTitle();
    resetTabs();
    setWindowIcon(QIcon(QPixmap::fromImage(qManufacture::getBrandIcon())));
}

void MainWindow::resetTabs()
{
    const int appType = xZarnAppConfig::getAppType();
    // The next unit's product shows its own settings pages.
    if (appType == xZarnAppConfig::AppType_Configuration)
        for (const xPageRegistry::Row& row : xPageRegistry::rows())
            if (!row.products.empty())
                setPageVisible(row.id, false);
    if (isOneOf(appType, {1, 2, 3})) {
        setPageVisible(xPageRegistry::Page_WiFi, false);
        m_TabWidget->setCurrentIndex(1);
        m_TabWidget->setCurrentIndex(0);
        m_TabWidget->tabBar()->setEnabled(false);
    }
}

void MainWindow::handleWiFiTab(const QVariant& var)
{
    bool ok = false;
    const int value = var.toInt(&ok);
    if (!ok || !isOneOf(xZarnAppConfig::getAppType(), {1, 3}))
        return;
    setPageVisible(xPageRegistry::Page_WiFi, value != -1);
}

void MainWindow::switchToConfiguration()
{
    if (const xZarnProductTable::Row* product = xZarnProductTable::current())
        setCurrentPageIndex(xPageRegistry::settingsPageId(product->configurationPage));
}

// --- menu actions -----------------------------------------------------------------

void MainWindow::handleMenuAction(int action)
{
    switch (action) {
    case xMsg::MenuAction_ImportSetting: importSetting(); break;
    case xMsg::MenuAction_ExportSetting: exportSetting(); break;
    case xMsg::MenuAction_Exit: close(); break;
    case xMsg::MenuAction_ThemeLight:
    case xMsg::MenuAction_ThemeDark: {
        const bool light = action == xMsg::MenuAction_ThemeLight;
        const auto theme = light ? xZarnAppConfig::Theme_Light : xZarnAppConfig::Theme_Dark;
        if (xZarnAppConfig::getTheme() == theme)
            break;
        xZarnAppConfig::setTheme(theme);
        xqStyleSheet::setTheme(light ? xqStyleSheet::xTheme_Light : xqStyleSheet::xTheme_Dark);
        emit signal_Msg(xMsg::Update_ApplyStyleSheet, QVariant());
        break;
    }
    case xMsg::MenuAction_TabsOnTop:
    case xMsg::MenuAction_TabsOnLeft: {
        // The orientation setting: 0 tabs on top, 1 on the left.
        const int orientation = action == xMsg::MenuAction_TabsOnLeft ? 1 : 0;
        if (xZarnAppConfig::getMenuIndexBarOrientation() == orientation)
            break;
        xZarnAppConfig::setMenuIndexBarOrientation(orientation);
        updateLayout_TabBar();
        break;
    }
    case xMsg::MenuAction_FontLarger:
        xqStyleSheet::setTheFontSize(xqStyleSheet::getFontSize() + 1);
        emit signal_Msg(xMsg::Update_ApplyStyleSheet, QVariant());
        break;
    case xMsg::MenuAction_FontSmaller:
        // Never below one point: a zero or negative size would make every
        // generated rule invalid.
        if (xqStyleSheet::getFontSize() <= MinFontSize)
            break;
        xqStyleSheet::setTheFontSize(xqStyleSheet::getFontSize() - 1);
        emit signal_Msg(xMsg::Update_ApplyStyleSheet, QVariant());
        break;
    case xMsg::MenuAction_English:
        xqStyleSheet::setLocale(QLocale::English, QLocale::AnyScript);
        updateLanguage();
        break;
    case xMsg::MenuAction_Chinese:
        xqStyleSheet::setLocale(QLocale::Chinese, QLocale::TraditionalHanScript);
        updateLanguage();
        break;
    case xMsg::MenuAction_About: m_About->show(); break;
    default: break;
    }
}

void MainWindow::importSetting()
{
    const QString name = xqFileDialog::getOpenFileName(this, QStringLiteral("Open File"),
                                                       QStringLiteral(".") + QDir::separator(),
                                                       QStringLiteral("All Files (*.*)"), false);
    if (name.isEmpty())
        return;
    const QString openFail = QCoreApplication::translate(xqLanguist::staticMetaObject.className(), FileOpenFailText);
    if (!QFileInfo(name).isFile()) {
        showAutoClose(openFail);
        return;
    }
    // Read and replayed a line per tick at the agent's pace and within its
    // limits, like the Diagnostics page's import: the bus never holds a whole
    // file, and a recording picked by mistake is refused before it is read.
    // With no link it ends at once, saying so; while an import runs, the
    // menu's or the page's, another is refused, saying so.
    m_Import->setLimits(m_Agent->importLimits());
    switch (m_Import->startOnLink(name, m_Agent->intervals().importMs)) {
    case qImportReplay::xStart::Started: break;
    case qImportReplay::xStart::Busy: showAutoClose(qImportReplay::busyText()); break;
    case qImportReplay::xStart::CannotOpen: showAutoClose(openFail); break;
    case qImportReplay::xStart::TooLarge:
        showAutoClose(qImportReplay::tooLargeText(m_Import->fileBytes(), m_Import->limits().maxFileBytes));
        break;
    }
}

void MainWindow::importLine(const QByteArray& line)
{
    // Each line runs the receive road as if the device had sent it, in file
    // order; the link's end ends the import.
    if (!xZarnAppConfig::isSessionConnected()) {
        m_Import->end(qImportReplay::xEnd::LinkLost);
        return;
    }
    // The line as the file holds it, white space around it aside: a text's
    // two blanks are what its checksum covers (simplified, an exported name
    // with two blanks failed its checksum and was lost).
    emit signal_Msg(xMsg::Session_DataReceive, QByteArray(line.trimmed() + "\r\n"));
}

void MainWindow::exportSetting()
{
    auto* log = dynamic_cast<xSettingLog*>(page(xPageRegistry::Page_Diagnostics));
    if (!log)
        return;
    log->clearLog();
    log->appendCommands(xData_NmeaCommon::get_VER('R'));
    // The product's settings pages in its order: a station's sentences, a
    // device's or a Class B transponder's (own ship first).
    const xZarnProductTable::Row* product = xZarnProductTable::current();
    for (const xZarnProductTable::SettingsPage settings :
         product ? product->exportPages : xZarnProductTable::List<xZarnProductTable::SettingsPage>()) {
        QWidget* source = page(xPageRegistry::settingsPageId(settings));
        if (settings == xZarnProductTable::Page_Station) {
            if (auto* aton = dynamic_cast<xStationSettingSource*>(source))
                log->appendCommands(aton->stationSettingCmds('R'));
        } else if (auto* device = dynamic_cast<xDeviceSettingSource*>(source)) {
            log->appendCommands(device->getSettingCmds());
        }
    }
    log->exportSetting();
}

void MainWindow::updateLanguage()
{
    // The program's only translator; it stays installed for the rest of the
    // process, across restarts of the window.
    static QTranslator* translator = new QTranslator(QCoreApplication::instance());
    const QString name = QStringLiteral("translate_") + xqStyleSheet::locale().name();
    const QString folder = QStringLiteral("./");
    qDebug().noquote() << QStringLiteral("QM_FILE name = %1").arg(name);
    // Loading clears what the translator held, so it is tried on a probe
    // first: a missing file leaves the language as it was.
    QTranslator probe;
    if (!probe.load(name, folder) || !translator->load(name, folder)) {
        qDebug().noquote() << QStringLiteral("QM_FILE not found");
        return;
    }
    QCoreApplication::removeTranslator(translator);
    QCoreApplication::installTranslator(translator);
    emit signal_Msg(xMsg::Update_Language, QVariant());
}

void MainWindow::toggleMax()
{
    setWindowState(isMaximized() ? Qt::WindowNoState : Qt::WindowMaximized);
    emit signal_Msg(xMsg::Update_WindowState, int(windowState()));
}

void MainWindow::updateLayoutGeometry()
{
    const Qt::WindowStates state = windowState();
    if (state == Qt::WindowMaximized)
        return;
    adjustSize();
    setWindowState(state);
}

void MainWindow::handleProgressBar(const QVariant& var)
{
    const QList<int> values = var.value<QList<int>>();
    if (values.isEmpty())
        return;
    if (values.first() >= 0) {
        m_ProgressBar->setRange(0, 0);
    } else {
        m_ProgressBar->setValue(0);
        m_ProgressBar->setRange(0, 1);
    }
}

void MainWindow::handle_ProgressDialogText(const QString& text)
{
    if (text.isEmpty()) {
        m_ProgressDialog->cancel();
        m_ProgressDialog->setLabelText(text);
        showImportCancel(false);
        return;
    }
    // A settings import can take half an hour: while one runs, the user can end it here.
    showImportCancel(isImporting());
    if (m_ProgressDialog->labelText().isEmpty()) {
        m_ProgressDialog->show();
        m_ProgressDialog->raise();
        m_ProgressDialog->activateWindow();
        m_ProgressDialog->setRange(0, 0);
        m_ProgressDialog->setValue(-1);
    }
    m_ProgressDialog->setLabelText(xqSecretLine::masked(text));
}

bool MainWindow::isImporting() const
{
    return m_Import->isRunning() || m_Agent->isImportRunning();
}

void MainWindow::showImportCancel(bool on)
{
    if (on == m_ImportCancelShown)
        return;
    m_ImportCancelShown = on;
    if (on)
        m_ProgressDialog->setCancelButtonText(xqLanguist::tr("Cancel"));
    else
        m_ProgressDialog->setCancelButton(nullptr);
}

void MainWindow::cancelImports()
{
    m_Import->cancel();
    m_Agent->cancelImport();
}

void MainWindow::showAutoClose(const QString& text)
{
    (m_Seam ? *m_Seam : modalBoxes()).notify(*m_MsgBox, xqSecretLine::masked(text));
}

void MainWindow::showSettingsProblem()
{
    const QString problem = xqSettings::readProblem();
    if (problem.isEmpty())
        return;
    // Shown once the window is up.
    QTimer::singleShot(0, this, [this, problem] { emit signal_Msg(xMsg::MsgBox_AutoClose, problem); });
}

void MainWindow::setMsgBoxSeam(xMsgBoxSeam* seam)
{
    m_Seam = seam;
    if (m_StatusBar)
        m_StatusBar->setMsgBoxSeam(seam);
    m_SessionConnection->stopRule()->setSeam(seam);
}

// --- layout toggle ------------------------------------------------------------------

void MainWindow::toggleLayout()
{
    const bool horizontal = m_Splitter->orientation() == Qt::Horizontal;
    m_Splitter->setOrientation(horizontal ? Qt::Vertical : Qt::Horizontal);
    drawToggleIcon(horizontal ? 90 : 0);
}

void MainWindow::drawToggleIcon(int degrees)
{
    const QSize size(kToggleIconSize, kToggleIconSize);
    QPixmap pixmap = xqIcon::getIcon(xqIcon::Icon_ToggleLayout, 0, size);
    if (degrees != 0) {
        QTransform turn;
        turn.rotate(degrees);
        pixmap = pixmap.transformed(turn, Qt::SmoothTransformation);
    }
    m_BtnToggleLayout->setIcon(
        xqIcon::updateIconTheme(QIcon(pixmap), xqStyleSheet::getColor(xqStyleSheet::xSC_COLOR)));
}

// --- window events ---------------------------------------------------------------

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        if (isMinimized())
            qDebug() << "WindowMinimized";
        else if (isMaximized())
            qDebug() << "WindowMaximized";
        updateBorderColor();
    }
    xqMainWindow::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    qStopBeforeEnd* rule = m_SessionConnection->stopRule();
    if (!m_ExitConfirmed) {
        if (rule->isWaiting()) {
            event->ignore(); // a way out already waits for a stop
            return;
        }
        xqMessageBox box(this);
        box.setIcon(QMessageBox::Information);
        box.setText(exitQuestion());
        box.addBtn_YesNo();
        if ((m_Seam ? *m_Seam : modalBoxes()).ask(box) != QMessageBox::Yes) {
            event->ignore();
            return;
        }
        const auto closeAgain = [this] {
            m_ExitConfirmed = true;
            close();
        };
        if (rule->request(qStopBeforeEnd::Close, closeAgain) != qStopBeforeEnd::GoNow) {
            event->ignore(); // the user stays, or the window closes again behind the stop
            return;
        }
    }
    event->accept();
    xqMainWindow::closeEvent(event);
    onClose();
}

void MainWindow::restart(int code)
{
    qStopBeforeEnd* rule = m_SessionConnection->stopRule();
    if (rule->isWaiting())
        return; // a way out already waits for a stop
    m_RestartCode = code;
    if (rule->request(qStopBeforeEnd::Restart, [this] { endForRestart(); }) == qStopBeforeEnd::GoNow)
        endForRestart();
}

void MainWindow::endForRestart()
{
    // The link closes on the bus; the loop ends once the centre has taken that
    // message (posted after it), and the window's destruction stops the engine.
    emit signal_Msg(xMsg::Session_Diconnect_Manually, QVariant());
    const int code = m_RestartCode;
    QMetaObject::invokeMethod(
        this, [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
}

void MainWindow::onClose()
{
    // The program ends: an open waiting for the last link's end is not made
    // once that end comes back, nor a lost link tried again.
    m_SessionConnection->supervisor()->stopReconnect();
    m_SessionConnection->supervisor()->cancelWait();
    if (m_SessionEngine)
        m_SessionEngine->sessionStop();
    emit exited();
}
