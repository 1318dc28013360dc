/*
 * Drives the run controller directly, with no worker thread or window: cases fill a t_optimizer
 * with parts, stock and parameters, call run() or a single method, and compare the state it
 * leaves. A run first looks for decimal and fractional values in one job; a mix ends it with a
 * code, the two items and their values, otherwise the phases go ahead. Two globals outlive a case:
 * the progress counter, which must be zeroed before its value means anything, and g_optimizer,
 * which must be put back because the controllers made here die with their case.
 */
#include "controller/optimizer.h"

#include "controller_fixtures.h"
#include "geometry/list.h"
#include "project/results/bar_result.h"
#include "project/results/nest_sheet.h"
#include "project/results/sheet_result.h"
#include "project/settings/technical_parameters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

// Global because the progress function is a plain function pointer without a context argument.
// Runs in other cases add to it too, so a case that reads it sets it to 0 first.
int g_progress_calls = 0;
void count_progress()
{
    ++g_progress_calls;
}

} // namespace

// Pins the idle state: stop_requested is 1, not 0, while nothing runs, and the item fields hold
// k_item_none because 0 is a valid record index.
TEST(Optimizer, NewControllerIsIdleWithUnitScalesAndItsVersions)
{
    t_optimizer optimizer;
    EXPECT_EQ(1, optimizer.stop_requested);
    EXPECT_FALSE(optimizer.is_running());
    EXPECT_EQ(k_item_none, optimizer.first_decimal_item);
    EXPECT_EQ(k_item_none, optimizer.first_fractional_item);
    EXPECT_EQ(1.0, optimizer.scale_1d);
    EXPECT_EQ(1.0, optimizer.scale_2d);
    EXPECT_EQ(0, optimizer.digits_1d);
    EXPECT_EQ(0, optimizer.digits_2d);
    EXPECT_EQ(nullptr, optimizer.progress);
    EXPECT_EQ(nullptr, optimizer.saved_parts);
    EXPECT_EQ(nullptr, optimizer.saved_stock);

    t_run_outcome outcome;
    // A value no fresh controller would report, so the expectation below holds only if get_outcome
    // really overwrites the caller's record.
    outcome.code = 77;
    optimizer.get_outcome(outcome);
    EXPECT_EQ(k_outcome_done, outcome.code);

    EXPECT_STREQ("2021.01.24.2", optimizer.get_version());
    EXPECT_STREQ("4.7.3.6", optimizer.get_rect_engine_version());
    EXPECT_STREQ("3.9.8.1", optimizer.get_bar_engine_version());
    EXPECT_STREQ("2020.10.30.0", optimizer.get_nest_engine_version());
}

// The job of one run: parts and stock, and what the check must find.
struct MixedCase
{
    const char* why;
    // Applied to a fresh controller, so whatever it leaves alone keeps its default value.
    std::function<void(t_optimizer&)> fill;
    int32_t code;
    // An index that counts the parts first and the stock after them, from 0: with one part, the
    // first stock item is 1. A parameter has a k_item_ constant instead, and k_item_none means
    // that no such value was found.
    int32_t decimal_item;
    // Numbered like decimal_item. It is compared for accepted jobs too, since a job of fractions
    // alone still records its first one.
    int32_t fractional_item;
    // Compared only when the job is refused; the accepted cases fill it and decimal_value with
    // placeholders.
    t_measure fractional_value;
    double decimal_value; // the decimal value's whole part, decimals and all
};

