/*
 * Combines a process-wide atomic flag with the bridge mode and status from xZarnAppConfig; one
 * true condition is enough to hold the link.
 */
#include "core/xqLinkHold.h"

#include "core/xZarnAppConfig.h"

#include <atomic>

namespace {
std::atomic<bool> g_WiFiRun{false};
}

bool xqLinkHold::isHeld()
{
    return g_WiFiRun || xZarnAppConfig::isWiFiBridgetMode()
           || xZarnAppConfig::appStatus() != xZarnAppConfig::AppStatus_Idle;
}

void xqLinkHold::setWiFiRun(bool on)
{
    g_WiFiRun = on;
}

bool xqLinkHold::isWiFiRun()
{
    return g_WiFiRun;
}
