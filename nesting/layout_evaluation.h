#ifndef ZARN_NESTING_LAYOUT_EVALUATION_H
#define ZARN_NESTING_LAYOUT_EVALUATION_H

#include "nesting/grid_tables.h"
#include "nesting/nest_part_list.h"
#include "nesting/nest_stock.h"
#include "nesting/nesting_parameters.h"
#include "nesting/sheet_solution.h"

#include <cstdint>

// Places the candidates (part indices) of a layout on one sheet in the layout's
// order, each at the lowest position its scan finds on occupancy (a working
// raster, overwritten with the stock's sheet grid), in two passes over the gene
// flags; fills the layout's pieces, placed count, placed area and extent.
// part_order: the engine's part order, whose group numbers (parts.group_numbers)
// tell which neighbouring candidates are copies of one part. x of a piece is the
// scan's column / scale, y its row x resolution (drawing units, normalised
// sheet frame). Scans the plain grids when cutter_type is not 0, else the
// offset grids; stamps always come from the offset grids.
void EvaluateSolution(TSheetSolution& solution, const TNestPartList& parts, const int32_t* part_order,
                      const TNestStock& stock, const int32_t* candidates, int32_t count,
                      const TNestingParameters& parameters, TNestGridSet& plain, TNestGridSet& offset,
                      TNestGridList& sheet_grids, TRasterGrid& occupancy, double resolution, double scale);

struct TStampedRows;
// EvaluateSolution that keeps, in stamped, the rows it stamps into occupancy,
// so that the next evaluation on the same sheet grid restores only those rows
// (one record per sheet search; a fresh record copies the grid in full). The
// layouts are the same as EvaluateSolution's.
void EvaluateSolutionTracked(TSheetSolution& solution, const TNestPartList& parts, const int32_t* part_order,
                             const TNestStock& stock, const int32_t* candidates, int32_t count,
                             const TNestingParameters& parameters, TNestGridSet& plain, TNestGridSet& offset,
                             TNestGridList& sheet_grids, TRasterGrid& occupancy, double resolution,
                             double scale, TStampedRows* stamped);

// EvaluateSolution for layouts that place copies of a part two at a time: one
// pass over the order in which every scan considers all orientations (the genes
// are not read). When the next order position holds another copy of the same
// part and the part has a pair grid, the pair grid is scanned first (the scan
// of the layout's scan mode); a pair that fits places both copies from the pair
// record, the second at the record's offset, and stamps the pair grid.
// Otherwise the part is placed alone. Copies after a part that found no place
// are skipped as in EvaluateSolution.
void EvaluateSolutionWithPairs(TSheetSolution& solution, const TNestPartList& parts,
                               const int32_t* part_order, const TNestStock& stock, const int32_t* candidates,
                               int32_t count, const TNestingParameters& parameters, TNestGridSet& plain,
                               TNestGridSet& offset, TNestGridList& sheet_grids, TRasterGrid& occupancy,
                               double resolution, double scale);

// Writes the placement of part in a kept rotation into piece (position
// column / scale, y) and widens extent by the part's grown outline box there.
void RecordPlacement(const TNestPart& part, int32_t rotation_index, uint8_t mirrored, TNestPlacedPiece& piece,
                     int32_t column, const TNestingParameters& parameters, t_bounding_box& extent, double y,
                     double scale);

// When every candidate is the same circle and the stock a plain rectangle
// without holes: lays the circles out in a staggered and in a square grid and
// keeps the better layout in solution (true). Otherwise false, with nothing
// placed.
bool FillCirclePattern(TSheetSolution& solution, const TNestPartList& parts, const TNestStock& stock,
                       const int32_t* candidates, int32_t count, const TNestingParameters& parameters);
// The pattern fill of polygon parts on a circle stock: when every candidate is
// the same polygon part, its outline has three vertices or more and the stock is
// a circle without holes, the parts are laid out in a grid whose cell is the
// length of the outline's first edge (vertex 0 to 1) by that of its second
// (vertex 1 to 2), widened like the circle pitch by the cutter (2 x
// cutter_diameter with cutter_type 0, once with 1; other types place nothing).
// Rows run from y = 0 and cells from x = 0; a cell is used when all four of its
// corners lie in the stock's usable circle (radius less the trim margin, its box
// at the origin). Every part is placed unturned at its cell's lower left
// corner. Returns true when the fill applied. It does not apply, leaving nothing
// placed, when the outline's box does not fit the cell (the cell would not keep
// the parts apart). starting_direction 1 exchanges the two edge lengths.
bool FillOutlinePattern(TSheetSolution& solution, const TNestPartList& parts, const TNestStock& stock,
                        const int32_t* candidates, int32_t count, const TNestingParameters& parameters);
// One grid of circles: staggered rows (staggered true) or a square grid.
void FillPattern(TSheetSolution& solution, const TNestPartList& parts, const TNestStock& stock,
                 const int32_t* candidates, int32_t count, bool staggered,
                 const TNestingParameters& parameters);

#endif
