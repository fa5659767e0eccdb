#include "pages/traffic/qAisObjectData.h"

#include "ais/xAisMsg.h"
#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "core/xqThread.h"
#include "nmea/xNmea0183_ex.h"

#include <QDebug>

#include <algorithm>

namespace {
constexpr int HeaderBits = 38; // message id 6, repeat indicator 2, user id 30
} // namespace

uint32_t qAisObjectData::m_OwnShipMMSI = qAisObjectData::NoOwnShip;
qAisObjectData::Entry* qAisObjectData::m_OwnShipAisObject = nullptr;

size_t qAisObjectData::m_EntryLimit = xData_AisDataBase::MaxTargets;
uint64_t qAisObjectData::m_ForgetEnd = 0;
uint64_t qAisObjectData::m_Round = 1;

std::deque<uint32_t>& qAisObjectData::m_ForgetLog()
{
    static std::deque<uint32_t> log;
    return log;
}

qAisObjectData::EntryMap& qAisObjectData::m_AisObjectList()
{
    static EntryMap list;
    return list;
}

std::list<uint32_t>& qAisObjectData::m_RecentOrder()
{
    static std::list<uint32_t> recent;
    return recent;
}

qAisObjectData::qAisObjectData() : xqObject(nullptr), m_Codec(std::make_unique<xAisMsg>())
{
    setObjectName(QStringLiteral("qAisObjectData"));
    serve(this, msgTable());
    m_AnnounceTimer = new QTimer(this); // moves with the master
    m_AnnounceTimer->setSingleShot(true);
    m_AnnounceTimer->setInterval(AnnounceMs);
    connect(m_AnnounceTimer, &QTimer::timeout, this, &qAisObjectData::announce);

    m_Thread = new xqWorkerThread;
    moveToThread(m_Thread);
    connect(m_Thread, &QThread::started, this, &qAisObjectData::handle_ThreadStarted);
    m_Thread->start(QThread::InheritPriority);
}

qAisObjectData::~qAisObjectData()
{
    // A timer is stopped on its own thread; what was heard since the last
    // announcement goes unannounced, as a packet still on the bus would.
    xqThread::runAndWait(m_AnnounceTimer, [this] { m_AnnounceTimer->stop(); });
    m_Thread->quitAndWait();
    delete m_Thread;
}

void qAisObjectData::handle_ThreadStarted()
{
    qDebug().noquote() << objectName() << "started on" << QThread::currentThread();
}

const xqMsgTable<qAisObjectData>& qAisObjectData::msgTable()
{
    using M = qAisObjectData;
    // Read in place: the record is the bus's own and stays alive, unchanged,
    // for this call. Any other payload holds no packet.
    const auto packet = [](M& model, const QVariant& var) {
        if (var.userType() == qMetaTypeId<qZarnData>())
            model.handleTxAisMsgLog(static_cast<const qZarnData*>(var.constData())->m_AisMsgPacket);
    };
    static const xqMsgTable<M> table{
        {{xMsg::Update_RxAisMsgLog, xMsg::Update_TxAisMsgLog}, packet},
    };
    return table;
}

void qAisObjectData::handleMsg(int msg, const QVariant& var)
{
    msgTable().dispatch(*this, msg, var);
}

bool qAisObjectData::hasHeader(const xData_AisMsgPacket& packet)
{
    const std::string& payload = packet.m_EncapData;
    if (packet.m_FillBits > 5 || payload.size() > size_t(xAisMsg_MsgBase::MaxPayloadChars))
        return false;
    return int(payload.size()) * 6 - packet.m_FillBits >= HeaderBits && xNmea0183_ex::isValidString(payload);
}

bool qAisObjectData::handleTxAisMsgLog(const xData_AisMsgPacket& packet)
{
    // An empty or cut payload would read as MMSI 0: a station that never sent anything.
    if (!m_Codec || !hasHeader(packet))
        return false;
    uint32_t mmsi = 0;
    {
        Lock lock;
        xAisMsg& codec = *m_Codec;
        codec.setMsgPacketData(packet);
        mmsi = codec.userId();
        // A message too short for its id would set the missing fields to 0.
        if (codec.refuseShort())
            return false;
        // A user id above the MMSI range has no record, hence no station.
        std::shared_ptr<xData_AisObject> record = xData_AisDataBase::getObject(mmsi);
        if (!record)
            return false;
        codec.setAisObject(record.get());
        codec.process(true);
        codec.setAisObject(nullptr);

        Entry* entry = entryFor(mmsi, record);

        if (packet.isTxMsg()) {
            m_OwnShipMMSI = mmsi;
            m_OwnShipAisObject = entry;
            // Own data the device did not transmit (no channel) is not a transmission.
            if (packet.channel() != xData_AisMsgPacket::defChannel)
                record->increaseTxCount();
        } else if (packet.isRxMsg()) {
            record->increaseRxCount();
        }
        noteHeard(mmsi, entry);
    }
    return true;
}

