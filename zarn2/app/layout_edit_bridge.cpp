#include "zarn2/app/layout_edit_bridge.h"

#include "controller/integer_scale.h"
#include "controller/optimizer.h"
#include "controller/phase_support.h"
#include "controller/piece_orientation.h"
#include "controller/sheet_totals.h"
#include "controller/run_outcome.h"
#include "geometry/list.h"
#include "geometry/tolerance.h"
#include "project/results/piece_sides.h"
#include "project/results/sheet_result.h"
#include "project/settings/technical_parameters.h"
#include "rectangular/editor/manual_layout_editor.h"
#include "drawing/layout_display_state.h"
#include "drawing/screen_transform.h"

#include <cmath>

namespace
{

// An edited value this close to the grid of the kept decimals lies on it.
constexpr double k_decimal_grid_tolerance = 1e-6;
constexpr int32_t k_editing_edge_to_edge = 0;
constexpr uint8_t k_direction_automatic = 0;
constexpr int32_t k_max_kept_digits = 9;

// Editor units back to the model: a decimal measure.
t_measure from_editor(int32_t n, double scale)
{
    t_measure m;
    m = static_cast<double>(n) / scale;
    return m;
}

// The value cut to digits decimals. n / 10^digits is seldom exact in binary
// (0.29 x 100 gives 28.999...), and a plain cut toward zero would write 0.28
// back for an untouched 0.29; values within the tolerance of the grid count
// as lying on it.
double truncate_on_decimal_grid(double x, int32_t digits)
{
    if (digits < 0 || digits > k_max_kept_digits || !std::isfinite(x))
        return x;
    const double m = std::pow(10.0, digits);
    const double scaled = x * m;
    const double nearest = std::round(scaled);
    if (std::fabs(scaled - nearest) <= k_decimal_grid_tolerance)
        return nearest / m;
    return truncate_to_decimals(digits, x);
}

void truncate_whole(t_measure& m, int32_t digits)
{
    m.whole = truncate_on_decimal_grid(m.whole, digits);
}

// Model value to editor units, cut toward zero (the insertions' rule).
int32_t truncated_units(double value, double scale)
{
    return saturate_to_int32(value * scale);
}

// The record the editor has just written an inserted piece's place into
// takes everything else from laid: what the piece was cut from and how it
// lies against it. No turn is pending on a placed record.
void take_part_of_piece(t_placed_piece& record, const t_placed_piece& laid)
{
    const t_measure length = record.length;
    const t_measure width = record.width;
    const t_measure_point top = record.top;
    const t_measure_point bottom = record.bottom;
    record = laid;
    record.length = length;
    record.width = width;
    record.top = top;
    record.bottom = bottom;
    record.manually_rotated = 0;
}

// sheet is one of the records of sheets.
bool lists_sheet(const t_list& sheets, const t_sheet_result* sheet)
{
    for (const t_list_node* node = sheets.head; node != nullptr; node = node->next)
        if (node->item == sheet)
            return true;
    return false;
}

} // namespace

t_layout_edit_bridge::t_layout_edit_bridge(t_optimizer* optimizer_in, t_layout_display_state* view_in,
                                           TManualLayoutEditor* editor_in)
    : optimizer(optimizer_in), view(view_in), editor(editor_in), loaded_sheet(nullptr), mirror(0)
{
}

bool t_layout_edit_bridge::is_fractional_project() const
{
    return optimizer->first_fractional_item != k_item_none;
}

void t_layout_edit_bridge::reset_selection()
{
    view->selected_part = -1;
    view->insert_index = -1;
}

bool t_layout_edit_bridge::compute_sheet_units(const t_sheet_result& sheet)
{
    double scale = 1.0;
    int32_t digits = 0;
    t_measure offending;
    if (!compute_sheet_integer_scale_alone(sheet, *optimizer->parameters, scale, digits, offending))
        return false;
    view->engine_scale = scale;
    view->engine_digits = digits;
    return true;
}

void t_layout_edit_bridge::update_sheet_cost(t_sheet_result& sheet) const
{
    sheet.solution_cost =
        sheet_solution_cost(sheet, sheet.sheet.sheet_price, optimizer->parameters->price_per_what);
}

