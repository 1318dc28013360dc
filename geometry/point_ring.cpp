/*
 * Measures closed rings of points and turns polygon arcs into chord points. A ring does not repeat
 * its first point: the loops over edges join the last point back to the first. For arcs,
 * arc_from_ends derives radius, start angle, sweep and turning sense, and append_arc_chords steps
 * through that result.
 */
#include "geometry/point_ring.h"

#include "geometry/point.h"
#include "geometry/polygon.h"
#include "geometry/tolerance.h"

#include <algorithm>
#include <cmath>

bool ring_contains(const std::vector<t_point>& ring, const t_point& p)
{
    bool inside = false;
    // For an empty ring n - 1 wraps around, but the loop does not run and j is never used.
    for (size_t i = 0, n = ring.size(), j = n - 1; i < n; j = i++)
    {
        const t_point& a = ring[i];
        const t_point& b = ring[j];
        // Counts the edges crossed by a ray from p towards larger x. One end is strictly above p
        // and the other is not, so a vertex shared by two edges is not counted twice and the
        // divisor is never 0.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

double ring_distance(const std::vector<t_point>& ring, const t_point& p)
{
    double best = INFINITY;
    for (size_t i = 0, n = ring.size(); i < n; i++)
    {
        const t_point& a = ring[i];
        const t_point& b = ring[(i + 1) % n];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length2 = dx * dx + dy * dy;
        double t = length2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
        // Clamping moves a foot beyond the edge to its nearer end. An empty ring leaves the result
        // infinite.
        t = std::min(1.0, std::max(0.0, t));
        best = std::min(best, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
    }
    return best;
}

double ring_area(const std::vector<t_point>& ring)
{
    double twice = 0.0;
    for (size_t i = 0, n = ring.size(); i < n; i++)
    {
        const t_point& a = ring[i];
        const t_point& b = ring[(i + 1) % n];
        // The sum is positive for a counter-clockwise ring: (0, 0), (4, 0), (4, 3), (0, 3) gives
        // 24, so the area is 12.
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2.0;
}

bool ring_box(const std::vector<t_point>& ring, double& min_x, double& min_y, double& max_x, double& max_y)
{
    if (ring.empty())
        return false;
    min_x = max_x = ring[0].x;
    min_y = max_y = ring[0].y;
    for (const t_point& p : ring)
    {
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y);
        max_y = std::max(max_y, p.y);
    }
    return true;
}

t_arc_from_ends arc_from_ends(const t_polygon& polygon, int32_t i)
{
    const t_arc& arc = polygon.arcs[i];
    const t_vertex& a = polygon.vertices[i];
    const t_vertex& b = polygon.vertices[(i + 1) % polygon.count];
    t_arc_from_ends ends;
    ends.radius = std::hypot(a.x - arc.centre.x, a.y - arc.centre.y);
    ends.start = std::atan2(a.y - arc.centre.y, a.x - arc.centre.x);
    const double end = std::atan2(b.y - arc.centre.y, b.x - arc.centre.x);
    ends.sweep = arc.direction ? ends.start - end : end - ends.start;
    // atan2 jumps at half a turn, so the difference is brought into (0, 2 pi]: counter-clockwise
    // from 170 to -170 degrees, -340 becomes 20. Coinciding ends give a full circle.
    while (ends.sweep <= 0.0)
        ends.sweep += k_two_pi;
    while (ends.sweep > k_two_pi)
        ends.sweep -= k_two_pi;
    ends.turn = arc.direction ? -1.0 : 1.0;
    return ends;
}

void append_arc_chords(const t_point& centre, const t_arc_from_ends& arc, int32_t chords,
                       std::vector<t_point>& points)
{
    // Adds only the points between the ends, which the caller supplies: 4 chords over 90 degrees
    // add points at 22.5, 45 and 67.5, and 1 chord adds none.
    for (int32_t k = 1; k < chords; k++)
    {
        const double angle = arc.start + arc.turn * arc.sweep * k / chords;
        points.push_back(
            t_point(centre.x + arc.radius * std::cos(angle), centre.y + arc.radius * std::sin(angle)));
    }
}
