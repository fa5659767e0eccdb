#pragma once
// Golden rule texts: a template with the theme's colours as {NAME}
// placeholders (eight hex digits, alpha first) and {FONT} for the default
// font declarations, which the style service's builder writes.

#include "core/ui/xqStyleSheet.h"

#include <QHash>
#include <QString>

namespace xGolden {

using Colors = QHash<QString, QString>;

inline QString fontDefault()
{
    xqStyleSheet b;
    b.setFont_Default(QString());
    return b.getContent();
}

inline QString fill(QString text, const Colors& colors)
{
    text.replace(QStringLiteral("{FONT}"), fontDefault());
    for (auto it = colors.cbegin(); it != colors.cend(); ++it)
        text.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value());
    return text;
}

} // namespace xGolden
