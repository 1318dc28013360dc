/*
 * Builds and measures circular arc edges: angles in degrees from the positive x axis, sweep, box,
 * area, length and the centre lost between two end points. The factories fill centre and radius
 * first, because the end points and angles are each derived from those two. Most measurements read
 * the stored sweep_angle and start_angle rather than the points, so after a change to start, end,
 * centre or direction the order is update_radius if needed, then update_angles, which ends in
 * update_sweep. Direction 0 runs counter-clockwise and 1 clockwise; the sweep itself is kept
 * positive for both.
 */
#include "geometry/arc.h"

#include "geometry/plane.h"
#include "geometry/tolerance.h"

#include <cmath>

t_arc::t_arc()
    : is_arc(0), direction(0), user_data(0), radius(0.0), start_angle(0.0), end_angle(0.0), sweep_angle(0.0)
{
}

namespace
{

// An arc edge about centre with the given values; everything else 0.
t_arc arc_edge(uint8_t direction, const t_point& centre, uint64_t user_data, double radius)
{
    t_arc a;
    a.is_arc = 1;
    a.direction = direction;
    a.centre = centre;
    a.user_data = user_data;
    a.radius = radius;
    return a;
}

} // namespace

// The radius is stored as given and not compared with the distance from centre to start or end.
// The angles are worked out from it, so it has to fit the points.
t_arc t_arc::from_points_radius(uint8_t direction, const t_point& centre, const t_point& start,
                                const t_point& end, uint64_t user_data, double radius, double tol)
{
    t_arc a = arc_edge(direction, centre, user_data, radius);
    a.start = start;
    a.end = end;
    a.update_angles(tol);
    return a;
}

t_arc t_arc::from_points(uint8_t direction, const t_point& centre, const t_point& start, const t_point& end,
                         uint64_t user_data, double tol)
{
    return from_points_radius(direction, centre, start, end, user_data, point_distance(start, centre), tol);
}

// Sets both ends from the angles but leaves sweep_angle at 0; update_sweep must run before length,
// area or box are asked for.
t_arc t_arc::from_angles(uint8_t direction, const t_point& centre, uint64_t user_data, double radius,
                         double start_angle, double end_angle)
{
    t_arc a = arc_edge(direction, centre, user_data, radius);
    a.start_angle = start_angle;
    a.end_angle = end_angle;
    a.start = a.point_at_angle(start_angle);
    a.end = a.point_at_angle(end_angle);
    return a;
}

// The end stays exactly as passed, and its angle is measured with its own distance to the centre,
// so an end slightly off the circle is not moved onto it. The sweep stays 0 here too.
t_arc t_arc::from_end_and_start_angle(uint8_t direction, const t_point& centre, const t_point& end,
                                      uint64_t user_data, double radius, double start_angle, double tol)
{
    t_arc a = arc_edge(direction, centre, user_data, radius);
    a.start_angle = start_angle;
    a.start = a.point_at_angle(start_angle);
    a.end = end;
    a.end_angle = point_angle_deg_self_radius(end, centre, tol);
    return a;
}

t_arc t_arc::from_start_and_end_angle(uint8_t direction, const t_point& centre, const t_point& start,
                                      uint64_t user_data, double radius, double end_angle, double tol)
{
    t_arc a = arc_edge(direction, centre, user_data, radius);
    a.start = start;
    a.start_angle = point_angle_deg_self_radius(start, centre, tol);
    a.end_angle = end_angle;
    a.end = a.point_at_angle(end_angle);
    return a;
}

// The arcsine gives -90 to 90 degrees and the arccosine 0 to 180, so neither alone names the
// quarter; together they do. A point down and left at 225 degrees has s = -45 and k = 135, and 180
// + 45 gives 225. One at 315 has s = -45 and k = 45, and -45 + 360 gives 315. Within tol below the
// axis, s is returned as it is, so the result can be a hair under 0.
double point_angle_deg(const t_point& p, const t_point& c, double radius, double tol)
{
    const double s = clamped_asin((p.y - c.y) / radius, tol);
    const double k = clamped_acos((p.x - c.x) / radius, tol);
    const bool right_quarter = compare_with_tolerance(k, k_half_pi, tol) <= 0;
    double angle;
    if (compare_with_tolerance(s, 0.0, tol) >= 0)
        angle = right_quarter ? s : k;
    else
        angle = right_quarter ? s + k_two_pi : k_pi - s;
    return angle * 180.0 / k_pi;
}

