/*
 * Turns a shape record into one drawing entity; callers choose layer, colours and fill, while the
 * pen width is fixed here.
 */
#include "drawing/shape_outline.h"

#include "geometry/circle.h"
#include "geometry/shape.h"
#include "drawing/drawing.h"

namespace
{

constexpr int32_t k_outline_pen_width = 1;

} // namespace

void add_shape_outline(t_drawing& drawing, int32_t layer, const t_shape& shape, uint32_t pen_colour,
                       uint32_t fill_colour, int32_t fill_mode)
{
    // The circle is tested first, so it wins when both pointers are set.
    if (shape.circle != nullptr)
        drawing.add_circle(layer, k_outline_pen_width, pen_colour, fill_colour, fill_mode,
                           shape.circle->centre.x, shape.circle->centre.y, shape.circle->radius);
    else if (shape.polygon != nullptr)
        drawing.add_polygon(layer, shape.polygon, k_outline_pen_width, pen_colour, fill_colour, fill_mode);
}
