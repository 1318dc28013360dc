/*
 * Fills single sheets in three ways and checks the counts, positions, areas and extents that
 * result: rows of equal circles on a rectangle, rows of equal polygon parts on a circle, and an
 * evaluation on raster grids steered by genes and a scan mode. The fixtures build a part list, one
 * stock and, for the patterns, a candidate list of part numbers; a TSheetSolution is allocated
 * from parts and candidates before its first fill. The grid fixture also has to prepare rotations,
 * size order, part grids and stock grids in that sequence, as later steps take what earlier ones
 * produced. Expected values are worked out by hand, and circle layouts are also checked pair by
 * pair.
 */
#include "nesting/evaluation_frame.h"
#include "nesting/layout_evaluation.h"
#include "nesting/nest_stock_list.h"
#include "nesting/part_order.h"

#include "tests/support/nesting/outline_checks.h"
#include "tests/support/nesting/part_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

// Used for preparing parts, stocks and grids; the checks on results carry their own, mostly
// tighter, tolerances.
constexpr double k_tol = 1e-6;

// Validity of circle placements (lower left corners of the circles' boxes):
// inside the sheet and no two closer than gap (within 1e-9). Empty text when valid.
std::string check_circles(const TSheetSolution& s, double r, double length, double height, double gap = 0.0)
{
    for (int32_t i = 0; i < s.placed; ++i)
    {
        // A position is the lower left corner of the circle's box, so the circle reaches 2 * r
        // further in x and y.
        const t_point& a = s.pieces[i].position;
        if (a.x < -1e-9 || a.y < -1e-9 || a.x + 2 * r > length + 1e-9 || a.y + 2 * r > height + 1e-9)
            return "circle " + std::to_string(i) + " leaves the sheet";
        for (int32_t j = i + 1; j < s.placed; ++j)
        {
            const t_point& b = s.pieces[j].position;
            // All circles have the same radius, so the distance between box corners equals that
            // between centres; taking off 2 * r leaves the clear space. Corners 25 apart with r =
            // 10 give 5.
            const double apart = std::hypot(a.x - b.x, a.y - b.y) - 2 * r;
            if (apart < gap - 1e-9)
                return "circles " + std::to_string(i) + " and " + std::to_string(j) + " are " +
                       std::to_string(apart) + " apart";
        }
    }
    return "";
}

// n equal circles, one polygon stock without trim or holes, and the candidates 0 to n - 1. Tests
// change single parts or the stock afterwards to break one condition at a time.
struct CircleSheet
{
    TNestPartList parts;
    TNestStockList stocks;
    std::vector<int32_t> candidates;

    CircleSheet(int32_t n, double r, const t_polygon& sheet)
    {
        parts.Allocate(n);
        for (int32_t i = 0; i < n; ++i)
        {
            parts.parts[i] = *circle_part(0, 0, r, {0});
            // Set after the assignment above, which overwrites the whole part.
            parts.parts[i].index = i;
            candidates.push_back(i);
        }
        stocks.Allocate(1);
        TNestStock& stock = *stocks.Stock(0);
        // Type 0 goes with initial_polygon; the circle stock further down uses type 1 with
        // initial_circle. The areas are computed last, once the shape is in place.
        stock.type = 0;
        stock.initial_polygon = new t_polygon(sheet);
        stock.ComputeAreas(k_tol);
    }
};

