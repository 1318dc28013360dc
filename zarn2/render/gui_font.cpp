#include "zarn2/render/gui_font.h"

#include "geometry/wx/data_text.h"
#include "project/settings/drawing_font.h"
#include "drawing/int_conversion.h"

#include <wx/font.h>
#include <wx/fontenum.h>
#include <wx/fontutil.h>
#include <wx/settings.h>

#include <cmath>

namespace
{

constexpr int k_fallback_point_size = 12;
const char* const k_fallback_face = "Times New Roman";

wxString face_of(const t_drawing_font& record)
{
    return data_text(record.face);
}

// wxFont::SetFaceName makes the font invalid when the face is not installed;
// the native description lets the font system pick a similar face instead.
void set_face_with_substitute(wxFont& font, const wxString& face)
{
    const wxNativeFontInfo* current = font.GetNativeFontInfo();
    wxNativeFontInfo info;
    if (current != nullptr)
        info = *current;
    info.SetFaceName(face);
    font.SetNativeFontInfo(info);
}

void set_font(wxFont& font, const t_drawing_font& record, int point_size)
{
    font.SetStyle(wxFONTSTYLE_NORMAL);
    font.SetWeight(wxFONTWEIGHT_NORMAL);
    font.SetPointSize(point_size);
    font.SetUnderlined(false);
    set_face_with_substitute(font, face_of(record));
    if (record.bold != 0)
        font.SetWeight(wxFONTWEIGHT_BOLD);
    if (record.italic != 0)
        font.SetStyle(wxFONTSTYLE_ITALIC);
}

// The font's point size rounded to the nearest integer, halves away from zero.
int32_t rounded_point_size(const wxFont& font)
{
    return truncate_to_int32(std::round(font.GetFractionalPointSize()));
}

void take_face_and_size(const wxFont& font, t_drawing_font& record)
{
    // the UTF-8 buffer belongs to the string: both must outlive the copy
    const wxString face = font.GetFaceName();
    const wxScopedCharBuffer utf8 = face.utf8_str();
    record.set_face(utf8.data() != nullptr ? utf8.data() : "");
    record.size = rounded_point_size(font);
}

// A record can be used when its face is installed and a copy of the system
// GUI font set from it is valid.
bool is_usable(const t_drawing_font& record)
{
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    apply_font_record(font, record);
    return font.IsOk() && wxFontEnumerator::IsValidFacename(face_of(record));
}

void take_fallback_font(t_drawing_font& record)
{
    const wxFont fallback(k_fallback_point_size, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                          wxFONTWEIGHT_NORMAL, false, k_fallback_face);
    take_face_and_size(fallback, record);
}

} // namespace

void apply_font_record(wxFont& font, const t_drawing_font& record)
{
    set_font(font, record, record.size);
}

void make_font_from_record(wxFont& font, const t_drawing_font& record, double font_factor)
{
    set_font(font, record, truncate_to_int32(record.size * font_factor));
}

void font_record_from_font(const wxFont& font, t_drawing_font& record)
{
    take_face_and_size(font, record);
    record.bold = font.GetWeight() == wxFONTWEIGHT_BOLD ? 1 : 0;
    record.italic = font.GetStyle() == wxFONTSTYLE_ITALIC ? 1 : 0;
}

void validate_font_record(t_drawing_font& record)
{
    const wxFont gui_font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    const bool empty_face = record.face == nullptr || record.face[0] == '\0';
    if (!empty_face)
    {
        if (is_usable(record))
            return;
        take_face_and_size(gui_font, record);
        record.italic = 0;
        record.bold = 0;
    }
    else
    {
        // an empty face keeps its italic and bold flags
        take_face_and_size(gui_font, record);
    }
    if (is_usable(record))
        return;
    take_fallback_font(record);
}
