#include "controller/optimizer.h"

#include "bar/morvek.h"
#include "controller_fixtures.h"
#include "geometry/circle.h"
#include "geometry/list.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "nesting/nest_released_records.h"
#include "nesting/true_shape_optimizer.h"
#include "project/results/bar_result.h"
#include "project/job/item_kind.h"
#include "project/results/nest_sheet.h"
#include "project/job/shape_with_holes.h"
#include "project/results/sheet_result.h"
#include "project/settings/technical_parameters.h"
#include "rectangular/rectangular_optimizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace
{

// The engine a stop is asked inside; the progress function asks for it at
// its first report from inside that engine's search.
enum class Engine
{
    rectangular,
    bar,
    nesting
};

Engine g_stop_in = Engine::rectangular;
bool g_stopped = false;

bool engine_is_searching(const t_optimizer& optimizer, Engine engine)
{
    switch (engine)
    {
    case Engine::rectangular:
    {
        int32_t type = -1;
        optimizer.rect_engine->get_OptimizationType(type);
        return type != -1;
    }
    case Engine::bar:
    {
        // The demand table is filled just before the bar search starts.
        int32_t demand = 0;
        optimizer.bar_engine->get_NumberOfDemandPieces(demand);
        return demand > 0;
    }
    case Engine::nesting:
    {
        // Once a first sheet is done, so that its best so far holds one.
        int32_t sheets = 0;
        optimizer.nest_engine->get_NumberOfSheets(sheets);
        return !optimizer.nest_engine->IsIdle() && sheets > 0;
    }
    }
    return false;
}

// Reports from inside the engine before the stop is asked. The bar engine
// reports once before its first heuristic and once before each bar, and the
// controller passes a stop to it at once: the third report lets it cut a bar
// first.
int32_t g_reports_inside = 0;

int32_t reports_before_stop(Engine engine)
{
    return engine == Engine::bar ? 3 : 1;
}

void stop_inside_engine()
{
    if (!g_stopped && engine_is_searching(*g_optimizer, g_stop_in) &&
        ++g_reports_inside >= reports_before_stop(g_stop_in))
    {
        g_stopped = true;
        g_optimizer->stop();
    }
}

// Who asks a run to stop, from inside the run's progress function.
struct t_stop_asker
{
    const char* why;
    bool from_another_thread;
};
const std::vector<t_stop_asker> k_stop_askers = {
    {"from another thread, as the window asks", true},
    {"from the run's progress function, as batch mode's stop file asks", false},
};

void ask_stop(bool from_another_thread)
{
    if (from_another_thread)
    {
        // As the progress dialog's Cancel: the run goes on from here only
        // after the other thread has asked.
        std::thread window([] { g_optimizer->stop(); });
        window.join();
    }
    else
    {
        // As batch mode's check of its stop file.
        g_optimizer->stop();
    }
}

// A job for all three phases, each big enough to report from inside its search.
void fill_three_phase_job(t_optimizer& o)
{
    o.parameters->rectangular.optimization_level = 5;
    o.parameters->linear.optimization_level = 5;
    o.parameters->true_shape.optimization_level = 2;
    o.parameters->true_shape.resolution = 2.0;
    o.parts->append(make_part(310, 170, 12, "wood"));
    o.parts->append(make_part(190, 140, 9, "wood"));
    o.stock->append(make_stock(1000, 600, 4, "wood"));

    t_part bar = make_part(0, 40, 14, "steel");
    bar.length = 730;
    bar.kind = k_item_bar;
    o.parts->append(bar);
    t_part short_bar = bar;
    short_bar.length = 410;
    short_bar.quantity = 11;
    o.parts->append(short_bar);
    t_stock_item bars = make_stock(3000, 40, 8, "steel");
    bars.kind = k_item_bar;
    o.stock->append(bars);

    t_shape_with_holes* triangle = new t_shape_with_holes();
    triangle->main_shape->polygon = new t_polygon(t_vertex(0, 0, 0), t_vertex(60, 0, 0), t_vertex(0, 45, 0));
    triangle->update_bounding_boxes();
    t_part shaped = make_part(60, 45, 30, "metal");
    shaped.shape.shape = triangle;
    shaped.rotation_step = 90;
    o.parts->append(shaped);
    o.stock->append(make_stock(200, 150, 3, "metal"));
    number_rows(o);
}

// The summaries count exactly what the result records hold.
void expect_consistent_lists(const t_optimizer& o)
{
    int32_t pieces = 0;
    for (t_list_node* node = o.results_2d->head; node != nullptr; node = node->next)
    {
        const t_sheet_result& r = *static_cast<const t_sheet_result*>(node->item);
        pieces += r.quantity * r.num_pieces;
    }
    int32_t produced = 0;
    for (int32_t i = 0; i < o.produced_parts_2d.count; ++i)
        produced += o.produced_parts_2d.items[i].quantity;
    EXPECT_EQ(pieces, produced) << "rectangular";
    EXPECT_LE(pieces, 21);

    pieces = 0;
    for (t_list_node* node = o.results_1d->head; node != nullptr; node = node->next)
    {
        const t_bar_result& r = *static_cast<const t_bar_result*>(node->item);
        pieces += r.quantity * r.num_pieces;
    }
    produced = 0;
    for (int32_t i = 0; i < o.produced_parts_1d.count; ++i)
        produced += o.produced_parts_1d.items[i].quantity;
    EXPECT_EQ(pieces, produced) << "bar";

    pieces = 0;
    for (t_list_node* node = o.results_nest->head; node != nullptr; node = node->next)
    {
        const t_nest_sheet& r = *static_cast<const t_nest_sheet*>(node->item);
        pieces += r.quantity * r.num_pieces;
    }
    produced = 0;
    for (int32_t i = 0; i < o.produced_parts_nest.count; ++i)
        produced += o.produced_parts_nest.items[i].quantity;
    EXPECT_EQ(pieces, produced) << "true shape";
}

const t_list& results_of(const t_optimizer& o, Engine engine)
{
    switch (engine)
    {
    case Engine::rectangular:
        return *o.results_2d;
    case Engine::bar:
        return *o.results_1d;
    case Engine::nesting:
        break;
    }
    return *o.results_nest;
}

struct StopCase
{
    const char* why;
    Engine engine;
    bool bar_ran;
    bool true_shape_ran;
};

} // namespace

