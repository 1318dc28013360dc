#ifndef ZARN_PROJECT_OUTLINE_AREA_H
#define ZARN_PROJECT_OUTLINE_AREA_H

#include <cstdint>

struct t_item_shape;
struct t_shape;

// The area an outline encloses, whatever its orientation: a polygon's with
// its arc segments, else a circle's (pi r^2); 0 for an empty outline.
// Computed afresh from the geometry: the stored areas are derived values
// that a shape read from a file does not have. The outline is not changed.
double enclosed_area(const t_shape& outline);

// The area a nesting run counts for a sheet: the outline's enclosed area less
// each hole's (holes may be null when num_holes is 0).
double area_less_holes(const t_shape& outline, const t_item_shape* holes, int32_t num_holes);

// The area a nesting run counts for a part: the same, but a hole that lies
// inside another (an island, material again: a part's holes are taken the
// even-odd way, see geometry/hole_nesting.h) counts in.
double part_area_less_holes(const t_shape& outline, const t_item_shape* holes, int32_t num_holes);

#endif
