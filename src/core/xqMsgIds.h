#pragma once
// A set of bus ids: what a component declares its handler acts on, and what a
// thread group of receivers wants. A component that declares nothing wants
// every id (all()).
//
// Some messages have an addressee (addressed()): the outcome of an item sent
// to the device is its sender's. A component takes those either all (it
// watches every sender's) or only those addressed to itself or to a
// component it adopted.
//
// xqMsgIdsCache keeps a set derived from others (a component's own ids with
// its adopted children's, a thread group's members') and recomputes it only
// after a subscription changed somewhere: every change moves one process-wide
// epoch, so a delivery checks one number and reads two words.

#include <QtGlobal>

class QVariant;

#include <atomic>
#include <functional>
#include <initializer_list>
#include <mutex>

class xqMsgIds
{
public:
    static constexpr int kCapacity = 128; // above every xMsg id

    constexpr xqMsgIds() = default;
    xqMsgIds(std::initializer_list<int> ids);
    static constexpr xqMsgIds all() { return xqMsgIds(~quint64(0), ~quint64(0)); }
    static constexpr xqMsgIds fromWords(quint64 low, quint64 high) { return xqMsgIds(low, high); }
    // The ids whose messages have an addressee, and the addressee of one
    // such message: the object its sender key names (0: none).
    static xqMsgIds addressed();
    static quintptr addressOf(int msg, const QVariant& var);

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
        std::lock_guard<std::mutex> lock(m_Lock);
        const xqMsgIds ids = compute();
        m_Low.store(ids.word(0), std::memory_order_relaxed);
        m_High.store(ids.word(1), std::memory_order_relaxed);
        m_Epoch.store(now, std::memory_order_release);
        return ids;
    }

private:
    mutable std::mutex m_Lock; // one computation at a time
    mutable std::atomic<quint64> m_Epoch{0};
    mutable std::atomic<quint64> m_Low{0};
    mutable std::atomic<quint64> m_High{0};
};

// What one bus component wants delivered: the ids it declared (every id while
// it declared none, or while something it does not know listens to its
// handler's signal), the addressed ones of its own, and what its adopted
// children want. Shared between the component and the fan-outs that serve
// it, so that a sender on another thread never reads a component that is
// going away.
class xqMsgSubscription
{
public:
    // What a component, or its subtree, takes: every message of `all`, and
    // of `addressed` those addressed to it.
    struct Wants
    {
        xqMsgIds all;
        xqMsgIds addressed;
    };

    // Declares the ids the component's handler acts on: every message of
    // `ids`, and of `addressed` only those addressed to the component; any
    // thread.
    void declare(const xqMsgIds& ids, const xqMsgIds& addressed = {});
    // The declaration covers the handlers connected by hand too (a test's
    // recorder): listeners then widen nothing.
    void setByHand();
    // The object the component's sender key names; any thread.
    void setSelf(const void* self);
    // A listener of the component's handler signal that declared nothing:
    // while one is there the component takes every message.
    void listenerAdded();
    void listenerRemoved();
    // While one lives on a thread, the connections that thread makes to a
    // component's handler signal are the bus's own (its table, its
    // children's fan-out), not listeners it does not know.
    class Internal
    {
    public:
        Internal() { ++depth(); }
        ~Internal() { --depth(); }
        Internal(const Internal&) = delete;
        Internal& operator=(const Internal&) = delete;
        static bool active() { return depth() > 0; }

    private:
        static int& depth()
        {
            thread_local int d = 0;
            return d;
        }
    };
    // The component's adopted children, as a fan-out reports them.
    void setChildren(std::function<Wants()> children, std::function<bool(quintptr)> serves);
    // Declared or not; any thread.
    bool isDeclared() const;
    // Every message of these ids reaches the component; any thread.
    xqMsgIds wanted() const;
    // Of these ids, the messages addressed to it or to one of its children.
    xqMsgIds addressedWanted() const;
    // Whether the address is the component's or a child's.
    bool serves(quintptr address) const;
    // Whether this message reaches the component.
    bool wants(int msg, const QVariant& var) const;
    bool wants(int id) const { return wanted().has(id); }

private:
    Wants compute() const;

    mutable std::mutex m_Lock; // guards the members below
    bool m_Declared = false;
    bool m_ByHand = false;
    int m_Listeners = 0;
    xqMsgIds m_Ids = xqMsgIds::all();
    xqMsgIds m_Addressed;
    quintptr m_Self = 0;
    std::function<Wants()> m_Children;
    std::function<bool(quintptr)> m_ChildrenServe;
    xqMsgIdsCache m_Wanted;
    xqMsgIdsCache m_AddressedWanted;
};
