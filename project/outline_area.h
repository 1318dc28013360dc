#ifndef ZARN_PROJECT_OUTLINE_AREA_H
#define ZARN_PROJECT_OUTLINE_AREA_H

struct t_shape;

// The area an outline encloses, whatever its orientation: a polygon's with
// its arc segments, else a circle's (pi r^2); 0 for an empty outline.
// Computed afresh from the geometry: the stored areas are derived values
// that a shape read from a file does not have. The outline is not changed.
double enclosed_area(const t_shape& outline);

#endif
