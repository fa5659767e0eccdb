/*
 * Checks the clock and counters kept with a log: the printed date and time, the one-second step
 * with its carries, setting the clock from seconds since 1970, and what survives a reset. A date
 * that is not set prints as 0000-00-00, and a time that is not set shows hour 24. Each table row
 * starts from a fresh record, so no row depends on another.
 */
#include "ais/xData_LogData.h"

#include <QtTest>

class tst_xData_LogData : public QObject
{
    Q_OBJECT
private slots:
    void newRecordPrintsNotSet();
    void addSecond_data();
    void addSecond();
    void setSecsSinceEpoch_data();
    void setSecsSinceEpoch();
    void resetKeepsReplayTables();
};

void tst_xData_LogData::newRecordPrintsNotSet()
{
    const xData_LogData d;
    QCOMPARE(QString::fromStdString(d.strUtcTime()), QString("24:00:00"));
    QCOMPARE(QString::fromStdString(d.strUtcDate()), QString("0000-00-00"));
    // -1 means never set; 0 is a value that setSecsSinceEpoch() does store.
    QCOMPARE(d.m_SecsSinceEpoch, int64_t(-1));
    QCOMPARE(d.m_LastLat, 54600000);
    QCOMPARE(d.m_LastLon, 108600000);
}

void tst_xData_LogData::addSecond_data()
{
    QTest::addColumn<QList<int>>("from"); // year, month, day, hour, minute, second
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::newRow("plain-second") << QList<int>{2024, 5, 6, 7, 8, 9} << "2024-05-06" << "07:08:10";
    QTest::newRow("minute-carry") << QList<int>{2024, 5, 6, 7, 8, 59} << "2024-05-06" << "07:09:00";
    // From 23:59:59 one second carries through minute and hour into the day, so the row shows
    // whether the month's length is known.
    QTest::newRow("end-of-30-day-month") << QList<int>{2024, 11, 30, 23, 59, 59} << "2024-12-01" << "00:00:00";
    QTest::newRow("31st-exists-in-january") << QList<int>{2024, 1, 30, 23, 59, 59} << "2024-01-31" << "00:00:00";
    QTest::newRow("end-of-january") << QList<int>{2024, 1, 31, 23, 59, 59} << "2024-02-01" << "00:00:00";
    QTest::newRow("december-31st-then-new-year") << QList<int>{2024, 12, 30, 23, 59, 59} << "2024-12-31"
                                                 << "00:00:00";
    QTest::newRow("new-year") << QList<int>{2024, 12, 31, 23, 59, 59} << "2025-01-01" << "00:00:00";
    QTest::newRow("leap-year-feb-29") << QList<int>{2024, 2, 28, 23, 59, 59} << "2024-02-29" << "00:00:00";
    QTest::newRow("leap-year-march") << QList<int>{2024, 2, 29, 23, 59, 59} << "2024-03-01" << "00:00:00";
    QTest::newRow("common-year-march") << QList<int>{2023, 2, 28, 23, 59, 59} << "2023-03-01" << "00:00:00";
    // 1900 also serves as the year of a date that is not set, so the date prints as zeros and only
    // the time shows the carry.
    QTest::newRow("1900-not-leap-date-not-set") << QList<int>{1900, 2, 28, 23, 59, 59} << "0000-00-00"
                                               << "00:00:00";
    // Divisible by 400, so a leap year although it is a century.
    QTest::newRow("2000-leap") << QList<int>{2000, 2, 28, 23, 59, 59} << "2000-02-29" << "00:00:00";
    // The not-set time counts as the end of the day: the step lands on 00:00:00 of the next day.
    QTest::newRow("not-set-time-starts-next-day") << QList<int>{2024, 3, 4, 24, 60, 60} << "2024-03-05"
                                                  << "00:00:00";
    // April has 30 days. A day already past the end must carry too, so a check for exactly the
    // last day would not be enough.
    QTest::newRow("day-past-month-end-carries") << QList<int>{2024, 4, 31, 23, 59, 59} << "2024-05-01"
                                                << "00:00:00";
}