double point_angle_deg_self_radius(const t_point& p, const t_point& c, double tol)
{
    return point_angle_deg(p, c, point_distance(p, c), tol);
}

double point_direction_deg(const t_point& p, const t_point& c, double tol)
{
    // Needs no radius, so unlike point_angle_deg it divides by nothing. atan2 gives -180 to 180
    // degrees, and the negative half is lifted by a turn below.
    double a = std::atan2(p.y - c.y, p.x - c.x);
    // kept: as point_angle_deg, so that an end just below the axis reads
    // alike whichever of the two found it
    if (compare_with_tolerance(a, 0.0, tol) < 0)
        a += k_two_pi;
    // the same arithmetic as point_angle_deg, so that the two agree to the
    // bit on the axes
    return a * 180.0 / k_pi;
}

void t_arc::update_angles(double tol)
{
    start_angle = point_angle_deg(start, centre, radius, tol);
    end_angle = point_angle_deg(end, centre, radius, tol);
    update_sweep();
}

// Brings the sweep above 0 and up to 360 for angles within one turn: counter-clockwise from 350 to
// 10 gives -340 + 360 = 20. Equal angles mean a full circle, not an empty arc.
void t_arc::update_sweep()
{
    if (direction == 0)
    {
        sweep_angle = end_angle - start_angle;
        if (compare_with_tolerance(end_angle, start_angle, 0.0) <= 0)
            sweep_angle += 360.0;
    }
    else
    {
        sweep_angle = start_angle - end_angle;
        if (compare_with_tolerance(start_angle, end_angle, 0.0) <= 0)
            sweep_angle += 360.0;
    }
}

void t_arc::update_radius()
{
    radius = point_distance(start, centre);
}

// Like update_sweep, but ends that agree within tol already count as a full turn.
double arc_sweep(int32_t direction, double s, double e, double tol)
{
    if (direction == 1)
        return compare_with_tolerance(e, s, tol) < 0 ? s - e : s + 360.0 - e;
    return compare_with_tolerance(e, s, tol) >= 1 ? e - s : e + 360.0 - s;
}

bool t_arc::contains_angle(double s, double e, double a, double tol) const
{
    if (direction == 0)
    {
        // No crossing of the zero axis, so a plain range test is enough.
        if (compare_with_tolerance(e, s, tol) >= 1)
            return compare_with_tolerance(a, s, tol) >= 0 && compare_with_tolerance(a, e, tol) <= 0;
        // The range wraps through 0, as from 350 to 10: 5 passes by being at most 10, 355 by lying
        // between the start and 360, and 180 fails. Angles are expected within one turn, since no
        // other turns are tried here.
        if (compare_with_tolerance(a, s, tol) < 0)
            return compare_with_tolerance(a, e, tol) <= 0;
        return compare_with_tolerance(a, 360.0, tol) <= 0 || compare_with_tolerance(a, e, tol) <= 0;
    }
    if (compare_with_tolerance(e, s, tol) < 0)
        return compare_with_tolerance(a, s, tol) <= 0 && compare_with_tolerance(a, e, tol) >= 0;
    if (compare_with_tolerance(a, e, tol) < 0)
        return compare_with_tolerance(a, s, tol) <= 0;
    return compare_with_tolerance(a, 360.0, tol) <= 0 || compare_with_tolerance(a, s, tol) <= 0;
}

bool t_arc::contains_angle(double angle, double tol) const
{
    return contains_angle(start_angle, end_angle, angle, tol);
}

// Tests the rest of the arc from s to its own end; contains_angle_to does the same from its own
// start to e.
bool t_arc::contains_angle_from(double s, double angle, double tol) const
{
    return contains_angle(s, end_angle, angle, tol);
}

