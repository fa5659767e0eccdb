/*
 * Keeps three pieces of lamp state, shown, lit and the Tx Timeout colour, and derives them from
 * the product table, the app type and status flags passed in. Each event first clears the lit set,
 * because light() can only add lamps, and then applies the app rule. That rule changes visibility
 * alone, so a hidden lamp may still count as lit.
 */
#include "pages/monitor/xStatusLamps.h"

#include "device/xZarnProductTable.h"

#include <type_traits>

namespace {

using Set = xStatusLamps::Set;
using Table = xZarnProductTable;

// litBy() returns the table's lamp set unconverted, so both the array type and the index of each
// lamp must agree.
static_assert(std::is_same_v<Set, Table::Lamps>);
static_assert(xStatusLamps::Lamp_Power == int(Table::Lamp_Power)
              && xStatusLamps::Lamp_TxTimeout == int(Table::Lamp_TxTimeout)
              && xStatusLamps::Lamp_Error == int(Table::Lamp_Error)
              && xStatusLamps::Lamp_Silent == int(Table::Lamp_Silent)
              && xStatusLamps::Lamp_Warning == int(Table::Lamp_Warning));

// No product identified hides no lamp.
constexpr Set kAllLamps = {true, true, true, true, true};

} // namespace

Set xStatusLamps::litBy(int productType)
{
    const Table::Row* product = Table::find(productType);
    return product ? product->lampsLit() : Set{};
}

void xStatusLamps::reset(int appType)
{
    m_Lit = {};
    applyAppRule(appType);
}

void xStatusLamps::resetPictures()
{
    m_TxTimeoutBlue = false;
    m_Lit = {};
}

void xStatusLamps::identify(int productType, int appType)
{
    resetPictures();
    const Table::Row* product = Table::find(productType);
    m_TxTimeoutBlue = product && product->txTimeoutBlue;
    // A lamp hidden for an earlier product comes back when this one uses it.
    m_Shown = product ? product->lampsUsed : kAllLamps;
    // This must follow the assignment of m_Shown, which would otherwise overwrite the rule's
    // result.
    applyAppRule(appType);
}

void xStatusLamps::setDeviceType(int productType, int appType, const Set& flags)
{
    m_Lit = {};
    applyAppRule(appType);
    if (const Table::Row* product = Table::find(productType); product && product->lightsOnIdentify)
        light(flags);
}

void xStatusLamps::tick(bool sessionOpen, int productType, int appType, const Set& flags)
{
    if (!sessionOpen)
        return;
    m_Lit = {};
    applyAppRule(appType);
    if (Table::find(productType))
        light(flags);
}

void xStatusLamps::light(const Set& flags)
{
    for (size_t i = 0; i < m_Lit.size(); ++i)
        m_Lit[i] = m_Lit[i] || flags[i];
}

const char* xStatusLamps::onPicture(Lamp lamp) const
{
    if (lamp == Lamp_TxTimeout && m_TxTimeoutBlue)
        return K765TxTimeoutPicture;
    return Lamps[lamp].onPicture;
}

void xStatusLamps::applyAppRule(int appType)
{
    if (appType != AtoNConfiguratorAppType)
        return;
    // In Lamp order this leaves only Power and Error shown.
    m_Shown = {true, false, true, false, false};
}
