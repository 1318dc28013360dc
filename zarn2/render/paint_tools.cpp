/*
 * Turns the drawing's packed colours and fill modes into wxWidgets pens and brushes, with
 * colour_from_drawing as the one place that unpacks a colour.
 */
#include "zarn2/render/paint_tools.h"

#include "drawing/drawing_style.h"

wxColour colour_from_drawing(uint32_t colour)
{
    // Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255. The top byte is
    // ignored.
    const unsigned char red = colour & 0xFF;
    const unsigned char green = (colour >> 8) & 0xFF;
    const unsigned char blue = (colour >> 16) & 0xFF;
    return wxColour(red, green, blue, wxALPHA_OPAQUE);
}

wxPen outline_pen(uint32_t colour)
{
    return wxPen(colour_from_drawing(colour), 1, wxPENSTYLE_SOLID);
}

wxBrush fill_brush(const t_drawing_brush& brush)
{
    if (brush.fill_mode == k_fill_none)
        return *wxTRANSPARENT_BRUSH;
    if (brush.fill_mode == k_fill_solid)
        return wxBrush(colour_from_drawing(brush.colour), wxBRUSHSTYLE_SOLID);
    return wxBrush(colour_from_drawing(brush.colour), wxBRUSHSTYLE_BDIAGONAL_HATCH);
}
