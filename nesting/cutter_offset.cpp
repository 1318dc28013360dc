#include "nesting/cutter_offset.h"

#include "geometry/edge_intersection.h"
#include "geometry/plane.h"
#include "geometry/tolerance.h"

#include <cmath>
#include <string>

namespace
{

// Marks the end of a joint arc that is not known yet.
constexpr double k_unset_end_x = 1e200;

void dump_polygon(const char* folder, const char* name, const t_polygon& polygon)
{
    if (folder == nullptr || folder[0] == '\0')
        return;
    std::string path(folder);
    if (path.back() != '/')
        path += '/';
    path += name;
    polygon.save_xml_file(path.c_str());
}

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

// Raw offset of the cleaned outline (steps: moved edges, joints, joint ends):
// edge 2i is edge i moved by d, edge 2i + 1 the joint arc about corner i + 1.
void build_raw_offset(const t_polygon& outline, double d, double tol, TNestPolygon& raw)
{
    const int32_t n = outline.count;
    raw.assign(t_polygon(2 * n));
    for (int32_t i = 0; i < n; ++i)
    {
        const t_vertex& from = outline.vertices[i];
        const t_vertex& to = outline.vertices[(i + 1) % n];
        const t_arc& edge = outline.arcs[i];
        t_vertex& r0 = raw.vertices[2 * i];
        t_vertex& r1 = raw.vertices[2 * i + 1];
        t_arc& moved = raw.arcs[2 * i];
        moved = t_arc();
        if (!edge.is_arc)
        {
            const double theta = std::atan2(to.y - from.y, to.x - from.x);
            double phi = theta - k_half_pi;
            if (phi < 0.0)
                phi += k_two_pi;
            const double len = point_distance(point_of(from), point_of(to));
            r0 = t_vertex(from.x + d * std::cos(phi), from.y + d * std::sin(phi), 0);
            r1 = t_vertex(r0.x + len * std::cos(theta), r0.y + len * std::sin(theta), 0);
        }
        else
        {
            double radius = edge.direction == 0 ? edge.radius + d : edge.radius - d;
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
        t_arc& joint = raw.arcs[2 * i + 1];
        joint = t_arc();
        joint.is_arc = 1;
        joint.direction = 0;
        joint.radius = d;
        joint.centre = point_of(to);
        joint.start = point_of(r1);
        joint.end.x = k_unset_end_x;
    }
    const int32_t m = raw.count;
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

// Where the envelope starts: the lowest raw vertex or lowest arc point; equal
// heights go to the later candidate.
struct t_trace_start
{
    t_point point;
    int32_t edge;
    double angle; // the point's angle on the edge when it is an arc
};

t_trace_start find_trace_start(const t_polygon& raw, double tol)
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

// Walks the raw offset from the start point along its outer envelope into result,
// whose arrays hold capacity entries. Returns false when the walk would overrun
// them (the caller then falls back to the grown box).
bool trace_envelope(const t_polygon& raw, const t_trace_start& s, t_polygon& result, int32_t capacity,
                    double tol)
{
    const int32_t m = raw.count;
    t_vertex* rv = result.vertices;
    t_arc* ra = result.arcs;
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

// The box of outline grown by d on every side, counter-clockwise from the lower left.
void set_grown_box(TNestPolygon& result, const t_bounding_box& box, double d)
{
    result.assign(t_polygon(4));
    result.vertices[0] = t_vertex(box.min.x - d, box.min.y - d, 0);
    result.vertices[1] = t_vertex(box.max.x + d, box.min.y - d, 0);
    result.vertices[2] = t_vertex(box.max.x + d, box.max.y + d, 0);
    result.vertices[3] = t_vertex(box.min.x - d, box.max.y + d, 0);
}

// Every arc edge takes its start and end points from its two vertices.
void set_arc_end_points(t_polygon& polygon)
{
    for (int32_t i = 0; i < polygon.count; ++i)
    {
        if (!polygon.arcs[i].is_arc)
            continue;
        polygon.arcs[i].start = point_of(polygon.vertices[i]);
        polygon.arcs[i].end = point_of(polygon.vertices[(i + 1) % polygon.count]);
    }
}

} // namespace

TNestPolygon* OffsetPolygon(const t_polygon& input, int32_t mode, TNestPolygon** raw_offset,
                            const char* dump_folder, double distance, double tol, double angle_tol)
{
    const double d = distance;
    t_polygon outline(input);
    dump_polygon(dump_folder, "original_pol.xml", input);
    dump_polygon(dump_folder, "original_scaled.xml", outline);
    outline.remove_degenerate_edges(tol, angle_tol);
    outline.update_bounding_box();
    dump_polygon(dump_folder, "original_scaled_cleared.xml", outline);

    TNestPolygon* raw = new TNestPolygon();
    build_raw_offset(outline, d, tol, *raw);
    dump_polygon(dump_folder, "tmp_offset_scaled_before_cleared.xml", *raw);
    raw->remove_degenerate_edges(tol, angle_tol);
    dump_polygon(dump_folder, "tmp_offset_scaled.xml", *raw);

    TNestPolygon* result = nullptr;
    if (mode == 0)
    {
        dump_polygon(dump_folder, "tmp_offset.xml", *raw);
    }
    else
    {
        const int32_t capacity = 2 * raw->count + 1;
        result = new TNestPolygon();
        result->assign(t_polygon(capacity));
        bool traced = false;
        if (raw->count >= 1)
        {
            const t_trace_start start = find_trace_start(*raw, tol);
            dump_polygon(dump_folder, "tmp_offset_ordered_scaled.xml", *raw);
            traced = trace_envelope(*raw, start, *result, capacity, tol);
        }
        if (!traced)
            result->count = 0;
        dump_polygon(dump_folder, "offset_scaled.xml", *result);
        result->remove_degenerate_edges(tol, angle_tol);
        result->update_bounding_box();

        const t_bounding_box& box = outline.box;
        if (!traced || compare_with_tolerance(result->box.L, 2.0 * d + box.L, tol) < 0 ||
            compare_with_tolerance(result->box.W, 2.0 * d + box.W, tol) < 0)
        {
            set_grown_box(*result, box, d);
        }
        else
        {
            set_arc_end_points(*result);
            result->update_bounding_box();
        }
        dump_polygon(dump_folder, "offset_clear_scaled.xml", *result);
        dump_polygon(dump_folder, "tmp_offset1.xml", *raw);
        dump_polygon(dump_folder, "offset2.xml", *result);
    }

    if (raw_offset != nullptr)
        *raw_offset = raw;
    else
        delete raw;
    return result;
}
