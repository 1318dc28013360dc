#ifndef ZARN_RECTANGULAR_GUILLOTINE_DECODING_H
#define ZARN_RECTANGULAR_GUILLOTINE_DECODING_H

#include <cstdint>

#include "rectangular/model/cut_line.h"
#include "rectangular/model/placed_piece.h"
#include "rectangular/model/rect_demand_piece.h"
#include "rectangular/model/rect_repository_piece.h"
#include "rectangular/model/rectangular_parameters.h"
#include "rectangular/model/waste_rect.h"

// Building blocks of the guillotine decoders (edge to edge, multiple stages).
// All sizes in engine units; areas as f64.

// length := x2 - x1, width := y2 - y1.
void SetExtents(TWasteRect& r);

// A free rectangle (x1, y1)-(x2, y2) with the bounding cuts and the stage and
// strip flag of like, and the given source rectangle.
TWasteRect MakeFreeRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const TWasteRect& like,
                        int32_t source);

// The whole sheet as the first free rectangle: stage 0, flag 0, no bounding
// cuts, no source.
TWasteRect WholeSheetRect(int32_t length, int32_t width);

// Writes a new cut at cuts[count] and returns its index (count grows by one).
int32_t AppendCut(TCutLine* cuts, int32_t& count, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int32_t thickness, int32_t stage, int32_t cut_count);

// Integer division that answers 0 for a zero divisor.
int64_t CountOrZero(int64_t extent, int64_t step);

// The shared acceptance rule of the decoders' candidates: a candidate in a
// rectangle of the given area and score replaces the best when there is none
// yet, when its rectangle is smaller by more than 0.01, or when the areas are
// equal within 0.01 and its score is larger. Ties keep the earlier one.
bool CandidateBeatsBest(bool has_best, double best_area, double best_score, double area, double score);

// Free area and the three largest free-rectangle areas (tolerance 0.01; an
// area equal to a held one is entered right after it) of count rectangles;
// rectangles without a positive extent hold no area.
void ComputeWasteAreas(const TWasteRect* rects, int32_t count, double& free_area, double& area_max1,
                       double& area_max2, double& area_max3);

// Where a block may go in a free rectangle: the leading margins (a left or
// top trim where the rectangle touches that sheet edge, widened to room for a
// cut and a minimal break), the usable extents behind them and the trailing
// trims where the rectangle touches the right or bottom edge.
struct TRectMargins
{
    int32_t lx, ly; // leading margins
    int32_t ux, uy; // usable length and width
    int32_t tr, tb; // trailing trims
    bool usable;    // false when the margins leave the rectangle
};
TRectMargins ComputeMargins(const TWasteRect& r, const TRectRepositoryPiece& sheet,
                            const TRectangularParameters& params);

// True when a block of the given extents fits the usable area of r clear of
// its trailing trims.
bool BlockInsideUsableArea(const TRectMargins& m, int64_t block_length, int64_t block_width);

// Whether a block of the given extents passes the fit test in r (orientation 0).
bool BlockFitsInWaste(const TWasteRect& r, int64_t block_length, int64_t block_width,
                      const TRectRepositoryPiece& sheet, const TRectangularParameters& params);

// Writes piece as placed at (x1, y1) with extents d0 x d1 along x and y; its
// rotated byte is (rotation gene + pre-rotated byte) mod 2.
void FillPlacedPiece(TPlacedPiece& placed, int32_t x1, int32_t y1, int32_t d0, int32_t d1,
                     const TRectDemandPiece& piece, uint8_t rotation_gene);

#endif
