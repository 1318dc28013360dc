#ifndef ZARN_BAR_DEMAND_GROUP_H
#define ZARN_BAR_DEMAND_GROUP_H

#include <cstdint>

struct TDemandTable;

// A run of identical consecutive demand records (TDemandPiece::Equals): their
// length and angles, how many there are, and the position of the first in the
// grouped table. The pattern generation treats `count` as the pieces still
// wanted.
struct TDemandGroup
{
    int32_t length = 0;
    int32_t count = 0;
    int32_t first = 0;
    double angle1 = 90.0;
    double angle2 = 90.0;
};

// Splits the first count records of table into runs of equal neighbours (only
// neighbours are compared, so sort first). groups gets a new[] array of
// group_count runs and index_map a new[] array of index_map_size = largest
// record `index` + 1 entries giving each record index its group, -1 for
// indices no record has. The caller owns both; an empty table gives none of
// either and zero sizes.
void GroupDemandPieces(const TDemandTable& table, TDemandGroup*& groups, int32_t& group_count,
                       int32_t*& index_map, int32_t& index_map_size);

#endif
