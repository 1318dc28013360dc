/*
 * Runs small bar jobs through the controller and compares what the bar engine was given with what
 * the results list holds afterwards. A job is filled with parts and stock, its rows are numbered
 * and the optimizer runs. At the engine's finish a handler in its finish slot copies the demand,
 * bars and settings into a global record, then hands on to the controller's own reader. Building a
 * job clears that record, so jobs are used one after another. The last tests run no engine and
 * check the turning of end angles and the ordering of pieces directly.
 */
#include "controller/optimizer.h"

#include "bar/morvek.h"
#include "controller/bar_piece_order.h"
#include "controller_fixtures.h"
#include "tests/support/bar/bar_result_checks.h"
#include "tests/support/bar/mitred_piece_cases.h"
#include "geometry/list.h"
#include "project/results/bar_result.h"
#include "project/job/item_kind.h"
#include "project/settings/technical_parameters.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace
{

// What the bar engine held when it finished, read through its own readers.
struct BarFed
{
    // Lengths are whole engine units, the entered length times the run's scale: 1000.25 at scale
    // 100 is held as 100025.
    struct Demand
    {
        int32_t length;
        double a1, a2, utility;
        int32_t group;
        uint64_t user;
    };
    // A stock bar as the engine holds it, its trims already taken off the length. The group
    // carries the stock item's priority.
    struct Bar
    {
        int32_t length;
        double cost;
        int32_t group;
        uint64_t user;
    };
    // Demand and bars of successive runs are appended without a mark between them, so an index
    // points into a known run only when the number of runs is known too.
    std::vector<Demand> demand;
    std::vector<Bar> bars;
    // One entry per run, in run order, which also shows the order in which the groups were cut.
    std::vector<int32_t> widths; // set_Width of every run
    // -1 means that no run has finished yet. Unlike the vectors, the flags and the level are
    // overwritten by each finish, so they show the last run.
    int32_t ox = -1, oy = -1, oz = -1;
    int32_t level = -1;
    int32_t runs = 0;
};

// The finish slot holds a plain function and its context is the optimizer, so the handler has no
// other place for its record than a global.
BarFed g_bar_fed;

// Stands in the engine's finish slot in place of the controller's handler. It copies through the
// engine's getters first and calls that handler last, so the record shows the engine as it was
// before the controller read it.
void record_bar_finish(void* context)
{
    TMorvek& engine = *static_cast<t_optimizer*>(context)->bar_engine;
    ++g_bar_fed.runs;
    int32_t n = 0;
    engine.get_NumberOfDemandPieces(n);
    for (int32_t i = 0; i < n; ++i)
    {
        BarFed::Demand d{};
        engine.GetDemandPiece3(i, d.length, d.a1, d.a2, d.utility, d.group, d.user);
        g_bar_fed.demand.push_back(d);
    }
    // Back to 0, so that the demand count cannot drive the next loop if the getter leaves n alone.
    n = 0;
    engine.get_NumberOfRepositoryPieces(n);
    for (int32_t i = 0; i < n; ++i)
    {
        BarFed::Bar b{};
        engine.GetRepositoryPiece2(i, b.length, b.cost, b.group, b.user);
        g_bar_fed.bars.push_back(b);
    }
    int32_t width = 0;
    engine.get_Width(width);
    g_bar_fed.widths.push_back(width);
    engine.get_OxRotationAllowed(g_bar_fed.ox);
    engine.get_OyRotationAllowed(g_bar_fed.oy);
    engine.get_OzRotationAllowed(g_bar_fed.oz);
    engine.get_OptimizationLevel(g_bar_fed.level);
    // The controller's handler was displaced from the slot and has to be called from here, or it
    // would not run for this job.
    t_optimizer::on_bar_finished(context);
}

// The kind is what puts a part into the bar phase: a part straight from make_part forms no bar
// group, as the last case of OutcomeCodesOverGroups shows.
t_part bar_part(double length, double width, int32_t quantity, const char* material)
{
    t_part part = make_part(length, width, quantity, material);
    part.kind = k_item_bar;
    return part;
}

t_stock_item bar_stock(double length, double width, int32_t quantity, const char* material)
{
    t_stock_item item = make_stock(length, width, quantity, material);
    item.kind = k_item_bar;
    return item;
}

// A controller for small bar jobs: quick search, fixed seed, every finish
// recorded.
struct BarJob
{
    t_optimizer optimizer;

    // Clears the global record first, so cases in a loop do not see the demand of the case before.
    // A second job built while the first is still being checked would wipe the first one's record.
    BarJob()
    {
        g_bar_fed = BarFed();
        optimizer.parameters->linear.optimization_level = 1;
        optimizer.parameters->linear.random_seed = 3;
        optimizer.bar_engine->finish_slot.function = &record_bar_finish;
    }

    // Rows are numbered right before the run, so all parts and stock must be appended by then. The
    // tests trace pieces back to their parts by these zero-based row indexes.
    t_run_outcome run()
    {
        number_rows(optimizer);
        return optimizer.run(nullptr);
    }

    // The list stores untyped items and the cast is not checked. Callers compare results_1d->count
    // first, and the reference is good only while the list keeps the record.
    const t_bar_result& bar(int32_t i) const
    {
        return *static_cast<const t_bar_result*>(optimizer.results_1d->item_at(i));
    }
};

} // namespace

