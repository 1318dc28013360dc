#include "zarn2/entry/shape_editor_window.h"

#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "geometry/wx/data_text.h"
#include "geometry/wx/time_stamp_text.h"
#include "geometry/xml_text.h"
#include "project/settings/interface_settings.h"
#include "project/job/shape_list_entry.h"
#include "project/settings/technical_parameters.h"
#include "texts/ui_text_table.h"
#include "drawing/fit_scale.h"
#include "dxf/dxf_parser.h"
#include "dxf/dxf_writer.h"
#include "dxf/shape_importer.h"
#include "zarn2/prompts/file_choice.h"
#include "zarn2/prompts/message_box.h"
#include "zarn2/entry/shape_pictures.h"
#include "zarn2/render/drawing_painter.h"
#include "zarn2/render/image_handlers.h"
#include "zarn2/render/image_size_window.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/panel.h>

#include <cmath>

namespace
{

constexpr int k_margin = 10;
// Open contours are dropped, never closed by force.
constexpr int32_t k_link_mode_drop_open = 0;
// The widest picture written: a drawing far wider than high would otherwise
// ask for a bitmap beyond any memory.
constexpr double k_max_picture_width = 32767.0;
constexpr int32_t k_dxf_colour = 0;
// Room for a refused block's name in a message (longer names are cut).
constexpr size_t k_block_name_size = 256;

wxString lower_extension(const wxString& path)
{
    return wxFileName(path).GetExt().Lower();
}

wxString most_inserted_entities_text()
{
    char text[k_int_text_size];
    format_int(text, sizeof text, k_most_inserted_entities);
    return wxString::FromUTF8(text);
}

// Each kind left out with its count, "ELLIPSE (1), SPLINE (2), CIRCLE drawn
// in a plane tilted to the drawing (1), LINE with coordinates out of range
// (3)"; the kinds keep their DXF names in every language. Empty when nothing
// was left out.
wxString left_out_entities_text(const t_dxf_left_out& left_out)
{
    struct t_kind
    {
        const char* name;
        int64_t count;
        const char* why; // the words after the name: why it was left out; null for none
    };
    const t_kind kinds[] = {
        {"ELLIPSE", left_out.ellipses, nullptr},
        {"SPLINE", left_out.splines, nullptr},
        {"CIRCLE", left_out.tilted_circles, g_txt_dxf_in_a_tilted_plane},
        {"ARC", left_out.tilted_arcs, g_txt_dxf_in_a_tilted_plane},
        {"POLYLINE", left_out.tilted_polylines, g_txt_dxf_in_a_tilted_plane},
        {"INSERT", left_out.tilted_inserts, g_txt_dxf_in_a_tilted_plane},
        {"LINE", left_out.lines_out_of_range, g_txt_dxf_out_of_range},
        {"CIRCLE", left_out.circles_out_of_range, g_txt_dxf_out_of_range},
        {"ARC", left_out.arcs_out_of_range, g_txt_dxf_out_of_range},
        {"POLYLINE", left_out.polylines_out_of_range, g_txt_dxf_out_of_range},
    };
    wxString text;
    for (const t_kind& kind : kinds)
    {
        if (kind.count <= 0)
            continue;
        char count[k_int_text_size];
        format_int(count, sizeof count, kind.count);
        text += wxString(text.empty() ? "" : ", ") + kind.name;
        if (kind.why != nullptr)
            text += " " + wxString::FromUTF8(kind.why);
        text += wxString(" (") + count + ")";
    }
    return text;
}

} // namespace

