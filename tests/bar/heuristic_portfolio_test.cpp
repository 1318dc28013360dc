#include "tests/support/bar/bar_result_checks.h"
#include "tests/support/bar/bar_solution_checks.h"
#include "tests/bar/bar_run_fixture.h"
#include "bar/bar.h"
#include "bar/bar_solution.h"
#include "bar/demand_piece.h"
#include "bar/heuristic_statistics.h"
#include "bar/morvek.h"
#include "bar/repository_piece.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace
{

constexpr int32_t k_reorder_row = 25;

bool row_ran(const TMorvek& engine, int32_t id)
{
    double seconds = -1.0;
    engine.GetHeuristicTime(id, seconds);
    return seconds != -1.0;
}

// Records, at every progress call and at the finish, which statistics rows
// have filled since the last look: the heuristics in the order they ran.
// Heuristics run between two looks (id 8 has no progress call of its own)
// are listed in rising id order.
struct t_order_probe
{
    TMorvek* engine = nullptr;
    std::vector<int32_t> order;
    bool seen[k_heuristic_count] = {};
    t_bar_run run;

    void look()
    {
        for (int32_t id = 0; id < k_heuristic_count; ++id)
            if (!seen[id] && row_ran(*engine, id))
            {
                seen[id] = true;
                order.push_back(id);
            }
    }
};

void look_on_progress(void* context)
{
    static_cast<t_order_probe*>(context)->look();
}

void look_on_finish(void* context)
{
    t_order_probe& probe = *static_cast<t_order_probe*>(context);
    probe.look();
    probe.run.fault = check_bar_result(*probe.engine);
    probe.engine->get_NumberOfPlacedPieces(probe.run.placed);
    probe.run.bars = read_bars(*probe.engine);
}

void run_in_order(TMorvek& engine, t_order_probe& probe)
{
    probe.engine = &engine;
    engine.progress_slot.function = look_on_progress;
    engine.progress_slot.context = &probe;
    engine.finish_slot.function = look_on_finish;
    engine.finish_slot.context = &probe;
    engine.Optimize();
}

std::vector<int32_t> lengths_cycling(int32_t count, const std::vector<int32_t>& lengths)
{
    std::vector<int32_t> pieces;
    for (int32_t i = 0; i < count; ++i)
        pieces.push_back(lengths[static_cast<size_t>(i) % lengths.size()]);
    return pieces;
}

TEST(HeuristicPortfolio, RunsItsHeuristicsInOrderByTheJobsKind)
{
    struct Case
    {
        const char* why;
        std::vector<int32_t> pieces;
        std::vector<t_test_stock> stock;
        int32_t type;
        int32_t max_pieces_per_bar;
        int32_t max_garbage_waste;
        int32_t min_reused_waste;
        std::vector<int32_t> order;
    };
    const std::vector<t_test_stock> five_of_one(5, {10000});
    const std::vector<t_test_stock> two_lengths = {{1000}, {1000}, {1500}, {1500}, {1500}};
    const std::vector<t_test_stock> two_costs = {
        {1000, 1.0}, {1000, 1.0}, {1500, 2.0}, {1500, 2.0}, {1500, 2.0}};
    const std::vector<int32_t> six = {700, 600, 500, 400, 300, 200};
    const Case cases[] = {
        {"one length, 100 pieces: no type-2 search, no falling first fit (one length), no best fit (105 > "
         "100)",
         lengths_cycling(100, {300, 450, 520}),
         five_of_one,
         0,
         0,
         0,
         0,
         {0, 2, 4, 16, 18, 23}},
        {"two lengths, cost objective with equal costs: no runs by cost",
         six,
         two_lengths,
         1,
         0,
         0,
         0,
         {7, 8, 10, 11, 12, 16, 18, 19, 22, 23}},
        {"two lengths, costs differ: the runs by cost and unit cost follow",
         six,
         two_costs,
         1,
         0,
         0,
         0,
         {7, 8, 10, 11, 12, 13, 14, 16, 18, 19, 22, 23}},
        {"utility objective: the permutation search after the patterns",
         six,
         std::vector<t_test_stock>(3, {1500}),
         2,
         0,
         0,
         0,
         {0, 2, 4, 16, 17, 18, 22, 23}},
        {"a piece limit leaves the patterns out",
         six,
         two_lengths,
         0,
         2,
         0,
         0,
         {7, 8, 10, 11, 12, 18, 19, 22, 23}},
        {"a waste window, one length: the repeated fill with every exact fill, then the patterns",
         six,
         std::vector<t_test_stock>(3, {1500}),
         0,
         0,
         50,
         0,
         {0, 16}},
        {"a waste window, two lengths", six, two_lengths, 0, 0, 0, 200, {7, 16}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TMorvek engine;
        engine.set_OptimizationType(c.type);
        engine.set_MaxPiecesPerBar(c.max_pieces_per_bar);
        engine.set_MaxGarbageWaste(c.max_garbage_waste);
        engine.set_MinReusedWaste(c.min_reused_waste);
        set_square_pieces(engine, c.pieces);
        set_stock(engine, c.stock);
        t_order_probe probe;
        run_in_order(engine, probe);
        EXPECT_EQ(c.order, probe.order);
        EXPECT_EQ("", probe.run.fault);
        EXPECT_TRUE(std::find(c.order.begin(), c.order.end(), engine.get_WinningHeuristic()) != c.order.end())
            << "winner " << engine.get_WinningHeuristic();
    }
}

TEST(HeuristicPortfolio, WithAWasteWindowTheFirstResultStandsUnlessAdoptionIsOpen)
{
    // One length: the patterns run, but nothing opens adoption, so the
    // repeated fill stays the winner. Several lengths: the stock choice opens it.
    TMorvek engine;
    engine.set_MaxGarbageWaste(50);
    set_square_pieces(engine, {700, 600, 500, 400, 300, 200});
    set_stock(engine, std::vector<t_test_stock>(3, {1500}));
    const t_bar_run run = run_checked(engine);
    EXPECT_EQ("", run.fault);
    EXPECT_EQ(0, engine.get_WinningHeuristic());
}

TEST(HeuristicPortfolio, AngledPiecesEndWithThePoolAndOneReordering)
{
    // Called directly: the engine's own run adds a second call on squared
    // copies, which are square and do fill those rows.
    const std::vector<t_test_piece> pieces = {
        {500, 45.0, 90.0}, {480, 135.0, 90.0}, {300, 90.0, 60.0}, {300}, {250, 45.0, 45.0}};
    const std::vector<t_test_stock> stock_records = {{1000}, {1000}, {1200}, {1200}};
    TMorvek engine;
    engine.set_Width(40);
    engine.set_BladeWidth(3);
    set_pieces(engine, pieces);
    // A run without stock sets every row to "not run".
    set_stock(engine, {});
    engine.Optimize();
    set_stock(engine, stock_records);
    TDemandTable demand;
    fill_demand(demand, pieces);
    TRepositoryTable input;
    fill_stock(input, stock_records);
    TRepositoryTable rising, falling, by_cost, by_unit_cost;
    rising.Allocate(input.count);
    falling.Allocate(input.count);
    engine.PrepareInput(input, rising, falling, by_cost, by_unit_cost, demand);
    TBarSolution best;
    ready_solution(best, input.count, demand.count);
    engine.RunHeuristicPortfolio(best, demand, rising, falling, by_cost, by_unit_cost);
    for (int32_t id = 16; id <= 23; ++id)
        EXPECT_FALSE(row_ran(engine, id)) << "row " << id;
    for (int32_t id : {7, 8, 10, 11, 12})
        EXPECT_TRUE(row_ran(engine, id)) << "row " << id;
    int32_t reordered = -1;
    engine.GetHeuristicPlacedLength(k_reorder_row, reordered);
    EXPECT_EQ(best.utilized_part_length, reordered) << "one reordering, of the best";
    EXPECT_GT(best.bars.count, 0);
    TDemandTable by_index;
    fill_demand(by_index, pieces);
    EXPECT_EQ("", check_bar_solution(best, by_index, 3));
}

struct t_stop_probe
{
    TMorvek* engine = nullptr;
    std::thread stopper;
};

// The stock choice calls no engine callback, so the stop comes from another
// thread, started at the progress call before it.
void stop_from_another_thread(void* context)
{
    t_stop_probe& probe = *static_cast<t_stop_probe*>(context);
    if (probe.stopper.joinable())
        return;
    TMorvek* engine = probe.engine;
    probe.stopper = std::thread(
        [engine]
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            engine->Stop();
        });
}

TEST(HeuristicPortfolio, AStopDuringTheStockChoiceKeepsItsResultAndRunsNothingAfter)
{
    // Mitred pieces send the filler into its randomised order search, which
    // with this many steps allowed without improvement runs until stopped.
    TMorvek engine;
    engine.set_Width(40);
    engine.set_MaxStepsWithoutImprovement(1000000000);
    set_pieces(engine, {{500, 45.0, 90.0}, {480, 135.0, 90.0}, {300, 90.0, 60.0}});
    set_stock(engine, {{1000}, {1200}});
    t_stop_probe probe;
    probe.engine = &engine;
    engine.progress_slot.function = stop_from_another_thread;
    engine.progress_slot.context = &probe;
    const t_bar_run run = run_checked(engine);
    if (probe.stopper.joinable())
        probe.stopper.join();
    EXPECT_EQ("", run.fault);
    EXPECT_EQ(7, engine.get_WinningHeuristic());
    EXPECT_TRUE(row_ran(engine, 7));
    for (int32_t id = 8; id < k_heuristic_count; ++id)
        EXPECT_FALSE(row_ran(engine, id)) << "row " << id;
    int32_t placed_by_choice = -1;
    engine.GetHeuristicPlacedLength(7, placed_by_choice);
    int32_t placed_length = 0;
    for (const t_read_bar& bar : run.bars)
        for (int32_t length : bar.lengths)
            placed_length += length;
    EXPECT_EQ(placed_by_choice, placed_length) << "the result is the stock choice's";
}

TEST(HeuristicPortfolio, AboveThirtyThousandPiecesOnlyTheEnginesFirstFitRunsAndIsNotAdopted)
{
    TMorvek engine;
    engine.set_OptimizationLevel(5);
    engine.set_MaxPiecesPerBar(5);
    set_square_pieces(engine, std::vector<int32_t>(30001, 100));
    set_stock(engine, std::vector<t_test_stock>(40, {1000}));
    const t_bar_run run = run_checked(engine);
    EXPECT_EQ("", run.fault);
    EXPECT_TRUE(row_ran(engine, 23));
    for (int32_t id = 0; id < 23; ++id)
        EXPECT_FALSE(row_ran(engine, id)) << "row " << id;
    EXPECT_EQ(0u, run.bars.size()) << "nothing opened adoption";
    EXPECT_EQ(-1, engine.get_WinningHeuristic());
}

// Every bar with each piece's position, read in the finish callback.
struct t_positions
{
    std::vector<t_read_bar> bars;
    std::vector<std::vector<double>> starts;
    std::vector<std::vector<double>> lengths;
    double total_waste = -1.0;
    std::vector<int32_t> placed_rows;
    std::string fault;
    TMorvek* engine = nullptr;
};

void read_positions(void* context)
{
    t_positions& p = *static_cast<t_positions*>(context);
    p.fault = check_bar_result(*p.engine);
    p.bars = read_bars(*p.engine);
    p.engine->get_TotalWaste(p.total_waste);
    for (size_t b = 0; b < p.bars.size(); ++b)
    {
        std::vector<double> starts, lengths;
        for (size_t k = 0; k < p.bars[b].demand_indices.size(); ++k)
        {
            double start = -1.0, length = -1.0;
            p.engine->GetBarPiecePosition(static_cast<int32_t>(b), static_cast<int32_t>(k), start, length);
            starts.push_back(start);
            lengths.push_back(length);
        }
        p.starts.push_back(starts);
        p.lengths.push_back(lengths);
    }
    for (int32_t id = 0; id < k_heuristic_count; ++id)
    {
        int32_t placed = -1;
        p.engine->GetHeuristicPlacedLength(id, placed);
        p.placed_rows.push_back(placed);
    }
}

t_positions run_reading_positions(TMorvek& engine)
{
    t_positions p;
    p.engine = &engine;
    engine.finish_slot.function = read_positions;
    engine.finish_slot.context = &p;
    engine.Optimize();
    engine.finish_slot = TMorvekCallback();
    return p;
}

TEST(HeuristicPortfolio, SecondRunOfTheSameJobGivesTheSameResult)
{
    // Laying the real pieces of the squared pass lends the filler the
    // engine's coarser tolerance; the next run must not inherit it. A square
    // end meeting a 90.000005 end is a matched junction at the engine's
    // tolerance and costs the space between cuts at the filler's own, so
    // two 495s share a 1000 bar only at the coarser one.
    TMorvek engine;
    engine.set_Width(60);
    engine.set_SpaceBetweenCuts(20.0);
    engine.set_RandomSeed(11);
    std::vector<t_test_piece> pieces(4, {495, 90.0, 90.000005});
    pieces.push_back({1100, 45.0, 90.0});
    set_pieces(engine, pieces);
    set_stock(engine, {{1000}, {1000}, {1000}, {1000}, {1200}, {1200}});
    const t_positions first = run_reading_positions(engine);
    const int32_t first_winner = engine.get_WinningHeuristic();
    const t_positions second = run_reading_positions(engine);
    EXPECT_EQ("", first.fault);
    EXPECT_EQ("", second.fault);
    EXPECT_EQ(first_winner, engine.get_WinningHeuristic());
    ASSERT_EQ(first.bars.size(), second.bars.size());
    for (size_t b = 0; b < first.bars.size(); ++b)
    {
        EXPECT_EQ(first.bars[b].repository_index, second.bars[b].repository_index) << "bar " << b;
        EXPECT_EQ(first.bars[b].demand_indices, second.bars[b].demand_indices) << "bar " << b;
        EXPECT_EQ(first.starts[b], second.starts[b]) << "bar " << b;
    }
    EXPECT_EQ(first.total_waste, second.total_waste);
    EXPECT_EQ(first.placed_rows, second.placed_rows);
}

TEST(HeuristicPortfolio, MitredJobsLayEveryPieceInsideItsBar)
{
    struct Case
    {
        const char* why;
        std::vector<t_test_stock> stock;
    };
    const Case cases[] = {
        {"one stock length", std::vector<t_test_stock>(6, {1500})},
        {"two stock lengths", {{1100}, {1100}, {1100}, {1700}, {1700}, {1700}}},
    };
    const std::vector<t_test_piece> pieces = {
        {620, 45.0, 45.0},  {620, 45.0, 45.0}, {540, 90.0, 45.0}, {540, 135.0, 90.0}, {410, 60.0, 90.0},
        {410, 90.0, 120.0}, {380, 30.0, 90.0}, {300, 90.0, 90.0}, {300, 90.0, 90.0},  {250, 45.0, 135.0},
        {220, 75.0, 90.0},  {180, 90.0, 45.0}, {160, 45.0, 90.0}, {150, 120.0, 60.0}, {140, 90.0, 90.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TMorvek engine;
        engine.set_Width(50);
        engine.set_BladeWidth(4);
        engine.set_SpaceBetweenCuts(0.0);
        engine.set_RandomSeed(3);
        set_pieces(engine, pieces);
        set_stock(engine, c.stock);
        const t_positions p = run_reading_positions(engine);
        EXPECT_EQ("", p.fault);
        int32_t placed = 0;
        for (size_t b = 0; b < p.bars.size(); ++b)
        {
            placed += static_cast<int32_t>(p.bars[b].demand_indices.size());
            for (size_t k = 0; k < p.starts[b].size(); ++k)
            {
                SCOPED_TRACE(testing::Message() << "bar " << b << " piece " << k);
                EXPECT_GE(p.starts[b][k], -1e-6);
                EXPECT_GT(p.lengths[b][k], 0.0);
                EXPECT_LE(p.starts[b][k] + p.lengths[b][k], p.bars[b].stock_length + 1e-6);
                if (k > 0)
                {
                    EXPECT_GE(p.starts[b][k], p.starts[b][k - 1] - 1e-6) << "pieces follow along the bar";
                }
            }
        }
        EXPECT_EQ(static_cast<int32_t>(pieces.size()), placed) << "the stock holds every piece";
    }
}

} // namespace

namespace
{

// A hundred square pieces of fifty lengths from 1,000 to 12,000 for bars of
// 60,000: the pattern generation cannot enumerate the patterns and runs its
// column generation for hundreds of iterations (several seconds under the
// sanitizers), while the fillers before it take milliseconds.
void define_long_column_generation(TMorvek& engine)
{
    std::vector<int32_t> kinds;
    uint32_t s = 12345;
    const auto next = [&s]()
    {
        s = s * 1103515245u + 12345u;
        return s >> 8;
    };
    for (int32_t k = 0; k < 50; ++k)
        kinds.push_back(static_cast<int32_t>(1000 + next() % 11001));
    std::vector<int32_t> lengths;
    for (int32_t i = 0; i < 100; ++i)
        lengths.push_back(kinds[next() % kinds.size()]);
    set_square_pieces(engine, lengths);
    set_stock(engine, std::vector<t_test_stock>(100, {60000}));
}

// Stops the run at the third progress call after the last filler (id 4) has
// run: the portfolio reports before the pattern generation, the generation
// once as it starts and then once per iteration of its column generation, so
// the stop comes inside the column generation.
struct t_generation_stop
{
    TMorvek* engine = nullptr;
    int32_t calls_after_fillers = 0;
    bool stopped = false;
    int32_t calls_after_stop = 0;
};

void stop_inside_the_generation(void* context)
{
    t_generation_stop& probe = *static_cast<t_generation_stop*>(context);
    if (probe.stopped)
    {
        ++probe.calls_after_stop;
        return;
    }
    if (!row_ran(*probe.engine, 4) || ++probe.calls_after_fillers < 3)
        return;
    probe.stopped = true;
    probe.engine->Stop();
}

} // namespace

TEST(HeuristicPortfolio, AStopInsideTheColumnGenerationEndsTheRunAtOnceWithTheBestSoFar)
{
    TMorvek engine;
    define_long_column_generation(engine);
    t_generation_stop probe;
    probe.engine = &engine;
    engine.progress_slot = TMorvekCallback{stop_inside_the_generation, &probe};
    const t_bar_run run = run_checked(engine);
    ASSERT_TRUE(probe.stopped) << "the column generation reports its iterations";
    for (int32_t id = 17; id < k_heuristic_count; ++id)
        EXPECT_FALSE(row_ran(engine, id)) << "nothing runs after the stop: row " << id;
    // Without the stop the generation reports hundreds of iterations more;
    // after it, a generation that starts sees the stop at its first report.
    EXPECT_LE(probe.calls_after_stop, 2) << "no iteration of the generation after the stop";
    EXPECT_EQ(1, run.finish_calls);
    EXPECT_EQ("", run.fault);
    EXPECT_EQ(100, run.placed) << "the fillers' result, kept as the best so far";
}
