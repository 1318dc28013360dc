#include "controller/integer_scale.h"
#include "controller/optimizer.h"
#include "controller/piece_orientation.h"
#include "project/settings/interface_store.h"
#include "project/results/nest_part.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "project/settings/technical_parameters.h"
#include "rectangular/editor/manual_layout_editor.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/layout_edit_bridge.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/app/diagram/popup_menu_choice.h"
#include "zarn2/app/window_icon.h"
#include "drawing/diagram_hit_tests.h"
#include "drawing/layout_display_state.h"
#include "drawing/screen_shape.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/dialogs/piece_properties_window.h"

#include <wx/icon.h>
#include <wx/menu.h>
#include <wx/panel.h>

namespace
{

constexpr int32_t k_no_drag = -1;
constexpr int32_t k_edge_to_edge_engine = 0;
constexpr int k_piece_properties_id = 1002;

} // namespace

void t_main_zarn_window::on_diagram_right_up(wxMouseEvent& event)
{
    if (!idle_with_results())
        return;
    t_sheet_result* sheet = g_layout_view.current_sheet;
    t_nest_sheet* nest_sheet = g_layout_view.current_nest_sheet;

    // During a drag the right button only turns the dragged piece: to a way
    // it may lie on this sheet by the grain rule a run follows, or back.
    if (g_layout_view.dragged_piece != nullptr)
    {
        t_placed_piece& piece = *g_layout_view.dragged_piece;
        const uint8_t other_way = piece.rotated != 0 ? 0 : 1;
        if (piece.manually_rotated != 0 ||
            (sheet != nullptr &&
             piece_may_lie(piece, sheet->sheet.grain, other_way,
                           material_lets_grain_decide(*g_optimizer->parts, sheet->sheet.material))))
        {
            piece.manually_rotated = piece.manually_rotated ? 0 : 1;
            diagram_panel->Refresh(false);
        }
        return;
    }
    if (g_layout_view.selected_piece != k_no_drag)
    {
        if (nest_sheet != nullptr && drag_outline != nullptr &&
            g_layout_view.selected_piece < nest_sheet->num_pieces)
        {
            const double step = nest_sheet->pieces[g_layout_view.selected_piece].rotation_step;
            drag_outline->rotate(press_x, press_y, step);
            drag_outline->angle += step;
            diagram_panel->Refresh(false);
        }
        return;
    }
    if (!hand_editing_allowed())
        return;

    const int32_t x = event.GetX();
    const int32_t y = event.GetY();
    const t_diagram_view view = diagram_hit_view();
    g_layout_view.selected_part = -1;
    g_layout_view.insert_index = -1;
    const bool edge_to_edge =
        g_optimizer->parameters->rectangular.which_optimization_engine == k_edge_to_edge_engine;
    if (sheet != nullptr && edge_to_edge)
    {
        selected_cut = cut_near_pixel(view, *sheet, x, y);
        if (selected_cut >= 0)
        {
            if (!prepare_sheet_units(*sheet))
                return;
            layout_bridge().load_sheet_into_layout_editor(sheet);
            uint8_t removable = 0;
            g_layout_editor->CanRemoveCut(selected_cut, removable);
            if (removable)
            {
                run_diagram_popup(cut_menu);
                return;
            }
            const double s = g_layout_view.engine_scale;
            uint8_t movable = 0;
            g_layout_editor->CanMoveCut(selected_cut, saturate_to_int32(diagram_model_x(view, x) * s),
                                        saturate_to_int32(diagram_model_y(view, y) * s), movable);
            if (movable)
            {
                last_x = x;
                last_y = y;
                run_diagram_popup(movable_cut_menu);
            }
            return;
        }
        g_layout_view.selected_part = piece_at_pixel(view, *sheet, x, y);
    }
    else if (nest_sheet != nullptr)
        g_layout_view.selected_part = nest_part_to_grab(view, *nest_sheet, x, y);

    if (g_layout_view.selected_part >= 0)
    {
        press_x = x;
        press_y = y;
        if (piece_menu != nullptr)
            piece_menu->Enable(k_piece_properties_id, nest_sheet != nullptr);
        run_diagram_popup(piece_menu);
        return;
    }
    // Free space: a waste whatever the engine type, or the inside of a
    // true-shape sheet.
    if (sheet != nullptr)
        g_layout_view.insert_index = waste_at_pixel(view, *sheet, x, y);
    else if (nest_sheet != nullptr &&
             shape_holds_pixel(view, nest_sheet->main_shape, nest_sheet->main_shape.box.max.y, x, y))
        g_layout_view.insert_index = 0;
    if (g_layout_view.insert_index >= 0)
    {
        press_x = x;
        press_y = y;
        run_diagram_popup(area_menu);
    }
}

