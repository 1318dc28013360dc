/*
 * Runs small rectangular jobs through the controller and compares three views of each: the parts
 * and stock put in, the tables the engine held, and the result records that came out. A recording
 * callback takes the place of the engine's usual one, copies the engine's tables into a shared
 * record and then passes control on, so results still reach the lists. The shared record is
 * cleared whenever a job object is built, so a test can only examine its latest job. A few tests
 * skip the engine and build result records by hand to check costs and summaries.
 */
#include "controller/optimizer.h"

#include "controller/phase_support.h"
#include "controller_fixtures.h"
#include "geometry/circle.h"
#include "geometry/list.h"
#include "geometry/shape.h"
#include "project/job/shape_with_holes.h"
#include "project/results/sheet_result.h"
#include "project/settings/technical_parameters.h"
#include "rectangular/rectangular_optimizer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

// What the rectangular engine held when it handed over its solution, read
// through its own readers.
struct RectFed
{
    struct Sheet
    {
        // Sizes and trims are whole numbers in engine units, while job values are decimals or
        // fractions; a test with fractional sizes has to scale before it compares.
        int32_t length, width, top, left, bottom, right, priority;
        uint64_t user;
        double price;
    };
    struct Piece
    {
        int32_t length, width;
        uint8_t allow_rotation;
        int8_t grain;
        uint64_t user;
    };
    struct Placed
    {
        int32_t x1, y1, x2, y2;
    };
    std::vector<Sheet> sheets;
    std::vector<Piece> pieces;
    std::vector<std::vector<Placed>> layouts; // first piece of each layout
    // Counts the solutions handed over. The tables are appended to on each call and never cleared
    // between calls, so a test that indexes them by row relies on a single call.
    int32_t calls = 0;
};

// Global because the engine's callback is a plain function whose context pointer is already taken
// by the optimizer.
RectFed g_rect_fed;

// Records the engine's tables and first placements, then converts as usual.
void record_rect_solution(void* context)
{
    // The context must be the optimizer itself: it is cast here without a check, and the same
    // pointer goes on to the controller's handler below.
    t_optimizer* optimizer = static_cast<t_optimizer*>(context);
    TRectangularOptimizer& engine = *optimizer->rect_engine;
    ++g_rect_fed.calls;
    // The getters write through a reference. Starting from 0 means the loop does nothing if a
    // getter leaves the count alone.
    int32_t n = 0;
    engine.get_NumberOfRepositoryPieces(n);
    for (int32_t i = 0; i < n; ++i)
    {
        RectFed::Sheet s{};
        // Read only because the reader's signature asks for it; the sheet's grain is not recorded.
        uint8_t grain = 0;
        engine.GetRepositoryPiece(i, s.length, s.width, s.top, s.left, s.bottom, s.right, s.user, s.priority,
                                  grain, s.price);
        g_rect_fed.sheets.push_back(s);
    }
    n = 0;
    engine.get_NumberOfDemandPieces(n);
    for (int32_t i = 0; i < n; ++i)
    {
        RectFed::Piece p{};
        int32_t quantity = 0;
        // Two readers fill the same record: this one supplies the rotation flag and the next one
        // the grain. Length, width and user are simply written twice.
        engine.GetDemandPiece(i, p.length, p.width, p.allow_rotation, p.user, quantity);
        engine.GetDemandPieceWithGrain(i, p.length, p.width, p.grain, p.user, quantity);
        g_rect_fed.pieces.push_back(p);
    }
    int32_t layouts = 0;
    engine.get_NumberOfLayouts(layouts);
    for (int32_t l = 0; l < layouts; ++l)
    {
        int32_t count = 0, stock_index = 0;
        uint64_t stock_id = 0;
        engine.GetLayoutNumberOfPieces(l, count, stock_index, stock_id);
        // Every piece of the layout is kept, in the engine's order, so layouts[l][k] holds the
        // corners of piece k in layout l.
        std::vector<RectFed::Placed> placed;
        for (int32_t k = 0; k < count; ++k)
        {
            RectFed::Placed at{};
            uint8_t rotated = 0;
            int32_t part_index = 0;
            uint64_t piece_id = 0;
            engine.GetLayoutPiece(l, k, at.x1, at.y1, at.x2, at.y2, rotated, stock_index, part_index,
                                  stock_id, piece_id);
            placed.push_back(at);
        }
        g_rect_fed.layouts.push_back(placed);
    }
    // Called after the recording, so the record shows the tables as they were before the
    // controller converted them. Without this call no result would reach the optimizer's lists and
    // the tests would find them empty.
    t_optimizer::on_rect_solution(context);
}