void t_layout_edit_bridge::load_sheet_into_layout_editor(t_sheet_result* sheet)
{
    // The worker rewrites the results while a run goes.
    if (sheet == nullptr || optimizer->is_running())
        return;
    const double s = view->engine_scale;
    const t_parameters_2d& p = optimizer->parameters->rectangular;
    TManualLayoutEditor& e = *editor;

    e.set_OptimizationType(k_editing_edge_to_edge);
    // A result sheet is the whole board. Its wastes start inside the top and
    // left trims, but those along the right and bottom edges reach the
    // board's edge with the trim inside them (kept: saved layouts and their
    // waste figures are so); the editor keeps a trim from every waste edge
    // that lies on the board's edge.
    const t_trim& trim = sheet->sheet.trim;
    e.SetSheet(to_engine_units(sheet->sheet.length, s), to_engine_units(sheet->sheet.width, s),
               to_engine_units(trim.top, s), to_engine_units(trim.left, s), to_engine_units(trim.bottom, s),
               to_engine_units(trim.right, s));
    e.set_MaximalCutLength(to_engine_units(p.maximal_cut_length, s));
    e.set_MinimalBreakWidth(to_engine_units(p.minimal_break_width, s));
    e.set_CutterThickness(to_engine_units(p.cutter_thickness, s));
    e.set_SizeTolerance(to_engine_units(p.size_tolerance, s));
    e.set_MinimalUsefulSize(to_engine_units(p.minimal_useful_size, s));
    e.set_FirstDirectionMultiStages(p.first_direction_multi_stages);
    e.set_NumberOfStages(p.number_of_stages);
    e.set_OnlyPiecesOfTheSameSizeInAStrip(p.only_pieces_of_the_same_size_in_a_strip != 0);
    e.set_SinglePieceStrips(p.single_piece_strips);

    e.SetNumberOfPieces(sheet->num_pieces);
    for (int32_t i = 0; i < sheet->num_pieces; ++i)
    {
        const t_placed_piece& piece = sheet->pieces[i];
        // The identifier carries the part's row, sign-extended.
        const uint64_t id = static_cast<uint64_t>(static_cast<int64_t>(piece.row_index));
        e.SetPiece(i, to_engine_units(piece.top.x, s), to_engine_units(piece.top.y, s),
                   to_engine_units(piece.bottom.x, s), to_engine_units(piece.bottom.y, s), piece.rotated, id);
    }
    e.SetNumberOfWastes(sheet->num_wastes);
    for (int32_t i = 0; i < sheet->num_wastes; ++i)
    {
        const t_waste& waste = sheet->wastes[i];
        e.SetWaste(i, to_engine_units(waste.top.x, s), to_engine_units(waste.top.y, s),
                   to_engine_units(waste.bottom.x, s), to_engine_units(waste.bottom.y, s));
    }
    e.SetNumberOfCuts(sheet->num_cuts);
    for (int32_t i = 0; i < sheet->num_cuts; ++i)
    {
        const t_cut& cut = sheet->cuts[i];
        e.SetCut(i, to_engine_units(cut.top_x, s), to_engine_units(cut.top_y, s),
                 to_engine_units(cut.bottom_x, s), to_engine_units(cut.bottom_y, s),
                 to_engine_units(cut.thickness, s));
    }
    loaded_sheet = sheet;
    e.OnChange = &t_layout_edit_bridge::on_layout_edited;
    e.OnChangeContext = this;
}

