#include "xZarnVelko.h"

#include "device/xPZRNPar.h"
#include "device/xZarnProduct.h"

namespace {

using P = xZarnProduct;
using Settings = xZarnVelko::Settings;

constexpr std::string_view kGroup = "ATN";
constexpr int32_t kBaudFunction = 24;
constexpr int32_t kIntervalFunction = 25;
constexpr int32_t kIntervalSub = 51;
// The device sets its GPS output with this function: sub 50 output off,
// sub 51 the interval.
constexpr int32_t kGpsOutputFunction = 3563;
// The stations' queries, those the read after connection asks.
constexpr std::array<std::string_view, 6> kAtoNStationQueries = {"$AIAIQ,AID", "$AIAIQ,ACF", "$AIAIQ,ACG",
                                                                 "$AIAIQ,CBR", "$AIAIQ,ACE", "$AIAIQ,AAR"};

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
    if (par.subId() == kIntervalSub && P::valueOf(par, v))
        s.m_GpsOutputInterval = v;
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
    {{kBaudFunction, storeBaudrate}, {kIntervalFunction, storeGpsInterval}, {22, storeMaxStation}}};

P::ParRow baudRow(const Settings& s, int port)
{
    return {kBaudFunction, port == 0 ? 2 : 3, s.m_RS232Baudrate[size_t(port)]};
}

P::ParRow intervalRow(const Settings& s)
{
    return {kIntervalFunction, kIntervalSub, s.m_GpsOutputInterval};
}

// The settings as the device reports them.
std::vector<P::ParRow> settingRows(const Settings& s)
{
    return {baudRow(s, 0), baudRow(s, 1), intervalRow(s)};
}

std::string gpsOutputLine(int32_t sub, const std::string& valueField)
{
    return xPZRNPar::reportedSentence('C', kGroup, kGpsOutputFunction, sub, valueField, "");
}

// The interval's commands: output off for 0, else output on and the
// interval; `valueField` the interval as it goes.
void appendInterval(std::vector<std::string>& out, int64_t interval, const std::string& valueField)
{
    out.push_back(gpsOutputLine(50, interval == 0 ? "1" : "0"));
    if (interval > 0)
        out.push_back(gpsOutputLine(kIntervalSub, valueField));
}

} // namespace

std::vector<xZarnProduct::ParRow> xZarnVelko::rows(const Settings& s)
{
    return settingRows(s);
}

void xZarnVelko::reset()
{
    Lock lock;
    Settings& s = mirror();
    s.m_RS232Baudrate = {0, 0};
    s.m_GpsOutputInterval = 1;
    s.m_MaxStationCount = 5;
    s.m_Reported.reset(settingRows(s));
}

void xZarnVelko::forgetReported()
{
    Lock lock;
    Settings& s = mirror();
    s.m_Reported.reset(settingRows(s));
}

void xZarnVelko::updatePzrnPar(const xPZRNPar& par)
{
    P::readReply<xZarnVelko>(par, kGroup, kReaders, settingRows);
}

std::vector<std::string> xZarnVelko::getSentence(char ssf)
{
    const Settings s = settings();
    // The settings export: the replies the device gave (the interval under
    // function 25), which an import into another unit reads as it would the
    // device's; the commands that set the interval are no reply of any unit.
    if (ssf == 'R')
        return s.m_Reported.compose('R', kGroup, settingRows(s));
    std::vector<std::string> out = s.m_Reported.compose('C', kGroup, {baudRow(s, 0), baudRow(s, 1)});
    const P::ParRow interval = intervalRow(s);
    if (!s.m_Reported.unchanged(interval)) {
        appendInterval(out, interval.value, std::to_string(interval.value));
    } else if (const std::optional<std::string> field = s.m_Reported.reportedValue(interval)) {
        // A negative interval stands for no command: the device keeps it.
        if (interval.value >= 0)
            appendInterval(out, interval.value, *field);
    }
    return out;
}

std::vector<std::string> xZarnVelko::getQueryRequest_AtoNStation()
{
    return P::queries(kAtoNStationQueries, false);
}

std::vector<std::string> xZarnVelko::unread()
{
    return P::unreadFunctions(settings().m_Reported, kGroup, {kBaudFunction, kIntervalFunction});
}
