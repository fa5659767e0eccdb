/*
 * Checks the style sheet builder and its static settings against values written out by hand, so
 * that a changed colour, font or rule text fails a row. Theme and font size are static and shared
 * by the whole process: init() puts them back to theme none and 9 pt, and the tests then switch
 * them as they need. Most tests come in pairs, where a _data slot fills rows that Qt Test hands
 * one by one to the slot of the same name. The font tests ask the machine's own font system, so
 * their outcome depends on the installed fonts.
 */
#include "core/ui/xqStyleSheet.h"

#include <QFontInfo>
#include <QMetaEnum>
#include <QWidget>
#include <QtTest>

namespace {

// The colour roles, typed in apart from the code: value, name, light, dark.
// "invalid" is the unset colour; derived colours are written as they come out.
struct RoleRow {
    // Compared with the enumerator's number in colourTable(), so a role inserted in the middle of
    // the enum fails the rows after it.
    int value;
    const char* name;
    // Stands for theme none as well as for light. The form is the one describe() returns,
    // #AARRGGBB in upper case: 7F in #7F9FA6AD is an alpha of 127 out of 255.
    const char* light;
    const char* dark;
};

// The values run from 0 to 58 without a gap, 59 rows in all. A role added to the enum needs a row
// here, moves xSC_END on by one, and with it the value 59 that roleOutsideTable_data() uses as the
// first one past the end.
const RoleRow kRoles[] = {
    {0, "xSC_Default", "invalid", "invalid"},
    {1, "xSC_CONTENT_BK", "#FFF7F7F7", "#FF1E1E1E"},
    {2, "xSC_DEFAULT_BK", "#FFFFFFFF", "#FFA0A0A4"},
    {3, "xSC_CONSOLE_BK", "#FFFFFFFF", "#FF000000"},
    {4, "xSC_TITLE_BK", "#FFACC8EA", "#FF505050"},
    {5, "xSC_EDIT_BK", "#FFFFFFFF", "#FF000000"},
    {6, "xSC_EDIT_BK_DISABLE", "#FFF5F5F5", "#FF000000"},
    {7, "xSC_EDIT_BORDER_HOVER", "#FF0078D4", "#FF00FFFF"},
    {8, "xSC_COLOR", "#FF000000", "#FFD0D0D0"},
    {9, "xSC_COLOR_HOVER", "#FF000000", "#FFFFFFFF"},
    {10, "xSC_COLOR_DISABLED", "#FF707070", "#FFA0A0A0"},
    {11, "xSC_COLOR_CHECKED", "#FF008080", "#FF00FFFF"},
    {12, "xSC_COLOR_CHECKED_DISABLED", "#FF008000", "#FF008000"},
    {13, "xSC_BTN_COLOR", "#FFFFFFFF", "#FFFFFFFF"},
    {14, "xSC_BTN_BK", "#FFCCCCCC", "#FF444444"},
    {15, "xSC_BTN_HOVER_BK", "#FFD9EBF9", "#FF666666"},
    {16, "xSC_BTN_PRESSED_BK", "#FFDEECF9", "#FFB1B1B1"},
    {17, "xSC_BTN_CHECKED_BK", "#FFE5E5E5", "#FF404040"},
    {18, "xSC_BTN_BORDER", "#FFB3B0AD", "#FF666666"},
    {19, "xSC_BTN_BORDER_HOVER", "#FF0078D4", "#FF00FFFF"},
    {20, "xSC_BTN_HIGHLIGHT", "invalid", "invalid"},
    {21, "xSC_BTN_CONFIG_BK", "#FF0000FF", "#FF4D4D4D"},
    {22, "xSC_BORDER", "#7F9FA6AD", "#FF666666"},
    {23, "xSC_BORDER_HOVER", "#FF0000FF", "#FF00FFFF"},
    {24, "xSC_BORDER_FOCUS", "#FF0078D4", "#FF00FFFF"},
    {25, "xSC_BORDER_TOOLTIP", "#FFF0E6BC", "#FFF0E6BC"},
    {26, "xSC_BORDER_DISABLED", "#FF9FA6AD", "#FF606060"},
    {27, "xSC_BORDER_GrpBox", "#FFA6CAF0", "#FFA0A0A4"},
    {28, "xSC_HOVER", "#FF000000", "#FFFFFFFF"},
    {29, "xSC_HOVER_BK", "#FFC0DCF3", "#FF0000FF"},
    {30, "xSC_SELECTED", "#FF0000FF", "#FFFFFFFF"},
    {31, "xSC_SPLITTER", "#FF313438", "#FF313438"},
    {32, "xSC_SPLITTER_COLOR", "#FF313438", "#FF313438"},
    {33, "xSC_SPLITTER_PRESSED", "#FF00FFFF", "#FF00FFFF"},
    {34, "xSC_LISTVIEW_BK", "#FFFFFFFF", "#FF000000"},
    {35, "xSC_ITEM_COLOR", "invalid", "invalid"},
    {36, "xSC_ITEM_BK_HOVER", "#FFDEECF9", "#FF8E8E93"},
    {37, "xSC_MAIN_WINDOW_BK", "#FFFFFFFF", "#FF000000"},
    {38, "xSC_TAB_CONTENT_BK", "#FFECECEC", "#FF1C1C1E"},
    {39, "xSC_TAB_CONTENT_BK_2", "#FFE5E5EA", "#FF494949"},
    {40, "xSC_CONFIG_CONTENT_BK", "#FFFFFBF0", "#FF1C1C1E"},
    {41, "xSC_TABBAR_SELECTED_BK", "#FFDEECF9", "#FF8E8E93"},
    {42, "xSC_TABBAR_SELECTED", "#FF483D8B", "#FFA0A0A4"},
    {43, "xSC_TABBAR_BK", "#FFDEECF9", "#FF0A0A0A"},
    {44, "xSC_TABLE_BK", "#FFFFFFFF", "#FF1C1C1E"},
    {45, "xSC_TOOL_TIP_BK", "#FFFFFFFF", "#FFFCF8E2"},
    {46, "xSC_STATUS_BAR_BK", "#FFECECEC", "#FF000000"},
    {47, "xSC_STATUS_BAR_BK_CONNECTED", "#FFECECEC", "#FF00558F"},
    {48, "xSC_SCROLL_BAR_BK", "#FF3E3E42", "#FF3E3E42"},
    {49, "xSC_SCROLL_BAR_HANDLE", "#FFC0C0C0", "#FF686868"},
    {50, "xSC_SCROLL_BAR_HANDLE_HOVER", "#FF686868", "#FF9E9E9E"},
    {51, "xSC_MENU_ITEM_SELECTED", "#FFF0F0F0", "#FF808080"},
    {52, "xSC_PAGELIST_BK", "#FFF0F0F0", "#FF1C1C1E"},
    {53, "xSC_GRPBOX_BK", "#FFF2F2F7", "#FF505050"},
    {54, "xSC_GRPBOX_BORDER_HIGHLIGHT", "#FFA6CAF0", "#FF15056D"},
    {55, "xSC_LABEL_CLICKABLE", "#FF005A9E", "#FFFFFFFF"},
    {56, "xSC_LABEL_BlueText", "#FF005A9E", "#FFA6CAF0"},
    {57, "xSC_ICON_COLOR", "#FF000000", "#FFFFFFFF"},
    {58, "xSC_END", "invalid", "invalid"},
};

// Gives colours as text, so a failed comparison shows both values in readable form.
QString describe(const QColor& color)
{
    // The width of 8 with zero fill keeps the digits of a colour whose alpha is 0: 0x000A0B0C
    // becomes #000A0B0C. An invalid QColor has the rgba value of opaque black, so without its own
    // word an unset role could not be told from #FF000000.
    return color.isValid() ? QStringLiteral("#%1").arg(color.rgba(), 8, 16, QLatin1Char('0')).toUpper()
                           : QStringLiteral("invalid");
}

// Which builder operation a declarations row runs.
enum class Decl { BorderDefault, EditDisable, EditDefault, FontDefault, FontContent, Foreground, TheColor };

} // namespace

