/*
 * Answers questions of shape, position and distance about a contour without changing it. Arc
 * records matter to equals and the rectangle and square tests; the rest see the vertices or the
 * chords between them. Tests against another polygon ask that polygon about each vertex of this
 * one, so swapping the two can change the answer. Loops over an empty contour do not run, and the
 * starting value of each result is then the answer.
 */
#include "geometry/polygon.h"

#include "geometry/circle.h"
#include "geometry/plane.h"
#include "geometry/tolerance.h"

namespace
{

// The distance that stands for "nothing to measure".
const double k_no_distance = 1.7e308;

} // namespace

bool t_polygon::equals(const t_polygon& other, double tol) const
{
    // Compares the stored areas, so update_area must have run on both polygons beforehand.
    if (count != other.count || !is_equal(area, other.area, tol))
        return false;
    if (count < 1)
        return false;
    // k is where this polygon's vertex 0 sits in the other. If the other lists the same square
    // from its third corner, k = 2 and vertex i is paired with (2 + i) % 4.
    int32_t k = -1;
    for (int32_t i = 0; i < count; ++i)
    {
        if (is_equal(other.vertices[i].x, vertices[0].x, tol) &&
            is_equal(other.vertices[i].y, vertices[0].y, tol))
        {
            k = i;
            break;
        }
    }
    if (k < 0)
        return false;
    for (int32_t i = 0; i < count; ++i)
    {
        const t_vertex& o = other.vertices[(k + i) % count];
        if (!is_equal(vertices[i].x, o.x, tol) || !is_equal(vertices[i].y, o.y, tol))
            return false;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        const t_arc& a = arcs[i];
        // The same shift k serves the edges, since arcs[i] starts at vertices[i].
        const t_arc& o = other.arcs[(k + i) % count];
        if (a.is_arc != o.is_arc)
            return false;
        if (a.is_arc != 0 && !a.centre.equals(o.centre, tol))
            return false;
    }
    return true;
}

bool t_polygon::is_clockwise(double tol) const
{
    double s = 0.0;
    for (int32_t i = 0; i < count; ++i)
    {
        const t_vertex& a = vertices[i];
        const t_vertex& b = vertices[(i + 1) % count];
        s += a.x * b.y - a.y * b.x;
    }
    // s is twice the signed area, so tol is measured against the doubled value: a clockwise unit
    // square gives s = -2.
    return compare_with_tolerance(s, 0.0, tol) < 1;
}

bool t_polygon::is_axis_aligned_rectangle(double tol) const
{
    if (count != 4)
        return false;
    for (int32_t i = 0; i < 4; ++i)
    {
        if (arcs[i].is_arc != 0)
            return false;
    }
    const t_vertex* v = vertices;
    // The edges must alternate between vertical and horizontal, and the contour may begin with
    // either: (0,0), (0,1), (2,1), (2,0) starts vertical.
    const bool starts_vertical = is_equal(v[0].x, v[1].x, tol) && is_equal(v[1].y, v[2].y, tol) &&
                                 is_equal(v[2].x, v[3].x, tol) && is_equal(v[3].y, v[0].y, tol);
    const bool starts_horizontal = is_equal(v[0].y, v[1].y, tol) && is_equal(v[1].x, v[2].x, tol) &&
                                   is_equal(v[2].y, v[3].y, tol) && is_equal(v[3].x, v[0].x, tol);
    return starts_vertical || starts_horizontal;
}

bool t_polygon::is_axis_aligned_square(double tol) const
{
    if (!is_axis_aligned_rectangle(tol))
        return false;
    // Two neighbouring sides are enough, as the rectangle test has already matched the opposite
    // ones.
    const double first = point_distance(vertices[0].to_point(), vertices[1].to_point());
    const double second = point_distance(vertices[1].to_point(), vertices[2].to_point());
    return is_equal(first, second, tol);
}

bool t_polygon::is_triangle() const
{
    return count == 3;
}

bool t_polygon::contains_point(const t_point& p) const
{
    bool inside = false;
    // j trails i by one vertex and starts at the last, so the closing edge is tested first.
    for (int32_t i = 0, j = count - 1; i < count; j = i++)
    {
        const t_vertex& a = vertices[i];
        const t_vertex& b = vertices[j];
        // Counts the edges crossed by a ray from p towards larger x. A vertex level with p counts
        // as not above it, so a ray through a corner between a rising pair of edges toggles once.
        // Level edges fail the first comparison, which keeps the division from meeting zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

bool t_polygon::all_vertices_inside(const t_polygon& other) const
{
    for (int32_t i = 0; i < count; ++i)
    {
        if (!other.contains_point(vertices[i].to_point()))
            return false;
    }
    return true;
}

bool t_polygon::vertices_straddle(const t_polygon& other) const
{
    bool seen_inside = false;
    bool seen_outside = false;
    // Stops as soon as both kinds have been seen, since further vertices cannot change the answer.
    for (int32_t i = 0; i < count && !(seen_inside && seen_outside); ++i)
    {
        if (other.contains_point(vertices[i].to_point()))
            seen_inside = true;
        else
            seen_outside = true;
    }
    return seen_inside && seen_outside;
}

double t_polygon::distance_to_point(const t_point& p) const
{
    double best = k_no_distance;
    for (int32_t i = 0; i < count; ++i)
    {
        const double d =
            segment_point_distance(vertices[i].to_point(), vertices[(i + 1) % count].to_point(), p);
        best = min_of(best, d);
    }
    return best;
}

// Measures from this polygon's vertices to the other's edges. With this (0,0), (10,0), (5,-5) and
// other (5,1), (6,9), (4,9) the result is about 5.1; asked the other way round it is 1.
double t_polygon::distance_to_polygon(const t_polygon& other) const
{
    double best = k_no_distance;
    for (int32_t i = 0; i < count; ++i)
        best = min_of(best, other.distance_to_point(vertices[i].to_point()));
    return best;
}

bool t_polygon::straddles_circle(const t_circle& circle, double tol) const
{
    bool beyond = false;
    bool within = false;
    for (int32_t i = 0; i < count; ++i)
    {
        const double d = point_distance(circle.centre, vertices[i].to_point());
        // Vertices within tol of the circle set neither flag. With radius 10 and tol 0.1, distance
        // 10.05 is ignored, while 9 and 11 together give true.
        if (d >= circle.radius + tol)
            beyond = true;
        if (d <= circle.radius - tol)
            within = true;
    }
    return beyond && within;
}

double t_polygon::min_gap_to_circle(const t_circle& circle) const
{
    double best = k_no_distance;
    // Negative once a vertex lies inside: radius 10 with vertices at distances 8 and 13 gives -2.
    for (int32_t i = 0; i < count; ++i)
        best = min_of(best, point_distance(circle.centre, vertices[i].to_point()) - circle.radius);
    return best;
}

bool t_polygon::is_inside_circle(const t_circle& circle, double tol) const
{
    for (int32_t i = 0; i < count; ++i)
    {
        if (point_distance(circle.centre, vertices[i].to_point()) >= circle.radius + tol)
            return false;
    }
    return true;
}

bool t_polygon::is_outside_circle(const t_circle& circle, double tol) const
{
    for (int32_t i = 0; i < count; ++i)
    {
        // With a positive tol, a contour whose vertices all lie on the circle passes both this
        // test and is_inside_circle.
        if (point_distance(circle.centre, vertices[i].to_point()) <= circle.radius - tol)
            return false;
    }
    return true;
}
