#pragma once
// Annotations for clang's thread-safety analysis (-Wthread-safety): the lock
// rules of the stores, written where the compiler reads them. A member
// ZARN_GUARDED_BY(mutex) read or written without holding that mutex, or a
// ZARN_REQUIRES(mutex) function called without it, is a compile error in the
// clang builds (ZarnBuild.cmake turns the warnings into errors). Other
// compilers see nothing.

#if defined(__clang__)
#define ZARN_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define ZARN_THREAD_ANNOTATION(x)
#endif

// A type whose objects are locks the analysis follows.
#define ZARN_CAPABILITY(name) ZARN_THREAD_ANNOTATION(capability(name))
// An object that holds a capability from its construction to its destruction.
#define ZARN_SCOPED_CAPABILITY ZARN_THREAD_ANNOTATION(scoped_lockable)
// The member is read and written only while holding the capability.
#define ZARN_GUARDED_BY(x) ZARN_THREAD_ANNOTATION(guarded_by(x))
// What the pointer member points to is used only while holding the capability.
#define ZARN_PT_GUARDED_BY(x) ZARN_THREAD_ANNOTATION(pt_guarded_by(x))
// The caller holds the capability when it calls the function (and after).
#define ZARN_REQUIRES(...) ZARN_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
// The function takes the capability, or gives it back.
#define ZARN_ACQUIRE(...) ZARN_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define ZARN_RELEASE(...) ZARN_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define ZARN_TRY_ACQUIRE(...) ZARN_THREAD_ANNOTATION(try_acquire_capability(__VA_ARGS__))
// The function returns a reference to the capability.
#define ZARN_RETURN_CAPABILITY(x) ZARN_THREAD_ANNOTATION(lock_returned(x))
// The analysis skips this function's body: for code whose locking it cannot
// follow. Say why beside each use.
#define ZARN_NO_THREAD_SAFETY_ANALYSIS ZARN_THREAD_ANNOTATION(no_thread_safety_analysis)
