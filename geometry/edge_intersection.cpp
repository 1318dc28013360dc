/*
 * Finds where segments and arcs cut each other, and the x of an edge at a given height. The local
 * helpers treat an arc as its full circle and a segment as an endless line and give two candidate
 * points; the callers then keep candidates whose angle lies on the arc and whose position lies
 * within the segment. intersects_edge takes the first candidate that passes, whereas
 * intersect_segment_with_edge and intersect_arc_with_edge compare both to find the one met first.
 * A segment against a straight edge goes to the shared line routines instead.
 */
#include "geometry/edge_intersection.h"

#include "geometry/plane.h"
#include "geometry/tolerance.h"

#include <cmath>

namespace
{

// Stored before the search starts, so it is what remains when no candidate passes.
const double k_no_angle = -1.0;

// The two meeting points of two circles; false when the centres coincide within
// tol or the circles do not meet.
bool circle_circle_candidates(const t_point& ca, double ra, const t_point& ce, double re, double tol,
                              t_point& c1, t_point& c2)
{
    ra = std::fabs(ra);
    re = std::fabs(re);
    const double d = point_distance(ca, ce);
    // Rejecting coinciding centres also keeps d away from 0 for the divisions below. The other two
    // tests drop circles that lie apart and circles where one lies inside the other.
    if (compare_with_tolerance(d, 0.0, tol) < 1 || compare_with_tolerance(d, ra + re, tol) > 0 ||
        compare_with_tolerance(d, std::fabs(ra - re), tol) < 0)
        return false;
    // a is the distance from ca along the centre line to the common chord, h half that chord.
    // Radii 5 about (0,0) and (6,0) give d = 6, a = 3, h = 4 and the points (3,-4) and (3,4).
    // Circles that touch only within tol can make the radicand slightly negative, where a plain
    // sqrt would give NaN.
    const double a = (ra * ra - re * re + d * d) / (2.0 * d);
    const double h = safe_sqrt(ra * ra - a * a, tol);
    const t_point p(ca.x + (ce.x - ca.x) * a / d, ca.y + (ce.y - ca.y) * a / d);
    c1.set(p.x + h * (ce.y - ca.y) / d, p.y - h * (ce.x - ca.x) / d);
    c2.set(p.x - h * (ce.y - ca.y) / d, p.y + h * (ce.x - ca.x) / d);
    return true;
}

// Meeting points of a horizontal line at height y with a circle.
bool horizontal_circle_candidates(double y, const t_point& c, double r, double tol, t_point& c1, t_point& c2)
{
    if (compare_with_tolerance(std::fabs(y - c.y), r, tol) > 0)
        return false;
    const double h = safe_sqrt(r * r - (y - c.y) * (y - c.y), tol);
    c1.set(c.x - h, y);
    c2.set(c.x + h, y);
    return true;
}

// Meeting points of the line through p0 and p1 with a circle, lower root first.
bool line_circle_candidates(const t_point& p0, const t_point& p1, const t_point& c, double r, double tol,
                            t_point& c1, t_point& c2)
{
    // The general solution below divides by dy, so a level line needs its own branch.
    if (is_equal(p0.y, p1.y, tol))
        return horizontal_circle_candidates(p0.y, c, r, tol, c1, c2);
    const double dx = p0.x - p1.x;
    const double dy = p0.y - p1.y;
    // The line is written as x = (dx y + C) / dy and put into the circle equation, which leaves a
    // quadratic in y with leading factor Q. For the line from (3,0) to (3,10) and radius 5 about
    // the origin, C = -30, B = 0, Q = 100 and disc = 160000, so y is -4 or 4 and x is 3.
    const double C = p1.x * p0.y - p0.x * p1.y;
    const double K = C - c.x * dy;
    const double B = dy * dy * c.y - dx * K;
    const double Q = dx * dx + dy * dy;
    const double disc = B * B - Q * (K * K + dy * dy * c.y * c.y - dy * dy * r * r);
    // A discriminant of about 0 also ends here, so a line that just touches the circle counts as
    // not meeting it.
    if (compare_with_tolerance(disc, 0.0, tol) < 1)
        return false;
    const double root = safe_sqrt(disc, tol);
    const double y1 = (B - root) / Q;
    const double y2 = (B + root) / Q;
    c1.set((dx * y1 + C) / dy, y1);
    c2.set((dx * y2 + C) / dy, y2);
    return true;
}

} // namespace

