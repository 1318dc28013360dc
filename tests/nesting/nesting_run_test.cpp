#include "tests/support/nesting/layout_checks.h"
#include "tests/support/nesting/outline_checks.h"
#include "nesting_problems.h"

#include "nesting/true_shape_optimizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace
{

// Length tolerance of the layout checks: well below the raster rows used here.
const double k_check_tol = 0.02;

void ExpectValid(const TRunObserver& run, double gap, const char* what)
{
    const std::vector<std::string> failures = CheckLayout(run.layout, gap, k_check_tol);
    EXPECT_TRUE(failures.empty()) << what << ":\n" << JoinFailures(failures);
}

std::vector<TTestPart> MixedParts()
{
    return {
        {TTestPart::rectangle, 30, 12, 90, 0, 10}, {TTestPart::l_shape, 24, 24, 90, 1, 8},
        {TTestPart::arc_top, 20, 10, 180, 0, 8},   {TTestPart::ring, 26, 0, 90, 0, 6},
        {TTestPart::circle, 6, 0, 0, 0, 10},       {TTestPart::circle_hole, 9, 0, 90, 1, 4},
        {TTestPart::rectangle, 14, 7, 45, 1, 6},
    };
}

// The controller's use of the component: define, run with counting callbacks,
// read everything in the finish slot, check it.
TEST(NestingRun, MixedProblemOnTwoStockSizesGivesAValidLayout)
{
    TTrueShapeOptimizer o;
    o.set_OptimizationLevel(3);
    o.set_CutterDiameter(1.0);
    o.set_Resolution(0.5);
    o.set_RandomSeed(7);
    const int32_t parts = DefineProblem(o, MixedParts(), {{false, 120, 80, 0, 2}, {false, 200, 100, 0, 2}});
    ASSERT_GE(parts, 50);
    TRunObserver run;
    RunObserved(o, run);

    EXPECT_EQ(1, run.preparation_calls);
    EXPECT_GE(run.preparation_seconds, 0.0);
    EXPECT_EQ(1, run.finish_slot_calls);
    EXPECT_EQ(1, run.finish_calls);
    EXPECT_TRUE(run.idle_in_finish);
    EXPECT_GT(run.progress_slot_calls, 0);
    EXPECT_GT(run.progress_calls, run.progress_slot_calls);
    ASSERT_GE(run.events.size(), 3u);
    EXPECT_EQ("finish-slot", run.events[run.events.size() - 2]);
    EXPECT_EQ("finish", run.events.back());
    for (size_t i = 0; i + 1 < run.events.size(); i++)
    {
        if (run.events[i] == "slot-progress")
        {
            EXPECT_EQ("progress", run.events[i + 1]) << "the progress slot comes right before the function";
        }
    }
    EXPECT_EQ(parts, run.layout.part_count);
    EXPECT_GT(run.layout.sheets.size(), 0u);
    EXPECT_GT(run.layout.placed_parts, parts / 2);
    ExpectValid(run, 1.0, "mixed problem");

    // The run consumed its input: counts are 0 and readers write nothing.
    int32_t count = -1;
    o.get_NumberOfParts(count);
    EXPECT_EQ(0, count);
    o.get_NumberOfSheets(count);
    EXPECT_EQ(0, count);
    int32_t kind = -7, vertices = -7, holes = -7, stock = -7, part = -7;
    double cx = -7, cy = -7, r = -7, angle = -7, x = -7, y = -7;
    uint8_t mirrored = 9;
    uint64_t su = 7, pu = 7;
    o.GetPiece(0, 0, kind, vertices, cx, cy, r, angle, mirrored, holes, x, y, stock, part, su, pu);
    EXPECT_EQ(-7, kind);
    EXPECT_DOUBLE_EQ(-7.0, x);
    EXPECT_EQ(7u, pu);
    EXPECT_TRUE(o.IsIdle());
}

TEST(NestingRun, StopFromThePreparationTimeSlotStillFinishesWithoutSheets)
{
    TTrueShapeOptimizer o;
    DefineProblem(o, {{TTestPart::rectangle, 10, 10, 0, 0, 5}}, {{false, 50, 50}});
    TRunObserver run;
    run.stop_in_preparation = true;
    RunObserved(o, run);
    EXPECT_EQ(1, run.finish_slot_calls);
    EXPECT_EQ(1, run.finish_calls);
    EXPECT_TRUE(run.layout.sheets.empty());
    EXPECT_EQ(0, run.layout.placed_parts);
    EXPECT_EQ(0, run.progress_slot_calls) << "the sheet loop was skipped";
    ExpectValid(run, 0.0, "stopped run");
}

TEST(NestingRun, StopInTheSearchKeepsTheSheetsFound)
{
    TTrueShapeOptimizer o;
    o.set_OptimizationLevel(4);
    DefineProblem(o, {{TTestPart::l_shape, 20, 20, 90, 1, 12}}, {{false, 60, 40, 0, 4}});
    TRunObserver run;
    run.stop_after_evaluations = 3;
    RunObserved(o, run);
    // The evaluation that asked to stop, then the report that opens the first
    // generation, which sees the stop: no further evaluation, no other sheet searched.
    EXPECT_EQ(4, run.progress_slot_calls);
    EXPECT_EQ(1, run.finish_slot_calls);
    EXPECT_GE(run.layout.sheets.size(), 1u) << "the best layout so far is still recorded";
    ExpectValid(run, 0.0, "stopped search");
}

// A sheet's layout is laid on the equal sheets after it at once, in place of
// their own searches. A stop in its search keeps those copies: they are the
// best layout found, and a stopped run hands over what it found.
TEST(NestingRun, AStopInASheetsSearchStillLaysItsLayoutOnTheEqualSheetsAfterIt)
{
    struct TCase
    {
        const char* why;
        int32_t stop_after_evaluations;
    };
    const std::vector<TCase> cases = {
        {"stopped in the first sheet's search", 3},
        {"not stopped", 0},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        TTrueShapeOptimizer o;
        o.set_OptimizationLevel(4);
        DefineProblem(o, {{TTestPart::rectangle, 10, 10, 0, 0, 40}}, {{false, 50, 20, 0, 10}});
        TRunObserver run;
        run.stop_after_evaluations = c.stop_after_evaluations;
        RunObserved(o, run);
        EXPECT_EQ(1, run.finish_slot_calls);
        EXPECT_EQ(4u, run.layout.sheets.size()) << "one layout, laid on every equal sheet it fills";
        EXPECT_EQ(40, run.layout.placed_parts);
        ExpectValid(run, 0.0, c.why);
    }
}

TEST(NestingRun, StopBeforeOptimizeHasNoEffectOnTheRun)
{
    TTrueShapeOptimizer o;
    DefineProblem(o, {{TTestPart::rectangle, 10, 10, 0, 0, 4}}, {{false, 50, 50}});
    o.Stop();
    TRunObserver run;
    RunObserved(o, run);
    EXPECT_EQ(4, run.layout.placed_parts);
}

TEST(NestingRun, EmptyInputEndsWithoutFinishAndLeavesTheComponentIdle)
{
    struct TCase
    {
        const char* why;
        int32_t parts;
        int32_t stocks;
    };
    const std::vector<TCase> cases = {{"no parts", 0, 1}, {"no stocks", 3, 0}, {"neither", 0, 0}};
    for (const TCase& c : cases)
    {
        TTrueShapeOptimizer o;
        std::vector<TTestPart> parts;
        if (c.parts)
            parts.push_back({TTestPart::rectangle, 5, 5, 0, 0, c.parts});
        std::vector<TTestStock> stocks;
        if (c.stocks)
            stocks.push_back({false, 50, 50, 0, c.stocks});
        DefineProblem(o, parts, stocks);
        TRunObserver run;
        RunObserved(o, run);
        EXPECT_EQ(1, run.preparation_calls) << c.why;
        EXPECT_EQ(0, run.finish_slot_calls) << c.why;
        EXPECT_EQ(0, run.finish_calls) << c.why;
        EXPECT_TRUE(o.IsIdle()) << c.why << ": a run with nothing to do must not leave the component busy";
        o.set_OptimizationLevel(5);
        int32_t level = 0;
        o.get_OptimizationLevel(level);
        EXPECT_EQ(5, level) << c.why;
    }
}

// 30 equal parts, 10 to a sheet, on 10 equal stocks: the first sheet is
// searched and its pattern repeated on the next two.
TEST(NestingRun, EqualStocksRepeatTheSearchedSheet)
{
    TRunObserver single;
    {
        TTrueShapeOptimizer o;
        DefineProblem(o, {{TTestPart::rectangle, 10, 10, 0, 0, 10}}, {{false, 50, 20, 0, 1}});
        RunObserved(o, single);
    }
    TTrueShapeOptimizer o;
    DefineProblem(o, {{TTestPart::rectangle, 10, 10, 0, 0, 30}}, {{false, 50, 20, 0, 10}});
    TRunObserver run;
    RunObserved(o, run);
    ASSERT_EQ(3u, run.layout.sheets.size());
    EXPECT_EQ(30, run.layout.placed_parts);
    for (size_t s = 0; s < 3; s++)
    {
        EXPECT_EQ(10u, run.layout.sheets[s].pieces.size());
        EXPECT_EQ(static_cast<int32_t>(s), run.layout.sheets[s].stock);
        EXPECT_NEAR(1.0, run.layout.sheets[s].utilization, 1e-9);
    }
    EXPECT_EQ(single.progress_slot_calls, run.progress_slot_calls) << "only the first sheet was searched";
    ExpectValid(run, 0.0, "repeated sheets");
}

TEST(NestingRun, SheetCursorReadsEverySheetInAnyOrder)
{
    TTrueShapeOptimizer o;
    DefineProblem(o, {{TTestPart::rectangle, 10, 10, 0, 0, 30}}, {{false, 50, 20, 0, 10}});
    struct TReads
    {
        TTrueShapeOptimizer* o;
        std::vector<int32_t> stocks;
        double utilization_bad = -1;
        int32_t stock_of_past_end = -1;
        int32_t kind_past_end = -5;
    } reads{&o, {}};
    o.finish_slot.Set(
        [](void* context)
        {
            TReads* r = static_cast<TReads*>(context);
            for (int32_t sheet : {0, 1, 2, 2, 1, 0, 2})
            {
                int32_t kind = -1, stock = -1;
                uint64_t user = 0;
                r->o->GetSheetStock(sheet, kind, stock, user);
                r->stocks.push_back(stock);
            }
            int32_t stock = -1;
            uint64_t user = 0;
            r->o->GetSheetUtilization(-1, r->utilization_bad, stock, user);
            r->o->GetSheetStock(3, r->kind_past_end, r->stock_of_past_end, user);
        },
        &reads);
    o.Optimize(nullptr, nullptr);
    EXPECT_EQ((std::vector<int32_t>{0, 1, 2, 2, 1, 0, 2}), reads.stocks);
    EXPECT_DOUBLE_EQ(0.0, reads.utilization_bad);
    EXPECT_EQ(10, reads.stock_of_past_end) << "past the last sheet: the stock count";
    EXPECT_EQ(-5, reads.kind_past_end);
}

// Three stocks that no part fits, then a larger one: the small group is
// skipped as a whole and the large stock is nested.
TEST(NestingRun, StockGroupThatNoPartFitsIsSkipped)
{
    TTrueShapeOptimizer o;
    DefineProblem(o, {{TTestPart::rectangle, 30, 30, 0, 0, 2}},
                  {{false, 20, 20, 0, 3}, {false, 100, 50, 0, 1}});
    TRunObserver run;
    RunObserved(o, run);
    ASSERT_EQ(1u, run.layout.sheets.size());
    EXPECT_EQ(3, run.layout.sheets[0].stock);
    EXPECT_EQ(2, run.layout.placed_parts);
    ExpectValid(run, 0.0, "group skip");
}

// A single part lands in the corner that the starting corner names, whatever
// the direction.
TEST(NestingRun, StartingCornerPutsTheFirstPartInItsCorner)
{
    struct TCase
    {
        int32_t corner;
        int32_t direction;
        bool right;
        bool top;
    };
    const std::vector<TCase> cases = {{0, 0, false, false}, {0, 1, false, false}, {1, 0, true, false},
                                      {1, 1, true, false},  {2, 0, true, true},   {2, 1, true, true},
                                      {3, 0, false, true},  {3, 1, false, true}};
    for (const TCase& c : cases)
    {
        TTrueShapeOptimizer o;
        o.set_OptimizationStartingCorner(c.corner);
        o.set_OptimizationStartingDirection(c.direction);
        DefineProblem(o, {{TTestPart::l_shape, 12, 9, 0, 0, 1}}, {{false, 100, 60}});
        TRunObserver run;
        RunObserved(o, run);
        ASSERT_EQ(1u, run.layout.sheets.size()) << c.corner << "/" << c.direction;
        ASSERT_EQ(1u, run.layout.sheets[0].pieces.size());
        double min_x = 1e9, min_y = 1e9, max_x = -1e9, max_y = -1e9;
        for (const t_point& p : run.layout.sheets[0].pieces[0].outline)
        {
            min_x = std::min(min_x, p.x);
            min_y = std::min(min_y, p.y);
            max_x = std::max(max_x, p.x);
            max_y = std::max(max_y, p.y);
        }
        EXPECT_NEAR(c.right ? 100.0 : 0.0, c.right ? max_x : min_x, 1.0) << c.corner << "/" << c.direction;
        EXPECT_NEAR(c.top ? 60.0 : 0.0, c.top ? max_y : min_y, 1.0) << c.corner << "/" << c.direction;
        ExpectValid(run, 0.0, "starting corner");
    }
}

TEST(NestingRun, SameSeedGivesTheSameSheets)
{
    std::vector<TRunObserver> runs(2);
    for (TRunObserver& run : runs)
    {
        TTrueShapeOptimizer o;
        o.set_OptimizationLevel(30);
        o.set_RandomSeed(1234);
        DefineProblem(o, {{TTestPart::l_shape, 20, 14, 90, 1, 9}, {TTestPart::arc_top, 16, 8, 90, 0, 9}},
                      {{false, 70, 50, 0, 3}});
        RunObserved(o, run);
        ExpectValid(run, 0.0, "seeded run");
    }
    ASSERT_EQ(runs[0].layout.sheets.size(), runs[1].layout.sheets.size());
    EXPECT_EQ(runs[0].progress_slot_calls, runs[1].progress_slot_calls);
    for (size_t s = 0; s < runs[0].layout.sheets.size(); s++)
    {
        const TCheckSheet& a = runs[0].layout.sheets[s];
        const TCheckSheet& b = runs[1].layout.sheets[s];
        ASSERT_EQ(a.pieces.size(), b.pieces.size());
        for (size_t k = 0; k < a.pieces.size(); k++)
        {
            EXPECT_EQ(a.pieces[k].part, b.pieces[k].part);
            ASSERT_EQ(a.pieces[k].outline.size(), b.pieces[k].outline.size());
            EXPECT_DOUBLE_EQ(a.pieces[k].outline[0].x, b.pieces[k].outline[0].x);
            EXPECT_DOUBLE_EQ(a.pieces[k].outline[0].y, b.pieces[k].outline[0].y);
        }
    }
}

// Pieces on a circle stock with a trim margin stay inside the circle shrunk
// by the margin (the checker tests against that disc).
TEST(NestingRun, TrimmedCircleStockKeepsPiecesInsideTheMargin)
{
    for (int32_t corner : {0, 2})
    {
        TTrueShapeOptimizer o;
        o.set_OptimizationStartingCorner(corner);
        DefineProblem(o, {{TTestPart::rectangle, 12, 8, 90, 0, 30}}, {{true, 50, 0, 6, 1}});
        TRunObserver run;
        RunObserved(o, run);
        ASSERT_EQ(1u, run.layout.sheets.size());
        EXPECT_GT(run.layout.placed_parts, 5);
        ExpectValid(run, 0.0, "trimmed circle stock");
    }
}

TEST(NestingRun, CutterGapAndCutterTypesKeepPiecesApart)
{
    for (int32_t type : {0, 1})
    {
        TTrueShapeOptimizer o;
        o.set_CutterType(type);
        o.set_CutterDiameter(2.5);
        o.set_Resolution(0.5);
        DefineProblem(o, {{TTestPart::l_shape, 18, 18, 90, 1, 8}, {TTestPart::circle, 5, 0, 0, 0, 6}},
                      {{false, 80, 60, 0, 2, 0, 30, 20, 8}});
        TRunObserver run;
        RunObserved(o, run);
        EXPECT_GT(run.layout.placed_parts, 6) << type;
        ExpectValid(run, 2.5, type ? "cutter type 1" : "cutter type 0");
    }
}

// A 200 x 200 frame with a 100 x 100 hole that takes parts, and four 30 x 30
// squares that fit on the sheet only in the hole. With cutter type 1 the
// squares met the hole's edge (its stamp was not shrunk), and at a distance
// of no whole number of rows the hole's stamp lay half a unit off the frame's
// hole: squares laid there overlapped the frame and the engine's own check
// took them off again.
TEST(NestingRun, PartsInAHoleKeepTheCutterDistanceFromItsEdge)
{
    struct TCase
    {
        const char* why;
        int32_t cutter_type;
        double distance;
    };
    const std::vector<TCase> cases = {
        {"cutter type 1, a whole number of rows", 1, 10.0},
        {"cutter type 1, rounded up to whole rows", 1, 2.5},
        {"cutter type 0, a whole number of rows", 0, 10.0},
        {"cutter type 0, not a whole number of rows", 0, 2.5},
    };
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        TTrueShapeOptimizer o;
        o.set_CutterType(c.cutter_type);
        o.set_CutterDiameter(c.distance);
        o.set_Resolution(1.0);
        DefineProblem(o, {{TTestPart::frame, 200, 100, 0, 0, 1}, {TTestPart::rectangle, 30, 30, 0, 0, 4}},
                      {{false, 220, 220}});
        TRunObserver run;
        RunObserved(o, run);
        EXPECT_EQ(5, run.layout.placed_parts) << "none left over";
        ExpectValid(run, c.distance, c.why);
        ASSERT_EQ(1u, run.layout.sheets.size());
        const std::vector<TCheckPiece>& pieces = run.layout.sheets[0].pieces;
        const TCheckPiece* frame = nullptr;
        for (const TCheckPiece& piece : pieces)
            if (piece.part == 0)
                frame = &piece;
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(1u, frame->holes.size());
        for (const TCheckPiece& piece : pieces)
        {
            if (piece.part == 0)
                continue;
            for (const t_point& p : piece.outline)
                EXPECT_TRUE(polyline_contains(frame->holes[0], p))
                    << "square " << piece.part << " in the hole";
        }
    }
}

