#ifndef ZARN_ZARN2_APP_RUN_HEAP_GROWTH_H
#define ZARN_ZARN2_APP_RUN_HEAP_GROWTH_H

// How the C library's allocator grows the memory of the window's runs. The
// worker thread of a run allocates from an arena of its own, whose heaps
// (64 MiB each) glibc makes usable a few pages at a time, one mprotect call
// for each step, unless a new heap is asked for with a pad as large as
// itself: a true-shape run of 102,400 parts made some 234,000 such calls, a
// tenth of its processor time, while batch mode's run on the main thread
// grows its heap by a pad of 128 KiB a call. Sets that pad to a whole heap,
// so that each heap of the worker is usable at once (the main thread's heap
// grows by as much a call, and keeps as much at its top when memory is given
// back). Memory is still taken from the system only when touched, and the
// pad keeps a heap's freed memory: a run's worker gives it back once it has
// freed the run's records (controller/free_memory_return.h).
//
// Call once at the interactive start-up, before the first run; main thread
// only. Does nothing with another C library.
void grow_run_heaps_whole();

#endif
