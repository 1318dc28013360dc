#include "nesting/nest_part_list.h"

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
