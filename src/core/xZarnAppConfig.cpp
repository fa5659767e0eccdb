/*
 * Holds the process-wide application settings in atomics and fills them from the command line.
 * parserArg first takes type and brand from the program path, then lets the options that follow
 * override them. Words that match no table entry leave the setting as it was. Brand changes during
 * parsing go through setBrand, which never replaces Brand_Zarn once it is set.
 */
#include "core/xZarnAppConfig.h"

#include "nmea/xNmea0183_ex.h"

#include <algorithm>
#include <cctype>

std::atomic<int> xZarnAppConfig::m_AppType{AppType_Default};
std::atomic<int> xZarnAppConfig::m_Brand{Brand_Default};
std::atomic<int> xZarnAppConfig::m_AppTheme{Theme_None};
std::atomic<int> xZarnAppConfig::m_FontSize{9};
std::atomic<int> xZarnAppConfig::m_MenuIdxBarOrientation{0};
std::atomic<bool> xZarnAppConfig::m_DebugMode{false};
std::atomic<bool> xZarnAppConfig::m_SessionConnected{false};
std::atomic<int> xZarnAppConfig::m_SessionLink{0};
std::atomic<bool> xZarnAppConfig::m_WiFiBridgeMode{false};
std::atomic<int> xZarnAppConfig::m_AppStatus{AppStatus_Idle};
std::atomic<int> xZarnAppConfig::m_ArgType{Arg_None};

namespace {
template <std::size_t N>
int lookUp(const std::array<xZarnAppConfig::xWordCode, N>& table, std::string_view word, int absent)
{
    // The first match in table order wins. The whole word must match, in either case.
    for (const auto& entry : table)
        if (xZarnAppConfig::isStrEqual(entry.word, word))
            return entry.code;
    return absent;
}
} // namespace

void xZarnAppConfig::restoreStartValues()
{
    m_AppType = AppType_Default;
    // Stored directly, because setBrand would keep Brand_Zarn.
    m_Brand = Brand_Default;
    m_AppTheme = Theme_None;
    m_FontSize = 9;
    m_MenuIdxBarOrientation = 0;
    m_DebugMode = false;
    m_SessionConnected = false;
    m_WiFiBridgeMode = false;
    m_AppStatus = AppStatus_Idle;
    m_ArgType = Arg_None;
}

bool xZarnAppConfig::isEqual(char a, char b)
{
    // tolower is undefined for negative values other than EOF, which a plain char above 127 can
    // be; hence the casts.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

bool xZarnAppConfig::isStrEqual(std::string_view a, std::string_view b)
{
    // The sizes are compared first because this form of std::equal reads b for the full length of
    // a.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), isEqual);
}

xZarnAppConfig::xZarnAppType xZarnAppConfig::getAppType(std::string_view word)
{
    return xZarnAppType(lookUp(mapAppType, word, AppType_Default));
}

xZarnAppConfig::xBrand xZarnAppConfig::getBrand(std::string_view word)
{
    return xBrand(lookUp(mapOemBrand, word, Brand_Default));
}

void xZarnAppConfig::parserArg(const std::vector<std::string>& args)
{
    m_ArgType = Arg_None;
    if (args.empty())
        return;
    // Must run before the options, or the type and brand taken from the path would overwrite what
    // the user asked for.
    setArgByAppName(args.front());
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A value goes to the latest option, which stays in force until the next "--" word. Two
        // values after one option are thus both applied, in order, and values ahead of the first
        // option are dropped.
        if (arg.compare(0, 2, "--") != 0) {
            applyArg(arg);
            continue;
        }
        const std::string_view option = std::string_view(arg).substr(2);
        if (isStrEqual(option, ARG_MODE))
            m_ArgType = Arg_Mode;
        else if (isStrEqual(option, ARG_THEME))
            m_ArgType = Arg_Theme;
        else if (isStrEqual(option, ARG_FONT_SIZE))
            m_ArgType = Arg_FontSize;
        else if (isStrEqual(option, ARG_BRAND))
            m_ArgType = Arg_Brand;
        else
            m_ArgType = Arg_None;
    }
}

void xZarnAppConfig::applyArg(const std::string& value)
{
    switch (m_ArgType.load()) {
    case Arg_Mode: checkProcessName(value); break;
    case Arg_Theme: proccessThemeArg(value); break;
    case Arg_FontSize: proccessFontSize(value); break;
    case Arg_Brand: proccessBrand(value); break;
    default: break;
    }
}

void xZarnAppConfig::setArgByAppName(const std::string& path)
{
    // The word may stand anywhere in the path, directories included, and case matters. The first
    // rule that fits ends the search, so a more specific word must come before a shorter one it
    // contains.
    for (const xAppNameRule& rule : mapAppName) {
        if (path.find(rule.word) == std::string::npos)
            continue;
        m_AppType = rule.appType;
        setBrand(rule.brand);
        if (rule.tabsLeft)
            m_MenuIdxBarOrientation = 1;
        return;
    }
    m_AppType = AppType_Default;
    setBrand(Brand_Default);
}

void xZarnAppConfig::checkProcessName(const std::string& word)
{
    const xZarnAppType type = getAppType(word);
    // AppType_Default also stands for "not found", so an unknown word keeps the type taken from
    // the path.
    if (type != AppType_Default)
        setAppType(type);
}

void xZarnAppConfig::proccessBrand(const std::string& word)
{
    const xBrand brand = getBrand(word);
    if (brand != Brand_Default)
        setBrand(brand);
}

void xZarnAppConfig::proccessThemeArg(const std::string& word)
{
    if (isStrEqual(word, THEME_ARG_LIGHT))
        m_AppTheme = Theme_Light;
    else if (isStrEqual(word, THEME_ARG_DARK))
        m_AppTheme = Theme_Dark;
}

void xZarnAppConfig::proccessFontSize(const std::string& text)
{
    // Signs, spaces and empty text are turned away before parsing: "12" goes on, "+12" and "12pt"
    // leave the size alone.
    const bool digitsOnly = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
    int32_t size = 0;
    if (digitsOnly && xNmea0183_ex::parseInt32(text, size))
        m_FontSize = size;
}

void xZarnAppConfig::setAppType(xZarnAppType type)
{
    m_AppType = type;
    // The data logger brings its own tab orientation and brand, and through setBrand that brand
    // then withstands a later brand option.
    if (type == AppType_ZarnDataLogger) {
        m_MenuIdxBarOrientation = 1;
        setBrand(Brand_Zarn);
    }
}

bool xZarnAppConfig::isConfigurator_AisClassB()
{
    // One load serves both comparisons, so a change by another thread cannot fall between them.
    const int type = m_AppType;
    return type == AppType_AisClassB || type == AppType_ZarnDataLogger;
}

bool xZarnAppConfig::isConfigurator_AtoN()
{
    const int type = m_AppType;
    return type == AppType_AtoN || type == AppType_ZarnDataLogger;
}

void xZarnAppConfig::setBrand(xBrand brand)
{
    int current = m_Brand.load();
    // A failed exchange reloads current, so the test sees a Brand_Zarn another thread has just
    // stored and stops without overwriting it. With Brand_Zarn held, setBrand(Brand_Default) does
    // nothing.
    while (current != Brand_Zarn && !m_Brand.compare_exchange_weak(current, brand)) {
    }
}

void xZarnAppConfig::setSessionConnected(bool connected)
{
    m_SessionConnected = connected;
    // Bridge mode does not outlast the session; connecting leaves the flag as it is.
    if (!connected)
        m_WiFiBridgeMode = false;
}