// A controller for small rectangular jobs: quick search, fixed seed, every
// solution recorded.
struct RectJob
{
    t_optimizer optimizer;

    // Clears the shared record, so building a second job discards what the first one recorded. The
    // fixed seed and low level keep the search short and repeatable.
    RectJob()
    {
        g_rect_fed = RectFed();
        optimizer.parameters->rectangular.optimization_level = 1;
        optimizer.parameters->rectangular.random_seed = 7;
        // Only the function is exchanged; the context set up by the optimizer stays in use.
        optimizer.rect_engine->result_callback = &record_rect_solution;
    }

    // Rows are numbered here, after the test has filled the parts and stock, so anything appended
    // later would be missed. The run replaces nothing in the record by itself; that happened in
    // the constructor.
    t_run_outcome run()
    {
        number_rows(optimizer);
        return optimizer.run(nullptr);
    }

    // The list hands out untyped items and the cast is unchecked, so callers should first make
    // sure that the results hold record i.
    const t_sheet_result& layout(int32_t i) const
    {
        return *static_cast<const t_sheet_result*>(optimizer.results_2d->item_at(i));
    }
};

int32_t placed_pieces(const t_optimizer& optimizer)
{
    int32_t total = 0;
    for (t_list_node* node = optimizer.results_2d->head; node != nullptr; node = node->next)
    {
        const t_sheet_result& r = *static_cast<const t_sheet_result*>(node->item);
        // A record stands for several equal sheets, so its pieces count once per sheet: a quantity
        // of 3 with 1 piece on the sheet adds 3.
        total += r.quantity * r.num_pieces;
    }
    return total;
}

} // namespace

struct TrimCase
{
    const char* why;
    uint8_t trim_everything_from_beginning;
    // Expected engine values for a 2000 x 1000 sheet with trims top 10, left 20, bottom 30 and
    // right 40. Cutting left and top gives 2000 - 20 = 1980 and 1000 - 10 = 990; cutting all four
    // gives 1980 - 40 = 1940 and 990 - 30 = 960, with nothing left to pass on as bottom or right.
    int32_t fed_length, fed_width, fed_bottom, fed_right;
};

