#pragma once
// The bus protocol that every component shares, whatever its Qt base class.
//
// A component (non-visual xqObject, page xqWidget, dialog xqDialog) carries the
// signals signalMsgToChild / signalMsgToParent and the slots slotMsgFromParent /
// slotMsgFromChild, all (int, const QVariant&). Qt does not allow one QObject
// base for widgets and non-widgets, so each base class implements this small
// interface (Q_INTERFACES) and the hub and the adopting parents link any of
// them through it: qobject_cast<xqMsgPort*> is the one test for "is a bus
// component"; anything else is refused.
//
// Both links are queued: down through the parent's fan-out (xqMsgFanOut), up
// through an inbox of the parent (xqMsgInbox). A message always runs on the
// receiver's thread, in the order it was sent, and a receiver that is gone
// gets no late call. Linking a child to the same parent again adds nothing, so
// no message is ever delivered twice.

#include "core/xqMsgFanOut.h"
#include "core/xqMsgInbox.h"

#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QVariant>

#include <utility>
#include <vector>

class xqMsgPort
{
public:
    virtual ~xqMsgPort() = default;

    // A message coming down from the hub or the adopting parent; runs on the
    // component's own thread and re-emits signalMsgToChild.
    virtual void slotMsgFromParent(int msg, const QVariant& var) = 0;

    // Connects this component's signalMsgToParent to `up`, queued, run on the
    // thread of `receiver` (which is also the connection's context).
    virtual QMetaObject::Connection connectMsgToParent(QObject* receiver, xqMsgHandler up) = 0;

    // The port of a bus component; null for any other object.
    static xqMsgPort* of(QObject* object);

    // The upward link to `receiver`, made once: while one is connected a
    // second call changes nothing. Any thread.
    void linkUp(QObject* receiver, xqMsgHandler up);
    // Ends the upward link to `receiver` alone; the component's other
    // connections stay. False when there was none.
    bool unlinkUp(QObject* receiver);

    // Puts `child` below `parent`: the parent's downward signal reaches the
    // child's slotMsgFromParent and the child's signalMsgToParent reaches the
    // parent's upward slot, both queued. False (and nothing connected) when the
    // child is not a bus component. The parent owns the fan-out of its
    // downward signal (`Parent::msgFanOut()`).
    template <class Parent>
    static bool link(Parent* parent, void (Parent::*down)(int, const QVariant&),
                     void (Parent::*up)(int, const QVariant&), QObject* child);

    // How a base class implements connectMsgToParent with its own signal.
    template <class Self>
    static QMetaObject::Connection connectUp(Self* self, QObject* receiver, xqMsgHandler up)
    {
        return connectQueued(self, &Self::signalMsgToParent, receiver, std::move(up));
    }

    // `signal` of `sender` reaches `handler` on the thread of `receiver`, in
    // emission order, through an inbox of the receiver; the link ends with
    // either object.
    template <class Sender>
    static QMetaObject::Connection connectQueued(Sender* sender, void (Sender::*signal)(int, const QVariant&),
                                                 QObject* receiver, xqMsgHandler handler)
    {
        auto inbox = xqMsgInbox::create(receiver, std::move(handler));
        return QObject::connect(sender, signal, receiver,
                                [inbox](int msg, const QVariant& var) { inbox->post(msg, var); },
                                Qt::DirectConnection);
    }

private:
    QMutex m_UpLock;
    // One entry per parent; a connection that ended (the parent is gone) reads false.
    std::vector<std::pair<QObject*, QMetaObject::Connection>> m_Up;
};

#define xqMsgPort_iid "org.zarn.xqMsgPort/1.0"
Q_DECLARE_INTERFACE(xqMsgPort, xqMsgPort_iid)

inline xqMsgPort* xqMsgPort::of(QObject* object)
{
    return object ? qobject_cast<xqMsgPort*>(object) : nullptr;
}

template <class Parent>
bool xqMsgPort::link(Parent* parent, void (Parent::*down)(int, const QVariant&),
                     void (Parent::*up)(int, const QVariant&), QObject* child)
{
    xqMsgPort* port = of(child);
    if (!parent || !port)
        return false;
    parent->msgFanOut().add(parent, down, child, port);
    port->linkUp(parent, [parent, up](int msg, const QVariant& var) { (parent->*up)(msg, var); });
    return true;
}

inline void xqMsgPort::linkUp(QObject* receiver, xqMsgHandler up)
{
    QMutexLocker lock(&m_UpLock);
    for (auto& entry : m_Up) {
        if (entry.first != receiver)
            continue;
        if (!entry.second) // that parent is gone and another took its address
            entry.second = connectMsgToParent(receiver, std::move(up));
        return;
    }
    m_Up.emplace_back(receiver, connectMsgToParent(receiver, std::move(up)));
}

inline bool xqMsgPort::unlinkUp(QObject* receiver)
{
    QMutexLocker lock(&m_UpLock);
    for (auto it = m_Up.begin(); it != m_Up.end(); ++it) {
        if (it->first == receiver) {
            const bool was = QObject::disconnect(it->second);
            m_Up.erase(it);
            return was;
        }
    }
    return false;
}
