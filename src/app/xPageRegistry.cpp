/*
 * Answers from two constant tables, the page rows and the tab lists per app type, and from one
 * changeable table of overrides. The rows are built at the first call of rows(), which also fills
 * in their products from the product table. The ids from pageIds() lead through row() to a title
 * and icon, and through creator() to the function that builds the page. creator() asks the
 * overrides first, so a stub takes effect without a change to the rows.
 */
#include "app/xPageRegistry.h"

#include "core/xZarnAppConfig.h"
#include "core/xqLanguist.h"
#include "device/xZarnProductTable.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

// Page headers join here as their pages are built.
#include "pages/aton/qwAtoNBasic.h"
#include "pages/monitor/qwDatalog.h"
#include "pages/monitor/qwDiagnostics.h"
#include "pages/monitor/qwGnssView.h"
#include "pages/monitor/qwHomePage.h"
#include "pages/settings/qwAuxiliary.h"
#include "pages/settings/qwConfigurationSetting.h"
#include "pages/settings/qwDeviceFunctionality.h"
#include "pages/settings/qwDeviceSetting.h"
#include "pages/traffic/qwOtherVessels.h"
#include "tools/engineering/qwCertification.h"
#include "tools/firmware/qwBinFileConvert.h"
#include "tools/firmware/qwFirmwareUpgrade.h"
#include "tools/wifi/qwWiFi.h"

namespace {
using P = xPageRegistry;

// The GNSS page shows the store's texts at once, before its first tick.
QWidget* makeGnssView(QWidget* parent)
{
    auto* page = new qwGnssView(parent);
    page->updateData();
    return page;
}

// The lists of page ids per app type 0 to 7, in tab order.
const std::array<std::vector<int>, 8> kPageIds{{
    {P::Page_SerialData, P::Page_GnssStatus},
    {P::Page_HomePage, P::Page_Configuration, P::Page_BasicSetting, P::Page_AdvancedSetting, P::Page_GnssStatus,
     P::Page_Diagnostics, P::Page_OtherVessels, P::Page_SerialData, P::Page_WiFi},
    {P::Page_HomePage, P::Page_BasicSetting, P::Page_AdvancedSetting, P::Page_Diagnostics, P::Page_GnssStatus,
     P::Page_SerialData},
    {P::Page_HomePage, P::Page_Configuration, P::Page_GnssStatus, P::Page_Diagnostics, P::Page_OtherVessels,
     P::Page_SerialData, P::Page_WiFi},
    {P::Page_FirmwareUpgrade},
    {P::Page_Certification, P::Page_Reserved_9},
    {P::Page_DeviceFunctionality, P::Page_SerialData},
    {P::Page_SerialData, P::Page_HomePage, P::Page_Configuration, P::Page_BasicSetting, P::Page_AdvancedSetting,
     P::Page_GnssStatus, P::Page_Diagnostics, P::Page_Certification, P::Page_Reserved_9, P::Page_BinFile,
     P::Page_FirmwareUpgrade, P::Page_OtherVessels, P::Page_WiFi, P::Page_Auxiliary, P::Page_DeviceFunctionality},
}};

// Each page gets the products whose settings pages (in the product table)
// map to it.
std::vector<P::Row> withProducts(std::vector<P::Row> rows)
{
    // The products are the outer loop, so each row collects its types in the product table's
    // order. A settings page that settingsPageId() does not know gives -1, which matches no row.
    for (const xZarnProductTable::Row& product : xZarnProductTable::rows())
        for (const xZarnProductTable::SettingsPage settings : product.pages)
            for (P::Row& row : rows)
                if (row.id == P::settingsPageId(settings))
                    row.products.push_back(product.type);
    return rows;
}
} // namespace