void tst_xData_LogData::addSecond()
{
    QFETCH(QList<int>, from);
    QFETCH(QString, date);
    QFETCH(QString, time);
    xData_LogData d;
    d.setDate(short(from[0]), from[1], from[2]);
    d.setHMS(from[3], from[4], from[5]);
    d.addSecond();
    QCOMPARE(QString::fromStdString(d.strUtcDate()), date);
    QCOMPARE(QString::fromStdString(d.strUtcTime()), time);
}

void tst_xData_LogData::setSecsSinceEpoch_data()
{
    QTest::addColumn<qint64>("secs");
    // What m_SecsSinceEpoch holds after the call.
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    // Zero is stored but does not move the clock, so a stored number alone does not mean that the
    // date is set.
    QTest::newRow("zero-stored-clock-not-set") << qint64(0) << qint64(0) << "0000-00-00" << "24:00:00";
    QTest::newRow("negative-changes-nothing") << qint64(-5) << qint64(-1) << "0000-00-00" << "24:00:00";
    // The TAG-block time of tests/data/nmea/tagblock-grouped.nmea, "T:2014-12-10 00.00.01".
    QTest::newRow("tag-block-time") << qint64(1418169601) << qint64(1418169601) << "2014-12-10" << "00:00:01";
    // 19783 * 86400 - 1, the last second of the leap day.
    QTest::newRow("leap-day") << qint64(1709251199) << qint64(1709251199) << "2024-02-29" << "23:59:59";
    QTest::newRow("one-second") << qint64(1) << qint64(1) << "1970-01-01" << "00:00:01";
    // The number fits 64 bits but lies some 285 billion years ahead: it is kept, and the clock
    // stays not set.
    QTest::newRow("beyond-any-date-kept-clock-not-set") << qint64(9000000000000000000LL)
                                                        << qint64(9000000000000000000LL) << "0000-00-00"
                                                        << "24:00:00";
}

void tst_xData_LogData::setSecsSinceEpoch()
{
    QFETCH(qint64, secs);
    QFETCH(qint64, stored);
    QFETCH(QString, date);
    QFETCH(QString, time);
    xData_LogData d;
    d.setSecsSinceEpoch(secs);
    QCOMPARE(qint64(d.m_SecsSinceEpoch), stored);
    QCOMPARE(QString::fromStdString(d.strUtcDate()), date);
    QCOMPARE(QString::fromStdString(d.strUtcTime()), time);
}

void tst_xData_LogData::resetKeepsReplayTables()
{
    xData_LogData d;
    d.setSecsSinceEpoch(1418169601);
    d.setStartTime(2024, 1, 2, 3, 4, 5);
    d.setEndTime(2024, 1, 2, 3, 4, 6);
    d.m_LastLat = 1;
    d.m_OwnLat = 7;
    d.m_TxCountA = 3;
    d.m_MinuteChanged = 1;
    d.m_GpsFixed = 2;
    d.m_SerialNumber = "S1";
    d.m_RxCountByMmsi[366053209] = 4;
    d.reset();
    // Cleared by reset(): the clock, the start and end times, the last position, the count and the
    // minute flag.
    QCOMPARE(d.m_SecsSinceEpoch, int64_t(-1));
    QCOMPARE(QString::fromStdString(d.strUtcTime()), QString("24:00:00"));
    QCOMPARE(int(d.m_StartTime.m_Year), 1900);
    QCOMPARE(int(d.m_EndTime.m_Hour), 24);
    QCOMPARE(d.m_LastLat, 54600000);
    QCOMPARE(d.m_TxCountA, 0);
    QCOMPARE(d.m_MinuteChanged, 0);
    // Kept by reset(): a caller that must not inherit these has to clear them itself.
    QCOMPARE(d.m_OwnLat, 7);
    QCOMPARE(d.m_GpsFixed, 2);
    QCOMPARE(d.m_SerialNumber, std::string("S1"));
    // at() throws if the entry is gone, where operator[] would quietly insert a zero.
    QCOMPARE(d.m_RxCountByMmsi.at(366053209), 4);
}

QTEST_APPLESS_MAIN(tst_xData_LogData)
#include "tst_xData_LogData.moc"
