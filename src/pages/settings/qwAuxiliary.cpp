#include "qwAuxiliary.h"

#include "core/xMsg.h"
#include "core/xZarnAppConfig.h"
#include "device/xZarnDeviceInfo.h"

#include <QDebug>

qwAuxiliary::qwAuxiliary(QWidget* parent) : qwSettingsContainer(parent)
{
    setObjectName(QStringLiteral("qwAuxiliary"));
    qDebug() << objectName();
    initTabs();
    layoutTabs(true);
    finishConstruction();
    if (xZarnAppConfig::getAppType() == xZarnAppConfig::AppType_AtoN)
        selectProduct(xZarnDeviceInfo::Product_T57X);
    else
        selectProduct(xZarnDeviceInfo::Product_None);
}

void qwAuxiliary::handleMsg(int msg, const QVariant& var)
{
    followAppType(msg, var);
    switch (msg) {
    case xMsg::Update_Nmea0183_Formatter:
        if (var.toString() == QLatin1String("VER"))
            selectProduct(xZarnDeviceInfo::m_ProductType);
        break;
    default:
        break;
    }
}
