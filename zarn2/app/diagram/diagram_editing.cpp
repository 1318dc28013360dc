/*
 * Supports editing a cutting layout by hand in the main window's diagram. It decides whether edits
 * are allowed, keeps the bridge to the layout editor up to date, runs the popup menu and redraws
 * the sheet after a change. Hit tests, the piece marker and the drag outline take offsets and zoom
 * from diagram_hit_view, so they agree with one another on where a shape lies. The current sheet,
 * selection and zoom are shared through g_layout_view.
 */
#include "controller/integer_scale.h"
#include "controller/optimizer.h"
#include "geometry/circle.h"
#include "geometry/list.h"
#include "geometry/polygon.h"
#include "project/settings/interface_store.h"
#include "project/results/nest_part.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/prompts/message_box.h"
#include "zarn2/app/layout_edit_bridge.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/app/diagram/popup_menu_choice.h"
#include "drawing/diagram_hit_tests.h"
#include "drawing/layout_display_state.h"
#include "drawing/screen_shape.h"

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>

#include <memory>

bool t_main_zarn_window::idle_with_results() const
{
    return g_optimizer != nullptr && !g_optimizer->is_running() && has_results();
}

bool t_main_zarn_window::hand_editing_allowed() const
{
    if (!idle_with_results() || g_interface_store.settings.move_pieces == 0 ||
        g_layout_view.results_from_file)
        return false;
    // An accepted sheet's parts are booked as cut: an edit would leave a
    // booked part on no layout, or a layout part booked nowhere.
    if (g_layout_view.current_sheet != nullptr && g_layout_view.current_sheet->accepted != 0)
        return false;
    // Either kind of sheet can block editing when accepted, while a null one blocks nothing. True
    // therefore does not promise that a sheet is current.
    return g_layout_view.current_nest_sheet == nullptr || g_layout_view.current_nest_sheet->accepted == 0;
}

t_diagram_view t_main_zarn_window::diagram_hit_view() const
{
    return t_diagram_view{view_offset_x, view_offset_y, g_layout_view.zoom};
}

// Made at the first call and kept. The optimizer, the editor and the mirror setting are assigned
// again at each call, since they can change between edits; fetch the bridge anew instead of
// holding the reference.
t_layout_edit_bridge& t_main_zarn_window::layout_bridge()
{
    if (edit_bridge == nullptr)
        edit_bridge = new t_layout_edit_bridge(g_optimizer, &g_layout_view, g_layout_editor);
    edit_bridge->optimizer = g_optimizer;
    edit_bridge->editor = g_layout_editor;
    edit_bridge->mirror = g_interface_store.settings.mirror;
    return *edit_bridge;
}

bool t_main_zarn_window::prepare_sheet_units(const t_sheet_result& sheet)
{
    // On false the user has already been told, so the caller needs no message of its own.
    if (layout_bridge().compute_sheet_units(sheet))
        return true;
    show_message_box("Out of range!", "Error", wxOK | wxCENTRE, nullptr);
    return false;
}

void t_main_zarn_window::redraw_edited_sheet()
{
    wxClientDC dc(diagram_panel);
    const wxSize area = dc.GetSize();
    rebuild_diagram(dc, area.GetWidth(), area.GetHeight());
    // Only queues a repaint, so the diagram must be rebuilt before it; false leaves the background
    // unerased.
    diagram_panel->Refresh(false);
}

void t_main_zarn_window::run_diagram_popup(wxMenu* menu)
{
    if (menu != nullptr)
    {
        const int id = choose_from_popup_menu(diagram_panel, *menu);
        wxMenuItem* item = id != wxID_NONE ? menu->FindItem(id) : nullptr;
        if (item != nullptr && item->IsEnabled())
        {
            wxCommandEvent command(wxEVT_MENU, id);
            command.SetEventObject(this);
            // Handled before the call returns, so the command still finds insert_index as it was
            // set; a queued event would run after the reset below.
            ProcessWindowEvent(command);
        }
    }
    // A dismissed menu leaves no insertion pending for a later edit.
    g_layout_view.insert_index = -1;
}

bool t_main_zarn_window::hit_test_nest_part(int32_t x, int32_t y, const t_nest_part& part)
{
    if (g_layout_view.current_nest_sheet == nullptr)
        return false;
    return shape_holds_pixel(diagram_hit_view(), part.main_shape,
                             g_layout_view.current_nest_sheet->main_shape.box.max.y, x, y);
}

void t_main_zarn_window::make_piece_marker()
{
    const t_sheet_result* sheet = g_layout_view.current_sheet;
    const int32_t k = g_layout_view.selected_piece;
    // With no valid selection the marker keeps its former values.
    if (sheet == nullptr || k < 0 || k >= sheet->num_pieces)
        return;
    const t_placed_piece& piece = sheet->pieces[k];
    const t_diagram_view view = diagram_hit_view();
    // The size scales with zoom alone, while the position also takes the view's offsets. At zoom
    // 0.5 a piece 500 long and 300 wide gives a marker 250 by 150.
    marker_width = saturate_to_int32(piece.length.to_double() * view.zoom);
    marker_height = saturate_to_int32(piece.width.to_double() * view.zoom);
    marker_x = diagram_pixel_x(view, piece.top.x.to_double());
    marker_y = diagram_pixel_y(view, piece.top.y.to_double());
}

void t_main_zarn_window::make_part_outline_polygon(const t_polygon& outline)
{
    const double height = g_layout_view.current_nest_sheet != nullptr
                              ? g_layout_view.current_nest_sheet->main_shape.box.max.y
                              : 0.0;
    // The window owns the outline, and polygon and circle share this one pointer, so each call
    // replaces the last shape of either kind.
    delete drag_outline;
    drag_outline = make_polygon_outline(diagram_hit_view(), outline, height);
}

void t_main_zarn_window::make_part_outline_circle(const t_circle& circle)
{
    delete drag_outline;
    drag_outline = make_circle_outline(diagram_hit_view(), circle, 0.0);
}
