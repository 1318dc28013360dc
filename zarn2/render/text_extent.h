#ifndef ZARN_ZARN2_RENDER_TEXT_EXTENT_H
#define ZARN_ZARN2_RENDER_TEXT_EXTENT_H

#include <cstdint>

class wxDC;
class wxFont;
class wxString;
struct t_drawing_text;

// Pixel size of a text entity in its font, the point size scaled by
// font_factor. The font is left selected in dc. A null text measures as "".
int32_t text_extent_width(wxDC& dc, const t_drawing_text& text, double font_factor);
int32_t text_extent_height(wxDC& dc, const t_drawing_text& text, double font_factor);

// The entity's font at font_factor, and its text from UTF-8: what the
// measures and the painters use.
wxFont text_entity_font(const t_drawing_text& text, double font_factor);
wxString text_entity_string(const t_drawing_text& text);

#endif
