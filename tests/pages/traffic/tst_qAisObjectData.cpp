#include "pages/traffic/qAisObjectData.h"

#include "ais/xAisMsg.h"
#include "core/qDataRouter.h"
#include "core/qNmea0183Module.h"
#include "core/qSessionEngine.h"
#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "support/xBusRegistrar.h"
#include "support/xMsgJournal.h"
#include "support/xMsgRecorder.h"
#include "support/xSessionLink.h"
#include "support/xSimDevice.h"
#include "tstTrafficModel.h"

#include <QScopeGuard>
#include <QtTest>

#include <memory>
#include <type_traits>

Q_DECLARE_METATYPE(xSimDevice::Link)

namespace {
const QString Pages = QStringLiteral("Pages");
constexpr uint kMarker = 999999999; // a station whose announcement ends a batch

// The model's own clearing, the one behind every view's Clear: the subject
// here, so each case starts from it.
void clearModel()
{
    qAisObjectData::Lock lock;
    xData_AisDataBase::reset();
    qAisObjectData::clearAisData();
}

// "rx A 412000001": received on channel A; "tx - 413000001": own, no channel;
// instead of an MMSI "empty", "short" (36 bits, no whole header) or "bad" (a
// character outside the armoring alphabet).
xData_AisMsgPacket packetOf(const QString& text)
{
    const QStringList w = text.split(' ');
    const bool tx = w.value(0) == QLatin1String("tx");
    const char channel = w.value(1) == QLatin1String("-") ? 0 : w.value(1).at(0).toLatin1();
    xData_AisMsgPacket p = positionOf(w.value(2).toUInt()).packet(tx, channel);
    if (w.value(2) == QLatin1String("empty"))
        p.m_EncapData.clear();
    else if (w.value(2) == QLatin1String("short"))
        p.m_EncapData = "13aDp<", p.m_FillBits = 0;
    else if (w.value(2) == QLatin1String("bad"))
        p.m_EncapData = "13aDp<PP000IwSlN?Wm@0?wNX<1T", p.m_FillBits = 0;
    return p;
}

// "mmsi tx rx" of the entry's record; caller holds the lock.
QString cellsOf(const qAisObjectData::Entry* entry)
{
    if (!entry)
        return QStringLiteral("no entry");
    const xData_AisObject* o = entry->AisObjectData();
    return QStringLiteral("%1 %2 %3").arg(o->m_MMSI, 9, 10, QLatin1Char('0')).arg(o->m_TxCount).arg(o->m_RxCount);
}

// The stations of the announcements, each once, in the order first announced.
QList<uint> distinct(const QList<QVector<uint>>& announcements)
{
    QList<uint> out;
    for (const QVector<uint>& stations : announcements)
        for (const uint mmsi : stations)
            if (!out.contains(mmsi))
                out << mmsi;
    return out;
}

// Whether no announcement names a station twice.
bool eachOnce(const QList<QVector<uint>>& announcements)
{
    for (const QVector<uint>& stations : announcements)
        if (QSet<uint>(stations.begin(), stations.end()).size() != stations.size())
            return false;
    return true;
}

template <class T>
QList<T> repeated(int n, const T& value)
{
    QList<T> out;
    for (int i = 0; i < n; ++i)
        out << value;
    return out;
}

QString trimmed(const std::string& text)
{
    QString s = QString::fromStdString(text);
    while (s.endsWith('@') || s.endsWith(' '))
        s.chop(1);
    return s;
}
} // namespace

class tst_qAisObjectData : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void runsOnItsOwnThread();
    void packetsMakeEntriesCountsAndAnnouncements_data();
    void packetsMakeEntriesCountsAndAnnouncements();
    void clearKeepsTheOwnMmsi();
    void announcementsGatherTheStationsHeard();
    void shortMessageLeavesTheTarget_data();
    void shortMessageLeavesTheTarget();
    void stationsOfAPayload_data();
    void stationsOfAPayload();
    void entryFollowsTheDatabaseAfterItForgot();
    void leastRecentlyHeardEntryGoesAtTheLimit();
    void trafficSceneOverTheLink_data();
    void trafficSceneOverTheLink();

