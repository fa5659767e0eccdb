#include "xZarnDevice_R310.h"

#include "device/xData_NmeaCommon.h"
#include "device/xNmea0183_ZARN.h"
#include "device/xPZRNPar.h"

#include <nlohmann/json.hpp>

namespace {

// The static data's mark in the record of what was reported (no function id).
constexpr int32_t kStaticDataRead = -1;

using P = xZarnProduct;
using Settings = xZarnDevice_R310::Settings;

constexpr std::string_view kGroup = "CFG";

constexpr std::array<std::string_view, 9> kQueries = {
    "$AIAIQ,SSD",        "$AIAIQ,VSD", "$PZRN,Q,CFG,8117,,,",   "$PZRN,Q,CFG,108,,,", "$PZRN,Q,CFG,183,,,",
    "!AIAIQ,CEK",        "$PZRN,Q,CFG,30,,,", "$PZRN,Q,CFG,61108,,,", "$PTST,,,,,16"};

// Status digits.
constexpr int kPowerDigit = P::Thousands;
constexpr int kTxTimeoutDigit = P::Hundreds;
constexpr int kErrorDigit = P::Tens;
constexpr int kSilentDigit = P::Units;

struct WiFiName
{
    int32_t code;
    std::string_view name;
};
// None fitted is 255 in the device's byte, -1 where it reports it signed.
constexpr std::array<WiFiName, 5> kWiFiNames = {
    {{0, "Default"}, {1, "ConJing"}, {2, "Ublox Nina"}, {255, "NoneEquipped"}, {-1, "NoneEquipped"}}};

// The device's module code in the pages' codes. 0 is the product's default
// module, fitted and spoken to like the ConJing one; 255 and unknown codes
// mean no module the Wi-Fi page can talk to.
struct WiFiKind
{
    int32_t code;
    P::WiFiModuleKind kind;
};
constexpr std::array<WiFiKind, 3> kWiFiKinds = {{{0, P::WiFi_ConJing}, {1, P::WiFi_ConJing}, {2, P::WiFi_Nina}}};

bool storeCfg183(Settings& s, const xPZRNPar& par)
{
    int32_t v = 0;
    if (!P::valueOf(par, v))
        return true;
    switch (par.subId()) {
    case 10: s.m_Baudrate[0] = static_cast<uint32_t>(v); break;
    case 11: s.m_Baudrate[1] = static_cast<uint32_t>(v); break;
    case 20: s.m_Baudrate[2] = static_cast<uint32_t>(v); break;
    case 21: s.m_Baudrate[3] = static_cast<uint32_t>(v); break;
    case 29: s.m_DummayVdoOutput = v; break;
    case 51: s.m_GnssOutputInterval = v; break;
    case 52: s.m_GnssSystemSelect = v; break;
    case 53: s.m_GnssDynamicModel = v; break;
    default: break;
    }
    return true;
}

bool storeCfg108(Settings& s, const xPZRNPar& par)
{
    int32_t v = 0;
    if (!P::valueOf(par, v))
        return true;
    switch (par.subId()) {
    case 0: s.m_Enable_WiFi_Module_Model = v != 0 ? 1 : 0; break;
    case 2:
        s.m_Encryption_Function = v;
        // The offer is the unit's own, which no file sets: what tells that
        // it offers none, an imported file's encryption rows do not.
        s.m_Reported.noteField(108, 2, {{108, 2, v}}, std::to_string(v));
        break;
    case 3: s.m_Encryption_Enable = v; break;
    case 4: s.m_Encryption_Addressed = v; break;
    case 5: s.m_Dest_MMSI = static_cast<uint32_t>(v); break;
    case 6: s.m_ALR_Flag = v; break;
    case 109: s.m_WiFi_Module_Model = v; break;
    default: break;
    }
    return true;
}

bool storeCfg61108(Settings& s, const xPZRNPar& par)
{
    int32_t v = 0;
    if (!P::valueOf(par, v))
        return true;
    if (par.subId() == 8)
        s.m_GnssSystemSelect = v;
    else if (par.subId() == 183)
        s.m_GNSS_NMEA_Version = v;
    return true;
}

// Stored, but not announced: the pages poll the flags on their own timers.
bool storeStatus(Settings& s, const xPZRNPar& par)
{
    int32_t v = 0;
    if (par.subId() == 1234 && P::valueOf(par, v))
        s.m_Status = static_cast<int16_t>(v);
    return false;
}

// The CFG rows the page programs; the encryption rows while the device
// offers encryption.
std::vector<P::ParRow> pzarnRows(const Settings& s)
{
    std::vector<P::ParRow> rows;
    if (s.m_Encryption_Function > 0) {
        rows.push_back({108, 3, s.m_Encryption_Enable});
        rows.push_back({108, 4, s.m_Encryption_Addressed});
        rows.push_back({108, 5, s.m_Dest_MMSI});
    }
    rows.push_back({108, 6, s.m_ALR_Flag});
    rows.push_back({61108, 8, s.m_GnssSystemSelect});
    rows.push_back({61108, 183, s.m_GNSS_NMEA_Version});
    return rows;
}

std::vector<P::ParRow> allRows(const Settings& s)
{
    Settings offered = s;
    offered.m_Encryption_Function = 1;
    return pzarnRows(offered);
}

// The $PDBG settings the page programs (function 0 in the record of what
// was reported); port 2 TX while the Wi-Fi module does not use it.
std::vector<P::ParRow> debugRows(const Settings& s)
{
    std::vector<P::ParRow> rows = {{0, 29, s.m_DummayVdoOutput},
                                   {0, 50, s.m_GnssOutput_Enabled != 0 ? 0 : 1},
                                   {0, 51, s.m_GnssOutputInterval},
                                   {0, 101, s.m_Monitoring},
                                   {0, 180, s.m_OEM_Model},
                                   {0, 600, s.m_EnableForceTx},
                                   {0, 703, s.m_GnssDynamicModel},
                                   {0, 40, static_cast<int32_t>(s.m_Baudrate[0])}};
    if (s.m_Enable_WiFi_Module_Model == 0)
        rows.push_back({0, 39, static_cast<int32_t>(s.m_Baudrate[2])});
    rows.push_back({0, 42, static_cast<int32_t>(s.m_Baudrate[1])});
    rows.push_back({0, 38, static_cast<int32_t>(s.m_Baudrate[3])});
    return rows;
}

std::vector<P::ParRow> allDebugRows(const Settings& s)
{
    Settings any = s;
    any.m_Enable_WiFi_Module_Model = 0;
    return debugRows(any);
}

// The CFG 183 settings the R310 reports that its $PDBG ids set: sub id, $PDBG id.
constexpr std::pair<int32_t, int32_t> kCfgToDebug[] = {{10, 40}, {11, 42}, {20, 39}, {21, 38},
                                                       {29, 29}, {51, 51}, {53, 703}};

// The $PDBG id of a CFG 183 setting the R310 reports (0: none).
int32_t debugIdOfCfg(int32_t sub)
{
    for (const auto& [cfg, id] : kCfgToDebug)
        if (cfg == sub)
            return id;
    return 0;
}

constexpr std::array<P::ReplyReader<Settings>, 4> kReaders = {
    {{183, storeCfg183}, {108, storeCfg108}, {61108, storeCfg61108}, {8117, storeStatus}}};

} // namespace

