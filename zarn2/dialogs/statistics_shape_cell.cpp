#include "zarn2/dialogs/statistics_shape_cell.h"

#include <wx/grid.h>

void put_statistics_shape_cell(wxGrid& grid, int row, int col, const t_shape_ref* shape)
{
    (void)shape;
    // A fresh renderer per cell, so that no two rows share one.
    grid.SetCellRenderer(row, col, new wxGridCellStringRenderer());
}