TEST(RunStop, AStopFromTheProgressFunctionEndsTheRunAtThatEngine)
{
    const std::vector<StopCase> cases = {
        {"inside the rectangular search: the later phases do not run", Engine::rectangular, false, false},
        {"inside the bar search: the true-shape phase does not run", Engine::bar, true, false},
        {"inside the nesting search: every phase ran", Engine::nesting, true, true},
    };
    for (const StopCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_optimizer optimizer;
        fill_three_phase_job(optimizer);
        g_stop_in = c.engine;
        g_stopped = false;
        g_reports_inside = 0;

        const t_run_outcome outcome = run_as_the_program(optimizer, &stop_inside_engine);

        ASSERT_TRUE(g_stopped) << "the engine reported while searching";
        EXPECT_EQ(1, optimizer.stop_requested);
        EXPECT_FALSE(optimizer.is_running());
        EXPECT_EQ(outcome.code, optimizer.outcome.code);
        EXPECT_TRUE(outcome.code == k_outcome_done || outcome.code == k_outcome_not_placed)
            << "a stop is no failure of its own: " << outcome.code;
        // The stopped engine still handed over its best so far.
        EXPECT_GT(results_of(optimizer, c.engine).count, 0);
        if (!c.bar_ran)
        {
            EXPECT_EQ(0.0, optimizer.seconds_bar);
            EXPECT_EQ(0, optimizer.results_1d->count);
        }
        if (!c.true_shape_ran)
        {
            EXPECT_EQ(0.0, optimizer.seconds_true_shape);
            EXPECT_EQ(0, optimizer.results_nest->count);
        }
        expect_consistent_lists(optimizer);
    }
}

namespace
{

// The pair passes of the nesting preparation pair every two orientations of
// each group of equal parts: the sample turned by single degrees keeps them
// busy for seconds, during which they once reported nothing, so that neither
// the window's stop nor batch mode's stop file reached the engine.
struct t_pair_pass_stop
{
    bool from_another_thread = false;
    int32_t reports_in_passes = 0;
    int32_t built_at_stop = -1; // pair grids built when the stop was asked
    int32_t most_built_after_stop = -1;
};
t_pair_pass_stop g_pair_stop;

// Pair grids of both passes that hold a pattern.
int32_t pair_grids_built(const TTrueShapeOptimizer& engine)
{
    int32_t built = 0;
    for (const TNestGridList* list : {&engine.engine.offset_grids.pairs, &engine.engine.plain_grids.pairs})
        for (int32_t p = 0; p < list->count; ++p)
            if (list->grids[p].num_rows > 0)
                ++built;
    return built;
}

// Asks for the stop at the second report of the pair passes, inside the
// search of the first group (the first report comes as it begins), and then
// watches that no pattern follows: neither of the search cut short nor of
// another group.
void stop_in_the_pair_passes()
{
    const TTrueShapeOptimizer& engine = *g_optimizer->nest_engine;
    const int32_t built = pair_grids_built(engine);
    if (g_pair_stop.built_at_stop >= 0)
    {
        g_pair_stop.most_built_after_stop = std::max(g_pair_stop.most_built_after_stop, built);
        return;
    }
    if (engine.engine.offset_grids.pairs.count == 0 || ++g_pair_stop.reports_in_passes < 2)
        return;
    g_pair_stop.built_at_stop = built;
    ask_stop(g_pair_stop.from_another_thread);
}

} // namespace

