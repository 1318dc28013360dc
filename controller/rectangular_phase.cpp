/*
 * Cuts the rectangular parts one material at a time and turns the engine's layouts into sheet
 * results and totals. run_rectangular_phase gathers a material's parts and stock, finds a scale
 * and has load_rectangular_engine feed and start the engine; on_rect_solution reads the layouts
 * back into results_2d. Between these steps scale_2d, digits_2d and placed_count_2d carry the
 * state, so the scale must stay unchanged from feeding to reading back. Row numbers travel through
 * the engine as user values and link its pieces and sheets to the job again. The summaries are
 * rebuilt from results_2d at the end.
 */
#include "controller/optimizer.h"

#include "controller/integer_scale.h"
#include "controller/parts_too_large.h"
#include "controller/phase_support.h"
#include "controller/piece_orientation.h"
#include "controller/result_merge.h"
#include "controller/sheet_totals.h"
#include "geometry/list.h"
#include "geometry/tolerance.h"
#include "project/results/piece_sides.h"
#include "project/results/sheet_result.h"
#include "project/settings/technical_parameters.h"
#include "rectangular/rectangular_optimizer.h"

#include <algorithm>
#include <vector>

namespace
{

// which_optimization_engine.
constexpr int32_t k_rect_edge_to_edge = 0;
constexpr int32_t k_rect_follow_contour = 1;
constexpr int32_t k_rect_multi_stage = 2;

// Some material name met so far equals material, case ignored.
bool is_listed(const std::vector<const t_string*>& names, const t_string& material)
{
    for (const t_string* name : names)
    {
        if (name->equals_nocase(material))
            return true;
    }
    return false;
}

} // namespace

t_run_outcome t_optimizer::run_rectangular_phase(t_progress_function progress_function)
{
    t_run_outcome result;
    digits_2d = 0;
    scale_2d = 1.0;
    progress = progress_function;
    grouped_2d = 0;
    // Points at the names inside the parts records, so the parts list must not change while the
    // loop runs.
    std::vector<const t_string*> processed;

    for (int32_t i = 0; i < parts->count; ++i)
    {
        report_progress();
        // A stop ends the loop but not the method: layouts of the materials already done stay in
        // results_2d and go into the summaries below.
        if (stop_requested)
            break;
        // Without this reset, a material whose run delivers no solution would be compared with the
        // count of the one before it.
        placed_count_2d = 0;

        const t_string& material = parts->items[i].material;
        if (is_listed(processed, material))
            continue;
        processed.push_back(&material);

        // A material with any used true shape goes wholly to the true-shape phase.
        const bool true_shape =
            parts->has_usable_true_shape(material) || stock->has_usable_true_shape(material);
        t_parts_list local_parts;
        if (!true_shape)
        {
            for (int32_t j = 0; j < parts->count; ++j)
            {
                const t_part& part = parts->items[j];
                // The same test as in material_lets_grain_decide, so the first part taken here is
                // the one whose allow_rotation decides for the material.
                if (part.takes_part() && part.material.equals_nocase(material) && part.is_rectangular())
                    local_parts.append(part);
            }
        }
        // Also reached by a material left to the true-shape phase, whose local_parts stays empty.
        // Neither case sets a code, unlike parts without stock below.
        if (local_parts.count == 0)
            continue;
        const int64_t part_quantity = total_quantity(local_parts);

        t_stock_list local_stock;
        for (int32_t j = 0; j < stock->count; ++j)
        {
            const t_stock_item& item = stock->items[j];
            if (item.takes_part() && item.material.equals_nocase(material) && item.is_rectangular())
                local_stock.append(item);
        }
        if (local_stock.count == 0)
        {
            result.code = k_outcome_not_placed;
            continue;
        }
        const int64_t stock_quantity = total_quantity(local_stock);
        int64_t refused = 0;
        // Has to come before the casts to int32_t below: both counts are then at most 10000000 and
        // fit.
        if (!counts_within_bound(part_quantity, stock_quantity, refused))
        {
            refuse_count(result, refused);
            continue;
        }

        t_measure offending;
        // Sets scale_2d and digits_2d for this material; the next one may get a different scale.
        if (!compute_integer_scale(local_parts, local_stock, *parameters, k_scale_mode_rectangular, scale_2d,
                                   digits_2d, offending))
        {
            result.code = k_outcome_out_of_range;
            result.values[0] = offending;
            continue;
        }

        // on_rect_solution appends new results at the end, so the nodes from this count on are the
        // layouts this material adds.
        const int32_t first_new = results_2d->count;
        set_rectangular_parameters(scale_2d);
        // False means that the engine did not take one of the two counts. No run was started then,
        // so there are no new layouts to complete.
        if (!load_rectangular_engine(local_parts, static_cast<int32_t>(part_quantity), local_stock,
                                     static_cast<int32_t>(stock_quantity), refused, result))
        {
            refuse_count(result, refused);
            continue;
        }

        // The engine knows no materials: its layouts get theirs only now, so
        // layouts merge only within one material's solution.
        for (t_list_node* node = results_2d->node_at(first_new); node != nullptr; node = node->next)
        {
            t_used_sheet& sheet = static_cast<t_sheet_result*>(node->item)->sheet;
            // A sheet that names no stock row keeps the label and grain it was read back with, but
            // still gets its material.
            if (const t_stock_item* item = record_at(*stock, sheet.stock_index))
            {
                sheet.label = item->label;
                sheet.grain = item->grain;
            }
            sheet.material = material;
        }

        // Set only while the code still says done, so that missing pieces here do not hide what an
        // earlier material reported.
        if (part_quantity != 0 && part_quantity != placed_count_2d && result.code == k_outcome_done)
            result.code = k_outcome_not_placed;
    }

    summarize_rectangular_results();
    summarize_edge_bands();
    report_progress();
    return result;
}

