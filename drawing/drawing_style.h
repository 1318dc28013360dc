#ifndef ZARN_DRAWING_DRAWING_STYLE_H
#define ZARN_DRAWING_DRAWING_STYLE_H

#include <cstdint>

// Colours of a drawing are 0x00BBGGRR: red in the lowest byte, green in the
// next, blue in the third; the top byte is not read.
constexpr uint32_t k_colour_black = 0x000000;
constexpr uint32_t k_colour_white = 0xFFFFFF;
constexpr uint32_t k_colour_red = 0x0000FF;
constexpr uint32_t k_colour_green = 0x00FF00;
constexpr uint32_t k_colour_blue = 0xFF0000;
constexpr uint32_t k_colour_light_grey = 0xE0E0E0;

// Fill modes of a brush. The painters hatch every value other than solid and none.
constexpr int32_t k_fill_solid = 0;
constexpr int32_t k_fill_hatched = 1;
constexpr int32_t k_fill_none = 2;

// The outline of an entity. width is the builder's choice; the painters draw
// every outline 1 pixel wide. Default: width 1, black. Plain value.
struct t_drawing_pen
{
    int32_t width;
    uint32_t colour;

    t_drawing_pen() : width(1), colour(k_colour_black) {}
    t_drawing_pen(int32_t pen_width, uint32_t pen_colour) : width(pen_width), colour(pen_colour) {}
};

// The inside of a closed entity. Default: white, solid. Plain value.
struct t_drawing_brush
{
    uint32_t colour;
    int32_t fill_mode;

    t_drawing_brush() : colour(k_colour_white), fill_mode(k_fill_solid) {}
    t_drawing_brush(uint32_t fill_colour, int32_t mode) : colour(fill_colour), fill_mode(mode) {}
};

// Pen and brush of an entity. Default: width 1, black, white, solid. Plain value.
struct t_drawing_style
{
    t_drawing_pen pen;
    t_drawing_brush brush;

    t_drawing_style() = default;
    t_drawing_style(const t_drawing_pen& p, const t_drawing_brush& b) : pen(p), brush(b) {}
    t_drawing_style(int32_t pen_width, uint32_t pen_colour, uint32_t fill_colour, int32_t fill_mode)
        : pen(pen_width, pen_colour), brush(fill_colour, fill_mode)
    {
    }
};

#endif