TEST(RunStop, AStopDuringThePairPassesEndsTheRunBeforeAnotherPairGroup)
{
    for (const t_stop_asker& c : k_stop_askers)
    {
        SCOPED_TRACE(c.why);
        t_optimizer optimizer;
        optimizer.load_sample_true_shape_project();
        for (int32_t i = 0; i < optimizer.parts->count; ++i)
            optimizer.parts->items[i].rotation_step = 1.0;
        optimizer.parameters->true_shape.optimization_level = 1;
        number_rows(optimizer);
        g_pair_stop = t_pair_pass_stop();
        g_pair_stop.from_another_thread = c.from_another_thread;

        const t_run_outcome outcome = run_as_the_program(optimizer, &stop_in_the_pair_passes);

        ASSERT_EQ(0, g_pair_stop.built_at_stop) << "the pair passes report as they go";
        EXPECT_LE(g_pair_stop.most_built_after_stop, 0) << "no pattern was built after the stop";
        // A stop in the preparation ends the run without sheets, cleanly.
        EXPECT_EQ(0, optimizer.results_nest->count);
        EXPECT_EQ(k_outcome_not_placed, outcome.code);
        EXPECT_FALSE(optimizer.is_running());
        EXPECT_TRUE(optimizer.nest_engine->IsIdle());
        int32_t parts_left = -1;
        optimizer.nest_engine->get_NumberOfParts(parts_left);
        EXPECT_EQ(0, parts_left) << "the engine released what it had prepared";
    }
}

namespace
{

// Where a stop is asked while the nesting engine is fed: the first report of
// the feed of the parts, or of the feed of the sheets.
struct t_feed_stop
{
    bool while_sheets_are_fed = false;
    bool stopped = false;
    int32_t reports_after_stop = 0;
};

t_feed_stop g_feed_stop;

void stop_while_fed()
{
    if (g_feed_stop.stopped)
    {
        ++g_feed_stop.reports_after_stop;
        return;
    }
    TTrueShapeOptimizer& engine = *g_optimizer->nest_engine;
    int32_t parts = 0;
    int32_t sheets = 0;
    engine.get_NumberOfParts(parts);
    engine.get_NumberOfStocks(sheets);
    if (!engine.IsIdle() || parts == 0 || (sheets > 0) != g_feed_stop.while_sheets_are_fed)
        return;
    g_feed_stop.stopped = true;
    g_optimizer->stop();
}

// A material of discs: count of them in one row, on sheets of a row of its own.
void fill_disc_job(t_optimizer& optimizer, int32_t count, int32_t sheets)
{
    t_shape_with_holes* disc = new t_shape_with_holes();
    disc->main_shape->circle = new t_circle(10, 10, 10);
    disc->update_bounding_boxes();
    t_part discs = make_part(20, 20, count, "metal");
    discs.shape.shape = disc;
    optimizer.parts->append(discs);
    optimizer.stock->append(make_stock(200, 150, sheets, "metal"));
    number_rows(optimizer);
}

} // namespace

