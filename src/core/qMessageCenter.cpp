#include "core/qMessageCenter.h"

#include "core/xqMsgInbox.h"
#include "core/xqMsgPort.h"

#include <QDebug>
#include <QMetaMethod>

#include <memory>

// How the messages of the components of one thread reach the bus.
struct qMessageCenter::Link
{
    // Its messages handed to the hub and not yet passed on by it.
    std::shared_ptr<std::atomic<int>> atHub = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<xqMsgInbox> hub; // the hub's inbox for them
};

qMessageCenter::qMessageCenter(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("qMessageCenter"));
    qDebug().noquote() << objectName();
}

qMessageCenter::~qMessageCenter()
{
    *m_Alive = false;
    // Every connection of the broadcast; not those to the hub's own
    // destruction, by which the inboxes that deliver here learn it is gone.
    disconnect(this, &qMessageCenter::signal_SendMsgObject2, nullptr, nullptr);
    m_Listeners = 0;
}

QObject* qMessageCenter::addComponent(QObject* component)
{
    xqMsgPort* port = xqMsgPort::of(component);
    if (!port)
        return nullptr;
    if (!m_FanOutLinked) {
        // Among the listeners of the broadcast in the order of connection,
        // like any slot: a listener connected later runs after the posts.
        m_FanOutLinked = true;
        connect(this, &qMessageCenter::signal_SendMsgObject2, this,
                [this](int msg, const QVariant& var) { m_FanOut.broadcast(msg, var); }, Qt::DirectConnection);
        ++m_DeclaredListeners;
    }
    m_FanOut.add(component, port);
    port->setSelf(component);
    // One way up for all the components of a thread: what one of them sends
    // after another's messages (the bar's end of a link after the import's
    // lines) passes the hub behind them; separate inboxes would let it
    // overtake them while the hub's drain gives the loop a turn.
    std::shared_ptr<Link> link;
    {
        std::lock_guard<std::mutex> lock(m_LinksLock);
        std::shared_ptr<Link>& shared = m_Links[component->thread()];
        if (!shared) {
            shared = std::make_shared<Link>();
            shared->hub = xqMsgInbox::create(this, [this, atHub = shared->atHub](int msg, const QVariant& var) {
                handleMsg(msg, var);
                // Passed on: a later message of the thread's senders may go
                // the short road, behind this one in every inbox.
                atHub->fetch_sub(1, std::memory_order_release);
            });
        }
        link = shared;
    }
    port->linkUp(this, [this, link, alive = m_Alive](int msg, const QVariant& var, bool) {
        if (!*alive)
            return false;
        fromComponent(*link, msg, var);
        return true;
    });
    return component;
}

void qMessageCenter::fromComponent(Link& link, int msg, const QVariant& var)
{
    if (link.atHub->load(std::memory_order_acquire) > 0 || passesHub(msg)) {
        link.atHub->fetch_add(1, std::memory_order_relaxed);
        link.hub->post(msg, var);
        return;
    }
    m_FanOut.broadcast(msg, var);
}

void qMessageCenter::handleMsg(int msg, const QVariant& var)
{
    emit signal_SendMsgObject2(msg, var);
}

void qMessageCenter::connectNotify(const QMetaMethod& signal)
{
    if (signal == QMetaMethod::fromSignal(&qMessageCenter::signal_SendMsgObject2))
        ++m_Listeners;
}

void qMessageCenter::disconnectNotify(const QMetaMethod& signal)
{
    // An invalid method: every connection went (the destructor's disconnect).
    if (!signal.isValid())
        m_Listeners = 0;
    else if (signal == QMetaMethod::fromSignal(&qMessageCenter::signal_SendMsgObject2))
        --m_Listeners;
}
