#include "core/xqTestTransmission.h"

#include "core/xZarnAppConfig.h"
#include "core/xqGuarded.h"
#include "core/xqLanguist.h"
#include "device/xCommandMap.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"

#include <string>

namespace {
constexpr int kStopCommand = 0;

struct tTest
{
    int productType = 0; // 0: nothing transmits
    std::string unit;    // empty: started on a unit not identified
    QString name;
};
xqGuarded<tTest> g_Test;
} // namespace

void xqTestTransmission::start(int productType, const xData_NmeaFtm_VER& unit)
{
    tTest t;
    t.productType = productType;
    if (unit != xData_NmeaFtm_VER()) {
        t.unit = unit.unit();
        const std::string& number =
            unit.m_ManufacturerSerialNo.empty() ? unit.m_UniqueIdentifier : unit.m_ManufacturerSerialNo;
        t.name = QStringLiteral("%1 %2").arg(QString::fromStdString(unit.m_ModelCode), QString::fromStdString(number))
                     .trimmed();
    }
    g_Test = t;
}

void xqTestTransmission::stopped()
{
    g_Test = tTest();
}

bool xqTestTransmission::isRunning()
{
    return productType() != 0;
}

int xqTestTransmission::productType()
{
    return g_Test.get().productType;
}

xqTestTransmission::Unit xqTestTransmission::unitOnLink()
{
    const tTest t = g_Test.get();
    if (t.unit.empty())
        return UnitOnLink; // no unit to tell another from
    const xData_NmeaFtm_VER ver = xData_NmeaCommon::FtmVER();
    if (!xZarnAppConfig::isSessionConnected() || ver == xData_NmeaFtm_VER() || !ver.isWhole())
        return UnitNotKnown;
    return ver.unit() == t.unit ? UnitOnLink : OtherUnit;
}

QString xqTestTransmission::unitName()
{
    const QString name = g_Test.get().name;
    return name.isEmpty() ? xqLanguist::tr("The device") : name;
}

QByteArray xqTestTransmission::stopSentence()
{
    const xCommandMap maps;
    const std::map<int, std::string>* map = nullptr;
    switch (productType()) {
    case xZarnDeviceInfo::Product_T57X: map = &maps.m_CmdMap_T573; break;
    case xZarnDeviceInfo::Product_K765: map = &maps.m_CmdMap_K765; break;
    default: return {};
    }
    const auto it = map->find(kStopCommand);
    return it == map->end() ? QByteArray() : QByteArray::fromStdString(it->second);
}

QString xqTestTransmission::askBeforeDisconnect()
{
    return xqLanguist::tr("The device is transmitting a certification test. Stop the transmission before "
                          "disconnecting?");
}

QString xqTestTransmission::askBeforeExit()
{
    return xqLanguist::tr("The device is transmitting a certification test. Stop the transmission before "
                          "closing?");
}

QString xqTestTransmission::stillTransmitting()
{
    return xqLanguist::tr("The device is still transmitting the certification test.");
}

QString xqTestTransmission::lostWhileTransmitting()
{
    return xqLanguist::tr("The connection to the device was lost: the transmitter may still be keyed by the "
                          "certification test.");
}

QString xqTestTransmission::notOnLink()
{
    return xqLanguist::tr("%1 may still be transmitting a certification test. Only that unit takes its stop: "
                          "connect it again and press Stop Tx.")
        .arg(unitName());
}
