// Any byte string as received lines: each line goes to the static-data readers
// of the R310 and K740 models (as their settings pages feed them), and through
// the line parser and the proprietary reply store to every product model's
// reply reader; then every composer and report section reads the mirrors,
// and the report sections are written out as the diagnosis report writes
// them (bytes that are no UTF-8 replaced). A crash or sanitizer report fails
// the run.
#include "device/xData_ZARN.h"
#include "device/xZarnDevice_K740.h"
#include "device/xZarnDevice_K765.h"
#include "device/xZarnDevice_R310.h"
#include "device/xZarnDevice_T573.h"
#include "device/xZarnVelko.h"
#include "nmea/xNmea0183.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The diagnosis report's way: device texts are the device's own bytes.
void dumpAsTheReport(const nlohmann::json& section)
{
    section.dump(4, ' ', false, nlohmann::json::error_handler_t::replace);
}

void feedLine(const std::string& line)
{
    static xZarnDevice_R310 r310;
    static xZarnDevice_K740 k740;
    static xNmea0183 parser;
    r310.parserStaticData(line);
    k740.parserStaticData(line);
    xZarnDevice_K740::updateNmea_Txt({"GN", "01", line});
    parser.processLineData(line + "\r\n");
    if (!xData_ZARN::updateByNmea0183(parser.data().m_Fields) || !xData_ZARN::isPzrn())
        return;
    const xPZRNPar par = xData_ZARN::pzrnData();
    xZarnVelko::updatePzrnPar(par);
    xZarnDevice_T573::updatePzrnPar(par);
    xZarnDevice_K765::updatePzrnPar(par);
    xZarnDevice_R310::updatePzrnPar(par);
    xZarnDevice_K740::updatePzrnPar(par);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= input.size()) {
        const size_t end = std::min(input.find('\n', start), input.size());
        feedLine(std::string(input.substr(start, end - start)));
        start = end + 1;
    }
    xZarnVelko::getSentence('C');
    xZarnDevice_T573::getSentence_XDR('C');
    xZarnDevice_T573::getDeviceInfo();
    xZarnDevice_K765::getSentence('R');
    xZarnDevice_K765::getDeviceInfo();
    dumpAsTheReport(xZarnDevice_K765::genJsonData());
    xZarnDevice_R310::getSentence_PZARN('C');
    xZarnDevice_R310::getSentence('C');
    dumpAsTheReport(xZarnDevice_R310::genJsonData());
    xZarnDevice_R310::wifiModuleKind();
    xZarnDevice_K740::getSentence_PZARN('C');
    xZarnDevice_K740::getSentence('C');
    dumpAsTheReport(xZarnDevice_K740::genJsonData());
    xZarnDevice_K740::wifiModuleKind();
    return 0;
}
