/*
 * Describes each supported product as one constant row of texts, flags, lists and function
 * pointers, so that code can ask the row instead of testing for the product. recognise() picks a
 * row from a model code and find() from a product type, while cfgSubOfDebugId() searches the rows
 * for a translation. The rows are built at compile time and hold no device state; what changes at
 * run time comes from the small functions they point to, which read the product models when
 * called. Several of those answers depend on earlier replies or on the recognised hook having run.
 */
#include "device/xZarnProductTable.h"

#include "device/xCommandMap.h"
#include "device/xPZRNPar.h"
#include "device/xZarnDevice_K740.h"
#include "device/xZarnDevice_K765.h"
#include "device/xZarnDevice_R310.h"
#include "device/xZarnDevice_T573.h"
#include "device/xZarnVelko.h"
#include "nmea/xNmea0183_ex.h"

#include <nlohmann/json.hpp>

namespace {

using T = xZarnProductTable;
using I = xZarnDeviceInfo;

// Passes on the array's address and length, so the array must outlive the table; the lists used
// here are constants with static storage.
template <typename V, size_t N>
constexpr T::List<V> listOf(const std::array<V, N>& items)
{
    return {items.data(), N};
}

// --- recognition --------------------------------------------------------------

constexpr std::array<std::string_view, 1> kVelkoCodes = {"AIS-ATON"};
// The common stem matches both "T573" and "T571"; recognisedT57X() tells them apart.
constexpr std::array<std::string_view, 1> kT57XCodes = {"T57"};
constexpr std::array<std::string_view, 1> kR310Codes = {"R-310"};
constexpr std::array<std::string_view, 1> kK740Codes = {"K-740"};

// Also writes false, so a T571 connected after a T573 does not inherit its mark. t57xAtoNType()
// reads this mark and answers for the former station until it has been renewed.
void recognisedT57X(std::string_view modelCode)
{
    xZarnDevice_T573::setIsType3(modelCode.find("T573") != std::string_view::npos);
}

// --- replies and queries --------------------------------------------------------

bool takeVelkoReply(const xPZRNPar& par)
{
    xZarnVelko::updatePzrnPar(par);
    return true; // every reply counts as a change for this product
}

// The VELKO's read: its parameter group's queries around the AtoN sentences'.
std::vector<std::string> velkoQueries()
{
    // Only the function number varies; sub id, value and text are sent as 0, 0 and empty.
    const auto parameter = [](int32_t function) { return xPZRNPar::genSentence('Q', "ATN", function, 0, 0, ""); };
    std::vector<std::string> lines{parameter(22)};
    // Gives "$AIAIQ,AID" and so on, each with its checksum. With function 22 before them and 24
    // and 25 after, the read is nine lines in this order.
    for (const char* formatter : {"AID", "ACF", "ACG", "CBR", "ACE", "AAR"})
        lines.push_back(xNmea0183_ex::appendChecksum(std::string("$AIAIQ,") + formatter, true));
    lines.push_back(parameter(24));
    lines.push_back(parameter(25));
    return lines;
}

// --- AtoN stations ----------------------------------------------------------------

int velkoMaxStations()
{
    return xZarnVelko::settings().m_MaxStationCount;
}
int t57xMaxStations()
{
    // Works on a copy taken under the lock. The count starts at 5 until something replaces it.
    return xZarnDevice_T573::settings().m_MaxStationCount;
}
// 3 for the T573, 1 (FATDMA only) for any other T57X model.
int t57xAtoNType()
{
    return xZarnDevice_T573::IsType3() ? 3 : 1;
}

// --- pages ------------------------------------------------------------------------

constexpr std::array<T::SettingsPage, 2> kAtoNPages = {T::Page_Station, T::Page_Device};
constexpr std::array<T::SettingsPage, 1> kClassBPages = {T::Page_Configuration};
// A VELKO's settings page alone: an import into a VELKO takes no station sentence.
constexpr std::array<T::SettingsPage, 1> kVelkoExport = {T::Page_Device};

// --- import -----------------------------------------------------------------------

constexpr std::array<int32_t, 5> kT57XFunctions = {183, 289, 999, 8117, 623203};
// The array size must match the entries: a size too large still compiles and adds function id 0 to
// the list.
constexpr std::array<int32_t, 4> kK765Functions = {183, 108, 999, 8117};
constexpr std::array<int32_t, 5> kK740Functions = {183, 31, 600, 888, 8117};
constexpr std::array<int32_t, 4> kR310Functions = {183, 108, 8117, 61108};

// Only once the unit reported its offer (108,2) in this link: before that,
// nothing is known to be left out (a file's encryption rows, imported
// before the unit's answer, say nothing of what it offers).
template <typename Settings>
bool offersNone(const Settings& settings)
{
    // Both values come from one copy of the mirror, so they belong to the same moment. When the
    // link session ends the row no longer counts as reported, and the answer returns to false even
    // if the stored function is 0 or negative.
    return settings.m_Reported.rowReported(108, 2) && settings.m_Encryption_Function <= 0;
}
bool k765OffersNoEncryption()
{
    return offersNone(xZarnDevice_K765::settings());
}
bool r310OffersNoEncryption()
{
    return offersNone(xZarnDevice_R310::settings());
}

// --- lamps ------------------------------------------------------------------------

constexpr T::Lamps lamps(bool power, bool txTimeout, bool error, bool silent, bool warning)
{
    // The flags are told apart by position alone, and two swapped ones would still compile. The
    // same order serves the lamps a product has (lampsUsed) and those lit now (lampsLit).
    return {power, txTimeout, error, silent, warning};
}

// Reads no status: the power lamp is the one lamp of this product and is constantly lit.
T::Lamps velkoLamps()
{
    return lamps(true, false, false, false, false);
}
// Here and in the three functions below, a constant false stands where the product's lampsUsed is
// false too; change both together.
T::Lamps t57xLamps()
{
    return lamps(xZarnDevice_T573::status_Power(), false, xZarnDevice_T573::status_Error(), false, false);
}
T::Lamps k765Lamps()
{
    return lamps(xZarnDevice_K765::status_Power(), xZarnDevice_K765::status_TxTimout(),
                 xZarnDevice_K765::status_Error(), false, xZarnDevice_K765::status_Warning());
}
T::Lamps r310Lamps()
{
    return lamps(xZarnDevice_R310::status_Power(), xZarnDevice_R310::status_TxTimout(),
                 xZarnDevice_R310::status_Error(), xZarnDevice_R310::status_Silent(), false);
}
T::Lamps k740Lamps()
{
    return lamps(xZarnDevice_K740::status_Power(), false, xZarnDevice_K740::status_Error(),
                 xZarnDevice_K740::status_Silent(), false);
}

// --- the table ----------------------------------------------------------------------

// Each row names what it sets; what it leaves out is off (false, null, none).

constexpr T::Row velko()
{
    T::Row r{};
    r.type = I::Product_Velko;
    r.name = "VELKO";
    r.family = T::Family_AtoN;
    r.modelCodes = listOf(kVelkoCodes);
    // Goes through the wrapper, because the table needs a reply to count as taken whatever the
    // model makes of it.
    r.takeReply = takeVelkoReply;
    r.queries = velkoQueries;
    r.slowCommands = true; // its read goes at the common pace
    r.pages = listOf(kAtoNPages);
    r.configurationPage = T::Page_Station;
    r.exportPages = listOf(kVelkoExport);
    // No function list accompanies the group, so pzrnFunctions stays empty for this product.
    r.pzrnGroup = "ATN";
    r.lampsUsed = lamps(true, false, false, false, false);
    r.lampsLit = velkoLamps;
    r.firmware = T::Firmware_CodeBlocks;
    r.stationQueries = xZarnVelko::getQueryRequest_AtoNStation;
    r.maxStationCount = velkoMaxStations;
    r.engineeringTab = T::Engineering_None;
    r.mmsiClear = T::MmsiClear_None;
    return r;
}

constexpr T::Row t57x()
{
    T::Row r{};
    r.type = I::Product_T57X;
    r.name = "T57X";
    r.family = T::Family_AtoN;
    r.modelCodes = listOf(kT57XCodes);
    // This is the one row with such a hook, as it stands for two station models whose difference
    // must be stored.
    r.recognised = recognisedT57X;
    r.takeReply = xZarnDevice_T573::updatePzrnPar;
    r.queries = xZarnDevice_T573::getQueryRequest;
    r.slowCommands = true;
    // Set here in addition to slowCommands; the VELKO row sets slowCommands alone.
    r.slowQueries = true;
    r.pages = listOf(kAtoNPages);
    r.configurationPage = T::Page_Station;
    r.exportPages = listOf(kAtoNPages);
    // The K765 row has the same group, so the group alone does not identify the product; the
    // function lists differ.
    r.pzrnGroup = "USER";
    r.pzrnFunctions = listOf(kT57XFunctions);
    r.hasUser183 = xZarnDevice_T573::hasUser183;
    r.takesStationSentences = true;
    r.lampsUsed = lamps(true, false, true, false, false);
    r.lampsLit = t57xLamps;
    r.lightsOnIdentify = true;
    // Takes just the map's address, which is a constant; the map's contents need not exist yet
    // when the row is built.
    r.commandMap = &xCommandMap::m_CmdMap_T573;
    r.firmware = T::Firmware_Dfu;
    r.firmwareFolder = "AisAtoN";
    // The K765 shares the Dfu method but sets firmwareJumpsOnLastAck instead, so the method alone
    // does not settle how an update ends.
    r.firmwareDoneOnJump = true;
    r.stationQueries = xZarnDevice_T573::getQueryRequest_AtoNStation;
    r.maxStationCount = t57xMaxStations;
    r.atonType = t57xAtoNType;
    r.engineeringTab = T::Engineering_T573;
    r.mmsiClear = T::MmsiClear_None;
    return r;
}

constexpr T::Row k765()
{
    T::Row r{};
    r.type = I::Product_K765;
    r.name = "K765";
    r.family = T::Family_ClassB;
    // The code list comes from xZarnDeviceInfo, unlike the other rows, whose lists stand at the
    // top of this file.
    r.modelCodes = listOf(I::K765_ModelCode);
    r.takeReply = xZarnDevice_K765::updatePzrnPar;
    r.queries = xZarnDevice_K765::getQueryRequest;
    r.pages = listOf(kClassBPages);
    r.configurationPage = T::Page_Configuration;
    r.exportPages = listOf(kClassBPages);
    r.pzrnGroup = "USER";
    r.pzrnFunctions = listOf(kK765Functions);
    r.hasUser183 = xZarnDevice_K765::hasUser183;
    r.takesStaticData = true;
    // Stored as a function and not as a flag, since the answer changes once the unit has reported
    // its offer.
    r.offersNoEncryption = k765OffersNoEncryption;
    r.lampsUsed = lamps(true, true, true, false, true);
    r.lampsLit = k765Lamps;
    r.txTimeoutBlue = true;
    r.lightsOnIdentify = true;
    r.diagData = xZarnDevice_K765::genJsonData;
    r.commandMap = &xCommandMap::m_CmdMap_K765;
    r.firmware = T::Firmware_Dfu;
    r.firmwareFolder = "AisClassB";
    r.firmwareJumpsOnLastAck = true;
    r.engineeringTab = T::Engineering_K765;
    r.mmsiClear = T::MmsiClear_MidGuard;
    return r;
}

constexpr T::Row r310()
{
    T::Row r{};
    r.type = I::Product_R310;
    r.name = "R310";
    r.family = T::Family_ClassB;
    r.modelCodes = listOf(kR310Codes);
    r.takeReply = xZarnDevice_R310::updatePzrnPar;
    r.queries = xZarnDevice_R310::getQueryRequest;
    r.listsStaticData = true;
    r.pages = listOf(kClassBPages);
    r.configurationPage = T::Page_Configuration;
    r.exportPages = listOf(kClassBPages);
    r.pzrnGroup = "CFG";
    r.pzrnFunctions = listOf(kR310Functions);
    r.takesDebug = true;
    // The one translation that cfgSubOfDebugId() below can find; the K740 row takes debug settings
    // too but names none.
    r.cfgSubOfDebugId = xZarnDevice_R310::cfgSubOfDebugId;
    r.takesStaticData = true;
    r.offersNoEncryption = r310OffersNoEncryption;
    r.lampsUsed = lamps(true, true, true, true, false);
    r.lampsLit = r310Lamps;
    r.lightsOnIdentify = true;
    r.diagData = xZarnDevice_R310::genJsonData;
    r.firmware = T::Firmware_None;
    r.engineeringTab = T::Engineering_None;
    r.mmsiClear = T::MmsiClear_Zeros;
    return r;
}

constexpr T::Row k740()
{
    T::Row r{};
    r.type = I::Product_K740;
    r.name = "K740";
    r.family = T::Family_ClassB;
    r.modelCodes = listOf(kK740Codes);
    r.takeReply = xZarnDevice_K740::updatePzrnPar;
    r.queries = xZarnDevice_K740::getQueryRequest;
    // Set in this row alone; the pointer is null for the other products and has to be tested
    // before a call.
    r.takeText = xZarnDevice_K740::updateNmea_Txt;
    r.listsStaticData = true;
    r.pages = listOf(kClassBPages);
    r.configurationPage = T::Page_Configuration;
    r.exportPages = listOf(kClassBPages);
    r.pzrnGroup = "CFG";
    r.pzrnFunctions = listOf(kK740Functions);
    r.takesDebug = true;
    r.takesStaticData = true;
    r.lampsUsed = lamps(true, false, true, true, false);
    r.lampsLit = k740Lamps;
    r.lightsOnIdentify = true;
    r.diagData = xZarnDevice_K740::genJsonData;
    r.firmware = T::Firmware_None;
    r.engineeringTab = T::Engineering_None;
    r.mmsiClear = T::MmsiClear_TpsGuard;
    return r;
}

// Rows in the order recognition tries them.
constexpr std::array<T::Row, 5> kRows = {velko(), t57x(), k765(), r310(), k740()};

} // namespace

