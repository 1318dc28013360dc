#include "zarn2/app/run_heap_growth.h"

// Any header of the C library tells which one it is.
#include <cstddef>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void grow_run_heaps_whole()
{
#if defined(__GLIBC__)
    // glibc's heap of a thread's arena: twice its largest mmap threshold,
    // 4 MiB times the size of a long; 64 MiB on 64-bit systems. A pad of at
    // least that makes a new heap whole at once.
    constexpr size_t k_heap_size = 2 * 4 * 1024 * 1024 * sizeof(long);
    mallopt(M_TOP_PAD, static_cast<int>(k_heap_size));
#endif
}
