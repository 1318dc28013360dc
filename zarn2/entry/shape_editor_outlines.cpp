/*
 * Creates, edits and removes the editor's outlines through modal dialogs that are built on first
 * use and then reused through global pointers. A confirmed dialog's values become a shape, which
 * joins the list as an entry or replaces the geometry of the selected one. Each change to the list
 * is followed by a rebuild of the drawing and a refresh of the panel, since painting reads the
 * drawing and not the list. Adding an outline also resets zoom and pan, while editing and deleting
 * leave them alone.
 */
#include "zarn2/entry/shape_editor_window.h"

#include "geometry/circle.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "project/job/shape_list_entry.h"
#include "project/settings/technical_parameters.h"
#include "zarn2/drawing/fit_scale.h"
#include "zarn2/entry/outline_parameter_dialogs.h"
#include "zarn2/entry/polygon_vertex_dialog.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/panel.h>

namespace
{

constexpr int k_margin = 10;
const wxPoint k_dialog_position(50, 50);
const wxSize k_dialog_size(450, 340);
const wxSize k_new_polygon_dialog_size(650, 340);

// instance is a reference to the global pointer, so the new dialog is stored there and found by
// the next call. Parent and title count only on the first call; later calls just centre the
// existing dialog again.
template <typename T> T* dialog_of(T*& instance, wxWindow* parent, const char* title)
{
    if (instance == nullptr)
        instance = new T(parent, title, k_dialog_position, k_dialog_size);
    instance->Centre(wxBOTH);
    return instance;
}

// Size and layout count only when the dialog is first built, whichever of adding or editing comes
// first. It is not centred here: the callers do that once the table has been reset or loaded.
t_manual_polygon_window* polygon_dialog(wxWindow* parent, const wxSize& size, t_interface_layout* layout)
{
    if (g_polygon_window == nullptr)
        g_polygon_window =
            new t_manual_polygon_window(parent, "Manual Polygon", k_dialog_position, size, layout);
    return g_polygon_window;
}

// Removes entry from the list's entries and selection and deletes it.
void remove_entry(t_shape_list& list, t_shape_list_entry* entry)
{
    t_list_node* previous = nullptr;
    // The selection goes first: its nodes point at the same entry, and one left behind would
    // dangle after the delete below. previous receives the node before the match, which
    // remove_node needs to relink the list.
    t_list_node* selected = list.find_selected_with_previous(entry, &previous);
    if (selected != nullptr)
        list.selection->remove_node(selected, previous);
    // The scan of the entries starts at their head, so the predecessor found in the selection must
    // not carry over.
    previous = nullptr;
    for (t_list_node* node = list.entries.head; node != nullptr; previous = node, node = node->next)
        if (node->item == entry)
        {
            list.entries.remove_node(node, previous);
            break;
        }
    // The highlight is a third reference to the entry, and on_left_down would otherwise select a
    // deleted object.
    if (list.highlighted == entry)
        list.highlighted = nullptr;
    delete entry;
}

} // namespace

// Hands shape over to a new list entry, so the caller must not delete it or add it twice. The view
// is then fitted to all outlines again, which discards the user's zoom and pan.
void t_manual_draw_shapes_window::append_outline(t_shape* shape)
{
    shape->update_bounding_box();
    t_shape_list_entry* entry = new t_shape_list_entry();
    entry->shape = shape;
    shapes.entries.append(entry);
    fit_with_zoom_reset();
    update_buttons();
}

// The button pressed decides which dialog opens. A cancel returns before anything is appended, so
// list and view stay as they were.
void t_manual_draw_shapes_window::add_outline(wxButton* source)
{
    if (source == circle_button)
    {
        t_manual_circle_window* dialog = dialog_of(g_circle_window, this, "Manual Circle");
        if (dialog->ShowModal() != wxID_OK)
            return;
        double x = 0.0, y = 0.0, r = 0.0;
        dialog->get_values(&x, &y, &r);
        append_outline(new t_shape(new t_circle(x, y, r)));
    }
    else if (source == rectangle_button)
    {
        t_manual_rectangle_window* dialog = dialog_of(g_rectangle_window, this, "Manual Rectangle");
        if (dialog->ShowModal() != wxID_OK)
            return;
        double x = 0.0, y = 0.0, length = 0.0, width = 0.0;
        dialog->get_values(&x, &y, &length, &width);
        t_polygon* outline = new t_polygon();
        // The box takes length, width and then both corners: x 5, y 5, length 100 and width 50
        // give the corners (5, 5) and (105, 55). The vertices are then made from the box.
        outline->box = t_bounding_box(length, width, x, y, x + length, y + width);
        outline->set_rectangle_from_box(outline->box);
        append_outline(new t_shape(outline));
    }
    else if (source == polygon_button)
    {
        t_manual_polygon_window* dialog = polygon_dialog(this, k_new_polygon_dialog_size, sources.layout);
        dialog->reset_grid();
        dialog->Centre(wxBOTH);
        if (dialog->ShowModal() != wxID_OK)
            return;
        // Stored before the table is read, so the widths are kept even when it yields no outline.
        if (sources.layout != nullptr)
            dialog->store_column_widths(*sources.layout);
        t_polygon* outline = new t_polygon();
        if (!dialog->get_polygon(*outline))
        {
            // kept: a table without an outline leaves the view at its base, unpainted
            delete outline;
            zoom_step = sources.zoom_base;
            offset_x = offset_y = k_margin;
            pan_origin_x = pan_origin_y = k_margin;
            return;
        }
        outline->update_bounding_box();
        append_outline(new t_shape(outline));
    }
    else if (source == regular_polygon_button)
    {
        t_manual_regular_polygon_window* dialog =
            dialog_of(g_regular_polygon_window, this, "Manual Regular Polygon");
        if (dialog->ShowModal() != wxID_OK)
            return;
        long n = 0;
        double radius = 0.0, start_angle = 0.0;
        dialog->get_values(&n, &radius, &start_angle);
        // the dialog takes no count above k_max_regular_polygon_vertices
        append_outline(new t_shape(new t_polygon(static_cast<int32_t>(n), radius, start_angle)));
    }
    else if (source == l_button || source == j_button)
    {
        double length = 0.0, width = 0.0, interior_length = 0.0, interior_width = 0.0;
        // Allocated before the dialog is shown, so both cancel paths below have to delete it.
        t_polygon* outline = new t_polygon();
        if (source == l_button)
        {
            t_manual_L_window* dialog = dialog_of(g_l_window, this, "Manual L");
            if (dialog->ShowModal() != wxID_OK)
            {
                delete outline;
                return;
            }
            dialog->get_values(&length, &width, &interior_length, &interior_width);
            outline->set_l_shape(length, width, interior_length, interior_width);
        }
        else
        {
            t_manual_J_window* dialog = dialog_of(g_j_window, this, "Manual J");
            if (dialog->ShowModal() != wxID_OK)
            {
                delete outline;
                return;
            }
            dialog->get_values(&length, &width, &interior_length, &interior_width);
            outline->set_mirrored_l_shape(length, width, interior_length, interior_width);
        }
        outline->update_bounding_box();
        append_outline(new t_shape(outline));
    }
}