// The engine must get the sizes to cut and the result the sizes entered. The part goes in as 1000
// + 2 + 2 = 1004 and the bar as 6000 - 10 - 20 = 5970, yet the result reports 1000 and 6000.
TEST(BarPhase, GrindingAndTrimsGoToTheEngineAndTheResultKeepsTheEnteredSizes)
{
    BarJob job;
    job.optimizer.parameters->linear.add_grinding_thickness_to_part_size = 1;
    t_part part = bar_part(1000, 40, 1, "steel");
    // The second and fourth values are the grindings of the two ends, the ones that lengthen a bar
    // part. The other two are 0 here.
    part.grinding = t_grinding(decimal(0), decimal(2), decimal(0), decimal(2));
    part.angle_1 = 45;
    part.angle_2 = 60;
    part.label = "brace";
    part.id = 17;
    job.optimizer.parts->append(part);
    t_stock_item item = bar_stock(6000, 40, 1, "steel");
    // The second value comes back as the left trim and the fourth as the right one. They differ,
    // so an exchange of the two would be noticed.
    item.trim = t_trim(decimal(0), decimal(10), decimal(0), decimal(20));
    item.price = 12.0;
    item.priority = 4;
    item.id = 9;
    item.label = "rack";
    job.optimizer.stock->append(item);

    EXPECT_EQ(k_outcome_done, job.run().code);
    // One run is asserted before the vectors are indexed, so index 0 belongs to this run and is
    // not the first of several.
    ASSERT_EQ(1, g_bar_fed.runs);
    ASSERT_EQ(1u, g_bar_fed.demand.size());
    EXPECT_EQ(1004, g_bar_fed.demand[0].length);
    EXPECT_DOUBLE_EQ(45.0, g_bar_fed.demand[0].a1);
    EXPECT_DOUBLE_EQ(60.0, g_bar_fed.demand[0].a2);
    EXPECT_EQ(0.0, g_bar_fed.demand[0].utility);
    EXPECT_EQ(0, g_bar_fed.demand[0].group);
    EXPECT_EQ(0u, g_bar_fed.demand[0].user);
    ASSERT_EQ(1u, g_bar_fed.bars.size());
    EXPECT_EQ(5970, g_bar_fed.bars[0].length);
    EXPECT_DOUBLE_EQ(12.0, g_bar_fed.bars[0].cost);
    EXPECT_EQ(4, g_bar_fed.bars[0].group);
    EXPECT_EQ(std::vector<int32_t>{40}, g_bar_fed.widths);

    ASSERT_EQ(1, job.optimizer.results_1d->count);
    const t_bar_result& bar = job.bar(0);
    EXPECT_DOUBLE_EQ(6000.0, bar.length.to_double());
    EXPECT_DOUBLE_EQ(10.0, bar.trim.left.to_double());
    EXPECT_DOUBLE_EQ(20.0, bar.trim.right.to_double());
    EXPECT_DOUBLE_EQ(40.0, bar.width.to_double());
    EXPECT_STREQ("steel", bar.material.text);
    // Label and id differ between stock and part: the bar must carry rack and 9 from its stock
    // item, its piece brace and 17 from its part.
    EXPECT_STREQ("rack", bar.label.text);
    EXPECT_EQ(9, bar.id);
    EXPECT_EQ(0, bar.stock_index);
    EXPECT_DOUBLE_EQ(12.0, bar.bar_price);
    EXPECT_EQ(4, bar.priority);
    ASSERT_EQ(1, bar.num_pieces);
    EXPECT_DOUBLE_EQ(1000.0, bar.pieces[0].length.to_double());
    // The used length counts the piece as entered: 1000, without the 4 of grinding the engine cut
    // with it.
    EXPECT_DOUBLE_EQ(1000.0, bar.utilized_length.to_double());
    EXPECT_DOUBLE_EQ(45.0, bar.pieces[0].original_a1);
    EXPECT_STREQ("brace", bar.pieces[0].label.text);
    EXPECT_EQ(17, bar.pieces[0].id);
    EXPECT_EQ(0, bar.pieces[0].row_index);
    EXPECT_EQ(1, job.optimizer.parts->items[0].utilized_in_optimization);
}