bool t_arc::contains_angle_to(double e, double angle, double tol) const
{
    return contains_angle(start_angle, e, angle, tol);
}

// An exact half circle counts as minor.
bool t_arc::is_minor(double tol) const
{
    return compare_with_tolerance(sweep_angle, 180.0, tol) <= 0;
}

// Works on any turn of angle, with both ends included. An arc from 350 with sweep 20 covers 350 to
// 370; angle 0 fails as 0 but is found as 360.
bool arc_passes_angle(uint8_t direction, double start_angle, double sweep, double angle, double tol)
{
    if (!std::isfinite(start_angle) || !std::isfinite(sweep))
        return false;
    // the arc's angles as one rising range, from where it starts or ends
    const double low = direction == 1 ? start_angle - sweep : start_angle;
    const double high = direction == 1 ? start_angle : start_angle + sweep;
    // The turns of angle next to low: the first one above low lies in the
    // range when any does. Its neighbours cover a rounding of the floor and
    // a tolerance reaching past low.
    const double turn = angle + 360.0 * std::floor((low - angle) / 360.0);
    for (int k = -1; k <= 2; ++k)
    {
        const double t = turn + 360.0 * k;
        if (compare_with_tolerance(low, t, tol) <= 0 && compare_with_tolerance(high, t, tol) >= 0)
            return true;
    }
    return false;
}

// Starts from the box of the two given ends and widens it at each axis direction the arc passes.
// An arc of radius 10 about the origin from 45 to 135 has both ends at y 7.07, but passes 90, so
// max_y becomes 10.
void t_arc::get_bounding_box(const t_point& from, const t_point& to, double& min_x, double& min_y,
                             double& max_x, double& max_y) const
{
    min_x = min_of(from.x, to.x);
    max_x = max_of(from.x, to.x);
    min_y = min_of(from.y, to.y);
    max_y = max_of(from.y, to.y);
    const double r = std::fabs(radius);
    const double s = start_angle;
    const double w = sweep_angle;
    // kept: a counter-clockwise arc that starts exactly on the positive x
    // axis takes its max x from its start point, not from the circle, unless
    // it comes round to the axis again, so that the outlines read and
    // nested before keep their boxes to the last bit
    const bool max_x_passed =
        direction != 1 && s == 0.0 ? s + w >= 360.0 : arc_passes_angle(direction, s, w, 0.0, 0.0);
    if (max_x_passed)
        max_x = max_of(max_x, centre.x + r);
    if (arc_passes_angle(direction, s, w, 90.0, 0.0))
        max_y = max_of(max_y, centre.y + r);
    if (arc_passes_angle(direction, s, w, 180.0, 0.0))
        min_x = min_of(min_x, centre.x - r);
    if (arc_passes_angle(direction, s, w, 270.0, 0.0))
        min_y = min_of(min_y, centre.y - r);
}

// Area between arc and chord: the sector less the triangle. The triangle term turns negative past
// 180 degrees and so adds the missing part, and a full turn gives the whole circle. The direction
// does not affect the sign.
double t_arc::segment_area() const
{
    const double t = sweep_angle * k_pi / 180.0;
    return radius * radius * (t - std::sin(t)) / 2.0;
}

double t_arc::length() const
{
    return radius * k_pi * (sweep_angle / 180.0);
}

