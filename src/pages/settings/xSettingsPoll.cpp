/*
 * Turns ticks into query decisions, testing the skip flag after the block so that a blocked tick
 * does not use it up.
 */
#include "xSettingsPoll.h"

xSettingsPoll::Tick xSettingsPoll::tick(const Input& in)
{
    if (!in.qualifies)
        return Tick::Idle;
    if (in.blocked) {
        if (in.resetWhenBlocked)
            counter = 0;
        return Tick::Idle;
    }
    if (skipOnce) {
        skipOnce = false;
        return Tick::Skipped;
    }
    if (++counter < QueryEvery)
        return Tick::Counted;
    counter = 0;
    return Tick::Query;
}
