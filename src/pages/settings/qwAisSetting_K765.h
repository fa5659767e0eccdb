#pragma once
// The "K765" tab of the Configuration container: the K765 Class B
// transponder's settings (xZarnDevice_K765) beside the own-ship static data
// and dimension groups, on the settings-page pattern.
//
//   pane        SSD, VSD, then the model's USER sentences and the key
//               sentences (only once the user typed a key: the K765 never
//               reports it); the pane keeps its cursor and wraps lines
//   Program     the pane as it stands (typed edits included, a masked key
//               line as its sentence), 0x21 at 500 ms; the page's own lists
//               are then stored as unchanged, the groups keep their state
//   poll        "$PZRN,Q,USER,8117,,," every fifth qualifying tick while
//               "Query device status" is checked; none while the program is
//               busy (firmware) or the device bridges to its Wi-Fi module
//               (the count restarts); a DFU reply skips one tick; every
//               counting tick reports the Wi-Fi module kind (87) when it
//               changed
//   Reset       (app type 7) the USER 183 reset with the [Service]
//               ResetGuard; unset: says so, sends nothing
//   GNSS boxes  GPS/Galileo exclude GLONASS with BeiDou together
//
// GUI thread only.

#include "device/xZarnDevice_K765.h"
#include "pages/settings/qwSettingsPage.h"

#include <array>

class qwEncryptionKey;
class qwShipDimension;
class qwShipStaticData;
class xqCheckBox;
class xqComboBox;
class xqGroupBox;
class xqLabel;
class xqLineEdit;
class xqSplitter;

class qwAisSetting_K765 : public qwSettingsPage
{
    Q_OBJECT
public:
    static constexpr int ProgramFlags = 0x21;
    static constexpr int ProgramPaceMs = 500;
    static constexpr const char* StatusQuery = "$PZRN,Q,USER,8117,,,";

    explicit qwAisSetting_K765(QWidget* parent = nullptr);

    std::vector<std::string> genCommands(char status) const override;
    void updateText() override;
    void handleGnssDataChanged();
    void handle_SendResetCommand();

    static xSettingsPoll& poll();
    int lastWiFiState() const { return m_LastWiFi; }

    qwShipStaticData* staticData() const { return m_StaticData; }
    qwShipDimension* dimension() const { return m_Dimension; }
    qwEncryptionKey* keyEditor() const { return m_Key; }
    xqComboBox* port1List() const { return m_Port1; }
    xqComboBox* port2List() const { return m_Port2; }
    xqComboBox* updateRateList() const { return m_Rate; }
    xqComboBox* modeList() const { return m_Mode; }
    xqComboBox* dscList() const { return m_Dsc; }
    xqComboBox* dummyVdoList() const { return m_DummyVdo; }
    xqComboBox* alarmList() const { return m_Alarm; }
    xqComboBox* converterList() const { return m_Converter; }
    // 0 GPS, 1 Galileo, 2 GLONASS, 3 BeiDou (the model's bit order).
    xqCheckBox* gnssBox(int bit) const { return m_Gnss[size_t(bit)]; }
    xqCheckBox* queryStatusBox() const { return m_QueryStatus; }
    xqCheckBox* encryptionEnabledBox() const { return m_EncEnabled; }
    xqCheckBox* encryptionAddressedBox() const { return m_EncAddressed; }
    xqLineEdit* destMmsiField() const { return m_DestMmsi; }
    xqPushButton* readButton() const { return m_BtnRead; }
    xqPushButton* resetButton() const { return m_BtnReset; }
    xqGroupBox* encryptionGroup() const { return m_GrpEncryption; }
    xqGroupBox* debugGroup() const { return m_GrpDebug; }

protected:
    void showModel() override;
    void storeWidgets() override;
    void resetModel() override;
    bool subEditorsChanged() const override;
    void updateSubEditorsPrevious() override;
    void resetSubEditors() override;
    QString statusQuery() const override;
    xSettingsPoll::Input pollConditions(bool qualifies) const override;
    xSettingsPoll* pollState() override { return &poll(); }
    void pollTicked(xSettingsPoll::Tick tick) override;
    void programStarted() override;
    void handleOtherMsg(int msg, const QVariant& var) override;
    void paintEvent(QPaintEvent*) override {}
    QList<const xqWidget*> subEditorPages() const override;
    bool programEnabled() const override { return m_ProgramReady; }
    QStringList unreadSettings() const override;

private:
    // The model as the widgets last showed it: a widget the user did not
    // change keeps this value (a GNSS mask or flag no box shows whole).
    xZarnDevice_K765::Settings m_Shown;
    static const xqMsgTable<qwAisSetting_K765>& msgTable();
    void init();
    void setupDisp();
    void setupConnection();
    void fillLists();
    void regularCheckWiFi();
    void regularCheckProc();

    qwShipStaticData* m_StaticData = nullptr;
    qwShipDimension* m_Dimension = nullptr;
    qwEncryptionKey* m_Key = nullptr;
    xqGroupBox* m_GrpBaud = nullptr;
    xqGroupBox* m_GrpGnss = nullptr;
    xqGroupBox* m_GrpAdvanced = nullptr;
    xqGroupBox* m_GrpEncryption = nullptr;
    xqGroupBox* m_GrpDebug = nullptr;
    xqLabel* m_LblPort1 = nullptr;
    xqLabel* m_LblPort2 = nullptr;
    xqLabel* m_LblRate = nullptr;
    xqLabel* m_LblMode = nullptr;
    xqLabel* m_LblSystem = nullptr;
    xqLabel* m_LblDsc = nullptr;
    xqLabel* m_LblDummyVdo = nullptr;
    xqLabel* m_LblAlarm = nullptr;
    xqLabel* m_LblConverter = nullptr;
    xqLabel* m_LblDestMmsi = nullptr;
    xqComboBox* m_Port1 = nullptr;
    xqComboBox* m_Port2 = nullptr;
    xqComboBox* m_Rate = nullptr;
    xqComboBox* m_Mode = nullptr;
    xqComboBox* m_Dsc = nullptr;
    xqComboBox* m_DummyVdo = nullptr;
    xqComboBox* m_Alarm = nullptr;
    xqComboBox* m_Converter = nullptr;
    std::array<xqCheckBox*, 4> m_Gnss{};
    xqCheckBox* m_EncEnabled = nullptr;
    xqCheckBox* m_EncAddressed = nullptr;
    xqLineEdit* m_DestMmsi = nullptr;
    xqCheckBox* m_QueryStatus = nullptr;
    xqPushButton* m_BtnReset = nullptr;
    xqPushButton* m_BtnProgram = nullptr;
    xqPushButton* m_BtnRead = nullptr;
    xqPlainTextEdit* m_Pane = nullptr;
    xqSplitter* m_Splitter = nullptr;
    int m_LastWiFi = -1;
    bool m_ProgramReady = false; // a tick found the tab selected and a link open
};
