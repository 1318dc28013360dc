#include "nesting/offset_trace.h"

#include "geometry/edge_intersection.h"
#include "geometry/plane.h"
#include "geometry/tolerance.h"

#include <cmath>

namespace
{

// Marks the end of a joint arc that is not known yet.
constexpr double k_unset_end_x = 1e200;

t_point point_of(const t_vertex& v)
{
    return t_point(v.x, v.y);
}

t_vertex vertex_at(const t_point& p)
{
    return t_vertex(p.x, p.y, 0);
}

// The record a traced edge starts with: straight, or an arc on the same circle
// as source starting at start_angle; end angle and sweep are set later.
t_arc traced_edge(const t_arc& source, double start_angle)
{
    t_arc edge;
    if (!source.is_arc)
        return edge;
    edge.is_arc = 1;
    edge.direction = source.direction;
    edge.centre = source.centre;
    edge.radius = source.radius;
    edge.start_angle = start_angle;
    return edge;
}

// Edge i of outline moved by d to the side: its two raw vertices and edge record.
void move_edge(const t_polygon& outline, int32_t i, double d, t_offset_side side, double tol, t_vertex& r0,
               t_vertex& r1, t_arc& moved)
{
    const int32_t n = outline.count;
    const t_vertex& from = outline.vertices[i];
    const t_vertex& to = outline.vertices[(i + 1) % n];
    const t_arc& edge = outline.arcs[i];
    moved = t_arc();
    if (!edge.is_arc)
    {
        const double theta = std::atan2(to.y - from.y, to.x - from.x);
        double phi = side == t_offset_side::right ? theta - k_half_pi : theta + k_half_pi;
        if (phi < 0.0)
            phi += k_two_pi;
        const double len = point_distance(point_of(from), point_of(to));
        r0 = t_vertex(from.x + d * std::cos(phi), from.y + d * std::sin(phi), 0);
        r1 = t_vertex(r0.x + len * std::cos(theta), r0.y + len * std::sin(theta), 0);
        return;
    }
    // To the right a counter-clockwise arc grows and a clockwise one shrinks;
    // to the left the other way round.
    const bool grows = (edge.direction == 0) == (side == t_offset_side::right);
    double radius = grows ? edge.radius + d : edge.radius - d;
    double start_angle = edge.start_angle;
    double end_angle = edge.end_angle;
    if (compare_with_tolerance(radius, 0.0, tol) < 0)
    {
        // The arc passes through its centre and turns over.
        radius = std::fabs(radius);
        start_angle += 180.0;
        end_angle += 180.0;
        if (start_angle > 360.0)
            start_angle -= 360.0;
        if (end_angle > 360.0)
            end_angle -= 360.0;
    }
    const double a = deg_to_rad(start_angle);
    const double b = deg_to_rad(end_angle);
    r0 = t_vertex(edge.centre.x + radius * std::cos(a), edge.centre.y + radius * std::sin(a), 0);
    r1 = t_vertex(edge.centre.x + radius * std::cos(b), edge.centre.y + radius * std::sin(b), 0);
    moved.is_arc = 1;
    moved.direction = edge.direction;
    moved.radius = radius;
    moved.start_angle = start_angle;
    moved.end_angle = end_angle;
    moved.sweep_angle = edge.sweep_angle;
    moved.centre = edge.centre;
    moved.start = point_of(r0);
    moved.end = point_of(r1);
}

// Unit direction of travel along edge i of outline at its start (at_end false)
// or at its end.
t_point edge_direction(const t_polygon& outline, int32_t i, bool at_end)
{
    const t_arc& edge = outline.arcs[i];
    if (edge.is_arc)
    {
        const double a = deg_to_rad(at_end ? edge.end_angle : edge.start_angle);
        return edge.direction == 0 ? t_point(-std::sin(a), std::cos(a)) : t_point(std::sin(a), -std::cos(a));
    }
    const t_vertex& from = outline.vertices[i];
    const t_vertex& to = outline.vertices[(i + 1) % outline.count];
    const double len = point_distance(point_of(from), point_of(to));
    if (len <= 0.0)
        return t_point(0.0, 0.0);
    return t_point((to.x - from.x) / len, (to.y - from.y) / len);
}

// The joint of a left-hand offset at corner i + 1, from raw vertex 2i + 1 to
// raw vertex 2i + 2: a clockwise arc about the corner where the outline turns
// right there (the moved edges part), else a straight edge.
t_arc left_joint(const t_polygon& outline, int32_t i, const t_polygon& raw, double d, double tol)
{
    const int32_t n = outline.count;
    const t_point before = edge_direction(outline, i, true);
    const t_point after = edge_direction(outline, (i + 1) % n, false);
    const double turn = before.x * after.y - before.y * after.x;
    if (compare_with_tolerance(turn, 0.0, tol) >= 0)
        return t_arc();
    const int32_t m = raw.count;
    return t_arc::from_points_radius(1, point_of(outline.vertices[(i + 1) % n]),
                                     point_of(raw.vertices[2 * i + 1]),
                                     point_of(raw.vertices[(2 * i + 2) % m]), 0, d, tol);
}

// The nearest crossing ahead of the current position on the current raw edge.
struct t_crossing
{
    int32_t edge = -1;     // raw edge crossed, -1 for none
    t_point point;         // the crossing
    double angle_cur = 0;  // its angle on the current edge, when that is an arc
    double angle_edge = 0; // its angle on the crossed edge, when that is an arc
    double sweep = 0;      // sweep from the current angle to it, when the current edge is an arc
};

t_crossing find_crossing(const t_polygon& raw, int32_t cur, int32_t prev, int32_t start,
                         const t_point& position, double angle, double tol)
{
    const int32_t m = raw.count;
    const t_arc& edge = raw.arcs[cur];
    const t_point c0 = point_of(raw.vertices[cur]);
    const t_point c1 = point_of(raw.vertices[(cur + 1) % m]);
    double limit = edge.is_arc ? edge.sweep_angle + 1.0 : point_distance(c0, c1) + 1.0;
    t_crossing best;
    for (int32_t k = 1; k < m; ++k)
    {
        const int32_t e = (cur + k) % m;
        if (k == 1)
            continue; // the edge in front shares the end vertex
        if (e == (start + 1) % m)
            break; // never beyond the start edge
        if (e == prev)
            continue;
        const t_point q0 = point_of(raw.vertices[e]);
        const t_point q1 = point_of(raw.vertices[(e + 1) % m]);
        t_vertex x;
        if (!edge.is_arc)
        {
            double angle_e = -1.0;
            if (!intersect_segment_with_edge(c0, c1, q0, q1, position, raw.arcs[e], x, angle_e, tol))
                continue;
            const double dist = point_distance(position, point_of(x));
            if (compare_with_tolerance(dist, 0.0, tol) < 1 || compare_with_tolerance(dist, limit, tol) > 0)
                continue;
            limit = dist;
            best.edge = e;
            best.point = point_of(x);
            best.angle_edge = angle_e;
        }
        else
        {
            double angle_a = -1.0;
            double angle_e = -1.0;
            if (!intersect_arc_with_edge(q0, q1, edge, angle, tol, raw.arcs[e], x, angle_a, angle_e))
                continue;
            const double s = arc_sweep(edge.direction, angle, angle_a, tol);
            if (compare_with_tolerance(s, 0.0, tol) < 1 || compare_with_tolerance(s, 360.0, tol) > -1 ||
                compare_with_tolerance(s, limit, tol) > 0)
                continue;
            limit = s;
            best.edge = e;
            best.point = point_of(x);
            best.angle_cur = angle_a;
            best.angle_edge = angle_e;
            best.sweep = s;
        }
    }
    return best;
}

// Distance from p to edge i of outline, arcs taken exactly.
double edge_distance(const t_polygon& outline, int32_t i, const t_point& p, double tol)
{
    const t_arc& edge = outline.arcs[i];
    const t_point a = point_of(outline.vertices[i]);
    const t_point b = point_of(outline.vertices[(i + 1) % outline.count]);
    if (!edge.is_arc)
        return segment_point_distance(a, b, p);
    const double to_centre = point_distance(p, edge.centre);
    if (to_centre > tol && edge.contains_angle(point_angle_deg_self_radius(p, edge.centre, tol), tol))
        return std::fabs(to_centre - edge.radius);
    return min_of(point_distance(p, a), point_distance(p, b));
}

double outline_distance(const t_polygon& outline, const t_point& p, double tol)
{
    double nearest = 1.7e308;
    for (int32_t i = 0; i < outline.count; ++i)
        nearest = min_of(nearest, edge_distance(outline, i, p, tol));
    return nearest;
}

// The middle of the piece of raw edge `edge` from `from` (at angle `angle` on an
// arc) over `sweep` degrees of an arc, or to `to` on a straight edge.
t_trace_start piece_middle(const t_arc& arc, int32_t edge, const t_point& from, const t_point& to,
                           double angle, double sweep)
{
    t_trace_start s;
    s.edge = edge;
    if (!arc.is_arc)
    {
        s.point = t_point(0.5 * (from.x + to.x), 0.5 * (from.y + to.y));
        s.angle = arc.start_angle;
        return s;
    }
    double middle = arc.direction == 1 ? angle - 0.5 * sweep : angle + 0.5 * sweep;
    if (middle < 0.0)
        middle += 360.0;
    if (middle >= 360.0)
        middle -= 360.0;
    s.angle = middle;
    s.point = arc.point_at_angle(middle);
    return s;
}

} // namespace

