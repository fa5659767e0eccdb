#include "pages/traffic/qAisObjectData.h"

#include "ais/xAisMsg.h"
#include "core/qZarnData.h"
#include "core/xMsg.h"
#include "nmea/xNmea0183_ex.h"

#include <QDebug>
#include <QStandardItem>

#include <algorithm>

namespace {
constexpr int HeaderBits = 38; // message id 6, repeat indicator 2, user id 30
} // namespace

uint32_t qAisObjectData::m_OwnShipMMSI = qAisObjectData::NoOwnShip;
qAisObjectData* qAisObjectData::m_OwnShipAisObject = nullptr;

size_t qAisObjectData::m_EntryLimit = xData_AisDataBase::MaxTargets;
uint64_t qAisObjectData::m_ForgetEnd = 0;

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
    connect(this, &xqObject::signalMsgToChild, this, &qAisObjectData::handleMsg);
    handlesMsgs({xMsg::Update_RxAisMsgLog, xMsg::Update_TxAisMsgLog});

    m_Thread = new QThread;
    moveToThread(m_Thread);
    connect(m_Thread, &QThread::started, this, &qAisObjectData::handle_ThreadStarted);
    m_Thread->start(QThread::InheritPriority);
}

qAisObjectData::qAisObjectData(std::shared_ptr<xData_AisObject> record) : xqObject(nullptr), m_Record(std::move(record))
{
    for (QStandardItem*& cell : m_Cells)
        cell = new QStandardItem;
    writeCells();
}

qAisObjectData::~qAisObjectData()
{
    if (m_Thread) {
        m_Thread->quit();
        m_Thread->wait();
        delete m_Thread;
    }
    if (!m_CellsTaken)
        for (QStandardItem* cell : m_Cells)
            delete cell;
}

void qAisObjectData::handle_ThreadStarted()
{
    qDebug().noquote() << objectName() << "started on" << QThread::currentThread();
}

void qAisObjectData::handleMsg(int msg, const QVariant& var)
{
    if (msg != xMsg::Update_RxAisMsgLog && msg != xMsg::Update_TxAisMsgLog)
        return;
    // Read in place: the record is the bus's own and stays alive, unchanged,
    // for this call. Any other payload holds no packet.
    if (var.userType() == qMetaTypeId<qZarnData>())
        handleTxAisMsgLog(static_cast<const qZarnData*>(var.constData())->m_AisMsgPacket);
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
        // A user id above the MMSI range has no record, hence no station.
        std::shared_ptr<xData_AisObject> record = xData_AisDataBase::getObject(mmsi);
        if (!record)
            return false;
        codec.setAisObject(record.get());
        codec.process(true);
        codec.setAisObject(nullptr);

        qAisObjectData* entry = entryFor(mmsi, record);

        if (packet.isTxMsg()) {
            m_OwnShipMMSI = mmsi;
            m_OwnShipAisObject = entry;
            // Own data the device did not transmit (no channel) is not a transmission.
            if (packet.channel() != xData_AisMsgPacket::defChannel)
                record->increaseTxCount();
        } else if (packet.isRxMsg()) {
            record->increaseRxCount();
        }
    }
    emitMsgToParent(xMsg::Update_AisObjectData, QVariant(uint(mmsi)));
    return true;
}

qAisObjectData* qAisObjectData::entryFor(uint32_t mmsi, const std::shared_ptr<xData_AisObject>& record)
{
    EntryMap& list = m_AisObjectList();
    std::list<uint32_t>& recent = m_RecentOrder();
    const auto it = list.find(mmsi);
    if (it != list.end()) {
        qAisObjectData* entry = it->second.get();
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
    auto entry = std::unique_ptr<qAisObjectData>(new qAisObjectData(record));
    recent.push_front(mmsi);
    entry->m_Recent = recent.begin();
    return list.emplace(mmsi, std::move(entry)).first->second.get();
}

void qAisObjectData::setEntryLimit(size_t limit)
{
    Lock lock;
    m_EntryLimit = limit < 1 ? 1 : limit;
}

void qAisObjectData::update()
{
    if (!m_Record)
        return;
    if (m_CellsTaken && !m_CellsTaker) {
        // The model that held the cells is gone, and the cells with it.
        for (QStandardItem*& cell : m_Cells)
            cell = new QStandardItem;
        m_CellsTaken = false;
    }
    writeCells();
}

void qAisObjectData::writeCells()
{
    m_Cells[MmsiCell]->setData(QStringLiteral("%1").arg(m_Record->m_MMSI, 9, 10, QLatin1Char('0')), Qt::DisplayRole);
    m_Cells[TxCountCell]->setData(QString::number(m_Record->m_TxCount), Qt::DisplayRole);
    m_Cells[RxCountCell]->setData(QString::number(m_Record->m_RxCount), Qt::DisplayRole);
}

QList<QStandardItem*> qAisObjectData::getTargetTableInfo(QObject* taker)
{
    if (!m_Record || !taker || isTableInfoTaken())
        return {};
    if (m_CellsTaken) // taken by a model that is gone
        update();
    m_CellsTaken = true;
    m_CellsTaker = taker;
    return {m_Cells[MmsiCell], m_Cells[TxCountCell], m_Cells[RxCountCell]};
}

bool qAisObjectData::adoptTableInfo(QObject* taker, const QList<QStandardItem*>& cells)
{
    if (!m_Record || !taker || (isTableInfoTaken() && m_CellsTaker != taker) || cells.size() != CellCount
        || cells.contains(nullptr))
        return false;
    if (!m_CellsTaken) // its own cells, no model's
        for (QStandardItem* cell : m_Cells)
            delete cell;
    for (int c = 0; c < CellCount; ++c)
        m_Cells[size_t(c)] = cells[c];
    m_CellsTaken = true;
    m_CellsTaker = taker;
    writeCells();
    return true;
}

bool qAisObjectData::isTableInfoTaken() const
{
    return m_CellsTaken && m_CellsTaker;
}

QStringList qAisObjectData::getTargetTableTexts() const
{
    QStringList texts;
    if (!m_Record || (m_CellsTaken && !m_CellsTaker))
        return texts;
    for (const QStandardItem* cell : m_Cells)
        texts << cell->text();
    return texts;
}

qAisObjectData* qAisObjectData::getAisData(uint32_t mmsi)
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

qAisObjectData* qAisObjectData::ownShipAisData()
{
    Lock lock;
    return m_OwnShipAisObject;
}

int qAisObjectData::entryCount()
{
    Lock lock;
    return int(m_AisObjectList().size());
}
