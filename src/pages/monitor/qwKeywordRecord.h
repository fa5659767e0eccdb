#pragma once
// The "Keyword record" tab of the Serial Data page: two key patterns and two
// pairs of keys cut text out of every received sentence into four result
// fields; while its lap clock runs, each lap end writes one row per
// non-empty field into its text log, which can record them into a
// "KeywordRecord" file. The rules are xKeywordRecord's; this is its face.
//
// The host adopts it with addChildWidget; it handles Session_DataReceive and
// Update_Language. GUI thread only.

#include "pages/traffic/qwTextLog.h"
#include "pages/monitor/xKeywordRecord.h"
#include "widgets/base/xqWidget.h"

#include <QTimer>

#include <array>

class xqGroupBox;
class xqLabel;
class xqLineEdit;
class xqPushButton;
class xqSpinBox;

class qwKeywordRecord : public xqWidget
{
    Q_OBJECT
public:
    explicit qwKeywordRecord(QWidget* parent = nullptr, xKeywordRecord::Clock clock = {});

    void updateText();
    // Start while stopped.
    void startRecord();
    // At construction and after the user cleared the log.
    void resetRecord();

    const xKeywordRecord& record() const { return m_Rec; }
    qwTextLog* textLog() const { return m_TextLog; }
    xqGroupBox* settingGroup() const { return m_Setting; }
    xqGroupBox* resultGroup() const { return m_Result; }
    xqPushButton* startButton() const { return m_Start; }
    xqPushButton* resetButton() const { return m_Reset; }
    xqSpinBox* lapLengthBox() const { return m_LapLength; }
    xqLabel* lapClock() const { return m_LapClock; }
    xqLineEdit* remarkField() const { return m_Remark; }
    xqLineEdit* initialField() const { return m_Initial; }
    xqLineEdit* stepField() const { return m_Step; }
    xqLineEdit* lapField() const { return m_LapField; }
    xqLineEdit* patternField(int k) const { return m_Patterns[size_t(k)]; }
    xqSpinBox* beforeBox(int k) const { return m_Before[size_t(k)]; }
    xqSpinBox* afterBox(int k) const { return m_After[size_t(k)]; }
    xqLineEdit* startKeyField(int j) const { return m_StartKeys[size_t(j)]; }
    xqLineEdit* endKeyField(int j) const { return m_EndKeys[size_t(j)]; }
    // 0, 1 the match fields; 2, 3 the between fields (xKeywordRecord::xField).
    xqLineEdit* resultField(int kind) const { return m_Fields[size_t(kind)]; }
    QTimer& tickTimer() { return m_Timer; }

public slots:
    void handle_MsgObject(int msg, const QVariant& var);
    void handle_OneSecond();

private:
    static const xqMsgTable<qwKeywordRecord>& msgTable();
    void initObject();
    void setupDisp();
    QWidget* setupDisp_Dashboard();
    QWidget* setupDisp_Result();
    void setupConnection();
    void onStartClicked();
    void showFields(int mask);
    void updateRemark();
    void syncPattern(int k);
    void syncPair(int j);

    xKeywordRecord m_Rec;
    xqGroupBox* m_Setting = nullptr;
    xqGroupBox* m_Result = nullptr;
    xqPushButton* m_Start = nullptr;
    xqPushButton* m_Reset = nullptr;
    xqSpinBox* m_LapLength = nullptr;
    xqLabel* m_LapCaption = nullptr;
    xqLabel* m_LapClock = nullptr;
    xqLineEdit* m_Remark = nullptr;
    xqLineEdit* m_Initial = nullptr;
    xqLineEdit* m_Step = nullptr;
    xqLineEdit* m_LapField = nullptr;
    std::array<xqLabel*, 4> m_FormulaCaptions{}; // Remark, Initial, Step, Lap
    xqLabel* m_MatchCaption = nullptr;
    xqLabel* m_KeyCaption = nullptr;
    std::array<xqLineEdit*, 2> m_Patterns{};
    std::array<xqSpinBox*, 2> m_Before{};
    std::array<xqSpinBox*, 2> m_After{};
    std::array<xqLineEdit*, 2> m_StartKeys{};
    std::array<xqLineEdit*, 2> m_EndKeys{};
    std::array<xqLineEdit*, xKeywordRecord::FieldCount> m_Fields{};
    qwTextLog* m_TextLog = nullptr;
    QTimer m_Timer;
};
