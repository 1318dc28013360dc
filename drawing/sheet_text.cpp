/*
 * Adds sheet texts in one fixed style and gives their painted size in model units, so that callers
 * can compare it with the space available.
 */
#include "drawing/sheet_text.h"

#include "drawing/drawing.h"
#include "drawing/drawing_text.h"
#include "drawing/text_measurer.h"

namespace
{

constexpr int32_t k_text_layer = 0;
constexpr int32_t k_text_pen_width = 1;
constexpr int32_t k_text_flag = 1;

} // namespace

void add_sheet_text(t_drawing& drawing, const t_drawing_font& font, const char* text, double x, double y,
                    double angle)
{
    drawing.add_text(k_text_layer, text, font, t_drawing_pen(k_text_pen_width, k_colour_black),
                     t_drawing_brush(k_colour_black, k_fill_solid), k_text_flag, x, y, angle);
}

double model_text_width(t_text_measurer& measurer, const char* text, const t_drawing_font& font, double scale,
                        double zoom_ratio, double font_factor)
{
    // The measurer takes an entity, so a temporary one is made that never joins a drawing.
    const t_drawing_text entity(text, font);
    // Scale is pixels per model unit before zooming: 120 pixels at scale 2 and zoom ratio 3 give
    // 20 units.
    return measurer.text_width(entity, font_factor) / scale / zoom_ratio;
}

double model_text_height(t_text_measurer& measurer, const char* text, const t_drawing_font& font,
                         double scale, double zoom_ratio, double font_factor)
{
    const t_drawing_text entity(text, font);
    return measurer.text_height(entity, font_factor) / scale / zoom_ratio;
}
