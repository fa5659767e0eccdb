#pragma once
// The "T57X" tab of the Advanced Setting container: the settings of a T573 or
// T571 AtoN station (xZarnDevice_T573) and of the AtoN, common-sentence and
// TAG-block stores it uses, on seven tabs ("XDR Setting" in app type 7 only),
// with the command pane, "Low power", Send (0x31, a line every 750 ms) and
// Refresh, the two USER 183 reset commands and the five-second status poll.
//
// Choices worth knowing:
// - the off-position alarm record (MEB 12, 2) is created or changed only while
//   the alarm-text field holds text the user typed; Send carries MEB lines
//   only for a text the user typed or imported, and leaves the device's own
//   alarm text alone, reported or not (a text typed and cleared before Send
//   puts the record back as it was); the link's end empties the field and
//   the record goes with the link session;
// - "Dynamic Model" keeps a device's code it has no entry for; the model's
//   start value, which no device reported, gives way to the entry shown;
// - a Modbus address the device holds beyond 1-247 is shown and goes back as
//   it came; one the user types beyond it refuses Program with the reason;
// - the GNSS systems' rule and the wake-up inputs' exclusion act on the
//   user's changes; a device's selection they would not admit shows as it is;
// - a threshold or cool-down the device holds beyond its spin box's range
//   shows as that number on a step below the range and goes back as it came;
// - "G sensor detect" off stores the negated threshold, and the model's off
//   value -127 for a threshold of 0 (0 would read back as on);
// - device codes the lists do not offer stay in the model (xSettingsList);
// - the reset commands carry the [Service] ResetGuard of config.ini; without a
//   valid one nothing is sent and a notice says so.
//
// GUI thread only.

#include "core/xqBurstCoalescer.h"
#include "core/xqConfigIni.h"
#include "device/xData_AtoN.h"
#include "device/xData_NmeaEncapsulte.h"
#include "device/xZarnDevice_T573.h"
#include "pages/aton/xAtoNScheduleRow.h"
#include "pages/settings/qwSettingsPage.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class qwAtoN_ChainingSetting;
class qwEncryptionKey;
class qwLabelSwitchButton;
class qwMsgSchedule;
class qwPZRN_Element;
class qwTagBlock;
class xqCheckBox;
class xqComboBox;
class xqGroupBox;
class xqLabel;
class xqLineEdit;
class xqSpinBox;
class xqSplitter;
class xqTabWidget;

class qwDeviceSetting_T57X : public qwSettingsPage
{
    Q_OBJECT
public:
    static constexpr int ProgramFlags = 0x31;
    static constexpr int ProgramPaceMs = 750;
    static constexpr int MgPerStep = 186;
    static constexpr int AlarmTextLength = 10;
    static constexpr int SrmTextLength = 16;
    static constexpr int GsensorOffValue = -127;
    static constexpr int ThresholdMax = 127;
    static constexpr int CooldownMin = 10;
    static constexpr int CooldownMax = 255;
    static constexpr int ModbusAddressMin = 1;
    static constexpr int ModbusAddressMax = 247;
    static constexpr const char* StatusQuery = "$PZRN,Q,USER,8117,,,";
    static constexpr const char* NotConfiguredText = xqConfigIni::ResetGuardMissingText;

    enum Gnss { Gnss_GPS = 0, Gnss_GLONASS = 1, Gnss_Galileo = 2, Gnss_BeiDou = 3 }; // mask bits
    enum Wakeup { Wakeup_Enable = 0, Wakeup_Pin = 1, Wakeup_Usb = 2, Wakeup_NmeaA = 3, Wakeup_NmeaB = 4 };
    enum Switch { Switch_DummyVdo = 0, Switch_OutputAllRx = 1, Switch_AlarmOutput = 2 };
    enum Reset { Reset_Advanced = 1, Reset_Stations = 2 };

    explicit qwDeviceSetting_T57X(QWidget* parent = nullptr);

