/*
 * Moves, turns, mirrors, scales and reverses a polygon in place, drops degenerate edges and builds
 * straight contours. Vertex i starts edge i, which runs to vertex (i + 1) % count, and arcs[i]
 * describes that edge, so both arrays must change together. Only translate shifts the stored box;
 * after the other transforms it still describes the old outline.
 */
#include "geometry/polygon.h"

#include "geometry/plane.h"
#include "geometry/tolerance.h"

#include <cmath>

namespace
{

// One wrap: >= 360 loses 360, then below -1e-6 gains 360.
double wrap_once(double angle)
{
    if (angle >= 360.0)
        angle -= 360.0;
    // The 1e-6 slack keeps a rounding error such as -1e-9 as it is instead of turning it into
    // almost 360. With one wrap, 350 + 20 gives 10 and 10 - 30 gives 340, but 725 only drops to
    // 365.
    if (angle + 1e-6 < 0.0)
        angle += 360.0;
    return angle;
}

void rotate_vertex(t_vertex& v, const t_point& centre, double degrees)
{
    t_point p = v.to_point();
    p.rotate(centre, degrees);
    v.x = p.x;
    v.y = p.y;
}

} // namespace

void t_polygon::rotate(const t_point& centre, double degrees)
{
    for (int32_t i = 0; i < count; ++i)
    {
        rotate_vertex(vertices[i], centre, degrees);
        t_arc& a = arcs[i];
        if (a.is_arc == 0)
            continue;
        a.centre.rotate(centre, degrees);
        a.start_angle = wrap_once(a.start_angle + degrees);
        a.end_angle = wrap_once(a.end_angle + degrees);
    }
    // A second pass is needed because edge i ends at vertex i + 1, which the first loop has not
    // yet turned when it handles i. Copying the vertices also makes the arc ends match them
    // exactly.
    for (int32_t i = 0; i < count; ++i)
    {
        if (arcs[i].is_arc == 0)
            continue;
        arcs[i].start = vertices[i].to_point();
        arcs[i].end = vertices[(i + 1) % count].to_point();
    }
}

void t_polygon::translate(double dx, double dy)
{
    for (int32_t i = 0; i < count; ++i)
    {
        vertices[i].x += dx;
        vertices[i].y += dy;
        t_arc& a = arcs[i];
        if (a.is_arc == 0)
            continue;
        a.centre.set(a.centre.x + dx, a.centre.y + dy);
        a.start.set(a.start.x + dx, a.start.y + dy);
        a.end.set(a.end.x + dx, a.end.y + dy);
    }
    box.min.set(box.min.x + dx, box.min.y + dy);
    box.max.set(box.max.x + dx, box.max.y + dy);
}

void t_polygon::mirror_x()
{
    mirror(&t_vertex::x, &t_point::x, mirror_angle_x);
}

void t_polygon::mirror_y()
{
    mirror(&t_vertex::y, &t_point::y, mirror_angle_y);
}

// The member pointers choose the coordinate to negate, so one body serves both axes. Vertex order
// stays, so the contour's winding turns over.
void t_polygon::mirror(double t_vertex::*vertex_axis, double t_point::*point_axis,
                       double (*mirror_angle)(double))
{
    for (int32_t i = 0; i < count; ++i)
    {
        vertices[i].*vertex_axis = -(vertices[i].*vertex_axis);
        t_arc& a = arcs[i];
        if (a.is_arc == 0)
            continue;
        // A reflection reverses the sense of turning. This relies on direction being 0 or 1.
        a.direction = static_cast<uint8_t>(1 - a.direction);
        a.centre.*point_axis = -(a.centre.*point_axis);
        a.start.*point_axis = -(a.start.*point_axis);
        a.end.*point_axis = -(a.end.*point_axis);
        a.start_angle = mirror_angle(a.start_angle);
        a.end_angle = mirror_angle(a.end_angle);
    }
}

void t_polygon::scale(double factor)
{
    for (int32_t i = 0; i < count; ++i)
    {
        vertices[i].x *= factor;
        vertices[i].y *= factor;
        t_arc& a = arcs[i];
        if (a.is_arc == 0)
            continue;
        a.centre.set(a.centre.x * factor, a.centre.y * factor);
        a.start.set(a.start.x * factor, a.start.y * factor);
        a.end.set(a.end.x * factor, a.end.y * factor);
        // Angles, sweep and direction do not depend on size, which holds for a positive factor.
        a.radius *= factor;
    }
}

void t_polygon::move_box_to_origin()
{
    // Relies on an up-to-date box: with min at (3, -2) everything moves by (-3, 2).
    translate(-box.min.x, -box.min.y);
}

void t_polygon::make_counter_clockwise(double tol)
{
    if (count < 1 || !is_clockwise(tol))
        return;
    reverse();
}

