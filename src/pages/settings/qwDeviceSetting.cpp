/*
 * Builds one settings page per product type inside a tab container and switches between them as
 * messages arrive. The constructor creates the pages before it lays out the tabs and registers the
 * message table. After that, handleMsg() only looks the message up in that table.
 */
#include "qwDeviceSetting.h"

#include "pages/settings/qwDeviceSetting_T57X.h"
#include "pages/settings/qwDeviceSetting_VELKO.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "device/xZarnDeviceInfo.h"
#include "widgets/views/xqTabWidget.h"

#include <QDebug>

qwDeviceSetting::qwDeviceSetting(QWidget* parent) : qwSettingsContainer(parent)
{
    setObjectName(QStringLiteral("qwDeviceSetting"));
    qDebug() << objectName();
    init();
    setupDisp();
    serve(this, msgTable());
    // Selecting the tab that is already current changes nothing in Qt, so the detour over tab 1
    // makes the final selection of tab 0 a real change.
    tabWidget()->setCurrentIndex(1);
    tabWidget()->setCurrentIndex(0);
}

void qwDeviceSetting::init()
{
    initTabs();
    m_T57X = new qwDeviceSetting_T57X(pageParent());
    addProductPage(m_T57X, QStringLiteral("T57X"), {xZarnDeviceInfo::Product_T57X});
    m_Velko = new qwDeviceSetting_VELKO(pageParent());
    addProductPage(m_Velko, QStringLiteral("VELKO"), {xZarnDeviceInfo::Product_Velko});
}

void qwDeviceSetting::setupDisp()
{
    layoutTabs(false);
}

const xqMsgTable<qwDeviceSetting>& qwDeviceSetting::msgTable()
{
    using P = qwDeviceSetting;
    static const xqMsgTable<P> table{
        {xMsg::Update_AppType, [](P& page, const QVariant& var) { page.followAppType(xMsg::Update_AppType, var); }},
        {xMsg::Update_DeviceInfo, [](P& page, const QVariant&) { page.selectProduct(xZarnDeviceInfo::productType()); }},
    };
    return table;
}

void qwDeviceSetting::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

std::vector<std::string> qwDeviceSetting::getSettingCmds()
{
    return settingCmdsOf(xZarnDeviceInfo::productType());
}
