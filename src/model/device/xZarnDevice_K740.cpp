#include "xZarnDevice_K740.h"

#include "device/xNmea0183_ZARN.h"
#include "device/xPZRNPar.h"

#include <nlohmann/json.hpp>

namespace {

// The static data's mark in the record of what was reported (no function id).
constexpr int32_t kStaticDataRead = -1;

using P = xZarnProduct;
using Settings = xZarnDevice_K740::Settings;

constexpr std::string_view kGroup = "CFG";

// Asks the device to report its GNSS NMEA version.
constexpr std::string_view kVersionRequest = "$PZRN,C,DBG,108,135,,,,,,";

constexpr std::array<std::string_view, 12> kQueries = {
    "$AIAIQ,SSD",          "$AIAIQ,VSD",         "!AIAIQ,EPV",          "$PTST,,,,,16",
    "!AIAIQ,CEK",          kVersionRequest,      "$PZRN,Q,CFG,600,,,",  "$PZRN,Q,CFG,183,,,",
    "$PZRN,Q,CFG,31,,,",   "$PZRN,Q,CFG,30,,,",  "$PZRN,Q,CFG,61108,,,", "$PZRN,Q,CFG,888,,,"};

// Status digits (the status is one signed byte).
constexpr int kPowerDigit = P::Hundreds;
constexpr int kErrorDigit = P::Tens;
constexpr int kSilentDigit = P::Units;

struct GnssSystemName
{
    int32_t code;
    std::string_view name;
};
constexpr std::array<GnssSystemName, 5> kGnssSystems = {{{0, "GPS + GLONASS"},
                                                        {1, "GPS"},
                                                        {2, "GLONASS"},
                                                        {3, "GPS + Calileo"},
                                                        {4, "GPS + Calileo + BeiDou"}}};

// Stored module code -> name in the report and kind in the pages' codes. The
// model stores 0 for the device's ConJing (1) and 1 for its default module
// (0), spoken to like the ConJing one; -1 (after reset) is no module.
struct WiFiEntry
{
    int32_t stored;
    std::string_view name;
    P::WiFiModuleKind kind;
};
constexpr std::array<WiFiEntry, 3> kWiFi = {
    {{0, "ConJing", P::WiFi_ConJing}, {1, "Default", P::WiFi_ConJing}, {2, "Ublox Nina", P::WiFi_Nina}}};
constexpr std::string_view kWiFiOtherName = "Default";

// GNSS receiver banners that name the ROM, in search order.
struct RomBanner
{
    std::string_view text;
    int8_t version;
};
constexpr std::array<RomBanner, 2> kRomBanners = {{{"ROM CORE 2", 2}, {"ROM CORE 3", 3}}};
constexpr size_t kTxtEntries = 3;

bool storeCfg600(Settings& s, const xPZRNPar& par)
{
    int32_t v = 0;
    if (!P::valueOf(par, v))
        return true;
    if (par.subId() == 11)
        s.m_WiFi_Enable = v == 1 ? 1 : 0;
    else if (par.subId() == 109)
        s.m_WiFi_Module_Model = v == 0 ? 1 : v == 2 ? 2 : 0;
    return true;
}

bool storeCfg888(Settings& s, const xPZRNPar& par)
{
    int32_t v = 0;
    if (par.subId() == 29 && P::valueOf(par, v))
        s.m_DummayVdoOutput = v;
    return true;
}

bool storeCfg31(Settings& s, const xPZRNPar& par)
{
    int32_t v = 0;
    if (!P::valueOf(par, v))
        return true;
    switch (par.subId()) {
    case 7: s.m_ALR_DisableFlag = v; break;
    case 8: s.m_GnssSystemSelect = v; break;
    case 4: s.m_TxAisMsg27_Enable = v; break;
    default: break;
    }
    return true;
}

bool storeCfg183(Settings& s, const xPZRNPar& par)
{
    int32_t v = 0;
    if (!P::valueOf(par, v))
        return true;
    switch (par.subId()) {
    case 1: s.m_Baudrate[0] = static_cast<uint32_t>(v); break;
    case 2: s.m_Baudrate[1] = static_cast<uint32_t>(v); break;
    case 1000: s.m_GNSS_NMEA_Version = v; break;
    case 3000: s.m_NMEA2000_Converter = v; break;
    default: break;
    }
    return true;
}

// Stored, but not announced: the pages poll the flags on their own timers.
bool storeStatus(Settings& s, const xPZRNPar& par)
{
    int32_t v = 0;
    if (par.subId() == 134 && P::valueOf(par, v))
        s.m_Status = static_cast<int8_t>(v);
    return false;
}

// The CFG rows the page programs. 31,5 and 31,6 are no setting the page
// shows: they go back as the device reported them (the model's 75 and 76
// stand for no device's values and are never sent over them).
std::vector<P::ParRow> pzarnRows(const Settings& s)
{
    return {{183, 1, s.m_Baudrate[0]},
            {183, 2, s.m_Baudrate[1]},
            {183, 1000, s.m_GNSS_NMEA_Version},
            {183, 3000, s.m_NMEA2000_Converter},
            {31, 7, s.m_ALR_DisableFlag},
            {31, 8, s.m_GnssSystemSelect},
            {31, 4, s.m_TxAisMsg27_Enable},
            {31, 5, 75},
            {31, 6, 76},
            {888, 29, s.m_DummayVdoOutput}};
}

// The $PDBG settings the page programs (function 0 in the record of what
// was reported), from the static data.
std::vector<P::ParRow> debugRows(const Settings& s)
{
    return {{0, 101, s.m_Monitoring},
            {0, 50, s.m_GnssOutputOnOff != 0 ? 0 : 1},
            {0, 51, s.m_GnssOutputInterval},
            {0, 703, s.m_GnssDynamicModel}};
}

constexpr std::array<P::ReplyReader<Settings>, 5> kReaders = {
    {{600, storeCfg600}, {888, storeCfg888}, {31, storeCfg31}, {183, storeCfg183}, {8117, storeStatus}}};

} // namespace