    std::vector<std::string> genCommands(char status) const override;
    void updateText() override;
    void updateStyleSheet();

    // "Low power": the low-power preset, nothing sent.
    void setLowPowerSetting();
    // The reset sentence for a value, or nothing while the guard is not configured.
    static QString resetSentence(int value);
    // What the user is told about a Modbus address typed beyond the range.
    static QString modbusRefusalText(int address);
    // What the user is told about a destination MMSI typed short or emptied.
    static QString destinationRefusalText(const QString& shown);
    static bool isWholeMmsi(const QString& text);
    // What the user is told about switching detection over a threshold the
    // device holds beyond the range.
    static QString thresholdRefusalText(const QString& held);
    // The reset buttons: the sentence goes out at once, or a notice says why not.
    void sendReset(int value);

    // The poll state of the page class (counter and skip-once flag).
    static xSettingsPoll& poll();

    // Widgets, for tests.
    xqTabWidget* tabWidget() const { return m_Tab; }
    int xdrTabIndex() const { return m_XdrTabIndex; }
    xqCheckBox* enableNmea() const { return m_EnableNmea; }
    xqComboBox* baudList(int port) const { return port == 0 ? m_Baud1 : m_Baud2; }
    xqComboBox* lanternPortList() const { return m_LanternPort; }
    xqGroupBox* modbusGroup() const { return m_ModbusGroup; }
    qwLabelSwitchButton* modbusSwitch() const { return m_ModbusSwitch; }
    xqSpinBox* modbusAddress() const { return m_ModbusAddress; }
    xqComboBox* outputIntervalList() const { return m_GnssInterval; }
    xqCheckBox* gnssBox(int bit) const { return m_Gnss.at(size_t(bit)); }
    xqComboBox* dynamicModelList() const { return m_DynamicModel; }
    qwMsgSchedule* scheduleTable() const { return m_Schedule; }
    qwTagBlock* tagBlock() const { return m_TagBlock; }
    qwEncryptionKey* keyEditor() const { return m_Key; }
    qwAtoN_ChainingSetting* chaining() const { return m_Chaining; }
    const std::vector<qwPZRN_Element*>& xdrRows() const { return m_XdrRows; }
    xqCheckBox* wakeupBox(int i) const { return m_Wakeup.at(size_t(i)); }
    xqLineEdit* alarmTextField() const { return m_AlarmText; }
    xqLineEdit* destinationField() const { return m_DestMmsi; }
    xqCheckBox* redundantBox() const { return m_RedundantEnable; }
    xqComboBox* redundantRoleList() const { return m_RedundantRole; }
    qwLabelSwitchButton* vsiSwitch(int i) const { return i == 0 ? m_VsiVdm : m_VsiVdo; }
    xqGroupBox* repeaterGroup() const { return m_RepeaterGroup; }
    xqCheckBox* repeatBox(int i) const { return m_Repeat.at(size_t(i)); }
    qwLabelSwitchButton* optionSwitch(int i) const { return m_Options.at(size_t(i)); }
    xqPushButton* resetButton(int value) const { return value == Reset_Advanced ? m_BtnResetAdvanced : m_BtnResetStations; }
    qwLabelSwitchButton* gsensorSwitch() const { return m_GsensorSwitch; }
    xqSpinBox* thresholdSpin() const { return m_Threshold; }
    xqSpinBox* cooldownSpin() const { return m_Cooldown; }
    xqLabel* mgLabel() const { return m_LblMg; }
    xqLineEdit* srmTextField() const { return m_SrmText; }
    xqCheckBox* sourceBox(bool external) const { return external ? m_SrcExternal : m_SrcAce; }
    xqGroupBox* statusConfigGroup() const { return m_StatusConfigGroup; }
    xqGroupBox* logicGroup() const { return m_LogicGroup; }
    xqCheckBox* fittedBox(int i) const { return m_Fitted.at(size_t(i)); }
    xqComboBox* logicList(int i) const { return m_Logic.at(size_t(i)); }
    xqPushButton* lowPowerButton() const { return m_BtnLowPower; }
    xqPushButton* refreshButton() const { return m_BtnRefresh; }
    xqSplitter* splitter() const { return m_Splitter; }

protected:
    void showModel() override;
    void storeWidgets() override;
    void resetModel() override;
    bool subEditorsChanged() const override;
    QList<const xqWidget*> subEditorPages() const override;
    void updateSubEditorsPrevious() override;
    QList<QObject*> untrackedEdits() const override;
    void resetSubEditors() override;
    QString statusQuery() const override;
    int statusQueryFlags() const override;
    xSettingsPoll::Input pollConditions(bool qualifies) const override;
    xSettingsPoll* pollState() override { return &poll(); }
    void handleOtherMsg(int msg, const QVariant& var) override;
    void programStarted() override;
    QStringList unreadSettings() const override;
    QString valueRefusal() const override;

private:
    static const xqMsgTable<qwDeviceSetting_T57X>& msgTable();
    // AID replies come in bursts of one per station: the page refreshes once a burst pauses.
    xqBurstCoalescer* m_AidRefresh = nullptr;

