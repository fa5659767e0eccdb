#pragma once
// The "R310" tab of the Configuration container: the R310 Class B
// transponder's settings (xZarnDevice_R310) beside the own-ship groups, with
// message encryption and its key.
//
//   ports        NMEA 1 input/output, NMEA 2 input/output; with the Wi-Fi
//                module enabled NMEA 2 output is the module's line: its row
//                is hidden, PDBG 39 is not sent and the input row reads
//                "NMEA 2 Input/Output"
//   GNSS         the system row only with GNSS module 2; the NMEA version
//                row only while the device reported one
//   encryption   CFG 108,3-5 only while the device offers encryption; the
//                key sentences only once the key is known (reported or typed)
//   Program      values stored as unchanged, the pane sent as it stands
//                (typed edits included, a masked key line as its sentence)
//
// GUI thread only.

#include "core/xReplyOrder.h"
#include "pages/settings/qwClassBPage.h"

#include "device/xZarnDevice_R310.h"

#include <array>

class qwEncryptionKey;
class xqCheckBox;
class xqLineEdit;

class qwAisSetting_R310 : public qwClassBPage
{
    Q_OBJECT
public:

    explicit qwAisSetting_R310(QWidget* parent = nullptr);

    std::vector<std::string> genCommands(char status) const override;
    void updateText() override;

    // 0 NMEA 1 Output, 1 NMEA 1 Input, 2 NMEA 2 Output, 3 NMEA 2 Input (the model's order).
    xqComboBox* portList(int i) const { return m_Port[size_t(i)]; }
    xqLabel* portCaption(int i) const { return m_LblPort[size_t(i)]; }
    xqComboBox* intervalList() const { return m_Interval; }
    xqComboBox* modeList() const { return m_Mode; }
    xqComboBox* systemList() const { return m_System; }
    xqLabel* systemCaption() const { return m_LblSystem; }
    xqComboBox* nmeaVersionList() const { return m_NmeaVersion; }
    xqLabel* nmeaVersionCaption() const { return m_LblNmeaVersion; }
    xqComboBox* dscList() const { return m_Dsc; }
    xqComboBox* dummyVdoList() const { return m_DummyVdo; }
    xqComboBox* alarmList() const { return m_Alarm; }
    xqCheckBox* encryptionEnabledBox() const { return m_EncEnabled; }
    xqCheckBox* encryptionAddressedBox() const { return m_EncAddressed; }
    xqLineEdit* destMmsiField() const { return m_DestMmsi; }
    qwEncryptionKey* keyEditor() const { return m_Key; }
    xqGroupBox* encryptionGroup() const { return m_GrpEncryption; }

protected:
    void showModel() override;
    QStringList unreadSettings() const override;
    void storeWidgets() override;
    void resetModel() override;
    bool subEditorsChanged() const override;
    QList<const xqWidget*> subEditorPages() const override;
    void updateSubEditorsPrevious() override;
    bool parseStaticLine(const std::string& line) override
    {
        return m_Model.parserStaticData(line, [](int32_t id) { return xReplyOrder::listed(id); });
    }
    bool staticDataOpen() const override { return m_Model.staticDataOpen(); }
    bool takeDebugPar(const xDebugPar& pair) override { return xZarnDevice_R310::updateDebugPar(pair); }
    int wifiModuleKind() const override { return xZarnDevice_R310::wifiModuleKind(); }
    bool bridgeResetsCount() const override { return true; }
    xSettingsPoll* pollState() override;

private:
    // The model as the widgets last showed it: a widget the user did not
    // change keeps this value.
    xZarnDevice_R310::Settings m_Shown;
    void init();
    void setupDisp();
    void setupConnection();
    void updateDispData_GNSS(bool fromModel);

    xZarnDevice_R310 m_Model;
    qwEncryptionKey* m_Key = nullptr;
    xqGroupBox* m_GrpBaud = nullptr;
    xqGroupBox* m_GrpGnss = nullptr;
    xqGroupBox* m_GrpAdvanced = nullptr;
    xqGroupBox* m_GrpEncryption = nullptr;
    std::array<xqLabel*, 4> m_LblPort{};
    std::array<xqComboBox*, 4> m_Port{};
    xqLabel* m_LblInterval = nullptr;
    xqLabel* m_LblMode = nullptr;
    xqLabel* m_LblSystem = nullptr;
    xqLabel* m_LblNmeaVersion = nullptr;
    xqLabel* m_LblDsc = nullptr;
    xqLabel* m_LblDummyVdo = nullptr;
    xqLabel* m_LblAlarm = nullptr;
    xqLabel* m_LblDestMmsi = nullptr;
    xqComboBox* m_Interval = nullptr;
    xqComboBox* m_Mode = nullptr;
    xqComboBox* m_System = nullptr;
    xqComboBox* m_NmeaVersion = nullptr;
    xqComboBox* m_Dsc = nullptr;
    xqComboBox* m_DummyVdo = nullptr;
    xqComboBox* m_Alarm = nullptr;
    xqCheckBox* m_EncEnabled = nullptr;
    xqCheckBox* m_EncAddressed = nullptr;
    xqLineEdit* m_DestMmsi = nullptr;
};
