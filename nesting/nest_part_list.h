#ifndef ZARN_NESTING_NEST_PART_LIST_H
#define ZARN_NESTING_NEST_PART_LIST_H

#include "nesting/nest_part.h"

#include <cstdint>

// The engine's part table: the part records, owned, and per position of the
// part order the group number of equal parts. Not copyable.
struct TNestPartList
{
    int32_t count;
    TNestPart* parts;         // [count]
    int32_t* group_numbers;   // [count], per position of the part order
    int32_t group_count;      // groups of equal parts
    int32_t pair_group_count; // groups with two or more members

    TNestPartList();
    ~TNestPartList();
    TNestPartList(const TNestPartList&) = delete;
    TNestPartList& operator=(const TNestPartList&) = delete;

    // Count 0; every record destroyed, the group numbers freed.
    void Clear();
    // Exchanges the whole table with other's, in constant time.
    void SwapWith(TNestPartList& other);
    // Replaces the table by n new records (none for n < 1), each with its own
    // index and a user value of -1, and n group numbers 0.
    void Allocate(int32_t n);
    // Record i without a range test.
    TNestPart* PartAt(int32_t i) const { return &parts[i]; }
    // Record i; null outside 0 .. count - 1.
    TNestPart* PartAtChecked(int32_t i) const;
};

#endif