// Works only on a piece where y runs one way from start to end, since the answer is then on a
// single side of the centre. With radius 5 about the origin and y = 0, a piece rising from (3,-4)
// to (3,4) gives x = 5 for direction 0 and x = -5 otherwise. x is left alone when y is outside the
// piece.
bool t_arc::x_at_y(double& x, double y, double tol) const
{
    const double ys = start.y;
    const double ye = end.y;
    const bool between =
        (compare_with_tolerance(y, ys, tol) >= 0 && compare_with_tolerance(y, ye, tol) <= 0) ||
        (compare_with_tolerance(y, ye, tol) >= 0 && compare_with_tolerance(y, ys, tol) <= 0);
    if (!between)
        return false;
    // A y accepted only through the tolerance may lie just beyond the circle; fabs keeps the root
    // real there.
    const double s = std::sqrt(std::fabs(radius * radius - (y - centre.y) * (y - centre.y)));
    const bool rising = ys < ye;
    if (direction == 0)
        x = rising ? centre.x + s : centre.x - s;
    else
        x = rising ? centre.x - s : centre.x + s;
    return true;
}

// When other is an arc, p0 and p1 are not used. The result is the first candidate in the helper's
// order, not the one nearest to either end.
bool t_arc::intersects_edge(const t_point& p0, const t_point& p1, const t_arc& other, t_point& out,
                            double tol) const
{
    t_point c[2];
    if (other.is_arc != 0)
    {
        if (!circle_circle_candidates(centre, radius, other.centre, other.radius, tol, c[0], c[1]))
            return false;
        for (const t_point& p : c)
        {
            const double own = point_angle_deg(p, centre, std::fabs(radius), tol);
            const double theirs = point_angle_deg(p, other.centre, std::fabs(other.radius), tol);
            if (contains_angle(start_angle, end_angle, own, tol) &&
                other.contains_angle(other.start_angle, other.end_angle, theirs, tol))
            {
                out = p;
                return true;
            }
        }
        return false;
    }
    if (!line_circle_candidates(p0, p1, centre, radius, tol, c[0], c[1]))
        return false;
    for (const t_point& p : c)
    {
        const double own = point_angle_deg(p, centre, radius, tol);
        if (contains_angle(start_angle, end_angle, own, tol) && within_segment_extent(p, p0, p1, tol))
        {
            out = p;
            return true;
        }
    }
    return false;
}

bool edge_x_at_y(const t_arc& edge, const t_point& a, const t_point& b, double& x, double y, double tol)
{
    if (edge.is_arc != 0)
        return edge.x_at_y(x, y, tol);
    return line_x_at_y(x, a.x, a.y, b.x, b.y, y, tol);
}

bool edge_x_at_y_strict(const t_arc& edge, const t_point& a, const t_point& b, double& x, double y,
                        double tol)
{
    if (edge.is_arc != 0)
        return edge.x_at_y(x, y, tol);
    return line_x_at_y_strict(x, a.x, a.y, b.x, b.y, y, tol);
}

