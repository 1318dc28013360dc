#ifndef ZARN_NESTING_SHEET_SEARCH_H
#define ZARN_NESTING_SHEET_SEARCH_H

#include "nesting/nest_part.h"
#include "nesting/nest_part_list.h"
#include "nesting/nest_sheet_result.h"
#include "nesting/nest_stock_list.h"
#include "nesting/nesting_parameters.h"
#include "nesting/sheet_solution.h"

#include <cstdint>

// The parts that may go on the sheet at a position of the stock order: the
// unplaced parts, walked in part order group by group of equal parts, each
// group limited to as many as the sheet's area holds (outline areas summed,
// tol as slack). refused (null or one flag per part) marks parts left out of
// the run. Also tells whether every candidate group is a circle and whether
// none has two or more kept rotations. candidates holds room for every part.
void SelectSheetCandidates(const TNestResultSet& results, const TNestPartList& parts,
                           const TNestStockList& stocks, const int32_t* part_order,
                           const int32_t* stock_order, int32_t sheet_position, int32_t* candidates,
                           int32_t& count, uint8_t& all_circles, uint8_t& no_multi_rotation, double tol,
                           const uint8_t* refused);

// Sets the gene flags of every candidate by rotation strategy s (taken modulo
// 15): genes[i] belongs to candidate i. Strategy 14 draws one rand() per flag.
void ApplyRotationStrategy(const TNestPart* parts, const int32_t* candidates, int32_t count, int32_t strategy,
                           uint8_t** genes, const int32_t* gene_counts, double tol);

// For m from n down to 2: exchange order[rand() % m] and order[m - 1].
void ShuffleOrder(int32_t* order, int32_t n);

// ShuffleOrder within consecutive blocks of the order: block b ends at position
// block_ends[b] (inclusive) and starts after the end of block b - 1 (at 0 for
// the first). Ends that do not rise or lie beyond n - 1 are cut to what
// remains; positions after the last end stay.
void ShuffleOrderInBlocks(int32_t* order, int32_t n, const int32_t* block_ends, int32_t num_blocks);

// Sorts members lo..hi best first (more placed area, then lower extent).
void SortSolutions(TSheetSolution* members, int32_t lo, int32_t hi, const TNestingParameters& parameters);

#endif
