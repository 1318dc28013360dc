#ifndef ZARN_DRAWING_SHAPE_OUTLINE_H
#define ZARN_DRAWING_SHAPE_OUTLINE_H

#include <cstdint>

struct t_drawing;
struct t_shape;

// Adds one outline of the result and shape records to a layer of drawing,
// with a pen of width 1: a circle entity (its centre and radius) when the
// shape holds a circle, else a polygon entity (a deep copy, with the
// polygon's stored box) when it holds a polygon, else nothing.
void add_shape_outline(t_drawing& drawing, int32_t layer, const t_shape& shape, uint32_t pen_colour,
                       uint32_t fill_colour, int32_t fill_mode);

#endif
