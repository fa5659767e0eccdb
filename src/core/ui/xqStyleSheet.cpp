/*
 * Keeps the theme, font size and locale as static state, answers colour and font lookups, and
 * builds style sheet rules as text. A colour lookup takes the table row by role and the column by
 * theme, then applies the entry's rule, which may lead on to xSC_TAB_CONTENT_BK. A builder object
 * gathers declarations in m_Content; genStyleSheet() wraps them in a selector, and clear() readies
 * the builder for the next rule. Ready-made sets such as setEdit_Default() read the static state
 * when called, so theme and font size must be set before rules are built.
 */
#include "core/ui/xqStyleSheet.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QWidget>

#include <array>
#include <cstdint>

namespace {

// How a role gets its colour in one theme.
enum class xColorRule : std::uint8_t {
    Fixed,           // the colour in the table
    None,            // the invalid colour
    SameAsTabContent, // follows xSC_TAB_CONTENT_BK of the same theme
    LighterTabContent // xSC_TAB_CONTENT_BK of the same theme, lightened to a grey
};

// argb counts only under Fixed; entries with another rule hold 0 there, which must not be read as
// a colour.
struct xRoleColor {
    QRgb argb;
    xColorRule rule;
};

struct xRoleColors {
    xRoleColor light; // also for xTheme_None
    xRoleColor dark;
};

// These makers are constexpr so that the table is a compile-time constant, which the static_assert
// below it needs.
constexpr xRoleColor fixed(QRgb argb) { return {argb, xColorRule::Fixed}; }
constexpr xRoleColor none() { return {0, xColorRule::None}; }
constexpr xRoleColor sameAsTabContent() { return {0, xColorRule::SameAsTabContent}; }
constexpr xRoleColor lighterTabContent() { return {0, xColorRule::LighterTabContent}; }

// Indexed by xqStyleSheet::xStyleColor.
constexpr std::array<xRoleColors, xqStyleSheet::xSC_END + 1> kRoleColors = {{
    {none(), none()},                                 // xSC_Default
    {fixed(0xFFF7F7F7), fixed(0xFF1E1E1E)},           // xSC_CONTENT_BK
    {fixed(0xFFFFFFFF), fixed(0xFFA0A0A4)},           // xSC_DEFAULT_BK
    {fixed(0xFFFFFFFF), fixed(0xFF000000)},           // xSC_CONSOLE_BK
    {fixed(0xFFACC8EA), fixed(0xFF505050)},           // xSC_TITLE_BK
    {fixed(0xFFFFFFFF), fixed(0xFF000000)},           // xSC_EDIT_BK
    {fixed(0xFFF5F5F5), fixed(0xFF000000)},           // xSC_EDIT_BK_DISABLE
    {fixed(0xFF0078D4), fixed(0xFF00FFFF)},           // xSC_EDIT_BORDER_HOVER
    {fixed(0xFF000000), fixed(0xFFD0D0D0)},           // xSC_COLOR
    {fixed(0xFF000000), fixed(0xFFFFFFFF)},           // xSC_COLOR_HOVER
    {fixed(0xFF707070), fixed(0xFFA0A0A0)},           // xSC_COLOR_DISABLED: 3:1 on the light greys
    {fixed(0xFF008080), fixed(0xFF00FFFF)},           // xSC_COLOR_CHECKED
    {fixed(0xFF008000), fixed(0xFF008000)},           // xSC_COLOR_CHECKED_DISABLED
    {fixed(0xFFFFFFFF), fixed(0xFFFFFFFF)},           // xSC_BTN_COLOR
    {fixed(0xFFCCCCCC), fixed(0xFF444444)},           // xSC_BTN_BK
    {fixed(0xFFD9EBF9), fixed(0xFF666666)},           // xSC_BTN_HOVER_BK
    {fixed(0xFFDEECF9), fixed(0xFFB1B1B1)},           // xSC_BTN_PRESSED_BK
    {fixed(0xFFE5E5E5), fixed(0xFF404040)},           // xSC_BTN_CHECKED_BK
    {fixed(0xFFB3B0AD), fixed(0xFF666666)},           // xSC_BTN_BORDER
    {fixed(0xFF0078D4), fixed(0xFF00FFFF)},           // xSC_BTN_BORDER_HOVER
    {none(), none()},                                 // xSC_BTN_HIGHLIGHT
    {fixed(0xFF0000FF), fixed(0xFF4D4D4D)},           // xSC_BTN_CONFIG_BK
    {fixed(0x7F9FA6AD), fixed(0xFF666666)},           // xSC_BORDER (light is translucent)
    {fixed(0xFF0000FF), fixed(0xFF00FFFF)},           // xSC_BORDER_HOVER
    {fixed(0xFF0078D4), fixed(0xFF00FFFF)},           // xSC_BORDER_FOCUS
    {fixed(0xFFF0E6BC), fixed(0xFFF0E6BC)},           // xSC_BORDER_TOOLTIP
    {fixed(0xFF9FA6AD), fixed(0xFF606060)},           // xSC_BORDER_DISABLED
    {fixed(0xFFA6CAF0), fixed(0xFFA0A0A4)},           // xSC_BORDER_GrpBox
    {fixed(0xFF000000), fixed(0xFFFFFFFF)},           // xSC_HOVER
    {fixed(0xFFC0DCF3), fixed(0xFF0000FF)},           // xSC_HOVER_BK
    {fixed(0xFF0000FF), fixed(0xFFFFFFFF)},           // xSC_SELECTED
    {fixed(0xFF313438), fixed(0xFF313438)},           // xSC_SPLITTER
    {fixed(0xFF313438), fixed(0xFF313438)},           // xSC_SPLITTER_COLOR
    {fixed(0xFF00FFFF), fixed(0xFF00FFFF)},           // xSC_SPLITTER_PRESSED
    {fixed(0xFFFFFFFF), fixed(0xFF000000)},           // xSC_LISTVIEW_BK
    {none(), none()},                                 // xSC_ITEM_COLOR
    {fixed(0xFFDEECF9), fixed(0xFF8E8E93)},           // xSC_ITEM_BK_HOVER
    {fixed(0xFFFFFFFF), fixed(0xFF000000)},           // xSC_MAIN_WINDOW_BK
    {fixed(0xFFECECEC), fixed(0xFF1C1C1E)},           // xSC_TAB_CONTENT_BK
    {fixed(0xFFE5E5EA), lighterTabContent()},         // xSC_TAB_CONTENT_BK_2
    {fixed(0xFFFFFBF0), fixed(0xFF1C1C1E)},           // xSC_CONFIG_CONTENT_BK
    {fixed(0xFFDEECF9), fixed(0xFF8E8E93)},           // xSC_TABBAR_SELECTED_BK
    {fixed(0xFF483D8B), fixed(0xFFA0A0A4)},           // xSC_TABBAR_SELECTED
    {fixed(0xFFDEECF9), fixed(0xFF0A0A0A)},           // xSC_TABBAR_BK
    {fixed(0xFFFFFFFF), fixed(0xFF1C1C1E)},           // xSC_TABLE_BK
    {fixed(0xFFFFFFFF), fixed(0xFFFCF8E2)},           // xSC_TOOL_TIP_BK
    {sameAsTabContent(), fixed(0xFF000000)},          // xSC_STATUS_BAR_BK
    {sameAsTabContent(), fixed(0xFF00558F)},          // xSC_STATUS_BAR_BK_CONNECTED: 4.5:1 under its texts
    {fixed(0xFF3E3E42), fixed(0xFF3E3E42)},           // xSC_SCROLL_BAR_BK
    {fixed(0xFFC0C0C0), fixed(0xFF686868)},           // xSC_SCROLL_BAR_HANDLE
    {fixed(0xFF686868), fixed(0xFF9E9E9E)},           // xSC_SCROLL_BAR_HANDLE_HOVER
    {fixed(0xFFF0F0F0), fixed(0xFF808080)},           // xSC_MENU_ITEM_SELECTED
    {fixed(0xFFF0F0F0), sameAsTabContent()},          // xSC_PAGELIST_BK
    {fixed(0xFFF2F2F7), fixed(0xFF505050)},           // xSC_GRPBOX_BK
    {fixed(0xFFA6CAF0), fixed(0xFF15056D)},           // xSC_GRPBOX_BORDER_HIGHLIGHT
    {fixed(0xFF005A9E), fixed(0xFFFFFFFF)},           // xSC_LABEL_CLICKABLE: dark enough for 4.5:1 on the light greys
    {fixed(0xFF005A9E), fixed(0xFFA6CAF0)},           // xSC_LABEL_BlueText: 4.5:1 on the light greys
    {fixed(0xFF000000), fixed(0xFFFFFFFF)},           // xSC_ICON_COLOR
    {none(), none()},                                 // xSC_END
}};

// The derived roles may only refer to a fixed colour, or a lookup could recurse.
static_assert(kRoleColors[xqStyleSheet::xSC_TAB_CONTENT_BK].light.rule == xColorRule::Fixed
                  && kRoleColors[xqStyleSheet::xSC_TAB_CONTENT_BK].dark.rule == xColorRule::Fixed,
              "the derived colours refer to a fixed xSC_TAB_CONTENT_BK");

// The index is not checked here: role must lie in 0 to xSC_END, which getColor() ensures before it
// calls. Every theme but the dark one reads the light column.
const xRoleColor& entryOf(bool dark, int role)
{
    const xRoleColors& colors = kRoleColors[static_cast<std::size_t>(role)];
    return dark ? colors.dark : colors.light;
}

// Ends with its own semicolon, so results can be joined without a separator: "color" with opaque
// black gives "color: #ff000000;".
QString declaration(const QString& property, const QColor& color)
{
    return QStringLiteral("%1: #%2;").arg(property, xqStyleSheet::colorText(color));
}

} // namespace

