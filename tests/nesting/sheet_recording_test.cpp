/*
 * Checks how a finished layout becomes a recorded sheet and how that sheet is repeated on further
 * equal stocks. The fixture defines equal L parts and three equal stocks, runs the preparation
 * steps and lays pieces by hand in a TSheetSolution, so no search takes part. BuildSheetResult
 * turns the solution into outlines, holes and user data and notes in the results where the parts
 * went; RepeatSheetOnIdenticalStocks goes on from there. The last test also builds rasters and
 * compares each recorded outline with the one its piece was laid with.
 */
#include "nesting/sheet_recording.h"

#include "nesting/part_order.h"
#include "nesting/true_shape_optimizer.h"
#include "tests/nesting/raster/grid_builders.h"
#include "tests/support/nesting/outline_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

const double k_tol = 1e-6;

// An L part with a circular hole, prepared for the run, and a 100 x 60 stock.
class SheetRecording : public ::testing::Test
{
  protected:
    TTrueShapeOptimizer o;

    // The parameters go in first because the rotations below are prepared from them, and the frame
    // flags are set before frame_mirrored is handed on. The engine's steps wait until the outlines
    // of parts and stocks are complete.
    void Define(int32_t parts, double cutter, int32_t corner, int32_t direction)
    {
        o.set_CutterDiameter(cutter);
        o.set_OptimizationStartingCorner(corner);
        o.set_OptimizationStartingDirection(direction);
        o.set_NumberOfParts(parts);
        for (int32_t p = 0; p < parts; p++)
        {
            // Six vertices, one hole, mirroring allowed and a rotation step of 90, which makes
            // rotation index 1 the quarter turn that Place uses. The user data 40 + p tells
            // otherwise equal parts apart.
            o.SetPart(p, 0, 6, 1, 1, 0, 40 + p, 0, 0, 0, 90, 0, 0);
            const double xy[6][2] = {{0, 0}, {12, 0}, {12, 3}, {4, 3}, {4, 9}, {0, 9}};
            for (int32_t v = 0; v < 6; v++)
                o.SetPartVertex(p, v, v, xy[v][0], xy[v][1]);
            o.SetPartHole(p, 0, 1, 0, 0, 500 + p, 2, 2, 1);
        }
        o.set_NumberOfStocks(3);
        for (int32_t s = 0; s < 3; s++)
        {
            o.SetStock(s, 0, 4, 0, 0, 0, 0, 0, 0, 0);
            o.SetStockVertex(s, 1, 0, 100, 0);
            o.SetStockVertex(s, 2, 0, 100, 60);
            o.SetStockVertex(s, 3, 0, 0, 60);
        }
        TNestingEngine& e = o.engine;
        e.SetOrientationFlags();
        for (int32_t p = 0; p < parts; p++)
        {
            e.parts.parts[p].ComputeAreas(k_tol);
            e.parts.parts[p].PreparePolygonRotations(e.parameters, e.frame_mirrored, nullptr);
            e.parts.parts[p].AllocateOrientationTables();
        }
        for (int32_t s = 0; s < 3; s++)
        {
            e.stocks.stocks[s].ComputeAreas(k_tol);
            e.stocks.stocks[s].Normalise(e.parameters);
        }
        // With three stocks the value 3 in part_sheet and stock_sheet means not assigned, one past
        // the last valid index. The tests below compare against it.
        e.results.ResetForRun(parts, 3);
    }

    // A solution placing the given parts at positions, rotation 1 (90 degrees).
    void Place(TSheetSolution& solution, const std::vector<int32_t>& parts, uint8_t mirrored)
    {
        solution.Allocate(o.engine.parts.parts, parts.data(), static_cast<int32_t>(parts.size()));
        for (size_t k = 0; k < parts.size(); k++)
        {
            TNestPlacedPiece& piece = solution.pieces[k];
            piece.index = parts[k];
            piece.kind = 0;
            piece.rotation_index = 1;
            piece.mirrored = mirrored;
            // The turned L is 9 wide and 12 high, so a step of 30 keeps the pieces apart: piece 0
            // stands at (20, 10), piece 1 at (50, 10).
            piece.position = t_point(20.0 + 30.0 * k, 10.0);
            solution.placed_area += o.engine.parts.parts[parts[k]].area;
        }
        // A search would have kept placed and placed_area up to date. Without placed the layout
        // counts as empty, as EmptyLayoutGivesAnEmptySheet shows.
        solution.placed = static_cast<int32_t>(parts.size());
    }

