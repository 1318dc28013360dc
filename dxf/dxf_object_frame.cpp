#include "dxf/dxf_object_frame.h"

#include <cmath>

namespace
{
// How far an extrusion direction may lean from the drawing's z axis (the sine
// of the angle between them) and still count as that axis: the rounding of
// the numbers a file holds, as in (1.2e-16, 0, -1) after a turn by 180
// degrees.
constexpr double k_frame_lean_tolerance = 1e-6;
} // namespace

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

double angle_in_turn(double degrees)
{
    double a = std::fmod(degrees, 360.0);
    if (a < 0.0)
        a += 360.0;
    // A tiny negative angle comes back as 360 itself.
    return a >= 360.0 ? 0.0 : a;
}
