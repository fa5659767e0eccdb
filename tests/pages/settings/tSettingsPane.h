#pragma once
// The sentence lines a settings page's command pane shows (blank paragraphs,
// the closing CR LF one among them, left out).
#include "pages/settings/qwSettingsPage.h"

#include "widgets/views/xqPlainTextEdit.h"

#include <QStringList>

inline QStringList paneLines(const qwSettingsPage& page)
{
    QStringList out;
    for (const QString& line : page.commandPane()->toPlainText().split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            out << line;
    return out;
}
