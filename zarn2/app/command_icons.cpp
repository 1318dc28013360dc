/*
 * Gets a square picture for a command, first from the icon theme and otherwise by drawing one.
 * command_icon asks the art provider under the id that command_icon_art_id gives, and falls back
 * to drawn_command_icon when the answer is missing or has another size. The drawing takes a shape
 * and a colour from look_of, paints them through draw_glyph on a bitmap filled with a key colour,
 * and then masks that colour out.
 */
#include "zarn2/app/command_icons.h"

#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>

namespace
{

enum class t_glyph
{
    box,
    disc,
    arrow_right,
    arrow_down,
    cross,
    tick,
    frame,
};

struct t_icon_look
{
    t_glyph glyph;
    unsigned char red;
    unsigned char green;
    unsigned char blue;
};

// Shape and colour together tell most kinds apart, but not all: interface and data_tab give the
// same blue frame, insert_piece and results_tab the same green box. No colour here may equal the
// magenta key of drawn_command_icon, or the shape itself would turn transparent.
t_icon_look look_of(t_command_icon kind)
{
    switch (kind)
    {
    case t_command_icon::start:
        return {t_glyph::arrow_right, 0x20, 0xa0, 0x20};
    case t_command_icon::project:
        return {t_glyph::frame, 0x80, 0x60, 0x20};
    case t_command_icon::settings:
        return {t_glyph::disc, 0x60, 0x60, 0x60};
    case t_command_icon::interface:
        return {t_glyph::frame, 0x30, 0x60, 0xc0};
    case t_command_icon::about:
        return {t_glyph::disc, 0x30, 0x60, 0xc0};
    case t_command_icon::updates:
        return {t_glyph::arrow_down, 0x30, 0x90, 0xc0};
    case t_command_icon::new_list:
        return {t_glyph::box, 0xf0, 0xf0, 0xf0};
    case t_command_icon::open_list:
        return {t_glyph::frame, 0xe0, 0xb0, 0x30};
    case t_command_icon::save_list:
        return {t_glyph::box, 0x30, 0x50, 0xa0};
    case t_command_icon::print:
        return {t_glyph::frame, 0x40, 0x40, 0x40};
    case t_command_icon::accept:
        return {t_glyph::tick, 0x20, 0xa0, 0x20};
    case t_command_icon::undo_accept:
        return {t_glyph::cross, 0xc0, 0x60, 0x20};
    case t_command_icon::save_picture:
        return {t_glyph::box, 0x40, 0xa0, 0xa0};
    case t_command_icon::export_dxf:
        return {t_glyph::arrow_right, 0x30, 0x60, 0xc0};
    case t_command_icon::statistics:
        return {t_glyph::arrow_down, 0x90, 0x40, 0x90};
    case t_command_icon::original_view:
        return {t_glyph::frame, 0x20, 0x80, 0x20};
    case t_command_icon::delete_item:
        return {t_glyph::cross, 0xc0, 0x20, 0x20};
    case t_command_icon::properties:
        return {t_glyph::box, 0x60, 0x60, 0xc0};
    case t_command_icon::insert_piece:
        return {t_glyph::box, 0x20, 0xa0, 0x20};
    case t_command_icon::change_direction:
        return {t_glyph::arrow_right, 0xc0, 0x80, 0x20};
    case t_command_icon::data_tab:
        return {t_glyph::frame, 0x30, 0x60, 0xc0};
    case t_command_icon::results_tab:
        return {t_glyph::box, 0x20, 0xa0, 0x20};
    }
    // Each enumerator returns above, so only a value outside the enumeration gets this grey box. A
    // new kind needs a case here and one in command_icon_art_id.
    return {t_glyph::box, 0x80, 0x80, 0x80};
}

// One pixel in eight of the picture's side is left free on every edge.
constexpr int k_edge_share = 8;

// Draws with the pen and brush already set on dc. At size 16 the margin m is 2 and inner is 12, so
// a box covers 2 to 14; at 32 they are 4 and 24. The division drops the remainder, so a size below
// 8 has no margin.
void draw_glyph(wxDC& dc, t_glyph glyph, int size)
{
    const int m = size / k_edge_share;
    const int inner = size - 2 * m;
    switch (glyph)
    {
    case t_glyph::box:
        dc.DrawRectangle(m, m, inner, inner);
        break;
    case t_glyph::disc:
        dc.DrawEllipse(m, m, inner, inner);
        break;
    case t_glyph::arrow_right:
    {
        // At size 16 the corners are (2,2), (14,8) and (2,14), with the tip halfway down the right
        // side.
        const wxPoint points[] = {wxPoint(m, m), wxPoint(size - m, size / 2), wxPoint(m, size - m)};
        dc.DrawPolygon(3, points);
        break;
    }
    case t_glyph::arrow_down:
    {
        const wxPoint points[] = {wxPoint(m, m), wxPoint(size - m, m), wxPoint(size / 2, size - m)};
        dc.DrawPolygon(3, points);
        break;
    }
    case t_glyph::cross:
        dc.DrawLine(m, m, size - m, size - m);
        dc.DrawLine(size - m, m, m, size - m);
        break;
    case t_glyph::tick:
        // At size 16 the short stroke runs from (2,8) to (7,14) and the long one from there up to
        // (14,2). Both use the same expression for the low point, so that they meet.
        dc.DrawLine(m, size / 2, size / 2 - m / 2, size - m);
        dc.DrawLine(size / 2 - m / 2, size - m, size - m, m);
        break;
    case t_glyph::frame:
        dc.DrawRectangle(m, m, inner, inner);
        // The white square laid over the filled one leaves a coloured band m pixels wide: at size
        // 16 the outer square is 12 wide from 2, the white one 8 wide from 4. The white brush
        // stays set on dc, so a caller must set its own before drawing a filled shape again.
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(2 * m, 2 * m, inner - 2 * m, inner - 2 * m);
        break;
    }
}

} // namespace

