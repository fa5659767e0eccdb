#include "core/xqMsgInbox.h"

#include "core/xqMsgBytes.h"
#include "core/xqTsan.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <deque>

namespace {

// A text or bytes payload shares one buffer among its copies, and the copy that
// goes last frees it, after a count Qt keeps. This thread's copy goes inside
// Qt's library, where the sanitizer cannot see the count; a sender's copy may
// go after it in our code, whose count it does see. Released at the buffer's
// address, the count's own, this thread's reads come before that free.
void releaseSharedBuffers(const QVariant& payload)
{
#ifdef ZARN_UNDER_TSAN
    const auto releaseText = [](const QString& text) { xqTsan::release(const_cast<QString&>(text).data_ptr()); };
    switch (payload.userType()) {
    case QMetaType::QString: releaseText(*static_cast<const QString*>(payload.constData())); break;
    case QMetaType::QByteArray:
        xqTsan::release(const_cast<QByteArray*>(static_cast<const QByteArray*>(payload.constData()))->data_ptr());
        break;
    case QMetaType::QStringList:
        for (const QString& text : *static_cast<const QStringList*>(payload.constData()))
            releaseText(text);
        break;
    default: break;
    }
#else
    (void)payload;
#endif
}
// The wake-ups one thread holds while inside a batch.
struct tHeld
{
    int depth = 0;           // batches open on this thread
    int messages = 0;        // posted since the last flush
    bool loopFlushDue = false; // a flush waits in this thread's event loop
    std::vector<std::shared_ptr<xqMsgInbox>> inboxes;
    // Work put off to a batch's end (xqMsgBatch::atEnd), with the depth it
    // was put off at.
    struct Deferred
    {
        int depth;
        QPointer<QObject> owner;
        std::function<void()> action;
    };
    std::vector<Deferred> atEnd;
};
thread_local tHeld t_Held;

const QEvent::Type kWakeEvent = QEvent::Type(QEvent::registerEventType());

// The drains of one turn of a thread's event loop share one slice: several
// receivers woken by one batch would otherwise hold the turn a slice each.
// The turn's clock starts with its first drain and stops when the loop next
// looks for events.
struct tTurn
{
    QPointer<QAbstractEventDispatcher> watched; // whose new turns reset the clock
    QElapsedTimer since;                         // invalid until the turn's first drain
};
thread_local tTurn t_Turn;

// Milliseconds the drains of this turn have run, from its first drain on.
qint64 turnElapsed()
{
    tTurn& turn = t_Turn;
    QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance();
    if (loop && turn.watched != loop) {
        turn.watched = loop;
        // Every dispatcher says one or the other as it starts looking for events.
        const auto newTurn = [] { t_Turn.since.invalidate(); };
        QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, loop, newTurn, Qt::DirectConnection);
        QObject::connect(loop, &QAbstractEventDispatcher::awake, loop, newTurn, Qt::DirectConnection);
    }
    if (!turn.since.isValid())
        turn.since.start();
    return turn.since.elapsed();
}
} // namespace

// The drains asked of one thread, and the inboxes that yielded on it. Posters
// queue a drain under the waker's lock and post one plain event; the thread
// takes the drain from the queue under the same lock. The thread's waker goes
// when the thread finishes, and with it every drain still queued.
class xqMsgWaker final : public QObject
{
    Q_OBJECT
public:
    // Guards the registry and keeps a waker from going while it is in use:
    // take it around of() and whatever uses the waker it returns.
    static std::mutex& registryLock()
    {
        static std::mutex lock;
        return lock;
    }
    // The waker of `thread`, made on first use; null once the thread finished.
    static xqMsgWaker* of(QThread* thread)
    {
        if (!thread)
            return nullptr;
        auto& wakers = registry();
        if (xqMsgWaker* waker = wakers.value(thread))
            return waker;
        if (thread->isFinished())
            return nullptr;
        auto* waker = new xqMsgWaker(thread);
        waker->moveToThread(thread);
        wakers.insert(thread, waker);
        // Gone with the thread's loop (on that thread), or with an adopted
        // thread's object; drains still queued go with it. Connected by name:
        // the thread reads nothing this thread wrote to make the connection.
        connect(thread, SIGNAL(finished()), waker, SLOT(forget()), Qt::DirectConnection);
        connect(thread, SIGNAL(destroyed()), waker, SLOT(forget()), Qt::DirectConnection);
        return waker;
    }

