#pragma once
// The ready-made service commands of the certification tools: command number
// to a complete sentence (checksum and CR LF included), one map for product
// type 2 (T57X family) and one for product type 3 (K765 family).

#include <map>
#include <string>

class xCommandMap
{
public:
    xCommandMap() { initCommandSet(); }

    // Fills both maps from the command table.
    void initCommandSet();

    std::map<int, std::string> m_CmdMap_T573;
    std::map<int, std::string> m_CmdMap_K765;
};
