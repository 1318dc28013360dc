// Why a part stays unplaced, and parts that fit a sheet only with their
// length across the sheet's. Every layout is read back through the
// component's readers and checked; the reasons through GetPartLeftOutReason.
#include "tests/support/nesting/layout_checks.h"
#include "nesting_problems.h"

#include "nesting/true_shape_optimizer.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

namespace
{

// Length tolerance of the layout checks: well below the raster rows used here.
const double k_check_tol = 0.02;

void DefineRectanglePart(TTrueShapeOptimizer& o, int32_t index, int32_t holes, double length, double width,
                         double step)
{
    o.SetPart(index, 0, 4, holes, 0, 0, 1000 + index, 0, 0, 0, step, 0, 0);
    DefineRectangleOutline(o, index, length, width);
}

// A bracket of length by width (x by y, the longer side at least 100) with a
// round hole a sixth of the shorter side across (radius 5 for a width of 30)
// 20 from each end of its longer side.
void DefineBracket(TTrueShapeOptimizer& o, int32_t index, double length, double width, double step)
{
    DefineRectanglePart(o, index, 2, length, width, step);
    const bool along_x = length >= width;
    const double radius = (along_x ? width : length) / 6.0;
    for (int32_t h = 0; h < 2; h++)
    {
        const double end = h == 0 ? 20.0 : (along_x ? length : width) - 20.0;
        o.SetPartHole(index, h, 1, 0, 0, h, along_x ? end : length / 2, along_x ? width / 2 : end, radius);
    }
}

// count brackets of length by width (DefineBracket) on one strip of
// sheet_length by sheet_width, the only sheet.
void DefineBracketsOnAStrip(TTrueShapeOptimizer& o, int32_t count, double length, double width, double step,
                            double sheet_length, double sheet_width)
{
    o.set_NumberOfParts(count);
    for (int32_t p = 0; p < count; p++)
        DefineBracket(o, p, length, width, step);
    o.set_NumberOfStocks(1);
    DefineStock(o, 0, {false, sheet_length, sheet_width});
}

// A sheet whose outline crosses itself: a bow tie over a box of length by width.
void DefineBowTieStock(TTrueShapeOptimizer& o, int32_t index, double length, double width)
{
    o.SetStock(index, 0, 4, 0, 0, 2000 + index, 0, 0, 0, 0);
    o.SetStockVertex(index, 0, 0, 0, 0);
    o.SetStockVertex(index, 1, 0, length, width);
    o.SetStockVertex(index, 2, 0, length, 0);
    o.SetStockVertex(index, 3, 0, 0, width);
}

struct TBracketCase
{
    const char* why;
    double part_length, part_width, step;
    double sheet_length, sheet_width;
    int32_t corner, direction;
    int32_t placed; // of the two brackets
    uint8_t reason; // for each bracket left out
};

// Regression: a 30 x 600 bracket with two holes on a strip entered as 50 x
// 2500 was refused as larger than every sheet: the raster's scale comes from
// the longest stock length (50), and a part more than ten times that was
// left out, though it lies along the strip. It is placed whichever side of
// the strip its length names, in every frame; a bracket that fits only
// turned, with turning not allowed, and one larger than the strip both ways
// are still left out as larger than every sheet.
// Regression: a bracket a hair longer than the strip (50 x 2501) was left
// unplaced with no reason: its box was allowed a whole raster row of slack
// across the rows, so it counted as fitting. Measured as drawn it is larger
// than every sheet, in every frame and whichever way it is drawn; one exactly
// as large as the strip is placed, and a second one is left over for want of
// room, with no reason.
TEST(NestingPartsLeftOut, ABracketOnAStripEnteredWidthFirstIsNested)
{
    const std::vector<TBracketCase> cases = {
        {"30 x 600 on a strip entered 50 x 2500, turning by quarters", 30, 600, 90, 50, 2500, 0, 0, 2, 0},
        {"the same, not allowed to turn: it lies along the strip as drawn", 30, 600, 0, 50, 2500, 0, 0, 2, 0},
        {"the same strip entered 2500 x 50", 30, 600, 90, 2500, 50, 0, 0, 2, 0},
        {"drawn 600 x 30, turning, on the strip entered 50 x 2500", 600, 30, 90, 50, 2500, 0, 0, 2, 0},
        {"starting corner 2", 30, 600, 90, 50, 2500, 2, 0, 2, 0},
        {"starting direction 1: the engine frame is turned", 30, 600, 90, 50, 2500, 1, 1, 2, 0},
        {"the strip 50 x 2500 in a turned frame, the bracket as drawn", 30, 600, 0, 50, 2500, 3, 1, 2, 0},
        {"drawn 600 x 30 and not allowed to turn: it fits the 50 x 2500 strip only turned", 600, 30, 0, 50,
         2500, 0, 0, 0, k_part_fits_no_sheet},
        {"30 x 600 not allowed to turn on the strip entered 2500 x 50", 30, 600, 0, 2500, 50, 0, 0, 0,
         k_part_fits_no_sheet},
        {"30 x 3000 turning: longer than the 50 x 2500 strip both ways", 30, 3000, 90, 50, 2500, 0, 0, 0,
         k_part_fits_no_sheet},
        {"30 x 600 turning on a 50 x 500 strip: too long both ways", 30, 600, 90, 50, 500, 0, 0, 0,
         k_part_fits_no_sheet},
        {"50 x 2501 turning: a hair longer than the 50 x 2500 strip", 50, 2501, 90, 50, 2500, 0, 0, 0,
         k_part_fits_no_sheet},
        {"50 x 2500.5 turning: half a row longer than the strip", 50, 2500.5, 90, 50, 2500, 0, 0, 0,
         k_part_fits_no_sheet},
        {"50 x 2501 not allowed to turn", 50, 2501, 0, 50, 2500, 0, 0, 0, k_part_fits_no_sheet},
        {"drawn 2501 x 50, turning", 2501, 50, 90, 50, 2500, 0, 0, 0, k_part_fits_no_sheet},
        {"50 x 2501 on the strip entered 2500 x 50", 50, 2501, 90, 2500, 50, 0, 0, 0, k_part_fits_no_sheet},
        {"50 x 2501 in the turned frame of starting direction 1", 50, 2501, 90, 50, 2500, 1, 1, 0,
         k_part_fits_no_sheet},
        {"50 x 2500 exactly: the first fills the strip, the second is left over for want of room", 50, 2500,
         90, 50, 2500, 0, 0, 1, 0},
        {"drawn 2500 x 50, turning: it fits the strip turned", 2500, 50, 90, 50, 2500, 0, 0, 1, 0},
        {"drawn 2500 x 50 and not allowed to turn: it fits the strip only turned", 2500, 50, 0, 50, 2500, 0,
         0, 0, k_part_fits_no_sheet},
    };
    for (const TBracketCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        TTrueShapeOptimizer o;
        o.set_RandomSeed(0);
        o.set_OptimizationLevel(1);
        o.set_OptimizationStartingCorner(c.corner);
        o.set_OptimizationStartingDirection(c.direction);
        DefineBracketsOnAStrip(o, 2, c.part_length, c.part_width, c.step, c.sheet_length, c.sheet_width);
        TRunObserver run;
        RunObserved(o, run);

        EXPECT_EQ(run.layout.placed_parts, c.placed);
        ASSERT_EQ(run.layout.part_left_out.size(), 2u);
        for (int32_t p = 0; p < 2; p++)
            EXPECT_EQ(run.layout.part_left_out[p], run.layout.part_sheet[p] == 0 ? 0 : c.reason)
                << "part " << p;
        const std::vector<std::string> failures = CheckLayout(run.layout, 0.0, k_check_tol);
        EXPECT_TRUE(failures.empty()) << JoinFailures(failures);
    }
}

// Whether two pieces of a sheet stand side by side: their outlines share
// heights, so that the gap between them runs along the raster's rows, in the
// x units the run's scale sets.
bool SomePiecesSideBySide(const TCheckLayout& layout)
{
    for (const TCheckSheet& sheet : layout.sheets)
        for (size_t a = 0; a < sheet.pieces.size(); a++)
            for (size_t b = a + 1; b < sheet.pieces.size(); b++)
            {
                const auto heights = [](const t_ring& ring)
                {
                    double low = ring.front().y;
                    double high = low;
                    for (const t_point& p : ring)
                    {
                        low = p.y < low ? p.y : low;
                        high = p.y > high ? p.y : high;
                    }
                    return std::make_pair(low, high);
                };
                const auto ha = heights(sheet.pieces[a].outline);
                const auto hb = heights(sheet.pieces[b].outline);
                if (ha.first < hb.second && hb.first < ha.second)
                    return true;
            }
    return false;
}

struct TCutterCase
{
    const char* why;
    double part_length, part_width, step;
    int32_t count;
    double sheet_length, sheet_width;
    int32_t direction;
    int32_t cutter_type;
    double cutter, resolution;
    bool side_by_side; // some brackets must stand side by side along the strip's Length
};

// The scale the brackets on a strip entered width first take from their own
// length (ten times the strip's) must keep the cutter's gap as the strip's
// scale does: every bracket is placed, and every two keep twice the cutter
// between them (outlines grown by it, type 0) or the cutter rounded up to
// whole rows (type 1), end to end along the strip and side by side across
// its 55 units, where the gap lies along the raster's rows.
TEST(NestingPartsLeftOut, BracketsOnAStripEnteredWidthFirstKeepTheCutterGap)
{
    const std::vector<TCutterCase> cases = {
        {"four 30 x 600 end to end on the strip entered 50 x 2500, cutter 2.5 grown", 30, 600, 90, 4, 50,
         2500, 0, 0, 2.5, 1.0, false},
        {"the same, cutter 2.5 rounded up to rows", 30, 600, 90, 4, 50, 2500, 0, 1, 2.5, 1.0, false},
        {"the same strip entered 2500 x 50: the strip's scale", 30, 600, 90, 4, 2500, 50, 0, 0, 2.5, 1.0,
         false},
        {"eight 20 x 600 as drawn on a strip entered 55 x 2500: two across, cutter 2 grown", 20, 600, 0, 8,
         55, 2500, 0, 0, 2.0, 1.0, true},
        {"the same, cutter 3 rounded up to half rows", 20, 600, 0, 8, 55, 2500, 0, 1, 3.0, 0.5, true},
        {"the same, turning, in the turned frame of starting direction 1, where the strip's 2500 runs along "
         "the rows and gives the scale, cutter 1.5 grown",
         20, 600, 90, 8, 55, 2500, 1, 0, 1.5, 1.0, false},
    };
    for (const TCutterCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        TTrueShapeOptimizer o;
        o.set_RandomSeed(0);
        o.set_OptimizationLevel(1);
        o.set_OptimizationStartingCorner(0);
        o.set_OptimizationStartingDirection(c.direction);
        o.set_CutterType(c.cutter_type);
        o.set_CutterDiameter(c.cutter);
        o.set_Resolution(c.resolution);
        DefineBracketsOnAStrip(o, c.count, c.part_length, c.part_width, c.step, c.sheet_length,
                               c.sheet_width);
        TRunObserver run;
        RunObserved(o, run);

        EXPECT_EQ(run.layout.placed_parts, c.count);
        EXPECT_EQ(run.layout.sheets.size(), 1u);
        if (c.side_by_side)
        {
            EXPECT_TRUE(SomePiecesSideBySide(run.layout));
        }
        const double gap = c.cutter_type == 0 ? 2.0 * c.cutter : c.cutter;
        const std::vector<std::string> failures = CheckLayout(run.layout, gap, k_check_tol);
        EXPECT_TRUE(failures.empty()) << JoinFailures(failures);
    }
}

struct TReasonCase
{
    const char* why;
    std::function<void(TTrueShapeOptimizer&)> define;
    int32_t placed;
    uint8_t reason; // of part 0 when it is left out
};

// A part the raster cannot hold at the resolution, or whose every sheet is
// beyond the raster or cannot be cut, is left out with that reason, not as
// larger than every sheet; a part larger than every sheet, those too
// included, still says so, also when it is larger by less than a raster row
// or only by its cutter distance.
TEST(NestingPartsLeftOut, EachPartLeftOutNamesItsTrueReason)
{
    // A square of that side, turning by quarters, on the sheets given.
    auto square_on = [](double side, std::function<void(TTrueShapeOptimizer&)> sheets)
    {
        return [side, sheets](TTrueShapeOptimizer& o)
        {
            o.set_NumberOfParts(1);
            DefineRectanglePart(o, 0, 0, side, side, 90);
            sheets(o);
        };
    };
    const auto long_sheet = [](TTrueShapeOptimizer& o)
    {
        o.set_NumberOfStocks(1);
        DefineStock(o, 0, {false, 1e9, 40});
    };
    const auto crossing_sheet = [](TTrueShapeOptimizer& o)
    {
        o.set_NumberOfStocks(1);
        DefineBowTieStock(o, 0, 60, 40);
    };
    auto fine_bracket = [](double length, double width, double step, double sheet_length)
    {
        return [=](TTrueShapeOptimizer& o)
        {
            // At a resolution of 1e-4 a raster holds at most 419.4 units across the rows.
            o.set_Resolution(1e-4);
            o.set_NumberOfParts(1);
            DefineBracket(o, 0, length, width, step);
            o.set_NumberOfStocks(1);
            DefineStock(o, 0, {false, sheet_length, 20});
        };
    };
    // One bracket on a 50 x 2500 strip with the cutter and resolution given.
    auto bracket_with_cutter =
        [](double length, double width, int32_t cutter_type, double cutter, double resolution)
    {
        return [=](TTrueShapeOptimizer& o)
        {
            o.set_CutterType(cutter_type);
            o.set_CutterDiameter(cutter);
            o.set_Resolution(resolution);
            DefineBracketsOnAStrip(o, 1, length, width, 90, 50, 2500);
        };
    };
    const std::vector<TReasonCase> cases = {
        {"resolution 1e-4: a 500 x 10 bracket turning by quarters would need 5e6 rows turned; it fits "
         "the 600 x 20 sheet as drawn",
         fine_bracket(500, 10, 90, 600), 0, k_part_beyond_raster},
        {"the same bracket not allowed to turn needs 1e5 rows and is placed", fine_bracket(500, 10, 0, 600),
         1, 0},
        {"the same bracket turning is larger than a 400 x 20 sheet both ways", fine_bracket(500, 10, 90, 400),
         0, k_part_fits_no_sheet},
        {"a sheet 1e9 long is left out at resolution 1: the square that fits it", square_on(10, long_sheet),
         0, k_part_beyond_raster},
        {"beside the 1e9 long sheet a 60 x 40 sheet takes the square",
         square_on(10,
                   [](TTrueShapeOptimizer& o)
                   {
                       o.set_NumberOfStocks(2);
                       DefineStock(o, 0, {false, 1e9, 40});
                       DefineStock(o, 1, {false, 60, 40});
                   }),
         1, 0},
        {"a sheet 1e9 high would need too many rows: the square that fits it",
         square_on(10,
                   [](TTrueShapeOptimizer& o)
                   {
                       o.set_NumberOfStocks(1);
                       DefineStock(o, 0, {false, 60, 1e9});
                   }),
         0, k_part_beyond_raster},
        {"a square larger than the 1e9 long sheet is wide, turned too", square_on(50, long_sheet), 0,
         k_part_fits_no_sheet},
        {"a sheet whose outline crosses itself: the square that fits its box", square_on(10, crossing_sheet),
         0, k_part_fits_unusable_sheets},
        {"beside the crossing sheet a 1e9 long one the square fits too: the raster is what a setting can "
         "change",
         square_on(10,
                   [](TTrueShapeOptimizer& o)
                   {
                       o.set_NumberOfStocks(2);
                       DefineBowTieStock(o, 0, 60, 40);
                       DefineStock(o, 1, {false, 1e9, 40});
                   }),
         0, k_part_beyond_raster},
        {"a square larger than the crossing sheet's box", square_on(50, crossing_sheet), 0,
         k_part_fits_no_sheet},
        {"a 49.9 x 2500 bracket grown by a cutter of 0.05 is 50 x 2500.1: a hair longer than the strip",
         bracket_with_cutter(49.9, 2500, 0, 0.05, 1.0), 0, k_part_fits_no_sheet},
        {"a 49 x 2499 bracket grown by a cutter of 0.5 is exactly the strip and is placed",
         bracket_with_cutter(49, 2499, 0, 0.5, 1.0), 1, 0},
        {"a 49.9 x 2500 bracket with a cutter of 0.1 rounded up to rows: its outline itself fits",
         bracket_with_cutter(49.9, 2500, 1, 0.1, 1.0), 1, 0},
        {"a 50 x 2500.01 bracket with a cutter of 2 rounded up to rows: a hair longer than the strip",
         bracket_with_cutter(50, 2500.01, 1, 2.0, 1.0), 0, k_part_fits_no_sheet},
        {"a 50 x 2500.3 bracket at resolution 0.5: within a row of the strip, yet longer",
         bracket_with_cutter(50, 2500.3, 0, 0.0, 0.5), 0, k_part_fits_no_sheet},
    };
    for (const TReasonCase& c : cases)
    {
        SCOPED_TRACE(c.why);
        TTrueShapeOptimizer o;
        o.set_RandomSeed(0);
        o.set_OptimizationLevel(1);
        c.define(o);
        TRunObserver run;
        RunObserved(o, run);

        EXPECT_EQ(run.layout.placed_parts, c.placed);
        ASSERT_FALSE(run.layout.part_left_out.empty());
        EXPECT_EQ(run.layout.part_left_out[0], c.placed ? 0 : c.reason);
        const std::vector<std::string> failures = CheckLayout(run.layout, 0.0, k_check_tol);
        EXPECT_TRUE(failures.empty()) << JoinFailures(failures);
    }
}

} // namespace