// Fifteen discs of radius 50 fill a 600 x 330 sheet in the circle pattern.
// With cutter type 1 its staggered rows stood 3.77 apart at a cutter of 5.
TEST(NestingRun, CirclePatternKeepsTheCutterDistance)
{
    for (int32_t type : {0, 1})
    {
        SCOPED_TRACE(type ? "cutter type 1" : "cutter type 0");
        TTrueShapeOptimizer o;
        o.set_CutterType(type);
        o.set_CutterDiameter(5.0);
        o.set_Resolution(1.0);
        DefineProblem(o, {{TTestPart::circle, 50, 0, 0, 0, 15}}, {{false, 600, 330, 0, 1}});
        TRunObserver run;
        RunObserved(o, run);
        EXPECT_EQ(15, run.layout.placed_parts);
        ExpectValid(run, 5.0, "discs in the circle pattern");
    }
}

// Equal circles of which only the first may be mirrored or turned were taken
// for one part: the second took over the first's orientation table, longer
// than its own, and the search read past the end of the second's genes (and
// could lay it in an orientation it does not allow). Each keeps its own.
TEST(NestingRun, EqualCircleTookOverTheOrientationTableOfOneWithMore)
{
    struct Case
    {
        const char* why;
        std::vector<TTestPart> parts;
    };
    const std::vector<Case> cases = {
        {"a circle that may be mirrored before an equal one that may not",
         {{TTestPart::circle, 5, 0, 0, 1, 3}, {TTestPart::circle, 5, 0, 0, 0, 3}}},
        {"a holed circle that may be mirrored before an equal one that may not",
         {{TTestPart::circle_hole, 5, 0, 0, 1, 3}, {TTestPart::circle_hole, 5, 0, 0, 0, 3}}},
        {"a holed circle turned by quarters before an equal one that is not turned",
         {{TTestPart::circle_hole, 5, 0, 90, 0, 3}, {TTestPart::circle_hole, 5, 0, 0, 0, 3}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TTrueShapeOptimizer o;
        const int32_t count = DefineProblem(o, c.parts, {{false, 60, 40}});
        TRunObserver run;
        RunObserved(o, run);
        EXPECT_EQ(count, run.layout.placed_parts);
        ExpectValid(run, 0.0, c.why);
        for (const TCheckSheet& sheet : run.layout.sheets)
            for (const TCheckPiece& piece : sheet.pieces)
            {
                const TTestPart& given = c.parts[piece.part < 3 ? 0 : 1];
                EXPECT_TRUE(given.mirror != 0 || piece.mirrored == 0) << "part " << piece.part << " mirrored";
                EXPECT_TRUE(given.step != 0.0 || piece.angle == 0.0)
                    << "part " << piece.part << " at " << piece.angle;
            }
    }
}

// Parts that would need a step past a full turn get one orientation; zero-
// length stocks and parts far beyond the raster's range stay unplaced.
TEST(NestingRun, DegenerateInputNeitherCrashesNorPlacesWrongly)
{
    {
        TTrueShapeOptimizer o;
        DefineProblem(o, {{TTestPart::l_shape, 10, 10, 400, 1, 4}}, {{false, 40, 40}});
        TRunObserver run;
        RunObserved(o, run);
        EXPECT_EQ(4, run.layout.placed_parts) << "a part with no orientation gets angle 0";
        ExpectValid(run, 0.0, "step above 360");
    }
    {
        TTrueShapeOptimizer o;
        DefineProblem(o, {{TTestPart::rectangle, 10, 10, 0, 0, 2}}, {{false, 0, 0, 0, 2}});
        TRunObserver run;
        RunObserved(o, run);
        EXPECT_EQ(1, run.finish_slot_calls);
        EXPECT_EQ(0, run.layout.placed_parts);
        ExpectValid(run, 0.0, "zero-length stocks");
    }
    {
        TTrueShapeOptimizer o;
        DefineProblem(o, {{TTestPart::rectangle, 2200, 1, 0, 0, 1}, {TTestPart::rectangle, 10, 10, 0, 0, 3}},
                      {{false, 100, 100}});
        TRunObserver run;
        RunObserved(o, run);
        EXPECT_EQ(3, run.layout.placed_parts);
        EXPECT_EQ(1, run.layout.stock_count);
        EXPECT_EQ(1, run.layout.part_sheet[0]) << "the oversized part reports the stock count";
        ExpectValid(run, 0.0, "oversized part");
    }
}

// Random mixes with fixed seeds: whatever the input, the layout is valid.
TEST(NestingRun, RandomInstancesGiveValidLayouts)
{
    for (uint32_t seed : {11u, 23u, 37u})
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> size(4.0, 25.0);
        std::uniform_int_distribution<int> shape(0, 5);
        std::vector<TTestPart> parts;
        for (int i = 0; i < 8; i++)
        {
            const TTestPart::Shape s = static_cast<TTestPart::Shape>(shape(random));
            const double a =
                s == TTestPart::circle || s == TTestPart::circle_hole ? size(random) / 3 : size(random);
            parts.push_back({s, a, size(random), (i % 3) * 45.0, static_cast<uint8_t>(i % 2), 1 + i % 3});
        }
        TTrueShapeOptimizer o;
        o.set_RandomSeed(static_cast<int32_t>(seed));
        o.set_OptimizationLevel(2);
        o.set_CutterDiameter(0.5);
        o.set_OptimizationStartingCorner(static_cast<int32_t>(seed % 4));
        o.set_OptimizationStartingDirection(static_cast<int32_t>(seed % 2));
        DefineProblem(o, parts, {{false, 90, 70, 0, 2, 0, 40, 30, 10}, {true, 40, 0, 2, 1}});
        TRunObserver run;
        RunObserved(o, run);
        EXPECT_GT(run.layout.placed_parts, 0) << seed;
        ExpectValid(run, 0.5, ("random instance " + std::to_string(seed)).c_str());
    }
}

// Random jobs of both cutter types in which parts go into the holes of others
// (square, arc-edged and round holes, polygon and circle holders), at cutter
// distances of whole and of broken rows: every piece keeps the distance from
// every other and from the edge of the hole it lies in.
TEST(NestingRun, RandomJobsWithPartsInHolesKeepTheCutterDistance)
{
    const int32_t k_jobs = 4;
    int32_t in_holes[2] = {0, 0};
    for (int32_t job = 0; job < k_jobs; job++)
    {
        std::mt19937 random(static_cast<uint32_t>(1000 + job));
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const TTestPart::Shape holders[] = {TTestPart::frame, TTestPart::arc_frame, TTestPart::ring,
                                            TTestPart::annulus};
        const TTestPart::Shape smalls[] = {TTestPart::rectangle, TTestPart::l_shape, TTestPart::arc_top,
                                           TTestPart::circle, TTestPart::circle_hole};
        std::vector<TTestPart> parts;
        for (int32_t k = 0; k < 2; k++)
        {
            const TTestPart::Shape shape = holders[(job + k) % 4];
            const double a = 40 + 30 * unit(random);
            const double b = shape == TTestPart::annulus ? a * (0.55 + 0.2 * unit(random))
                                                         : a * (0.45 + 0.15 * unit(random));
            parts.push_back({shape, a, b, 90.0 * (random() % 2), 0, 1});
        }
        for (int32_t k = 0; k < 4; k++)
        {
            const TTestPart::Shape shape = smalls[random() % 5];
            const bool round = shape == TTestPart::circle || shape == TTestPart::circle_hole;
            const double a = (round ? 3 : 6) + (round ? 4 : 10) * unit(random);
            parts.push_back({shape, a, 4 + 8 * unit(random), 45.0 * (random() % 3),
                             static_cast<uint8_t>(k % 2), static_cast<int32_t>(2 + random() % 5)});
        }
        const double distance = 0.5 + 3.5 * unit(random);
        for (int32_t type : {0, 1})
        {
            TTrueShapeOptimizer o;
            o.set_CutterType(type);
            o.set_CutterDiameter(distance);
            o.set_Resolution(job % 3 == 0 ? 0.5 : 1.0);
            o.set_RandomSeed(job);
            o.set_OptimizationStartingCorner(job % 4);
            o.set_OptimizationStartingDirection((job / 2) % 2);
            DefineProblem(o, parts, {{false, 150, 110, 0, 2}});
            TRunObserver run;
            RunObserved(o, run);
            const std::string what = "job " + std::to_string(job) + ", cutter type " + std::to_string(type);
            EXPECT_GT(run.layout.placed_parts, 0) << what;
            ExpectValid(run, distance, what.c_str());
            for (const TCheckSheet& sheet : run.layout.sheets)
                in_holes[type] += PiecesInHoles(sheet);
        }
    }
    EXPECT_GT(in_holes[0], 0) << "parts went into holes with cutter type 0";
    EXPECT_GT(in_holes[1], 0) << "parts went into holes with cutter type 1";
}

// Regression: with starting direction 1 a mirrored piece was recorded up to
// a raster row below its raster when its height was no whole number of rows,
// nearer its neighbours than the cutter allows or over them; the engine's own
// check then took some off, or missed them. Random jobs of mirrored slanted,
// arc-topped and round parts with heights of broken rows, at both cutter
// types: every part is placed, and every two pieces keep the cutter's gap
// (twice the cutter between outlines grown for type 0) far more tightly than
// the rows.
TEST(NestingRun, MirroredPiecesWithStartingDirection1KeepTheCutterGap)
{
    int32_t mirrored = 0;
    for (int32_t job = 0; job < 4; job++)
    {
        std::mt19937 random(static_cast<uint32_t>(300 + job));
        std::uniform_real_distribution<double> size(6.3, 23.7);
        const TTestPart::Shape shapes[] = {TTestPart::l_shape, TTestPart::arc_top, TTestPart::circle,
                                           TTestPart::rectangle};
        std::vector<TTestPart> parts;
        for (int32_t k = 0; k < 4; k++)
        {
            const TTestPart::Shape shape = shapes[(job + k) % 4];
            const double a = shape == TTestPart::circle ? size(random) / 2.5 : size(random);
            parts.push_back({shape, a, size(random), 90.0, 1, 6});
        }
        for (int32_t type : {0, 1})
        {
            const double cutter = type == 0 ? 0.5 * (job % 2) : 2.5;
            TTrueShapeOptimizer o;
            o.set_CutterType(type);
            o.set_CutterDiameter(cutter);
            o.set_Resolution(1.0);
            o.set_RandomSeed(job);
            o.set_OptimizationLevel(2);
            o.set_OptimizationStartingCorner(job % 4);
            o.set_OptimizationStartingDirection(1);
            const int32_t count = DefineProblem(o, parts, {{false, 130, 90, 0, 4}});
            TRunObserver run;
            RunObserved(o, run);
            const std::string what = "job " + std::to_string(job) + ", cutter type " + std::to_string(type);
            EXPECT_EQ(run.layout.placed_parts, count) << what;
            const std::vector<std::string> failures =
                CheckLayout(run.layout, type == 0 ? 2.0 * cutter : cutter, 0.002);
            EXPECT_TRUE(failures.empty()) << what << ":\n" << JoinFailures(failures);
            for (const TCheckSheet& sheet : run.layout.sheets)
                for (const TCheckPiece& piece : sheet.pieces)
                    mirrored += piece.mirrored;
        }
    }
    EXPECT_GT(mirrored, 10);
}

TEST(NestingRun, PieceReadersRefuseWhatDoesNotExist)
{
    TTrueShapeOptimizer o;
    DefineProblem(o, {{TTestPart::circle, 5, 0, 0, 0, 1}, {TTestPart::ring, 12, 0, 0, 0, 1}},
                  {{false, 60, 30}});
    struct TRead
    {
        TTrueShapeOptimizer* o;
        int32_t circle_piece = -1;
        double vertex_x = -3;
        int32_t hole_kind = -3;
        double utilization = -1;
        double placed_area = 0, stock_area = 0;
    } read{&o};
    o.finish_slot.Set(
        [](void* context)
        {
            TRead* r = static_cast<TRead*>(context);
            for (int32_t k = 0; k < 2; k++)
            {
                int32_t kind = -1, vertices = 0, holes = 0, stock = 0, part = 0;
                double cx, cy, rad, angle, x, y;
                uint8_t mirrored;
                uint64_t su, pu;
                r->o->GetPiece(0, k, kind, vertices, cx, cy, rad, angle, mirrored, holes, x, y, stock, part,
                               su, pu);
                if (kind == 1)
                    r->circle_piece = k;
            }
            uint8_t is_arc, direction;
            double y, cx, cy;
            int32_t stock, part, vertices = 0;
            uint64_t su, pu, vu;
            r->o->GetPieceVertex(0, r->circle_piece, 0, is_arc, r->vertex_x, y, cx, cy, direction, stock,
                                 part, su, pu, vu);
            double rad = 0;
            r->o->GetPieceHole(0, r->circle_piece, 0, r->hole_kind, vertices, cx, cy, rad, stock, part, su,
                               pu, vu);
            r->o->GetSheetUtilization(0, r->utilization, stock, su);
            r->o->get_PlacedArea(r->placed_area);
            r->o->GetStockArea(0, r->stock_area);
        },
        &read);
    o.Optimize(nullptr, nullptr);
    ASSERT_GE(read.circle_piece, 0);
    EXPECT_DOUBLE_EQ(-3.0, read.vertex_x) << "a circle piece has no vertices";
    EXPECT_EQ(-3, read.hole_kind) << "the circle part has no holes";
    EXPECT_NEAR(read.placed_area / read.stock_area, read.utilization, 1e-12);
}

} // namespace

