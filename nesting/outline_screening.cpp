#include "nesting/outline_screening.h"

#include "geometry/circle.h"
#include "geometry/hole_nesting.h"
#include "geometry/item_shape.h"
#include "geometry/point.h"
#include "geometry/point_ring.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double k_chord_degrees = 10.0;

double Cross(const t_point& o, const t_point& a, const t_point& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool ArcIsSound(const t_polygon& polygon, int32_t i, double tol)
{
    const t_arc& arc = polygon.arcs[i];
    const t_vertex& a = polygon.vertices[i];
    const t_vertex& b = polygon.vertices[(i + 1) % polygon.count];
    if (!std::isfinite(arc.centre.x) || !std::isfinite(arc.centre.y))
        return false;
    const double r_start = std::hypot(a.x - arc.centre.x, a.y - arc.centre.y);
    const double r_end = std::hypot(b.x - arc.centre.x, b.y - arc.centre.y);
    return r_start > tol && std::fabs(r_start - r_end) <= ArcEndSlack(r_start, tol);
}

// Proper crossing of segments p1-p2 and q1-q2: each strictly separates the
// other's ends by more than tol (a touch or a shared end is no crossing).
bool SegmentsCross(const t_point& p1, const t_point& p2, const t_point& q1, const t_point& q2, double tol)
{
    const double lp = std::hypot(p2.x - p1.x, p2.y - p1.y);
    const double lq = std::hypot(q2.x - q1.x, q2.y - q1.y);
    if (lp <= tol || lq <= tol)
        return false;
    const double d1 = Cross(p1, p2, q1) / lp;
    const double d2 = Cross(p1, p2, q2) / lp;
    const double d3 = Cross(q1, q2, p1) / lq;
    const double d4 = Cross(q1, q2, p2) / lq;
    return ((d1 > tol && d2 < -tol) || (d1 < -tol && d2 > tol)) &&
           ((d3 > tol && d4 < -tol) || (d3 < -tol && d4 > tol));
}

// Whether segment q1-q2 runs along p1-p2 the same way for more than tol:
// both lie within tol of the longer one's line, point the same way and
// overlap along it by more than tol. An outline that runs along itself the
// same way covers that side's area twice; one that touches itself, as a slit
// walked in and back out does, runs along itself the other way.
bool SegmentsRunAlong(const t_point& p1, const t_point& p2, const t_point& q1, const t_point& q2, double tol)
{
    const double lp = std::hypot(p2.x - p1.x, p2.y - p1.y);
    const double lq = std::hypot(q2.x - q1.x, q2.y - q1.y);
    if (lp <= tol || lq <= tol || (p2.x - p1.x) * (q2.x - q1.x) + (p2.y - p1.y) * (q2.y - q1.y) <= 0.0)
        return false;
    const bool p_longer = lp >= lq;
    const t_point& a1 = p_longer ? p1 : q1;
    const t_point& a2 = p_longer ? p2 : q2;
    const t_point& b1 = p_longer ? q1 : p1;
    const t_point& b2 = p_longer ? q2 : p2;
    const double la = std::max(lp, lq);
    if (std::fabs(Cross(a1, a2, b1)) / la > tol || std::fabs(Cross(a1, a2, b2)) / la > tol)
        return false;
    const double ux = (a2.x - a1.x) / la;
    const double uy = (a2.y - a1.y) / la;
    const double from = (b1.x - a1.x) * ux + (b1.y - a1.y) * uy;
    const double to = (b2.x - a1.x) * ux + (b2.y - a1.y) * uy;
    return std::min(la, to) - std::max(0.0, from) > tol;
}

// Whether the closed polyline folds straight back on itself somewhere: an
// edge followed by one running back along it.
bool HasSpike(const std::vector<t_point>& ring, double tol)
{
    const size_t n = ring.size();
    for (size_t i = 0; i < n; i++)
    {
        const t_point& a = ring[(i + n - 1) % n];
        const t_point& b = ring[i];
        const t_point& c = ring[(i + 1) % n];
        const double ab = std::hypot(b.x - a.x, b.y - a.y);
        const double bc = std::hypot(c.x - b.x, c.y - b.y);
        if (ab <= tol || bc <= tol)
            continue;
        const double dot = (b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y);
        if (dot < 0.0 && std::fabs(Cross(a, b, c)) / std::max(ab, bc) <= tol)
            return true;
    }
    return false;
}

// Whether two edges of the closed polyline that do not share a point cross,
// or run along each other the same way (see SegmentsRunAlong). Edges are
// swept by their left end, so only edges whose x ranges overlap are compared.
bool CrossesOrRunsAlongItself(const std::vector<t_point>& ring, double tol)
{
    const size_t n = ring.size();
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; i++)
        order[i] = i;
    auto min_x = [&](size_t e) { return std::min(ring[e].x, ring[(e + 1) % n].x); };
    auto max_x = [&](size_t e) { return std::max(ring[e].x, ring[(e + 1) % n].x); };
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return min_x(a) < min_x(b); });
    for (size_t k = 0; k < n; k++)
    {
        const size_t e = order[k];
        const double reach = max_x(e) + tol;
        for (size_t m = k + 1; m < n && min_x(order[m]) <= reach; m++)
        {
            const size_t f = order[m];
            if ((e + 1) % n == f || (f + 1) % n == e)
                continue;
            const t_point& p1 = ring[e];
            const t_point& p2 = ring[(e + 1) % n];
            const t_point& q1 = ring[f];
            const t_point& q2 = ring[(f + 1) % n];
            if (SegmentsCross(p1, p2, q1, q2, tol) || SegmentsRunAlong(p1, p2, q1, q2, tol))
                return true;
        }
    }
    return false;
}

