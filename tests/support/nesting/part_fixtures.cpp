/*
 * Builds heap-allocated nesting parts from a polygon or circle outline, requested angles and hole
 * polygons. The two part builders set the type and the initial and oriented shapes, then pass the
 * part to complete_part, which computes the areas last, after outline and holes are in place.
 */
#include "tests/support/nesting/part_fixtures.h"

#include "tests/support/nesting/outline_checks.h"

t_polygon rectangle(double x0, double y0, double x1, double y1)
{
    // Counter-clockwise only while x0 < x1 and y0 < y1; swapping one pair of bounds reverses the
    // direction.
    return make_outline({{x0, y0, false, 0, 0, 0},
                         {x1, y0, false, 0, 0, 0},
                         {x1, y1, false, 0, 0, 0},
                         {x0, y1, false, 0, 0, 0}});
}

namespace
{

// The requested angles and polygon holes of a part whose outline is set; then
// its areas.
void complete_part(TNestPart& part, const std::vector<double>& angles,
                   const std::vector<t_polygon>& hole_outlines)
{
    part.index = 0;
    part.num_rotations = static_cast<int32_t>(angles.size());
    part.AllocateRequestedAngles(part.num_rotations);
    for (size_t i = 0; i < angles.size(); ++i)
        part.requested_angles[i] = angles[i];
    part.num_holes = static_cast<int32_t>(hole_outlines.size());
    if (part.num_holes > 0)
    {
        part.holes = new t_item_shape[part.num_holes];
        part.oriented_holes = new t_item_shape[part.num_holes];
        // Each hole gets its own copy of its polygon, so hole_outlines may go away afterwards. The
        // oriented holes stay as constructed.
        for (int32_t h = 0; h < part.num_holes; ++h)
            part.holes[h].shape.polygon = new t_polygon(hole_outlines[h]);
    }
    part.ComputeAreas(1e-6);
}

} // namespace

std::unique_ptr<TNestPart> polygon_part(const t_polygon& outline, const std::vector<double>& angles,
                                        const std::vector<t_polygon>& hole_outlines)
{
    std::unique_ptr<TNestPart> part(new TNestPart());
    part->type = 0;
    part->initial_polygon = new t_polygon(outline);
    // Built from the vertex count alone; the outline's coordinates go into initial_polygon.
    part->oriented_polygon = new t_polygon(outline.count);
    complete_part(*part, angles, hole_outlines);
    return part;
}

std::unique_ptr<TNestPart> circle_part(double cx, double cy, double r, const std::vector<double>& angles,
                                       const std::vector<t_polygon>& hole_outlines)
{
    std::unique_ptr<TNestPart> part(new TNestPart());
    part->type = 1;
    part->initial_circle = new t_circle(cx, cy, r);
    part->oriented_circle = new t_circle();
    complete_part(*part, angles, hole_outlines);
    return part;
}
