#include "core/xqMsgInbox.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>
#include <QMutexLocker>

namespace {
// The wake-ups one thread holds while inside a batch.
struct tHeld
{
    int depth = 0;           // batches open on this thread
    int messages = 0;        // posted since the last flush
    bool loopFlushDue = false; // a flush waits in this thread's event loop
    std::vector<std::shared_ptr<xqMsgInbox>> inboxes;
};
thread_local tHeld t_Held;
} // namespace

std::shared_ptr<xqMsgInbox> xqMsgInbox::create(QObject* context, xqMsgHandler deliver)
{
    std::shared_ptr<xqMsgInbox> inbox(new xqMsgInbox(std::move(deliver)));
    inbox->m_Context = context;
    // Runs at the start of the context's destruction, on the destroying
    // thread; a post in progress on another thread finishes first.
    std::weak_ptr<xqMsgInbox> weak = inbox;
    QObject::connect(context, &QObject::destroyed, context, [weak] {
        if (auto alive = weak.lock()) {
            alive->m_Alive = false;
            QMutexLocker lock(&alive->m_Lock);
            alive->m_Context = nullptr;
            s_Waiting -= qint64(alive->m_Queue.size());
            alive->m_Queue.clear();
        }
    }, Qt::DirectConnection);
    return inbox;
}

xqMsgInbox::~xqMsgInbox()
{
    // Gone with messages its receiver never took (the fan-out went before the
    // receiver's thread): they wait no more.
    s_Waiting -= qint64(m_Queue.size());
}

bool xqMsgInbox::post(int msg, const QVariant& var)
{
    tHeld& held = t_Held;
    const bool batched = held.depth > 0;
    bool hold = false;
    {
        QMutexLocker lock(&m_Lock);
        if (!m_Context)
            return false;
        m_Queue.emplace_back(msg, var);
        ++s_Waiting;
        if (m_Wake == Idle) {
            if (batched) {
                m_Wake = Held;
                hold = true;
            } else {
                m_Wake = Posted;
                postDrain(m_Context); // under the lock, so the context cannot go meanwhile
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
    QMutexLocker lock(&m_Lock);
    if (m_Wake != Held || !m_Context)
        return; // the receiver took the messages meanwhile, or is gone
    m_Wake = Posted;
    postDrain(m_Context);
}

void xqMsgInbox::postDrain(QObject* context)
{
    // The event belongs to the context: it is dropped with it, and it moves
    // with it to another thread.
    QMetaObject::invokeMethod(context, [self = shared_from_this(), generation = m_Generation.load()] {
        self->drain(generation);
    }, Qt::QueuedConnection);
}

void xqMsgInbox::yield()
{
    {
        // No drain event until the resume: the thread's queue empties, so its
        // timers get their turn too.
        QMutexLocker lock(&m_Lock);
        m_Wake = Posted;
        ++m_Generation;
    }
    m_ContinuationPending = false;
    if (!m_Resume) {
        m_Resume = new QTimer(m_CurrentContext);
        // Stopped on its own thread before that thread's loop goes, so that
        // destroying the context later, elsewhere, finds no running timer.
        if (QThread* thread = m_CurrentContext->thread(); thread && thread != QCoreApplication::instance()->thread())
            QObject::connect(thread, &QThread::finished, m_Resume, &QTimer::stop, Qt::DirectConnection);
        m_Resume->setSingleShot(true);
        m_Resume->setInterval(0);
        std::weak_ptr<xqMsgInbox> weak = shared_from_this();
        QObject::connect(m_Resume, &QTimer::timeout, m_Resume, [weak] {
            if (auto self = weak.lock())
                self->drain(self->m_Generation.load());
        });
    }
    m_Resume->start();
}

bool xqMsgInbox::takeBatch()
{
    m_Current.clear(); // keeps its capacity for the queue
    m_Next = 0;
    QMutexLocker lock(&m_Lock);
    m_Current.swap(m_Queue);
    s_Waiting -= qint64(m_Current.size());
    m_Wake = Idle; // whatever comes now needs a drain of its own
    m_CurrentContext = m_Context;
    return !m_Current.empty() && m_CurrentContext;
}

void xqMsgInbox::drain(quint64 generation)
{
    if (generation != m_Generation.load())
        return; // posted before a yield
    // Either a drain that post() asked for or a continuation: both do the same.
    m_ContinuationPending = false;
    // What the handlers send wakes its receivers once, at the end.
    const xqMsgBatch batch;
    QElapsedTimer slice;
    slice.start();
    for (;;) {
        // A receiver that deletes itself in its handler gets nothing more.
        if (!m_Alive || (m_Next == m_Current.size() && !takeBatch()))
            return;
        if (slice.elapsed() >= kDrainSliceMs) {
            yield();
            return;
        }
        std::pair<int, QVariant> next = std::move(m_Current[m_Next++]);
        // Should the handler run a nested event loop, the rest of the batch
        // is delivered there.
        if (m_Next < m_Current.size() && !m_ContinuationPending) {
            m_ContinuationPending = true;
            postDrain(m_CurrentContext);
        }
        m_Deliver(next.first, next.second);
    }
}

xqMsgBatch::xqMsgBatch()
{
    ++t_Held.depth;
}

xqMsgBatch::~xqMsgBatch()
{
    --t_Held.depth;
    flush();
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
