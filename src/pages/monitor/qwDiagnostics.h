#pragma once
// The page "Diagnostics": the connected device's status lights, a system
// check of five yes/no lamps that latch until the page is refreshed or the link ends, its
// serial number and firmware version, per-channel counters of received and
// transmitted AIS messages, the alarms it reports in ALR sentences and its
// identity; a "Sentences" log that the main window's settings export fills
// and saves, the settings import, and the diagnosis report.
//
// Only the datalogger app type shows the identity, the count table, the
// alarms and the "Sentences" tab; the others show the lamps, the device data
// and the four counters.
//
// A received packet only bumps a counter; the page timer (running while a
// session is open) shows counters and lamps once a second while the page is
// the current one. The report, the import and the export ask for their files
// through xqFileDialog and report through xqMessageBox (the seams tests answer).
//
// GUI thread only.

#include "core/xSettingPages.h"
#include "pages/monitor/xDiagCounters.h"
#include "pages/monitor/xDiagReport.h"
#include "pages/monitor/xSystemCheck.h"
#include "widgets/base/xqWidget.h"

#include <QTimer>

#include <array>
#include <map>

class qwAlarmStatus;
class qwGrpNMEA0183_VER;
class qwGrpStatus;
class qwLabelStatus;
class qwTextLog;
class xqGroupBox;
class xqLabel;
class xqPushButton;
class xqTabWidget;

class qwDiagnostics : public xqWidget, public xSettingLog
{
    Q_OBJECT
public:
    static constexpr int TickMs = 1000;
    // The export tag of the settings file.
    static constexpr const char* SettingTag = "Setting";

    explicit qwDiagnostics(QWidget* parent = nullptr);
    ~qwDiagnostics() override;

    // --- the main window's settings export ---------------------------------
    // Empties the Sentences log; text still pending goes to the view (and a
    // recording) first, so none of it reaches the next export.
    void clearLog() override;
    // Each sentence as UTF-8, unchanged, in order.
    void appendCommands(std::vector<std::string> sentences) override;
    // Saves the Sentences log (everything appended since clearLog, whatever
    // the log's display switch) with the tag "Setting".
    void exportSetting() override;

    // --- report -------------------------------------------------------------
    // The report as the stores and the counters are now.
    QString cfgReportContent() const;
    // Asks for a file (proposing the desktop) and writes the report; a file
    // that cannot be written gives "File open fail".
    void generateCfgReport();
    // The report's and the counters' clocks (tests fix them).
    void setReportClock(xDiagReport::Clock clock) { m_Report = xDiagReport(std::move(clock)); }
    void setCounterClock(xDiagCounters::Clock clock) { m_Counters = xDiagCounters(std::move(clock)); }

    // --- import -------------------------------------------------------------
    // Asks for a settings file and hands its absolute path to the device
    // agent (ImportSetting); a cancel or a missing file gives "File not exist".
    void handleImportSetting();
    QString importFolder() const { return m_ImportFolder; }

    // --- counting and the tick ----------------------------------------------
    void handleAisMsg(const xData_AisMsgPacket& packet);
    void handle_Nmea0183Formatter(const QString& formatter);
    // Counters to 0, lamps of the status lights reset, system check off.
    void refresh();
    void resetStatus();
    void updateMsgCount();
    // The counters into their labels, visible or not.
    void showCounts();
    void updateSystemCheck();
    // Every alarm row back to "not reported".
    void resetAlarms();
    void updateText();

