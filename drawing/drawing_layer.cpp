/*
 * Builds a layer's entities and frees them again. Each add call allocates one entity and appends
 * its pointer to the list for its type. The lists store untyped item pointers, so the list an
 * entity sits in is the only record of what it is. Adding, clearing and destroying must therefore
 * agree on the type that belongs to each list.
 */
#include "drawing/drawing_layer.h"

#include "geometry/polygon.h"
#include "drawing/drawing_circle.h"
#include "drawing/drawing_line.h"
#include "drawing/drawing_polygon.h"
#include "drawing/drawing_rectangle.h"
#include "drawing/drawing_text.h"
#include "drawing/owned_text.h"

namespace
{

// Deletes every entity of list as an Entity, then empties the list.
template <typename Entity> void destroy_entities(t_list& list)
{
    // The entity goes first and its list entry second, because the entry at the head holds the
    // pointer needed for the delete.
    while (list.head != nullptr)
    {
        delete static_cast<Entity*>(list.head->item);
        list.remove_first();
    }
}

} // namespace

t_drawing_layer::t_drawing_layer(const char* layer_name) : name(copy_text_or_null(layer_name)) {}

t_drawing_layer::~t_drawing_layer()
{
    // Each type argument must match what the add methods put in that list. The cast is unchecked,
    // and the right destructor has to run so that polygons free their outline and texts their
    // string.
    destroy_entities<t_drawing_circle>(circles);
    destroy_entities<t_drawing_polygon>(polygons);
    destroy_entities<t_drawing_line>(lines);
    destroy_entities<t_drawing_text>(texts);
    destroy_entities<t_drawing_rectangle>(rectangles);
    // A layer made without a name holds null here, on which delete[] does nothing.
    delete[] name;
    name = nullptr;
}

int32_t t_drawing_layer::add_line(double x1, double y1, double x2, double y2)
{
    lines.append(new t_drawing_line(x1, y1, x2, y2));
    return 0;
}

int32_t t_drawing_layer::add_line(int32_t pen_width, uint32_t pen_colour, double x1, double y1, double x2,
                                  double y2)
{
    lines.append(new t_drawing_line(x1, y1, x2, y2, t_drawing_pen(pen_width, pen_colour)));
    return 0;
}

int32_t t_drawing_layer::add_rectangle(double x, double y, double width, double height)
{
    rectangles.append(new t_drawing_rectangle(x, y, width, height));
    return 0;
}

int32_t t_drawing_layer::add_rectangle(int32_t pen_width, uint32_t pen_colour, uint32_t fill_colour,
                                       int32_t fill_mode, double x, double y, double width, double height)
{
    const t_drawing_style style(pen_width, pen_colour, fill_colour, fill_mode);
    rectangles.append(new t_drawing_rectangle(x, y, width, height, style));
    return 0;
}

int32_t t_drawing_layer::add_circle(int32_t pen_width, uint32_t pen_colour, uint32_t fill_colour,
                                    int32_t fill_mode, double centre_x, double centre_y, double radius)
{
    const t_drawing_style style(pen_width, pen_colour, fill_colour, fill_mode);
    circles.append(new t_drawing_circle(centre_x, centre_y, radius, style));
    return 0;
}

int32_t t_drawing_layer::add_polygon(const t_polygon* outline, int32_t pen_width, uint32_t pen_colour,
                                     uint32_t fill_colour, int32_t fill_mode)
{
    // a polygon entity always has an outline: the extent and the painters read it
    if (outline == nullptr)
        return 0;
    // A null outline has already returned 0, the same value as success, so a caller can tell the
    // two apart only by polygon_count.
    const t_drawing_style style(pen_width, pen_colour, fill_colour, fill_mode);
    polygons.append(new t_drawing_polygon(*outline, style));
    return 0;
}

int32_t t_drawing_layer::add_text(const char* text, const t_drawing_font& font, const t_drawing_pen& pen,
                                  const t_drawing_brush& brush, int32_t flag, double x, double y,
                                  double angle)
{
    texts.append(new t_drawing_text(text, font, pen, brush, flag, x, y, angle));
    return 0;
}

int32_t t_drawing_layer::add_text(const char* text, const char* face, int32_t size, bool italic, bool bold,
                                  int32_t pen_width, uint32_t pen_colour, uint32_t fill_colour,
                                  int32_t fill_mode, uint8_t flag, double x, double y, double angle)
{
    // Here flag is a uint8_t and so limited to 0 to 255, while the other overload passes a full
    // int32_t.
    texts.append(new t_drawing_text(text, face, size, italic, bold, pen_width, pen_colour, fill_colour,
                                    fill_mode, flag, x, y, angle));
    return 0;
}

void t_drawing_layer::clear_texts()
{
    // Leaves the list empty but usable, so new texts can be added afterwards.
    destroy_entities<t_drawing_text>(texts);
}
