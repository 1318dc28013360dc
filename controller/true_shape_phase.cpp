#include "controller/optimizer.h"

#include "controller/engine_sheet_values.h"
#include "controller/nest_coordinates.h"
#include "controller/nest_parts_left_out.h"
#include "controller/phase_support.h"
#include "controller/result_merge.h"
#include "geometry/circle.h"
#include "geometry/list.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "nesting/true_shape_optimizer.h"
#include "project/results/nest_sheet.h"
#include "project/job/shape_with_holes.h"
#include "project/settings/technical_parameters.h"

#include <utility>
#include <vector>

namespace
{

// Outline kinds of the nesting engine.
constexpr int32_t k_nest_polygon = 0;
constexpr int32_t k_nest_circle = 1;

// The fixed values every part and sheet gets: the engine keeps no reserved
// number, sheets go in without priority and trim margin, rotations turn
// about the origin.
constexpr int32_t k_nest_reserved = 0;
constexpr int32_t k_nest_priority = 0;
constexpr double k_nest_trim_margin = 0.0;
constexpr double k_rotation_centre = 0.0;
constexpr int32_t k_rectangle_vertices = 4;

// Kind, vertex count and circle of one outline, as the engine takes them.
struct t_outline_values
{
    int32_t kind;
    int32_t vertex_count;
    double centre_x;
    double centre_y;
    double radius;
};

t_outline_values outline_values(const t_shape& shape)
{
    if (shape.circle != nullptr && shape.polygon == nullptr)
        return {k_nest_circle, 0, shape.circle->centre.x, shape.circle->centre.y, shape.circle->radius};
    const int32_t count = shape.polygon != nullptr ? shape.polygon->count : 0;
    return {k_nest_polygon, count, 0.0, 0.0, 0.0};
}

// The four corners of a part or sheet given by its sizes alone.
void rectangle_corners(const t_measure& length, const t_measure& width, double x[4], double y[4])
{
    const double l = length.to_double();
    const double w = width.to_double();
    x[0] = 0.0, y[0] = 0.0;
    x[1] = l, y[1] = 0.0;
    x[2] = l, y[2] = w;
    x[3] = 0.0, y[3] = w;
}

// The shape a part or stock item is nested with; null for one given by its
// sizes. An absent hole list counts as no holes, as everywhere else.
const t_shape_with_holes* nested_shape(const t_shape_ref& ref)
{
    if (ref.shape == nullptr || ref.shape->main_shape == nullptr)
        return nullptr;
    const t_shape& main = *ref.shape->main_shape;
    if (main.polygon == nullptr && main.circle == nullptr)
        return nullptr;
    return ref.shape;
}

// Engine part k from part: by its sizes when rectangle is set or it has no
// shape, else by its outline and holes; with its rotation table when
// with_table is set and the table is not empty.
void feed_part(TTrueShapeOptimizer& engine, int32_t k, const t_part& part, bool rectangle, bool with_table,
               uint8_t allow_part_in_part)
{
    const uint64_t user = static_cast<uint64_t>(static_cast<int64_t>(part.row_index));
    const t_shape_with_holes* shape = rectangle ? nullptr : nested_shape(part.shape);
    const bool table = with_table && part.rotation_count > 0 && part.rotation_table != nullptr;

    t_outline_values outline = {k_nest_polygon, k_rectangle_vertices, 0.0, 0.0, 0.0};
    int32_t hole_count = 0;
    if (shape != nullptr)
    {
        outline = outline_values(*shape->main_shape);
        hole_count = shape->hole_count();
    }
    if (table)
        engine.SetPart2(k, outline.kind, outline.vertex_count, hole_count, part.rotation_count,
                        part.allow_mirror, k_nest_reserved, user, outline.centre_x, outline.centre_y,
                        outline.radius, k_rotation_centre, k_rotation_centre);
    else
        engine.SetPart(k, outline.kind, outline.vertex_count, hole_count, part.allow_mirror, k_nest_reserved,
                       user, outline.centre_x, outline.centre_y, outline.radius, part.rotation_step,
                       k_rotation_centre, k_rotation_centre);

    if (shape == nullptr)
    {
        double x[4], y[4];
        rectangle_corners(part.length, part.width, x, y);
        for (int32_t v = 0; v < k_rectangle_vertices; ++v)
            engine.SetPartVertex(k, v, static_cast<uint64_t>(v), x[v], y[v]);
    }
    else
    {
        if (const t_polygon* polygon = shape->main_shape->polygon)
        {
            for (int32_t v = 0; v < polygon->count; ++v)
            {
                const uint64_t vu = static_cast<uint64_t>(v);
                engine.SetPartVertex(k, v, vu, polygon->vertices[v].x, polygon->vertices[v].y);
                const t_arc& arc = polygon->arcs[v];
                if (arc.is_arc)
                    engine.SetPartArc(k, v, arc.direction, vu, arc.centre.x, arc.centre.y);
            }
        }
        int32_t h = 0;
        for (const t_list_node* node = shape->holes != nullptr ? shape->holes->head : nullptr;
             node != nullptr; node = node->next, ++h)
        {
            const t_shape& hole = *static_cast<const t_shape*>(node->item);
            const t_outline_values values = outline_values(hole);
            const uint64_t hu = static_cast<uint64_t>(h);
            engine.SetPartHole(k, h, values.kind, values.vertex_count, allow_part_in_part, hu,
                               values.centre_x, values.centre_y, values.radius);
            if (values.kind != k_nest_polygon || hole.polygon == nullptr)
                continue;
            for (int32_t v = 0; v < hole.polygon->count; ++v)
            {
                const uint64_t vu = static_cast<uint64_t>(v);
                engine.SetPartHoleVertex(k, h, v, vu, hole.polygon->vertices[v].x,
                                         hole.polygon->vertices[v].y);
                const t_arc& arc = hole.polygon->arcs[v];
                if (arc.is_arc)
                    engine.SetPartHoleArc(k, h, v, arc.direction, vu, arc.centre.x, arc.centre.y);
            }
        }
    }

    if (table)
    {
        for (int32_t r = 0; r < part.rotation_count; ++r)
            engine.SetPartRotation(k, r, part.rotation_table[r]);
    }
}

// The shape a stock item is nested with; null for a sheet given by its sizes.
const t_shape_with_holes* nested_stock_shape(const t_stock_item& item)
{
    return item.is_rectangular() ? nullptr : nested_shape(item.shape);
}

// Engine sheet j from item, without priority and trims; hole_user is the
// user value of its holes.
void feed_stock(TTrueShapeOptimizer& engine, int32_t j, const t_stock_item& item, uint64_t hole_user)
{
    const uint64_t user = static_cast<uint64_t>(static_cast<int64_t>(item.row_index));
    const t_shape_with_holes* shape = nested_stock_shape(item);
    if (shape == nullptr)
    {
        engine.SetStock(j, k_nest_polygon, k_rectangle_vertices, 0, k_nest_priority, user, 0.0, 0.0, 0.0,
                        k_nest_trim_margin);
        double x[4], y[4];
        rectangle_corners(item.length, item.width, x, y);
        for (int32_t v = 0; v < k_rectangle_vertices; ++v)
            engine.SetStockVertex(j, v, static_cast<uint64_t>(v), x[v], y[v]);
        return;
    }

    // kept: the outline's vertices and arcs carry the sheet's own engine index.
    const uint64_t ju = static_cast<uint64_t>(j);
    const t_outline_values outline = outline_values(*shape->main_shape);
    engine.SetStock(j, outline.kind, outline.vertex_count, shape->hole_count(), k_nest_priority, user,
                    outline.centre_x, outline.centre_y, outline.radius, k_nest_trim_margin);
    if (const t_polygon* polygon = shape->main_shape->polygon)
    {
        for (int32_t v = 0; v < polygon->count; ++v)
        {
            engine.SetStockVertex(j, v, ju, polygon->vertices[v].x, polygon->vertices[v].y);
            const t_arc& arc = polygon->arcs[v];
            if (arc.is_arc)
                engine.SetStockArc(j, v, arc.direction, ju, arc.centre.x, arc.centre.y);
        }
    }
    int32_t h = 0;
    for (const t_list_node* node = shape->holes != nullptr ? shape->holes->head : nullptr; node != nullptr;
         node = node->next, ++h)
    {
        const t_shape& hole = *static_cast<const t_shape*>(node->item);
        const t_outline_values values = outline_values(hole);
        engine.SetStockHole(j, h, values.kind, values.vertex_count, hole_user, values.centre_x,
                            values.centre_y, values.radius, k_nest_trim_margin);
        if (values.kind != k_nest_polygon || hole.polygon == nullptr)
            continue;
        for (int32_t v = 0; v < hole.polygon->count; ++v)
        {
            const uint64_t vu = static_cast<uint64_t>(v);
            engine.SetStockHoleVertex(j, h, v, vu, hole.polygon->vertices[v].x, hole.polygon->vertices[v].y);
            const t_arc& arc = hole.polygon->arcs[v];
            if (arc.is_arc)
                engine.SetStockHoleArc(j, h, v, arc.direction, vu, arc.centre.x, arc.centre.y);
        }
    }
}

// Whether the engine takes every outline the phase would feed it for these
// parts and sheets, its counts of holes and vertices and its coordinates;
// otherwise refused holds the first count or value it would refuse. Each row
// is looked at once, whatever its quantity.
bool coordinates_taken(const t_parts_list& parts, const t_stock_list& stock, double& refused)
{
    for (int32_t i = 0; i < parts.count; ++i)
    {
        const t_part& part = parts.items[i];
        if (!nest_outline_taken(nested_shape(part.shape), part.length, part.width, refused))
            return false;
    }
    for (int32_t i = 0; i < stock.count; ++i)
    {
        const t_stock_item& item = stock.items[i];
        if (!nest_outline_taken(nested_stock_shape(item), item.length, item.width, refused))
            return false;
    }
    return true;
}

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

// Feeding a hundred thousand parts or sheets, each with its outline, takes a
// second or more: the feed reports after every so many records, so that the
// gauge moves, and leaves at a stop instead of keeping it waiting.
constexpr int32_t k_feed_report_step = 4096;

} // namespace