// Circles of diameter 20 on 100 x 50. Staggered: five from x = 0, then four from x = 10 (a fifth
// would end at 110), and a third row would reach 2 * 17.32 + 20 = 54.64. Square: two rows of five,
// 40 high. Twelve candidates are more than either holds, so the sheet is the limit.
TEST(CirclePattern, SquareGridBeatsStaggeredRowsOnAShortSheet)
{
    CircleSheet sheet(12, 10.0, rectangle(0, 0, 100, 50));
    TNestingParameters p;
    TSheetSolution staggered;
    staggered.Allocate(sheet.parts.parts, sheet.candidates.data(), 12);
    FillPattern(staggered, sheet.parts, *sheet.stocks.Stock(0), sheet.candidates.data(), 12, true, p);
    ASSERT_EQ(staggered.placed, 9) << "five in the first row, four in the second";
    // Piece 5 opens the second row: half a pitch in, and 20 * sqrt(3) / 2 = 17.32 up.
    EXPECT_NEAR(staggered.pieces[5].position.x, 10.0, 1e-12);
    EXPECT_NEAR(staggered.pieces[5].position.y, 17.320508075688772, 1e-9);
    EXPECT_EQ(check_circles(staggered, 10.0, 100, 50), "");

    TSheetSolution best;
    best.Allocate(sheet.parts.parts, sheet.candidates.data(), 12);
    // Unlike FillPattern, which is told the pattern, this call reports whether a circle pattern
    // applies and keeps the fuller one, here the ten of the square grid.
    ASSERT_TRUE(FillCirclePattern(best, sheet.parts, *sheet.stocks.Stock(0), sheet.candidates.data(), 12, p));
    EXPECT_EQ(best.placed, 10);
    EXPECT_NEAR(best.placed_area, 10 * M_PI * 100, 1e-6);
    EXPECT_EQ(check_circles(best, 10.0, 100, 50), "");
    EXPECT_NEAR(best.extent.max.x, 100.0, 1e-9);
    EXPECT_NEAR(best.extent.max.y, 40.0, 1e-9);
}

TEST(CirclePattern, CutterWidensThePitch)
{
    CircleSheet sheet(20, 10.0, rectangle(0, 0, 100, 50));
    TNestingParameters p;
    p.cutter_diameter = 1.0;
    TSheetSolution square;
    square.Allocate(sheet.parts.parts, sheet.candidates.data(), 20);
    FillPattern(square, sheet.parts, *sheet.stocks.Stock(0), sheet.candidates.data(), 20, false, p);
    // The fourth circle ends at 66 + 20 = 86 and a fifth would end at 108. A third row would reach
    // 44 + 20 = 64, above 50.
    EXPECT_EQ(square.placed, 8) << "pitch 22: four per row, two rows";
    EXPECT_NEAR(square.pieces[1].position.x, 22.0, 1e-12);
    p.cutter_type = 1;
    // The solution is filled again without a new Allocate; a count of 8 and not 16 shows that a
    // fill starts over.
    FillPattern(square, sheet.parts, *sheet.stocks.Stock(0), sheet.candidates.data(), 20, false, p);
    EXPECT_EQ(square.placed, 8) << "pitch 21: four per row, two rows";
    EXPECT_NEAR(square.pieces[1].position.x, 21.0, 1e-12);
}

// The circles of both patterns keep the cutter's distance: twice the cutter
// with cutter type 0 (both circles grown), the cutter once with type 1. With
// type 1 the staggered rows started at r instead of half a pitch, and the
// circles of neighbouring rows came 3.85 apart at a cutter of 5.
TEST(CirclePattern, NeighbouringCirclesKeepTheCutterDistance)
{
    struct t_case
    {
        const char* why;
        int8_t cutter_type;
        bool staggered;
        double height;
        // Clear space the circles must keep: the cutter of 5 for type 1, twice that for type 0.
        double gap;
        int32_t placed;
    };
    // Type 1 has a pitch of 25: four circles from 0 to 75, then three from 12.5. Type 0 has a
    // pitch of 30: three from 0 to 60, then only two from 15, since the grown circle at 75 would
    // end at 105. Its rows rise by 25.98, and a fourth at 77.94 would end above 100 when grown.
    const std::vector<t_case> cases = {
        {"type 1 staggered: four, then three half a pitch in", 1, true, 50, 5.0, 7},
        {"type 1 square: two rows of four", 1, false, 50, 5.0, 8},
        {"type 0 staggered on a square sheet: three, two, three", 0, true, 100, 10.0, 8},
        {"type 0 square on a square sheet: three rows of three", 0, false, 100, 10.0, 9},
    };
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        CircleSheet sheet(20, 10.0, rectangle(0, 0, 100, c.height));
        TNestingParameters p;
        p.cutter_diameter = 5.0;
        p.cutter_type = c.cutter_type;
        TSheetSolution s;
        s.Allocate(sheet.parts.parts, sheet.candidates.data(), 20);
        FillPattern(s, sheet.parts, *sheet.stocks.Stock(0), sheet.candidates.data(), 20, c.staggered, p);
        EXPECT_EQ(s.placed, c.placed);
        EXPECT_EQ(check_circles(s, 10.0, 100, c.height, c.gap), "");
    }
}

