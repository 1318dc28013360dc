/*
 * Checks how cutting patterns become bars, first on TPatternGenerator directly and then through
 * complete engine runs. The direct tests fill a demand table and a stock table, size a
 * TBarSolution to them with ready_solution, let the generator write bars into it, and compare the
 * result with counts worked out by hand. The helpers flatten a solution's bar list into plain
 * vectors, so that an expected layout can be written as a literal. Solutions that receive bars
 * also go through check_bar_solution, which reports a fault as text and gives an empty string when
 * it finds none.
 */
#include "tests/support/bar/bar_solution_checks.h"
#include "tests/bar/bar_run_fixture.h"
#include "bar/bar.h"
#include "bar/bar_pattern.h"
#include "bar/bar_solution.h"
#include "bar/lp/cutting_pattern.h"
#include "bar/lp/demand_group.h"
#include "bar/demand_piece.h"
#include "bar/lp/knapsack_memory.h"
#include "bar/morvek.h"
#include "bar/lp/pattern_generator.h"
#include "bar/pattern_job.h"
#include "bar/lp/repository_group.h"
#include "bar/repository_piece.h"
#include "geometry/list.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Needed because 2.7 less two whole bars is not exactly 0.7 in binary floating point.
constexpr double k_value_tolerance = 1e-9;

// Sets only the length of each piece and leaves the other fields to t_test_piece. The order of the
// lengths is kept, so a position in the argument is also the demand index that the expected
// contents refer to.
std::vector<t_test_piece> square(const std::vector<int32_t>& lengths)
{
    std::vector<t_test_piece> pieces;
    for (int32_t length : lengths)
        pieces.push_back({length});
    return pieces;
}

// Takes one quantity per demand group, in group order, and the vector's size fixes the size of the
// pattern. The repetitions may be fractional, as an LP would give them. The pattern is allocated
// with new and the list it joins holds a plain pointer, so the test releases it through
// FreePatterns.
TCuttingPattern* new_pattern(int32_t stock_group, const std::vector<int32_t>& quantities, double repetitions,
                             double used, double leftover)
{
    TCuttingPattern* p = new TCuttingPattern(static_cast<int32_t>(quantities.size()));
    p->stock_index = stock_group;
    for (size_t i = 0; i < quantities.size(); ++i)
        p->parts_quantity[i] = quantities[i];
    p->repetitions = repetitions;
    p->utilized_part_length = used;
    p->leftover = leftover;
    return p;
}

// Gives one inner vector per bar, in list order, holding the demand indices in slot order.
// Comparing it with a literal therefore checks the order of bars and pieces as well as the choice
// of pieces.
std::vector<std::vector<int32_t>> contents_of(const TBarSolution& solution)
{
    std::vector<std::vector<int32_t>> bars;
    for (const t_list_node* node = solution.bars.head; node; node = node->next)
    {
        const TBar& bar = *solution.BarAt(node);
        std::vector<int32_t> pieces;
        for (int32_t k = 0; k < bar.num_utilized; ++k)
            pieces.push_back(bar.pieces[k].demand_index);
        bars.push_back(pieces);
    }
    return bars;
}

// Follows the same list order as contents_of, so entry i of both results describes the same bar.
std::vector<int32_t> numbers_of(const TBarSolution& solution)
{
    std::vector<int32_t> numbers;
    for (const t_list_node* node = solution.bars.head; node; node = node->next)
        numbers.push_back(solution.BarAt(node)->bar_number);
    return numbers;
}

// Counts from the demand side: a piece whose entry is still -1 lies in no bar. With an empty
// demand table the loop does not run and the result is 0.
int32_t placed_pieces(const TBarSolution& solution)
{
    int32_t placed = 0;
    for (int32_t i = 0; i < solution.allocated_num_parts; ++i)
        if (solution.repository_index_where_a_demand_piece_is_placed[i] != -1)
            ++placed;
    return placed;
}