private:
    // Sends the packets on the bus as the router does, then a marker
    // station's, and returns the stations announced for them, each once, in
    // the order first announced.
    QList<uint> handle(const QVector<xData_AisMsgPacket>& packets);
    // The announcements since journal entry `first` up to the marker's (the
    // marker left out); `end` becomes the entry after it, -1 before it came.
    QList<QVector<uint>> announcedSince(int first, int* end) const;

    std::unique_ptr<xMsgJournal> m_Journal;
    std::unique_ptr<xBusRegistrar> m_Bus;
    std::unique_ptr<qAisObjectData> m_Model;
    std::unique_ptr<xMsgRecorder> m_Pages;
};

void tst_qAisObjectData::init()
{
    clearModel();
    m_Journal = std::make_unique<xMsgJournal>();
    m_Bus = std::make_unique<xBusRegistrar>(m_Journal.get());
    m_Model = std::make_unique<qAisObjectData>();
    m_Pages = std::make_unique<xMsgRecorder>(Pages, m_Journal.get());
    QVERIFY(m_Bus->addMessageBox(m_Model.get()));
    QVERIFY(m_Bus->addMessageBox(m_Pages.get()));
}

void tst_qAisObjectData::cleanup()
{
    m_Model.reset(); // its thread ends first
    m_Pages.reset();
    m_Bus.reset();
    m_Journal.reset();
    clearModel();
}

QList<QVector<uint>> tst_qAisObjectData::announcedSince(int first, int* end) const
{
    QList<QVector<uint>> out;
    *end = -1;
    const QVector<xMsgEntry> seen = m_Journal->entriesOf(Pages);
    for (int i = first; i < seen.size(); ++i) {
        if (seen[i].msg != xMsg::Update_AisObjectData)
            continue;
        QVector<uint> stations = qAisObjectData::stationsOf(seen[i].var);
        const bool last = stations.removeAll(kMarker) > 0;
        if (!stations.isEmpty())
            out << stations;
        if (last) {
            *end = i + 1;
            break;
        }
    }
    return out;
}

QList<uint> tst_qAisObjectData::handle(const QVector<xData_AisMsgPacket>& packets)
{
    const int first = m_Journal->entriesOf(Pages).size();
    for (const xData_AisMsgPacket& p : packets)
        m_Bus->send(p.isTxMsg() ? xMsg::Update_TxAisMsgLog : xMsg::Update_RxAisMsgLog, qZarnData::variant(p));
    m_Bus->send(xMsg::Update_RxAisMsgLog, qZarnData::variant(positionOf(kMarker).packet(false, 'A')));
    int end = -1;
    if (!QTest::qWaitFor([&] { announcedSince(first, &end); return end >= 0; }, 10000))
        return {0xDEAD};
    const QList<QVector<uint>> announcements = announcedSince(first, &end);
    if (!eachOnce(announcements))
        return {0xD0D0};
    return distinct(announcements);
}

// The master runs on a thread of its own; its entries are plain records,
// no bus components (a hundred thousand of them would otherwise carry a
// QObject each).
void tst_qAisObjectData::runsOnItsOwnThread()
{
    QVERIFY(m_Model->thread() != QThread::currentThread());
    QVERIFY(m_Model->thread()->isRunning());
    static_assert(!std::is_base_of<QObject, qAisObjectData::Entry>::value, "an entry is no QObject");
}

