// Any byte string through the line parser and the field conversions that read
// received fields. A crash or sanitizer report fails the run.
#include "nmea/xNmea0183.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static xNmea0183 parser; // reused like the parser stage reuses its own
    const std::string line(reinterpret_cast<const char*>(data), size);
    parser.processLineData(line);
    const xNmea0183_Data result = parser.getNmea0183Data();
    if (parser.isValid() && result.m_Fields.size() < 2)
        __builtin_trap();
    for (const auto& field : result.m_Fields) {
        xNmea0183_ex::getPosition(field, 'S');
        xNmea0183_ex::getUtcTime_seconds(field);
        int64_t v = 0;
        xNmea0183_ex::parseFixed(field, 3, v);
    }
    xNmea0183_ex::appendChecksum(line, true);
    return 0;
}