// Qt Test can carry a type in a data column only if the meta-type system knows it. The macro has
// to stand at global scope, which is why it comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(xqStyleSheet::xTheme)
Q_DECLARE_METATYPE(Decl)

class tst_xqStyleSheet : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void colourTable_data();
    void colourTable();
    void roleOutsideTable_data();
    void roleOutsideTable();
    void themePredicates_data();
    void themePredicates();
    void rule_data();
    void rule();
    void oneBuilderSeveralRules();
    void declarations_data();
    void declarations();
    void fontSizeFollowsSetting();
    void widgetFonts();
    void standInFontsResolve();
    void metricsAndLocale();
    void standardIcon();
};

// Qt Test calls this before each data row, not just once per slot, so no row sees the theme or
// size that the row before it had set.
void tst_xqStyleSheet::init()
{
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_None);
    xqStyleSheet::setTheFontSize(9);
}

// Resets after a row too: a failed QCOMPARE returns from the slot at once, and the settings it
// leaves would otherwise stay. The locale is not covered here, so metricsAndLocale() restores it
// itself.
void tst_xqStyleSheet::cleanup() { init(); }

// Crosses the three themes with the 59 roles, giving 177 rows with tags such as "dark-xSC_BORDER".
void tst_xqStyleSheet::colourTable_data()
{
    QTest::addColumn<xqStyleSheet::xTheme>("theme");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    const struct {
        xqStyleSheet::xTheme theme;
        const char* label;
    } themes[] = {{xqStyleSheet::xTheme_None, "none"},
                  {xqStyleSheet::xTheme_Light, "light"},
                  {xqStyleSheet::xTheme_Dark, "dark"}};
    for (const auto& t : themes) {
        for (const RoleRow& r : kRoles) {
            // Theme none has no column of its own: it must give the light colours.
            const char* expected = t.theme == xqStyleSheet::xTheme_Dark ? r.dark : r.light;
            QTest::addRow("%s-%s", t.label, r.name)
                << t.theme << r.value << QString::fromLatin1(r.name) << QString::fromLatin1(expected);
        }
    }
}

