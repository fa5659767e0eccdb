#pragma once
// Helpers of the settings page tests: the pane's sentence lines and waiting
// until a read from the device has settled.

#include "pages/settings/qwSettingsPage.h"

#include "support/xDeviceCheck.h"
#include "support/xWholeRoad.h"
#include "widgets/views/xqPlainTextEdit.h"

#include <QStringList>
#include <QtTest>

#include <functional>

// The pane's lines without their checksums.
inline QStringList tPaneBodies(const qwSettingsPage& page)
{
    QStringList out;
    for (const QString& line : page.commandPane()->toPlainText().split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            out << line.section(QLatin1Char('*'), 0, 0);
    return out;
}

// A read from the device has settled: the agent's batches through and no read
// of its due (one follows every VER reply, a timer later), every line the
// device wrote across the receive road and handled by the pages, no refresh
// held back for a burst's end, and `busy` (what the page still sends) false.
// States alone: a loaded machine only takes longer.
inline bool tReadSettled(xWholeRoad& road, const std::function<bool()>& busy = {})
{
    xDeviceCheck check(road);
    check.setQuietMs(0);
    return check.settle([&] { return road.agent().isReadingSettings() || (busy && busy()); });
}