void tst_qAisObjectData::packetsMakeEntriesCountsAndAnnouncements_data()
{
    QTest::addColumn<QStringList>("packets");
    QTest::addColumn<QList<uint>>("announced");
    QTest::addColumn<QStringList>("entries"); // "mmsi tx rx", every entry
    QTest::addColumn<QString>("own");         // the own MMSI afterwards; empty: as before

    QTest::newRow("one-packet-one-entry-one-announcement")
        << QStringList{"rx A 412000001"} << QList<uint>{412000001} << QStringList{"412000001 0 1"} << QString();
    QTest::newRow("ten-packets-one-entry-announced-together")
        << QStringList(repeated(10, QStringLiteral("rx B 412000001"))) << QList<uint>{412000001}
        << QStringList{"412000001 0 10"} << QString();
    QTest::newRow("own-without-channel-is-the-own-ship-not-a-transmission")
        << QStringList{"tx - 413000001"} << QList<uint>{413000001} << QStringList{"413000001 0 0"} << QStringLiteral("413000001");
    QTest::newRow("own-on-channel-a-counts-one-transmission")
        << QStringList{"tx A 413000001"} << QList<uint>{413000001} << QStringList{"413000001 1 0"} << QStringLiteral("413000001");
    QTest::newRow("received-from-the-own-mmsi-counts-and-keeps-the-own-ship")
        << QStringList{"tx B 413000002", "rx A 413000002", "rx B 412000001"} << QList<uint>{413000002, 412000001}
        << QStringList{"413000002 1 1", "412000001 0 1"} << QStringLiteral("413000002");
    QTest::newRow("seven-digit-mmsi-zero-filled")
        << QStringList{"rx A 4120002"} << QList<uint>{4120002} << QStringList{"004120002 0 1"} << QString();
    // No station 0 from a payload that names none.
    QTest::newRow("empty-payload-nothing")
        << QStringList{"rx A empty", "tx A empty"} << QList<uint>{} << QStringList{} << QString();
    QTest::newRow("header-short-payload-nothing")
        << QStringList{"rx A short", "tx - short"} << QList<uint>{} << QStringList{} << QString();
    QTest::newRow("payload-outside-the-armoring-alphabet-nothing")
        << QStringList{"rx A bad"} << QList<uint>{} << QStringList{} << QString();
    QTest::newRow("user-id-above-the-mmsi-range-nothing")
        << QStringList{"rx A 1000000000", "tx A 1073741823"} << QList<uint>{} << QStringList{} << QString();
}

void tst_qAisObjectData::packetsMakeEntriesCountsAndAnnouncements()
{
    QFETCH(QStringList, packets);
    QFETCH(QList<uint>, announced);
    QFETCH(QStringList, entries);
    QFETCH(QString, own);

    const uint ownBefore = qAisObjectData::ownShipMMSI();
    QVector<xData_AisMsgPacket> sent;
    for (const QString& p : packets)
        sent << packetOf(p);
    QCOMPARE(handle(sent), announced);

    qAisObjectData::Lock lock;
    QCOMPARE(qAisObjectData::entryCount(), entries.size() + 1); // and the marker's
    for (const QString& e : entries)
        QCOMPARE(cellsOf(qAisObjectData::getAisData(e.section(' ', 0, 0).toUInt())), e);
    QCOMPARE(qAisObjectData::getAisData(0), nullptr);
    const uint ownAfter = own.isEmpty() ? ownBefore : own.toUInt();
    QCOMPARE(qAisObjectData::ownShipMMSI(), ownAfter);
    if (!own.isEmpty())
        QCOMPARE(qAisObjectData::ownShipAisData(), qAisObjectData::getAisData(ownAfter));
}

