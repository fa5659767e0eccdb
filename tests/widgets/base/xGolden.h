#pragma once
// Golden rule texts: a template with the theme's colours as {NAME}
// placeholders (eight hex digits, alpha first) and {FONT} for the default
// font declarations, which the style service's builder writes, and {MONO}
// for the monospaced family the style service resolved on this machine.

#include "core/ui/xqStyleSheet.h"
#include "widgets/base/xqStyledWidget.h"

#include <QHash>
#include <QString>
#include <QtTest>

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
    text.replace(QStringLiteral("{MONO}"), xqStyleSheet::monospacedFont());
    for (auto it = colors.cbegin(); it != colors.cend(); ++it)
        text.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value());
    return text;
}

// The generator's text in the light and the dark theme at `fontSize` points
// against the template filled with each theme's colours.
inline void compareInThemes(xqStyledWidget::Generator generator, int fontSize, const QString& golden,
                            const Colors& light, const Colors& dark)
{
    xqStyleSheet::setTheFontSize(fontSize);
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Light);
    QCOMPARE(generator(), fill(golden, light));
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_Dark);
    QCOMPARE(generator(), fill(golden, dark));
}

// The start-up look: no theme of the application's own, 9 points.
inline void restoreLook()
{
    xqStyleSheet::setTheme(xqStyleSheet::xTheme_None);
    xqStyleSheet::setTheFontSize(9);
}

} // namespace xGolden

Q_DECLARE_METATYPE(xqStyledWidget::Generator)