// Checks the enumerator's number first, then the colour by the ways of asking for it: with an
// explicit theme, with the current theme, and with theme 0.
void tst_xqStyleSheet::colourTable()
{
    QFETCH(xqStyleSheet::xTheme, theme);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, expected);

    const QMetaEnum roles = QMetaEnum::fromType<xqStyleSheet::xStyleColor>();
    // keyToValue() returns -1 for a name the enum does not have, so a renamed role fails here
    // before a colour is looked up.
    QCOMPARE(roles.keyToValue(name.toLatin1().constData()), role);

    // An explicit theme must not depend on the current one (0 means the current one).
    if (theme != xqStyleSheet::xTheme_None) {
        // The opposite theme is made current on purpose. If getColor(theme, role) looked at the
        // current theme, the light row of xSC_BORDER would get #FF666666 from the dark column
        // instead of #7F9FA6AD.
        const xqStyleSheet::xTheme other =
            theme == xqStyleSheet::xTheme_Dark ? xqStyleSheet::xTheme_Light : xqStyleSheet::xTheme_Dark;
        xqStyleSheet::setTheme(other);
        QCOMPARE(describe(xqStyleSheet::getColor(theme, role)), expected);
    }

    xqStyleSheet::setTheme(theme);
    QCOMPARE(describe(xqStyleSheet::getColor(role)), expected);
    QCOMPARE(describe(xqStyleSheet::getColor(0, role)), expected);
}

// The last role, xSC_END, is 58, so 59 is the nearest value above the table and -1 the nearest
// below it.
void tst_xqStyleSheet::roleOutsideTable_data()
{
    QTest::addColumn<int>("role");
    QTest::newRow("negative") << -1;
    QTest::newRow("just-past-end") << 59;
    QTest::newRow("far-out") << 100000;
}