void tst_qAisObjectData::clearKeepsTheOwnMmsi()
{
    QCOMPARE(handle({packetOf("tx A 413000003"), packetOf("rx A 412000001")}), (QList<uint>{413000003, 412000001}));
    {
        qAisObjectData::Lock lock;
        QVERIFY(qAisObjectData::ownShipAisData());
        xData_AisDataBase::reset();
        qAisObjectData::clearAisData();
        QCOMPARE(qAisObjectData::entryCount(), 0);
        QCOMPARE(qAisObjectData::getAisData(413000003), nullptr);
        QCOMPARE(qAisObjectData::getAisData(412000001), nullptr);
        QCOMPARE(qAisObjectData::ownShipAisData(), nullptr);
        QCOMPARE(qAisObjectData::ownShipMMSI(), 413000003u);
        qAisObjectData::clearAisData(); // an empty model stays empty
        QCOMPARE(qAisObjectData::entryCount(), 0);
    }
    // Counting starts over; a received packet of the own MMSI does not make it the own ship again.
    QCOMPARE(handle({packetOf("rx B 413000003")}), QList<uint>{413000003});
    qAisObjectData::Lock lock;
    QCOMPARE(cellsOf(qAisObjectData::getAisData(413000003)), QStringLiteral("413000003 0 1"));
    QCOMPARE(qAisObjectData::ownShipAisData(), nullptr);
    QCOMPARE(qAisObjectData::ownShipMMSI(), 413000003u);
}

// A burst of packets of a few stations: a few announcements, each naming a
// station once, together every station in the order first heard.
void tst_qAisObjectData::announcementsGatherTheStationsHeard()
{
    const int first = m_Journal->entriesOf(Pages).size();
    constexpr int kPackets = 300;
    for (int i = 0; i < kPackets; ++i)
        m_Bus->send(xMsg::Update_RxAisMsgLog, qZarnData::variant(positionOf(412000001 + uint(i % 3)).packet(false, 'A')));
    m_Bus->send(xMsg::Update_RxAisMsgLog, qZarnData::variant(positionOf(kMarker).packet(false, 'A')));
    int end = -1;
    QVERIFY(QTest::qWaitFor([&] { announcedSince(first, &end); return end >= 0; }, 10000));
    const QList<QVector<uint>> announcements = announcedSince(first, &end);
    QVERIFY(eachOnce(announcements));
    QCOMPARE(distinct(announcements), (QList<uint>{412000001, 412000002, 412000003}));
    QVERIFY2(announcements.size() < kPackets / 10, qPrintable(QString::number(announcements.size())));
    qAisObjectData::Lock lock;
    QCOMPARE(qAisObjectData::getAisData(412000001)->AisObjectData()->m_RxCount, uint32_t(kPackets / 3));
}

void tst_qAisObjectData::shortMessageLeavesTheTarget_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<int>("fill");
    QTest::addColumn<int>("counted"); // refusals of a message too short for its id

    // The header of a position report of the station heard, nothing more.
    QTest::newRow("38-bit-position-report") << QStringLiteral("13`dU0@") << 4 << 1;
    // Twelve bits of a message 27: not even a header.
    QTest::newRow("12-bit-message-27") << QStringLiteral("K3") << 0 << 0;
}

void tst_qAisObjectData::shortMessageLeavesTheTarget()
{
    QFETCH(QString, payload);
    QFETCH(int, fill);
    QFETCH(int, counted);
    constexpr uint Station = 244000001;

    QCOMPARE(handle({positionOf(Station).packet(false, 'A')}), QList<uint>{Station});
    auto state = [] {
        qAisObjectData::Lock lock;
        const qAisObjectData::Entry* entry = qAisObjectData::getAisData(Station);
        if (!entry)
            return QStringLiteral("no entry");
        const xData_AisObject* o = entry->AisObjectData();
        return QStringLiteral("entries %1 lat %2 lon %3 sog %4 cog %5 heading %6 rx %7 packets %8")
            .arg(qAisObjectData::entryCount())
            .arg(o->m_Latitude)
            .arg(o->m_Longitude)
            .arg(o->m_Sog)
            .arg(o->m_Cog)
            .arg(o->m_Heading)
            .arg(o->m_RxCount)
            .arg(o->getAisMsgList().size());
    };
    const QString before = state();
    const uint64_t refusals = xAisMsg::refusedShort();

    xData_AisMsgPacket cut = positionOf(Station).packet(false, 'A');
    cut.m_EncapData = payload.toStdString();
    cut.m_FillBits = uint8_t(fill);
    QCOMPARE(handle({cut}), QList<uint>{});
    QCOMPARE(state(), before);
    QCOMPARE(xAisMsg::refusedShort() - refusals, uint64_t(counted));
    qAisObjectData::Lock lock;
    QCOMPARE(qAisObjectData::getAisData(0), nullptr);
}

