/*
 * Maps condition characters to icons and hands over queued alarms one at a time, dropping those
 * the table does not supervise or cannot show.
 */
#include "pages/monitor/xAlarmTable.h"

#include <algorithm>

xAlarmTable::Icon xAlarmTable::iconOf(char condition)
{
    switch (condition) {
    case 'A': return Icon_Active;
    case 'V': return Icon_Clear;
    default: return Icon_NotReported;
    }
}

bool xAlarmTable::isSupervised(int alarmId)
{
    return std::any_of(Alarms.begin(), Alarms.end(), [alarmId](const Alarm& a) { return a.id == alarmId; });
}

std::optional<xData_NmeaFtm_ALR> xAlarmTable::takeAlarm()
{
    const int id = xData_NmeaCommon::getALRNumber();
    if (id < 0 || !isSupervised(id))
        return std::nullopt;
    xData_NmeaFtm_ALR record;
    {
        // Held only for the copy; the condition check afterwards works on the local record.
        xData_NmeaCommon::Lock lock;
        record = *xData_NmeaCommon::getALRData(id);
    }
    if (iconOf(record.m_Condition) == Icon_NotReported)
        return std::nullopt;
    return record;
}
