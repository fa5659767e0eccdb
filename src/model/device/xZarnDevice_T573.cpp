#include "xZarnDevice_T573.h"

#include "device/xData_AtoN.h"
#include "device/xData_NmeaCommon.h"
#include "device/xZarnProduct.h"
#include "nmea/xNmea0183_ex.h"


namespace {

using P = xZarnProduct;
using Settings = xZarnDevice_T573::Settings;

constexpr std::string_view kGroup = "USER";
constexpr int32_t kXdrFunction = 289;
constexpr int32_t kProductionFunction = 999;
constexpr int32_t kRepeaterFunction = 623203;

constexpr std::array<std::string_view, 4> kAtoNStationQueries = {"$AIAIQ,AID", "$AIAIQ,ACF", "$AIAIQ,ACG",
                                                                 "$AIAIQ,CBR"};
constexpr std::array<std::string_view, 2> kCommonQueries = {"$AIAIQ,CEK", "$AIAIQ,SPO"};
constexpr std::array<std::string_view, 3> kSettingQueries = {"$PZRN,Q,USER,183,,,", "$PZRN,Q,USER,623203,,,",
                                                             "$PZRN,Q,USER,289,,,"};

// Status digits.
constexpr int kPowerDigit = P::Tens;
constexpr int kErrorDigit = P::Units;

struct ProductionParameter
{
    int32_t subId;
    std::string_view title;
    std::string_view comment;
};
constexpr std::array<ProductionParameter, 3> kProduction = {{
    {4, "Serial Number", "T573YNNNN (Y:month, NNNN:0000-9999)"},
    {22, "Max Station", "Max AtoN station number, 5:default, 16, 32"},
    {6232001, "VDM Tx", "Enable trigger Tx via VDM, 0:disable(default), 1:enable"},
}};

constexpr uint8_t kAlarmTextMsgId = 12;
constexpr uint8_t kAlarmTextIndex = 2;
constexpr uint8_t kAlarmTextCopyMsgId = 14; // the same text as message 14

// Wake-up sources 1 to 5 are sub ids 1224 to 1228.
constexpr int32_t kFirstWakeupSub = 1224;
constexpr int32_t kWakeupSources = 5;
// Repeat settings in element order.
constexpr std::array<int32_t, 4> kRepeatSubs = {114, 6, 8, 21};

void append(std::vector<std::string>& out, const std::vector<std::string>& more)
{
    out.insert(out.end(), more.begin(), more.end());
}

int32_t flag(int32_t v)
{
    return v != 0 ? 1 : 0;
}

void storeNumber183(Settings& s, int32_t sub, int32_t v)
{
    switch (sub) {
    case 1: s.m_Baudrate[0] = static_cast<uint32_t>(v); break;
    case 2: s.m_Baudrate[1] = static_cast<uint32_t>(v); break;
    case 29: s.m_DummayVdoOutput = v; break;
    case 51: s.m_GnssOutputInterval = v; break;
    case 52: s.m_GnssSystemSelect = static_cast<uint32_t>(v); break;
    case 53:
        s.m_GnssDynamicModel = v;
        s.m_GnssDynamicModelKnown = true;
        break;
    case 62: s.m_EnableNmea0183 = flag(v); break;
    case 1000: s.m_AlarmEnabled = flag(v); break;
    case 401: s.m_DigitalInput_Functionality[0] = v; break;
    case 402: s.m_DigitalInput_Functionality[1] = v; break;
    case 403: s.m_DigitalInput_Functionality[2] = v; break;
    case 1401: s.m_GsensorThreshold = v; break; // its sign on or off, whole
    case 1403: s.m_GsensorCooldown_second = static_cast<uint32_t>(v); break;
    case 2201: s.m_LanternStatusPort = v; break;
    case 5021: s.m_Modbus_Enabled = v & 1; break;
    case 5023: s.m_Modbus_Address = v; break;
    case 12601: s.m_AtoNStatusBitsSource = v; break;
    case 12602: s.m_Light_Fitted = v; break;
    case 12603: s.m_RACON_Fitted = v; break;
    case 12604: s.m_RACON_Monitored = v; break;
    case 13711: s.m_OutputAllAisMsg = v & 1; break;
    case 6243901: s.m_RedundantEnable = v & 1; break;
    case 6243902: s.m_RedundanntMasterSlave = v; break; // a role no list offers shows as the device's value
    default: break;
    }
}

bool storeUser183(Settings& s, const xPZRNPar& par)
{
    const int32_t sub = par.subId();
    if (sub == 1402) {
        s.m_GsensorSrmText = par.text();
        return true;
    }
    int32_t v = 0;
    if (!P::valueOf(par, v))
        return true;
    if (sub >= kFirstWakeupSub && sub < kFirstWakeupSub + kWakeupSources)
        s.m_WakeupSrc[static_cast<size_t>(sub - kFirstWakeupSub)] = flag(v);
    else
        storeNumber183(s, sub, v);
    return true;
}

// Slot 0 is never filled from the device.
bool storeXdr(Settings& s, const xPZRNPar& par)
{
    const int32_t slot = par.subId();
    if (slot >= 1 && slot < xZarnDevice_T573::XdrSlotCount) {
        xPZRNPar& target = s.m_XdrMapping[static_cast<size_t>(slot)];
        const std::string title = target.title();
        target = par;
        target.setTitle(title);
    }
    return true;
}

// The production data (the device's version information). Each record keeps
// the reply's fields as they came, so that a row nobody edits goes back as the
// device reported it.
bool updateVersionInfo(Settings& s, const xPZRNPar& par)
{
    int32_t v = 0;
    if (par.subId() == kProduction[0].subId) {
        xPZRNPar& serial = s.m_DeviceSettings[xZarnDevice_T573::Setting_SerialNumber];
        serial.setReportedText(par.text());
        serial.setReportedValue(par.reportedValue());
    } else if (par.subId() == kProduction[1].subId && P::valueOf(par, v)) {
        s.m_MaxStationCount = v;
        s.m_DeviceSettings[xZarnDevice_T573::Setting_MaxStation].setValue(v);
        s.m_DeviceSettings[xZarnDevice_T573::Setting_MaxStation].setReportedValue(par.reportedValue());
    } else if (par.subId() == kProduction[2].subId && P::valueOf(par, v)) {
        s.m_DeviceSettings[xZarnDevice_T573::Setting_VdmTx].setValue(v);
        s.m_DeviceSettings[xZarnDevice_T573::Setting_VdmTx].setReportedValue(par.reportedValue());
    }
    return true;
}

bool storeStatus(Settings& s, const xPZRNPar& par)
{
    int32_t v = 0;
    if (par.subId() == 12 && P::valueOf(par, v))
        s.m_BiitStatus = v;
    return true;
}

bool storeRepeater(Settings& s, const xPZRNPar& par)
{
    int32_t v = 0;
    if (!P::valueOf(par, v))
        return true;
    if (par.subId() == kRepeaterFunction)
        s.m_RepeaterFunc = v;
    for (size_t i = 0; i < kRepeatSubs.size(); ++i)
        if (par.subId() == kRepeatSubs[i])
            s.m_RepeatMsg[i] = v;
    return true;
}

constexpr std::array<P::ReplyReader<Settings>, 5> kReaders = {{{183, storeUser183},
                                                              {kXdrFunction, storeXdr},
                                                              {kProductionFunction, updateVersionInfo},
                                                              {8117, storeStatus},
                                                              {kRepeaterFunction, storeRepeater}}};

// The station's off-position alarm text, kept by the AtoN store as MEB message
// 12, index 2: composed from the station's own MMSI as message 12 for the
// device and again as message 14, both with the status letter (a report, in
// an export, is what an import takes: a command there was never carried to
// another unit). The stored record is not changed. Nothing without such a
// record; no command for the device's own text (it holds it as it reported
// it: rebuilt, its fields would change), only for one the user typed or
// imported. A report of the device's own text is its reply's sentences as
// they came (message 12 and, when it reported one, message 14), for the
// same reason.
std::vector<std::string> alarmTextSentences(char ssf)
{
    const std::optional<xData_AtoN::MebHeld> held = xData_AtoN::getMebHeld(kAlarmTextMsgId, kAlarmTextIndex);
    if (!held || (ssf != 'R' && held->origin != xData_AtoN::MebOrigin::Set))
        return {};
    if (held->origin == xData_AtoN::MebOrigin::Reported && !held->reportedLines.empty()) {
        std::vector<std::string> out;
        for (const uint8_t msgId : {kAlarmTextMsgId, kAlarmTextCopyMsgId}) {
            const std::optional<xData_AtoN::MebHeld> reply =
                msgId == kAlarmTextMsgId ? held : xData_AtoN::getMebHeld(msgId, kAlarmTextIndex);
            if (reply && reply->origin == xData_AtoN::MebOrigin::Reported)
                for (const std::string& line : reply->reportedLines)
                    out.push_back(xNmea0183_ex::appendChecksum(line, true));
        }
        return out;
    }
    std::optional<xData_NmeaEncapsulte> meb = held->message;
    const uint32_t stationMmsi = xData_AtoN::realStation().m_MMSI;
    std::vector<std::string> out;
    for (const uint8_t msgId : {uint8_t(12), uint8_t(14)}) {
        meb->m_MsgId = msgId;
        meb->m_BinaryFlag = 0;
        meb->m_Behaviour = 2;
        meb->m_MMSI = stationMmsi;
        meb->genMEB(ssf);
        // Checksummed like every other line here: an export is written as
        // it stands, and an import takes no sentence without one.
        for (const std::string& line : meb->getNmeaList())
            out.push_back(xNmea0183_ex::appendChecksum(line, true));
    }
    return out;
}

// The USER 183 and 623203 parameters in the order the device takes them; the
// baud rates last, port 2 before port 1.
std::vector<P::ParRow> settingRows(const Settings& s)
{
    std::vector<P::ParRow> rows = {{183, 29, s.m_DummayVdoOutput},
                                   {183, 51, s.m_GnssOutputInterval},
                                   {183, 62, s.m_EnableNmea0183},
                                   {183, 52, s.m_GnssSystemSelect}};
    if (s.m_GnssDynamicModelKnown)
        rows.push_back({183, 53, s.m_GnssDynamicModel});
    rows.push_back({183, 1000, s.m_AlarmEnabled});
    for (int32_t i = 0; i < kWakeupSources; ++i)
        rows.push_back({183, kFirstWakeupSub + i, s.m_WakeupSrc[static_cast<size_t>(i)]});
    const std::vector<P::ParRow> rest = {{183, 1401, s.m_GsensorThreshold},
                                         {183, 1402, 0, s.m_GsensorSrmText},
                                         {183, 1403, s.m_GsensorCooldown_second},
                                         {183, 401, s.m_DigitalInput_Functionality[0]},
                                         {183, 402, s.m_DigitalInput_Functionality[1]},
                                         {183, 403, s.m_DigitalInput_Functionality[2]},
                                         {183, 12601, s.m_AtoNStatusBitsSource},
                                         {183, 12602, s.m_Light_Fitted},
                                         {183, 12603, s.m_RACON_Fitted},
                                         {183, 12604, s.m_RACON_Monitored},
                                         {183, 2201, s.m_LanternStatusPort},
                                         {183, 5021, s.m_Modbus_Enabled},
                                         {183, 5023, s.m_Modbus_Address},
                                         {183, 13711, s.m_OutputAllAisMsg},
                                         {183, 6243901, s.m_RedundantEnable},
                                         {183, 6243902, s.m_RedundanntMasterSlave},
                                         {kRepeaterFunction, kRepeaterFunction, s.m_RepeaterFunc}};
    rows.insert(rows.end(), rest.begin(), rest.end());
    for (size_t i = 0; i < kRepeatSubs.size(); ++i)
        rows.push_back({kRepeaterFunction, kRepeatSubs[i], s.m_RepeatMsg[i]});
    rows.push_back({183, 2, s.m_Baudrate[1]});
    rows.push_back({183, 1, s.m_Baudrate[0]});
    return rows;
}

} // namespace

