#pragma once
// Page 15, "Wi-Fi": the frame of the Wi-Fi module pages. It shows the module
// page of the kind the settings pages announce (Update_WiFi_Tab), starts that
// page's read once per connection and kind as soon as the user has the page
// open, and hands every line forwarded from the device's AT bridge
// (Update_AT_Command) to the module page in front. In app type 7 it adds the
// AT console: "Command Mode" / "Data Mode" switch the device's line into the
// bridge and back, the command box sends one AT line as typed (Send is
// offered only while it holds one), and the console logs what went out and
// came back (the latest 50,000 lines).
//
// Passphrases never show in the console: lines that carry one are masked,
// and a typed one leaves unechoed. The end of a session stops the connection
// page's forwarding of lines (Set_WiFi_BridgeMode 0), so the next session
// starts in data mode.
//
// GUI thread only.

#include "widgets/base/xqWidget.h"

class QPlainTextEdit;
class qwWiFi_ModulePage;
class qwWiFi_Module_ConJing;
class qwWiFi_Module_NINA;
class xqLabel;
class xqLineEdit;
class xqPushButton;
class xqTabWidget;

class qwWiFi : public xqWidget
{
    Q_OBJECT
public:
    enum xWiFi_DeviceMode { DataMode = 0, CommandMode = 1 };
    // Tab indexes of the module tabs.
    enum { TabDefault = 0, TabConJing = 1, TabNINA = 2 };
    static constexpr int ConsoleLineLimit = 50000;
    // And in characters, each line cut at xqLongLine::MaxChars.
    static constexpr int ConsoleCharLimit = 4 * 1024 * 1024;

    explicit qwWiFi(QWidget* parent = nullptr);

    void send_AT_Command();
    void handle_AT_Command(const QVariant& var);
    void updateText();
    // The notice page's text: with no device connected it says so; with one,
    // that its module cannot be configured yet (no power or no module).
    static const char* noticeText(bool connected);
    QString noticeShown() const;

    // For the window and tests.
    qwWiFi_Module_NINA* ninaPage() const { return m_NINA; }
    qwWiFi_Module_ConJing* conJingPage() const { return m_ConJing; }
    xqTabWidget* moduleTabs() const { return m_Tabs; }
    QPlainTextEdit* console() const { return m_Console; }
    xqLineEdit* commandBox() const { return m_CommandBox; }
    xqPushButton* commandModeButton() const { return m_BtnCommandMode; }
    xqPushButton* dataModeButton() const { return m_BtnDataMode; }
    xqPushButton* sendButton() const { return m_BtnSend; }
    xqPushButton* clearButton() const { return m_BtnClear; }
    int wifiModuleType() const { return m_WiFiModuleType; }

public slots:
    void handleMsg(int msg, const QVariant& var);
    void handel_SetDeviceWiFiMode(xWiFi_DeviceMode DeviceMode);

private:
    static const xqMsgTable<qwWiFi>& msgTable();
    void updateNotice();
    void init();
    void setupDisp();
    void setupConnection();
    void applyAppType();
    void handle_WiFiTab(int kind);
    void handle_TabSelected(bool selected);
    void checkRead();
    void reset();
    // The module page of the announced kind, or null.
    qwWiFi_ModulePage* activePage() const;
    void appendConsole(const QString& text);
    void showSendState();

    qwWiFi_Module_NINA* m_NINA = nullptr;
    qwWiFi_Module_ConJing* m_ConJing = nullptr;
    xqWidget* m_Notice = nullptr;
    xqLabel* m_NoticeLabel = nullptr;
    xqTabWidget* m_Tabs = nullptr;
    QPlainTextEdit* m_Console = nullptr;
    xqPushButton* m_BtnCommandMode = nullptr;
    xqPushButton* m_BtnDataMode = nullptr;
    xqLabel* m_LabelCommand = nullptr;
    xqLineEdit* m_CommandBox = nullptr;
    xqPushButton* m_BtnSend = nullptr;
    xqPushButton* m_BtnClear = nullptr;

    int m_WiFiModuleType = -1;
    int m_WiFiTabReceived = 0;
    int m_PageSelected = 0;
    int m_ReadRequested = 0;
};
