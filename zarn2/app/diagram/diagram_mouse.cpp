/*
 * Turns left-button presses, moves and releases on the diagram panel into a pan of the picture or
 * a hand move of one piece, as the move_pieces setting says. The press stores its pixel and the
 * grabbed piece's index, motion shifts the picture or the marker, and the release changes the
 * sheet's data. A rectangular piece is offered to the layout editor, which may refuse the place,
 * while a true-shape part is turned and shifted directly. The handlers share two fields of
 * g_layout_view: a rectangular drag sets both selected_piece and dragged_piece, a true-shape drag
 * selected_piece alone.
 */
#include "controller/integer_scale.h"
#include "controller/optimizer.h"
#include "geometry/point.h"
#include "geometry/xml_text.h"
#include "project/settings/interface_store.h"
#include "project/results/nest_part.h"
#include "project/results/nest_sheet.h"
#include "project/results/piece_sides.h"
#include "project/results/sheet_result.h"
#include "project/settings/technical_parameters.h"
#include "rectangular/editor/manual_layout_editor.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/layout_edit_bridge.h"
#include "zarn2/app/main_zarn_window.h"
#include "drawing/diagram_hit_tests.h"
#include "drawing/layout_display_state.h"
#include "drawing/nest_sheet_drawing.h"
#include "drawing/screen_shape.h"
#include "zarn2/render/sheet_texts.h"

#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <cmath>

namespace
{

// Doubles as the miss value expected from the hit tests, so it has to stay below every valid piece
// index.
constexpr int32_t k_no_drag = -1;
constexpr int32_t k_edge_to_edge_engine = 0;
constexpr uint8_t k_direction_automatic = 0;
constexpr double k_screen_font_factor = 1.0;

wxString model_text(double v)
{
    char text[k_real_text_size];
    format_real_short(text, sizeof text, v);
    return wxString::FromUTF8(text);
}

} // namespace

void t_main_zarn_window::on_diagram_left_down(wxMouseEvent& event)
{
    event.Skip();
    if (!idle_with_results())
        return;
    // Stored before the mode is known, since a pan and a drag both measure their distance from
    // this pixel.
    press_x = event.GetX();
    press_y = event.GetY();
    if (g_interface_store.settings.move_pieces == 0)
    {
        // A pan begins.
        if (!diagram_panel->HasCapture())
            diagram_panel->CaptureMouse();
        return;
    }
    if (!hand_editing_allowed())
        return;
    // Cleared before the hit test, so that a press on free space, or a failed preparation below,
    // leaves no drag behind.
    g_layout_view.selected_piece = k_no_drag;
    const t_diagram_view view = diagram_hit_view();
    t_sheet_result* sheet = g_layout_view.current_sheet;
    t_nest_sheet* nest_sheet = g_layout_view.current_nest_sheet;
    int32_t grabbed = k_no_drag;
    if (nest_sheet != nullptr)
        grabbed = nest_part_to_grab(view, *nest_sheet, press_x, press_y);
    else if (sheet != nullptr &&
             g_optimizer->parameters->rectangular.which_optimization_engine == k_edge_to_edge_engine)
        grabbed = piece_at_pixel(view, *sheet, press_x, press_y);
    if (grabbed == k_no_drag)
        return;

    if (sheet != nullptr)
    {
        // The editor works in whole units, model size times engine_scale, so the scale has to be
        // ready before the sheet is loaded into it.
        if (!prepare_sheet_units(*sheet))
            return;
        g_layout_view.selected_piece = grabbed;
        // Starting at the press makes the first marker offset, drag_x - press_x, zero.
        drag_x = press_x;
        drag_y = press_y;
        layout_bridge().load_sheet_into_layout_editor(sheet);
        // Points into the sheet's own array, which must not be reallocated before the drag ends.
        g_layout_view.dragged_piece = &sheet->pieces[grabbed];
        make_piece_marker();
    }
    else
    {
        g_layout_view.selected_piece = grabbed;
        drag_x = press_x;
        drag_y = press_y;
        const t_shape& shape = nest_sheet->pieces[grabbed].main_shape;
        if (shape.polygon != nullptr)
            make_part_outline_polygon(*shape.polygon);
        else if (shape.circle != nullptr)
            make_part_outline_circle(*shape.circle);
    }
    // With the mouse captured, the release reaches the panel even when the pointer has left it.
    if (!diagram_panel->HasCapture())
        diagram_panel->CaptureMouse();
}

