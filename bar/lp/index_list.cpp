/*
 * Allocates, deep-copies and frees an array of indices, so that each list deletes only storage of
 * its own.
 */
#include "bar/lp/index_list.h"

TIndexList::TIndexList(int32_t n)
{
    if (n < 1)
        return;
    values = new int32_t[n];
    for (int32_t i = 0; i < n; ++i)
        values[i] = -1;
    count = n;
}

TIndexList::TIndexList(const TIndexList& other)
    : count(other.count), fixed_count(other.fixed_count), fixed_cost(other.fixed_cost)
{
    // A source without entries gives an empty list, but its fixed count and cost are still taken
    // over.
    if (count < 1 || other.values == nullptr)
    {
        count = 0;
        return;
    }
    values = new int32_t[count];
    for (int32_t i = 0; i < count; ++i)
        values[i] = other.values[i];
}

TIndexList::~TIndexList()
{
    delete[] values;
    values = nullptr;
    count = 0;
    fixed_count = 0;
    fixed_cost = 0.0;
}
