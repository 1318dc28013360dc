/*
 * Builds the picture of the current sheet, paints it on the panel and keeps its scale and offsets
 * in step with resizing, the wheel and the view options. The build steps fill g_layout_view, and
 * painting then renders that stored drawing with the current zoom and offsets, adding the drag
 * marker last. The effective zoom is fit_scale times the ratio of zoom_step to zoom_base. A new
 * fit therefore has to come before place_diagram and apply_diagram_zoom, which both read
 * fit_scale.
 */
#include "controller/optimizer.h"
#include "geometry/list.h"
#include "geometry/tolerance.h"
#include "project/settings/interface_store.h"
#include "project/results/placed_piece.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/main_zarn_window.h"
#include "drawing/fit_scale.h"
#include "drawing/layout_display_state.h"
#include "drawing/nest_sheet_drawing.h"
#include "drawing/screen_shape.h"
#include "drawing/sheet_drawing.h"
#include "zarn2/render/drawing_painter.h"
#include "zarn2/render/marker_inversion.h"
#include "zarn2/render/sheet_texts.h"

#include <wx/bitmap.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/panel.h>

namespace
{

// Passed to the painter as its orientation argument.
constexpr int32_t k_upright = 0;
constexpr double k_screen_font_factor = 1.0;
// The zoom step goes from 1 to this many times the fitted step.
constexpr int32_t k_zoom_range = 10;
constexpr int32_t k_least_zoom_step = 1;
constexpr int32_t k_no_drag = -1;

bool sheet_shown()
{
    return g_layout_view.current_sheet != nullptr || g_layout_view.current_nest_sheet != nullptr;
}

// The user's zoom relative to the fitted size, 1.0 when step and base are equal. With a base of
// 10, step 15 gives 1.5; without the casts an integer division would give 1.
double zoom_ratio()
{
    return static_cast<double>(g_layout_view.zoom_step) / static_cast<double>(g_layout_view.zoom_base);
}

// Takes the zoom ratio at the time of the call, so the texts have to be made again after zoom_step
// changes. A rectangular sheet comes before a true-shape one, as in rebuild_diagram.
void add_texts(wxDC& dc, int32_t width, int32_t height)
{
    const t_interface_settings& settings = g_interface_store.settings;
    if (g_layout_view.current_sheet != nullptr)
        annotate_sheet_drawing(dc, *g_layout_view.current_sheet, g_layout_view, settings, settings.font,
                               width, height, settings.image_margin_2d, zoom_ratio(), k_screen_font_factor);
    else if (g_layout_view.current_nest_sheet != nullptr)
        add_sheet_caption(dc, *g_layout_view.current_nest_sheet, g_layout_view, settings.font, width, height,
                          settings.image_margin_2d, zoom_ratio(), k_screen_font_factor);
}

// Does not empty g_layout_view itself; both callers clear it first.
void build_nest_drawing(wxDC& dc, int32_t width, int32_t height)
{
    if (g_layout_view.current_nest_sheet == nullptr)
        return;
    build_nest_sheet_drawing(*g_layout_view.current_nest_sheet, g_layout_view, g_interface_store.settings);
    add_texts(dc, width, height);
}

} // namespace

// Replaces shapes and texts but computes no fit, so a caller that wants the new drawing fitted has
// to do that afterwards.
void t_main_zarn_window::rebuild_diagram(wxDC& dc, int32_t width, int32_t height)
{
    g_layout_view.clear();
    if (g_layout_view.current_sheet != nullptr)
    {
        build_sheet_drawing(*g_layout_view.current_sheet, g_layout_view, g_interface_store.settings);
        add_texts(dc, width, height);
    }
    else
    {
        build_nest_drawing(dc, width, height);
    }
}

void t_main_zarn_window::rebuild_diagram_texts(wxDC& dc, int32_t width, int32_t height)
{
    g_layout_view.clear_texts();
    add_texts(dc, width, height);
}

// The new scale reaches the screen once apply_diagram_zoom has carried it into zoom.
void t_main_zarn_window::fit_diagram(int32_t width, int32_t height)
{
    fit_scale(width, height, g_interface_store.settings.image_margin_2d, &g_layout_view.fit_scale,
              g_layout_view);
}