    void init();
    void setupDisp();
    QWidget* setupDisp_Nmea0813Page();
    void setupDisp_Nmea0813Grp();
    void setupDisp_ModbusGrp();
    QWidget* setupDisp_GnssPage();
    QWidget* setupDisp_MsgSchedulePage();
    QWidget* setupDisp_OtherPage();
    void setupDisp_LowPowerGrp();
    void setupDisp_OffPosSRMGrp();
    void setupDisp_RedundantGrp();
    void setupDisp_VdlSignalGrp();
    void setupDisp_RepeaterGrp();
    void setupDisp_OtherGroup();
    void setupDisp_GsensorGrp();
    QWidget* setupDisp_StatusInputsPage();
    void setupDisp_DigitalInputGrp();
    QWidget* setupDisp_Chaining();
    QWidget* setupDisp_XdrMappingPage();
    void setupBaudrate(xqComboBox* box);
    void setupConnection();

    // Rules that act on the widgets (refresh included).
    std::array<QCheckBox*, 4> gnssBoxes() const;
    void handleGnssDataChanged();
    void excludeWakeup(int checkedBox);
    // The widgets' enabled states; with userEdit, also the rules that follow
    // from the user's changes.
    void updateDisp(bool userEdit);
    void updateDispLowPower();
    void updateDispStatusBits();
    void updateMgLabel();
    void storeAlarmRecord(uint32_t destination);
    void handleButtonRefresh();

    // The model as the widgets last showed it (or as last stored unchanged):
    // a widget the user has not changed keeps this value, whatever the
    // widget can show of it.
    xZarnDevice_T573::Settings m_Shown;
    int32_t m_ShownVsiVdm = 0;
    int32_t m_ShownVsiVdo = 0;

    xqTabWidget* m_Tab = nullptr;
    int m_XdrTabIndex = -1;
    xqPlainTextEdit* m_Pane = nullptr;
    xqSplitter* m_Splitter = nullptr;
    xqPushButton* m_BtnLowPower = nullptr;
    xqPushButton* m_BtnSend = nullptr;
    xqPushButton* m_BtnRefresh = nullptr;

    // NMEA 0183
    xqGroupBox* m_NmeaGroup = nullptr;
    xqLabel* m_LblEnable = nullptr;
    xqLabel* m_LblBaud1 = nullptr;
    xqLabel* m_LblBaud2 = nullptr;
    xqLabel* m_LblLantern = nullptr;
    xqCheckBox* m_EnableNmea = nullptr;
    xqComboBox* m_Baud1 = nullptr;
    xqComboBox* m_Baud2 = nullptr;
    xqComboBox* m_LanternPort = nullptr;
    xqGroupBox* m_ModbusGroup = nullptr;
    qwLabelSwitchButton* m_ModbusSwitch = nullptr;
    xqLabel* m_LblModbusAddress = nullptr;
    xqSpinBox* m_ModbusAddress = nullptr;
    qwTagBlock* m_TagBlock = nullptr;