bool intersect_segment_with_edge(const t_point& p0, const t_point& p1, const t_point& q0, const t_point& q1,
                                 const t_point& ref, const t_arc& edge, t_vertex& out, double& angle,
                                 double tol)
{
    if (edge.is_arc == 0)
    {
        t_point at;
        if (!line_intersection(p0, p1, q0, q1, at, tol))
            return false;
        // The point is stored before the extent test, so out can change even when the result is
        // false. The extent starts at ref, not p0, which drops meetings already passed.
        out.x = at.x;
        out.y = at.y;
        return within_segment_extent(at, ref, p1, tol) && within_segment_extent(at, q0, q1, tol);
    }
    angle = k_no_angle;
    const t_point& c = edge.centre;
    const double r = edge.radius;
    t_point cand[2];
    if (is_equal(p0.y, p1.y, tol))
    {
        if (!horizontal_circle_candidates(p0.y, c, r, tol, cand[0], cand[1]))
            return false;
    }
    else
    {
        // Coordinates relative to the centre reduce the line to its cross product D. For (3,0) to
        // (3,10) and radius 5 about the origin, D = 30, m = 100 and the root is 40, giving (3,4)
        // and (3,-4); with ref at (3,0) only (3,4) lies on the way to p1.
        const t_point u0(p0.x - c.x, p0.y - c.y);
        const t_point u1(p1.x - c.x, p1.y - c.y);
        const double dx = u1.x - u0.x;
        const double dy = u1.y - u0.y;
        const double m = dx * dx + dy * dy;
        const double D = u0.x * u1.y - u1.x * u0.y;
        const double disc = r * r * m - D * D;
        if (compare_with_tolerance(disc, 0.0, 0.0) <= 0)
            return false;
        const double g = sign_of(dy);
        const double root = std::sqrt(disc);
        cand[0].set(c.x + (D * dy + g * dx * root) / m, c.y + (-D * dx + std::fabs(dy) * root) / m);
        cand[1].set(c.x + (D * dy - g * dx * root) / m, c.y + (-D * dx - std::fabs(dy) * root) / m);
    }
    bool found = false;
    for (const t_point& p : cand)
    {
        const double a = point_angle_deg(p, c, r, tol);
        if (!edge.contains_angle(edge.start_angle, edge.end_angle, a, tol) ||
            !within_segment_extent(p, ref, p1, tol))
            continue;
        // found is tested first because out holds no candidate until one has passed. Equal
        // distances keep the earlier one.
        if (!found || point_distance(out.to_point(), ref) > point_distance(p, ref))
        {
            out = t_vertex(p.x, p.y, 0);
            angle = a;
            found = true;
        }
    }
    return found;
}

// angle_e is written only when an arc edge is met, so it keeps the caller's value otherwise.
bool intersect_arc_with_edge(const t_point& p0, const t_point& p1, const t_arc& arc, double from_angle,
                             double tol, const t_arc& edge, t_vertex& out, double& angle_a, double& angle_e)
{
    angle_a = k_no_angle;
    t_point cand[2];
    const bool meets = edge.is_arc != 0
                           ? circle_circle_candidates(arc.centre, arc.radius, edge.centre, edge.radius, tol,
                                                      cand[0], cand[1])
                           : line_circle_candidates(p0, p1, arc.centre, arc.radius, tol, cand[0], cand[1]);
    if (!meets)
        return false;
    const double arc_radius = edge.is_arc != 0 ? std::fabs(arc.radius) : arc.radius;
    bool found = false;
    for (const t_point& p : cand)
    {
        const double a = point_angle_deg(p, arc.centre, arc_radius, tol);
        // Only the part of the arc still ahead of from_angle counts.
        if (!arc.contains_angle(from_angle, arc.end_angle, a, tol))
            continue;
        double e = 0.0;
        if (edge.is_arc != 0)
        {
            e = point_angle_deg(p, edge.centre, std::fabs(edge.radius), tol);
            if (!arc.contains_angle(arc.start_angle, arc.end_angle, a, tol) ||
                !edge.contains_angle(edge.start_angle, edge.end_angle, e, tol))
                continue;
        }
        else if (!within_segment_extent(p, p0, p1, tol))
        {
            continue;
        }
        // The second passing candidate wins when it comes first along the arc.
        if (found && !arc.contains_angle(from_angle, angle_a, a, tol))
            continue;
        out = t_vertex(p.x, p.y, 0);
        angle_a = a;
        if (edge.is_arc != 0)
            angle_e = e;
        found = true;
    }
    return found;
}

bool segment_meets_edge(const t_point& p0, const t_point& p1, const t_point& q0, const t_point& q1,
                        const t_arc& edge, t_point& out, double tol)
{
    // The default t_arc stands for the straight segment, which relies on its is_arc being 0; q0
    // and q1 are not used here.
    if (edge.is_arc != 0)
        return edge.intersects_edge(p0, p1, t_arc(), out, tol);
    return segments_intersect(p0, p1, q0, q1, out, tol);
}
