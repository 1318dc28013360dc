#include "controller/optimizer.h"

#include "bar/morvek.h"
#include "controller/bar_merge.h"
#include "controller/bar_piece_order.h"
#include "controller/bar_summary_merge.h"
#include "controller/integer_scale.h"
#include "controller/parts_too_large.h"
#include "controller/phase_support.h"
#include "geometry/list.h"
#include "geometry/tolerance.h"
#include "project/results/bar_result.h"
#include "project/settings/technical_parameters.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

// The engine's rotation flags: 1 allowed.
constexpr int32_t k_rotation_allowed = 1;

// A waste below the minimal useful size by more than this is garbage.
constexpr double k_bar_tolerance = 1e-6;

// A group already met: a part record whose material (case ignored) and exact
// width opened it.
struct t_bar_group
{
    const t_string* material;
    double width;
};

bool is_listed(const std::vector<t_bar_group>& groups, const t_string& material, double width)
{
    for (const t_bar_group& group : groups)
    {
        if (group.material->equals_nocase(material) && group.width == width)
            return true;
    }
    return false;
}

// The leftover of a bar in the job's units: in a decimal job cut (not
// rounded) to max_digits decimals; in a fractional job a fraction over the
// scale when it falls on the job's fraction grid, else cut as well.
t_measure bar_waste(double leftover, double scale, bool fractional_job, int32_t max_digits,
                    int32_t round_to_fractional_index)
{
    t_measure waste;
    waste = leftover / scale;
    if (fractional_job)
    {
        const int64_t grid = int64_t{1} << std::min(std::max(round_to_fractional_index + 1, 0), 30);
        if (waste.can_convert_to_fraction(grid, scale))
        {
            waste.convert_decimal_to_fraction(scale);
            return waste;
        }
    }
    waste = truncate_to_decimals(max_digits, waste.to_double());
    return waste;
}

// The phase's merge, lent to on_bar_finished for the phase's length, an
// exception included.
struct t_lent_bar_merge
{
    t_optimizer& optimizer;
    t_lent_bar_merge(t_optimizer& o, t_bar_merge& merge) : optimizer(o) { optimizer.bar_merge = &merge; }
    ~t_lent_bar_merge() { optimizer.bar_merge = nullptr; }
    t_lent_bar_merge(const t_lent_bar_merge&) = delete;
    t_lent_bar_merge& operator=(const t_lent_bar_merge&) = delete;
};

} // namespace

t_run_outcome t_optimizer::run_bar_phase(t_progress_function progress_function)
{
    t_run_outcome result;
    digits_1d = 0;
    scale_1d = 1.0;
    progress = progress_function;
    std::vector<t_bar_group> handled;
    // Equal bars merge over the whole phase: a group's bar may join an
    // earlier group's, as the equality decides.
    t_bar_merge merge(*results_1d, stop_requested);
    const t_lent_bar_merge lent(*this, merge);

    for (int32_t i = 0; i < parts->count; ++i)
    {
        report_progress();
        if (stop_requested)
            break;
        placed_count_1d = 0;

        const t_string& material = parts->items[i].material;
        const double width = parts->items[i].width.to_double();
        if (is_listed(handled, material, width))
            continue;
        handled.push_back({&material, width});

        t_parts_list group_parts;
        for (int32_t j = 0; j < parts->count; ++j)
        {
            const t_part& part = parts->items[j];
            if (part.takes_part() && part.material.equals_nocase(material) &&
                part.width.to_double() == width && part.is_linear())
                group_parts.append(part);
        }
        if (group_parts.count == 0)
            continue;
        const int64_t part_quantity = total_quantity(group_parts);

        t_stock_list group_stock;
        for (int32_t j = 0; j < stock->count; ++j)
        {
            const t_stock_item& item = stock->items[j];
            if (item.takes_part() && item.material.equals_nocase(material) &&
                item.width.to_double() == width && item.is_linear())
                group_stock.append(item);
        }
        const int64_t stock_quantity = total_quantity(group_stock);
        int64_t refused = 0;
        if (group_stock.count == 0)
        {
            result.code = k_outcome_not_placed;
        }
        else if (!counts_within_bound(part_quantity, stock_quantity, refused))
        {
            refuse_count(result, refused);
            continue;
        }
        else
        {
            t_measure offending;
            if (!compute_integer_scale(group_parts, group_stock, *parameters, k_scale_mode_bar, scale_1d,
                                       digits_1d, offending))
            {
                result.code = k_outcome_out_of_range;
                result.values[0] = offending;
                continue;
            }

            const int32_t first_new = results_1d->count;
            set_bar_parameters(scale_1d);
            if (!load_bar_engine(group_parts, static_cast<int32_t>(part_quantity), group_stock,
                                 static_cast<int32_t>(stock_quantity), refused, result))
            {
                refuse_count(result, refused);
                continue;
            }
            // The reading gave each piece its part's label already.
            for (t_list_node* node = results_1d->node_at(first_new); node != nullptr; node = node->next)
                static_cast<t_bar_result*>(node->item)->material = material;
        }

        if (part_quantity != 0 && part_quantity != placed_count_1d && result.code == k_outcome_done)
            result.code = k_outcome_not_placed;
    }

    summarize_bar_results();
    report_progress();
    return result;
}