    // GNSS
    xqGroupBox* m_GnssGroup = nullptr;
    xqLabel* m_LblInterval = nullptr;
    xqLabel* m_LblSystem = nullptr;
    xqLabel* m_LblDynamic = nullptr;
    xqComboBox* m_GnssInterval = nullptr;
    std::array<xqCheckBox*, 4> m_Gnss{};
    xqComboBox* m_DynamicModel = nullptr;

    // Schedule, chaining, XDR
    qwMsgSchedule* m_Schedule = nullptr;
    xqGroupBox* m_EncryptionGroup = nullptr;
    qwEncryptionKey* m_Key = nullptr;
    qwAtoN_ChainingSetting* m_Chaining = nullptr;
    xqGroupBox* m_XdrGroup = nullptr;
    std::vector<qwPZRN_Element*> m_XdrRows;

    // Other
    xqGroupBox* m_LowPowerGroup = nullptr;
    std::array<xqCheckBox*, 5> m_Wakeup{};
    xqGroupBox* m_OffPosGroup = nullptr;
    xqLabel* m_LblAlarmText = nullptr;
    xqLabel* m_LblDestMmsi = nullptr;
    xqLineEdit* m_AlarmText = nullptr;
    xqLineEdit* m_DestMmsi = nullptr;
    xqGroupBox* m_RedundantGroup = nullptr;
    xqCheckBox* m_RedundantEnable = nullptr;
    xqComboBox* m_RedundantRole = nullptr;
    xqGroupBox* m_VdlGroup = nullptr;
    qwLabelSwitchButton* m_VsiVdm = nullptr;
    qwLabelSwitchButton* m_VsiVdo = nullptr;
    xqGroupBox* m_RepeaterGroup = nullptr;
    bool m_RepeaterPrevious = false;
    // The alarm record as the store held it before the field's text replaced
    // it, with its origin (none: no record); unset while the field has
    // replaced nothing.
    std::optional<std::optional<xData_AtoN::MebHeld>> m_AlarmBeforeTyped;
    // The schedule rows as the batch under way took them.
    std::optional<std::vector<xAtoNScheduleRow::Sent>> m_ScheduleSent;
    std::array<xqCheckBox*, 4> m_Repeat{};
    xqGroupBox* m_OtherGroup = nullptr;
    std::array<qwLabelSwitchButton*, 3> m_Options{};
    xqLabel* m_LblReset = nullptr;
    xqPushButton* m_BtnResetAdvanced = nullptr;
    xqPushButton* m_BtnResetStations = nullptr;
    xqGroupBox* m_GsensorGroup = nullptr;
    qwLabelSwitchButton* m_GsensorSwitch = nullptr;
    xqLabel* m_LblThreshold = nullptr;
    xqLabel* m_LblCooldown = nullptr;
    xqLabel* m_LblSrmText = nullptr;
    xqLabel* m_LblMg = nullptr;
    xqSpinBox* m_Threshold = nullptr;
    xqSpinBox* m_Cooldown = nullptr;
    xqLineEdit* m_SrmText = nullptr;

    // Status Inputs
    xqGroupBox* m_SourceGroup = nullptr;
    xqCheckBox* m_SrcAce = nullptr;
    xqCheckBox* m_SrcExternal = nullptr;
    QButtonGroup* m_SourceButtons = nullptr;
    xqGroupBox* m_StatusConfigGroup = nullptr;
    std::array<xqCheckBox*, 3> m_Fitted{};
    xqGroupBox* m_LogicGroup = nullptr;
    std::array<xqLabel*, 3> m_LblLogic{};
    std::array<xqComboBox*, 3> m_Logic{};

    std::array<xqWidget*, 7> m_Pages{};
};
