/*
 * Holds the table of tools and finds the function that builds one by its number. creator() takes
 * the override of a number if one is set, else the creator in the row. The lookup goes by position
 * and not by a search, so the order of the rows matters as much as their content.
 */
#include "app/xToolRegistry.h"

#include "app/qwAppAgent.h"
#include "pages/traffic/qwShipList.h"
#include "tools/consoles/qwCmd_Commands.h"
#include "tools/consoles/qwCmd_Encapsulated.h"
#include "tools/consoles/qwCmd_PZRN.h"
#include "tools/consoles/qwCmd_ShipData.h"
#include "tools/consoles/qwCmd_TestCmd.h"
#include "tools/engineering/qwAisMsg_test.h"
#include "tools/engineering/qwAtoNVDL_test.h"
#include "tools/engineering/qwGnssSimulator.h"
#include "tools/engineering/qwProductSetting.h"
#include "tools/logs/qwKVQ108.h"
#include "tools/logs/qwPlayLog.h"
#include "tools/logs/qwVDLAnalysis.h"

#include <utility>

// The row of tool n must stand at index n - 1, because creator() does not compare numbers:
// creator(3) reads index 2, the PZRN row. A row put in the middle shifts the later ones, and there
// must be at least ToolCount rows.
const std::vector<xToolRegistry::Row>& xToolRegistry::rows()
{
    // clang-format off
    static const std::vector<Row> table = {
        // number            title                    icon                         class               creator
        {Tool_ShipList,       "Ship List",             ":/shipList.png",            "qwShipList",        &xToolRegistry::make<qwShipList>},
        {Tool_Commands,       "Commands",              ":/command.png",             "qwCmd_Commands",    &xToolRegistry::make<qwCmd_Commands>},
        {Tool_PZRN,           "PZRN",                  ":/icon/ZARN_icon_2.png",    "qwCmd_PZRN",        &xToolRegistry::make<qwCmd_PZRN>},
        {Tool_TestCmd,        "Test Cmd",              ":/test.png",                "qwCmd_TestCmd",     &xToolRegistry::make<qwCmd_TestCmd>},
        {Tool_Encapsulate,    "Encapsulate",           ":/envelope.png",            "qwCmd_Encapsulated", &xToolRegistry::make<qwCmd_Encapsulated>},
        {Tool_ShipData,       "Ship Data",             ":/ship.png",                "qwCmd_ShipData",    &xToolRegistry::make<qwCmd_ShipData>},
        {Tool_PlayLog,        "Play Log",              ":/play.png",                "qwPlayLog",         &xToolRegistry::make<qwPlayLog>},
        {Tool_TxRxRecord,     "Tx/Rx record",          ":/vdlAnalysis.png",         "qwVDLAnalysis",     &xToolRegistry::make<qwVDLAnalysis>},
        {Tool_GnssSimulator,  "GNSS simulator",        ":/satellite.png",           "qwGnssSimulator",   &xToolRegistry::make<qwGnssSimulator>},
        {Tool_ProductSetting, "Setup before shipping", ":/delivery.png",            "qwProductSetting",  &xToolRegistry::make<qwProductSetting>},
        {Tool_VdlTest,        "VDL_Test",              ":/aton.png",                "qwAtoNVDL_test",    &xToolRegistry::make<qwAtoNVDL_test>},
        {Tool_AisMsgTest,     "AIS Msg Test",          ":/default.png",             "qwAisMsg_test",     &xToolRegistry::make<qwAisMsg_test>},
        {Tool_AppAgent,       "App Agent",             ":/default.png",             "qwAppAgent",        &xToolRegistry::make<qwAppAgent>},
        {Tool_KVQ108,         "KVQ 108",               ":/default.png",             "qwKVQ108",          &xToolRegistry::make<qwKVQ108>},
    };
    // clang-format on
    return table;
}

// One entry more than ToolCount, so the number itself is the index; creator() and Override refuse
// 0, which leaves the first entry unused.
std::array<xToolRegistry::Make, xToolRegistry::ToolCount + 1>& xToolRegistry::overrides()
{
    static std::array<Make, ToolCount + 1> table;
    return table;
}

xToolRegistry::Make xToolRegistry::creator(int number)
{
    // This one test guards both lookups below, the override at number and the row at number - 1.
    // The caller must test for the empty result before calling it.
    if (number < 1 || number > ToolCount)
        return {};
    if (overrides()[std::size_t(number)])
        return overrides()[std::size_t(number)];
    const Row& row = rows()[std::size_t(number - 1)];
    if (row.creator)
        return row.creator;
    return {};
}

xToolRegistry::Override::Override(int number, Make make) : m_Number(number)
{
    if (m_Number < 1 || m_Number > ToolCount)
        return;
    // An empty make also replaces an earlier override, and creator() then falls back to the row.
    m_Previous = std::exchange(overrides()[std::size_t(m_Number)], std::move(make));
}

// Repeats the constructor's range test, since an override of an unknown number stored nothing.
// Overrides of one number have to end in reverse order, or an older function comes back.
xToolRegistry::Override::~Override()
{
    if (m_Number >= 1 && m_Number <= ToolCount)
        overrides()[std::size_t(m_Number)] = std::move(m_Previous);
}
