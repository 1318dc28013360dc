#ifndef ZARN_BAR_INDEX_LIST_H
#define ZARN_BAR_INDEX_LIST_H

#include <cstdint>

// An owned list of indices (new[], `count` entries, null when empty) with a
// fixed count and a fixed cost; the branch and bound gives the entries their
// meaning and uses the list as its node. Copy construction is deep;
// assignment is not offered.
struct TIndexList
{
    int32_t* values = nullptr;
    int32_t count = 0;
    int32_t fixed_count = 0;
    double fixed_cost = 0.0;

    TIndexList() = default;
    // n entries, all -1 (none for n < 1).
    explicit TIndexList(int32_t n);
    TIndexList(const TIndexList& other);
    TIndexList& operator=(const TIndexList&) = delete;
    // Frees the entries and zeroes count, fixed count and fixed cost.
    ~TIndexList();
};

#endif
