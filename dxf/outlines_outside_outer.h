#ifndef ZARN_DXF_OUTLINES_OUTSIDE_OUTER_H
#define ZARN_DXF_OUTLINES_OUTSIDE_OUTER_H

#include <cstdint>

struct t_list;

// Whether the shape editor's loose outlines (a t_list of t_shape_list_entry)
// make one part: the largest outline (largest_outline, the one that becomes
// the outer contour) and holes inside it. Counts the other outlines that do
// not lie inside it, by the containment tests of the DXF import with a hole
// allowed to touch the outer contour:
//   - a polygon: every vertex inside the outer contour (even-odd, arcs split
//     at their top and bottom) or within 1e-6 of its boundary; only vertices
//     are tested;
//   - a circle in a polygon: its centre inside, and no edge of the polygon
//     (straight or arc) nearer the centre than the radius less 1e-6;
//   - a polygon in a circle: every vertex within the radius plus 1e-6 of the
//     centre;
//   - a circle in a circle: the centres at most the difference of the radii
//     plus 1e-6 apart.
// Entries without an outline are not counted; 0 when no outline has an area.
// Every outline's box is recomputed on the way (largest_outline). Drawing
// units; pure otherwise.
int32_t count_outlines_outside_outer(const t_list& entries);

#endif