// A sheet narrower than one circle but 1e259 high: the rows were walked up
// the whole height, one by one, without end (found by the nesting fuzz
// target). Rows that alternate between taking circles and not still fill.
TEST(CirclePattern, ASheetTooNarrowForOneCircleEndsTheFill)
{
    struct t_case
    {
        const char* why;
        double length;
        double height;
        bool staggered;
        int32_t placed;
    };
    // At length 25 the shifted rows start at x = 10 and would end at 30, so they stay empty, while
    // rows at 0, 34.64 and 69.28 take one circle each. An empty row therefore must not end the
    // fill by itself. The square grid stacks five circles to exactly 100.
    const std::vector<t_case> cases = {
        {"staggered rows on a sheet narrower than a circle", 15, 1e259, true, 0},
        {"a square grid on a sheet narrower than a circle", 15, 1e259, false, 0},
        {"staggered rows of which every second is too narrow: the others fill", 25, 100, true, 3},
        {"one column of a square grid", 25, 100, false, 5},
    };
    TNestingParameters p;
    for (const t_case& c : cases)
    {
        SCOPED_TRACE(c.why);
        CircleSheet sheet(5, 10.0, rectangle(0, 0, c.length, c.height));
        TSheetSolution s;
        s.Allocate(sheet.parts.parts, sheet.candidates.data(), 5);
        FillPattern(s, sheet.parts, *sheet.stocks.Stock(0), sheet.candidates.data(), 5, c.staggered, p);
        EXPECT_EQ(s.placed, c.placed);
        EXPECT_EQ(check_circles(s, 10.0, c.length, c.height), "");
    }
}

TEST(CirclePattern, AppliesOnlyToEqualCirclesOnAPlainRectangle)
{
    TNestingParameters p;
    // Three refusals, each breaking one condition: a hole in the sheet, one circle of another
    // radius, and an outline that is no rectangle. Each must return false so that the caller can
    // fill the sheet another way.
    CircleSheet holed(3, 5.0, rectangle(0, 0, 100, 50));
    TNestStock& stock = *holed.stocks.Stock(0);
    // The count and the array are set together, since the count tells how many entries may be
    // read.
    stock.num_holes = 1;
    stock.holes = new t_item_shape[1];
    stock.holes[0].shape.polygon = new t_polygon(rectangle(40, 10, 45, 15));
    TSheetSolution s;
    s.Allocate(holed.parts.parts, holed.candidates.data(), 3);
    EXPECT_FALSE(FillCirclePattern(s, holed.parts, stock, holed.candidates.data(), 3, p));
    EXPECT_EQ(s.placed, 0);

    CircleSheet mixed(3, 5.0, rectangle(0, 0, 100, 50));
    mixed.parts.parts[2] = *circle_part(0, 0, 6.0, {0});
    EXPECT_FALSE(FillCirclePattern(s, mixed.parts, *mixed.stocks.Stock(0), mixed.candidates.data(), 3, p));

    // This stock is of type 0 with a polygon as well; only its shape, two points instead of four
    // corners, rules the pattern out.
    CircleSheet round_sheet(3, 5.0, make_outline({{50, 0, true, 0, 0, 0}, {-50, 0, true, 0, 0, 0}}));
    EXPECT_FALSE(FillCirclePattern(s, round_sheet.parts, *round_sheet.stocks.Stock(0),
                                   round_sheet.candidates.data(), 3, p));
}

