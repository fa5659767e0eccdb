#pragma once
// Orders that ThreadSanitizer cannot see by itself.
//
// Qt is not built with the sanitizer: an object one thread hands to another
// through Qt's event queue is ordered by Qt's own locks, which the sanitizer
// does not see, so the receiving thread's first look at it reads as a race.
// Where the bus hands something over that way, the sending thread releases
// the object's address after it has written it and before Qt can deliver it,
// and the receiving thread acquires that address before it reads it.
// Nothing at all outside a ThreadSanitizer build.

#if defined(__SANITIZE_THREAD__)
#define ZARN_UNDER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZARN_UNDER_TSAN 1
#endif
#endif

#ifdef ZARN_UNDER_TSAN
#include <sanitizer/tsan_interface.h>
#endif

namespace xqTsan {
inline void release(const void* address)
{
#ifdef ZARN_UNDER_TSAN
    if (address)
        __tsan_release(const_cast<void*>(address));
#else
    (void)address;
#endif
}

inline void acquire(const void* address)
{
#ifdef ZARN_UNDER_TSAN
    if (address)
        __tsan_acquire(const_cast<void*>(address));
#else
    (void)address;
#endif
}
} // namespace xqTsan