const std::array<xZarnDevice_K740::Label, 16> xZarnDevice_K740::StaticDataLabels = {{
    {"Output VDO per second", Item_OutputVdo},
    {"DSC Monitor", Item_DscMonitor},
    {"NMEA_A", Item_NmeaA},
    {"NMEA_B", Item_NmeaB},
    {"4 SRM box", Item_SrmBox},
    {"GPS_OnOff", Item_GpsOnOff},
    {"Wifi Module", Item_WifiModule},
    {"MultipleBaudRate", Item_MultipleBaudRate},
    {"GPS_RI", Item_GpsRi},
    {"GPS_NAV5_dynModel", Item_DynModel},
    {"Encryption Enabled", Item_EncryptionEnabled},
    {"Encryption Addressed", Item_EncryptionAddressed},
    {"Encryption Dest. MMSI", Item_EncryptionDestMmsi},
    {"EnableForceTx", Item_EnableForceTx},
    {"OEM", Item_Oem},
    {"Wifi Model", Item_WifiModel},
}};

xZarnDevice_K740::xZarnDevice_K740() : m_StaticDataLabels(xZarnStaticData::labelTable(StaticDataLabels))
{
    reset();
}

std::vector<P::ParRow> xZarnDevice_K740::rows(const Settings& s)
{
    return pzarnRows(s);
}

std::vector<P::ParRow> xZarnDevice_K740::debugSettingRows(const Settings& s)
{
    return debugRows(s);
}

void xZarnDevice_K740::reset()
{
    Lock lock;
    Settings& s = mirror();
    s.m_GNSS_NMEA_Version = -1;
    s.m_GNSS_ROM_Version = 2;
    s.m_GnssSystemSelect = 0;
    s.m_WiFi_Enable = 0;
    s.m_WiFi_Module_Model = -1;
    s.m_Reported.reset(pzarnRows(s));
    s.m_DebugReported.reset(debugRows(s));
}

bool xZarnDevice_K740::updatePzrnPar(const xPZRNPar& par)
{
    return P::readReply<xZarnDevice_K740>(par, kGroup, kReaders, pzarnRows);
}

std::vector<std::string> xZarnDevice_K740::getQueryRequest()
{
    std::vector<std::string> out = P::queries(kQueries, true);
    if (settings().m_GNSS_NMEA_Version < 0)
        out.push_back(P::query(kVersionRequest, true));
    return out;
}

std::vector<std::string> xZarnDevice_K740::getSentence_PZARN(char ssf)
{
    const Settings s = settings();
    return s.m_Reported.compose(ssf, kGroup, pzarnRows(s));
}

std::vector<std::string> xZarnDevice_K740::unread()
{
    std::vector<std::string> out = P::unreadFunctions(settings().m_Reported, kGroup, {183, 31, 888});
    if (!settings().m_DebugReported.functionRead(kStaticDataRead))
        out.push_back("static data");
    return out;
}

std::vector<std::string> xZarnDevice_K740::getSentence(char /*ssf*/)
{
    const Settings s = settings();
    return s.m_DebugReported.composeDebug(debugRows(s));
}