// The phase hands the engine the length with both end grindings added, so the
// grindings choose the scale with the lengths: a quarter millimetre of
// grinding is cut as a quarter millimetre, not rounded away.
TEST(BarPhase, EndGrindingsAddedToTheLengthChooseTheScale)
{
    struct Case
    {
        const char* why;
        bool add_grinding;
        const char* left;
        const char* right;
        double scale;
        // Both engine lengths follow from the scale: a quarter on one end gives (1000 + 0.25) *
        // 100 = 100025, and the bar becomes 6000 * 100 = 600000.
        int32_t engine_length;
        int32_t engine_bar;
    };
    // In the second case the ends add up to a whole 1, so 1001 would fit at scale 1. Each end is
    // looked at separately, so 0.5 asks for scale 10 and the part becomes 10010.
    const std::vector<Case> cases = {
        {"a quarter on one end needs hundredths", true, "0.25", "0", 100.0, 100025, 600000},
        {"each end is made whole on its own", true, "0.5", "0.5", 10.0, 10010, 60000},
        {"whole grindings keep the scale at 1", true, "2", "3", 1.0, 1005, 6000},
        {"grindings not added do not count", false, "0.25", "0", 1.0, 1000, 6000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        BarJob job;
        job.optimizer.parameters->linear.add_grinding_thickness_to_part_size = c.add_grinding ? 1 : 0;
        t_part part = bar_part(1000, 40, 1, "steel");
        part.grinding = t_grinding("0", c.left, "0", c.right);
        job.optimizer.parts->append(part);
        job.optimizer.stock->append(bar_stock(6000, 40, 1, "steel"));

        EXPECT_EQ(k_outcome_done, job.run().code);
        // The job has a single group, so the scale left in the optimizer after the run is the one
        // this group was cut with.
        EXPECT_DOUBLE_EQ(c.scale, job.optimizer.scale_1d);
        ASSERT_EQ(1u, g_bar_fed.demand.size());
        EXPECT_EQ(c.engine_length, g_bar_fed.demand[0].length);
        ASSERT_EQ(1u, g_bar_fed.bars.size());
        EXPECT_EQ(c.engine_bar, g_bar_fed.bars[0].length);
        ASSERT_EQ(1, job.optimizer.results_1d->count);
        ASSERT_EQ(1, job.bar(0).num_pieces);
        EXPECT_DOUBLE_EQ(1000.0, job.bar(0).pieces[0].length.to_double())
            << "the result keeps the entered length";
    }
}

// Material is compared without case and width exactly. The four parts make three groups: steel 40
// with 2 + 1 pieces, steel 60 with one, and steel 40.0000001 with one.
TEST(BarPhase, GroupsAreOneMaterialAndOneExactWidth)
{
    BarJob job;
    job.optimizer.parts->append(bar_part(1000, 40, 2, "Steel"));
    job.optimizer.parts->append(bar_part(700, 40, 1, "steel"));
    job.optimizer.parts->append(bar_part(500, 60, 1, "steel"));
    job.optimizer.parts->append(bar_part(300, 40.0000001, 1, "steel"));
    job.optimizer.stock->append(bar_stock(6000, 40, 1, "STEEL"));
    job.optimizer.stock->append(bar_stock(3000, 60, 1, "steel"));

    // The 40.0000001 piece has no stock of its exact width.
    EXPECT_EQ(k_outcome_not_placed, job.run().code);
    // Three groups but two runs: the group without stock does not reach the engine, though it
    // still decides the outcome code.
    ASSERT_EQ(2, g_bar_fed.runs);
    EXPECT_EQ((std::vector<int32_t>{40, 60}), g_bar_fed.widths);
    ASSERT_EQ(2, job.optimizer.results_1d->count);
    EXPECT_EQ(3, job.bar(0).num_pieces) << "Steel and steel are one group";
    EXPECT_STREQ("Steel", job.bar(0).material.text) << "as the first part record spells it";
    EXPECT_EQ(1, job.bar(1).num_pieces);
    EXPECT_DOUBLE_EQ(60.0, job.bar(1).width.to_double());
    // Row 3 is the fourth part appended, the one of width 40.0000001. It must not slip into the
    // bar of width 40.
    for (int32_t k = 0; k < job.bar(0).num_pieces; ++k)
        EXPECT_NE(3, job.bar(0).pieces[k].row_index) << "a width 1e-7 away is another group";
}

// Four pieces of 1000 fill two bars of 2000 with the same pattern, which become one record of
// quantity 2. The summaries must multiply by that quantity: 2 pieces * 2 bars = 4 parts, and 2
// bars of stock.
TEST(BarPhase, EqualBarsMergeAndTheSummaryCountsThemTwice)
{
    BarJob job;
    job.optimizer.parts->append(bar_part(1000, 0, 4, "pipe"));
    job.optimizer.stock->append(bar_stock(2000, 0, 2, "pipe"));
    EXPECT_EQ(k_outcome_done, job.run().code);
    ASSERT_EQ(1, job.optimizer.results_1d->count);
    EXPECT_EQ(2, job.bar(0).quantity);
    ASSERT_EQ(1, job.optimizer.produced_parts_1d.count);
    EXPECT_EQ(4, job.optimizer.produced_parts_1d.items[0].quantity);
    EXPECT_STREQ("pipe", job.optimizer.produced_parts_1d.items[0].material.text);
    ASSERT_EQ(1, job.optimizer.used_stock_1d.count);
    EXPECT_EQ(2, job.optimizer.used_stock_1d.items[0].quantity);
}

// One part row on one stock bar, with the waste and cost its result must show.
struct BarValueCase
{
    const char* why;
    double stock_length;
    double part_length;
    int32_t part_quantity;
    int32_t price_per_what;
    double price;
    double waste;
    double cost;
};

TEST(BarPhase, WasteIsCutToTheDigitsAndCostFollowsThePriceRule)
{
    // Cutting 123.4567 to three digits gives 123.456, where rounding would give 123.457. With a
    // price per bar, three pieces of 1500 use 4500 of 6000, so the cost is 12 * 4500 / 6000 = 9.
    const std::vector<BarValueCase> cases = {
        {"a leftover of 123.4567 is cut, not rounded, to 3 decimals", 1123.4567, 1000, 1, k_price_per_sheet,
         0, 123.456, 0},
        {"the bar's price shared by the used 4500 of 6000", 6000, 1500, 3, k_price_per_sheet, 12, 1500, 9},
        {"a price per unit of length times the used length", 6000, 1500, 3, k_price_per_quantity, 12, 1500,
         4500 * 12.0},
    };
    for (const BarValueCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        BarJob job;
        // The digit limit is read from the rectangular settings, yet it governs the waste of bars
        // as well.
        job.optimizer.parameters->rectangular.max_digits_after_comma = 3;
        job.optimizer.parameters->price_per_what = c.price_per_what;
        job.optimizer.parts->append(bar_part(c.part_length, 0, c.part_quantity, "pipe"));
        t_stock_item item = bar_stock(c.stock_length, 0, 1, "pipe");
        item.price = c.price;
        job.optimizer.stock->append(item);
        EXPECT_EQ(k_outcome_done, job.run().code);
        ASSERT_EQ(1, job.optimizer.results_1d->count);
        // The waste is compared exactly, because a cut at the third digit must leave nothing
        // behind it. The cost comes from floating-point arithmetic and gets a tolerance.
        EXPECT_EQ(c.waste, job.bar(0).waste.to_double());
        EXPECT_NEAR(c.cost, job.bar(0).solution_cost, 1e-9);
    }
}

TEST(BarPhase, WithoutTheGlobalSettingEveryTurnIsAllowedAgain)
{
    BarJob job;
    job.optimizer.parts->append(bar_part(1000, 0, 1, "pipe"));
    job.optimizer.stock->append(bar_stock(2000, 0, 1, "pipe"));
    t_parameters_1d& p = job.optimizer.parameters->linear;
    // p refers to the job's own settings, so changing it between the runs changes what the second
    // run reads.
    p.use_global_rotation_for_all_materials = 1;
    p.ox_rotation_allowed = 0;
    p.oy_rotation_allowed = 1;
    p.oz_rotation_allowed = 0;
    job.run();
    EXPECT_EQ(0, g_bar_fed.ox);
    EXPECT_EQ(1, g_bar_fed.oy);
    EXPECT_EQ(0, g_bar_fed.oz);

    // The next run must not inherit the flags of the one before.
    p.use_global_rotation_for_all_materials = 0;
    // The same job and engine run again, so flags left from the first run would show. The recorder
    // overwrites the three values, so the checks below see the second run.
    job.run();
    EXPECT_EQ(1, g_bar_fed.ox);
    EXPECT_EQ(1, g_bar_fed.oy);
    EXPECT_EQ(1, g_bar_fed.oz);
}

namespace
{

// Verdict of the last finished run, kept in a global because the finish handler gets nothing but
// the optimizer.
std::string g_bar_fault;

// The shared check of the engine's result, then the controller's reader.
void checked_bar_finish(void* context)
{
    g_bar_fault = check_bar_result(*static_cast<t_optimizer*>(context)->bar_engine);
    t_optimizer::on_bar_finished(context);
}

} // namespace

// The pieces the engine refused for their mitres reach it from the phase: a
// run of parallel mitred pieces ended with code 9 and no bar.
TEST(BarPhase, PiecesWithEndsLeaningOppositeWaysAreCutBelowTheSumOfTheirMitres)
{
    for (const t_mitred_piece_case& c : mitred_piece_cases())
    {
        SCOPED_TRACE(c.why);
        BarJob job;
        // Replaces the recorder that the BarJob constructor installed, so g_bar_fed stays empty in
        // this test.
        job.optimizer.bar_engine->finish_slot.function = &checked_bar_finish;
        // This text stays if the handler is not called, so a run that never finishes cannot pass
        // on the verdict of the case before.
        g_bar_fault = "the engine did not finish";
        bool all_cut = true;
        for (const t_mitred_piece_row& row : c.rows)
        {
            t_part part = bar_part(row.length, k_mitre_case_width, row.count, "alu");
            part.angle_1 = row.angle1;
            part.angle_2 = row.angle2;
            job.optimizer.parts->append(part);
            // One row that cannot be cut is enough to turn the expected outcome into not placed.
            all_cut = all_cut && row.cut;
        }
        job.optimizer.stock->append(bar_stock(k_mitre_case_bar, k_mitre_case_width, 1, "alu"));

        EXPECT_EQ(all_cut ? k_outcome_done : k_outcome_not_placed, job.run().code);
        EXPECT_EQ("", g_bar_fault);
        // Pieces cut per part row. A merged record stands for several equal bars, so each of its
        // pieces counts as often as the record's quantity.
        std::vector<int32_t> cut(c.rows.size(), 0);
        for (int32_t i = 0; i < job.optimizer.results_1d->count; ++i)
            for (int32_t k = 0; k < job.bar(i).num_pieces; ++k)
                cut[static_cast<size_t>(job.bar(i).pieces[k].row_index)] += job.bar(i).quantity;
        // A row is expected whole or not at all: its full count if it can be cut, otherwise 0.
        for (size_t r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(c.rows[r].cut ? c.rows[r].count : 0, cut[r]) << "row " << r;
        // Cases with a positive start_step also fix where the pieces lie. All pieces of the bar
        // are compared with the count of the first row, so such a case needs that row alone on one
        // bar.
        if (c.start_step > 0.0)
        {
            ASSERT_EQ(1, job.optimizer.results_1d->count);
            std::vector<double> starts;
            for (int32_t k = 0; k < job.bar(0).num_pieces; ++k)
                starts.push_back(job.bar(0).pieces[k].start_x.to_double());
            // Sorted, so the check does not depend on the order in which the result lists the
            // pieces.
            std::sort(starts.begin(), starts.end());
            ASSERT_EQ(static_cast<size_t>(c.rows[0].count), starts.size());
            // The first piece starts at 0 and each next one a step further, so the third starts at
            // 2 * start_step. A step shorter than the piece means that the slanted ends overlap
            // along the bar.
            for (size_t k = 0; k < starts.size(); ++k)
                EXPECT_NEAR(static_cast<double>(k) * c.start_step, starts[k], 1e-6) << "piece " << k;
        }
    }
}

// A bar level of 0 read from a settings or project file reached the engine's
// setter, which dropped it: the run went at the level of the run before.
TEST(BarPhase, ABarLevelBelowOneFromAFileRunsAtOneNotAtThePreviousRunsLevel)
{
    BarJob job;
    job.optimizer.parts->append(bar_part(1000, 40, 2, "pipe"));
    job.optimizer.stock->append(bar_stock(3000, 40, 1, "pipe"));
    // 7 differs from the 1 set by the BarJob constructor and from both levels expected below, so a
    // level kept from this run cannot be taken for a right one.
    job.optimizer.parameters->linear.optimization_level = 7;
    EXPECT_EQ(k_outcome_done, job.run().code);
    EXPECT_EQ(7, g_bar_fed.level);

    // 0 must be raised to 1, while 150 must arrive unchanged: the lower bound must not bring a cap
    // with it.
    for (const char* level : {"0", "150"})
    {
        SCOPED_TRACE(level);
        pugi::xml_document doc;
        pugi::xml_node section = doc.append_child("technical_parameters");
        section.append_child("linear").append_child("optimization_level").text().set(level);
        // The level goes through the XML reader instead of being assigned, since a file is the way
        // such a value gets in. The job and its engine stay the same from run to run.
        job.optimizer.parameters->read_xml(section);
        EXPECT_EQ(k_outcome_done, job.run().code);
        EXPECT_EQ(std::string(level) == "0" ? 1 : 150, g_bar_fed.level);
    }
}

// A job given by the function that fills it, with the phase's code and the number of result
// records. That number counts records, not bars, so equal bars merged into one would count once.
struct BarCodeCase
{
    const char* why;
    std::function<void(t_optimizer&)> fill;
    int32_t code;
    int32_t bars;
};

// Shows how the codes of several groups combine into one. Groups are taken in the order of their
// parts, so the order of the calls in a case matters as much as their sizes.
TEST(BarPhase, OutcomeCodesOverGroups)
{
    // The material is fixed, so the width alone decides the group. It comes last here, after the
    // quantity, unlike in bar_part.
    const auto part = [](t_optimizer& o, double length, int32_t quantity, double width)
    { o.parts->append(bar_part(length, width, quantity, "pipe")); };
    const auto stock = [](t_optimizer& o, double length, double width)
    { o.stock->append(bar_stock(length, width, 1, "pipe")); };
    const std::vector<BarCodeCase> cases = {
        {"a group without stock", [&](t_optimizer& o) { part(o, 1000, 1, 40); }, k_outcome_not_placed, 0},
        {"more pieces than the bars hold",
         [&](t_optimizer& o)
         {
             // A bar of 2500 holds two of the three pieces of 1000. The bar is still listed, and
             // the third piece makes the outcome not placed.
             part(o, 1000, 3, 40);
             stock(o, 2500, 40);
         },
         k_outcome_not_placed, 1},
        {"a scale failure leaves the groups before and after with their bars",
         [&](t_optimizer& o)
         {
             part(o, 1000, 1, 40);
             // Ten decimals are more than the scale can make whole, so this group fails before it
             // gets a bar. The groups of 40 and 60 are cut all the same, which gives the two
             // records.
             part(o, 1000.1234567891, 1, 50);
             part(o, 1000, 1, 60);
             stock(o, 2000, 40);
             stock(o, 2000, 50);
             stock(o, 2000, 60);
         },
         k_outcome_out_of_range, 2},
        {"pieces left over later keep the 8",
         [&](t_optimizer& o)
         {
             part(o, 1000.1234567891, 1, 50);
             // The third piece finds no room in 2500, but the scale failure of the group before
             // outranks leftover pieces.
             part(o, 1000, 3, 60);
             stock(o, 2000, 50);
             stock(o, 2500, 60);
         },
         k_outcome_out_of_range, 1},
        {"a later group without stock replaces the 8",
         [&](t_optimizer& o)
         {
             part(o, 1000.1234567891, 1, 50);
             stock(o, 2000, 50);
             // This width has no stock at all. Unlike leftover pieces, that replaces the code of
             // the earlier scale failure.
             part(o, 1000, 1, 60);
         },
         k_outcome_not_placed, 0},
        {"sheet parts are no bar group",
         [&](t_optimizer& o) { o.parts->append(make_part(100, 100, 1, "pipe")); }, k_outcome_done, 0},
    };
    for (const BarCodeCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        BarJob job;
        c.fill(job.optimizer);
        number_rows(job.optimizer);
        // The phase is called directly here, not through run(), so the test numbers the rows and
        // clears the stop request itself.
        job.optimizer.stop_requested = 0;
        const t_run_outcome outcome = job.optimizer.run_bar_phase(nullptr);
        EXPECT_EQ(c.code, outcome.code);
        EXPECT_EQ(c.bars, job.optimizer.results_1d->count);
    }
}

// The turns made by the engine, the two end angles before them and the angles expected after them.
struct TurnCase
{
    const char* why;
    uint8_t ox, oy, oz;
    double a1, a2;
    double turned_a1, turned_a2;
};

// A turn about x replaces each angle by 180 minus itself, about z exchanges the two, and about y
// does both. So 45 and 60 turned about y become 180 - 60 = 120 and 180 - 45 = 135.
TEST(BarPieceOrder, EndAnglesFollowTheEngineTurns)
{
    // Turns combine one after the other: 45 and 60 become 135 and 120 about x, then 60 and 45
    // about y, since the two mirrorings cancel out. The exchange about z then restores 45 and 60.
    const std::vector<TurnCase> cases = {
        {"no turn", 0, 0, 0, 45, 90, 45, 90},
        {"about x both ends are mirrored", 1, 0, 0, 45, 90, 135, 90},
        {"about y mirrored and exchanged", 0, 1, 0, 45, 60, 120, 135},
        {"about z exchanged", 0, 0, 1, 45, 60, 60, 45},
        {"x then y: exchanged only", 1, 1, 0, 45, 60, 60, 45},
        {"all three: back where it was", 1, 1, 1, 45, 60, 45, 60},
    };
    for (const TurnCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        double a1 = c.a1;
        double a2 = c.a2;
        // The angles are changed in place, so copies are passed and the table keeps its values.
        turn_end_angles(c.ox, c.oy, c.oz, a1, a2);
        EXPECT_DOUBLE_EQ(c.turned_a1, a1);
        EXPECT_DOUBLE_EQ(c.turned_a2, a2);
    }
}

struct OrderCase
{
    const char* why;
    // length, a1, label, customer per piece
    std::vector<std::tuple<double, double, const char*, const char*>> pieces;
    // Read as which piece now stands here: {1, 2, 0} puts the second piece first, the third next
    // and the first last.
    std::vector<int32_t> order; // the pieces' first positions, in the new order
};

// Pieces change places only with pieces of the same end angles. Lengths 300, 500 and 400 with
// angles 45, 90 and 45 give {2, 1, 0}: the 400 and the 300 swap while the 500 stays in the middle.
TEST(BarPieceOrder, EqualAnglesComeLongestFirst)
{
    // For equal lengths, a and A count as one label, so another customer alone does not exchange
    // the pieces; label and customer must both differ. In the last case the second piece is longer
    // by 5e-7, too little to move it forward.
    const std::vector<OrderCase> cases = {
        {"longest first", {{300, 90, "a", "x"}, {500, 90, "a", "x"}, {400, 90, "a", "x"}}, {1, 2, 0}},
        {"other end angles keep their places",
         {{300, 45, "a", "x"}, {500, 90, "a", "x"}, {400, 45, "a", "x"}},
         {2, 1, 0}},
        {"equal lengths of one order stay", {{300, 90, "a", "x"}, {300, 90, "A", "y"}}, {0, 1}},
        {"equal lengths of other label and customer are exchanged",
         {{300, 90, "a", "x"}, {300, 90, "b", "y"}},
         {1, 0}},
        {"lengths within 1e-6 count as equal", {{300, 90, "a", "x"}, {300.0000005, 90, "a", "x"}}, {0, 1}},
    };
    for (const OrderCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        std::vector<t_bar_piece> pieces(c.pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i)
        {
            pieces[i].length = decimal(std::get<0>(c.pieces[i]));
            pieces[i].a1 = std::get<1>(c.pieces[i]);
            pieces[i].label = std::get<2>(c.pieces[i]);
            pieces[i].customer = std::get<3>(c.pieces[i]);
            // The row index doubles as the piece's first position, by which the checks below find
            // the piece again after the ordering.
            pieces[i].row_index = static_cast<int32_t>(i);
            // Fields the order does not look at, each its own per piece (a2,
            // which it compares, stays square).
            const int32_t n = static_cast<int32_t>(i) + 1;
            pieces[i].original_a1 = 10.0 * n;
            pieces[i].original_a2 = 20.0 * n;
            // The first two flags spell n in binary: 1 and 0, then 0 and 1, then 1 and 1, so up to
            // three pieces differ in them.
            pieces[i].rotated_ox = static_cast<uint8_t>(n & 1);
            pieces[i].rotated_oy = static_cast<uint8_t>((n >> 1) & 1);
            pieces[i].rotated_oz = static_cast<uint8_t>(n);
            pieces[i].priority = 40 * n;
            pieces[i].id = 50 * n;
            pieces[i].color = 60 * n;
            pieces[i].start_x = decimal(70.0 * n);
        }
        // Copied before the call, because the ordering works in place and would leave nothing to
        // compare with.
        const std::vector<t_bar_piece> given = pieces;
        order_bar_pieces(pieces.data(), static_cast<int32_t>(pieces.size()));
        for (size_t i = 0; i < pieces.size(); ++i)
        {
            EXPECT_EQ(c.order[i], pieces[i].row_index) << i;
            // Every field moves with its piece.
            const t_bar_piece& p = pieces[i];
            // Looks up the piece as it was by the row index it carries now. A field left behind in
            // its old place then shows as a mismatch.
            const t_bar_piece& was = given[static_cast<size_t>(p.row_index)];
            EXPECT_TRUE(p.length == was.length && p.start_x == was.start_x) << i;
            EXPECT_STREQ(was.label.text, p.label.text) << i;
            EXPECT_STREQ(was.customer.text, p.customer.text) << i;
            EXPECT_EQ(std::make_tuple(was.original_a1, was.original_a2, was.a1, was.a2, was.rotated_ox,
                                      was.rotated_oy, was.rotated_oz, was.priority, was.id, was.color),
                      std::make_tuple(p.original_a1, p.original_a2, p.a1, p.a2, p.rotated_ox, p.rotated_oy,
                                      p.rotated_oz, p.priority, p.id, p.color))
                << i;
        }
    }
}