// Ten thousand discs on as many sheets: their feed took seconds in large jobs
// without looking at the stop, so a stop waited for the whole feed. What the
// feed made is freed at once, or, for the window's worker, kept for it to free
// once it has told the window the run is over.
TEST(RunStop, AStopWhileTheNestingEngineIsFedEndsTheFeedWithEveryPartLeftOver)
{
    const struct
    {
        const char* why;
        bool while_sheets_are_fed;
        bool kept_for_the_worker;
    } cases[] = {
        {"while the parts are fed", false, false},
        {"while the sheets are fed", true, false},
        {"while the parts are fed, records kept for the worker", false, true},
        {"while the sheets are fed, records kept for the worker", true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_optimizer optimizer;
        fill_disc_job(optimizer, 10000, 10000);
        optimizer.defer_engine_release = c.kept_for_the_worker ? 1 : 0;
        g_feed_stop = t_feed_stop();
        g_feed_stop.while_sheets_are_fed = c.while_sheets_are_fed;

        const t_run_outcome outcome = run_as_the_program(optimizer, &stop_while_fed);

        ASSERT_TRUE(g_feed_stop.stopped) << "the feed reported";
        // The phase's own report at its next material row is the only one.
        EXPECT_LE(g_feed_stop.reports_after_stop, 1) << "the feed went on after the stop";
        EXPECT_EQ(k_outcome_not_placed, outcome.code);
        EXPECT_EQ(0, optimizer.results_nest->count);
        int32_t parts = -1;
        int32_t sheets = -1;
        optimizer.nest_engine->get_NumberOfParts(parts);
        optimizer.nest_engine->get_NumberOfStocks(sheets);
        EXPECT_EQ(0, parts) << "the engine keeps no table of a feed it left";
        EXPECT_EQ(0, sheets);
        EXPECT_FALSE(optimizer.is_running());
        TNestReleasedRecords records;
        optimizer.take_engine_records(records);
        EXPECT_EQ(c.kept_for_the_worker ? 10000 : 0, records.parts.count);
        EXPECT_EQ(c.kept_for_the_worker && c.while_sheets_are_fed ? 10000 : 0, records.stocks.count);
    }
}

namespace
{

// A stop asked at the first report from inside the nesting engine's run,
// where its preparation walks every part record before it prepares any
// shape; the parts whose areas that walk had worked out by then.
struct t_walk_stop
{
    bool from_another_thread = false;
    bool stopped = false;
    int32_t walked_at_stop = -1;
    int32_t reports_after_stop = 0;
};

t_walk_stop g_walk_stop;

// Parts of a record table whose areas the preparation has worked out.
int32_t parts_walked(const TNestPartList& parts)
{
    int32_t walked = 0;
    for (int32_t i = 0; i < parts.count; ++i)
        if (parts.parts[i].perimeter > 0.0)
            ++walked;
    return walked;
}

void stop_in_the_walk()
{
    if (g_walk_stop.stopped)
    {
        ++g_walk_stop.reports_after_stop;
        return;
    }
    const TTrueShapeOptimizer& engine = *g_optimizer->nest_engine;
    if (engine.IsIdle())
        return;
    g_walk_stop.stopped = true;
    g_walk_stop.walked_at_stop = parts_walked(engine.engine.parts);
    ask_stop(g_walk_stop.from_another_thread);
}

} // namespace

// The nesting preparation walked every part and sheet record at once, some
// tenths of a second for a hundred thousand of them, before its first report
// or look at the stop: a Cancel early in a large run waited for that walk.
// The records the stopped run leaves are kept for the worker, as the window
// runs, so that what the walk did after the stop can be counted.
TEST(RunStop, AStopWhileThePreparationWalksThePartRecordsEndsTheWalk)
{
    constexpr int32_t k_discs = 20000;
    for (const t_stop_asker& c : k_stop_askers)
    {
        SCOPED_TRACE(c.why);
        t_optimizer optimizer;
        fill_disc_job(optimizer, k_discs, 1);
        optimizer.defer_engine_release = 1;
        g_walk_stop = t_walk_stop();
        g_walk_stop.from_another_thread = c.from_another_thread;

        const t_run_outcome outcome = run_as_the_program(optimizer, &stop_in_the_walk);

        ASSERT_TRUE(g_walk_stop.stopped) << "the engine reported";
        EXPECT_LT(g_walk_stop.walked_at_stop, k_discs) << "the walk reports as it goes";
        TNestReleasedRecords records;
        optimizer.take_engine_records(records);
        ASSERT_EQ(k_discs, records.parts.count);
        EXPECT_LE(parts_walked(records.parts) - g_walk_stop.walked_at_stop, 1)
            << "the walk went on after the stop";
        // The preparation's end and the phase's next material row.
        EXPECT_LE(g_walk_stop.reports_after_stop, 2);
        EXPECT_EQ(k_outcome_not_placed, outcome.code);
        EXPECT_EQ(0, optimizer.results_nest->count);
        EXPECT_FALSE(optimizer.is_running());
        EXPECT_TRUE(optimizer.nest_engine->IsIdle());
    }
}
