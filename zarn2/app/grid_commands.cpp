#include "controller/optimizer.h"
#include "geometry/list.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"
#include "project/results/nest_sheet.h"
#include "project/job/parts_list.h"
#include "project/job/stock_list.h"
#include "project/settings/technical_parameters.h"
#include "texts/ui_text_table.h"
#include "zarn2/prompts/message_box.h"
#include "zarn2/app/colour_choice.h"
#include "project/job/shape_ref.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/busy_cursor.h"
#include "zarn2/app/grid_edits.h"
#include "zarn2/app/long_step.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/app/paste_box.h"
#include "drawing/layout_display_state.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/shape_cell_renderer.h"
#include "zarn2/entry/shape_editor_window.h"
#include "zarn2/entry/grid_cells.h"
#include "zarn2/entry/stock_grid.h"
#include "zarn2/entry/grid_clipboard.h"
#include "zarn2/print/grid_rows.h"
#include "zarn2/print/print_runner.h"
#include "zarn2/print/printout_grid.h"

#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include <initializer_list>

namespace
{

constexpr long k_shape_editor_style =
    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxMAXIMIZE_BOX;

const t_parts_columns& parts_columns()
{
    return g_interface_store.columns.parts[0];
}

// A paste of a long list from a spreadsheet takes a second at 100,000 rows.
// The boxes after it stay outside the wait.
template <typename G> t_grid_paste paste_with_busy_cursor(G& grid)
{
    const t_busy_cursor busy;
    long_step_begins(t_long_step::grid_paste);
    return grid.paste_cells();
}

// Whether the clipboard still holds what the window's last copy put there:
// its quoted cells hold the line ends of the cells they were copied from.
bool clipboard_holds_window_copy(const wxString& copied)
{
    wxString text;
    return !copied.empty() && read_clipboard_text(&text) && pastes_as_copied(text, copied);
}

// What a paste kept out of the grid, in one box as typing names it, and the
// quoted cells of a text from elsewhere that took line ends: a label that
// began with a quote and a later inch mark join the rows between into one
// cell, as spreadsheets read them, and the rows would go without a word.
void tell_what_the_paste_left_out(const wxGrid& grid, const char* list_name, const t_grid_paste& paste,
                                  const wxString& copied)
{
    const bool name_spanning = !paste.spanning.empty() && !clipboard_holds_window_copy(copied);
    const wxString message = paste_box_text(grid, list_name, paste, name_spanning);
    if (!message.empty())
        show_message_box(message, "Message", wxOK | wxCENTRE, nullptr);
}

} // namespace

void t_main_zarn_window::reset_results_after_edit(uint8_t& grid_modified)
{
    clear_results();
    grid_modified = 1;
    g_layout_view.result_state = 0;
    update_accept_button();
    update_result_controls();
}

void t_main_zarn_window::toggle_parts_use_it(int row)
{
    const bool on = toggle_switch_cell(*parts_grid, row, parts_columns().use_it);
    set_row_text_colour(parts_grid, row,
                        wxSystemSettings::GetColour(on ? wxSYS_COLOUR_BTNTEXT : wxSYS_COLOUR_GRAYTEXT));
    reset_results_after_edit(parts_grid->modified);
}

void t_main_zarn_window::toggle_parts_mirroring(int row)
{
    toggle_switch_cell(*parts_grid, row, parts_columns().Mirror);
    reset_results_after_edit(parts_grid->modified);
}

bool t_main_zarn_window::edit_shape_cell(wxGrid* grid, int row, int shape_column, int length_column,
                                         int width_column, int quantity_column)
{
    if (g_manual_draw_shapes_window == nullptr)
        g_manual_draw_shapes_window = new t_manual_draw_shapes_window(
            this, "Manual Draw", wxPoint(50, 50), wxSize(450, 340), k_shape_editor_style,
            {g_optimizer->parameters, g_interface_layout, &g_interface_store.settings,
             g_layout_view.zoom_base});
    t_shape_ref current;
    if (copy_cell_shape(*grid, row, shape_column, current))
        g_manual_draw_shapes_window->shapes.assign_shape_with_holes(current);
    else
        g_manual_draw_shapes_window->shapes.clear();
    g_manual_draw_shapes_window->Centre(wxBOTH);
    if (g_manual_draw_shapes_window->ShowModal() != wxID_OK)
        return false;
    take_edited_shapes(*grid, row, {shape_column, length_column, width_column, quantity_column},
                       g_manual_draw_shapes_window->shapes);
    return true;
}

