/*
 * Allocates, resets and frees the work arrays of a fill: Prepare either clears just the entries
 * listed in reached_list or builds all three arrays anew, and a failure goes through Free, so the
 * caller finds three arrays or none.
 */
#include "bar/exact_fill_arrays.h"

#include <cstddef>
#include <new>

namespace
{

int64_t g_entry_limit = -1;

template <class T> T* try_allocate(int64_t entries)
{
    if (g_entry_limit >= 0 && entries > g_entry_limit)
        return nullptr;
    return new (std::nothrow) T[static_cast<std::size_t>(entries)];
}

} // namespace

void TExactFillArrays::set_entry_limit_for_tests(int64_t entries)
{
    g_entry_limit = entries;
}

TExactFillArrays::~TExactFillArrays()
{
    Free();
}

void TExactFillArrays::Free()
{
    delete[] reached;
    delete[] reached_by;
    delete[] reached_list;
    reached = nullptr;
    reached_by = nullptr;
    reached_list = nullptr;
    reached_count = 0;
    length = -1;
}

bool TExactFillArrays::Prepare(int32_t bar_length)
{
    if (bar_length < 0)
    {
        Free();
        return false;
    }
    if (length == bar_length && reached)
    {
        // Enough only if the fill entered in reached_list every length it changed in the other two
        // arrays; one left out would still be marked in the next fill.
        for (int32_t i = 0; i < reached_count; ++i)
        {
            reached[reached_list[i]] = 0;
            reached_by[reached_list[i]] = -1;
        }
        reached_count = 0;
        return true;
    }
    Free();
    // Widened before adding 1, as the highest int32_t length would overflow.
    const int64_t entries = static_cast<int64_t>(bar_length) + 1;
    reached = try_allocate<uint8_t>(entries);
    reached_by = try_allocate<int32_t>(entries);
    reached_list = try_allocate<int32_t>(entries);
    if (reached == nullptr || reached_by == nullptr || reached_list == nullptr)
    {
        Free();
        return false;
    }
    // new leaves the entries unset. reached_list needs no clearing, because reached_count is 0
    // after Free.
    for (int64_t i = 0; i < entries; ++i)
    {
        reached[i] = 0;
        reached_by[i] = -1;
    }
    length = bar_length;
    return true;
}