void BuildRawOffset(const t_polygon& outline, double d, t_offset_side side, double tol, TNestPolygon& raw)
{
    const int32_t n = outline.count;
    raw.assign(t_polygon(2 * n));
    for (int32_t i = 0; i < n; ++i)
        move_edge(outline, i, d, side, tol, raw.vertices[2 * i], raw.vertices[2 * i + 1], raw.arcs[2 * i]);
    const int32_t m = raw.count;
    if (side == t_offset_side::left)
    {
        for (int32_t i = 0; i < n; ++i)
            raw.arcs[2 * i + 1] = left_joint(outline, i, raw, d, tol);
        return;
    }
    for (int32_t i = 0; i < n; ++i)
    {
        t_arc& joint = raw.arcs[2 * i + 1];
        joint = t_arc();
        joint.is_arc = 1;
        joint.direction = 0;
        joint.radius = d;
        joint.centre = point_of(outline.vertices[(i + 1) % n]);
        joint.start = point_of(raw.vertices[2 * i + 1]);
        joint.end.x = k_unset_end_x;
    }
    for (int32_t k = 0; k < m; ++k)
    {
        t_arc& edge = raw.arcs[k];
        if (edge.is_arc && is_equal(edge.end.x, k_unset_end_x, tol))
        {
            edge.end = point_of(raw.vertices[(k + 1) % m]);
            edge.update_angles(tol);
        }
    }
}

