#pragma once
// The "Basic Setting" page (page 4) of the AtoN configurator: the stations of
// the connected AIS AtoN device (the real one, then the virtual and synthetic
// ones), Add and Delete, Refresh (read everything back), the one station
// editor for the selected station, the configuration sentences generated from
// the AtoN store in two text boxes (commands, replies) and Program, which
// sends the command box to the device a line a second.
//
// The page keeps no station data: it reads the AtoN store after the
// Update_Nmea0183_Formatter that announces a stored reply. Its rules are
// xAtoNConfigPage's.
//
// A device answers a read with a burst of replies, one per station (up to
// the store's 1,024). Each AID reply adds the list items of the stations
// stored since the last one, and no other; when the store ran ahead of the
// page (the replies are stored on another thread), a reply lists at most
// ListedPerTurn of them and the rest follow on the next turns of the event
// loop, so that no reply holds the window for hundreds of items. What shows
// the whole store (the reply box, the editor, the items' looks) is refreshed
// once the burst pauses (BurstQuietMs), and at least every BurstMaxDelayMs
// while it goes on.
//
// GUI thread only.

#include "core/xSettingPages.h"
#include "core/xqBurstCoalescer.h"
#include "pages/aton/xAtoNConfigPage.h"
#include "pages/aton/xAtoNStationEditor.h"

#include "widgets/base/xqWidget.h"

#include <QHash>
#include <QIcon>
#include <QSize>
#include <QVariant>

#include <deque>
#include <optional>

#include <string>
#include <vector>

class QListWidgetItem;
class QTimer;
class qwAtoNStation;
class xqGroupBox;
class xqLabel;
class xqLineEdit;
class xqListWidget;
class xqPlainTextEdit;
class xqPushButton;
class xqSplitter;

class qwAtoNBasic : public xqWidget, public xStationSettingSource
{
    Q_OBJECT
public:
    static const QSize m_iconSize; // 24 x 24, the station icons
    static constexpr int BurstQuietMs = 100;
    static constexpr int BurstMaxDelayMs = 1000;
    static constexpr int ListedPerTurn = 16;
    // Lines a box takes in one turn of the loop as it fills.
    static constexpr int BoxLinesPerTurn = 256;
    // Stations whose sentences a box's rebuild composes in one turn.
    static constexpr int StationsPerTurn = 128;

    explicit qwAtoNBasic(QWidget* parent = nullptr);
    ~qwAtoNBasic() override;

    // The configuration sentences of every station in the store for status
    // 'C' (commands) or 'R' (replies): the main window's settings export.
    static std::vector<std::string> getSettingCmds(char status) { return xAtoNConfigPage::getSettingCmds(status); }
    // For status 'R' (a file of what the device holds), only what the
    // device reported in this link: the AIDs, and each station's ACF, ACG
    // and schedules as they came.
    std::vector<std::string> stationSettingCmds(char status) override;

    void genSentence(char status);
    void handle_Nmea0183(const QString& formatter);
    void updateStationData();
    void addStationTab(unsigned int mmsi);
    void updateTabBar();
    void updateStationCount();
    void addNewStationData();
    void deleteStation(unsigned int mmsi);
    void handle_btnRefresh();
    void handle_SendCommand();
    void handle_DataChanged(bool changed);
    void handle_OnChangeNewMMSI();
    void reset();
    // The end of `link` (0: the link, whichever it was): a Program batch
    // still going out on it stops.
    void linkEnded(int link);
    void updateText();
    void updateStyleSheet();