void qAisObjectData::noteHeard(uint32_t mmsi, Entry* entry)
{
    if (entry->m_HeardRound == m_Round)
        return; // already in this announcement
    entry->m_HeardRound = m_Round;
    m_Heard.append(mmsi);
    if (m_AnnounceDue)
        return;
    // The first station of a round starts the timer on the model's thread
    // (at once there; a test's own thread hands it over).
    m_AnnounceDue = true;
    if (m_AnnounceTimer->thread() == QThread::currentThread())
        m_AnnounceTimer->start();
    else
        xqThread::runLater(m_AnnounceTimer, [timer = m_AnnounceTimer] { timer->start(); });
}

void qAisObjectData::announce()
{
    QVector<uint> heard;
    {
        Lock lock;
        heard.swap(m_Heard);
        ++m_Round;
        m_AnnounceDue = false;
    }
    if (!heard.isEmpty())
        emitMsgToParent(xMsg::Update_AisObjectData, QVariant::fromValue(heard));
}

QVector<uint> qAisObjectData::stationsOf(const QVariant& var)
{
    if (var.userType() == qMetaTypeId<QVector<uint>>())
        return var.value<QVector<uint>>();
    bool ok = false;
    const uint mmsi = var.toUInt(&ok);
    return ok ? QVector<uint>{mmsi} : QVector<uint>{};
}

qAisObjectData::Entry* qAisObjectData::entryFor(uint32_t mmsi, const std::shared_ptr<xData_AisObject>& record)
{
    EntryMap& list = m_AisObjectList();
    std::list<uint32_t>& recent = m_RecentOrder();
    const auto it = list.find(mmsi);
    if (it != list.end()) {
        Entry* entry = it->second.get();
        recent.splice(recent.begin(), recent, entry->m_Recent); // heard again: most recent
        // The database forgot the station meanwhile (reset alone, or its bound):
        // the entry shows the record the station is decoded into now.
        entry->m_Record = record;
        return entry;
    }
    // As many stations as the database keeps: the least recently heard goes.
    if (list.size() >= m_EntryLimit && !recent.empty()) {
        const auto oldest = list.find(recent.back());
        if (oldest != list.end() && m_OwnShipAisObject == oldest->second.get())
            m_OwnShipAisObject = nullptr;
        if (oldest != list.end())
            list.erase(oldest);
        std::deque<uint32_t>& forgotten = m_ForgetLog();
        forgotten.push_back(recent.back());
        ++m_ForgetEnd;
        if (forgotten.size() > ForgetJournal)
            forgotten.pop_front();
        recent.pop_back();
    }
    auto entry = std::unique_ptr<Entry>(new Entry(record));
    recent.push_front(mmsi);
    entry->m_Recent = recent.begin();
    return list.emplace(mmsi, std::move(entry)).first->second.get();
}

void qAisObjectData::setEntryLimit(size_t limit)
{
    Lock lock;
    m_EntryLimit = limit < 1 ? 1 : limit;
}

qAisObjectData::Entry* qAisObjectData::getAisData(uint32_t mmsi)
{
    Lock lock;
    const EntryMap& list = m_AisObjectList();
    const auto it = list.find(mmsi);
    return it == list.end() ? nullptr : it->second.get();
}

void qAisObjectData::clearAisData()
{
    Lock lock;
    m_AisObjectList().clear();
    m_RecentOrder().clear();
    m_OwnShipAisObject = nullptr;
}

qAisObjectData::Forgotten qAisObjectData::forgottenSince(uint64_t& cursor)
{
    Lock lock;
    Forgotten out;
    const std::deque<uint32_t>& log = m_ForgetLog();
    const uint64_t first = m_ForgetEnd - log.size(); // the journal's oldest
    if (cursor < first)
        out.lost = true;
    const uint64_t from = std::max(std::min(cursor, m_ForgetEnd), first);
    out.mmsis.assign(log.begin() + std::ptrdiff_t(from - first), log.end());
    cursor = m_ForgetEnd;
    return out;
}

uint64_t qAisObjectData::forgetCursor()
{
    Lock lock;
    return m_ForgetEnd;
}

uint32_t qAisObjectData::ownShipMMSI()
{
    Lock lock;
    return m_OwnShipMMSI;
}

qAisObjectData::Entry* qAisObjectData::ownShipAisData()
{
    Lock lock;
    return m_OwnShipAisObject;
}

int qAisObjectData::entryCount()
{
    Lock lock;
    return int(m_AisObjectList().size());
}