void tst_xqStyleSheet::roleOutsideTable()
{
    QFETCH(int, role);
    // The numbers are the theme values none, light and dark. In the first round the explicit call
    // passes 0 and so asks for the current theme, which has just been set to none.
    for (int theme : {0, 1, 2}) {
        xqStyleSheet::setTheme(static_cast<xqStyleSheet::xTheme>(theme));
        QVERIFY(!xqStyleSheet::getColor(role).isValid());
        QVERIFY(!xqStyleSheet::getColor(theme, role).isValid());
    }
}

void tst_xqStyleSheet::themePredicates_data()
{
    QTest::addColumn<xqStyleSheet::xTheme>("theme");
    QTest::addColumn<bool>("light");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("customised");
    // Theme none counts as light in the predicates but leaves useCustomizeStyle() false; that flag
    // is what tells it from xTheme_Light.
    QTest::newRow("none-is-light-with-native-look") << xqStyleSheet::xTheme_None << true << false << false;
    QTest::newRow("light") << xqStyleSheet::xTheme_Light << true << false << true;
    QTest::newRow("dark") << xqStyleSheet::xTheme_Dark << false << true << true;
}

void tst_xqStyleSheet::themePredicates()
{
    QFETCH(xqStyleSheet::xTheme, theme);
    QFETCH(bool, light);
    QFETCH(bool, dark);
    QFETCH(bool, customised);
    xqStyleSheet::setTheme(theme);
    QCOMPARE(xqStyleSheet::getTheme(), theme);
    QCOMPARE(xqStyleSheet::isThemeLight(), light);
    QCOMPARE(xqStyleSheet::isThemeDark(), dark);
    QCOMPARE(xqStyleSheet::useCustomizeStyle(), customised);
}

// The expected form is tag, then "::" and the sub-control, then ":" and the pseudo-state, a space
// and the content in braces. An empty part drops its colons as well, while empty content still
// leaves "{}".
void tst_xqStyleSheet::rule_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("subControl");
    QTest::addColumn<QString>("pseudoStates");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("expected");
    QTest::newRow("tag-and-content-nothing-between")
        << "QMessageBox" << "" << "" << "border: none;" << "QMessageBox {border: none;}";
    QTest::newRow("sub-control-then-pseudo-state")
        << "QTabBar" << "tab" << "selected" << "color: #ff000000;"
        << "QTabBar::tab:selected {color: #ff000000;}";
    QTest::newRow("pseudo-state-only") << "QLabel" << "" << "disabled" << "" << "QLabel:disabled {}";
    QTest::newRow("sub-control-only") << "QComboBox" << "drop-down" << "" << "border: none;"
                                      << "QComboBox::drop-down {border: none;}";
    QTest::newRow("selector-with-attribute-and-ancestor")
        << "QFrame QLabel[xLabelType=\"12\"]" << "" << "" << "margin: 0px;"
        << "QFrame QLabel[xLabelType=\"12\"] {margin: 0px;}";
    // The tag decides whether there is a rule at all: without it the other three parts are
    // ignored.
    QTest::newRow("no-tag-gives-nothing") << "" << "tab" << "hover" << "color: red;" << "";
}

void tst_xqStyleSheet::rule()
{
    QFETCH(QString, tag);
    QFETCH(QString, subControl);
    QFETCH(QString, pseudoStates);
    QFETCH(QString, content);
    QFETCH(QString, expected);
    xqStyleSheet builder;
    builder.setTagName(tag);
    builder.setSubControl(subControl);
    builder.setPseudoStates(pseudoStates);
    builder.addContent(content);
    QCOMPARE(builder.genStyleSheet(), expected);
    QCOMPARE(builder.getContent(), content);
    // genStyleSheet() hands its text back to the caller and does not store it in the builder, so
    // getStyleSheet() stays empty.
    QCOMPARE(builder.getStyleSheet(), QString());
}

