#ifndef ZARN_DRAWING_DRAWING_LAYER_H
#define ZARN_DRAWING_DRAWING_LAYER_H

#include "geometry/list.h"
#include "drawing/drawing_style.h"

#include <cstdint>

struct t_drawing_font;
struct t_polygon;

// One named layer of a drawing. Owns name (new[]; null when made without a
// name; a label only, never looked up) and every entity of its five lists:
// circles (t_drawing_circle*), polygons (t_drawing_polygon*), lines
// (t_drawing_line*), texts (t_drawing_text*) and rectangles
// (t_drawing_rectangle*), each in order of addition. Every add appends one new
// entity to the end of its list and returns 0. Not copyable. Main thread only.
struct t_drawing_layer
{
    char* name;
    t_list circles;
    t_list polygons;
    t_list lines;
    t_list texts;
    t_list rectangles;

    explicit t_drawing_layer(const char* layer_name);
    ~t_drawing_layer();
    t_drawing_layer(const t_drawing_layer&) = delete;
    t_drawing_layer& operator=(const t_drawing_layer&) = delete;

    // Pen {1, black}.
    int32_t add_line(double x1, double y1, double x2, double y2);
    int32_t add_line(int32_t pen_width, uint32_t pen_colour, double x1, double y1, double x2, double y2);
    // Default style.
    int32_t add_rectangle(double x, double y, double width, double height);
    int32_t add_rectangle(int32_t pen_width, uint32_t pen_colour, uint32_t fill_colour, int32_t fill_mode,
                          double x, double y, double width, double height);
    int32_t add_circle(int32_t pen_width, uint32_t pen_colour, uint32_t fill_colour, int32_t fill_mode,
                       double centre_x, double centre_y, double radius);
    // The outline is deep-copied and must carry a current box. A null outline adds nothing.
    int32_t add_polygon(const t_polygon* outline, int32_t pen_width, uint32_t pen_colour,
                        uint32_t fill_colour, int32_t fill_mode);
    // text and font are copied; a null text is kept as null.
    int32_t add_text(const char* text, const t_drawing_font& font, const t_drawing_pen& pen,
                     const t_drawing_brush& brush, int32_t flag, double x, double y, double angle);
    // The font from a copy of face, size and the flags.
    int32_t add_text(const char* text, const char* face, int32_t size, bool italic, bool bold,
                     int32_t pen_width, uint32_t pen_colour, uint32_t fill_colour, int32_t fill_mode,
                     uint8_t flag, double x, double y, double angle);

    int32_t circle_count() const { return circles.count; }
    int32_t polygon_count() const { return polygons.count; }
    int32_t line_count() const { return lines.count; }
    int32_t rectangle_count() const { return rectangles.count; }

    // Destroys the text entities, from the head of their list.
    void clear_texts();
};

#endif
