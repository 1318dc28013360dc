#include "project/results/outline_area.h"

#include "geometry/item_shape.h"
#include "geometry/shape.h"

#include <cmath>

double enclosed_area(const t_shape& outline)
{
    // Copies, since the area rules store their result in the outline.
    if (outline.polygon != nullptr)
    {
        t_polygon polygon(*outline.polygon);
        polygon.update_area();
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
