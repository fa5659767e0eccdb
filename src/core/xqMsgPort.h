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
// Both links are queued and carry a context object, so a message always runs
// on the receiver's thread and a receiver that is gone gets no late call.

#include <QMetaObject>
#include <QObject>
#include <QVariant>

#include <functional>

using xqMsgHandler = std::function<void(int, const QVariant&)>;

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

    // Puts `child` below `parent`: the parent's downward signal reaches the
    // child's slotMsgFromParent and the child's signalMsgToParent reaches the
    // parent's upward slot, both queued. False (and nothing connected) when the
    // child is not a bus component.
    template <class Parent>
    static bool link(Parent* parent, void (Parent::*down)(int, const QVariant&),
                     void (Parent::*up)(int, const QVariant&), QObject* child);

    // How a base class implements connectMsgToParent with its own signal.
    template <class Self>
    static QMetaObject::Connection connectUp(Self* self, QObject* receiver, xqMsgHandler up)
    {
        return QObject::connect(self, &Self::signalMsgToParent, receiver, std::move(up),
                                Qt::QueuedConnection);
    }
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
    QObject::connect(parent, down, child,
                     [port](int msg, const QVariant& var) { port->slotMsgFromParent(msg, var); },
                     Qt::QueuedConnection);
    port->connectMsgToParent(parent, [parent, up](int msg, const QVariant& var) { (parent->*up)(msg, var); });
    return true;
}
