#pragma once
// The application's only top-level window and the owner of everything the
// program builds at start: the message centre of the bus, the engines of the
// device dialogue and the receive road, the window chrome and the page tab
// widget with the pages of the active app type (xPageRegistry).
//
// Bus: the centre calls handleMsg directly (same thread) before any queued
// receiver sees a message; the window sends through signal_Msg. Components
// are registered in this order, which is the order the queued receivers get
// each message in: AIS target model, thread registry, session engine,
// connection bar, parser stage, data router, menu bar, status bar,
// engineering panel (app type 7), device agent, then the pages in tab order.
//
// Every way out of the window or the link follows one rule about a
// certification test still transmitting (qStopBeforeEnd, the connection
// bar's, which its link supervisor consults): the Disconnect button, the close ("Exit?" first) and a restart
// request (Action_Reboot, e.g. the engineering-mode gate).
//
// Destruction leaves nothing behind for the next window of the restart loop:
// the link is stopped and marked closed first, then every engine ends its
// thread, then the pages go, and only then the agent with the settings store
// (which writes the file the next window reads).
//
// GUI thread only.

#include "app/xPageRegistry.h"
#include "core/xTxItem.h"
#include "core/xqMsgIds.h"
#include "widgets/base/xqMainWindow.h"

#include <QHash>
#include <QVariant>

#include <array>
#include <vector>
#include <deque>

class QProgressDialog;
class QTimer;
class qAisObjectData;
class qImportReplay;
class qDataRouter;
class qdAbout;
class qMessageCenter;
class qNmea0183Module;
class qSessionEngine;
class qwCommand;
class qwMenuBar;
class qwSessionConnection;
class qwSplashScreen;
class qwStatusBar;
class qZarnAgent;
class xMsgBoxSeam;
class xqMessageBox;
class xqProgressBar;
class xqPushButton;
class xqSplitter;
class xqStatusBar;
class xqTabWidget;
class xqThread;
class xqWidget;

class MainWindow : public xqMainWindow
{
    Q_OBJECT
public:
    // The pause between selecting tab 1 and tab 0 after the pages are built.
    static constexpr int DefaultSelectionPauseMs = 1000;
    // Tests shorten it before they build a window.
    static void setSelectionPauseMs(int ms);
    // The smallest font size the menu's "Decrease" goes down to, in points.
    static constexpr int MinFontSize = 1;
    // Shown when an import file is missing or cannot be opened; translated in
    // the context "xqLanguist".
    static constexpr const char* FileOpenFailText = "File open fail";

    explicit MainWindow(Qt::WindowFlags flags = Qt::WindowFlags(), QWidget* parent = nullptr);
    ~MainWindow() override;

    // Registers a bus component (xqWidget, xqObject or xqDialog, tested in
    // that order); returns it, or null for any other object.
    QObject* addMessageBox(QObject* component);

    void applyStyleSheet();
    static QString genTheStyleSheet();
    void updateLayout_TabBar();
    void updateBorderColor();

    // --- page set ---------------------------------------------------------
    void setupMenu();
    void setupPages();
    void addPage(int id);
    int insertMenuItem(QWidget* page, const QIcon& icon, const QString& title);
    // Both ignore an id without a page.
    void setPageVisible(int id, bool visible);
    void setCurrentPageIndex(int id);

    // --- message handling -------------------------------------------------
    void updateWindowsTitle();
    QString getTitle_DeviceInfo() const;
    void handle_Connected();
    void handle_UpdateDeviceInfo();
    void reset();
    void handleMenuAction(int action);
    // Menu actions of more than one step.
    // Asks for a file and replays it into the receive road while connected,
    // one line per tick (settingsImport()).
    void importSetting();
    void exportSetting();
    void updateLanguage();
    // The user confirmed closing: the link stops before exited() is reported.
    void onClose();

    // Null: the boxes run modally (the default).
    void setMsgBoxSeam(xMsgBoxSeam* seam);

    // --- what the window holds, for the chrome and for tests ---------------
    qMessageCenter* messageCenter() const { return m_MsgCenter; }
    qSessionEngine* sessionEngine() const { return m_SessionEngine; }
    qNmea0183Module* parserStage() const { return m_Nmea0183; }
    qDataRouter* dataRouter() const { return m_DataRouter; }
    qAisObjectData* aisObjectData() const { return m_AisObjectData; }
    qZarnAgent* agent() const { return m_Agent; }
    // The menu's settings import: the agent's limits and pace (tests set them there).
    qImportReplay* settingsImport() const { return m_Import; }
    xqTabWidget* tabWidget() const { return m_TabWidget; }
    qdAbout* about() const { return m_About; }
    qwSplashScreen* splash() const { return m_Splash; }
    QProgressDialog* progressDialog() const { return m_ProgressDialog; }
    xqProgressBar* thinProgressBar() const { return m_ProgressBar; }
    xqSplitter* splitter() const { return m_Splitter; }
    xqPushButton* toggleLayoutButton() const { return m_BtnToggleLayout; }
    xqStatusBar* innerStatusBar() const { return m_StatusBarInner; }
    qwMenuBar* theMenuBar() const { return m_MenuBar; }
    qwCommand* commandPanel() const { return m_Command; } // null outside app type 7
    qwSessionConnection* sessionConnection() const { return m_SessionConnection; }
    qwStatusBar* statusBarComponent() const { return m_StatusBar; }
    // The tab index of a page id; -1 when the id has no page in this window.
    int pageIndex(int id) const;
    QWidget* page(int id) const;
    // The window's bus handlers, one per id it acts on.
    struct xHandler
    {
        using Run = void (*)(MainWindow&, const QVariant&);
        int msg;
        Run run;
    };
    static const std::vector<xHandler>& handlers();
    static xqMsgIds handledIds();

