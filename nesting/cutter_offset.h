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

#endif
