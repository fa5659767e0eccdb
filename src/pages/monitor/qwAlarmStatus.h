#pragma once
// One supervised alarm of the device: its description and a lamp for the
// condition the device last reported in an ALR sentence (active, clear, or
// not reported yet). The Diagnostics page places the two labels in its grid
// and hands each received record to its rows.
//
// GUI thread only.

#include "widgets/base/xqWidget.h"

#include <QString>

class xData_NmeaFtm_ALR;
class xqLabel;

class qwAlarmStatus : public xqWidget
{
    Q_OBJECT
public:
    static constexpr int IconSize = 16;

    explicit qwAlarmStatus(QWidget* parent = nullptr);

    void setAlarmNumber(int alarmId) { m_AlarmNumber = alarmId; }
    int alarmNumber() const { return m_AlarmNumber; }
    // Kept in English for updateText, shown translated from the next language change.
    void setDescription(const QString& description);
    QString description() const { return m_Description; }
    // 'A' active, 'V' clear, anything else not reported.
    void setCondition(char condition);
    char condition() const { return m_Condition; }
    // Applies a record of this row's alarm id; any other record (or none)
    // changes nothing. The record may be the store's own: it is read under
    // the store's lock.
    void updateStatus(const xData_NmeaFtm_ALR* record);
    void updateDisp() {}
    void updateText();

    xqLabel* descriptionLabel() const { return m_DescriptionLabel; }
    xqLabel* conditionLabel() const { return m_ConditionLabel; }

private:
    xqLabel* m_DescriptionLabel = nullptr;
    xqLabel* m_ConditionLabel = nullptr;
    int m_AlarmNumber = 0;
    QString m_Description;
    char m_Condition = 0;
};
