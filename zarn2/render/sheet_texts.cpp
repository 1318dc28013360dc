/*
 * Lets the text steps measure on a wxDC: each function wraps the DC in a t_dc_text_measurer and
 * forwards everything else unchanged to the function of the same name that takes a measurer.
 */
#include "zarn2/render/sheet_texts.h"

#include "drawing/sheet_annotation.h"
#include "drawing/sheet_caption.h"
#include "zarn2/render/dc_text_measurer.h"

void add_sheet_caption(wxDC& dc, const t_nest_sheet& sheet, t_drawing& drawing, const t_drawing_font& font,
                       int32_t area_width, int32_t area_height, int32_t margin, double zoom_ratio,
                       double font_factor)
{
    // The type of the first argument selects the overload; passing dc here instead would make the
    // function call itself.
    t_dc_text_measurer measurer(dc);
    add_sheet_caption(measurer, sheet, drawing, font, area_width, area_height, margin, zoom_ratio,
                      font_factor);
}

void annotate_sheet_drawing(wxDC& dc, const t_sheet_result& sheet, t_drawing& drawing,
                            const t_interface_settings& settings, const t_drawing_font& font,
                            int32_t area_width, int32_t area_height, int32_t margin, double zoom_ratio,
                            double font_factor)
{
    t_dc_text_measurer measurer(dc);
    annotate_sheet_drawing(measurer, sheet, drawing, settings, font, area_width, area_height, margin,
                           zoom_ratio, font_factor);
}