const std::array<xZarnDevice_R310::Label, 18> xZarnDevice_R310::StaticDataLabels = {{
    {"Output VDO per second", Item_OutputVdo},
    {"DSC Monitor", Item_DscMonitor},
    {"NMEA_1_TX", Item_Nmea1Tx},
    {"NMEA_1_RX", Item_Nmea1Rx},
    {"NMEA_2_TX", Item_Nmea2Tx},
    {"NMEA_2_RX", Item_Nmea2Rx},
    {"4 SRM box", Item_SrmBox},
    {"GPS_OnOff", Item_GpsOnOff},
    {"WiFiModule", Item_WiFiModule},
    {"MultipleBaudRate", Item_MultipleBaudRate},
    {"GPS_RI", Item_GpsRi},
    {"GPS_NAV5_dynModel", Item_DynModel},
    {"Encryption Enabled", Item_EncryptionEnabled},
    {"Encryption Addressed", Item_EncryptionAddressed},
    {"Encryption Dest. MMSI", Item_EncryptionDestMmsi},
    {"EnableForceTx", Item_EnableForceTx},
    {"OEM", Item_Oem},
    {"GpsModuleType", Item_GpsModuleType},
}};

xZarnDevice_R310::xZarnDevice_R310() : m_StaticDataLabels(xZarnStaticData::labelTable(StaticDataLabels))
{
    reset();
}

std::vector<P::ParRow> xZarnDevice_R310::rows(const Settings& s)
{
    return allRows(s);
}

std::vector<P::ParRow> xZarnDevice_R310::debugSettingRows(const Settings& s)
{
    return allDebugRows(s);
}

