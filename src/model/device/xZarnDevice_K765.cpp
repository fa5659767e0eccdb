/*
 * Turns the transponder's "USER" replies into fields of one shared Settings record and turns that
 * record back into sentences. A reply goes through updatePzrnPar to the store function that
 * kReaders pairs with its function id. The row functions are the way back: they list fields as
 * function id, sub id and value, and the m_Reported record is reset, compared and composed with
 * those same rows. A new setting therefore needs both a case in a store function and a row. The
 * getters work on a copy from settings(), so one call sees one consistent state.
 */
#include "xZarnDevice_K765.h"

#include "device/xPZRNPar.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace {

using P = xZarnProduct;
using Settings = xZarnDevice_K765::Settings;

constexpr std::string_view kGroup = "USER";

// The four $PZRN queries ask for the function ids that kReaders has a reader for; keep the two
// lists in step.
constexpr std::array<std::string_view, 6> kQueries = {"$AIAIQ,SSD",          "$AIAIQ,VSD",
                                                      "$PZRN,Q,USER,8117,0,0,", "$PZRN,Q,USER,999,,,",
                                                      "$PZRN,Q,USER,183,,,",    "$PZRN,Q,USER,108,,,"};

constexpr int32_t kProductionFunction = 999;
constexpr int32_t kEncryptionFunction = 108;

// Status digits.
constexpr int kPowerDigit = P::Thousands;
// Error is the hundreds digit and TX timeout the tens digit here, the reverse of the R310, so the
// digit constants cannot be shared between the models.
constexpr int kErrorDigit = P::Hundreds;
constexpr int kTxTimeoutDigit = P::Tens;
constexpr int kWarningDigit = P::Units;

struct GnssSystemBit
{
    uint32_t bit;
    std::string_view name;
};
constexpr std::array<GnssSystemBit, 4> kGnssSystems = {
    {{0x1, "GPS"}, {0x2, "Galileo"}, {0x4, "GLONASS"}, {0x8, "BeiDou"}}};

constexpr int32_t kWiFiNina = 1; // the device's code of the u-blox NINA module

// Returns true for any sub id, listed or not. The two texts are stored as they come, while a
// numeric field keeps its old value when valueOf finds no number.
bool storeUser999(Settings& s, const xPZRNPar& par)
{
    int32_t v = 0;
    switch (par.subId()) {
    case 4: s.m_Serial_Number = par.text(); break;
    case 5: s.m_Model_Code = par.text(); break;
    case 6251:
        if (P::valueOf(par, v))
            s.m_Manufacture = v;
        break;
    case 6253:
        if (P::valueOf(par, v))
            s.m_WiFi_Module = v;
        break;
    default: break;
    }
    return true;
}

// Two sub ids carry the status word; any other is refused. The word is read by decimal digit: 1010
// has a 1 in the thousands (power) and in the tens (TX timeout).
bool storeStatus(Settings& s, const xPZRNPar& par)
{
    if (par.subId() != 1234 && par.subId() != 1324)
        return false;
    int32_t v = 0;
    if (P::valueOf(par, v))
        s.m_Status = static_cast<uint16_t>(v);
    return true;
}

bool storeUser183(Settings& s, const xPZRNPar& par)
{
    int32_t v = 0;
    // A reply without a usable number still counts as the model's, but leaves the mirror as it
    // was.
    if (!P::valueOf(par, v))
        return true;
    switch (par.subId()) {
    case 1: s.m_Baudrate[0] = static_cast<uint32_t>(v); break;
    case 2: s.m_Baudrate[1] = static_cast<uint32_t>(v); break;
    case 29: s.m_DummayVdoOutput = v; break;
    case 51: s.m_GnssOutputInterval = v; break;
    case 52: s.m_GnssSystemSelect = static_cast<uint32_t>(v); break;
    case 53: s.m_GnssDynamicModel = v; break;
    case 101: s.m_DscMonitoringEnable = v; break;
    case 115: s.m_NmeaConverterEnable = v; break;
    case 1000: s.m_AlarmEnabled = v; break; // a value no list offers shows as the device's value
    default: break;
    }
    return true;
}

