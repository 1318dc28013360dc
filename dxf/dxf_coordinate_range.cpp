/*
 * Checks the numbers that place an entity and then the extremes of its box, since finite inputs
 * can still add up to infinity.
 */
#include "dxf/dxf_coordinate_range.h"

#include <cmath>

namespace
{
bool all_finite(double a, double b, double c, double d)
{
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}
} // namespace

bool dxf_point_in_range(const t_point& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

bool dxf_circle_in_range(const t_circle& circle)
{
    const t_point& c = circle.centre;
    const double r = circle.radius;
    // A centre x and a radius of 1e308 are both finite, but their sum passes the largest double,
    // about 1.8e308.
    return dxf_point_in_range(c) && std::isfinite(r) && all_finite(c.x - r, c.x + r, c.y - r, c.y + r);
}

bool dxf_arc_in_range(const t_arc& arc)
{
    // Tested first, so the box is worked out from finite numbers only.
    if (!dxf_point_in_range(arc.centre) || !dxf_point_in_range(arc.start) || !dxf_point_in_range(arc.end) ||
        !all_finite(arc.radius, arc.start_angle, arc.end_angle, arc.sweep_angle))
        return false;
    double min_x = 0.0;
    double min_y = 0.0;
    double max_x = 0.0;
    double max_y = 0.0;
    arc.get_bounding_box(arc.start, arc.end, min_x, min_y, max_x, max_y);
    return all_finite(min_x, min_y, max_x, max_y);
}
