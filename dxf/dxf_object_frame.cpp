#include "dxf/dxf_object_frame.h"

#include <cmath>

namespace
{
// How far an extrusion direction may lean from the drawing's z axis (the sine
// of the angle between them) and still count as that axis: the rounding of
// the numbers a file holds, as in (1.2e-16, 0, -1) after a turn by 180
// degrees.
constexpr double k_frame_lean_tolerance = 1e-6;
// The arbitrary axis rule: a frame whose z axis lies this near the drawing's
// takes its x axis across the drawing's y axis, any other across its z axis.
constexpr double k_arbitrary_axis_bound = 1.0 / 64.0;

struct t_vector
{
    double x;
    double y;
    double z;
};

t_vector cross(const t_vector& a, const t_vector& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// v at length 1; false for a length of 0 or one that is not finite.
bool unit(t_vector& v)
{
    const double largest = std::fmax(std::fabs(v.x), std::fmax(std::fabs(v.y), std::fabs(v.z)));
    if (!(largest > 0.0) || !std::isfinite(largest))
        return false;
    const t_vector scaled = {v.x / largest, v.y / largest, v.z / largest};
    const double length = std::sqrt(scaled.x * scaled.x + scaled.y * scaled.y + scaled.z * scaled.z);
    v = {scaled.x / length, scaled.y / length, scaled.z / length};
    return true;
}
} // namespace

bool frame_point_seen_from_above(double dx, double dy, double dz, double x, double y, double z, t_point& out)
{
    t_vector axis_z = {dx, dy, dz};
    if (!unit(axis_z))
        return false;
    const bool near_drawings_axis =
        std::fabs(axis_z.x) < k_arbitrary_axis_bound && std::fabs(axis_z.y) < k_arbitrary_axis_bound;
    t_vector axis_x = cross(near_drawings_axis ? t_vector{0.0, 1.0, 0.0} : t_vector{0.0, 0.0, 1.0}, axis_z);
    if (!unit(axis_x))
        return false;
    const t_vector axis_y = cross(axis_z, axis_x);
    out = t_point(x * axis_x.x + y * axis_y.x + z * axis_z.x, x * axis_x.y + y * axis_y.y + z * axis_z.y);
    return true;
}

t_dxf_frame dxf_frame_of(double dx, double dy, double dz)
{
    if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(dz))
        return t_dxf_frame::tilted;
    // scaled by its largest number first, so that no length overflows or
    // vanishes
    const double largest = std::fmax(std::fabs(dx), std::fmax(std::fabs(dy), std::fabs(dz)));
    if (!(largest > 0.0))
        return t_dxf_frame::tilted;
    const double across = std::hypot(dx / largest, dy / largest);
    const double length = std::hypot(across, dz / largest);
    if (across > k_frame_lean_tolerance * length)
        return t_dxf_frame::tilted;
    return dz > 0.0 ? t_dxf_frame::drawing : t_dxf_frame::mirrored;
}

t_arc arc_seen_from_mirrored_frame(const t_arc& arc)
{
    t_arc seen = arc;
    seen.centre = t_point(frame_flipped(arc.centre.x), arc.centre.y);
    seen.start = t_point(frame_flipped(arc.end.x), arc.end.y);
    seen.end = t_point(frame_flipped(arc.start.x), arc.start.y);
    seen.start_angle = angle_in_turn(mirror_angle_x(arc.end_angle));
    seen.end_angle = angle_in_turn(mirror_angle_x(arc.start_angle));
    return seen;
}
