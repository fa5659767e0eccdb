/*
 * Gathers five facts from the device stores and the counters, turns them into conditions and
 * latches each one into its lamp. A condition that holds for a single tick is therefore enough to
 * keep its lamp on until clear().
 */
#include "pages/monitor/xSystemCheck.h"

#include "device/xData_GNSS.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "pages/monitor/xDeviceIdentity.h"
#include "pages/monitor/xDiagCounters.h"
#include "pages/monitor/xStatusLamps.h"

xSystemCheck::Inputs xSystemCheck::fromStores(const xDiagCounters& counters)
{
    Inputs in;
    in.identifier = xDeviceIdentity::identifierNumber(xData_NmeaCommon::FtmVER().m_UniqueIdentifier);
    in.powerGood = isDeviceExternalPowerGood(xZarnDeviceInfo::productType());
    in.fixMode = xData_GNSS::fixMode();
    in.received = counters.hasReceived();
    in.transmitted = counters.hasTransmitted();
    return in;
}

bool xSystemCheck::isDeviceExternalPowerGood(int productType)
{
    return xStatusLamps::litBy(productType)[xStatusLamps::Lamp_Power];
}

xSystemCheck::Set xSystemCheck::conditions(const Inputs& in)
{
    // The order must match the Lamp enum, since update() pairs conditions and lamps by index.
    return {in.identifier != 0, in.powerGood, in.fixMode == 2 || in.fixMode == 3, in.received, in.transmitted};
}

void xSystemCheck::update(const Inputs& inputs)
{
    const Set now = conditions(inputs);
    for (size_t i = 0; i < m_On.size(); ++i)
        m_On[i] = m_On[i] || now[i];
}
