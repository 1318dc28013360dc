/*
 * Constructs text entities, each with its own copy of the string, which the destructor releases.
 * Font and style keep their default construction wherever a constructor does not receive them.
 */
#include "drawing/drawing_text.h"

#include "drawing/owned_text.h"

// flag depends on the constructor chosen: 1 here and for text with a position only, 0 when a font
// or an angle is given. Passing an angle of 0.0 thus differs from omitting it.
t_drawing_text::t_drawing_text() : text(nullptr), x(0.0), y(0.0), angle(0.0), flag(1) {}

t_drawing_text::t_drawing_text(const char* s, const t_drawing_font& f)
    : text(copy_text_or_null(s)), x(0.0), y(0.0), angle(0.0), font(f), flag(0)
{
}

t_drawing_text::t_drawing_text(const char* s, double ax, double ay)
    : text(copy_text_or_null(s)), x(ax), y(ay), angle(0.0), flag(1)
{
}

t_drawing_text::t_drawing_text(const char* s, double ax, double ay, double degrees)
    : text(copy_text_or_null(s)), x(ax), y(ay), angle(degrees), flag(0)
{
}

t_drawing_text::t_drawing_text(const char* s, const t_drawing_font& f, const t_drawing_pen& pen,
                               const t_drawing_brush& brush, int32_t text_flag, double ax, double ay,
                               double degrees)
    : text(copy_text_or_null(s)), x(ax), y(ay), angle(degrees), font(f), style(pen, brush), flag(text_flag)
{
}

t_drawing_text::t_drawing_text(const char* s, const char* face, int32_t size, bool italic, bool bold,
                               int32_t pen_width, uint32_t pen_colour, uint32_t fill_colour,
                               int32_t fill_mode, uint8_t text_flag, double ax, double ay, double degrees)
    : text(copy_text_or_null(s)), x(ax), y(ay), angle(degrees), font(face, size, italic, bold),
      style(pen_width, pen_colour, fill_colour, fill_mode), flag(text_flag)
{
}

t_drawing_text::~t_drawing_text()
{
    // Matches the new[] in copy_text_or_null; a null text is fine here.
    delete[] text;
    text = nullptr;
}
