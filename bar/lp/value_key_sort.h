#ifndef ZARN_BAR_LP_VALUE_KEY_SORT_H
#define ZARN_BAR_LP_VALUE_KEY_SORT_H

#include <cstdint>

// A value with its key, as the greedy knapsack orders its candidates.
struct TValueKeyPair
{
    double value = 0.0;
    int32_t key = 0;
};

// value falling (values within 1e-10 are equal), key rising; every swap of two
// pairs also swaps the same entries of the parallel array.
void SortValueKeyPairs(TValueKeyPair* pairs, int32_t* parallel, int64_t lo, int64_t hi);

#endif
