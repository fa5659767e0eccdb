#pragma once
// The process-wide VDM/VDO assembly that the data router feeds with every
// sentence of data type 4 (VDO, VDM, VSI). Replay and analysis tools own an
// xData_AisMsgAssembler of their own instead.
//
// The router hands a packet on only when updateByNmea0183 answers RxComplete
// or TxComplete (then getVdm or getVdo hold it), and passes getVsi to the
// transmitted-message log when it answers Vsi. isComplete on a later copy
// says nothing about whether that packet was already handed on.

#include "nmea/xStoreGuard.h"
#include "xData_AisMsgAssembler.h"

#include <string>
#include <vector>

class xData_NmeaAisMsg : public xStoreGuard<xData_NmeaAisMsg>
{
public:
    // Formatters of data type 4, in the order the parser enters them.
    static const std::vector<std::string> m_AisMsg_Fmt;

    static xAisAssembly updateByNmea0183(const std::vector<std::string>& fields);
    static xAisAssembly updateByVDM(const std::vector<std::string>& fields);
    static xAisAssembly updateByVDO(const std::vector<std::string>& fields);
    static xAisAssembly updateByVSI(const std::vector<std::string>& fields);

    // Forgets the unfinished messages: a link's end, after which no fragment
    // continues one of them.
    static void dropUnfinished();

    static xData_AisMsgPacket getVdm();
    static xData_AisMsgPacket getVdo();
    static xNmea0183_VSI getVsi();

private:
    static xData_AisMsgAssembler& assembler() ZARN_REQUIRES(s_Mutex);
};
