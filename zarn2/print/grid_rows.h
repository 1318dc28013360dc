#ifndef ZARN_ZARN2_PRINT_GRID_ROWS_H
#define ZARN_ZARN2_PRINT_GRID_ROWS_H

#include <cstdint>

class wxColour;
class wxGrid;

// Row utilities of any grid control, through its cell texts. The grid is the
// caller's; nothing is kept. Main thread only.

// True when no text cell of row holds anything but blanks. Check-box cells
// (a boolean renderer, as in the "Use it" column, which holds "1" in every
// row) never count; a grid without columns or without a table has only
// empty rows.
bool is_grid_row_empty(wxGrid* grid, int32_t row);

// Sets the text colour of every cell of row, over the columns the grid has
// on entry.
void set_row_text_colour(wxGrid* grid, int32_t row, const wxColour& colour);

#endif
