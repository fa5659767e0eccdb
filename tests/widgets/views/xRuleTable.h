#pragma once
// Golden rule texts of the style generators: one row per generator and
// theme, its expected text written out with the theme's colours; {MONO}
// stands for the monospaced family the style service resolved.
//
//   void rules_data() { xRuleTable::addColumns(); ... xRuleTable::addRow(...); }
//   void rules() { xRuleTable::compare(); }

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xGolden.h" // the Generator meta-type
#include "widgets/base/xqStyledWidget.h"

#include <QtTest>

namespace xRuleTable {

inline const char* themeName(int theme)
{
    return theme == xqStyleSheet::xTheme_Dark ? "dark" : "light";
}

inline constexpr int kThemes[] = {xqStyleSheet::xTheme_Light, xqStyleSheet::xTheme_Dark};

// A role's colour in a theme as the rules write it: "aarrggbb".
inline QString colour(int theme, int role)
{
    return xqStyleSheet::colorText(xqStyleSheet::getColor(theme, role));
}

inline void addColumns()
{
    QTest::addColumn<xqStyledWidget::Generator>("generator");
    QTest::addColumn<int>("theme");
    QTest::addColumn<QString>("expected");
}

// Row "<name>-<theme>".
inline void addRow(const char* name, xqStyledWidget::Generator generator, int theme, const QString& expected)
{
    QTest::addRow("%s-%s", name, themeName(theme)) << generator << theme << expected;
}

// The generator's text in the row's theme at 9 pt against the expected one.
inline void compare()
{
    QFETCH(xqStyledWidget::Generator, generator);
    QFETCH(int, theme);
    QFETCH(QString, expected);
    expected.replace(QStringLiteral("{MONO}"), xqStyleSheet::monospacedFont());
    QCOMPARE(xqStyledWidget::generate(generator, xqStyleSheet::xTheme(theme), 9), expected);
}

} // namespace xRuleTable
