#include "project/outline_area.h"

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
