#pragma once
// The "K740" tab of the Configuration container: the K740 Class B
// transponder's settings (xZarnDevice_K740) beside the own-ship groups.
//
//   GNSS rules   the Galileo entries of the system list exist only for
//                ROM 3 (a "204," text with "3.01"); they need NMEA version
//                V4.1 and choosing one forces it; an unknown NMEA version
//                hides its row and is never written
//   interval     "Disable Output" = PDBG 50 1; n = PDBG 50 0, PDBG 51 n
//   alarm        "Disable" stores the disable flag 1
//   Program      values stored as unchanged, the pane regenerated, then
//                sent 0x21 at 500 ms
//
// GUI thread only.

#include "core/xReplyOrder.h"
#include "pages/settings/qwClassBPage.h"

#include "device/xZarnDevice_K740.h"

class xqCheckBox;

class qwAisSetting_K740 : public qwClassBPage
{
    Q_OBJECT
public:

    explicit qwAisSetting_K740(QWidget* parent = nullptr);

    std::vector<std::string> genCommands(char status) const override;
    void updateText() override;
    // A "204," text report naming the GNSS receiver's ROM.
    void handlePZRN_Text(const QString& text);

    xqComboBox* port1List() const { return m_Port1; }
    xqComboBox* port2List() const { return m_Port2; }
    xqComboBox* intervalList() const { return m_Interval; }
    xqComboBox* systemList() const { return m_System; }
    xqComboBox* nmeaVersionList() const { return m_NmeaVersion; }
    xqLabel* nmeaVersionCaption() const { return m_LblNmeaVersion; }
    xqComboBox* modeList() const { return m_Mode; }
    xqComboBox* dscList() const { return m_Dsc; }
    xqComboBox* dummyVdoList() const { return m_DummyVdo; }
    xqComboBox* alarmList() const { return m_Alarm; }
    xqCheckBox* msg27Box() const { return m_Msg27; }
    xqCheckBox* converterBox() const { return m_Converter; }

protected:
    void showModel() override;
    QStringList unreadSettings() const override;
    void updateSubEditorsPrevious() override;
    void storeWidgets() override;
    void resetModel() override;
    void programStarted() override {}
    bool parseStaticLine(const std::string& line) override
    {
        return m_Model.parserStaticData(line, [](int32_t id) { return xReplyOrder::listed(id); });
    }
    bool staticDataOpen() const override { return m_Model.staticDataOpen(); }
    bool takeDebugPar(const xDebugPar& pair) override { return xZarnDevice_K740::updateDebugPar(pair); }
    int wifiModuleKind() const override { return xZarnDevice_K740::wifiModuleKind(); }
    bool bridgeResetsCount() const override { return false; }
    xSettingsPoll* pollState() override;
    void handleOtherMsg(int msg, const QVariant& var) override;

private:
    // The model as the widgets last showed it: a widget the user did not
    // change keeps this value.
    xZarnDevice_K740::Settings m_Shown;
    static const xqMsgTable<qwAisSetting_K740>& msgTable();
    void init();
    void setupDisp();
    void setupConnection();
    void updateDispData_GNSS();
    void handleDataChanged_GNSS();

    xZarnDevice_K740 m_Model;
    xqGroupBox* m_GrpBaud = nullptr;
    xqGroupBox* m_GrpGnss = nullptr;
    xqGroupBox* m_GrpAdvanced = nullptr;
    xqLabel* m_LblPort1 = nullptr;
    xqLabel* m_LblPort2 = nullptr;
    xqLabel* m_LblInterval = nullptr;
    xqLabel* m_LblSystem = nullptr;
    xqLabel* m_LblNmeaVersion = nullptr;
    xqLabel* m_LblMode = nullptr;
    xqLabel* m_LblDsc = nullptr;
    xqLabel* m_LblDummyVdo = nullptr;
    xqLabel* m_LblAlarm = nullptr;
    xqComboBox* m_Port1 = nullptr;
    xqComboBox* m_Port2 = nullptr;
    xqComboBox* m_Interval = nullptr;
    xqComboBox* m_System = nullptr;
    xqComboBox* m_NmeaVersion = nullptr;
    xqComboBox* m_Mode = nullptr;
    xqComboBox* m_Dsc = nullptr;
    xqComboBox* m_DummyVdo = nullptr;
    xqComboBox* m_Alarm = nullptr;
    xqCheckBox* m_Msg27 = nullptr;
    xqCheckBox* m_Converter = nullptr;
};
