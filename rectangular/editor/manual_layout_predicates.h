#ifndef ZARN_RECTANGULAR_MANUAL_LAYOUT_PREDICATES_H
#define ZARN_RECTANGULAR_MANUAL_LAYOUT_PREDICATES_H

#include <cstdint>

#include "rectangular/model/cut_line.h"
#include "rectangular/model/placed_piece.h"
#include "rectangular/model/waste_rect.h"

// Geometric tests on the cuts, pieces and wastes of a hand-edited guillotine
// layout (integer units; a cut with y1 == y2 is horizontal, any other vertical;
// a cut of thickness t at x occupies x .. x + t).
//
// Sides of a rectangle: 0 its low-y side, 1 its high-x side, 2 its high-y side,
// 3 its low-x side.

// Whether the cut runs along one side of the rectangle (x1, y1)-(x2, y2): the
// rectangle starts right after the cut's kerf or ends where the cut starts, and
// their spans overlap by more than a touching end. side is written only on true.
bool CutBordersRect(const TCutLine& cut, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t& side);
bool CutBordersRect(const TCutLine& cut, const TPlacedPiece& piece, int32_t& side);
bool CutBordersRect(const TCutLine& cut, const TWasteRect& waste, int32_t& side);

// Whether cut a ends on the perpendicular cut b: one end of a lies on b's near
// face or right after a kerf of cutter_thickness, and a lies within b's span.
// Parallel cuts never end on each other.
bool CutEndsOnCut(const TCutLine& a, const TCutLine& b, int32_t cutter_thickness);

// Whether the waste lies within the cut's span (closed range) along the cut.
bool WasteWithinCutSpan(const TCutLine& cut, const TWasteRect& waste);

// Whether an insertion makes a cut of thickness c beyond the piece on one axis:
// piece size p in a waste of size W, trims low and high counted at the waste's
// ends (0 when that end is not on the sheet edge), side 0 when the piece sits at
// the waste's low end and 1 at its high end, break b of the axis.
bool DecideCut(int32_t p, int32_t W, int32_t low_trim, int32_t high_trim, int32_t side, int32_t b, int32_t c);

// The corner of the waste an inserted piece goes to, from where its first corner
// (x1, y1) lies against the waste's integer centre (truncated): 0 low x and low
// y, 1 high x and low y, 2 high x and high y, 3 low x and high y.
int32_t InsertionCorner(const TWasteRect& waste, int32_t x1, int32_t y1);

#endif
