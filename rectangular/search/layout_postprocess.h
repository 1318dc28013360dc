#ifndef ZARN_RECTANGULAR_LAYOUT_POSTPROCESS_H
#define ZARN_RECTANGULAR_LAYOUT_POSTPROCESS_H

#include <cstdint>

#include "rectangular/model/sheet_layout.h"
#include "rectangular/search/run_stop.h"

// Adjustments of a finished sheet layout, in place, in engine units. A cut is
// horizontal when y1 = y2, else vertical; its material lies thickness units
// after its line.

// Mirrors pieces, cuts and free rectangles about the sheet length L
// (x1' = L - x2, x2' = L - x1); vertical cuts then move back by their thickness.
void MirrorLayoutX(TSheetLayout& layout, int32_t sheet_length);
// The same along y about the sheet width W, for horizontal cuts.
void MirrorLayoutY(TSheetLayout& layout, int32_t sheet_width);
// Adds d to every x when d >= 1; otherwise nothing.
void ShiftLayoutX(TSheetLayout& layout, int32_t d);
// Adds d to every y when d >= 1; otherwise nothing.
void ShiftLayoutY(TSheetLayout& layout, int32_t d);
// Room for n more free rectangles (initialised); the count is unchanged.
void GrowWasteArray(TSheetLayout& layout, int32_t n);
// Drops every cut lying within a collinear cut that is longer, or identical and
// earlier in the list; the order of the others is kept. Thickness is ignored.
// The comparison is quadratic in the cuts: a stop (stop may be null; see
// run_stop.h) leaves the cuts as they were.
void RemoveCoveredCuts(TSheetLayout& layout, const TRunStop* stop = nullptr);
// Puts the cuts into guillotine order within the region (xa, ya)-(xb, yb):
// recursively the lowest full-length horizontal or leftmost full-height vertical
// cut first. Installs the new order and returns true only when every cut found
// its place; otherwise the order is kept and the result is false. A stop
// (stop may be null) keeps the order too.
bool OrderCutsByRegion(TSheetLayout& layout, int32_t xa, int32_t ya, int32_t xb, int32_t yb,
                       const TRunStop* stop = nullptr);
// Puts the cuts into stage-by-stage order: passes in alternating directions,
// starting with first_direction (0 horizontal, 1 vertical; any other value as 0),
// each taking the cuts bounded at both ends by cuts already taken (the sheet
// edges to begin with). When a horizontal pass and the following vertical pass
// take nothing while cuts remain, the order is kept and the result is false;
// a stop (stop may be null) keeps the order as well.
bool OrderStripCutsFirst(TSheetLayout& layout, int32_t sheet_length, int32_t sheet_width,
                         uint8_t first_direction, const TRunStop* stop = nullptr);

// Compacts a staged layout band by band, from the region (xa, ya)-(xb, yb)
// inwards: the cuts of `stage` that run across the whole region (horizontal
// ones when along_y, else vertical) divide it into bands. Each such cut moves
// back to the farthest piece edge of the band before it, and everything of the
// region behind the cut moves back with it; what that band held beyond the
// edge (free rectangles, cuts that no longer divide anything) is cut back or
// dropped. Each band is then compacted the same way with the next stage
// across. The room gained at the region's far end becomes one free rectangle.
// Pieces keep their sizes and their order; no engine run asks for it.
void CompactStageBands(TSheetLayout& layout, int32_t xa, int32_t ya, int32_t xb, int32_t yb, int32_t stage,
                       bool along_y);

#endif
