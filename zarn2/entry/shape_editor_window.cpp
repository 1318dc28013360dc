/*
 * Builds the shape editor dialog, routes its buttons and keeps the view in step with the outlines.
 * Data runs one way: the shape list is turned into a drawing, the drawing and the panel size give
 * the fit, the fit and the zoom step give the view scale, and painting uses that scale with the
 * offsets. A change at one stage has to be followed by the later ones, in that order, and then by
 * a refresh. Showing the dialog runs the whole chain, and OK closes it only when no outline lies
 * outside the outer one.
 */
#include "zarn2/entry/shape_editor_window.h"

#include "geometry/xml_text.h"
#include "texts/ui_text_table.h"
#include "drawing/fit_scale.h"
#include "drawing/shape_drawing.h"
#include "dxf/outlines_outside_outer.h"
#include "dxf/shape_importer.h"
#include "zarn2/entry/shape_pictures.h"
#include "zarn2/prompts/message_box.h"
#include "zarn2/render/drawing_painter.h"
#include "zarn2/render/dialog_fit.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cmath>

namespace
{

constexpr int k_margin = 10;
constexpr int k_shape_row_gap = 10;
constexpr int k_panel_width = 800;
constexpr int k_panel_height = 450;

wxString label_of(const char* buffer)
{
    return wxString::FromUTF8(buffer) + "\n";
}

} // namespace

t_manual_draw_shapes_window* g_manual_draw_shapes_window = nullptr;

