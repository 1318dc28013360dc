#include "zarn2/print/grid_drawing.h"

#include <wx/dc.h>
#include <wx/grid.h>

#include <algorithm>
#include <cmath>

namespace
{

// A copy of font whose pixel size is scaled by s, rounded.
wxFont scaled_font(const wxFont& font, double s, int32_t zero_height)
{
    wxFont copy(font);
    const wxSize pixels = font.GetPixelSize();
    int32_t width = static_cast<int32_t>(std::lround(pixels.x * s));
    int32_t height = static_cast<int32_t>(std::lround(pixels.y * s));
    if (height == 0)
        height = zero_height;
    copy.SetPixelSize(wxSize(width, height));
    return copy;
}

int32_t truncated(double value)
{
    return static_cast<int32_t>(value);
}

} // namespace

double grid_page_scale(int32_t needed_width, int32_t needed_height, int32_t page_width, int32_t page_height,
                       double scale, double margin)
{
    const double room_x = page_width - 2.0 * margin;
    const double room_y = page_height - 2.0 * margin;
    const double fx = room_x < needed_width ? needed_width / room_x : 1.0;
    const double fy = room_y < needed_height ? needed_height / room_y : 1.0;
    return scale / std::max(fx, fy);
}

void draw_grid_on_dc(wxGrid* grid, wxDC& dc, int32_t needed_height, int32_t first_row, int32_t last_row,
                     float scale, float margin)
{
    const int columns = grid->GetNumberCols();
    double table_width = grid->GetRowLabelSize();
    for (int c = 0; c < columns; ++c)
        table_width += grid->GetColSize(c); // 0 when hidden
    const int32_t needed_width = truncated(table_width * scale);
    int page_width = 0;
    int page_height = 0;
    dc.GetSize(&page_width, &page_height);
    const double s = grid_page_scale(needed_width, needed_height, page_width, page_height, scale, margin);

    // The labels look as the grid shows them: its label font, scaled.
    const wxFont label_font = scaled_font(grid->GetLabelFont(), s, 0);
    const wxColour label_colour = dc.GetTextForeground();
    dc.SetFont(label_font);
    const int32_t mi = truncated(margin);

    // Each column label is clipped to its column, so that a label wider than
    // the column does not run into the next one.
    const int32_t label_height = truncated(s * grid->GetColLabelSize());
    int32_t x = truncated(s * grid->GetRowLabelSize() + margin);
    for (int c = 0; c < columns; ++c)
    {
        if (grid->GetColSize(c) < 1)
            continue;
        {
            const wxDCClipper clip(dc, wxRect(x, mi, truncated(s * grid->GetColSize(c)), label_height));
            dc.DrawText(grid->GetColLabelValue(c), x, mi);
        }
        x = truncated(s * grid->GetColSize(c) + x);
    }
    last_row = std::min(last_row, grid->GetNumberRows() - 1);
    if (first_row > last_row || first_row < 0)
        return;

    double y = s * grid->GetColLabelSize() + mi;
    for (int32_t r = first_row; r <= last_row; ++r)
    {
        const int32_t yr = truncated(y);
        // the cells' renderers leave their own font and colour in the DC
        dc.SetFont(label_font);
        dc.SetTextForeground(label_colour);
        dc.DrawText(grid->GetRowLabelValue(r), mi, yr);
        x = truncated(s * grid->GetRowLabelSize() + mi);
        for (int c = 0; c < columns; ++c)
        {
            if (grid->GetColSize(c) < 1)
                continue;
            const wxRect cell = grid->CellToRect(r, c);
            const wxRect on_page(x, yr, truncated(s * cell.width), truncated(s * cell.height));
            wxGridCellAttrPtr attr = grid->GetOrCreateCellAttrPtr(r, c);
            const bool own_font = attr->HasFont();
            const wxFont previous = attr->GetFont();
            attr->SetFont(scaled_font(previous, s, truncated(s)));
            wxGridCellRendererPtr renderer(grid->GetCellRenderer(r, c));
            renderer->Draw(*grid, *attr, dc, on_page, r, c, false);
            // a cell without a font of its own goes on following the grid's
            attr->SetFont(own_font ? previous : wxNullFont);
            x = truncated(s * grid->GetColSize(c) + x);
        }
        y = s * grid->GetRowSize(r) + yr;
    }
}
