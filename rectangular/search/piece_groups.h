#ifndef ZARN_RECTANGULAR_PIECE_GROUPS_H
#define ZARN_RECTANGULAR_PIECE_GROUPS_H

#include <cstdint>

#include "rectangular/model/rect_demand_piece.h"
#include "rectangular/search/run_stop.h"

class TTauswortheRandom;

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

// order := 0 .. n-1, then g(g-1)/2 random exchanges of neighbouring groups of
// equal pieces (equal length and width, adjacent in the table), each drawn with
// rng.NextInt(0, g - 2). The generator is not drawn from when n < 2 or there are
// fewer than two groups. Each group keeps its inner order. The exchanges grow
// with the square of g: the run's stop (stop may be null) ends them, order
// then holds the groups as the exchanges so far left them.
void RandomGroupPermutation(const TRectDemandPiece* pieces, uint32_t* order, int32_t n,
                            TTauswortheRandom& rng, const TRunStop* stop = nullptr);

#endif
