#include "nesting/nest_outline_areas.h"

#include <cmath>

void RepairArcEdges(t_polygon& polygon, double tol)
{
    for (int32_t i = 0; i < polygon.count; i++)
    {
        t_arc& arc = polygon.arcs[i];
        if (!arc.is_arc)
            continue;
        const t_vertex& a = polygon.vertices[i];
        const t_vertex& b = polygon.vertices[(i + 1) % polygon.count];
        arc.start.set(a.x, a.y);
        arc.end.set(b.x, b.y);
        arc.update_radius();
        arc.update_angles(tol);
    }
}

double RepairedHoleArea(t_item_shape& hole, double tol)
{
    if (t_polygon* polygon = hole.shape.polygon)
    {
        RepairArcEdges(*polygon, tol);
        polygon->update_bounding_box();
        polygon->update_area();
        return std::fabs(polygon->area);
    }
    if (t_circle* circle = hole.shape.circle)
    {
        circle->update_area();
        circle->update_bounding_box();
        return circle->area;
    }
    return 0.0;
}
