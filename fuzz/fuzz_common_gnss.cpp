// Any byte string through the line parser into the common-sentence and GNSS
// stores, then through their composers and getters, and through the masking
// rule of what is shown and logged (a masked line masked again must not
// change). A crash or sanitizer report fails the run.
#include "device/xData_GNSS.h"
#include "device/xData_NmeaCommon.h"
#include "device/xSecretFields.h"
#include "nmea/xNmea0183.h"
#include "nmea/xNmea0183_Formatters.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static xNmea0183 parser;
    const std::string line(reinterpret_cast<const char*>(data), size);
    for (const auto context : {xSecretFields::Context::Plain, xSecretFields::Context::PassphraseReplyDue}) {
        std::string shown;
        std::string again;
        if (xSecretFields::scan(line, context, &shown) != xSecretFields::None
            && xSecretFields::scan(shown, context, &again) != xSecretFields::None && again != shown)
            __builtin_trap();
    }
    // As one stream's line, and a masked text filled in again.
    static xSecretFields::Stream stream;
    std::string streamed;
    stream.mask(line, streamed);
    // And as two pieces of a stream, cut where the first byte says (the
    // unfinished line carries over to the next input).
    static xSecretFields::Stream pieces;
    const size_t cut = size > 0 ? size_t(data[0]) % (size + 1) : 0;
    pieces.piece(std::string_view(line).substr(0, cut), streamed);
    pieces.piece(std::string_view(line).substr(cut), streamed);
    std::string filled;
    xSecretFields::Missing missing;
    xSecretFields::resolve(line, [](xSecretFields::Source) { return std::optional<std::string>("12345678"); }, filled,
                           missing);
    parser.processLineData(line);
    if (!parser.isValid())
        return 0;
    const auto& fields = parser.data().m_Fields;
    switch (parser.data().m_DataType) {
    case xNmeaFmt::DT_Common:
        xData_NmeaCommon::updateByNmea0183(fields);
        xData_NmeaCommon::get_VER('R');
        xData_NmeaCommon::getConfig_CEK('C');
        xData_NmeaCommon::getConfig_SPO('C');
        xData_NmeaCommon::encryptionKey_ASCII();
        xData_NmeaCommon::getALRNumber();
        break;
    case xNmeaFmt::DT_Gnss:
        xData_GNSS::updateByNmea0183(fields);
        xData_GNSS::timeText();
        xData_GNSS::dateText();
        xData_GNSS::fixMode();
        xData_GNSS::getSatelliteInTrack_count();
        break;
    default:
        break;
    }
    return 0;
}
