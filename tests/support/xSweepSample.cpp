#include "support/xSweepSample.h"

#include "support/xDeviceStates.h"

#include "core/xqTsan.h"

bool xSweepSample::full()
{
    return qgetenv("ZARN_WINDOW_SWEEP") == "full";
}

namespace {
// Under ThreadSanitizer a sweep runs one group in four: it looks for races,
// which any window shows; the groups' layouts are the other builds' to check.
#ifdef ZARN_UNDER_TSAN
constexpr quint64 kTsanGroups = 4;
#else
constexpr quint64 kTsanGroups = 1;
#endif
} // namespace

bool xSweepSample::runs(int group, int option, int options)
{
    if (full())
        return true;
    if ((xDeviceStates::seed() + quint64(group)) % kTsanGroups != 0)
        return false;
    if (options <= 1)
        return true;
    const int start = int(xDeviceStates::seed() % quint64(options));
    return option == (start + group) % options;
}

QString xSweepSample::skipped()
{
    return QStringLiteral("not in %1's sample of this sweep (seed %2): ZARN_WINDOW_SWEEP=full runs every row")
        .arg(kTsanGroups > 1 ? QStringLiteral("ThreadSanitizer") : QStringLiteral("CI"))
        .arg(xDeviceStates::seed());
}
