/*
 * Joins the message ids a port wants into one declaration for its subscription, and passes
 * messages along routes of receivers. The id sets are written under m_ServeLock, then declare()
 * hands over their whole union. add() and remove() replace a route's list under m_Lock instead of
 * editing it, so send(), has() and sendLastWords() walk a snapshot without the lock. Copied
 * entries share one reached flag, so a hop that fails during a walk counts in newer lists too.
 */
#include "core/xqMsgPort.h"

void xqMsgPort::setBaseMsgs(const xqMsgIds& every, const xqMsgIds& addressed)
{
    {
        std::lock_guard<std::mutex> lock(m_ServeLock);
        m_BaseMsgs = every;
        m_BaseAddressed = addressed;
    }
    // Outside the block above: declare() takes the same non-recursive mutex and would deadlock.
    declare();
}

void xqMsgPort::handlesMsgs(const xqMsgIds& ids)
{
    {
        std::lock_guard<std::mutex> lock(m_ServeLock);
        m_ByHand = ids;
    }
    m_Subscription->setByHand();
    declare();
}

void xqMsgPort::declare()
{
    xqMsgIds every, addressed;
    {
        std::lock_guard<std::mutex> lock(m_ServeLock);
        every = m_BaseMsgs | m_Served | m_ByHand;
        addressed = m_BaseAddressed | m_ServedAddressed;
    }
    m_Subscription->declare(every, addressed);
}

void xqMsgPort::listenerConnected(bool connected)
{
    if (xqMsgSubscription::Internal::active())
        return;
    if (connected)
        m_Subscription->listenerAdded();
    else
        m_Subscription->listenerRemoved();
}

std::shared_ptr<const xqMsgRoute::Entries> xqMsgRoute::entries() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Entries;
}

// False, with the list unchanged, when the receiver is already linked and reached. With A
// unreached and B live, adding C leaves B and C.
bool xqMsgRoute::add(QObject* receiver, Hop hop, std::shared_ptr<xqMsgRoute> beyond)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    auto next = std::make_shared<Entries>();
    next->reserve(m_Entries->size() + 1);
    for (const Entry& e : *m_Entries) {
        if (!*e.reached)
            continue; // a receiver that is gone (another may have taken its address)
        if (e.receiver == receiver)
            return false;
        next->push_back(e);
    }
    next->push_back({receiver, std::move(hop), std::move(beyond), std::make_shared<std::atomic<bool>>(true)});
    m_Entries = std::move(next);
    return true;
}

bool xqMsgRoute::has(QObject* receiver) const
{
    for (const Entry& e : *entries())
        if (e.receiver == receiver && *e.reached)
            return true;
    return false;
}

// True only if a removed entry was still reached; one whose hop had failed goes too, but yields
// false.
bool xqMsgRoute::remove(QObject* receiver)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    auto next = std::make_shared<Entries>();
    bool was = false;
    for (const Entry& e : *m_Entries) {
        if (e.receiver == receiver)
            was = was || *e.reached;
        else
            next->push_back(e);
    }
    m_Entries = std::move(next);
    return was;
}

void xqMsgRoute::send(int msg, const QVariant& var) const
{
    // A copy of the pointer: a receiver may link or unlink meanwhile.
    const std::shared_ptr<const Entries> all = entries();
    for (const Entry& e : *all)
        if (*e.reached && !e.hop(msg, var, false))
            *e.reached = false;
}

void xqMsgRoute::sendLastWords(int msg, const QVariant& var) const
{
    const std::shared_ptr<const Entries> all = entries();
    for (const Entry& e : *all) {
        // A parent that goes with this component relays nothing any more.
        if (e.beyond && e.beyond->isGoing()) {
            e.beyond->sendLastWords(msg, var);
            continue;
        }
        // A hop that has failed before is not called again; the message then goes to the route
        // beyond, if any.
        if (*e.reached && e.hop(msg, var, true))
            continue;
        *e.reached = false;
        if (e.beyond)
            e.beyond->sendLastWords(msg, var);
    }
}