void t_layout_edit_bridge::on_layout_edited(void* context)
{
    t_layout_edit_bridge& self = *static_cast<t_layout_edit_bridge*>(context);
    if (self.loaded_sheet == nullptr)
        return;
    t_sheet_result& sheet = *self.loaded_sheet;
    const TManualLayoutEditor& e = *self.editor;
    const double s = self.view->engine_scale;
    const int32_t digits = self.view->engine_digits;
    const bool fractional = self.is_fractional_project();
    const t_parameters_2d& p = self.optimizer->parameters->rectangular;

    // The sheet's other totals and the summaries are the caller's to state
    // again once it has finished the edit (piece count, removed records).
    auto kind_rule = [&](t_measure& m, bool truncate)
    {
        if (fractional)
            m.convert_decimal_to_fraction(s);
        else if (truncate)
            truncate_whole(m, digits);
    };

    int32_t count = 0;
    e.get_NumberOfCuts(count);
    // Fresh cuts: the stages of the old ones no longer apply.
    sheet.resize_cuts(0);
    sheet.resize_cuts(count);
    for (int32_t i = 0; i < sheet.num_cuts; ++i)
    {
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, t = 0;
        e.GetCut(i, x1, y1, x2, y2, t);
        t_cut& cut = sheet.cuts[i];
        cut.top_x = from_editor(x1, s);
        cut.top_y = from_editor(y1, s);
        cut.bottom_x = from_editor(x2, s);
        cut.bottom_y = from_editor(y2, s);
        cut.thickness = from_editor(t, s);
        for (t_measure* m : {&cut.top_x, &cut.top_y, &cut.bottom_x, &cut.bottom_y, &cut.thickness})
            kind_rule(*m, true);
    }
    sheet.cut_length = sheet_cut_length(sheet);

    // A drag writes back its piece, an insertion the record its caller has
    // appended; removals and cut edits write back none.
    int32_t k = -1;
    if (self.view->selected_piece >= 0)
        k = self.view->selected_piece;
    else if (self.view->insert_index >= 0)
        k = sheet.num_pieces - 1;
    int32_t editor_pieces = 0;
    e.get_NumberOfPieces(editor_pieces);
    if (k >= 0 && k < sheet.num_pieces && editor_pieces > 0)
    {
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        uint8_t rotated = 0;
        uint64_t id = 0;
        // The editor puts a moved or inserted piece last.
        e.GetPiece(editor_pieces - 1, x1, y1, x2, y2, rotated, id);
        t_placed_piece& piece = sheet.pieces[k];
        piece.top.x = from_editor(x1, s);
        piece.top.y = from_editor(y1, s);
        piece.bottom.x = from_editor(x2, s);
        piece.bottom.y = from_editor(y2, s);
        piece.width = piece.bottom.y - piece.top.y;
        piece.length = piece.bottom.x - piece.top.x;
        if (fractional)
        {
            for (t_measure* m :
                 {&piece.top.x, &piece.top.y, &piece.bottom.x, &piece.bottom.y, &piece.length, &piece.width})
                m->convert_decimal_to_fraction(s);
        }
        else
        {
            truncate_whole(piece.length, digits);
            truncate_whole(piece.width, digits);
        }
    }

    count = 0;
    e.get_NumberOfWastes(count);
    sheet.resize_wastes(0);
    sheet.resize_wastes(count);
    for (int32_t i = 0; i < sheet.num_wastes; ++i)
    {
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        e.GetWaste(i, x1, y1, x2, y2);
        t_waste& waste = sheet.wastes[i];
        waste.top.x = from_editor(x1, s);
        waste.top.y = from_editor(y1, s);
        waste.bottom.x = from_editor(x2, s);
        waste.bottom.y = from_editor(y2, s);
        waste.set_extents(waste.bottom.x - waste.top.x, waste.bottom.y - waste.top.y);
        if (fractional)
        {
            for (t_measure* m :
                 {&waste.top.x, &waste.top.y, &waste.bottom.x, &waste.bottom.y, &waste.length, &waste.width})
                m->convert_decimal_to_fraction(s);
        }
    }
    sheet.garbage_waste = sheet_garbage_area(sheet, p.minimal_useful_size);
}

void t_layout_edit_bridge::finish_edit(t_sheet_result& sheet)
{
    optimizer->summarize_edited_sheet(sheet, view->engine_scale);
}

void t_layout_edit_bridge::finish_piece_removal(t_sheet_result& sheet, int32_t index)
{
    const int32_t last = sheet.num_pieces - 1;
    if (index != last)
    {
        t_placed_piece removed(sheet.pieces[index]);
        sheet.pieces[index] = sheet.pieces[last];
        sheet.pieces[last] = removed;
    }
    // The record stays past the count.
    sheet.num_pieces = last;
    finish_edit(sheet);
}

void t_layout_edit_bridge::remove_piece_from_sheet(t_sheet_result* sheet, int32_t index)
{
    if (sheet == nullptr || optimizer->is_running() || index < 0 || index >= sheet->num_pieces)
        return;
    if (!compute_sheet_units(*sheet))
        return;
    load_sheet_into_layout_editor(sheet);
    editor->RemovePiece(index);
    finish_piece_removal(*sheet, index);
}