// Must be called again after each new scale: the lengths among these settings go to the engine in
// units of that scale, the other settings as they are.
void t_optimizer::set_rectangular_parameters(double scale)
{
    const t_parameters_2d& p = parameters->rectangular;
    rect_engine->set_CutterThickness(to_engine_units(p.cutter_thickness, scale));
    rect_engine->set_MinimalBreakWidth(to_engine_units(p.minimal_break_width, scale));
    rect_engine->set_MinimalBreakLength(to_engine_units(p.minimal_break_length_2d, scale));
    rect_engine->set_OptimizationLevel(p.optimization_level);
    rect_engine->set_RandomSeed(p.random_seed);
    rect_engine->set_CutAllStripsFirst(p.cut_all_strips_first);
    rect_engine->set_FirstDirectionMultiStages(p.first_direction_multi_stages);
    rect_engine->set_SinglePieceStrips(p.single_piece_strips);
    rect_engine->set_WasteType(static_cast<uint8_t>(p.waste_type));
    rect_engine->set_OnlyPiecesOfTheSameSizeInAStrip(p.only_pieces_of_the_same_size_in_a_strip);
    rect_engine->set_NumberOfStages(p.number_of_stages);
    rect_engine->set_SizeTolerance(to_engine_units(p.size_tolerance, scale));
    rect_engine->set_MaximalCutLength(to_engine_units(p.maximal_cut_length, scale));
    rect_engine->set_MinimalUsefulSize(to_engine_units(p.minimal_useful_size, scale));
}

