/*
 * Builds a container with one settings page per product and routes three bus messages to it. Each
 * handler first checks that the connected product has a page here; for any other product the
 * message changes nothing. A version report or a settings query selects that product's page, while
 * an application type change goes on to the base container. The settings export is looked up by
 * the connected product type too, not by the tab on show.
 */
#include "qwConfigurationSetting.h"

#include "pages/settings/qwAisSetting_K740.h"
#include "pages/settings/qwAisSetting_K765.h"
#include "pages/settings/qwAisSetting_R310.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "device/xZarnDeviceInfo.h"

#include <QDebug>

namespace {
// The products whose pages the container holds: it follows nothing else.
bool isConfigured(const qwConfigurationSetting& page, int type)
{
    return page.pageFor(type) != nullptr;
}
} // namespace

qwConfigurationSetting::qwConfigurationSetting(QWidget* parent) : qwSettingsContainer(parent)
{
    setObjectName(QStringLiteral("qwConfigurationSetting"));
    qDebug() << objectName();
    setTheProperty(12);
    initTabs();
    m_K765 = new qwAisSetting_K765(pageParent());
    addProductPage(m_K765, QStringLiteral("K765"), {xZarnDeviceInfo::Product_K765});
    m_R310 = new qwAisSetting_R310(pageParent());
    addProductPage(m_R310, QStringLiteral("R310"), {xZarnDeviceInfo::Product_R310});
    m_K740 = new qwAisSetting_K740(pageParent());
    addProductPage(m_K740, QStringLiteral("K740"), {xZarnDeviceInfo::Product_K740});
    layoutTabs(true);
    // Served only once the pages and tabs exist, because the handlers look pages up and select
    // tabs.
    serve(this, msgTable());
    // Starting tab until a VER report or Query_DeviceSetting selects the connected product's own.
    selectProduct(xZarnDeviceInfo::Product_R310);
}

const xqMsgTable<qwConfigurationSetting>& qwConfigurationSetting::msgTable()
{
    using P = qwConfigurationSetting;
    static const xqMsgTable<P> table{
        {xMsg::Update_AppType,
         [](P& page, const QVariant& var) {
             if (isConfigured(page, xZarnDeviceInfo::productType()))
                 page.followAppType(xMsg::Update_AppType, var);
         }},
        {xMsg::Update_Nmea0183_Formatter,
         [](P& page, const QVariant& var) {
             // The message carries a formatter name; sentences other than VER leave the selected
             // tab alone.
             if (isConfigured(page, xZarnDeviceInfo::productType()) && var.toString() == QLatin1String("VER"))
                 page.selectProduct(xZarnDeviceInfo::productType());
         }},
        {xMsg::Query_DeviceSetting,
         [](P& page, const QVariant&) {
             if (isConfigured(page, xZarnDeviceInfo::productType()))
                 page.selectProduct(xZarnDeviceInfo::productType());
         }},
    };
    return table;
}

void qwConfigurationSetting::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

std::vector<std::string> qwConfigurationSetting::getSettingCmds()
{
    return settingCmdsOf(xZarnDeviceInfo::productType());
}
