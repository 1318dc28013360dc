// Parts drawn with a piece inside their cut-out: the piece comes in as a hole
// inside a hole and is material again. Every layout is read back through the
// component's readers and checked with every outline taken the even-odd way.
#include "tests/support/nesting/layout_checks.h"
#include "tests/support/nesting/outline_checks.h"
#include "nesting_problems.h"

#include "nesting/true_shape_optimizer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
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

// The stamp a placed plate leaves grows its islands by the cutter distance,
// as it grows its outline: without that growth the scan laid a square
// against the disc in the shrunk cut-out (cutter type 1, where the squares
// are scanned as they are), or a frame round the disc with its hole's edge
// against it (cutter type 0, where the frame is grown but the edge of its
// hole is not), nearer the disc than the distance; the engine's last check
// then took that piece off again and it was left over. Every piece is laid,
// the frame round the disc, and read back even-odd every piece keeps the
// distance from the disc as from the cut-out's edge.
TEST(NestingIslands, PiecesLaidBesideAnIslandOrRoundItKeepTheCutterDistanceFromIt)
{
    struct Case
    {
        const char* why;
        int32_t cutter_type;
        double cutter;
        double resolution;
        std::vector<TTestPart> parts;
        bool frame_round_the_disc;
    };
    const std::vector<Case> cases = {
        {"cutter type 1: squares beside the disc",
         1,
         2.0,
         1.0,
         {{TTestPart::plate_with_disc, 60, 40, 90, 0, 1}, {TTestPart::rectangle, 8, 8, 90, 0, 4}},
         false},
        {"cutter type 0: a frame round the disc",
         0,
         0.5,
         0.5,
         {{TTestPart::plate_with_disc, 60, 40, 90, 0, 1},
          {TTestPart::frame, 24, 22, 90, 0, 1},
          {TTestPart::rectangle, 3, 3, 90, 0, 1}},
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TTrueShapeOptimizer o;
        o.set_CutterType(c.cutter_type);
        o.set_CutterDiameter(c.cutter);
        o.set_Resolution(c.resolution);
        o.set_OptimizationLevel(1);
        // room for the plate alone: the other pieces go into its cut-out
        const double side = 60.0 + 2.0 * c.cutter + 1.0;
        const int32_t count = DefineProblem(o, c.parts, {{false, side, side, 0, 1}});
        TRunObserver run;
        RunObserved(o, run);

        EXPECT_EQ(run.layout.placed_parts, count) << "no piece was taken off for coming too near the disc";
        const std::vector<std::string> failures = CheckLayout(run.layout, c.cutter, k_check_tol);
        EXPECT_TRUE(failures.empty()) << JoinFailures(failures);
        if (!c.frame_round_the_disc)
            continue;
        ASSERT_EQ(run.layout.sheets.size(), 1u);
        const TCheckSheet& sheet = run.layout.sheets[0];
        const TCheckPiece* plate = nullptr;
        const TCheckPiece* frame = nullptr;
        for (const TCheckPiece& piece : sheet.pieces)
        {
            plate = piece.part == 0 ? &piece : plate;
            frame = piece.part == 1 ? &piece : frame;
        }
        ASSERT_NE(plate, nullptr);
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(plate->holes.size(), 2u);
        ASSERT_EQ(frame->holes.size(), 1u);
        EXPECT_TRUE(polyline_contains(frame->holes[0], plate->holes[1][0]))
            << "the disc lies in the frame's hole";
    }
}

// A plate of k x k square cut-outs of 20, 30 apart, each holding a disc of
// radius 4 (k * k islands), as part 0, then squares of 4 that fit beside the
// discs; one sheet that takes the plate.
void DefinePlateOfManyIslands(TTrueShapeOptimizer& o, int32_t k, int32_t squares)
{
    const double side = 30.0 * k + 10.0;
    o.set_NumberOfParts(1 + squares);
    o.SetPart(0, 0, 4, 2 * k * k, 0, 0, 1000, 0, 0, 0, 90, 0, 0);
    DefineRectangleOutline(o, 0, side, side);
    int32_t h = 0;
    for (int32_t j = 0; j < k; j++)
        for (int32_t i = 0; i < k; i++)
        {
            const double x = 10.0 + 30.0 * i;
            const double y = 10.0 + 30.0 * j;
            o.SetPartHole(0, h, 0, 4, 1, 5000 + h, 0, 0, 0);
            o.SetPartHoleVertex(0, h, 0, 1, x, y);
            o.SetPartHoleVertex(0, h, 1, 2, x + 20, y);
            o.SetPartHoleVertex(0, h, 2, 3, x + 20, y + 20);
            o.SetPartHoleVertex(0, h, 3, 4, x, y + 20);
            h++;
            o.SetPartHole(0, h, 1, 0, 1, 5000 + h, x + 10, y + 10, 4);
            h++;
        }
    for (int32_t q = 1; q <= squares; q++)
    {
        o.SetPart(q, 0, 4, 0, 0, 0, 1000 + q, 0, 0, 0, 90, 0, 0);
        DefineRectangleOutline(o, q, 4, 4);
    }
    o.set_NumberOfStocks(1);
    DefineStock(o, 0, {false, side + 4, side + 4});
}

// What the run does around a stop asked at the second report from inside the
// rasterisation of the plate's first grid.
struct TRasterStopProbe
{
    TTrueShapeOptimizer* optimizer = nullptr;
    int32_t reports_inside = 0;
    bool stopped = false;
    int32_t lines_at_stop = -1; // scan lines of the grid done when the stop was asked
    int32_t rows_of_grid = 0;
    int32_t reports_after_stop = 0;
    int32_t reports_inside_after_stop = 0;
    int32_t finishes = 0;
};
TRasterStopProbe* g_raster_stop = nullptr;

// The grown part grid being rasterised (its rows made, its extent not yet
// measured), or null.
const TRasterGrid* GridInTheMaking(const TTrueShapeOptimizer& o)
{
    const TNestGridList& list = o.engine.offset_grids.variants;
    for (int32_t g = 0; g < list.count; g++)
        if (list.grids[g].rows != nullptr && list.grids[g].num_rows > 0 && list.grids[g].right_extent == 0.0)
            return &list.grids[g];
    return nullptr;
}

// Scan lines done: line r fills row r.
int32_t LinesDone(const TRasterGrid& grid)
{
    int32_t done = 0;
    for (int32_t r = 0; r < grid.num_rows; r++)
        done += grid.rows[r].head != nullptr ? 1 : 0;
    return done;
}

void StopInsideTheRaster()
{
    TRasterStopProbe& probe = *g_raster_stop;
    const TRasterGrid* grid = GridInTheMaking(*probe.optimizer);
    if (probe.stopped)
    {
        probe.reports_after_stop++;
        probe.reports_inside_after_stop += grid != nullptr ? 1 : 0;
        return;
    }
    if (grid == nullptr || ++probe.reports_inside < 2)
        return;
    probe.stopped = true;
    probe.lines_at_stop = LinesDone(*grid);
    probe.rows_of_grid = grid->num_rows;
    // As the window's Cancel: from another thread, the run going on once asked.
    TTrueShapeOptimizer* optimizer = probe.optimizer;
    std::thread other([optimizer] { optimizer->Stop(); });
    other.join();
}

void CountFinish()
{
    g_raster_stop->finishes++;
}

// A plate of 400 islands took seconds to rasterise (every scan line walked
// every outline once per island) and looked at no stop meanwhile: a Cancel
// waited for it. The rasterisation now reports as it goes; a stop asked at
// one of its reports ends it before another line: no report comes from it
// after the stop, only the preparation's own as it ends, and the run ends
// without sheets.
TEST(NestingIslands, AStopWhileAPlateOfManyIslandsIsRasterisedEndsTheRasterAtOnce)
{
    TTrueShapeOptimizer o;
    o.set_CutterDiameter(1.0);
    DefinePlateOfManyIslands(o, 20, 10);
    TRasterStopProbe probe;
    probe.optimizer = &o;
    g_raster_stop = &probe;
    o.Optimize(&StopInsideTheRaster, &CountFinish);
    g_raster_stop = nullptr;

    ASSERT_TRUE(probe.stopped) << "the plate's rasterisation reported as it went";
    EXPECT_GT(probe.lines_at_stop, 0);
    EXPECT_LT(probe.lines_at_stop, probe.rows_of_grid) << "the stop came in the middle of the raster";
    EXPECT_EQ(probe.reports_inside_after_stop, 0) << "the rasterisation went on after the stop";
    // The grid builder's next report, the preparation's end and its time.
    EXPECT_LE(probe.reports_after_stop, 3);
    EXPECT_EQ(probe.finishes, 0) << "a stopped preparation ends the run without sheets";
    EXPECT_TRUE(o.IsIdle());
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
