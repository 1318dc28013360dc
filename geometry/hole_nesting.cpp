/*
 * Works out which hole lies directly inside which, then answers questions about depth from the
 * resulting parent array. find_hole_parents turns each hole into a polyline ring with a box and an
 * area, sorts the rings by left end and sweeps over them, so the costly test in holds runs only on
 * pairs whose horizontal extents fit. Among several holders the one with the smallest area becomes
 * the parent. The three query functions read nothing but the parent array, so it must be filled
 * before they are called.
 */
#include "geometry/hole_nesting.h"

#include "geometry/circle.h"
#include "geometry/item_shape.h"
#include "geometry/point.h"
#include "geometry/point_ring.h"
#include "geometry/polygon.h"
#include "geometry/tolerance.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// Arcs are cut into chords of at most this many radians (10 degrees); a chord
// then leaves its arc by at most k_ring_chord_sag of the radius.
constexpr double k_chord_step = k_two_pi / 36.0;

// One hole as the containment tests read it: its closed polyline, the box of
// that polyline, the largest radius of its arcs and the area it encloses.
struct t_hole_ring
{
    std::vector<t_point> points;
    double min_x = 0.0, min_y = 0.0, max_x = 0.0, max_y = 0.0;
    double radius = 0.0;
    double area = 0.0;
    // Borrowed from the caller's shape, so the holes must outlive the rings.
    const t_circle* circle = nullptr; // a round hole, for the exact test
};

void make_ring(const t_item_shape& hole, t_hole_ring& ring)
{
    if (const t_polygon* polygon = hole.shape.polygon)
    {
        for (int32_t i = 0; polygon->vertices && polygon->arcs && i < polygon->count; i++)
        {
            ring.points.push_back(t_point(polygon->vertices[i].x, polygon->vertices[i].y));
            if (!polygon->arcs[i].is_arc)
                continue;
            const t_arc_from_ends arc = arc_from_ends(*polygon, i);
            // A zero, negative, NaN or infinite radius leaves the edge as the straight line
            // between its vertices.
            if (!(arc.radius > 0.0) || !std::isfinite(arc.radius))
                continue;
            ring.radius = std::max(ring.radius, arc.radius);
            // Rounding up keeps each step within k_chord_step: a sweep of 95 degrees gives
            // ceil(9.5) = 10 chords.
            const int32_t chords = static_cast<int32_t>(std::ceil(arc.sweep / k_chord_step));
            append_arc_chords(polygon->arcs[i].centre, arc, chords, ring.points);
        }
    }
    else if (const t_circle* circle = hole.shape.circle)
    {
        ring.circle = circle;
        ring.radius = circle->radius;
        for (int32_t k = 0; k < 36; k++)
            ring.points.push_back(t_point(circle->centre.x + circle->radius * std::cos(k * k_chord_step),
                                          circle->centre.y + circle->radius * std::sin(k * k_chord_step)));
    }
    // On failure the area stays 0, so this hole can never hold another.
    if (!ring_box(ring.points, ring.min_x, ring.min_y, ring.max_x, ring.max_y))
        return;
    ring.area = ring.circle ? k_pi * ring.radius * ring.radius : std::fabs(ring_area(ring.points));
}

// Whether hole `outer` holds hole `inner` (see find_hole_parents).
bool holds(const t_hole_ring& outer, const t_hole_ring& inner, double tol)
{
    // Area must be strictly larger, so of two equal outlines neither holds the other and the
    // parent links cannot form a cycle.
    if (outer.points.size() < 3 || inner.points.empty() || !(outer.area > inner.area))
        return false;
    const double slack = tol + k_ring_chord_sag * std::max(outer.radius, inner.radius);
    if (inner.min_x < outer.min_x - slack || inner.max_x > outer.max_x + slack ||
        inner.min_y < outer.min_y - slack || inner.max_y > outer.max_y + slack)
        return false;
    // Radius 2 at centre distance 3 inside radius 5 gives 3 + 2 <= 5 + tol: a hole touching from
    // inside is held.
    if (outer.circle && inner.circle)
        return std::hypot(inner.circle->centre.x - outer.circle->centre.x,
                          inner.circle->centre.y - outer.circle->centre.y) +
                   inner.circle->radius <=
               outer.circle->radius + tol;
    const size_t n = inner.points.size();
    for (size_t i = 0; i < n; i++)
    {
        const t_point& p = inner.points[i];
        const t_point& q = inner.points[(i + 1) % n];
        const t_point middle((p.x + q.x) / 2.0, (p.y + q.y) / 2.0);
        // A point on the edge tells nothing about the side, so the first point clear of it decides
        // for the whole ring.
        for (const t_point* point : {&p, &middle})
            if (ring_distance(outer.points, *point) > slack)
                return ring_contains(outer.points, *point);
    }
    // Each vertex and middle lies within slack of outer's edge; such a hole counts as not held.
    return false;
}

} // namespace

