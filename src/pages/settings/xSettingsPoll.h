#pragma once
// The status poll of a settings page: a 1000 ms tick, a query on every fifth
// qualifying tick. The tick is a plain function over the page class's poll
// state, so its rules are checked without timers.
//
//   qualifies   the device of the page's product type is connected and the
//               page's own conditions hold (for some pages: the application
//               is idle)
//   blocked     a condition that also resets the count when the page says so
//               (the Wi-Fi bridge mode of the Class B pages)
//
// A skip-once flag, set by the page (a firmware reply), lets one qualifying
// tick pass without counting.

struct xSettingsPoll
{
    enum class Tick { Idle, Skipped, Counted, Query };

    struct Input
    {
        bool qualifies = false;
        bool blocked = false;
        bool resetWhenBlocked = false;
    };

    static constexpr int QueryEvery = 5; // ticks
    static constexpr int TickMs = 1000;

    int counter = 0;
    bool skipOnce = false;

    Tick tick(const Input& in);
};
