#ifndef ZARN_ZARN2_DIALOGS_STATISTICS_SHAPE_CELL_H
#define ZARN_ZARN2_DIALOGS_STATISTICS_SHAPE_CELL_H

class wxGrid;
struct t_shape_ref;

// Gives the Shape cell (row, col) of a statistics table a fresh renderer of
// its own for shape (null: a row without shape). This is the one place that
// picks the Shape cells' renderer: the thumbnail renderer of the parts and
// stock grids is not part of the build yet, so for now the cell keeps the
// grid's plain text renderer and shows nothing. Once that renderer exists,
// this function puts a new one holding a copy of shape on the cell.
void put_statistics_shape_cell(wxGrid& grid, int row, int col, const t_shape_ref* shape);

#endif
