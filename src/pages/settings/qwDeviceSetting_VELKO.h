#pragma once
// The "VELKO" tab of the Advanced Setting container: the baud rates of the
// VELKO AtoN variant's two RS-232 connectors and its GPS output interval
// (xZarnVelko), the command pane and Program.
//
// Differences from the other settings pages: no status poll, nothing on
// connection, and on disconnection the page keeps the last values (Program
// waits for the next device's read), and a refresh from the device leaves the
// pane and the program highlight as they were until the next edit or program.
//
// Program sends a setting the user changed, or the device's value as it came;
// until the device has answered the ATN 24 and 25 queries in this link
// session it is refused, naming them.
//
// Codes: the CON lists' index is the baud-rate code (0-5), the interval
// list's index the interval (0 "Disable Output", 1-10). A code the lists do
// not offer shows as a temporary item (xSettingsList), the device's value,
// and goes back as it came until the user picks another.
//
// GUI thread only.

#include "pages/settings/qwSettingsPage.h"

class xqCheckBox;
class xqComboBox;
class xqGroupBox;
class xqLabel;
class xqSplitter;

class qwDeviceSetting_VELKO : public qwSettingsPage
{
    Q_OBJECT
public:
    // Baud rates by code, ended by -1.
    static const int BuadrateList_Velko[];
    static constexpr int BaudCodeCount = 6;
    static constexpr int MaxInterval = 10;
    static constexpr int ProgramFlags = 0x01;
    static constexpr int ProgramPaceMs = 50;

    explicit qwDeviceSetting_VELKO(QWidget* parent = nullptr);

    std::vector<std::string> genCommands(char status) const override;
    void updateText() override;
    // The "set low power setting" button.
    void setLowPower();

    xqComboBox* con1List() const { return m_Con1; }
    xqComboBox* con2List() const { return m_Con2; }
    xqComboBox* intervalList() const { return m_Interval; }
    xqComboBox* lowPowerList() const { return m_LowPower; }
    xqCheckBox* lowPowerCheck() const { return m_LowPowerCheck; }
    xqPushButton* lowPowerButton() const { return m_BtnLowPower; }
    xqPushButton* refreshButton() const { return m_BtnRefresh; }
    xqSplitter* splitter() const { return m_Splitter; }
    xqLabel* lowPowerLabel() const { return m_LblLowPower; }

protected:
    void showModel() override;
    void storeWidgets() override;
    QStringList unreadSettings() const override;
    void handleOtherMsg(int msg, const QVariant& var) override;

private:
    void init();
    void setupDisp();
    void setupDisp_VelkoGrp();
    void setupConnection();

    xqGroupBox* m_Group = nullptr;
    xqComboBox* m_Con1 = nullptr;
    xqComboBox* m_Con2 = nullptr;
    xqComboBox* m_Interval = nullptr;
    xqComboBox* m_LowPower = nullptr;
    xqCheckBox* m_LowPowerCheck = nullptr;
    xqLabel* m_LblVelko = nullptr;
    xqLabel* m_LblLowPower = nullptr;
    xqLabel* m_LblCon1 = nullptr;
    xqLabel* m_LblCon2 = nullptr;
    xqLabel* m_LblInterval = nullptr;
    xqPushButton* m_BtnLowPower = nullptr;
    xqPushButton* m_BtnRefresh = nullptr;
    xqPushButton* m_BtnProgram = nullptr;
    xqPlainTextEdit* m_Pane = nullptr;
    xqSplitter* m_Splitter = nullptr;
};
