#include "support/xMsgJournal.h"

#include <QTest>
#include <QThread>

void xMsgJournal::record(const QString& receiver, int msg, const QVariant& var)
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Entries.append({receiver, msg, var, QThread::currentThread()});
}

void xMsgJournal::clear()
{
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Entries.clear();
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
    int count = 0;
    forEachOf(receiver, [&count](const xMsgEntry&) { ++count; });
    return count;
}

void xMsgJournal::forEachOf(const QString& receiver, const std::function<void(const xMsgEntry&)>& visit) const
{
    std::lock_guard<std::mutex> lock(m_Lock);
    for (const xMsgEntry& entry : m_Entries)
        if (entry.receiver == receiver)
            visit(entry);
}

bool xMsgJournal::waitForCount(const QString& receiver, int count, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return countOf(receiver) >= count; }, timeoutMs);
}