// Shared by the whole program and not locked.
xqStyleSheet::xTheme xqStyleSheet::m_Theme = xqStyleSheet::xTheme_None;
int xqStyleSheet::m_FontSize = 9;
QLocale xqStyleSheet::m_Locale = QLocale(QLocale::English, QLocale::AnyCountry);

// --- theme and colours ------------------------------------------------------

xqStyleSheet::xTheme xqStyleSheet::getTheme() { return m_Theme; }

// Only stores the value. Rule texts already generated keep the old theme's colours until they are
// generated and applied again.
void xqStyleSheet::setTheme(xqStyleSheet::xTheme theme) { m_Theme = theme; }

// Tests the order, not one value: whatever lies below xTheme_Dark is light, xTheme_None included.
bool xqStyleSheet::isThemeLight() { return m_Theme < xTheme_Dark; }

bool xqStyleSheet::isThemeDark() { return m_Theme == xTheme_Dark; }

bool xqStyleSheet::useCustomizeStyle() { return m_Theme != xTheme_None; }

// Theme 0 stands for the current theme in the overload below.
QColor xqStyleSheet::getColor(int role) { return getColor(0, role); }

QColor xqStyleSheet::getColor(int theme, int role)
{
    // xSC_END itself passes, since the table has a row for it that gives the invalid colour. A
    // role outside the range would index past the array.
    if (role < 0 || role > xSC_END)
        return QColor();
    if (theme == 0)
        theme = m_Theme;
    // Derived colours follow the theme asked for, so a caller asking for the
    // other theme's colours gets that theme's shades.
    const bool dark = theme == xTheme_Dark;
    const xRoleColor& entry = entryOf(dark, role);
    switch (entry.rule) {
    case xColorRule::Fixed:
        return QColor::fromRgba(entry.argb);
    case xColorRule::None:
        return QColor();
    // Reads the other row's argb directly, without looking at its rule; the static_assert
    // guarantees that it is Fixed. The light status bar thus gets 0xFFECECEC, the dark page list
    // 0xFF1C1C1E.
    case xColorRule::SameAsTabContent:
        return QColor::fromRgba(entryOf(dark, xSC_TAB_CONTENT_BK).argb);
    case xColorRule::LighterTabContent: {
        // The red channel alone stands for the brightness, so the result is a neutral grey: the
        // dark 0xFF1C1C1E gives c = 28 and its slightly higher blue is dropped.
        const int c = qRed(entryOf(dark, xSC_TAB_CONTENT_BK).argb);
        // Moves c towards white by (colorFactor - 100) percent of the distance left. With c = 28 a
        // factor of 100 would keep 28, 150 would give 28 + 50 * 227 / 100 = 141 (integer division)
        // and 200 would give 255. A factor from 100 to 200 keeps the result within 0 to 255.
        const int grey = c + (colorFactor - 100) * (255 - c) / 100;
        return QColor(grey, grey, grey);
    }
    }
    // Each rule returns above; this covers the path the compiler still sees after the switch.
    return QColor();
}

