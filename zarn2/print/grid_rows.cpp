/*
 * Tests a grid row for emptiness, colours its cells and removes cell attributes that hold nothing.
 * Both colour setters first look for a t_row_look_table, which takes the colour in one call for
 * the row, and otherwise go cell by cell.
 */
#include "zarn2/print/grid_rows.h"

#include "zarn2/print/row_look_table.h"

#include <wx/grid.h>

bool is_grid_row_empty(wxGrid* grid, int32_t row)
{
    wxGridTableBase* table = grid->GetTable();
    const int columns = grid->GetNumberCols();
    for (int column = 0; column < columns; ++column)
    {
        wxGridCellRenderer* renderer = grid->GetCellRenderer(row, column);
        const bool check_box = dynamic_cast<wxGridCellBoolRenderer*>(renderer) != nullptr;
        // GetCellRenderer hands out a counted reference, so it is released here, ahead of both the
        // skip and the early return.
        renderer->DecRef();
        if (check_box)
            continue;
        wxString text = table != nullptr ? table->GetValue(row, column) : wxString();
        // Trimming the right end alone is enough, since a text of nothing but blanks still becomes
        // empty.
        text.Trim(true);
        if (!text.empty())
            return false;
    }
    return true;
}

void set_row_text_colour(wxGrid* grid, int32_t row, const wxColour& colour, int kept_column)
{
    if (t_row_look_table* table = dynamic_cast<t_row_look_table*>(grid->GetTable()))
    {
        table->set_row_text_colour(row, colour, kept_column);
        return;
    }
    const int columns = grid->GetNumberCols();
    for (int column = 0; column < columns; ++column)
        if (column != kept_column)
            grid->SetCellTextColour(row, column, colour);
}

void set_row_background_colour(wxGrid* grid, int32_t row, const wxColour& colour)
{
    if (t_row_look_table* table = dynamic_cast<t_row_look_table*>(grid->GetTable()))
    {
        table->set_row_background_colour(row, colour);
        return;
    }
    const int columns = grid->GetNumberCols();
    for (int column = 0; column < columns; ++column)
        grid->SetCellBackgroundColour(row, column, colour);
}

void drop_empty_cell_attr(wxGrid& grid, int32_t row, int col)
{
    wxGridTableBase* table = grid.GetTable();
    if (table == nullptr)
        return;
    // Asks for the Cell kind alone, so that attributes set for the whole row or column are not
    // taken for the cell's own.
    const wxGridCellAttrPtr own = table->GetAttrPtr(row, col, wxGridCellAttr::Cell);
    if (!own || own->HasTextColour() || own->HasBackgroundColour() || own->HasFont() || own->HasAlignment() ||
        own->HasRenderer() || own->HasEditor() || own->HasReadWriteMode() || own->HasOverflowMode() ||
        own->HasSize())
        return;
    grid.SetAttr(row, col, nullptr);
}
