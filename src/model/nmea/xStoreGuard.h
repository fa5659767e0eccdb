#pragma once
// The pattern every process-wide store follows.
//
// Stores are classes of static members; the router thread writes them while the
// GUI thread reads, edits and resets them (and the target-model thread writes
// the AIS database). Each store therefore guards its own state:
//
//   class xData_Foo : public xStoreGuard<xData_Foo> { ... };
//
// - every static member function that touches the state takes `Lock lock;`
//   first (the mutex is recursive, so store functions may call each other);
// - getters return copies (`copyOf(m_Member)` takes the lock and copies);
// - a function that hands out a reference or pointer into the store is used
//   only while the caller holds an `xData_Foo::Lock` for as long as it uses it;
// - counters and flags read across threads without the lock are std::atomic.
//
// One mutex per store: stores never lock each other's mutex while holding their
// own, so there is no lock order to get wrong.

#include <mutex>

template <typename Store>
class xStoreGuard
{
public:
    class Lock
    {
    public:
        Lock() : m_Lock(mutex()) {}
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        std::lock_guard<std::recursive_mutex> m_Lock;
    };

    static std::recursive_mutex& mutex()
    {
        static std::recursive_mutex m;
        return m;
    }

protected:
    // A copy of one member taken under the lock: the body of a plain getter.
    template <typename T>
    static T copyOf(const T& member)
    {
        Lock lock;
        return member;
    }
};
