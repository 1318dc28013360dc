#ifndef ZARN_RECTANGULAR_STOPPABLE_RECORDS_H
#define ZARN_RECTANGULAR_STOPPABLE_RECORDS_H

#include <cstddef>
#include <cstdint>

#include "rectangular/search/run_stop.h"

// The set-up of a sheet makes arrays of a record or more per offered piece
// (8n + 4 free rectangles in each search layout): gigabytes for a million
// pieces. What they cost is the first write to each page of fresh memory,
// which the system maps only then (seconds for such a job); constructing the
// records on memory already mapped costs a small part of that. NewRecords
// therefore maps an array's memory page by page, looking at the run's stop
// between blocks of pages, before the records are made. The arrays are
// new[] arrays as any other: delete[] frees them.

// The tag of the allocation function below.
struct TStoppableAllocation
{
    const TRunStop* stop;
};

// size bytes from operator new[], each page written once; null when the stop
// was asked before every page was (the memory is then freed again) or when
// there is no memory. A new-expression that gets null constructs nothing.
void* operator new[](std::size_t size, const TStoppableAllocation& how) noexcept;
// What a new-expression calls should a constructor throw (none of the
// engine's records does).
void operator delete[](void* memory, const TStoppableAllocation& how) noexcept;

// count records (none for count <= 0) as new T[count] makes them, or null
// when the run's stop (stop may be null) came before they were made. Without
// memory, new T[count] reports it as it always does.
template <typename T> T* NewRecords(int32_t count, const TRunStop* stop)
{
    const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    T* records = new (TStoppableAllocation{stop}) T[n];
    if (records == nullptr && !StopAsked(stop))
        records = new T[n];
    return records;
}

// Every one of records[0 .. count) := value, with a look at the stop every
// k_steps_between_stop_polls records; false (the rest left as they were)
// when it was asked.
template <typename T> bool FillRecords(T* records, int32_t count, const T& value, const TRunStop* stop)
{
    // A look before each block of records, so that the filling itself is a
    // plain loop.
    for (int32_t first = 0; first < count; first += k_steps_between_stop_polls)
    {
        if (StopAsked(stop))
            return false;
        const int32_t end =
            count - first > k_steps_between_stop_polls ? first + k_steps_between_stop_polls : count;
        for (int32_t i = first; i < end; ++i)
            records[i] = value;
    }
    return true;
}

#endif
