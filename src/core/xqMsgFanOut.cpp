/*
 * Spreads a sender's messages over its receivers with one inbox and one Group per thread.
 * addMember files a receiver under its thread's slot, broadcast posts to the groups whose combined
 * wants match, and a group's inbox calls deliver, which walks a snapshot of the members and checks
 * each one's own wants. Shared's lock guards the slots, each Group's lock its member list. Adding
 * or destroying a receiver moves the xqMsgIds epoch, so the cached wants are recomputed.
 */
#include "core/xqMsgFanOut.h"

#include "core/xqMsgPort.h"

#include <algorithm>

namespace {
// The groups of the threads that still run, taken under the fan-out's lock.
template <class Shared>
auto liveGroups(Shared& shared)
{
    // The group pointers are copied so that callers query the groups after this lock is released;
    // those queries take the group locks and may go on into the children's functions.
    std::vector<decltype(shared.threads.front().group)> groups;
    std::lock_guard<std::mutex> lock(shared.lock);
    for (const auto& slot : shared.threads)
        if (slot.inbox->isAlive())
            groups.push_back(slot.group);
    return groups;
}
} // namespace

xqMsgFanOut::xqMsgFanOut() : m_Shared(std::make_shared<Shared>()) {}

xqMsgFanOut::~xqMsgFanOut()
{
    // Nothing of it stays attached to the receivers that outlive it.
    std::vector<std::shared_ptr<Group>> groups;
    {
        std::lock_guard<std::mutex> lock(m_Shared->lock);
        // Clearing the slots could free the groups, so their pointers are kept first; the
        // connections are cut below, with the shared lock released.
        for (const Slot& slot : m_Shared->threads)
            groups.push_back(slot.group);
        m_Shared->threads.clear();
    }
    for (const auto& group : groups) {
        std::lock_guard<std::mutex> groupLock(group->lock);
        for (const Member& m : group->members)
            QObject::disconnect(m.watch);
    }
}

bool xqMsgFanOut::addMember(QObject* receiver, xqMsgPort* port)
{
    QThread* thread = receiver->thread();
    auto alive = std::make_shared<std::atomic<bool>>(true);
    // Copies of a Member share alive and moved, so a flag cleared at destruction, or an inbox made
    // during a delivery, is seen through every snapshot that holds the receiver.
    Member member{receiver, port, alive, port->subscription(), std::make_shared<std::shared_ptr<xqMsgInbox>>(), {}};

    std::lock_guard<std::mutex> lock(m_Shared->lock);
    if (m_Shared->served.value(receiver) > 0)
        return false;
    m_Shared->served.insert(receiver, 1);

    std::shared_ptr<Group> group;
    for (const Slot& slot : m_Shared->threads)
        if (slot.thread == thread && slot.inbox->isAlive()) {
            group = slot.group;
            break;
        }
    if (!group) {
        Slot slot;
        slot.group = std::make_shared<Group>();
        // Weak, so the inbox's function does not keep the group alive, and a drain that comes
        // after the group is gone delivers nothing.
        std::weak_ptr<Group> weak = slot.group;
        const auto deliverTo = [weak](int msg, const QVariant& var) {
            if (auto g = weak.lock())
                deliver(*g, msg, var);
        };
        // Drains run on the thread for as long as it runs and end with it. A
        // thread that finished runs nothing: such a receiver gets a group of
        // its own, which never delivers.
        slot.inbox = xqMsgInbox::createOnThread(thread, deliverTo);
        slot.thread = slot.inbox ? thread : nullptr;
        if (!slot.inbox)
            slot.inbox = xqMsgInbox::create(receiver, deliverTo);
        group = slot.group;
        m_Shared->threads.push_back(std::move(slot));
    }
    // Runs at the start of the receiver's destruction, on the destroying
    // thread; the fan-out may be gone by then.
    std::weak_ptr<Shared> shared = m_Shared;
    std::weak_ptr<Group> weakGroup = group;
    // Clears alive first, so a walk already under way skips the receiver. Removing it from served
    // lets a later object at the same address be added. The two locks are taken one after the
    // other, never nested. The connection is stored before the member is copied into the group,
    // because the destructor needs it there.
    member.watch = QObject::connect(receiver, &QObject::destroyed, receiver, [shared, weakGroup, alive, receiver] {
        *alive = false;
        if (auto s = shared.lock()) {
            std::lock_guard<std::mutex> sharedLock(s->lock);
            s->served.remove(receiver);
        }
        if (auto g = weakGroup.lock()) {
            std::lock_guard<std::mutex> groupLock(g->lock);
            ++g->dead;
            g->changed = true;
        }
        xqMsgIds::subscriptionsChanged();
    }, Qt::DirectConnection);
    {
        std::lock_guard<std::mutex> groupLock(group->lock);
        group->members.push_back(member);
        group->changed = true;
    }
    // Must follow the push_back: a cache that recomputed between an earlier epoch move and the
    // insertion would keep a set without this receiver's ids.
    xqMsgIds::subscriptionsChanged();
    return true;
}

