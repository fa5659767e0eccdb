#include "qwConfigurationSetting.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "device/xZarnDeviceInfo.h"

#include <QDebug>

qwConfigurationSetting::qwConfigurationSetting(QWidget* parent) : qwSettingsContainer(parent)
{
    setObjectName(QStringLiteral("qwConfigurationSetting"));
    qDebug() << objectName();
    setTheProperty(12);
    initTabs();
    layoutTabs(true);
    finishConstruction();
    selectProduct(xZarnDeviceInfo::Product_R310);
}

void qwConfigurationSetting::handleMsg(int msg, const QVariant& var)
{
    const int type = xZarnDeviceInfo::m_ProductType;
    if (type != xZarnDeviceInfo::Product_K765 && type != xZarnDeviceInfo::Product_R310
        && type != xZarnDeviceInfo::Product_K740)
        return;
    followAppType(msg, var);
    switch (msg) {
    case xMsg::Update_Nmea0183_Formatter:
        if (var.toString() == QLatin1String("VER"))
            selectProduct(type);
        break;
    case xMsg::Query_DeviceSetting:
        selectProduct(type);
        break;
    default:
        break;
    }
}

std::vector<std::string> qwConfigurationSetting::getSettingCmds(char)
{
    return {};
}
