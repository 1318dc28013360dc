// Input that a damaged file or a typed value can bring, given through the
// engine's public setters: every run ends with its result callback, never an
// abort, and what it reports as placed is a valid layout.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "controller_stub.h"
#include "tests/support/rectangular/layout_checks.h"
#include "rectangular/rectangular_optimizer.h"

namespace
{

const int32_t k_int_max = std::numeric_limits<int32_t>::max();

struct TypeCase
{
    const char* name;
    void (TRectangularOptimizer::*run)();
};

const TypeCase k_types[] = {
    {"edge to edge", &TRectangularOptimizer::OptimizeEdgeToEdge},
    {"follow contour", &TRectangularOptimizer::OptimizeFollowContour},
    {"multi-stage", &TRectangularOptimizer::OptimizeMultiStage},
};

struct Piece
{
    int32_t length, width;
};

// Pieces 0 .. n-1 as given (ids 100 + index), one 1000 x 600 sheet.
void Define(TRectangularOptimizer& engine, const std::vector<Piece>& pieces, int32_t sheet_length = 1000,
            int32_t sheet_width = 600)
{
    engine.set_NumberOfDemandPieces(int32_t(pieces.size()));
    for (size_t i = 0; i < pieces.size(); ++i)
        engine.SetDemandPiece(int32_t(i), pieces[i].length, pieces[i].width, 1, 100 + i);
    engine.set_NumberOfRepositoryPieces(1);
    engine.SetRepositoryPiece(0, sheet_length, sheet_width, 0, 0, 0, 0, 900, 0, -1, 1.0);
}

// Six good pieces that fit the sheet together.
std::vector<Piece> GoodPieces()
{
    return {{300, 200}, {300, 200}, {250, 150}, {250, 150}, {200, 100}, {200, 100}};
}

std::vector<Piece> GoodPiecesAnd(Piece extra)
{
    std::vector<Piece> pieces = GoodPieces();
    pieces.push_back(extra);
    return pieces;
}

struct HostileCase
{
    const char* why;
    std::function<void(TRectangularOptimizer&)> define;
    int32_t min_placed;
    int32_t max_placed;
};

TEST(RectangularHostileInput, EveryTypeEndsWithAValidLayout)
{
    const std::vector<HostileCase> cases = {
        {"one piece of negative length: the others are still placed",
         [](TRectangularOptimizer& e) {
             Define(e, GoodPiecesAnd({-40, 100}));
         },
         6, 6},
        {"one piece of negative width",
         [](TRectangularOptimizer& e) {
             Define(e, GoodPiecesAnd({40, -100}));
         },
         6, 6},
        {"a piece of zero length is not placed",
         [](TRectangularOptimizer& e) {
             Define(e, GoodPiecesAnd({0, 100}));
         },
         6, 6},
        {"a piece of INT32_MAX length is not placed",
         [](TRectangularOptimizer& e) {
             Define(e, GoodPiecesAnd({k_int_max, 100}));
         },
         6, 6},
        {"a piece of INT32_MAX by INT32_MAX",
         [](TRectangularOptimizer& e) {
             Define(e, GoodPiecesAnd({k_int_max, k_int_max}));
         },
         6, 6},
        {"a sheet of INT32_MAX by INT32_MAX",
         [](TRectangularOptimizer& e) { Define(e, GoodPieces(), k_int_max, k_int_max); }, 0, 6},
        {"a sheet of negative length takes nothing",
         [](TRectangularOptimizer& e) { Define(e, GoodPieces(), -1000); }, 0, 0},
        {"a cutter of INT32_MAX",
         [](TRectangularOptimizer& e)
         {
             Define(e, GoodPieces());
             e.set_CutterThickness(k_int_max);
         },
         0, 6},
        {"a seed of INT32_MAX",
         [](TRectangularOptimizer& e)
         {
             Define(e, GoodPieces());
             e.set_RandomSeed(k_int_max);
             e.set_OptimizationLevel(5);
         },
         6, 6},
        {"break widths, size tolerance and stages of INT32_MAX",
         [](TRectangularOptimizer& e)
         {
             Define(e, GoodPieces());
             e.set_MinimalBreakWidth(k_int_max);
             e.set_MinimalBreakLength(k_int_max);
             e.set_SizeTolerance(k_int_max);
             e.set_NumberOfStages(k_int_max);
             e.set_MaximalCutLength(k_int_max);
             e.set_MinimalUsefulSize(k_int_max);
         },
         0, 6},
        {"INT32_MAX demand pieces are refused: nothing to run",
         [](TRectangularOptimizer& e)
         {
             Define(e, GoodPieces());
             e.set_NumberOfDemandPieces(k_int_max);
         },
         0, 0},
        {"INT32_MAX sheets are refused: nothing to run",
         [](TRectangularOptimizer& e)
         {
             Define(e, GoodPieces());
             e.set_NumberOfRepositoryPieces(k_int_max);
         },
         0, 0},
        {"a NaN mutation rate",
         [](TRectangularOptimizer& e)
         {
             Define(e, GoodPieces());
             e.set_MutationRate(std::numeric_limits<double>::quiet_NaN());
         },
         6, 6},
    };
    for (const HostileCase& c : cases)
        for (const TypeCase& type : k_types)
        {
            SCOPED_TRACE(std::string(c.why) + ", " + type.name);
            TRectangularOptimizer engine;
            TControllerStub controller(engine);
            c.define(engine);
            (engine.*type.run)();
            int32_t total = 0;
            for (const TReadLayout& read : controller.layouts)
            {
                total += int32_t(read.layout.pieces.size());
                EXPECT_TRUE(layout_checks::CheckNoOverlap(read.layout));
                EXPECT_TRUE(layout_checks::CheckInsideTrimmedSheet(read.layout));
                for (const layout_checks::TCheckPiece& p : read.layout.pieces)
                    EXPECT_TRUE(p.x2 > p.x1 && p.y2 > p.y1) << "a placed piece has an area";
            }
            EXPECT_EQ(std::max(controller.placed_pieces, 0), total);
            EXPECT_GE(total, c.min_placed);
            EXPECT_LE(total, c.max_placed);
        }
}

// Many small pieces make each type spend seconds in loops that call no
// progress hook (decoding the first members, building free rectangles,
// clearing covered cuts, compacting stages). Stop asked from another thread
// while the first sheet is searched ends the run there: the search reports
// once more as it sees the stop, the loops after it end at their next poll,
// no further sheet is filled, and the result is still handed over. How soon,
// in seconds, for 100,000 pieces, is a benchmark
// (bench/rectangular/rectangular_stop_bench.cpp).
struct TStopFromAnotherThread
{
    TRectangularOptimizer* engine = nullptr;
    int32_t reports = 0;
    int32_t reports_after_stop = 0;
};

// The engine's progress hook: at the first report another thread asks for
// the stop, and the run goes on only once it has.
void StopAtTheFirstReport(void* context)
{
    TStopFromAnotherThread& stopper = *static_cast<TStopFromAnotherThread*>(context);
    if (++stopper.reports > 1)
    {
        ++stopper.reports_after_stop;
        return;
    }
    TRectangularOptimizer* engine = stopper.engine;
    std::thread other([engine] { engine->Stop(); });
    other.join();
}

TEST(RectangularHostileInput, StopReachesTheLongLoopsOfEveryType)
{
    for (const TypeCase& type : k_types)
    {
        SCOPED_TRACE(type.name);
        TRectangularOptimizer engine;
        TControllerStub controller(engine);
        TStopFromAnotherThread stopper;
        stopper.engine = &engine;
        engine.progress_callback = &StopAtTheFirstReport;
        engine.progress_context = &stopper;
        const int32_t count = 10000;
        engine.set_NumberOfDemandPieces(count);
        for (int32_t i = 0; i < count; ++i)
            engine.SetDemandPiece(i, 10 + i % 7, 10 + i % 5, 1, uint64_t(i));
        // Two sheets, which the pieces fill both.
        engine.set_NumberOfRepositoryPieces(2);
        for (int32_t s = 0; s < 2; ++s)
            engine.SetRepositoryPiece(s, 3000, 2000, 0, 0, 0, 0, 900 + s, 0, -1, 1.0);
        engine.set_CutterThickness(1);
        (engine.*type.run)();
        ASSERT_GE(stopper.reports, 1) << "the search reported";
        EXPECT_LE(stopper.reports_after_stop, 1) << "no search went on after the stop";
        EXPECT_EQ(1, controller.result_calls) << "a stopped run still hands over its result";
        EXPECT_LE(controller.layouts.size(), 1u) << "no sheet after the one the stop came in";
        for (const TReadLayout& read : controller.layouts)
            EXPECT_TRUE(layout_checks::CheckNoOverlap(read.layout));
    }
}

// A stop after a run's first layouts, at its first reports or once a sheet
// is filled, hands them over: the result holds at least one sheet, whose
// pieces are valid and are the pieces the run counts as placed, each once.
TEST(RectangularHostileInput, AStopAfterTheFirstLayoutsKeepsThem)
{
    for (int32_t stop_at : {1, 2, 4})
        for (const TypeCase& type : k_types)
        {
            SCOPED_TRACE(std::string(type.name) + ", stop at report " + std::to_string(stop_at));
            TRectangularOptimizer engine;
            TControllerStub controller(engine);
            controller.stop_at_progress_call = stop_at;
            // About three sheets' worth of pieces of 35 sizes.
            const int32_t count = 400;
            engine.set_NumberOfDemandPieces(count);
            for (int32_t i = 0; i < count; ++i)
                engine.SetDemandPiece(i, 40 + i % 7 * 10, 30 + i % 5 * 10, 1, uint64_t(i));
            engine.set_NumberOfRepositoryPieces(4);
            for (int32_t s = 0; s < 4; ++s)
                engine.SetRepositoryPiece(s, 1000, 600, 0, 0, 0, 0, 900 + s, 0, -1, 1.0);
            engine.set_CutterThickness(2);
            (engine.*type.run)();
            ASSERT_EQ(1, controller.result_calls);
            ASSERT_GE(controller.layouts.size(), 1u) << "the layouts found before the stop are kept";
            int32_t total = 0;
            std::vector<bool> seen(count, false);
            for (const TReadLayout& read : controller.layouts)
            {
                total += int32_t(read.layout.pieces.size());
                EXPECT_TRUE(layout_checks::CheckNoOverlap(read.layout));
                EXPECT_TRUE(layout_checks::CheckInsideTrimmedSheet(read.layout));
                EXPECT_TRUE(layout_checks::CheckBladeGaps(read.layout, 2));
                for (const layout_checks::TCheckPiece& p : read.layout.pieces)
                {
                    ASSERT_LT(p.id, uint64_t(count));
                    EXPECT_FALSE(seen[p.id]) << "piece " << p.id << " placed twice";
                    seen[p.id] = true;
                }
            }
            EXPECT_GT(total, 0);
            EXPECT_EQ(controller.placed_pieces, total);
        }
}

} // namespace
