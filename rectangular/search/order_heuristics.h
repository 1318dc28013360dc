#ifndef ZARN_RECTANGULAR_ORDER_HEURISTICS_H
#define ZARN_RECTANGULAR_ORDER_HEURISTICS_H

#include <cstdint>

#include "rectangular/model/rect_demand_piece.h"
#include "rectangular/model/rect_repository_piece.h"
#include "rectangular/model/sheet_layout.h"
#include "rectangular/search/run_stop.h"

// Heuristic piece orders and the small sorts of the rectangular engine. An order
// is an array of indices into the offered piece table. All sorts are the
// engine's quicksort (engine_sort.h); lo and hi are inclusive. The rotation genes
// are accepted for the searches' convenience and not read.

// order[lo..hi] by fit count ascending, then area descending (equal within 0.001).
void SortOrderByFitAndArea(const TRectDemandPiece* pieces, uint32_t* order, const uint8_t* rotation_genes,
                           int32_t lo, int32_t hi);
// Fit count ascending, then the longer side descending.
void SortOrderByFitAndLongerSide(const TRectDemandPiece* pieces, uint32_t* order,
                                 const uint8_t* rotation_genes, int32_t lo, int32_t hi);
// Fit count ascending, then the shorter side descending.
void SortOrderByFitAndShorterSide(const TRectDemandPiece* pieces, uint32_t* order,
                                  const uint8_t* rotation_genes, int32_t lo, int32_t hi);
// Fit count ascending, then length descending, then width descending.
void SortOrderByFitAndSides(const TRectDemandPiece* pieces, uint32_t* order, const uint8_t* rotation_genes,
                            int32_t lo, int32_t hi);

// order[0..n) := the groups of equal pieces (adjacent in the table), by total area
// descending; groups with equal totals keep their table order. The groups are
// sorted by exchanging neighbours, in time growing with the square of their
// number: the run's stop (stop may be null) ends the sort, order then holds
// the groups as the exchanges so far left them.
void OrderGroupsByTotalArea(const TRectDemandPiece* pieces, uint32_t* order, const uint8_t* rotation_genes,
                            int32_t n, const TRunStop* stop = nullptr);
// The same by piece count descending, then total area descending.
void OrderGroupsByCountAndArea(const TRectDemandPiece* pieces, uint32_t* order, const uint8_t* rotation_genes,
                               int32_t n, const TRunStop* stop = nullptr);

// records[lo..hi] by priority ascending, area ascending (0.0001), own index
// ascending; order_map (may be null) moves with the records.
void SortStockRecords(TRectRepositoryPiece* records, uint32_t* order_map, int32_t lo, int32_t hi);
// records[lo..hi] by fit count ascending, area descending (0.001); order_map and
// bytes (each may be null) move with the records.
void SortDemandRecords(TRectDemandPiece* records, uint32_t* order_map, uint8_t* bytes, int32_t lo,
                       int32_t hi);
// areas[lo..hi] ascending (0.01); companion entries (may be null) move alike.
void SortAreasAscending(double* areas, uint32_t* companion, int32_t lo, int32_t hi);

// qsort comparators on i32 (ascending) and f64 (descending).
int CompareIntAscending(const void* first, const void* second);
int CompareDoubleDescending(const void* first, const void* second);

// indices[lo..hi] (piece positions in layout) by x1 (by_x) or y1 ascending, then
// the extent along that axis descending, then the other extent descending;
// companion entries (may be null) move alike.
void SortPlacedPieceIndices(const TSheetLayout& layout, int32_t* indices, int32_t* companion, int32_t lo,
                            int32_t hi, bool by_x);

#endif
