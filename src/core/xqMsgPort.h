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
// A component acts on messages through one handler table (xqMsgTable),
// served with serve(): the table's rows are what it receives, and what its
// adopted children want; it wakes for nothing else. A listener connected to
// its handler signal some other way declares nothing: while one is there the
// component receives every message, so nothing it acts on is ever missed.

#include "core/xqMsgFanOut.h"
#include "core/xqMsgIds.h"
#include "core/xqMsgInbox.h"
#include "core/xqMsgTable.h"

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

    // Connects `self`'s handler signal to its table and derives what reaches
    // it from the table's rows (and its base class's own ids). A class and
    // its base may each serve a table of their own: each runs its rows. The
    // table must outlive the component (a function-local static). Call it
    // in the constructor, before the component moves to a thread of its own.
    template <class T>
    void serve(T* self, const xqMsgTable<T>& table);
    // The same with a handler of the component's own that runs the table's
    // rows and passes the message on to its subclass's rows (a class
    // hierarchy sharing one handler); each subclass declares its table with
    // serveThrough.
    template <class T>
    void serve(T* self, const xqMsgTable<T>& table, void (T::*handler)(int, const QVariant&));
    // Declares a table whose rows a base class's handler runs (above).
    template <class T>
    void serveThrough(const xqMsgTable<T>& table);
    // The object whose sender key addresses the component: messages
    // addressed to it reach it. The hub, an adopting parent and serve() set
    // it.
    void setSelf(const void* self) { m_Subscription->setSelf(self); }
    // For a handler connected by hand (a test's recorder): declares the ids
    // it acts on, beside the tables'. Components of the program act through
    // their tables only.
    void handlesMsgs(const xqMsgIds& ids);
    // The ids the component's tables act on (every one, and addressed).
    xqMsgIds servedMsgs() const { return m_Served | m_ServedAddressed; }
    // What reaches this component: its ids and its children's; any thread.
    xqMsgIds wantedMsgs() const { return m_Subscription->wanted(); }
    // Of the addressed ids, those that reach it when addressed to it.
    xqMsgIds addressedMsgs() const { return m_Subscription->addressedWanted(); }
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
    // The ids a base class acts on itself (every message, and those
    // addressed to the component), added to what its tables declare.
    void setBaseMsgs(const xqMsgIds& every, const xqMsgIds& addressed = {});
    // The base classes call this from connectNotify / disconnectNotify for
    // their handler signal: a listener that is not the component's table or
    // its children's fan-out.
    void listenerConnected(bool connected);
    // The base classes send up through these, then emit signalMsgToParent.
    void sendUp(int msg, const QVariant& var) const { m_Route->send(msg, var); }
    void sendLastWords(int msg, const QVariant& var) const { m_Route->sendLastWords(msg, var); }
    // First thing in a base class's destructor: the children that go with
    // the component pass their last words on past it.
    void markGoing() { m_Route->setGoing(); }

private:
    void declare();

    std::shared_ptr<xqMsgSubscription> m_Subscription = std::make_shared<xqMsgSubscription>();
    std::mutex m_ServeLock; // guards the members below
    xqMsgIds m_BaseMsgs;
    xqMsgIds m_BaseAddressed;
    xqMsgIds m_Served;
    xqMsgIds m_ServedAddressed;
    xqMsgIds m_ByHand;
    std::vector<const void*> m_Tables;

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
        parentPort->m_Subscription->setChildren(children.wantsFunction(), children.servesFunction());
    port->setSelf(child);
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

template <class T>
void xqMsgPort::serveThrough(const xqMsgTable<T>& table)
{
    {
        std::lock_guard<std::mutex> lock(m_ServeLock);
        for (const void* served : m_Tables)
            if (served == &table)
                return;
        m_Tables.push_back(&table);
        m_Served |= table.every();
        m_ServedAddressed |= table.addressed();
    }
    declare();
}

template <class T>
void xqMsgPort::serve(T* self, const xqMsgTable<T>& table, void (T::*handler)(int, const QVariant&))
{
    {
        std::lock_guard<std::mutex> lock(m_ServeLock);
        for (const void* served : m_Tables)
            if (served == &table)
                return;
    }
    {
        const xqMsgSubscription::Internal internal; // the component's own listener
        QObject::connect(self, &T::signalMsgToChild, self, handler);
    }
    setSelf(self);
    serveThrough(table);
}

template <class T>
void xqMsgPort::serve(T* self, const xqMsgTable<T>& table)
{
    const xqMsgTable<T>* rows = &table;
    {
        std::lock_guard<std::mutex> lock(m_ServeLock);
        for (const void* served : m_Tables)
            if (served == &table)
                return;
    }
    {
        const xqMsgSubscription::Internal internal; // the component's own listener
        QObject::connect(self, &T::signalMsgToChild, self,
                         [self, rows](int msg, const QVariant& var) { rows->dispatch(*self, msg, var); });
    }
    setSelf(self);
    serveThrough(table);
}

inline void xqMsgPort::linkUp(QObject* receiver, xqMsgRoute::Hop up, std::shared_ptr<xqMsgRoute> beyond)
{
    m_Route->add(receiver, std::move(up), std::move(beyond));
}

inline bool xqMsgPort::unlinkUp(QObject* receiver)
{
    return m_Route->remove(receiver);
}
