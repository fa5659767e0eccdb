#include "core/xqTestTransmission.h"

#include "core/xqLanguist.h"
#include "device/xCommandMap.h"
#include "device/xZarnDeviceInfo.h"

#include <atomic>

namespace {
std::atomic<int> g_ProductType{0}; // 0: nothing transmits
constexpr int kStopCommand = 0;
} // namespace

void xqTestTransmission::start(int productType)
{
    g_ProductType = productType;
}

void xqTestTransmission::stopped()
{
    g_ProductType = 0;
}

bool xqTestTransmission::isRunning()
{
    return g_ProductType != 0;
}

int xqTestTransmission::productType()
{
    return g_ProductType;
}

QByteArray xqTestTransmission::stopSentence()
{
    const xCommandMap maps;
    const std::map<int, std::string>* map = nullptr;
    switch (g_ProductType.load()) {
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
