/*
 * Checks a record that is filled through one member at a time, then copied, wrapped in a QVariant
 * and sent between threads. The _data slots build rows, which the slot of the same name fetches
 * and checks. parsedRmc() serves as input and as expected value, so a comparison never depends on
 * an object the test has touched. The last test joins the pieces: a bus sends the wrapped record
 * to a recorder living on a worker thread, and the journal tells what arrived and where.
 */
#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "core/xqThread.h"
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
    void otherMembersStayAtTheirDefaults_data();
    void otherMembersStayAtTheirDefaults();
    void constructionTakesThreeMessageIndexesCopiesNone();
    void copiesAreIndependent();
    void copiedPacketIsIndependent();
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

void tst_qZarnData::otherMembersStayAtTheirDefaults_data()
{
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<QString>("filled");
    xPZRNPar par;
    // The numbers 108, 3 and 1083 come back as function id, sub id and value in the checks, so
    // change both places together.
    par.setData("CFG", 108, 3, 1083, "T108");
    xData_AisMsgPacket packet;
    packet.m_EncapData = "15M67FC000G?ufbE`FepT@3n00Sa";
    // This row wraps a finished record, the last one lets variant() build it from the same
    // sentence; both must pass the same checks.
    QTest::newRow("parsed-sentence") << QVariant::fromValue(qZarnData(parsedRmc())) << "sentence";
    QTest::newRow("parameter") << qZarnData::variant(par) << "parameter";
    QTest::newRow("debug-pair") << qZarnData::variant(xDebugPar(163, 1)) << "debug";
    QTest::newRow("packet") << qZarnData::variant(packet) << "packet";
    QTest::newRow("parsed-sentence-in-place") << qZarnData::variant(parsedRmc()) << "sentence";
}

// A receiver reads only the member its id names; the others must be the
// defaults, never left-overs.
void tst_qZarnData::otherMembersStayAtTheirDefaults()
{
    QFETCH(QVariant, payload);
    QFETCH(QString, filled);
    // Must come first: value() on another type returns a default-constructed record, and the
    // checks for defaults below would then pass on it.
    QCOMPARE(payload.userType(), qMetaTypeId<qZarnData>());
    const qZarnData r = payload.value<qZarnData>();
    // Expected in the parameter row too, where setData() was given no such letter.
    QCOMPARE(r.m_PZRNPar.ssf(), 'Q');
    QCOMPARE(r.m_PZRNPar.functionId(), filled == "parameter" ? 108 : xPZRNPar::Absent);
    QCOMPARE(r.m_PZRNPar.subId(), filled == "parameter" ? 3 : xPZRNPar::Absent);
    QCOMPARE(r.m_PZRNPar.value(), filled == "parameter" ? int64_t(1083) : xPZRNPar::NoValue);
    QVERIFY(r.m_DebugPar == (filled == "debug" ? xDebugPar(163, 1) : xDebugPar(0, 0)));
    // Reads inverted: only the packet row expects false, as its text is filled.
    QCOMPARE(r.m_AisMsgPacket.m_EncapData.empty(), filled != "packet");
    QCOMPARE(r.m_AisMsgPacket.getTime(), xData_AisMsgPacket::TimeNotAvailable);
    QVERIFY(r.m_Nmea0183Data == (filled == "sentence" ? parsedRmc() : xNmea0183_Data()));
    QCOMPARE(r.m_AtoNStationData.m_MMSI, 0u);
    QCOMPARE(r.m_AtoNMsgSchedule.m_MMSI, 0u);
}

