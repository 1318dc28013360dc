/*
 * Turns mouse input on the panel into panning, zooming, hover highlighting and selection. A press
 * picks what the last motion highlighted and captures the mouse, motion with the button held
 * shifts the offsets, and the release folds that shift into the pan origin for the next drag.
 */
#include "zarn2/entry/shape_editor_window.h"

#include "geometry/point.h"
#include "geometry/tolerance.h"
#include "geometry/xml_text.h"

#include <wx/panel.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>

namespace
{

// Pixels within which an outline counts as under the pointer at the fitted size.
constexpr double k_hover_pixels = 5.0;
constexpr double k_hover_tolerance = 1e-6;
constexpr int32_t k_max_zoom_factor = 10;

wxString short_number(double v)
{
    char text[k_real_text_size];
    format_real_short(text, sizeof text, v);
    return text;
}

} // namespace

wxString t_manual_draw_shapes_window::get_coordinates_text() const
{
    return coordinates_label->GetLabel();
}

void t_manual_draw_shapes_window::on_motion(wxMouseEvent& event)
{
    event.Skip();
    if (shapes.entries.count == 0)
        return;
    const wxPoint pixel = event.GetPosition();
    // Inverse of the view mapping pixel = model * view_scale + offset: with offset 10 and scale 2,
    // pixel 110 is model 50.
    const t_point model((pixel.x - offset_x) / view_scale, (pixel.y - offset_y) / view_scale);
    if (dragging != 0 && event.LeftIsDown())
    {
        // a pan needs the capture of the press
        if (panel->HasCapture())
        {
            // Measured from the press, not the previous event, so cutting to whole pixels never
            // accumulates.
            offset_x = static_cast<int32_t>(std::trunc(pan_origin_x + (pixel.x - press_x)));
            offset_y = static_cast<int32_t>(std::trunc(pan_origin_y + (pixel.y - press_y)));
            panel->Refresh();
        }
    }
    else
    {
        t_shape_list_entry* previous = shapes.highlighted;
        shapes.highlighted = shapes.find_near_point(model, k_hover_pixels / fit, k_hover_tolerance);
        // Skipped only when nothing was or is highlighted, which spares a rebuild on each move
        // over empty ground.
        if (previous != nullptr || shapes.highlighted != nullptr)
        {
            rebuild();
            panel->Refresh();
        }
    }
    coordinates_label->SetLabel("(" + short_number(model.x) + "; " + short_number(model.y) + ")");
}

void t_manual_draw_shapes_window::on_left_down(wxMouseEvent& event)
{
    event.Skip();
    if (shapes.entries.count > 0)
    {
        press_x = event.GetX();
        press_y = event.GetY();
        t_shape_list_entry* current = shapes.highlighted;
        if (current == nullptr)
            shapes.clear_selection();
        else if (!event.ControlDown() && !event.ShiftDown())
        {
            // Read before the selection is cleared: a plain click on a selected outline deselects
            // everything, on another one selects it alone.
            const bool was_selected = shapes.find_selected(current) != nullptr;
            shapes.clear_selection();
            if (!was_selected)
                shapes.toggle_selection(current);
        }
        else
            shapes.toggle_selection(current);
        rebuild();
        panel->Refresh();
        update_buttons();
        if (!panel->HasCapture())
            panel->CaptureMouse();
    }
    dragging = 1;
}

void t_manual_draw_shapes_window::on_left_up(wxMouseEvent& event)
{
    event.Skip();
    if (shapes.entries.count > 0 && panel->HasCapture())
    {
        // Matches the last offset: origin 10, press at 100 and release at 130 give 40.
        pan_origin_x += event.GetX() - press_x;
        pan_origin_y += event.GetY() - press_y;
        panel->ReleaseMouse();
    }
    dragging = 0;
}

void t_manual_draw_shapes_window::on_mouse_wheel(wxMouseEvent& event)
{
    event.Skip();
    zoom_step += sign_of(event.GetWheelRotation());
    // The lower bound keeps view_scale above zero; with a zoom_base of 10 the steps run from 1 to
    // 100.
    zoom_step = std::max(1, std::min(zoom_step, k_max_zoom_factor * sources.zoom_base));
    update_view_scale();
    panel->Refresh();
}

void t_manual_draw_shapes_window::on_capture_lost(wxMouseCaptureLostEvent&)
{
    dragging = 0;
}