TEST(RectangularPhase, SheetsAreFedWithoutTrimsAndComeBackWhole)
{
    const std::vector<TrimCase> cases = {
        {"top and left trims are cut off, bottom and right go to the engine", 0, 1980, 990, 30, 40},
        {"every trim is cut off before the engine sees the sheet", 1, 1940, 960, 0, 0},
    };
    for (const TrimCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        RectJob job;
        job.optimizer.parameters->rectangular.trim_everything_from_beginning =
            c.trim_everything_from_beginning;
        job.optimizer.parts->append(make_part(300, 200, 1, "wood"));
        t_stock_item item = make_stock(2000, 1000, 1, "wood");
        // The arguments run top, left, bottom, right. Four different values make any mix-up
        // between sides show in the numbers.
        item.trim = t_trim(decimal(10), decimal(20), decimal(30), decimal(40));
        item.label = "offcut rack";
        item.grain = 1;
        item.id = 55;
        job.optimizer.stock->append(item);

        const t_run_outcome outcome = job.run();
        EXPECT_EQ(k_outcome_done, outcome.code);
        // Fatal checks, because the lines after them index the recorded tables.
        ASSERT_EQ(1, g_rect_fed.calls);
        ASSERT_EQ(1u, g_rect_fed.sheets.size());
        const RectFed::Sheet& fed = g_rect_fed.sheets[0];
        EXPECT_EQ(c.fed_length, fed.length);
        EXPECT_EQ(c.fed_width, fed.width);
        EXPECT_EQ(0, fed.top);
        EXPECT_EQ(0, fed.left);
        EXPECT_EQ(c.fed_bottom, fed.bottom);
        EXPECT_EQ(c.fed_right, fed.right);
        // The engine is given the stock row, 0, and not the item's id of 55. Label, material,
        // grain and id are expected back in the result all the same.
        EXPECT_EQ(0u, fed.user);

        ASSERT_EQ(1, job.optimizer.results_2d->count);
        const t_sheet_result& r = job.layout(0);
        EXPECT_DOUBLE_EQ(2000.0, r.sheet.length.to_double());
        EXPECT_DOUBLE_EQ(1000.0, r.sheet.width.to_double());
        EXPECT_DOUBLE_EQ(10.0, r.sheet.trim.top.to_double());
        EXPECT_DOUBLE_EQ(40.0, r.sheet.trim.right.to_double());
        EXPECT_STREQ("offcut rack", r.sheet.label.text);
        EXPECT_STREQ("wood", r.sheet.material.text);
        EXPECT_EQ(1, r.sheet.grain);
        EXPECT_EQ(55, r.sheet.id);
        EXPECT_EQ(0, r.sheet.stock_index);
        // The usable corner is that of the whole sheet, with no trim taken off.
        EXPECT_DOUBLE_EQ(2000.0, r.sheet.usable_bottom.x.to_double());
        EXPECT_DOUBLE_EQ(1000.0, r.sheet.usable_bottom.y.to_double());

        // The engine's (0, 0) is the corner inside the left and top trims.
        ASSERT_EQ(1, r.num_pieces);
        ASSERT_EQ(1u, g_rect_fed.layouts.size());
        ASSERT_EQ(1u, g_rect_fed.layouts[0].size());
        const RectFed::Placed& at = g_rect_fed.layouts[0][0];
        // Left trim shifts x and top trim shifts y: an engine corner at (0, 0) must come back as
        // (20, 10). The expected values start from the recorded corners, so the test does not
        // depend on where the search puts the piece.
        EXPECT_DOUBLE_EQ(at.x1 + 20.0, r.pieces[0].top.x.to_double());
        EXPECT_DOUBLE_EQ(at.y1 + 10.0, r.pieces[0].top.y.to_double());
        EXPECT_DOUBLE_EQ(at.x2 + 20.0, r.pieces[0].bottom.x.to_double());
        EXPECT_DOUBLE_EQ(at.y2 + 10.0, r.pieces[0].bottom.y.to_double());
        for (int32_t i = 0; i < r.num_wastes; ++i)
        {
            EXPECT_GE(r.wastes[i].top.x.to_double(), 20.0 - 1e-9);
            EXPECT_GE(r.wastes[i].top.y.to_double(), 10.0 - 1e-9);
            EXPECT_NEAR(r.wastes[i].length.to_double(),
                        r.wastes[i].bottom.x.to_double() - r.wastes[i].top.x.to_double(), 1e-9)
                << "a waste's length runs along x";
        }
    }
}

TEST(RectangularPhase, EveryPhysicalPieceAndSheetIsOneEngineRecord)
{
    RectJob job;
    t_part first = make_part(300, 200, 3, "Wood");
    // Setting the flag on the first part decides the mode for the whole demand, including the
    // second part, which is why grain reads -1 in every record below.
    first.allow_rotation = 0;
    job.optimizer.parts->append(first);
    job.optimizer.parts->append(make_part(250, 150, 1, "wood"));
    job.optimizer.stock->append(make_stock(1000, 1000, 2, "WOOD"));
    job.run();

    // Materials differing only in letter case are one job; the demand keeps
    // list order and every copy carries its part's row.
    ASSERT_EQ(4u, g_rect_fed.pieces.size());
    // Three copies of row 0, then the single piece of row 1.
    const uint64_t rows[] = {0, 0, 0, 1};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(rows[i], g_rect_fed.pieces[i].user) << i;
        EXPECT_EQ(-1, g_rect_fed.pieces[i].grain)
            << "rotation flags, not grain, when the first part sets one";
    }
    EXPECT_EQ(300, g_rect_fed.pieces[0].length);
    EXPECT_EQ(0, g_rect_fed.pieces[0].allow_rotation);
    ASSERT_EQ(2u, g_rect_fed.sheets.size());
    // A stock quantity of 2 becomes two records, and both carry row 0.
    EXPECT_EQ(0u, g_rect_fed.sheets[1].user);
    // Counted over all result records, so it holds however the engine spreads the four pieces over
    // the two sheets.
    EXPECT_EQ(4, placed_pieces(job.optimizer));
    EXPECT_STREQ("Wood", job.layout(0).sheet.material.text) << "as spelled by the first part";
}

