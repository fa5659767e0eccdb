/*
 * Finishes a fixed table of command texts with checksums and files each sentence under its table
 * index, the same in both maps.
 */
#include "xCommandMap.h"

#include "nmea/xNmea0183_ex.h"

#include <array>
#include <string_view>

namespace {

// Command number = index. Both products take the same commands.
constexpr std::array<std::string_view, 8> kCommands = {
    "$PZRN,C,TST,0,0,,,",        "$PZRN,C,DBG,13,1,,,,,,",    "$PZRN,C,DBG,13,0,,,,,,",
    "$PZRN,C,TST,10005,10,,,",   "$PZRN,C,TST,83500,10,b,,", "$PZRN,C,TST,83500,10,c,,",
    "$PZRN,C,TST,83500,10,d,,", "$PZRN,C,TST,83500,10,e,,",
};

} // namespace

void xCommandMap::initCommandSet()
{
    // The maps are public, so clearing first drops entries added from outside and a repeated call
    // leaves just the table's numbers.
    m_CmdMap_T573.clear();
    m_CmdMap_K765.clear();
    for (size_t i = 0; i < kCommands.size(); ++i) {
        const std::string sentence = xNmea0183_ex::appendChecksum(std::string(kCommands[i]), true);
        m_CmdMap_T573[static_cast<int>(i)] = sentence;
        m_CmdMap_K765[static_cast<int>(i)] = sentence;
    }
}