// Feeds both tables and runs the chosen engine. Returns false, with refused set, only when the
// engine did not take a count; true also covers empty input, a stop before the start and an engine
// number that matches none, so the caller judges success by placed_count_2d.
bool t_optimizer::load_rectangular_engine(const t_parts_list& selected_parts, int32_t part_quantity,
                                          const t_stock_list& selected_stock, int32_t stock_quantity,
                                          int64_t& refused, t_run_outcome& outcome)
{
    if (part_quantity <= 0 || stock_quantity <= 0)
        return true;
    const t_parameters_2d& p = parameters->rectangular;
    const double s = scale_2d;

    // The first part decides for the whole material.
    const bool by_grain = selected_parts.count > 0 &&
                          material_lets_grain_decide(selected_parts, selected_parts.items[0].material);

    // The engine bounds its tables: a count it did not take is not fed piece by piece.
    int32_t taken = 0;
    rect_engine->set_NumberOfDemandPieces(part_quantity);
    rect_engine->get_NumberOfDemandPieces(taken);
    if (taken != part_quantity)
    {
        refused = part_quantity;
        return false;
    }
    // Counts single pieces, not parts: with quantities 3 and 2 the parts fill records 0 to 2 and 3
    // to 4. note_rect_parts_too_large walks the parts in this same order.
    int32_t index = 0;
    for (int32_t i = 0; i < selected_parts.count; ++i)
    {
        const t_part& part = selected_parts.items[i];
        t_measure length;
        t_measure width;
        part.cut_size(p.subtract_band_thickness_from_part_size, p.add_grinding_thickness_to_part_size, length,
                      width);
        const int32_t l = to_engine_units(length, s);
        const int32_t w = to_engine_units(width, s);
        // Widened with its sign, so a row of -1 comes back as -1 when on_rect_solution casts the
        // user value to int32_t.
        const uint64_t user = static_cast<uint64_t>(static_cast<int64_t>(part.row_index));
        for (int32_t copy = 0; copy < part.quantity; ++copy, ++index)
        {
            if (by_grain)
                rect_engine->SetDemandPieceWithGrain(index, l, w, part.grain, user);
            else
                rect_engine->SetDemandPiece(index, l, w, static_cast<uint8_t>(part.allow_rotation), user);
        }
    }

    taken = 0;
    rect_engine->set_NumberOfRepositoryPieces(stock_quantity);
    rect_engine->get_NumberOfRepositoryPieces(taken);
    if (taken != stock_quantity)
    {
        // Empties the demand table again, so that the pieces of a refused material do not stay in
        // the engine.
        rect_engine->set_NumberOfDemandPieces(0);
        refused = stock_quantity;
        return false;
    }
    index = 0;
    for (int32_t i = 0; i < selected_stock.count; ++i)
    {
        const t_stock_item& item = selected_stock.items[i];
        // The top and left trims are taken off here; the engine places from (0, 0).
        t_measure length = item.length - item.trim.left;
        t_measure width = item.width - item.trim.top;
        int32_t bottom = 0;
        int32_t right = 0;
        // The bottom and right trims are either taken off the size here or left in it and passed
        // to the engine as trims. A sheet 100 long with trims of 5 left and 3 right goes in as 92
        // with right 0, or as 95 with right 3, before scaling. on_rect_solution tests the same
        // setting to restore the full size.
        if (p.trim_everything_from_beginning)
        {
            length -= item.trim.right;
            width -= item.trim.bottom;
        }
        else
        {
            bottom = to_engine_units(item.trim.bottom, s);
            right = to_engine_units(item.trim.right, s);
        }
        const int32_t l = to_engine_units(length, s);
        const int32_t w = to_engine_units(width, s);
        const uint64_t user = static_cast<uint64_t>(static_cast<int64_t>(item.row_index));
        for (int32_t copy = 0; copy < item.quantity; ++copy, ++index)
            rect_engine->SetRepositoryPiece(index, l, w, 0, 0, bottom, right, user, item.priority, item.grain,
                                            item.price);
    }
    note_rect_parts_too_large(*rect_engine, selected_parts, outcome);

    // The engine's start clears its stop byte: a stop asked while it was fed
    // (a long while for many pieces) would wait for its first report.
    if (stop_requested)
    {
        // With both tables emptied and no run started, placed_count_2d stays 0, and the caller
        // reports the material as not placed if the code still says done.
        rect_engine->set_NumberOfDemandPieces(0);
        rect_engine->set_NumberOfRepositoryPieces(0);
        return true;
    }
    switch (p.which_optimization_engine)
    {
    case k_rect_edge_to_edge:
        rect_engine->OptimizeEdgeToEdge();
        break;
    case k_rect_follow_contour:
        rect_engine->OptimizeFollowContour();
        break;
    case k_rect_multi_stage:
        rect_engine->OptimizeMultiStage();
        break;
    // No engine runs for any other number, so the material's pieces count as not placed.
    default:
        break;
    }
    return true;
}

