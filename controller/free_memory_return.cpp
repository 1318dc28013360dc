#include "controller/free_memory_return.h"

// Any header of the C library tells which one it is.
#include <cstddef>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace
{

void trim_heaps()
{
#if defined(__GLIBC__)
    // No pad kept at the top of the main heap: the window's next run takes
    // what it needs again as it goes.
    malloc_trim(0);
#endif
}

t_free_memory_returner current_returner = trim_heaps;

} // namespace

void return_free_memory()
{
    current_returner();
}

t_free_memory_returner set_free_memory_returner(t_free_memory_returner returner)
{
    const t_free_memory_returner previous = current_returner;
    current_returner = returner != nullptr ? returner : trim_heaps;
    return previous;
}
