/*
 * Draws each button picture with plain wxDC calls, so no image resource is needed. A request
 * paints a square bitmap in one ground colour, draws the chosen motif over it, and then turns
 * every pixel still in the ground colour transparent through a mask. The icon form goes through
 * the same bitmap. Nothing is cached: each call builds a new picture.
 */
#include "zarn2/entry/shape_pictures.h"

#include <wx/dcmemory.h>

#include <vector>

namespace
{

// The coordinates in the drawing code are written for this size and don't scale with it; another
// value would crop the motifs or leave them in a corner.
constexpr int k_picture_size = 16;
// Painted first and then made transparent: no picture uses it.
const wxColour k_ground(255, 0, 255);
const wxColour k_outline_blue(30, 80, 200);
const wxColour k_fill_blue(200, 215, 245);
const wxColour k_red(210, 30, 30);

// DrawPolygon joins the last corner to the first, so callers list each corner once.
void draw_outline(wxDC& dc, const std::vector<wxPoint>& corners)
{
    dc.SetPen(wxPen(k_outline_blue, 2));
    dc.SetBrush(wxBrush(k_fill_blue));
    dc.DrawPolygon(static_cast<int>(corners.size()), corners.data());
}

void draw_cross(wxDC& dc)
{
    dc.SetPen(wxPen(k_red, 3));
    dc.DrawLine(3, 3, 13, 13);
    dc.DrawLine(13, 3, 3, 13);
}

// Each case sets the pen and brush it depends on, because a setting stays in the DC until it is
// replaced. Later calls paint over earlier ones, so the order within a case matters. There is no
// default: a value without a case draws nothing and gives a fully transparent picture.
void draw(wxDC& dc, t_shape_picture which)
{
    switch (which)
    {
    case t_shape_picture::open:
        dc.SetPen(wxPen(wxColour(150, 110, 20)));
        dc.SetBrush(wxBrush(wxColour(240, 200, 80)));
        dc.DrawRectangle(1, 4, 14, 10);
        dc.DrawRectangle(1, 2, 6, 3);
        break;
    case t_shape_picture::clear:
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(3, 1, 10, 14);
        dc.SetPen(wxPen(k_red, 2));
        dc.DrawLine(1, 14, 15, 2);
        break;
    case t_shape_picture::edit:
        dc.SetPen(wxPen(wxColour(230, 150, 30), 4));
        dc.DrawLine(4, 12, 13, 3);
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxBLACK_BRUSH);
        {
            // Drawn after the thick line so that the black tip covers its lower end.
            const wxPoint tip[] = {wxPoint(1, 15), wxPoint(2, 10), wxPoint(6, 14)};
            dc.DrawPolygon(3, tip);
        }
        break;
    case t_shape_picture::remove:
        draw_cross(dc);
        break;
    case t_shape_picture::original:
        dc.SetPen(wxPen(*wxBLACK, 2));
        dc.DrawLine(1, 5, 1, 1);
        dc.DrawLine(1, 1, 5, 1);
        dc.DrawLine(10, 1, 14, 1);
        dc.DrawLine(14, 1, 14, 5);
        dc.DrawLine(14, 10, 14, 14);
        dc.DrawLine(14, 14, 10, 14);
        dc.DrawLine(5, 14, 1, 14);
        dc.DrawLine(1, 14, 1, 10);
        dc.SetPen(wxPen(k_outline_blue));
        dc.SetBrush(wxBrush(k_fill_blue));
        dc.DrawRectangle(5, 5, 6, 6);
        break;
    case t_shape_picture::save:
        dc.SetPen(wxPen(wxColour(20, 40, 120)));
        dc.SetBrush(wxBrush(wxColour(50, 90, 190)));
        dc.DrawRectangle(1, 1, 14, 14);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(4, 1, 8, 5);
        dc.SetBrush(wxBrush(wxColour(200, 200, 200)));
        dc.DrawRectangle(3, 9, 10, 6);
        break;
    case t_shape_picture::print:
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(4, 1, 8, 6);
        dc.SetBrush(wxBrush(wxColour(150, 150, 150)));
        dc.DrawRectangle(1, 6, 14, 6);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(4, 10, 8, 5);
        break;
    case t_shape_picture::circle:
        dc.SetPen(wxPen(k_outline_blue, 2));
        dc.SetBrush(wxBrush(k_fill_blue));
        dc.DrawCircle(8, 8, 6);
        break;
    case t_shape_picture::rectangle:
        draw_outline(dc, {wxPoint(1, 4), wxPoint(14, 4), wxPoint(14, 12), wxPoint(1, 12)});
        break;
    case t_shape_picture::polygon:
        draw_outline(dc, {wxPoint(4, 2), wxPoint(11, 2), wxPoint(14, 8), wxPoint(11, 14), wxPoint(4, 14),
                          wxPoint(1, 8)});
        break;
    case t_shape_picture::l_shape:
        draw_outline(dc, {wxPoint(2, 1), wxPoint(7, 1), wxPoint(7, 10), wxPoint(14, 10), wxPoint(14, 14),
                          wxPoint(2, 14)});
        break;
    case t_shape_picture::j_shape:
        draw_outline(dc, {wxPoint(13, 1), wxPoint(8, 1), wxPoint(8, 10), wxPoint(1, 10), wxPoint(1, 14),
                          wxPoint(13, 14)});
        break;
    case t_shape_picture::add_row:
        // With no pen the two bars have no border, so where they cross they merge into one plus.
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxColour(30, 150, 50)));
        dc.DrawRectangle(6, 2, 4, 12);
        dc.DrawRectangle(2, 6, 12, 4);
        break;
    case t_shape_picture::insert_row:
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(6, 2, 9, 5);
        dc.DrawRectangle(6, 9, 9, 5);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxColour(30, 150, 50)));
        {
            const wxPoint arrow[] = {wxPoint(1, 5), wxPoint(5, 8), wxPoint(1, 11)};
            dc.DrawPolygon(3, arrow);
        }
        break;
    }
}

} // namespace

wxBitmap shape_picture(t_shape_picture which)
{
    // A depth of 24 bits stores the ground colour exactly, which the mask's colour match relies
    // on.
    wxBitmap bitmap(k_picture_size, k_picture_size, 24);
    {
        // The inner block ends the memory DC's life, and with it the selection of the bitmap,
        // before the mask is read from the pixels.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(k_ground));
        dc.Clear();
        draw(dc, which);
    }
    // The bitmap takes ownership of the mask.
    bitmap.SetMask(new wxMask(bitmap, k_ground));
    return bitmap;
}

wxIcon shape_picture_icon(t_shape_picture which)
{
    wxIcon icon;
    // The mask is carried over, so the icon has the same transparent ground.
    icon.CopyFromBitmap(shape_picture(which));
    return icon;
}