bool storeUser108(Settings& s, const xPZRNPar& par)
{
    int32_t v = 0;
    if (!P::valueOf(par, v))
        return true;
    switch (par.subId()) {
    case 2:
        // Sub id 2 is in neither settingRows nor allRows, as it is never sent, so the record gets
        // a one-row list built here. The value itself decides whether settingRows adds the
        // encryption rows.
        s.m_Encryption_Function = v;
        // The offer is the unit's own, which no file sets: what tells that
        // it offers none, an imported file's encryption rows do not.
        s.m_Reported.noteField(kEncryptionFunction, 2, {{kEncryptionFunction, 2, v}}, std::to_string(v));
        break;
    case 3: s.m_Encryption_Enable = v; break;
    case 4: s.m_Encryption_Addressed = v; break;
    case 5: s.m_Encryption_Dest_MMSI = static_cast<uint32_t>(v); break;
    default: break;
    }
    return true;
}

constexpr std::array<P::ReplyReader<Settings>, 4> kReaders = {
    {{kProductionFunction, storeUser999}, {8117, storeStatus}, {183, storeUser183}, {kEncryptionFunction, storeUser108}}};

// The USER 183 rows, then the USER 108 encryption rows while the device
// offers encryption.
std::vector<P::ParRow> settingRows(const Settings& s)
{
    std::vector<P::ParRow> rows = {{183, 29, s.m_DummayVdoOutput},
                                   {183, 51, s.m_GnssOutputInterval},
                                   {183, 52, s.m_GnssSystemSelect},
                                   {183, 53, s.m_GnssDynamicModel},
                                   {183, 101, s.m_DscMonitoringEnable},
                                   {183, 1000, s.m_AlarmEnabled},
                                   {183, 115, s.m_NmeaConverterEnable},
                                   {183, 1, s.m_Baudrate[0]},
                                   {183, 2, s.m_Baudrate[1]}};
    // With the function at 0 the list has nine rows, with 1 it has twelve.
    if (s.m_Encryption_Function > 0) {
        rows.push_back({kEncryptionFunction, 3, s.m_Encryption_Enable});
        rows.push_back({kEncryptionFunction, 4, s.m_Encryption_Addressed});
        rows.push_back({kEncryptionFunction, 5, s.m_Encryption_Dest_MMSI});
    }
    return rows;
}

// The production data, as the production tab sends it.
std::vector<P::ParRow> productionRows(const Settings& s)
{
    // The serial number is text, so its row carries 0 as the number and the text in the fourth
    // field.
    return {{kProductionFunction, 4, 0, s.m_Serial_Number},
            {kProductionFunction, 6251, s.m_Manufacture},
            {kProductionFunction, 6253, s.m_WiFi_Module}};
}

// Every row a page may send, for the record of what was reported (the
// encryption rows whether offered or not, and the production data).
std::vector<P::ParRow> allRows(const Settings& s)
{
    // The offer is forced on in a copy, so the mirror keeps the device's own value. The result has
    // 15 rows whatever the device offers: nine of USER 183, three of encryption, three of
    // production data.
    Settings offered = s;
    offered.m_Encryption_Function = 1;
    std::vector<P::ParRow> rows = settingRows(offered);
    const std::vector<P::ParRow> production = productionRows(s);
    rows.insert(rows.end(), production.begin(), production.end());
    return rows;
}

// Gives nothing for a sub id without a production row, such as 5, the model code, which is read
// but not sent.
std::optional<P::ParRow> productionRow(const Settings& s, int32_t subId)
{
    for (const P::ParRow& row : productionRows(s))
        if (row.subId == subId)
            return row;
    return std::nullopt;
}

// Names follow the table's order, and bits outside it are skipped: 0x5 gives "GPS, GLONASS", 0
// gives an empty string.
std::string gnssSystemNames(uint32_t select)
{
    std::string out;
    for (const GnssSystemBit& g : kGnssSystems) {
        if ((select & g.bit) == 0)
            continue;
        if (!out.empty())
            out += ", ";
        out += g.name;
    }
    return out;
}

} // namespace

std::vector<P::ParRow> xZarnDevice_K765::rows(const Settings& s)
{
    return allRows(s);
}

// The constructor calls this, so creating another instance also wipes the process-wide mirror.
void xZarnDevice_K765::reset()
{
    Lock lock;
    Settings& s = mirror();
    // This also replaces m_Reported, so the record must be reset afterwards. The Wi-Fi code is set
    // in between so that the rows given to the record match what the mirror holds.
    s = Settings();
    s.m_WiFi_Module = -1;
    s.m_Reported.reset(allRows(s));
}