// Two rectangular parts on a 20 x 10 sheet, prepared as the engine prepares them.
struct TwoPartSheet
{
    TNestingParameters p;
    TNestPartList parts;
    std::vector<int32_t> order;
    TNestStockList stocks;
    TNestGridSet plain;
    TNestGridSet offset;
    TNestGridList sheet_grids;
    // 5e6 grid units per length unit, so the sheet's length of 20 becomes 1e8. Part grids, stock
    // grids and the evaluation must all get the same value, or their coordinates would not match.
    double scale = 1e8 / 20.0;

    // The cutter goes into p first, because the rotations and the stock are prepared from p.
    TwoPartSheet(double cutter, int8_t cutter_type)
    {
        p.cutter_diameter = cutter;
        p.cutter_type = cutter_type;
        const t_polygon outlines[2] = {rectangle(0, 0, 6, 4), rectangle(0, 0, 5, 3)};
        parts.Allocate(2);
        for (int32_t i = 0; i < 2; ++i)
        {
            // Angles 0 and 90 give rotation index 0 for lying and 1 for standing, which is how the
            // genes and the results below are to be read.
            parts.parts[i] = *polygon_part(outlines[i], {0, 90});
            parts.parts[i].index = i;
            parts.parts[i].PreparePolygonRotations(p, 0, nullptr);
            parts.parts[i].AllocateOrientationTables();
        }
        // OrderPartsBySize writes through a bare pointer, so the vector needs its two entries
        // beforehand. The grouping and the grids then work through this order.
        order.resize(2);
        OrderPartsBySize(parts, order.data(), k_tol);
        NumberIdenticalPartGroups(parts, order.data(), k_tol);
        int32_t variants = 0;
        // Returns the number of grid variants through the reference; both grid sets are sized with
        // it before they are filled.
        CountPartGridVariants(parts, order.data(), 1, variants, k_tol);
        plain.variants.Create(variants);
        offset.variants.Create(variants);
        BuildPlainPartGrids(parts, order.data(), 1, 0, cutter_type, plain.variants, nullptr, nullptr, 1.0,
                            k_tol, scale);
        BuildOffsetPartGrids(parts, order.data(), 1, 0, offset.variants, nullptr, nullptr, 1.0, k_tol, scale);

        stocks.Allocate(1);
        TNestStock& stock = *stocks.Stock(0);
        stock.type = 0;
        stock.initial_polygon = new t_polygon(rectangle(0, 0, 20, 10));
        // Has to exist, with its four points, before Normalise is called on the stock.
        stock.oriented_polygon = new t_polygon(4);
        stock.ComputeAreas(k_tol);
        stock.Normalise(p);
        sheet_grids.Create(1);
        int32_t stock_order[1] = {0};
        // Comes after Normalise, so the sheet's grid is built from the prepared stock.
        BuildStockGrids(stocks, stock_order, sheet_grids, nullptr, nullptr, 1.0, k_tol, scale);
    }

    void evaluate(TSheetSolution& s, const std::vector<int32_t>& candidates)
    {
        // A new grid for every call, so no earlier layout can influence the result. That makes
        // this the reference for the tracked evaluation.
        TRasterGrid occupancy;
        EvaluateSolution(s, parts, order.data(), *stocks.Stock(0), candidates.data(),
                         static_cast<int32_t>(candidates.size()), p, plain, offset, sheet_grids, occupancy,
                         1.0, scale);
    }
};