bool xZarnDevice_T573::hasUser183(int32_t subId)
{
    Settings s;
    s.m_GnssDynamicModelKnown = true; // every row the page can send
    for (const P::ParRow& row : settingRows(s))
        if (row.functionId == 183 && row.subId == subId)
            return true;
    return false;
}

namespace {

// The production records as rows, for the record of what was reported.
std::vector<P::ParRow> productionRows(const Settings& s)
{
    std::vector<P::ParRow> rows;
    for (const xPZRNPar& p : s.m_DeviceSettings)
        rows.push_back({kProductionFunction, p.subId(), p.value(), p.text()});
    return rows;
}

std::vector<P::ParRow> allRows(const Settings& s)
{
    std::vector<P::ParRow> rows = settingRows(s);
    const std::vector<P::ParRow> production = productionRows(s);
    rows.insert(rows.end(), production.begin(), production.end());
    return rows;
}

} // namespace

std::vector<P::ParRow> xZarnDevice_T573::rows(const Settings& s)
{
    return allRows(s);
}

void xZarnDevice_T573::reset()
{
    Lock lock;
    Settings& s = mirror();
    s.m_GnssOutputInterval = 1;
    s.m_Baudrate = {5, 5};
    s.m_EnableNmea0183 = 1;
    s.m_GnssSystemSelect = 1;
    s.m_GnssDynamicModelKnown = false;
    s.m_RepeaterFunc = 0;
    s.m_GsensorSrmText = "COLLISION";
    s.m_GsensorThreshold = -127;
    s.m_GsensorCooldown_second = 10;
    s.m_MaxStationCount = 5;
    s.m_Modbus_Address = 1;
    s.m_Modbus_Enabled = -1;
    s.m_RedundantEnable = 0;
    s.m_RedundanntMasterSlave = 0;
    s.m_OutputAllAisMsg = 0;
    s.m_IsType3 = 0;
    s.m_DigitalInput_Functionality.fill(0);
    s.m_WakeupSrc.fill(0);
    s.m_RepeatMsg.fill(0);
    for (size_t i = 0; i < s.m_XdrMapping.size(); ++i) {
        xPZRNPar& slot = s.m_XdrMapping[i];
        slot.reset();
        slot.setFormatter(std::string(kGroup));
        slot.setFunctionId(kXdrFunction);
        slot.setSubId(static_cast<int32_t>(i));
        slot.setTitle(std::string(m_XdrMappingLabel[i]));
    }
    for (size_t i = 0; i < s.m_DeviceSettings.size(); ++i) {
        xPZRNPar& p = s.m_DeviceSettings[i];
        p.setSSF('C');
        p.setFormatter(std::string(kGroup));
        p.setFunctionId(kProductionFunction);
        p.setSubId(kProduction[i].subId);
        p.setTitle(std::string(kProduction[i].title));
        p.setComment(std::string(kProduction[i].comment));
        p.setValue(xPZRNPar::NoValue);
    }
    s.m_DeviceSettings[Setting_SerialNumber].setText("");
    s.m_DeviceSettings[Setting_MaxStation].setValue(5);
    s.m_DeviceSettings[Setting_VdmTx].setValue(0);
    s.m_Reported.reset(allRows(s));
}