void t_manual_draw_shapes_window::on_import_finished(void* user)
{
    t_manual_draw_shapes_window* editor = static_cast<t_manual_draw_shapes_window*>(user);
    int32_t status = k_import_done;
    double gap = 0.0;
    editor->importer->get_status(status, gap);
    if (status == k_import_contour_open && editor->importer->is_open_where_left_out())
    {
        // a longer linking distance cannot close what the left-out entities
        // drew: they are named instead
        t_dxf_left_out left_out;
        editor->importer->get_left_out(left_out);
        show_message_box(wxString::FromUTF8(g_txt_polygon_open_where_left_out) + ": " +
                             left_out_entities_text(left_out),
                         "Error", wxOK | wxCENTRE, editor);
    }
    else if (status == k_import_contour_open)
        show_message_box(wxString::FromUTF8(g_txt_polygon_not_closed), "Error", wxOK | wxCENTRE, editor);
    if (editor->import_target != nullptr)
        editor->importer->build_items(*editor->import_target);
}

wxString t_manual_draw_shapes_window::refused_block_name() const
{
    char name[k_block_name_size];
    importer->get_refused_block(name, sizeof name);
    return data_text(name);
}

void t_manual_draw_shapes_window::on_load()
{
    const wxString path =
        choose_file_to_open(this, wxGetTranslation("Open files"), "DXF files (.dxf)|*.dxf", wxEmptyString);
    if (path.empty())
        return;
    const wxString extension = lower_extension(path);
    t_dxf_left_out left_out;
    // the file is read into a list of its own: the outlines shown stay unless
    // it is read whole
    if (extension == "dxf")
    {
        t_shape_list loaded;
        const t_dxf_import_parameters& dxf = sources.technical->dxf;
        importer->set_linking_distance(dxf.linking_distance);
        importer->set_link_mode(k_link_mode_drop_open);
        importer->set_allow_mix_layers(dxf.allow_mix_layers);
        import_target = &loaded;
        importer->import_dxf(path.utf8_str());
        import_target = nullptr;
        int32_t status = k_import_done;
        double gap = 0.0;
        importer->get_status(status, gap);
        importer->get_left_out(left_out);
        if (status == k_import_done)
            shapes.take_from(loaded);
        else if (status == k_import_insert_scale_refused)
            show_message_box(wxString::FromUTF8(g_txt_dxf_block_scale_refused) + ": " + refused_block_name(),
                             "Error", wxOK | wxCENTRE, this);
        else if (status == k_import_too_many_entities &&
                 importer->get_insert_refusal() == k_insert_nesting_refused)
            show_message_box(wxString::FromUTF8(g_txt_dxf_block_nesting_refused) + ": " +
                                 refused_block_name(),
                             "Error", wxOK | wxCENTRE, this);
        else if (status == k_import_too_many_entities)
            show_message_box(wxString::FromUTF8(g_txt_dxf_too_many_entities) + ": " +
                                 most_inserted_entities_text() + ". " + wxString::FromUTF8(g_txt_dxf_block) +
                                 ": " + refused_block_name(),
                             "Error", wxOK | wxCENTRE, this);
        else if (status != k_import_contour_open)
            show_message_box(wxString::FromUTF8(g_txt_error_loading_file), "Error", wxOK | wxCENTRE, this);
    }
    else if (extension == "xml")
    {
        t_polygon* outline = new t_polygon();
        if (outline->load_xml_file(path.utf8_str()) == 1)
        {
            shapes.clear();
            outline->update_bounding_box();
            t_shape_list_entry* entry = new t_shape_list_entry();
            entry->shape = new t_shape(outline);
            entry->shape->update_bounding_box();
            shapes.entries.append(entry);
        }
        else
        {
            delete outline;
            show_message_box(wxString::FromUTF8(g_txt_error_loading_file), "Error", wxOK | wxCENTRE, this);
        }
    }
    shapes.update_bounding_box();
    rebuild();
    recompute_fit();
    reset_offsets();
    update_view_scale();
    panel->Refresh();
    update_buttons();
    dragging = 0;
    // told once the drawing shows what was loaded without them, unless the
    // box of the outline they left open named them already
    if (left_out.any() && !importer->is_open_where_left_out())
        show_message_box(wxString::FromUTF8(g_txt_dxf_entities_left_out) + ": " +
                             left_out_entities_text(left_out),
                         "Info", wxOK | wxCENTRE | wxICON_INFORMATION, this);
}

