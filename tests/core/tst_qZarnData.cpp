#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "support/xBusRegistrar.h"
#include "support/xMsgJournal.h"
#include "support/xMsgRecorder.h"

#include <QThread>
#include <QtTest>

namespace {
xNmea0183_Data parsedRmc()
{
    xNmea0183_Data data;
    data.m_Fields = {"$GPRMC", "123519", "A", "4807.038", "N"};
    data.m_FormatterText = "RMC";
    data.m_DataType = 3;
    data.m_TagBlockData.m_UnixTime = 1700000000;
    data.m_TagBlockData.m_Source = "r1";
    return data;
}
} // namespace

class tst_qZarnData : public QObject
{
    Q_OBJECT
private slots:
    void convertingConstructorFillsItsMember();
    void copiesAreIndependent();
    void variantRoundTrip_data();
    void variantRoundTrip();
    void crossesThreadsOnTheBus();
};

void tst_qZarnData::convertingConstructorFillsItsMember()
{
    const qZarnData empty;
    QVERIFY(empty.m_Nmea0183Data == xNmea0183_Data());
    const qZarnData record(parsedRmc());
    QVERIFY(record.m_Nmea0183Data == parsedRmc());
}

void tst_qZarnData::copiesAreIndependent()
{
    const qZarnData first(parsedRmc());
    qZarnData copy = first;
    copy.m_Nmea0183Data.m_Fields[1] = "000000";
    copy.m_Nmea0183Data.m_TagBlockData.m_Source = "other";
    QVERIFY(first.m_Nmea0183Data == parsedRmc());

    const QVariant var = QVariant::fromValue(first);
    qZarnData taken = var.value<qZarnData>();
    taken.m_Nmea0183Data.m_Fields.clear();
    QVERIFY(var.value<qZarnData>().m_Nmea0183Data == parsedRmc());
}

void tst_qZarnData::variantRoundTrip_data()
{
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<bool>("isRecord");
    QTest::newRow("record") << QVariant::fromValue(qZarnData(parsedRmc())) << true;
    QTest::newRow("text-is-not-a-record") << QVariant(QStringLiteral("RMC")) << false;
    QTest::newRow("bytes-are-not-a-record") << QVariant(QByteArray("$GPRMC")) << false;
    QTest::newRow("empty-is-not-a-record") << QVariant() << false;
}

// What a receiver checks before it takes the record out.
void tst_qZarnData::variantRoundTrip()
{
    QFETCH(QVariant, payload);
    QFETCH(bool, isRecord);
    QCOMPARE(payload.canConvert<qZarnData>(), isRecord);
    QCOMPARE(payload.userType() == qMetaTypeId<qZarnData>(), isRecord);
    if (isRecord) {
        QCOMPARE(QByteArray(payload.typeName()), QByteArray("qZarnData"));
        QVERIFY(payload.value<qZarnData>().m_Nmea0183Data == parsedRmc());
    }
}

void tst_qZarnData::crossesThreadsOnTheBus()
{
    xMsgJournal journal;
    xBusRegistrar bus(&journal);
    QThread thread;
    auto* router = new xMsgRecorder(QStringLiteral("Router"), &journal);
    router->moveToThread(&thread);
    thread.start();
    QVERIFY(bus.addMessageBox(router));

    bus.send(xMsg::Update_Nmea0183Data, QVariant::fromValue(qZarnData(parsedRmc())));
    QVERIFY(journal.waitForCount(QStringLiteral("Router"), 1));
    const xMsgEntry got = journal.entriesOf(QStringLiteral("Router")).front();
    QCOMPARE(got.thread, &thread);
    QCOMPARE(got.var.userType(), qMetaTypeId<qZarnData>());
    QVERIFY(got.var.value<qZarnData>().m_Nmea0183Data == parsedRmc());

    thread.quit();
    thread.wait();
    delete router;
}

QTEST_GUILESS_MAIN(tst_qZarnData)
#include "tst_qZarnData.moc"