// Puts the drawing's top-left corner at the margin for the fitted scale. With a margin of 10, a
// least x of -50 and a scale of 0.2 the offset is 10 + 10 = 20, and the corner lands at -10 + 20 =
// 10. The pan base is set as well, or the next pan would jump back to the old position.
void t_main_zarn_window::place_diagram()
{
    const double margin = g_interface_store.settings.image_margin_2d;
    view_offset_x = pan_base_x = margin - g_layout_view.extent.min.x * g_layout_view.fit_scale;
    view_offset_y = pan_base_y = margin - g_layout_view.extent.min.y * g_layout_view.fit_scale;
}

void t_main_zarn_window::apply_diagram_zoom()
{
    g_layout_view.zoom = g_layout_view.fit_scale * zoom_ratio();
}

// Paints into a bitmap first and copies it to the device in one step, which avoids flicker and
// gives the marker code pixels to invert.
void t_main_zarn_window::paint_diagram(wxDC& dc, int32_t width, int32_t height)
{
    // A bitmap cannot be made with a zero width or height, so an empty panel is merely cleared.
    if (!sheet_shown() || width <= 0 || height <= 0)
    {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        return;
    }
    wxBitmap buffer(width, height, 24);
    {
        // The inner block ends the memory device's life, and so frees the bitmap, before its
        // pixels are read below.
        wxMemoryDC memory(buffer);
        paint_drawing(g_layout_view, memory, width, height, k_upright, g_layout_view.zoom,
                      k_screen_font_factor, view_offset_x, view_offset_y);
    }
    if (g_layout_view.selected_piece != k_no_drag)
    {
        // The marker inverts what lies under it; the picture is inverted
        // pixel by pixel, since the device draws without exclusive-or.
        wxImage picture = buffer.ConvertToImage();
        if (g_layout_view.current_sheet != nullptr)
        {
            // A turned piece keeps the marker's top-left corner and swaps its sides, so a marker
            // 200 wide and 80 high shows as 80 by 200. drop_rectangular_piece swaps length and
            // width in the same way.
            const bool turned =
                g_layout_view.dragged_piece != nullptr && g_layout_view.dragged_piece->manually_rotated != 0;
            if (turned)
                invert_rectangle(picture, marker_x + drag_x - press_x, marker_y + drag_y - press_y,
                                 marker_height, marker_width);
            else
                draw_rect_marker(picture, false, drag_x - press_x, drag_y - press_y);
        }
        else if (drag_outline != nullptr && drag_outline->kind == k_screen_shape_circle)
        {
            draw_circle_marker(picture, drag_x - press_x, drag_y - press_y);
        }
        else
        {
            draw_polygon_marker(picture, drag_x - press_x, drag_y - press_y);
        }
        buffer = wxBitmap(picture);
    }
    dc.DrawBitmap(buffer, 0, 0);
}

void t_main_zarn_window::draw_circle_marker(wxImage& picture, int32_t dx, int32_t dy)
{
    if (drag_outline == nullptr)
        return;
    // The ellipse is given by its bounding box: centre 100, offset 5 and radius 30 make a left
    // edge of 75 and a size of 60.
    const int32_t r = drag_outline->radius;
    invert_ellipse(picture, drag_outline->centre_x + dx - r, drag_outline->centre_y + dy - r, 2 * r, 2 * r);
}

// The outline's points stay where they were at the press, apart from turns; the drag distance is
// handed over separately.
void t_main_zarn_window::draw_polygon_marker(wxImage& picture, int32_t dx, int32_t dy)
{
    if (drag_outline == nullptr)
        return;
    invert_polygon(picture, drag_outline->points, drag_outline->count, dx, dy);
}

void t_main_zarn_window::draw_rect_marker(wxImage& picture, bool turned, int32_t dx, int32_t dy)
{
    if (turned)
        invert_rectangle(picture, marker_x + last_x - press_x, marker_y + last_y - press_y, marker_height,
                         marker_width);
    else
        invert_rectangle(picture, marker_x + dx, marker_y + dy, marker_width, marker_height);
}

void t_main_zarn_window::on_diagram_paint(wxPaintEvent&)
{
    // A paint handler has to create this device even when there is nothing to draw, or Windows
    // keeps asking for the repaint.
    wxPaintDC dc(diagram_panel);
    const wxSize area = diagram_panel->GetClientSize();
    paint_diagram(dc, area.GetWidth(), area.GetHeight());
}

// Fits the drawing to the new panel size. The zoom step survives, while a pan is lost because
// place_diagram resets the offsets.
void t_main_zarn_window::on_diagram_size(wxSizeEvent& event)
{
    event.Skip();
    if (!sheet_shown())
        return;
    wxClientDC dc(diagram_panel);
    const wxSize area = dc.GetSize();
    fit_diagram(area.GetWidth(), area.GetHeight());
    rebuild_diagram_texts(dc, area.GetWidth(), area.GetHeight());
    place_diagram();
    apply_diagram_zoom();
    // The background need not be erased, since paint_diagram covers the whole panel.
    diagram_panel->Refresh(false);
}

