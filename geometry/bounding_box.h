#ifndef ZARN_GEOMETRY_BOUNDING_BOX_H
#define ZARN_GEOMETRY_BOUNDING_BOX_H

#include "geometry/point.h"

#include <cstdint>
#include <cstdio>

// Sentinel corners of the empty box: min at +k_empty_box_extent, max at
// -k_empty_box_extent, both sizes 0. Any point widens an empty box to itself.
constexpr double k_empty_box_extent = 1.79769e307;

// Axis-parallel box in drawing units. Plain value.
struct t_bounding_box
{
    double L; // max.x - min.x
    double W; // max.y - min.y
    t_point min;
    t_point max;

    t_bounding_box();
    t_bounding_box(double length, double width);
    t_bounding_box(double length, double width, double min_x, double min_y, double max_x, double max_y);

    // Back to the empty box.
    void reset();

    // Whether this box lies in outer: sizes without tolerance, corners with a slack of 2 tol.
    bool is_inside(const t_bounding_box& outer, double tol) const;

    // Widens the box by an item of size[0] x size[1] with its lower left corner at
    // (x, y); the extents are exchanged when starting_direction is not 0.
    void extend_by_placed_item(const double size[2], int32_t starting_corner, int32_t starting_direction,
                               double x, double y, double tol);

    // Debug text: corners and sizes, one labelled line each.
    void dump(FILE* out) const;
};

#endif
