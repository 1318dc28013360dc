#include "dxf/dxf_parser.h"

#include "geometry/plane.h"
#include "geometry/tolerance.h"
#include "dxf/records/dxf_block.h"
#include "dxf/dxf_object_frame.h"

#include <cmath>

namespace
{
// An elliptical arc that spans the whole turn, but for the rounding of the
// numbers a file holds (2 pi written with 16 digits), is a whole ellipse.
constexpr double k_whole_turn_rounding = 1e-9;
} // namespace

t_dxf_left_out_ends& t_dxf_parser::left_out_ends_here()
{
    return open_block != nullptr ? open_block->left_out_ends : left_out_ends;
}

void t_dxf_parser::end_left_out_runs()
{
    left_out_points = t_left_out_run();
    left_out_fit_points = t_left_out_run();
}

void t_dxf_parser::start_left_out_run(t_left_out_run& run, bool tilted, double elevation)
{
    run = t_left_out_run();
    run.ends = &left_out_ends_here();
    run.tilted = tilted;
    if (tilted)
    {
        const double* direction = getExtrusion()->getDirection();
        for (int k = 0; k < 3; ++k)
            run.direction[k] = direction[k];
        run.elevation = elevation;
    }
}

void t_dxf_parser::add_left_out_run_point(t_left_out_run& run, double x, double y, double z)
{
    if (run.ends == nullptr)
        return;
    const double* direction = run.tilted ? run.direction : nullptr;
    const double height = run.tilted ? z + run.elevation : z;
    if (!run.started)
    {
        // the first point is both ends of the run's piece until the next comes
        run.started = true;
        keep_left_out_piece(*run.ends, direction, t_left_out_point{x, y, height},
                            t_left_out_point{x, y, height}, &run.last_from_above, &run.last_flat);
        return;
    }
    t_point from_above(x, y);
    if (direction == nullptr ||
        frame_point_seen_from_above(direction[0], direction[1], direction[2], x, y, height, from_above))
        run.ends->move_end(run.last_from_above, from_above);
    run.ends->move_end(run.last_flat, t_point(x, y));
}

void t_dxf_parser::keep_left_out_piece(t_dxf_left_out_ends& ends, const double* direction,
                                       const t_left_out_point& a, const t_left_out_point& b,
                                       size_t* from_above_slot, size_t* flat_slot)
{
    size_t above = t_dxf_left_out_ends::k_no_slot;
    size_t flat = t_dxf_left_out_ends::k_no_slot;
    if (direction == nullptr)
        above = ends.add_piece(t_point(a.x, a.y), t_point(b.x, b.y));
    else
    {
        // a frame of no direction has no place seen from above: the piece is
        // looked for only where its coordinates lie
        t_point seen_a;
        t_point seen_b;
        if (frame_point_seen_from_above(direction[0], direction[1], direction[2], a.x, a.y, a.z, seen_a) &&
            frame_point_seen_from_above(direction[0], direction[1], direction[2], b.x, b.y, b.z, seen_b))
            above = ends.add_piece(seen_a, seen_b);
        flat = ends.add_piece(t_point(a.x, a.y), t_point(b.x, b.y));
    }
    if (from_above_slot != nullptr)
        *from_above_slot = above;
    if (flat_slot != nullptr)
        *flat_slot = flat;
}

void t_dxf_parser::keep_tilted_arc_ends(const DL_ArcData& data)
{
    const auto end_at = [&data](double angle)
    {
        return t_left_out_point{data.cx + data.radius * std::cos(deg_to_rad(angle)),
                                data.cy + data.radius * std::sin(deg_to_rad(angle)), data.cz};
    };
    keep_left_out_piece(left_out_ends_here(), getExtrusion()->getDirection(), end_at(data.angle1),
                        end_at(data.angle2), nullptr, nullptr);
}

void t_dxf_parser::keep_elliptical_arc_ends(const DL_EllipseData& data)
{
    double span = std::fmod(data.angle2 - data.angle1, k_two_pi);
    if (span <= 0.0)
        span += k_two_pi;
    if (!(span < k_two_pi - k_whole_turn_rounding))
        return;
    // The minor axis lies across the major one in the ellipse's plane, ratio
    // times as long; the points are the drawing's.
    const double* n = getExtrusion()->getDirection();
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (!(length > 0.0) || !std::isfinite(length))
        return;
    const double minor_x = data.ratio * (n[1] * data.mz - n[2] * data.my) / length;
    const double minor_y = data.ratio * (n[2] * data.mx - n[0] * data.mz) / length;
    const auto end_at = [&](double t)
    {
        return t_left_out_point{data.cx + data.mx * std::cos(t) + minor_x * std::sin(t),
                                data.cy + data.my * std::cos(t) + minor_y * std::sin(t), data.cz};
    };
    keep_left_out_piece(left_out_ends_here(), nullptr, end_at(data.angle1), end_at(data.angle2), nullptr,
                        nullptr);
}