void t_main_zarn_window::on_diagram_wheel(wxMouseEvent& event)
{
    event.Skip();
    // No zoom while pieces are moved by hand, nor while a run writes the
    // result lists, nor without results to look at.
    if (g_interface_store.settings.move_pieces != 0 || !idle_with_results())
        return;
    // Only the direction counts, so each event moves one step however far the wheel turned.
    g_layout_view.zoom_step += sign_of(event.GetWheelRotation());
    // The step is held between 1 and ten times the base. With a base of 10 that is 1 to 100, a
    // ratio of 0.1 to 10, and the zoom never reaches zero, by which drop_nest_part divides.
    if (g_layout_view.zoom_step < k_least_zoom_step)
        g_layout_view.zoom_step = k_least_zoom_step;
    if (g_layout_view.zoom_step > k_zoom_range * g_layout_view.zoom_base)
        g_layout_view.zoom_step = k_zoom_range * g_layout_view.zoom_base;
    // The offsets are left alone, so the zoom is not centred on the pointer.
    apply_diagram_zoom();
    wxClientDC dc(diagram_panel);
    const wxSize area = dc.GetSize();
    rebuild_diagram_texts(dc, area.GetWidth(), area.GetHeight());
    diagram_panel->Refresh(false);
}

namespace
{

// A view option: its setting takes the box's state; the drawing is rebuilt
// at the current zoom and pan.
void store_option(uint8_t& setting, const wxCommandEvent& event)
{
    setting = event.IsChecked() ? 1 : 0;
}

} // namespace

void t_main_zarn_window::on_show_piece_size(wxCommandEvent& event)
{
    store_option(g_interface_store.settings.show_info_2d.show_part_size_2d, event);
    wxClientDC dc(diagram_panel);
    // The settings are read while the drawing is built, so a repaint alone would still show the
    // old choice. The next three handlers rebuild for the same reason.
    rebuild_diagram(dc, dc.GetSize().GetWidth(), dc.GetSize().GetHeight());
    diagram_panel->Refresh(false);
}

void t_main_zarn_window::on_show_waste_size(wxCommandEvent& event)
{
    store_option(g_interface_store.settings.show_info_2d.show_waste_size_2d, event);
    wxClientDC dc(diagram_panel);
    rebuild_diagram(dc, dc.GetSize().GetWidth(), dc.GetSize().GetHeight());
    diagram_panel->Refresh(false);
}

void t_main_zarn_window::on_show_piece_label(wxCommandEvent& event)
{
    store_option(g_interface_store.settings.show_info_2d.show_part_label_2d, event);
    wxClientDC dc(diagram_panel);
    rebuild_diagram(dc, dc.GetSize().GetWidth(), dc.GetSize().GetHeight());
    diagram_panel->Refresh(false);
}

void t_main_zarn_window::on_show_color(wxCommandEvent& event)
{
    store_option(g_interface_store.settings.show_info_2d.show_color_pieces_2d, event);
    wxClientDC dc(diagram_panel);
    rebuild_diagram(dc, dc.GetSize().GetWidth(), dc.GetSize().GetHeight());
    diagram_panel->Refresh(false);
}

void t_main_zarn_window::on_reset_view(wxCommandEvent&)
{
    // Makes the zoom ratio 1, the scale for which place_diagram computes its offsets. The fit
    // itself is still the one from the last fitting.
    g_layout_view.zoom_step = g_layout_view.zoom_base;
    place_diagram();
    apply_diagram_zoom();
    wxClientDC dc(diagram_panel);
    rebuild_diagram_texts(dc, dc.GetSize().GetWidth(), dc.GetSize().GetHeight());
    diagram_panel->Refresh(false);
}

// Rebuilds and refits the true-shape drawing, unlike the options above, but keeps the pan offsets.
void t_main_zarn_window::on_true_shape_option(wxCommandEvent&)
{
    wxClientDC dc(diagram_panel);
    const wxSize area = dc.GetSize();
    g_layout_view.clear();
    build_nest_drawing(dc, area.GetWidth(), area.GetHeight());
    // The fit measures the drawing in g_layout_view, so it has to follow the build.
    fit_diagram(area.GetWidth(), area.GetHeight());
    apply_diagram_zoom();
    diagram_panel->Refresh(false);
}