TEST(RectangularPhase, AFirstPartWithoutRotationFeedsGrains)
{
    RectJob job;
    t_part part = make_part(300, 200, 1, "wood");
    // The counterpart of the test above: with -1 in the first part's flag, its grain of 2 is what
    // the engine receives.
    part.allow_rotation = -1;
    part.grain = 2;
    job.optimizer.parts->append(part);
    job.optimizer.stock->append(make_stock(1000, 1000, 1, "wood"));
    job.run();
    ASSERT_EQ(1u, g_rect_fed.pieces.size());
    EXPECT_EQ(2, g_rect_fed.pieces[0].grain);
}

TEST(RectangularPhase, EqualSheetsMergeIntoOneRecordAndTheSummaryCountsThem)
{
    RectJob job;
    // A 90 x 90 piece leaves only 10 on a 100 x 100 sheet, so each sheet takes exactly one piece.
    // Three equal layouts result, which must fold into one record of quantity 3.
    job.optimizer.parts->append(make_part(90, 90, 3, "wood"));
    job.optimizer.stock->append(make_stock(100, 100, 3, "wood"));
    const t_run_outcome outcome = job.run();

    EXPECT_EQ(k_outcome_done, outcome.code);
    ASSERT_EQ(1, job.optimizer.results_2d->count);
    EXPECT_EQ(3, job.layout(0).quantity);
    EXPECT_EQ(1, job.optimizer.grouped_2d);
    EXPECT_EQ(3, job.optimizer.placed_count_2d);
    ASSERT_EQ(1, job.optimizer.used_stock_2d.count);
    // The summaries multiply by the record's quantity: one used stock row and one produced part
    // row, each counting 3.
    EXPECT_EQ(3, job.optimizer.used_stock_2d.items[0].quantity);
    ASSERT_EQ(1, job.optimizer.produced_parts_2d.count);
    EXPECT_EQ(3, job.optimizer.produced_parts_2d.items[0].quantity);
    EXPECT_STREQ("wood", job.optimizer.produced_parts_2d.items[0].material.text);
}

struct CostCase
{
    const char* why;
    int32_t price_per_what;
    double cost;
};

TEST(RectangularPhase, SheetCostFollowsThePriceRule)
{
    const std::vector<CostCase> cases = {
        {"the sheet's price shared by the covered half", k_price_per_sheet, 50.0},
        {"a price per unit of area times the covered area", k_price_per_quantity, 100.0 * 100.0 * 100.0},
    };
    for (const CostCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        RectJob job;
        job.optimizer.parameters->price_per_what = c.price_per_what;
        job.optimizer.parts->append(make_part(100, 100, 1, "wood"));
        t_stock_item item = make_stock(200, 100, 1, "wood");
        item.price = 100.0;
        job.optimizer.stock->append(item);
        job.run();
        ASSERT_EQ(1, job.optimizer.results_2d->count);
        EXPECT_NEAR(10000.0, job.layout(0).area_covered.to_double(), 1e-9);
        EXPECT_NEAR(c.cost, job.layout(0).solution_cost, 1e-9);
        // The sheet keeps its full price under both rules; only the solution cost depends on the
        // covered area.
        EXPECT_DOUBLE_EQ(100.0, job.layout(0).sheet.sheet_price);
    }
}