int32_t t_layout_edit_bridge::remove_piece_and_return_part(t_sheet_result* sheet, int32_t* quantity_out)
{
    const int32_t index = view->selected_part;
    if (sheet == nullptr || optimizer->is_running() || index < 0 || index >= sheet->num_pieces ||
        !compute_sheet_units(*sheet))
    {
        reset_selection();
        return -1;
    }
    load_sheet_into_layout_editor(sheet);
    editor->RemovePiece(index);
    const int32_t row = sheet->pieces[index].row_index;
    t_parts_list& parts = *optimizer->parts;
    if (row >= 0 && row < parts.count)
    {
        t_part& part = parts.items[row];
        part.quantity -= sheet->quantity;
        if (quantity_out != nullptr)
            *quantity_out = part.quantity;
        if (part.quantity <= 0)
        {
            // The rows after the removed part move up by one, in every
            // result, so that each piece still names its own part; a sheet
            // held outside the results moves alone.
            const bool listed = lists_sheet(*optimizer->results_2d, sheet);
            optimizer->remove_part_row(row);
            for (int32_t i = 0; !listed && i < sheet->num_pieces; ++i)
                if (sheet->pieces[i].row_index > row)
                    --sheet->pieces[i].row_index;
        }
    }
    finish_piece_removal(*sheet, index);
    reset_selection();
    return row;
}

bool t_layout_edit_bridge::load_sheet_for_insertion(t_sheet_result* sheet, double scale, int32_t digits)
{
    view->engine_scale = scale;
    view->engine_digits = digits;
    // While a run goes the editor is not loaded with this sheet, and the
    // sheet may be rewritten at any moment: nothing is inserted.
    if (optimizer->is_running())
        return false;
    load_sheet_into_layout_editor(sheet);
    return true;
}

void t_layout_edit_bridge::finish_piece_insertion(t_sheet_result& sheet, const t_placed_piece& laid)
{
    take_part_of_piece(sheet.pieces[sheet.num_pieces - 1], laid);
    finish_edit(sheet);
}

int32_t t_layout_edit_bridge::insert_part_into_waste(t_sheet_result* sheet, t_part* part, int32_t* row_out)
{
    const int32_t waste_index = view->insert_index;
    if (sheet == nullptr || part == nullptr || waste_index < 0 || waste_index >= sheet->num_wastes)
    {
        reset_selection();
        return k_insert_no_room;
    }
    part->quantity = sheet->quantity;
    part->material = sheet->sheet.material;
    part->grain = sheet->sheet.grain;

    const t_technical_parameters& parameters = *optimizer->parameters;
    double scale = 1.0;
    int32_t digits = 0;
    t_measure offending;
    if (!compute_sheet_integer_scale(*sheet, *part, parameters, scale, digits, offending))
    {
        reset_selection();
        return k_insert_out_of_range;
    }
    if (!load_sheet_for_insertion(sheet, scale, digits))
    {
        reset_selection();
        return k_insert_wrong_editing_type;
    }

    const t_parameters_2d& p = parameters.rectangular;
    t_measure length;
    t_measure width;
    part->cut_size(p.subtract_band_thickness_from_part_size, p.add_grinding_thickness_to_part_size, length,
                   width);
    const t_waste& waste = sheet->wastes[waste_index];
    const double left = waste.top.x.to_double();
    const double top = waste.top.y.to_double();
    const int32_t x1 = truncated_units(left, scale);
    const int32_t y1 = truncated_units(top, scale);
    const int32_t x2 = truncated_units(left + length.to_double(), scale);
    const int32_t y2 = truncated_units(top + width.to_double(), scale);

    uint8_t ok = 0;
    editor->CanInsertPiece(x1, y1, x2, y2, k_direction_automatic, ok);
    if (!ok)
    {
        reset_selection();
        return k_insert_no_room;
    }
    int32_t type = -1;
    editor->get_OptimizationType(type);
    if (type != k_editing_edge_to_edge)
    {
        reset_selection();
        return k_insert_wrong_editing_type;
    }

    sheet->resize_pieces(sheet->num_pieces + 1);
    const int32_t row = optimizer->parts->add_or_merge(*part, sheet->quantity);
    if (row_out != nullptr)
        *row_out = row;
    int32_t split = -1, waste1 = -1, waste2 = -1, cut1 = -1, cut2 = -1;
    uint8_t cut_ok = 0;
    editor->InsertPiece(x1, y1, x2, y2, 0, k_direction_automatic,
                        static_cast<uint64_t>(static_cast<int64_t>(row)), split, waste1, waste2, cut1, cut2,
                        cut_ok);
    // Laid as the part lies.
    t_placed_piece laid;
    take_part_fields(laid, *part, 0);
    laid.row_index = row;
    finish_piece_insertion(*sheet, laid);
    reset_selection();
    return k_insert_done;
}