TEST(PatternBars, WholeRepetitionsBecomeBarsWithinTheStockAndThePiecesWanted)
{
    // Groups: 300 x 2 and 200 x 5; five 1000 bars. A (300 + 200) repeats
    // 2.7 times: two bars of one number. B (2 x 200) repeats twice, but only
    // three 200s are left: one bar.
    TMorvek engine;
    TDemandTable demand;
    fill_demand(demand, square({300, 300, 200, 200, 200, 200, 200}));
    TRepositoryTable stock;
    fill_stock(stock, std::vector<t_test_stock>(5, {1000}));
    TBarSolution solution;
    // Must follow both fills, because the solution is sized by the two record counts.
    ready_solution(solution, stock.count, demand.count);
    TPatternJob job(solution, demand, stock, 0, 0, 0, engine);
    // Stops the test before a pattern is allocated if the grouping differs, since both patterns
    // carry exactly two quantities and the checks below read groups[1].
    ASSERT_EQ(2, job.group_count);
    t_list patterns;
    TCuttingPattern* a = new_pattern(0, {1, 1}, 2.7, 500.0, 500.0);
    TCuttingPattern* b = new_pattern(0, {0, 2}, 2.0, 400.0, 600.0);
    patterns.append(a);
    patterns.append(b);
    TPatternGenerator generator;
    // A takes the whole part of 2.7, two bars, which use both 300s and two 200s. B asks for two
    // bars of two 200s, but 5 - 2 = 3 are left, enough for one bar. That makes 2 + 1 = 3 bars.
    EXPECT_EQ(3, generator.CutPatterns(job, patterns, false));
    // Cutting lowers the repetitions in the pattern itself: 2.7 - 2 = 0.7 and 2 - 1 = 1.
    EXPECT_NEAR(0.7, a->repetitions, k_value_tolerance);
    EXPECT_NEAR(1.0, b->repetitions, k_value_tolerance);
    EXPECT_EQ((std::vector<std::vector<int32_t>>{{0, 2}, {1, 3}, {4, 5}}), contents_of(solution))
        << "slots in group order, each bar taking the next pieces of its groups";
    // A number is the bar counter at the pattern's first bar: A starts at 0 and its copy shares
    // that number, then B starts when two bars exist and gets 2.
    EXPECT_EQ((std::vector<int32_t>{0, 0, 2}), numbers_of(solution)) << "one number per pattern";
    // Three of the five stock items are cut; -1 marks the entries not used.
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, -1, -1}),
              std::vector<int32_t>(solution.utilized_stocks, solution.utilized_stocks + 5));
    // The job's groups shrink from the front. The 200s began at record 2 with five pieces; four
    // were taken, so one is left and it starts at record 6. The stock moves the same way, from
    // five items at 0 to two items at 3.
    EXPECT_EQ(0, job.groups[0].count);
    EXPECT_EQ(1, job.groups[1].count);
    EXPECT_EQ(6, job.groups[1].first);
    EXPECT_EQ(2, job.stocks[0].count);
    EXPECT_EQ(3, job.stocks[0].first);
    EXPECT_EQ(3, job.bar_counter);
    EXPECT_EQ("", check_bar_solution(solution, demand, 0));
    TPatternGenerator::FreePatterns(patterns);
}

// Traces the bar as 310 = 200 + 3 + 100 + 3 + 4. The stock length is enlarged by one blade as
// well, so 313 - 203 - 103 = 7, and taking off the closing cut of 3 leaves the waste of 4.
TEST(PatternBars, TheBladeCountsOncePerPieceAndOncePerBar)
{
    // Enlarged lengths 203, 103 and 313: the pattern leaves 7, the closing
    // cut takes 3 of it.
    TMorvek engine;
    TDemandTable demand;
    fill_demand(demand, square({200, 100}));
    TRepositoryTable stock;
    fill_stock(stock, {{310}});
    TBarSolution solution;
    ready_solution(solution, stock.count, demand.count);
    TPatternGenerator generator;
    generator.GenerateBars(solution, demand, stock, 3, 1, 0, 0, engine);
    ASSERT_EQ(1, solution.bars.count);
    const TBar& bar = *solution.BarAt(solution.bars.head);
    EXPECT_EQ(310, bar.length);
    // Holds the plain piece lengths, 200 + 100, without the blade.
    EXPECT_EQ(300, bar.utilized_part_length);
    EXPECT_EQ(4.0, bar.waste);
    EXPECT_EQ(3.0, bar.last_blade_thick);
    EXPECT_EQ(1, solution.num_wastes);
    EXPECT_EQ("", check_bar_solution(solution, demand, 3));
}

