#include "controller/integer_scale.h"
#include "controller/optimizer.h"
#include "controller/phase_support.h"
#include "project/settings/interface_layout.h"
#include "project/settings/interface_store.h"
#include "project/job/item_kind.h"
#include "project/results/nest_part.h"
#include "project/results/nest_sheet.h"
#include "project/results/piece_sides.h"
#include "project/job/part.h"
#include "project/job/parts_list.h"
#include "project/results/sheet_result.h"
#include "project/settings/technical_parameters.h"
#include "rectangular/editor/manual_layout_editor.h"
#include "project/settings/grid_columns.h"
#include "zarn2/app/app_globals.h"
#include "zarn2/app/grid_edits.h"
#include "zarn2/prompts/message_box.h"
#include "zarn2/app/layout_edit_bridge.h"
#include "zarn2/app/main_zarn_window.h"
#include "drawing/layout_display_state.h"
#include "drawing/screen_transform.h"
#include "zarn2/entry/insert_piece_window.h"
#include "zarn2/entry/parts_grid.h"
#include "zarn2/entry/shape_editor_window.h"

#include <wx/msgdlg.h>
#include <wx/panel.h>

namespace
{

constexpr uint8_t k_direction_automatic = 0;
constexpr uint8_t k_not_rotated = 0;
constexpr uint64_t k_inserted_piece_id = 0;
constexpr long k_shape_editor_style =
    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxMAXIMIZE_BOX;

} // namespace

void t_main_zarn_window::on_insert_piece(wxCommandEvent&)
{
    if (g_layout_view.current_sheet != nullptr)
        insert_rectangular_piece(*g_layout_view.current_sheet);
    else if (g_layout_view.current_nest_sheet != nullptr)
        insert_true_shape_part(*g_layout_view.current_nest_sheet);
    g_layout_view.insert_index = -1;
}

void t_main_zarn_window::insert_true_shape_part(t_nest_sheet& sheet)
{
    if (g_manual_draw_shapes_window == nullptr)
    {
        t_shape_editor_sources sources;
        sources.technical = g_optimizer->parameters;
        sources.layout = g_interface_layout;
        sources.interface = &g_interface_store.settings;
        sources.zoom_base = g_layout_view.zoom_base;
        g_manual_draw_shapes_window = new t_manual_draw_shapes_window(
            this, "Manual Draw", wxPoint(50, 50), wxSize(450, 340), k_shape_editor_style, sources);
    }
    t_manual_draw_shapes_window& editor = *g_manual_draw_shapes_window;
    editor.shapes.clear();
    editor.Centre();
    if (editor.ShowModal() != wxID_OK || editor.shapes.entries.count < 1)
        return;

    // One part more; it keeps the coordinates the outline has in the editor.
    t_nest_part* parts = new t_nest_part[sheet.num_pieces + 1];
    for (int32_t i = 0; i < sheet.num_pieces; ++i)
        parts[i] = sheet.pieces[i];
    delete[] sheet.pieces;
    sheet.pieces = parts;
    sheet.pieces[sheet.num_pieces].set_shape_from_list(editor.shapes.entries);
    ++sheet.num_pieces;
    // An outline drawn into another part's hole is painted above that hole's fill.
    recount_parts_in_holes(sheet, *g_optimizer->parameters);
    redraw_edited_sheet();
}

void t_main_zarn_window::insert_rectangular_piece(t_sheet_result& sheet)
{
    t_technical_parameters& parameters = *g_optimizer->parameters;
    if (insert_piece_dialog == nullptr)
        insert_piece_dialog = new t_insert_piece_rectangular_window(this, "Insert piece", wxPoint(50, 50),
                                                                    wxSize(450, 340), parameters);
    insert_piece_dialog->Centre();
    insert_piece_dialog->reset_fields();
    if (insert_piece_dialog->ShowModal() != wxID_OK)
        return;
    t_part part;
    part.kind = k_item_sheet;
    part.quantity = 1;
    insert_piece_dialog->get_piece(part);
    part.material = sheet.sheet.material;
    // One piece for each sheet cut to this layout.
    part.quantity = sheet.quantity;

    // The result state stays: the edited result is still the one to Accept
    // (an accepted sheet takes no hand edit).
    t_measure offending;
    if (!compute_sheet_integer_scale(sheet, part, parameters, g_layout_view.engine_scale,
                                     g_layout_view.engine_digits, offending))
    {
        show_message_box("Out of range!", "Error", wxOK | wxCENTRE, nullptr);
        return;
    }
    t_layout_edit_bridge& bridge = layout_bridge();
    bridge.load_sheet_into_layout_editor(&sheet);

    const double s = g_layout_view.engine_scale;
    const double x = screen_to_model_x(press_x, saturate_to_int32(view_offset_x), g_layout_view.zoom);
    const double y = screen_to_model_y(press_y, saturate_to_int32(view_offset_y), false, g_layout_view.zoom,
                                       sheet.sheet.width.to_double());
    const double length = (part.length * s).to_double();
    const double width = (part.width * s).to_double();
    const int32_t x1 = saturate_to_int32(x * s);
    const int32_t y1 = saturate_to_int32(y * s);
    const int32_t x2 = saturate_to_int32(length + x1);
    const int32_t y2 = saturate_to_int32(width + y1);
    uint8_t ok = 0;
    g_layout_editor->CanInsertPiece(x1, y1, x2, y2, k_direction_automatic, ok);
    if (!ok)
        return;

    // The editor writes the new piece's place into the last record while
    // the insertion is pending.
    if (g_layout_view.insert_index < 0)
        g_layout_view.insert_index = 0;
    sheet.resize_pieces(sheet.num_pieces + 1);
    int32_t split = -1, waste1 = -1, waste2 = -1, cut1 = -1, cut2 = -1;
    uint8_t cut_ok = 0;
    g_layout_editor->InsertPiece(x1, y1, x2, y2, k_not_rotated, k_direction_automatic, k_inserted_piece_id,
                                 split, waste1, waste2, cut1, cut2, cut_ok);
    t_placed_piece& piece = sheet.pieces[sheet.num_pieces - 1];
    // Cut from the new part as it lies, with its turn flag and grain, so
    // that the piece is the part's to Accept and turns by its rule.
    take_part_fields(piece, part, k_not_rotated);
    // The new part is a row of the parts grid and of the list the results
    // index, which Accept books against. The grid may put it into an empty
    // row above others; the list takes it where a run (and a save, which
    // rebuilds the list from the grid) numbers that row, and the pieces of
    // the rows after it keep naming their own.
    int32_t position = g_optimizer->parts->count;
    if (parts_grid != nullptr)
    {
        const t_parts_columns& columns = g_interface_store.columns.parts[0];
        const int row = parts_grid->add_part_row(part);
        const int32_t sized = sized_row_index(*parts_grid, row, columns.Length, columns.Width);
        if (sized >= 0)
            position = sized;
    }
    piece.row_index = g_optimizer->insert_part_row(position, part);

    bridge.finish_edit(sheet);
    redraw_edited_sheet();
    if (parts_grid != nullptr)
        parts_grid->modified = 1;
}
