#pragma once
// The "Test Cmd" tab of the engineering panel: ten ready-made command rows,
// each sent by its own button with a fresh checksum; two free command sets
// sent line by line ("Config"); and the "Send Data" lines, sent once or
// again every period while "Auto resend" is checked. Rows, sets and the
// "Send Data" text are kept in the settings store under "qwCmd_TestCmd",
// their secrets masked; what is sent is what was typed, and a masked secret
// has to be typed again. Only the service row's own placeholder is filled,
// with the configured service number, while the row holds it.
//
// The repetition belongs to the link it was started on: it does not start
// while no link is open, and the link's end stops it (and a batch under
// way); "Auto Send" shows off and a line under the buttons says why; the
// user starts it again by hand. A repetition whose lines cannot go stops
// too. Reads no reply. GUI thread only.

#include "core/xqSenderLink.h"
#include "tools/consoles/xCmd_TestCmd.h"
#include "widgets/base/xSendsOnItsOwn.h"
#include "widgets/base/xqWidget.h"

#include <QTimer>

#include <array>
#include <vector>

class QGridLayout;
class xqCheckBox;
class xqLabel;
class xqLineEdit;
class xqPlainTextEdit;
class xqPushButton;
class xqSpinBox;
class xqTabWidget;

// One command row: its text and its "Send".
class qwSendCommand : public xqWidget
{
public:
    explicit qwSendCommand(QWidget* parent = nullptr);

    void init(QWidget* parent);
    void setupConnection();
    // The row's text with a fresh checksum, written back and sent. The
    // program's placeholder goes out filled and the row shows it masked
    // again; a mask in what was typed, or a placeholder nothing fills, stops
    // it: the reason is shown, nothing sent (xCmd_TestCmd::rowSend).
    void sendRow();

    xqLineEdit* lineEdit() const { return m_Edit; }
    xqPushButton* sendButton() const { return m_Send; }
    // Whether the row holds the program's placeholder: set for the preset,
    // cleared by the first edit of the user's.
    bool holdsPlaceholder() const { return m_Placeholder; }
    void setPlaceholder(bool on) { m_Placeholder = on; }

private:
    xqLineEdit* m_Edit = nullptr;
    xqPushButton* m_Send = nullptr;
    bool m_Placeholder = false;
};

class qwCmd_TestCmd : public xqWidget, public xSendsOnItsOwn
{
public:
    explicit qwCmd_TestCmd(QWidget* parent = nullptr);
    ~qwCmd_TestCmd() override;

    void addCommandLine(const QString& text);
    void setupTestCommand_AtoN();
    void readSetting();
    void writeSetting();

    // "Config": the current set, a line per 50 ms, checksum where missing.
    void sendConfigCommand();
    // "Send": the "Send Data" lines once, then the repetition when asked.
    void handle_SendCmdData();
    // The "Send Data" lines once, the timer left alone.
    void sendCmdData();
    void sendCmdData_stop();
    // One tick of the resend timer.
    void handle_OnTimer();
    // For index 0 or 1: the text and a line end at that set's cursor.
    void addCommandSet(int index, const QString& text);
    void updateStyleSheet();

    // --- parts, for the panel's tests ---------------------------------------
    const std::vector<qwSendCommand*>& rows() const { return m_Rows; }
    xqTabWidget* setTabs() const { return m_SetTabs; }
    xqPlainTextEdit* setEditor(int index) const { return m_Sets[size_t(index)]; }
    xqPushButton* configButton() const { return m_Config; }
    xqCheckBox* autoResendBox() const { return m_AutoResend; }
    xqCheckBox* checksumBox() const { return m_Checksum; }
    xqLabel* countdownLabel() const { return m_CountLabel; }
    xqSpinBox* periodBox() const { return m_Period; }
    xqPushButton* sendButton() const { return m_SendData; }
    xqPushButton* stopButton() const { return m_Stop; }
    xqPlainTextEdit* commandsEditor() const { return m_Commands; }
    xqLineEdit* hexField() const { return m_Hex; }
    // Why the repetition stopped by itself; hidden while nothing stopped it.
    xqLabel* noticeLabel() const { return m_Notice; }
    QTimer* resendTimer() { return &m_Timer; }
    bool sendsOnItsOwn() const override { return m_Timer.isActive(); }
    void stopForTheEnd() override;

    void handleMsg(int msg, const QVariant& var);

protected:
    // Closed with the engineering panel: the repetition ends, as "Stop" ends it.
    void closeEvent(QCloseEvent* event) override;

private:
    void init(QWidget* parent);
    void setupDisp(QWidget* parent);
    void setupDisp_AutoSend(QWidget* parent);
    void setupConnection();
    xCmd_TestCmd::Texts texts() const;
    static const xqMsgTable<qwCmd_TestCmd>& msgTable();
    // The editor's lines as a batch, as typed; false (the reason
    // shown, nothing sent) when one cannot be. A batch of the page still
    // going out skips this one (true: nothing is wrong with the lines).
    bool sendEditor(xqPlainTextEdit* editor, int flags);
    // The repetition ends without the user: "Auto Send" off, the reason shown.
    void stopRepetition(const QString& why);
    // Session_LinkEnded or Session_Disconnected came.
    void linkEnded(int msg, const QVariant& var);
    // The hex field's rule: why its text is refused (the field's error state,
    // the reason beside it), empty when it is not.
    static QString hexRefusal(const QString& text);

    std::vector<qwSendCommand*> m_Rows;
    QJsonObject m_Json;
    xCmd_TestCmd::Countdown m_Countdown;
    QTimer m_Timer;
    xqSenderLink m_Link; // the link the repetition, or the last Send or Config, went on

    QWidget* m_RowBox = nullptr;
    QGridLayout* m_RowGrid = nullptr;
    xqTabWidget* m_SetTabs = nullptr;
    std::array<xqPlainTextEdit*, xCmd_TestCmd::SetCount> m_Sets{};
    xqPushButton* m_Config = nullptr;
    xqCheckBox* m_AutoResend = nullptr;
    xqCheckBox* m_Checksum = nullptr;
    xqLabel* m_CountLabel = nullptr;
    xqSpinBox* m_Period = nullptr;
    xqPushButton* m_SendData = nullptr;
    xqPushButton* m_Stop = nullptr;
    xqPlainTextEdit* m_Commands = nullptr;
    xqLineEdit* m_Hex = nullptr;
    xqLabel* m_HexNote = nullptr; // why the hex field's text is refused; hidden while it is not
    xqLabel* m_Notice = nullptr;
    QWidget* m_SendDataBox = nullptr;
};
