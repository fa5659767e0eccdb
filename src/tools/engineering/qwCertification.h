#pragma once
// The "Certification" page: makes the connected device transmit test signals
// for certification measurements. The user picks a transmission type, a
// frequency and a power; the page composes the service sentences for that
// choice in its command view, "Start Tx" sends them, "Stop Tx" sends the
// device's stop command.
//
// The test-type and stop sentences come from the ready-made command map of
// the connected product type (T57X and K765 families only). The page takes
// the map on the VER announcement and again on the device information update
// that follows the product detection, so a fresh connection has it.
//
// A test started is a transmitter keyed until a stop was written to the link
// after every test line that went (xqTestTransmission): the connection bar
// and the main window ask before they end the link or the program. A start
// the link refused ends nothing another start keyed. The test belongs to the
// unit it started on: the stop is the one of its product, sent on its link
// only, also after a lost link and a reconnection. A start or a stop the link
// did not write is said so in the page; a start the link's end interrupted
// may have reached the device and still counts as keyed.
// Reconnected while a test was never stopped, the page names the unit that
// may still transmit and keeps the choices and "Start Tx" disabled until
// "Stop Tx" is pressed; "Stop Tx" waits until the device on the link has
// identified itself as that unit, and stays off on another unit's link.
//
// GUI thread only.

#include "device/xCommandMap.h"
#include "widgets/base/xqWidget.h"

#include <QVector>

#include <array>
#include <map>
#include <memory>
#include <string>

class QButtonGroup;
class xqCheckBox;
class xqComboBox;
class xqLabel;
class xqPlainTextEdit;
class xqPushButton;
class xqSpinBox;
class xqSplitter;
class qwGrpNMEA0183_VER;

class qwCertification : public xqWidget
{
    Q_OBJECT
public:
    enum TestType : int {
        Test_CarrierPower = 0,
        Test_Signal01010101,
        Test_Signal00001111,
        Test_SignalPrs,
        Test_SignalPrs200,
        TestTypeCount
    };
    static constexpr int MinFrequencyHz = 156025000;
    static constexpr int MaxFrequencyHz = 162025000;
    static constexpr int FrequencyStepHz = 25000;
    // The command map's stop command.
    static constexpr int StopCommand = 0;

    explicit qwCertification(QWidget* parent = nullptr);
    ~qwCertification() override;

    void updateDeviceInfo();
    void updateCommand();
    void setFrequencyCmd();
    void setTxPowerCmd();
    void setCommand(int number);
    // Sends every line of the command view at once, each with a freshly
    // computed checksum. The base's paced batch stays reachable.
    using xqWidget::sendCommands;
    void sendCommands();
    void startTx();
    void setCommandEnabled(bool enabled);
    void stopTx();

    // What the page shows about the last stop (empty, or why nothing was sent).
    QString noticeText() const;
    const std::map<int, std::string>& commandMap() const { return m_CommandMap; }

    xqCheckBox* testTypeBox(int type) const { return m_TestTypes[size_t(type)]; }
    xqSpinBox* frequencyBox() const { return m_Frequency; }
    xqComboBox* powerBox() const { return m_Power; }
    xqPushButton* startButton() const { return m_Start; }
    xqPushButton* stopButton() const { return m_Stop; }
    xqPlainTextEdit* commandView() const { return m_CommandView; }
    qwGrpNMEA0183_VER* identityGroup() const { return m_Identity; }
    xqSplitter* splitter() const { return m_Splitter; }

public slots:
    void handleMsg(int msg, const QVariant& var);

private:
    static const xqMsgTable<qwCertification>& msgTable();
    void init(QWidget* w);
    void setupDisp(QWidget* w);
    void setupConnection();
    void setChoicesEnabled(bool enabled);
    // A test never stopped: what the page shows of it for the unit on the link.
    void followUnit();
    void appendLine(const QString& line);
    void takeOutcome(const xTxOutcome& outcome);
    void showNotice(const QString& text);

    std::unique_ptr<xCommandMap> m_CommandMapObject;
    std::map<int, std::string> m_CommandMap;
    int m_MapProductType = 0; // the product the map belongs to
    // The test lines handed to the link whose outcome has not come, the latest
    // one that went, and the latest stop written: ids grow, so a line handed
    // after another has the greater one.
    QVector<quint64> m_PendingStarts;
    quint64 m_LastStartWent = 0;
    quint64 m_LastStopWritten = 0;
    quint64 m_StopId = 0; // the last stop, until its outcome
    // A test line that went, or may still go, after the latest stop written.
    bool startedSinceStop() const;
    bool m_MayStillTransmit = false; // reconnected with a test never stopped

    QButtonGroup* m_TestGroup = nullptr;
    std::array<xqCheckBox*, TestTypeCount> m_TestTypes{};
    xqSpinBox* m_Frequency = nullptr;
    xqComboBox* m_Power = nullptr;
    xqPushButton* m_Start = nullptr;
    xqPushButton* m_Stop = nullptr;
    xqPlainTextEdit* m_CommandView = nullptr;
    qwGrpNMEA0183_VER* m_Identity = nullptr;
    xqLabel* m_Title = nullptr;
    xqLabel* m_FrequencyCaption = nullptr;
    xqLabel* m_PowerCaption = nullptr;
    xqLabel* m_Notice = nullptr;
    xqSplitter* m_Splitter = nullptr;
    QWidget* m_TypeGroup = nullptr;
};
