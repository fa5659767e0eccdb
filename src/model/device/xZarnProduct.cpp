#include "xZarnProduct.h"

#include "nmea/xNmea0183_ex.h"

bool xZarnProduct::valueOf(const xPZRNPar& par, int32_t& low32)
{
    if (par.value() == xPZRNPar::Absent)
        return false;
    low32 = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(par.value())));
    return true;
}

std::vector<std::string> xZarnProduct::composeRows(char ssf, std::string_view group, const std::vector<ParRow>& rows)
{
    std::vector<std::string> out;
    out.reserve(rows.size());
    for (const ParRow& row : rows)
        out.push_back(xPZRNPar::genSentence(ssf, group, row.functionId, row.subId, row.value, row.text));
    return out;
}

std::string xZarnProduct::query(std::string_view text, bool withCrLf)
{
    return xNmea0183_ex::appendChecksum(std::string(text), withCrLf);
}