void t_optimizer::set_bar_parameters(double scale)
{
    const t_parameters_1d& p = parameters->linear;
    bar_engine->set_BladeWidth(to_engine_units(p.cutter_thickness, scale));
    bar_engine->set_OptimizationLevel(p.optimization_level);
    bar_engine->set_RandomSeed(p.random_seed);
    bar_engine->set_MinReusedWaste(to_engine_units(p.waste_greater_equal_to, scale));
    bar_engine->set_MaxGarbageWaste(to_engine_units(p.waste_less_equal_to, scale));
    bar_engine->set_MaxPiecesPerBar(p.max_pieces_per_bar);
    bar_engine->set_OptimizationType(p.optimization_type);
    if (p.use_global_rotation_for_all_materials)
    {
        bar_engine->set_OxRotationAllowed(p.ox_rotation_allowed);
        bar_engine->set_OyRotationAllowed(p.oy_rotation_allowed);
        bar_engine->set_OzRotationAllowed(p.oz_rotation_allowed);
    }
    else
    {
        // Without the global setting every turn is allowed, as in a new
        // engine: a run must not depend on the flags an earlier run left.
        bar_engine->set_OxRotationAllowed(k_rotation_allowed);
        bar_engine->set_OyRotationAllowed(k_rotation_allowed);
        bar_engine->set_OzRotationAllowed(k_rotation_allowed);
    }
}

