/*
 * Rasterises parts, sheets, holes and circles into a TRasterGrid and compares the occupied x
 * intervals of its bands with values worked out by hand or with the shape itself. Small
 * straight-edged shapes pin exact intervals and nodes, while ExpectConservative samples outlines
 * and random points for arcs and steps that do not divide the height. In the RasterizeShape calls
 * mode 1 occupies the material of a part, and mode 0 occupies the border and defects of a sheet.
 * The scale turns x into interval units, and the step divides y into bands counted from the
 * bottom. The last test mirrors a finished raster and finds the shape in it again.
 */
#include "grid_builders.h"
#include "tests/support/nesting/outline_checks.h"

#include "geometry/item_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{

const double k_tol = 1e-6;

// Marks every edge as straight, so the three trailing arc fields stay zero; outlines with arcs
// call make_outline directly.
t_polygon Straight(const std::vector<t_point>& points)
{
    std::vector<t_outline_edge> edges;
    for (const t_point& p : points)
        edges.push_back({p.x, p.y, false, 0, 0.0, 0.0});
    return make_outline(edges);
}

// Nodes as (row, x) pairs.
Runs Nodes(const TRasterGrid& grid)
{
    Runs out;
    for (int32_t i = 0; i < grid.num_nodes; i++)
        out.emplace_back(grid.nodes[i].row, grid.nodes[i].x);
    return out;
}

TEST(Rasterise, RectangleAsPartAndAsSheet)
{
    const t_polygon rect = Straight({{0, 0}, {10, 0}, {10, 4}, {0, 4}});
    TRasterGrid part;
    part.RasterizeShape(&rect, nullptr, 0, nullptr, 0, 1, 1.0, k_tol, 1.0);
    EXPECT_EQ(part.num_rows, 4);
    EXPECT_EQ(AllRows(part), (std::vector<Runs>(4, Runs{{0, 10}})));
    EXPECT_EQ(Nodes(part), (Runs{{0, 0}, {0, 10}, {3, 10}, {3, 0}}))
        << "the top corners on line 4 belong to band 3";
    EXPECT_EQ(part.L, 10);
    EXPECT_EQ(part.W, 4);
    EXPECT_EQ(part.LowerBoundX, -1);

    TRasterGrid sheet;
    sheet.RasterizeShape(&rect, nullptr, 0, nullptr, 0, 0, 1.0, k_tol, 1.0);
    // The inside of a sheet is free, so just its left and right borders remain, as intervals with
    // equal ends: (0, 0) and (10, 10) where the part had (0, 10).
    EXPECT_EQ(AllRows(sheet), (std::vector<Runs>(4, Runs{{0, 0}, {10, 10}})))
        << "a sheet's own border columns are occupied";
}

// The count is height / step rounded up, unless the excess is within k_tol: 10.5 gives 11 bands
// and 4 / 3 gives 2, but 4.0000000001 exceeds 4 by 1e-10, well under 1e-6, and stays at 4.
TEST(Rasterise, BandCountFollowsTheHeight)
{
    struct Case
    {
        const char* why;
        double height, step;
        int32_t rows;
    };
    const std::vector<Case> cases = {
        {"an exact multiple", 10.0, 1.0, 10},
        {"a remainder adds a band", 10.5, 1.0, 11},
        {"within tolerance of a multiple adds nothing", 4.0000000001, 1.0, 4},
        {"coarse bands", 4.0, 3.0, 2},
    };
    for (const auto& c : cases)
    {
        const t_polygon rect = Straight({{0, 0}, {3, 0}, {3, c.height}, {0, c.height}});
        TRasterGrid grid;
        grid.RasterizeShape(&rect, nullptr, 0, nullptr, 0, 1, c.step, k_tol, 1.0);
        EXPECT_EQ(grid.num_rows, c.rows) << c.why;
    }
}

