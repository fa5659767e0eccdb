/*
 * Computes a window title from its arguments alone and keeps no state, so a caller asks again once
 * the app type, brand, connection or version data changes. The device part is added only while
 * connected, which keeps an earlier unit's identity off the title after its link has ended.
 */
#include "app/xWindowTitle.h"

#include "core/xZarnAppConfig.h"
#include "device/xData_NmeaFtm_VER.h"

#include <string>

QString xWindowTitle::baseText(int appType, int brand)
{
    using C = xZarnAppConfig;
    switch (appType) {
    case C::AppType_Configuration: return QStringLiteral("AIS Configuration Tool");
    case C::AppType_AtoN: return QStringLiteral("AtoN System Configurator");
    case C::AppType_AisClassB:
        if (brand == C::Brand_Sorvan)
            return QStringLiteral("Sorvan AIS System Configurator");
        if (brand == C::Brand_Brannoc)
            return QStringLiteral("Brannoc AIS Class B Configuration");
        // Any other brand gets the same text as AppType_Configuration.
        return QStringLiteral("AIS Configuration Tool");
    case C::AppType_FirmwareUpgrade: return QStringLiteral("Firmware Upgrade");
    case C::AppType_DeviceFunctionality: return QStringLiteral("Device System Setting");
    case C::AppType_ZarnDataLogger: return QStringLiteral("ZARN Datalogger");
    default: return QStringLiteral("AIS Utility");
    }
}

QString xWindowTitle::deviceInfo(const xData_NmeaFtm_VER& ver, int appType)
{
    QString info;
    // Each field brings its own separator, so an empty one leaves no stray dashes: revision "1.2"
    // without a serial number gives " -- 1.2".
    const auto append = [&info](const std::string& field) {
        if (!field.empty())
            info += QStringLiteral(" -- ") + QString::fromStdString(field);
    };
    if (appType == xZarnAppConfig::AppType_ZarnDataLogger)
        append(ver.m_ModelCode);
    append(ver.m_SoftwareRevision);
    append(ver.m_ManufacturerSerialNo);
    // The placeholder is not an empty string, so append alone would show it.
    if (ver.m_UniqueIdentifier != xData_NmeaFtm_VER::NoUniqueIdentifier)
        append(ver.m_UniqueIdentifier);
    return info;
}

QString xWindowTitle::text(int appType, int brand, bool connected, const xData_NmeaFtm_VER& ver)
{
    QString title = baseText(appType, brand);
    if (connected)
        title += deviceInfo(ver, appType);
    return title;
}
