#include "core/xqMsgFanOut.h"

#include "core/xqMsgPort.h"

#include <QAbstractEventDispatcher>
#include <QMutexLocker>

#include <algorithm>

xqMsgFanOut::xqMsgFanOut() : m_Shared(std::make_shared<Shared>()) {}

xqMsgFanOut::~xqMsgFanOut() = default;

bool xqMsgFanOut::addMember(QObject* receiver, xqMsgPort* port)
{
    QThread* thread = receiver->thread();
    // The thread's event dispatcher lives on that thread as long as the thread
    // runs: drains posted to it run there and end with it. A thread that has
    // not started has none yet; such a receiver gets a group of its own.
    QObject* context = thread ? QAbstractEventDispatcher::instance(thread) : nullptr;
    auto alive = std::make_shared<std::atomic<bool>>(true);
    const Member member{receiver, port, alive, port->subscription()};

    QMutexLocker lock(&m_Shared->lock);
    if (m_Shared->served.value(receiver) > 0)
        return false;
    m_Shared->served.insert(receiver, 1);

    std::shared_ptr<Group> group;
    if (context) {
        for (const Slot& slot : m_Shared->threads)
            if (slot.thread == thread && slot.inbox->isAlive()) {
                group = slot.group;
                break;
            }
    }
    if (!group) {
        Slot slot;
        slot.thread = context ? thread : nullptr;
        slot.group = std::make_shared<Group>();
        std::weak_ptr<Group> weak = slot.group;
        slot.inbox = xqMsgInbox::create(context ? context : receiver, [weak](int msg, const QVariant& var) {
            if (auto g = weak.lock())
                deliver(*g, msg, var);
        });
        group = slot.group;
        m_Shared->threads.push_back(std::move(slot));
    }
    {
        QMutexLocker groupLock(&group->lock);
        group->members.push_back(member);
        group->changed = true;
    }
    xqMsgIds::subscriptionsChanged();

    // Runs at the start of the receiver's destruction, on the destroying
    // thread; the fan-out may be gone by then.
    std::weak_ptr<Shared> shared = m_Shared;
    std::weak_ptr<Group> weakGroup = group;
    QObject::connect(receiver, &QObject::destroyed, receiver, [shared, weakGroup, alive, receiver] {
        *alive = false;
        if (auto s = shared.lock()) {
            QMutexLocker sharedLock(&s->lock);
            s->served.remove(receiver);
        }
        if (auto g = weakGroup.lock()) {
            QMutexLocker groupLock(&g->lock);
            ++g->dead;
            g->changed = true;
        }
        xqMsgIds::subscriptionsChanged();
    }, Qt::DirectConnection);
    return true;
}

void xqMsgFanOut::broadcast(int msg, const QVariant& var)
{
    QMutexLocker lock(&m_Shared->lock);
    auto& threads = m_Shared->threads;
    // A group whose thread ended (its inbox's context went) serves no one.
    threads.erase(std::remove_if(threads.begin(), threads.end(), [](const Slot& s) { return !s.inbox->isAlive(); }),
                threads.end());
    for (const Slot& slot : threads)
        if (slot.group->wantedNow().has(msg))
            slot.inbox->post(msg, var);
}

xqMsgIds xqMsgFanOut::Group::wantedNow()
{
    return wanted.get([this] {
        xqMsgIds ids;
        QMutexLocker groupLock(&lock);
        for (const Member& m : members)
            if (*m.alive)
                ids |= m.subscription->wanted();
        return ids;
    });
}

xqMsgIds xqMsgFanOut::wantedIn(Shared& shared)
{
    xqMsgIds ids;
    QMutexLocker lock(&shared.lock);
    for (const Slot& slot : shared.threads)
        if (slot.inbox->isAlive())
            ids |= slot.group->wantedNow();
    return ids;
}

xqMsgIds xqMsgFanOut::wantedMsgs() const
{
    return wantedIn(*m_Shared);
}

std::function<xqMsgIds()> xqMsgFanOut::wantedMsgsFunction() const
{
    std::weak_ptr<Shared> weak = m_Shared;
    return [weak] {
        const auto shared = weak.lock();
        return shared ? wantedIn(*shared) : xqMsgIds();
    };
}

int xqMsgFanOut::size() const
{
    QMutexLocker lock(&m_Shared->lock);
    return m_Shared->served.size();
}

std::shared_ptr<const xqMsgFanOut::Members> xqMsgFanOut::membersToWalk(Group& group)
{
    QMutexLocker lock(&group.lock);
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
        if (!*m.alive || !m.subscription->wants(msg))
            continue;
        if (m.receiver->thread() == QThread::currentThread()) {
            m.port->slotMsgFromParent(msg, var);
        } else {
            // Moved after it was added: one queued call to where it lives now.
            xqMsgPort* port = m.port;
            QMetaObject::invokeMethod(m.receiver, [port, msg, var] { port->slotMsgFromParent(msg, var); },
                                      Qt::QueuedConnection);
        }
    }
}
