/*
 * Decides which static-data rows the Home page shows and supplies their texts. layoutFor() picks a
 * layout from the session state and product type, and shownPairs() turns it into visibility flags;
 * the remaining methods format values from the identifier or the stores and hold no state.
 */
#include "pages/monitor/xHomeData.h"

#include "device/xData_AisClassB.h"
#include "device/xData_AtoN.h"
#include "device/xZarnProductTable.h"
#include "pages/monitor/xDeviceIdentity.h"

xHomeData::Shown xHomeData::shownPairs(Layout layout)
{
    // The flags stand in the order of Pair. Each layout shows four rows, Layout_AtoN for example
    // 0, 4, 6 and 7, with the spare rows filling up.
    switch (layout) {
    case Layout_AtoN: return {true, false, false, false, true, false, true, true};
    case Layout_ClassB: return {true, true, true, true, false, false, false, false};
    case Layout_Reset:
    default: return {true, false, false, false, false, true, true, true};
    }
}

std::optional<xHomeData::Layout> xHomeData::layoutFor(bool sessionOpen, int productType)
{
    if (!sessionOpen)
        return std::nullopt;
    const xZarnProductTable::Row* product = xZarnProductTable::find(productType);
    if (!product)
        return std::nullopt;
    // A known product of any family but AtoN gets the Class B layout; Layout_Reset is not returned
    // from here.
    return product->family == xZarnProductTable::Family_AtoN ? Layout_AtoN : Layout_ClassB;
}

QString xHomeData::shipTypeText(qint64 code)
{
    for (const ShipType& t : ShipTypes)
        if (t.code == code)
            return QLatin1String(t.text);
    return QString::number(code);
}

xHomeData::Mmsi xHomeData::mmsiOf(const std::string& uniqueIdentifier)
{
    const quint32 number = xDeviceIdentity::identifierNumber(uniqueIdentifier);
    // The text is shown as received, not rebuilt from the number.
    return {number != 0 ? QString::fromStdString(uniqueIdentifier) : QString(), number};
}

xHomeData::ClassBTexts xHomeData::classBFromStore()
{
    return {QString::fromStdString(xData_AisClassB::shipName()), QString::fromStdString(xData_AisClassB::callSign()),
            shipTypeText(xData_AisClassB::typeOfShipCargoCategory())};
}

QString xHomeData::atonNameFromStore()
{
    return QString::fromStdString(xData_AtoN::realStation().m_Name);
}

QString xHomeData::atonMmsiFromStore()
{
    const uint32_t mmsi = xData_AtoN::realStation().m_MMSI;
    return mmsi == 0 ? QString() : QStringLiteral("%1").arg(mmsi, 9, 10, QLatin1Char('0'));
}
