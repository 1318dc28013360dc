// An exception that leaves an engine's run (memory that cannot be had, or one
// thrown by a callback) ends the run with code 11. The engine it passed
// through must be idle again with its half-built state released: a busy
// engine drops every setter, and the next run on the same controller then
// ran with the old settings and reported them as done.
#include "controller/optimizer.h"

#include "bar/morvek.h"
#include "controller_fixtures.h"
#include "geometry/list.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "nesting/true_shape_optimizer.h"
#include "project/job/item_kind.h"
#include "project/job/shape_with_holes.h"
#include "project/results/bar_result.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "project/settings/technical_parameters.h"
#include "rectangular/rectangular_optimizer.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <vector>

namespace
{

enum class Engine
{
    rectangular,
    bar,
    nesting
};

// The engine's own progress reports the run has seen, and whether to throw
// at the next one.
struct t_throw_probe
{
    Engine engine = Engine::rectangular;
    std::function<bool(const t_optimizer&)> inside; // the report comes from inside the engine's run
    int32_t throw_at_report = 1;                    // counted over the reports inside
    int32_t reports_inside = 0;
    bool thrown = false;
};
t_throw_probe g_probe;

// The run's progress function, which every engine reports through its
// progress slot and the controller's hook.
void throw_inside_the_engine()
{
    if (g_probe.thrown || !g_probe.inside(*g_optimizer) || ++g_probe.reports_inside < g_probe.throw_at_report)
        return;
    g_probe.thrown = true;
    throw std::bad_alloc();
}

bool rectangular_running(const t_optimizer& o)
{
    int32_t type = -1;
    o.rect_engine->get_OptimizationType(type);
    return type != -1;
}

bool nesting_running(const t_optimizer& o)
{
    return !o.nest_engine->IsIdle();
}

bool nesting_in_sheets(const t_optimizer& o)
{
    int32_t sheets = 0;
    o.nest_engine->get_NumberOfSheets(sheets);
    return !o.nest_engine->IsIdle() && sheets > 0;
}

// The bar phase hands the engine its table just before the run; the
// rectangular and true-shape phases never do in this job.
bool bar_running(const t_optimizer& o)
{
    int32_t demand = 0;
    o.bar_engine->get_NumberOfDemandPieces(demand);
    return demand > 0;
}

void sheet_job(t_optimizer& o)
{
    o.parameters->rectangular.optimization_level = 3;
    o.parts->append(make_part(310, 170, 12, "wood"));
    o.parts->append(make_part(190, 140, 9, "wood"));
    o.stock->append(make_stock(1000, 600, 4, "wood"));
}

void bar_job(t_optimizer& o)
{
    o.parameters->linear.optimization_level = 3;
    const double lengths[] = {730, 410, 1220, 515};
    const int32_t quantities[] = {6, 11, 4, 7};
    for (int32_t i = 0; i < 4; ++i)
    {
        t_part bar = make_part(lengths[i], 40, quantities[i], "steel");
        bar.kind = k_item_bar;
        // Mitred ends send the filler into its order search, which reports.
        bar.angle_1 = i % 2 == 0 ? 45.0 : 90.0;
        o.parts->append(bar);
    }
    t_stock_item bars = make_stock(3000, 40, 12, "steel");
    bars.kind = k_item_bar;
    o.stock->append(bars);
}

void true_shape_job(t_optimizer& o)
{
    o.load_sample_true_shape_project();
    o.parameters->true_shape.optimization_level = 2;
    o.parameters->true_shape.resolution = 2.0;
}

// The results of a run as far as a user sees them: the outcome, and every
// result record (each list in order, each record with its quantity).
void expect_same_results(const t_optimizer& reused, const t_optimizer& fresh)
{
    EXPECT_EQ(reused.outcome.code, fresh.outcome.code);
    ASSERT_EQ(reused.results_2d->count, fresh.results_2d->count);
    ASSERT_EQ(reused.results_1d->count, fresh.results_1d->count);
    ASSERT_EQ(reused.results_nest->count, fresh.results_nest->count);
    for (const t_list_node *a = reused.results_2d->head, *b = fresh.results_2d->head; a != nullptr;
         a = a->next, b = b->next)
    {
        const t_sheet_result& x = *static_cast<const t_sheet_result*>(a->item);
        const t_sheet_result& y = *static_cast<const t_sheet_result*>(b->item);
        EXPECT_TRUE(x.equals(y, 1e-6) && x.quantity == y.quantity) << "a sheet differs";
    }
    for (const t_list_node *a = reused.results_1d->head, *b = fresh.results_1d->head; a != nullptr;
         a = a->next, b = b->next)
    {
        const t_bar_result& x = *static_cast<const t_bar_result*>(a->item);
        const t_bar_result& y = *static_cast<const t_bar_result*>(b->item);
        EXPECT_TRUE(x.equals(y) && x.quantity == y.quantity) << "a bar differs";
    }
    for (const t_list_node *a = reused.results_nest->head, *b = fresh.results_nest->head; a != nullptr;
         a = a->next, b = b->next)
    {
        const t_nest_sheet& x = *static_cast<const t_nest_sheet*>(a->item);
        const t_nest_sheet& y = *static_cast<const t_nest_sheet*>(b->item);
        EXPECT_TRUE(x.equals(y, 1e-6) && x.quantity == y.quantity) << "a true-shape sheet differs";
    }
}

struct Case
{
    const char* why;
    Engine engine;
    std::function<bool(const t_optimizer&)> inside;
    int32_t throw_at_report;
    std::function<void(t_optimizer&)> job;
    std::function<void(t_optimizer&)> other_settings; // for the second run
};

} // namespace

