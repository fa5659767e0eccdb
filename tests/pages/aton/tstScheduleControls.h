#pragma once
// The schedule row's controls as the widget tests read them.

#include "pages/aton/qwAtoNMsgSchedule.h"

#include "widgets/base/xqCheckBox.h"
#include "widgets/base/xqComboBox.h"
#include "widgets/base/xqSpinBox.h"
#include "widgets/base/xqTimeEdit.h"

#include <QString>

namespace tstScheduleControls {

enum Column { MsgId, Name, Scheme, EnableA, TimeA, SlotA, IntervalA, EnableB, TimeB, SlotB, IntervalB };

template <typename T>
inline T* control(const qwAtoNMsgSchedule& row, int column)
{
    return qobject_cast<T*>(row.controls()[size_t(column)]);
}

// What one channel's controls show: ticked, time, slot ("=" editable, "#"
// fixed), interval text, and "x" for a locked time edit and interval list.
inline QString shown(const qwAtoNMsgSchedule& row, int ch)
{
    const int o = ch == 0 ? 0 : EnableB - EnableA;
    const auto* time = control<xqTimeEdit>(row, TimeA + o);
    const auto* slot = control<xqSpinBox>(row, SlotA + o);
    const auto* interval = control<xqComboBox>(row, IntervalA + o);
    return QStringLiteral("%1 %2%3 %4%5 %6")
        .arg(control<xqCheckBox>(row, EnableA + o)->isChecked() ? "on" : "off")
        .arg(time->time().toString(QStringLiteral("hh:mm")))
        .arg(time->isEnabled() ? "" : "x")
        .arg(slot->isEnabled() ? "=" : "#")
        .arg(slot->value())
        .arg(interval->currentText().trimmed() + (interval->isEnabled() ? "" : "x"));
}

inline QString shown(const qwAtoNMsgSchedule& row)
{
    return control<xqComboBox>(row, Scheme)->currentText().trimmed() + " | " + shown(row, 0) + " | " + shown(row, 1);
}

} // namespace tstScheduleControls