    // Parts 0 and 1 laid on stock 0, recorded and kept as the run's first
    // sheet (owned by the results).
    TNestSheetResult* RecordFirstSheet()
    {
        // The solution lives only for this call, while the sheet stays with the results. The
        // totals and stock_sheet are left untouched here, so a test that checks them has to enter
        // the first sheet itself.
        TSheetSolution solution;
        Place(solution, {0, 1}, 0);
        TNestResultSet& results = o.engine.results;
        TNestSheetResult* sheet = new TNestSheetResult();
        sheet->AllocatePieces(2);
        BuildSheetResult(solution, results, o.engine.parts.parts, o.engine.stocks.stocks, *sheet, 0,
                         o.engine.parameters, 0, 0, nullptr);
        sheet->stock_index = 0;
        results.AppendSheet(sheet);
        return sheet;
    }
};

// The expected placed outline, built independently: the L turned by 90
// degrees, mirrored when asked, moved so that its box starts at (x, y).
t_polygon ExpectedL(bool mirrored, double x, double y)
{
    t_polygon l(6);
    const double xy[6][2] = {{0, 0}, {12, 0}, {12, 3}, {4, 3}, {4, 9}, {0, 9}};
    for (int32_t v = 0; v < 6; v++)
        l.vertices[v] = t_vertex(xy[v][0], xy[v][1], v);
    l.rotate(t_point(0, 0), 90.0);
    if (mirrored)
        l.mirror_x();
    // The shift is worked out from box.min, so the box has to be current after turning and
    // mirroring. It is refreshed once more after the move.
    l.update_bounding_box();
    l.translate(x - l.box.min.x, y - l.box.min.y);
    l.update_bounding_box();
    l.update_area();
    return l;
}

TEST_F(SheetRecording, PiecesGetTheTurnedOutlineAtTheirPosition)
{
    for (uint8_t mirrored : {0, 1})
    {
        for (double cutter : {0.0, 2.0})
        {
            o.engine.ReleaseWork();
            Define(2, cutter, 0, 0);
            TSheetSolution solution;
            // Part 1 goes into slot 0 and part 0 into slot 1, so taking the slot number for the
            // part number would show up in the user data: 41 and 501 are expected in slot 0.
            Place(solution, {1, 0}, mirrored);
            TNestSheetResult sheet;
            sheet.AllocatePieces(2);
            // The stock number 2 differs from the unassigned value 3, so the part_sheet checks at
            // the end pass only if the call has written it.
            BuildSheetResult(solution, o.engine.results, o.engine.parts.parts, o.engine.stocks.stocks, sheet,
                             2, o.engine.parameters, o.engine.frame_mirrored, o.engine.frame_turned, nullptr);
            ASSERT_EQ(2, sheet.count);
            EXPECT_NEAR(solution.placed_area, sheet.placed_area, k_tol);
            for (int32_t k = 0; k < 2; k++)
            {
                const TNestPlacedPiece& piece = sheet.pieces[k];
                ASSERT_NE(nullptr, piece.polygon);
                piece.polygon->update_area();
                // A position is the corner of the outline grown by the cutter, so the plain
                // outline starts one cutter further in on both axes. With cutter 2 the piece in
                // slot 1, laid at (50, 10), is expected at (52, 12).
                const t_polygon expected = ExpectedL(mirrored, 20.0 + 30.0 * k + cutter, 10.0 + cutter);
                EXPECT_TRUE(piece.polygon->equals(expected, 1e-6))
                    << "mirrored " << int(mirrored) << " cutter " << cutter << " piece " << k;
                EXPECT_EQ(40 + piece.index, piece.UserDefinedData);
                ASSERT_EQ(1, piece.num_holes);
                ASSERT_NE(nullptr, piece.holes[0].shape.circle);
                EXPECT_EQ(500 + piece.index, piece.holes[0].UserDefinedData);
                // The hole stays where it is on the part: inside the outline,
                // 2 from the corner edges of the L's long leg.
                const t_point c = piece.holes[0].shape.circle->centre;
                EXPECT_TRUE(piece.polygon->contains_point(c));
                // The centre is 2 from the nearest edges; taking off the hole's radius 1 leaves 1
                // of material between hole and outline.
                EXPECT_NEAR(1.0, piece.polygon->distance_to_point(c) - 1.0, 1e-6);
            }
            EXPECT_EQ(2, o.engine.results.part_sheet[0]);
            EXPECT_EQ(2, o.engine.results.part_sheet[1]);
        }
    }
}

