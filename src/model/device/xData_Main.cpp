#include "xData_Main.h"

#include "device/xData_NmeaCommon.h"

void xData_Main::reset()
{
    // The AtoN store comes first, the TAG-block store and the message logs
    // after the common-sentence store; they join here as they are built.
    xData_NmeaCommon::reset();
}
