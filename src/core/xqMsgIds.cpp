/*
 * Implements the id sets and the subscription that tells fan-outs what a component takes. A
 * subscription's state changes under its own lock, and a change that affects the wanted sets then
 * moves the global epoch. The next wanted or addressedWanted call sees the new epoch and runs
 * compute, which merges the component's ids with its children's.
 */
#include "core/xqMsgIds.h"

#include "core/xMsg.h"
#include "core/xTxItem.h"

#include <QVariant>

static_assert(xMsg::xMsgCount <= xqMsgIds::kCapacity, "a bus id does not fit the id sets");

// Starts at 1 while a cache starts at 0, so the first get of each cache computes.
std::atomic<quint64> xqMsgIds::s_Epoch{1};

xqMsgIds::xqMsgIds(std::initializer_list<int> ids)
{
    // Ids outside 0 to 127 are dropped. Id 70 sets bit 6 of word 1: 70 >> 6 is 1 and 70 & 63 is 6.
    for (const int id : ids)
        if (id >= 0 && id < kCapacity)
            m_Bits[id >> 6] |= quint64(1) << (id & 63);
}

void xqMsgIds::subscriptionsChanged()
{
    s_Epoch.fetch_add(1, std::memory_order_acq_rel);
}

xqMsgIds xqMsgIds::addressed()
{
    return {xMsg::Session_DataTransmit_Outcome};
}

quintptr xqMsgIds::addressOf(int msg, const QVariant& var)
{
    // The payload type is checked before the cast below; the 0 returned for any other payload is
    // an address that serves refuses.
    if (msg != xMsg::Session_DataTransmit_Outcome || var.userType() != qMetaTypeId<xTxOutcome>())
        return 0;
    return xTxItem::senderObject(static_cast<const xTxOutcome*>(var.constData())->item.sender);
}

void xqMsgSubscription::declare(const xqMsgIds& ids, const xqMsgIds& addressed)
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Declared = true;
        m_Ids = ids;
        m_Addressed = addressed.without(ids);
    }
    xqMsgIds::subscriptionsChanged();
}

void xqMsgSubscription::setByHand()
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_ByHand = true;
    }
    xqMsgIds::subscriptionsChanged();
}

void xqMsgSubscription::setSelf(const void* self)
{
    // No epoch move is needed: m_Self is part of no cached set, and serves reads it directly.
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Self = quintptr(self);
}

void xqMsgSubscription::listenerAdded()
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        ++m_Listeners;
    }
    xqMsgIds::subscriptionsChanged();
}

void xqMsgSubscription::listenerRemoved()
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Listeners = qMax(0, m_Listeners - 1);
    }
    xqMsgIds::subscriptionsChanged();
}

void xqMsgSubscription::setChildren(std::function<Wants()> children, std::function<bool(quintptr)> serves)
{
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Children = std::move(children);
        m_ChildrenServe = std::move(serves);
    }
    xqMsgIds::subscriptionsChanged();
}

bool xqMsgSubscription::isDeclared() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Declared;
}

xqMsgSubscription::Wants xqMsgSubscription::compute() const
{
    std::function<Wants()> children;
    Wants wants;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // m_Ids starts as all ids, so an undeclared component takes everything even without a
        // listener.
        wants.all = m_Listeners > 0 && !m_ByHand ? xqMsgIds::all() : m_Ids;
        wants.addressed = m_Addressed;
        children = m_Children;
    }
    // The children's function is called with the lock released, and not at all when the component
    // already takes every id, since it could add nothing.
    if (children && !wants.all.isAll()) {
        const Wants theirs = children();
        wants.all |= theirs.all;
        wants.addressed |= theirs.addressed;
    }
    // An id taken in full by the component or a child leaves the addressed set, so the two sets
    // never overlap.
    wants.addressed = wants.addressed.without(wants.all);
    return wants;
}

xqMsgIds xqMsgSubscription::wanted() const
{
    return m_Wanted.get([this] { return compute().all; });
}

xqMsgIds xqMsgSubscription::addressedWanted() const
{
    return m_AddressedWanted.get([this] { return compute().addressed; });
}

bool xqMsgSubscription::serves(quintptr address) const
{
    if (address == 0)
        return false;
    std::function<bool(quintptr)> children;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_Self == address)
            return true;
        children = m_ChildrenServe;
    }
    return children && children(address);
}

bool xqMsgSubscription::wants(int msg, const QVariant& var) const
{
    if (wanted().has(msg))
        return true;
    return addressedWanted().has(msg) && serves(xqMsgIds::addressOf(msg, var));
}