    // --- parts ----------------------------------------------------------------
    enum Value : int { Value_RxA, Value_RxB, Value_TxA, Value_TxB };
    const xDiagCounters& counters() const { return m_Counters; }
    const xSystemCheck& systemCheck() const { return m_Check; }
    xqTabWidget* tabs() const { return m_Tabs; }
    qwGrpStatus* statusGroup() const { return m_Status; }
    qwGrpNMEA0183_VER* identityGroup() const { return m_Identity; }
    qwLabelStatus* checkLamp(int lamp) const { return m_CheckLamps[size_t(lamp)]; }
    xqGroupBox* checkGroup() const { return m_CheckGroup; }
    xqGroupBox* deviceGroup() const { return m_DeviceGroup; }
    xqGroupBox* statisticGroup() const { return m_StatisticGroup; }
    xqGroupBox* tableGroup() const { return m_TableGroup; }
    xqGroupBox* alarmGroup() const { return m_AlarmGroup; }
    xqLabel* serialNumber() const { return m_Serial; }
    xqLabel* firmwareVersion() const { return m_Firmware; }
    // The "Rx/Tx Statistic" group's values, by counter.
    xqLabel* statisticValue(int counter) const { return m_StatisticValues[size_t(counter)]; }
    // The count table's labels, by counter.
    xqLabel* tableCount(int counter) const { return m_TableCounts[size_t(counter)]; }
    xqLabel* tableElapsed(int counter) const { return m_TableElapsed[size_t(counter)]; }
    // The row of an alarm id; null for one that is not supervised.
    qwAlarmStatus* alarmRow(int alarmId) const;
    qwTextLog* sentenceLog() const { return m_Log; }
    xqPushButton* tableRefreshButton() const { return m_TableRefresh; }
    xqPushButton* alarmRefreshButton() const { return m_AlarmRefresh; }
    xqPushButton* pageRefreshButton() const { return m_PageRefresh; }
    xqPushButton* exportSettingButton() const { return m_ExportSetting; }
    xqPushButton* importSettingButton() const { return m_ImportSetting; }
    xqPushButton* exportDiagnosisButton() const { return m_ExportDiagnosis; }
    xqPushButton* generateButton() const { return m_Generate; }
    const QTimer& timer() const { return m_Timer; }

public slots:
    void handleMsg(int msg, const QVariant& var);
    void handle_Timeout();

private:
    static const xqMsgTable<qwDiagnostics>& msgTable();
    void initObject();
    void setupDisp();
    QWidget* setupDisp_DiagnosticsTab();
    QWidget* setupDisp_SentencesTab();
    void setupDisp_AlarmStatus();
    void addNmea0183_ALR(int alarmId, const char* description);
    void setupConnection();
    void setSessionButtonsEnabled(bool enabled);
    void handle_Nmea0183_ALR();
    void handle_Nmea0183Formatter_VER();

    xDiagCounters m_Counters;
    xSystemCheck m_Check;
    xDiagReport m_Report;
    QString m_ImportFolder;
    QTimer m_Timer;

    xqTabWidget* m_Tabs = nullptr;
    QWidget* m_DiagnosticsTab = nullptr;
    QWidget* m_SentencesTab = nullptr;
    qwGrpStatus* m_Status = nullptr;
    qwGrpNMEA0183_VER* m_Identity = nullptr;
    xqGroupBox* m_CheckGroup = nullptr;
    xqGroupBox* m_DeviceGroup = nullptr;
    xqGroupBox* m_StatisticGroup = nullptr;
    xqGroupBox* m_TableGroup = nullptr;
    xqGroupBox* m_AlarmGroup = nullptr;
    std::array<qwLabelStatus*, xSystemCheck::LampCount> m_CheckLamps{};
    xqLabel* m_SerialCaption = nullptr;
    xqLabel* m_Serial = nullptr;
    xqLabel* m_FirmwareCaption = nullptr;
    xqLabel* m_Firmware = nullptr;
    xqLabel* m_GenerateCaption = nullptr;
    std::array<xqLabel*, xDiagCounters::CounterCount> m_StatisticCaptions{};
    std::array<xqLabel*, xDiagCounters::CounterCount> m_StatisticValues{};
    std::array<xqLabel*, 4> m_TableHeaders{};
    std::array<xqLabel*, 2> m_TableDirections{}; // "Recevied", "Transmitted"
    std::array<xqLabel*, xDiagCounters::CounterCount> m_TableCounts{};
    std::array<xqLabel*, xDiagCounters::CounterCount> m_TableElapsed{};
    std::map<int, qwAlarmStatus*> m_Alarms;
    int m_AlarmRows = 0;
    qwTextLog* m_Log = nullptr;
    xqPushButton* m_TableRefresh = nullptr;
    xqPushButton* m_AlarmRefresh = nullptr;
    xqPushButton* m_PageRefresh = nullptr;
    xqPushButton* m_ExportSetting = nullptr;
    xqPushButton* m_ImportSetting = nullptr;
    xqPushButton* m_ExportDiagnosis = nullptr;
    xqPushButton* m_Generate = nullptr;
};
