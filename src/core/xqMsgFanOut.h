#pragma once
// The downward side of the bus: one sender (the message centre, or a
// component that adopted children) to many receivers, each on its own thread.
//
// Receivers are grouped by the thread they live on. A message is posted once
// per group, into the group's inbox (xqMsgInbox), and delivered on that thread
// to every receiver of the group in registration order. So, as with one
// queued connection per receiver: each receiver gets the messages in the
// order they were sent, on its own thread; receivers that share a thread get
// each message in registration order; a receiver that is gone gets nothing
// more. But a burst costs one wake-up per thread, not one event per message
// and receiver.
//
// A receiver that moves to another thread after it was added is still served,
// by one queued call per message to its new thread.

#include "core/xqMsgInbox.h"

#include <QMutex>
#include <QObject>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <memory>
#include <vector>

class xqMsgPort;

class xqMsgFanOut
{
public:
    xqMsgFanOut() = default;
    xqMsgFanOut(const xqMsgFanOut&) = delete;
    xqMsgFanOut& operator=(const xqMsgFanOut&) = delete;

    // Adds a receiver; any thread. The first receiver connects the sender's
    // signal to this fan-out (the sender owns it, so the link ends with it).
    // A receiver already served is not added again (false).
    template <class Sender>
    bool add(Sender* sender, void (Sender::*signal)(int, const QVariant&), QObject* receiver, xqMsgPort* port);

    // The sender's signal, on the emitting thread.
    void broadcast(int msg, const QVariant& var);

private:
    struct Member
    {
        QObject* receiver;
        xqMsgPort* port;
        std::shared_ptr<std::atomic<bool>> alive;
    };
    using Members = std::vector<Member>;
    struct Group
    {
        QThread* thread = nullptr; // null for a group of its own (see add)
        std::shared_ptr<xqMsgInbox> inbox;
        std::shared_ptr<std::shared_ptr<const Members>> members; // replaced whole on add
    };

    bool addMember(QObject* receiver, xqMsgPort* port);
    static void deliver(const std::shared_ptr<const Members>& members, int msg, const QVariant& var);

    QMutex m_Lock;
    std::vector<Group> m_Groups;
    bool m_Connected = false;
};

template <class Sender>
bool xqMsgFanOut::add(Sender* sender, void (Sender::*signal)(int, const QVariant&), QObject* receiver,
                      xqMsgPort* port)
{
    {
        QMutexLocker lock(&m_Lock);
        if (!m_Connected) {
            m_Connected = true;
            QObject::connect(sender, signal, sender, [this](int msg, const QVariant& var) { broadcast(msg, var); },
                             Qt::DirectConnection);
        }
    }
    return addMember(receiver, port);
}
