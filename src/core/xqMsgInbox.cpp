#include "core/xqMsgInbox.h"

#include <QMutexLocker>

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

bool xqMsgInbox::post(int msg, const QVariant& var)
{
    QMutexLocker lock(&m_Lock);
    if (!m_Context)
        return false;
    m_Queue.emplace_back(msg, var);
    ++s_Waiting;
    if (!m_Scheduled) {
        m_Scheduled = true;
        postDrain(m_Context); // under the lock, so the context cannot go meanwhile
    }
    return true;
}

void xqMsgInbox::postDrain(QObject* context)
{
    // The event belongs to the context: it is dropped with it, and it moves
    // with it to another thread.
    QMetaObject::invokeMethod(context, [self = shared_from_this()] { self->drain(); }, Qt::QueuedConnection);
}

bool xqMsgInbox::takeBatch()
{
    m_Current.clear(); // keeps its capacity for the queue
    m_Next = 0;
    QMutexLocker lock(&m_Lock);
    m_Current.swap(m_Queue);
    s_Waiting -= qint64(m_Current.size());
    m_Scheduled = false; // whatever comes now needs a drain of its own
    m_CurrentContext = m_Context;
    return !m_Current.empty() && m_CurrentContext;
}

void xqMsgInbox::drain()
{
    // Either a drain that post() asked for or a continuation: both do the same.
    m_ContinuationPending = false;
    for (;;) {
        // A receiver that deletes itself in its handler gets nothing more.
        if (!m_Alive || (m_Next == m_Current.size() && !takeBatch()))
            return;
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
