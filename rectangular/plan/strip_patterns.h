#ifndef ZARN_RECTANGULAR_STRIP_PATTERNS_H
#define ZARN_RECTANGULAR_STRIP_PATTERNS_H

#include <cstdint>

#include "rectangular/plan/plan_sizes.h"

struct TRectPieceType;
struct TRectStockType;
struct TRectCuttingPattern;

// Pricing by strips for the rectangular plan: the most valuable pattern of
// one stock type at the given dual prices (one per piece type), built of
// strips across the sheet. Piece and stock types carry one cutter thickness on
// both sides (plan_sizes.h).
//
// Every piece type that fits the sheet's rooms, unturned and, when its turn
// field is not 0, turned, proposes a strip as wide as it is. Each strip is
// filled along its length by the exact knapsack with the dual prices as
// values (pieces wider than the strip count 0; narrower ones lie against its
// leading edge); the strips are then stacked across the sheet by the same
// knapsack with their values. No band: the rooms already keep the trims and
// breaks. The pattern (type_count quantities) is cleared and gets the stock
// type, the pieces per type, its value (shadow_cost), its covered and waste
// areas without the cutter, and the layout (none when it holds no piece).
// Returns true when the value beats the stock type's price by more than 1e-6.

// Strips along x: cuts across the whole sheet length free them.
bool GenerateStripPatternAlongX(const TRectPieceType* types, int32_t type_count, const double* duals,
                                const TRectStockType& stock, int32_t stock_number, const TPlanSizes& sizes,
                                TRectCuttingPattern& pattern);
// Strips along y: cuts across the whole sheet width free them.
bool GenerateStripPatternAlongY(const TRectPieceType* types, int32_t type_count, const double* duals,
                                const TRectStockType& stock, int32_t stock_number, const TPlanSizes& sizes,
                                TRectCuttingPattern& pattern);

// Walks the stock types from the last to the first and tries on each the
// generators its maximal cut length allows (strips along x first). Returns
// the stock type of the first improving pattern, which is left in pattern;
// -1 and a cleared pattern when there is none.
int32_t GenerateImprovingStripPattern(const TRectPieceType* types, int32_t type_count, const double* duals,
                                      const TRectStockType* stocks, int32_t stock_count,
                                      const TPlanSizes& sizes, TRectCuttingPattern& pattern);

#endif
