#ifndef ZARN_RECTANGULAR_STRIP_LAYOUT_H
#define ZARN_RECTANGULAR_STRIP_LAYOUT_H

#include <cstdint>
#include <vector>

#include "rectangular/model/trim.h"

struct TRectSheetSolution;

// One piece of a strip, in engine units without the cutter: its extent along
// the strip and across it (at most the strip's width), its piece type and its
// rotated byte in the finished layout.
struct TStripPiece
{
    int32_t length;
    int32_t width;
    int32_t type;
    uint8_t rotated;
};

// One strip of a strip layout: its extent across the strips and its pieces in
// cutting order.
struct TStrip
{
    int32_t width;
    std::vector<TStripPiece> pieces;
};

// The guillotine layout of strips on one sheet (engine units without the
// cutter; the caller has checked that the strips fit the sheet less its trims
// with one cutter thickness after every strip and every piece). Strips run
// along x (along_x) stacked from the top trim down, or along y stacked from
// the left trim on. The cuts, in cutting order: the leading trim cut across the
// sheet, then per strip the cut that frees it, its own leading trim cut and a
// cut after every piece, with a cut along a piece narrower than its strip.
// Every cut takes the cutter thickness, less where the sheet edge is nearer;
// none is made where no material is left. Free rectangles: the rest of every
// strip behind its last piece, the part of a strip beside a narrower piece,
// and the far side of the sheet behind the last strip. Placed pieces carry
// their type in index and id 0.
//
// Returns a new sheet (the caller owns it) with its covered area and percent,
// its three largest free areas, waste_surface (the free rectangles' area),
// last_x and last_y; index_repository -1.
TRectSheetSolution* BuildStripLayout(int32_t sheet_length, int32_t sheet_width, const TTrim& trim,
                                     int32_t cutter_thickness, bool along_x,
                                     const std::vector<TStrip>& strips);

#endif
