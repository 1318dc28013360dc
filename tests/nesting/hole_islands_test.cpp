// Parts drawn with a piece inside their cut-out: the piece comes in as a hole
// inside a hole and is material again. Every layout is read back through the
// component's readers and checked with every outline taken the even-odd way.
#include "tests/support/nesting/layout_checks.h"
#include "nesting_problems.h"

#include "nesting/true_shape_optimizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Length tolerance of the layout checks: well below the raster rows used here.
const double k_check_tol = 0.02;

// Two 60 x 60 plates with a 40 x 40 cut-out holding a disc of radius 6.7,
// and small pieces that fit beside the disc; one 140 x 66 sheet, so that
// what does not go into the cut-outs finds little room elsewhere.
std::vector<TTestPart> PlatesAndSmallPieces(uint8_t fill, bool smalls)
{
    std::vector<TTestPart> parts = {{TTestPart::plate_with_disc, 60, 40, 90, 0, 2, fill}};
    if (smalls)
    {
        parts.push_back({TTestPart::rectangle, 8, 11, 90, 0, 14});
        parts.push_back({TTestPart::circle, 3.5, 0, 0, 0, 6});
        parts.push_back({TTestPart::l_shape, 12, 12, 90, 1, 3});
    }
    return parts;
}

// Regression: a plate drawn with a disc inside its cut-out was left out of
// every run (0 of 2 placed on empty sheets). Both plates are placed, with
// part in part on and off, with and without a cutter of either type, in the
// plain and a mirrored frame; with part in part on small pieces go into the
// cut-outs beside the discs, and every piece keeps the cutter distance from
// every outline of every other, the discs' included.
TEST(NestingIslands, PlatesWithADiscInTheirCutOutNestAsDrawn)
{
    struct Case
    {
        const char* why;
        uint8_t fill;
        int32_t cutter_type;
        double cutter;
        bool smalls;
    };
    const std::vector<Case> cases = {
        {"part in part off, no cutter", 0, 0, 0.0, true},
        {"part in part off, cutter 2", 0, 0, 2.0, true},
        {"part in part on, no cutter", 1, 0, 0.0, true},
        {"part in part on, the plates alone", 1, 0, 1.0, false},
        {"part in part on, outlines grown by a cutter of 1.5", 1, 0, 1.5, true},
        {"part in part on, cutter 1.5 rounded up to rows: the cut-out shrinks and the disc grows in the "
         "stamp",
         1, 1, 1.5, true},
        {"part in part on, cutter type 1 of 2.5 with half rows", 1, 1, 2.5, true},
    };
    for (const Case& c : cases)
    {
        for (int32_t frame = 0; frame < 2; frame++)
        {
            const std::string what = std::string(c.why) + (frame ? ", mirrored frame" : "");
            SCOPED_TRACE(what);
            TTrueShapeOptimizer o;
            o.set_CutterType(c.cutter_type);
            o.set_CutterDiameter(c.cutter);
            o.set_Resolution(c.cutter == 2.5 ? 0.5 : 1.0);
            o.set_RandomSeed(3);
            o.set_OptimizationLevel(2);
            o.set_OptimizationStartingCorner(frame ? 3 : 0);
            o.set_OptimizationStartingDirection(frame);
            DefineProblem(o, PlatesAndSmallPieces(c.fill, c.smalls), {{false, 140, 66, 0, 1}});
            TRunObserver run;
            RunObserved(o, run);

            int32_t plates = 0;
            for (const TCheckSheet& sheet : run.layout.sheets)
                for (const TCheckPiece& piece : sheet.pieces)
                    plates += piece.part < 2 ? 1 : 0;
            EXPECT_EQ(plates, 2);
            EXPECT_EQ(run.layout.part_left_out[0], 0);
            const std::vector<std::string> failures = CheckLayout(run.layout, c.cutter, k_check_tol);
            EXPECT_TRUE(failures.empty()) << JoinFailures(failures);
            int32_t in_holes = 0;
            for (const TCheckSheet& sheet : run.layout.sheets)
                in_holes += PiecesInHoles(sheet);
            if (c.fill && c.smalls)
                EXPECT_GT(in_holes, 0) << "small pieces went into the cut-outs";
            else
                EXPECT_EQ(in_holes, 0);
        }
    }
}