TEST(OptimizerRun, RefusesJobsThatMixDecimalAndFractionalValues)
{
    const std::vector<MixedCase> cases = {
        {"a decimal part width and a fractional stock length are mixed",
         [](t_optimizer& o)
         {
             // The length 1000 is whole, so the width 300.5 makes part 0 the decimal item. The
             // stock length 96 1/2 belongs to item 1, straight after the only part.
             o.parts->append(make_part(1000, 300.5, 1, "wood"));
             t_stock_item item = make_stock(2000, 1000, 1, "wood");
             item.length = mixed(96, 1, 2);
             o.stock->append(item);
         },
         k_outcome_mixed_numbers, 0, 1, mixed(96, 1, 2), 300.5},
        {"the linear cutter thickness counts as item -11",
         [](t_optimizer& o)
         {
             o.parts->append(make_part(100.5, 0, 1, "pipe"));
             // No record holds a fraction here, so the search has to reach the parameters to find
             // 1/8, and the item is a constant rather than an index.
             o.parameters->linear.cutter_thickness = mixed(0, 1, 8);
         },
         k_outcome_mixed_numbers, 0, k_item_1d_cutter_thickness, mixed(0, 1, 8), 100.5},
        {"disabled parts and stock take part in the check",
         [](t_optimizer& o)
         {
             t_part part = make_part(10, 20.25, 1, "wood");
             part.use_it = 0;
             t_stock_item item = make_stock(2000, 1000, 0, "wood");
             item.use_it = 0;
             // The trim is the only fraction in the job, so this also shows that the check looks
             // beyond a stock item's length and width.
             item.trim.left = mixed(0, 3, 16);
             o.parts->append(part);
             o.stock->append(item);
         },
         k_outcome_mixed_numbers, 0, 1, mixed(0, 3, 16), 20.25},
        {"a decimal rectangular parameter is found after every record",
         [](t_optimizer& o)
         {
             o.parts->append(make_part(0, 20, 1, "wood"));
             o.parts->items[0].length = mixed(10, 1, 4);
             // The only decimal of the job: the part has 10 1/4 and 20. The fraction is met first
             // and the decimal last, and the job is refused all the same.
             o.parameters->rectangular.minimal_useful_size = 0.5;
         },
         k_outcome_mixed_numbers, k_item_2d_minimal_useful_size, 0, mixed(10, 1, 4), 0.5},
        {"a length within the rectangular precision of an integer is whole",
         [](t_optimizer& o)
         {
             // Off an integer by 0.0000001, which still counts as whole, so only the stock
             // fraction is found and the job passes. The next case is off by 0.00001 and is
             // refused; the two hold the precision between them.
             o.parts->append(make_part(2.0000001, 20, 1, "wood"));
             o.stock->append(make_stock(2000, 1000, 1, "wood"));
             o.stock->items[0].length = mixed(96, 1, 2);
         },
         k_outcome_done, k_item_none, 1, t_measure(), 0.0},
        {"a length beyond the rectangular precision is a decimal",
         [](t_optimizer& o)
         {
             o.parts->append(make_part(2.00001, 20, 1, "wood"));
             o.stock->append(make_stock(2000, 1000, 1, "wood"));
             o.stock->items[0].length = mixed(96, 1, 2);
         },
         k_outcome_mixed_numbers, 0, 1, mixed(96, 1, 2), 2.00001},
        {"fractions alone pass",
         [](t_optimizer& o)
         {
             o.parts->append(make_part(0, 20, 1, "wood"));
             o.parts->items[0].length = mixed(300, 1, 2);
             o.stock->append(make_stock(2000, 1000, 1, "wood"));
             o.stock->items[0].length = mixed(96, 1, 2);
         },
         k_outcome_done, k_item_none, 0, t_measure(), 0.0},
        {"decimals alone pass",
         [](t_optimizer& o)
         {
             // Both records hold a decimal, 300.5 in item 0 and 2000.25 in item 1; the first one
             // found is kept, hence 0.
             o.parts->append(make_part(1000, 300.5, 1, "wood"));
             o.stock->append(make_stock(2000.25, 1000, 1, "wood"));
         },
         k_outcome_done, 0, k_item_none, t_measure(), 0.0},
        {"whole numbers count as neither",
         [](t_optimizer& o)
         {
             o.parts->append(make_part(300, 200, 1, "wood"));
             o.stock->append(make_stock(2000, 1000, 1, "wood"));
         },
         k_outcome_done, k_item_none, k_item_none, t_measure(), 0.0},
    };
    for (const MixedCase& c : cases)
    {
        // Names the case in each failure below, as the expectations are shared by the whole table.
        SCOPED_TRACE(c.why);
        t_optimizer optimizer;
        c.fill(optimizer);
        const t_run_outcome outcome = optimizer.run(&count_progress);

        EXPECT_EQ(c.code, outcome.code);
        EXPECT_EQ(c.decimal_item, optimizer.first_decimal_item);
        EXPECT_EQ(c.fractional_item, optimizer.first_fractional_item)
            << "the fractional item stays set after the check";
        // The returned outcome and the stored one must agree, since a caller may read either.
        t_run_outcome stored;
        optimizer.get_outcome(stored);
        EXPECT_EQ(outcome.code, stored.code);
        if (c.code == k_outcome_mixed_numbers)
        {
            // Layout of a refusal: items[0] is the decimal item and items[1] the fractional one,
            // while the fraction itself goes to values[0] and the decimal to reals[0].
            EXPECT_EQ(c.decimal_item, stored.items[0]);
            EXPECT_EQ(c.fractional_item, stored.items[1]);
            EXPECT_TRUE(stored.values[0] == c.fractional_value);
            EXPECT_EQ(c.fractional_value.numerator, stored.values[0].numerator);
            EXPECT_DOUBLE_EQ(c.decimal_value, stored.reals[0]);
            EXPECT_EQ(nullptr, optimizer.progress) << "a refused job runs no phase";
            // The slots after the two items must stay 0, so nothing stale is left for whoever
            // reads the outcome.
            for (int32_t i = 2; i < k_outcome_slots; ++i)
                EXPECT_EQ(0, stored.items[i]);
        }
        else
        {
            EXPECT_EQ(&count_progress, optimizer.progress) << "the phases ran";
        }
    }
}

