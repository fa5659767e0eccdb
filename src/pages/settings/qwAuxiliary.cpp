/*
 * Creates the three pin-assignment pages, ties each to its product type and keeps the selected tab
 * in step with the connected device. The page pointers are filled in the constructor before the
 * message table is served. From then on handleMsg() passes each message to that table, whose two
 * device handlers read the current product type from xZarnDeviceInfo and hand it to
 * selectProduct().
 */
#include "qwAuxiliary.h"

#include "pages/settings/qwAuxiliary_PinPages.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "device/xZarnDeviceInfo.h"

#include <QDebug>

qwAuxiliary::qwAuxiliary(QWidget* parent) : qwSettingsContainer(parent)
{
    setObjectName(QStringLiteral("qwAuxiliary"));
    qDebug() << objectName();
    initTabs();
    m_T573 = new qwAuxiliary_T573(pageParent());
    addProductPage(m_T573, QStringLiteral("T573"), {xZarnDeviceInfo::Product_T57X});
    m_K765 = new qwAuxiliary_K765(pageParent());
    addProductPage(m_K765, QStringLiteral("K765"), {xZarnDeviceInfo::Product_K765});
    m_R310 = new qwAuxiliary_R310(pageParent());
    addProductPage(m_R310, QStringLiteral("R310"), {xZarnDeviceInfo::Product_R310});
    layoutTabs(true);
    serve(this, msgTable());
    // The AtoN application opens on the T573 page without waiting for a device; other application
    // types start with no product selected.
    if (xZarnAppConfig::getAppType() == xZarnAppConfig::AppType_AtoN)
        selectProduct(xZarnDeviceInfo::Product_T57X);
    else
        selectProduct(xZarnDeviceInfo::Product_None);
}

const xqMsgTable<qwAuxiliary>& qwAuxiliary::msgTable()
{
    using P = qwAuxiliary;
    static const xqMsgTable<P> table{
        {xMsg::Update_AppType, [](P& page, const QVariant& var) { page.followAppType(xMsg::Update_AppType, var); }},
        {xMsg::Update_Nmea0183_Formatter,
         [](P& page, const QVariant& var) {
             // Reports of other formatters leave the selected tab as it is.
             if (var.toString() == QLatin1String("VER"))
                 page.selectProduct(xZarnDeviceInfo::productType());
         }},
        // The product type is set about a second after the VER reply: the
        // reply alone would leave a fresh connection on "Default".
        {xMsg::Update_DeviceInfo, [](P& page, const QVariant&) { page.selectProduct(xZarnDeviceInfo::productType()); }},
    };
    return table;
}

void qwAuxiliary::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}
