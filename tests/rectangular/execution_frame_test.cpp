/*
 * Tests what surrounds the searches: the schedules that set repetitions and limits from the
 * problem size, the sorting of stock and demand with its fit counts, and whole runs of the engine.
 * The run tests fill an engine through its setters, attach callbacks, call OptimizeEdgeToEdge and
 * then look at what the callbacks gathered. The sorting tests do without the engine: they build
 * the tables by hand, call SortStockAndDemand and release the tables themselves. Fit counts are
 * checked both on chosen cases and against a plain count over random tables.
 */
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "controller_stub.h"
#include "rectangular/rectangular_optimizer.h"

TEST(ExecutionFrame, FirstStageScheduleFollowsTheProblemSize)
{
    struct Case
    {
        const char* why;
        int32_t n;
        // True overrides the size rows: 150 pieces would give 10 and 10, but with one record they
        // give 1 and 3.
        bool single_record;
        int32_t repetitions;
        int32_t generation_limit;
    };
    // The rows are probed at both sides of their borders, which do not follow one pattern: 200 and
    // 2000 open a row, while 500 and 1000 still close one.
    const Case cases[] = {
        {"small problems search longest", 0, false, 10, 10},
        {"upper end of the first row", 199, false, 10, 10},
        {"200 starts the second row", 200, false, 5, 5},
        {"upper end of the second row", 500, false, 5, 5},
        {"501 starts the third row", 501, false, 3, 6},
        {"upper end of the third row", 1000, false, 3, 6},
        {"1001 starts the fourth row", 1001, false, 2, 5},
        {"upper end of the fourth row", 1999, false, 2, 5},
        {"2000 and more: one repetition", 2000, false, 1, 5},
        {"one demand record whatever n", 150, true, 1, 3},
        {"one demand record on a large problem", 5000, true, 1, 3},
    };
    for (const Case& c : cases)
    {
        // Both start at -1, a value no case expects, so an output that is left unwritten fails.
        int32_t repetitions = -1, limit = -1;
        FirstStageSchedule(c.n, c.single_record, repetitions, limit);
        EXPECT_EQ(c.repetitions, repetitions) << c.why;
        EXPECT_EQ(c.generation_limit, limit) << c.why;
    }
}

TEST(ExecutionFrame, SecondStageScheduleCapsTheLevelAndChoosesRepetitions)
{
    struct Case
    {
        const char* why;
        int32_t n;
        int32_t level;
        // The smaller of the level asked for and the cap of the size row: 999 becomes 300 at 450
        // pieces, while 150 stays 150 at 200 pieces.
        int32_t capped_level;
        int32_t repetitions;
    };
    // M is the level divided by 100 without remainder, plus 1, times a factor of the size row. The
    // level is capped first: 1000 at 100 pieces becomes 400 and M = 5 x 4 = 20 gives 5
    // repetitions, while the uncapped level would give M = 44 and so 10. From 601 pieces on the
    // cases expect one repetition whatever the level.
    const Case cases[] = {
        {"huge problems cap the level at 10", 10001, 500, 10, 1},
        {"5001..10000 cap at 20", 5001, 500, 20, 1},
        {"1001..5000 cap at 100", 5000, 500, 100, 1},
        {"601..1000 cap at 200", 601, 500, 200, 1},
        {"501..600: M = (200/100 + 1) x 2 = 6 gives 3", 600, 500, 200, 3},
        {"401..500: M = (300/100 + 1) x 2 = 8 gives 3", 450, 999, 300, 3},
        {"200..400: M = (1 + 1) x 3 = 6 gives 3", 200, 150, 150, 3},
        {"101..199: M = (0 + 1) x 4 = 4 gives 2", 150, 50, 50, 2},
        {"exactly 100: cap 400, M = (4 + 1) x 4 = 20 gives 5", 100, 1000, 400, 5},
        {"50 belongs to the row 50..99 (M = 5, K = 2 at level 6)", 50, 6, 6, 2},
        {"49 and less: M = (0 + 1) x 7 = 7 gives 3", 49, 6, 6, 3},
        {"M above 20 gives 10", 10, 400, 400, 10},
        {"M of 3 or less gives 1 (401..500 at a low level)", 401, 10, 10, 1},
        {"a low level stays below the cap", 20000, 5, 5, 1},
    };
    for (const Case& c : cases)
    {
        int32_t capped = -1, repetitions = -1;
        SecondStageSchedule(c.n, c.level, capped, repetitions);
        EXPECT_EQ(c.capped_level, capped) << c.why;
        EXPECT_EQ(c.repetitions, repetitions) << c.why;
    }
}

