#ifndef ZARN_RECTANGULAR_HOMOGENEOUS_PATTERN_H
#define ZARN_RECTANGULAR_HOMOGENEOUS_PATTERN_H

#include <cstdint>

#include "rectangular/plan/plan_sizes.h"

struct TRectPieceType;
struct TRectStockType;
struct TRectCuttingPattern;

// The homogeneous pattern of one piece type: a grid of its pieces, unturned,
// on the first stock type in table order that is at least as long and as wide
// (no turning). Piece and stock types carry one cutter thickness on both sides
// (plan_sizes.h); the type's quantity is its demand. The pattern (holding more
// than type_number quantities) is cleared, then gets the stock type (-1 when
// none fits), at type_number min(the pieces the rooms hold along x times along
// y, the demand), its covered area (utilized_part_length) and the rest of the
// sheet as waste area (leftover), both without the cutter, and the layout: the
// pieces in strips along x when the maximal cut length allows, else along y
// when it allows that, else none.
void BuildHomogeneousPattern(const TRectPieceType& type, int32_t type_number, const TRectStockType* stocks,
                             int32_t stock_count, const TPlanSizes& sizes, TRectCuttingPattern& pattern);

// A pattern the plan can cut: a stock type and a layout holding pieces.
bool IsUsablePattern(const TRectCuttingPattern& pattern);

#endif