TEST(SheetCost, RemovingAPieceAndRecomputingGivesTheNewFractionOfTheSamePrice)
{
    // Two 50 x 100 pieces side by side cover half of the 200 x 100 sheet.
    t_sheet_result* sheet = new_layout(0, 200, 100, "wood", 1, make_part(50, 100, 1, "wood"),
                                       {{0, 0, 50, 100}, {50, 0, 50, 100}}, {});
    sheet->area_covered = 10000;
    EXPECT_NEAR(50.0, sheet_solution_cost(*sheet, 100.0, k_price_per_sheet), 1e-9);
    // A hand edit takes one piece away.
    sheet->resize_pieces(1);
    sheet->area_covered = 5000;
    // The price passed in is still the full 100, so 5000 of 20000 gives 25. Starting from the
    // earlier cost of 50 would take the fraction twice.
    EXPECT_NEAR(25.0, sheet_solution_cost(*sheet, 100.0, k_price_per_sheet), 1e-9);
    EXPECT_NEAR(500000.0, sheet_solution_cost(*sheet, 100.0, k_price_per_quantity), 1e-9);
    // A sheet without size (a damaged file) costs nothing rather than infinity.
    sheet->sheet.width = 0;
    EXPECT_EQ(0.0, sheet_solution_cost(*sheet, 100.0, k_price_per_sheet));
    // This layout was never appended to a result list, so the test has to free it.
    delete sheet;
}

TEST(RectangularPhase, WastesWithASideBelowTheUsefulSizeAreGarbage)
{
    // One 95 x 100 piece on a 100 x 400 sheet leaves narrow and wide wastes;
    // every waste with a side below 10 counts as garbage, the others not.
    RectJob job;
    job.optimizer.parameters->rectangular.minimal_useful_size = 10.0;
    t_part part = make_part(95, 100, 1, "wood");
    // Without rotation the 95 side stays along the sheet's 100, which leaves a strip 100 - 95 = 5
    // wide.
    part.allow_rotation = 0;
    job.optimizer.parts->append(part);
    job.optimizer.stock->append(make_stock(100, 400, 1, "wood"));
    job.run();
    ASSERT_EQ(1, job.optimizer.results_2d->count);
    const t_sheet_result& r = job.layout(0);
    ASSERT_GT(r.num_wastes, 0);
    double garbage = 0.0;
    for (int32_t i = 0; i < r.num_wastes; ++i)
    {

        const double l = r.wastes[i].length.to_double();
        const double w = r.wastes[i].width.to_double();
        // The garbage area is worked out again from the wastes themselves, independently of the
        // controller's total. The small slack keeps a waste whose side is 10 apart from rounding
        // on the useful side.
        if (l < 10.0 - 1e-6 || w < 10.0 - 1e-6)
            garbage += l * w;
    }
    EXPECT_GT(garbage, 0.0) << "the 5-wide strip beside the piece";
    EXPECT_NEAR(garbage, r.garbage_waste.to_double(), 1e-9);
}

// A phase job and the outcome it must give.
struct CodeCase
{
    const char* why;
    std::function<void(t_optimizer&)> fill;
    int32_t code;
    // Compared only when the expected code is k_outcome_out_of_range; the other rows hold 0 as a
    // filler.
    double offending; // slot 0 with code 8
    int32_t layouts;
};

