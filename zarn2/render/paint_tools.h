#ifndef ZARN_ZARN2_RENDER_PAINT_TOOLS_H
#define ZARN_ZARN2_RENDER_PAINT_TOOLS_H

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/pen.h>

#include <cstdint>

struct t_drawing_brush;

// The GUI colour of a drawing colour 0x00BBGGRR, fully opaque.
wxColour colour_from_drawing(uint32_t colour);
// A solid pen 1 pixel wide: the painters ignore the stored pen width.
wxPen outline_pen(uint32_t colour);
// Fill mode 2: the transparent brush; 0: solid in the fill colour; any other
// value: backward diagonal hatch in the fill colour.
wxBrush fill_brush(const t_drawing_brush& brush);

#endif
