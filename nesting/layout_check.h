#ifndef ZARN_NESTING_LAYOUT_CHECK_H
#define ZARN_NESTING_LAYOUT_CHECK_H

#include <cstdint>
#include <vector>

struct TNestSheetResult;
struct TNestStock;

// The engine's own check of a finished sheet before the run reports it, in the
// caller's frame: every piece must lie within its stock (the usable disc of a
// circle stock), keep off the stock's holes, share no material with a piece
// kept before it (a piece may lie in another's hole) and keep the cutter's
// distance from it: gap between the outlines, hole_gap from the edge of the
// other's hole it lies in. A piece whose holes lie in each other is taken
// the even-odd way (a hole in a hole is material again), and a piece in its
// hole keeps hole_gap from every outline in that hole too. Outlines are compared as closed polylines; arcs
// are cut into chords fine enough for the tolerance, and two discs (circle pieces without holes) are compared
// exactly. An overlap of two pieces only counts when it is deeper than max(precision, x_unit, the chords' own
// error); two pieces are too close when they come nearer than their gap by more than the precision, two x
// units and the chords' own errors; a piece may leave its sheet, or reach into a stock hole, only by
// max(x_unit, the chords' own error), whatever the precision. Returns, in sheet order, the positions of the
// pieces that fail; the sheet itself is not changed. precision: the engine's tolerance; resolution: its
// raster row height; x_unit: the length of one of the raster's x units, the finest step a placement is
// rounded to along the rows; gap and hole_gap: the distances placement keeps (TNestingParameters::PieceGap
// and HoleEdgeGap), 0 for none.
std::vector<int32_t> FindInvalidPieces(const TNestSheetResult& sheet, const TNestStock& stock,
                                       double precision, double resolution, double x_unit, double gap,
                                       double hole_gap);

#endif
