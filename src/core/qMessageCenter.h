#pragma once
// The hub of the bus, on the GUI thread: every message that reaches handleMsg is
// re-emitted to every registered component, the sender included.
//
// Order: the owner (the main window) is linked to signal_SendMsgObject2
// directly before anything is registered, so it handles each message first;
// the registered components follow, queued, in registration order, each on its
// own thread and in the order the messages were sent.
//
// The short road: a message from a registered component whose id the owner
// does not handle need not wait for the GUI thread. It goes from the sending
// thread straight into the inboxes of the components that want it, so lines,
// sentences and announcements pass between the worker threads without a hop
// through the hub. Only while every listener of signal_SendMsgObject2 declared
// its ids (linkOwner) is that possible; an undeclared listener (a plain
// connect) sees every message, so then every message passes the hub, as
// before. A sender's message never overtakes an earlier message of its own,
// or of another component of its thread, that is still waiting for the hub:
// until the hub has passed those on, the later messages take the hub's road
// too, and the components of one thread share one inbox to the hub.

#include "core/xqMsgFanOut.h"
#include "core/xqMsgIds.h"

#include <QHash>
#include <QObject>
#include <QVariant>

#include <atomic>
#include <memory>
#include <mutex>

class qMessageCenter : public QObject
{
    Q_OBJECT
public:
    explicit qMessageCenter(QObject* parent = nullptr);
    ~qMessageCenter() override;

    // Registers a bus component (xqWidget, xqObject or xqDialog): the broadcast
    // reaches its slotMsgFromParent, queued, and its signalMsgToParent reaches
    // the bus. Returns the component, or null for any other object (which is
    // left unconnected). The main window's addMessageBox is this call.
    QObject* addComponent(QObject* component);

    // Links the owner's handler to signal_SendMsgObject2, declaring the ids it
    // acts on: messages with other ids may then take the short road. Call it
    // once, before registering anything.
    template <class Owner>
    void linkOwner(Owner* owner, void (Owner::*handler)(int, const QVariant&), const xqMsgIds& ids)
    {
        m_OwnerLow = ids.word(0);
        m_OwnerHigh = ids.word(1);
        connect(this, &qMessageCenter::signal_SendMsgObject2, owner, handler);
        ++m_DeclaredListeners;
    }

    // The broadcast's fan-out to the registered components.
    xqMsgFanOut& msgFanOut() { return m_FanOut; }

    // Whether a message with this id from a component passes the hub; any
    // thread.
    bool passesHub(int msg) const
    {
        return m_Listeners.load(std::memory_order_acquire) != m_DeclaredListeners.load(std::memory_order_acquire)
               || xqMsgIds::fromWords(m_OwnerLow.load(std::memory_order_relaxed),
                                      m_OwnerHigh.load(std::memory_order_relaxed))
                      .has(msg);
    }

signals:
    void signal_SendMsgObject2(int msg, const QVariant& var);

public slots:
    // On the GUI thread: the listeners of signal_SendMsgObject2 in the order
    // they were connected (the owner first, then the registered components).
    void handleMsg(int msg, const QVariant& var);

protected:
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;

private:
    struct Link; // the way up of the components registered on one thread
    void fromComponent(Link& link, int msg, const QVariant& var); // the sending thread

    xqMsgFanOut m_FanOut;
    std::mutex m_LinksLock;
    QHash<QThread*, std::shared_ptr<Link>> m_Links; // by the thread its components lived on when registered
    std::atomic<quint64> m_OwnerLow{0}, m_OwnerHigh{0}; // the ids the owner acts on
    std::atomic<int> m_Listeners{0};         // connections to signal_SendMsgObject2
    std::atomic<int> m_DeclaredListeners{0}; // of those, the fan-out's and linkOwner's
    bool m_FanOutLinked = false;             // GUI thread
    // False once the hub is being destroyed; the components' routes read it.
    std::shared_ptr<std::atomic<bool>> m_Alive = std::make_shared<std::atomic<bool>>(true);
};
