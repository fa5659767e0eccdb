/*
 * Gives the whole process one shared assembler through static functions that each hold the store
 * lock for a single call. An update and the getter after it therefore lock separately.
 */
#include "xData_NmeaAisMsg.h"

#include "nmea/xNmea0183_Formatters.h"

const std::vector<std::string> xData_NmeaAisMsg::m_AisMsg_Fmt(xNmeaFmt::AisMsgFmt.begin(), xNmeaFmt::AisMsgFmt.end());

xData_AisMsgAssembler& xData_NmeaAisMsg::assembler()
{
    // Built on the first call; C++ guarantees that this happens once, and later calls get the same
    // object.
    static xData_AisMsgAssembler instance;
    return instance;
}

xAisAssembly xData_NmeaAisMsg::updateByNmea0183(const std::vector<std::string>& fields)
{
    Lock lock;
    return assembler().updateByNmea0183(fields);
}

xAisAssembly xData_NmeaAisMsg::updateByVDM(const std::vector<std::string>& fields)
{
    Lock lock;
    return assembler().updateByVDM(fields);
}

xAisAssembly xData_NmeaAisMsg::updateByVDO(const std::vector<std::string>& fields)
{
    Lock lock;
    return assembler().updateByVDO(fields);
}

xAisAssembly xData_NmeaAisMsg::updateByVSI(const std::vector<std::string>& fields)
{
    Lock lock;
    return assembler().updateByVSI(fields);
}

void xData_NmeaAisMsg::dropUnfinished()
{
    Lock lock;
    assembler().dropUnfinished();
}

xData_AisMsgPacket xData_NmeaAisMsg::getVdm()
{
    Lock lock;
    // The returned packet is made before the lock is released, so a later sentence cannot change
    // the caller's copy.
    return assembler().m_Vdm;
}

xData_AisMsgPacket xData_NmeaAisMsg::getVdo()
{
    Lock lock;
    return assembler().m_Vdo;
}

xNmea0183_VSI xData_NmeaAisMsg::getVsi()
{
    Lock lock;
    return assembler().m_Vsi;
}
