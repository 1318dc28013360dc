/*
 * Paints each picture into a fresh memory bitmap through a wxMemoryDC on every call, so no image
 * file is needed.
 */
#include "zarn2/entry/entry_icons.h"

#include <wx/dcmemory.h>

namespace
{
constexpr int k_icon_size = 16;
} // namespace

wxIcon entry_dialog_icon()
{
    wxBitmap bitmap(k_icon_size, k_icon_size);
    {
        // The inner block ends the DC's life, which releases the bitmap before it is copied into
        // the icon.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(wxBrush(wxColour(230, 180, 90)));
        dc.DrawRectangle(2, 4, 12, 8);
    }
    wxIcon icon;
    icon.CopyFromBitmap(bitmap);
    return icon;
}

wxBitmap sort_arrow_bitmap(bool ascending)
{
    wxBitmap bitmap(k_icon_size, k_icon_size);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxBLACK_BRUSH);
        // y grows downwards: the tip at y 2 lies above the base at y 13.
        const wxPoint up[] = {wxPoint(8, 2), wxPoint(14, 13), wxPoint(2, 13)};
        const wxPoint down[] = {wxPoint(2, 3), wxPoint(14, 3), wxPoint(8, 14)};
        dc.DrawPolygon(3, ascending ? up : down);
    }
    return bitmap;
}
