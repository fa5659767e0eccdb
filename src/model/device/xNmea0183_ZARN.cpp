/*
 * Joins a fixed prefix, decimal numbers and, in two of the three sentences, a text passed through
 * sentenceSafeText, then hands the string to appendChecksum for its ending.
 */
#include "xNmea0183_ZARN.h"

#include "nmea/xNmea0183_ex.h"

std::string xNmea0183_ZARN::composePTPS(int32_t number, std::string_view text)
{
    return xNmea0183_ex::appendChecksum(
        "$PTPS," + std::to_string(number) + "," + xNmea0183_ex::sentenceSafeText(text), true);
}

std::string xNmea0183_ZARN::composePDBG(int32_t id, int32_t value)
{
    // Each of the six commas after the value opens an empty field.
    return xNmea0183_ex::appendChecksum("$PDBG," + std::to_string(id) + "," + std::to_string(value) + ",,,,,,",
                                        true);
}

std::string xNmea0183_ZARN::composePZRN(int32_t a, int32_t b, int32_t c, std::string_view text)
{
    return xNmea0183_ex::appendChecksum("$PZRN,C,DFU," + std::to_string(a) + "," + std::to_string(b) + ","
                                            + std::to_string(c) + "," + xNmea0183_ex::sentenceSafeText(text),
                                        true);
}
