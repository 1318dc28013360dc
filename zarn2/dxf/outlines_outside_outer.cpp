/*
 * Counts the outlines of a list that do not lie within the largest one. The largest outline is
 * taken as the outer contour, and each other polygon or circle is tested by one of four functions,
 * chosen by the kinds of the two shapes. For a polygon outer contour the tests combine a
 * point-in-contour check with the distance to the boundary, so that a hole touching the edge still
 * counts as inside.
 */
#include "zarn2/dxf/outlines_outside_outer.h"

#include "geometry/arc.h"
#include "geometry/circle.h"
#include "geometry/list.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "project/job/shape_list.h"
#include "project/job/shape_list_entry.h"
#include "zarn2/dxf/contour_containment.h"

#include <cmath>
#include <memory>

namespace
{
// How far a hole may reach onto the outer contour and still lie inside: it
// may touch it.
constexpr double k_touch_tolerance = 1e-6;
// The tolerance of the angles of an arc edge's distance.
constexpr double k_angle_tolerance = 1e-6;

// The distance from p to the polygon's boundary, arc edges as arcs.
double boundary_distance(const t_polygon& polygon, const t_point& p)
{
    // A polygon without vertices leaves this infinite, so no point counts as near its boundary.
    double nearest = HUGE_VAL;
    for (int32_t i = 0; i < polygon.count; ++i)
    {
        const t_point a = polygon.vertices[i].to_point();
        // The index wraps, so the last vertex is joined to the first.
        const t_point b = polygon.vertices[(i + 1) % polygon.count].to_point();
        double distance = 0.0;
        if (polygon.arcs[i].is_arc != 0)
        {
            // the edge runs between the vertices, whatever its stored ends say
            t_arc edge = polygon.arcs[i];
            edge.start = a;
            edge.end = b;
            distance = edge.distance_to_point(p, k_angle_tolerance);
        }
        else
            distance = segment_point_distance(a, b, p);
        nearest = std::fmin(nearest, distance);
    }
    return nearest;
}

bool polygon_within_polygon(const t_polygon& hole, const t_polygon& outer, const t_split_contour& split)
{
    // The hole's vertices decide; one that is neither inside nor within the tolerance of the
    // boundary ends the test.
    for (int32_t i = 0; i < hole.count; ++i)
    {
        const t_point p = hole.vertices[i].to_point();
        // The distance is worked out only for points not contained. The negated form makes a NaN
        // distance count as outside.
        if (!split.contains(p) && !(boundary_distance(outer, p) <= k_touch_tolerance))
            return false;
    }
    return true;
}

bool circle_within_polygon(const t_circle& hole, const t_polygon& outer, const t_split_contour& split)
{
    // The centre must be inside and the boundary at least a radius away. A hole of radius 5 with
    // its centre 5 from the edge just touches and passes.
    return split.contains(hole.centre) &&
           boundary_distance(outer, hole.centre) >= hole.radius - k_touch_tolerance;
}

bool polygon_within_circle(const t_polygon& hole, const t_circle& outer)
{
    for (int32_t i = 0; i < hole.count; ++i)
        if (!(point_distance(hole.vertices[i].to_point(), outer.centre) <= outer.radius + k_touch_tolerance))
            return false;
    return true;
}

bool circle_within_circle(const t_circle& hole, const t_circle& outer)
{
    // With radii 10 and 3 the centres may be 7 apart, plus the tolerance. A hole clearly larger
    // than the outer circle makes the limit negative and fails.
    return point_distance(hole.centre, outer.centre) <= outer.radius - hole.radius + k_touch_tolerance;
}
} // namespace

int32_t count_outlines_outside_outer(const t_list& entries)
{
    const t_shape* outer = largest_outline(entries);
    if (outer == nullptr)
        return 0;
    // the outer contour is split once for every hole's test
    std::unique_ptr<const t_split_contour> split;
    // A circle needs no split, and its tests do not use one.
    if (outer->polygon != nullptr)
        split.reset(new t_split_contour(*outer->polygon));
    int32_t outside = 0;
    for (const t_list_node* node = entries.head; node != nullptr; node = node->next)
    {
        const t_shape* hole = static_cast<const t_shape_list_entry*>(node->item)->shape;
        // The outer contour is recognised by its address, so a second shape with the same outline
        // is still tested.
        if (hole == nullptr || hole == outer || (hole->polygon == nullptr && hole->circle == nullptr))
            continue;
        // Stays false if the outer shape has neither polygon nor circle, and each hole is then
        // counted.
        bool inside = false;
        if (outer->polygon != nullptr)
            inside = hole->polygon != nullptr
                         ? polygon_within_polygon(*hole->polygon, *outer->polygon, *split)
                         : circle_within_polygon(*hole->circle, *outer->polygon, *split);
        else if (outer->circle != nullptr)
            inside = hole->polygon != nullptr ? polygon_within_circle(*hole->polygon, *outer->circle)
                                              : circle_within_circle(*hole->circle, *outer->circle);
        if (!inside)
            ++outside;
    }
    return outside;
}