void t_main_zarn_window::on_diagram_motion(wxMouseEvent& event)
{
    event.Skip();
    if (!idle_with_results())
        return;
    const int32_t x = event.GetX();
    const int32_t y = event.GetY();
    if (g_layout_view.selected_piece != k_no_drag)
    {
        drag_x = x;
        drag_y = y;
        diagram_panel->Refresh(false);
    }
    else if (g_interface_store.settings.move_pieces == 0 && diagram_panel->HasCapture() && event.Dragging() &&
             event.LeftIsDown())
    {
        // Each move is measured from the press and added to the base, not to the previous offset.
        // With a base of 20 and a press at 100, moving to 130 gives 50 and moving back to 110
        // gives 30.
        view_offset_x = pan_base_x + (x - press_x);
        view_offset_y = pan_base_y + (y - press_y);
        diagram_panel->Refresh(false);
    }
    if (position_label != nullptr)
    {
        const t_diagram_view view = diagram_hit_view();
        position_label->SetLabel("(" + model_text(diagram_model_x(view, x)) + "; " +
                                 model_text(diagram_model_y(view, y)) + ")");
    }
    // The drop methods take the end of the drag from here, not from the release event.
    last_x = x;
    last_y = y;
}

void t_main_zarn_window::drop_nest_part()
{
    t_nest_sheet* sheet = g_layout_view.current_nest_sheet;
    const int32_t k = g_layout_view.selected_piece;
    if (sheet == nullptr || k < 0 || k >= sheet->num_pieces)
        return;
    t_nest_part& part = sheet->pieces[k];
    const t_diagram_view view = diagram_hit_view();
    const double angle = drag_outline != nullptr ? drag_outline->angle : 0.0;
    if (angle != 0.0)
    {
        // The outline turned on screen about the press in the sense the part
        // turns in the model: both have y growing downward. The part's angle
        // follows, so that its properties and a saved project state the turn.
        part.turn_by_hand(t_point(diagram_model_x(view, press_x), diagram_model_y(view, press_y)), angle);
    }
    // Whole model units, cut toward zero.
    part.translate(std::trunc((last_x - press_x) / view.zoom), std::trunc((last_y - press_y) / view.zoom));
    // The move may have carried the part into or out of another part's hole.
    recount_parts_in_holes(*sheet, *g_optimizer->parameters);

    // The fit and the offsets stay: the part may lie beyond the sheet now.
    wxClientDC dc(diagram_panel);
    const wxSize area = dc.GetSize();
    // Kept across the clear and the rebuild because place_diagram computes the offsets from it.
    const t_bounding_box extent = g_layout_view.extent;
    g_layout_view.clear();
    build_nest_sheet_drawing(*sheet, g_layout_view, g_interface_store.settings);
    g_layout_view.extent = extent;
    const t_interface_settings& settings = g_interface_store.settings;
    add_sheet_caption(
        dc, *sheet, g_layout_view, settings.font, area.GetWidth(), area.GetHeight(), settings.image_margin_2d,
        static_cast<double>(g_layout_view.zoom_step) / static_cast<double>(g_layout_view.zoom_base),
        k_screen_font_factor);
}

