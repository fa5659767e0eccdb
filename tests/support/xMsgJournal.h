#pragma once
// A thread-safe record of the bus messages that test receivers handled, in the
// order they were handled across all threads, so tests can check who saw what,
// on which thread and in which order.

#include <functional>
#include <mutex>
#include <QHash>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

class QThread;

struct xMsgEntry
{
    QString receiver;
    int msg = -1;
    QVariant var;
    QThread* thread = nullptr;
};

class xMsgJournal
{
public:
    void record(const QString& receiver, int msg, const QVariant& var);

    QVector<xMsgEntry> entries() const;
    QVector<xMsgEntry> entriesOf(const QString& receiver) const;
    int countOf(const QString& receiver) const;
    // How many `msg` messages `receiver` handled. Counted as they come: the
    // waits ask this every few milliseconds of a long check.
    int countOf(const QString& receiver, int msg) const;
    // Each entry of `receiver` in order, under the lock and without a copy:
    // the waits ask often, and a journal grows long.
    void forEachOf(const QString& receiver, const std::function<void(const xMsgEntry&)>& visit) const;
    // The same from the entry at `from` (a place in the whole journal) on;
    // returns the place after the last entry, where the next call goes on.
    int forEachOfFrom(const QString& receiver, int from, const std::function<void(const xMsgEntry&)>& visit) const;
    // Changes at each clear(): a place kept from before it means nothing.
    int generation() const;

    // Forgets every entry (a fixture that lives across many runs keeps its
    // record to the current one).
    void clear();
    // Processes events until `receiver` handled at least `count` messages.
    bool waitForCount(const QString& receiver, int count, int timeoutMs = 10000) const;

private:
    mutable std::mutex m_Lock;
    QVector<xMsgEntry> m_Entries;
    QHash<QString, int> m_Counts;
    QHash<QPair<QString, int>, int> m_MsgCounts;
    int m_Generation = 0;
};
