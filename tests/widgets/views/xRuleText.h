#pragma once
// Expected rule texts for the generators' golden tests, built through the
// style service's rule builder: a selector and its declarations, each either
// literal text or a colour the builder writes.

#include "core/ui/xqStyleSheet.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QtTest>

namespace xRuleText {
inline QString colour(const QString& property, const QColor& color)
{
    xqStyleSheet b;
    b.setTheColor(property, color);
    return b.getContent();
}

// The colour of a role in the current theme.
inline QString role(const QString& property, xqStyleSheet::xStyleColor role)
{
    return colour(property, xqStyleSheet::getColor(role));
}

inline QString rule(const QString& selector, const QStringList& declarations)
{
    xqStyleSheet b;
    b.setTagName(selector);
    b.addContent(declarations.join(QString()));
    return b.genStyleSheet();
}

// A column "theme" with a row for each of the application's themes.
inline void addThemeRows()
{
    QTest::addColumn<int>("theme");
    QTest::newRow("light") << int(xqStyleSheet::xTheme_Light);
    QTest::newRow("dark") << int(xqStyleSheet::xTheme_Dark);
}
} // namespace xRuleText