// Zoom and pan start at their base values, with the pan origin equal to the offsets. The labels
// given here are fixed keys that button() looks up; the user's language is applied when the dialog
// is shown.
t_manual_draw_shapes_window::t_manual_draw_shapes_window(wxWindow* parent, const wxString& title,
                                                         const wxPoint& position, const wxSize& size,
                                                         long style, const t_shape_editor_sources& given)
    : wxDialog(parent, wxID_ANY, title, position, size, style, "dialog"), sources(given), press_x(0),
      press_y(0), importer(new t_shape_importer()), dragging(0), view_scale(1.0), pan_origin_x(k_margin),
      pan_origin_y(k_margin), zoom_step(given.zoom_base), offset_x(k_margin), offset_y(k_margin), fit(1.0),
      import_target(nullptr)
{
    load_button = make_button(this, "Load", t_shape_picture::open);
    clear_button = make_button(this, "Clear", t_shape_picture::clear);
    edit_button = make_button(this, "Edit", t_shape_picture::edit);
    delete_button = make_button(this, "Delete", t_shape_picture::remove);
    original_button = make_button(this, "Original", t_shape_picture::original);
    original_button->SetBitmapPosition(wxLEFT);
    print_button = make_button(this, "Print", t_shape_picture::print);
    preview_button = make_button(this, "Preview", t_shape_picture::print);
    save_button = make_button(this, "Save", t_shape_picture::save);
    polygon_button = make_button(this, "Polygon", t_shape_picture::polygon);
    circle_button = make_button(this, "Circle", t_shape_picture::circle);
    rectangle_button = make_button(this, "Rectangle", t_shape_picture::rectangle);
    regular_polygon_button = make_button(this, "Regular polygon", t_shape_picture::polygon);
    l_button = make_button(this, "L", t_shape_picture::l_shape);
    j_button = make_button(this, "J", t_shape_picture::j_shape);

    panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(k_panel_width, k_panel_height),
                        wxTAB_TRAVERSAL, "panel");
    panel->SetDoubleBuffered(true);
    // wxAutoBufferedPaintDC in on_paint requires this style. It also stops the system from erasing
    // the background before each paint, so on_paint has to cover the whole panel itself.
    panel->SetBackgroundStyle(wxBG_STYLE_PAINT);
    panel->SetCursor(wxCursor(wxCURSOR_CROSS));
    wxPanel* status = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel");
    coordinates_label =
        new wxStaticText(status, wxID_ANY, "         ", wxDefaultPosition, wxDefaultSize, 0, "staticText");
    wxBoxSizer* status_sizer = new wxBoxSizer(wxHORIZONTAL);
    status_sizer->Add(coordinates_label, 0, wxEXPAND, 0);
    status->SetSizer(status_sizer);

    wxBoxSizer* commands = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* b : {load_button, clear_button, edit_button, delete_button, original_button, save_button,
                        print_button, preview_button})
        commands->Add(b, 0, wxEXPAND, 0);
    wxBoxSizer* outlines = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* b :
         {circle_button, rectangle_button, polygon_button, regular_polygon_button, l_button, j_button})
        outlines->Add(b, 0, wxEXPAND, 0);
    wxBoxSizer* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(commands, 0, wxEXPAND, 0);
    outer->Add(outlines, 0, wxEXPAND | wxTOP, k_shape_row_gap);
    // The only row with a proportion, so it takes all the extra height when the dialog grows, and
    // on_size then fits the drawing again.
    outer->Add(panel, 1, wxEXPAND, 0);
    outer->Add(status, 0, wxEXPAND, 0);
    outer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND, 0);

    // Mouse and paint events are bound on the panel, so their positions are relative to its corner
    // and need no conversion from dialog coordinates.
    panel->Bind(wxEVT_PAINT, &t_manual_draw_shapes_window::on_paint, this);
    panel->Bind(wxEVT_LEFT_DOWN, &t_manual_draw_shapes_window::on_left_down, this);
    panel->Bind(wxEVT_LEFT_UP, &t_manual_draw_shapes_window::on_left_up, this);
    panel->Bind(wxEVT_MOTION, &t_manual_draw_shapes_window::on_motion, this);
    panel->Bind(wxEVT_MOUSEWHEEL, &t_manual_draw_shapes_window::on_mouse_wheel, this);
    panel->Bind(wxEVT_SIZE, &t_manual_draw_shapes_window::on_size, this);
    panel->Bind(wxEVT_MOUSE_CAPTURE_LOST, &t_manual_draw_shapes_window::on_capture_lost, this);
    // Replaces the default closing on OK with the check in on_ok. Cancel has no handler here and
    // keeps the behaviour of wxDialog.
    Bind(wxEVT_BUTTON, &t_manual_draw_shapes_window::on_ok, this, wxID_OK);
    Bind(wxEVT_SHOW, &t_manual_draw_shapes_window::on_show_refresh, this);
    Bind(wxEVT_ACTIVATE, &t_manual_draw_shapes_window::on_activate, this);
    // bound last so that it runs first: the drawing is fitted before the
    // panel is refreshed
    Bind(wxEVT_SHOW, &t_manual_draw_shapes_window::on_show, this);
    // One handler serves all the buttons and tells them apart by the event's source.
    for (wxButton* b : {load_button, clear_button, edit_button, delete_button, original_button, print_button,
                        preview_button, save_button, polygon_button, circle_button, rectangle_button,
                        regular_polygon_button, l_button, j_button})
        b->Bind(wxEVT_BUTTON, &t_manual_draw_shapes_window::on_button, this);

    // The callback is given this editor as its context, so the importer must not outlive it; the
    // destructor deletes it.
    importer->set_completion_callback(on_import_finished, this);
    // the editor takes the finished outlines only: no entity is looked at
    importer->set_entity_callbacks(t_dxf_entity_callbacks());

    SetSizer(outer);
    fit_dialog(*this);
}

t_manual_draw_shapes_window::~t_manual_draw_shapes_window()
{
    delete importer;
    // The global is cleared only if it still names this window, so destroying one editor leaves
    // the pointer to another intact.
    if (g_manual_draw_shapes_window == this)
        g_manual_draw_shapes_window = nullptr;
}

wxButton* t_manual_draw_shapes_window::make_button(wxWindow* parent, const char* label,
                                                   t_shape_picture picture)
{
    wxButton* made = new wxButton(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "button");
    // the picture above the label; the labels end in "\n" for the line below it
    made->SetBitmap(shape_picture(picture), wxTOP);
    return made;
}