bool find_hole_parents(const t_item_shape* holes, int32_t count, double tol, int32_t* parents)
{
    if (holes == nullptr || parents == nullptr || count < 1)
        return false;
    std::vector<t_hole_ring> rings(static_cast<size_t>(count));
    std::vector<int32_t> order;
    order.reserve(static_cast<size_t>(count));
    for (int32_t j = 0; j < count; j++)
    {
        parents[j] = -1;
        make_ring(holes[j], rings[j]);
        // A NaN left end would break the strict ordering the sort needs. Holes left out here keep
        // parent -1.
        if (rings[j].points.size() >= 3 && std::isfinite(rings[j].min_x) && std::isfinite(rings[j].max_x))
            order.push_back(j);
    }
    // Swept by the left ends of the boxes: a hole that holds j reaches from
    // about j's left end to its right end, so only those whose box spans the
    // sweep's place are asked.
    std::stable_sort(order.begin(), order.end(),
                     [&](int32_t a, int32_t b) { return rings[a].min_x < rings[b].min_x; });
    // The largest slack that holds can use for any pair, so the sweep drops no pair that holds
    // would accept.
    const double reach = [&]
    {
        double largest = 0.0;
        for (const t_hole_ring& ring : rings)
            largest = std::max(largest, ring.radius);
        return tol + k_ring_chord_sag * largest;
    }();
    std::vector<int32_t> active;
    size_t next = 0;
    bool nested = false;
    for (int32_t j : order)
    {
        const t_hole_ring& inner = rings[j];
        // Left ends rise along order, so next only moves forward. The hole itself enters too,
        // hence the i == j test below.
        while (next < order.size() && rings[order[next]].min_x <= inner.min_x + reach)
            active.push_back(order[next++]);
        // Removal is final: a ring ending left of this hole also ends left of those still to come.
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [&](int32_t i) { return rings[i].max_x + reach < inner.min_x; }),
                     active.end());
        for (int32_t i : active)
        {
            if (i == j || rings[i].max_x + reach < inner.max_x || !holds(rings[i], inner, tol))
                continue;
            // With nested areas 100, 50 and 10, the innermost hole gets the one of 50, whichever
            // is asked first.
            if (parents[j] < 0 || rings[i].area < rings[parents[j]].area)
                parents[j] = i;
            nested = true;
        }
    }
    return nested;
}

// Counts steps up the parent chain: with parents {-1, 0, 1} hole 2 has depth 3. The bound on depth
// ends the loop even if the array holds a cycle.
int32_t hole_depth(const int32_t* parents, int32_t count, int32_t j)
{
    int32_t depth = 1;
    for (int32_t at = j; parents != nullptr && at >= 0 && at < count && parents[at] >= 0 && depth <= count;
         at = parents[at])
        depth++;
    return depth;
}

bool is_island(const int32_t* parents, int32_t count, int32_t j)
{
    return hole_depth(parents, count, j) % 2 == 0;
}

// The walk starts at a's parent, so in an array from find_hole_parents a hole does not lie inside
// itself.
bool lies_inside_hole(const int32_t* parents, int32_t count, int32_t a, int32_t b)
{
    int32_t steps = 0;
    for (int32_t at = a; parents != nullptr && at >= 0 && at < count && steps <= count; steps++)
    {
        at = parents[at];
        if (at == b)
            return true;
    }
    return false;
}