// Message indexes number the packets of a run: a record builds three packets,
// a copy (into and out of the bus) keeps theirs.
void tst_qZarnData::constructionTakesThreeMessageIndexesCopiesNone()
{
    // The counter runs on through the whole process, so only differences from this start are
    // compared.
    const int32_t before = xData_AisMsgPacket::msgCount();
    const qZarnData record(parsedRmc());
    QCOMPARE(xData_AisMsgPacket::msgCount() - before, 3);
    const QVariant var = qZarnData::variant(parsedRmc());
    // Three for the first record plus three for this one; a further record built on the way into
    // the QVariant would show as 9.
    QCOMPARE(xData_AisMsgPacket::msgCount() - before, 6);
    const qZarnData copy = record;
    const qZarnData taken = var.value<qZarnData>();
    QCOMPARE(xData_AisMsgPacket::msgCount() - before, 6);
    QCOMPARE(copy.m_AisMsgPacket.m_MsgIndex, record.m_AisMsgPacket.m_MsgIndex);
    QCOMPARE(copy.m_MsgLog.m_OutMsg.m_MsgIndex, record.m_MsgLog.m_OutMsg.m_MsgIndex);
    // The variant's record was built on its own, so its packet has another index than the first
    // record's.
    QVERIFY(taken.m_AisMsgPacket.m_MsgIndex != record.m_AisMsgPacket.m_MsgIndex);
}

void tst_qZarnData::copiedPacketIsIndependent()
{
    xData_AisMsgPacket packet;
    packet.m_EncapData = "15M67FC000G?ufbE`FepT@3n00Sa";
    const qZarnData first(packet);
    qZarnData copy = first;
    copy.m_AisMsgPacket.m_EncapData = "other";
    QCOMPARE(first.m_AisMsgPacket.m_EncapData, packet.m_EncapData);
    // The record took over the packet's index as well, so it can still be traced to the packet it
    // was made from.
    QCOMPARE(first.m_AisMsgPacket.m_MsgIndex, packet.m_MsgIndex);
}

void tst_qZarnData::copiesAreIndependent()
{
    const qZarnData first(parsedRmc());
    qZarnData copy = first;
    copy.m_Nmea0183Data.m_Fields[1] = "000000";
    copy.m_Nmea0183Data.m_TagBlockData.m_Source = "other";
    QVERIFY(first.m_Nmea0183Data == parsedRmc());

    // The same for a QVariant: value() hands out a copy, so clearing its fields must not reach the
    // record kept inside.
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
    // Stricter than canConvert(), which also accepts types that have a registered converter; the
    // exact type id must agree with it in each row, the invalid QVariant included.
    QCOMPARE(payload.userType() == qMetaTypeId<qZarnData>(), isRecord);
    if (isRecord) {
        QCOMPARE(QByteArray(payload.typeName()), QByteArray("qZarnData"));
        QVERIFY(payload.value<qZarnData>().m_Nmea0183Data == parsedRmc());
    }
}

void tst_qZarnData::crossesThreadsOnTheBus()
{
    // Declared before the bus, and so destroyed after it, since the bus and the recorder both hold
    // its address.
    xMsgJournal journal;
    xBusRegistrar bus(&journal);
    xqWorkerThread thread;
    // Created without a parent, because moveToThread() refuses an object that has one.
    auto* router = new xMsgRecorder(QStringLiteral("Router"), &journal);
    router->moveToThread(&thread);
    thread.start();
    QVERIFY(bus.addMessageBox(router));

    bus.send(xMsg::Update_Nmea0183Data, QVariant::fromValue(qZarnData(parsedRmc())));
    // Delivery happens on the other thread, so the entry may not exist when send() returns; wait
    // before taking front().
    QVERIFY(journal.waitForCount(QStringLiteral("Router"), 1));
    const xMsgEntry got = journal.entriesOf(QStringLiteral("Router")).front();
    QCOMPARE(got.thread, &thread);
    QCOMPARE(got.var.userType(), qMetaTypeId<qZarnData>());
    QVERIFY(got.var.value<qZarnData>().m_Nmea0183Data == parsedRmc());

    // The thread has to end before the delete: an object living in a running thread must not be
    // deleted from another one.
    thread.quitAndWait();
    delete router;
}

QTEST_GUILESS_MAIN(tst_qZarnData)
#include "tst_qZarnData.moc"