// Looks a button up by its label at construction, not the one on display: "Load" still finds the
// button after apply_texts has changed its text. The match is exact, and an unknown label gives
// null.
wxButton* t_manual_draw_shapes_window::button(const wxString& construction_label) const
{
    const struct
    {
        const char* label;
        wxButton* control;
    } buttons[] = {{"Load", load_button},
                   {"Clear", clear_button},
                   {"Edit", edit_button},
                   {"Delete", delete_button},
                   {"Original", original_button},
                   {"Print", print_button},
                   {"Preview", preview_button},
                   {"Save", save_button},
                   {"Polygon", polygon_button},
                   {"Circle", circle_button},
                   {"Rectangle", rectangle_button},
                   {"Regular polygon", regular_polygon_button},
                   {"L", l_button},
                   {"J", j_button}};
    for (const auto& b : buttons)
        if (construction_label == b.label)
            return b.control;
    return nullptr;
}

// Original, L and J are not set here and keep their construction labels.
void t_manual_draw_shapes_window::apply_texts()
{
    load_button->SetLabel(wxString::FromUTF8(g_txt_open) + " DXF\n");
    clear_button->SetLabel(label_of(g_txt_clear));
    edit_button->SetLabel(label_of(g_txt_edit));
    delete_button->SetLabel(label_of(g_txt_delete));
    save_button->SetLabel(label_of(g_txt_save));
    print_button->SetLabel(label_of(g_txt_print));
    preview_button->SetLabel(label_of(g_txt_preview_2));
    circle_button->SetLabel(label_of(g_txt_circle));
    rectangle_button->SetLabel(label_of(g_txt_rectangle));
    polygon_button->SetLabel(label_of(g_txt_polygon));
    regular_polygon_button->SetLabel(label_of(g_txt_regular_polygon));
}

// Has to be called after each change to the entries or the selection. With nothing selected the
// outline buttons are enabled and Edit and Delete are not; with one selected it is the other way
// round. Going from one to two keeps the second state, so Delete stays available for the whole
// selection.
void t_manual_draw_shapes_window::update_buttons()
{
    clear_button->Enable(shapes.entries.count > 0);
    const int32_t selected = shapes.selection->count;
    // with several selected the states of the single selection stay
    if (selected > 1)
        return;
    const bool one = selected == 1;
    edit_button->Enable(one);
    delete_button->Enable(one);
    for (wxButton* b :
         {circle_button, rectangle_button, polygon_button, regular_polygon_button, l_button, j_button})
        b->Enable(!one);
}

// Refills the same drawing object instead of replacing it, because printouts hold a pointer to it.
// Fit, scale and offsets are left alone, so a change of highlight or selection does not move the
// view.
void t_manual_draw_shapes_window::rebuild()
{
    drawing.clear();
    build_shape_list_drawing(shapes, drawing);
}

// Measures the drawing, so rebuild has to come first after a change to the outlines. Only fit is
// written: view_scale is out of date until update_view_scale runs.
void t_manual_draw_shapes_window::recompute_fit()
{
    const wxSize client = panel->GetClientSize();
    fit_scale(client.x, client.y, k_margin, &fit, drawing);
}

void t_manual_draw_shapes_window::reset_zoom()
{
    zoom_step = sources.zoom_base;
}

// Places the drawing's lowest corner at the margin for the fitted size, so fit must be current.
// With a minimum of 100 and a fit of 2 the offset is 10 - 200 = -190, and model 100 lands on pixel
// 100 * 2 - 190 = 10.
void t_manual_draw_shapes_window::reset_offsets()
{
    // kept: offsets are cut toward zero, as the pan origin starts from them
    offset_x = static_cast<int32_t>(std::trunc(k_margin - drawing.extent.min.x * fit));
    offset_y = static_cast<int32_t>(std::trunc(k_margin - drawing.extent.min.y * fit));
    // The pan origin must equal the offsets while no drag is under way, or the next drag would
    // start with a jump.
    pan_origin_x = offset_x;
    pan_origin_y = offset_y;
}