TEST(RectangularPhase, OutcomeCodesAndTheirPrecedenceOverMaterials)
{
    // Parts made here are 100 wide and the sheets below 200 wide, so the cases state only lengths,
    // quantities and materials.
    const auto part = [](t_optimizer& o, double length, int32_t quantity, const char* material)
    { o.parts->append(make_part(length, 100, quantity, material)); };
    const auto sheet = [](t_optimizer& o, double length, int32_t quantity, const char* material)
    { o.stock->append(make_stock(length, 200, quantity, material)); };

    const std::vector<CodeCase> cases = {
        {"a material without stock", [&](t_optimizer& o) { part(o, 100, 1, "wood"); }, k_outcome_not_placed,
         0, 0},
        {"a value too finely divided for the engine units",
         [&](t_optimizer& o)
         {
             part(o, 100.1234567891, 1, "wood");
             sheet(o, 1000, 1, "wood");
         },
         k_outcome_out_of_range, 100.1234567891, 0},
        {"more pieces than the stock holds",
         [&](t_optimizer& o)
         {
             // A 300 x 200 sheet holds exactly four 150 x 100 parts. The fifth is left over, yet
             // the layout of the first four is kept, hence one layout beside the failure code.
             part(o, 150, 5, "wood");
             sheet(o, 300, 1, "wood");
         },
         k_outcome_not_placed, 0, 1},
        {"a later material without stock overwrites an earlier 8",
         [&](t_optimizer& o)
         {
             part(o, 100.1234567891, 1, "wood");
             sheet(o, 1000, 1, "wood");
             part(o, 100, 1, "steel");
         },
         k_outcome_not_placed, 0, 0},
        {"a later 8 overwrites pieces left over",
         [&](t_optimizer& o)
         {
             // Wood leaves a piece over and produces its layout, then steel fails on its length.
             // The later code wins, but the wood layout stays in the list.
             part(o, 150, 5, "wood");
             sheet(o, 300, 1, "wood");
             part(o, 100.1234567891, 1, "steel");
             sheet(o, 1000, 1, "steel");
         },
         k_outcome_out_of_range, 100.1234567891, 1},
        {"pieces left over in a later material do not replace an 8",
         [&](t_optimizer& o)
         {
             part(o, 100.1234567891, 1, "wood");
             sheet(o, 1000, 1, "wood");
             // A failed material does not end the phase: steel is still laid out, and its leftover
             // piece leaves the code and the offending value of wood in place.
             part(o, 150, 5, "steel");
             sheet(o, 300, 1, "steel");
         },
         k_outcome_out_of_range, 100.1234567891, 1},
        {"parts of quantity 0 only: nothing to do",
         [&](t_optimizer& o)
         {
             part(o, 100, 0, "wood");
             sheet(o, 1000, 1, "wood");
         },
         k_outcome_done, 0, 0},
        {"stock of quantity 0: the engine does not run and nothing is placed",
         [&](t_optimizer& o)
         {
             part(o, 100, 1, "wood");
             sheet(o, 1000, 0, "wood");
         },
         k_outcome_not_placed, 0, 0},
        {"an unknown optimisation type runs nothing",
         [&](t_optimizer& o)
         {
             part(o, 100, 1, "wood");
             sheet(o, 1000, 1, "wood");
             o.parameters->rectangular.which_optimization_engine = 5;
         },
         k_outcome_not_placed, 0, 0},
        {"a material with a true-shape sheet belongs to the true-shape phase",
         [&](t_optimizer& o)
         {
             part(o, 100, 1, "metal");
             sheet(o, 1000, 1, "metal");
             t_stock_item round = make_stock(400, 400, 1, "metal");
             // One shaped sheet moves the whole material out of this phase, even though a plain
             // sheet that could hold the part is also in stock. The outcome is therefore done,
             // with no layout.
             round.shape.shape = new t_shape_with_holes();
             round.shape.shape->main_shape->circle = new t_circle(200, 200, 200);
             o.stock->append(round);
         },
         k_outcome_done, 0, 0},
        {"unused parts are left out",
         [&](t_optimizer& o)
         {
             part(o, 100, 1, "wood");
             // The same job as the first case but for this flag, which turns a part that could not
             // be placed into nothing to do.
             o.parts->items[0].use_it = 0;
         },
         k_outcome_done, 0, 0},
    };
    for (const CodeCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        RectJob job;
        c.fill(job.optimizer);
        // The phase is called directly instead of through run(), so the row numbers and the
        // cleared stop flag have to be set up here, and no other phase can influence the code.
        number_rows(job.optimizer);
        job.optimizer.stop_requested = 0;
        const t_run_outcome outcome = job.optimizer.run_rectangular_phase(nullptr);
        EXPECT_EQ(c.code, outcome.code);
        if (c.code == k_outcome_out_of_range)
        {
            EXPECT_DOUBLE_EQ(c.offending, outcome.values[0].to_double());
        }
        EXPECT_EQ(c.layouts, job.optimizer.results_2d->count);
    }
}