void t_polygon::reverse()
{
    const int32_t n = count;
    if (n < 1)
        return;
    t_vertex* new_vertices = new t_vertex[n];
    t_arc* new_arcs = new t_arc[n];
    for (int32_t j = 0; j < n; ++j)
    {
        new_vertices[j] = vertices[n - 1 - j];
        // New edge j runs from old vertex n-1-j to n-2-j, which is old edge n-2-j walked
        // backwards. For n = 4 the edges come from 2, 1, 0, 3; the added n turns the last index,
        // -1, into 3.
        const t_arc& old = arcs[((n - 2 - j) % n + n) % n];
        t_arc& a = new_arcs[j];
        a = old;
        if (old.is_arc != 0)
        {
            a.direction = static_cast<uint8_t>(1 - old.direction);
            a.start = old.end;
            a.end = old.start;
            a.start_angle = old.end_angle;
            a.end_angle = old.start_angle;
        }
        // The user data follows the vertex index, not the edge the geometry came from.
        a.user_data = arcs[n - 1 - j].user_data;
    }
    delete[] vertices;
    delete[] arcs;
    vertices = new_vertices;
    arcs = new_arcs;
}

void t_polygon::remove_entry(int32_t j)
{
    // Drops vertex j together with edge j, so the edge before it now runs to the following vertex.
    // The buffers keep their size until the last entry goes.
    for (int32_t k = j; k + 1 < count; ++k)
    {
        vertices[k] = vertices[k + 1];
        arcs[k] = arcs[k + 1];
    }
    --count;
    if (count == 0)
    {
        delete[] vertices;
        delete[] arcs;
        vertices = nullptr;
        arcs = nullptr;
    }
}

void t_polygon::remove_degenerate_edges(double tol, double angle_tol)
{
    int32_t i = 0;
    while (i < count)
    {
        t_arc& a = arcs[i];
        if (a.is_arc != 0)
        {
            if (is_equal(a.start_angle, a.end_angle, tol) || is_equal(a.sweep_angle, 360.0, angle_tol) ||
                is_equal(a.sweep_angle, 0.0, angle_tol))
            {
                // Relabelled as straight, the edge can still be dropped by the length test of the
                // next pass.
                a.is_arc = 0;
            }
            else if (is_equal(a.radius, 0.0, tol))
            {
                remove_entry(i);
                // The next entry has moved into slot i, so i must not advance.
                continue;
            }
        }
        ++i;
    }
    i = 0;
    while (i < count)
    {
        if (arcs[i].is_arc != 0)
        {
            arcs[i].radius = std::fabs(arcs[i].radius);
        }
        else if (point_distance(vertices[i].to_point(), vertices[(i + 1) % count].to_point()) <= tol)
        {
            remove_entry(i);
            continue;
        }
        ++i;
    }
    i = 0;
    while (i < count)
    {
        // Vertex j goes when i, j and k lie on one line; tol is compared with twice the triangle's
        // area. Staying at i tests the lengthened edge again. With two straight entries left, k
        // equals i and the area is 0, so the contour ends up empty.
        const int32_t j = (i + 1) % count;
        const int32_t k = (i + 2) % count;
        if (arcs[i].is_arc == 0 && arcs[j].is_arc == 0 &&
            is_equal(triangle_double_area(vertices[i].x, vertices[i].y, vertices[j].x, vertices[j].y,
                                          vertices[k].x, vertices[k].y),
                     0.0, tol))
        {
            remove_entry(j);
            continue;
        }
        ++i;
    }
}

void t_polygon::set_straight_contour(const t_point* points, int32_t n)
{
    reallocate(n);
    for (int32_t i = 0; i < count; ++i)
        vertices[i].assign_point(points[i]);
}

void t_polygon::set_rectangle_from_box(const t_bounding_box& from)
{
    const t_point points[4] = {{from.min.x, from.min.y},
                               {from.min.x + from.L, from.min.y},
                               {from.min.x + from.L, from.min.y + from.W},
                               {from.min.x, from.min.y + from.W}};
    set_straight_contour(points, 4);
}

void t_polygon::set_l_shape(double L, double W, double l, double w)
{
    // An L by W rectangle without its upper right l by w corner, counter-clockwise. For 10, 8, 4,
    // 3 the inner corner is (6, 5).
    const t_point points[6] = {{0, 0}, {L, 0}, {L, W - w}, {L - l, W - w}, {L - l, W}, {0, W}};
    set_straight_contour(points, 6);
}

void t_polygon::set_mirrored_l_shape(double L, double W, double l, double w)
{
    // The same corners with x negated in the same order, hence clockwise.
    const t_point points[6] = {{0, 0}, {-L, 0}, {-L, W - w}, {-(L - l), W - w}, {-(L - l), W}, {0, W}};
    set_straight_contour(points, 6);
}
