#ifndef ZARN_NESTING_NEST_KEY_SORTS_H
#define ZARN_NESTING_NEST_KEY_SORTS_H

#include <cstdint>

// Sort keys of the engine's part ordering.
struct TClassValueKey
{
    int32_t index;
    int32_t class_id;
    double value;
};

struct TIndexValueKey
{
    int32_t first;
    double value;
    int32_t second;
};

// Sorts keys[lo..hi] by class ascending, then value descending (values within
// tol count as equal), then index ascending. Every swap of two keys swaps the
// same positions of both parallel arrays (either may be null). Quicksort with a
// middle pivot: equal keys keep no particular order.
void SortKeysByClassValueIndex(TClassValueKey* keys, int32_t* first_parallel, int32_t* second_parallel,
                               int32_t lo, int32_t hi, double tol);
// Sorts keys[lo..hi] by first ascending, then value ascending (within tol
// equal), then second ascending, swapping the parallel array along.
void SortKeysByIndexValueAux(TIndexValueKey* keys, int32_t* parallel, int32_t lo, int32_t hi, double tol);

#endif