t_run_outcome t_optimizer::run_true_shape_phase(t_progress_function progress_function)
{
    t_run_outcome result;
    progress = progress_function;
    grouped_nest = 0;
    nest_outcome = &result;
    std::vector<const t_string*> handled;
    // Materials already found without a used true shape: the answer cannot
    // change within the phase, and asking again for every record of a long
    // list would take time quadratic in its length.
    std::vector<const t_string*> without_true_shape;

    for (int32_t i = 0; i < parts->count; ++i)
    {
        report_progress();
        if (stop_requested)
            break;
        placed_count_nest = 0;

        const t_string& material = parts->items[i].material;
        if (is_listed(handled, material) || is_listed(without_true_shape, material))
            continue;
        if (!parts->has_usable_true_shape(material) && !stock->has_usable_true_shape(material))
        {
            without_true_shape.push_back(&material);
            continue;
        }
        handled.push_back(&material);

        t_parts_list phase_parts;
        for (int32_t j = 0; j < parts->count; ++j)
        {
            const t_part& part = parts->items[j];
            if (part.takes_part() && part.material.equals_nocase(material) && part.is_two_dimensional())
                phase_parts.append(part);
        }
        const int64_t part_quantity = total_quantity(phase_parts);
        if (phase_parts.count > 0)
        {
            t_stock_list phase_stock;
            for (int32_t j = 0; j < stock->count; ++j)
            {
                const t_stock_item& item = stock->items[j];
                if (item.takes_part() && item.material.equals_nocase(material) && item.is_two_dimensional())
                    phase_stock.append(item);
            }
            const int64_t stock_quantity = total_quantity(phase_stock);
            int64_t refused = 0;
            double refused_coordinate = 0.0;
            if (phase_stock.count == 0)
            {
                result.code = k_outcome_not_placed;
            }
            else if (!counts_within_bound(part_quantity, stock_quantity, refused))
            {
                refuse_count(result, refused);
                continue;
            }
            else if (!coordinates_taken(phase_parts, phase_stock, refused_coordinate))
            {
                // The engine would refuse it at its setter: the material is
                // refused as one whose count the engine does not take.
                result.code = k_outcome_out_of_range;
                result.values[0] = refused_coordinate;
                continue;
            }
            else
            {
                const int32_t first_new = results_nest->count;
                set_true_shape_parameters();
                if (!load_true_shape_engine(phase_parts, static_cast<int32_t>(part_quantity), phase_stock,
                                            static_cast<int32_t>(stock_quantity), refused))
                {
                    refuse_count(result, refused);
                    continue;
                }
                for (t_list_node* node = results_nest->node_at(first_new); node != nullptr; node = node->next)
                {
                    t_nest_sheet& sheet = *static_cast<t_nest_sheet*>(node->item);
                    if (const t_stock_item* item = record_at(*stock, sheet.index))
                        sheet.label = item->label;
                    sheet.material = material;
                }
            }
        }

        if (part_quantity != 0 && part_quantity != placed_count_nest && result.code == k_outcome_done)
            result.code = k_outcome_not_placed;
    }

    nest_outcome = nullptr;
    summarize_true_shape_results();
    report_progress();
    return result;
}

