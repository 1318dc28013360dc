/*
 * Builds test polygons with straight and arc edges, flattens polygons into rings of points, and
 * measures those rings for area, containment, distance and self-crossing. Every ring is closed
 * implicitly: its last point joins its first, which is not repeated. check_offset_outline combines
 * these measurements to judge whether a grown outline runs at a fixed distance outside its input.
 */
#include "tests/support/nesting/outline_checks.h"

#include "geometry/plane.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

t_polygon make_outline(const std::vector<t_outline_edge>& edges)
{
    const int32_t n = static_cast<int32_t>(edges.size());
    t_polygon p(n);
    for (int32_t i = 0; i < n; ++i)
    {
        p.vertices[i] = t_vertex(edges[i].x, edges[i].y, 0);
        if (!edges[i].arc)
            continue;
        t_arc& a = p.arcs[i];
        a.is_arc = 1;
        a.direction = static_cast<uint8_t>(edges[i].direction);
        a.centre = t_point(edges[i].cx, edges[i].cy);
        a.radius = std::hypot(edges[i].x - edges[i].cx, edges[i].y - edges[i].cy);
    }
    // Runs after the loop because an arc ends at the next edge's vertex, which must be in place.
    // The loop sets no start or sweep angle, though sample_outline reads both.
    p.update_arcs_from_vertices(1e-9);
    p.update_bounding_box();
    p.update_area();
    p.update_perimeter();
    return p;
}

std::vector<t_point> sample_outline(const t_polygon& polygon, int steps_per_turn)
{
    std::vector<t_point> ring;
    for (int32_t i = 0; i < polygon.count; ++i)
    {
        const t_vertex& v = polygon.vertices[i];
        ring.emplace_back(v.x, v.y);
        const t_arc& a = polygon.arcs[i];
        if (!a.is_arc)
        {
            const t_vertex& w = polygon.vertices[(i + 1) % polygon.count];
            // Straight edges are split into 16 parts so that distance checks also see points
            // between the vertices.
            for (int k = 1; k < 16; ++k)
                ring.emplace_back(v.x + (w.x - v.x) * k / 16.0, v.y + (w.y - v.y) * k / 16.0);
            continue;
        }
        // Sweep angles are in degrees: a quarter turn at 2880 steps per turn gives 720 steps. The
        // minimum of 2 leaves at least one point inside even the shortest arc.
        const int steps = std::max(2, static_cast<int>(std::ceil(a.sweep_angle / 360.0 * steps_per_turn)));
        const double sign = a.direction == 0 ? 1.0 : -1.0;
        for (int k = 1; k < steps; ++k)
        {
            const double deg = a.start_angle + sign * a.sweep_angle * k / steps;
            ring.push_back(a.point_at_angle(deg));
        }
    }
    return ring;
}

// The sign carries the winding: counter-clockwise rings are positive, so the unit square (0,0),
// (1,0), (1,1), (0,1) gives 1. RingArea drops the sign, while check_offset_outline relies on it.
double polyline_area(const std::vector<t_point>& ring)
{
    if (ring.empty())
        return 0.0;
    // Taken about the first point: far from the origin the products of
    // absolute coordinates would lose the area's digits (a 10 x 10 square
    // at 1e9 came out as 128).
    const t_point& o = ring[0];
    double s = 0.0;
    for (size_t i = 0; i < ring.size(); ++i)
    {
        const t_point& a = ring[i];
        const t_point& b = ring[(i + 1) % ring.size()];
        s += (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    }
    return 0.5 * s;
}

bool polyline_contains(const std::vector<t_point>& ring, const t_point& p)
{
    // Walked through a plain pointer: the layout checks call this for every
    // point of one outline against another, thousands of times a sheet.
    bool inside = false;
    const t_point* points = ring.data();
    const size_t n = ring.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++)
    {
        const t_point& a = points[i];
        const t_point& b = points[j];
        // Flips for each edge crossed to the right of p. Using > on both ends counts a shared
        // vertex once and rules out a zero divisor.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

// An empty ring returns 1e300, so every point counts as far from it.
double polyline_distance(const std::vector<t_point>& ring, const t_point& p)
{
    double best = 1e300;
    for (size_t i = 0; i < ring.size(); ++i)
        best = std::min(best, segment_point_distance(ring[i], ring[(i + 1) % ring.size()], p));
    return best;
}

static double cross(const t_point& o, const t_point& a, const t_point& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The values compared with tol are cross products, which scale with edge length, so tol is an area
// here and not a distance.
static bool segments_cross(const t_point& a, const t_point& b, const t_point& c, const t_point& d, double tol)
{
    const double d1 = cross(c, d, a);
    const double d2 = cross(c, d, b);
    const double d3 = cross(a, b, c);
    const double d4 = cross(a, b, d);
    return ((d1 > tol && d2 < -tol) || (d1 < -tol && d2 > tol)) &&
           ((d3 > tol && d4 < -tol) || (d3 < -tol && d4 > tol));
}

bool polyline_self_intersects(const std::vector<t_point>& ring, double tol)
{
    const size_t n = ring.size();
    // Starts two edges on because neighbours share a vertex.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j)
        {
            if (i == 0 && j == n - 1)
                continue; // adjacent through the closing edge
            if (segments_cross(ring[i], ring[(i + 1) % n], ring[j], ring[(j + 1) % n], tol))
                return true;
        }
    return false;
}

std::string check_offset_outline(const t_polygon& input, const t_polygon& grown, double d, double eps)
{
    std::ostringstream why;
    // The input is the reference for every distance below, so its chord error counts against eps.
    // At 2880 steps that is about 0.00006 for a radius of 100.
    const std::vector<t_point> in = sample_outline(input, 2880);
    const std::vector<t_point> out = sample_outline(grown);
    if (out.size() < 3)
        return "the grown outline has fewer than three points";
    if (polyline_area(out) <= 0.0)
        why << "the grown outline is not counter-clockwise; ";
    if (polyline_self_intersects(out, 1e-12))
        why << "the grown outline crosses itself; ";
    for (const t_point& p : out)
    {
        const double dist = polyline_distance(in, p);
        // The distance has no sign, so an outline shrunk by d would pass this test; the
        // containment loop below settles which side it lies on.
        if (std::fabs(dist - d) > eps)
        {
            why << "point (" << p.x << ", " << p.y << ") lies " << dist << " from the input; ";
            break;
        }
    }
    for (const t_point& p : in)
        if (!polyline_contains(out, p))
        {
            why << "input point (" << p.x << ", " << p.y << ") lies outside; ";
            break;
        }
    return why.str();
}
