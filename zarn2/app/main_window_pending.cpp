/*
 * Answers menu, button, grid and diagram events without changing any window state, in two
 * different ways. The command handlers return without Skip, so the toolkit counts the event as
 * handled and looks for no further handler. The grid, key and mouse handlers call Skip, so the
 * toolkit goes on to its own processing. The capture-lost handler is the exception among the mouse
 * handlers and does not skip.
 */
#include "zarn2/app/main_zarn_window.h"

#include <wx/grid.h>

// The pieces of the window that are still to come: the interface texts, the
// run control, the list, grid, project and dialog commands and the diagram's
// mouse and popup commands. Each does nothing yet.

void t_main_zarn_window::on_project(wxCommandEvent&) {}

void t_main_zarn_window::on_settings(wxCommandEvent&) {}

void t_main_zarn_window::on_interface(wxCommandEvent&) {}

void t_main_zarn_window::on_about(wxCommandEvent&) {}

void t_main_zarn_window::on_updates(wxCommandEvent&) {}

void t_main_zarn_window::on_print_parts(wxCommandEvent&) {}

void t_main_zarn_window::on_parts_shape_column_toggled(wxCommandEvent&) {}

void t_main_zarn_window::on_parts_size_columns_toggled(wxCommandEvent&) {}

void t_main_zarn_window::on_parts_mirror_column_toggled(wxCommandEvent&) {}

void t_main_zarn_window::on_parts_customer_column_toggled(wxCommandEvent&) {}

void t_main_zarn_window::on_parts_color_column_toggled(wxCommandEvent&) {}

void t_main_zarn_window::on_parts_use_it_column_toggled(wxCommandEvent&) {}

void t_main_zarn_window::on_delete_parts_row(wxCommandEvent&) {}

void t_main_zarn_window::on_copy_parts_cells(wxCommandEvent&) {}

void t_main_zarn_window::on_paste_parts_cells(wxCommandEvent&) {}

void t_main_zarn_window::on_print_stock(wxCommandEvent&) {}

void t_main_zarn_window::on_stock_shape_column_toggled(wxCommandEvent&) {}

void t_main_zarn_window::on_stock_size_columns_toggled(wxCommandEvent&) {}

void t_main_zarn_window::on_stock_priority_column_toggled(wxCommandEvent&) {}

void t_main_zarn_window::on_stock_use_it_column_toggled(wxCommandEvent&) {}

void t_main_zarn_window::on_delete_stock_row(wxCommandEvent&) {}

void t_main_zarn_window::on_copy_stock_cells(wxCommandEvent&) {}

void t_main_zarn_window::on_paste_stock_cells(wxCommandEvent&) {}

void t_main_zarn_window::on_statistics(wxCommandEvent&) {}

void t_main_zarn_window::on_move_pieces_toggled(wxCommandEvent&) {}

void t_main_zarn_window::on_delete_piece(wxCommandEvent&) {}

void t_main_zarn_window::on_insert_piece(wxCommandEvent&) {}

void t_main_zarn_window::on_piece_properties(wxCommandEvent&) {}

void t_main_zarn_window::on_delete_cut(wxCommandEvent&) {}

void t_main_zarn_window::on_change_cut_direction(wxCommandEvent&) {}

// wxGrid moves its cursor and selects on a click only if no handler claims the event, so without
// Skip a click on a cell would do neither.
void t_main_zarn_window::on_parts_cell_left_click(wxGridEvent& event)
{
    event.Skip();
}

void t_main_zarn_window::on_parts_grid_right_click(wxGridEvent& event)
{
    event.Skip();
}

// This event comes before the new value is stored and can be vetoed. With no Veto here, the grid
// takes the typed text.
void t_main_zarn_window::on_parts_cell_changing(wxGridEvent& event)
{
    event.Skip();
}

void t_main_zarn_window::on_stock_cell_changing(wxGridEvent& event)
{
    event.Skip();
}

void t_main_zarn_window::on_stock_cell_left_click(wxGridEvent& event)
{
    event.Skip();
}

void t_main_zarn_window::on_stock_cell_right_click(wxGridEvent& event)
{
    event.Skip();
}

// Skip hands the key on to the grid: arrows, Tab and Enter move the cursor, and a typed character
// can open the cell editor.
void t_main_zarn_window::on_parts_grid_key_down(wxKeyEvent& event)
{
    event.Skip();
}

void t_main_zarn_window::on_stock_grid_key_down(wxKeyEvent& event)
{
    event.Skip();
}

void t_main_zarn_window::on_diagram_motion(wxMouseEvent& event)
{
    event.Skip();
}

// Skip keeps the toolkit's default press handling, which can give the clicked window the keyboard
// focus.
void t_main_zarn_window::on_diagram_left_down(wxMouseEvent& event)
{
    event.Skip();
}

void t_main_zarn_window::on_diagram_left_up(wxMouseEvent& event)
{
    event.Skip();
}

void t_main_zarn_window::on_diagram_right_up(wxMouseEvent& event)
{
    event.Skip();
}

// wxWidgets asserts when a window that captured the mouse leaves this event unhandled, so it is
// taken here without Skip.
void t_main_zarn_window::on_diagram_capture_lost(wxMouseCaptureLostEvent&) {}
