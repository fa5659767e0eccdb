#pragma once
// What the NINA and the ConJing module pages share: the command-stage
// machine with its two timers, wired to the bus through the page base (bridge
// sentences, AT lines, Set_WiFi_BridgeMode, busy bar, progress dialog, debug
// log), the message pane, the ends of a run as the user sees them (a failure
// count in the pane and, after a write run, in a box; "Timeout!" in the pane
// and a box; the read-back after a write run), and the frame both pages
// show: the information and configuration groups, the two mode panels with
// the SSID, channel and program button, the scan table with its pictures and
// colours, the previews and the command buffer.
//
// The pages differ in their passphrase rows, their models and their replies.
//
// SSID and passphrase fields take the letters and the characters from the
// blank to the underscore, never '"' or ',' (they would end the value inside
// the AT line): such a key is refused with its reason beside the fields, and
// nothing typed is removed afterwards. A channel the list lacks is shown as
// the module's value and kept until the user picks another.
//
// Lines that carry a passphrase leave unchanged and unechoed (flags 2|8);
// debug lines arrive masked from the machine; previews and the command
// buffer show passphrases masked.
//
// GUI thread only.

#include "widgets/base/xqWidget.h"
#include "wifi/xWiFiStageMachine.h"
#include "wifi/xWiFi_Module_Define.h"

#include <QList>
#include <QModelIndex>
#include <QPixmap>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QGridLayout;
class QStandardItemModel;
class xqCheckBox;
class xqComboBox;
class xqGroupBox;
class xqImage;
class xqLabel;
class xqLineEdit;
class xqPlainTextEdit;
class xqPushButton;
class xqSwitchButton;
class xqTableView;

class qwWiFi_ModulePage : public xqWidget
{
    Q_OBJECT
public:
    // Makes the stage timers of pages built from now on; empty restores the
    // page's own QTimers (500 ms tick, 60 s time-out). Tests step the machine
    // on a clock of their own.
    using TimersFactory = std::function<std::unique_ptr<xWiFiStageTimers>()>;
    static TimersFactory& timersFactory();

    // The suffix of every run title.
    static QString runTitle(const QString& action);
    // The drawn picture of a scan cell or panel (":/rssi1.png" ...
    // ":/rssi5.png", ":/security.png", ":/empty.png", ":/ap_mode.png",
    // ":/client_mode.png"); the name is kept in the cell's Qt::UserRole.
    static QPixmap picture(const QString& name);
    // The signal picture's name of a strength, empty for none.
    static QString rssiPicture(const QString& strength);
    static constexpr int MaxSsid = 32;
    static constexpr int MaxPassphrase = 63;
    // The entry rule of SSIDs and passphrases that go inside an AT line.
    static QString refusedEntryText();
    // An SSID or passphrase field holding other than ASCII letters and
    // punctuation, or more than the module takes.
    static QString rejectedEntryText(int maxLength);
    // A module whose answers holding '<' are not read (ConJing): an entry
    // with it could be sent but never confirmed, so it is refused.
    static QString promptMarkText();
    // Program waits for an access point's name.
    static QString emptySsidText();
    // Program (or a switch to access point) waits for these settings
    // (xWiFi_Module_Define::xWiFi_Setting bits) to be read; empty for none.
    static QString unreadText(uint32_t unread);
    // A passphrase typed to join an access point that a module would refuse.
    static QString passphraseLengthText();
    // An entry holding the text that stands for a hidden secret in copies:
    // the link refuses such a line, so it could never reach the module.
    static QString maskTextRefusal();
    static bool holdsMaskText(const QString& text);

    ~qwWiFi_ModulePage() override;

    xWiFiStageMachine& machine() { return m_Machine; }
    xWiFiStageTimers& timers() { return *m_Timers; }
    xqPlainTextEdit* messagePane() const { return m_MessagePane; }
    // Empties the command buffer, appends the lines and starts a run of the kind.
    void runCommands(int kind, const QString& title, const std::vector<std::string>& lines);
    // The line as the consoles and views may show it (xqSecretLine); a
    // module whose passphrase reply is known only by its query says so.
    virtual QString maskedForLog(const QString& line) const;

