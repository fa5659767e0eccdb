#include "pages/monitor/xStatusLamps.h"

#include "device/xZarnDeviceInfo.h"
#include "device/xZarnDevice_K740.h"
#include "device/xZarnDevice_K765.h"
#include "device/xZarnDevice_R310.h"
#include "device/xZarnDevice_T573.h"

namespace {

using Set = xStatusLamps::Set;

// Lamps each product type uses, indexed by product type 0 to 5; type 0 hides none.
constexpr std::array<Set, 6> kUsed = {{
    {true, true, true, true, true},    // no product identified
    {true, false, false, false, false}, // VELKO
    {true, false, true, false, false},  // T57X
    {true, true, true, false, true},    // K765 family
    {true, true, true, true, false},    // R310
    {true, false, true, true, false},   // K740
}};

bool isKnownProduct(int productType)
{
    return productType >= xZarnDeviceInfo::Product_Velko && productType <= xZarnDeviceInfo::Product_K740;
}

} // namespace

Set xStatusLamps::litBy(int productType)
{
    Set s{};
    switch (productType) {
    case xZarnDeviceInfo::Product_Velko:
        s[Lamp_Power] = true;
        break;
    case xZarnDeviceInfo::Product_T57X:
        s[Lamp_Error] = xZarnDevice_T573::status_Error();
        s[Lamp_Power] = xZarnDevice_T573::status_Power();
        break;
    case xZarnDeviceInfo::Product_K765:
        s[Lamp_Warning] = xZarnDevice_K765::status_Warning();
        s[Lamp_Error] = xZarnDevice_K765::status_Error();
        s[Lamp_TxTimeout] = xZarnDevice_K765::status_TxTimout();
        s[Lamp_Power] = xZarnDevice_K765::status_Power();
        break;
    case xZarnDeviceInfo::Product_R310:
        s[Lamp_Silent] = xZarnDevice_R310::status_Silent();
        s[Lamp_Error] = xZarnDevice_R310::status_Error();
        s[Lamp_TxTimeout] = xZarnDevice_R310::status_TxTimout();
        s[Lamp_Power] = xZarnDevice_R310::status_Power();
        break;
    case xZarnDeviceInfo::Product_K740:
        s[Lamp_Silent] = xZarnDevice_K740::status_Silent();
        s[Lamp_Error] = xZarnDevice_K740::status_Error();
        s[Lamp_Power] = xZarnDevice_K740::status_Power();
        break;
    default:
        break;
    }
    return s;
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
    m_TxTimeoutBlue = productType == xZarnDeviceInfo::Product_K765;
    // A lamp hidden for an earlier product comes back when this one uses it.
    m_Shown = isKnownProduct(productType) ? kUsed[size_t(productType)] : kUsed[0];
    applyAppRule(appType);
}

void xStatusLamps::setDeviceType(int productType, int appType, const Set& flags)
{
    m_Lit = {};
    applyAppRule(appType);
    if (productType >= xZarnDeviceInfo::Product_T57X && productType <= xZarnDeviceInfo::Product_K740)
        light(flags);
}

void xStatusLamps::tick(bool sessionOpen, int productType, int appType, const Set& flags)
{
    if (!sessionOpen)
        return;
    m_Lit = {};
    applyAppRule(appType);
    if (isKnownProduct(productType))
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
    m_Shown = {true, false, true, false, false};
}
