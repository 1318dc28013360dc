#include "rectangular/search/stoppable_records.h"

#include <new>

namespace
{

// The smallest page the systems we run on map; a larger page is only
// written more than once.
constexpr std::size_t k_page_bytes = 4096;
// Pages mapped between two looks at the stop: a megabyte.
constexpr std::size_t k_pages_between_stop_polls = 256;

} // namespace

void* operator new[](std::size_t size, const TStoppableAllocation& how) noexcept
{
    void* memory = ::operator new[](size, std::nothrow);
    if (memory == nullptr)
        return nullptr;
    // Volatile: the write is there to map the page; the records the
    // new-expression makes afterwards write every byte again.
    volatile unsigned char* bytes = static_cast<unsigned char*>(memory);
    for (std::size_t page = 0; page * k_page_bytes < size; ++page)
    {
        if (page % k_pages_between_stop_polls == 0 && StopAsked(how.stop))
        {
            ::operator delete[](memory);
            return nullptr;
        }
        bytes[page * k_page_bytes] = 0;
    }
    return memory;
}

void operator delete[](void* memory, const TStoppableAllocation&) noexcept
{
    ::operator delete[](memory);
}