t_point t_arc::point_at_angle(double degrees) const
{
    const double a = degrees * k_pi / 180.0;
    return t_point(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
}

double t_arc::distance_to_point(const t_point& p, double tol) const
{
    const double a = point_angle_deg(p, centre, radius, tol);
    if (contains_angle(start_angle, end_angle, a, tol))
        return point_distance(p, point_at_angle(a));
    // Beyond the arc's ends, the nearest point on it is one of the two ends.
    return min_of(point_distance(p, start), point_distance(p, end));
}

// angle is written only when the bottom of the circle is taken, so the caller must give it a value
// beforehand.
bool t_arc::lowest_point(const t_point& from, const t_point& to, t_point& point, double& angle, bool& at_end,
                         double tol) const
{
    point = from;
    if (compare_with_tolerance(from.y, to.y, tol) >= 1)
        point.y = to.y;
    const bool passes_bottom = arc_passes_angle(direction, start_angle, sweep_angle, 270.0, tol);
    const t_point bottom(centre.x, centre.y - radius);
    if (passes_bottom && compare_with_tolerance(point.y, bottom.y, tol) >= 0)
    {
        point = bottom;
        angle = 270.0;
    }
    at_end = is_equal(point.y, to.y, tol);
    return at_end;
}

// Finds the two circles of the set radius through start and end, then picks by sweep. Start and
// end must differ. Only centre is changed, so the angles need update_angles afterwards.
void t_arc::set_centre_from_ends(int32_t large, double tol)
{
    const double x1 = start.x;
    const double y1 = start.y;
    const double x2 = end.x;
    const double y2 = end.y;
    const double r = radius;
    t_point c1;
    t_point c2;
    if (is_equal(x1, x2, tol))
    {
        // With equal x the centres lie level with the chord's middle. For (0,0) to (0,6) and
        // radius 5, yc = 3 and h = 4, giving (-4,3) and (4,3).
        const double yc = (x2 * x2 - x1 * x1 + y2 * y2 - y1 * y1) / (2.0 * (y2 - y1));
        const double h = safe_sqrt(r * r - (yc - y1) * (yc - y1), tol);
        c1.set(x1 - h, yc);
        c2.set(x1 + h, yc);
    }
    else
    {
        // Equal distance to both ends gives the line A x + B y = K; put into the circle about
        // start, it leaves a quadratic in y with roots (P ± root) / Q. A is not 0 here, so
        // dividing by it for x is possible.
        const double A = 2.0 * (x2 - x1);
        const double B = 2.0 * (y2 - y1);
        const double K = x2 * x2 - x1 * x1 + y2 * y2 - y1 * y1;
        const double P = A * A * y1 + B * (K - A * x1);
        const double Q = A * A + B * B;
        const double D = P * P - Q * (A * A * y1 * y1 + (K - A * x1) * (K - A * x1) - A * A * r * r);
        const double root = safe_sqrt(D, tol);
        const double yc1 = (P - root) / Q;
        const double yc2 = (P + root) / Q;
        c1.set((K - B * yc1) / A, yc1);
        c2.set((K - B * yc2) / A, yc2);
    }
    const double sweep1 =
        arc_sweep(direction, point_angle_deg(start, c1, r, tol), point_angle_deg(end, c1, r, tol), tol);
    const double sweep2 =
        arc_sweep(direction, point_angle_deg(start, c2, r, tol), point_angle_deg(end, c2, r, tol), tol);
    const int32_t c = compare_with_tolerance(sweep1, sweep2, tol);
    // In the example above, counter-clockwise sweeps are about 74 and 286 degrees, so large 0
    // takes c1 and any other value c2. When the chord is a diameter the centres coincide and the
    // tie goes to c2.
    if ((large == 0 && c >= 0) || (large != 0 && c <= 0))
        centre = c2;
    else
        centre = c1;
}

// Flips left and right while staying within 0 to 360: 30 becomes 150, and 200 becomes 340 rather
// than -20.
double mirror_angle_x(double a)
{
    return compare_with_tolerance(a, 180.0, 0.0) <= 0 ? 180.0 - a : 540.0 - a;
}

// Flips up and down: 90 becomes 270. An angle of 0 comes back as 360, not 0.
double mirror_angle_y(double a)
{
    return 360.0 - a;
}

// Result is at least 0 and below 360. fmod keeps the sign of its input, so -390 leaves -30 and
// needs the added turn to reach 330.
double angle_in_turn(double degrees)
{
    double a = std::fmod(degrees, 360.0);
    if (a < 0.0)
        a += 360.0;
    // A tiny negative angle comes back as 360 itself.
    return a >= 360.0 ? 0.0 : a;
}
