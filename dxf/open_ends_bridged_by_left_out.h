#ifndef ZARN_DXF_OPEN_ENDS_BRIDGED_BY_LEFT_OUT_H
#define ZARN_DXF_OPEN_ENDS_BRIDGED_BY_LEFT_OUT_H

#include "geometry/point.h"
#include "dxf/records/dxf_left_out_ends.h"

#include <vector>

// Whether the pieces an import left out (t_dxf_left_out_ends) bridge every
// gap of the contours it left open: every loose end meets an end of a piece
// left out, and every such piece, and every piece met through it, meets at
// both ends a loose end or another piece, within distance (the linking
// distance, or the rounding of a frame's turn when that is larger). Then
// those entities are why the outlines are open, and a longer linking distance
// would close them only with straight edges where the drawing has something
// else. False when there is no loose end, a loose end or a piece met ends
// where nothing meets it (a gap the linking distance may bridge), or a loose
// end is not a finite point. loose_ends: two per open contour. Drawing units.
bool open_ends_bridged_by_left_out(const std::vector<t_point>& loose_ends,
                                   const t_dxf_left_out_ends& left_out, double distance);

#endif
