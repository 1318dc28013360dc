#ifndef ZARN_NESTING_SHEET_RECORDING_H
#define ZARN_NESTING_SHEET_RECORDING_H

#include "nesting/equal_part_finder.h"
#include "nesting/grid_tables.h"
#include "nesting/nest_part.h"
#include "nesting/nest_sheet_result.h"
#include "nesting/nest_stock.h"
#include "nesting/nesting_parameters.h"
#include "nesting/sheet_solution.h"

#include <cstdint>

// Turns the best candidate layout of a stock into a sheet result with exact
// outlines in the caller's frame before the starting-corner mapping: every
// piece's outline and holes are the part's oriented ones, rotated, mirrored
// and moved onto the stock, where the raster it was laid with stands. The
// sheet was allocated with solution.placed pieces; the part sheet table gets
// the stock for every placed part. scanned: the variant grids the placement
// scanned (the plain set's when the parameters scan plain outlines, else the
// offset set's); a piece mirrored in a turned frame stands where its grid's
// reversed bands put it, which needs its grid. Null for layouts not laid on
// rasters (their pieces are never mirrored).
void BuildSheetResult(const TSheetSolution& solution, TNestResultSet& results, const TNestPart* parts,
                      const TNestStock* stocks, TNestSheetResult& sheet, int32_t stock_index,
                      const TNestingParameters& parameters, uint8_t frame_mirrored, uint8_t frame_turned,
                      const TNestGridList* scanned);

// Lays a finished sheet on the following n - 1 identical stocks of the order
// (starting at position first, the sheet's own) as long as complete sets of
// equal unplaced parts remain; each copy is appended to the results. Every
// piece of a copy takes the first unplaced part in table order equal to the
// piece's part. Returns the number of stocks the layout now covers, the
// finished sheet included.
int32_t RepeatSheetOnIdenticalStocks(const TNestSheetResult& sheet, const TNestPart* parts,
                                     int32_t part_count, int32_t unplaced, TNestResultSet& results, int32_t n,
                                     int32_t first, const TNestingParameters& parameters,
                                     const int32_t* stock_order);
// The same with the classes of equal parts kept by the caller for the whole
// run: finder is built here on first use, over the same parts every time.
int32_t RepeatSheetOnIdenticalStocks(const TNestSheetResult& sheet, const TNestPart* parts,
                                     int32_t part_count, int32_t unplaced, TNestResultSet& results, int32_t n,
                                     int32_t first, const TNestingParameters& parameters,
                                     const int32_t* stock_order, TEqualPartFinder& finder);

#endif
