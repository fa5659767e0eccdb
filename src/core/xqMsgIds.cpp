#include "core/xqMsgIds.h"

#include "core/xMsg.h"

static_assert(xMsg::xMsgCount <= xqMsgIds::kCapacity, "a bus id does not fit the id sets");

std::atomic<quint64> xqMsgIds::s_Epoch{1};

xqMsgIds::xqMsgIds(std::initializer_list<int> ids)
{
    for (const int id : ids)
        if (id >= 0 && id < kCapacity)
            m_Bits[id >> 6] |= quint64(1) << (id & 63);
}

xqMsgIds xqMsgIds::perLine()
{
    return {xMsg::Session_DataReceive,
            xMsg::Session_DataReceive_RawData,
            xMsg::Session_DataReceive_TcpSocket,
            xMsg::Update_Nmea0183Data,
            xMsg::Update_Nmea0183_Formatter,
            xMsg::Update_Nmea0183_Formatter_TXT,
            xMsg::Update_GnssData,
            xMsg::Update_GnssFixMode,
            xMsg::Update_RxAisMsgLog,
            xMsg::Update_TxAisMsgLog,
            xMsg::Update_TagBlockData,
            xMsg::Update_SendData,
            xMsg::Update_xPZRN,
            xMsg::Update_xPZRN_Text,
            xMsg::Update_xDebugPar,
            xMsg::Update_SessionRawData};
}

void xqMsgIds::subscriptionsChanged()
{
    s_Epoch.fetch_add(1, std::memory_order_acq_rel);
}

void xqMsgSubscription::declare(const xqMsgIds& ids)
{
    {
        QMutexLocker lock(&m_Lock);
        m_Declared = true;
        m_Ids = ids;
    }
    xqMsgIds::subscriptionsChanged();
}

void xqMsgSubscription::setChildren(std::function<xqMsgIds()> children)
{
    {
        QMutexLocker lock(&m_Lock);
        m_Children = std::move(children);
    }
    xqMsgIds::subscriptionsChanged();
}

bool xqMsgSubscription::isDeclared() const
{
    QMutexLocker lock(&m_Lock);
    return m_Declared;
}

xqMsgIds xqMsgSubscription::wanted() const
{
    return m_Wanted.get([this] {
        std::function<xqMsgIds()> children;
        xqMsgIds ids;
        {
            QMutexLocker lock(&m_Lock);
            ids = m_Ids;
            children = m_Children;
        }
        if (children && !ids.isAll())
            ids |= children();
        return ids;
    });
}
