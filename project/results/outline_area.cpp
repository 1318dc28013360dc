/*
 * Measures what outlines enclose and takes the holes off. enclosed_area handles a single outline,
 * and the other two functions build on it. They differ on a hole within a hole: the sheet's rule
 * subtracts both, the part's rule adds the inner one back.
 */
#include "project/results/outline_area.h"

#include "geometry/hole_nesting.h"
#include "geometry/item_shape.h"
#include "geometry/shape.h"

#include <cmath>
#include <vector>

double enclosed_area(const t_shape& outline)
{
    // Copies, since the area rules store their result in the outline.
    if (outline.polygon != nullptr)
    {
        t_polygon polygon(*outline.polygon);
        polygon.update_area();
        // The sign is dropped so that a hole is subtracted whichever way round it was drawn.
        return std::fabs(polygon.area);
    }
    if (outline.circle != nullptr)
    {
        t_circle circle(*outline.circle);
        circle.update_area();
        return circle.area;
    }
    return 0.0;
}

double area_less_holes(const t_shape& outline, const t_item_shape* holes, int32_t num_holes)
{
    double area = enclosed_area(outline);
    for (int32_t i = 0; holes != nullptr && i < num_holes; ++i)
        area -= enclosed_area(holes[i].shape);
    return area;
}

double part_area_less_holes(const t_shape& outline, const t_item_shape* holes, int32_t num_holes)
{
    double area = enclosed_area(outline);
    // Stays empty for fewer than two holes, as one hole cannot lie in another; the search is then
    // skipped.
    std::vector<int32_t> parents(static_cast<size_t>(holes != nullptr && num_holes > 1 ? num_holes : 0));
    const bool nested =
        !parents.empty() && find_hole_parents(holes, num_holes, k_hole_nesting_tolerance, parents.data());
    for (int32_t i = 0; holes != nullptr && i < num_holes; ++i)
    {
        // With an outline of 100, a hole of 36 and an island of 4 in it, the result is 100 - 36 +
        // 4 = 68. When no nesting is found, each hole is subtracted.
        if (nested && is_island(parents.data(), num_holes, i))
            area += enclosed_area(holes[i].shape);
        else
            area -= enclosed_area(holes[i].shape);
    }
    return area;
}
