#ifndef ZARN_ZARN2_PRINT_PRINTOUT_GRID_H
#define ZARN_ZARN2_PRINT_PRINTOUT_GRID_H

#include <wx/print.h>

#include <cstdint>
#include <vector>

class wxGrid;

// The printout of a grid as a table (the parts, stock and statistics grids):
// the column labels on top of every page, then the rows from the first down
// to the last that holds text (found once, when made: rows typed in later are
// not printed; the first row when all are empty), split over as many pages as
// their heights need. Screen pixels of the grid become device pixels by the
// page's resolution over the screen's (dc_resolution.h); a page leaves a
// hundredth of its height as margin on every side and is shrunk when its rows
// or the table's width do not fit. grid is not owned and must outlive the
// printout. Made on the caller's stack for one print, or owned by a preview.
// Main thread only.
class t_printout_grid : public wxPrintout
{
  public:
    t_printout_grid(wxGrid* grid, const wxString& title);
    ~t_printout_grid() override;
    t_printout_grid(const t_printout_grid&) = delete;
    t_printout_grid& operator=(const t_printout_grid&) = delete;

    bool OnBeginDocument(int start_page, int end_page) override;
    bool HasPage(int page) override;
    // Draws the page; false without a device context. A page past the rows
    // gets the column labels only.
    bool OnPrintPage(int page) override;
    // Counts the pages on the device context; without one, leaves the values
    // as they are.
    void GetPageInfo(int* min_page, int* max_page, int* page_from, int* page_to) override;

  private:
    // What every page of the current device context shares.
    struct t_page_geometry
    {
        double scale;     // device pixels per screen pixel of the grid
        double margin;    // device pixels on every side
        double available; // page height inside the margins
        int32_t header;   // the column-label band
    };
    t_page_geometry page_geometry(wxDC& dc) const;
    // Heights of rows 0 to last_row in device pixels (rows the grid lacks: 0).
    std::vector<int32_t> row_heights(double scale) const;

    wxGrid* grid;
    int32_t last_row;
    int32_t page_count;
};

#endif