    // --- for the tests and the window ----------------------------------------
    qwAtoNStation* stationEditor() const { return m_Editor; }
    xqListWidget* stationList() const { return m_StationList; }
    xqGroupBox* stationGroup() const { return m_GroupAtoN; }
    xqLineEdit* newMmsiField() const { return m_NewMmsi; }
    xqPushButton* addButton() const { return m_Add; }
    xqPushButton* refreshButton() const { return m_Refresh; }
    xqPushButton* programButton() const { return m_Program; }
    // Paces Program at `ms` per line in place of its own pace (tests; 0 or
    // less: the page's own).
    void setProgramIntervalMs(int ms) { m_ProgramIntervalMs = ms > 0 ? ms : xAtoNConfigPage::ProgramIntervalMs; }
    xqPlainTextEdit* commandBox() const { return m_CommandBox; }
    xqPlainTextEdit* replyBox() const { return m_ReplyBox; }
    bool isProgramHighlighted() const { return m_Rules.buttons(productType()).programHighlighted; }
    // A Program still sending counts: a lost link drops what it had not sent.
    bool hasUnsentEdits() const override { return m_Rules.hasUnsentEdits(); }
    // Replies stored but not yet shown by the list, the reply box or the editor.
    bool isRefreshPending() const;

public slots:
    void handle_MsgObj(int msg, const QVariant& var);

private:
    static const xqMsgTable<qwAtoNBasic>& msgTable();
    void init();
    void setupDisp();
    void setupConnection();
    void updateButtons();
    static int productType();
    void clickRefresh();
    void sendToAgent(const QStringList& lines);
    // The reply box, the editor and (after AID replies) the items' looks,
    // once per burst of replies.
    void refreshFromStore();
    // Lists up to ListedPerTurn of the stations waiting for their items.
    void listWaiting();
    void fitStationList();
    void setLook(QListWidgetItem* item);
    QIcon stationIcon(int iconId);

    xAtoNConfigPage m_Rules;
    xqListWidget* m_StationList = nullptr;
    xqGroupBox* m_GroupAtoN = nullptr;
    xqGroupBox* m_GroupCreate = nullptr;
    xqLineEdit* m_NewMmsi = nullptr;
    xqPushButton* m_Add = nullptr;
    xqLabel* m_AddReason = nullptr;
    xqPushButton* m_Refresh = nullptr;
    qwAtoNStation* m_Editor = nullptr;
    xqPlainTextEdit* m_CommandBox = nullptr;
    xqPlainTextEdit* m_ReplyBox = nullptr;
    xqPushButton* m_Program = nullptr;
    xqLabel* m_ProgramReason = nullptr;
    int m_ProgramIntervalMs = xAtoNConfigPage::ProgramIntervalMs;
    // The station Program handed to the link: once the batch went whole, the
    // device's next report of it is what the editor shows.
    std::optional<xAtoNStationEditor::Sent> m_Sent;
    int m_ProgramLink = 0; // the link Program's batch went out on (xZarnAppConfig::sessionLink)
    xqSplitter* m_Splitter = nullptr;
    xqBurstCoalescer* m_Burst = nullptr;
    bool m_LooksPending = false; // AID replies: the items' looks and the list's width
    std::deque<uint32_t> m_ToList; // stored, not listed yet, in listing order
    // The boxes a burst's refresh leaves to rebuild, one per turn of the
    // loop ('C' command box first, 'R' reply box): after a large burst each
    // takes thousands of lines, and with the editor's refresh they held the
    // loop over one frame. Each rebuild reads the store at once and composes
    // StationsPerTurn stations' sentences a turn; the box then fills
    // BoxLinesPerTurn lines a turn. Program and a reset finish what is due at once.
    QString m_BoxesDue;
    // What a box was last set to and its document's revision once whole (a
    // rebuild of the same sentences into an unedited box is left out); the
    // rebuild under way; while it fills, how much of it is in.
    struct xBoxShown
    {
        std::vector<std::string> sentences;
        int revision = -1;
        std::optional<xAtoNConfigPage::SettingCmdsBuild> build;
        QString refusal; // the command box: the first line found that cannot go
        size_t fillAt = 0;
        bool filling = false;
    };
    xBoxShown m_CommandShown;
    xBoxShown m_ReplyShown;
    // Runs one piece of what waits (items to list, a box due, a rebuild's
    // next stations, a box's next lines, in that order) a turn of the loop.
    QTimer* m_WorkTimer = nullptr;
    void workTurn();
    bool hasWork() const;
    xBoxShown& shownOf(char status) { return status == 'C' ? m_CommandShown : m_ReplyShown; }
    // Starts a rebuild from what the store holds now.
    void buildSentences(char status);
    xAtoNConfigPage::LeftOut leftOut(char status) const;
    // A box's new sentences: left out when it shows them already, else it
    // fills with them (at once when they are few).
    void showSentences(char status, std::vector<std::string> sentences);
    // Puts the box's next BoxLinesPerTurn lines in (the first replace what it
    // held); the command box's refusal is known once it is whole.
    void fillBox(char status);
    // Ends what still builds or fills at once (before Program sends, at a reset).
    void finishBoxes();
    bool m_InRefresh = false; // the editor's refresh leaves the command box due
    void rebuildDueBoxes();
    QHash<int, QIcon> m_Icons; // painted once per theme
};