bool xZarnDevice_K740::parserStaticData(const std::string& line, const std::function<bool(int32_t)>& current)
{
    const std::optional<xZarnStaticData::Item> item = m_StaticData.readLine(m_StaticDataLabels, line);
    if (!item)
        return false;
    // The $PDBG setting the line lists: a number as the device listed it.
    const int32_t id = xZarnStaticData::debugIdOf(xZarnStaticData::labelOf(StaticDataLabels, item->id));
    if (id != 0 && current && !current(id))
        return false; // listed before the device took what was programmed since
    if (!applyItem(*item))
        return false;
    xZarnMirror::editSettings([](Settings& s) { s.m_DebugReported.markRead(kStaticDataRead); });
    if (id != 0)
        xZarnMirror::editSettings([&](Settings& s) {
            s.m_DebugReported.noteField(0, id, debugRows(s), xZarnStaticData::listedNumber(*item, StaticDataLabels));
        });
    return true;
}

bool xZarnDevice_K740::updateDebugPar(const xDebugPar& pair)
{
    const int32_t v = pair.m_Value;
    bool taken = true;
    xZarnMirror::editSettings([&](Settings& s) {
        switch (pair.m_Id) {
        case 101: s.m_Monitoring = v; break;
        case 50: s.m_GnssOutputOnOff = v == 0 ? 1 : 0; break; // 0 turns the output on
        case 51: s.m_GnssOutputInterval = v; break;
        case 703: s.m_GnssDynamicModel = v; break;
        default: taken = false; return;
        }
        // Noted with the number as it came, so that it goes back whole.
        s.m_DebugReported.noteField(0, pair.m_Id, debugRows(s), std::to_string(v));
    });
    return taken;
}

bool xZarnDevice_K740::applyItem(const xZarnStaticData::Item& item)
{
    const std::string& value = item.value;
    const std::optional<bool> shared =
        xZarnStaticData::applySharedItem<xZarnDevice_K740>(item, &Settings::m_GnssOutputOnOff);
    if (shared)
        return *shared;
    if (item.id != Item_NmeaA && item.id != Item_NmeaB)
        return true; // listed, nothing stored
    // The K740's ports; a value that holds no number stores nothing.
    int32_t n = 0;
    if (!xZarnStaticData::number(value, n))
        return false;
    xZarnMirror::editSettings(
        [&](Settings& s) { s.m_Baudrate[item.id == Item_NmeaA ? 0 : 1] = xZarnStaticData::baudCode(n); });
    return true;
}

bool xZarnDevice_K740::updateNmea_Txt(const std::vector<std::string>& txt)
{
    if (txt.size() < kTxtEntries || txt[0] != "GN")
        return false;
    for (const RomBanner& b : kRomBanners) {
        if (txt[2].find(b.text) != std::string::npos) {
            xZarnMirror::editSettings([&](Settings& s) { s.m_GNSS_ROM_Version = b.version; });
            break;
        }
    }
    return true;
}

nlohmann::json xZarnDevice_K740::genJsonData()
{
    const Settings s = settings();
    std::string system;
    for (const GnssSystemName& g : kGnssSystems)
        if (g.code == s.m_GnssSystemSelect)
            system = g.name;
    std::string wifi(kWiFiOtherName);
    for (const WiFiEntry& w : kWiFi)
        if (w.stored == s.m_WiFi_Module_Model)
            wifi = w.name;
    return {
        {"NmeaPort1", s.m_Baudrate[0]},
        {"NmeaPort2", s.m_Baudrate[1]},
        {"DscMonitoring", s.m_Monitoring},
        {"GnssUpdateRate", s.m_GnssOutputOnOff != 0 ? s.m_GnssOutputInterval : 0},
        {"GnssMode", static_cast<uint32_t>(s.m_GnssDynamicModel)},
        // The device's own ALR setting (1 switches its alarm sentences off).
        {"AlrSentence", s.m_ALR_DisableFlag == 0 ? 1 : 0},
        {"GnssSystem", system},
        {"DummyVdoOutput", static_cast<uint32_t>(s.m_DummayVdoOutput)},
        {"WifiEnable", static_cast<int32_t>(s.m_WiFi_Enable)},
        {"WifiModule", wifi},
        {"EnableTxMsg27", s.m_TxAisMsg27_Enable},
        {"EnableNmeaConverter", s.m_NMEA2000_Converter},
    };
}

bool xZarnDevice_K740::status_Power()
{
    return P::statusDigit(settings().m_Status, kPowerDigit);
}

bool xZarnDevice_K740::status_Error()
{
    return P::statusDigit(settings().m_Status, kErrorDigit);
}

bool xZarnDevice_K740::status_Silent()
{
    return P::statusDigit(settings().m_Status, kSilentDigit);
}

int32_t xZarnDevice_K740::wifiModuleKind()
{
    const Settings s = settings();
    P::WiFiModuleKind kind = P::WiFi_None;
    for (const WiFiEntry& w : kWiFi)
        if (w.stored == s.m_WiFi_Module_Model)
            kind = w.kind;
    return P::withPower(kind, P::statusDigit(s.m_Status, kPowerDigit));
}
