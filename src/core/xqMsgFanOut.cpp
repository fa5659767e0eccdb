#include "core/xqMsgFanOut.h"

#include "core/xqMsgPort.h"

#include <QAbstractEventDispatcher>
#include <QMutexLocker>

bool xqMsgFanOut::addMember(QObject* receiver, xqMsgPort* port)
{
    QThread* thread = receiver->thread();
    // The thread's event dispatcher lives on that thread as long as the thread
    // runs: drains posted to it run there and end with it. A thread that has
    // not started has none yet; such a receiver gets a group of its own.
    QObject* context = thread ? QAbstractEventDispatcher::instance(thread) : nullptr;
    QMutexLocker lock(&m_Lock);
    for (const Group& group : m_Groups)
        for (const Member& m : **group.members)
            if (m.receiver == receiver && *m.alive)
                return false;

    auto alive = std::make_shared<std::atomic<bool>>(true);
    QObject::connect(receiver, &QObject::destroyed, receiver, [alive] { *alive = false; }, Qt::DirectConnection);
    const Member member{receiver, port, alive};
    if (context) {
        for (Group& group : m_Groups) {
            if (group.thread == thread && group.inbox->isAlive()) {
                auto grown = std::make_shared<Members>(**group.members);
                grown->push_back(member);
                std::atomic_store(group.members.get(), std::shared_ptr<const Members>(std::move(grown)));
                return true;
            }
        }
    }
    Group group;
    group.thread = context ? thread : nullptr;
    group.members = std::make_shared<std::shared_ptr<const Members>>(std::make_shared<const Members>(Members{member}));
    auto members = group.members;
    group.inbox = xqMsgInbox::create(context ? context : receiver, [members](int msg, const QVariant& var) {
        deliver(std::atomic_load(members.get()), msg, var);
    });
    m_Groups.push_back(std::move(group));
    return true;
}

void xqMsgFanOut::broadcast(int msg, const QVariant& var)
{
    QMutexLocker lock(&m_Lock);
    for (const Group& group : m_Groups)
        group.inbox->post(msg, var);
}

void xqMsgFanOut::deliver(const std::shared_ptr<const Members>& members, int msg, const QVariant& var)
{
    for (const Member& m : *members) {
        if (!*m.alive)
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