bool xZarnDevice_K765::updatePzrnPar(const xPZRNPar& par)
{
    return P::readReply<xZarnDevice_K765>(par, kGroup, kReaders, allRows);
}

bool xZarnDevice_K765::updateDeviceInfo(const xPZRNPar& par)
{
    // The function id is tested first, so a reply to another function is not stored by this call.
    return par.functionId() == kProductionFunction && updatePzrnPar(par);
}

bool xZarnDevice_K765::hasUser183(int32_t subId)
{
    return std::find(User183SubIds.begin(), User183SubIds.end(), subId) != User183SubIds.end();
}

std::vector<std::string> xZarnDevice_K765::getQueryRequest()
{
    return P::queries(kQueries, false);
}

std::vector<std::string> xZarnDevice_K765::getSentence(char ssf)
{
    const Settings s = settings();
    // The record and the rows come from the same copy; two calls of settings() could straddle an
    // edit.
    return s.m_Reported.compose(ssf, kGroup, settingRows(s));
}

std::vector<std::string> xZarnDevice_K765::unread()
{
    return P::unreadFunctions(settings().m_Reported, kGroup, {183, kEncryptionFunction});
}

std::vector<std::string> xZarnDevice_K765::getDeviceInfo()
{
    const Settings s = settings();
    std::vector<std::string> out;
    // Unlike getSentence, this makes a sentence for all three rows, reported or not, with the
    // fixed status letter 'C'.
    for (const P::ParRow& row : productionRows(s))
        out.push_back(s.m_Reported.sentence('C', kGroup, row));
    return out;
}

bool xZarnDevice_K765::productionReported(int32_t subId)
{
    return settings().m_Reported.rowReported(kProductionFunction, subId);
}

std::optional<std::string> xZarnDevice_K765::productionValueField(int32_t subId)
{
    const Settings s = settings();
    const std::optional<P::ParRow> row = productionRow(s, subId);
    // An unknown sub id gives nothing, just like a row without a reported value.
    return row ? s.m_Reported.reportedValue(*row) : std::nullopt;
}

nlohmann::json xZarnDevice_K765::genJsonData()
{
    const Settings s = settings();
    return {
        {"NmeaPort1", s.m_Baudrate[0]},
        {"NmeaPort2", s.m_Baudrate[1]},
        {"DscMonitoring", s.m_DscMonitoringEnable},
        {"NmeaConverterEnable", s.m_NmeaConverterEnable},
        {"GnssUpdateRate",
         s.m_GnssOutputInterval == 0 ? std::string("disable") : std::to_string(s.m_GnssOutputInterval) + "s"},
        {"GnssMode", s.m_GnssDynamicModel == 4 ? "Altitude higher than 500m" : "At sea level"},
        {"AlrSentence", s.m_AlarmEnabled != 0 ? "enable" : "disable"},
        {"GnssSystem", gnssSystemNames(s.m_GnssSystemSelect)},
        {"ModelCode", s.m_Model_Code},
    };
}

bool xZarnDevice_K765::status_Power()
{
    return P::statusDigit(settings().m_Status, kPowerDigit);
}

bool xZarnDevice_K765::status_Error()
{
    return P::statusDigit(settings().m_Status, kErrorDigit);
}

bool xZarnDevice_K765::status_TxTimout()
{
    return P::statusDigit(settings().m_Status, kTxTimeoutDigit);
}

bool xZarnDevice_K765::status_Warning()
{
    return P::statusDigit(settings().m_Status, kWarningDigit);
}

int32_t xZarnDevice_K765::wifiModuleKind()
{
    // Module code and power digit are taken from one copy, so the kind is never combined with the
    // status of a later reply.
    const Settings s = settings();
    // 0 is no module; a negative code means none has been reported yet.
    const P::WiFiModuleKind kind = s.m_WiFi_Module <= 0             ? P::WiFi_None
                                   : s.m_WiFi_Module == kWiFiNina ? P::WiFi_Nina
                                                                  : P::WiFi_ConJing;
    return P::withPower(kind, P::statusDigit(s.m_Status, kPowerDigit));
}
