/*
 * Runs the optimizer on small jobs and checks the outcome end to end: empty jobs, the angled and
 * squared passes, stock groups, stopping, the sweep over trial bar lengths, statistics and pieces
 * longer than the stock. A test fills an engine, hangs a probe on a callback slot where it has to
 * look inside a run, and calls run_checked, whose result holds the bars, the placed pieces, the
 * finish calls and a fault text that is empty when nothing is wrong. The sweep has a callback of
 * its own, which inspects a trial before the next length replaces it.
 */
#include "tests/support/bar/bar_result_checks.h"
#include "tests/bar/bar_run_fixture.h"
#include "bar/bar_limits.h"
#include "bar/exact_fill_arrays.h"
#include "bar/morvek.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{

void count_call(void* context)
{
    ++*static_cast<int32_t*>(context);
}

// A range is good for one run. If it were not back at 0, 0, 1 afterwards, the next run would sweep
// again instead of using the stock it was given.
void expect_range_reset(const TMorvek& engine)
{
    int32_t from = -1, to = -1, step = -1;
    engine.GetBarLengthRange(from, to, step);
    EXPECT_EQ(0, from);
    EXPECT_EQ(0, to);
    EXPECT_EQ(1, step);
}

// One finish call is owed even when nothing can be cut; an owner that waits for it would otherwise
// wait forever.
TEST(MorvekRun, NothingToCutStillFinishesOnce)
{
    struct Case
    {
        const char* why;
        std::vector<int32_t> pieces;
        std::vector<t_test_stock> stock;
    };
    const Case cases[] = {
        {"no pieces", {}, {{1000}}},
        {"no stock", {300}, {}},
        {"every bar shorter than the shortest piece", {300, 400}, {{200}, {250}}},
        {"neither", {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TMorvek engine;
        set_square_pieces(engine, c.pieces);
        set_stock(engine, c.stock);
        // A sound range makes the reset after the run visible. It ends at 10, below the shortest
        // piece of 300, so it offers no usable bar.
        engine.SetBarLengthRange(0, 10, 1);
        const t_bar_run run = run_checked(engine);
        EXPECT_EQ(1, run.finish_calls);
        EXPECT_EQ(0u, run.bars.size());
        EXPECT_EQ(0, run.placed);
        EXPECT_EQ("", run.fault);
        expect_range_reset(engine);
    }
}

// 600 + 5 + 395 = 1000 fills one bar with no waste and leaves the second unused. Another pass
// placing both pieces would add 995 to the same row and make it 1990.
TEST(MorvekRun, SquarePiecesRunThePortfolioOnce)
{
    TMorvek engine;
    engine.set_BladeWidth(5);
    set_square_pieces(engine, {395, 600});
    set_stock(engine, {{1000}, {1000}});
    const t_bar_run run = run_checked(engine);
    EXPECT_EQ("", run.fault);
    int32_t placed_by_first_heuristic = 0;
    engine.GetHeuristicPlacedLength(0, placed_by_first_heuristic);
    EXPECT_EQ(995, placed_by_first_heuristic) << "a row sums every portfolio call: no squared pass";
    ASSERT_EQ(1u, run.bars.size());
    EXPECT_EQ((std::vector<int32_t>{600, 395}), run.bars[0].lengths) << "falling length order";
    EXPECT_EQ(0.0, run.bars[0].waste);
    EXPECT_EQ(2, run.placed);
}

// Row 25 holds 500 + 300 = 800 from the angled pieces. Row 18 stays at -1 unless the first fit
// ran, so another value there proves that the pass on the squared copies took place.
TEST(MorvekRun, AngledPiecesGetASecondPassOnSquaredSubstitutes)
{
    TMorvek engine;
    engine.set_BladeWidth(4);
    set_pieces(engine, {{500, 45.0, 90.0}, {300}});
    set_stock(engine, {{1000}});
    const t_bar_run run = run_checked(engine);
    EXPECT_EQ("", run.fault);
    int32_t reordered = -1, first_fit = -1;
    engine.GetHeuristicPlacedLength(25, reordered);
    engine.GetHeuristicPlacedLength(18, first_fit);
    EXPECT_EQ(800, reordered) << "the portfolio on the angled pieces ends with the reordering";
    EXPECT_NE(-1, first_fit) << "the first fit runs on square pieces only: the squared copies";
    EXPECT_EQ(2, run.placed);
}

// A bar of 1000 takes two pieces of 400, so four pieces need two bars. Group 1 goes before group 2
// although a group 2 record comes first in the table; when group 1 has one bar, the other two
// pieces go to a bar of group 2.
TEST(MorvekRun, StockGroupsAreUsedInOrder)
{
    struct Case
    {
        const char* why;
        std::vector<t_test_stock> stock;
        std::vector<int32_t> bar_groups; // group of each result bar, in order
    };
    const Case cases[] = {
        {"the first group holds every piece: the second gets none",
         {{1000, 1.0, 2}, {1000, 1.0, 1}, {1000, 1.0, 2}, {1000, 1.0, 1}},
         {1, 1}},
        {"the first group holds part: its bars come first, then the second group's",
         {{1000, 1.0, 2}, {1000, 1.0, 1}, {1000, 1.0, 2}},
         {1, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TMorvek engine;
        set_square_pieces(engine, {400, 400, 400, 400});
        set_stock(engine, c.stock);
        const t_bar_run run = run_checked(engine);
        EXPECT_EQ("", run.fault) << "each record's use is its bar's position over all groups";
        std::vector<int32_t> groups;
        for (const t_read_bar& bar : run.bars)
            groups.push_back(bar.stock_group);
        EXPECT_EQ(c.bar_groups, groups);
        EXPECT_EQ(4, run.placed);
    }
}

struct StopProbe
{
    TMorvek* engine = nullptr;
    int32_t calls = 0;
};

void stop_at_once(void* context)
{
    StopProbe& probe = *static_cast<StopProbe*>(context);
    ++probe.calls;
    probe.engine->Stop();
}

TEST(MorvekRun, StopFromAProgressCallbackEndsWithOneFinish)
{
    TMorvek engine;
    set_pieces(engine, {{500, 45.0, 90.0}, {300}});
    set_stock(engine, {{1000, 1.0, 1}, {1000, 1.0, 2}});
    StopProbe probe;
    probe.engine = &engine;
    engine.progress_slot = TMorvekCallback{stop_at_once, &probe};
    const t_bar_run run = run_checked(engine);
    EXPECT_EQ(1, run.finish_calls);
    EXPECT_EQ("", run.fault);
    EXPECT_EQ(0, run.placed) << "stopped before its first heuristic";
    // Two stock groups with an angled and a squared pass each make four passes, and a stopped pass
    // still reports progress once before it returns.
    EXPECT_EQ(4, probe.calls) << "later passes and groups return at once";
}

// What each sweep pass sees: the trial length of the repository table and a
// checked result.
struct SweepProbe
{
    TMorvek* engine = nullptr;
    std::vector<int32_t> lengths;
    std::vector<std::string> faults;
    bool stop_after_first = false;
};

// During a sweep, record 0 of the repository holds the trial length, so reading it tells which
// pass has just ended. The length and the fault are noted before Stop is called, so a stopped
// sweep still leaves its one pass on record.
void on_sweep_pass(void* context)
{
    SweepProbe& probe = *static_cast<SweepProbe*>(context);
    int32_t length = -1;
    uint64_t data = 0;
    probe.engine->GetRepositoryPiece(0, length, data);
    probe.lengths.push_back(length);
    probe.faults.push_back(check_bar_result(*probe.engine));
    if (probe.stop_after_first)
        probe.engine->Stop();
}

TEST(MorvekSweep, TriesEveryLengthAndKeepsTheBest)
{
    struct Case
    {
        const char* why;
        std::vector<int32_t> pieces;
        int32_t from, to, step;
        bool stop_after_first;
        std::vector<int32_t> passes;
        int32_t bars;
        int32_t best_length;
        int32_t placed;
    };
    // Pieces of 300 and 500 leave 200 on a bar of 1000, 300 on 1100 and 400 on 1200, so 1000 is
    // kept. With trial lengths 300 and 400 the piece of 500 never fits; the other one leaves 0 on
    // 300 against 100 on 400, so 300 wins with one piece placed.
    const Case cases[] = {
        {"three lengths; the shortest wastes least",
         {300, 500},
         1000,
         1200,
         100,
         false,
         {1000, 1100, 1200},
         1,
         1000,
         2},
        {"the first length is at least the shortest piece",
         {300, 500},
         100,
         400,
         100,
         false,
         {300, 400},
         1,
         300,
         1},
        {"a stop in the pass callback ends the sweep", {300, 500}, 1000, 1200, 100, true, {1000}, 1, 1000, 2},
        {"pieces that need several bars", {600, 600, 600}, 1000, 1000, 1, false, {1000}, 3, 1000, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TMorvek engine;
        set_square_pieces(engine, c.pieces);
        // The sweep puts its own bars in place of the given stock. A bar of 50 takes none of the
        // pieces, and after the run the table holds bars of the winning length instead.
        set_stock(engine, {{50}});
        engine.SetBarLengthRange(c.from, c.to, c.step);
        SweepProbe probe;
        probe.engine = &engine;
        probe.stop_after_first = c.stop_after_first;
        engine.sweep_pass_slot = TMorvekCallback{on_sweep_pass, &probe};
        const t_bar_run run = run_checked(engine);
        EXPECT_EQ(c.passes, probe.lengths);
        for (const std::string& fault : probe.faults)
            EXPECT_EQ("", fault) << "a pass result";
        EXPECT_EQ(1, run.finish_calls);
        EXPECT_EQ("", run.fault);
        EXPECT_EQ(c.placed, run.placed);
        ASSERT_EQ(static_cast<size_t>(c.bars), run.bars.size());
        int32_t records = -1;
        engine.get_NumberOfRepositoryPieces(records);
        EXPECT_EQ(c.bars, records) << "one repository record per result bar";
        for (size_t b = 0; b < run.bars.size(); ++b)
        {
            EXPECT_EQ(static_cast<int32_t>(b), run.bars[b].repository_index)
                << "bar " << b << " is cut from record b";
            EXPECT_EQ(c.best_length, run.bars[b].stock_length);
        }
        expect_range_reset(engine);
    }
}

// From k_max_bar_length - 10 a step of 8 gives - 2 and then + 6, which is past the limit, so two
// passes run. In the other case the start is already past it; there, adding 8 twice would go
// beyond the 32-bit range, so a sum that wrapped to a negative length must not start another pass.
TEST(MorvekSweep, AStepPastTheLargestLengthEndsTheSweep)
{
    const int32_t largest = std::numeric_limits<int32_t>::max();
    struct Case
    {
        const char* why;
        int32_t from, step;
        std::vector<int32_t> lengths;
        int32_t placed;
    };
    const Case cases[] = {
        {"trial lengths past the longest bar the engine cuts end the sweep",
         k_max_bar_length - 10,
         8,
         {k_max_bar_length - 10, k_max_bar_length - 2},
         1},
        {"at the end of the 32-bit range the step neither wraps nor cuts a bar", largest - 10, 8, {}, 0},
    };
    // Bars this long would give the exact fill arrays of gigabytes; refused,
    // the fill falls back to the greedy one, which is all this needs.
    TExactFillArrays::set_entry_limit_for_tests(1000);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TMorvek engine;
        set_square_pieces(engine, {5});
        engine.SetBarLengthRange(c.from, largest, c.step);
        SweepProbe probe;
        probe.engine = &engine;
        engine.sweep_pass_slot = TMorvekCallback{on_sweep_pass, &probe};
        const t_bar_run run = run_checked(engine);
        EXPECT_EQ(c.lengths, probe.lengths);
        EXPECT_EQ("", run.fault);
        EXPECT_EQ(c.placed, run.placed);
    }
    // The limit belongs to the class and not to one engine, so it would carry over into later
    // tests. The loop above uses EXPECT and no ASSERT, which would return before this line.
    TExactFillArrays::set_entry_limit_for_tests(-1);
}

TEST(MorvekSweep, ARefusedRangeGivesANormalRun)
{
    TMorvek engine;
    set_square_pieces(engine, {300});
    set_stock(engine, {{1000}});
    // The setter refuses 600 to 500 as a whole, so the engine has no range to sweep and cuts from
    // the given stock of 1000.
    engine.SetBarLengthRange(600, 500, 1);
    int32_t passes = 0;
    engine.sweep_pass_slot = TMorvekCallback{count_call, &passes};
    const t_bar_run run = run_checked(engine);
    EXPECT_EQ(0, passes);
    ASSERT_EQ(1u, run.bars.size());
    EXPECT_EQ(1000, run.bars[0].stock_length);
}

TEST(MorvekRun, StatisticsRowsStartUnsetEachRun)
{
    TMorvek engine;
    set_square_pieces(engine, {300, 300});
    set_stock(engine, {{1000}});
    // Both pieces fit one bar, 300 + 300 = 600. A row that was not cleared between the runs would
    // read 1200 the second time.
    for (int32_t run = 0; run < 2; ++run)
    {
        run_checked(engine);
        int32_t placed = 0, unset = 0;
        engine.GetHeuristicPlacedLength(18, placed);
        engine.GetHeuristicPlacedLength(1, unset);
        EXPECT_EQ(600, placed) << "run " << run << ": one portfolio call, not a sum over runs";
        EXPECT_EQ(-1, unset) << "an id of no heuristic";
        EXPECT_EQ(0, engine.get_WinningHeuristic()) << "the first result stands against equal ones";
    }
    double seconds = -5.0;
    // Row 25 is the last one, so 26 is the first id that is refused.
    engine.GetHeuristicTime(26, seconds);
    EXPECT_EQ(-5.0, seconds) << "an id past the table leaves the output";
}

// The pieces found longer than every bar before a run are those the run
// leaves over, whatever the blade, the profile and the end angles; their
// neighbours are placed: exactly as long as a bar, mitred as long as a bar,
// as long as only the longer bar of two. A piece left over for another
// reason (its leftover neither scrap nor reusable) is not one of them.
TEST(MorvekRun, APieceFoundLongerThanEveryBarIsTheOneTheRunLeavesOver)
{
    struct Case
    {
        const char* why;
        std::vector<t_test_piece> pieces;
        std::vector<t_test_stock> stock;
        // A leftover up to max_garbage is scrap and one from min_reused on is reusable. Cutting
        // 6500 from 7000 leaves about 500, which lies between 100 and 1000, so the piece stays off
        // the bar. With both limits at 0 the same piece is placed on a bar of 7000.
        int32_t blade, width, max_garbage, min_reused;
        std::vector<uint8_t> longer;
        int32_t placed;
    };
    const Case cases[] = {
        {"a piece 7001 long on bars of 7000", {{7001}}, {{7000}, {7000}}, 4, 0, 0, 0, {1}, 0},
        {"a piece exactly as long as the bars, with a blade", {{7000}}, {{7000}}, 4, 0, 0, 0, {0}, 1},
        {"a piece mitred at both ends, as long as the bar",
         {{7000, 45.0, 45.0}},
         {{7000}},
         4,
         40,
         0,
         0,
         {0},
         1},
        {"a piece mitred at both ends, a unit longer than the bar",
         {{7001, 45.0, 135.0}},
         {{7000}},
         4,
         40,
         0,
         0,
         {1},
         0},
        {"a piece that only the longer bar of two takes", {{6500}}, {{6000}, {7000}}, 4, 0, 0, 0, {0}, 1},
        {"pieces of each kind among others",
         {{300}, {7001}, {7000}, {7001}},
         {{7000}, {7000}, {7000}},
         4,
         0,
         0,
         0,
         {0, 1, 0, 1},
         2},
        {"a leftover neither scrap nor reusable keeps the piece off, though it is not too long",
         {{6500}},
         {{7000}},
         4,
         0,
         100,
         1000,
         {0},
         0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TMorvek engine;
        engine.set_BladeWidth(c.blade);
        engine.set_Width(c.width);
        engine.set_MaxGarbageWaste(c.max_garbage);
        engine.set_MinReusedWaste(c.min_reused);
        set_pieces(engine, c.pieces);
        set_stock(engine, c.stock);

        // 7 is neither of the two flag values, so an entry that was not written shows up in the
        // comparison.
        std::vector<uint8_t> longer(c.pieces.size(), 7);
        engine.FindPiecesLongerThanEveryBar(longer.data());
        EXPECT_EQ(c.longer, longer);

        const t_bar_run run = run_checked(engine);
        EXPECT_EQ("", run.fault);
        EXPECT_EQ(c.placed, run.placed);
        // The number of placed pieces does not say which ones were left over. This ties each
        // placed index back to its flag: in the mixed case demands 0 and 2 may appear in a bar, 1
        // and 3 may not.
        for (const t_read_bar& bar : run.bars)
            for (int32_t index : bar.demand_indices)
                EXPECT_EQ(0, c.longer[static_cast<size_t>(index)]) << "demand " << index << " was placed";
    }
}

} // namespace