void t_main_zarn_window::edit_parts_shape_cell(int row)
{
    const t_parts_columns& c = parts_columns();
    if (edit_shape_cell(parts_grid, row, c.Shape, c.Length, c.Width, c.Quantity))
        reset_results_after_edit(parts_grid->modified);
}

void t_main_zarn_window::choose_part_color(int row)
{
    const int column = parts_columns().Color;
    wxColour colour;
    if (!choose_colour(this, parts_grid->GetCellBackgroundColour(row, column), &colour))
        return;
    // The look-up of the old colour left the cell's attribute in the grid's
    // cache, where a new colour would be set on a copy.
    parts_grid->RefreshAttr(row, column);
    parts_grid->SetCellBackgroundColour(row, column, colour);
    parts_grid->ForceRefresh();

    // The results count parts by their place among the rows with both sizes,
    // not by grid row: an empty row above would recolour another part.
    const int32_t part = sized_row_index(*parts_grid, row, parts_columns().Length, parts_columns().Width);
    if (part >= 0)
    {
        recolour_placed_pieces(*g_optimizer->results_2d, *g_optimizer->results_nest, part,
                               record_colour(colour));
        // The list the results index takes it too: Accept finds a piece's
        // part by its colour among the rest, and would find none.
        if (part < g_optimizer->parts->count)
            g_optimizer->parts->items[part].color = record_colour(colour);
    }
    redraw_shown_sheet();
    parts_grid->modified = 1;
}

namespace
{

const t_stock_columns& stock_columns()
{
    return g_interface_store.columns.stock[0];
}

// Shows or hides the columns of a column check box; a column shown again
// takes the width it had when it was hidden.
void show_columns(wxGrid* grid, std::initializer_list<int> columns, bool shown)
{
    if (grid == nullptr)
        return;
    for (int column : columns)
    {
        if (column < 0 || column >= grid->GetNumberCols())
            continue;
        if (shown)
            grid->ShowCol(column);
        else
            grid->HideCol(column);
    }
}

uint8_t check_value(const wxCommandEvent& event)
{
    return event.IsChecked() ? 1 : 0;
}

// The texts of a row's two sizes, both there: a row the lists would take.
bool row_has_both_sizes(wxGrid& grid, int row, int length_column, int width_column)
{
    return !stripped_cell_text(grid, row, length_column).empty() &&
           !stripped_cell_text(grid, row, width_column).empty();
}

// A typed text the cell check refuses: the cell keeps its text.
void refuse_typed_text(wxGridEvent& event, const wxString& typed)
{
    show_message_box(refused_text_line(typed), "Message", wxOK | wxCENTRE, nullptr);
    event.Veto();
}

// A size typed over another size no longer fits the drawn shape: the row
// loses it. A size typed into an empty cell keeps it.
void take_typed_text(wxGrid& grid, const wxGridEvent& event, int length_column, int width_column,
                     int shape_column)
{
    const int column = event.GetCol();
    if ((column == length_column || column == width_column) &&
        !stripped_cell_text(grid, event.GetRow(), column).empty() && shape_column >= 0)
        put_shape_renderer(grid, event.GetRow(), shape_column, nullptr);
}

// A typed text that lost characters no data file may hold (a paste into the
// cell's editor): the cell takes what is left in place of what the editor
// holds, and a box says so.
void take_cleaned_text(wxGrid& grid, wxGridEvent& event, const wxString& cleaned)
{
    event.Veto();
    grid.SetCellValue(event.GetRow(), event.GetCol(), cleaned);
    show_message_box(cleaned_text_line(), "Message", wxOK | wxCENTRE, nullptr);
}

// The check of a text typed into a cell of grid: true when the cell takes
// it, cleaned of what no data file may hold, and the rows changed.
template <typename G>
bool take_typed_cell(G& grid, wxGridEvent& event, int length_column, int width_column, int shape_column)
{
    bool cleaned = false;
    const wxString text = text_files_may_hold(event.GetString(), &cleaned);
    wxString typed = text;
    typed.Trim(true);
    if (!grid.accepts_cell_text(event.GetCol(), typed))
    {
        refuse_typed_text(event, typed);
        return false;
    }
    take_typed_text(grid, event, length_column, width_column, shape_column);
    if (cleaned)
        take_cleaned_text(grid, event, text);
    return true;
}

// Deletes the row of the last right click when it is in the grid and has
// both sizes. A right click below the rows names row -1, which is no row.
bool delete_sized_row(wxGrid& grid, int row, int length_column, int width_column)
{
    if (row < 0 || row >= grid.GetNumberRows() || !row_has_both_sizes(grid, row, length_column, width_column))
        return false;
    grid.DeleteRows(row, 1, true);
    return true;
}

// A new last row, switched on; returns it.
int append_used_row(wxGrid& grid, int use_it_column)
{
    grid.AppendRows(1);
    const int row = grid.GetNumberRows() - 1;
    set_cell_text(grid, row, use_it_column, "1");
    return row;
}

bool is_control_key(const wxKeyEvent& event, int letter)
{
    return event.GetModifiers() == wxMOD_CONTROL && event.GetKeyCode() == letter;
}

} // namespace

