/*
 * Owns the three engines, the job's lists, the results and the undo copies, and ties the engines'
 * callbacks to itself. An engine reports through a static hook that gets the controller back from
 * its context pointer, calls the progress function and passes a pending stop on to that engine. A
 * stop therefore travels two ways: stop() tells the engines directly, and the flag it sets is seen
 * by the progress hooks at the next report.
 */
#include "controller/optimizer.h"

#include "bar/morvek.h"
#include "geometry/list.h"
#include "nesting/true_shape_optimizer.h"
#include "project/results/bar_result.h"
#include "project/job/component_stock_changes.h"
#include "project/job/edge_band_stock_changes.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "project/settings/technical_parameters.h"
#include "rectangular/rectangular_optimizer.h"

#include <cstring>

// Null until a controller is put here; nest_progress_relay does nothing while it is.
t_optimizer* g_optimizer = nullptr;

namespace
{

constexpr const char k_controller_version[] = "2021.01.24.2";

// Empties a result list from its head, deleting each record.
template <typename T> void delete_records(t_list& list)
{
    // The list does not know the type of its items, so T must be the type they were created as; a
    // wrong T would run the wrong destructor. The record is deleted while its node still leads to
    // it.
    while (list.count > 0)
    {
        delete static_cast<T*>(list.first_item());
        list.remove_first();
    }
}

} // namespace

// stop_requested starts at 1, so it has to be cleared before a run: otherwise the first progress
// hook would stop the engine.
t_optimizer::t_optimizer()
    : saved_parts(nullptr), saved_stock(nullptr), saved_component_stock_changes(nullptr),
      saved_component_usage(nullptr), saved_edge_band_stock_changes(nullptr), scale_1d(1.0), scale_2d(1.0),
      digits_2d(0), digits_1d(0), placed_count_2d(0), layout_count_2d(0), placed_count_1d(0), bar_count_1d(0),
      sheet_count_nest(0), placed_count_nest(0), edge_band_stock_changes(nullptr),
      component_stock_changes(nullptr), progress(nullptr), rect_engine(nullptr), bar_engine(nullptr),
      nest_engine(nullptr), first_fractional_item(k_item_none), first_decimal_item(k_item_none),
      stop_requested(1), seconds_rectangular(0.0), seconds_bar(0.0), seconds_true_shape(0.0), grouped_2d(0),
      grouped_nest(0), defer_engine_release(0), parts(nullptr), stock(nullptr), parameters(nullptr),
      results_2d(nullptr), results_1d(nullptr), results_nest(nullptr), running(false)
{
    static_assert(sizeof(k_controller_version) <= sizeof(version), "the version text does not fit");
    // The size includes the terminating zero, so get_version can return the array as a C string.
    std::memcpy(version, k_controller_version, sizeof(k_controller_version));

    // The engines keep this pointer as the context of their hooks, so the controller must stay at
    // its address for as long as they exist.
    nest_engine = new TTrueShapeOptimizer();
    nest_engine->progress_slot.Set(&t_optimizer::on_nest_progress, this);
    nest_engine->finish_slot.Set(&t_optimizer::on_nest_finished, this);
    nest_engine->preparation_time_slot.Set(&t_optimizer::on_nest_preparation_time, this);
    nest_engine->offsets_ready_slot.Set(&t_optimizer::on_nest_offset_shapes, this);

    rect_engine = new TRectangularOptimizer();
    rect_engine->progress_callback = &t_optimizer::on_rect_progress;
    rect_engine->progress_context = this;
    rect_engine->result_callback = &t_optimizer::on_rect_solution;
    rect_engine->result_context = this;

    bar_engine = new TMorvek();
    bar_engine->step_progress_slot.function = &t_optimizer::on_bar_progress;
    bar_engine->step_progress_slot.context = this;
    bar_engine->finish_slot.function = &t_optimizer::on_bar_finished;
    bar_engine->finish_slot.context = this;
    bar_engine->progress_slot.function = &t_optimizer::on_bar_heuristic_progress;
    bar_engine->progress_slot.context = this;
    bar_engine->sweep_pass_slot.function = &t_optimizer::on_bar_sweep_pass;
    bar_engine->sweep_pass_slot.context = this;

    parts = new t_parts_list();
    stock = new t_stock_list();
    edge_band_stock_changes = new t_edge_band_stock_changes();
    component_stock_changes = new t_component_stock_changes();
    parameters = new t_technical_parameters();
    results_2d = new t_list();
    results_1d = new t_list();
    results_nest = new t_list();
}

t_optimizer::~t_optimizer()
{
    // With the engines gone first, no hook can be called on a controller whose lists are already
    // deleted.
    delete rect_engine;
    rect_engine = nullptr;
    delete bar_engine;
    bar_engine = nullptr;
    delete nest_engine;
    nest_engine = nullptr;

    delete parts;
    parts = nullptr;
    delete stock;
    stock = nullptr;
    // Must come before the three result lists are deleted, since it reaches the records through
    // them.
    clear_results();
    delete results_2d;
    results_2d = nullptr;
    delete results_1d;
    results_1d = nullptr;
    delete results_nest;
    results_nest = nullptr;
    delete parameters;
    parameters = nullptr;
    drop_undo_copies();
    delete edge_band_stock_changes;
    edge_band_stock_changes = nullptr;
    delete component_stock_changes;
    component_stock_changes = nullptr;
    edge_bands.clear();
}

