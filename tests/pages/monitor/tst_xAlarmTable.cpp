#include "pages/monitor/xAlarmTable.h"

#include "tstSentence.h"

#include "core/xMsg.h"
#include "nmea/xNmea0183_Formatters.h"
#include "support/xWholeRoad.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

void alr(const char* body)
{
    xData_NmeaCommon::updateByNmea0183(tstSentence::fieldsOf(body, xNmeaFmt::DT_Common));
}

} // namespace

class tst_xAlarmTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_Dir.isValid());
        QVERIFY(QDir::setCurrent(m_Dir.path())); // the agent's settings store writes here
    }
    void init()
    {
        while (xData_NmeaCommon::getALRNumber() != -1) {
        }
    }
    void iconOfACondition_data();
    void iconOfACondition();
    void oneQueuedAlarmPerCall();
    void alarmsFromTheSimulatedDevice();

private:
    QTemporaryDir m_Dir;
};

void tst_xAlarmTable::iconOfACondition_data()
{
    QTest::addColumn<char>("condition");
    QTest::addColumn<int>("icon");
    QTest::newRow("active") << 'A' << int(xAlarmTable::Icon_Active);
    QTest::newRow("clear") << 'V' << int(xAlarmTable::Icon_Clear);
    QTest::newRow("not-reported") << xAlarmTable::NotReported << int(xAlarmTable::Icon_NotReported);
    QTest::newRow("lower-case-a") << 'a' << int(xAlarmTable::Icon_NotReported);
    QTest::newRow("nul") << '\0' << int(xAlarmTable::Icon_NotReported);
}

void tst_xAlarmTable::iconOfACondition()
{
    QFETCH(char, condition);
    QFETCH(int, icon);
    QCOMPARE(int(xAlarmTable::iconOf(condition)), icon);
}

// Each call takes one id from the store's queue: supervised ids come with
// their record's condition, others and garbled conditions are dropped. The
// page takes one per announcement, right after its sentence was stored.
void tst_xAlarmTable::oneQueuedAlarmPerCall()
{
    const auto take = [] {
        const auto r = xAlarmTable::takeAlarm();
        return r ? QStringLiteral("%1%2").arg(r->m_AlarmId).arg(QLatin1Char(r->m_Condition)) : QStringLiteral("-");
    };
    QStringList taken;
    for (const char* s : {"$AIALR,123519.00,007,A,V,Direct synchronisation", "$AIALR,123520.00,005,A,V,Other alarm",
                          "$AIALR,123521.00,001,V,V,Tx status", "$AIALR,123522.00,002,X,V,Antenna VSWR",
                          "$AIALR,123523.00,-3,A,V,Negative", "$AIALR,123524.00,004,A,V,Rx Channel 2"}) {
        alr(s);
        taken << take();
    }
    QCOMPARE(taken, (QStringList{"7A", "-", "1V", "-", "-", "4A"}));

    // Two sentences before the page gets to them: two calls, one id each.
    alr("$AIALR,123525.00,003,A,V,Rx Channel 1");
    alr("$AIALR,123526.00,007,V,V,Direct synchronisation");
    QCOMPARE((QStringList{take(), take(), take()}), (QStringList{"3A", "7V", "-"}));
}

// ALR sentences through engine, parser stage and router: each announcement
// hands the page the alarm just stored, or nothing for an unsupervised id.
void tst_xAlarmTable::alarmsFromTheSimulatedDevice()
{
    xWholeRoad road;
    QVERIFY(road.connectDevice(xSimDevice::K765, xSimDevice::LinkTcp));
    QStringList taken;
    int announced = 0;
    const auto send = [&](int id, bool active) {
        road.device()->sendAlarm(id, active, "alarm");
        ++announced;
        if (!QTest::qWaitFor([&] { return road.texts(xMsg::Update_Nmea0183_Formatter).count("ALR") == announced; }))
            return QStringLiteral("not announced");
        const auto r = xAlarmTable::takeAlarm();
        return r ? QStringLiteral("%1%2").arg(r->m_AlarmId).arg(QLatin1Char(r->m_Condition)) : QStringLiteral("-");
    };
    taken << send(7, true) << send(5, true) << send(7, false) << send(3, true);
    QCOMPARE(taken, (QStringList{"7A", "-", "7V", "3A"}));
}

QTEST_GUILESS_MAIN(tst_xAlarmTable)
#include "tst_xAlarmTable.moc"
