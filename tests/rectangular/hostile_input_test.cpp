// Input that a damaged file or a typed value can bring, given through the
// engine's public setters: every run ends with its result callback, never an
// abort, and what it reports as placed is a valid layout.
#include <chrono>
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

// 100,000 small pieces make each type spend seconds to minutes in loops that
// call no progress hook (building free rectangles, clearing covered cuts,
// compacting stages). Stop asked from another thread must end the run soon.
TEST(RectangularHostileInput, StopReachesTheLongLoopsOfEveryType)
{
    // An unoptimised build under the sanitizers runs ten times slower or more,
    // and the suite shares the machine: the bound there is looser.
#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
    const double allowed_seconds = 10.0;
#else
    const double allowed_seconds = 1.0;
#endif
    for (const TypeCase& type : k_types)
    {
        SCOPED_TRACE(type.name);
        TRectangularOptimizer engine;
        TControllerStub controller(engine);
        const int32_t count = 100000;
        engine.set_NumberOfDemandPieces(count);
        for (int32_t i = 0; i < count; ++i)
            engine.SetDemandPiece(i, 10 + i % 7, 10 + i % 5, 1, uint64_t(i));
        engine.set_NumberOfRepositoryPieces(1);
        engine.SetRepositoryPiece(0, 3000, 2000, 0, 0, 0, 0, 900, 0, -1, 1.0);
        engine.set_CutterThickness(1);
        std::chrono::steady_clock::time_point asked;
        std::thread stopper(
            [&]
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                asked = std::chrono::steady_clock::now();
                engine.Stop();
            });
        (engine.*type.run)();
        const auto ended = std::chrono::steady_clock::now();
        stopper.join();
        const double late = std::chrono::duration<double>(ended - asked).count();
        EXPECT_LT(late, allowed_seconds) << "the run went on " << late << " s after Stop";
        EXPECT_EQ(1, controller.result_calls) << "a stopped run still hands over its result";
        for (const TReadLayout& read : controller.layouts)
            EXPECT_TRUE(layout_checks::CheckNoOverlap(read.layout));
    }
}

} // namespace