void xZarnDevice_R310::reset()
{
    Lock lock;
    Settings& s = mirror();
    s.m_Status = 0;
    s.m_Baudrate = Settings().m_Baudrate;
    s.m_GNSS_NMEA_Version = -1;
    s.m_WiFi_Module_Model = 255;
    s.m_Enable_WiFi_Module_Model = 0;
    s.m_GnssModule = 1;
    s.m_GnssDynamicModel = 5;
    s.m_GnssSystemSelect = 0;
    s.m_Reported.reset(allRows(s));
    s.m_DebugReported.reset(allDebugRows(s));
    s.m_DebugFromCfg.clear();
}

bool xZarnDevice_R310::updatePzrnPar(const xPZRNPar& par)
{
    const bool taken = P::readReply<xZarnDevice_R310>(par, kGroup, kReaders, allRows);
    // The settings it also takes as $PDBG ones go back as it reported them.
    if (const int32_t id = debugIdOfCfg(par.subId()); taken && par.functionId() == 183 && id != 0
                                                      && par.value() != xPZRNPar::NoValue)
        xZarnMirror::editSettings([&](Settings& s) {
            s.m_DebugReported.noteField(0, id, allDebugRows(s),
                                        par.reportedValue().empty() ? std::to_string(par.value()) : par.reportedValue());
            s.m_DebugFromCfg.insert(id);
        });
    return taken;
}

std::vector<std::string> xZarnDevice_R310::getQueryRequest()
{
    return P::queries(kQueries, true);
}

std::vector<std::string> xZarnDevice_R310::getSentence_PZARN(char ssf)
{
    const Settings s = settings();
    return s.m_Reported.compose(ssf, kGroup, pzarnRows(s));
}

std::vector<std::string> xZarnDevice_R310::unread()
{
    std::vector<std::string> out = P::unreadFunctions(settings().m_Reported, kGroup, {183, 108, 61108});
    if (!settings().m_DebugReported.functionRead(kStaticDataRead))
        out.push_back("static data");
    return out;
}

std::vector<std::string> xZarnDevice_R310::getSentence(char /*ssf*/)
{
    // Port 2 TX is the Wi-Fi module's line while the module is enabled.
    const Settings s = settings();
    return s.m_DebugReported.composeDebug(debugRows(s));
}

int32_t xZarnDevice_R310::cfgSubOfDebugId(int32_t debugId)
{
    for (const auto& [cfg, id] : kCfgToDebug)
        if (id == debugId)
            return cfg;
    return 0;
}

bool xZarnDevice_R310::parserStaticData(const std::string& line, const std::function<bool(int32_t)>& current)
{
    const std::optional<xZarnStaticData::Item> item = m_StaticData.readLine(m_StaticDataLabels, line);
    if (!item)
        return false;
    // A setting it reported exactly under CFG 183 stays as reported: the
    // static data lists it another way (a baud rate for a code, ON for 1).
    const int32_t id = xZarnStaticData::debugIdOf(xZarnStaticData::labelOf(StaticDataLabels, item->id));
    if (id != 0 && settings().m_DebugFromCfg.count(id) != 0)
        return true;
    if (id != 0 && current && !current(id))
        return false; // listed before the device took what was programmed since
    if (!applyItem(*item))
        return false;
    xZarnMirror::editSettings([](Settings& s) { s.m_DebugReported.markRead(kStaticDataRead); });
    if (id != 0)
        xZarnMirror::editSettings([&](Settings& s) {
            s.m_DebugReported.noteField(0, id, allDebugRows(s), xZarnStaticData::listedNumber(*item, StaticDataLabels));
        });
    return true;
}

bool xZarnDevice_R310::updateDebugPar(const xDebugPar& pair)
{
    const int32_t v = pair.m_Value;
    bool taken = true;
    xZarnMirror::editSettings([&](Settings& s) {
        switch (pair.m_Id) {
        case 29: s.m_DummayVdoOutput = v; break;
        case 50: s.m_GnssOutput_Enabled = v == 0 ? 1 : 0; break; // 0 turns the output on
        case 51: s.m_GnssOutputInterval = v; break;
        case 101: s.m_Monitoring = v; break;
        case 180: s.m_OEM_Model = v; break;
        case 600: s.m_EnableForceTx = v; break;
        case 703: s.m_GnssDynamicModel = v; break;
        case 40: s.m_Baudrate[0] = static_cast<uint32_t>(v); break;
        case 42: s.m_Baudrate[1] = static_cast<uint32_t>(v); break;
        case 39: s.m_Baudrate[2] = static_cast<uint32_t>(v); break;
        case 38: s.m_Baudrate[3] = static_cast<uint32_t>(v); break;
        default: taken = false; return;
        }
        // Noted with the number as it came, so that it goes back whole.
        s.m_DebugReported.noteField(0, pair.m_Id, allDebugRows(s), std::to_string(v));
    });
    return taken;
}