    // Any thread, under registryLock.
    void wake(std::shared_ptr<xqMsgInbox> inbox, quint64 generation)
    {
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Due.emplace_back(std::move(inbox), generation);
        }
        auto* event = new QEvent(kWakeEvent);
        xqTsan::release(event);
        QCoreApplication::postEvent(this, event);
    }

    // The waker's own thread: drains `inbox` once the thread's pending events
    // and timers had their turn.
    void resume(const std::shared_ptr<xqMsgInbox>& inbox)
    {
        m_Resumed.push_back(inbox);
        if (!m_ResumeTimer->isActive())
            m_ResumeTimer->start();
    }

protected:
    bool event(QEvent* event) override
    {
        xqTsan::acquire(event);
        if (event->type() != kWakeEvent)
            return QObject::event(event);
        std::pair<std::shared_ptr<xqMsgInbox>, quint64> due;
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            if (m_Due.empty())
                return true;
            due = std::move(m_Due.front());
            m_Due.pop_front();
        }
        due.first->drain(due.second);
        return true;
    }

private slots:
    void resumeDue()
    {
        // One inbox per turn of the loop, the others after it in the order
        // they yielded: two flooded receivers on one thread would otherwise
        // hold the loop a slice each. Held here, not merely watched: an inbox
        // nobody else holds (a task handed to a thread) still has its
        // messages to deliver.
        if (m_Resumed.empty())
            return;
        const std::shared_ptr<xqMsgInbox> inbox = std::move(m_Resumed.front());
        m_Resumed.pop_front();
        if (!m_Resumed.empty())
            m_ResumeTimer->start();
        inbox->drain(inbox->m_Generation.load());
    }
    void forget()
    {
        {
            std::lock_guard<std::mutex> lock(registryLock());
            if (registry().value(m_Thread) != this)
                return;
            registry().remove(m_Thread);
        }
        delete this;
    }

private:
    explicit xqMsgWaker(QThread* thread) : m_Thread(thread), m_ResumeTimer(new QTimer(this))
    {
        m_ResumeTimer->setSingleShot(true);
        m_ResumeTimer->setInterval(0);
        connect(m_ResumeTimer, SIGNAL(timeout()), this, SLOT(resumeDue()));
    }

    static QHash<QThread*, xqMsgWaker*>& registry()
    {
        // Never destroyed: threads may still look a waker up while the
        // program ends.
        static auto* wakers = new QHash<QThread*, xqMsgWaker*>;
        return *wakers;
    }

    QThread* const m_Thread;
    std::mutex m_Lock; // guards m_Due
    std::deque<std::pair<std::shared_ptr<xqMsgInbox>, quint64>> m_Due;
    // The waker's thread only.
    QTimer* m_ResumeTimer;
    std::deque<std::shared_ptr<xqMsgInbox>> m_Resumed;
};

std::shared_ptr<xqMsgInbox> xqMsgInbox::create(QObject* context, xqMsgHandler deliver, xqMsgHandler orphaned)
{
    std::shared_ptr<xqMsgInbox> inbox(new xqMsgInbox(std::move(deliver)));
    inbox->m_Context = context;
    inbox->m_Orphaned = std::move(orphaned);
    // Runs at the start of the context's destruction, on the destroying
    // thread; a post in progress on another thread finishes first.
    std::weak_ptr<xqMsgInbox> weak = inbox;
    inbox->m_Watch = QObject::connect(context, &QObject::destroyed, context, [weak] {
        auto alive = weak.lock();
        if (!alive)
            return;
        alive->m_Alive = false;
        Batch left;
        {
            std::lock_guard<std::mutex> lock(alive->m_Lock);
            alive->m_Context = nullptr;
            s_Waiting -= qint64(alive->m_Queue.size());
            left.swap(alive->m_Queue);
        }
        alive->done(qint64(left.size()));
        qint64 bytes = 0;
        for (const auto& m : left)
            bytes += xqMsgBytes::of(m.second);
        xqMsgBytes::add(-bytes);
        if (alive->m_Orphaned)
            for (const auto& m : left)
                alive->m_Orphaned(m.first, m.second);
    }, Qt::DirectConnection);
    return inbox;
}

