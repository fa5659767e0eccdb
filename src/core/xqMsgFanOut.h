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
// A receiver that is destroyed is forgotten: the next delivery to its group
// no longer walks it, and a group whose thread ended is dropped. Adding a
// receiver costs the same however many there are (the list a delivery walks
// is rebuilt once, at the next delivery after a change).
//
// A receiver that moves to another thread after it was added is still served,
// through an inbox of its own on its new thread.
//
// Subscriptions: a receiver that declared the ids it handles (its table,
// xqMsgPort::serve) gets only those, and those its own adopted children want; a
// thread none of whose receivers wants an id is not posted to, so it does
// not wake for it. A receiver that declared nothing gets every message. A
// message with an addressee (the outcome of a sent item) reaches the
// receivers that take every such message and the one whose subtree holds the
// addressee, no other. Order and delivery are otherwise as above: what a
// receiver gets, it gets in send order.
//
// A fan-out leaves nothing behind: when it goes, so do its groups' inboxes
// and the connections it made to its receivers' destruction.

#include "core/xqMsgIds.h"
#include "core/xqMsgInbox.h"

#include <QHash>
#include <QObject>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class xqMsgPort;

class xqMsgFanOut
{
public:
    xqMsgFanOut();
    ~xqMsgFanOut();
    xqMsgFanOut(const xqMsgFanOut&) = delete;
    xqMsgFanOut& operator=(const xqMsgFanOut&) = delete;

    // Adds a receiver; any thread. The first receiver connects the sender's
    // signal to this fan-out (the sender owns it, so the link ends with it).
    // A receiver already served is not added again (false).
    template <class Sender>
    bool add(Sender* sender, void (Sender::*signal)(int, const QVariant&), QObject* receiver, xqMsgPort* port);
    // Adds a receiver for a sender that calls broadcast itself.
    bool add(QObject* receiver, xqMsgPort* port) { return addMember(receiver, port); }

    // The sender's signal, on the emitting thread.
    void broadcast(int msg, const QVariant& var);

    // Receivers served now (destroyed ones are not counted); any thread.
    int size() const;
    // The ids any receiver wants; any thread. The functions stay valid after
    // the fan-out is gone (and then report none).
    xqMsgIds wantedMsgs() const;
    std::function<xqMsgSubscription::Wants()> wantsFunction() const;
    // Whether an address is a receiver's or one of its children's.
    std::function<bool(quintptr)> servesFunction() const;

private:
    struct Member
    {
        QObject* receiver;
        xqMsgPort* port; // receiver thread only
        std::shared_ptr<std::atomic<bool>> alive;
        std::shared_ptr<const xqMsgSubscription> subscription; // any thread
        // The group's thread only: the receiver's own inbox, once it moved
        // to another thread.
        std::shared_ptr<std::shared_ptr<xqMsgInbox>> moved;
        QMetaObject::Connection watch; // to the receiver's destruction
    };
    using Members = std::vector<Member>;
    // The receivers of one thread, shared with the group's inbox (which walks
    // them on that thread) and with the receivers' destroyed handlers.
    struct Group
    {
        std::mutex lock;
        Members members; // registration order; the dead ones leave at the next rebuild
        std::shared_ptr<const Members> walked; // what a delivery walks
        bool changed = false; // members differ from walked
        int dead = 0;         // members destroyed since the last rebuild
        xqMsgIdsCache wanted;          // what the live members want
        xqMsgIdsCache addressedWanted; // and of the addressed ids
        xqMsgIds wantedNow();          // from the caches
        xqMsgIds addressedNow();
        bool serves(quintptr address); // a live member's subtree holds it
    };
    struct Slot
    {
        QThread* thread = nullptr; // null for a group of its own (see addMember)
        std::shared_ptr<xqMsgInbox> inbox;
        std::shared_ptr<Group> group;
    };
    // What a destroyed handler may still reach after the fan-out is gone.
    struct Shared
    {
        mutable std::mutex lock; // guards threads and served
        std::vector<Slot> threads;
        QHash<const QObject*, int> served; // receiver -> how many live adds (0 or 1)
    };

    bool addMember(QObject* receiver, xqMsgPort* port);
    static xqMsgSubscription::Wants wantsIn(Shared& shared);
    static bool servedIn(Shared& shared, quintptr address);
    static std::shared_ptr<const Members> membersToWalk(Group& group);
    static void deliver(Group& group, int msg, const QVariant& var);

    std::shared_ptr<Shared> m_Shared;
    std::mutex m_ConnectLock;
    bool m_Connected = false;
};

template <class Sender>
bool xqMsgFanOut::add(Sender* sender, void (Sender::*signal)(int, const QVariant&), QObject* receiver,
                      xqMsgPort* port)
{
    {
        std::lock_guard<std::mutex> lock(m_ConnectLock);
        if (!m_Connected) {
            m_Connected = true;
            const xqMsgSubscription::Internal internal; // the sender's own listener
            QObject::connect(sender, signal, sender, [this](int msg, const QVariant& var) { broadcast(msg, var); },
                             Qt::DirectConnection);
        }
    }
    return addMember(receiver, port);
}