// Runs the whole generator on small jobs and looks at how much was placed, not at which piece went
// where, because several layouts can be equally good.
TEST(PatternBars, GenerateBarsPlacesWhatTheStockCanHold)
{
    struct Case
    {
        const char* why;
        std::vector<int32_t> pieces;     // longest first
        std::vector<t_test_stock> stock; // shortest first
        int32_t blade;
        int32_t max_garbage_waste;
        int32_t min_reused_waste;
        // Pieces expected in bars; with too little stock this is below the number wanted.
        int32_t placed;
        // A negative value means that the number of bars is not checked.
        int32_t bars;
    };
    // Two of the counts can be worked out by hand. Five 300s in 1000 bars fill one bar with three,
    // and the last two need another. The six pieces of the second case add up to 2500, more than
    // the two longest bars hold together (2400), so three is the least possible.
    const Case cases[] = {
        {"five 300s: three to a bar, the two left in a second pass",
         {300, 300, 300, 300, 300},
         std::vector<t_test_stock>(3, {1000}),
         0,
         0,
         0,
         5,
         2},
        {"two stock lengths", {700, 600, 400, 300, 300, 200}, {{800}, {800}, {1200}, {1200}}, 0, 0, 0, 6, 3},
        {"a leftover window: starting patterns, LP and pricing",
         {700, 600, 400, 300, 300, 200},
         {{800}, {800}, {1000}, {1000}, {1000}},
         5,
         60,
         0,
         6,
         -1},
        {"too little stock: what fits", {600, 600, 600, 600}, {{1000}, {1000}}, 0, 0, 0, 2, 2},
        {"no stock", {300}, {}, 0, 0, 0, 0, 0},
        {"no pieces", {}, {{1000}}, 0, 0, 0, 0, 0},
        {"a window no starting pattern meets: all left to the stock choice",
         {500, 400},
         {{1000}, {1000}},
         0,
         50,
         200,
         2,
         -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TMorvek engine;
        // The limits are set on the engine and also passed to GenerateBars, so both sources must
        // carry the same values.
        engine.set_BladeWidth(c.blade);
        engine.set_MaxGarbageWaste(c.max_garbage_waste);
        engine.set_MinReusedWaste(c.min_reused_waste);
        TDemandTable demand;
        fill_demand(demand, square(c.pieces));
        TRepositoryTable stock;
        fill_stock(stock, c.stock);
        TBarSolution solution;
        ready_solution(solution, stock.count, demand.count);
        TPatternGenerator generator;
        generator.GenerateBars(solution, demand, stock, c.blade, 1, c.max_garbage_waste, c.min_reused_waste,
                               engine);
        EXPECT_EQ("", check_bar_solution(solution, demand, c.blade));
        EXPECT_EQ(c.placed, placed_pieces(solution));
        // Where a count is given it must match exactly; the windowed cases rely on the placed
        // count and the solution check.
        if (c.bars >= 0)
        {
            EXPECT_EQ(c.bars, solution.bars.count);
        }
    }
}

TEST(PatternBars, ColumnGenerationCoversEveryGroup)
{
    // With a leftover window the starting patterns hold one piece each;
    // pricing adds better ones until none is worth more than its bar.
    struct Case
    {
        const char* why;
        std::vector<TRepositoryGroup> stocks;
        int32_t max_garbage_waste;
        int32_t min_reused_waste;
    };
    // In each stock row the last value is where the group starts in the stock table, the running
    // sum of the counts before it: 0, 40, 80.
    const Case cases[] = {
        {"garbage up to 100", {{250, 40, 250.0, 0}, {450, 40, 450.0, 40}, {1000, 40, 1000.0, 80}}, 100, 0},
        {"offcuts from 150", {{1000, 30, 1000.0, 0}, {1500, 30, 1500.0, 30}}, 0, 150},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Demand groups are laid out the same way: 7 pieces from record 0, 9 from record 7 and 12
        // from record 16 (7 + 9).
        const TDemandGroup groups[] = {{430, 7, 0}, {370, 9, 7}, {220, 12, 16}};
        t_list patterns;
        TPatternGenerator generator;
        generator.RunColumnGeneration(groups, 3, c.stocks.data(), static_cast<int32_t>(c.stocks.size()),
                                      patterns, 1, c.max_garbage_waste, c.min_reused_waste, 0);
        EXPECT_GT(patterns.count, 3) << "priced patterns joined the starting ones";
        // One starting pattern per group gives 3, and pricing may add at most 301 more.
        EXPECT_LE(patterns.count, 3 + 301);
        // Adds up, for each group, quantity times repetitions over the patterns. The repetitions
        // are fractional LP values, so the total has to reach the group's count only within 1e-6.
        std::vector<double> covered(3, 0.0);
        for (const t_list_node* node = patterns.head; node; node = node->next)
        {
            const TCuttingPattern& p = *static_cast<const TCuttingPattern*>(node->item);
            EXPECT_GE(p.repetitions, 0.0);
            for (int32_t i = 0; i < 3; ++i)
                covered[static_cast<size_t>(i)] += p.parts_quantity[i] * p.repetitions;
        }
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_GE(covered[static_cast<size_t>(i)], groups[i].count - 1e-6) << "group " << i;
        TPatternGenerator::FreePatterns(patterns);
    }
}

// A pool bar as a mitred fill leaves it: pieces not in group order, the
// second turned so that its end meets the first's.
TBar* pool_bar(int32_t stock_index, int32_t first, int32_t second)
{
    // The figures agree with a 500 and a 400 without blade: 1000 - 900 = 100 of waste. The bar is
    // allocated here and handed over through the pool list.
    TBar* bar = new TBar;
    bar->stock_index = stock_index;
    bar->length = 1000;
    TBarPiece a;
    a.demand_index = first;
    TBarPiece b;
    b.demand_index = second;
    b.Ox = 1;
    bar->AppendPiece(a);
    bar->AppendPiece(b);
    bar->utilized_part_length = 900;
    bar->waste = 100.0;
    bar->waste_without_blade = 100.0;
    bar->cost = 1000.0;
    return bar;
}

TEST(PatternBars, PooledBarsKeepEachSlotsKindOfPiece)
{
    // Demand order: the 500s (group 0) before the 400s (group 1). The pool
    // bar holds a 400 first and a turned 500 second; every copy must hold a
    // 400 then a turned 500, or its cut angles and waste would belong to
    // other pieces.
    const std::vector<t_test_piece> pieces = {
        {500, 45.0, 90.0}, {500, 45.0, 90.0}, {400, 90.0, 135.0}, {400, 90.0, 135.0}};
    TMorvek engine;
    set_pieces(engine, pieces);
    TDemandTable demand;
    fill_demand(demand, pieces);
    TRepositoryTable stock;
    fill_stock(stock, {{1000}, {1000}, {1000}});
    TBarSolution solution;
    ready_solution(solution, stock.count, demand.count);
    t_list pool;
    // Record 2 is a 400 and record 0 a 500, so the slots run against the group order on purpose.
    pool.append(pool_bar(0, 2, 0));
    TPatternGenerator generator;
    generator.SelectPooledBars(solution, demand, stock, 0, 1, 0, 0, engine, pool);
    // The call empties the pool list it is given, so the test has nothing left in it to release.
    EXPECT_EQ(0, pool.count);
    ASSERT_EQ(2, solution.bars.count);
    for (const t_list_node* node = solution.bars.head; node; node = node->next)
    {
        const TBar& bar = *solution.BarAt(node);
        ASSERT_EQ(2, bar.num_utilized);
        // Looks up the kind of piece through the demand table, because the two copies hold
        // different records of the same length and angles.
        EXPECT_EQ(400, demand.records[bar.pieces[0].demand_index].length);
        EXPECT_EQ(135.0, demand.records[bar.pieces[0].demand_index].angle2);
        EXPECT_EQ(0, bar.pieces[0].Ox);
        EXPECT_EQ(500, demand.records[bar.pieces[1].demand_index].length);
        EXPECT_EQ(45.0, demand.records[bar.pieces[1].demand_index].angle1);
        EXPECT_EQ(1, bar.pieces[1].Ox) << "the turn stays with the slot's kind of piece";
        EXPECT_EQ(100.0, bar.waste);
    }
    // Both bars repeat one pooled layout, so they share a number, as copies of a pattern do.
    EXPECT_EQ((std::vector<int32_t>{0, 0}), numbers_of(solution));
    EXPECT_EQ(4, placed_pieces(solution));
    EXPECT_EQ("", check_bar_solution(solution, demand, 0));
}

// With no candidate the call must leave the solution as ready_solution made it, even though the
// stock could hold both pieces.
TEST(PatternBars, AnEmptyPoolChangesNothing)
{
    TMorvek engine;
    TDemandTable demand;
    fill_demand(demand, square({500, 400}));
    TRepositoryTable stock;
    fill_stock(stock, {{1000}});
    TBarSolution solution;
    ready_solution(solution, stock.count, demand.count);
    t_list pool;
    TPatternGenerator generator;
    generator.SelectPooledBars(solution, demand, stock, 0, 1, 0, 0, engine, pool);
    EXPECT_EQ(0, solution.bars.count);
    EXPECT_EQ(0, placed_pieces(solution));
    EXPECT_EQ(0, solution.utilized_stock_length);
}

// ---- Through the engine --------------------------------------------------------

int32_t g_refused_asks = 0;

// Stands in for the memory check of the knapsack arrays: it refuses whatever size is asked for and
// counts the request, so the test can tell that pricing really got that far.
bool refuse_memory(int64_t cells)
{
    static_cast<void>(cells);
    ++g_refused_asks;
    return false;
}

TEST(PatternBars, APricingWithoutMemoryFindsNoPatternAndTheRunCompletes)
{
    // The window keeps the greedy pricing out: every pricing is exact and
    // needs its knapsack arrays.
    TMorvek engine;
    engine.set_MinReusedWaste(100);
    set_square_pieces(engine, {430, 430, 430, 370, 370, 370, 220, 220, 220, 220});
    set_stock(engine, std::vector<t_test_stock>(6, {1000}));
    // The counter is a global and would otherwise keep the count of an earlier run when the tests
    // are repeated in one process.
    g_refused_asks = 0;
    SetKnapsackMemoryGate(refuse_memory);
    const t_bar_run run = run_checked(engine);
    // Taken off before the first expectation, so the refusal does not carry over into later runs
    // in this process.
    SetKnapsackMemoryGate(nullptr);
    EXPECT_GT(g_refused_asks, 0);
    EXPECT_EQ("", run.fault);
    EXPECT_EQ(1, run.finish_calls);
    // Starts at -1, so a call that wrote nothing would fail the check below. Row 16 is the one in
    // which the engine reports the length placed by patterns.
    int32_t placed_by_patterns = -1;
    engine.GetHeuristicPlacedLength(16, placed_by_patterns);
    EXPECT_GT(placed_by_patterns, 0) << "the starting patterns' LP still cut bars";
}

// The stock is ample in these jobs: the 18 square pieces add up to 7260, against 12000 in one
// length or 12800 in two. A piece left out is therefore a failure, and run.placed must equal the
// number of pieces.
TEST(PatternBars, EngineRunsUseThePatternsAndPassTheChecks)
{
    struct Case
    {
        const char* why;
        std::vector<t_test_piece> pieces;
        std::vector<t_test_stock> stock;
        int32_t max_garbage_waste;
        int32_t min_reused_waste;
        // Whether the patterns row must show a placed length. The mitred job takes the pool path
        // and leaves that row unchecked.
        bool patterns_row;
    };
    const std::vector<t_test_piece> square_job =
        square({910, 870, 640, 640, 520, 480, 450, 410, 360, 330, 330, 290, 250, 210, 190, 160, 130, 90});
    std::vector<t_test_stock> two_lengths(4, {1200});
    for (int32_t i = 0; i < 4; ++i)
        two_lengths.push_back({2000});
    const Case cases[] = {
        {"square, one length", square_job, std::vector<t_test_stock>(8, {1500}), 0, 0, true},
        {"square, two lengths", square_job, two_lengths, 0, 0, true},
        {"square, one length, garbage up to 40", square_job, std::vector<t_test_stock>(8, {1500}), 40, 0,
         true},
        {"square, two lengths, offcuts from 300", square_job, two_lengths, 0, 300, true},
        {"mitred: the pool of the fills",
         {{620, 45.0, 45.0},
          {620, 45.0, 45.0},
          {540, 90.0, 45.0},
          {540, 135.0, 90.0},
          {410, 60.0, 90.0},
          {300, 90.0, 90.0},
          {300, 90.0, 90.0},
          {250, 45.0, 135.0},
          {180, 90.0, 45.0}},
         std::vector<t_test_stock>(5, {1500}),
         0,
         0,
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TMorvek engine;
        engine.set_BladeWidth(4);
        engine.set_Width(40);
        engine.set_MaxGarbageWaste(c.max_garbage_waste);
        engine.set_MinReusedWaste(c.min_reused_waste);
        set_pieces(engine, c.pieces);
        set_stock(engine, c.stock);
        const t_bar_run run = run_checked(engine);
        EXPECT_EQ("", run.fault);
        EXPECT_EQ(static_cast<int32_t>(c.pieces.size()), run.placed);
        int32_t placed_by_patterns = -1;
        engine.GetHeuristicPlacedLength(16, placed_by_patterns);
        if (c.patterns_row)
        {
            EXPECT_GT(placed_by_patterns, 0);
        }
    }
}

} // namespace