QString xqStyleSheet::colorText(const QColor& color)
{
    // An invalid colour, as the None roles give, is written as opaque black "ff000000", so a
    // declaration built from it still parses.
    const QRgb argb = color.isValid() ? color.rgba() : qRgba(0, 0, 0, 255);
    // Eight hex digits with alpha first, the #AARRGGBB form that Qt reads: the light xSC_BORDER
    // gives "7f9fa6ad". The zero padding matters for an alpha below 0x10, where a shorter text
    // would be read as another colour or none.
    return QStringLiteral("%1").arg(argb, 8, 16, QLatin1Char('0'));
}

// --- fonts, metrics, locale, standard icons -----------------------------------

int xqStyleSheet::getFontSize() { return m_FontSize; }

// The value is not checked; it must be above 0, as QFont::setPointSize() refuses anything else.
// Widgets already set up keep their size.
void xqStyleSheet::setTheFontSize(int points) { m_FontSize = points; }

QString xqStyleSheet::fontFamily(int index)
{
    // Only index 1 selects Tahoma; any other value, negative ones included, falls back to Arial.
    return index == 1 ? QStringLiteral("Tahoma") : QStringLiteral("Arial");
}

namespace {
// Monospaced by what the glyphs take, not by the face's own flag: Qt reports
// some monospaced faces (Noto Sans Mono) as not fixed pitch.
bool hasEqualAdvances(const QFont& font)
{
    const QFontMetrics m(font);
    const int advance = m.horizontalAdvance(QLatin1Char('0'));
    // Narrow and wide characters together: in a proportional face "i" and "W" cannot both be as
    // wide as "0".
    for (QChar c : QStringLiteral("iW.m"))
        if (m.horizontalAdvance(c) != advance)
            return false;
    // Equal widths of zero would pass the loop too, yet such a font has nothing to show.
    return advance > 0;
}
} // namespace