bool xZarnDevice_R310::applyItem(const xZarnStaticData::Item& item)
{
    const std::string& value = item.value;
    const std::optional<bool> shared =
        xZarnStaticData::applySharedItem<xZarnDevice_R310>(item, &Settings::m_GnssOutput_Enabled);
    if (shared)
        return *shared;
    if (item.id == Item_WiFiModule)
        return true; // listed, nothing stored
    // The R310's own numeric items; a value that holds no number stores nothing.
    int32_t n = 0;
    if (!xZarnStaticData::number(value, n))
        return false;
    xZarnMirror::editSettings([&](Settings& s) {
        switch (item.id) {
        case Item_Nmea1Tx: s.m_Baudrate[0] = xZarnStaticData::baudCode(n); break;
        case Item_Nmea1Rx: s.m_Baudrate[1] = xZarnStaticData::baudCode(n); break;
        case Item_Nmea2Tx: s.m_Baudrate[2] = xZarnStaticData::baudCode(n); break;
        case Item_Nmea2Rx: s.m_Baudrate[3] = xZarnStaticData::baudCode(n); break;
        case Item_EncryptionEnabled: s.m_Encryption_Enable = n; break;
        case Item_EncryptionAddressed: s.m_Encryption_Addressed = n; break;
        case Item_EncryptionDestMmsi: s.m_Dest_MMSI = static_cast<uint32_t>(n); break;
        case Item_GpsModuleType: s.m_GnssModule = n; break;
        default: break;
        }
    });
    return true;
}

nlohmann::json xZarnDevice_R310::genJsonData()
{
    // The key comes from the common-sentence store, read before this store's lock.
    const std::string key = xData_NmeaCommon::encryptionKey_ASCII();
    const Settings s = settings();
    std::string wifi;
    for (const WiFiName& w : kWiFiNames)
        if (w.code == s.m_WiFi_Module_Model)
            wifi = w.name;
    nlohmann::json j = {
        {"NmeaPort1Tx", s.m_Baudrate[0]},
        {"NmeaPort1Rx", s.m_Baudrate[1]},
        {"NmeaPort2Tx", s.m_Baudrate[2]},
        {"NmeaPort2Rx", s.m_Baudrate[3]},
        {"DscMonitoring", s.m_Monitoring},
        {"GnssUpdateRate", s.m_GnssOutput_Enabled != 0 ? s.m_GnssOutputInterval : 0},
        {"GnssMode", static_cast<uint32_t>(s.m_GnssDynamicModel)},
        // The device's own ALR setting (1 switches its alarm sentences off).
        {"AlrSentence", s.m_ALR_Flag == 0 ? 1 : 0},
        {"DummyVdoOutput", static_cast<uint32_t>(s.m_DummayVdoOutput)},
        {"WifiEnable", static_cast<int32_t>(s.m_Enable_WiFi_Module_Model)},
        {"WifiModule", wifi},
    };
    if (s.m_Encryption_Function == 1) {
        j["EncryptionEnable"] = s.m_Encryption_Enable;
        j["EncryptionAddressed"] = s.m_Encryption_Addressed;
        j["EncryptionDestMmsi"] = s.m_Dest_MMSI;
        // The report leaves the ship: the key is masked, its length kept.
        j["EncryptionKey"] = std::string(key.size(), '*');
    }
    return j;
}

bool xZarnDevice_R310::status_Power()
{
    return P::statusDigit(settings().m_Status, kPowerDigit);
}

bool xZarnDevice_R310::status_TxTimout()
{
    return P::statusDigit(settings().m_Status, kTxTimeoutDigit);
}

bool xZarnDevice_R310::status_Error()
{
    return P::statusDigit(settings().m_Status, kErrorDigit);
}

bool xZarnDevice_R310::status_Silent()
{
    return P::statusDigit(settings().m_Status, kSilentDigit);
}

int32_t xZarnDevice_R310::wifiModuleKind()
{
    const Settings s = settings();
    P::WiFiModuleKind kind = P::WiFi_None;
    for (const WiFiKind& k : kWiFiKinds)
        if (k.code == s.m_WiFi_Module_Model)
            kind = k.kind;
    return P::withPower(kind, P::statusDigit(s.m_Status, kPowerDigit));
}
