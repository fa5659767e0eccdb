/*
 * Clears per-unit state through three static resets in turn.
 */
#include "core/xLinkEnd.h"

#include "core/xReplyOrder.h"

#include "device/xData_Main.h"
#include "device/xZarnDeviceInfo.h"

void xLinkEnd::forgetUnit()
{
    xData_Main::reset();
    // Unlike writeOff, this also drops m_Handed and m_Imported.
    xReplyOrder::reset();
    xZarnDeviceInfo::reset();
}