TEST(EngineException, AnEngineLeftByAnExceptionTakesTheNextRunsSettings)
{
    const std::vector<Case> cases = {
        {"rectangular, inside its search", Engine::rectangular, rectangular_running, 2, sheet_job,
         [](t_optimizer& o)
         {
             o.parameters->rectangular.cutter_thickness = decimal(20);
             o.parameters->rectangular.optimization_level = 1;
         }},
        {"bar, inside its heuristics", Engine::bar, bar_running, 3, bar_job,
         [](t_optimizer& o) { o.parameters->linear.cutter_thickness = decimal(200); }},
        {"nesting, inside the preparation", Engine::nesting, nesting_running, 40, true_shape_job,
         [](t_optimizer& o) { o.parameters->true_shape.cutter_diameter = 3.0; }},
        {"nesting, inside the sheet search", Engine::nesting, nesting_in_sheets, 2, true_shape_job,
         [](t_optimizer& o)
         {
             o.parameters->true_shape.cutter_diameter = 3.0;
             o.parameters->true_shape.starting_corner = 2;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_optimizer reused;
        c.job(reused);
        number_rows(reused);
        g_probe = t_throw_probe();
        g_probe.engine = c.engine;
        g_probe.inside = c.inside;
        g_probe.throw_at_report = c.throw_at_report;

        const t_run_outcome thrown = run_as_the_program(reused, &throw_inside_the_engine);
        ASSERT_TRUE(g_probe.thrown) << "the engine reported from inside its run";
        EXPECT_EQ(k_outcome_no_memory, thrown.code);
        EXPECT_TRUE(reused.nest_engine->IsIdle());
        int32_t type = 0;
        reused.rect_engine->get_OptimizationType(type);
        EXPECT_EQ(-1, type) << "no rectangular type stays raised";

        c.other_settings(reused);
        reused.run(nullptr);

        t_optimizer fresh;
        c.job(fresh);
        number_rows(fresh);
        c.other_settings(fresh);
        fresh.run(nullptr);

        ASSERT_GT(fresh.results_2d->count + fresh.results_1d->count + fresh.results_nest->count, 0);
        expect_same_results(reused, fresh);
    }
}