void t_main_zarn_window::on_parts_shape_column_toggled(wxCommandEvent& event)
{
    g_interface_layout->show_parts_shape_column = check_value(event);
    show_columns(parts_grid, {parts_columns().Shape}, event.IsChecked());
}

void t_main_zarn_window::on_parts_size_columns_toggled(wxCommandEvent& event)
{
    g_interface_layout->show_parts_size_columns = check_value(event);
    show_columns(parts_grid, {parts_columns().Length, parts_columns().Width}, event.IsChecked());
}

void t_main_zarn_window::on_parts_mirror_column_toggled(wxCommandEvent& event)
{
    g_interface_layout->show_parts_mirror_column = check_value(event);
    show_columns(parts_grid, {parts_columns().Mirror}, event.IsChecked());
}

void t_main_zarn_window::on_parts_customer_column_toggled(wxCommandEvent& event)
{
    g_interface_layout->show_parts_customer_column = check_value(event);
    show_columns(parts_grid, {parts_columns().Customer}, event.IsChecked());
}

void t_main_zarn_window::on_parts_color_column_toggled(wxCommandEvent& event)
{
    g_interface_layout->show_parts_color_column = check_value(event);
    show_columns(parts_grid, {parts_columns().Color}, event.IsChecked());
}

void t_main_zarn_window::on_parts_use_it_column_toggled(wxCommandEvent& event)
{
    g_interface_layout->show_parts_use_it_column = check_value(event);
    show_columns(parts_grid, {parts_columns().use_it}, event.IsChecked());
}

void t_main_zarn_window::on_stock_shape_column_toggled(wxCommandEvent& event)
{
    g_interface_layout->show_stock_shape_column = check_value(event);
    show_columns(stock_grid, {stock_columns().Shape}, event.IsChecked());
}

void t_main_zarn_window::on_stock_size_columns_toggled(wxCommandEvent& event)
{
    g_interface_layout->show_stock_size_columns = check_value(event);
    show_columns(stock_grid, {stock_columns().Length, stock_columns().Width}, event.IsChecked());
}

void t_main_zarn_window::on_stock_priority_column_toggled(wxCommandEvent& event)
{
    g_interface_layout->show_stock_priority_column = check_value(event);
    show_columns(stock_grid, {stock_columns().Priority}, event.IsChecked());
}

void t_main_zarn_window::on_stock_use_it_column_toggled(wxCommandEvent& event)
{
    g_interface_layout->show_stock_use_it_column = check_value(event);
    show_columns(stock_grid, {stock_columns().use_it}, event.IsChecked());
}

void t_main_zarn_window::on_move_pieces_toggled(wxCommandEvent& event)
{
    g_interface_store.settings.move_pieces = check_value(event);
}

void t_main_zarn_window::on_parts_cell_left_click(wxGridEvent& event)
{
    // The grid goes on with the click too, so the cell also becomes current.
    event.Skip();
    const wxGridCellCoords cell = cell_under_pointer(*parts_grid, event.GetPosition());
    const int row = cell.GetRow();
    const int column = cell.GetCol();
    if (row < 0 || column < 0)
        return;
    const t_parts_columns& c = parts_columns();
    if (column == c.Color)
        choose_part_color(row);
    else if (column == c.Shape)
        edit_parts_shape_cell(row);
    else if (column == c.use_it)
        toggle_parts_use_it(row);
    else if (column == c.Mirror)
        toggle_parts_mirroring(row);
}