void tst_qAisObjectData::stationsOfAPayload_data()
{
    QTest::addColumn<QVariant>("payload");
    QTest::addColumn<QVector<uint>>("stations");
    QTest::newRow("announced-set") << QVariant::fromValue(QVector<uint>{412000001, 4120002})
                                   << QVector<uint>{412000001, 4120002};
    QTest::newRow("one-mmsi") << QVariant(412000001u) << QVector<uint>{412000001};
    QTest::newRow("no-payload") << QVariant() << QVector<uint>{};
    QTest::newRow("not-a-number") << QVariant(QStringLiteral("VER")) << QVector<uint>{};
}

void tst_qAisObjectData::stationsOfAPayload()
{
    QFETCH(QVariant, payload);
    QFETCH(QVector<uint>, stations);
    QCOMPARE(qAisObjectData::stationsOf(payload), stations);
}

// The database alone forgot the station (a reset without clearing the model,
// or its bound): the entry shows the record the station is decoded into now.
void tst_qAisObjectData::entryFollowsTheDatabaseAfterItForgot()
{
    handle({packetOf("rx A 412000001"), packetOf("rx B 412000001")});
    {
        qAisObjectData::Lock lock;
        xData_AisDataBase::reset();
    }
    handle({packetOf("rx A 412000001")});
    qAisObjectData::Lock lock;
    qAisObjectData::Entry* entry = qAisObjectData::getAisData(412000001);
    QVERIFY(entry);
    QCOMPARE(entry->AisObjectData(), xData_AisDataBase::getObject(412000001).get());
    QCOMPARE(cellsOf(entry), QStringLiteral("412000001 0 1"));
}

// Like the database, the model keeps a bounded number of stations: the one
// heard longest ago goes first, the own ship's entry too.
void tst_qAisObjectData::leastRecentlyHeardEntryGoesAtTheLimit()
{
    qAisObjectData::setEntryLimit(3);
    const auto restore = qScopeGuard([] { qAisObjectData::setEntryLimit(xData_AisDataBase::MaxTargets); });
    // Heard order, most recent first, after each: a; b a; c b a; a c b; d a c (b goes); marker d a (c goes).
    handle({packetOf("rx A 412000001"), packetOf("tx A 413000001"), packetOf("rx A 412000003"),
            packetOf("rx B 412000001"), packetOf("rx B 412000004")});
    qAisObjectData::Lock lock;
    QCOMPARE(qAisObjectData::entryCount(), 3);
    QCOMPARE(cellsOf(qAisObjectData::getAisData(412000001)), QStringLiteral("412000001 0 2"));
    QCOMPARE(cellsOf(qAisObjectData::getAisData(412000004)), QStringLiteral("412000004 0 1"));
    QCOMPARE(qAisObjectData::getAisData(413000001), nullptr);
    QCOMPARE(qAisObjectData::getAisData(412000003), nullptr);
    QCOMPARE(qAisObjectData::ownShipAisData(), nullptr);
    QCOMPARE(qAisObjectData::ownShipMMSI(), 413000001u);
}

void tst_qAisObjectData::trafficSceneOverTheLink_data()
{
    QTest::addColumn<xSimDevice::Link>("link");
    QTest::newRow("pty") << xSimDevice::LinkPty;
    QTest::newRow("tcp") << xSimDevice::LinkTcp;
}