TEST(ExecutionFrame, BreakGivenAloneServesForBothAndIsRestoredAfterTheRun)
{
    // The value lent to the length can be seen only while the run is going on, so the probe reads
    // both settings from inside the progress callback. It keeps the last values read.
    struct BreakProbe
    {
        TRectangularOptimizer* engine = nullptr;
        // Stays -1 if the progress callback is never called, so the test cannot pass without a
        // look inside the run.
        int32_t width_during = -1;
        int32_t length_during = -1;
        static void Progress(void* context)
        {
            BreakProbe& self = *static_cast<BreakProbe*>(context);
            self.engine->get_MinimalBreakWidth(self.width_during);
            self.engine->get_MinimalBreakLength(self.length_during);
        }
    };
    TRectangularOptimizer engine;
    BreakProbe probe;
    probe.engine = &engine;
    engine.progress_callback = &BreakProbe::Progress;
    engine.progress_context = &probe;
    // Only the width is set. The length keeps its starting value 0, which means not given.
    engine.set_MinimalBreakWidth(30);
    engine.set_NumberOfDemandPieces(3);
    engine.SetDemandPiece(0, 300, 200, 1, 1);
    engine.SetDemandPiece(1, 300, 200, 1, 2);
    engine.SetDemandPiece(2, 100, 100, 1, 3);
    engine.set_NumberOfRepositoryPieces(1);
    engine.SetRepositoryPiece(0, 1000, 800, 0, 0, 0, 0, 7, 0, -1, 0.0);
    engine.OptimizeEdgeToEdge();
    EXPECT_EQ(30, probe.width_during);
    EXPECT_EQ(30, probe.length_during) << "the length takes the width's value during the run";
    int32_t after = -1;
    engine.get_MinimalBreakLength(after);
    EXPECT_EQ(0, after) << "the length is 'not given' again after the run";
    // The width was given by the caller, so the run must leave it as it was.
    engine.get_MinimalBreakWidth(after);
    EXPECT_EQ(30, after);
}

TEST(ExecutionFrame, IdenticalSheetsReceiveCopiesAsFarAsTheDemandAllows)
{
    // Positions 0..2 are small sheets that sort first (priority 0) and take
    // nothing; positions 3, 4 and 5 are identical. One layout of two pieces
    // on position 3 is copied once onto position 4; position 5 stays free.
    TRectangularOptimizer engine;
    TControllerStub controller(engine);
    engine.set_NumberOfDemandPieces(4);
    // The pieces are 500 x 1000 and may not turn, so two side by side fill a 1000 x 1000 sheet and
    // four need exactly two such sheets. On a 100 x 100 sheet none fits.
    for (int32_t i = 0; i < 4; ++i)
        engine.SetDemandPiece(i, 500, 1000, 0, uint64_t(10 + i));
    engine.set_NumberOfRepositoryPieces(6);
    for (int32_t i = 0; i < 3; ++i)
        engine.SetRepositoryPiece(i, 100, 100, 0, 0, 0, 0, uint64_t(20 + i), 0, -1, 0.0);
    for (int32_t i = 3; i < 6; ++i)
        engine.SetRepositoryPiece(i, 1000, 1000, 0, 0, 0, 0, uint64_t(20 + i), 1, -1, 0.0);

    // Stands in for the stub's own result callback. It first hands the call on, so that the stub
    // still reads the layouts, and then asks for the use of position 5 while the results are being
    // delivered.
    struct UseProbe
    {
        TControllerStub* controller = nullptr;
        int32_t use_of_5 = -1;
        static void Read(void* context)
        {
            UseProbe& self = *static_cast<UseProbe*>(context);
            TControllerStub::Result(self.controller);
            uint64_t id = 0;
            self.controller->engine->GetRepositoryPieceUse(5, self.use_of_5, id);
        }
    };
    UseProbe probe;
    probe.controller = &controller;
    // Set after the stub has been built on the engine, so that the probe is the callback in force
    // during the run.
    engine.result_callback = &UseProbe::Read;
    engine.result_context = &probe;
    engine.OptimizeEdgeToEdge();

    // ASSERT and not EXPECT, because the next lines index the first two layouts.
    ASSERT_EQ(2, controller.number_of_layouts);
    EXPECT_EQ(3, controller.layouts[0].stock_index);
    EXPECT_EQ(4, controller.layouts[1].stock_index);
    EXPECT_EQ(4, controller.placed_pieces);
    EXPECT_EQ(6, probe.use_of_5) << "an unused sheet answers the number of stock records";
    // Which two pieces share a sheet is left open. Sorting the ids of both layouts checks just
    // that each piece was cut once, so a copy that repeated the first layout's ids would fail.
    std::vector<uint64_t> ids;
    for (const TReadLayout& read : controller.layouts)
        for (const layout_checks::TCheckPiece& piece : read.layout.pieces)
            ids.push_back(piece.id);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ((std::vector<uint64_t>{10, 11, 12, 13}), ids) << "the copy carries the other two pieces";
}