// The table is built once and is const, so pointers from row() stay valid while the program runs.
// The order written here is also the order productPageIds() returns.
const std::vector<xPageRegistry::Row>& xPageRegistry::rows()
{
    // clang-format off
    static const std::vector<Row> table = withProducts({
        // id                     title (marked for lupdate when translated)               icon                    transl bus    creator name
        {Page_SerialData,          QT_TRANSLATE_NOOP("xqLanguist", "Serial Data"),          ":/serialData.png",     true,  true,  "setupMenu_DataLog",              &P::make<qwDatalog>},
        {Page_Configuration,       QT_TRANSLATE_NOOP("xqLanguist", "Configuration"),        ":/boat.png",           true,  true,  "setupMenu_ConfigurationSetting", &make<qwConfigurationSetting>},
        {Page_BasicSetting,        QT_TRANSLATE_NOOP("xqLanguist", "Basic Setting"),        ":/aton.png",           true,  true,  "setupMenu_AtoNSetting",          &make<qwAtoNBasic>},
        {Page_AdvancedSetting,     QT_TRANSLATE_NOOP("xqLanguist", "Advanced Setting"),     ":/default.png",        true,  true,  "setupMenu_DeviceSetting",        &make<qwDeviceSetting>},
        {Page_GnssStatus,          QT_TRANSLATE_NOOP("xqLanguist", "GNSS Status"),          ":/satellite.png",      true,  true,  "setupMenu_GnssView",             &makeGnssView},
        {Page_Diagnostics,         QT_TRANSLATE_NOOP("xqLanguist", "Diagnostics"),          ":/diagnostics.png",    true,  true,  "setupMenu_Diagnostics",          &P::make<qwDiagnostics>},
        {Page_Certification,       "Certification",                                         ":/certification.png",  false, true,  "setupMenu_Certification",        &P::make<qwCertification>},
        {Page_BinFile,             "Bin file",                                              ":/binFile.png",        false, false, "addPage",                        &P::make<qwBinFileConvert>},
        {Page_FirmwareUpgrade,     QT_TRANSLATE_NOOP("xqLanguist", "Firmware Upgrade"),     ":/fimwareUpgrade.png", true,  true,  "setupMenu_FirmwareUpgrade",      &P::make<qwFirmwareUpgrade>},
        {Page_OtherVessels,        QT_TRANSLATE_NOOP("xqLanguist", "Other Vessels"),        ":/shipList.png",       true,  true,  "setupMenu_OtherVessels",         &P::make<qwOtherVessels>},
        {Page_HomePage,            QT_TRANSLATE_NOOP("xqLanguist", "Home Page"),            ":/home.png",           true,  true,  "setupMenu_HomePage",             &P::make<qwHomePage>},
        {Page_WiFi,                QT_TRANSLATE_NOOP("xqLanguist", "Wi-Fi"),                ":/wifi.png",           true,  true,  "setupMenu_WiFi",                 &P::make<qwWiFi>},
        {Page_Auxiliary,           QT_TRANSLATE_NOOP("xqLanguist", "Auxiliary"),            ":/analysis.png",       true,  true,  "setupMenu_Auxiliary",            &make<qwAuxiliary>},
        {Page_DeviceFunctionality, QT_TRANSLATE_NOOP("xqLanguist", "Device Functionality"), ":/default.png",        true,  true,  "setupMenu_DeviceFunctionaltiy",  &make<qwDeviceFunctionality>},
    });
    // clang-format on
    return table;
}

// Turns a settings page number into a page id by position: 0 gives 4, 1 gives 5, 2 gives 3. A
// number outside 0 to 2 gives -1, which is no page id.
int xPageRegistry::settingsPageId(int settingsPage)
{
    // In the order of xZarnProductTable::SettingsPage.
    static constexpr std::array<int, 3> ids = {Page_BasicSetting, Page_AdvancedSetting, Page_Configuration};
    // Stops the build when the product table's numbering changes, since the array above would then
    // map to the wrong pages.
    static_assert(xZarnProductTable::Page_Station == 0 && xZarnProductTable::Page_Device == 1
                  && xZarnProductTable::Page_Configuration == 2);
    return settingsPage >= 0 && size_t(settingsPage) < ids.size() ? ids[size_t(settingsPage)] : -1;
}

std::vector<int> xPageRegistry::productPageIds(int productType)
{
    std::vector<int> ids;
    for (const Row& r : rows())
        if (std::find(r.products.begin(), r.products.end(), productType) != r.products.end())
            ids.push_back(r.id);
    return ids;
}

// A linear search, since the ids have gaps and can't serve as an index into the rows. Callers must
// test for null: pageIds() also lists 9, which has no row.
const xPageRegistry::Row* xPageRegistry::row(int id)
{
    for (const Row& r : rows())
        if (r.id == id)
            return &r;
    return nullptr;
}

std::vector<int> xPageRegistry::pageIds(int appType)
{
    // kPageIds has eight lists, for 0 to 7, so a higher last app type needs its own list there, or
    // the index runs past the array. An app type of 8 or -1 falls back to list 0, serial data and
    // GNSS status.
    const bool known = appType >= xZarnAppConfig::AppType_Configuration
                       && appType <= xZarnAppConfig::AppType_ZarnDataLogger;
    return kPageIds[known ? std::size_t(appType) : 0];
}

QString xPageRegistry::title(const Row& row)
{
    if (!row.translated)
        return QString::fromUtf8(row.title);
    // The context is the class name of xqLanguist, the same word the rows give QT_TRANSLATE_NOOP;
    // if the two differed, no translation would be found. Without a translation the English title
    // comes back.
    return QCoreApplication::translate(xqLanguist::staticMetaObject.className(), row.title);
}

std::array<xPageRegistry::Make, xPageRegistry::PageIdCount>& xPageRegistry::overrides()
{
    static std::array<Make, PageIdCount> table;
    return table;
}

xPageRegistry::Make xPageRegistry::creator(int id)
{
    // The range is tested before the index is used, and an empty entry counts as no override.
    if (id >= 0 && id < PageIdCount && overrides()[std::size_t(id)])
        return overrides()[std::size_t(id)];
    const Row* r = row(id);
    if (r && r->creator)
        return r->creator;
    // Calling an empty std::function throws, so the caller has to test the result first.
    return {};
}

xPageRegistry::Override::Override(int id, Make make) : m_Id(id)
{
    if (m_Id < 0 || m_Id >= PageIdCount)
        return;
    // Keeps the entry it replaces, so overrides of one id stack: with A and then B on id 6, B
    // holds A's function, and A holds the empty entry.
    m_Previous = std::exchange(overrides()[std::size_t(m_Id)], std::move(make));
}

// Puts back the entry found at construction, so overrides of one id have to end in reverse order.
// If A ended before B, B would later bring A's function back.
xPageRegistry::Override::~Override()
{
    if (m_Id >= 0 && m_Id < PageIdCount)
        overrides()[std::size_t(m_Id)] = std::move(m_Previous);
}