// Edits the first selected entry only, whatever else is selected. The geometry picks the dialog,
// not the way the outline was made: a polygon typed into the table as an upright rectangle opens
// in the rectangle dialog.
void t_manual_draw_shapes_window::edit_selected()
{
    if (shapes.selection->count == 0)
        return;
    t_shape_list_entry* entry = static_cast<t_shape_list_entry*>(shapes.selection->first_item());
    t_shape* shape = entry->shape;
    // the vertex table keeps its column widths only after it was used
    bool edited_in_table = false;
    if (shape == nullptr)
        return;
    if (shape->polygon == nullptr && shape->circle != nullptr)
    {
        t_manual_circle_window* dialog = dialog_of(g_circle_window, this, "Manual Circle");
        t_circle& circle = *shape->circle;
        dialog->set_values(circle.centre.x, circle.centre.y, circle.radius);
        if (dialog->ShowModal() != wxID_OK)
            return;
        double x = 0.0, y = 0.0, r = 0.0;
        dialog->get_values(&x, &y, &r);
        // Assigned in place, so the shape keeps its circle object and the list its entry.
        circle = t_circle(x, y, r);
        shape->update_bounding_box();
    }
    else if (shape->polygon != nullptr &&
             shape->polygon->is_axis_aligned_rectangle(sources.technical->true_shape.precision))
    {
        t_polygon& polygon = *shape->polygon;
        // The dialog is filled from the box, so the box has to match the vertices first.
        polygon.update_bounding_box();
        t_manual_rectangle_window* dialog = dialog_of(g_rectangle_window, this, "Manual Rectangle");
        dialog->set_values(polygon.box.min.x, polygon.box.min.y, polygon.box.L, polygon.box.W);
        if (dialog->ShowModal() != wxID_OK)
            return;
        double x = 0.0, y = 0.0, length = 0.0, width = 0.0;
        dialog->get_values(&x, &y, &length, &width);
        polygon.box = t_bounding_box(length, width, x, y, x + length, y + width);
        polygon.set_rectangle_from_box(polygon.box);
        shape->update_bounding_box();
    }
    else if (shape->polygon != nullptr)
    {
        t_manual_polygon_window* dialog = polygon_dialog(this, k_dialog_size, sources.layout);
        dialog->load_polygon(shape->polygon);
        dialog->Centre(wxBOTH);
        if (dialog->ShowModal() != wxID_OK)
            return;
        // On success the table is written straight into the shape's own polygon. On failure the
        // entry is deleted, so neither entry nor shape may be used below this branch.
        if (dialog->get_polygon(*shape->polygon))
            shape->update_bounding_box();
        else
            // only the outline that was edited goes: the others stay selected
            remove_entry(shapes, entry);
        edited_in_table = true;
    }
    else
        return;

    // The fit is measured on the drawing and the view scale derived from the fit, so the order
    // matters. The zoom step and the offsets stay, unlike after adding an outline.
    rebuild();
    recompute_fit();
    update_view_scale();
    panel->Refresh(true);
    update_buttons();
    // The global is set here, because edited_in_table becomes true only after polygon_dialog has
    // returned it.
    if (edited_in_table && sources.layout != nullptr)
        g_polygon_window->store_column_widths(*sources.layout);
}

// The fit is not recomputed, so the remaining outlines keep their place and size on the panel.
void t_manual_draw_shapes_window::delete_selected()
{
    shapes.delete_selected();
    rebuild();
    panel->Refresh();
    update_buttons();
}

void t_manual_draw_shapes_window::clear_shapes()
{
    shapes.clear();
    drawing.clear();
    {
        wxClientDC dc(panel);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }
    zoom_step = sources.zoom_base;
    // Equals what update_view_scale would give, since the zoom step is back at its base.
    view_scale = fit;
    panel->Refresh();
    update_buttons();
}

// Returns to the fitted view using the fit as last computed; the offsets depend on it and on the
// drawing's extent.
void t_manual_draw_shapes_window::show_original()
{
    reset_zoom();
    reset_offsets();
    update_view_scale();
    panel->Refresh();
}