    // The link went without a request: the status bar says so (and why),
    // and a box names the batches the loss cut (how far each got) and the
    // pages whose unprogrammed edits the disconnection drops.
    void tellLinkLost();
    // Follows every outcome on the road: a line that found no link is told
    // in the status bar (how much of its batch went out), a batch a lost link
    // cut is kept for tellLinkLost.
    void followOutcome(const xTxOutcome& outcome);
    // The title of the page or tool whose lines carry this sender key; empty
    // for any other sender.
    QString senderTitle(const QString& sender) const;
    // Action_Reboot: the link ends and the event loop with `code`, behind a
    // stop of a test transmission when the user wants one (qStopBeforeEnd).
    void restart(int code);
    void endForRestart();

signals:
    void exited();
    void signal_Msg(int msg, const QVariant& var);

public slots:
    void handleMsg(int msg, const QVariant& var);
    void handle_ProgressDialogText(const QString& text);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void init();
    void setupDisp();
    void showSettingsProblem();
    void resetTabs();
    void handleDeviceTabs();
    void handleWiFiTab(const QVariant& var);
    void switchToConfiguration();
    void toggleMax();
    void updateLayoutGeometry();
    void toggleLayout();
    void drawToggleIcon(int degrees);
    void handleProgressBar(const QVariant& var);
    void showAutoClose(const QString& text);
    void importLine(const QByteArray& line);
    // Either settings import (the menu's, the agent's) runs.
    bool isImporting() const;
    // The progress dialog's cancel button, which ends the imports.
    void showImportCancel(bool on);
    void cancelImports();
    bool isBrandFixed() const; // brands 1 and 2 keep title and tabs as built

    static int m_SelectionPauseMs;

    // Built without a Qt parent; the window deletes them.
    qwSplashScreen* m_Splash = nullptr;
    qZarnAgent* m_Agent = nullptr;
    qMessageCenter* m_MsgCenter = nullptr;
    qAisObjectData* m_AisObjectData = nullptr;
    qSessionEngine* m_SessionEngine = nullptr;
    qNmea0183Module* m_Nmea0183 = nullptr;
    qDataRouter* m_DataRouter = nullptr;

    // Children of the window or its central widget.
    xqWidget* m_CentralWidget = nullptr;
    xqThread* m_Thread = nullptr;
    qwSessionConnection* m_SessionConnection = nullptr;
    qwMenuBar* m_MenuBar = nullptr;
    qdAbout* m_About = nullptr;
    xqTabWidget* m_TabWidget = nullptr;
    qwStatusBar* m_StatusBar = nullptr;
    xqStatusBar* m_StatusBarInner = nullptr;
    xqPushButton* m_BtnToggleLayout = nullptr;
    qwCommand* m_Command = nullptr; // app type 7 only
    bool m_PanelFolded = false;     // the splitter folded the panel away
    xqWidget* m_TopRow = nullptr;
    xqSplitter* m_Splitter = nullptr;
    QProgressDialog* m_ProgressDialog = nullptr;
    xqProgressBar* m_ProgressBar = nullptr;
    xqMessageBox* m_MsgBox = nullptr;
    xMsgBoxSeam* m_Seam = nullptr;
    qImportReplay* m_Import = nullptr;
    bool m_ImportCancelShown = false;

    std::deque<int> m_PageIds;
    std::array<int, xPageRegistry::PageIdCount> m_PageIndex;
    std::array<QWidget*, xPageRegistry::PageIdCount> m_Pages;
    // Paced batches on the road, by sender: how far each got.
    struct xBatch
    {
        quint64 batch = 0; // xTxItem::batch
        int written = 0;
        int count = 0;
        bool cut = false;         // a lost link ended it
        bool interrupted = false; // its next line was on its way then
        bool told = false;        // named in the lost-link box, or by its sender; not told again
        bool noticed = false;     // told in the status bar, with the count written then
    };
    QHash<QString, xBatch> m_Batches;
    bool m_ExitConfirmed = false;
    int m_RestartCode = -1; // the exit code a restart behind a stop ends with; -1: a close
};
