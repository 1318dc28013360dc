#ifndef ZARN_ZARN2_DRAWING_DRAWING_TEXT_H
#define ZARN_ZARN2_DRAWING_DRAWING_TEXT_H

#include "project/settings/drawing_font.h"
#include "zarn2/drawing/drawing_style.h"

#include <cstdint>

// A text of a drawing. Owns text (new[], UTF-8; null when made from a null
// text, which paints and measures as "") and, through font, its face. (x, y)
// is the anchor in model units, the top-left corner of the text box before
// rotation; angle is in degrees, counter-clockwise on screen. style and flag
// are kept but not painted: texts are always drawn black. Texts do not count
// for the drawing's extent. Not copyable.
struct t_drawing_text
{
    char* text;
    double x;
    double y;
    double angle;
    t_drawing_font font;
    t_drawing_style style;
    int32_t flag;

    // No text, the default font, anchor (0, 0), angle 0, flag 1.
    t_drawing_text();
    // Anchor (0, 0), angle 0, default style, flag 0: the form made only to measure a text.
    t_drawing_text(const char* s, const t_drawing_font& f);
    // Default font and style, angle 0, flag 1.
    t_drawing_text(const char* s, double ax, double ay);
    // Default font and style, flag 0.
    t_drawing_text(const char* s, double ax, double ay, double degrees);
    t_drawing_text(const char* s, const t_drawing_font& f, const t_drawing_pen& pen,
                   const t_drawing_brush& brush, int32_t text_flag, double ax, double ay, double degrees);
    // The font from a copy of face (the default face when null), size and flags.
    t_drawing_text(const char* s, const char* face, int32_t size, bool italic, bool bold, int32_t pen_width,
                   uint32_t pen_colour, uint32_t fill_colour, int32_t fill_mode, uint8_t text_flag, double ax,
                   double ay, double degrees);
    ~t_drawing_text();
    t_drawing_text(const t_drawing_text&) = delete;
    t_drawing_text& operator=(const t_drawing_text&) = delete;

    // The text, "" when null.
    const char* text_or_empty() const { return text != nullptr ? text : ""; }
};

#endif