TEST(RectangularPhase, SummaryHasRoomForMoreUsedSheetsThanStockItems)
{
    // A loaded project whose results name three different sheets while the
    // stock list holds one item.
    t_optimizer optimizer;
    optimizer.stock->append(make_stock(1000, 1000, 1, "wood"));
    const t_part part = make_part(100, 100, 1, "wood");
    optimizer.results_2d->append(new_layout(0, 1000, 1000, "wood", 1, part, {{0, 0, 100, 100}}, {}));
    // Index -1 marks a sheet that is not in the stock list. The two such sheets differ in length
    // and must stay separate rows.
    optimizer.results_2d->append(new_layout(-1, 1200, 1000, "wood", 2, part, {{0, 0, 100, 100}}, {}));
    optimizer.results_2d->append(new_layout(-1, 1400, 1000, "wood", 1, part, {{0, 0, 100, 100}}, {}));
    optimizer.summarize_rectangular_results();
    ASSERT_EQ(3, optimizer.used_stock_2d.count);
    EXPECT_DOUBLE_EQ(1200.0, optimizer.used_stock_2d.items[1].length.to_double());
    EXPECT_EQ(2, optimizer.used_stock_2d.items[1].quantity);
    ASSERT_EQ(1, optimizer.produced_parts_2d.count);
    // The same part lies once on each sheet, so the quantities add up to 1 + 2 + 1 = 4 in a single
    // row.
    EXPECT_EQ(4, optimizer.produced_parts_2d.items[0].quantity);
}

TEST(RectangularPhase, EdgeBandSummaryTakesLengthsAlongTheBandedSides)
{
    t_optimizer optimizer;
    t_part part = make_part(300, 100, 1, "wood");
    part.edge_band = t_part_edge_bands("oak", "oak", "", "");
    optimizer.results_2d->append(new_layout(0, 1000, 1000, "wood", 2, part, {{0, 0, 300, 100}}, {}));
    optimizer.summarize_edge_bands();
    ASSERT_EQ(1, optimizer.edge_bands.count);
    // Top 300 and left 100, twice.
    EXPECT_NEAR(800.0, optimizer.edge_bands.items[0].quantity.to_double(), 1e-9);
}

TEST(RectangularPhase, AFractionalJobReadsFractionsBack)
{
    RectJob job;
    t_part part = make_part(0, 12, 1, "wood");
    part.length = mixed(24, 1, 4);
    part.allow_rotation = 0;
    job.optimizer.parts->append(part);
    t_stock_item item = make_stock(0, 48, 1, "wood");
    item.length = mixed(96, 1, 2);
    // A left trim of 1/4 is the 0.25 added to the piece's x position further down.
    item.trim.left = mixed(0, 1, 4);
    job.optimizer.stock->append(item);

    EXPECT_EQ(k_outcome_done, job.run().code);
    ASSERT_EQ(1, job.optimizer.results_2d->count);
    const t_sheet_result& r = job.layout(0);
    // The size must return as whole, numerator and denominator, 96 and 1/2, and not merely as an
    // equal decimal of 96.5.
    EXPECT_EQ(96.0, r.sheet.length.whole);
    EXPECT_EQ(1, r.sheet.length.numerator);
    EXPECT_EQ(2, r.sheet.length.denominator);
    ASSERT_EQ(1, r.num_pieces);
    EXPECT_EQ(24.0, r.pieces[0].length.whole);
    EXPECT_EQ(1, r.pieces[0].length.numerator);
    EXPECT_EQ(4, r.pieces[0].length.denominator);
    // The engine works in hundredths in this job, so a recorded 2425 would stand for 24.25.
    // Dividing by 100 and adding the left trim gives the position on the whole sheet.
    EXPECT_NEAR(g_rect_fed.layouts[0][0].x1 / 100.0 + 0.25, r.pieces[0].top.x.to_double(), 1e-9);
    EXPECT_NEAR(24.25 * 12.0, r.area_covered.to_double(), 1e-9);
}