void t_manual_draw_shapes_window::on_save_picture()
{
    if (shapes.entries.count == 0)
        return;
    shapes.update_bounding_box();
    if (g_image_size_dialog == nullptr)
        g_image_size_dialog = new t_image_size_window(
            this, wxString::FromUTF8(g_txt_print), wxDefaultPosition, wxDefaultSize,
            shape_picture_icon(t_shape_picture::save), sources.interface->image_size_to_file);
    g_image_size_dialog->Centre(wxBOTH);
    if (g_image_size_dialog->ShowModal() != wxID_OK)
        return;
    const int32_t height = g_image_size_dialog->get_height();
    sources.interface->image_size_to_file = height;
    double scale = 0.0;
    fit_scale_to_height(height, k_margin, &scale, drawing);
    const t_bounding_box& extent = drawing.extent;
    const double width_pixels = scale * (extent.max.x - extent.min.x) + 2 * k_margin;

    const wxString path = choose_file_to_save(this, wxGetTranslation("Save picture"),
                                              "PNG (.png)|*.png|JPEG (.jpeg)|*.jpeg|BMP (.bmp)|*.bmp",
                                              wxString::FromUTF8(g_txt_image) + "_" + make_timestamp_text());
    if (path.empty())
        return;
    const wxString extension = lower_extension(path);
    wxBitmapType type = wxBITMAP_TYPE_INVALID;
    if (extension == "png")
        type = wxBITMAP_TYPE_PNG;
    else if (extension == "jpeg")
        type = wxBITMAP_TYPE_JPEG;
    else if (extension == "bmp")
        type = wxBITMAP_TYPE_BMP;
    bool written = false;
    if (type != wxBITMAP_TYPE_INVALID && std::isfinite(scale) && scale > 0.0 && width_pixels >= 1.0 &&
        width_pixels <= k_max_picture_width)
    {
        const int32_t width = static_cast<int32_t>(std::trunc(width_pixels));
        wxBitmap picture(width, height);
        {
            wxMemoryDC dc(picture);
            paint_drawing(drawing, dc, width, height, 0, scale, 1.0, k_margin - scale * extent.min.x,
                          k_margin - scale * extent.min.y);
            dc.SelectObject(wxNullBitmap);
        }
        install_missing_image_handlers();
        // a failure is told once, below, not also by the library's log
        wxLogNull quiet;
        written = picture.ConvertToImage().SaveFile(path, type);
    }
    if (!written)
        show_message_box(wxString::FromUTF8(g_txt_cannot_save_file), "Error", wxOK | wxCENTRE, this);
}

void t_manual_draw_shapes_window::save_dxf()
{
    const wxString path = choose_file_to_save(this, wxGetTranslation("Save dxf"), "DXF files (.dxf)|*.dxf",
                                              "DXF_" + make_timestamp_text());
    if (!path.empty())
    {
        t_dxf_writer* writer = new t_dxf_writer();
        for (t_list_node* node = shapes.entries.head; node != nullptr; node = node->next)
        {
            const t_shape* shape = static_cast<const t_shape_list_entry*>(node->item)->shape;
            if (shape == nullptr)
                continue;
            if (shape->polygon != nullptr)
            {
                const t_polygon& polygon = *shape->polygon;
                writer->add_polyline("0", k_dxf_colour);
                for (int32_t i = 0; i < polygon.count; ++i)
                    writer->add_vertex(polygon.arcs[i].is_arc != 0, polygon.arcs[i].direction,
                                       polygon.vertices[i].x, polygon.vertices[i].y,
                                       polygon.arcs[i].start_angle, polygon.arcs[i].end_angle);
            }
            else if (shape->circle != nullptr)
                writer->add_circle("0", k_dxf_colour, shape->circle->centre.x, shape->circle->centre.y,
                                   shape->circle->radius);
        }
        if (!writer->save(path.utf8_str()))
            show_message_box("Cannot create file: " + path, "Error", wxOK | wxICON_ERROR, this);
        delete writer;
    }
    dragging = 0;
}