// Shows the way to reuse one builder: generate, append the text to a sheet of your own, clear,
// then fill in the next rule.
void tst_xqStyleSheet::oneBuilderSeveralRules()
{
    xqStyleSheet builder;
    builder.setTagName("QTabBar");
    builder.setSubControl("tab");
    builder.setPseudoStates("hover");
    builder.addContent("a: 1;");
    builder.addContent("b: 2;");
    QString sheet = builder.genStyleSheet();
    QCOMPARE(builder.genStyleSheet(), sheet); // building leaves the builder as it was
    // clear() has to drop the sub-control and pseudo-state along with the tag and content, or the
    // second rule would come out as "QLabel::tab:hover {c: 3;}".
    builder.clear();
    QCOMPARE(builder.genStyleSheet(), QString());
    builder.setTagName("QLabel");
    builder.addContent("c: 3;");
    sheet += builder.genStyleSheet();
    QCOMPARE(sheet, QString("QTabBar::tab:hover {a: 1;b: 2;}QLabel {c: 3;}"));
}

// The order of the declarations and the lower-case hex digits are part of the expected text.
// {MONO} is a placeholder that declarations() fills in, since the monospaced family differs
// between machines.
void tst_xqStyleSheet::declarations_data()
{
    QTest::addColumn<xqStyleSheet::xTheme>("theme");
    QTest::addColumn<Decl>("decl");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("expected");
    const auto light = xqStyleSheet::xTheme_Light;
    const auto dark = xqStyleSheet::xTheme_Dark;
    QTest::newRow("border-default-light-translucent")
        << light << Decl::BorderDefault << "" << "border: 1px solid #7f9fa6ad;";
    QTest::newRow("border-default-dark") << dark << Decl::BorderDefault << "" << "border: 1px solid #ff666666;";
    QTest::newRow("edit-disable-light")
        << light << Decl::EditDisable << "" << "color: #ff707070;background-color: transparent;";
    QTest::newRow("edit-disable-dark")
        << dark << Decl::EditDisable << "" << "color: #ffa0a0a0;background-color: transparent;";
    QTest::newRow("edit-default-light")
        << light << Decl::EditDefault << ""
        << "font-family: \"{MONO}\";font-size: 9pt;font-style: medium;font-weight: bold;"
           "border-width: 1px;border-style: solid;border-radius: 4px;margin: 0px;padding: 1px;"
           "color: #ff000000;background-color: #ffffffff;border-color: #7f9fa6ad;";
    // Dark differs from light in more than its colours: the property is "background" here and
    // "background-color" in the light row.
    QTest::newRow("edit-default-dark-uses-background")
        << dark << Decl::EditDefault << ""
        << "font-family: \"{MONO}\";font-size: 9pt;font-style: medium;font-weight: bold;"
           "border-width: 1px;border-style: solid;border-radius: 4px;margin: 0px;padding: 1px;"
           "color: #ffd0d0d0;background: #ff000000;border-color: #ff666666;";
    QTest::newRow("edit-default-none-as-light")
        << xqStyleSheet::xTheme_None << Decl::EditDefault << ""
        << "font-family: \"{MONO}\";font-size: 9pt;font-style: medium;font-weight: bold;"
           "border-width: 1px;border-style: solid;border-radius: 4px;margin: 0px;padding: 1px;"
           "color: #ff000000;background-color: #ffffffff;border-color: #7f9fa6ad;";
    QTest::newRow("font-default-empty-family-is-arial")
        << light << Decl::FontDefault << ""
        << "font-family: \"Arial\";font-size: 9pt;font-style: medium;font-weight: bold;";
    QTest::newRow("font-default-given-family")
        << light << Decl::FontDefault << "Tahoma"
        << "font-family: \"Tahoma\";font-size: 9pt;font-style: medium;font-weight: bold;";
    // Same values as setFont_Default() gives, but with the style before the size, so the two rows
    // cannot share one expected text.
    QTest::newRow("font-content")
        << dark << Decl::FontContent << ""
        << "font-family: \"Arial\";font-style: medium;font-size: 9pt;font-weight: bold;";
    // The empty argument makes an invalid QColor, whose rgba value is 0xff000000. The builder
    // still writes a declaration for it and does not leave it out.
    QTest::newRow("unset-colour-is-opaque-black") << light << Decl::Foreground << "" << "color: #ff000000;";
    // Eight digits after "#" are read as alpha first, so this colour has alpha 0 and red 0x0a. Its
    // leading zeros must survive in the output.
    QTest::newRow("colour-zero-filled") << light << Decl::Foreground << "#000a0b0c" << "color: #000a0b0c;";
    QTest::newRow("named-property") << dark << Decl::TheColor << "#ff123456"
                                    << "selection-background-color: #ff123456;";
}

