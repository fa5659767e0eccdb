#include "support/xSweepSample.h"

#include "support/xDeviceStates.h"

bool xSweepSample::full()
{
    return qgetenv("ZARN_WINDOW_SWEEP") == "full";
}

bool xSweepSample::runs(int group, int option, int options)
{
    if (full() || options <= 1)
        return true;
    const int start = int(xDeviceStates::seed() % quint64(options));
    return option == (start + group) % options;
}

QString xSweepSample::skipped()
{
    return QStringLiteral("not in CI's sample of this sweep (seed %1): ZARN_WINDOW_SWEEP=full runs every row")
        .arg(xDeviceStates::seed());
}