void xqMsgFanOut::broadcast(int msg, const QVariant& var)
{
    // An addressed message goes only where its addressee is, beside those
    // that take every such message.
    const bool addressed = xqMsgIds::addressed().has(msg);
    const quintptr address = addressed ? xqMsgIds::addressOf(msg, var) : 0;
    // Held until every post is made, so concurrent broadcasts reach all groups in the same order.
    std::lock_guard<std::mutex> lock(m_Shared->lock);
    auto& threads = m_Shared->threads;
    // A group whose thread ended (its inbox's context went) serves no one.
    threads.erase(std::remove_if(threads.begin(), threads.end(), [](const Slot& s) { return !s.inbox->isAlive(); }),
                threads.end());
    for (const Slot& slot : threads) {
        Group& group = *slot.group;
        // The cached sets are tested first; serves, which searches the members, runs only for an
        // addressed id that the group does not already take in full.
        if (group.wantedNow().has(msg)
            || (addressed && group.addressedNow().has(msg) && group.serves(address)))
            slot.inbox->post(msg, var);
    }
}

xqMsgIds xqMsgFanOut::Group::wantedNow()
{
    return wanted.get([this] {
        xqMsgIds ids;
        std::lock_guard<std::mutex> groupLock(lock);
        for (const Member& m : members)
            if (*m.alive)
                ids |= m.subscription->wanted();
        return ids;
    });
}

xqMsgIds xqMsgFanOut::Group::addressedNow()
{
    return addressedWanted.get([this] {
        xqMsgIds ids;
        std::lock_guard<std::mutex> groupLock(lock);
        for (const Member& m : members)
            if (*m.alive)
                ids |= m.subscription->addressedWanted();
        return ids;
    });
}

bool xqMsgFanOut::Group::serves(quintptr address)
{
    // The subscriptions are copied out so that their serves, which may call into the children's
    // functions, runs without the group's lock.
    std::vector<std::shared_ptr<const xqMsgSubscription>> live;
    {
        std::lock_guard<std::mutex> groupLock(lock);
        for (const Member& m : members)
            if (*m.alive)
                live.push_back(m.subscription);
    }
    for (const auto& subscription : live)
        if (subscription->serves(address))
            return true;
    return false;
}

xqMsgSubscription::Wants xqMsgFanOut::wantsIn(Shared& shared)
{
    xqMsgSubscription::Wants wants;
    for (const auto& group : liveGroups(shared)) {
        wants.all |= group->wantedNow();
        wants.addressed |= group->addressedNow();
    }
    return wants;
}

bool xqMsgFanOut::servedIn(Shared& shared, quintptr address)
{
    for (const auto& group : liveGroups(shared))
        if (group->serves(address))
            return true;
    return false;
}

xqMsgIds xqMsgFanOut::wantedMsgs() const
{
    return wantsIn(*m_Shared).all;
}

std::function<xqMsgSubscription::Wants()> xqMsgFanOut::wantsFunction() const
{
    std::weak_ptr<Shared> weak = m_Shared;
    return [weak] {
        const auto shared = weak.lock();
        return shared ? wantsIn(*shared) : xqMsgSubscription::Wants();
    };
}

std::function<bool(quintptr)> xqMsgFanOut::servesFunction() const
{
    std::weak_ptr<Shared> weak = m_Shared;
    return [weak](quintptr address) {
        const auto shared = weak.lock();
        return shared && servedIn(*shared, address);
    };
}

int xqMsgFanOut::size() const
{
    std::lock_guard<std::mutex> lock(m_Shared->lock);
    return m_Shared->served.size();
}

std::shared_ptr<const xqMsgFanOut::Members> xqMsgFanOut::membersToWalk(Group& group)
{
    std::lock_guard<std::mutex> lock(group.lock);
    // Changes only mark the list, and the next delivery copies it once: three receivers added
    // between two deliveries cost one copy, not three. A new vector is made each time, so a walk
    // still holding the old one is undisturbed, and a receiver added by a handler is first walked
    // at the next delivery.
    if (group.changed || !group.walked) {
        if (group.dead > 0) {
            group.members.erase(std::remove_if(group.members.begin(), group.members.end(),
                                               [](const Member& m) { return !*m.alive; }),
                                group.members.end());
            group.dead = 0;
        }
        group.walked = std::make_shared<const Members>(group.members);
        group.changed = false;
    }
    return group.walked;
}

void xqMsgFanOut::deliver(Group& group, int msg, const QVariant& var)
{
    // A copy of the pointer: a handler may add or destroy receivers meanwhile.
    const std::shared_ptr<const Members> members = membersToWalk(group);
    for (const Member& m : *members) {
        // Checked again for each member: an earlier handler in this loop may have destroyed this
        // one, and the group was posted to for the union of its wants. If one member wants id 3
        // and another only id 5, message 3 arrives here and the second is skipped.
        if (!*m.alive || !m.subscription->wants(msg, var))
            continue;
        if (m.receiver->thread() == QThread::currentThread()) {
            m.port->slotMsgFromParent(msg, var);
            continue;
        }
        // Moved after it was added: an inbox of its own takes the messages to
        // where it lives now, in order.
        std::shared_ptr<xqMsgInbox>& moved = *m.moved;
        // Made at the first message after the move and then reused, as the pointer is shared by
        // all copies of the member.
        if (!moved) {
            xqMsgPort* port = m.port;
            moved = xqMsgInbox::create(m.receiver, [port](int msg, const QVariant& var) {
                port->slotMsgFromParent(msg, var);
            });
        }
        moved->post(msg, var);
    }
}
