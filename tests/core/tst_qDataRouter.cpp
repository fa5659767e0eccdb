#include "core/qDataRouter.h"
#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "nmea/xNmea0183_ex.h"
#include "support/xReceiveRoad.h"

#include <QMetaEnum>
#include <QtTest>

namespace {
QByteArray sentence(const char* body)
{
    return QByteArray::fromStdString(xNmea0183_ex::appendChecksum(body, true));
}

QString idName(int msg)
{
    return QString::fromLatin1(QMetaEnum::fromType<xMsg::xMsgType>().valueToKey(msg));
}

// "Id payload", one per announcement, as the tables write them.
QStringList summaries(const QVector<QPair<int, QVariant>>& got)
{
    QStringList out;
    for (const auto& m : got) {
        const QVariant& v = m.second;
        QString payload;
        if (v.userType() == QMetaType::QStringList)
            payload = v.toStringList().join(QLatin1Char('|'));
        else if (v.isValid())
            payload = v.toString();
        out << (payload.isEmpty() ? idName(m.first) : idName(m.first) + QLatin1Char(' ') + payload);
    }
    return out;
}
} // namespace

class tst_qDataRouter : public QObject
{
    Q_OBJECT
private slots:
    void transmitRoadPassesTextUnchanged_data();
    void transmitRoadPassesTextUnchanged();
    void namesItselfAndItsThreadByCounter();
    void ignoresWhatIsNotItsOwn_data();
    void ignoresWhatIsNotItsOwn();
};

void tst_qDataRouter::transmitRoadPassesTextUnchanged_data()
{
    QTest::addColumn<int>("msg");
    QTest::addColumn<QVariant>("payload");
    QTest::newRow("sentence-with-checksum") << int(xMsg::Send_NMEA0183_Data) << QVariant(QStringLiteral("$AIAIQ,VER*3C\r\n"));
    QTest::newRow("without-console-echo") << int(xMsg::Send_NMEA0183_Data_WithoutPromptInConsole)
                                          << QVariant(QStringLiteral("$PZRN,Q,CFG,100,,,*2A\r\n"));
    QTest::newRow("at-command-not-checked") << int(xMsg::Send_NMEA0183_Data) << QVariant(QStringLiteral("AT+UMLA=1\r\n"));
    QTest::newRow("bad-checksum-not-mended") << int(xMsg::Send_NMEA0183_Data) << QVariant(QStringLiteral("$AIAIQ,VER*00\r\n"));
    QTest::newRow("empty-text") << int(xMsg::Send_NMEA0183_Data) << QVariant(QString());
    QTest::newRow("bytes-stay-bytes") << int(xMsg::Send_NMEA0183_Data) << QVariant(QByteArray("$AIAIQ,VER*3C\r\n"));
}

// Sent right after the router is built: nothing may be lost while its thread starts.
void tst_qDataRouter::transmitRoadPassesTextUnchanged()
{
    QFETCH(int, msg);
    QFETCH(QVariant, payload);
    xReceiveRoad road;
    const auto got = road.send(msg, payload);
    QVERIFY(road.ok());
    QCOMPARE(got.size(), 1);
    QCOMPARE(got[0].first, int(xMsg::Session_DataTransmit));
    QCOMPARE(got[0].second.userType(), payload.userType());
    QCOMPARE(got[0].second, payload);
}

void tst_qDataRouter::namesItselfAndItsThreadByCounter()
{
    qDataRouter first;
    qDataRouter second;
    const int n = first.objectName().section(QLatin1Char('_'), 1).toInt();
    QVERIFY(n >= 1);
    QCOMPARE(first.objectName(), QStringLiteral("qDataRouter_%1").arg(n));
    QCOMPARE(second.objectName(), QStringLiteral("qDataRouter_%1").arg(n + 1));
    QCOMPARE(first.thread()->objectName(), QStringLiteral("thread_qDataRouter_%1").arg(n));
    QVERIFY(first.thread() != QThread::currentThread());
    QVERIFY(first.thread() != second.thread());
}

void tst_qDataRouter::ignoresWhatIsNotItsOwn_data()
{
    QTest::addColumn<int>("msg");
    QTest::addColumn<QVariant>("payload");
    QTest::newRow("parsed-sentence-as-text") << int(xMsg::Update_Nmea0183Data) << QVariant(QStringLiteral("$GPGGA"));
    QTest::newRow("parsed-sentence-empty") << int(xMsg::Update_Nmea0183Data) << QVariant();
    QTest::newRow("delete-station-is-the-aton-page's") << int(xMsg::Delete_Station) << QVariant(123456789u);
    QTest::newRow("received-line-is-the-parser's") << int(xMsg::Session_DataReceive)
                                                   << QVariant(sentence("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,"));
}

void tst_qDataRouter::ignoresWhatIsNotItsOwn()
{
    QFETCH(int, msg);
    QFETCH(QVariant, payload);
    xReceiveRoad road;
    QCOMPARE(summaries(road.send(msg, payload)), QStringList{});
    // Unclassified sentences (VTG has no data type) are only logged.
    const auto got = road.feed({sentence("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K")});
    QVERIFY(road.ok());
    QCOMPARE(summaries(got), QStringList{});
}

QTEST_GUILESS_MAIN(tst_qDataRouter)
#include "tst_qDataRouter.moc"