QString xqStyleSheet::monospacedFont()
{
    // Consolas where it is installed (Windows); elsewhere the family that the
    // platform's fixed font resolves to, or failing that the one the font
    // configuration gives for a typewriter face: "Consolas" itself would be
    // matched to whatever face the configuration picks, not always a
    // monospaced one. Without a GUI application there is no font database to
    // ask: the name stands.
    static const QString named = QStringLiteral("Consolas");
    // Filled once and kept for the life of the program; fonts installed later are not noticed.
    static QString resolved;
    if (!resolved.isEmpty())
        return resolved;
    // Returns without filling the cache, so a call made before the application object exists does
    // not fix the answer for later ones.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return named;
    // Being listed is not enough: the face must also measure as monospaced, like the candidates
    // below.
    if (QFontDatabase().families().contains(named, Qt::CaseInsensitive) && hasEqualAdvances(QFont(named))) {
        resolved = named;
        return resolved;
    }
    QFont typewriter(QStringLiteral("monospace"));
    // Steers the font matching to a typewriter face where no family is called "monospace".
    typewriter.setStyleHint(QFont::TypeWriter);
    for (const QFont& candidate : {QFontDatabase::systemFont(QFontDatabase::FixedFont), typewriter}) {
        // QFontInfo tells the family that was really matched, while QFont would only repeat the
        // requested name. The check below then measures a font made from that family name, because
        // the name is all a caller gets.
        const QString family = QFontInfo(candidate).family();
        if (!family.isEmpty() && hasEqualAdvances(QFont(family))) {
            resolved = family;
            return resolved;
        }
    }
    // No candidate measured as monospaced. The name is cached all the same, so the search is not
    // repeated on each call.
    resolved = named;
    return resolved;
}

