#ifndef ZARN_BAR_RECORD_SORTS_H
#define ZARN_BAR_RECORD_SORTS_H

#include <cstdint>

struct TDemandPiece;
struct TRepositoryPiece;

// The orders of the bar engine's records. Every one is the same in-place
// quicksort with a middle pivot, which is not stable: records equal in every
// key come out in the order this scheme leaves them, and the heuristics'
// results depend on that order, so the scheme must not change. Each sorts
// records[lo..hi] (inclusive). Stock sorts compare costs (or costs per unit
// length) within tolerance: values within it count as equal and fall through
// to the next key.

// length rising.
void SortDemandByLength(TDemandPiece* records, int32_t lo, int32_t hi);
// group rising, length falling, index rising.
void SortDemandByGroupAndLength(TDemandPiece* records, int32_t lo, int32_t hi);
// group rising, utility falling.
void SortDemandByGroupAndUtility(TDemandPiece* records, int32_t lo, int32_t hi);
// group rising, length rising, cost rising.
void SortStockRising(TRepositoryPiece* records, int32_t lo, int32_t hi, double tolerance);
// group rising, length falling, cost rising.
void SortStockFalling(TRepositoryPiece* records, int32_t lo, int32_t hi, double tolerance);
// length falling, cost rising.
void SortStockByLengthFalling(TRepositoryPiece* records, int32_t lo, int32_t hi, double tolerance);
// group rising, cost rising, length rising.
void SortStockByCost(TRepositoryPiece* records, int32_t lo, int32_t hi, double tolerance);
// group rising, cost / length rising, length rising.
void SortStockByUnitCost(TRepositoryPiece* records, int32_t lo, int32_t hi, double tolerance);

#endif