namespace
{

// Twenty pieces of four sizes on three sheets of two sizes.
void SetMixedProblem(TRectangularOptimizer& engine, int32_t seed)
{
    // Five pieces of each size cover 2228000, more than the 1500000 of the largest sheet, so
    // placing them all takes more than one layout.
    const int32_t sizes[4][2] = {{620, 410}, {300, 280}, {450, 150}, {210, 190}};
    engine.set_NumberOfDemandPieces(20);
    for (int32_t i = 0; i < 20; ++i)
        engine.SetDemandPiece(i, sizes[i % 4][0], sizes[i % 4][1], 1, uint64_t(1000 + i));
    engine.set_NumberOfRepositoryPieces(3);
    engine.SetRepositoryPiece(0, 1500, 1000, 0, 0, 0, 0, 1, 0, -1, 0.0);
    engine.SetRepositoryPiece(1, 1500, 1000, 0, 0, 0, 0, 2, 0, -1, 0.0);
    engine.SetRepositoryPiece(2, 1200, 900, 0, 0, 0, 0, 3, 0, -1, 0.0);
    engine.set_CutterThickness(4);
    engine.set_RandomSeed(seed);
}

// Exact and in order: the same layouts in another sequence count as different. Piece corners and
// ids are compared one by one, cuts only by their number. The sizes are checked first so that the
// indexing stays within both vectors.
bool SameLayouts(const std::vector<TReadLayout>& a, const std::vector<TReadLayout>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t l = 0; l < a.size(); ++l)
    {
        if (a[l].stock_index != b[l].stock_index || a[l].layout.pieces.size() != b[l].layout.pieces.size() ||
            a[l].layout.cuts.size() != b[l].layout.cuts.size())
            return false;
        for (size_t p = 0; p < a[l].layout.pieces.size(); ++p)
        {
            const layout_checks::TCheckPiece& x = a[l].layout.pieces[p];
            const layout_checks::TCheckPiece& y = b[l].layout.pieces[p];
            if (x.x1 != y.x1 || x.y1 != y.y1 || x.x2 != y.x2 || x.y2 != y.y2 || x.id != y.id)
                return false;
        }
    }
    return true;
}

} // namespace

TEST(ExecutionFrame, RunsAreRepeatableForASeedAndKeepTheStoredSeed)
{
    std::vector<std::vector<TReadLayout>> results;
    for (int run = 0; run < 2; ++run)
    {
        // A new engine for each pass, so the second result cannot depend on anything the first run
        // left.
        TRectangularOptimizer engine;
        TControllerStub controller(engine);
        SetMixedProblem(engine, 7);
        engine.OptimizeEdgeToEdge();
        ASSERT_EQ(1, controller.result_calls);
        ASSERT_GT(controller.number_of_layouts, 0);
        results.push_back(controller.layouts);
        int32_t seed = -1;
        engine.get_RandomSeed(seed);
        EXPECT_EQ(7, seed) << "the seed raised per solution is put back";
    }
    // Both entries exist here, since a failed ASSERT in the loop would have left the test.
    EXPECT_TRUE(SameLayouts(results[0], results[1]));
}

