/*
 * Forwards each question of the CSV writer straight to the live grid, so a change made between two
 * calls shows in the second.
 */
#include "zarn2/dialogs/statistics_grid_table.h"

#include <wx/grid.h>

int32_t t_statistics_grid_table::column_count() const
{
    return grid.GetNumberCols();
}

int32_t t_statistics_grid_table::column_width(int32_t column) const
{
    // A hidden column gives 0, which is how the writer knows to leave it out.
    return grid.GetColSize(column);
}

std::string t_statistics_grid_table::column_label(int32_t column) const
{
    return grid.GetColLabelValue(column).utf8_string();
}

int32_t t_statistics_grid_table::row_count() const
{
    return grid.GetNumberRows();
}

std::string t_statistics_grid_table::row_label(int32_t row) const
{
    return grid.GetRowLabelValue(row).utf8_string();
}

std::string t_statistics_grid_table::cell_text(int32_t row, int32_t column) const
{
    wxGridTableBase* table = grid.GetTable();
    // Asks the table itself, so the text is the stored value, not what a renderer draws.
    return table == nullptr ? std::string() : table->GetValue(row, column).utf8_string();
}
