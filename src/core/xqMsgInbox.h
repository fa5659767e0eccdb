#pragma once
// The queued hop of the bus, delivered in batches.
//
// Every message reaches its receivers on their own threads. One posted event
// per message and receiver costs a thread wake-up each time, which dominates
// once lines arrive fast. An inbox keeps the messages for one receiver in a
// FIFO and asks its context's thread for one drain when the FIFO stops being
// empty; the drain takes everything waiting at once and hands it to the
// receiver one message after the other.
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
// starves the rest of that thread. The slice is the turn's, not each
// inbox's: the drains of one turn of the loop share it, and once it is spent
// each further inbox woken in that turn delivers one message and yields.
// Inboxes that yielded on one thread resume one per turn of its loop. (A
// posted continuation would not do: an event loop that always finds a posted
// event never gets to its timers.)
//
// Wake-ups: each thread that receives has one waker (xqMsgWaker), made on
// first use and gone when the thread finishes. A drain asked for is queued
// with the waker under its lock, and one plain event tells the thread; the
// waker takes the drain from its queue. So everything that crosses between
// the threads is ordered by locks ThreadSanitizer sees. An inbox leaves
// nothing behind: what it attached to its context goes with it.
//
// Contract (that of a queued connection):
// - delivery runs on the thread of the context object, in post order (on the
//   thread it lives on when the drain runs, should it have moved);
// - nothing is delivered once the context object is gone;
// - a receiver that runs a nested event loop inside its handler (a modal
//   message box) keeps receiving the following messages in that loop, in
//   order: while a batch is being delivered, a continuation drain is pending,
//   and the wake-ups its handlers held are sent from inside that loop.

#include <QElapsedTimer>
#include <QObject>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

using xqMsgHandler = std::function<void(int, const QVariant&)>;

class xqMsgInbox : public std::enable_shared_from_this<xqMsgInbox>
{
public:
    // Held wake-ups are sent after this many messages even inside a batch, so
    // that a long batch keeps the receivers busy alongside.
    static constexpr int kFlushAfter = 256;
    // The drains of one turn of the event loop return to it after this long.
    static constexpr int kDrainSliceMs = 4;

    // `deliver` runs on the thread `context` lives on; the inbox forgets the
    // context when it is destroyed. Messages still waiting then go to
    // `orphaned`, in order, on the destroying thread (when given).
    static std::shared_ptr<xqMsgInbox> create(QObject* context, xqMsgHandler deliver, xqMsgHandler orphaned = {});
    // An inbox whose context is the thread itself (its waker): `deliver` runs
    // on `thread` for as long as it runs. Null when the thread has finished.
    static std::shared_ptr<xqMsgInbox> createOnThread(QThread* thread, xqMsgHandler deliver);
    // The object a thread's drains are posted to (its waker), for a test to
    // see what stays attached to it; null once the thread finished.
    static QObject* threadContext(QThread* thread);
    ~xqMsgInbox();

    // Any thread. False (nothing posted) once the context is gone.
    bool post(int msg, const QVariant& var);
    bool isAlive() const { return m_Alive; }

    // Messages posted into any inbox of the process and not yet taken by their
    // receiver's thread: how far the receivers are behind. The session engine
    // stops reading while it is too high.
    static qint64 waitingMessages() { return s_Waiting.load(std::memory_order_relaxed); }
    // Messages posted into any inbox of the process whose receiver has not
    // returned from them yet (waiting, or taken into a batch not delivered
    // to its end). What a receiver posts while it handles one counts before
    // that one stops counting, so zero means that every receiver is through
    // with everything sent so far: the road has run dry.
    static qint64 undeliveredMessages() { return s_Undelivered.load(); }

private:
    friend class xqMsgBatch;
    friend class xqMsgWaker;
    using Batch = std::vector<std::pair<int, QVariant>>;
    enum Wake { Idle, Held, Posted }; // no drain due / due, held by a batch / drain asked for

    explicit xqMsgInbox(xqMsgHandler deliver) : m_Deliver(std::move(deliver)) {}
    void drain(quint64 generation);
    bool takeBatch(); // receiver thread; false when nothing waits
    // Asks the context's thread for a drain; under m_Lock, so the context
    // cannot go meanwhile.
    void postDrain(QObject* context);
    void yield(); // receiver thread: the rest after the event loop's turn
    void wake(); // a held wake-up is due now

    // Any thread: one message handled to its end, or `n` that never will be.
    void done(qint64 n);

    static inline std::atomic<qint64> s_Waiting{0};
    static inline std::atomic<qint64> s_Undelivered{0};
    std::atomic<qint64> m_Undelivered{0}; // this inbox's share of s_Undelivered

    xqMsgHandler m_Deliver;
    xqMsgHandler m_Orphaned;
    QMetaObject::Connection m_Watch; // to the context's destruction

    std::atomic<bool> m_Alive{true}; // false once the context is being destroyed
    std::mutex m_Lock; // guards the three members below
    QObject* m_Context = nullptr; // null once destroyed
    Batch m_Queue;
    Wake m_Wake = Idle;
    // Drains asked for before a yield do nothing: the resume goes on.
    std::atomic<quint64> m_Generation{0};

    // Receiver thread only: the batch being delivered and the next message in it.
    Batch m_Current;
    size_t m_Next = 0;
    QObject* m_CurrentContext = nullptr;
    bool m_ContinuationPending = false;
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
    // Runs `action` as the innermost batch of this thread ends (a drain that
    // ends or yields to the event loop), before its wake-ups go; at once
    // outside any batch. A receiver of a burst does the work the burst's
    // messages share once, before anything else on its thread runs. Nothing
    // runs for an owner gone by then.
    static void atEnd(QObject* owner, std::function<void()> action);
};
