#pragma once
// The queued hop of the bus, delivered in batches.
//
// Every message reaches its receivers on their own threads. One posted event
// per message and receiver costs a thread wake-up each time, which dominates
// once lines arrive fast. An inbox keeps the messages for one receiver in a
// FIFO and posts one drain event when the FIFO stops being empty; the drain
// takes everything waiting at once and hands it to the receiver one message
// after the other.
//
// Posts go in batches: while a thread is inside a batch (xqMsgBatch; every
// drain is one), the wake-ups of the inboxes it posts into are held and sent
// together when the batch ends, or after kFlushAfter messages. The messages
// themselves are queued at once, so the order of the queue is the order of
// the posts; only the wake-up waits. A receiver still busy with its last batch
// picks them up without being woken at all.
//
// A drain gives the event loop a turn after kDrainSliceMs: it returns and
// resumes from a zero timer, so the events, input and timers that wait on the
// receiver's thread run first, and a flood that outruns the receiver never
// starves the rest of that thread. (A posted continuation would not do: an
// event loop that always finds a posted event never gets to its timers.)
//
// Contract (that of a queued connection):
// - delivery runs on the thread of the context object, in post order;
// - nothing is delivered once the context object is gone;
// - a receiver that runs a nested event loop inside its handler (a modal
//   message box) keeps receiving the following messages in that loop, in
//   order: while a batch is being delivered, a continuation drain is pending,
//   and the wake-ups its handlers held are sent from inside that loop.

#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QTimer>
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
    // Held wake-ups are sent after this many messages even inside a batch, so
    // that a long batch keeps the receivers busy alongside.
    static constexpr int kFlushAfter = 256;
    // A drain returns to the event loop after this long.
    static constexpr int kDrainSliceMs = 4;

    // `deliver` runs on the thread `context` lives on; the inbox forgets the
    // context when it is destroyed.
    static std::shared_ptr<xqMsgInbox> create(QObject* context, xqMsgHandler deliver);
    ~xqMsgInbox();

    // Any thread. False (nothing posted) once the context is gone.
    bool post(int msg, const QVariant& var);
    bool isAlive() const { return m_Alive; }

    // Messages posted into any inbox of the process and not yet taken by their
    // receiver's thread: how far the receivers are behind. The session engine
    // stops reading while it is too high.
    static qint64 waitingMessages() { return s_Waiting.load(std::memory_order_relaxed); }

private:
    friend class xqMsgBatch;
    using Batch = std::vector<std::pair<int, QVariant>>;
    enum Wake { Idle, Held, Posted }; // no drain due / due, held by a batch / drain event posted

    explicit xqMsgInbox(xqMsgHandler deliver) : m_Deliver(std::move(deliver)) {}
    void drain(quint64 generation);
    bool takeBatch(); // receiver thread; false when nothing waits
    void postDrain(QObject* context);
    void yield(); // receiver thread: the rest after the event loop's turn
    void wake(); // a held wake-up is due now

    static inline std::atomic<qint64> s_Waiting{0};

    xqMsgHandler m_Deliver;

    std::atomic<bool> m_Alive{true}; // false once the context is being destroyed
    QMutex m_Lock; // guards the three members below
    QObject* m_Context = nullptr; // null once destroyed
    Batch m_Queue;
    Wake m_Wake = Idle;
    // Drain events posted before a yield do nothing: the resume timer goes on.
    std::atomic<quint64> m_Generation{0};

    // Receiver thread only: the batch being delivered and the next message in it.
    Batch m_Current;
    size_t m_Next = 0;
    QObject* m_CurrentContext = nullptr;
    bool m_ContinuationPending = false;
    QPointer<QTimer> m_Resume; // a child of the context, on its thread
};

// While one lives on a thread, the wake-ups of the inboxes that thread posts
// into are held; they are sent when a batch ends, after kFlushAfter messages,
// or from the thread's event loop should a handler run a nested one. A thread
// that posts outside any batch wakes its receivers at once. Batches nest;
// they never cross threads.
class xqMsgBatch
{
public:
    xqMsgBatch();
    ~xqMsgBatch();
    xqMsgBatch(const xqMsgBatch&) = delete;
    xqMsgBatch& operator=(const xqMsgBatch&) = delete;

    // Sends the wake-ups this thread holds.
    static void flush();
};