void t_optimizer::set_true_shape_parameters()
{
    const TNestingParameters& p = parameters->true_shape;
    nest_engine->set_CutterDiameter(p.cutter_diameter);
    nest_engine->set_CutterType(p.cutter_type);
    nest_engine->set_OptimizationLevel(p.optimization_level);
    nest_engine->set_OptimizationStartingCorner(p.starting_corner);
    nest_engine->set_OptimizationStartingDirection(p.starting_direction);
    nest_engine->set_Precision(p.precision);
    nest_engine->set_RandomSeed(p.random_seed);
    nest_engine->set_Resolution(p.resolution);
    nest_engine->set_RotationCenter(p.rotation_center);
    nest_engine->set_NumberOfThreads(p.num_threads);
}

bool t_optimizer::feed_interrupted(int32_t fed) const
{
    if (fed > 0 && fed % k_feed_report_step == 0)
        report_progress();
    return stop_requested != 0;
}

bool t_optimizer::load_true_shape_engine(const t_parts_list& selected_parts, int32_t part_quantity,
                                         const t_stock_list& selected_stock, int32_t stock_quantity,
                                         int64_t& refused)
{
    if (part_quantity <= 0 || stock_quantity <= 0)
        return true;
    const uint8_t part_in_part = parameters->true_shape.allow_part_in_part;
    // An earlier material's records kept for later go before this one's are made.
    {
        TNestReleasedRecords earlier;
        nest_engine->TakeReleasedRecords(earlier);
    }

    // The last material's records are freed by run's caller when it asks
    // for it; the engine frees them at once otherwise: after its run, or when
    // a stop leaves the feed (a hundred thousand parts and sheets take a few
    // tenths of a second to free, which a stopped run need not wait for). Set
    // back whatever way the feed or the run leaves, so that a preparation of
    // one part frees its own.
    struct t_release_choice
    {
        TTrueShapeOptimizer& engine;
        ~t_release_choice() { engine.set_DeferRelease(0); }
    } release_choice{*nest_engine};
    nest_engine->set_DeferRelease(defer_engine_release);

    // The engine bounds its tables: a count it did not take is not fed piece by piece.
    int32_t taken = 0;
    nest_engine->set_NumberOfParts(part_quantity);
    nest_engine->get_NumberOfParts(taken);
    if (taken != part_quantity)
    {
        refused = part_quantity;
        return false;
    }
    bool stopped = false;
    int32_t k = 0;
    for (int32_t i = 0; i < selected_parts.count && !stopped; ++i)
    {
        const t_part& part = selected_parts.items[i];
        for (int32_t copy = 0; copy < part.quantity && !stopped; ++copy, ++k)
        {
            stopped = feed_interrupted(k);
            if (!stopped)
                feed_part(*nest_engine, k, part, false, true, part_in_part);
        }
    }
    if (stopped)
    {
        nest_engine->ReleaseDefinitions();
        return true;
    }

    taken = 0;
    nest_engine->set_NumberOfStocks(stock_quantity);
    nest_engine->get_NumberOfStocks(taken);
    if (taken != stock_quantity)
    {
        nest_engine->set_NumberOfParts(0);
        refused = stock_quantity;
        return false;
    }
    int32_t j = 0;
    for (int32_t i = 0; i < selected_stock.count && !stopped; ++i)
    {
        const t_stock_item& item = selected_stock.items[i];
        for (int32_t copy = 0; copy < item.quantity && !stopped; ++copy, ++j)
        {
            stopped = feed_interrupted(j);
            if (!stopped)
                feed_stock(*nest_engine, j, item, static_cast<uint64_t>(i));
        }
    }

    // The engine's start clears its stop byte: a stop asked while it was fed
    // (a long while for many parts) would wait for its first report.
    if (stop_requested)
    {
        nest_engine->ReleaseDefinitions();
        return true;
    }
    nest_engine->Optimize(&nest_progress_relay, nullptr);
    return true;
}

