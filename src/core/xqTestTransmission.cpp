#include "core/xqTestTransmission.h"

#include "core/xTxItem.h"
#include "core/xZarnAppConfig.h"
#include "core/xqLanguist.h"
#include "device/xCommandMap.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnDeviceInfo.h"
#include "device/xZarnProductTable.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {
constexpr int kStopCommand = 0;

struct tTest
{
    int productType = 0; // 0: nothing transmits
    std::string unit;    // empty: started on a unit not identified
    QString name;
    // The device may have taken a keying line (written, or cut on its way),
    // or a page started the test itself: only a stop ends the mark.
    bool keyed = false;
    // Keying lines gone toward the device, their outcomes not yet come:
    // while any of them may still go out, the mark stands.
    std::vector<quint64> onTheirWay;
};
// Read and changed whole under one lock: a line leaves from any sender's
// thread while the window follows the outcomes.
std::mutex g_Lock;
tTest g_Test;
// Another unit's mark a keying line's mark took the place of: it stands
// again should none of its keying lines go out.
tTest g_Displaced;

tTest current()
{
    const std::lock_guard<std::mutex> lock(g_Lock);
    return g_Test;
}

tTest marked(int productType, const xData_NmeaFtm_VER& unit)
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
    return t;
}

bool onLink(const tTest& t)
{
    if (t.unit.empty())
        return true; // no unit to tell another from
    const xData_NmeaFtm_VER ver = xData_NmeaCommon::FtmVER();
    return xZarnAppConfig::isSessionConnected() && ver != xData_NmeaFtm_VER() && ver.isWhole() && ver.unit() == t.unit;
}

// The mark a keying line to the unit on the link stands for: that unit's,
// kept when it is marked already. Another unit's mark gives way: only the
// unit on the link can take the stop.
tTest& markOnLink(int productType)
{
    if (g_Test.productType == 0 || !onLink(g_Test)) {
        if (g_Test.keyed)
            g_Displaced = g_Test;
        g_Test = marked(productType, xData_NmeaCommon::FtmVER());
    }
    return g_Test;
}
} // namespace

void xqTestTransmission::start(int productType, const xData_NmeaFtm_VER& unit)
{
    tTest t = marked(productType, unit);
    t.keyed = true;
    const std::lock_guard<std::mutex> lock(g_Lock);
    g_Test = std::move(t);
    g_Displaced = tTest();
}

void xqTestTransmission::stopped()
{
    const std::lock_guard<std::mutex> lock(g_Lock);
    g_Test = tTest();
    g_Displaced = tTest();
}

void xqTestTransmission::goingOut(const xTxItem& item)
{
    // Only a device whose stop is known is marked: the way out has nothing
    // to offer for any other.
    const int type = xZarnDeviceInfo::productType();
    // Without a link it goes nowhere (the link answers it so).
    if (!xZarnAppConfig::isSessionConnected() || !keysTransmitter(item.bytes, type) || !canStop(type))
        return;
    const std::lock_guard<std::mutex> lock(g_Lock);
    tTest& t = markOnLink(type);
    if (item.id == 0) { // no outcome will say whether it left
        t.keyed = true;
        g_Displaced = tTest();
    } else {
        // Kept even while the mark stands: a stop must not go before it.
        t.onTheirWay.push_back(item.id);
    }
}

void xqTestTransmission::follow(const xTxOutcome& outcome)
{
    // Cut on its way as the link ended: the device may have it.
    const bool left = outcome.isWritten() || outcome.result == xTxOutcome::Interrupted;
    const QByteArray& line = outcome.item.bytes;
    const int type = xZarnDeviceInfo::productType();
    const std::lock_guard<std::mutex> lock(g_Lock);
    auto& way = g_Test.onTheirWay;
    const auto it = outcome.item.id == 0 ? way.end() : std::find(way.begin(), way.end(), outcome.item.id);
    if (it != way.end()) {
        way.erase(it);
        if (left) {
            g_Test.keyed = true;
            g_Displaced = tTest();
        } else if (!g_Test.keyed && way.empty()) {
            // None of its lines went out: nothing keyed, and the mark it
            // took the place of stands again.
            g_Test = g_Displaced;
            g_Displaced = tTest();
        }
        return;
    }
    if (left && keysTransmitter(line, type) && canStop(type)) {
        // A line no sender saw leave (the link's own): it marks as written.
        markOnLink(type).keyed = true;
        g_Displaced = tTest();
    } else if (outcome.isWritten() && g_Test.productType != 0 && endsTest(line, g_Test.productType) && onLink(g_Test)) {
        g_Test = tTest(); // another unit's test 0 ends nothing here
    }
}

bool xqTestTransmission::isRunning()
{
    return productType() != 0;
}

bool xqTestTransmission::hasLinesOnTheirWay()
{
    return !current().onTheirWay.empty();
}

int xqTestTransmission::productType()
{
    return current().productType;
}

xqTestTransmission::Unit xqTestTransmission::unitOnLink()
{
    const tTest t = current();
    if (t.unit.empty())
        return UnitOnLink; // no unit to tell another from
    const xData_NmeaFtm_VER ver = xData_NmeaCommon::FtmVER();
    if (!xZarnAppConfig::isSessionConnected() || ver == xData_NmeaFtm_VER() || !ver.isWhole())
        return UnitNotKnown;
    return ver.unit() == t.unit ? UnitOnLink : OtherUnit;
}

QString xqTestTransmission::unitName()
{
    const QString name = current().name;
    return name.isEmpty() ? xqLanguist::tr("The device") : name;
}

namespace {
QByteArray stopOf(int productType)
{
    static const xCommandMap maps; // a table: built once
    const xZarnProductTable::Row* product = xZarnProductTable::find(productType);
    if (!product || !product->commandMap)
        return {};
    const std::map<int, std::string>& map = maps.*(product->commandMap);
    const auto it = map.find(kStopCommand);
    return it == map.end() ? QByteArray() : QByteArray::fromStdString(it->second);
}

// The fields of a sentence as the device counts them: up to its checksum
// or its line end, blanks around it aside.
QByteArray fieldsOf(const QByteArray& line)
{
    int end = line.size();
    for (const char c : {'*', '\r', '\n'}) {
        const int at = line.indexOf(c);
        if (at >= 0 && at < end)
            end = at;
    }
    return line.left(end).trimmed();
}

// The test number of a "$PZRN,C,TST," line a device of this product type
// takes; nullopt for any other line. The device takes the sentence only with
// its own field count, that of its stop.
std::optional<qint64> testNumber(const QByteArray& line, int productType)
{
    static const QByteArray head = QByteArrayLiteral("$PZRN,C,TST,");
    // Every line a sender sends comes here: any other is passed by without a copy.
    if (line.indexOf(head) < 0)
        return std::nullopt;
    const QByteArray fields = fieldsOf(line);
    if (!fields.startsWith(head))
        return std::nullopt;
    const QByteArray stop = fieldsOf(stopOf(productType));
    if (stop.isEmpty() || fields.count(',') != stop.count(','))
        return std::nullopt;
    const int end = fields.indexOf(',', head.size());
    bool ok = false;
    const qint64 number = fields.mid(head.size(), end < 0 ? -1 : end - head.size()).toLongLong(&ok);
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

bool xqTestTransmission::keysTransmitter(const QByteArray& line, int productType)
{
    const std::optional<qint64> number = testNumber(line, productType);
    return number && *number != 0;
}

bool xqTestTransmission::endsTest(const QByteArray& line, int productType)
{
    const std::optional<qint64> number = testNumber(line, productType);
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