namespace
{

// Where every piece of a layout lies, as exactly as the readers give it.
std::vector<double> PiecePlaces(const TCheckLayout& layout)
{
    std::vector<double> places;
    for (const TCheckSheet& sheet : layout.sheets)
        for (const TCheckPiece& piece : sheet.pieces)
        {
            places.push_back(sheet.stock);
            places.push_back(piece.part);
            places.push_back(piece.angle);
            places.push_back(piece.mirrored);
            for (const t_point& point : piece.outline)
            {
                places.push_back(point.x);
                places.push_back(point.y);
            }
        }
    return places;
}

} // namespace

// A caller that defers the release takes the run's part and sheet records,
// and the sheets it laid, after the run, whichever way it ended, and gets the
// layout it gets without: the engine is empty and idle after the run either
// way. A stop in the preparation releases twice (at the stop and at the
// run's end), and the second release freed what the first had kept.
TEST(NestingRun, ADeferredReleaseHandsTheRunsRecordsToTheCaller)
{
    struct Case
    {
        const char* why;
        bool stop_in_preparation;
        int32_t stop_at_progress; // the call of the progress function that stops (0 never)
    };
    const std::vector<Case> cases = {
        {"a run to its end", false, 0},
        {"a stop once the preparation is done", true, 0},
        {"a stop while the parts are prepared (released twice)", false, 2},
    };
    const std::vector<TTestPart> parts = {{TTestPart::l_shape, 20, 20, 90, 1, 6},
                                          {TTestPart::ring, 16, 0, 90, 0, 4}};
    const std::vector<TTestStock> stocks = {{false, 60, 40, 0, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        std::vector<double> places[2];
        for (uint8_t defer = 0; defer <= 1; ++defer)
        {
            TTrueShapeOptimizer o;
            o.set_OptimizationLevel(2);
            const int32_t defined = DefineProblem(o, parts, stocks);
            o.set_DeferRelease(defer);
            TRunObserver run;
            run.stop_in_preparation = c.stop_in_preparation;
            run.stop_at_progress = c.stop_at_progress;
            RunObserved(o, run);
            places[defer] = PiecePlaces(run.layout);

            EXPECT_TRUE(o.IsIdle());
            int32_t count = -1;
            o.get_NumberOfParts(count);
            EXPECT_EQ(0, count);
            o.get_NumberOfStocks(count);
            EXPECT_EQ(0, count);
            TNestReleasedRecords records;
            o.TakeReleasedRecords(records);
            EXPECT_EQ(defer != 0 ? defined : 0, records.parts.count);
            EXPECT_EQ(defer != 0 ? 3 : 0, records.stocks.count);
            EXPECT_EQ(defer != 0 ? static_cast<int32_t>(run.layout.sheets.size()) : 0,
                      records.results.sheets.count)
                << "the sheets the run laid";
            o.get_NumberOfSheets(count);
            EXPECT_EQ(0, count);
            if (defer != 0 && records.parts.count > 0)
            {
                EXPECT_EQ(1000, records.parts.parts[0].UserDefinedData) << "the run's own parts";
            }
            TNestReleasedRecords again;
            o.TakeReleasedRecords(again);
            EXPECT_EQ(0, again.parts.count) << "handed over once";
        }
        EXPECT_EQ(places[0], places[1]);
        if (!c.stop_in_preparation && c.stop_at_progress == 0)
        {
            EXPECT_FALSE(places[0].empty());
        }
    }
}
