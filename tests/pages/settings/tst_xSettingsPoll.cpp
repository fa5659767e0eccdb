// The status poll's tick: a query on every fifth qualifying tick, the
// skip-once flag, the page's blocking condition with and without a reset.
#include "pages/settings/xSettingsPoll.h"

#include <QtTest>

using T = xSettingsPoll::Tick;
Q_DECLARE_METATYPE(xSettingsPoll::Tick)

class tst_xSettingsPoll : public QObject
{
    Q_OBJECT
private slots:
    void ticks_data();
    void ticks();
};

// Steps: q qualifying, n not qualifying, b blocked, r blocked with reset,
// s skip-once set before the tick, x the same before a tick that does not
// qualify, y the same before a qualifying tick that counts as blocked. Expected: the query ticks, 1-based.
void tst_xSettingsPoll::ticks_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QList<int>>("queries");
    QTest::newRow("every-fifth") << "qqqqqqqqqq" << QList<int>{5, 10};
    QTest::newRow("not-qualifying-neither-counts-nor-resets") << "qqnnqqnq" << QList<int>{8};
    QTest::newRow("skip-once-delays-one-tick") << "qqsqqqq" << QList<int>{6};
    QTest::newRow("skip-once-waits-for-a-qualifying-tick") << "qqxqqqqq" << QList<int>{7};
    QTest::newRow("blocked-keeps-the-count") << "qqqqbq" << QList<int>{6};
    QTest::newRow("blocked-with-reset-starts-again") << "qqqqrqqqqq" << QList<int>{10};
    QTest::newRow("skip-once-waits-past-a-blocked-tick") << "qqybqqqq" << QList<int>{8};
}

void tst_xSettingsPoll::ticks()
{
    QFETCH(QString, steps);
    QFETCH(QList<int>, queries);
    xSettingsPoll poll;
    QList<int> got;
    int tick = 0;
    for (const QChar c : steps) {
        ++tick;
        xSettingsPoll::Input in;
        in.qualifies = c != QLatin1Char('n') && c != QLatin1Char('x');
        in.blocked = c == QLatin1Char('b') || c == QLatin1Char('r') || c == QLatin1Char('y');
        in.resetWhenBlocked = c == QLatin1Char('r');
        if (c == QLatin1Char('s') || c == QLatin1Char('x') || c == QLatin1Char('y'))
            poll.skipOnce = true;
        const T result = poll.tick(in);
        if (c == QLatin1Char('s'))
            QCOMPARE(result, T::Skipped);
        if (result == T::Query)
            got << tick;
        QVERIFY(poll.counter >= 0 && poll.counter < xSettingsPoll::QueryEvery);
    }
    QCOMPARE(got, queries);
}

QTEST_APPLESS_MAIN(tst_xSettingsPoll)
#include "tst_xSettingsPoll.moc"
