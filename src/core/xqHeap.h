#pragma once
// The process's heap once a burst is over. The C library keeps what the
// program frees for its next allocations, in each thread's arena, and gives
// back to the system only what lies at an arena's top: after a link that
// flooded the window with long lines, hundreds of megabytes freed on the way
// stayed with the process for as long as it ran. giveBack() returns the free
// pages of every arena (glibc's malloc_trim); elsewhere it does nothing.
//
// Any thread; it walks every arena under that arena's lock.

class xqHeap
{
public:
    xqHeap() = delete;

    static void giveBack();
};
