#include "core/xqTestTransmission.h"

#include "core/xTxItem.h"
#include "core/xZarnAppConfig.h"
#include "core/xqGuarded.h"
#include "core/xqLanguist.h"
#include "device/xCommandMap.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"

#include <optional>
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

void xqTestTransmission::follow(const xTxOutcome& outcome)
{
    const QByteArray& line = outcome.item.bytes;
    if (keysTransmitter(line)) {
        if (!outcome.isWritten() && outcome.result != xTxOutcome::Interrupted)
            return; // never went out: nothing keyed
        // Only a device whose stop is known is marked: the way out has
        // nothing to offer for any other.
        const int type = xZarnDeviceInfo::m_ProductType.load();
        if (!isRunning() && canStop(type))
            start(type, xData_NmeaCommon::FtmVER());
    } else if (endsTest(line) && outcome.isWritten() && isRunning() && unitOnLink() == UnitOnLink) {
        stopped(); // another unit's test 0 ends nothing here
    }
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

namespace {
QByteArray stopOf(int productType)
{
    const xCommandMap maps;
    const std::map<int, std::string>* map = nullptr;
    switch (productType) {
    case xZarnDeviceInfo::Product_T57X: map = &maps.m_CmdMap_T573; break;
    case xZarnDeviceInfo::Product_K765: map = &maps.m_CmdMap_K765; break;
    default: return {};
    }
    const auto it = map->find(kStopCommand);
    return it == map->end() ? QByteArray() : QByteArray::fromStdString(it->second);
}

// The test number of a "$PZRN,C,TST," line; nullopt for any other line.
std::optional<qint64> testNumber(const QByteArray& line)
{
    static const QByteArray head = QByteArrayLiteral("$PZRN,C,TST,");
    if (!line.startsWith(head))
        return std::nullopt;
    const int end = line.indexOf(',', head.size());
    bool ok = false;
    const qint64 number = line.mid(head.size(), end < 0 ? -1 : end - head.size()).toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}
} // namespace

QByteArray xqTestTransmission::stopSentence()
{
    return stopOf(productType());
}

bool xqTestTransmission::canStop(int productType)
{
    return !stopOf(productType).isEmpty();
}

bool xqTestTransmission::keysTransmitter(const QByteArray& line)
{
    const std::optional<qint64> number = testNumber(line);
    return number && *number != 0;
}

bool xqTestTransmission::endsTest(const QByteArray& line)
{
    const std::optional<qint64> number = testNumber(line);
    return number && *number == 0;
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
