#include "rectangular/search/piece_groups.h"

int32_t BuildPieceGroups(const TRectDemandPiece* pieces, int32_t n, int32_t* first, int32_t* count,
                         double* total_area)
{
    int32_t groups = 0;
    for (int32_t i = 0; i < n; ++i)
    {
        double area = static_cast<double>(pieces[i].length) * pieces[i].width;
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
    for (int32_t t = 0; t < count_second; ++t)
        order[start + t] = order[start + count_first + t];
    for (int32_t t = 0; t < count_first; ++t)
        order[start + count_second + t] = buffer[t];
}
