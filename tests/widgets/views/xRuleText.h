#pragma once
// Expected rule texts for the generators' golden tests, built through the
// style service's rule builder: a selector and its declarations, each either
// literal text or a colour the builder writes.

#include "core/ui/xqStyleSheet.h"

#include <QColor>
#include <QString>
#include <QStringList>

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

inline QString defaultFont()
{
    xqStyleSheet b;
    b.setFont_Default(QString());
    return b.getContent();
}

inline QString rule(const QString& selector, const QStringList& declarations)
{
    xqStyleSheet b;
    b.setTagName(selector);
    b.addContent(declarations.join(QString()));
    return b.genStyleSheet();
}

inline QString themeName(xqStyleSheet::xTheme theme)
{
    return theme == xqStyleSheet::xTheme_Dark ? QStringLiteral("dark") : QStringLiteral("light");
}
} // namespace xRuleText
