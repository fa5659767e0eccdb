/*
 * Computes the simulated UTC and runs the send countdown without any stored state: the caller
 * passes in the time, the typed fields and the counter. fieldsOf() splits the QDateTime that
 * either mode gives into field values again.
 */
#include "xGnssSimClock.h"

#include <algorithm>

int xGnssSimClock::defaultTimezone(const QDateTime& now)
{
    return -(now.offsetFromUtc() / 3600);
}

QDateTime xGnssSimClock::automaticUtc(const QDateTime& now, int timezone)
{
    const qint64 wholeHours = now.offsetFromUtc() / 3600;
    // At an offset of +5:30 the whole hours are 5, so the default timezone of -5 adds nothing and
    // real UTC comes out.
    return now.toUTC().addSecs((wholeHours + timezone) * 3600);
}

QDateTime xGnssSimClock::manualUtc(const Fields& typed)
{
    const int year = 2000 + typed.year;
    const int month = std::clamp(typed.month, 1, 12);
    // The month is clamped first: an invalid date has 0 days in its month, which would give the
    // day's clamp reversed bounds.
    const int lastDay = QDate(year, month, 1).daysInMonth();
    const QDate date(year, month, std::clamp(typed.day, 1, lastDay));
    // Counted from the date's midnight, so an hour 24 or a 60th minute or
    // second carries into the next unit as on a clock.
    const qint64 seconds = qint64(typed.hour) * 3600 + qint64(typed.minute) * 60 + typed.second;
    return QDateTime(date, QTime(0, 0), Qt::UTC).addSecs(seconds + 1);
}

xGnssSimClock::Fields xGnssSimClock::fieldsOf(const QDateTime& utc)
{
    const QDate d = utc.date();
    const QTime t = utc.time();
    return {d.year() % 100, d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

bool xGnssSimClock::countDown(int& countdown, int period)
{
    if (--countdown > 0)
        return false;
    countdown = period;
    return true;
}

QString xGnssSimClock::countdownText(int countdown)
{
    return QStringLiteral("%1").arg(countdown, 2);
}
