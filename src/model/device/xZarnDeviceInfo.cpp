#include "xZarnDeviceInfo.h"

#include "device/xData_NmeaCommon.h"
#include "device/xPZRNPar.h"
#include "device/xZarnDevice_K740.h"
#include "device/xZarnDevice_K765.h"
#include "device/xZarnDevice_R310.h"
#include "device/xZarnDevice_T573.h"
#include "device/xZarnVelko.h"

std::atomic<int32_t> xZarnDeviceInfo::m_ProductType{Product_None};

bool xZarnDeviceInfo::modelCodeContains(std::string_view text)
{
    return xData_NmeaCommon::FtmVER().m_ModelCode.find(text) != std::string::npos;
}

bool xZarnDeviceInfo::checkIsVelko()
{
    if (!modelCodeContains("AIS-ATON"))
        return false;
    m_ProductType = Product_Velko;
    return true;
}

bool xZarnDeviceInfo::check_Corvane_T57X()
{
    if (!modelCodeContains("T57"))
        return false;
    xZarnDevice_T573::setIsType3(modelCodeContains("T573"));
    m_ProductType = Product_T57X;
    return true;
}

bool xZarnDeviceInfo::check_K765()
{
    for (std::string_view code : K765_ModelCode) {
        if (modelCodeContains(code)) {
            m_ProductType = Product_K765;
            return true;
        }
    }
    return false;
}

bool xZarnDeviceInfo::check_R310()
{
    if (!modelCodeContains("R-310"))
        return false;
    m_ProductType = Product_R310;
    return true;
}

bool xZarnDeviceInfo::check_K740()
{
    if (!modelCodeContains("K-740"))
        return false;
    m_ProductType = Product_K740;
    return true;
}

bool xZarnDeviceInfo::updatebyNmeaVER()
{
    return checkIsVelko() || check_Corvane_T57X() || check_K765() || check_R310() || check_K740();
}

bool xZarnDeviceInfo::updateByPZRN(const xPZRNPar& par)
{
    if (par.ssf() != 'R')
        return false;
    switch (m_ProductType.load()) {
    case Product_Velko:
        xZarnVelko::updatePzrnPar(par);
        return true; // every reply counts as a change for this product
    case Product_T57X: return xZarnDevice_T573::updatePzrnPar(par);
    case Product_K765: return xZarnDevice_K765::updatePzrnPar(par);
    case Product_R310: return xZarnDevice_R310::updatePzrnPar(par);
    case Product_K740: return xZarnDevice_K740::updatePzrnPar(par);
    default: return false;
    }
}

bool xZarnDeviceInfo::isAisAtoN()
{
    const int32_t type = m_ProductType.load();
    return type == Product_Velko || type == Product_T57X;
}

void xZarnDeviceInfo::reset()
{
    m_ProductType = Product_None;
}
