#pragma once
// The page of the ConJing Wi-Fi module: its information, the Wi-Fi service
// switch, factory reset and read, the access-point settings, the client's
// scan list and the joining of an access point. Values live in the module
// model's process-wide members; the page writes edits straight into them.
//
// Passphrase: the field shows password echo ("Show Password" shows it in
// clear; unchecked after construction, a read and a reset). A passphrase the
// module reported is never shown nor sent back: the field stays empty with
// the mask as its placeholder, and "AT+PSK=0," is composed only from a
// passphrase a person typed. Program stays disabled while an enabled
// passphrase is not 8-63 characters, or none was typed for an access point
// the module does not secure yet, and while the SSID is empty.
//
// Security: Program and the mode switch keep the access point's security as
// the module reported it; a module read in client mode keeps its own. A
// passphrase is not sent while that security is not known.
//
// Program and the switch to access point send only settings the module
// reported in this link session (the DHCP switches too, when the mode is
// kept): until then they are refused, naming what was not read.
//
// GUI thread only.

#include "tools/wifi/qwWiFi_ModulePage.h"
#include "wifi/xWiFi_Module_ConJing.h"
#include "wifi/xWiFi_Module_Define.h"

class qwWiFi_Module_ConJing : public qwWiFi_ModulePage
{
    Q_OBJECT
public:
    explicit qwWiFi_Module_ConJing(QWidget* parent = nullptr);
    // The page goes with its window, the link with them: the next window's
    // page starts from nothing of this module.
    ~qwWiFi_Module_ConJing() override;

    void handle_btnRead() override;
    void process_AT_Command(const QString& line) override;
    void updateText() override;
    // A PSK reply is masked too, while the keyword is "PSK".
    QString maskedForLog(const QString& line) const override;
    // A command typed in the Wi-Fi console: its replies file under its keyword.
    void noteTypedCommand(const QString& command);

    void updateDispalyData() override;
    void updateConfigData() override;
    void updateSwitchBtnData();

    xWiFi_Module_ConJing& model() { return m_Model; }
    xqLineEdit* passphraseEditor() const { return m_Passphrase; }
    xqCheckBox* noPasswordBox() const { return m_chkNoPassword; }
    xqCheckBox* showPasswordBox() const { return m_chkShow; }
    xqLabel* passphraseMessage() const { return m_EntryMessage; }

    void handle_Change() override;
    void startToSendCommand() override;

protected:
    int currentMode() const override { return xWiFi_Module_ConJing::statusFlag() ? 1 : 0; }
    std::vector<std::string> scanCommands() const override { return {"AT+SCAN"}; }
    std::vector<std::string> serviceCommands(bool on) const override { return {on ? "AT+WLANEN=1" : "AT+WLANEN=0"}; }
    std::vector<std::string> factoryReset() override;
    std::vector<std::string> modeSequence(int mode) override;
    QString modeRefusal(int mode) const override;
    int modeRunKind() const override { return xWiFiStageMachine::WriteRun; }
    bool selectScanRow(int row) override { return m_Model.selectScanRow(row); }
    bool clientSecured() const override { return xWiFi_Module_ConJing::clientAuthentication() != "NONE"; }
    QString clientSsid() const override { return QString::fromStdString(xWiFi_Module_ConJing::clientSsid()); }
    void takeClientPassphrase(const QString& text) override;
    std::vector<std::string> connectSequence() const override { return xWiFi_Module_ConJing::getConnectSentence(); }

    void onCommandSent(const std::string& command) override { noteCommand(command); }
    void onCommandGivenUp(const std::string&) override { m_Model.noteCommandGivenUp(); }
    void onRunEnded(const xWiFiStageMachine::RunResult& result) override;
    void onEndStage() override { updateConfigData(); }
    void clearScanLists() override { m_Model.clearScanList(); }
    void resetFields() override;
    void forgetModule() override { xWiFi_Module_ConJing::forgetModule(); }

private:
    // The command's replies file under its keyword (the link masks a
    // passphrase reply on its own).
    void noteCommand(const std::string& command);
    void fillScanRow(int row);
    void colourScanRows() override;
    void genCommands();

    xWiFi_Module_ConJing m_Model;
    xqLabel* m_lblPassphrase = nullptr;
    xqLineEdit* m_Passphrase = nullptr;
    xqCheckBox* m_chkNoPassword = nullptr;
    xqCheckBox* m_chkShow = nullptr;
    // The SSID as the last refresh showed it from the model.
    QString m_ShownSsid;
};