// Converts the marker's corner to editor units and asks the editor to move the piece there. With a
// scale of 10, a corner at model x 12.5 and a length of 30, x1 is 125 and x2 is 425.
void t_main_zarn_window::drop_rectangular_piece()
{
    t_sheet_result* sheet = g_layout_view.current_sheet;
    t_placed_piece* piece = g_layout_view.dragged_piece;
    const int32_t k = g_layout_view.selected_piece;
    if (sheet == nullptr || piece == nullptr || k < 0 || k >= sheet->num_pieces)
        return;
    const double s = g_layout_view.engine_scale;
    const t_diagram_view view = diagram_hit_view();
    // Where the marker's top-left corner was let go, in editor units.
    const int32_t x1 = saturate_to_int32(diagram_model_x(view, last_x + marker_x - press_x) * s);
    const int32_t y1 = saturate_to_int32(diagram_model_y(view, last_y + marker_y - press_y) * s);
    double w = piece->length.to_double() * s;
    double h = piece->width.to_double() * s;
    // The stored length and width are those from before the right-button turn, so a turned piece
    // swaps them.
    if (piece->manually_rotated)
        std::swap(w, h);
    // Built on the already converted corner, so that the size does not depend on how the corner
    // was rounded.
    const int32_t x2 = saturate_to_int32(w + x1);
    const int32_t y2 = saturate_to_int32(h + y1);
    // A hand turn flips the stored state: 0 becomes 1, and 1 + 1 gives 0 again.
    const uint8_t rotated = static_cast<uint8_t>((piece->rotated + piece->manually_rotated) % 2);
    uint8_t ok = 0;
    // The editor writes the new place back through the bridge when it agrees.
    g_layout_editor->MovePiece(k, x1, y1, x2, y2, rotated, k_direction_automatic, ok);
    // A refusal also cancels the right-button turn, so that the next drag of this piece does not
    // start turned.
    if (!ok)
    {
        piece->manually_rotated = 0;
        return;
    }
    // A turn takes the piece's bands and grindings round with it.
    if (piece->manually_rotated != 0)
        turn_piece_against_part(*piece);
    piece->manually_rotated = 0;
    layout_bridge().finish_edit(*sheet);
    redraw_edited_sheet();
}

void t_main_zarn_window::on_diagram_left_up(wxMouseEvent& event)
{
    event.Skip();
    if (!idle_with_results())
        return;
    if (g_layout_view.dragged_piece == nullptr && g_layout_view.selected_piece == k_no_drag)
    {
        // The end of a pan.
        if (diagram_panel->HasCapture())
        {
            // The finished pan goes into the base, from which the next one starts.
            pan_base_x += event.GetX() - press_x;
            pan_base_y += event.GetY() - press_y;
            if (g_interface_store.settings.move_pieces == 0)
                diagram_panel->ReleaseMouse();
        }
        return;
    }
    if (diagram_panel->HasCapture())
        diagram_panel->ReleaseMouse();
    diagram_panel->SetCursor(wxCursor(wxCURSOR_CROSS));
    // No dragged_piece but a selected index means a true-shape part.
    if (g_layout_view.dragged_piece == nullptr)
    {
        drop_nest_part();
        diagram_panel->Refresh(false);
        // Reset after the drop, which reads the index to find its part.
        g_layout_view.selected_piece = k_no_drag;
        return;
    }
    drop_rectangular_piece();
    g_layout_view.dragged_piece = nullptr;
    g_layout_view.selected_piece = k_no_drag;
    diagram_panel->Refresh(false);
}

// Abandons a drag without dropping the piece, so no new place is stored. wxWidgets expects a
// window that captures the mouse to handle this event.
void t_main_zarn_window::on_diagram_capture_lost(wxMouseCaptureLostEvent&)
{
    if (g_layout_view.selected_piece == k_no_drag)
        return;
    if (g_layout_view.current_sheet != nullptr)
        g_layout_view.dragged_piece = nullptr;
    diagram_panel->Refresh(false);
    diagram_panel->SetCursor(wxCursor(wxCURSOR_CROSS));
    g_layout_view.selected_piece = k_no_drag;
}
