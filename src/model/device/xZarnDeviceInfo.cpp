/*
 * Turns the model code of the stored VER reply into a product type through the product table, then
 * uses table rows to route "$PZRN" replies and answer questions about a product.
 */
#include "xZarnDeviceInfo.h"

#include "device/xData_NmeaCommon.h"
#include "device/xPZRNPar.h"
#include "device/xZarnProductTable.h"

std::atomic<int32_t> xZarnDeviceInfo::m_ProductType{Product_None};

bool xZarnDeviceInfo::updatebyNmeaVER()
{
    const std::string modelCode = xData_NmeaCommon::FtmVER().m_ModelCode;
    const xZarnProductTable::Row* row = xZarnProductTable::recognise(modelCode);
    if (!row)
        return false;
    // The hook is optional and runs before the type is stored, so a thread that reads the new type
    // finds the hook finished.
    if (row->recognised)
        row->recognised(modelCode);
    m_ProductType = row->type;
    return true;
}

bool xZarnDeviceInfo::updateByPZRN(const xPZRNPar& par)
{
    if (par.ssf() != 'R')
        return false;
    const xZarnProductTable::Row* row = xZarnProductTable::current();
    // No row means false, the same answer as a reply the model did not take.
    return row && row->takeReply(par);
}

bool xZarnDeviceInfo::isAisAtoN()
{
    return xZarnProductTable::isAtoN(m_ProductType.load());
}

bool xZarnDeviceInfo::listsStaticData(int32_t product)
{
    const xZarnProductTable::Row* row = xZarnProductTable::find(product);
    return row && row->listsStaticData;
}

void xZarnDeviceInfo::reset()
{
    // Clears the type only; settings already stored in the product models stay.
    m_ProductType = Product_None;
}