void t_main_zarn_window::on_stock_cell_left_click(wxGridEvent& event)
{
    event.Skip();
    const wxGridCellCoords cell = cell_under_pointer(*stock_grid, event.GetPosition());
    const int row = cell.GetRow();
    const int column = cell.GetCol();
    if (row < 0 || column < 0)
        return;
    const t_stock_columns& c = stock_columns();
    if (column == c.Shape)
    {
        if (edit_shape_cell(stock_grid, row, c.Shape, c.Length, c.Width, c.Quantity))
            reset_results_after_edit(stock_grid->modified);
    }
    else if (column == c.use_it)
    {
        const bool on = toggle_switch_cell(*stock_grid, row, c.use_it);
        set_row_text_colour(stock_grid, row,
                            wxSystemSettings::GetColour(on ? wxSYS_COLOUR_BTNTEXT : wxSYS_COLOUR_GRAYTEXT));
        reset_results_after_edit(stock_grid->modified);
    }
}

void t_main_zarn_window::on_stock_cell_right_click(wxGridEvent& event)
{
    context_row = cell_under_pointer(*stock_grid, event.GetPosition()).GetRow();
    if (stock_grid_menu != nullptr)
        stock_grid->PopupMenu(stock_grid_menu, event.GetPosition());
}

void t_main_zarn_window::on_parts_cell_changing(wxGridEvent& event)
{
    const t_parts_columns& c = parts_columns();
    if (take_typed_cell(*parts_grid, event, c.Length, c.Width, c.Shape))
        reset_results_after_edit(parts_grid->modified);
}

void t_main_zarn_window::on_stock_cell_changing(wxGridEvent& event)
{
    const t_stock_columns& c = stock_columns();
    if (take_typed_cell(*stock_grid, event, c.Length, c.Width, c.Shape))
        reset_results_after_edit(stock_grid->modified);
}

void t_main_zarn_window::on_delete_parts_row(wxCommandEvent&)
{
    if (delete_sized_row(*parts_grid, context_row, parts_columns().Length, parts_columns().Width))
        reset_results_after_edit(parts_grid->modified);
}

void t_main_zarn_window::on_delete_stock_row(wxCommandEvent&)
{
    if (delete_sized_row(*stock_grid, context_row, stock_columns().Length, stock_columns().Width))
        reset_results_after_edit(stock_grid->modified);
}

void t_main_zarn_window::on_copy_parts_cells(wxCommandEvent&)
{
    // The clipboard holds one copy: rows the stock grid copied before are
    // no longer on it, unless nothing was copied and it holds them still.
    const t_grid_copy copy = parts_grid->copy_cells();
    if (!copy.on_clipboard)
        return;
    stock_grid->forget_copied_rows();
    copied_text = copy.text;
}

void t_main_zarn_window::on_paste_parts_cells(wxCommandEvent&)
{
    // Pasted rows are checked at once. A paste that changed the rows is an
    // edit as typing is: a result of the rows before could otherwise be
    // accepted onto them, and the close would not ask about them. A row
    // pasted over another is a new row, or the row copied, which changes it
    // even where the pasted texts are those it showed.
    const t_grid_paste paste = paste_with_busy_cursor(*parts_grid);
    tell_what_the_paste_left_out(*parts_grid, g_txt_pieces, paste, copied_text);
    parts_grid->validate_rows();
    if (paste_changed_grid(*parts_grid, paste))
        reset_results_after_edit(parts_grid->modified);
}

void t_main_zarn_window::on_copy_stock_cells(wxCommandEvent&)
{
    const t_grid_copy copy = stock_grid->copy_cells();
    if (!copy.on_clipboard)
        return;
    parts_grid->forget_copied_rows();
    copied_text = copy.text;
}

void t_main_zarn_window::on_paste_stock_cells(wxCommandEvent&)
{
    const t_grid_paste paste = paste_with_busy_cursor(*stock_grid);
    tell_what_the_paste_left_out(*stock_grid, g_txt_stock, paste, copied_text);
    stock_grid->validate_rows();
    if (paste_changed_grid(*stock_grid, paste))
        reset_results_after_edit(stock_grid->modified);
}

void t_main_zarn_window::on_parts_grid_key_down(wxKeyEvent& event)
{
    wxCommandEvent command;
    // The grid's own Ctrl+C would put the selection on the clipboard again
    // after the window's copy, as bare texts: a cell holding a tab or a line
    // end would split there, and the rows copied whole would no longer be
    // the clipboard's. The window's keys end here.
    if (is_control_key(event, 'V'))
    {
        on_paste_parts_cells(command);
        return;
    }
    if (is_control_key(event, 'C'))
    {
        on_copy_parts_cells(command);
        return;
    }
    // The grid handles every other key as well, so Down still moves the
    // cursor, into the new row when one was added.
    event.Skip();
    if (event.GetKeyCode() == WXK_DOWN && parts_grid->GetGridCursorRow() == parts_grid->GetNumberRows() - 1)
    {
        const int row = append_used_row(*parts_grid, parts_columns().use_it);
        if (parts_columns().Color >= 0)
            parts_grid->SetCellBackgroundColour(row, parts_columns().Color, *wxWHITE);
        parts_grid->fit_rows();
    }
}

