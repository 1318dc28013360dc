#include "controller/optimizer.h"

#include "controller_fixtures.h"
#include "geometry/list.h"
#include "geometry/polygon.h"
#include "geometry/shape.h"
#include "project/job/item_kind.h"
#include "project/job/shape_with_holes.h"
#include "project/results/bar_result.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "project/settings/technical_parameters.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

// The progress function of the runs below counts its calls and asks for the
// stop at call g_stop_at (never when 0). It also notes the first call at
// which the list of the job's first material holds a result: the first step
// after that material's engine has returned.
int32_t g_calls = 0;
int32_t g_stop_at = 0;
int32_t g_first_call_with_results = 0;
const t_list* g_first_results = nullptr;

void count_and_stop()
{
    ++g_calls;
    if (g_first_call_with_results == 0 && g_first_results != nullptr && g_first_results->count > 0)
        g_first_call_with_results = g_calls;
    if (g_calls == g_stop_at)
        g_optimizer->stop();
}

// A run of optimizer with count_and_stop, stopped at call stop_at (0: never).
t_run_outcome counted_run(t_optimizer& optimizer, const t_list& first_results, int32_t stop_at)
{
    g_calls = 0;
    g_stop_at = stop_at;
    g_first_call_with_results = 0;
    g_first_results = &first_results;
    const t_run_outcome outcome = run_as_the_program(optimizer, &count_and_stop);
    g_first_results = nullptr;
    return outcome;
}

// Pieces on the results by part label, each record counted as many times as
// the sheets or bars it stands for.
std::map<std::string, int32_t> placed_by_label(const t_optimizer& o)
{
    std::map<std::string, int32_t> placed;
    for (const t_list_node* node = o.results_2d->head; node != nullptr; node = node->next)
    {
        const t_sheet_result& sheet = *static_cast<const t_sheet_result*>(node->item);
        for (int32_t i = 0; i < sheet.num_pieces; ++i)
            placed[sheet.pieces[i].label.text] += sheet.quantity;
    }
    for (const t_list_node* node = o.results_1d->head; node != nullptr; node = node->next)
    {
        const t_bar_result& bar = *static_cast<const t_bar_result*>(node->item);
        for (int32_t i = 0; i < bar.num_pieces; ++i)
            placed[bar.pieces[i].label.text] += bar.quantity;
    }
    for (const t_list_node* node = o.results_nest->head; node != nullptr; node = node->next)
    {
        const t_nest_sheet& sheet = *static_cast<const t_nest_sheet*>(node->item);
        for (int32_t i = 0; i < sheet.num_pieces; ++i)
            placed[sheet.pieces[i].label.text] += sheet.quantity;
    }
    return placed;
}

// Parts of each kind, labelled with the place of their material in the job.
void add_sheet_material(t_optimizer& o, const char* material, const char* label)
{
    t_part part = make_part(300, 200, 2, material);
    part.label = label;
    o.parts->append(part);
    o.stock->append(make_stock(1000, 600, 1, material));
}

void add_bar_material(t_optimizer& o, const char* material, const char* label)
{
    t_part bar = make_part(700, 40, 3, material);
    bar.kind = k_item_bar;
    bar.label = label;
    o.parts->append(bar);
    t_stock_item bars = make_stock(3000, 40, 1, material);
    bars.kind = k_item_bar;
    o.stock->append(bars);
}

void add_shaped_material(t_optimizer& o, const char* material, const char* label)
{
    t_shape_with_holes* triangle = new t_shape_with_holes();
    triangle->main_shape->polygon = new t_polygon(t_vertex(0, 0, 0), t_vertex(60, 0, 0), t_vertex(0, 45, 0));
    triangle->update_bounding_boxes();
    t_part part = make_part(60, 45, 2, material);
    part.shape.shape = triangle;
    part.label = label;
    o.parts->append(part);
    o.stock->append(make_stock(200, 150, 1, material));
}

