/*
 * Decides whether an outline can go to the nesting engine and hands back the first count or
 * coordinate that is refused. The counts of the holes and of all vertices are tested before any
 * coordinate is read, then the coordinates of the outline, then those of the holes. A missing
 * outline, hole list, polygon or circle is passed over as accepted.
 */
#include "controller/nest_coordinates.h"

#include "geometry/circle.h"
#include "geometry/list.h"
#include "geometry/measure.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "nesting/input_limits.h"
#include "project/job/shape_with_holes.h"

namespace
{

// Writes refused only on a refusal, so after a success it still holds what the caller put there.
bool value_taken(double value, double& refused)
{
    if (AllCoordinates(value))
        return true;
    refused = value;
    return false;
}

bool count_taken(int64_t count, int64_t bound, double& refused)
{
    if (count <= bound)
        return true;
    // Converted to double so that a count and a coordinate can share the one output.
    refused = static_cast<double>(count);
    return false;
}

// The vertices of a polygon, as the engine's setters count them.
bool vertices_taken(const t_shape& shape, double& refused)
{
    return shape.polygon == nullptr || count_taken(shape.polygon->count, k_max_outline_vertices, refused);
}

// A circle gives its centre and radius, a polygon its vertices and the
// centres of its arcs, as the phase feeds them.
bool shape_taken(const t_shape& shape, double& refused)
{
    // A shape that has both a circle and a polygon is judged by its polygon alone.
    if (shape.circle != nullptr && shape.polygon == nullptr)
        return value_taken(shape.circle->centre.x, refused) && value_taken(shape.circle->centre.y, refused) &&
               value_taken(shape.circle->radius, refused);
    if (shape.polygon == nullptr)
        return true;
    const t_polygon& polygon = *shape.polygon;
    for (int32_t v = 0; v < polygon.count; ++v)
    {
        if (!value_taken(polygon.vertices[v].x, refused) || !value_taken(polygon.vertices[v].y, refused))
            return false;
        // Arcs run parallel to the vertices, one entry for each; the centre counts only where
        // is_arc is set.
        const t_arc& arc = polygon.arcs[v];
        if (arc.is_arc && (!value_taken(arc.centre.x, refused) || !value_taken(arc.centre.y, refused)))
            return false;
    }
    return true;
}

} // namespace

bool nest_outline_taken(const t_shape_with_holes* shape, const t_measure& length, const t_measure& width,
                        double& refused)
{
    // Besides zero, the corners of a rectangle at the origin use only these two values.
    if (shape == nullptr)
        return value_taken(length.to_double(), refused) && value_taken(width.to_double(), refused);
    // Counts first: a part of a hundred thousand holes is refused before they are walked.
    if (!count_taken(shape->hole_count(), k_max_outline_holes, refused) ||
        (shape->main_shape != nullptr && !vertices_taken(*shape->main_shape, refused)))
        return false;
    for (const t_list_node* node = shape->holes != nullptr ? shape->holes->head : nullptr; node != nullptr;
         node = node->next)
        if (!vertices_taken(*static_cast<const t_shape*>(node->item), refused))
            return false;
    if (shape->main_shape != nullptr && !shape_taken(*shape->main_shape, refused))
        return false;
    for (const t_list_node* node = shape->holes != nullptr ? shape->holes->head : nullptr; node != nullptr;
         node = node->next)
        if (!shape_taken(*static_cast<const t_shape*>(node->item), refused))
            return false;
    return true;
}