TEST_F(SheetRecording, EmptyLayoutGivesAnEmptySheet)
{
    Define(1, 0, 0, 0);
    TSheetSolution solution;
    // One candidate is allocated but placed is not raised, so no piece may reach the sheet, which
    // has room for none.
    solution.Allocate(o.engine.parts.parts, std::vector<int32_t>{0}.data(), 1);
    TNestSheetResult sheet;
    sheet.AllocatePieces(0);
    BuildSheetResult(solution, o.engine.results, o.engine.parts.parts, o.engine.stocks.stocks, sheet, 0,
                     o.engine.parameters, 0, 0, nullptr);
    EXPECT_EQ(0, sheet.count);
    EXPECT_EQ(3, o.engine.results.part_sheet[0]) << "nothing placed, nothing assigned";
}

// Three identical stocks, but only two complete sets of equal parts: the
// finished sheet and one copy; the third stock's tentative parts go back.
TEST_F(SheetRecording, RepetitionStopsWhenTheEqualPartsRunOut)
{
    Define(5, 0, 0, 0);
    TNestResultSet& results = o.engine.results;
    const TNestSheetResult* sheet = RecordFirstSheet();
    // RecordFirstSheet leaves these entries out. They are made by hand so that the totals checked
    // below cover both sheets: 2 pieces here and 2 from the copy give 4.
    results.stock_sheet[0] = 0;
    results.total_placed_area += sheet->placed_area;
    results.placed_count += sheet->count;
    const int32_t order[3] = {0, 1, 2};
    // The return value counts the first sheet's own stock too: stocks 0 and 1 are covered, and
    // stock 2 fails because part 4 alone cannot fill a set of two.
    const int32_t covered = RepeatSheetOnIdenticalStocks(*sheet, o.engine.parts.parts, 5, 3, results, 3, 0,
                                                         o.engine.parameters, order);
    EXPECT_EQ(2, covered);
    ASSERT_EQ(2, results.sheets.count);
    const TNestSheetResult* copy = results.Sheet(1);
    EXPECT_EQ(1, copy->stock_index);
    EXPECT_EQ(2, copy->pieces[0].index) << "the first unplaced equal part";
    EXPECT_EQ(3, copy->pieces[1].index);
    // User data follows the part that was taken, 42 and 502 for part 2, and does not stay at the
    // 40 and 500 of the copied piece.
    EXPECT_EQ(42, copy->pieces[0].UserDefinedData);
    EXPECT_EQ(502, copy->pieces[0].holes[0].UserDefinedData);
    EXPECT_EQ(1, results.stock_sheet[1]);
    EXPECT_EQ(3, results.stock_sheet[2]);
    EXPECT_EQ(4, results.placed_count);
    EXPECT_NEAR(2 * sheet->placed_area, results.total_placed_area, k_tol);
    const std::vector<int32_t> expected_sheet = {0, 0, 1, 1, 3};
    for (int32_t p = 0; p < 5; p++)
        EXPECT_EQ(expected_sheet[p], results.part_sheet[p])
            << p << ": part 4 was tried for stock 2 and given back";
}