wxArtID command_icon_art_id(t_command_icon kind)
{
    // The library's own ids where one says what the command does; otherwise
    // the freedesktop icon name, which themes on every Linux desktop carry.
    switch (kind)
    {
    case t_command_icon::start:
        return "media-playback-start";
    case t_command_icon::project:
        return wxART_FOLDER_OPEN;
    case t_command_icon::settings:
        return "preferences-system";
    case t_command_icon::interface:
        return "preferences-desktop";
    case t_command_icon::about:
        return "help-about";
    case t_command_icon::updates:
        return "system-software-update";
    case t_command_icon::new_list:
        return wxART_NEW;
    case t_command_icon::open_list:
        return wxART_FILE_OPEN;
    case t_command_icon::save_list:
        return wxART_FILE_SAVE;
    case t_command_icon::print:
        return wxART_PRINT;
    case t_command_icon::accept:
        return wxART_TICK_MARK;
    case t_command_icon::undo_accept:
        return wxART_UNDO;
    case t_command_icon::save_picture:
        return "image-x-generic";
    case t_command_icon::export_dxf:
        return "x-office-drawing";
    case t_command_icon::statistics:
        return "x-office-spreadsheet";
    case t_command_icon::original_view:
        return "zoom-fit-best";
    case t_command_icon::delete_item:
        return wxART_DELETE;
    case t_command_icon::properties:
        return "document-properties";
    case t_command_icon::insert_piece:
        return wxART_PLUS;
    case t_command_icon::change_direction:
        return "object-rotate-right";
    case t_command_icon::data_tab:
        return wxART_REPORT_VIEW;
    case t_command_icon::results_tab:
        return "applications-graphics";
    }
    return wxART_MISSING_IMAGE;
}

wxBitmap command_icon(t_command_icon kind, int size)
{
    const wxBitmap themed =
        wxArtProvider::GetBitmap(command_icon_art_id(kind), wxART_BUTTON, wxSize(size, size));
    // Validity is tested first, as the size of an invalid bitmap has no meaning. A theme picture
    // of another size is turned down, so the result measures size by size either way.
    if (themed.IsOk() && themed.GetWidth() == size && themed.GetHeight() == size)
        return themed;
    return drawn_command_icon(kind, size);
}

wxBitmap drawn_command_icon(t_command_icon kind, int size)
{
    const t_icon_look look = look_of(kind);
    const wxColour colour(look.red, look.green, look.blue);
    // Magenta marks the transparent background.
    const wxColour background(0xff, 0x00, 0xff);
    // Depth 24 carries no alpha channel, so transparency comes from the mask alone.
    wxBitmap picture(size, size, 24);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(wxBrush(background));
        dc.Clear();
        // The cross and the tick are only lines, which the brush does not fill, so the pen carries
        // their colour and weight: 3 pixels at size 16, 5 at 32. The other shapes get a thin black
        // outline around the brush's colour.
        const int pen_width =
            (look.glyph == t_glyph::cross || look.glyph == t_glyph::tick) ? size / 8 + 1 : 1;
        dc.SetPen(wxPen(look.glyph == t_glyph::cross || look.glyph == t_glyph::tick ? colour : *wxBLACK,
                        pen_width));
        dc.SetBrush(wxBrush(colour));
        draw_glyph(dc, look.glyph, size);
    }
    // Done after the block has ended the drawing context, which releases the bitmap, so that the
    // mask is made from the finished picture. The bitmap takes ownership of the mask.
    picture.SetMask(new wxMask(picture, background));
    return picture;
}
