#include "controller/optimizer.h"
#include "project/interface_store.h"
#include "project/shape_ref.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/grid_edits.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/drawing/layout_display_state.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/shape_cell_renderer.h"
#include "zarn2/entry/shape_editor_window.h"
#include "zarn2/entry/stock_grid.h"
#include "zarn2/print/grid_rows.h"

#include <wx/colordlg.h>
#include <wx/settings.h>

namespace
{

constexpr long k_shape_editor_style =
    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxMAXIMIZE_BOX;

const t_parts_columns& parts_columns()
{
    return g_interface_store.columns.parts[0];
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
    wxColourData data;
    data.SetColour(parts_grid->GetCellBackgroundColour(row, column));
    wxColourDialog dialog(this, &data);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxColour colour = dialog.GetColourData().GetColour();
    parts_grid->SetCellBackgroundColour(row, column, colour);
    parts_grid->ForceRefresh();

    // The results count parts by their place among the rows with both sizes,
    // not by grid row: an empty row above would recolour another part.
    const int32_t part = sized_row_index(*parts_grid, row, parts_columns().Length, parts_columns().Width);
    if (part >= 0)
        recolour_placed_pieces(*g_optimizer->results_2d, *g_optimizer->results_nest, part,
                               record_colour(colour));
    parts_grid->modified = 1;
}