bool t_optimizer::load_bar_engine(const t_parts_list& group_parts, int32_t part_quantity,
                                  const t_stock_list& group_stock, int32_t stock_quantity, int64_t& refused,
                                  t_run_outcome& outcome)
{
    if (part_quantity <= 0 || stock_quantity <= 0 || group_parts.count == 0)
        return true;
    const t_parameters_1d& p = parameters->linear;
    const double s = scale_1d;

    // Every part of the group has this width.
    bar_engine->set_Width(to_engine_units(group_parts.items[0].width, s));

    // The engine bounds its tables: a count it did not take is not fed piece by piece.
    int32_t taken = 0;
    bar_engine->set_NumberOfDemandPieces(part_quantity);
    bar_engine->get_NumberOfDemandPieces(taken);
    if (taken != part_quantity)
    {
        refused = part_quantity;
        return false;
    }
    int32_t index = 0;
    for (int32_t i = 0; i < group_parts.count; ++i)
    {
        const t_part& part = group_parts.items[i];
        t_measure length = part.length;
        if (p.add_grinding_thickness_to_part_size)
            length += part.grinding.left + part.grinding.right;
        const int32_t l = to_engine_units(length, s);
        const uint64_t user = static_cast<uint64_t>(static_cast<int64_t>(part.row_index));
        for (int32_t copy = 0; copy < part.quantity; ++copy, ++index)
            bar_engine->SetDemandPiece3(index, l, part.angle_1, part.angle_2, 0.0, 0, user);
    }

    taken = 0;
    bar_engine->set_NumberOfRepositoryPieces(stock_quantity);
    bar_engine->get_NumberOfRepositoryPieces(taken);
    if (taken != stock_quantity)
    {
        bar_engine->set_NumberOfDemandPieces(0);
        refused = stock_quantity;
        return false;
    }
    index = 0;
    for (int32_t i = 0; i < group_stock.count; ++i)
    {
        const t_stock_item& item = group_stock.items[i];
        const int32_t l = to_engine_units(item.length - item.trim.left - item.trim.right, s);
        const uint64_t user = static_cast<uint64_t>(static_cast<int64_t>(item.row_index));
        for (int32_t copy = 0; copy < item.quantity; ++copy, ++index)
            bar_engine->SetRepositoryPiece2(index, l, item.price, item.priority, user);
    }
    note_bar_parts_too_large(*bar_engine, group_parts, outcome);

    // The engine's start clears its stop byte: a stop asked while it was fed
    // (a long while for many pieces) would wait for its first report.
    if (stop_requested)
    {
        bar_engine->set_NumberOfDemandPieces(0);
        bar_engine->set_NumberOfRepositoryPieces(0);
        return true;
    }
    bar_engine->Optimize();
    return true;
}

void t_optimizer::on_bar_finished(void* context)
{
    t_optimizer* self = static_cast<t_optimizer*>(context);
    TMorvek& engine = *self->bar_engine;
    const t_technical_parameters& parameters = *self->parameters;
    const double s = self->scale_1d;
    const bool fractional_job = self->first_fractional_item != k_item_none;

    int32_t bars = 0;
    int32_t placed = 0;
    engine.get_NumberOfBars(bars);
    engine.get_NumberOfPlacedPieces(placed);
    self->bar_count_1d = bars;
    self->placed_count_1d = placed;

    // Called outside the phase, it merges into the list as it stands through a merge of its own.
    std::unique_ptr<t_bar_merge> own_merge;
    if (self->bar_merge == nullptr)
        own_merge.reset(new t_bar_merge(*self->results_1d, self->stop_requested));
    t_bar_merge& merge = own_merge ? *own_merge : *self->bar_merge;
    merge.begin_run();

    // Each bar is laid out once for the positions of all its pieces.
    std::vector<double> starts;
    std::vector<double> lengths;
    for (int32_t b = 0; b < bars; ++b)
    {
        t_bar_result* bar = new t_bar_result();
        bar->quantity = 1;
        bar->bar_number = engine.GetBarNumber(b);

        int32_t repository = -1;
        uint64_t stock_user = 0;
        engine.GetBarRepositoryPiece(b, repository, stock_user);
        bar->stock_index = static_cast<int32_t>(stock_user);
        const t_stock_item* item = record_at(*self->stock, bar->stock_index);
        bar->id = item != nullptr ? item->id : -1;

        int32_t length = 0;
        double cost = 0.0;
        int32_t group = 0;
        uint64_t user = 0;
        engine.GetRepositoryPiece2(repository, length, cost, group, user);
        bar->bar_price = cost;
        bar->priority = group;
        if (item != nullptr)
        {
            bar->width = item->width;
            bar->label = item->label;
            bar->priority = item->priority;
            bar->trim.left = item->trim.left;
            bar->trim.right = item->trim.right;
        }
        // The engine cut from the bar without its trims.
        bar->length = measure_from_engine(length, s, fractional_job);
        bar->length += bar->trim.right;
        bar->length += bar->trim.left;

        int32_t count = 0;
        engine.GetBar(b, count, repository, user);
        if (count > 0)
        {
            bar->pieces = new t_bar_piece[count];
            bar->num_pieces = count;
            starts.assign(static_cast<size_t>(count), 0.0);
            lengths.assign(static_cast<size_t>(count), 0.0);
            engine.GetBarPiecePositions(b, count, starts.data(), lengths.data());
        }
        for (int32_t k = 0; k < bar->num_pieces; ++k)
        {
            t_bar_piece& piece = bar->pieces[k];
            int32_t demand = -1;
            uint8_t ox = 0, oy = 0, oz = 0;
            uint64_t demand_user = 0;
            engine.GetBarPiece(b, k, repository, demand, ox, oy, oz, user, demand_user);
            piece.rotated_ox = ox;
            piece.rotated_oy = oy;
            piece.rotated_oz = oz;

            piece.start_x = measure_from_engine(starts[static_cast<size_t>(k)], s, fractional_job);

            int32_t demand_length = 0;
            double a1 = piece.original_a1;
            double a2 = piece.original_a2;
            uint64_t demand_record_user = 0;
            engine.GetDemandPiece(demand, demand_length, a1, a2, demand_record_user);
            piece.original_a1 = a1;
            piece.original_a2 = a2;
            turn_end_angles(ox, oy, oz, a1, a2);
            piece.a1 = a1;
            piece.a2 = a2;

            piece.row_index = static_cast<int32_t>(demand_user);
            if (const t_part* part = record_at(*self->parts, piece.row_index))
            {
                piece.id = part->id;
                // The part's own length: grinding added for the engine stays out.
                piece.length = part->length;
                piece.customer = part->customer;
                piece.label = part->label;
                piece.color = part->color;
                self->parts->items[piece.row_index].utilized_in_optimization = 1;
            }
            bar->utilized_length += piece.length;
        }
        order_bar_pieces(bar->pieces, bar->num_pieces);

        const double utilized = bar->utilized_length.to_double();
        if (parameters.price_per_what == k_price_per_quantity)
            bar->solution_cost = utilized * bar->bar_price;
        else
        {
            // The bar's price shared by the used fraction of its length.
            const double whole = bar->length.to_double();
            bar->solution_cost = whole > 0.0 ? utilized * bar->bar_price / whole : 0.0;
        }

        double leftover = 0.0;
        engine.GetBarWaste(b, leftover, repository, user);
        bar->waste = bar_waste(leftover, s, fractional_job, parameters.rectangular.max_digits_after_comma,
                               parameters.round_to_fractional_index);
        if (compare_with_tolerance(bar->waste.to_double(), parameters.linear.minimal_useful_size.to_double(),
                                   k_bar_tolerance) < 0)
            bar->garbage_waste += bar->waste;

        merge.take(bar);
    }
}

