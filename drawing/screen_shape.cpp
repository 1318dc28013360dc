/*
 * Holds the point storage and the turning arithmetic that the pixel outlines share.
 */
#include "drawing/screen_shape.h"

#include "geometry/tolerance.h"
#include "drawing/int_conversion.h"

#include <cmath>

t_screen_shape::t_screen_shape(uint8_t shape_kind)
    : angle(0.0), kind(shape_kind), count(0), points(nullptr), centre_x(0), centre_y(0), radius(0)
{
}

t_screen_shape::~t_screen_shape()
{
    free_points();
}

void t_screen_shape::rotate(int32_t /*cx*/, int32_t /*cy*/, double /*degrees*/) {}

void t_screen_shape::free_points()
{
    // delete[] accepts null, and resetting both members lets a rebuild or the destructor follow
    // without freeing twice.
    delete[] points;
    points = nullptr;
    count = 0;
}

void rotate_screen_point(t_screen_point& p, int32_t cx, int32_t cy, double degrees)
{
    const double t = degrees * k_pi / 180.0;
    const double c = std::cos(t);
    const double s = std::sin(t);
    // Widened first, as the difference of two 32-bit pixels can overflow.
    const double dx = static_cast<double>(static_cast<int64_t>(p.x) - cx);
    const double dy = static_cast<double>(static_cast<int64_t>(p.y) - cy);
    // kept in this order and truncated, not rounded: the dragged outline's
    // pixels follow from it
    p.x = truncate_to_int32(c * dx + cx - s * dy);
    // Uses dx from before p.x changed: (10, 0) turned 90 degrees about (0, 0) becomes (0, 10).
    p.y = truncate_to_int32(s * dx + cy + c * dy);
}
