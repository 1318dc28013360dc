#ifndef ZARN_ZARN2_PRINT_GRID_DRAWING_H
#define ZARN_ZARN2_PRINT_GRID_DRAWING_H

#include <cstdint>

class wxDC;
class wxGrid;

// Draws a run of a grid's rows onto a printer page: the column labels along
// the top, then for rows first_row to last_row the row label and every cell
// as its renderer draws it (text, check box, shape preview), without grid
// lines or label backgrounds. scale turns the grid's screen pixels into device
// pixels; margin (device pixels) is left on every side. The table is shrunk,
// fonts included, until both its width and needed_height (the device pixels
// the label band and these rows take at scale) fit inside the margins; it is
// never enlarged beyond scale. Labels are drawn in the grid's label font,
// scaled; each column label is clipped to its column's rectangle on the page.
// Columns narrower than one pixel are left out; first_row > last_row draws
// only the column labels; rows outside the grid are not drawn. Each cell's
// font is swapped for the scaled copy while it is drawn and put back after,
// so the grid is left as it was (cells get an attribute of their own, as
// drawing one needs). Main thread only.
void draw_grid_on_dc(wxGrid* grid, wxDC& dc, int32_t needed_height, int32_t first_row, int32_t last_row,
                     float scale, float margin);

// Shrinks a grid needing needed_width x needed_height device pixels to a page
// page_width x page_height with margin: the scale to draw at, scale itself
// when the grid fits.
double grid_page_scale(int32_t needed_width, int32_t needed_height, int32_t page_width, int32_t page_height,
                       double scale, double margin);

#endif
