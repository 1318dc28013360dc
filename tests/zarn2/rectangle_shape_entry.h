#ifndef ZARN_TESTS_ZARN2_RECTANGLE_SHAPE_ENTRY_H
#define ZARN_TESTS_ZARN2_RECTANGLE_SHAPE_ENTRY_H

#include "geometry/bounding_box.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "project/job/shape_list_entry.h"

// An entry of a shape list holding a rectangle of straight edges, length by
// width with its lower left corner at (x, y), its polygon's and its shape's
// boxes set. new: the list it is appended to owns it.
inline t_shape_list_entry* rectangle_entry(double x, double y, double length, double width)
{
    t_polygon* outline = new t_polygon();
    outline->box = t_bounding_box(length, width, x, y, x + length, y + width);
    outline->set_rectangle_from_box(outline->box);
    t_shape_list_entry* entry = new t_shape_list_entry();
    entry->shape = new t_shape(outline);
    entry->shape->update_bounding_box();
    return entry;
}

#endif
