/*
 * Measures text entities in pixels. Width and height both go through measure, which builds its
 * font and string with the two public helpers; a change in either helper therefore moves the
 * measured sizes too.
 */
#include "zarn2/render/text_extent.h"

#include "drawing/drawing_text.h"
#include "geometry/wx/data_text.h"
#include "zarn2/render/gui_font.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/string.h>

namespace
{

// The size the font starts from; make_font_from_record replaces it.
constexpr int k_base_point_size = 12;

wxSize measure(wxDC& dc, const t_drawing_text& text, double font_factor)
{
    // Has to come first, because GetTextExtent measures with the font currently selected in the
    // DC.
    dc.SetFont(text_entity_font(text, font_factor));
    return dc.GetTextExtent(text_entity_string(text));
}

} // namespace

wxFont text_entity_font(const t_drawing_text& text, double font_factor)
{
    wxFont font{wxFontInfo(k_base_point_size)};
    make_font_from_record(font, text.font, font_factor);
    return font;
}

wxString text_entity_string(const t_drawing_text& text)
{
    return data_text(text.text_or_empty());
}

// Each call builds the font and measures again, so asking for width and height measures twice.
int32_t text_extent_width(wxDC& dc, const t_drawing_text& text, double font_factor)
{
    return measure(dc, text, font_factor).GetWidth();
}

int32_t text_extent_height(wxDC& dc, const t_drawing_text& text, double font_factor)
{
    return measure(dc, text, font_factor).GetHeight();
}