TEST(LayoutEvaluation, TwoPartsGoLowestThenLeftmost)
{
    TwoPartSheet sheet(0.0, 0);
    const std::vector<int32_t> candidates = {0, 1};
    TSheetSolution s;
    s.Allocate(sheet.parts.parts, candidates.data(), 2);
    s.scan_mode = 0;
    // The first index is the candidate, the second the rotation. A 1 offers that orientation in
    // the first pass.
    s.genes[0][0] = 1; // the 6 x 4 part lying
    s.genes[1][0] = 1; // the 5 x 3 part lying
    sheet.evaluate(s, candidates);
    ASSERT_EQ(s.placed, 2);
    EXPECT_EQ(s.pieces[0].index, 0);
    EXPECT_NEAR(s.pieces[0].position.x, 0.0, 1e-9);
    EXPECT_NEAR(s.pieces[0].position.y, 0.0, 1e-9);
    EXPECT_EQ(s.pieces[0].rotation_index, 0);
    EXPECT_EQ(s.pieces[1].index, 1);
    // Beside the first part at y = 0 is lower than on top of it at y = 4, so the second goes to x
    // = 6. The extent is then 6 + 5 = 11 by the taller part's 4.
    EXPECT_NEAR(s.pieces[1].position.x, 6.0, 1e-9);
    EXPECT_NEAR(s.pieces[1].position.y, 0.0, 1e-9);
    EXPECT_NEAR(s.placed_area, 24.0 + 15.0, 1e-9);
    EXPECT_NEAR(s.extent.max.x, 11.0, 1e-9);
    EXPECT_NEAR(s.extent.max.y, 4.0, 1e-9);

    // Only the standing orientation of the second part in the first pass.
    s.genes[1][0] = 0;
    // Standing, the 5 x 3 part is 3 wide and 5 high: it still fits at x = 6, and the extent grows
    // from 4 to 5.
    s.genes[1][1] = 1;
    sheet.evaluate(s, candidates);
    ASSERT_EQ(s.placed, 2);
    EXPECT_EQ(s.pieces[1].rotation_index, 1);
    EXPECT_NEAR(s.pieces[1].position.x, 6.0, 1e-9);
    EXPECT_NEAR(s.extent.max.y, 5.0, 1e-9);

    // No gene at all: the part is placed in the second pass.
    s.genes[1][1] = 0;
    sheet.evaluate(s, candidates);
    EXPECT_EQ(s.placed, 2);
}

// One work grid goes back to the sheet grid between evaluations by restoring
// the rows the last one stamped: a sequence of different layouts evaluated
// that way places every piece as an evaluation on a fresh copy does.
TEST(LayoutEvaluation, RestoringStampedRowsPlacesAsAFreshCopy)
{
    struct TCase
    {
        // Genes of the 6 x 4 part for lying and standing; second_genes holds those of the 5 x 3
        // part.
        int32_t first_genes[2];
        int32_t second_genes[2];
        uint8_t scan_mode;
        bool reversed;
        const char* reason;
    };
    // The order of the cases matters, because each one starts from the rows the one before left
    // stamped.
    const std::vector<TCase> cases = {
        {{1, 0}, {1, 0}, 0, false, "both lying: stamps the bottom rows"},
        {{1, 0}, {0, 1}, 0, false, "the second standing: stamps rows the first layout left free"},
        {{0, 1}, {0, 1}, 1, false, "the other scan"},
        {{1, 0}, {1, 0}, 0, true, "the other order: the rows stamped before must be free again"},
        {{0, 0}, {0, 0}, 0, false, "no gene: both placed in the second pass"},
    };
    TwoPartSheet sheet(0.0, 0);
    const std::vector<int32_t> candidates = {0, 1};
    // The grid and the record of its stamped rows belong together and live outside the loop, so
    // they carry over from case to case. Declared inside, they would leave nothing to restore.
    TRasterGrid work;
    TStampedRows stamped;
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.reason);
        TSheetSolution tracked;
        TSheetSolution fresh;
        for (TSheetSolution* s : {&tracked, &fresh})
        {
            s->Allocate(sheet.parts.parts, candidates.data(), 2);
            s->scan_mode = c.scan_mode;
            for (int32_t g = 0; g < 2; ++g)
            {
                s->genes[0][g] = static_cast<uint8_t>(c.first_genes[g]);
                s->genes[1][g] = static_cast<uint8_t>(c.second_genes[g]);
            }
            // Swapped after Allocate, which sets up the arrays, and before the evaluation, which
            // reads them.
            if (c.reversed)
            {
                s->order[0] = 1;
                s->order[1] = 0;
            }
        }
        EvaluateSolutionTracked(tracked, sheet.parts, sheet.order.data(), *sheet.stocks.Stock(0),
                                candidates.data(), 2, sheet.p, sheet.plain, sheet.offset, sheet.sheet_grids,
                                work, 1.0, sheet.scale, &stamped);
        sheet.evaluate(fresh, candidates);
        // Stops here on a mismatch, as the loop below would otherwise compare entries that one
        // solution never placed.
        ASSERT_EQ(fresh.placed, tracked.placed);
        for (int32_t k = 0; k < fresh.placed; ++k)
        {
            EXPECT_EQ(fresh.pieces[k].index, tracked.pieces[k].index);
            EXPECT_EQ(fresh.pieces[k].rotation_index, tracked.pieces[k].rotation_index);
            // Both ways should do the same arithmetic, so the positions are compared to within a
            // few last digits and not with a distance tolerance.
            EXPECT_DOUBLE_EQ(fresh.pieces[k].position.x, tracked.pieces[k].position.x);
            EXPECT_DOUBLE_EQ(fresh.pieces[k].position.y, tracked.pieces[k].position.y);
        }
        EXPECT_DOUBLE_EQ(fresh.extent.max.y, tracked.extent.max.y);
    }
}

