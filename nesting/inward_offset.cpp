// The inward cutter offsetting: the outline shrunk by a distance.
#include "geometry/tolerance.h"
#include "nesting/cutter_offset.h"
#include "nesting/offset_trace.h"

namespace
{

// Side of the square the outline is scaled into before it is shrunk.
constexpr double k_working_size = 100.0;

} // namespace

double OffsetScaleFactor(t_polygon& polygon, double size, t_point& corner)
{
    polygon.update_bounding_box();
    corner = polygon.box.min;
    const double width = polygon.box.L;
    const double height = polygon.box.W;
    if (width > 0.0 && height > 0.0)
        return min_of(size / width, size / height);
    if (width > 0.0)
        return size / width;
    if (height > 0.0)
        return size / height;
    return 1.0;
}

TNestPolygon* OffsetPolygonWithoutDumps(const t_polygon& input, double distance, double tol, double angle_tol)
{
    TNestPolygon* result = new TNestPolygon(input);
    if (compare_with_tolerance(distance, 0.0, tol) < 1 || input.count < 1)
        return result;

    t_polygon outline(input);
    t_point corner;
    const double s = OffsetScaleFactor(outline, k_working_size, corner);
    outline.translate(-corner.x, -corner.y);
    outline.scale(s);
    outline.remove_degenerate_edges(tol, angle_tol);
    outline.update_bounding_box();
    const double d = s * distance;

    result->assign(t_polygon());
    if (outline.count < 1)
        return result;
    TNestPolygon raw;
    BuildRawOffset(outline, d, t_offset_side::left, tol, raw);
    raw.remove_degenerate_edges(tol, angle_tol);
    if (raw.count < 1)
        return result;

    // The lowest point of an inward raw offset lies on the loop of a corner,
    // outside what is left, so the walk starts on a piece known to keep the
    // distance from the whole outline.
    t_trace_start start;
    if (!FindInnerTraceStart(raw, outline, d, tol, start))
        return result;
    const int32_t capacity = 2 * raw.count + 1;
    result->assign(t_polygon(capacity));
    if (!TraceEnvelope(raw, start, *result, capacity, tol))
    {
        result->assign(t_polygon());
        return result;
    }
    result->remove_degenerate_edges(tol, angle_tol);
    // Shrunk by exactly half its width an outline keeps only a line, no material.
    result->update_area();
    if (compare_with_tolerance(result->area, 0.0, tol) < 1)
    {
        result->assign(t_polygon());
        return result;
    }
    result->scale(1.0 / s);
    result->translate(corner.x, corner.y);
    SetArcEndPoints(*result);
    result->update_bounding_box();
    result->update_area();
    return result;
}
