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
//
// A component declares the ids its handler acts on with handlesMsgs, next to
// where it connects the handler; it then wakes only for those (and for what
// its adopted children want). One that declares nothing gets every message.
// A page declares, with handlesLineMsgs, which of the ids a busy link sends
// per line it acts on; it gets those and every other id (xqWidget declares
// none of them for a page that says nothing).

#include "core/xqMsgFanOut.h"
#include "core/xqMsgIds.h"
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

    // Connects this component's signalMsgToParent to `up`, which runs on the
    // sending thread; `receiver` is the connection's context.
    virtual QMetaObject::Connection connectMsgToParent(QObject* receiver, xqMsgHandler up) = 0;

    // Declares the ids this component's handler acts on (the base class adds
    // the ones it acts on itself); any thread, best before registration.
    void handlesMsgs(const xqMsgIds& ids);
    // Declares every id but those sent per line (xqMsgIds::perLine), and of
    // those only `lineIds`.
    void handlesLineMsgs(const xqMsgIds& lineIds = {})
    {
        handlesMsgs(xqMsgIds::all().without(xqMsgIds::perLine()) | lineIds);
    }
    // What reaches this component: its ids and its children's; any thread.
    xqMsgIds wantedMsgs() const { return m_Subscription->wanted(); }
    bool wantsMsg(int id) const { return m_Subscription->wants(id); }
    std::shared_ptr<const xqMsgSubscription> subscription() const { return m_Subscription; }

    // The port of a bus component; null for any other object.
    static xqMsgPort* of(QObject* object);

    // The upward link to `receiver`, made once: while one is connected a
    // second call changes nothing. `up` runs on the sending thread (see
    // queuedTo). Any thread.
    void linkUp(QObject* receiver, xqMsgHandler up);
    // A handler that hands each message to `handler` on the thread of
    // `receiver`, in order, through an inbox of the receiver.
    static xqMsgHandler queuedTo(QObject* receiver, xqMsgHandler handler)
    {
        auto inbox = xqMsgInbox::create(receiver, std::move(handler));
        return [inbox](int msg, const QVariant& var) { inbox->post(msg, var); };
    }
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

    // How a base class implements connectMsgToParent with its own signal;
    // the link ends with either object.
    template <class Self>
    static QMetaObject::Connection connectUp(Self* self, QObject* receiver, xqMsgHandler up)
    {
        return QObject::connect(self, &Self::signalMsgToParent, receiver, std::move(up), Qt::DirectConnection);
    }

protected:
    // The ids a base class acts on itself, added to every declaration.
    void setBaseMsgs(const xqMsgIds& ids) { m_BaseMsgs = ids; }

private:
    std::shared_ptr<xqMsgSubscription> m_Subscription = std::make_shared<xqMsgSubscription>();
    xqMsgIds m_BaseMsgs;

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
    xqMsgFanOut& children = parent->msgFanOut();
    children.add(parent, down, child, port);
    // A parent passes on what its children want.
    if (xqMsgPort* parentPort = of(parent))
        parentPort->m_Subscription->setChildren(children.wantedMsgsFunction());
    port->linkUp(parent, queuedTo(parent, [parent, up](int msg, const QVariant& var) { (parent->*up)(msg, var); }));
    return true;
}

inline void xqMsgPort::handlesMsgs(const xqMsgIds& ids)
{
    m_Subscription->declare(ids | m_BaseMsgs);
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
