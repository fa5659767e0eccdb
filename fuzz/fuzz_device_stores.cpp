// Any byte string through the line parser into the device stores, the way the
// data router hands them over, then the composers that read those stores.
// A crash or sanitizer report fails the run.
#include "device/xData_AisClassB.h"
#include "device/xData_AtoN.h"
#include "device/xData_ZARN.h"
#include "nmea/xData_TagBlock.h"
#include "nmea/xNmea0183.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static xNmea0183 parser;
    parser.processLineData(std::string(reinterpret_cast<const char*>(data), size));
    // Every store sees every field list: a reader must refuse what is not its own.
    const std::vector<std::string>& fields = parser.data().m_Fields;
    xData_ZARN::updateByNmea0183(fields);
    while (xData_ZARN::hasDebugPar())
        xData_ZARN::getDebugPar();
    xData_ZARN::pzrnData().genNmea0813Sentence();
    xData_AisClassB::updateByNmea0183(fields);
    xData_AisClassB::getConfigSentence();
    xData_TagBlock::updateByNmea0183(fields);
    xData_TagBlock::getSentence('C');
    xData_AtoN::updateByNmea0183(fields);
    for (const auto& entry : xData_AtoN::otherStationList()) {
        entry.second.get_ACF('R');
        entry.second.get_ACG('R');
    }
    for (const auto& entry : xData_AtoN::scheduleDataList())
        entry.second.gen_AAR('R');
    if (std::optional<xData_NmeaEncapsulte> meb = xData_AtoN::getMebData(12, 2))
        meb->genMEB('C');
    return 0;
}
