/*
 * Checks the time arithmetic of a simulated clock with fixed inputs. Three paths are covered: a
 * PC's local time plus a timezone in whole hours gives automatic UTC, six typed fields give the
 * UTC one second later, and a countdown decides which ticks send. The slots ending in _data fill
 * rows that the slot of the same name fetches and compares. The time under test is passed in, so
 * results do not depend on when the tests run, and the countdown value lives with the caller
 * between ticks.
 */
#include "tools/engineering/xGnssSimClock.h"

#include <QTimeZone>
#include <QtTest>

namespace {

// Reads the digits as a wall clock that runs offsetSeconds ahead of UTC: 12:00 with 8 * 3600 is
// the instant 04:00 UTC.
QDateTime at(const QString& iso, int offsetSeconds)
{
    QDateTime t = QDateTime::fromString(iso, Qt::ISODate);
    // Keeps the date and time digits and replaces only the offset.
    t.setOffsetFromUtc(offsetSeconds);
    return t;
}

QDateTime utc(const QString& iso)
{
    QDateTime t = QDateTime::fromString(iso, Qt::ISODate);
    // Relabels the digits as UTC. A conversion with toUTC() would shift them by the offset of the
    // PC running the test.
    t.setTimeSpec(Qt::UTC);
    return t;
}

} // namespace

class tst_xGnssSimClock : public QObject
{
    Q_OBJECT

private slots:
    void automaticUtc_data();
    void automaticUtc();
    void automaticAcrossDaylightSaving();
    void manualUtc_data();
    void manualUtc();
    void countDown_data();
    void countDown();
};

// The default timezone of a page makes the automatic clock real UTC on any PC.
void tst_xGnssSimClock::automaticUtc_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("useDefault");
    QTest::addColumn<int>("timezone");
    // Compared in every row, while the timezone column counts only where useDefault is false.
    QTest::addColumn<int>("defaultTimezone");
    QTest::addColumn<QDateTime>("expected");

    // A timezone is the hours added to local time, so its sign is opposite to the offset: 12:00 -
    // 8 h = 04:00.
    QTest::newRow("taipei-default") << at("2024-03-10T12:00:00", 8 * 3600) << true << 0 << -8
                                    << utc("2024-03-10T04:00:00");
    QTest::newRow("new-york-default-crosses-midnight")
        << at("2024-12-31T22:30:15", -5 * 3600) << true << 0 << 5 << utc("2025-01-01T03:30:15");
    // The offset +5:30 gives the whole-hour default -5, yet the result is true UTC, 12:00 - 5:30 =
    // 06:30, and not 07:00.
    QTest::newRow("india-half-hour-zone-default") << at("2024-03-10T12:00:00", 5 * 3600 + 1800) << true << 0 << -5
                                                  << utc("2024-03-10T06:30:00");
    QTest::newRow("utc-pc") << utc("2024-03-10T12:00:00") << true << 0 << 0 << utc("2024-03-10T12:00:00");
    QTest::newRow("taipei-timezone-0-gives-local") << at("2024-03-10T12:00:00", 8 * 3600) << false << 0 << -8
                                                   << utc("2024-03-10T12:00:00");
    // 12:00 - 9 h = 03:00, one hour behind real UTC because the default here is -8.
    QTest::newRow("taipei-timezone-minus-9") << at("2024-03-10T12:00:00", 8 * 3600) << false << -9 << -8
                                             << utc("2024-03-10T03:00:00");
}

void tst_xGnssSimClock::automaticUtc()
{
    QFETCH(QDateTime, now);
    QFETCH(bool, useDefault);
    QFETCH(int, timezone);
    QFETCH(int, defaultTimezone);
    QFETCH(QDateTime, expected);

    QCOMPARE(xGnssSimClock::defaultTimezone(now), defaultTimezone);
    const QDateTime got = xGnssSimClock::automaticUtc(now, useDefault ? defaultTimezone : timezone);
    // Equality of QDateTime compares instants, so a right instant in another time spec would pass
    // the next check alone.
    QCOMPARE(got.timeSpec(), Qt::UTC);
    QCOMPARE(got, expected);
}

// Local clocks jump at a daylight-saving change; the simulated one, worked on
// UTC values, moves by the hour the PC's offset moved and not by a lost or
// repeated local hour.
void tst_xGnssSimClock::automaticAcrossDaylightSaving()
{
    const QTimeZone berlin("Europe/Berlin");
    if (!berlin.isValid())
        QSKIP("no time zone data on this machine");
    const QDateTime before(QDate(2024, 3, 31), QTime(1, 59, 59), berlin);
    // addSecs counts real seconds: 00:59:59 UTC becomes 01:00:00 UTC, which Berlin shows as 03:00.
    const QDateTime after = before.addSecs(1); // 03:00:00 summer time
    QCOMPARE(after.time(), QTime(3, 0, 0));
    // Taken at offset +1 h, so it is -1 and is kept across the change.
    const int timezone = xGnssSimClock::defaultTimezone(before);
    QCOMPARE(xGnssSimClock::automaticUtc(before, timezone), utc("2024-03-31T00:59:59"));
    // Local time plus the (now one hour short) timezone: an hour ahead, never two.
    QCOMPARE(xGnssSimClock::automaticUtc(after, timezone), utc("2024-03-31T02:00:00"));
    // With the default read again at offset +2 h, 03:00 - 2 h = 01:00, one second after the value
    // before the change.
    QCOMPARE(xGnssSimClock::automaticUtc(after, xGnssSimClock::defaultTimezone(after)), utc("2024-03-31T01:00:00"));
}

