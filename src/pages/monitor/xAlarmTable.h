#pragma once
// The alarms the Diagnostics page supervises (ALR alarm ids with their
// descriptions), how a condition character is shown, and the hand-over of one
// queued ALR record to the page.

#include "device/xData_NmeaCommon.h"

#include <QtGlobal>

#include <array>
#include <optional>

class xAlarmTable
{
public:
    xAlarmTable() = delete;

    struct Alarm
    {
        int id;
        const char* description; // translated in the context "xqLanguist"
    };
    static constexpr std::array<Alarm, 5> Alarms = {{
        {1, QT_TRANSLATE_NOOP("xqLanguist", "Tx status")},
        {2, QT_TRANSLATE_NOOP("xqLanguist", "Antenna VSWR")},
        {3, QT_TRANSLATE_NOOP("xqLanguist", "Rx Channel 1")},
        {4, QT_TRANSLATE_NOOP("xqLanguist", "Rx Channel 2")},
        {7, QT_TRANSLATE_NOOP("xqLanguist", "Direct synchronisation")},
    }};
    // The condition of a row that has not been reported since it was built or refreshed.
    static constexpr char NotReported = 'x';

    // The standard icon a condition shows: dialog cancel button ('A',
    // threshold exceeded), dialog apply button ('V'), title-bar context help
    // button (anything else: not reported).
    enum Icon : int { Icon_Active, Icon_Clear, Icon_NotReported };
    static Icon iconOf(char condition);

    static bool isSupervised(int alarmId);

    // Takes the next alarm id from the store's queue and returns a copy of its
    // record, read under the store's lock; nothing when the queue is empty,
    // the id is not supervised or the record's condition is neither 'A' nor
    // 'V' (a garbled report leaves the row as it is). One call, one id.
    static std::optional<xData_NmeaFtm_ALR> takeAlarm();
};