int32_t t_layout_edit_bridge::insert_piece_at_point(t_sheet_result* sheet, t_placed_piece* piece, int32_t px,
                                                    int32_t py)
{
    if (sheet == nullptr || piece == nullptr)
    {
        reset_selection();
        return k_insert_no_room;
    }
    // The sheet's units, widened so that the piece's sizes are whole too.
    double scale = 1.0;
    int32_t digits = 0;
    t_measure offending;
    if (!compute_sheet_integer_scale_alone(*sheet, *optimizer->parameters, scale, digits, offending) ||
        !extend_integer_scale(piece->length, scale, digits, offending) ||
        !extend_integer_scale(piece->width, scale, digits, offending) ||
        !check_scaled_range(piece->length, offending, scale) ||
        !check_scaled_range(piece->width, offending, scale))
    {
        reset_selection();
        return k_insert_out_of_range;
    }
    if (!load_sheet_for_insertion(sheet, scale, digits))
    {
        reset_selection();
        return k_insert_wrong_editing_type;
    }

    const double x = screen_to_model_x2(view->drop_offset_x, px, view->drop_scale);
    const double y = screen_to_model_y2(view->drop_offset_y, mirror != 0, py, sheet->sheet.width.to_double(),
                                        view->drop_scale);
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    auto rectangle = [&]()
    {
        x1 = truncated_units(x, scale);
        y1 = truncated_units(y, scale);
        x2 = truncated_units(x + piece->length.to_double(), scale);
        y2 = truncated_units(y + piece->width.to_double(), scale);
    };
    // Each way only where a run may lay the piece so.
    const int8_t grain = sheet->sheet.grain;
    const bool by_grain = material_lets_grain_decide(*optimizer->parts, sheet->sheet.material);
    uint8_t ok = 0;
    if (piece_may_lie(*piece, grain, piece->rotated, by_grain))
    {
        rectangle();
        editor->CanInsertPiece(x1, y1, x2, y2, k_direction_automatic, ok);
    }
    // What the new record takes of the piece: turned with its sides when it
    // goes in turned.
    t_placed_piece laid(*piece);
    if (!ok && piece_may_lie(*piece, grain, piece->rotated != 0 ? 0 : 1, by_grain))
    {
        piece->manually_rotated = piece->manually_rotated ? 0 : 1;
        const t_measure length = piece->length;
        piece->length = piece->width;
        piece->width = length;
        turn_piece_against_part(laid);
        rectangle();
        editor->CanInsertPiece(x1, y1, x2, y2, k_direction_automatic, ok);
    }
    if (!ok)
    {
        reset_selection();
        return k_insert_no_room;
    }
    int32_t type = -1;
    editor->get_OptimizationType(type);
    if (type != k_editing_edge_to_edge)
    {
        reset_selection();
        return k_insert_wrong_editing_type;
    }
    // Set before the insertion: the callback writes the new record back
    // while an insertion is pending.
    if (view->insert_index < 0)
        view->insert_index = 0;
    sheet->resize_pieces(sheet->num_pieces + 1);
    int32_t split = -1, waste1 = -1, waste2 = -1, cut1 = -1, cut2 = -1;
    uint8_t cut_ok = 0;
    editor->InsertPiece(x1, y1, x2, y2, 0, k_direction_automatic,
                        static_cast<uint64_t>(static_cast<int64_t>(piece->row_index)), split, waste1, waste2,
                        cut1, cut2, cut_ok);
    finish_piece_insertion(*sheet, laid);
    reset_selection();
    return k_insert_done;
}