TEST(LayoutEvaluation, PartsThatDoNotFitStayUnplaced)
{
    TwoPartSheet sheet(0.0, 0);
    // Seven copies of the 6 x 4 part: at least six fit (three lying per row),
    // every placed one lies inside the sheet and apart from the others.
    const std::vector<int32_t> candidates = {0, 0, 0, 0, 0, 0, 0};
    TSheetSolution s;
    // Candidates are part numbers and may repeat: all seven name part 0.
    s.Allocate(sheet.parts.parts, candidates.data(), 7);
    s.scan_mode = 1;
    sheet.evaluate(s, candidates);
    EXPECT_GE(s.placed, 6);
    for (int32_t i = 0; i < s.placed; ++i)
    {
        const TNestPlacedPiece& a = s.pieces[i];
        // The position is the lower left corner of the turned box, so width and height swap when
        // the piece stands.
        const double aw = a.rotation_index == 0 ? 6 : 4, ah = a.rotation_index == 0 ? 4 : 6;
        EXPECT_LE(a.position.x + aw, 20 + 1e-9);
        EXPECT_LE(a.position.y + ah, 10 + 1e-9);
        for (int32_t j = i + 1; j < s.placed; ++j)
        {
            const TNestPlacedPiece& b = s.pieces[j];
            const double bw = b.rotation_index == 0 ? 6 : 4, bh = b.rotation_index == 0 ? 4 : 6;
            // Two boxes are apart when one ends before the other begins in x or in y; the 1e-9
            // lets touching edges pass.
            const bool apart =
                a.position.x + aw <= b.position.x + 1e-9 || b.position.x + bw <= a.position.x + 1e-9 ||
                a.position.y + ah <= b.position.y + 1e-9 || b.position.y + bh <= a.position.y + 1e-9;
            EXPECT_TRUE(apart) << i << " and " << j << " overlap";
        }
    }
    EXPECT_LT(s.placed, 8);
}

TEST(LayoutEvaluation, ScanModeOtherThanZeroOrOnePlacesNothing)
{
    TwoPartSheet sheet(0.0, 0);
    const std::vector<int32_t> candidates = {0, 1};
    TSheetSolution s;
    s.Allocate(sheet.parts.parts, candidates.data(), 2);
    // 0 and 1 are the scans used by the other tests. With any other value the call must still
    // leave a valid, empty solution.
    s.scan_mode = 2;
    sheet.evaluate(s, candidates);
    EXPECT_EQ(s.placed, 0);
    EXPECT_EQ(s.placed_area, 0.0);
}

TEST(LayoutEvaluation, RoundedCutterKeepsPiecesApart)
{
    // Cutter 0.5 rounds up to one row: grown outlines are 1 larger on every side.
    TwoPartSheet sheet(0.5, 1);
    const std::vector<int32_t> candidates = {0, 1};
    TSheetSolution s;
    s.Allocate(sheet.parts.parts, candidates.data(), 2);
    s.scan_mode = 0;
    s.genes[0][0] = 1;
    s.genes[1][0] = 1;
    sheet.evaluate(s, candidates);
    ASSERT_EQ(s.placed, 2);
    EXPECT_NEAR(s.pieces[0].position.x, 0.0, 1e-9);
    EXPECT_NEAR(s.pieces[0].position.y, 0.0, 1e-9);
    // The second piece keeps at least the cutter distance from the first.
    EXPECT_GE(s.pieces[1].position.x, 6.0 + 0.5 - 1e-9);
}

} // namespace

