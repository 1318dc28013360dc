#ifndef ZARN_NESTING_CUTTER_OFFSET_H
#define ZARN_NESTING_CUTTER_OFFSET_H

#include "geometry/polygon.h"
#include "nesting/nest_polygon.h"

#include <cstdint>

// Grows a closed counter-clockwise outline by distance (drawing units): every edge
// moves to its right-hand side, consecutive moved edges are joined by arcs of
// radius distance about their corner, and the outer envelope of that raw contour
// is traced, which drops the loops of concave corners. When the envelope is
// narrower or lower than the input's box grown by the distance, the grown box
// (four straight edges, counter-clockwise from the lower left, box not updated)
// is returned instead.
//
// mode 1 returns the grown outline; mode 0 stops after the raw offset and returns
// null. The raw offset (two vertices and two edges per vertex of the cleaned input,
// loops included) goes to *raw_offset when raw_offset is not null, else it is
// freed. The caller owns both returned polygons.
// tol: tolerance of lengths and angles; angle_tol: angle tolerance of the edge
// clean-up only.
// dump_folder: null or empty writes nothing; otherwise the intermediate polygons
// are saved as polygon files into that existing folder, overwriting files of the
// same names; a failed save is ignored.
TNestPolygon* OffsetPolygon(const t_polygon& input, int32_t mode, TNestPolygon** raw_offset,
                            const char* dump_folder, double distance, double tol, double angle_tol);

// Shrinks a closed counter-clockwise outline by distance: every edge moves to its
// left-hand side, moved edges that part at a corner where the outline turns right
// are joined by a clockwise arc of radius distance about it, the others meet
// where they cross, and the envelope of what keeps the distance from the whole
// outline is traced. The work is done on a copy whose box is moved to the origin
// and scaled to 100 units (OffsetScaleFactor), so tol and angle_tol apply at that
// size; the result is scaled and moved back, its arcs' end points set from its
// vertices and its box and area updated. Writes no files and has no fallback: nothing
// left (distance at least half the outline's narrowest width) gives an empty
// polygon. A distance not above tol gives a copy of the input. The caller owns the
// result, never null.
TNestPolygon* OffsetPolygonWithoutDumps(const t_polygon& input, double distance, double tol,
                                        double angle_tol);

// Updates polygon's box, writes its lower left corner to corner and returns
// min(size / width, size / height): the factor that fits the box into a square of
// side size. A side of length 0 does not limit the factor; a box without extent
// gives 1.
double OffsetScaleFactor(t_polygon& polygon, double size, t_point& corner);

#endif
