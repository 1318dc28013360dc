/*
 * Computes distances, intersections and interval tests from plain coordinates, keeping no state
 * between calls. Both point-to-segment distances project the point through foot_parameter and
 * differ in what they do when the foot misses the segment. segments_intersect first crosses the
 * endless lines and then checks the crossing against the extent of both segments. The functions
 * for x at a given height share one interpolation rule, with a fallback for horizontal lines.
 */
#include "geometry/plane.h"

#include "geometry/tolerance.h"

#include <cmath>
#include <cstring>

double deg_to_rad(double x)
{
    return x * k_pi / 180.0;
}

double rad_to_deg(double x)
{
    return x * 180.0 / k_pi;
}

double point_distance(const t_point& a, const t_point& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

double triangle_double_area(double x0, double y0, double x1, double y1, double x2, double y2)
{
    return x0 * y1 + x1 * y2 + x2 * y0 - x0 * y2 - x1 * y0 - x2 * y1;
}

namespace
{

// Parameter of the perpendicular foot of p on ab; false for a zero-length segment.
bool foot_parameter(const t_point& a, const t_point& b, const t_point& p, double& t)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    if (is_equal(len2, 0.0, 0.0))
        return false;
    // The projection is scaled so that a is 0 and b is 1: for a = (0, 0), b = (10, 0) and p = (3,
    // 4) it is 30 / 100 = 0.3. The zero-length test above keeps the divisor from being 0.
    t = (dx * (p.x - a.x) + dy * (p.y - a.y)) / len2;
    return true;
}

} // namespace

bool point_segment_distance(const t_point& a, const t_point& b, const t_point& p, double& dist)
{
    double t = 0.0;
    if (!foot_parameter(a, b, p, t))
    {
        dist = point_distance(p, a);
        return true;
    }
    // A foot exactly on an end still counts, as no tolerance widens the range.
    if (t < 0.0 || t > 1.0)
        return false;
    const t_point f(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
    dist = point_distance(p, f);
    return true;
}

double segment_point_distance(const t_point& a, const t_point& b, const t_point& p)
{
    double t = 0.0;
    if (!foot_parameter(a, b, p, t))
        return point_distance(p, a);
    if (t >= 0.0 && t <= 1.0)
        return point_distance(p, t_point(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)));
    // Beyond the ends the nearest point is an end: from (13, 4) to the segment (0, 0)-(10, 0), t
    // is 1.3 and the distance is 5, to b.
    return min_of(point_distance(p, a), point_distance(p, b));
}

bool within_segment_extent(const t_point& p, const t_point& a, const t_point& b, double tol)
{
    const double min_x = min_of(a.x, b.x);
    const double max_x = max_of(a.x, b.x);
    // This case comes first, so a segment shorter than tol in both directions is also tested in x
    // only. The bounds are moved out by tol before a comparison that takes tol as well.
    if (is_equal(a.y, b.y, tol))
        return compare_with_tolerance(p.x, min_x - tol, tol) >= 0 &&
               compare_with_tolerance(p.x, max_x + tol, tol) <= 0;
    if (!is_equal(a.x, b.x, tol))
    {
        if (compare_with_tolerance(p.x, min_x, tol) < 0 || compare_with_tolerance(p.x, max_x, tol) > 0)
            return false;
    }
    const double min_y = min_of(a.y, b.y);
    const double max_y = max_of(a.y, b.y);
    return compare_with_tolerance(p.y, min_y, tol) >= 0 && compare_with_tolerance(p.y, max_y, tol) <= 0;
}