// Reads the engine's solution into results_2d; context is the t_optimizer whose engine, scale and
// lists are used. Each layout is built in full as a new result and then either appended or counted
// on an equal one. Nothing is cleared first, so reading the same solution twice would count its
// sheets twice.
void t_optimizer::on_rect_solution(void* context)
{
    t_optimizer* self = static_cast<t_optimizer*>(context);
    TRectangularOptimizer& engine = *self->rect_engine;
    const t_technical_parameters& parameters = *self->parameters;
    const t_parameters_2d& p = parameters.rectangular;
    const double s = self->scale_2d;
    const int32_t d = self->digits_2d;
    const bool fraction = self->first_fractional_item != k_item_none;

    int32_t placed = 0;
    int32_t layouts = 0;
    engine.get_NumberOfPlacedPieces(placed);
    engine.get_NumberOfLayouts(layouts);
    self->placed_count_2d = placed;
    self->layout_count_2d = layouts;

    // A size read back: exact in a fractional job, else rounded to the
    // scale's digits so that 299.99999999 shows as 300.
    auto size_between = [fraction, d](const t_measure& from, const t_measure& to)
    {
        t_measure size = to - from;
        if (!fraction)
            size = round_to_decimals(d, size.to_double());
        return size;
    };

    for (int32_t layout = 0; layout < layouts; ++layout)
    {
        t_sheet_result* r = new t_sheet_result();
        r->quantity = 1;

        int32_t engine_stock = -1;
        uint64_t stock_user = 0;
        engine.GetLayoutRepositoryPiece(layout, engine_stock, stock_user);
        t_used_sheet& sheet = r->sheet;
        sheet.stock_index = static_cast<int32_t>(stock_user);
        // The user value is the stock row given at feeding. If it names no record, id becomes -1,
        // and the trims, sheet price and label keep what a new result starts with.
        const t_stock_item* item = record_at(*self->stock, sheet.stock_index);
        sheet.id = item != nullptr ? item->id : -1;

        int32_t l = 0, w = 0, trim_top = 0, trim_left = 0, trim_bottom = 0, trim_right = 0, priority = 0;
        uint64_t id = 0;
        uint8_t grain = 0;
        double price = 0.0;
        engine.GetRepositoryPiece(engine_stock, l, w, trim_top, trim_left, trim_bottom, trim_right, id,
                                  priority, grain, price);
        sheet.priority = priority;
        sheet.grain = static_cast<int8_t>(grain);

        // The engine's sheet is the usable part; the trims make it whole again.
        sheet.length = measure_from_engine(l, s, fraction);
        sheet.width = measure_from_engine(w, s, fraction);
        if (item != nullptr)
        {
            // The trims come from the stock item, already in the job's units, and not from the
            // values the engine returned above. The engine was given 0 for top and left, so its
            // own values would not restore the sheet.
            sheet.trim = item->trim;
            sheet.sheet_price = item->price;
            sheet.label = item->label;
        }
        sheet.width += sheet.trim.top;
        sheet.length += sheet.trim.left;
        // Undoes the choice made at feeding. The sheet 100 long came back as 92 and needs 5 and 3
        // added, or as 95 and needs just the left 5, because the right trim is still inside it.
        if (p.trim_everything_from_beginning)
        {
            sheet.width += sheet.trim.bottom;
            sheet.length += sheet.trim.right;
        }
        sheet.usable_top = t_measure_point();
        // The far corner of the whole sheet, trims included.
        sheet.usable_bottom = t_measure_point(sheet.length, sheet.width);
        // Engine positions start at the trimmed corner. Adding left to x and top to y moves
        // pieces, wastes and cuts into the coordinates of the whole sheet: x1 = 100 at scale 10
        // with a left trim of 5 becomes 15.
        const t_measure& left = sheet.trim.left;
        const t_measure& top = sheet.trim.top;

        int32_t count = 0;
        int32_t stock_index = 0;
        uint64_t stock_id = 0;
        double value = 0.0;
        engine.GetLayoutNumberOfPieces(layout, count, stock_index, stock_id);
        r->resize_pieces(count);
        engine.GetLayoutCutLength(layout, value, stock_index, stock_id);
        r->cut_length = measure_from_engine(value, s, fraction);
        value = 0.0;
        engine.GetLayoutWasteSurface(layout, value, stock_index, stock_id);
        // An area carries the scale twice, so 50000 at scale 10 is 500. Dividing once, as for a
        // length, would give 5000.
        r->waste_surface = value / s / s;
        if (fraction)
            r->waste_surface.convert_decimal_to_fraction(s * s);
        r->area_covered = 0;

        for (int32_t k = 0; k < r->num_pieces; ++k)
        {
            t_placed_piece& piece = r->pieces[k];
            int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, part_index = 0;
            uint8_t rotated = 0;
            uint64_t piece_user = 0;
            engine.GetLayoutPiece(layout, k, x1, y1, x2, y2, rotated, stock_index, part_index, stock_id,
                                  piece_user);
            piece.top.x = measure_from_engine(x1, s, fraction) + left;
            piece.top.y = measure_from_engine(y1, s, fraction) + top;
            piece.bottom.x = measure_from_engine(x2, s, fraction) + left;
            piece.bottom.y = measure_from_engine(y2, s, fraction) + top;
            piece.row_index = static_cast<int32_t>(piece_user);
            piece.rotated = rotated;
            if (const t_part* part = record_at(*self->parts, piece.row_index))
                take_part_fields(piece, *part, rotated);
            // Set after take_part_fields, so the size measured on the sheet is the one that stays.
            // Length runs along x and width along y, also for a turned piece.
            piece.length = size_between(piece.top.x, piece.bottom.x);
            piece.width = size_between(piece.top.y, piece.bottom.y);
            r->area_covered += piece.length * piece.width;
        }

        // Needs the sheet's full length and width and the finished area_covered, so it has to
        // follow both the trims and the piece loop.
        r->solution_cost = sheet_solution_cost(*r, price, parameters.price_per_what);
        // The product of two fractions over the scale is a fraction over its square: at scale 16,
        // 1/16 x 1/16 is 1/256.
        if (fraction)
            r->area_covered.convert_decimal_to_fraction(s * s);

        // Zeroed before the query, so that the piece count is not taken for a number of wastes if
        // the engine sets nothing.
        count = 0;
        engine.GetLayoutNumberOfWastes(layout, count, stock_index, stock_id);
        r->resize_wastes(count);
        for (int32_t k = 0; k < r->num_wastes; ++k)
        {
            t_waste& waste = r->wastes[k];
            int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            engine.GetLayoutWaste(layout, k, x1, y1, x2, y2, stock_index, stock_id);
            waste.top.x = measure_from_engine(x1, s, fraction) + left;
            waste.top.y = measure_from_engine(y1, s, fraction) + top;
            waste.bottom.x = measure_from_engine(x2, s, fraction) + left;
            waste.bottom.y = measure_from_engine(y2, s, fraction) + top;
            waste.set_extents(size_between(waste.top.x, waste.bottom.x),
                              size_between(waste.top.y, waste.bottom.y));
            // The waste is back in the job's units here, so minimal_useful_size is passed
            // unscaled, unlike in set_rectangular_parameters.
            if (is_garbage_sheet_waste(waste, p.minimal_useful_size))
                r->garbage_waste += waste.length * waste.width;
        }

        count = 0;
        engine.GetLayoutNumberOfCuts(layout, count, stock_index, stock_id);
        r->resize_cuts(count);
        for (int32_t k = 0; k < r->num_cuts; ++k)
        {
            t_cut& cut = r->cuts[k];
            int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, thickness = 0, stage = 0;
            engine.GetLayoutCutWithStage(layout, k, x1, y1, x2, y2, thickness, stage, stock_index, stock_id);
            cut.top_x = measure_from_engine(x1, s, fraction) + left;
            cut.top_y = measure_from_engine(y1, s, fraction) + top;
            cut.bottom_x = measure_from_engine(x2, s, fraction) + left;
            cut.bottom_y = measure_from_engine(y2, s, fraction) + top;
            // A thickness is a size and not a position, so no trim is added.
            cut.thickness = measure_from_engine(thickness, s, fraction);
            cut.level = stage;
        }

        // The search has to wait until the result is filled, since it compares whole layouts. It
        // goes through everything in results_2d, including earlier materials, and stops at the
        // first match. The new result has no material yet; run_rectangular_phase sets it after the
        // solution is read.
        t_sheet_result* equal = nullptr;
        for (t_list_node* node = self->results_2d->head; node != nullptr && equal == nullptr;
             node = node->next)
        {
            t_sheet_result* kept = static_cast<t_sheet_result*>(node->item);
            if (merges_into(*kept, *r))
                equal = kept;
        }
        if (equal != nullptr)
        {
            // The kept result now stands for one more sheet, so two equal layouts end as one
            // result of quantity 2. The new one is in no list and must be deleted here; on the
            // other path results_2d holds it.
            ++equal->quantity;
            self->grouped_2d = 1;
            delete r;
        }
        else
            self->results_2d->append(r);
    }
}

