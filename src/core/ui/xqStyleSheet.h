#pragma once
// The look of the user interface: the current theme, the colour of every role
// in the light and dark themes, fonts, metrics and the user-interface locale
// (static, one value for the whole process), and a builder of single
// style-sheet rules (one instance per rule set being built).
//
// GUI thread only: nothing here is locked. The theme and the font size come
// from the application (configuration at start, menus at run time) through
// setTheme and setTheFontSize; nothing is persisted here.

#include <QColor>
#include <QIcon>
#include <QLocale>
#include <QMargins>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStyle>

class QWidget;

class xqStyleSheet : public QObject
{
    Q_OBJECT
public:
    enum xTheme {
        xTheme_None = 0, // light colours, built style sheets off
        xTheme_Light = 1,
        xTheme_Dark = 2,
    };
    Q_ENUM(xTheme)

    enum xStyleColor {
        xSC_Default = 0,
        xSC_CONTENT_BK,
        xSC_DEFAULT_BK,
        xSC_CONSOLE_BK,
        xSC_TITLE_BK,
        xSC_EDIT_BK,
        xSC_EDIT_BK_DISABLE,
        xSC_EDIT_BORDER_HOVER,
        xSC_COLOR,
        xSC_COLOR_HOVER,
        xSC_COLOR_DISABLED, // 10
        xSC_COLOR_CHECKED,
        xSC_COLOR_CHECKED_DISABLED,
        xSC_BTN_COLOR,
        xSC_BTN_BK,
        xSC_BTN_HOVER_BK,
        xSC_BTN_PRESSED_BK,
        xSC_BTN_CHECKED_BK,
        xSC_BTN_BORDER,
        xSC_BTN_BORDER_HOVER,
        xSC_BTN_HIGHLIGHT, // 20
        xSC_BTN_CONFIG_BK,
        xSC_BORDER,
        xSC_BORDER_HOVER,
        xSC_BORDER_FOCUS,
        xSC_BORDER_TOOLTIP,
        xSC_BORDER_DISABLED,
        xSC_BORDER_GrpBox,
        xSC_HOVER,
        xSC_HOVER_BK,
        xSC_SELECTED, // 30
        xSC_SPLITTER,
        xSC_SPLITTER_COLOR,
        xSC_SPLITTER_PRESSED,
        xSC_LISTVIEW_BK,
        xSC_ITEM_COLOR,
        xSC_ITEM_BK_HOVER,
        xSC_MAIN_WINDOW_BK,
        xSC_TAB_CONTENT_BK,
        xSC_TAB_CONTENT_BK_2,
        xSC_CONFIG_CONTENT_BK, // 40
        xSC_TABBAR_SELECTED_BK,
        xSC_TABBAR_SELECTED,
        xSC_TABBAR_BK,
        xSC_TABLE_BK,
        xSC_TOOL_TIP_BK,
        xSC_STATUS_BAR_BK,
        xSC_STATUS_BAR_BK_CONNECTED,
        xSC_SCROLL_BAR_BK,
        xSC_SCROLL_BAR_HANDLE,
        xSC_SCROLL_BAR_HANDLE_HOVER, // 50
        xSC_MENU_ITEM_SELECTED,
        xSC_PAGELIST_BK,
        xSC_GRPBOX_BK,
        xSC_GRPBOX_BORDER_HIGHLIGHT,
        xSC_LABEL_CLICKABLE,
        xSC_LABEL_BlueText,
        xSC_ICON_COLOR,
        xSC_END, // 58
    };
    Q_ENUM(xStyleColor)

    // --- theme and colours ------------------------------------------------
    static xTheme getTheme();
    // The caller regenerates and broadcasts the application style sheet.
    static void setTheme(xqStyleSheet::xTheme theme);
    static bool isThemeLight(); // xTheme_None counts as light
    static bool isThemeDark();
    static bool useCustomizeStyle(); // false with xTheme_None: native look
    // Colour of a role in the current theme; invalid for a role without a
    // colour or outside the table.
    static QColor getColor(int role);
    // Colour of a role in a theme (0 = the current theme).
    static QColor getColor(int theme, int role);
    // "aarrggbb", lower case, zero-filled; an invalid colour is opaque black.
    static QString colorText(const QColor& color);

    // --- fonts, metrics, locale, standard icons -----------------------------
    static int getFontSize();
    static void setTheFontSize(int points);
    static QString fontFamily(int index); // "Tahoma" for 1, "Arial" otherwise
    // "Consolas"; where that is missing or not fixed pitch, the family of the
    // platform's fixed font.
    static QString monospacedFont();
    // The widget's own font with family "Arial" and the application size.
    static void setDefaultProperties(QWidget* widget);
    static void setThefontFamily(QWidget* widget, const QString& family);
    static int getTheRadius();
    static int getThePadding();
    static int getLayoutSpacing();
    static int getLayoutMargin();
    static int minimumHight();
    static QSize iconSize();
    static QSize iconSize_Large();
    // 4 on every side for 1 (service consoles), 0 otherwise.
    static QMargins contentMargins(int kind);
    static QLocale locale();
    static void setLocale(QLocale::Language language, QLocale::Script script);
    static bool isDebugEnabled();
    // The application style's standard icon; null without an application style.
    static QIcon getIcon(QStyle::StandardPixmap id);

    // --- rule builder ------------------------------------------------------
    xqStyleSheet();
    ~xqStyleSheet() override;

    void setTagName(const QString& tag);
    void setSubControl(const QString& subControl);
    void setPseudoStates(const QString& states);
    void addContent(const QString& declarations);
    QString getContent() const;
    QString getStyleSheet() const;
    // "tag[::sub][:states] {content}", or empty without a tag.
    QString genStyleSheet() const;
    void clear();

    void setFontSize(int points);
    void setFont_Content();
    void setFont_Default(const QString& family);
    void setForegroundColor(const QColor& color);
    void setBackgroundColor(const QColor& color);
    void setBorderColor(const QColor& color);
    void setTheColor(const QString& property, const QColor& color);
    void setBorder_Default();
    void setEdit_Disable();
    void setEdit_Default();

private:
    void addFontFamily(const QString& family);

    static xTheme m_Theme;
    static int m_FontSize; // points
    static constexpr int m_Radius = 4;
    static constexpr int m_Padding = 1;
    static constexpr int m_LayoutSpacing = 2;
    static constexpr int m_LayoutMargin = 1;
    static constexpr int m_MinimumHeight = 24;
    static constexpr int m_IconSize = 20;
    static constexpr int m_IconSize_Large = 28;
    static constexpr int m_ConsoleMargin = 4;
    static constexpr int colorFactor = 120; // percent, for the derived lighter shade
    static constexpr bool m_DebugEnabled = false;
    static QLocale m_Locale;

    QString m_StyleSheet; // no operation fills it
    QString m_TagName;
    QString m_SubControl;
    QString m_PseudoStates;
    QString m_Content;
};
