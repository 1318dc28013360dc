#ifndef ZARN_BAR_EXACT_FILL_ARRAYS_H
#define ZARN_BAR_EXACT_FILL_ARRAYS_H

#include <cstdint>

// The work arrays of the exact fill, one entry per length unit from 0 to the
// bar length: whether a length is reached, the candidate that first reached
// it (-1 none), and the reached lengths in the order they were reached.
// Owned (new[]); kept between fills of one bar length, so that only the
// lengths reached last time need resetting. About 9 bytes per length unit:
// the memory may not be there for the longest bars, and then Prepare says so
// instead of ending the program.
struct TExactFillArrays
{
    uint8_t* reached = nullptr;
    int32_t* reached_by = nullptr;
    int32_t* reached_list = nullptr;
    int32_t reached_count = 0;
    int32_t length = -1; // the bar length allocated for, -1 none

    TExactFillArrays() = default;
    ~TExactFillArrays();
    TExactFillArrays(const TExactFillArrays&) = delete;
    TExactFillArrays& operator=(const TExactFillArrays&) = delete;

    // Ready for a fill of bar_length: fresh arrays when the length changed,
    // else only the previous fill's lengths reset. False, with no arrays
    // left, when the memory could not be had.
    bool Prepare(int32_t bar_length);
    void Free();

    // Tests make allocations of more than this many entries fail; a negative
    // limit (the default) lets every allocation try.
    static void set_entry_limit_for_tests(int64_t entries);
};

#endif
