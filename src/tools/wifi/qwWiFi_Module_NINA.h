#pragma once
// The page of the u-blox NINA-W15x module: its information, the Wi-Fi
// service switch, factory reset and read, the access-point settings with the
// passphrase entry, the client's scan list and the joining of an access
// point. Values live in the module model's process-wide members; the page
// writes edits straight into them.
//
// Passphrases: both editors show password echo and hold the true text;
// "Show Password" shows it in clear and is unchecked after construction, a
// read and a reset. The access-point passphrase line goes out only when a
// person typed and confirmed a passphrase, or after a factory reset (its
// derived default): a read, a reconnect or a session's reset never arms it,
// and a read never asks for a new one ("Change Password" unticked). A factory
// reset waits for the module's MAC, from which its defaults come (a module
// whose link ended is forgotten, its MAC with it). Program keeps the access
// point's security as read, and waits for an SSID.
//
// Program (access-point mode only; in client mode the mode choice sets the
// module up) and the switch to access point send only settings the module
// reported in this link session, its gateway and DHCP server among them:
// until then they are refused, naming what was not read.
//
// GUI thread only.

#include "tools/wifi/qwWiFi_ModulePage.h"
#include "wifi/xWiFi_Module_Define.h"
#include "wifi/xWiFi_Module_NINA.h"

class qwWiFi_Module_NINA : public qwWiFi_ModulePage
{
    Q_OBJECT
public:
    explicit qwWiFi_Module_NINA(QWidget* parent = nullptr);
    // The page goes with its window, the link with them: the next window's
    // page starts from nothing of this module.
    ~qwWiFi_Module_NINA() override;

    void handle_btnRead() override;
    void process_AT_Command(const QString& line) override;
    void updateText() override;
    // The session's end: the defaults shown, none of them armed to be sent.
    void reset() override;

    void updateDispalyData() override;
    void updateConfigData() override;
    bool isChanged() const;
    // The three previews emptied and filled afresh from the model's
    // access-point, client and connect sequences.
    void displayCommands();

    xWiFi_Module_NINA& model() { return m_Model; }
    int readInProgress() const { return m_ReadInProgress; }
    bool passphraseValid() const { return m_PassphraseValid != 0; }

    xqCheckBox* changePasswordBox() const { return m_chkChange; }
    xqLineEdit* passphraseEditor() const { return m_Passphrase; }
    xqLineEdit* confirmationEditor() const { return m_Passphrase2; }
    xqCheckBox* showPasswordBox() const { return m_chkShow; }
    xqCheckBox* showConfirmationBox() const { return m_chkShow2; }
    xqLabel* passphraseMessage() const { return m_EntryMessage; }
    xqLabel* infoMac() const { return m_valMAC; }

    void handle_Change() override;
    void startToSendCommand() override;

protected:
    int currentMode() const override { return xWiFi_Module_NINA::statusFlag(); }
    std::vector<std::string> scanCommands() const override { return {"AT+UWSCAN"}; }
    std::vector<std::string> serviceCommands(bool on) const override
    {
        return {"AT+UWSCA=0,4", on ? "AT+UWCFG=0,1" : "AT+UWCFG=0,0"};
    }
    // The MAC's defaults, armed to be programmed.
    std::vector<std::string> factoryReset() override;
    QString factoryResetRefusal() const override;
    std::vector<std::string> modeSequence(int mode) override;
    QString modeRefusal(int mode) const override;
    int modeRunKind() const override { return xWiFiStageMachine::ReadRun; }
    bool selectScanRow(int row) override { return m_Model.selectScanRow(row); }
    bool clientSecured() const override;
    QString clientSsid() const override { return QString::fromStdString(xWiFi_Module_NINA::clientSsid()); }
    void takeClientPassphrase(const QString& text) override;
    std::vector<std::string> connectSequence() const override { return xWiFi_Module_NINA::getConnectSentence(); }

    void onRunEnded(const xWiFiStageMachine::RunResult& result) override;
    void onEndStage() override { updateConfigData(); }
    void clearScanLists() override { m_Model.clearScanList(); }
    void resetFields() override;
    void forgetModule() override { xWiFi_Module_NINA::forgetModule(); }

private:
    void fillScanRow(int row);
    void colourScanRows() override;
    // Whether the access-point sequence carries the passphrase line now.
    bool sendsPassphrase() const;
    std::vector<std::string> accessPointSequence();
    void genCommands();

    xWiFi_Module_NINA m_Model;
    xqLabel* m_lblInfoMAC = nullptr;
    xqLabel* m_valMAC = nullptr;
    xqCheckBox* m_chkChange = nullptr;
    xqLabel* m_lblPassphrase = nullptr;
    xqLineEdit* m_Passphrase = nullptr;
    xqLabel* m_lblPassphrase2 = nullptr;
    xqLineEdit* m_Passphrase2 = nullptr;
    xqCheckBox* m_chkShow = nullptr;
    xqCheckBox* m_chkShow2 = nullptr;

    // The SSID as the last refresh showed it from the model.
    QString m_ShownSsid;
    int m_PassphraseValid = 0;
    int m_ReadInProgress = 0;
    // A person typed into a passphrase editor since the last read or reset.
    bool m_PassphraseTyped = false;
    // The factory reset's derived default is to be programmed.
    bool m_DefaultsArmed = false;
};
