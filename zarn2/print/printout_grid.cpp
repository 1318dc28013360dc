/*
 * Prints a wxGrid as a table broken into pages at row boundaries. The constructor fixes the last
 * row to print; GetPageInfo scales the row heights to the device, counts the pages and stores
 * page_count, which HasPage and OnPrintPage test. OnPrintPage repeats the same geometry and page
 * breaks from the current device context, so it depends on the grid keeping its row sizes between
 * counting and drawing. Until GetPageInfo has run with a device context, page_count is 1.
 */
#include "zarn2/print/printout_grid.h"

#include "zarn2/print/dc_resolution.h"
#include "zarn2/print/grid_drawing.h"
#include "zarn2/print/grid_page_walk.h"
#include "zarn2/print/grid_rows.h"

#include <wx/dc.h>
#include <wx/grid.h>

namespace
{

constexpr double k_margin_share = 100.0; // a hundredth of the page height

} // namespace

t_printout_grid::t_printout_grid(wxGrid* printed, const wxString& title)
    : wxPrintout(title), grid(printed), last_row(0), page_count(1)
{
    // Searches upwards from the bottom and stops at the first row that is not empty. Empty rows
    // between filled ones are thus printed, while those after the last filled one are not.
    for (int32_t r = grid->GetNumberRows() - 1; r >= 0; --r)
        if (!is_grid_row_empty(grid, r))
        {
            last_row = r;
            break;
        }
}

t_printout_grid::~t_printout_grid() = default;

bool t_printout_grid::OnBeginDocument(int start_page, int end_page)
{
    return wxPrintout::OnBeginDocument(start_page, end_page);
}

bool t_printout_grid::HasPage(int page)
{
    return page >= 1 && page <= page_count;
}

t_printout_grid::t_page_geometry t_printout_grid::page_geometry(wxDC& dc) const
{
    // Leaves the grid's font selected in the device context as a side effect.
    dc.SetFont(grid->GetFont());
    int ppi_screen_x = 0;
    int ppi_screen_y = 0;
    GetPPIScreen(&ppi_screen_x, &ppi_screen_y);
    int width = 0;
    int height = 0;
    dc.GetSize(&width, &height);
    t_page_geometry geometry;
    // Vertical resolution sets the scale: 600 on paper over 96 on the screen gives 6.25, so a
    // label band of 32 pixels becomes 200.
    geometry.scale = static_cast<double>(dc_resolution(dc).y) / ppi_screen_y;
    geometry.margin = height / k_margin_share;
    geometry.available = height - 2.0 * geometry.margin;
    geometry.header = static_cast<int32_t>(geometry.scale * grid->GetColLabelSize());
    return geometry;
}

std::vector<int32_t> t_printout_grid::row_heights(double scale) const
{
    std::vector<int32_t> heights;
    const int32_t rows = grid->GetNumberRows();
    // last_row dates from construction, so the grid may have fewer rows by now. Each height is cut
    // to whole pixels by itself: 25 at 6.25 gives 156, not 156.25.
    for (int32_t r = 0; r <= last_row; ++r)
        heights.push_back(r < rows ? static_cast<int32_t>(scale * grid->GetRowSize(r)) : 0);
    return heights;
}

void t_printout_grid::GetPageInfo(int* min_page, int* max_page, int* page_from, int* page_to)
{
    wxDC* dc = GetDC();
    if (dc == nullptr)
        return;
    const t_page_geometry geometry = page_geometry(*dc);
    page_count = static_cast<int32_t>(
        grid_page_first_rows(row_heights(geometry.scale), geometry.header, geometry.available).size());
    *min_page = 1;
    *max_page = page_count;
    *page_from = 1;
    *page_to = page_count;
}

bool t_printout_grid::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (page_count == 0 || dc == nullptr)
        return false;
    const t_page_geometry geometry = page_geometry(*dc);
    const std::vector<int32_t> heights = row_heights(geometry.scale);
    const std::vector<int32_t> first_rows =
        grid_page_first_rows(heights, geometry.header, geometry.available);
    // Page 1 starts at first_rows[0]. A page out of range starts past last_row, which skips the
    // walk below and leaves last before first, an empty range.
    const int32_t first = page >= 1 && static_cast<size_t>(page) <= first_rows.size()
                              ? first_rows[static_cast<size_t>(page - 1)]
                              : last_row + 1;
    int32_t last = first - 1;
    int64_t needed = geometry.header;
    if (first <= last_row)
    {
        last = first;
        // The first row is taken even when it is taller than the page, so a page with rows left
        // prints at least one.
        needed += heights[static_cast<size_t>(first)];
        // With 1000 available, a header of 200 and rows of 300, two rows fit (800) and the third
        // (1100) does not. This must break where grid_page_first_rows does, or rows would be lost
        // or printed twice.
        while (last < last_row && needed + heights[static_cast<size_t>(last + 1)] <= geometry.available)
        {
            ++last;
            needed += heights[static_cast<size_t>(last)];
        }
    }
    draw_grid_on_dc(grid, *dc, static_cast<int32_t>(needed), first, last, static_cast<float>(geometry.scale),
                    static_cast<float>(geometry.margin));
    return true;
}
