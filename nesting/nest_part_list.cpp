/*
 * Keeps the part records and their group numbers in two owned heap arrays of equal length.
 * Allocate frees the old table before it builds the new one, so record pointers taken earlier
 * dangle afterwards.
 */
#include "nesting/nest_part_list.h"

#include <utility>

TNestPartList::TNestPartList()
    : count(0), parts(nullptr), group_numbers(nullptr), group_count(0), pair_group_count(0)
{
}

TNestPartList::~TNestPartList()
{
    Clear();
}

void TNestPartList::Clear()
{
    delete[] parts;
    delete[] group_numbers;
    parts = nullptr;
    group_numbers = nullptr;
    count = 0;
}

void TNestPartList::SwapWith(TNestPartList& other)
{
    // Only pointers and counts change hands, so each record keeps its address but now belongs to
    // the other table.
    std::swap(count, other.count);
    std::swap(parts, other.parts);
    std::swap(group_numbers, other.group_numbers);
    std::swap(group_count, other.group_count);
    std::swap(pair_group_count, other.pair_group_count);
}

void TNestPartList::Allocate(int32_t n)
{
    Clear();
    if (n < 1)
        return;
    parts = new TNestPart[n];
    group_numbers = new int32_t[n]();
    count = n;
    for (int32_t i = 0; i < n; i++)
    {
        parts[i].type = k_outline_polygon;
        parts[i].index = i;
    }
}

TNestPart* TNestPartList::PartAtChecked(int32_t i) const
{
    if (i < 0 || i >= count || !parts)
        return nullptr;
    return &parts[i];
}
