/*
 * Finds where each run of equal group ends in one forward pass, with one template serving both
 * tables.
 */
#include "bar/group_ends.h"

#include "bar/demand_piece.h"
#include "bar/repository_piece.h"

namespace
{

template <class Record> void find_group_ends(const Record* records, int32_t n, int32_t& count, int32_t*& ends)
{
    ends = new int32_t[n > 1 ? n : 1];
    count = 1;
    ends[0] = 0;
    for (int32_t i = 0; i + 1 < n; ++i)
    {
        // Groups 5, 5, 7: ends goes from {0} to {1}, then {1, 2}, with count 2.
        if (records[i + 1].group != records[i].group)
            ends[count++] = i + 1;
        else
            ++ends[count - 1];
    }
}

} // namespace

void FindGroupEnds(const TRepositoryTable& table, int32_t& count, int32_t*& ends)
{
    find_group_ends(table.records, table.count, count, ends);
}

void FindGroupEnds(const TDemandTable& table, int32_t& count, int32_t*& ends)
{
    find_group_ends(table.records, table.count, count, ends);
}