void t_optimizer::take_engine_records(TNestReleasedRecords& records)
{
    nest_engine->TakeReleasedRecords(records);
}

void t_optimizer::on_nest_finished(void* context)
{
    t_optimizer* self = static_cast<t_optimizer*>(context);
    TTrueShapeOptimizer& engine = *self->nest_engine;
    int32_t sheets = 0;
    int32_t placed = 0;
    engine.get_NumberOfSheets(sheets);
    engine.get_NumberOfPlacedParts(placed);
    self->sheet_count_nest = sheets;
    self->placed_count_nest = placed;
    if (self->nest_outcome != nullptr)
        note_nest_parts_left_out(engine, *self->nest_outcome);

    // The copies of a layout on equal sheets come one after the other and
    // read alike value for value: such a sheet would make the same record as
    // the sheet before it, and goes where that one went without being built
    // and compared again (for a hundred thousand pieces most of the hook's
    // time). home is where the sheet before went: the kept record it merged
    // into, or its own record when that would take a record equal to itself;
    // null when a record like it would be kept apart.
    t_engine_sheet_values values;
    t_engine_sheet_values before;
    t_nest_sheet* home = nullptr;
    for (int32_t s = 0; s < sheets; ++s)
    {
        void* handle = nullptr;
        engine.GetSheetHandle(s, handle);
        self->read_nest_sheet_values(s, values);
        if (home != nullptr && values.same_as(before))
        {
            ++home->quantity;
            self->grouped_nest = 1;
            continue;
        }
        t_nest_sheet* sheet = new t_nest_sheet();
        self->build_nest_sheet(values, *sheet);
        sheet->quantity = 1;
        if (self->parameters->price_per_what == k_price_per_quantity)
            sheet->solution_cost *= sheet->area_covered;

        // Material and label count in the comparison, so sheets of different
        // materials never merge; the stock row counts too, as the phase
        // gives the sheet its row's label only after the engine's run.
        t_nest_sheet* equal = nullptr;
        for (t_list_node* node = self->results_nest->head; node != nullptr && equal == nullptr;
             node = node->next)
        {
            t_nest_sheet* kept = static_cast<t_nest_sheet*>(node->item);
            if (merges_into(*kept, *sheet))
                equal = kept;
        }
        if (equal != nullptr)
        {
            ++equal->quantity;
            self->grouped_nest = 1;
            delete sheet;
            home = equal;
        }
        else
        {
            self->results_nest->append(sheet);
            recount_parts_in_holes(*sheet, *self->parameters);
            home = merges_into(*sheet, *sheet) ? sheet : nullptr;
        }
        std::swap(values, before);
    }
}

