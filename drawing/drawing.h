#ifndef ZARN_DRAWING_DRAWING_H
#define ZARN_DRAWING_DRAWING_H

#include "geometry/bounding_box.h"
#include "geometry/list.h"
#include "drawing/drawing_style.h"

#include <cstdint>

struct t_drawing_font;
struct t_drawing_layer;
struct t_polygon;

// The layered vector drawing between a result and the pixels, in model units
// (the units of the result records). Owns every layer (layers, t_drawing_layer*
// in order of addition; a layer's index is its position from 0 and stays valid
// until clear), and through them every entity. extent is derived: the box over
// the rectangles, circles and polygons of all layers, valid after
// update_extent; empty after construction and clear. Not copyable: builders
// always rebuild from the result records. Main thread only.
//
// The add forms take a layer index first and forward to the layer's form:
// an index below 0 finds the first layer, one past the last finds nothing and
// then nothing is added. They return 0 in every case.
struct t_drawing
{
    t_bounding_box extent;
    t_list layers;

    t_drawing();
    ~t_drawing();
    t_drawing(const t_drawing&) = delete;
    t_drawing& operator=(const t_drawing&) = delete;

    // Appends an empty layer named by a copy of name (null stays null). Returns 0.
    int32_t add_layer(const char* name);
    // Destroys every layer with its entities; the extent becomes empty.
    void clear();
    // Destroys the texts of every layer; everything else and the extent stay.
    void clear_texts();
    // Recomputes the extent from the rectangles, circles and the polygons'
    // stored boxes, each value replacing a corner only when strictly beyond it.
    // L and W are max - min even when nothing counted (then -2 * 1.79769e307).
    void update_extent();

    // The layer at index (below 0 the first); null past the end or when there is none.
    t_drawing_layer* layer_at(int32_t index) const;

    int32_t add_line(int32_t layer, double x1, double y1, double x2, double y2);
    int32_t add_line(int32_t layer, int32_t pen_width, uint32_t pen_colour, double x1, double y1, double x2,
                     double y2);
    int32_t add_rectangle(int32_t layer, double x, double y, double width, double height);
    int32_t add_rectangle(int32_t layer, int32_t pen_width, uint32_t pen_colour, uint32_t fill_colour,
                          int32_t fill_mode, double x, double y, double width, double height);
    int32_t add_circle(int32_t layer, int32_t pen_width, uint32_t pen_colour, uint32_t fill_colour,
                       int32_t fill_mode, double centre_x, double centre_y, double radius);
    int32_t add_polygon(int32_t layer, const t_polygon* outline, int32_t pen_width, uint32_t pen_colour,
                        uint32_t fill_colour, int32_t fill_mode);
    int32_t add_text(int32_t layer, const char* text, const t_drawing_font& font, const t_drawing_pen& pen,
                     const t_drawing_brush& brush, int32_t flag, double x, double y, double angle);
    int32_t add_text(int32_t layer, const char* text, const char* face, int32_t size, bool italic, bool bold,
                     int32_t pen_width, uint32_t pen_colour, uint32_t fill_colour, int32_t fill_mode,
                     uint8_t flag, double x, double y, double angle);
};

#endif