bool xZarnDevice_T573::updatePzrnPar(const xPZRNPar& par)
{
    return P::readReply<xZarnDevice_T573>(par, kGroup, kReaders, allRows);
}

std::vector<std::string> xZarnDevice_T573::getQueryRequest()
{
    // The identity comes from the common-sentence store; the unique identifier
    // is the device's text, so it is made sentence-safe before composing.
    const std::string uid = xData_NmeaCommon::FtmVER().m_UniqueIdentifier;
    std::vector<std::string> out = {P::query("$PZRN,Q,USER,999,,,", false)};
    append(out, P::queries(kAtoNStationQueries, false));
    append(out, P::queries(kCommonQueries, false));
    out.push_back(P::query("$AITBR," + xNmea0183_ex::sentenceSafeText(uid) + ",S", true));
    append(out, P::queries(kSettingQueries, false));
    return out;
}

std::vector<std::string> xZarnDevice_T573::getQueryRequest_AtoNStation()
{
    return P::queries(kAtoNStationQueries, false);
}

std::vector<std::string> xZarnDevice_T573::getSentence(char ssf)
{
    // The AtoN store is read before this model's lock is taken.
    std::vector<std::string> out = alarmTextSentences(ssf);
    out.push_back("\r\n"); // a blank line between the messages and the parameters
    const Settings s = settings();
    append(out, s.m_Reported.compose(ssf, kGroup, settingRows(s)));
    return out;
}

