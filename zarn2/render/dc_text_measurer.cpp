/*
 * Adapts the text extent functions to the measurer interface, passing each call on with the stored
 * device context.
 */
#include "zarn2/render/dc_text_measurer.h"

#include "zarn2/render/text_extent.h"

int32_t t_dc_text_measurer::text_width(const t_drawing_text& text, double font_factor)
{
    return text_extent_width(dc, text, font_factor);
}

int32_t t_dc_text_measurer::text_height(const t_drawing_text& text, double font_factor)
{
    return text_extent_height(dc, text, font_factor);
}