const xZarnProductTable::List<xZarnProductTable::Row>& xZarnProductTable::rows()
{
    // Made once, at the first call, so the returned reference stays valid for the rest of the run.
    static const List<Row> all = listOf(kRows);
    return all;
}

const xZarnProductTable::Row* xZarnProductTable::find(int32_t type)
{
    for (const Row& r : kRows)
        if (r.type == type)
            return &r;
    // An unknown type gives null, which the caller must test; a found row lives as long as the
    // program.
    return nullptr;
}

// Looks for each code anywhere in the model code, with case mattering, and the first row that
// matches wins: a text holding both "AIS-ATON" and "T57" is a VELKO. An empty string in a code
// list would match everything. The recognised hook is not run here.
const xZarnProductTable::Row* xZarnProductTable::recognise(std::string_view modelCode)
{
    for (const Row& r : kRows)
        for (std::string_view code : r.modelCodes)
            if (modelCode.find(code) != std::string_view::npos)
                return &r;
    return nullptr;
}

int32_t xZarnProductTable::cfgSubOfDebugId(int32_t debugId)
{
    // The product is not asked for: rows without a translation are skipped and the first answer
    // other than 0 is taken. As 0 means no match, a debug id cannot be mapped to sub id 0.
    for (const Row& r : kRows)
        if (r.cfgSubOfDebugId)
            if (const int32_t sub = r.cfgSubOfDebugId(debugId); sub != 0)
                return sub;
    return 0;
}
