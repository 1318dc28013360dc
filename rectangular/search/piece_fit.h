#ifndef ZARN_RECTANGULAR_PIECE_FIT_H
#define ZARN_RECTANGULAR_PIECE_FIT_H

#include <cstdint>

#include "rectangular/model/rect_demand_piece.h"
#include "rectangular/model/rect_repository_piece.h"
#include "rectangular/model/rectangular_parameters.h"
#include "rectangular/model/waste_rect.h"

// Whether piece fits the free rectangle rect of sheet, unrotated (orientation 0:
// length along x) or turned (orientation 1). Trims count only where rect touches
// the sheet edge; behind the piece there must be room for a cut and a minimal
// break (break_length on x, break_width on y) or the trailing trim, unless the
// remainder is at most one cutter width and vanishes in the cut.
bool PieceFitsInWaste(const TRectDemandPiece& piece, const TWasteRect& rect, int32_t orientation,
                      const TRectRepositoryPiece& sheet, const TRectangularParameters& parameters);

// The same test with the sheet and the parameters as separate values: piece
// extents px (along x) and py, the free rectangle, the sheet size, its trims, the
// cutter thickness and the two minimal break values.
bool PieceFitsInWaste(int32_t px, int32_t py, const TWasteRect& rect, int32_t sheet_length,
                      int32_t sheet_width, const TTrim& trim, int32_t cutter_thickness,
                      int32_t minimal_break_length_2d, int32_t minimal_break_width);

// Chooses the offered pieces (identical pieces consecutive) a search starts with
// on rect: runs of equal pieces that fit unrotated, or else turned, each taken
// while its pieces' total area stays within the sheet area. Writes them in table
// order to out (room for count records; turned pieces with swapped sizes and
// pre_rotated 1), their number to out_count and to out_capacity the number of
// pieces the sheet can hold by area, smallest pieces first. Nothing taken:
// out_count and out_capacity 0, out untouched.
void SelectFittingPieces(const TRectDemandPiece* offered, int32_t count, const TWasteRect& rect,
                         TRectDemandPiece* out, int32_t& out_count, int32_t& out_capacity,
                         const TRectRepositoryPiece& sheet, const TRectangularParameters& parameters);

#endif