std::shared_ptr<xqMsgInbox> xqMsgInbox::createOnThread(QThread* thread, xqMsgHandler deliver)
{
    std::lock_guard<std::mutex> lock(xqMsgWaker::registryLock());
    xqMsgWaker* waker = xqMsgWaker::of(thread);
    return waker ? create(waker, std::move(deliver)) : nullptr;
}

QObject* xqMsgInbox::threadContext(QThread* thread)
{
    std::lock_guard<std::mutex> lock(xqMsgWaker::registryLock());
    return xqMsgWaker::of(thread);
}

xqMsgInbox::~xqMsgInbox()
{
    // Gone with messages its receiver never took (the fan-out went before the
    // receiver's thread): they wait no more.
    s_Waiting -= qint64(m_Queue.size());
    // Nor do those it took and never delivered (its receiver went meanwhile).
    s_Undelivered -= m_Undelivered.load();
    qint64 bytes = 0;
    for (const auto& m : m_Queue)
        bytes += xqMsgBytes::of(m.second);
    for (size_t i = m_Next; i < m_Current.size(); ++i)
        bytes += xqMsgBytes::of(m_Current[i].second);
    xqMsgBytes::add(-bytes);
    // Nothing stays attached to a context that outlives the inbox (a thread's
    // waker lives as long as its thread).
    QObject::disconnect(m_Watch);
}

bool xqMsgInbox::post(int msg, const QVariant& var)
{
    tHeld& held = t_Held;
    const bool batched = held.depth > 0;
    bool hold = false;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (!m_Context)
            return false;
        m_Queue.emplace_back(msg, var);
        ++s_Waiting;
        ++m_Undelivered;
        ++s_Undelivered;
        xqMsgBytes::add(xqMsgBytes::of(var));
        if (m_Wake == Idle) {
            if (batched) {
                m_Wake = Held;
                hold = true;
            } else {
                m_Wake = Posted;
                postDrain(m_Context);
            }
        }
    }
    if (hold) {
        held.inboxes.push_back(shared_from_this());
        // Should a handler of this thread run a nested event loop before the
        // batch ends, the loop sends the held wake-ups.
        if (!held.loopFlushDue) {
            if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance()) {
                held.loopFlushDue = true;
                QMetaObject::invokeMethod(loop, [] {
                    t_Held.loopFlushDue = false;
                    xqMsgBatch::flush();
                }, Qt::QueuedConnection);
            }
        }
    }
    if (batched && ++held.messages >= kFlushAfter)
        xqMsgBatch::flush();
    return true;
}

void xqMsgInbox::wake()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    if (m_Wake != Held || !m_Context)
        return; // the receiver took the messages meanwhile, or is gone
    m_Wake = Posted;
    postDrain(m_Context);
}

void xqMsgInbox::postDrain(QObject* context)
{
    std::lock_guard<std::mutex> lock(xqMsgWaker::registryLock());
    // A thread that finished drains nothing more, as it would run no event.
    if (xqMsgWaker* waker = xqMsgWaker::of(context->thread()))
        waker->wake(shared_from_this(), m_Generation.load());
}

void xqMsgInbox::yield()
{
    {
        // No drain until the resume: the thread's queue empties, so its
        // timers get their turn too.
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Wake = Posted;
        ++m_Generation;
    }
    m_ContinuationPending = false;
    std::lock_guard<std::mutex> lock(xqMsgWaker::registryLock());
    if (xqMsgWaker* waker = xqMsgWaker::of(QThread::currentThread()))
        waker->resume(shared_from_this());
}