// The run keeps one finder of equal parts for all its repetitions. Part 4,
// taken for stock 2 by a copy that could not be completed and given back,
// is found again by the next repetition.
TEST_F(SheetRecording, AFinderKeptForTheRunFindsPartsAFailedCopyGaveBack)
{
    Define(5, 0, 0, 0);
    TNestResultSet& results = o.engine.results;
    const TNestSheetResult* sheet = RecordFirstSheet();
    const int32_t order[3] = {0, 1, 2};
    TEqualPartFinder finder;
    EXPECT_EQ(2, RepeatSheetOnIdenticalStocks(*sheet, o.engine.parts.parts, 5, 3, results, 3, 0,
                                              o.engine.parameters, order, finder));
    ASSERT_EQ(3, results.part_sheet[4]) << "given back";

    // A layout of one such part, repeated on stock 2, the next of the order.
    TNestSheetResult single;
    single.AllocatePieces(1);
    // The piece is one of part 0, and with parts 0 to 3 assigned only part 4 is left to match it.
    // The single sheet itself is not appended, so the third sheet in the results is its copy.
    single.pieces[0] = sheet->pieces[0];
    single.count = 1;
    // Two stocks from position 1 of the order: position 1 counts as the single sheet's own stock
    // and position 2 takes the copy, which gives 2 again.
    EXPECT_EQ(2, RepeatSheetOnIdenticalStocks(single, o.engine.parts.parts, 5, 3, results, 2, 1,
                                              o.engine.parameters, order, finder));
    EXPECT_EQ(2, results.part_sheet[4]);
    ASSERT_EQ(3, results.sheets.count);
    EXPECT_EQ(4, results.Sheet(2)->pieces[0].index);
}

} // namespace