void t_optimizer::stop()
{
    // Set before the engines are told: if one clears its own stop byte in between, its progress
    // hook still finds this flag and stops it at the next report.
    stop_requested = 1;
    // Every engine's long loops poll a stop byte of its own, which its Stop
    // sets from any thread, and some of them report nothing for seconds (the
    // nesting pair passes, the bar LP, the rectangular clean-ups): the engine
    // that runs ends at its next poll instead of at its next report, where
    // the hook would pass the stop on. An engine that is idle takes no harm;
    // one that starts later clears its byte, so the phase that feeds it looks
    // at stop_requested once more right before the start.
    nest_engine->Stop();
    rect_engine->Stop();
    bar_engine->Stop();
}

bool t_optimizer::is_running() const
{
    return running;
}

void t_optimizer::get_outcome(t_run_outcome& out) const
{
    out = outcome;
}

// Deletes the records and empties the summaries of all three phases. The scales, digits, counts
// and times are not reset here, so they keep the values of the last run.
void t_optimizer::clear_results()
{
    delete_records<t_sheet_result>(*results_2d);
    delete_records<t_bar_result>(*results_1d);
    delete_records<t_nest_sheet>(*results_nest);

    used_stock_2d.clear();
    produced_parts_2d.clear();
    reused_waste_2d.clear();
    garbage_waste_2d.clear();
    material_statistics_2d.clear();

    used_stock_1d.clear();
    produced_parts_1d.clear();
    reused_waste_1d.clear();
    garbage_waste_1d.clear();
    material_statistics_1d.clear();

    used_stock_nest.clear();
    produced_parts_nest.clear();
    material_statistics_nest.clear();
}

const char* t_optimizer::get_version() const
{
    return version;
}

const char* t_optimizer::get_rect_engine_version() const
{
    return rect_engine->get_ComponentVersion();
}

const char* t_optimizer::get_bar_engine_version() const
{
    return bar_engine->get_ComponentVersion();
}

const char* t_optimizer::get_nest_engine_version() const
{
    return nest_engine->get_ComponentVersion();
}

// One used part with one used stock item of its material is enough: with parts of oak and pine and
// stock of "OAK" only, the answer is true. Quantities and sizes are not looked at, and without a
// used part the answer is false.
bool t_optimizer::has_stock_for_used_parts() const
{
    for (int32_t i = 0; i < parts->count; ++i)
    {
        const t_part& part = parts->items[i];
        if (!part.use_it)
            continue;
        for (int32_t j = 0; j < stock->count; ++j)
        {
            const t_stock_item& item = stock->items[j];
            if (item.use_it && item.material.equals_nocase(part.material))
                return true;
        }
    }
    return false;
}

// Goes by the band names on the placed pieces, not by thickness, and ends at the first name found;
// an empty result list gives false.
bool t_optimizer::results_use_edge_bands() const
{
    for (t_list_node* node = results_2d->head; node != nullptr; node = node->next)
    {
        const t_sheet_result& layout = *static_cast<const t_sheet_result*>(node->item);
        for (int32_t i = 0; i < layout.num_pieces; ++i)
        {
            const t_part_edge_bands& bands = layout.pieces[i].edge_band;
            if (!bands.top_name.is_empty() || !bands.left_name.is_empty() || !bands.bottom_name.is_empty() ||
                !bands.right_name.is_empty())
                return true;
        }
    }
    return false;
}

void t_optimizer::report_progress() const
{
    if (progress != nullptr)
        progress();
}

// Deleting null does nothing and each pointer is nulled afterwards, so this may be called when
// some or none of the copies exist, and more than once.
void t_optimizer::drop_undo_copies()
{
    delete saved_parts;
    saved_parts = nullptr;
    delete saved_stock;
    saved_stock = nullptr;
    delete saved_component_usage;
    saved_component_usage = nullptr;
    delete saved_component_stock_changes;
    saved_component_stock_changes = nullptr;
    delete saved_edge_band_stock_changes;
    saved_edge_band_stock_changes = nullptr;
}

// ---- engine hooks ----------------------------------------------------------
// The nesting and bar hooks pass a stop on before they report; the
// rectangular hook reports first.

void t_optimizer::on_nest_progress(void* context)
{
    // The cast back from void is valid because the constructor registered a t_optimizer pointer as
    // the context.
    t_optimizer* self = static_cast<t_optimizer*>(context);
    if (self->stop_requested)
        self->nest_engine->Stop();
    self->report_progress();
}

// The slot is connected, but the time is dropped.
void t_optimizer::on_nest_preparation_time(void*, double) {}

void t_optimizer::on_rect_progress(void* context)
{
    t_optimizer* self = static_cast<t_optimizer*>(context);
    // Reporting first means that a stop_requested set inside the progress function is seen by the
    // test below in the same call; in the other hooks the flag would wait for the next report.
    self->report_progress();
    if (self->stop_requested)
        self->rect_engine->Stop();
}

void t_optimizer::on_bar_progress(void* context)
{
    t_optimizer* self = static_cast<t_optimizer*>(context);
    if (self->stop_requested)
        self->bar_engine->Stop();
    self->report_progress();
}

void t_optimizer::on_bar_heuristic_progress(void* context)
{
    // Both progress slots of the bar engine end in the same handling, so a stop is passed on from
    // either.
    on_bar_progress(context);
}

void t_optimizer::on_bar_sweep_pass(void*) {}

// Does the work of on_nest_progress for a caller that can pass no context, and so finds the
// controller through g_optimizer.
void nest_progress_relay()
{
    t_optimizer* self = g_optimizer;
    if (self == nullptr)
        return;
    if (self->stop_requested)
        self->nest_engine->Stop();
    self->report_progress();
}
