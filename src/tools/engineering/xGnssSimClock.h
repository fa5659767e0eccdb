#pragma once
// The GNSS simulator's clock and send countdown, apart from the page so that a
// test can drive them with any time: the page passes in what its injected clock
// reads and keeps lastSecond and the countdown as its own members.

#include <QDateTime>
#include <QString>

class xGnssSimClock
{
public:
    // The date and time fields the page's spin boxes hold (year in two digits).
    struct Fields
    {
        int year = 0;
        int month = 1;
        int day = 1;
        int hour = 0;
        int minute = 0;
        int second = 0;
    };

    // "Timezone" for a new page: minus the PC's whole-hour offset from UTC at
    // `now`, so that automatic mode starts on real UTC.
    static int defaultTimezone(const QDateTime& now);
    // Automatic mode: the wall clock at `now` plus `timezone` hours. Worked on
    // UTC values only, so no local-time gap or repeat can shift it; the
    // sub-hour part of the PC's offset is dropped, so the default timezone
    // gives real UTC also in half-hour zones.
    static QDateTime automaticUtc(const QDateTime& now, int timezone);
    // Manual mode: the typed date and time plus one second. A day past the
    // month's end counts as its last day; an hour 24 or a 60th minute or
    // second carries into the next unit (12:30:60 is 12:31:00).
    static QDateTime manualUtc(const Fields& typed);
    // The spin box values for a simulated UTC.
    static Fields fieldsOf(const QDateTime& utc);

    // One acting tick of the send countdown: decreases it and, when it reaches
    // 0 or less, reloads it with the period and answers true (send the batch).
    static bool countDown(int& countdown, int period);
    // The countdown as the page's label shows it: right-aligned in two characters.
    static QString countdownText(int countdown);
    // Message 4 goes out at the simulated seconds 0, 10, ..., 50.
    static bool isMsg04Second(int utcSecond) { return utcSecond % 10 == 0; }
};
