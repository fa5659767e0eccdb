#pragma once
// The "Rx Record" tab: measures how many AIS packets the device receives per
// channel (A, B, G, H) against an expected rate, lap by lap. Received packets
// that the data pipeline announces (Update_RxAisMsgLog) and the filter
// allows are counted; a 10 ms timer looks for a new whole second and, at each
// lap's end, a row goes into the text log named "RxRecord". xRxRateRecorder
// does the counting, the lap machine and the rows; this page holds the
// controls and shows what it computes. The page sends nothing to the device.
//
// GUI thread only.

#include "tools/logs/xRxRateRecorder.h"
#include "widgets/base/xqWidget.h"

#include <QTimer>

#include <array>

class qwAisMsgFilter;
class qwTextLog;
class xqCheckBox;
class xqGroupBox;
class xqLabel;
class xqLineEdit;
class xqPushButton;
class xqSpinBox;

class qwRxRecord : public xqWidget
{
    Q_OBJECT
public:
    static constexpr const char* LogName = "RxRecord";
    static constexpr int TickMs = 10;

    // The clock is a seam (elapsed time and the rows' time of day); empty
    // means the system's.
    explicit qwRxRecord(QWidget* parent = nullptr, xRxRateRecorder::Clock clock = {});

    void handleRxAisMsgLog(const xData_AisMsgPacket& packet) { m_Rec.handleRxAisMsgLog(packet); }
    void startRecord();
    void stopRecord();
    QString genRowData(int kind) const { return m_Rec.genRowData(kind); }
    void updateSetting();
    void updateRemark();
    void updateDisp();
    // The text into the page's text log.
    void apppendRowData(const QString& text);
    // Whether a line of the text (split at line feeds) is the value as an
    // unsigned decimal number: the rule of the filter's lists.
    static bool isInTheList(unsigned int value, const QString& text);

    const xRxRateRecorder& recorder() const { return m_Rec; }
    bool isRecording() const { return m_Rec.isRecording(); }
    QTimer& timer() { return m_Timer; }
    qwAisMsgFilter* filter() const { return m_Filter; }
    qwTextLog* textLog() const { return m_TextLog; }
    xqLineEdit* ratioField() const { return m_Ratio; }
    xqLabel* msgPerLapLabel() const { return m_MsgPerLap; }
    xqSpinBox* lapLengthBox() const { return m_LapLength; }
    xqLabel* lapProgressLabel() const { return m_LapProgress; }
    xqLineEdit* remarkField() const { return m_Remark; }
    xqLineEdit* initialField() const { return m_Initial; }
    xqLineEdit* stepField() const { return m_Step; }
    xqLineEdit* completedLapsField() const { return m_CompletedLaps; }
    xqCheckBox* channelBox(int index) const { return m_Channel[size_t(index)]; }
    xqLabel* durationLabel() const { return m_Duration; }
    xqLabel* countLabel(int index) const { return m_Count[size_t(index)]; }
    xqLabel* ratioLabel(int index) const { return m_RatioLabel[size_t(index)]; }
    xqPushButton* startButton() const { return m_Start; }
    xqLineEdit* runningRowField() const { return m_RunningRow; }

public slots:
    void handle_MsgObject(int msg, const QVariant& var);
    // Lap 1, counters 0, elapsed time from now, the log's view to a header row.
    void resetRecord();
    // The 10 ms tick: work only when a new whole second has passed.
    void handle_OneSecond();

private:
    static const xqMsgTable<qwRxRecord>& msgTable();
    void initObject();
    void setupDisp_Dashboard(QWidget* box);
    void setupDisp_Result(QWidget* box);
    void setupDisp();
    void setupConnection();
    void appendHeader();
    // Why Start starts nothing: a ratio or remark term the recorder cannot
    // read as shown; empty when it can start.
    QString startRefusal() const;
    // The fields' error states, the reason beside Start and Start itself.
    void updateStartNote();

    xRxRateRecorder m_Rec;
    QTimer m_Timer;
    xqGroupBox* m_Setting = nullptr;
    xqLineEdit* m_Ratio = nullptr;
    xqLabel* m_MsgPerLap = nullptr;
    xqSpinBox* m_LapLength = nullptr;
    xqLabel* m_LapProgress = nullptr;
    xqLineEdit* m_Remark = nullptr;
    xqLineEdit* m_Initial = nullptr;
    xqLineEdit* m_Step = nullptr;
    xqLineEdit* m_CompletedLaps = nullptr;
    std::array<xqCheckBox*, xRxRateRecorder::Channels> m_Channel{};
    xqGroupBox* m_Result = nullptr;
    xqLabel* m_Duration = nullptr;
    std::array<xqLabel*, xRxRateRecorder::Channels> m_Count{};
    std::array<xqLabel*, xRxRateRecorder::Channels> m_RatioLabel{};
    xqPushButton* m_Start = nullptr;
    xqLabel* m_StartNote = nullptr;
    qwAisMsgFilter* m_Filter = nullptr;
    xqLineEdit* m_RunningRow = nullptr;
    qwTextLog* m_TextLog = nullptr;
};