void xqStyleSheet::setDefaultProperties(QWidget* widget)
{
    if (!widget)
        return;
    // Starts from the widget's own font, so weight, italics and other attributes survive; only
    // family and size are replaced.
    QFont font = widget->font();
    font.setFamily(fontFamily(0));
    font.setPointSize(m_FontSize);
    widget->setFont(font);
}

void xqStyleSheet::setThefontFamily(QWidget* widget, const QString& family)
{
    if (!widget)
        return;
    // The size stays as it is, so this can follow setDefaultProperties() to change the face alone.
    QFont font = widget->font();
    font.setFamily(family);
    widget->setFont(font);
}

int xqStyleSheet::getTheRadius() { return m_Radius; }

int xqStyleSheet::getThePadding() { return m_Padding; }

int xqStyleSheet::getLayoutSpacing() { return m_LayoutSpacing; }

int xqStyleSheet::getLayoutMargin() { return m_LayoutMargin; }

int xqStyleSheet::minimumHight() { return m_MinimumHeight; }

QSize xqStyleSheet::iconSize() { return QSize(m_IconSize, m_IconSize); }

QSize xqStyleSheet::iconSize_Large() { return QSize(m_IconSize_Large, m_IconSize_Large); }

// Kind 1 gives the console margin on all four sides, any other kind no margin.
QMargins xqStyleSheet::contentMargins(int kind)
{
    if (kind == 1)
        return QMargins(m_ConsoleMargin, m_ConsoleMargin, m_ConsoleMargin, m_ConsoleMargin);
    return QMargins(0, 0, 0, 0);
}

QLocale xqStyleSheet::locale() { return m_Locale; }

// Replaces only the locale kept here; QLocale's default, which Qt uses elsewhere, is not touched.
void xqStyleSheet::setLocale(QLocale::Language language, QLocale::Script script)
{
    m_Locale = QLocale(language, script, QLocale::AnyCountry);
}

bool xqStyleSheet::isDebugEnabled() { return m_DebugEnabled; }

QIcon xqStyleSheet::getIcon(QStyle::StandardPixmap id)
{
    // Widget styles exist only inside a QApplication.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return QIcon();
    QStyle* style = QApplication::style();
    return style ? style->standardIcon(id) : QIcon();
}

// --- rule builder --------------------------------------------------------------

xqStyleSheet::xqStyleSheet() = default;

xqStyleSheet::~xqStyleSheet() = default;

void xqStyleSheet::setTagName(const QString& tag) { m_TagName = tag; }

void xqStyleSheet::setSubControl(const QString& subControl) { m_SubControl = subControl; }

void xqStyleSheet::setPseudoStates(const QString& states) { m_PseudoStates = states; }

// Appends without a separator, so the text must end in a semicolon. "border: none" followed by
// setFontSize(9) would run together as "border: nonefont-size: 9pt;".
void xqStyleSheet::addContent(const QString& declarations) { m_Content += declarations; }

QString xqStyleSheet::getContent() const { return m_Content; }

QString xqStyleSheet::getStyleSheet() const { return m_StyleSheet; }

