#pragma once
// Helpers of the settings page tests: the pane's sentence lines and waiting
// until a read from the device has settled.

#include "pages/settings/qwSettingsPage.h"

#include "support/xWholeRoad.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QStringList>
#include <QtTest>

// The pane's lines without their checksums.
inline QStringList tPaneBodies(const qwSettingsPage& page)
{
    QStringList out;
    for (const QString& line : page.commandPane()->toPlainText().split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            out << line.section(QLatin1Char('*'), 0, 0);
    return out;
}

// The last replies of a read may still be on their way to the page: true once
// the agent's batch is through and no `msg` has come for a while.
inline bool tWaitForQuiet(xWholeRoad& road, int msg)
{
    if (!QTest::qWaitFor([&] { return !road.agent().isCommandRunning(); }, 10000))
        return false;
    for (int n = -1; n != road.seen(msg).size();) {
        n = road.seen(msg).size();
        QTest::qWait(500);
    }
    return true;
}