bool xqMsgInbox::takeBatch()
{
    m_Current.clear(); // keeps its capacity for the queue
    m_Next = 0;
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Current.swap(m_Queue);
    s_Waiting -= qint64(m_Current.size());
    m_Wake = Idle; // whatever comes now needs a drain of its own
    m_CurrentContext = m_Context;
    return !m_Current.empty() && m_CurrentContext;
}

void xqMsgInbox::drain(quint64 generation)
{
    if (generation != m_Generation.load())
        return; // asked for before a yield
    {
        // The context moved to another thread since the drain was asked for:
        // its messages are delivered there.
        std::lock_guard<std::mutex> lock(m_Lock);
        if (!m_Context)
            return;
        if (m_Context->thread() != QThread::currentThread()) {
            postDrain(m_Context);
            return;
        }
    }
    // Either a drain that post() asked for or a continuation: both do the same.
    m_ContinuationPending = false;
    // What the handlers send wakes its receivers once, at the end.
    const xqMsgBatch batch;
    turnElapsed(); // the turn's clock runs from its first drain
    for (bool first = true;; first = false) {
        // A receiver that deletes itself in its handler gets nothing more.
        if (!m_Alive || (m_Next == m_Current.size() && !takeBatch()))
            return;
        // Each drain delivers one message at least: one asked for on its own
        // (a task) runs in its turn, and a receiver woken in a turn that
        // other drains spent still moves on.
        if (!first && turnElapsed() >= kDrainSliceMs) {
            yield();
            return;
        }
        std::pair<int, QVariant> next = std::move(m_Current[m_Next++]);
        // Should the handler run a nested event loop, the rest of the batch
        // is delivered there.
        if (m_Next < m_Current.size() && !m_ContinuationPending) {
            m_ContinuationPending = true;
            std::lock_guard<std::mutex> lock(m_Lock);
            if (m_Context)
                postDrain(m_Context);
        }
        m_Deliver(next.first, next.second);
        done(1);
        xqMsgBytes::add(-xqMsgBytes::of(next.second));
        // A payload Qt shares between threads is freed by whichever copy goes
        // last, after a count Qt keeps where the sanitizer cannot see: every
        // thread done with a copy says so before its copy goes.
        xqTsan::release(next.second.constData());
        xqTsan::acquire(next.second.constData());
        releaseSharedBuffers(next.second);
    }
}

void xqMsgInbox::done(qint64 n)
{
    m_Undelivered -= n;
    s_Undelivered -= n;
}

xqMsgBatch::xqMsgBatch()
{
    ++t_Held.depth;
}

xqMsgBatch::~xqMsgBatch()
{
    tHeld& held = t_Held;
    // Still inside the batch: what the deferred work sends is woken with the
    // rest. The work of an outer batch waits for it; work put off meanwhile
    // runs in the same round.
    for (;;) {
        const auto inner = std::stable_partition(held.atEnd.begin(), held.atEnd.end(),
                                                 [&](const tHeld::Deferred& d) { return d.depth < held.depth; });
        if (inner == held.atEnd.end())
            break;
        std::vector<tHeld::Deferred> due(std::make_move_iterator(inner), std::make_move_iterator(held.atEnd.end()));
        held.atEnd.erase(inner, held.atEnd.end());
        for (const tHeld::Deferred& d : due)
            if (d.owner)
                d.action();
    }
    --held.depth;
    flush();
}

void xqMsgBatch::atEnd(QObject* owner, std::function<void()> action)
{
    tHeld& held = t_Held;
    if (held.depth == 0) {
        action();
        return;
    }
    held.atEnd.push_back({held.depth, owner, std::move(action)});
}

void xqMsgBatch::flush()
{
    tHeld& held = t_Held;
    held.messages = 0;
    if (held.inboxes.empty())
        return;
    // Taken first: the list is never walked while it changes.
    std::vector<std::shared_ptr<xqMsgInbox>> due;
    due.swap(held.inboxes);
    for (const auto& inbox : due)
        inbox->wake();
}

#include "xqMsgInbox.moc"