TEST(ExecutionFrame, StopFromTheProgressCallbackStillDeliversTheBestSolution)
{
    TRectangularOptimizer engine;
    TControllerStub controller(engine);
    // The stop is asked for at the very first progress call, the earliest point at which the
    // callback can do so.
    controller.stop_at_progress_call = 1;
    SetMixedProblem(engine, 0);
    engine.OptimizeEdgeToEdge();
    ASSERT_EQ(1, controller.result_calls);
    ASSERT_GE(controller.number_of_layouts, 1);
    EXPECT_GT(controller.placed_pieces, 0);
    // The request need not take effect at once: up to two more calls are accepted.
    EXPECT_LE(controller.progress_calls, 3) << "the run ends soon after the stop request";
    // A run cut short must still deliver layouts that can be cut, without overlaps and inside the
    // trimmed sheet.
    for (const TReadLayout& read : controller.layouts)
    {
        EXPECT_TRUE(layout_checks::CheckNoOverlap(read.layout));
        EXPECT_TRUE(layout_checks::CheckInsideTrimmedSheet(read.layout));
    }
}

// A run sorts its pieces before anything else; for a million pieces that takes
// a while. A stop asked by then leaves no sorted piece, so the run ends as one
// with nothing to cut; without it every placeable piece is sorted.
TEST(ExecutionFrame, AStopBeforeTheSortLeavesNoSortedPiece)
{
    TRectStockTable stock;
    stock.Init();
    stock.sheets = new TRectRepositoryPiece[1];
    stock.count = 1;
    stock.sheets[0].length = 1000;
    stock.sheets[0].width = 800;
    TRectDemandTable demand;
    demand.Init();
    demand.pieces = new TRectDemandPiece[5];
    demand.count = 5;
    // The lengths run from 100 to 140 in rising order, so the sort has to reverse them. Every
    // piece fits the 1000 x 800 sheet, so none is dropped for its size.
    for (int32_t i = 0; i < 5; ++i)
    {
        demand.pieces[i].length = 100 + 10 * i;
        demand.pieces[i].width = 50;
        demand.pieces[i].index = i;
    }
    // The input tables serve both passes and are released after the loop; the sorted ones are made
    // and released within each pass.
    for (uint8_t asked : {0, 1})
    {
        SCOPED_TRACE(asked ? "stop asked" : "no stop");
        TRectStockTable sorted_stock;
        sorted_stock.Init();
        // The caller provides the arrays for the sorted tables, as long as the input ones. Their
        // counts are left to SortStockAndDemand.
        sorted_stock.sheets = new TRectRepositoryPiece[1];
        TRectDemandTable sorted_demand;
        sorted_demand.Init();
        sorted_demand.pieces = new TRectDemandPiece[5];
        TRunStop stop{asked};
        SortStockAndDemand(stock, demand, sorted_stock, sorted_demand, &stop);
        // The stock is still sorted when a stop was asked for; only the pieces are left out.
        EXPECT_EQ(1, sorted_stock.count);
        EXPECT_EQ(asked ? 0 : 5, sorted_demand.count);
        if (!asked)
        {
            EXPECT_EQ(140, sorted_demand.pieces[0].length) << "the largest first";
        }
        sorted_stock.Release();
        sorted_demand.Release();
    }
    stock.Release();
    demand.Release();
}

namespace
{

struct Board
{
    int32_t length, width, records;
};

// The stock table of the boards, each repeated as its records, as a stock
// row's quantity arrives.
void FillStock(TRectStockTable& stock, const std::vector<Board>& boards)
{
    int32_t count = 0;
    for (const Board& board : boards)
        count += board.records;
    stock.Init();
    stock.sheets = new TRectRepositoryPiece[count > 0 ? count : 1];
    for (const Board& board : boards)
        for (int32_t r = 0; r < board.records; ++r)
        {
            // The count, started by Init, serves as the write position and as the sheet's index,
            // so the indices run on from one board to the next.
            TRectRepositoryPiece& sheet = stock.sheets[stock.count];
            sheet.length = board.length;
            sheet.width = board.width;
            sheet.index = stock.count;
            ++stock.count;
        }
}

// The fit counts SortStockAndDemand gives the pieces against the boards.
std::vector<int32_t> FitCounts(const std::vector<Board>& boards,
                               const std::vector<std::pair<int32_t, int32_t>>& sizes)
{
    TRectStockTable stock;
    FillStock(stock, boards);
    TRectDemandTable demand;
    demand.Init();
    demand.pieces = new TRectDemandPiece[sizes.size()];
    demand.count = int32_t(sizes.size());
    for (size_t p = 0; p < sizes.size(); ++p)
    {
        demand.pieces[p].length = sizes[p].first;
        demand.pieces[p].width = sizes[p].second;
        demand.pieces[p].index = int32_t(p);
    }
    TRectStockTable sorted_stock;
    sorted_stock.Init();
    sorted_stock.sheets = new TRectRepositoryPiece[stock.count > 0 ? stock.count : 1];
    TRectDemandTable sorted_demand;
    sorted_demand.Init();
    sorted_demand.pieces = new TRectDemandPiece[sizes.size()];
    SortStockAndDemand(stock, demand, sorted_stock, sorted_demand);
    // Filled before the tables are released, since the counts live in the demand array.
    std::vector<int32_t> counts;
    for (int32_t p = 0; p < demand.count; ++p)
        counts.push_back(demand.pieces[p].fit_count);
    sorted_stock.Release();
    sorted_demand.Release();
    stock.Release();
    demand.Release();
    return counts;
}

} // namespace