// A job of two materials, in list order; results names the list of the first.
struct TwoMaterialCase
{
    const char* why;
    std::function<void(t_optimizer&)> fill;
    t_list* t_optimizer::*results;
};

const std::map<std::string, int32_t> k_all_placed = {{"first", 2}, {"second", 2}};

} // namespace

// Regression: a stop ended the material loop at its next step and the later
// phases did not run, but only a material the run reached counted its pieces
// left over: a job stopped before its second material said nothing of that
// material's pieces (batch mode wrote nothing on standard error). Every
// piece a stopped run did not place now counts as left over, whichever
// phase would have taken it; a run not stopped, and one stopped after it
// placed everything, keep code 0.
TEST(RunStop, AStopBeforeAMaterialIsReachedLeavesItsPiecesOver)
{
    const std::vector<TwoMaterialCase> cases = {
        {"two rectangular materials",
         [](t_optimizer& o)
         {
             add_sheet_material(o, "wood", "first");
             add_sheet_material(o, "oak", "second");
         },
         &t_optimizer::results_2d},
        {"a rectangular material, then a bar material (the bar phase is skipped)",
         [](t_optimizer& o)
         {
             add_sheet_material(o, "wood", "first");
             add_bar_material(o, "steel", "second");
             o.parts->items[1].quantity = 2;
         },
         &t_optimizer::results_2d},
        {"a bar material, then a true-shape material (the true-shape phase is skipped)",
         [](t_optimizer& o)
         {
             add_bar_material(o, "steel", "first");
             o.parts->items[0].quantity = 2;
             add_shaped_material(o, "metal", "second");
         },
         &t_optimizer::results_1d},
        {"two true-shape materials",
         [](t_optimizer& o)
         {
             add_shaped_material(o, "metal", "first");
             add_shaped_material(o, "copper", "second");
         },
         &t_optimizer::results_nest},
    };
    for (const TwoMaterialCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_optimizer o;
        o.parameters->true_shape.optimization_level = 1;
        o.parameters->true_shape.resolution = 2.0;
        c.fill(o);
        number_rows(o);

        // Not stopped: everything placed, code 0; the run's own count of its
        // steps says where the first material is done and where the run ends.
        EXPECT_EQ(k_outcome_done, counted_run(o, *(o.*c.results), 0).code);
        EXPECT_EQ(k_all_placed, placed_by_label(o));
        const int32_t between = g_first_call_with_results;
        const int32_t last = g_calls;
        ASSERT_GT(between, 1) << "the first material reports before its results";
        ASSERT_GT(last, between);

        {
            SCOPED_TRACE("stopped between the materials");
            EXPECT_EQ(k_outcome_not_placed, counted_run(o, *(o.*c.results), between).code);
            EXPECT_EQ((std::map<std::string, int32_t>{{"first", 2}}), placed_by_label(o));
        }
        {
            SCOPED_TRACE("stopped at the first step");
            EXPECT_EQ(k_outcome_not_placed, counted_run(o, *(o.*c.results), 1).code);
            EXPECT_TRUE(placed_by_label(o).empty());
        }
        {
            SCOPED_TRACE("stopped at the last step, with everything placed");
            EXPECT_EQ(k_outcome_done, counted_run(o, *(o.*c.results), last).code);
            EXPECT_EQ(k_all_placed, placed_by_label(o));
        }
    }
}

// A code the run already had says more than pieces left over and stays: the
// first material's value is too large for the engine units (code 8), and the
// stop comes at the second material's step, the phase's second.
TEST(RunStop, AStopBeforeAMaterialKeepsACodeAlreadySet)
{
    t_optimizer o;
    add_sheet_material(o, "wood", "first");
    o.parts->items[0].length = 300000000;
    add_sheet_material(o, "oak", "second");
    number_rows(o);

    EXPECT_EQ(k_outcome_out_of_range, counted_run(o, *o.results_2d, 2).code);
    EXPECT_TRUE(placed_by_label(o).empty());
}