t_trace_start FindLowestTraceStart(const t_polygon& raw, double tol)
{
    const int32_t m = raw.count;
    t_trace_start s;
    s.point = point_of(raw.vertices[0]);
    s.edge = 0;
    s.angle = raw.arcs[0].start_angle;
    for (int32_t k = 0; k < m; ++k)
    {
        const t_point rk = point_of(raw.vertices[k]);
        const t_arc& edge = raw.arcs[k];
        if (compare_with_tolerance(rk.y, s.point.y, tol) < 1)
        {
            s.point = rk;
            s.edge = k;
            s.angle = edge.start_angle;
        }
        if (!edge.is_arc)
            continue;
        t_point lowest;
        double angle = edge.start_angle;
        bool at_end = false;
        edge.lowest_point(rk, point_of(raw.vertices[(k + 1) % m]), lowest, angle, at_end, tol);
        if (!at_end && compare_with_tolerance(lowest.y, s.point.y, tol) < 1)
        {
            s.point = lowest;
            s.edge = k;
            s.angle = angle;
        }
    }
    return s;
}

bool FindInnerTraceStart(const t_polygon& raw, const t_polygon& outline, double d, double tol,
                         t_trace_start& start)
{
    const int32_t m = raw.count;
    for (int32_t k = 0; k < m; ++k)
    {
        const t_arc& edge = raw.arcs[k];
        const int32_t behind = (k + m - 1) % m;
        const t_point end = point_of(raw.vertices[(k + 1) % m]);
        t_point position = point_of(raw.vertices[k]);
        double angle = edge.start_angle;
        // Every crossing found lies strictly ahead, so the pieces advance; a raw
        // edge cannot be crossed more often than there are raw edges, twice.
        for (int32_t piece = 0; piece <= 2 * m; ++piece)
        {
            const t_crossing x = find_crossing(raw, k, behind, behind, position, angle, tol);
            const t_point to = x.edge >= 0 ? x.point : end;
            const double sweep = !edge.is_arc  ? 0.0
                                 : x.edge >= 0 ? x.sweep
                                               : arc_sweep(edge.direction, angle, edge.end_angle, tol);
            const t_trace_start middle = piece_middle(edge, k, position, to, angle, sweep);
            if (compare_with_tolerance(outline_distance(outline, middle.point, tol), d, tol) >= 0)
            {
                start = middle;
                return true;
            }
            if (x.edge < 0)
                break;
            position = x.point;
            angle = x.angle_cur;
        }
    }
    return false;
}