// A hole, or an outline, as the containment tests see it: its polyline, its
// box and how far the polyline may lie off the true curve.
struct TScreenRing
{
    std::vector<t_point> points;
    double min_x = 0.0, min_y = 0.0, max_x = 0.0, max_y = 0.0;
    double slack = 0.0;
    const t_circle* circle = nullptr; // a round outline, for the exact tests
};

double LargestArcRadius(const t_polygon& polygon)
{
    double r = 0.0;
    for (int32_t i = 0; i < polygon.count; i++)
        if (polygon.arcs[i].is_arc)
            r = std::max(r, polygon.arcs[i].radius);
    return r;
}

bool MakeScreenRing(const t_polygon* polygon, const t_circle* circle, double tol, TScreenRing& ring)
{
    double radius = 0.0;
    if (polygon)
    {
        AppendOutlinePoints(*polygon, ring.points);
        radius = LargestArcRadius(*polygon);
    }
    else if (circle)
    {
        AppendCirclePoints(*circle, ring.points);
        radius = circle->radius;
        ring.circle = circle;
    }
    ring.slack = tol + k_ring_chord_sag * std::fabs(radius);
    return ring_box(ring.points, ring.min_x, ring.min_y, ring.max_x, ring.max_y);
}

bool BoxesMeet(const TScreenRing& a, const TScreenRing& b, double slack)
{
    return a.min_x <= b.max_x + slack && b.min_x <= a.max_x + slack && a.min_y <= b.max_y + slack &&
           b.min_y <= a.max_y + slack;
}

bool RingsCross(const TScreenRing& a, const TScreenRing& b, double slack)
{
    const size_t n = a.points.size();
    const size_t m = b.points.size();
    for (size_t i = 0; i < n; i++)
        for (size_t k = 0; k < m; k++)
            if (SegmentsCross(a.points[i], a.points[(i + 1) % n], b.points[k], b.points[(k + 1) % m], slack))
                return true;
    return false;
}

