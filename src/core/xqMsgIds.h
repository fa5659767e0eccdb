#pragma once
// A set of bus ids: what a component declares its handler acts on, and what a
// thread group of receivers wants. A component that declares nothing wants
// every id (all()).
//
// xqMsgIdsCache keeps a set derived from others (a component's own ids with
// its adopted children's, a thread group's members') and recomputes it only
// after a subscription changed somewhere: every change moves one process-wide
// epoch, so a delivery checks one number and reads two words.

#include <QMutex>
#include <QtGlobal>

#include <atomic>
#include <functional>
#include <initializer_list>

class xqMsgIds
{
public:
    static constexpr int kCapacity = 128; // above every xMsg id

    constexpr xqMsgIds() = default;
    xqMsgIds(std::initializer_list<int> ids);
    static constexpr xqMsgIds all() { return xqMsgIds(~quint64(0), ~quint64(0)); }
    static constexpr xqMsgIds fromWords(quint64 low, quint64 high) { return xqMsgIds(low, high); }
    // The ids a busy link sends for every line or sentence it carries (raw
    // lines, sentences, formatters, AIS packets, GNSS updates, device
    // replies): a component that does not act on them should not wake for
    // them.
    static xqMsgIds perLine();

    // An id beyond the capacity is wanted only by a set that wants all.
    bool has(int id) const
    {
        if (id < 0 || id >= kCapacity)
            return isAll();
        return (m_Bits[id >> 6] >> (id & 63)) & 1U;
    }
    bool isAll() const { return m_Bits[0] == ~quint64(0) && m_Bits[1] == ~quint64(0); }
    bool isEmpty() const { return m_Bits[0] == 0 && m_Bits[1] == 0; }
    xqMsgIds& operator|=(const xqMsgIds& other)
    {
        m_Bits[0] |= other.m_Bits[0];
        m_Bits[1] |= other.m_Bits[1];
        return *this;
    }
    friend xqMsgIds operator|(xqMsgIds a, const xqMsgIds& b) { return a |= b; }
    // This set without the ids of `other`.
    xqMsgIds without(const xqMsgIds& other) const
    {
        return xqMsgIds(m_Bits[0] & ~other.m_Bits[0], m_Bits[1] & ~other.m_Bits[1]);
    }
    bool operator==(const xqMsgIds& other) const
    {
        return m_Bits[0] == other.m_Bits[0] && m_Bits[1] == other.m_Bits[1];
    }
    bool operator!=(const xqMsgIds& other) const { return !(*this == other); }
    quint64 word(int i) const { return m_Bits[i]; }

    // Moves the epoch: every cached set is recomputed at its next use. Called
    // whenever a declaration, an adoption or a registration changes.
    static void subscriptionsChanged();
    static quint64 epoch() { return s_Epoch.load(std::memory_order_acquire); }

private:
    constexpr xqMsgIds(quint64 low, quint64 high) : m_Bits{low, high} {}
    quint64 m_Bits[2] = {0, 0};
    static std::atomic<quint64> s_Epoch;
};

// A derived set, read from any thread.
class xqMsgIdsCache
{
public:
    template <class Compute>
    xqMsgIds get(Compute compute) const
    {
        const quint64 now = xqMsgIds::epoch();
        if (m_Epoch.load(std::memory_order_acquire) == now)
            return xqMsgIds::fromWords(m_Low.load(std::memory_order_relaxed), m_High.load(std::memory_order_relaxed));
        QMutexLocker lock(&m_Lock);
        const xqMsgIds ids = compute();
        m_Low.store(ids.word(0), std::memory_order_relaxed);
        m_High.store(ids.word(1), std::memory_order_relaxed);
        m_Epoch.store(now, std::memory_order_release);
        return ids;
    }

private:
    mutable QMutex m_Lock; // one computation at a time
    mutable std::atomic<quint64> m_Epoch{0};
    mutable std::atomic<quint64> m_Low{0};
    mutable std::atomic<quint64> m_High{0};
};

// What one bus component wants delivered: the ids it declared (every id while
// it declared none), and what its adopted children want. Shared between the
// component and the fan-outs that serve it, so that a sender on another
// thread never reads a component that is going away.
class xqMsgSubscription
{
public:
    // Declares the ids the component's handler acts on; any thread.
    void declare(const xqMsgIds& ids);
    // The component's adopted children, as a fan-out reports what they want.
    void setChildren(std::function<xqMsgIds()> children);
    // Declared or not; any thread.
    bool isDeclared() const;
    // What reaches the component; any thread.
    xqMsgIds wanted() const;
    bool wants(int id) const { return wanted().has(id); }

private:
    mutable QMutex m_Lock; // guards the three members below
    bool m_Declared = false;
    xqMsgIds m_Ids = xqMsgIds::all();
    std::function<xqMsgIds()> m_Children;
    xqMsgIdsCache m_Wanted;
};
