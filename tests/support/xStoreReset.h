#pragma once
// The process-wide stores as at the program's start, for a test program
// that runs one device after another in a single process: nothing one
// device reported may stand in for what the next did not.

#include "core/xZarnAppConfig.h"
#include "device/xData_AisClassB.h"
#include "device/xData_AtoN.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "nmea/xData_TagBlock.h"

#include <optional>

inline void resetDeviceStores()
{
    xZarnAppConfig::restoreStartValues();
    xZarnDeviceInfo::m_ProductType = 0;
    xData_NmeaCommon::reset();
    xData_TagBlock::reset();
    xData_AisClassB::reset();
    xData_AtoN::reset();
    xData_AtoN::reset_MsgSchedule();
    xData_AtoN::restoreMebData(12, 2, std::nullopt); // the off-position alarm text
    xData_AtoN::setDestinationMMSI(0);
}