TEST(Rasterise, VShapeTouchingLineZero)
{
    const t_polygon v = Straight({{5, 0}, {10, 4}, {0, 4}});
    TRasterGrid grid;
    grid.RasterizeShape(&v, nullptr, 0, nullptr, 0, 1, 1.0, k_tol, 100.0);
    ASSERT_EQ(grid.num_rows, 4);
    EXPECT_EQ(RowRuns(grid, 0), (Runs{{375, 625}})) << "both arms of the V in one interval";
    EXPECT_EQ(RowRuns(grid, 3), (Runs{{0, 1000}}));
}

TEST(Rasterise, SlantedEdgeCoversItsWholeRangeInTheBand)
{
    const t_polygon triangle = Straight({{0, 0}, {10, 0}, {0, 10}});
    TRasterGrid grid;
    grid.RasterizeShape(&triangle, nullptr, 0, nullptr, 0, 1, 1.0, k_tol, 1.0);
    // The slanted edge follows x = 10 - y, so over band 5 (y from 5 to 6) it runs from 5 down to
    // 4. Taking x at the middle of the band would give 4.5 and lose material at the bottom.
    EXPECT_EQ(RowRuns(grid, 5), (Runs{{0, 5}})) << "the largest x in band 5 is at its bottom, not 4.5";
    EXPECT_EQ(RowRuns(grid, 0), (Runs{{0, 10}}));
}

