#pragma once
// The application configuration: personality (app type), brand, theme, font
// size and page-tab orientation, filled at start-up from the program's path and
// command line, plus the run-time flags every component reads.
//
// Static members only. Written on the GUI thread, read from every thread: every
// value is an atomic, so a reader on the router or engine thread never sees a
// torn or stale-forever value.

#include <array>
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

class xZarnAppConfig
{
public:
    xZarnAppConfig() = delete;

    enum xZarnAppType : int {
        AppType_Default = 0,
        AppType_Configuration = 1,
        AppType_AtoN = 2,
        AppType_AisClassB = 3,
        AppType_FirmwareUpgrade = 4,
        AppType_Certification = 5,
        AppType_DeviceFunctionality = 6,
        AppType_ZarnDataLogger = 7,
    };
    enum xBrand : int { Brand_Zarn = 0, Brand_Sorvan = 1, Brand_Brannoc = 2, Brand_Default = 3 };
    enum xZarnAppTheme : int { Theme_None = 0, Theme_Light = 1, Theme_Dark = 2 };
    enum xAppStatus : int { AppStatus_Idle = 0, AppStatus_FirmwareUpgrade = 1 };
    enum xArgType : int { Arg_None = 0, Arg_Mode = 1, Arg_Theme = 2, Arg_FontSize = 3, Arg_Brand = 4 };

    struct xWordCode
    {
        std::string_view word;
        int code;
    };
    // Words compared without case.
    static constexpr std::array<xWordCode, 8> mapAppType{{
        {"default", AppType_Default},
        {"xconfiguration", AppType_Configuration},
        {"aton", AppType_AtoN},
        {"aisclassb", AppType_AisClassB},
        {"firmwareupgrade", AppType_FirmwareUpgrade},
        {"certification", AppType_Certification},
        {"devicefunctionality", AppType_DeviceFunctionality},
        {"zarndatalogger", AppType_ZarnDataLogger},
    }};
    static constexpr std::array<xWordCode, 4> mapOemBrand{{
        {"zarn", Brand_Zarn},
        {"sorvan", Brand_Sorvan},
        {"brannoc", Brand_Brannoc},
        {"default", Brand_Default},
    }};

    // Words of the program path, searched case-sensitively in this order; the
    // first one found anywhere in the path decides.
    struct xAppNameRule
    {
        std::string_view word;
        xZarnAppType appType;
        xBrand brand;
        bool tabsLeft;
    };
    static constexpr std::array<xAppNameRule, 6> mapAppName{{
        {"Brannoc_AIS_ClassB_Configuration", AppType_AisClassB, Brand_Brannoc, false},
        {"Sorvan_AIS_System_Configurator", AppType_AisClassB, Brand_Sorvan, false},
        {"AIS_Configuration_Tool", AppType_Configuration, Brand_Default, false},
        {"FirmwareUpgrade", AppType_FirmwareUpgrade, Brand_Default, false},
        {"AtoN_Configuration_Tool", AppType_AtoN, Brand_Default, false},
        {"ZARN_Datalogger", AppType_ZarnDataLogger, Brand_Zarn, true},
    }};

    static constexpr std::string_view ARG_MODE = "mode";
    static constexpr std::string_view ARG_THEME = "theme";
    static constexpr std::string_view ARG_FONT_SIZE = "fontSize";
    static constexpr std::string_view ARG_BRAND = "brand";
    static constexpr std::string_view THEME_ARG_LIGHT = "light";
    static constexpr std::string_view THEME_ARG_DARK = "dark";

    // --- start-up ---------------------------------------------------------
    // The program path first, then the command-line arguments in order:
    // "--mode|--theme|--fontSize|--brand" selects the option that every
    // following value sets (the last value wins); unknown words change nothing.
    static void parserArg(const std::vector<std::string>& args);
    static void setArgByAppName(const std::string& path);
    static void checkProcessName(const std::string& word);
    static void proccessBrand(const std::string& word);
    static void proccessThemeArg(const std::string& word);
    static void proccessFontSize(const std::string& text);
    // Every value back to what the process starts with, the brand lock
    // included. For a process that starts over in place (tests); the program
    // itself never calls it.
    static void restoreStartValues();

    // Table look-ups: 0 (default app) and 3 (default brand) when absent.
    static xZarnAppType getAppType(std::string_view word);
    static xBrand getBrand(std::string_view word);
    static bool isStrEqual(std::string_view a, std::string_view b);
    static bool isEqual(char a, char b);

    // --- getters and setters ---------------------------------------------
    static xZarnAppType getAppType() { return xZarnAppType(m_AppType.load()); }
    static void setAppType(xZarnAppType type); // 7 also sets tabs left and brand 0
    static bool isZarnDataLogger() { return getAppType() == AppType_ZarnDataLogger; }
    static bool isFirmwarUpgrade() { return getAppType() == AppType_FirmwareUpgrade; }
    static bool isConfigurator_AisClassB();
    static bool isConfigurator_AtoN();

    static xBrand getBrand() { return xBrand(m_Brand.load()); }
    static void setBrand(xBrand brand); // no effect once the brand is 0

    static xZarnAppTheme getTheme() { return xZarnAppTheme(m_AppTheme.load()); }
    static void setTheme(xZarnAppTheme theme) { m_AppTheme = theme; }
    static int getFontSize() { return m_FontSize; }
    static void setFontSize(int size) { m_FontSize = size; }
    static bool isDebugMode() { return m_DebugMode; }
    static void setDebugMode(bool on) { m_DebugMode = on; }
    static int getMenuIndexBarOrientation() { return m_MenuIdxBarOrientation; }
    static void setMenuIndexBarOrientation(int orientation) { m_MenuIdxBarOrientation = orientation; }

    static bool isSessionConnected() { return m_SessionConnected; }
    static void setSessionConnected(bool connected); // false also ends the Wi-Fi bridge
    // The number of the link opened last (0: none yet); any thread. The
    // connection bar counts a link when it opens, and names the link in its
    // end on the receive road.
    static int sessionLink() { return m_SessionLink; }
    static int beginSessionLink() { return ++m_SessionLink; }
    static bool isWiFiBridgetMode() { return m_WiFiBridgeMode; }
    static void setWiFiBridgeMode(bool on) { m_WiFiBridgeMode = on; }
    static xAppStatus appStatus() { return xAppStatus(m_AppStatus.load()); }
    static void setAppStatus(xAppStatus status) { m_AppStatus = status; }

private:
    static void applyArg(const std::string& value);

    static std::atomic<int> m_AppType;
    static std::atomic<int> m_Brand;
    static std::atomic<int> m_AppTheme;
    static std::atomic<int> m_FontSize;
    static std::atomic<int> m_MenuIdxBarOrientation;
    static std::atomic<bool> m_DebugMode;
    static std::atomic<bool> m_SessionConnected;
    static std::atomic<int> m_SessionLink;
    static std::atomic<bool> m_WiFiBridgeMode;
    static std::atomic<int> m_AppStatus;
    static std::atomic<int> m_ArgType;
};