namespace
{

TEST(CirclePattern, CirclesThatFitExactlyAreNotLostToRounding)
{
    // Three pitches of 0.1 add up to 0.30000000000000004: compared without the
    // precision the third circle of every row and the third row would be lost.
    CircleSheet sheet(12, 0.05, rectangle(0, 0, 0.3, 0.3));
    TNestingParameters p;
    TSheetSolution square;
    square.Allocate(sheet.parts.parts, sheet.candidates.data(), 12);
    FillPattern(square, sheet.parts, *sheet.stocks.Stock(0), sheet.candidates.data(), 12, false, p);
    EXPECT_EQ(square.placed, 9);
    EXPECT_EQ(check_circles(square, 0.05, 0.3, 0.3), "");
}

// Equal square parts of side 5 (first two edges 5 and 5) on a circle stock.
struct OutlinePatternSheet
{
    // Members are named as in CircleSheet, but the stock is a circle, so its tests can exchange
    // the two fixtures.
    TNestPartList parts;
    TNestStockList stocks;
    std::vector<int32_t> candidates;

    OutlinePatternSheet(int32_t n, const t_polygon& outline, double radius, double trim)
    {
        parts.Allocate(n);
        for (int32_t i = 0; i < n; ++i)
        {
            parts.parts[i] = *polygon_part(outline, {0});
            parts.parts[i].index = i;
            candidates.push_back(i);
        }
        stocks.Allocate(1);
        TNestStock& stock = *stocks.Stock(0);
        stock.type = 1;
        // The centre (40, 40) does not show in the results: positions count from the lower left of
        // the usable circle's box, which puts its centre at (15, 15) for a radius of 15.
        stock.initial_circle = new t_circle(40, 40, radius);
        // Taken off the radius: 20 with a trim of 5 gives the same sixteen cells as 15 without.
        stock.TrimMargin = trim;
        stock.ComputeAreas(k_tol);
    }
};

TEST(OutlinePattern, CellsFillTheCircleRowByRow)
{
    struct Case
    {
        const char* why;
        int32_t parts;
        double radius;
        double trim;
        double cutter;
        int8_t cutter_type;
        int32_t placed;
    };
    // Circle of usable radius 15 about (15, 15): a cell lies inside when its
    // corners farther from the centre do; 5-cells from x, y = 5 to 25 qualify
    // (corners at most 10 + 10 off the centre axis), 6-cells from 6 to 24.
    const std::vector<Case> cases = {
        {"sixteen cells of 5 x 5", 20, 15, 0, 0.0, 0, 16},
        {"fewer parts than cells", 10, 15, 0, 0.0, 0, 10},
        {"the trim margin makes the circle smaller", 20, 20, 5, 0.0, 0, 16},
        {"cutter_type 0 widens a cell by twice the cutter", 20, 15, 0, 0.5, 0, 9},
        {"cutter_type 1 widens it once", 20, 15, 0, 1.0, 1, 9},
        {"other cutter types place nothing", 20, 15, 0, 0.0, 2, 0},
    };
    for (const Case& c : cases)
    {
        OutlinePatternSheet sheet(c.parts, rectangle(0, 0, 5, 5), c.radius, c.trim);
        TNestingParameters p;
        p.cutter_diameter = c.cutter;
        p.cutter_type = c.cutter_type;
        TSheetSolution s;
        s.Allocate(sheet.parts.parts, sheet.candidates.data(), c.parts);
        // True even where nothing is placed: the result tells whether the pattern applies to these
        // parts and this stock, not how many pieces went in.
        ASSERT_TRUE(
            FillOutlinePattern(s, sheet.parts, *sheet.stocks.Stock(0), sheet.candidates.data(), c.parts, p))
            << c.why;
        EXPECT_EQ(s.placed, c.placed) << c.why;
        // Counts the parts' own 25 each, not the larger cells that include the cutter.
        EXPECT_NEAR(s.placed_area, 25.0 * c.placed, 1e-9) << c.why;
    }

    OutlinePatternSheet sheet(10, rectangle(0, 0, 5, 5), 15, 0);
    TNestingParameters p;
    TSheetSolution s;
    s.Allocate(sheet.parts.parts, sheet.candidates.data(), 10);
    ASSERT_TRUE(FillOutlinePattern(s, sheet.parts, *sheet.stocks.Stock(0), sheet.candidates.data(), 10, p));
    // Ten parts fill rows of four, four and two. Pieces 0, 1 and 3 check the first row at y = 5,
    // piece 4 the step back to x = 5 in the next row. The third row spans y 15 to 20, hence the
    // extent of 25 by 20.
    const double expected[4][2] = {{5, 5}, {10, 5}, {20, 5}, {5, 10}};
    const int32_t at[4] = {0, 1, 3, 4};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_NEAR(s.pieces[at[k]].position.x, expected[k][0], 1e-12) << k;
        EXPECT_NEAR(s.pieces[at[k]].position.y, expected[k][1], 1e-12) << k;
        EXPECT_EQ(s.pieces[at[k]].rotation_index, 0);
    }
    EXPECT_NEAR(s.extent.max.x, 25.0, 1e-9);
    EXPECT_NEAR(s.extent.max.y, 20.0, 1e-9);
}