std::vector<std::string> xZarnDevice_T573::unread()
{
    return P::unreadFunctions(settings().m_Reported, kGroup, {183, kRepeaterFunction});
}

std::vector<std::string> xZarnDevice_T573::getSentence_XDR(char ssf)
{
    const Settings s = settings();
    std::vector<std::string> out;
    // A slot that holds nothing (neither reported in this link session nor
    // edited) is left to the device as it is.
    const auto holdsNothing = [](const xPZRNPar& slot) {
        return slot.value() == xPZRNPar::NoValue && slot.reportedValue().empty() && slot.text().empty()
               && !slot.isTextReported();
    };
    for (const xPZRNPar& slot : s.m_XdrMapping)
        if (!slot.title().empty() && !holdsNothing(slot))
            out.push_back(slot.getSetence(ssf));
    return out;
}

std::vector<std::string> xZarnDevice_T573::getDeviceInfo()
{
    const Settings s = settings();
    std::vector<std::string> out;
    for (const xPZRNPar& p : s.m_DeviceSettings)
        out.push_back(p.getSetence('C'));
    return out;
}

bool xZarnDevice_T573::productionReported(int setting)
{
    const Settings s = settings();
    if (setting < 0 || size_t(setting) >= s.m_DeviceSettings.size())
        return false;
    return s.m_Reported.rowReported(kProductionFunction, s.m_DeviceSettings[size_t(setting)].subId());
}

bool xZarnDevice_T573::IsType3()
{
    return settings().m_IsType3 != 0;
}

void xZarnDevice_T573::setIsType3(bool isType3)
{
    Lock lock;
    mirror().m_IsType3 = isType3 ? 1 : 0;
}

bool xZarnDevice_T573::status_Power()
{
    return P::statusDigit(settings().m_BiitStatus, kPowerDigit);
}

bool xZarnDevice_T573::status_Error()
{
    return P::statusDigit(settings().m_BiitStatus, kErrorDigit);
}
