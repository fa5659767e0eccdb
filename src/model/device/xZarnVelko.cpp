#include "xZarnVelko.h"

#include "device/xPZRNPar.h"
#include "device/xZarnProduct.h"

namespace {

using P = xZarnProduct;
using Settings = xZarnVelko::Settings;

constexpr std::string_view kGroup = "ATN";

bool storeBaudrate(Settings& s, const xPZRNPar& par)
{
    int32_t v = 0;
    if ((par.subId() == 2 || par.subId() == 3) && P::valueOf(par, v))
        s.m_RS232Baudrate[par.subId() == 2 ? 0 : 1] = static_cast<uint32_t>(v);
    return true;
}

bool storeGpsInterval(Settings& s, const xPZRNPar& par)
{
    int32_t v = 0;
    if (par.subId() == 51 && P::valueOf(par, v))
        s.m_GpsOutputInterval = static_cast<int8_t>(v);
    return true;
}

bool storeMaxStation(Settings& s, const xPZRNPar& par)
{
    int32_t v = 0;
    if (par.subId() == 0 && P::valueOf(par, v))
        s.m_MaxStationCount = static_cast<int8_t>(v);
    return true;
}

constexpr std::array<P::ReplyReader<Settings>, 3> kReaders = {
    {{24, storeBaudrate}, {25, storeGpsInterval}, {22, storeMaxStation}}};

} // namespace

void xZarnVelko::reset()
{
    Lock lock;
    Settings& s = mirror();
    s.m_RS232Baudrate = {0, 0};
    s.m_GpsOutputInterval = 1;
    s.m_MaxStationCount = 5;
}

void xZarnVelko::updatePzrnPar(const xPZRNPar& par)
{
    P::readReply<xZarnVelko>(par, kGroup, kReaders);
}

std::vector<std::string> xZarnVelko::getSentence(char /*ssf*/)
{
    const Settings s = settings();
    std::vector<P::ParRow> rows = {{24, 2, s.m_RS232Baudrate[0]},
                                   {24, 3, s.m_RS232Baudrate[1]},
                                   {3563, 50, s.m_GpsOutputInterval == 0 ? 1 : 0}};
    if (s.m_GpsOutputInterval > 0)
        rows.push_back({3563, 51, s.m_GpsOutputInterval});
    return P::composeRows('C', kGroup, rows);
}