TEST(OutlinePattern, AppliesOnlyToEqualPolygonPartsOnAPlainCircle)
{
    TNestingParameters p;
    TSheetSolution s;
    const t_polygon square = rectangle(0, 0, 5, 5);

    OutlinePatternSheet mixed(3, square, 15, 0);
    // Only the height differs, 6 instead of 5, so comparing the first edge alone would not be
    // enough.
    mixed.parts.parts[2] = *polygon_part(rectangle(0, 0, 5, 6), {0});
    s.Allocate(mixed.parts.parts, mixed.candidates.data(), 3);
    EXPECT_FALSE(FillOutlinePattern(s, mixed.parts, *mixed.stocks.Stock(0), mixed.candidates.data(), 3, p));

    OutlinePatternSheet holed(3, square, 15, 0);
    TNestStock& stock = *holed.stocks.Stock(0);
    stock.num_holes = 1;
    stock.holes = new t_item_shape[1];
    // Concentric with the stock circle: even a hole in the middle rules the pattern out.
    stock.holes[0].shape.circle = new t_circle(40, 40, 2);
    EXPECT_FALSE(FillOutlinePattern(s, holed.parts, stock, holed.candidates.data(), 3, p));

    CircleSheet rectangle_stock(3, 5.0, rectangle(0, 0, 100, 50));
    EXPECT_FALSE(FillOutlinePattern(s, rectangle_stock.parts, *rectangle_stock.stocks.Stock(0),
                                    rectangle_stock.candidates.data(), 3, p))
        << "circle parts on a rectangle";

    // An outline whose first two edges are shorter than its box would let the
    // cells overlap the parts.
    const t_polygon l_from_inner_corner = make_outline({{5, 2, false, 0, 0, 0},
                                                        {2, 2, false, 0, 0, 0},
                                                        {2, 5, false, 0, 0, 0},
                                                        {0, 5, false, 0, 0, 0},
                                                        {0, 0, false, 0, 0, 0},
                                                        {5, 0, false, 0, 0, 0}});
    // The first two edges, (5, 2) to (2, 2) and (2, 2) to (2, 5), are 3 long, but the box is 5 x
    // 5. Cells of 3 x 3 would put neighbouring parts on top of each other.
    OutlinePatternSheet l_parts(3, l_from_inner_corner, 15, 0);
    EXPECT_FALSE(
        FillOutlinePattern(s, l_parts.parts, *l_parts.stocks.Stock(0), l_parts.candidates.data(), 3, p));
    // The same solution went through all four refusals, so none of them may have placed a piece.
    EXPECT_EQ(s.placed, 0);
}

} // namespace