void t_main_zarn_window::on_delete_piece(wxCommandEvent&)
{
    const int32_t k = g_layout_view.selected_part;
    g_layout_view.selected_part = -1;
    if (t_nest_sheet* nest_sheet = g_layout_view.current_nest_sheet)
    {
        if (k < 0 || k >= nest_sheet->num_pieces)
            return;
        // The caption's percentage follows: the part's share, as the run
        // counted it, leaves the covered area. A part drawn in by hand (no
        // parts row) was never counted.
        if (nest_sheet->pieces[k].index >= 0)
            nest_sheet->area_covered -= nest_sheet->covered_share(nest_sheet->pieces[k]);
        const int32_t last = nest_sheet->num_pieces - 1;
        if (k != last)
        {
            t_nest_part removed(nest_sheet->pieces[k]);
            nest_sheet->pieces[k] = nest_sheet->pieces[last];
            nest_sheet->pieces[last] = removed;
        }
        // The record stays past the count.
        nest_sheet->num_pieces = last;
        // Parts that lay in the removed part's holes lie in fewer now.
        recount_parts_in_holes(*nest_sheet, *g_optimizer->parameters);
        // Sheets cannot be taken off the true-shape totals one by one; a
        // fresh summary counts the edited sheet once.
        g_optimizer->summarize_true_shape_results();
        redraw_edited_sheet();
        return;
    }
    t_sheet_result* sheet = g_layout_view.current_sheet;
    if (sheet == nullptr || k < 0 || k >= sheet->num_pieces || !prepare_sheet_units(*sheet))
        return;
    layout_bridge().remove_piece_from_sheet(sheet, k);
    redraw_edited_sheet();
}

void t_main_zarn_window::on_piece_properties(wxCommandEvent&)
{
    t_nest_sheet* nest_sheet = g_layout_view.current_nest_sheet;
    const int32_t k = g_layout_view.selected_part;
    if (nest_sheet == nullptr || k < 0 || k >= nest_sheet->num_pieces)
        return;
    t_nest_part& part = nest_sheet->pieces[k];
    if (piece_properties_dialog == nullptr)
        piece_properties_dialog = new t_piece_properties_window(this, "Properties", wxPoint(50, 50),
                                                                wxSize(450, 340), window_icon());
    piece_properties_dialog->Centre();
    piece_properties_dialog->set_piece(part);
    if (piece_properties_dialog->ShowModal() != wxID_OK)
        return;
    double x = 0.0, y = 0.0, angle = 0.0;
    piece_properties_dialog->get_values(x, y, angle);
    // The part's box lands at the corner typed, turned as typed.
    part.place_by_hand(x, y, angle);
    // A part placed into a hole is painted above that hole's fill.
    recount_parts_in_holes(*nest_sheet, *g_optimizer->parameters);
    redraw_edited_sheet();
}

void t_main_zarn_window::on_delete_cut(wxCommandEvent&)
{
    t_sheet_result* sheet = g_layout_view.current_sheet;
    if (sheet == nullptr || selected_cut < 0)
        return;
    // The editor still holds the sheet the right click loaded.
    g_layout_editor->RemoveCut(selected_cut);
    layout_bridge().finish_edit(*sheet);
    selected_cut = -1;
    redraw_edited_sheet();
}

void t_main_zarn_window::on_change_cut_direction(wxCommandEvent&)
{
    t_sheet_result* sheet = g_layout_view.current_sheet;
    if (sheet == nullptr || selected_cut < 0)
        return;
    const double s = g_layout_view.engine_scale;
    const t_diagram_view view = diagram_hit_view();
    uint8_t ok = 0;
    // The editor calls back whether or not it changed the layout.
    g_layout_editor->MoveCut(selected_cut, saturate_to_int32(diagram_model_x(view, last_x) * s),
                             saturate_to_int32(diagram_model_y(view, last_y) * s), ok);
    layout_bridge().finish_edit(*sheet);
    selected_cut = -1;
    redraw_edited_sheet();
}

void t_main_zarn_window::on_parts_grid_right_click(wxGridEvent& event)
{
    if (parts_grid == nullptr)
        return;
    // The row under the pointer, also below the last row (-1 there).
    int view_x = 0, view_y = 0, unit_x = 0, unit_y = 0;
    parts_grid->GetViewStart(&view_x, &view_y);
    parts_grid->GetScrollPixelsPerUnit(&unit_x, &unit_y);
    const int y = event.GetPosition().y - parts_grid->GetColLabelSize() + view_y * unit_y;
    context_row = parts_grid->YToRow(y, false);
    if (parts_grid_menu != nullptr)
    {
        const int id = choose_from_popup_menu(parts_grid, *parts_grid_menu);
        if (id != wxID_NONE)
        {
            wxCommandEvent command(wxEVT_MENU, id);
            command.SetEventObject(this);
            ProcessWindowEvent(command);
        }
    }
}
