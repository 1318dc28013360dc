#ifndef ZARN_DRAWING_TEXT_MEASURER_H
#define ZARN_DRAWING_TEXT_MEASURER_H

#include <cstdint>

struct t_drawing_text;

// Where the sheet texts are measured: the device the drawing will be painted
// on (a window, a printer page, a picture). Sizes are pixels of the entity's
// text in its font with the point size scaled by font_factor. The builders
// of this folder fit texts through it without knowing the device; the
// render layer implements it over a device context, tests with fixed sizes.
class t_text_measurer
{
  public:
    virtual ~t_text_measurer() = default;
    virtual int32_t text_width(const t_drawing_text& text, double font_factor) = 0;
    virtual int32_t text_height(const t_drawing_text& text, double font_factor) = 0;
};

#endif