// Both ways out of run() must leave the same idle state, so the early exit of a refused job is
// held to the same cleanup as a full run.
TEST(OptimizerRun, EveryRunEndsIdleWithoutUndoCopies)
{
    struct Case
    {
        const char* why;
        bool mixed_values;
    };
    const Case cases[] = {{"a refused run", true}, {"a run through the phases", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_optimizer optimizer;
        // The stock width below is 1000 1/2 in both cases. A part width of 300.5 mixes with it and
        // is refused; 300 is whole, so the fraction stands alone and the phases run.
        optimizer.parts->append(make_part(1000, c.mixed_values ? 300.5 : 300, 1, "wood"));
        optimizer.stock->append(make_stock(2000, 1000, 1, "wood"));
        optimizer.stock->items[0].width = mixed(1000, 1, 2);
        // Makes the undo copies that run() has to drop. Without the assertion after it, the null
        // checks further down could pass with no copy ever made.
        optimizer.accept_results();
        ASSERT_NE(nullptr, optimizer.saved_parts);
        // A leftover of an earlier run, told apart by its sheet length of 0. It is added after
        // accept_results so that it is still in the list when run() starts.
        optimizer.results_2d->append(new t_sheet_result());
        // Far longer than this small job takes, so a time that was added to instead of restarted
        // would show as 5 or more.
        optimizer.seconds_bar = 5.0;

        optimizer.run(nullptr);

        EXPECT_EQ(1, optimizer.stop_requested);
        EXPECT_FALSE(optimizer.is_running());
        EXPECT_EQ(nullptr, optimizer.saved_parts);
        EXPECT_EQ(nullptr, optimizer.saved_stock);
        // The stale record is the only one without a sheet size.
        for (t_list_node* node = optimizer.results_2d->head; node != nullptr; node = node->next)
            EXPECT_NE(0.0, static_cast<const t_sheet_result*>(node->item)->sheet.length.to_double())
                << "the previous results are cleared";
        EXPECT_LT(optimizer.seconds_bar, 5.0) << "the phase times start from 0";
        // With the copies gone this must leave the job alone: the one part is still there.
        optimizer.undo_accept_results();
        EXPECT_EQ(1, optimizer.parts->count) << "after a run there is nothing to undo";
    }
}

// Rank goes by phase, not by the size of the code: a rectangular 8 beats a 9 from both others, and
// a rectangular 9 beats a true-shape 8.
TEST(OptimizerRun, TheRectangularCodeOutranksTheTrueShapeCodeWhichOutranksTheBarCode)
{
    struct Case
    {
        const char* why;
        int32_t rectangular;
        int32_t bar;
        int32_t true_shape;
        int32_t expected;
    };
    const Case cases[] = {
        {"all phases done", 0, 0, 0, 0},
        {"only the bar phase reports", 0, 9, 0, 9},
        {"only the true-shape phase reports", 0, 0, 8, 8},
        {"a rectangular 9 wins over a true-shape 8", 9, 0, 8, 9},
        {"a rectangular 8 wins over everything", 8, 9, 9, 8},
        {"the true-shape code wins over the bar code", 0, 9, 8, 8},
    };
    for (const Case& c : cases)
    {
        t_run_outcome rectangular;
        t_run_outcome bar;
        t_run_outcome true_shape;
        rectangular.code = c.rectangular;
        bar.code = c.bar;
        true_shape.code = c.true_shape;
        // Marks each outcome with its phase, so that the result can be traced to its source even
        // when the codes are equal.
        rectangular.items[0] = 1;
        bar.items[0] = 2;
        true_shape.items[0] = 3;
        const t_run_outcome& chosen = combine_phase_outcomes(rectangular, bar, true_shape);
        EXPECT_EQ(c.expected, chosen.code) << c.why;
        // Only the first row gets here. All three codes are 0, so the mark 2 is what shows that
        // the bar outcome was chosen.
        if (c.expected == 0)
        {
            EXPECT_EQ(2, chosen.items[0]) << c.why << ": with no code the bar outcome stands";
        }
    }
}

TEST(Optimizer, HooksReportToTheRunsProgressFunctionAndStopIsOnlyAFlag)
{
    t_optimizer optimizer;
    // Before any run there is no progress function, and a hook reports nothing.
    g_progress_calls = 0;
    t_optimizer::on_rect_progress(&optimizer);
    t_optimizer::on_nest_progress(&optimizer);
    EXPECT_EQ(0, g_progress_calls);

    // An empty job is enough: the run installs count_progress, which stays set afterwards, and
    // that is what the hooks below rely on. Whatever the run itself reported is dropped by the
    // reset that follows.
    optimizer.run(&count_progress);
    g_progress_calls = 0;
    // Asked twice while idle: the flag is already 1 and stays 1, so a late or repeated stop
    // changes nothing.
    optimizer.stop();
    optimizer.stop();
    EXPECT_EQ(1, optimizer.stop_requested);
    EXPECT_FALSE(optimizer.is_running());

    using Hook = void (*)(void*);
    // The hooks share one signature and get the controller as an untyped pointer, so each has to
    // be called with a t_optimizer.
    const Hook hooks[] = {&t_optimizer::on_rect_progress, &t_optimizer::on_nest_progress,
                          &t_optimizer::on_bar_progress, &t_optimizer::on_bar_heuristic_progress};
    for (Hook hook : hooks)
        hook(&optimizer);
    EXPECT_EQ(4, g_progress_calls) << "each hook reports once";

    t_optimizer::on_bar_sweep_pass(&optimizer);
    t_optimizer::on_nest_preparation_time(&optimizer, 1.5);
    EXPECT_EQ(4, g_progress_calls) << "the sweep pass and the preparation time report nothing";

    // The relay takes no argument and finds its controller through this global. The old value is
    // put back at the end, or the global would point to a destroyed local.
    t_optimizer* before = g_optimizer;
    g_optimizer = nullptr;
    nest_progress_relay();
    EXPECT_EQ(4, g_progress_calls) << "without a controller the relay does nothing";
    g_optimizer = &optimizer;
    nest_progress_relay();
    EXPECT_EQ(5, g_progress_calls) << "the relay reports to the global controller";
    g_optimizer = before;
}

TEST(Optimizer, ClearResultsKeepsCountsAndOutcome)
{
    t_optimizer optimizer;
    optimizer.clear_results();
    EXPECT_EQ(0, optimizer.results_2d->count) << "clearing empty lists does nothing";

    optimizer.results_2d->append(new t_sheet_result());
    optimizer.results_1d->append(new t_bar_result());
    optimizer.results_nest->append(new t_nest_sheet());
    optimizer.used_stock_2d.append(make_stock(10, 10, 1, "wood"));
    optimizer.produced_parts_1d.append(make_part(10, 0, 1, "pipe"));
    optimizer.used_stock_nest.append(make_stock(10, 10, 1, "metal"));
    // Neither this nor the code below matches an empty result, so the checks after clearing show
    // that the two were left alone and not recomputed.
    optimizer.placed_count_2d = 7;
    optimizer.outcome.code = k_outcome_not_placed;
    optimizer.edge_bands.append_usage(t_string("ABS"), decimal(2400));

    optimizer.clear_results();

    EXPECT_EQ(0, optimizer.results_2d->count);
    EXPECT_EQ(0, optimizer.results_1d->count);
    EXPECT_EQ(0, optimizer.results_nest->count);
    EXPECT_EQ(0, optimizer.used_stock_2d.count);
    EXPECT_EQ(0, optimizer.produced_parts_1d.count);
    EXPECT_EQ(0, optimizer.used_stock_nest.count);
    EXPECT_EQ(7, optimizer.placed_count_2d);
    EXPECT_EQ(k_outcome_not_placed, optimizer.outcome.code);
    EXPECT_EQ(1, optimizer.edge_bands.count)
        << "the band summary stays until a rectangular phase rebuilds it";
}

// Has no expectation of its own: the memory checker judges the destructor. Three records in each
// list make it walk past the first one.
TEST(Optimizer, DestructionFreesEveryResultRecordOnce)
{
    // AddressSanitizer reports a leak or a double free here.
    t_optimizer* optimizer = new t_optimizer();
    optimizer->edge_bands.append_usage(t_string("ABS"), decimal(100));
    t_named_quantity hinge;
    hinge.name = "hinge";
    hinge.quantity = 2.0;
    optimizer->component_usage.add_or_merge(hinge);
    t_part part = make_part(100, 50, 1, "wood");
    for (int i = 0; i < 3; ++i)
    {
        optimizer->results_2d->append(
            new_layout(0, 1000, 500, "wood", 1, part, {{0, 0, 0, 0}}, {{100, 0, 50, 50}}));
        optimizer->results_1d->append(new_bar(0, 6000, 0, "pipe", 2, {make_part(1000, 0, 1, "pipe")}, 20));
        optimizer->results_nest->append(new_nest_layout(0, "metal", 1, {0, 0}));
    }
    optimizer->accept_results();
    delete optimizer;
}

TEST(Optimizer, FindsStockForUsedPartsByMaterialIgnoringCase)
{
    struct Case
    {
        const char* why;
        const char* part_material;
        uint8_t part_used;
        const char* stock_material;
        uint8_t stock_used;
        bool expected;
    };
    // The first row meets every condition; each later row breaks just one of them, so a failure
    // names the condition that is ignored.
    const Case cases[] = {
        {"the same material in another case", "Wood", 1, "WOOD", 1, true},
        {"another material", "wood", 1, "glass", 1, false},
        {"the part is not used", "wood", 0, "wood", 1, false},
        {"the stock item is not used", "wood", 1, "wood", 0, false},
    };
    for (const Case& c : cases)
    {
        t_optimizer optimizer;
        t_part part = make_part(10, 10, 1, c.part_material);
        part.use_it = c.part_used;
        t_stock_item item = make_stock(100, 100, 1, c.stock_material);
        item.use_it = c.stock_used;
        optimizer.parts->append(part);
        optimizer.stock->append(item);
        EXPECT_EQ(c.expected, optimizer.has_stock_for_used_parts()) << c.why;
    }
}

TEST(Optimizer, ResultsUseEdgeBandsWhenAPlacedPieceNamesOne)
{
    t_optimizer optimizer;
    t_part plain = make_part(100, 50, 1, "wood");
    optimizer.results_2d->append(new_layout(0, 1000, 500, "wood", 1, plain, {{0, 0, 0, 0}}, {}));
    EXPECT_FALSE(optimizer.results_use_edge_bands());

    t_part banded = plain;
    banded.edge_band.right_name = "ABS";
    // The plain layout stays first in the list, so the answer turns true only if the search goes
    // on past it and looks at the right side.
    optimizer.results_2d->append(new_layout(0, 1000, 500, "wood", 1, banded, {{0, 0, 0, 0}}, {}));
    EXPECT_TRUE(optimizer.results_use_edge_bands())
        << "a band on the right side of a piece of the second sheet";
}
