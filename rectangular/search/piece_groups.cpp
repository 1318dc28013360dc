/*
 * Splits a piece table into runs of adjacent equal-sized records and rearranges index orders by
 * whole runs, leaving the table itself unchanged. RandomGroupPermutation takes positions and
 * counts from BuildPieceGroups and shuffles group numbers, while ExchangeNeighbourBlocks swaps two
 * blocks directly in an order array.
 */
#include "rectangular/search/piece_groups.h"

#include "rectangular/search/tausworthe_random.h"

int32_t BuildPieceGroups(const TRectDemandPiece* pieces, int32_t n, int32_t* first, int32_t* count,
                         double* total_area)
{
    int32_t groups = 0;
    for (int32_t i = 0; i < n; ++i)
    {
        double area = static_cast<double>(pieces[i].length) * pieces[i].width;
        // Only the record just before is compared, so equal sizes that stand apart form separate
        // groups: sizes A A B A give three. The test for i == 0 opens the first group and keeps
        // pieces[i - 1] inside the table.
        if (i == 0 || pieces[i].length != pieces[i - 1].length || pieces[i].width != pieces[i - 1].width)
        {
            first[groups] = i;
            count[groups] = 0;
            if (total_area)
                total_area[groups] = 0.0;
            ++groups;
        }
        ++count[groups - 1];
        if (total_area)
            total_area[groups - 1] += area;
    }
    return groups;
}

void ExchangeNeighbourBlocks(uint32_t* order, int32_t start, int32_t count_first, int32_t count_second,
                             uint32_t* buffer)
{
    for (int32_t t = 0; t < count_first; ++t)
        buffer[t] = order[start + t];
    // Copying upwards is sound even when the second block is the longer one, as each entry is read
    // before it is overwritten.
    for (int32_t t = 0; t < count_second; ++t)
        order[start + t] = order[start + count_first + t];
    for (int32_t t = 0; t < count_first; ++t)
        order[start + count_second + t] = buffer[t];
}

void RandomGroupPermutation(const TRectDemandPiece* pieces, uint32_t* order, int32_t n,
                            TTauswortheRandom& rng, const TRunStop* stop)
{
    for (int32_t i = 0; i < n; ++i)
        order[i] = static_cast<uint32_t>(i);
    if (n < 2)
        return;

    // Groups as (first position, count); at most n of them.
    int32_t* first = new int32_t[n];
    int32_t* count = new int32_t[n];
    int32_t groups = BuildPieceGroups(pieces, n, first, count, nullptr);
    if (groups >= 2)
    {
        // Exchanging two neighbouring blocks only exchanges which group
        // stands where: the exchanges run on the group array, and the order is
        // expanded from it once. The draws are those of the block exchanges.
        int32_t* slot = new int32_t[groups];
        for (int32_t j = 0; j < groups; ++j)
            slot[j] = j;
        // Computed in 64 bits: 100000 groups already give 4999950000 exchanges.
        int64_t exchanges = static_cast<int64_t>(groups) * (groups - 1) / 2;
        for (int64_t e = 0; e < exchanges; ++e)
        {
            // The first poll comes before any draw, so a stop already asked for leaves the order
            // as 0 .. n-1.
            if (e % k_steps_between_stop_polls == 0 && StopAsked(stop))
                break;
            int32_t j = rng.NextInt(0, groups - 2);
            int32_t moved = slot[j];
            slot[j] = slot[j + 1];
            slot[j + 1] = moved;
        }
        int32_t k = 0;
        for (int32_t j = 0; j < groups; ++j)
        {
            // Groups at 0 and 2 with counts 2 and 3 and slot = {1, 0} expand to 2 3 4 0 1.
            for (int32_t i = 0; i < count[slot[j]]; ++i)
                order[k++] = static_cast<uint32_t>(first[slot[j]] + i);
        }
        delete[] slot;
    }
    delete[] first;
    delete[] count;
}
