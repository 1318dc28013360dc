#ifndef ZARN_NESTING_LAYOUT_CHECK_H
#define ZARN_NESTING_LAYOUT_CHECK_H

#include <cstdint>
#include <vector>

struct TNestSheetResult;
struct TNestStock;

// The engine's own check of a finished sheet before the run reports it, in the
// caller's frame: every piece must lie within its stock (the usable disc of a
// circle stock), keep off the stock's holes and share no material with a
// piece kept before it (a piece may lie in another's hole). Outlines are
// compared as closed polylines; arcs are cut into chords fine enough for the
// tolerance, and an overlap or a stick-out only counts when it is deeper than
// max(precision, the chords' own error). Returns, in sheet order, the
// positions of the pieces that fail; the sheet itself is not changed.
// precision: the engine's tolerance; resolution: its raster row height.
std::vector<int32_t> FindInvalidPieces(const TNestSheetResult& sheet, const TNestStock& stock,
                                       double precision, double resolution);

#endif