    virtual void handle_btnRead() = 0;
    virtual void process_AT_Command(const QString& line) = 0;
    virtual void updateText() = 0;
    // The information group from the module model.
    virtual void updateConfigData() = 0;
    // Ends a run (its timers, its guard; the next run switches the bridge on
    // first) and shows the defaults: the page's own fields (resetFields),
    // channel 6, address, mask and port, access-point mode, the service on,
    // no message, no scan rows, every control usable; the model takes them.
    virtual void reset();
    // The module model forgets the module (its link ended).
    virtual void forgetModule() = 0;

    // --- the frame, for the pages and their tests ----------------------------
    xqSwitchButton* serviceSwitch() const { return m_Switch; }
    xqPushButton* readButton() const { return m_btnRead; }
    xqPushButton* resetButton() const { return m_btnReset; }
    xqPushButton* programButton() const { return m_btnProgram; }
    xqPushButton* refreshButton() const { return m_btnRefresh; }
    xqPushButton* connectButton() const { return m_btnConnect; }
    xqCheckBox* accessPointChoice() const { return m_chkAP; }
    xqCheckBox* clientChoice() const { return m_chkClient; }
    xqGroupBox* accessPointPanel() const { return m_ApPanel; }
    xqGroupBox* clientPanel() const { return m_ClientPanel; }
    xqLineEdit* ssidEditor() const { return m_SSID; }
    // Beside the access point's fields: why an entry was refused, or what
    // Program waits for.
    xqLabel* entryMessage() const { return m_EntryMessage; }
    xqComboBox* channelSelector() const { return m_Channel; }
    xqLineEdit* addressEditor() const { return m_Address; }
    xqLineEdit* maskEditor() const { return m_Mask; }
    xqLineEdit* portEditor() const { return m_PortEdit; }
    xqTableView* scanTable() const { return m_ScanTable; }
    QStandardItemModel* scanModel() const { return m_ScanModel; }
    xqPlainTextEdit* commandBuffer() const { return m_CommandBuffer; }
    xqPlainTextEdit* accessPointPreview() const { return m_PreviewAP; }
    xqLabel* infoSsid() const { return m_valSSID; }
    xqLabel* infoAddress() const { return m_valIP; }
    xqLabel* infoVersion() const { return m_valVersion; }

public slots:
    // Update_Language retranslates; Update_UserData_K765 refreshes, the edits
    // not sent kept; the end of a session (none connected again) resets the
    // page.
    void handleMsg(int msg, const QVariant& var);
    void handle_CommandStage();
    void handle_TimeOut();
    virtual void updateDispalyData() = 0;
    virtual void handle_Change() = 0;
    virtual void startToSendCommand() = 0;

    // The actions both pages share; the pages give their lines.
    void handle_btnRefresh();
    void handle_btnSwitchDeviceOnOff();
    void handle_btnReset();
    void handle_ToggleSwitch(xWiFi_Module_Define::xWiFi_OpMode mode);
    void handle_btnConnect();
    void handle_Selected_SSID(const QModelIndex& index);

public:
    int connectRequested() const { return m_ConnectRequested; }

protected:
    // --- what the shared actions ask of a page ---------------------------------
    // The operation mode the module reported (1 access point, 0 client).
    virtual int currentMode() const = 0;
    virtual std::vector<std::string> scanCommands() const = 0;
    virtual std::vector<std::string> serviceCommands(bool on) const = 0;
    // The page's factory reset; returns the sequence that programs it.
    virtual std::vector<std::string> factoryReset() = 0;
    // Why a factory reset cannot be made now; empty when it can.
    virtual QString factoryResetRefusal() const { return QString(); }
    // The mode switch's sequence and run kind.
    virtual std::vector<std::string> modeSequence(int mode) = 0;
    virtual int modeRunKind() const = 0;
    // Why the switch to the mode cannot be made now; empty when it can.
    virtual QString modeRefusal(int) const { return QString(); }
    // Makes the scan row the access point to join; false without one.
    virtual bool selectScanRow(int row) = 0;
    virtual bool clientSecured() const = 0;
    virtual QString clientSsid() const = 0;
    virtual void takeClientPassphrase(const QString& text) = 0;
    virtual std::vector<std::string> connectSequence() const = 0;
    // Enables what a time-out or a reset leaves enabled and forgets a
    // pending selection and connection.
    void releaseControls();
    // The page's part of reset(): its SSID and passphrase rows and its flags.
    virtual void resetFields() = 0;
    // The values shown taken as the module's, but for the edits a refresh
    // keeps (refreshKeepingEdits): those stay changed, Program lit for them.
    void takeShownAsUnchanged();
    // Whether the refresh under way keeps the field's edit as unsent.
    bool keepsEdit(const QObject* field) const { return m_KeptEdits.contains(field); }

