#ifndef ZARN_ZARN2_ENTRY_GRID_ROW_HEIGHTS_H
#define ZARN_ZARN2_ENTRY_GRID_ROW_HEIGHTS_H

class wxGrid;

// Gives every shown row of grid the height wxGrid::AutoSizeRows(false) gives
// it, in time proportional to the rows: the tallest of the best heights of
// its shown cells' renderers and of its label's text, plus 6 pixels, and not
// below the row's minimal height. Rows whose cells and label hold one line of
// plain text (ASCII) take one height, measured once on the first of them; a
// row with more (a line break, other characters, a shape in the renderer of
// its cell in shape_column; -1: no such column) is measured on its own. The
// most common height becomes the grid's default row height and the others
// are set one by one, so a grid of mostly equal rows is fitted at once. A
// hidden row stays hidden; an open cell editor is closed and its value kept,
// as the library's fit does. Main thread only.
void fit_row_heights(wxGrid& grid, int shape_column);

#endif