// The device's traffic through engine, parser stage and router: one entry per
// station with its name and class, the own station from its VDO, every
// station announced, fewer announcements than messages.
void tst_qAisObjectData::trafficSceneOverTheLink()
{
    QFETCH(xSimDevice::Link, link);
    constexpr int kTargets = 20;
    xSimDevice device(xSimDevice::K765);
    QVERIFY2(device.start(link), qPrintable(device.errorString()));
    // The threads end first, the engine closing its end of the link before the session goes.
    auto parser = std::make_unique<qNmea0183Module>();
    auto router = std::make_unique<qDataRouter>();
    auto engine = std::make_unique<qSessionEngine>();
    auto session = std::make_unique<xSessionLink>(engine.get());
    const auto closeRoad = qScopeGuard([&] {
        router.reset();
        parser.reset();
        engine.reset();
        session.reset();
    });
    for (QObject* c : std::initializer_list<QObject*>{engine.get(), session.get(), parser.get(), router.get()})
        QVERIFY(m_Bus->addMessageBox(c));
    device.attach(engine.get());
    session->open();
    QVERIFY(QTest::qWaitFor([&] { return device.isHostConnected(); }, 10000));

    const int first = m_Journal->entriesOf(Pages).size();
    device.startTraffic(kTargets, 500);
    const auto allNamed = [&] {
        qAisObjectData::Lock lock;
        for (int i = 0; i < kTargets; ++i) {
            qAisObjectData::Entry* e = qAisObjectData::getAisData(xSimDevice::trafficMmsi(i));
            const xData_AisObject* o = e ? e->AisObjectData() : nullptr;
            if (!o || trimmed(o->m_Category == xData_AisObject::AtoN ? o->m_AtoNName : o->m_ShipName)
                          != QString::fromLatin1(xSimDevice::trafficName(i)))
                return false;
        }
        qAisObjectData::Entry* own = qAisObjectData::ownShipAisData();
        return own && !own->AisObjectData()->m_ShipName.empty();
    };
    QVERIFY(QTest::qWaitFor(allNamed, 30000));
    device.stopTraffic();
    device.sendSentence(QByteArray("!AIVDM,1,1,,A,") + positionOf(kMarker).text().toLatin1() + ",0");
    int end = -1;
    QVERIFY(QTest::qWaitFor([&] { announcedSince(first, &end); return end >= 0; }, 10000));
    const QList<QVector<uint>> announcements = announcedSince(first, &end);
    QVERIFY(eachOnce(announcements));
    const QList<uint> announced = distinct(announcements);

    qAisObjectData::Lock lock;
    QCOMPARE(qAisObjectData::entryCount(), kTargets + 2); // the stations, the own ship, the marker
    QCOMPARE(qAisObjectData::ownShipMMSI(), xSimDevice::OwnMmsi);
    qint64 messages = 0;
    for (int i = 0; i < kTargets; ++i) {
        const uint mmsi = xSimDevice::trafficMmsi(i);
        const xData_AisObject* o = qAisObjectData::getAisData(mmsi)->AisObjectData();
        QCOMPARE(int(o->m_Category), xSimDevice::trafficCategory(i));
        QCOMPARE(trimmed(o->m_Category == xData_AisObject::AtoN ? o->m_AtoNName : o->m_ShipName),
                 QString::fromLatin1(xSimDevice::trafficName(i)));
        QCOMPARE(o->m_TxCount, 0u);
        QVERIFY(announced.contains(mmsi));
        messages += o->m_RxCount;
    }
    const xData_AisObject* own = qAisObjectData::ownShipAisData()->AisObjectData();
    QCOMPARE(trimmed(own->m_ShipName), QString::fromLatin1(xSimDevice::OwnName));
    QCOMPARE(own->m_RxCount, 0u);
    QVERIFY(announced.contains(xSimDevice::OwnMmsi));
    QCOMPARE(announced.size(), kTargets + 1);
    QVERIFY(announcements.size() < messages + qint64(own->m_TxCount));
}

QTEST_GUILESS_MAIN(tst_qAisObjectData)
#include "tst_qAisObjectData.moc"
