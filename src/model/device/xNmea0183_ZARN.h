#pragma once
// Composers of the older proprietary command sentences ("$PTPS", "$PDBG" and
// the firmware-upgrade "$PZRN,C,DFU,"). Each returns a whole sentence with its
// checksum and CR LF; texts are composed without reserved characters.

#include <cstdint>
#include <string>
#include <string_view>

class xNmea0183_ZARN
{
public:
    // "$PTPS,<number>,<text>"
    static std::string composePTPS(int32_t number, std::string_view text);
    // "$PDBG,<id>,<value>,,,,,,"
    static std::string composePDBG(int32_t id, int32_t value);
    // "$PZRN,C,DFU,<a>,<b>,<c>,<text>"
    static std::string composePZRN(int32_t a, int32_t b, int32_t c, std::string_view text);
};
