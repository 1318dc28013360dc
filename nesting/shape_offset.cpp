// The outline offsetting of t_shape, which needs the nesting engine's cutter
// offsetting and therefore lives with it: the geometry library stays free of
// the engine.
#include "geometry/shape.h"
#include "geometry/tolerance.h"
#include "nesting/cutter_offset.h"

#include <memory>

// Whatever out pointed to is overwritten, not freed. The caller receives a new shape, which stays
// empty when this one has neither polygon nor circle.
void t_shape::make_offset_copy(t_shape*& out, const char* dump_folder, double distance, double tol,
                               double angle_tol) const
{
    out = new t_shape();
    if (polygon != nullptr)
    {
        // Only polygons take this shortcut, a plain copy that bypasses OffsetPolygon; a circle
        // applies its distance whatever the sign.
        if (compare_with_tolerance(distance, 0.0, tol) < 1)
        {
            out->polygon = new t_polygon(*polygon);
            return;
        }
        const TNestPolygon source(*polygon);
        std::unique_ptr<TNestPolygon> grown(
            OffsetPolygon(source, 1, nullptr, dump_folder, distance, tol, angle_tol));
        out->polygon = new t_polygon(*grown);
        return;
    }
    if (circle != nullptr)
    {
        out->circle = new t_circle(*circle);
        // The clamp keeps a negative distance from turning the radius negative: radius 5 with
        // distance -7 gives 0, not -2.
        out->circle->radius = max_of(circle->radius + distance, 0.0);
    }
}

void t_shape::offset_in_place(t_shape*& out, double distance, double tol, double angle_tol)
{
    out = new t_shape();
    if (polygon != nullptr)
    {
        std::unique_ptr<TNestPolygon> shrunk(OffsetPolygonWithoutDumps(*polygon, distance, tol, angle_tol));
        // The old outline is the input of the offsetting, so it can go only once shrunk exists.
        delete polygon;
        polygon = new t_polygon(*shrunk);
        // A second copy, so that the two shapes do not share one polygon.
        out->polygon = new t_polygon(*shrunk);
        return;
    }
    if (circle != nullptr)
    {
        circle->radius = max_of(circle->radius - distance, 0.0);
        out->circle = new t_circle(*circle);
    }
}
