#pragma once
// The settings mirror of a product model: one Model::Settings record per
// process, guarded by the model's own lock (the store pattern).
//
//   class xZarnDevice_Foo : public xZarnMirror<xZarnDevice_Foo> { public: struct Settings { ... }; ... };
//
// Pages read a copy with settings() and change the mirror with editSettings(),
// which runs their edit under the lock, so a reply never lands halfway
// through an edit and no reference into the mirror leaves the lock.

#include "nmea/xStoreGuard.h"

#include <utility>

template <typename Model>
class xZarnMirror : public xStoreGuard<Model>
{
public:
    // A copy of the mirror.
    static auto settings()
    {
        typename xStoreGuard<Model>::Lock lock;
        return mirror();
    }

    // What get(const Settings&) takes from the mirror, copied under the lock:
    // a row that shows one record copies that record, not the whole mirror,
    // each time the page refreshes.
    template <typename Get>
    static auto read(Get&& get)
    {
        typename xStoreGuard<Model>::Lock lock;
        return get(std::as_const(mirror()));
    }

    // Runs edit(Settings&) on the mirror under the lock; edit must not call
    // another store.
    template <typename Edit>
    static void editSettings(Edit&& edit)
    {
        typename xStoreGuard<Model>::Lock lock;
        edit(mirror());
    }

protected:
    // The record itself; the caller holds the model's Lock.
    static auto& mirror() ZARN_REQUIRES(xStoreGuard<Model>::s_Mutex)
    {
        static typename Model::Settings settings;
        return settings;
    }
};