    qwWiFi_ModulePage(const xWiFiStageMachine::Profile& profile, const QString& name, QWidget* parent);
    // Lays the frame out, the access-point grid filled by the page; then the
    // app-type visibility and the pane's height.
    void layoutFrame(QGridLayout* apGrid);
    // An information row (caption, value aligned right).
    xqLabel* addInfoRow(xqLabel* caption);
    // The texts both pages share.
    void updateFrameText();

    // The mode choices and the panels' looks for a mode (1 access point,
    // 0 client); any other value changes nothing.
    void showMode(int mode);
    // The channel selector shows the channel, one the list does not offer as
    // the module's value.
    void showChannel(int channel);
    // Enables the information and mode groups, "Read", "Reset" and their
    // captions, and sets the service switch (without its signal).
    void showService(bool on);
    // The scan table and the model's scan lists, emptied together.
    void clearScan();
    virtual void clearScanLists() = 0;
    // Fills a row (adding it when it is the next one): strength picture,
    // security picture, SSID; then its colours.
    void setScanRow(int row, const QString& strength, bool secured, const QString& ssid);
    // Odd rows white, even rows light grey; the joined access point dark grey
    // with white text.
    void setSessionColor(int row, bool joined);
    // Every scan row coloured again (the theme changed, or which one is joined).
    virtual void colourScanRows() = 0;
    // The previews from the three command sequences (passphrases masked).
    void showPreviews(const std::vector<std::string>& ap, const std::vector<std::string>& client,
                      const std::vector<std::string>& connect);
    // Why Program cannot send the fields as they stand, or empty: the SSID
    // when it is not the one shown from the module and breaks the entry rule
    // (a character an AT line cannot carry, or more than the module takes);
    // a passphrase field in use (`passphrases`) that breaks it. Each field
    // shows the error look while it holds such a text: what was typed stays,
    // refused, until the user corrects it.
    QString entryRefusal(const QString& ssidShown, const QList<xqLineEdit*>& passphrases);
    // A passphrase field of the page, judged by entryRefusal.
    void watchPassphrase(xqLineEdit* editor);
    // The box shows the editor's text in clear while checked (password echo
    // otherwise).
    void bindShowPassword(xqCheckBox* box, xqLineEdit* editor);
    void informationBox(const QString& text);
    // Why a run stopped before its store command, naming the line.
    QString stoppedText(const xWiFiStageMachine::RunResult& result) const;
    // "n of m commands failed: ..." naming each failed line and how; empty
    // when none failed.
    QString failuresText(const xWiFiStageMachine::RunResult& result) const;
    bool question(const QString& text);
    // The last line of a run the link did not write found no link (closed,
    // lost, never open).
    bool m_NotWrittenForNoLink = false;

    // The page's part of a run's end, after the pane and the box.
    virtual void onRunEnded(const xWiFiStageMachine::RunResult& result);
    virtual void onEndStage() {}
    virtual void onCommandSent(const std::string&) {}
    virtual void onCommandGivenUp(const std::string&) {}
    void appendMessage(const QString& text);
    void debugLine(const QString& text) const;

