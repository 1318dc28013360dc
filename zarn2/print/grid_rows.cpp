#include "zarn2/print/grid_rows.h"

#include <wx/grid.h>

bool is_grid_row_empty(wxGrid* grid, int32_t row)
{
    wxGridTableBase* table = grid->GetTable();
    const int columns = grid->GetNumberCols();
    for (int column = 0; column < columns; ++column)
    {
        wxGridCellRenderer* renderer = grid->GetCellRenderer(row, column);
        const bool check_box = dynamic_cast<wxGridCellBoolRenderer*>(renderer) != nullptr;
        renderer->DecRef();
        if (check_box)
            continue;
        wxString text = table != nullptr ? table->GetValue(row, column) : wxString();
        text.Trim(true);
        if (!text.empty())
            return false;
    }
    return true;
}

void set_row_text_colour(wxGrid* grid, int32_t row, const wxColour& colour)
{
    const int columns = grid->GetNumberCols();
    for (int column = 0; column < columns; ++column)
        grid->SetCellTextColour(row, column, colour);
}