// Random jobs whose holders are plates with a disc in their cut-out, beside
// frames and rings, at cutter distances of whole and broken rows and both
// cutter types: every piece keeps the distance from every other, from the
// edge of the hole it lies in and from the disc in it.
TEST(NestingIslands, RandomJobsKeepTheCutterDistanceFromTheDiscs)
{
    int32_t in_holes = 0;
    for (int32_t job = 0; job < 4; job++)
    {
        const double b = 34 + 3 * job;
        std::vector<TTestPart> parts = {{TTestPart::plate_with_disc, b + 14 + job, b, 90.0 * (job % 2), 0, 2},
                                        {TTestPart::frame, 40, 22, 90, 0, 1},
                                        {TTestPart::rectangle, 6.0 + job, 9, 45, 0, 6},
                                        {TTestPart::circle, 2.5 + 0.5 * job, 0, 0, 0, 5},
                                        {TTestPart::arc_top, 10, 6, 90, 1, 4}};
        const double distance = 0.5 + 0.75 * job;
        for (int32_t type : {0, 1})
        {
            SCOPED_TRACE("job " + std::to_string(job) + ", cutter type " + std::to_string(type));
            TTrueShapeOptimizer o;
            o.set_CutterType(type);
            o.set_CutterDiameter(distance);
            o.set_Resolution(job % 2 == 0 ? 0.5 : 1.0);
            o.set_RandomSeed(job);
            o.set_OptimizationLevel(2);
            o.set_OptimizationStartingCorner(job % 4);
            o.set_OptimizationStartingDirection((job / 2) % 2);
            DefineProblem(o, parts, {{false, 150, 80, 0, 1}});
            TRunObserver run;
            RunObserved(o, run);
            EXPECT_GT(run.layout.placed_parts, 2);
            const std::vector<std::string> failures = CheckLayout(run.layout, distance, k_check_tol);
            EXPECT_TRUE(failures.empty()) << JoinFailures(failures);
            for (const TCheckSheet& sheet : run.layout.sheets)
                in_holes += PiecesInHoles(sheet);
        }
    }
    EXPECT_GT(in_holes, 0);
}

// A part the engine cannot take says why: one larger than every sheet in
// each of its rotations, one whose outlines cannot be cut as drawn (a disc
// reaching out of the cut-out it stands in). A part longer than the sheets
// only when laid along them, not when turned by 30 degrees, and pieces left
// over for want of room, say nothing.
TEST(NestingIslands, APartTheEngineCannotTakeSaysWhy)
{
    TTrueShapeOptimizer o;
    auto rectangle = [&o](int32_t p, double length, double width, double step)
    {
        o.SetPart(p, 0, 4, 0, 0, 0, 100 + p, 0, 0, 0, step, 0, 0);
        o.SetPartVertex(p, 0, 0, 0, 0);
        o.SetPartVertex(p, 1, 0, length, 0);
        o.SetPartVertex(p, 2, 0, length, width);
        o.SetPartVertex(p, 3, 0, 0, width);
    };
    o.set_NumberOfParts(6);
    rectangle(0, 130, 10, 90);
    o.SetPart(1, 0, 4, 2, 0, 0, 101, 0, 0, 0, 90, 0, 0);
    o.SetPartVertex(1, 0, 0, 0, 0);
    o.SetPartVertex(1, 1, 0, 30, 0);
    o.SetPartVertex(1, 2, 0, 30, 30);
    o.SetPartVertex(1, 3, 0, 0, 30);
    o.SetPartHole(1, 0, 0, 4, 1, 0, 0, 0, 0);
    o.SetPartHoleVertex(1, 0, 0, 0, 5, 5);
    o.SetPartHoleVertex(1, 0, 1, 0, 20, 5);
    o.SetPartHoleVertex(1, 0, 2, 0, 20, 25);
    o.SetPartHoleVertex(1, 0, 3, 0, 5, 25);
    o.SetPartHole(1, 1, 1, 0, 1, 1, 19, 15, 4);
    rectangle(2, 105, 8, 30);
    for (int32_t p = 3; p < 6; p++)
        rectangle(p, 90, 50, 0);
    o.set_NumberOfStocks(2);
    for (int32_t s = 0; s < 2; s++)
    {
        o.SetStock(s, 0, 4, 0, 0, 2000 + s, 0, 0, 0, 0);
        o.SetStockVertex(s, 0, 0, 0, 0);
        o.SetStockVertex(s, 1, 0, 100, 0);
        o.SetStockVertex(s, 2, 0, 100, 60);
        o.SetStockVertex(s, 3, 0, 0, 60);
    }
    TRunObserver run;
    RunObserved(o, run);

    EXPECT_EQ(run.layout.part_left_out,
              (std::vector<uint8_t>{k_part_fits_no_sheet, k_part_outline_refused, 0, 0, 0, 0}));
    EXPECT_EQ(run.layout.part_sheet[0], 2);
    EXPECT_EQ(run.layout.part_sheet[1], 2);
    EXPECT_GE(run.layout.placed_parts, 2);
    EXPECT_LT(run.layout.placed_parts, 5) << "a 90 x 50 piece is left over";
    const std::vector<std::string> failures = CheckLayout(run.layout, 0.0, k_check_tol);
    EXPECT_TRUE(failures.empty()) << JoinFailures(failures);
}

} // namespace
