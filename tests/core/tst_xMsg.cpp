/*
 * Pins the message ids to their numbers through Qt's meta-object data for the enum. One test walks
 * the entire enum for gaps, the other looks up chosen names in both directions, so a renamed,
 * inserted or moved id shows up as a failure.
 */
#include "core/xMsg.h"

#include <QMetaEnum>
#include <QtTest>

class tst_xMsg : public QObject
{
    Q_OBJECT
private slots:
    void idsAreContiguous();
    void namesByReflection_data();
    void namesByReflection();
};

// Senders and receivers agree on plain integers: 94 names, values 0 to 93, no gap.
void tst_xMsg::idsAreContiguous()
{
    const QMetaEnum ids = QMetaEnum::fromType<xMsg::xMsgType>();
    QCOMPARE(ids.keyCount(), 94);
    // Index i follows the declaration order, so this also rules out two names sharing a value.
    for (int i = 0; i < ids.keyCount(); ++i)
        QCOMPARE(ids.value(i), i);
    // The closing entry is itself one of the 94 keys; its value 93 equals the number of ids before
    // it.
    QCOMPARE(int(xMsg::xMsgCount), 93);
}

void tst_xMsg::namesByReflection_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("id");
    QTest::newRow("first") << QByteArray("Session_Close") << 0;
    // The spelling is part of what is checked: correcting it in the enum alone makes this row
    // fail.
    QTest::newRow("misspelled-diconnect") << QByteArray("Session_Diconnect") << 3;
    QTest::newRow("misspelled-diconnect-manually") << QByteArray("Session_Diconnect_Manually") << 4;
    QTest::newRow("parsed-sentence") << QByteArray("Update_Nmea0183Data") << 21;
    QTest::newRow("proprietary-reply") << QByteArray("Update_xPZRN") << 33;
    QTest::newRow("reboot") << QByteArray("Action_Reboot") << 52;
    QTest::newRow("misspelled-comamnds") << QByteArray("Send_DelayToSendComamnds") << 59;
    QTest::newRow("misspelled-appenlog") << QByteArray("LA_AppenLog") << 77;
    QTest::newRow("thread-add") << QByteArray("Thread_Add") << 79;
    QTest::newRow("last-id") << QByteArray("Update_WiFi_Tab") << 87;
    QTest::newRow("transmit-outcome") << QByteArray("Session_DataTransmit_Outcome") << 88;
    QTest::newRow("transmit-cancel") << QByteArray("Session_DataTransmit_Cancel") << 89;
    QTest::newRow("link-ended") << QByteArray("Session_LinkEnded") << 90;
    QTest::newRow("import-passed") << QByteArray("ImportSetting_Passed") << 91;
    QTest::newRow("cut-line") << QByteArray("Session_DataReceive_Cut") << 92;
    QTest::newRow("count") << QByteArray("xMsgCount") << 93;
}

void tst_xMsg::namesByReflection()
{
    QFETCH(QByteArray, name);
    QFETCH(int, id);
    const QMetaEnum ids = QMetaEnum::fromType<xMsg::xMsgType>();
    // An unknown name gives -1, which matches no row.
    QCOMPARE(ids.keyToValue(name.constData()), id);
    QCOMPARE(QByteArray(ids.valueToKey(id)), name);
}

QTEST_GUILESS_MAIN(tst_xMsg)
#include "tst_xMsg.moc"
