#ifndef ZARN_BAR_RECORD_GROUPS_H
#define ZARN_BAR_RECORD_GROUPS_H

#include "bar/lp/demand_group.h"
#include "bar/lp/repository_group.h"

#include <cstdint>

struct TDemandTable;
struct TRepositoryTable;

// Splits the first count records of table into runs of equal neighbours (only
// neighbours are compared, so sort first). groups gets a new[] array of
// group_count runs and index_map a new[] array of index_map_size = largest
// record `index` + 1 entries giving each record index its group, -1 for
// indices no record has. The caller owns both; an empty table gives none of
// either and zero sizes.
void GroupDemandPieces(const TDemandTable& table, TDemandGroup*& groups, int32_t& group_count,
                       int32_t*& index_map, int32_t& index_map_size);

// As GroupDemandPieces, over stock records.
void GroupRepositoryPieces(const TRepositoryTable& table, TRepositoryGroup*& groups, int32_t& group_count,
                           int32_t*& index_map, int32_t& index_map_size);

#endif
