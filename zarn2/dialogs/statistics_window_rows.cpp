/*
 * Places whole lists in the parts and sheets tables and blanks those tables again. Both resets
 * share reset_table and differ only in the grid and its Shape column. Because a reset keeps the
 * rows but empties their cells, rows added afterwards fill the existing ones from the top before
 * the table grows.
 */
#include "zarn2/dialogs/statistics_zarn_window.h"

#include "project/job/parts_list.h"
#include "project/job/stock_list.h"
#include "zarn2/dialogs/statistics_columns.h"
#include "zarn2/entry/shape_cell_renderer.h"
#include "zarn2/print/grid_rows.h"

#include <wx/grid.h>
#include <wx/settings.h>

namespace
{

void reset_table(wxGrid* grid, int shape_column)
{
    // Holds back repainting until the function returns.
    const wxGridUpdateLocker batch(grid);
    const int rows = grid->GetNumberRows();
    const int columns = grid->GetNumberCols();
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            grid->SetCellValue(row, column, wxString());
    // kept: only the first rows, as many as the table has columns, take the
    // colour; the rows below keep theirs.
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    // With 20 rows and 8 columns, rows 0 to 7 are recoloured; with 5 rows, all 5 are.
    for (int row = 0; row < rows && row < columns; ++row)
        set_row_text_colour(grid, row, text);
    for (int row = 0; row < rows; ++row)
        put_shape_renderer(*grid, row, shape_column, nullptr);
}

} // namespace

void t_statistics_zarn_window::add_part_rows(const t_parts_list& parts)
{
    for (int32_t i = 0; i < parts.count; ++i)
        add_part_row(parts.items[i]);
}

void t_statistics_zarn_window::add_stock_rows(const t_stock_list& stock)
{
    for (int32_t i = 0; i < stock.count; ++i)
        add_stock_row(stock.items[i]);
}

void t_statistics_zarn_window::reset_parts_table()
{
    reset_table(utilized_parts_grid, k_parts_shape);
}

void t_statistics_zarn_window::reset_stock_table()
{
    reset_table(utilized_sheets_grid, k_sheets_shape);
}
