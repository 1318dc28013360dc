#ifndef ZARN_RECTANGULAR_PIECE_GROUPS_H
#define ZARN_RECTANGULAR_PIECE_GROUPS_H

#include <cstdint>

#include "rectangular/model/rect_demand_piece.h"

// Groups of a piece table: maximal runs of consecutive records with equal length
// and equal width. first and count must hold n entries each; returns the
// number of groups, with each group's first position, count and (when total_area
// is not null) the sum of its pieces' areas.
int32_t BuildPieceGroups(const TRectDemandPiece* pieces, int32_t n, int32_t* first, int32_t* count,
                         double* total_area);

// Moves the block order[start + count_first .. + count_second) in front of the
// block order[start .. + count_first), both keeping their inner order. buffer
// holds at least count_first entries.
void ExchangeNeighbourBlocks(uint32_t* order, int32_t start, int32_t count_first, int32_t count_second,
                             uint32_t* buffer);

#endif