// Rebuilds the totals of the rectangular results from nothing, so it can run again whenever
// results_2d has changed. One result may stand for several equal sheets, hence the layout's
// quantity goes along: a part lying twice on a layout of quantity 3 is added twice with 3.
void t_optimizer::summarize_rectangular_results()
{
    const t_parameters_2d& p = parameters->rectangular;
    used_stock_2d.clear();
    // Room for every used sheet even when a loaded project holds more
    // distinct sheets than the stock list has items.
    used_stock_2d.reserve(std::max(stock->count, results_2d->count));
    produced_parts_2d.clear();
    reused_waste_2d.clear();
    garbage_waste_2d.clear();
    material_statistics_2d.clear();

    for (t_list_node* node = results_2d->head; node != nullptr; node = node->next)
    {
        const t_sheet_result& layout = *static_cast<const t_sheet_result*>(node->item);
        for (int32_t i = 0; i < layout.num_pieces; ++i)
        {
            t_part part;
            // These are the two settings cut_size was given when the parts were fed; both
            // directions must agree on band and grinding thickness.
            layout.pieces[i].to_part(part, p.subtract_band_thickness_from_part_size,
                                     p.add_grinding_thickness_to_part_size);
            // The produced part takes its material from the sheet it was cut from.
            part.material = layout.sheet.material;
            produced_parts_2d.add_or_merge(part, layout.quantity);
        }
        for (int32_t i = 0; i < layout.num_wastes; ++i)
        {
            const t_waste& waste = layout.wastes[i];
            // A waste without length or width has no area and is kept out of both lists.
            if (!(waste.length > 0.0) || !(waste.width > 0.0))
                continue;
            // Both lists are offered the same waste with the same limit; this loop does not itself
            // sort useful from garbage.
            garbage_waste_2d.add_2d(waste, p.minimal_useful_size, layout.sheet.material, layout.quantity);
            reused_waste_2d.add_2d(waste, p.minimal_useful_size, layout.sheet.material, layout.quantity);
        }
        t_stock_item item;
        layout.sheet.to_stock_item(item);
        used_stock_2d.add_or_merge(item, layout.quantity);
        material_statistics_2d.add_sheet(layout);
    }
}

// Adds up the band used on the four sides of the placed pieces, starting from an empty list and
// weighted by the layout's quantity. Side names and sizes both come from the placed piece, not
// from the part's row, so they have to describe the piece in the same orientation.
void t_optimizer::summarize_edge_bands()
{
    edge_bands.clear();
    for (t_list_node* node = results_2d->head; node != nullptr; node = node->next)
    {
        const t_sheet_result& layout = *static_cast<const t_sheet_result*>(node->item);
        for (int32_t i = 0; i < layout.num_pieces; ++i)
        {
            const t_placed_piece& piece = layout.pieces[i];
            edge_bands.add_part_usage(piece.edge_band.top_name, piece.edge_band.left_name,
                                      piece.edge_band.bottom_name, piece.edge_band.right_name, piece.length,
                                      piece.width, layout.quantity);
        }
    }
}