TEST(ExecutionFrame, FitCountsCountEveryRecordOfABoardSize)
{
    struct Case
    {
        const char* why;
        std::vector<Board> boards;
        int32_t length, width;
        int32_t fits;
    };
    // A piece of 2500 x 1500 fits 2800 x 2070 but not 3000 x 1000 in either position, as 1500
    // exceeds 1000, so only the 5 records of the first board count. In the last case the length
    // -10 is below 0 and -5 as well, which gives 3 + 2 + 1 = 6.
    const std::vector<Case> cases = {
        {"a row of quantity 5 counts five times", {{2800, 2070, 5}}, 300, 200, 5},
        {"a piece fitting only turned counts too", {{2800, 2070, 5}}, 2000, 2500, 5},
        {"a board and its swap fit alike", {{2800, 2070, 5}, {2070, 2800, 3}}, 2500, 2000, 8},
        {"a piece longer than the shorter side of a board",
         {{2800, 2070, 5}, {3000, 1000, 2}},
         2500,
         1500,
         5},
        {"a piece fitting every size", {{2800, 2070, 5}, {3000, 1000, 2}, {1000, 1000, 4}}, 900, 900, 11},
        {"exactly the board's size fits", {{2800, 2070, 2}, {2070, 2800, 1}}, 2070, 2800, 3},
        {"one unit too long fits nowhere", {{2800, 2070, 2}}, 2801, 100, 0},
        {"sheets the run leaves out are counted as before",
         {{0, 2070, 3}, {-5, 2070, 2}, {2800, 2070, 1}},
         -10,
         100,
         6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(std::vector<int32_t>{c.fits}, FitCounts(c.boards, {{c.length, c.width}}));
    }
}

TEST(ExecutionFrame, FitCountsMatchATestOfEveryRecordOnRandomTables)
{
    // The fixed seed gives the same tables at each run, so a failing round can be repeated.
    std::mt19937 random(64000);
    for (int32_t round = 0; round < 50; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<Board> boards;
        const int32_t kinds = 1 + int32_t(random() % 6);
        for (int32_t k = 0; k < kinds; ++k)
        {
            // Sides are multiples of 100 from 0 to 2900, so empty boards occur too. So coarse a
            // grid makes equal sides frequent, which is where a wrong comparison would show.
            Board board{int32_t(random() % 30) * 100, int32_t(random() % 30) * 100,
                        1 + int32_t(random() % 7)};
            boards.push_back(board);
            if (random() % 2 == 0)
                boards.push_back(
                    {board.width, board.length, 1 + int32_t(random() % 3)}); // the same size swapped
            if (random() % 3 == 0)
                boards.push_back(board); // a second row of the same size
        }
        // Piece sides lie on a grid of 50 from -50 to 3000. Some match a board side exactly, some
        // fall between two sides, and 3000 is longer than any board.
        std::vector<std::pair<int32_t, int32_t>> sizes;
        for (int32_t p = 0; p < 40; ++p)
            sizes.push_back({int32_t(random() % 31) * 100 - 50 * int32_t(random() % 2),
                             int32_t(random() % 31) * 100 - 50 * int32_t(random() % 2)});
        std::vector<int32_t> expected;
        for (const auto& size : sizes)
        {
            int32_t fits = 0;
            for (const Board& board : boards)
            {
                const bool straight = size.first <= board.length && size.second <= board.width;
                const bool turned = size.first <= board.width && size.second <= board.length;
                // A board that takes the piece both straight and turned adds its records once.
                // With 5 records of 2800 x 2070, a piece of 900 x 900 counts 5 and not 10.
                if (straight || turned)
                    fits += board.records;
            }
            expected.push_back(fits);
        }
        EXPECT_EQ(expected, FitCounts(boards, sizes));
    }
}
