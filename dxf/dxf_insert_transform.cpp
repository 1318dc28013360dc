#include "dxf/dxf_insert_transform.h"

#include "dxf/dxf_object_frame.h"

#include <cmath>

namespace
{
// How far an insert's x and y scales may differ, relative to the larger,
// and still count as one scale: the rounding of the numbers a file holds.
constexpr double k_scale_tolerance = 1e-6;
} // namespace

t_point t_insert_transform::apply(double px, double py) const
{
    const t_point p = from_base_point(t_point(px, py));
    return turn_and_move(mirrored ? frame_flipped(p.x) : p.x, p.y);
}

t_insert_transform t_insert_transform::from_base(double block_base_x, double block_base_y) const
{
    t_insert_transform t = *this;
    t.base_x = block_base_x;
    t.base_y = block_base_y;
    return t;
}

t_point t_insert_transform::from_base_point(const t_point& p) const
{
    // a base point of 0 leaves every coordinate as it is, to the bit
    return t_point(p.x - base_x, p.y - base_y);
}

t_point t_insert_transform::turn_and_move(double px, double py) const
{
    t_point p(px * scale, py * scale);
    p.rotate(t_point(0.0, 0.0), rotation);
    return t_point(p.x + x, p.y + y);
}

t_arc t_insert_transform::place_arc(const t_arc& arc) const
{
    t_arc about_base = arc;
    about_base.centre = from_base_point(arc.centre);
    about_base.start = from_base_point(arc.start);
    about_base.end = from_base_point(arc.end);
    const t_arc from = mirrored ? arc_seen_from_mirrored_frame(about_base) : about_base;
    t_arc placed;
    placed.radius = from.radius * scale;
    placed.sweep_angle = from.sweep_angle;
    placed.start_angle = angle_in_turn(from.start_angle + rotation);
    placed.end_angle = angle_in_turn(from.end_angle + rotation);
    placed.centre = turn_and_move(from.centre.x, from.centre.y);
    placed.start = turn_and_move(from.start.x, from.start.y);
    placed.end = turn_and_move(from.end.x, from.end.y);
    return placed;
}

double t_insert_transform::place_bulge(double bulge) const
{
    return mirrored ? frame_flipped(bulge) : bulge;
}

t_insert_transform t_insert_transform::then_inner(double inner_scale, double inner_rotation, double inner_x,
                                                  double inner_y, bool inner_mirrored) const
{
    const t_point at = apply(inner_x, inner_y);
    // this mirror, taken past the inner turn, turns it the other way
    const double turn = mirrored ? rotation - inner_rotation : rotation + inner_rotation;
    return {scale * inner_scale, turn, at.x, at.y, mirrored != inner_mirrored, 0.0, 0.0};
}

double uniform_insert_scale(double scale_x, double scale_y)
{
    if (!(std::isfinite(scale_x) && std::isfinite(scale_y) && scale_x > 0.0 && scale_y > 0.0))
        return 0.0;
    const double larger = scale_x > scale_y ? scale_x : scale_y;
    return std::fabs(scale_x - scale_y) <= k_scale_tolerance * larger ? scale_x : 0.0;
}
