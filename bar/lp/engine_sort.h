#ifndef ZARN_BAR_LP_ENGINE_SORT_H
#define ZARN_BAR_LP_ENGINE_SORT_H

#include <cstdint>

// The bar engine's one sorting scheme, shared by the orders of its records
// (bar/record_sorts.h) and the greedy knapsack's order of candidates
// (bar/lp/value_key_sort.h). The heuristics' results depend on the order it
// leaves equal records in, so it must not change.

// The engine's quicksort: pivot a copy of the middle record, scan from both
// ends, swap, then sort both sides. The two sides are disjoint, so which one
// is handled first does not change the result: the smaller side recurses and
// the larger one loops, which keeps the stack depth logarithmic.
// `before(a, b)`: a comes strictly before b. `swap(i, j)` exchanges records.
template <class Index, class Record, class Before, class Swap>
void quick_sort(Record* records, Index lo, Index hi, Before before, Swap swap)
{
    while (lo < hi)
    {
        const Record pivot = records[lo + (hi - lo) / 2];
        Index i = lo;
        Index j = hi;
        do
        {
            while (before(records[i], pivot))
                ++i;
            while (before(pivot, records[j]))
                --j;
            if (i <= j)
            {
                swap(i, j);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - lo < hi - i)
        {
            if (lo < j)
                quick_sort(records, lo, j, before, swap);
            lo = i;
        }
        else
        {
            if (i < hi)
                quick_sort(records, i, hi, before, swap);
            hi = j;
        }
    }
}

// -1, 0 or 1 for a before, equal to, after b; the comparisons below chain
// these key by key.
inline int32_t compare_int(int32_t a, int32_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

#endif
