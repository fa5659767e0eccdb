#include "core/xqHeap.h"

#include <cstdlib> // defines __GLIBC__ with the C library's headers

#ifdef __GLIBC__
#include <malloc.h>
#endif

void xqHeap::giveBack()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