// The zoom step counts in parts of zoom_base, which therefore must not be zero: fit 2, base 10 and
// step 15 give a scale of 3. fit comes first in the product, so the division is done in floating
// point.
void t_manual_draw_shapes_window::update_view_scale()
{
    view_scale = fit * zoom_step / sources.zoom_base;
}

// Each call needs the result of the ones before it: the fit reads the drawing, the offsets read
// the fit and the extent, and the scale reads the fit and the zoom step.
void t_manual_draw_shapes_window::fit_with_zoom_reset()
{
    rebuild();
    recompute_fit();
    reset_zoom();
    reset_offsets();
    update_view_scale();
    panel->Refresh();
}

void t_manual_draw_shapes_window::on_paint(wxPaintEvent&)
{
    // Created before the test for an empty list, because a paint handler must make a paint DC even
    // when there is little to draw; on some platforms the area otherwise stays invalid and paint
    // events keep coming.
    wxAutoBufferedPaintDC dc(panel);
    const wxSize size = panel->GetClientSize();
    if (shapes.entries.count == 0)
    {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        return;
    }
    // Unrotated and with a text ratio of 1.0, as the panel is the screen; the printout passes the
    // page's ratio there.
    paint_drawing(drawing, dc, size.x, size.y, 0, view_scale, 1.0, offset_x, offset_y);
}

void t_manual_draw_shapes_window::on_size(wxSizeEvent& event)
{
    // Zoom step and offsets are kept, so a resize changes the scale but not the pixel where the
    // model's origin lies. An empty list has nothing to fit.
    if (shapes.entries.count > 0)
    {
        recompute_fit();
        update_view_scale();
    }
    panel->Refresh();
    event.Skip();
}

void t_manual_draw_shapes_window::on_show(wxShowEvent& event)
{
    if (event.IsShown())
    {
        // The texts are read at each show, so a changed text table takes effect the next time. New
        // labels can change the size the dialog needs, so it is fitted after them, and the drawing
        // last, to the resulting panel.
        apply_texts();
        update_buttons();
        fit_dialog(*this);
        fit_with_zoom_reset();
    }
    // Without the skip the event would end here and on_show_refresh would not run.
    event.Skip();
}

void t_manual_draw_shapes_window::on_show_refresh(wxShowEvent& event)
{
    if (event.IsShown())
        panel->Refresh();
}

void t_manual_draw_shapes_window::on_activate(wxActivateEvent& event)
{
    if (event.GetActive())
        panel->Refresh();
}

void t_manual_draw_shapes_window::on_ok(wxCommandEvent&)
{
    // The callers make one part of the outlines, the largest the outer
    // contour and every other a hole: one lying outside would be a hole
    // outside the part, so the user removes it first. Titled as the Load's
    // refusal of a drawing it cannot take.
    const int32_t outside = count_outlines_outside_outer(shapes.entries);
    if (outside > 0)
    {
        char count[k_int_text_size];
        format_int(count, sizeof count, outside);
        show_message_box(wxString::FromUTF8(g_txt_outlines_outside_outer_contour) + ": " +
                             wxString::FromUTF8(count),
                         "Error", wxOK | wxCENTRE, this);
        // Returns without EndModal, so the dialog stays open and the outlines can be corrected.
        return;
    }
    EndModal(wxID_OK);
}

void t_manual_draw_shapes_window::on_button(wxCommandEvent& event)
{
    // Anything that is not a button gives null and is ignored.
    wxButton* source = dynamic_cast<wxButton*>(event.GetEventObject());
    if (source == load_button)
        on_load();
    else if (source == clear_button)
        clear_shapes();
    else if (source == edit_button)
        edit_selected();
    else if (source == delete_button)
        delete_selected();
    else if (source == original_button)
        show_original();
    else if (source == save_button)
        on_save_picture();
    else if (source == print_button)
        OnPrintImageClicked();
    else if (source == preview_button)
        on_print_preview_image_clicked();
    else if (source != nullptr)
        add_outline(source);
}