void tst_xqStyleSheet::declarations()
{
    QFETCH(xqStyleSheet::xTheme, theme);
    QFETCH(Decl, decl);
    QFETCH(QString, argument);
    QFETCH(QString, expected);
    xqStyleSheet::setTheme(theme);
    xqStyleSheet builder;
    switch (decl) {
    case Decl::BorderDefault: builder.setBorder_Default(); break;
    case Decl::EditDisable: builder.setEdit_Disable(); break;
    case Decl::EditDefault: builder.setEdit_Default(); break;
    case Decl::FontDefault: builder.setFont_Default(argument); break;
    case Decl::FontContent: builder.setFont_Content(); break;
    case Decl::Foreground: builder.setForegroundColor(QColor(argument)); break;
    case Decl::TheColor: builder.setTheColor("selection-background-color", QColor(argument)); break;
    }
    // The editable fields' family is the monospaced one this machine resolved.
    expected.replace(QStringLiteral("{MONO}"), xqStyleSheet::monospacedFont());
    QCOMPARE(builder.getContent(), expected);
}

// The size is taken when a declaration is added, not when the rule is generated, so a builder
// filled before the change keeps the old size.
void tst_xqStyleSheet::fontSizeFollowsSetting()
{
    xqStyleSheet before;
    before.setFont_Default("");
    xqStyleSheet::setTheFontSize(12);
    QCOMPARE(xqStyleSheet::getFontSize(), 12);
    QVERIFY(before.getContent().contains("font-size: 9pt;")); // already built text keeps its size
    xqStyleSheet after;
    after.setFont_Content();
    after.setFont_Default("");
    after.setFontSize(7);
    // Three sizes were added: two at the set 12 pt and one at 7 pt. The count of 2 shows that
    // setFontSize() appends to the text and does not replace the sizes already in it.
    QCOMPARE(after.getContent().count("font-size: 12pt;"), 2);
    QVERIFY(after.getContent().endsWith("font-size: 7pt;"));
}

void tst_xqStyleSheet::widgetFonts()
{
    QWidget widget;
    QFont own("Courier", 30);
    own.setItalic(true);
    widget.setFont(own);
    xqStyleSheet::setTheFontSize(11);
    xqStyleSheet::setDefaultProperties(&widget);
    // QFont::family() returns the name that was asked for, not the face it resolved to, so this
    // holds on a machine without Arial too.
    QCOMPARE(widget.font().family(), QString("Arial"));
    QCOMPARE(widget.font().pointSize(), 11);
    QVERIFY(widget.font().italic()); // other attributes are kept

    xqStyleSheet::setThefontFamily(&widget, xqStyleSheet::monospacedFont());
    QCOMPARE(widget.font().family(), xqStyleSheet::monospacedFont());
    QCOMPARE(widget.font().pointSize(), 11);

    // A null widget must be tolerated; these two calls pass if they return.
    xqStyleSheet::setDefaultProperties(nullptr);
    xqStyleSheet::setThefontFamily(nullptr, "Arial");
}

