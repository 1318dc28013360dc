#ifndef ZARN_ZARN2_ENTRY_GRID_ROW_HEIGHTS_H
#define ZARN_ZARN2_ENTRY_GRID_ROW_HEIGHTS_H

class wxGrid;

// Gives every shown row of grid the height wxGrid::AutoSizeRows(false) gives
// it, in time proportional to the rows: the tallest of the best heights of
// its shown cells' renderers and of its label's text, plus 6 pixels, and not
// below the grid's minimal acceptable row height. Rows whose cells hold one
// line in the grid's default cell font (printable ASCII, and other letters
// that font draws at its own line height, each measured once) and whose label
// is printable ASCII take one height, measured once on the first of them. A
// row with more (a line break, a carriage return or another control
// character, a letter drawn in a font of other heights, a shape in the
// renderer of its cell in shape_column; -1: no such column) is measured on
// its own. The cells of plain rows are taken to differ only in
// their texts and colours, as in the parts and stock grids; no row has a
// minimal height of its own. The most common height becomes the grid's
// default row height and the others are set one by one, so a grid of mostly
// equal rows is fitted at once. A hidden row stays hidden; an open cell
// editor is closed and its value kept, as the library's fit does. Main
// thread only.
void fit_row_heights(wxGrid& grid, int shape_column);

#endif
