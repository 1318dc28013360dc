#include "geometry/polygon.h"

#include "geometry/plane.h"
#include "geometry/tolerance.h"

namespace
{

// How an arc edge is cut at the top (T) and bottom (B) of its circle.
enum t_top_bottom_cut
{
    k_cut_none,
    k_cut_top,
    k_cut_bottom,
    k_cut_bottom_then_top,
    k_cut_top_then_bottom
};

// Where the ends of an arc edge lie against the vertical line through its centre.
struct t_arc_sides
{
    bool opposite;   // strictly on opposite sides, no tolerance
    bool both_left;  // both left of the centre beyond tol
    bool both_right; // both right of the centre beyond tol
    int32_t rise;    // compare(start y, end y)
};

t_arc_sides sides_of(const t_arc& a, const t_vertex& s, const t_vertex& e, double tol)
{
    const double cx = a.centre.x;
    t_arc_sides sides;
    sides.opposite = (e.x - cx) * (s.x - cx) < 0.0;
    sides.both_left = compare_with_tolerance(s.x, cx, tol) < 0 && compare_with_tolerance(e.x, cx, tol) < 0;
    sides.both_right = compare_with_tolerance(s.x, cx, tol) >= 1 && compare_with_tolerance(e.x, cx, tol) >= 1;
    sides.rise = compare_with_tolerance(s.y, e.y, tol);
    return sides;
}

// An arc with one end at the top or bottom of its circle (on the vertical
// through the centre, within tol) and the other beyond tol to one side. It
// leaves or reaches that end on one side of the vertical; when its other end
// lies on the far side it has run round the opposite point of the circle and
// is cut there once. A D whose arc starts at the top of its circle (a disc
// with a quarter cut out, say) would otherwise stay one piece that is not
// monotone in y, and its raster would miss the bulge below.
t_top_bottom_cut cut_past_end_on_vertical(const t_arc& a, const t_vertex& s, const t_vertex& e, double tol)
{
    const int32_t s_side = compare_with_tolerance(s.x, a.centre.x, tol);
    const int32_t e_side = compare_with_tolerance(e.x, a.centre.x, tol);
    if ((s_side == 0) == (e_side == 0))
        return k_cut_none;
    const bool ccw = a.direction == 0;
    const bool start_on_vertical = s_side == 0;
    const bool at_top = (start_on_vertical ? s.y : e.y) > a.centre.y;
    // Counter-clockwise, an arc leaves the top to the left and reaches it
    // from the right, and the bottom the other way round; clockwise mirrors it.
    const int32_t near_side = (at_top == ccw) == start_on_vertical ? -1 : 1;
    if ((start_on_vertical ? e_side : s_side) != -near_side)
        return k_cut_none;
    return at_top ? k_cut_bottom : k_cut_top;
}

t_top_bottom_cut classify_cut(const t_arc& a, const t_vertex& s, const t_vertex& e, double tol)
{
    const t_arc_sides sides = sides_of(a, s, e, tol);
    if (sides.opposite)
    {
        const bool top = a.direction == 0 ? compare_with_tolerance(e.x, s.x, tol) < 1
                                          : compare_with_tolerance(e.x, s.x, tol) >= 1;
        return top ? k_cut_top : k_cut_bottom;
    }
    if (a.direction == 0)
    {
        if (sides.rise <= 0 && sides.both_left)
            return k_cut_bottom_then_top;
        if (sides.rise >= 1 && sides.both_right)
            return k_cut_top_then_bottom;
    }
    else
    {
        if (sides.rise < 0 && sides.both_right)
            return k_cut_bottom_then_top;
        if (sides.rise >= 0 && sides.both_left)
            return k_cut_top_then_bottom;
    }
    return cut_past_end_on_vertical(a, s, e, tol);
}

void set_piece(t_arc& piece, const t_arc& from, double r, const t_point& start, const t_point& end)
{
    piece.is_arc = 1;
    piece.direction = from.direction;
    piece.centre = from.centre;
    piece.radius = r;
    piece.start = start;
    piece.end = end;
}

} // namespace

void t_polygon::count_top_bottom_split(int32_t& out_count, double tol) const
{
    out_count = count;
    for (int32_t i = 0; i < count; ++i)
    {
        const t_arc& a = arcs[i];
        if (a.is_arc == 0)
            continue;
        const t_arc_sides sides = sides_of(a, vertices[i], vertices[(i + 1) % count], tol);
        if (sides.opposite ||
            cut_past_end_on_vertical(a, vertices[i], vertices[(i + 1) % count], tol) != k_cut_none)
            out_count += 1;
        const bool around =
            a.direction == 0 ? (sides.both_left && sides.rise <= 0) || (sides.both_right && sides.rise >= 0)
                             : (sides.both_right && sides.rise <= 0) || (sides.both_left && sides.rise >= 0);
        if (around)
            out_count += 2;
    }
}

void t_polygon::split_arcs_at_top_bottom(t_point* points, t_arc* out_arcs, int32_t& out_count,
                                         double tol) const
{
    out_count = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t k = out_count;
        const t_vertex& s = vertices[i];
        const t_vertex& e = vertices[(i + 1) % count];
        points[k] = s.to_point();
        const t_arc& a = arcs[i];
        if (a.is_arc == 0)
        {
            out_arcs[k].is_arc = 0;
            out_count += 1;
            continue;
        }
        const double r = point_distance(a.centre, s.to_point());
        const t_point top(a.centre.x, a.centre.y + r);
        const t_point bottom(a.centre.x, a.centre.y - r);
        const t_top_bottom_cut cut = classify_cut(a, s, e, tol);
        if (cut == k_cut_top || cut == k_cut_bottom)
        {
            const t_point& at = cut == k_cut_top ? top : bottom;
            set_piece(out_arcs[k], a, r, s.to_point(), at);
            set_piece(out_arcs[k + 1], a, r, at, e.to_point());
            points[k + 1] = at;
            out_count += 2;
        }
        else if (cut == k_cut_bottom_then_top || cut == k_cut_top_then_bottom)
        {
            const t_point& first = cut == k_cut_bottom_then_top ? bottom : top;
            const t_point& second = cut == k_cut_bottom_then_top ? top : bottom;
            set_piece(out_arcs[k], a, r, s.to_point(), first);
            set_piece(out_arcs[k + 1], a, r, first, second);
            set_piece(out_arcs[k + 2], a, r, second, e.to_point());
            points[k + 1] = first;
            points[k + 2] = second;
            out_count += 3;
        }
        else
        {
            set_piece(out_arcs[k], a, r, s.to_point(), e.to_point());
            out_count += 1;
        }
    }
}
