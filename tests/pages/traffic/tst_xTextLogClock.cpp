// The text log's elapsed-time clock: its text, counting only with the
// switch on, and a session start that repeats every second until the device
// answers (it must not restart the running clock).

#include "pages/traffic/xTextLogClock.h"

#include "core/xMsg.h"

#include <QSignalSpy>
#include <QtTest>

class tst_xTextLogClock : public QObject
{
    Q_OBJECT
private slots:
    void text_data();
    void text();
    void countsOnlyWithTheSwitchOn();
    void repeatedSessionStartKeepsTheClockRunning();
};

void tst_xTextLogClock::text_data()
{
    QTest::addColumn<quint32>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0u << "0:00:00";
    QTest::newRow("1h-2m-5s") << 3725u << "1:02:05";
    QTest::newRow("255h-59m-59s") << quint32(255 * 3600 + 3599) << "255:59:59";
    QTest::newRow("256h-starts-again") << quint32(256 * 3600) << "0:00:00";
    QTest::newRow("257h-1s") << quint32(257 * 3600 + 1) << "1:00:01";
}

void tst_xTextLogClock::text()
{
    QFETCH(quint32, seconds);
    QFETCH(QString, text);
    QCOMPARE(xTextLogClock::text(seconds), text);
}

void tst_xTextLogClock::countsOnlyWithTheSwitchOn()
{
    xTextLogClock clock;
    QSignalSpy shown(&clock, &xTextLogClock::signal_TimeChanged);
    clock.tick();
    clock.setCounting(false);
    clock.tick();
    clock.setCounting(true);
    clock.tick();
    QCOMPARE(clock.seconds(), 2u);
    clock.reset();
    QCOMPARE(clock.text(), QStringLiteral("0:00:00"));
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown.last().at(0).toString(), QStringLiteral("0:00:00"));
}

void tst_xTextLogClock::repeatedSessionStartKeepsTheClockRunning()
{
    xTextLogClock clock(nullptr, 20);
    clock.handleMsg(xMsg::Session_Connected);
    QVERIFY(clock.isRunning());

    // Repeated faster than the clock ticks, it still counts.
    QTimer repeat;
    connect(&repeat, &QTimer::timeout, &clock, [&] { clock.handleMsg(xMsg::Session_Connected); });
    repeat.start(5);
    QTRY_VERIFY_WITH_TIMEOUT(clock.seconds() >= 3, 10000);
    repeat.stop();

    clock.handleMsg(xMsg::Session_Disconnected);
    QVERIFY(!clock.isRunning()); // its one timer, the only thing that counts, is stopped
}

QTEST_GUILESS_MAIN(tst_xTextLogClock)
#include "tst_xTextLogClock.moc"