    // --- the frame ---------------------------------------------------------
    xqGroupBox* m_InfoGroup = nullptr;
    xqGroupBox* m_ConfigGroup = nullptr;
    xqGroupBox* m_ModeGroup = nullptr;
    xqGroupBox* m_ApPanel = nullptr;
    xqGroupBox* m_ClientPanel = nullptr;
    QGridLayout* m_InfoGrid = nullptr;
    xqLabel* m_lblInfoSSID = nullptr;
    xqLabel* m_lblInfoIP = nullptr;
    xqLabel* m_lblInfoVersion = nullptr;
    xqLabel* m_valSSID = nullptr;
    xqLabel* m_valIP = nullptr;
    xqLabel* m_valVersion = nullptr;
    xqLabel* m_lblService = nullptr;
    xqLabel* m_lblReset = nullptr;
    xqLabel* m_lblRead = nullptr;
    xqSwitchButton* m_Switch = nullptr;
    xqPushButton* m_btnReset = nullptr;
    xqPushButton* m_btnRead = nullptr;
    xqCheckBox* m_chkAP = nullptr;
    xqCheckBox* m_chkClient = nullptr;
    xqImage* m_ApImage = nullptr;
    xqImage* m_ClientImage = nullptr;
    xqLabel* m_lblSSID = nullptr;
    xqLineEdit* m_SSID = nullptr;
    xqLabel* m_EntryMessage = nullptr;
    // The page's passphrase fields (watchPassphrase).
    QList<xqLineEdit*> m_PassphraseEditors;
    // What entryRefusal found last: the fields as they stand.
    QString m_EntryRefusal;
    xqLabel* m_lblChannel = nullptr;
    xqComboBox* m_Channel = nullptr;
    xqLabel* m_lblAddress = nullptr;
    xqLineEdit* m_Address = nullptr;
    xqLabel* m_lblMask = nullptr;
    xqLineEdit* m_Mask = nullptr;
    xqLabel* m_lblPort = nullptr;
    xqLineEdit* m_PortEdit = nullptr;
    xqPushButton* m_btnProgram = nullptr;
    xqTableView* m_ScanTable = nullptr;
    QStandardItemModel* m_ScanModel = nullptr;
    xqPushButton* m_btnRefresh = nullptr;
    xqPushButton* m_btnConnect = nullptr;
    xqPlainTextEdit* m_PreviewAP = nullptr;
    xqPlainTextEdit* m_PreviewClient = nullptr;
    xqPlainTextEdit* m_PreviewConnect = nullptr;
    xqPlainTextEdit* m_CommandBuffer = nullptr;

    int m_SsidSelected = 0;
    int m_ConnectRequested = 0;

private:
    static const xqMsgTable<qwWiFi_ModulePage>& msgTable();
    // A refresh that brings nothing from the module (the device's own
    // settings were read): a field a person changed keeps the edit the
    // module was not told.
    void refreshKeepingEdits();
    void runEnded(const xWiFiStageMachine::RunResult& result);
    // While a run is under way (a read-back included) it holds the device's
    // link: the program's own senders wait (xqLinkHold).
    void holdLink(bool on);
    bool m_HoldsLink = false;
    // What a run cut by a reset left to say, for the pane the reset empties.
    QString m_CutNote;
    // The fields whose edits the refresh under way keeps; empty otherwise.
    QVector<const QObject*> m_KeptEdits;
    // How far a write run got, each line named in the order it went, and
    // whether the settings were stored.
    QString progressText(const xWiFiStageMachine::RunResult& result) const;
    // The box of a write run, or of its read-back, that the link cut short
    // (linkEnded) or did not carry on.
    QString cutText(const xWiFiStageMachine::RunResult& result, bool linkEnded) const;
    // The write run whose read-back is under way (its progressText); empty
    // while the run under way is no read-back.
    QString m_ReadBackOf;

    std::unique_ptr<xWiFiStageTimers> m_Timers;
    xWiFiStageMachine m_Machine;
    bool m_RefusesPromptMark = false; // the module's answers holding '<' are not read
    xqPlainTextEdit* m_MessagePane = nullptr;
};
