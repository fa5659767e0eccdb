#pragma once
// The queued hop of the bus, delivered in batches.
//
// Every message the hub broadcasts reaches every registered component on the
// component's own thread. One posted event per message and receiver costs a
// thread wake-up each time, which dominates once lines arrive fast. An inbox
// keeps the messages for one receiver in a FIFO and posts one drain event
// when the FIFO stops being empty; the drain takes everything waiting at once
// and hands it to the receiver one message after the other.
//
// Contract (that of a queued connection):
// - delivery runs on the thread of the context object, in post order;
// - nothing is delivered once the context object is gone;
// - a receiver that runs a nested event loop inside its handler (a modal
//   message box) keeps receiving the following messages in that loop, in
//   order: while a batch is being delivered, a continuation drain is pending.

#include <QMutex>
#include <QObject>
#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using xqMsgHandler = std::function<void(int, const QVariant&)>;

class xqMsgInbox : public std::enable_shared_from_this<xqMsgInbox>
{
public:
    // `deliver` runs on the thread `context` lives on; the inbox forgets the
    // context when it is destroyed.
    static std::shared_ptr<xqMsgInbox> create(QObject* context, xqMsgHandler deliver);

    // Any thread. False (nothing posted) once the context is gone.
    bool post(int msg, const QVariant& var);
    bool isAlive() const { return m_Alive; }

    // Messages posted into any inbox of the process and not yet taken by their
    // receiver's thread: how far the receivers are behind. The session engine
    // stops reading while it is too high.
    static qint64 waitingMessages() { return s_Waiting.load(std::memory_order_relaxed); }

private:
    using Batch = std::vector<std::pair<int, QVariant>>;

    explicit xqMsgInbox(xqMsgHandler deliver) : m_Deliver(std::move(deliver)) {}
    void drain();
    bool takeBatch(); // receiver thread; false when nothing waits
    void postDrain(QObject* context);

    static inline std::atomic<qint64> s_Waiting{0};

    xqMsgHandler m_Deliver;

    std::atomic<bool> m_Alive{true}; // false once the context is being destroyed
    QMutex m_Lock; // guards the three members below
    QObject* m_Context = nullptr; // null once destroyed
    Batch m_Queue;
    bool m_Scheduled = false; // a drain event is posted and has not started

    // Receiver thread only: the batch being delivered and the next message in it.
    Batch m_Current;
    size_t m_Next = 0;
    QObject* m_CurrentContext = nullptr;
    bool m_ContinuationPending = false;
};