void t_main_zarn_window::on_stock_grid_key_down(wxKeyEvent& event)
{
    wxCommandEvent command;
    if (is_control_key(event, 'V'))
    {
        on_paste_stock_cells(command);
        return;
    }
    if (is_control_key(event, 'C'))
    {
        on_copy_stock_cells(command);
        return;
    }
    event.Skip();
    if (event.GetKeyCode() == WXK_DOWN && stock_grid->GetGridCursorRow() == stock_grid->GetNumberRows() - 1)
    {
        append_used_row(*stock_grid, stock_columns().use_it);
        stock_grid->fit_rows();
    }
}

void t_main_zarn_window::on_grid_label_left_click(wxGridEvent& event)
{
    // The grid goes on to select the rows or columns of the label.
    event.Skip();
    // The labels take no keyboard: rows selected by their labels left the
    // keys with the window that had them (a button pressed before), and
    // Ctrl+C and Ctrl+V reached no grid. The grid takes the keyboard, as a
    // click on a cell gives it.
    wxGrid* grid = wxDynamicCast(event.GetEventObject(), wxGrid);
    if (grid != nullptr && grid->GetGridWindow() != nullptr)
        grid->GetGridWindow()->SetFocus();
}

void t_main_zarn_window::on_print_parts(wxCommandEvent&)
{
    t_printout_grid printout(parts_grid, wxString::FromUTF8(g_txt_pieces));
    print_with_report(this, printout);
}

void t_main_zarn_window::on_print_stock(wxCommandEvent&)
{
    t_printout_grid printout(stock_grid, wxString::FromUTF8(g_txt_stock));
    print_with_report(this, printout);
}

void t_main_zarn_window::redraw_shown_sheet()
{
    g_layout_view.clear();
    if (diagram_panel == nullptr)
        return;
    if (g_layout_view.current_sheet != nullptr || g_layout_view.current_nest_sheet != nullptr)
    {
        wxClientDC dc(diagram_panel);
        const wxSize area = diagram_panel->GetClientSize();
        rebuild_diagram(dc, area.GetWidth(), area.GetHeight());
    }
    diagram_panel->Refresh(false);
}

void t_main_zarn_window::prepare_single_part_nesting()
{
    if (!parts_grid->validate_rows() || !stock_grid->validate_rows())
        return;
    clear_results();
    update_result_controls();
    g_optimizer->parts->clear();
    parts_grid->transfer_to_project(*g_optimizer->parts);
    g_optimizer->stock->clear();
    stock_grid->transfer_to_project(*g_optimizer->stock);

    const int row = parts_grid->GetGridCursorRow();
    if (row >= g_optimizer->parts->count)
    {
        show_message_box("No part selected", "Info", wxOK | wxICON_INFORMATION, nullptr);
        return;
    }
    g_optimizer->prepare_single_part_nesting(row);

    const t_list* sheets = g_optimizer->results_nest;
    if (results_panel != nullptr && results_sizer != nullptr)
    {
        const wxString quantity_caption = wxString::FromUTF8(g_txt_quantity) + ":";
        wxToggleButton* first = nullptr;
        int32_t index = 0;
        for (const t_list_node* node = sheets->head; node != nullptr; node = node->next, ++index)
        {
            const t_nest_sheet* sheet = static_cast<const t_nest_sheet*>(node->item);
            wxToggleButton* entry =
                new wxToggleButton(results_panel, index, wxString::Format("# %i", index + 1),
                                   wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
            entry->Bind(wxEVT_TOGGLEBUTTON, &t_main_zarn_window::on_result_button, this);
            entry->SetToolTip(quantity_caption + wxString::Format("%i", sheet->quantity));
            results_sizer->Add(entry, 0, wxALL, 0);
            if (first == nullptr)
                first = entry;
        }
        results_panel->FitInside();
        if (first != nullptr)
        {
            g_layout_view.current_nest_sheet = static_cast<t_nest_sheet*>(sheets->head->item);
            g_layout_view.current_sheet = nullptr;
            current_result_button = first;
            current_result_button->SetValue(true);
            show_result(0);
        }
    }
    g_layout_view.result_state = 1;
    update_accept_button();
}
