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
// Up: what a component sends (sendUp) takes its route (xqMsgRoute), one hop
// per parent, then signalMsgToParent tells whoever watches the component.
// The route is the component's own, made with it: no connection made on
// another thread is read when it sends. Its last words (sendLastWords, from
// a destructor) reach the bus whatever its parent does: a parent that is
// going, or gone, passes them on to where it would have sent them.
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

#include <QObject>
#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// The way up from one component: one hop per parent. Shared by the
// component and by the hops of its children, so it outlives the component
// for as long as a child may still need it. Any thread.
class xqMsgRoute
{
public:
    // Hands a message to the receiver of a hop (marked as last words or
    // not); false when the receiver is gone.
    using Hop = std::function<bool(int, const QVariant&, bool lastWords)>;
    // How a hop into a parent's inbox marks last words there.
    static constexpr int kLastWords = 1 << 24;

    // Adds the hop to `receiver`, whose own route is `beyond` (null for the
    // hub); false, and nothing added, while one to it is there.
    bool add(QObject* receiver, Hop hop, std::shared_ptr<xqMsgRoute> beyond);
    bool has(QObject* receiver) const;
    bool remove(QObject* receiver);
    // On the sending thread, to every receiver in turn.
    void send(int msg, const QVariant& var) const;
    // The same; a receiver that is going, or gone, passes it on beyond.
    void sendLastWords(int msg, const QVariant& var) const;
    // The component is being destroyed: its children's last words go past it.
    void setGoing() { m_Going = true; }
    bool isGoing() const { return m_Going; }

private:
    struct Entry
    {
        QObject* receiver;
        Hop hop;
        std::shared_ptr<xqMsgRoute> beyond;
        std::shared_ptr<std::atomic<bool>> reached; // false once a hand-over failed
    };
    using Entries = std::vector<Entry>;
    std::shared_ptr<const Entries> entries() const;

    mutable std::mutex m_Lock; // guards m_Entries
    std::shared_ptr<const Entries> m_Entries = std::make_shared<const Entries>();
    std::atomic<bool> m_Going{false};
};

class xqMsgPort
{
public:
    virtual ~xqMsgPort() = default;

    // A message coming down from the hub or the adopting parent; runs on the
    // component's own thread and re-emits signalMsgToChild.
    virtual void slotMsgFromParent(int msg, const QVariant& var) = 0;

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

    // The upward link to `receiver`, made once: while one is there a second
    // call changes nothing. `up` runs on the sending thread and says whether
    // the receiver took the message; `beyond` is the receiver's own route
    // (null for the hub). Any thread.
    void linkUp(QObject* receiver, xqMsgRoute::Hop up, std::shared_ptr<xqMsgRoute> beyond = nullptr);
    // Ends the upward link to `receiver` alone; the component's other links
    // stay. False when there was none.
    bool unlinkUp(QObject* receiver);
    // The component's way up, which its children's hops lead to.
    const std::shared_ptr<xqMsgRoute>& route() const { return m_Route; }

    // Puts `child` below `parent`: the parent's downward signal reaches the
    // child's slotMsgFromParent and the child's signalMsgToParent reaches the
    // parent's upward slot, both queued. False (and nothing connected) when the
    // child is not a bus component. The parent owns the fan-out of its
    // downward signal (`Parent::msgFanOut()`).
    template <class Parent>
    static bool link(Parent* parent, void (Parent::*down)(int, const QVariant&),
                     void (Parent::*up)(int, const QVariant&), QObject* child);

protected:
    // The ids a base class acts on itself, added to every declaration.
    void setBaseMsgs(const xqMsgIds& ids) { m_BaseMsgs = ids; }
    // The base classes send up through these, then emit signalMsgToParent.
    void sendUp(int msg, const QVariant& var) const { m_Route->send(msg, var); }
    void sendLastWords(int msg, const QVariant& var) const { m_Route->sendLastWords(msg, var); }
    // First thing in a base class's destructor: the children that go with
    // the component pass their last words on past it.
    void markGoing() { m_Route->setGoing(); }

private:
    std::shared_ptr<xqMsgSubscription> m_Subscription = std::make_shared<xqMsgSubscription>();
    xqMsgIds m_BaseMsgs;

    std::shared_ptr<xqMsgRoute> m_Route = std::make_shared<xqMsgRoute>();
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
    if (port->m_Route->has(parent))
        return true;
    xqMsgPort* parentPort = of(parent);
    const std::shared_ptr<xqMsgRoute> beyond = parentPort ? parentPort->m_Route : nullptr;
    // Last words are marked in the parent's inbox: should the parent go
    // before it relays them, they go on beyond it.
    auto inbox = xqMsgInbox::create(
        parent, [parent, up](int msg, const QVariant& var) { (parent->*up)(msg & ~xqMsgRoute::kLastWords, var); },
        [beyond](int msg, const QVariant& var) {
            if ((msg & xqMsgRoute::kLastWords) && beyond)
                beyond->sendLastWords(msg & ~xqMsgRoute::kLastWords, var);
        });
    port->linkUp(
        parent,
        [inbox](int msg, const QVariant& var, bool lastWords) {
            return inbox->post(lastWords ? msg | xqMsgRoute::kLastWords : msg, var);
        },
        beyond);
    return true;
}

inline void xqMsgPort::handlesMsgs(const xqMsgIds& ids)
{
    m_Subscription->declare(ids | m_BaseMsgs);
}

inline void xqMsgPort::linkUp(QObject* receiver, xqMsgRoute::Hop up, std::shared_ptr<xqMsgRoute> beyond)
{
    m_Route->add(receiver, std::move(up), std::move(beyond));
}

inline bool xqMsgPort::unlinkUp(QObject* receiver)
{
    return m_Route->remove(receiver);
}
