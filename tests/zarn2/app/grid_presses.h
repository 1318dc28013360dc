#ifndef ZARN_TESTS_ZARN2_APP_GRID_PRESSES_H
#define ZARN_TESTS_ZARN2_APP_GRID_PRESSES_H

#include "zarn2/app/main_zarn_window.h"

#include "app_test_support.h"
#include "tests/support/gui/input_waits.h"

#include <gtest/gtest.h>

#include <wx/grid.h>
#include <wx/uiaction.h>

// Presses on a grid as the user gives them, the pointer moved there through
// the X server and its button pressed, each waited for until the grid has
// taken it; and the grids' Copy and Paste.

// A press on the label of row, Shift held when told so, as the user selects
// rows; returns once the grid has it.
inline void click_row_label(wxGrid& grid, int row, bool shift)
{
    wxWindow* labels = grid.GetGridRowLabelWindow();
    int start_x = 0, start_y = 0, unit_x = 0, unit_y = 0;
    grid.GetViewStart(&start_x, &start_y);
    grid.GetScrollPixelsPerUnit(&unit_x, &unit_y);
    const wxRect cell = grid.CellToRect(row, 0);
    const wxPoint where = labels->ClientToScreen(
        wxPoint(labels->GetClientSize().GetWidth() / 2, cell.y - start_y * unit_y + cell.height / 2));
    wxUIActionSimulator mouse;
    ASSERT_TRUE(move_pointer(mouse, where));
    if (shift)
        mouse.KeyDown(WXK_SHIFT);
    mouse.MouseClick();
    if (shift)
        mouse.KeyUp(WXK_SHIFT);
    ASSERT_TRUE(
        run_events_until([&grid, row]() { return grid.IsInSelection(row, grid.GetNumberCols() - 1); }))
        << "row " << row << " was not selected";
    pump_events();
}

// A press in the middle of the cell, as the user clicks it; returns once the
// grid's cursor is there.
inline void press_on_cell(wxGrid& grid, int row, int column)
{
    grid.MakeCellVisible(row, column);
    pump_events();
    wxWindow* cells = grid.GetGridWindow();
    int start_x = 0, start_y = 0, unit_x = 0, unit_y = 0;
    grid.GetViewStart(&start_x, &start_y);
    grid.GetScrollPixelsPerUnit(&unit_x, &unit_y);
    const wxRect cell = grid.CellToRect(row, column);
    const wxPoint where = cells->ClientToScreen(
        wxPoint(cell.x - start_x * unit_x + cell.width / 2, cell.y - start_y * unit_y + cell.height / 2));
    wxUIActionSimulator mouse;
    ASSERT_TRUE(move_pointer(mouse, where));
    mouse.MouseClick();
    ASSERT_TRUE(
        run_events_until([&grid, row, column]()
                         { return grid.GetGridCursorRow() == row && grid.GetGridCursorCol() == column; }))
        << "the cursor did not come to " << row << ", " << column;
}

// How Copy and Paste are given.
enum class t_grid_command
{
    keys, // Ctrl+C and Ctrl+V, to whatever window the presses left the keyboard with
    menu, // the grid menu's Copy and Paste
};

// Copy, or Paste, in the parts grid (else the stock grid) of window.
inline void give_grid_command(t_main_zarn_window& window, bool parts, t_grid_command command, bool copy)
{
    if (command == t_grid_command::keys)
    {
        wxUIActionSimulator keys;
        ASSERT_TRUE(type_key(keys, copy ? 'c' : 'v', wxMOD_CONTROL));
        pump_events();
        return;
    }
    const int id = parts ? (copy ? 1013 : 1014) : (copy ? 1015 : 1016);
    wxCommandEvent chosen(wxEVT_MENU, id);
    window.GetEventHandler()->ProcessEvent(chosen);
    pump_events();
}

#endif