namespace
{

// Regression: in a turned frame a mirrored orientation's raster is the
// unmirrored one with its bands reversed, which holds the mirrored outline
// higher than the grid's origin when the outline's height is no whole number
// of rows; the piece was recorded at the origin, up to a row below its
// raster, and came nearer its neighbours than the cutter allows (or overlapped
// them). A trapezoid 4.6 high and a disc of radius 6.108947 (each also in its
// other rotations), mirrored and not, laid with their rasters at (20, 10):
// every point of every recorded outline lies in the raster it was laid with.
TEST(SheetRecordingInATurnedFrame, PiecesLieInTheRasterTheyWereLaidWith)
{
    struct Case
    {
        const char* why;
        int32_t cutter_type;
        double cutter;
    };
    const std::vector<Case> cases = {
        {"rasters of the outlines, no cutter", 0, 0.0},
        {"rasters of the outlines grown by 1.5", 0, 1.5},
        {"rasters of the plain outlines, cutter type 1 of 2", 1, 2.0},
    };
    const double scale = 1e8 / 100.0;
    // Counts the mirrored orientations that really have room at the top, so the test cannot pass
    // without meeting the case it is for.
    int32_t raised = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TTrueShapeOptimizer o;
        o.set_CutterType(c.cutter_type);
        o.set_CutterDiameter(c.cutter);
        o.set_OptimizationStartingCorner(3);
        o.set_OptimizationStartingDirection(1);
        o.set_NumberOfParts(2);
        o.SetPart(0, 0, 4, 0, 1, 0, 40, 0, 0, 0, 90, 0, 0);
        const double xy[4][2] = {{0, 0}, {12, 0}, {8, 4.6}, {1, 4.6}};
        for (int32_t v = 0; v < 4; v++)
            o.SetPartVertex(0, v, v, xy[v][0], xy[v][1]);
        o.SetPart(1, 1, 0, 0, 1, 0, 41, 0, 0, 6.108947, 90, 0, 0);
        o.set_NumberOfStocks(1);
        o.SetStock(0, 0, 4, 0, 0, 0, 0, 0, 0, 0);
        o.SetStockVertex(0, 1, 0, 100, 0);
        o.SetStockVertex(0, 2, 0, 100, 60);
        o.SetStockVertex(0, 3, 0, 0, 60);
        TNestingEngine& e = o.engine;
        e.SetOrientationFlags();
        ASSERT_EQ(1, e.frame_turned);
        for (int32_t p = 0; p < 2; p++)
        {
            TNestPart& part = e.parts.parts[p];
            part.ComputeAreas(k_tol);
            if (part.type == k_outline_circle)
                part.PrepareCircleRotations(e.parameters);
            else
                part.PreparePolygonRotations(e.parameters, e.frame_mirrored, nullptr);
            part.AllocateOrientationTables();
        }
        e.stocks.stocks[0].ComputeAreas(k_tol);
        e.stocks.stocks[0].Normalise(e.parameters);
        e.results.ResetForRun(2, 1);
        const int32_t order[2] = {0, 1};
        int32_t variants = 0;
        // The variants are counted first because the grid list is created at its full size before
        // a builder fills it.
        CountPartGridVariants(e.parts, order, 1, variants, k_tol);
        TNestGridList grids;
        grids.Create(variants);
        if (c.cutter_type == 1)
            BuildPlainPartGrids(e.parts, order, 1, 1, 1, grids, nullptr, nullptr, 1.0, k_tol, scale);
        else
            BuildOffsetPartGrids(e.parts, order, 1, 1, grids, nullptr, nullptr, 1.0, k_tol, scale);
        const t_point origin = e.stocks.stocks[0].oriented_polygon->box.min;

        for (int32_t p = 0; p < 2; p++)
        {
            const TNestPart& part = e.parts.parts[p];
            for (int32_t j = 0; j < part.num_positions_1x; j++)
            {
                const TNestOrientation& orientation = part.index_grid[j];
                SCOPED_TRACE("part " + std::to_string(p) + ", rotation " +
                             std::to_string(orientation.relative_rotation_index) + ", mirrored " +
                             std::to_string(orientation.mirrored));
                TSheetSolution solution;
                solution.Allocate(e.parts.parts, &p, 1);
                TNestPlacedPiece& laid = solution.pieces[0];
                laid.index = p;
                laid.kind = part.type;
                laid.rotation_index = orientation.relative_rotation_index;
                laid.mirrored = orientation.mirrored;
                laid.position = t_point(20.0, 10.0);
                solution.placed = 1;
                solution.placed_area = part.area;
                TNestSheetResult sheet;
                sheet.AllocatePieces(1);
                // The grids are passed here, where the fixture's tests pass nullptr: how far a
                // mirrored piece is held above the grid's origin depends on the rows of its
                // raster.
                BuildSheetResult(solution, e.results, e.parts.parts, e.stocks.stocks, sheet, 0, e.parameters,
                                 e.frame_mirrored, e.frame_turned, &grids);
                const TNestPlacedPiece& piece = sheet.pieces[0];
                const TRasterGrid& grid = grids.grids[orientation.grid_index];
                const double height = part.type == k_outline_circle
                                          ? 2.0 * 6.108947
                                          : part.normalised_polygons[laid.rotation_index].box.W;
                // Rows are 1 high, so num_rows is the raster's height. Cutter type 0 grows the
                // outline on both sides: 4.6 + 2 x 1.5 = 7.6 in 8 rows leaves 0.4 empty. Type 1
                // keeps the plain outline, so no cutter is subtracted.
                const double empty_top = grid.num_rows - 2.0 * c.cutter * (c.cutter_type == 0) - height;
                raised += orientation.mirrored && empty_top > 0.1 ? 1 : 0;
                std::vector<t_point> ring;
                if (piece.polygon)
                    ring = sample_outline(*piece.polygon, 1440);
                // A circle is sampled every 360 / 1440 = 0.25 degrees. For a piece with a polygon
                // the circle is null and the loop ends at once.
                for (int32_t i = 0; piece.circle && i < 1440; i++)
                {
                    const double a = 6.283185307179586 * i / 1440;
                    ring.emplace_back(piece.circle->centre.x + piece.circle->radius * std::cos(a),
                                      piece.circle->centre.y + piece.circle->radius * std::sin(a));
                }
                ASSERT_FALSE(ring.empty());
                // The stock's box corner and the laid position (20, 10) are taken off each point,
                // which brings it into the raster's own coordinates, where the bands start at (0,
                // 0).
                for (const t_point& q : ring)
                    ASSERT_TRUE(InBands(grid, t_point(q.x - origin.x - 20.0, q.y - origin.y - 10.0)))
                        << "(" << q.x << ", " << q.y << ")";
            }
        }
    }
    EXPECT_GT(raised, 3) << "mirrored orientations whose rasters leave room at the top";
}

} // namespace