// Whether ring inner lies inside ring outer: every point in it or on it (by
// slack), no edge across it.
bool LiesInside(const TScreenRing& inner, const TScreenRing& outer, double slack)
{
    for (const t_point& p : inner.points)
        if (!ring_contains(outer.points, p) && ring_distance(outer.points, p) > slack)
            return false;
    return !RingsCross(outer, inner, slack);
}

// Whether the round inner reaches out of the round outer by more than tol.
bool RoundReachesOut(const t_circle& inner, const t_circle& outer, double tol)
{
    return std::hypot(inner.centre.x - outer.centre.x, inner.centre.y - outer.centre.y) + inner.radius >
           outer.radius + tol;
}

} // namespace

double ArcEndSlack(double radius, double tol)
{
    return std::max(100.0 * tol, 1e-4 * radius);
}

void AppendOutlinePoints(const t_polygon& polygon, std::vector<t_point>& points)
{
    for (int32_t i = 0; i < polygon.count; i++)
    {
        const t_vertex& v = polygon.vertices[i];
        points.push_back(t_point(v.x, v.y));
        const t_arc& arc = polygon.arcs[i];
        if (!arc.is_arc || !(arc.sweep_angle > 0.0) || !(arc.sweep_angle <= 360.0))
            continue;
        const int32_t chords = static_cast<int32_t>(std::ceil(arc.sweep_angle / k_chord_degrees));
        const double turn = arc.direction ? -1.0 : 1.0;
        for (int32_t k = 1; k < chords; k++)
            points.push_back(arc.point_at_angle(arc.start_angle + turn * arc.sweep_angle * k / chords));
    }
}

void AppendCirclePoints(const t_circle& circle, std::vector<t_point>& points)
{
    const int32_t chords = static_cast<int32_t>(360.0 / k_chord_degrees);
    for (int32_t k = 0; k < chords; k++)
    {
        const double a = 6.283185307179586 * k / chords;
        points.push_back(t_point(circle.centre.x + circle.radius * std::cos(a),
                                 circle.centre.y + circle.radius * std::sin(a)));
    }
}

bool IsNestablePolygon(const t_polygon& polygon, double tol)
{
    if (polygon.count < 2 || !polygon.vertices || !polygon.arcs)
        return false;
    const t_vertex& first = polygon.vertices[0];
    const t_vertex& second = polygon.vertices[1];
    if (polygon.count == 2 && !(std::hypot(second.x - first.x, second.y - first.y) > tol))
        return false;
    for (int32_t i = 0; i < polygon.count; i++)
    {
        if (!std::isfinite(polygon.vertices[i].x) || !std::isfinite(polygon.vertices[i].y))
            return false;
        if (polygon.arcs[i].is_arc && !ArcIsSound(polygon, i, tol))
            return false;
    }
    std::vector<t_point> ring;
    AppendOutlinePoints(polygon, ring);
    for (const t_point& p : ring)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    return std::fabs(ring_area(ring)) > tol * tol && !HasSpike(ring, tol) &&
           !CrossesOrRunsAlongItself(ring, tol);
}

bool IsNestableCircle(const t_circle& circle, double tol)
{
    return std::isfinite(circle.centre.x) && std::isfinite(circle.centre.y) && std::isfinite(circle.radius) &&
           circle.radius > tol;
}

bool IsNestableHole(const t_item_shape& hole, double tol)
{
    if (hole.shape.polygon)
        return IsNestablePolygon(*hole.shape.polygon, tol);
    if (hole.shape.circle)
        return IsNestableCircle(*hole.shape.circle, tol);
    return true;
}