void t_optimizer::summarize_true_shape_results()
{
    used_stock_nest.clear();
    used_stock_nest.reserve(stock->count);
    produced_parts_nest.clear();
    material_statistics_nest.clear();

    for (t_list_node* node = results_nest->head; node != nullptr; node = node->next)
    {
        const t_nest_sheet& sheet = *static_cast<const t_nest_sheet*>(node->item);
        for (int32_t p = 0; p < sheet.num_pieces; ++p)
        {
            t_part part;
            // A loaded project whose lists no longer match its results.
            if (!sheet.pieces[p].get_part(*parts, part))
            {
                used_stock_nest.clear();
                produced_parts_nest.clear();
                return;
            }
            part.material = sheet.material;
            produced_parts_nest.add_or_merge(part, sheet.quantity);
        }
        t_stock_item item;
        if (!sheet.get_stock_item(*stock, item))
        {
            used_stock_nest.clear();
            produced_parts_nest.clear();
            return;
        }
        used_stock_nest.add_or_merge(item, sheet.quantity);
        material_statistics_nest.add_nest_sheet(sheet);
    }
}

void t_optimizer::prepare_single_part_nesting(int32_t part_index)
{
    if (part_index < 0 || part_index >= parts->count || stock->count < 1)
        return;
    const t_part& part = parts->items[part_index];
    set_true_shape_parameters();
    nest_engine->set_NumberOfParts(1);
    feed_part(*nest_engine, 0, part, part.is_rectangular(), false, parameters->true_shape.allow_part_in_part);
    nest_engine->set_NumberOfStocks(1);
    feed_stock(*nest_engine, 0, stock->items[0], 0);
    nest_engine->PrepareOffsetShapes();
}

void t_optimizer::on_nest_offset_shapes(void* context)
{
    t_optimizer* self = static_cast<t_optimizer*>(context);
    t_nest_sheet* sheet = new t_nest_sheet();
    self->read_offset_shapes_sheet(*sheet, 0);
    sheet->quantity = 1;
    if (self->parameters->price_per_what == k_price_per_quantity)
        sheet->solution_cost *= sheet->area_covered;
    self->results_nest->append(sheet);
}