void tst_xGnssSimClock::manualUtc_data()
{
    QTest::addColumn<QList<int>>("typed"); // year, month, day, hour, minute, second
    QTest::addColumn<QList<int>>("next");

    // Even values that need no correction come back one second later, which every expected list
    // includes.
    QTest::newRow("start-values") << QList<int>{0, 1, 1, 0, 0, 0} << QList<int>{0, 1, 1, 0, 0, 1};
    QTest::newRow("minute-rolls") << QList<int>{24, 6, 15, 10, 59, 59} << QList<int>{24, 6, 15, 11, 0, 0};
    // The year is handled as two digits, so the one after 99 reads back as 0.
    QTest::newRow("century-end-gives-year-0") << QList<int>{99, 12, 31, 23, 59, 59} << QList<int>{0, 1, 1, 0, 0, 0};
    // What the spin boxes allow past a unit's end carries into the next unit,
    // as on a clock: never back to midnight.
    QTest::newRow("hour-24-is-the-next-midnight") << QList<int>{24, 5, 20, 24, 0, 0}
                                                  << QList<int>{24, 5, 21, 0, 0, 1};
    QTest::newRow("minute-60-is-the-next-hour") << QList<int>{24, 5, 20, 12, 60, 0}
                                                << QList<int>{24, 5, 20, 13, 0, 1};
    QTest::newRow("second-60-is-the-next-minute") << QList<int>{24, 5, 20, 12, 30, 60}
                                                  << QList<int>{24, 5, 20, 12, 31, 1};
    // Hour 24 gives 1 January 00:00, minute 60 gives 01:00, second 60 gives 01:01:00, and the
    // added second gives 01:01:01.
    QTest::newRow("all-at-their-top-on-new-year-eve") << QList<int>{24, 12, 31, 24, 60, 60}
                                                      << QList<int>{25, 1, 1, 1, 1, 1};
    // A day past the month's end is clamped, not carried into March as hours, minutes and seconds
    // would be.
    QTest::newRow("31-february-clamped") << QList<int>{1, 2, 31, 12, 0, 0} << QList<int>{1, 2, 28, 12, 0, 1};
    // The clamp to 29 February comes before the added second, which then rolls into 1 March.
    QTest::newRow("31-february-leap-year") << QList<int>{4, 2, 31, 23, 59, 59} << QList<int>{4, 3, 1, 0, 0, 0};
    QTest::newRow("31-april-clamped") << QList<int>{24, 4, 31, 8, 0, 0} << QList<int>{24, 4, 30, 8, 0, 1};
}

void tst_xGnssSimClock::manualUtc()
{
    QFETCH(QList<int>, typed);
    QFETCH(QList<int>, next);

    const xGnssSimClock::Fields in{typed[0], typed[1], typed[2], typed[3], typed[4], typed[5]};
    const QDateTime t = xGnssSimClock::manualUtc(in);
    QVERIFY(t.isValid());
    QCOMPARE(t.timeSpec(), Qt::UTC);
    const xGnssSimClock::Fields f = xGnssSimClock::fieldsOf(t);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((QList<int>{f.year, f.month, f.day, f.hour, f.minute, f.second}), next);
}

// Acting ticks in a row, each with the period the page has at that tick: which
// ticks send, and what the label shows after each.
void tst_xGnssSimClock::countDown_data()
{
    QTest::addColumn<QList<int>>("periods");
    QTest::addColumn<QString>("sends");
    QTest::addColumn<QStringList>("labels");

    QTest::newRow("period-1-sends-every-tick") << QList<int>{1, 1, 1} << "111" << QStringList{" 1", " 1", " 1"};
    // From 0 the first tick sends and reloads 3; the next two show 2 and 1, and the tick after 1
    // sends again.
    QTest::newRow("fresh-page-sends-at-once") << QList<int>{3, 3, 3, 3} << "1001"
                                              << QStringList{" 3", " 2", " 1", " 3"};
    // The 5 seen at the second tick does not disturb the running count of 2; it is loaded at the
    // third, which sends.
    QTest::newRow("new-period-at-next-reload") << QList<int>{2, 5, 5, 5, 5, 5, 5} << "1010000"
                                               << QStringList{" 2", " 1", " 5", " 4", " 3", " 2", " 1"};
    QTest::newRow("two-digit-label") << QList<int>{99, 99} << "10" << QStringList{"99", "98"};
}

void tst_xGnssSimClock::countDown()
{
    QFETCH(QList<int>, periods);
    QFETCH(QString, sends);
    QFETCH(QStringList, labels);

    // Zero is the state of a fresh page; countDown updates this variable in place from tick to
    // tick.
    int countdown = 0;
    QString sent;
    QStringList shown;
    for (int period : periods) {
        // Must run before the label is taken, since the label shows the count left after the tick.
        sent += xGnssSimClock::countDown(countdown, period) ? '1' : '0';
        shown << xGnssSimClock::countdownText(countdown);
    }
    QCOMPARE(sent, sends);
    QCOMPARE(shown, labels);
}

QTEST_APPLESS_MAIN(tst_xGnssSimClock)
#include "tst_xGnssSimClock.moc"
