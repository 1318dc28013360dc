/*
 * Compares polygons, circles and shapes field by field, doubles by their bits and the other fields
 * with ==. The reference overloads do the work; the pointer overloads go through same_owned, which
 * settles null first, and the shape comparison uses them for its outlines.
 */
#include "geometry/same_bits.h"

#include "geometry/double_bits.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"

namespace
{

bool same(double a, double b)
{
    // Unlike ==, this tells 0.0 from -0.0.
    return double_bits(a) == double_bits(b);
}

bool same(const t_point& a, const t_point& b)
{
    return same(a.x, b.x) && same(a.y, b.y);
}

bool same(const t_bounding_box& a, const t_bounding_box& b)
{
    return same(a.L, b.L) && same(a.W, b.W) && same(a.min, b.min) && same(a.max, b.max);
}

bool same(const t_arc& a, const t_arc& b)
{
    // Straight edges are compared in full too, so radius or angles left behind when
    // remove_degenerate_edges clears is_arc still count.
    return a.is_arc == b.is_arc && a.direction == b.direction && a.user_data == b.user_data &&
           same(a.radius, b.radius) && same(a.start_angle, b.start_angle) && same(a.end_angle, b.end_angle) &&
           same(a.sweep_angle, b.sweep_angle) && same(a.centre, b.centre) && same(a.start, b.start) &&
           same(a.end, b.end);
}

template <typename T> bool same_owned(const T* a, const T* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return same_bits(*a, *b);
}

} // namespace

bool same_bits(const t_polygon& a, const t_polygon& b)
{
    if (a.count != b.count || !same(a.area, b.area) || !same(a.perimeter, b.perimeter) || !same(a.box, b.box))
        return false;
    // Once both sides agree on null, the loops need to test only a's pointers; the equal counts
    // keep the index valid for b.
    if ((a.vertices == nullptr) != (b.vertices == nullptr) || (a.arcs == nullptr) != (b.arcs == nullptr))
        return false;
    for (int32_t i = 0; a.vertices != nullptr && i < a.count; ++i)
    {
        if (!same(a.vertices[i].x, b.vertices[i].x) || !same(a.vertices[i].y, b.vertices[i].y) ||
            a.vertices[i].user_data != b.vertices[i].user_data)
            return false;
    }
    for (int32_t i = 0; a.arcs != nullptr && i < a.count; ++i)
    {
        if (!same(a.arcs[i], b.arcs[i]))
            return false;
    }
    return true;
}

bool same_bits(const t_circle& a, const t_circle& b)
{
    return same(a.radius, b.radius) && same(a.area, b.area) && same(a.centre, b.centre) && same(a.box, b.box);
}

bool same_bits(const t_shape& a, const t_shape& b)
{
    return same_bits(a.polygon, b.polygon) && same_bits(a.circle, b.circle) && same(a.box, b.box);
}

bool same_bits(const t_polygon* a, const t_polygon* b)
{
    return same_owned(a, b);
}

bool same_bits(const t_circle* a, const t_circle* b)
{
    return same_owned(a, b);
}