bool line_intersection(const t_point& a0, const t_point& a1, const t_point& b0, const t_point& b1,
                       t_point& out, double tol)
{
    // Each line is held as A*x + B*y + c = 0 and the pair solved by Cramer's rule. The determinant
    // grows with both segment lengths, so very short segments can count as parallel at a larger
    // angle than long ones. For (0, 0)-(4, 4) and (0, 4)-(4, 0) it is -32 and the crossing is (2,
    // 2).
    const double det = (a0.y - a1.y) * (b1.x - b0.x) - (a1.x - a0.x) * (b0.y - b1.y);
    if (is_equal(det, 0.0, tol))
        return false;
    const double c1 = a1.y * a0.x - a0.y * a1.x;
    const double c2 = b1.y * b0.x - b0.y * b1.x;
    out.x = ((a1.x - a0.x) * c2 - c1 * (b1.x - b0.x)) / det;
    out.y = (c1 * (b0.y - b1.y) - (a0.y - a1.y) * c2) / det;
    return true;
}

bool segments_intersect(const t_point& a0, const t_point& a1, const t_point& b0, const t_point& b1,
                        t_point& out, double tol)
{
    if (!line_intersection(a0, a1, b0, b1, out, tol))
        return false;
    // out already holds the crossing of the lines here, even if the result is false. Collinear
    // segments that overlap never get this far, because their determinant is 0.
    return within_segment_extent(out, a0, a1, tol) && within_segment_extent(out, b0, b1, tol);
}

double chord_length(double r, double d)
{
    // Half the chord, d and r form a right triangle: r = 5 and d = 3 give 2 * 4 = 8.
    if (d < r)
        return 2.0 * std::sqrt(r * r - d * d);
    return 0.0;
}

double interpolate_x_at_y(double x1, double y1, double x2, double y2, double y)
{
    if (is_equal(y1, y2, 0.0))
        return x1;
    // A y outside the two ends extrapolates along the line; callers that need the edge itself must
    // check the range.
    return (x2 - x1) * ((y - y1) / (y2 - y1)) + x1;
}

double point_line_x_at_y(const t_point& a, const t_point& b, double y)
{
    if (is_equal(a.y, b.y, 0.0))
        return a.x;
    return a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x);
}

bool line_x_at_y(double& x, double x1, double y1, double x2, double y2, double y, double tol)
{
    x = interpolate_x_at_y(x1, y1, x2, y2, y);
    // The edge may run up or down, so both orders of y1 and y2 are tried.
    return (compare_with_tolerance(y, y1, tol) >= 0 && compare_with_tolerance(y, y2, tol) <= 0) ||
           (compare_with_tolerance(y, y2, tol) >= 0 && compare_with_tolerance(y, y1, tol) <= 0);
}

bool line_x_at_y_strict(double& x, double x1, double y1, double x2, double y2, double y, double tol)
{
    x = interpolate_x_at_y(x1, y1, x2, y2, y);
    return (compare_with_tolerance(y, y1, tol) > 0 && compare_with_tolerance(y, y2, tol) < 0) ||
           (compare_with_tolerance(y, y2, tol) > 0 && compare_with_tolerance(y, y1, tol) < 0);
}

bool in_closed_range(int32_t v, int32_t lo, int32_t hi)
{
    return lo <= v && v <= hi;
}

bool in_open_range(int32_t v, int32_t lo, int32_t hi)
{
    return lo < v && v < hi;
}

bool int_intervals_overlap(int32_t a1, int32_t a2, int32_t b1, int32_t b2)
{
    // Touching intervals have to be ruled out before the count: [0, 5] and [5, 8] would score 2
    // through the shared 5.
    if ((a2 == b1 && a1 < b2) || (b1 < a2 && a1 == b2))
        return false;
    int count = 0;
    count += in_closed_range(a1, b1, b2) ? 1 : 0;
    count += in_closed_range(a2, b1, b2) ? 1 : 0;
    count += in_closed_range(b1, a1, a2) ? 1 : 0;
    count += in_closed_range(b2, a1, a2) ? 1 : 0;
    // With ordered ends, an overlap puts at least two ends inside the other interval: 5 and 3 for
    // [0, 5] and [3, 8], or both inner ends when one contains the other.
    return count >= 2;
}

void clear_record24(void* record)
{
    std::memset(record, 0, 24);
}
