#include "qwConfigurationSetting.h"

#include "pages/settings/qwAisSetting_K740.h"
#include "pages/settings/qwAisSetting_K765.h"
#include "pages/settings/qwAisSetting_R310.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "device/xZarnDeviceInfo.h"

#include <QDebug>

qwConfigurationSetting::qwConfigurationSetting(QWidget* parent) : qwSettingsContainer(parent)
{
    handlesLineMsgs({xMsg::Update_Nmea0183_Formatter});
    setObjectName(QStringLiteral("qwConfigurationSetting"));
    qDebug() << objectName();
    setTheProperty(12);
    initTabs();
    m_K765 = new qwAisSetting_K765(this);
    addProductPage(m_K765, QStringLiteral("K765"), {xZarnDeviceInfo::Product_K765});
    m_R310 = new qwAisSetting_R310(this);
    addProductPage(m_R310, QStringLiteral("R310"), {xZarnDeviceInfo::Product_R310});
    m_K740 = new qwAisSetting_K740(this);
    addProductPage(m_K740, QStringLiteral("K740"), {xZarnDeviceInfo::Product_K740});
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

std::vector<std::string> qwConfigurationSetting::getSettingCmds()
{
    switch (xZarnDeviceInfo::m_ProductType) {
    case xZarnDeviceInfo::Product_K765: return m_K765->getSettingCmds();
    case xZarnDeviceInfo::Product_R310: return m_R310->getSettingCmds();
    case xZarnDeviceInfo::Product_K740: return m_K740->getSettingCmds();
    default: return {};
    }
}