bool TraceEnvelope(const t_polygon& raw, const t_trace_start& s, t_polygon& result, int32_t capacity,
                   double tol)
{
    const int32_t m = raw.count;
    t_vertex* rv = result.vertices;
    t_arc* ra = result.arcs;
    if (capacity < 1)
        return false;
    rv[0] = vertex_at(s.point);
    ra[0] = traced_edge(raw.arcs[s.edge], s.angle);
    int32_t j = 0;
    int32_t cur = s.edge;
    int32_t prev = s.edge;
    t_point position = s.point;
    double angle = s.angle;
    for (;;)
    {
        if (j + 1 >= capacity)
            return false;
        const t_arc& edge = raw.arcs[cur];
        const t_crossing x = find_crossing(raw, cur, prev, s.edge, position, angle, tol);
        int32_t next;
        if (x.edge >= 0)
        {
            if (ra[j].is_arc)
            {
                ra[j].end_angle = x.angle_cur;
                ra[j].sweep_angle = x.sweep;
            }
            next = x.edge;
            rv[j + 1] = vertex_at(x.point);
            ra[j + 1] = traced_edge(raw.arcs[next], x.angle_edge);
            position = x.point;
            angle = x.angle_edge;
        }
        else
        {
            if (ra[j].is_arc)
            {
                ra[j].end_angle = edge.end_angle;
                ra[j].update_sweep();
            }
            next = (cur + 1) % m;
            rv[j + 1] = vertex_at(point_of(raw.vertices[next]));
            ra[j + 1] = traced_edge(raw.arcs[next], raw.arcs[next].start_angle);
            position = point_of(raw.vertices[next]);
            angle = raw.arcs[next].start_angle;
        }
        ++j;
        if (next == s.edge && ra[j].is_arc)
        {
            // Back on the start arc: it becomes part of edge 0.
            rv[0] = vertex_at(position);
            ra[0].start_angle = angle;
            ra[0].update_sweep();
            --j;
        }
        prev = cur;
        cur = next;
        if (next == s.edge)
            break;
    }
    result.count = j + 1;
    return true;
}

void SetArcEndPoints(t_polygon& polygon)
{
    for (int32_t i = 0; i < polygon.count; ++i)
    {
        if (!polygon.arcs[i].is_arc)
            continue;
        polygon.arcs[i].start = point_of(polygon.vertices[i]);
        polygon.arcs[i].end = point_of(polygon.vertices[(i + 1) % polygon.count]);
    }
}
