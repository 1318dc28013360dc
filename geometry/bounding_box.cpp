/*
 * Keeps an axis-parallel box as two corners plus stored sizes and grows it item by item. A default
 * box has inverted sentinel corners, so the first placed item replaces them, and each extension
 * derives the sizes again from the corners.
 */
#include "geometry/bounding_box.h"

#include "geometry/tolerance.h"

t_bounding_box::t_bounding_box()
{
    reset();
}

t_bounding_box::t_bounding_box(double length, double width)
    : L(length), W(width), min(0.0, 0.0), max(length, width)
{
}

// Sizes are stored as given, not derived: corners (1, 1) and (4, 3) call for 3 and 2 from the
// caller.
t_bounding_box::t_bounding_box(double length, double width, double min_x, double min_y, double max_x,
                               double max_y)
    : L(length), W(width), min(min_x, min_y), max(max_x, max_y)
{
}

void t_bounding_box::reset()
{
    L = 0.0;
    W = 0.0;
    min.set(k_empty_box_extent, k_empty_box_extent);
    max.set(-k_empty_box_extent, -k_empty_box_extent);
}

bool t_bounding_box::is_inside(const t_bounding_box& outer, double tol) const
{
    const double e = 2.0 * tol;
    // No slack here, so a box longer by a hair fails even when its corners would pass below.
    if (outer.L < L || outer.W < W)
        return false;
    if (min.x < outer.min.x - e || max.x > outer.max.x + e || min.y < outer.min.y - e)
        return false;
    return max.y <= outer.max.y + e;
}

void t_bounding_box::extend_by_placed_item(const double size[2], int32_t /*starting_corner*/,
                                           int32_t starting_direction, double x, double y, double tol)
{
    // Size {4, 2} at (10, 5) in direction 1 spans x 10 to 12 and y 5 to 9.
    const double extent_x = starting_direction == 0 ? size[0] : size[1];
    const double extent_y = starting_direction == 0 ? size[1] : size[0];
    if (compare_with_tolerance(min.x, x, tol) >= 1)
        min.x = x;
    if (compare_with_tolerance(max.x, x + extent_x, tol) < 0)
        max.x = x + extent_x;
    if (compare_with_tolerance(min.y, y, tol) >= 1)
        min.y = y;
    if (compare_with_tolerance(max.y, y + extent_y, tol) < 0)
        max.y = y + extent_y;
    L = max.x - min.x;
    W = max.y - min.y;
}

void t_bounding_box::dump(FILE* out) const
{
    std::fprintf(out, "min_x=%lf\nmin_y=%lf\nmax_x=%lf\nmax_y=%lf\nL=%lf\nW=%lf\n", min.x, min.y, max.x,
                 max.y, L, W);
}
