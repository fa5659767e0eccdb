#pragma once
// The pattern every process-wide store follows.
//
// Stores are classes of static members; the router thread writes them while the
// GUI thread reads, edits and resets them (and the target-model thread writes
// the AIS database). Each store therefore guards its own state:
//
//   class xData_Foo : public xStoreGuard<xData_Foo> { ... };
//
// - the state is private and each member ZARN_GUARDED_BY(s_Mutex);
// - every static member function that touches the state takes `Lock lock;`
//   first (the mutex is recursive, so store functions may call each other);
//   a private helper that runs with the lock already held says so with
//   ZARN_REQUIRES(s_Mutex);
// - getters return copies, taken under the lock;
// - a function that hands out a reference or pointer into the store is
//   ZARN_REQUIRES(s_Mutex): it is called, and what it returns used, only
//   while the caller holds an `xData_Foo::Lock`;
// - counters and flags read across threads without the lock are std::atomic.
//
// clang checks the annotations (xThreadSafety.h): a member touched without
// the lock is a compile error there.
//
// One mutex per store: stores never lock each other's mutex while holding their
// own, so there is no lock order to get wrong.

#include "nmea/xThreadSafety.h"

#include <mutex>

// A recursive mutex the analysis knows as a lock. The analysis does not count
// recursion: a function that takes the lock while its own Lock already holds it
// is an error, while store functions that call each other, each taking its own
// Lock, are fine.
class ZARN_CAPABILITY("mutex") xStoreMutex
{
public:
    void lock() ZARN_ACQUIRE() { m_Mutex.lock(); }
    void unlock() ZARN_RELEASE() { m_Mutex.unlock(); }
    bool try_lock() ZARN_TRY_ACQUIRE(true) { return m_Mutex.try_lock(); }

private:
    std::recursive_mutex m_Mutex;
};

template <typename Store>
class xStoreGuard
{
protected:
    // The store's mutex. A static member, so each store's members can name it
    // in their annotations; it needs no constructor run (a recursive mutex is
    // constant-initialised), so a store used during static initialisation
    // finds it ready.
    static inline xStoreMutex s_Mutex;

public:
    class ZARN_SCOPED_CAPABILITY Lock
    {
    public:
        Lock() ZARN_ACQUIRE(s_Mutex) { s_Mutex.lock(); }
        ~Lock() ZARN_RELEASE() { s_Mutex.unlock(); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
    };

    static xStoreMutex& mutex() ZARN_RETURN_CAPABILITY(s_Mutex) { return s_Mutex; }
};
