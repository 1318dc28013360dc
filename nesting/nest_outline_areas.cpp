#include "nesting/nest_outline_areas.h"

#include "geometry/tolerance.h"
#include "nesting/outline_screening.h"

#include <algorithm>
#include <cmath>

namespace
{

// Moves an arc's centre along its chord onto the chord's perpendicular
// bisector when its end lies off the circle through its start by no more than
// rounding allows (ArcEndSlack), so that both ends lie on the arc's circle.
// The angle of an end off the circle depends on where it lies: on the
// circle's sides the ratio to the radius passes 1 and the angle is clamped
// (an end 0.001 off a circle of radius 40 turns 0.4 degrees), so the sweep,
// the area and the raster of the outline would each see another arc. The
// centre keeps its side of the chord, so the arc keeps its sweep. A chord
// shorter than the precision is centred too: its end, 0.0013 inside a circle
// of radius 11, took the angle of its start, and an arc of 0.9 degrees was
// read as a full circle by the part's area and box while its turned pieces
// were laid out with the short arc.
// An arc further off is left as it is: the preparation's screening refuses it.
void CentreArcBetweenEnds(t_arc& arc, const t_vertex& a, const t_vertex& b, double tol)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double chord = std::hypot(dx, dy);
    const double r_start = std::hypot(a.x - arc.centre.x, a.y - arc.centre.y);
    const double r_end = std::hypot(b.x - arc.centre.x, b.y - arc.centre.y);
    if (!(chord > 0.0) || !std::isfinite(chord) || !std::isfinite(r_start) || !std::isfinite(r_end))
        return;
    if (r_start == r_end || std::fabs(r_start - r_end) > ArcEndSlack(r_start, tol))
        return;
    const double ux = dx / chord;
    const double uy = dy / chord;
    const double along = (arc.centre.x - (a.x + b.x) / 2.0) * ux + (arc.centre.y - (a.y + b.y) / 2.0) * uy;
    arc.centre.set(arc.centre.x - along * ux, arc.centre.y - along * uy);
}

// The engine's default precision: the largest tolerance that the angle test
// takes without misplacing an end near the top or bottom of its circle.
const double k_largest_arc_angle_tolerance = 1e-6;

} // namespace

double ArcAngleTolerance(double precision)
{
    return std::min(precision, k_largest_arc_angle_tolerance);
}

void RepairArcEdges(t_polygon& polygon, double tol)
{
    for (int32_t i = 0; i < polygon.count; i++)
    {
        t_arc& arc = polygon.arcs[i];
        if (!arc.is_arc)
            continue;
        const t_vertex& a = polygon.vertices[i];
        const t_vertex& b = polygon.vertices[(i + 1) % polygon.count];
        CentreArcBetweenEnds(arc, a, b, tol);
        arc.start.set(a.x, a.y);
        arc.end.set(b.x, b.y);
        arc.update_radius();
        arc.update_angles(ArcAngleTolerance(tol));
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

void MakeCounterClockwiseWithArcs(t_polygon& polygon, double tol)
{
    if (polygon.count >= 1 && compare_with_tolerance(2.0 * polygon.signed_area(), 0.0, tol) < 1)
        polygon.reverse();
}
