/*
 * Keeps one list of handled messages in the order the lock let them in, with tallies per receiver
 * and per message beside it. All of them change under one mutex, so a count agrees with the list
 * whenever the lock is free. The waits poll the tallies rather than walk the list.
 */
#include "support/xMsgJournal.h"

#include <QTest>
#include <QThread>

void xMsgJournal::record(const QString& receiver, int msg, const QVariant& var)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Entries.append({receiver, msg, var, QThread::currentThread()});
    ++m_Counts[receiver];
    ++m_MsgCounts[qMakePair(receiver, msg)];
}

void xMsgJournal::clear()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Entries.clear();
    m_Counts.clear();
    m_MsgCounts.clear();
    ++m_Generation;
}

int xMsgJournal::generation() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Generation;
}

QVector<xMsgEntry> xMsgJournal::entries() const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Entries;
}

QVector<xMsgEntry> xMsgJournal::entriesOf(const QString& receiver) const
{
    QVector<xMsgEntry> found;
    std::lock_guard<std::mutex> lock(m_Lock);
    for (const xMsgEntry& entry : m_Entries)
        if (entry.receiver == receiver)
            found.append(entry);
    return found;
}

int xMsgJournal::countOf(const QString& receiver) const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Counts.value(receiver);
}

int xMsgJournal::countOf(const QString& receiver, int msg) const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_MsgCounts.value(qMakePair(receiver, msg));
}

// `visit` must not call back into this journal, not even for a count: the mutex is not recursive.
// Recording threads wait until the walk ends.
void xMsgJournal::forEachOf(const QString& receiver, const std::function<void(const xMsgEntry&)>& visit) const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    for (const xMsgEntry& entry : m_Entries)
        if (entry.receiver == receiver)
            visit(entry);
}

// With 5 entries, a call from 3 looks at places 3 and 4 and returns 5. After a clear() that 5
// would skip the first five new entries, so callers compare generation() first.
int xMsgJournal::forEachOfFrom(const QString& receiver, int from,
                               const std::function<void(const xMsgEntry&)>& visit) const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    for (int i = qMax(0, from); i < m_Entries.size(); ++i)
        if (m_Entries[i].receiver == receiver)
            visit(m_Entries[i]);
    return m_Entries.size();
}

bool xMsgJournal::waitForCount(const QString& receiver, int count, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return countOf(receiver) >= count; }, timeoutMs);
}