namespace
{

// Whether two holes of a part lie as a part may hold them: apart, or one
// wholly inside the other as parents says. No point of either well inside
// (well outside) the other, no crossing.
bool HolesLieApart(const TScreenRing& hole, int32_t hole_index, const TScreenRing& other, int32_t other_index,
                   int32_t hole_count, const int32_t* parents, double tol)
{
    const double pair_slack = std::max(hole.slack, other.slack);
    if (!BoxesMeet(hole, other, pair_slack))
        return true;
    const bool hole_inside = lies_inside_hole(parents, hole_count, hole_index, other_index);
    if (hole_inside || lies_inside_hole(parents, hole_count, other_index, hole_index))
    {
        const TScreenRing& inner = hole_inside ? hole : other;
        const TScreenRing& outer = hole_inside ? other : hole;
        return inner.circle && outer.circle ? !RoundReachesOut(*inner.circle, *outer.circle, tol)
                                            : LiesInside(inner, outer, pair_slack);
    }
    if (hole.circle && other.circle)
        return !(std::hypot(hole.circle->centre.x - other.circle->centre.x,
                            hole.circle->centre.y - other.circle->centre.y) <
                 hole.circle->radius + other.circle->radius - tol);
    for (const t_point& p : hole.points)
        if (ring_contains(other.points, p) && ring_distance(other.points, p) > pair_slack)
            return false;
    for (const t_point& p : other.points)
        if (ring_contains(hole.points, p) && ring_distance(hole.points, p) > pair_slack)
            return false;
    return !RingsCross(hole, other, pair_slack);
}

bool BoxIsNumber(const TScreenRing& ring)
{
    return !std::isnan(ring.min_x) && !std::isnan(ring.max_x) && !std::isnan(ring.min_y) &&
           !std::isnan(ring.max_y);
}

} // namespace

bool HolesLieInsideApart(const t_polygon* polygon, const t_circle* circle, const t_item_shape* holes,
                         int32_t hole_count, const int32_t* parents, double tol)
{
    TScreenRing part;
    if (!holes || hole_count < 1 || !MakeScreenRing(polygon, circle, tol, part))
        return true;
    std::vector<TScreenRing> rings;
    std::vector<int32_t> indices;
    for (int32_t h = 0; h < hole_count; h++)
    {
        TScreenRing ring;
        if (MakeScreenRing(holes[h].shape.polygon, holes[h].shape.circle, tol, ring))
        {
            rings.push_back(ring);
            indices.push_back(h);
        }
    }
    double widest_slack = 0.0;
    std::vector<size_t> by_left;
    for (size_t h = 0; h < rings.size(); h++)
    {
        const TScreenRing& hole = rings[h];
        if (!polygon)
        {
            // A round part: every point of the hole within its radius, a round
            // hole as a whole.
            if (hole.circle && RoundReachesOut(*hole.circle, *circle, tol))
                return false;
            for (const t_point& p : hole.points)
                if (std::hypot(p.x - circle->centre.x, p.y - circle->centre.y) > circle->radius + tol)
                    return false;
        }
        else if (!LiesInside(hole, part, std::max(part.slack, hole.slack)))
        {
            return false; // not inside the outline
        }
        // a box that is not a number meets no other
        if (BoxIsNumber(hole))
            by_left.push_back(h);
        widest_slack = std::max(widest_slack, hole.slack);
    }
    // Every two holes whose boxes meet, swept by the boxes' left ends: a
    // plate of thousands of cut-outs asks each hole about the holes of its
    // own column, not about every other hole.
    std::sort(by_left.begin(), by_left.end(),
              [&](size_t a, size_t b)
              { return rings[a].min_x != rings[b].min_x ? rings[a].min_x < rings[b].min_x : a < b; });
    for (size_t i = 0; i < by_left.size(); i++)
    {
        const size_t h = by_left[i];
        const double reach = rings[h].max_x + widest_slack;
        for (size_t j = i + 1; j < by_left.size() && rings[by_left[j]].min_x <= reach; j++)
        {
            const size_t k = by_left[j];
            if (!HolesLieApart(rings[h], indices[h], rings[k], indices[k], hole_count, parents, tol))
                return false;
        }
    }
    return true;
}
