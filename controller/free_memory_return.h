#ifndef ZARN_CONTROLLER_FREE_MEMORY_RETURN_H
#define ZARN_CONTROLLER_FREE_MEMORY_RETURN_H

// Gives the memory the C library's allocator holds free back to the system.
// The window's runs keep their heaps whole (zarn2/app/run_heap_growth.h): a
// true-shape run of 102,400 parts left the window holding about a gigabyte
// of freed memory for as long as it stayed open, and a later run whose worker
// took another allocator arena added as much again. The worker calls this
// once it has freed the run's records; for such a run it takes a few tenths
// of a second, which the window does not wait for.
//
// With glibc every arena's free pages go back (malloc_trim); with another C
// library, or an allocator that does not answer the call (a sanitizer's), it
// does nothing. Any thread; the allocator takes its own locks.
void return_free_memory();

// What return_free_memory does: the C library's trim by default; tests
// install one that records the call. Null restores the default. Returns the
// one it replaced. Call while no worker runs.
typedef void (*t_free_memory_returner)();
t_free_memory_returner set_free_memory_returner(t_free_memory_returner returner);

#endif