void t_optimizer::summarize_bar_results()
{
    const t_parameters_1d& p = parameters->linear;
    int32_t bars = 0;
    for (t_list_node* node = results_1d->head; node != nullptr; node = node->next)
        bars += static_cast<const t_bar_result*>(node->item)->quantity;

    used_stock_1d.clear();
    used_stock_1d.reserve(std::max(bars, stock->count));
    produced_parts_1d.clear();
    garbage_waste_1d.clear();
    reused_waste_1d.clear();
    material_statistics_1d.clear();
    t_bar_summary_merge merge(produced_parts_1d, used_stock_1d, stop_requested);

    // One part and one stock item serve every piece and bar: to_part and
    // to_stock_item set the fields they give, the others keep their
    // defaults, and no record is built and released per piece.
    t_part part;
    t_stock_item item;
    for (t_list_node* node = results_1d->head; node != nullptr; node = node->next)
    {
        const t_bar_result& bar = *static_cast<const t_bar_result*>(node->item);
        for (int32_t k = 0; k < bar.num_pieces; ++k)
            merge.add_piece(bar, k, part);
        if (!(bar.waste.to_double() < p.precision))
        {
            garbage_waste_1d.add_1d(bar.waste, p.minimal_useful_size, bar.material, bar.quantity, bar.width);
            reused_waste_1d.add_1d(bar.waste, p.minimal_useful_size, bar.material, bar.quantity, bar.width);
        }
        bar.to_stock_item(item);
        merge.add_stock_item(item, bar.quantity);
        material_statistics_1d.add_bar(bar);
    }
}
