/*
 * Keeps a drawing as a list of layers and hands each new entity to the layer its index names. The
 * add forms share one path: layer_at looks the layer up, and the call is passed on if there is
 * one. They leave the extent alone, so update_extent has to run after the entities are added and
 * before the extent is read. The list holds untyped items, so the layers are cast back here and
 * deleted by clear, which the destructor also uses.
 */
#include "drawing/drawing.h"

#include "geometry/polygon.h"
#include "drawing/drawing_circle.h"
#include "drawing/drawing_layer.h"
#include "drawing/drawing_polygon.h"
#include "drawing/drawing_rectangle.h"

namespace
{

// Corners move independently and only outwards, so the box must start reset, with its minima above
// and its maxima below real coordinates; the first entity then sets all four. A NaN fails each
// comparison and leaves the box as it was.
void widen(t_bounding_box& box, double min_x, double min_y, double max_x, double max_y)
{
    if (min_x < box.min.x)
        box.min.x = min_x;
    if (min_y < box.min.y)
        box.min.y = min_y;
    if (max_x > box.max.x)
        box.max.x = max_x;
    if (max_y > box.max.y)
        box.max.y = max_y;
}

} // namespace

t_drawing::t_drawing() = default;

t_drawing::~t_drawing()
{
    clear();
}

int32_t t_drawing::add_layer(const char* name)
{
    // The new layer's index is the number of layers before the call, so the first one is 0. The
    // return value is not that index; callers have to keep count themselves.
    layers.append(new t_drawing_layer(name));
    return 0;
}

void t_drawing::clear()
{
    // The layer is deleted while its node is still at the head, since the node holds the pointer
    // to it. Pointers obtained from layer_at dangle afterwards.
    while (layers.head != nullptr)
    {
        delete static_cast<t_drawing_layer*>(layers.head->item);
        layers.remove_first();
    }
    extent.reset();
}

void t_drawing::clear_texts()
{
    // The nodes stay in place, so layer indices remain valid. The extent needs no update either,
    // as update_extent does not look at texts.
    for (t_list_node* node = layers.head; node != nullptr; node = node->next)
        static_cast<t_drawing_layer*>(node->item)->clear_texts();
}

void t_drawing::update_extent()
{
    // Starting afresh lets the extent shrink; widening the old box could only let it grow. Lines
    // and texts are not visited below, so a drawing of these alone keeps an empty box.
    extent.reset();
    for (const t_list_node* node = layers.head; node != nullptr; node = node->next)
    {
        const t_drawing_layer* layer = static_cast<const t_drawing_layer*>(node->item);
        for (const t_list_node* e = layer->rectangles.head; e != nullptr; e = e->next)
        {
            const t_drawing_rectangle* r = static_cast<const t_drawing_rectangle*>(e->item);
            widen(extent, r->x, r->y, r->x + r->width, r->y + r->height);
        }
        for (const t_list_node* e = layer->circles.head; e != nullptr; e = e->next)
        {
            const t_drawing_circle* c = static_cast<const t_drawing_circle*>(e->item);
            // A circle counts by its enclosing square. A rectangle from x = 10 with width 30 and a
            // circle at x = 50 with radius 5 give 10 to 55, so L is 45.
            widen(extent, c->centre_x - c->radius, c->centre_y - c->radius, c->centre_x + c->radius,
                  c->centre_y + c->radius);
        }
        for (const t_list_node* e = layer->polygons.head; e != nullptr; e = e->next)
        {
            // the stored box, not a fresh one: builders add outlines with a current box
            const t_bounding_box& box = static_cast<const t_drawing_polygon*>(e->item)->outline->box;
            widen(extent, box.min.x, box.min.y, box.max.x, box.max.y);
        }
    }
    // computed even when nothing counted: both sizes are then -3.59538e307
    extent.L = extent.max.x - extent.min.x;
    extent.W = extent.max.y - extent.min.y;
}

t_drawing_layer* t_drawing::layer_at(int32_t index) const
{
    // The cast is unchecked: nothing but t_drawing_layer pointers may be put on layers.
    return static_cast<t_drawing_layer*>(layers.item_at(index));
}

int32_t t_drawing::add_line(int32_t layer, double x1, double y1, double x2, double y2)
{
    // A null layer means the line is dropped without a sign, as the return value is 0 either way.
    // A caller that must know asks layer_at first; the other add forms behave alike.
    if (t_drawing_layer* target = layer_at(layer))
        target->add_line(x1, y1, x2, y2);
    return 0;
}

int32_t t_drawing::add_line(int32_t layer, int32_t pen_width, uint32_t pen_colour, double x1, double y1,
                            double x2, double y2)
{
    if (t_drawing_layer* target = layer_at(layer))
        target->add_line(pen_width, pen_colour, x1, y1, x2, y2);
    return 0;
}

int32_t t_drawing::add_rectangle(int32_t layer, double x, double y, double width, double height)
{
    if (t_drawing_layer* target = layer_at(layer))
        target->add_rectangle(x, y, width, height);
    return 0;
}

int32_t t_drawing::add_rectangle(int32_t layer, int32_t pen_width, uint32_t pen_colour, uint32_t fill_colour,
                                 int32_t fill_mode, double x, double y, double width, double height)
{
    if (t_drawing_layer* target = layer_at(layer))
        target->add_rectangle(pen_width, pen_colour, fill_colour, fill_mode, x, y, width, height);
    return 0;
}

int32_t t_drawing::add_circle(int32_t layer, int32_t pen_width, uint32_t pen_colour, uint32_t fill_colour,
                              int32_t fill_mode, double centre_x, double centre_y, double radius)
{
    if (t_drawing_layer* target = layer_at(layer))
        target->add_circle(pen_width, pen_colour, fill_colour, fill_mode, centre_x, centre_y, radius);
    return 0;
}

int32_t t_drawing::add_polygon(int32_t layer, const t_polygon* outline, int32_t pen_width,
                               uint32_t pen_colour, uint32_t fill_colour, int32_t fill_mode)
{
    // update_extent later reads the box stored in the entity's outline, so the outline needs a
    // current box when it is added.
    if (t_drawing_layer* target = layer_at(layer))
        target->add_polygon(outline, pen_width, pen_colour, fill_colour, fill_mode);
    return 0;
}

int32_t t_drawing::add_text(int32_t layer, const char* text, const t_drawing_font& font,
                            const t_drawing_pen& pen, const t_drawing_brush& brush, int32_t flag, double x,
                            double y, double angle)
{
    if (t_drawing_layer* target = layer_at(layer))
        target->add_text(text, font, pen, brush, flag, x, y, angle);
    return 0;
}

// Told apart from the other form by its third argument, a face name instead of a font. flag has 8
// bits here and 32 there, so a larger value is cut to its low byte at the call: 256 arrives as 0.
int32_t t_drawing::add_text(int32_t layer, const char* text, const char* face, int32_t size, bool italic,
                            bool bold, int32_t pen_width, uint32_t pen_colour, uint32_t fill_colour,
                            int32_t fill_mode, uint8_t flag, double x, double y, double angle)
{
    if (t_drawing_layer* target = layer_at(layer))
        target->add_text(text, face, size, italic, bold, pen_width, pen_colour, fill_colour, fill_mode, flag,
                         x, y, angle);
    return 0;
}
