#pragma once
// The page table: every page the main window can show, by page id, with its
// tab title, icon, whether the title is translated, whether the page goes on
// the bus, the function that builds it and the products whose settings it
// shows (from the product table); and the list of page ids of each app type,
// in tab order.
//
// Adding a page is one creator in the page's row of xPageRegistry.cpp (and
// the include of its header): replace the row's null creator by
// &xPageRegistry::make<qwMyPage>, or by a function of its own when the page
// needs a step right after construction. A translated title is written as
// QT_TRANSLATE_NOOP("xqLanguist", "...") so that lupdate finds it
// (scripts/update_translations.sh). A row without a creator, like ids
// 9 and 10 that name no page at all, makes no tab: its entry in the window's
// page-index table stays -1 and every tab rule skips it, but it still counts
// as a splash step.
//
// Tests put stub pages under real ids with an Override, which lasts as long
// as it lives.
//
// GUI thread only.

#include <QString>

#include <array>
#include <functional>
#include <vector>

class QWidget;

class xPageRegistry
{
public:
    xPageRegistry() = delete;

    enum xPage : int {
        Page_SerialData = 2,
        Page_Configuration = 3,
        Page_BasicSetting = 4,
        Page_AdvancedSetting = 5,
        Page_GnssStatus = 6,
        Page_Diagnostics = 7,
        Page_Certification = 8,
        Page_Reserved_9 = 9,   // listed by app types 5 and 7, never a page
        Page_Reserved_10 = 10, // never a page
        Page_BinFile = 11,
        Page_FirmwareUpgrade = 12,
        Page_OtherVessels = 13,
        Page_HomePage = 14,
        Page_WiFi = 15,
        Page_Auxiliary = 16,
        Page_DeviceFunctionality = 17,
    };
    // Size of the window's page-index table: one entry per id 0 to 19.
    static constexpr int PageIdCount = 20;

    using Creator = QWidget* (*)(QWidget* parent);
    struct Row
    {
        int id;
        const char* title;       // English; the source of its translation
        const char* icon;        // resource path
        bool translated;         // looked up in the context "xqLanguist"
        bool onBus;              // registered with the message centre
        const char* creatorName; // the debug line written when it runs
        Creator creator;         // null while the page is not built
        // The product types whose settings the page shows, in the product
        // table's order; filled from that table, never written in a row.
        std::vector<int> products = {};
    };

    // Every row, in page-id order.
    static const std::vector<Row>& rows();
    // The row of a page id; null for ids without a row (0, 1, 9, 10, 18...).
    static const Row* row(int id);
    // The page ids of an app type in tab order; an app type outside 1 to 7
    // gets the list of app type 0.
    static std::vector<int> pageIds(int appType);

    // The page id of a product's settings page (an xZarnProductTable::SettingsPage).
    static int settingsPageId(int settingsPage);
    // The ids of the pages that show a product type's settings, in page-id
    // order; none for an unknown type.
    static std::vector<int> productPageIds(int productType);

    // The tab title as the page table shows it: translated in the context
    // "xqLanguist" when the row says so.
    static QString title(const Row& row);

    // What builds the page of an id now: an override, else the row's creator;
    // empty when neither exists.
    using Make = std::function<QWidget*(QWidget* parent)>;
    static Make creator(int id);

    // The page-building function of an ordinary page.
    template <class Page>
    static QWidget* make(QWidget* parent)
    {
        return new Page(parent);
    }

    // Test seam: builds the page of `id` with `make` while it lives (the
    // latest override of an id wins; the one before comes back after it).
    class Override
    {
    public:
        Override(int id, Make make);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        int m_Id;
        Make m_Previous;
    };

private:
    static std::array<Make, PageIdCount>& overrides();
};
