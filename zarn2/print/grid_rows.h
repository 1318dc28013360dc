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

// Sets the text colour of every cell of row but the cell of kept_column
// (-1: none), over the columns the grid has on entry; the background colour
// of every cell of row. A grid whose table is a t_row_look_table keeps the
// colour once for the row (row_look_table.h), any other grid in each cell.
void set_row_text_colour(wxGrid* grid, int32_t row, const wxColour& colour, int kept_column = -1);
void set_row_background_colour(wxGrid* grid, int32_t row, const wxColour& colour);

// Removes the cell's own attribute once nothing is left in it (no colour,
// font, alignment, renderer, editor, read-only mode, overflow or span): a
// long list would otherwise keep an empty one for every cell that once held
// something.
void drop_empty_cell_attr(wxGrid& grid, int32_t row, int col);

#endif