TEST(Rasterise, HolesInPartsAndSheets)
{
    const t_polygon outer = Straight({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    t_item_shape hole;
    hole.shape.polygon = new t_polygon(Straight({{3, 3}, {7, 3}, {7, 7}, {3, 7}}));
    hole.AllowFillHole = 1;

    TRasterGrid plain;
    plain.RasterizeShape(&outer, nullptr, 0, nullptr, 0, 1, 1.0, k_tol, 1.0);
    TRasterGrid closed;
    // AllowFillHole keeps its value 1 while _AllowFillHole alone is switched between the cases, so
    // the expectations hold only if the rasteriser goes by _AllowFillHole.
    hole._AllowFillHole = 0;
    closed.RasterizeShape(&outer, nullptr, 0, &hole, 1, 1, 1.0, k_tol, 1.0);
    EXPECT_EQ(AllRows(closed), AllRows(plain)) << "a hole that cannot take parts counts as material";

    TRasterGrid open;
    hole._AllowFillHole = 1;
    open.RasterizeShape(&outer, nullptr, 0, &hole, 1, 1, 1.0, k_tol, 1.0);
    EXPECT_EQ(RowRuns(open, 4), (Runs{{0, 3}, {7, 10}})) << "free inside a fillable hole";
    EXPECT_EQ(RowRuns(open, 3), (Runs{{0, 3}, {7, 10}})) << "the hole spans band 3 completely";
    // The hole starts exactly at y = 3, the upper line of band 2. Touching that line must not open
    // band 2, just as the hole's top at y = 7 must not open band 7.
    EXPECT_EQ(RowRuns(open, 2), (Runs{{0, 10}})) << "below the hole";
    EXPECT_EQ(RowRuns(open, 7), (Runs{{0, 10}})) << "above the hole";

    TRasterGrid sheet;
    hole._AllowFillHole = 0;
    sheet.RasterizeShape(&outer, nullptr, 0, &hole, 1, 0, 1.0, k_tol, 1.0);
    // The hole is not fillable here, yet it is not merged away as in the closed part: on a sheet
    // its area 3 to 7 is occupied between the two border columns.
    EXPECT_EQ(RowRuns(sheet, 4), (Runs{{0, 0}, {3, 7}, {10, 10}})) << "a sheet hole is a defect";
    EXPECT_EQ(RowRuns(sheet, 1), (Runs{{0, 0}, {10, 10}}));
}

// A 20 x 10 part with a fillable hole (3, 3)-(17, 7) and an island in it: as
// one even-odd raster the island is material again; grown by a cutter the
// island reaches over the hole's edge (here (2, 4)-(6, 6) over x = 3), and
// only its raster of its own, united with the part's, keeps the place where
// they meet occupied.
TEST(Rasterise, AnIslandInAHoleIsMaterialAndItsGroupIsUnited)
{
    const t_polygon outer = Straight({{0, 0}, {20, 0}, {20, 10}, {0, 10}});
    t_item_shape holes[2];
    holes[0].shape.polygon = new t_polygon(Straight({{3, 3}, {17, 3}, {17, 7}, {3, 7}}));
    holes[1].shape.polygon = new t_polygon(Straight({{5, 4}, {9, 4}, {9, 6}, {5, 6}}));
    for (t_item_shape& hole : holes)
        hole.AllowFillHole = hole._AllowFillHole = 1;

    TRasterGrid inside;
    inside.RasterizeShape(&outer, nullptr, 0, holes, 2, 1, 1.0, k_tol, 1.0);
    EXPECT_EQ(RowRuns(inside, 4), (Runs{{0, 3}, {5, 9}, {17, 20}})) << "the island is material";
    EXPECT_EQ(RowRuns(inside, 3), (Runs{{0, 3}, {17, 20}})) << "beside the island the hole is free";
    // One entry per hole: the hole at index 0 shares group 0 with the outer outline, and the
    // island at index 1 has a group of its own.
    const int32_t groups[2] = {0, 2};
    TRasterGrid grouped;
    grouped.RasterizeShape(&outer, nullptr, 0, holes, 2, 1, 1.0, k_tol, 1.0, groups);
    EXPECT_EQ(AllRows(grouped), AllRows(inside)) << "apart, the island's group gives the same raster";

    // The shape holds a plain pointer, so the old island is deleted before its polygon is
    // replaced.
    delete holes[1].shape.polygon;
    holes[1].shape.polygon = new t_polygon(Straight({{2, 4}, {6, 4}, {6, 6}, {2, 6}}));
    TRasterGrid crossing;
    crossing.RasterizeShape(&outer, nullptr, 0, holes, 2, 1, 1.0, k_tol, 1.0);
    // Sorted by x, the crossings in band 4 are 0, 2, 3, 6, 17, 20. Even-odd pairing gives (0, 2),
    // (3, 6), (17, 20), so the stretch from 2 to 3, covered by both wall and island, comes out
    // free.
    EXPECT_EQ(RowRuns(crossing, 4), (Runs{{0, 2}, {3, 6}, {17, 20}}))
        << "one even-odd raster leaves the overlap of island and edge free";
    // The grid still holds the previous raster, so this call must also replace the old rows. Group
    // 0 gives (0, 3) and (17, 20), the island's group gives (2, 6), and their union joins the
    // first two into (0, 6).
    grouped.RasterizeShape(&outer, nullptr, 0, holes, 2, 1, 1.0, k_tol, 1.0, groups);
    EXPECT_EQ(RowRuns(grouped, 4), (Runs{{0, 6}, {17, 20}}));
    EXPECT_EQ(RowRuns(grouped, 3), (Runs{{0, 3}, {17, 20}}));
    EXPECT_EQ(RowRuns(grouped, 8), (Runs{{0, 20}}));

    holes[0]._AllowFillHole = 0;
    holes[1]._AllowFillHole = 0;
    TRasterGrid closed;
    closed.RasterizeShape(&outer, nullptr, 0, holes, 2, 1, 1.0, k_tol, 1.0, groups);
    EXPECT_EQ(AllRows(closed), (std::vector<Runs>(10, Runs{{0, 20}}))) << "a closed hole and its island";
}

TEST(Rasterise, CircleNodes)
{
    t_circle circle(5.0, 5.0, 5.0);
    circle.update_bounding_box();
    TRasterGrid grid;
    grid.RasterizeShape(nullptr, &circle, 1, nullptr, 0, 1, 1.0, k_tol, 10.0);
    EXPECT_EQ(grid.num_rows, 10);
    EXPECT_EQ(grid.L, 100);
    // The nodes are the bottom, left, right and top points of the circle. A point on a line
    // between bands goes to the lower band: the sides at y = 5 are in band 4 and the top at y = 10
    // in band 9, the same rule as for the rectangle's top corners.
    EXPECT_EQ(Nodes(grid), (Runs{{0, 50}, {4, 0}, {4, 100}, {9, 50}}));
}

// The raster's defining property: within each band, every point of the shape
// (part) or every point outside it (sheet) lies in an occupied interval. Checked
// on every point of the sampled outlines, where the extremes lie, and on random
// points of the box.
void ExpectConservative(const t_polygon* polygon, const t_circle* circle, const t_item_shape* holes,
                        int32_t num_holes, int32_t mode, double step, double scale, const char* what)
{
    TRasterGrid grid;
    grid.RasterizeShape(polygon, circle, polygon ? 0 : 1, holes, num_holes, mode, step, k_tol, scale);
    const std::vector<Runs> rows = AllRows(grid);
    // Width and height are measured from zero, so callers must pass a shape whose bounding box
    // starts at the origin and is up to date.
    const double width = polygon ? polygon->box.L : circle->box.max.x;
    const double height = polygon ? polygon->box.W : circle->box.max.y;
    std::vector<t_point> ring;
    if (polygon)
    {
        ring = sample_outline(*polygon, 1440);
    }
    else
    {
        for (int32_t i = 0; i < 1440; i++)
        {
            const double a = 6.283185307179586 * i / 1440;
            ring.emplace_back(circle->centre.x + circle->radius * std::cos(a),
                              circle->centre.y + circle->radius * std::sin(a));
        }
    }
    std::vector<std::vector<t_point>> hole_rings;
    for (int32_t h = 0; h < num_holes; h++)
    {
        // A hole in a part counts as free space only when it may be filled; otherwise its inside
        // is material and must be covered, so its ring is left out. On a sheet the hole is a
        // defect whatever the flag says.
        if (holes[h].shape.polygon && (mode == 0 || holes[h]._AllowFillHole))
            hole_rings.push_back(sample_outline(*holes[h].shape.polygon, 1440));
    }
    // Looks the point up in the band its y falls in. A point at the very top of a shape with a
    // whole number of bands would give row num_rows, so it is put into the last band. One unit of
    // slack on both sides of an interval allows for the rounding of scaled x.
    const auto covered = [&](const t_point& p)
    {
        int32_t row = static_cast<int32_t>(p.y / step);
        row = row < grid.num_rows ? row : grid.num_rows - 1;
        const double x = p.x * scale;
        for (const auto& run : rows[row])
        {
            if (run.first - 1 <= x && x <= run.second + 1)
                return true;
        }
        return false;
    };

    std::vector<t_point> boundary = ring;
    for (const auto& hr : hole_rings)
        boundary.insert(boundary.end(), hr.begin(), hr.end());
    // Outline points are checked in both modes, since the border itself is occupied for a part as
    // well as for a sheet.
    for (const t_point& p : boundary)
    {
        // A point on a band line may touch the band above from below only.
        const double band = p.y / step;
        if (std::fabs(band - std::round(band)) < 1e-9)
            continue;
        ASSERT_TRUE(covered(p)) << what << ": outline point (" << p.x << ", " << p.y << ")";
    }

    std::mt19937 random(99);
    std::uniform_real_distribution<double> ux(0.0, width), uy(0.0, height);
    int32_t checked = 0;
    for (int32_t i = 0; i < 3000; i++)
    {
        const t_point p(ux(random), uy(random));
        bool material = polyline_contains(ring, p);
        for (const auto& hr : hole_rings)
            material = material && !polyline_contains(hr, p);
        // Keeps the points that have to be occupied: material for a part, anything else in the box
        // for a sheet. Free points are skipped, so an interval that is too wide passes here; exact
        // widths are pinned by the tests with hand-worked rows.
        if (material != (mode == 1))
            continue;
        ASSERT_TRUE(covered(p)) << what << ": (" << p.x << ", " << p.y << ")";
        checked++;
    }
    // Without a minimum the test could pass with hardly a point tested. The tightest caller is the
    // sheet with a triangular defect: its area 6 out of 64 leaves about 280 of the 3000 points.
    EXPECT_GT(checked, 100) << what;
}

TEST(Rasterise, RasterCoversTheShape)
{
    // A part with a concave bay, an outward arc and a clockwise (inward) arc.
    const t_polygon bay = make_outline({{0, 0, false, 0, 0, 0},
                                        {12, 0, true, 0, 12, 5},
                                        {12, 10, false, 0, 0, 0},
                                        {8, 10, true, 1, 6, 10},
                                        {4, 10, false, 0, 0, 0},
                                        {4, 4, false, 0, 0, 0},
                                        {0, 6, false, 0, 0, 0}});
    ASSERT_GT(bay.area, 0.0);
    // The conservative check needs the box at the origin, and the box is worked out anew after the
    // move because the check reads its L and W.
    t_polygon moved = bay;
    moved.update_bounding_box();
    moved.move_box_to_origin();
    moved.update_bounding_box();
    ExpectConservative(&moved, nullptr, nullptr, 0, 1, 1.0, 1000.0, "part, step 1");
    ExpectConservative(&moved, nullptr, nullptr, 0, 1, 0.7, 1000.0, "part, step 0.7");
    ExpectConservative(&moved, nullptr, nullptr, 0, 0, 1.3, 1000.0, "sheet, step 1.3");

    // A D shape: an arc bulging sideways whose widest point lies inside a band.
    const t_polygon d = make_outline({{10, 0, true, 0, 10, 10},
                                      {10, 20, false, 0, 0, 0},
                                      {0, 20, false, 0, 0, 0},
                                      {0, 0, false, 0, 0, 0}});
    // The widest point (20, 10) lies in band 3, which spans y from 9 to 12. On those two lines the
    // arc reaches only 19.95 and 19.80, or 1995 and 1980 at scale 100, so a raster taken from the
    // band lines alone would miss 2000 by more than the one unit of slack.
    ExpectConservative(&d, nullptr, nullptr, 0, 1, 3.0, 100.0, "arc bulging inside a band");

    t_circle circle(5.0, 5.0, 5.0);
    circle.update_bounding_box();
    ExpectConservative(nullptr, &circle, nullptr, 0, 1, 2.0, 100.0, "circle part, centre inside a band");
    ExpectConservative(nullptr, &circle, nullptr, 0, 0, 2.0, 100.0, "circle sheet");

    t_item_shape hole;
    hole.shape.polygon = new t_polygon(Straight({{2, 2}, {6, 2}, {4, 5}}));
    hole._AllowFillHole = 1;
    const t_polygon square = Straight({{0, 0}, {8, 0}, {8, 8}, {0, 8}});
    ExpectConservative(&square, nullptr, &hole, 1, 1, 0.5, 100.0, "part with a fillable hole");
    ExpectConservative(&square, nullptr, &hole, 1, 0, 0.5, 100.0, "sheet with a defect");
}

// A mirrored orientation in a turned frame is the unmirrored raster with its
// bands reversed. When the shape's height is no whole number of bands, those
// bands hold the mirrored outline raised by the rest of the top band the
// shape left empty; the mirrored outline at the grid's origin leaves them.
TEST(Rasterise, ReversedBandsHoldTheMirroredOutlineRaisedToTheirTop)
{
    struct Case
    {
        const char* why;
        std::vector<t_point> ring; // the outline, sampled, box at the origin
        t_polygon polygon;         // empty for the circle
        double step;
        double rise;        // bands x step - height, worked out by hand
        bool origin_leaves; // the unraised mirror image leaves the bands somewhere
    };
    const double r = 6.108947;
    std::vector<t_point> disc;
    for (int32_t i = 0; i < 1440; i++)
    {
        const double a = 6.283185307179586 * i / 1440;
        disc.emplace_back(r + r * std::cos(a), r + r * std::sin(a));
    }
    const t_polygon trapezoid = Straight({{0, 0}, {12, 0}, {8, 4.6}, {2, 4.6}});
    const t_polygon plate = make_outline({{0, 0, false, 0, 0, 0},
                                          {20, 0, false, 0, 0, 0},
                                          {20, 6, true, 0, 10, -4.2},
                                          {0, 6, false, 0, 0, 0}});
    const t_polygon square = Straight({{0, 0}, {5, 0}, {5, 4}, {0, 4}});
    const std::vector<Case> cases = {
        {"a trapezoid 4.6 high in bands of 1", sample_outline(trapezoid, 1440), trapezoid, 1.0, 0.4, true},
        {"a disc of radius 6.108947 in bands of 1", disc, t_polygon(), 1.0, 13.0 - 2.0 * r, true},
        {"an arc-topped plate 10.084 high in bands of 0.7", sample_outline(plate, 1440), plate, 0.7,
         15 * 0.7 - (std::hypot(10.0, 10.2) - 4.2), true},
        {"a whole number of bands: nothing to raise", sample_outline(square, 1440), square, 1.0, 0.0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        t_circle circle(r, r, r);
        circle.update_bounding_box();
        // An empty polygon selects the circle; the pointer, the kind argument and the height below
        // must all follow the same choice.
        const bool round = c.polygon.count == 0;
        const double height = round ? circle.box.max.y : c.polygon.box.W;
        TRasterGrid plain;
        plain.RasterizeShape(round ? nullptr : &c.polygon, round ? &circle : nullptr, round ? 1 : 0, nullptr,
                             0, 1, c.step, k_tol, 1000.0);
        TRasterGrid flipped;
        flipped.MirrorY(plain);
        // Reversing the bands sends y to num_rows * step - y, which equals height - y + rise. The
        // trapezoid has 5 bands for a height of 4.6, so rise is 0.4: its base at y = 0 lands on
        // 5.0 and its top at 4.6 lands on 0.4.
        const double rise = flipped.num_rows * c.step - height;
        EXPECT_NEAR(rise, c.rise, 1e-9);
        bool origin_leaves = false;
        for (const t_point& p : c.ring)
        {
            ASSERT_TRUE(InBands(flipped, t_point(p.x, height - p.y + rise)))
                << "(" << p.x << ", " << p.y << ")";
            // One point outside is enough, so the result is gathered over the ring and compared
            // once afterwards. In the trapezoid, y = 3.7 lands at 0.9 without the rise, in band 0,
            // where the left edge's x of about 1.61 lies outside the stored start of about 1.74.
            origin_leaves = origin_leaves || !InBands(flipped, t_point(p.x, height - p.y));
        }
        EXPECT_EQ(origin_leaves, c.origin_leaves);
        // The fixed seed repeats the same points on every run. They extend the check from the
        // outline to the inside, where a gap between intervals would show.
        std::mt19937 random(5);
        std::uniform_real_distribution<double> ux(0.0, round ? 2.0 * r : c.polygon.box.L), uy(0.0, height);
        for (int32_t i = 0; i < 2000; i++)
        {
            const t_point p(ux(random), uy(random));
            if (!polyline_contains(c.ring, p))
                continue;
            ASSERT_TRUE(InBands(flipped, t_point(p.x, height - p.y + rise)))
                << "inside (" << p.x << ", " << p.y << ")";
        }
    }
}

} // namespace