// The parts join as tag, "::" sub-control, ":" states and the braced content: QComboBox,
// drop-down, hover and "border: none;" give "QComboBox::drop-down:hover {border: none;}". Without
// a tag the result is empty, whatever the content. With a tag list such as "A, B" the sub-control
// and states attach to B only. Nothing is reset, so a second call gives the same rule.
QString xqStyleSheet::genStyleSheet() const
{
    if (m_TagName.isEmpty())
        return QString();
    QString rule = m_TagName;
    if (!m_SubControl.isEmpty())
        rule += QStringLiteral("::") + m_SubControl;
    if (!m_PseudoStates.isEmpty())
        rule += QLatin1Char(':') + m_PseudoStates;
    rule += QStringLiteral(" {") + m_Content + QLatin1Char('}');
    return rule;
}

// Call it between two rules built with one object: the setters of tag, sub-control and states
// overwrite, but content only grows, and a sub-control or state not set again would carry over.
void xqStyleSheet::clear()
{
    m_TagName.clear();
    m_SubControl.clear();
    m_PseudoStates.clear();
    m_Content.clear();
}

void xqStyleSheet::setFontSize(int points)
{
    m_Content += QStringLiteral("font-size: %1pt;").arg(points);
}

void xqStyleSheet::addFontFamily(const QString& family)
{
    // The quotes keep a family name with spaces, such as Noto Sans Mono, in one piece.
    m_Content += QStringLiteral("font-family: \"%1\";").arg(family);
}

void xqStyleSheet::setFont_Content()
{
    addFontFamily(fontFamily(0));
    m_Content += QStringLiteral("font-style: medium;");
    setFontSize(m_FontSize);
    m_Content += QStringLiteral("font-weight: bold;");
}

void xqStyleSheet::setFont_Default(const QString& family)
{
    // An empty family means the application's sans family; setEdit_Default() passes the monospaced
    // one instead.
    addFontFamily(family.isEmpty() ? fontFamily(0) : family);
    setFontSize(m_FontSize);
    m_Content += QStringLiteral("font-style: medium;font-weight: bold;");
}

void xqStyleSheet::setForegroundColor(const QColor& color)
{
    m_Content += declaration(QStringLiteral("color"), color);
}

void xqStyleSheet::setBackgroundColor(const QColor& color)
{
    m_Content += declaration(QStringLiteral("background-color"), color);
}

void xqStyleSheet::setBorderColor(const QColor& color)
{
    m_Content += declaration(QStringLiteral("border-color"), color);
}

void xqStyleSheet::setTheColor(const QString& property, const QColor& color)
{
    m_Content += declaration(property, color);
}

void xqStyleSheet::setBorder_Default()
{
    // The colour is written out as text at this moment: "border: 1px solid #7f9fa6ad;" in the
    // light theme, "#ff666666" in the dark one.
    m_Content += QStringLiteral("border: 1px solid #%1;").arg(colorText(getColor(xSC_BORDER)));
}

void xqStyleSheet::setEdit_Disable()
{
    setForegroundColor(getColor(xSC_COLOR_DISABLED));
    // Lets whatever lies behind the field show through, so only the text colour depends on the
    // theme.
    m_Content += QStringLiteral("background-color: transparent;");
}

void xqStyleSheet::setEdit_Default()
{
    // Takes the monospaced family at the current font size. The first call in a program may search
    // the font database, later ones use the cached name.
    setFont_Default(monospacedFont());
    // Sets the border's width and style but not its colour, which setBorderColor() adds at the
    // end.
    m_Content += QStringLiteral("border-width: 1px;border-style: solid;border-radius: %1px;"
                                "margin: 0px;padding: %2px;")
                     .arg(m_Radius)
                     .arg(m_Padding);
    setForegroundColor(getColor(xSC_COLOR));
    // Both branches use the same role, black in the dark theme and white otherwise. They differ in
    // the property: "background" is the shorthand for all background parts, "background-color"
    // sets the colour alone.
    if (isThemeDark())
        setTheColor(QStringLiteral("background"), getColor(xSC_EDIT_BK));
    else
        setBackgroundColor(getColor(xSC_EDIT_BK));
    setBorderColor(getColor(xSC_BORDER));
}