// The families are named as on Windows; a Debian machine must map them to
// installed stand-ins of the right kind, or columns of hex dumps go ragged.
// Monospacing is measured by glyph advances: Qt reports some monospaced
// faces (Noto Sans Mono) as not fixed pitch.
void tst_xqStyleSheet::standInFontsResolve()
{
    const QString family = xqStyleSheet::monospacedFont();
    const QFontMetrics mono{QFont(family, 9)};
    const int advance = mono.horizontalAdvance(QLatin1Char('0'));
    // With an advance of 0 for each glyph the loop below would find them all equal and prove
    // nothing.
    QVERIFY(advance > 0);
    // Mixes narrow characters such as i, l and | with wide ones such as W and m, which differ most
    // in a proportional face.
    for (QChar c : QStringLiteral("iW.m1 :,Xl|"))
        QVERIFY2(mono.horizontalAdvance(c) == advance,
                 qPrintable(family + " is not monospaced at '" + c + "'"));
    // QFontInfo gives the family that was really matched. A name that comes back unchanged is an
    // installed family; a different one means that a substitute was used.
    QVERIFY2(family == QLatin1String("Consolas") || family == QFontInfo(QFont(family, 9)).family(),
             qPrintable(family + " is neither Consolas nor an installed family"));
    for (int index : {0, 1}) {
        const QFontInfo sans(QFont(xqStyleSheet::fontFamily(index), 9));
        QVERIFY2(!sans.fixedPitch(), qPrintable(xqStyleSheet::fontFamily(index) + " resolved to " + sans.family()));
    }
}

// Pins the fixed sizes that layouts are built on, and the answers for an index outside the known
// ones: Arial for a family, zero margins for a content margin.
void tst_xqStyleSheet::metricsAndLocale()
{
    QCOMPARE(xqStyleSheet::fontFamily(0), QString("Arial"));
    QCOMPARE(xqStyleSheet::fontFamily(1), QString("Tahoma"));
    QCOMPARE(xqStyleSheet::fontFamily(2), QString("Arial"));
    QCOMPARE(xqStyleSheet::fontFamily(-1), QString("Arial"));
    QCOMPARE(xqStyleSheet::getTheRadius(), 4);
    QCOMPARE(xqStyleSheet::getThePadding(), 1);
    QCOMPARE(xqStyleSheet::getLayoutSpacing(), 2);
    QCOMPARE(xqStyleSheet::getLayoutMargin(), 1);
    QCOMPARE(xqStyleSheet::minimumHight(), 24);
    QCOMPARE(xqStyleSheet::iconSize(), QSize(20, 20));
    QCOMPARE(xqStyleSheet::iconSize_Large(), QSize(28, 28));
    QCOMPARE(xqStyleSheet::contentMargins(1), QMargins(4, 4, 4, 4));
    QCOMPARE(xqStyleSheet::contentMargins(0), QMargins(0, 0, 0, 0));
    QCOMPARE(xqStyleSheet::contentMargins(2), QMargins(0, 0, 0, 0));
    QVERIFY(!xqStyleSheet::isDebugEnabled());

    QCOMPARE(xqStyleSheet::locale().language(), QLocale::English);
    xqStyleSheet::setLocale(QLocale::Chinese, QLocale::TraditionalChineseScript);
    QCOMPARE(xqStyleSheet::locale().language(), QLocale::Chinese);
    QCOMPARE(xqStyleSheet::locale().script(), QLocale::TraditionalChineseScript);
    // The locale is static and init() does not touch it, so the test ends by restoring the English
    // one it started with.
    xqStyleSheet::setLocale(QLocale::English, QLocale::AnyScript);
    QCOMPARE(xqStyleSheet::locale().language(), QLocale::English);
}

void tst_xqStyleSheet::standardIcon()
{
    QVERIFY(!xqStyleSheet::getIcon(QStyle::SP_DialogApplyButton).isNull());
    QVERIFY(!xqStyleSheet::getIcon(QStyle::SP_DialogCancelButton).isNull());
}

// Creates a QApplication before the slots run, which QWidget, fonts and the style's standard icons
// need.
QTEST_MAIN(tst_xqStyleSheet)
#include "tst_xqStyleSheet.moc"
