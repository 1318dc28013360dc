// Parts of many outlines: a plate of cut-outs, each holding an island (a
// piece inside the cut-out, material again) that is rasterised as a group of
// its own. The rasteriser walks only the outlines near each scan line and
// unites the groups of a line at once; these tests hold its rows against the
// shapes and against the same plate rasterised in parts.
#include "grid_builders.h"
#include "tests/support/nesting/outline_checks.h"

#include "geometry/circle.h"
#include "geometry/item_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>
#include <vector>

namespace
{

const double k_tol = 1e-6;
const double k_pitch = 12.0;  // cut-outs 10 x 10 with walls of 2
const double k_disc = 7.5;    // as grown by a cutter: through the wall, into the neighbour's disc
const double k_diamond = 4.0; // half diagonal of the square islands, which hold a hole

t_polygon Straight(const std::vector<t_point>& points)
{
    std::vector<t_outline_edge> edges;
    for (const t_point& p : points)
        edges.push_back({p.x, p.y, false, 0, 0.0, 0.0});
    return make_outline(edges);
}

t_item_shape PolygonHole(const std::vector<t_point>& points)
{
    t_item_shape hole;
    hole.shape.polygon = new t_polygon(Straight(points));
    hole.shape.update_bounding_box();
    hole.AllowFillHole = hole._AllowFillHole = 1;
    return hole;
}

t_item_shape DiscHole(double cx, double cy, double r)
{
    t_item_shape hole;
    hole.shape.circle = new t_circle(cx, cy, r);
    hole.shape.circle->update_bounding_box();
    hole.shape.update_bounding_box();
    hole.AllowFillHole = hole._AllowFillHole = 1;
    return hole;
}

// A sampled outline with its box, so that a point is held only against the
// outlines near it.
struct TRing
{
    std::vector<t_point> points;
    double min_x = 1e300, min_y = 1e300, max_x = -1e300, max_y = -1e300;

    explicit TRing(const std::vector<t_point>& ring) : points(ring)
    {
        for (const t_point& p : points)
        {
            min_x = std::min(min_x, p.x);
            min_y = std::min(min_y, p.y);
            max_x = std::max(max_x, p.x);
            max_y = std::max(max_y, p.y);
        }
    }
    bool Near(const t_point& p, double reach) const
    {
        return p.x >= min_x - reach && p.x <= max_x + reach && p.y >= min_y - reach && p.y <= max_y + reach;
    }
    bool Contains(const t_point& p) const { return Near(p, 0.0) && polyline_contains(points, p); }
};

// A circle in chords that leave it by a thousandth of its radius at most.
TRing DiscRing(double cx, double cy, double r)
{
    std::vector<t_point> ring;
    for (int32_t i = 0; i < 180; i++)
    {
        const double a = 6.283185307179586 * i / 180;
        ring.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return TRing(ring);
}

// A plate of k x k cut-outs. Cut-out (i, j) holds, by (i + j) % 3, a disc of
// radius k_disc (kinds 0 and 1, so that neighbours of the two kinds overlap
// and only a union of their groups keeps the overlap material) or a diamond
// with a square hole of its own (kind 2). Which kinds are given islands is
// chosen; cut-outs are listed row by row, from the left or, as in a turned
// plate, from the right, so that a scan line meets them against its sort.
struct TIslandPlate
{
    t_polygon outline;
    std::vector<t_item_shape> holes;
    std::vector<int32_t> groups; // as TNestPart::RasterGroups numbers them
    std::vector<TRing> cut_outs, islands, island_holes;

    TIslandPlate(int32_t k, bool from_the_right, const std::vector<bool>& kinds_with_islands)
    {
        const double side = k_pitch * k + 2.0;
        outline = Straight({{0, 0}, {side, 0}, {side, side}, {0, side}});
        for (int32_t j = 0; j < k; j++)
            for (int32_t n = 0; n < k; n++)
            {
                const int32_t i = from_the_right ? k - 1 - n : n;
                const double x = 2.0 + k_pitch * i;
                const double y = 2.0 + k_pitch * j;
                const std::vector<t_point> square = {{x, y}, {x + 10, y}, {x + 10, y + 10}, {x, y + 10}};
                holes.push_back(PolygonHole(square));
                groups.push_back(0);
                cut_outs.push_back(TRing(sample_outline(*holes.back().shape.polygon)));
                const int32_t kind = (i + j) % 3;
                if (!kinds_with_islands[kind])
                    continue;
                const int32_t island_group = 1 + static_cast<int32_t>(holes.size());
                const double cx = x + 5.0;
                const double cy = y + 5.0;
                if (kind < 2)
                {
                    holes.push_back(DiscHole(cx, cy, k_disc));
                    groups.push_back(island_group);
                    islands.push_back(DiscRing(cx, cy, k_disc));
                    continue;
                }
                holes.push_back(PolygonHole({{cx, cy - k_diamond},
                                             {cx + k_diamond, cy},
                                             {cx, cy + k_diamond},
                                             {cx - k_diamond, cy}}));
                groups.push_back(island_group);
                islands.push_back(TRing(sample_outline(*holes.back().shape.polygon)));
                holes.push_back(
                    PolygonHole({{cx - 1, cy - 1}, {cx + 1, cy - 1}, {cx + 1, cy + 1}, {cx - 1, cy + 1}}));
                groups.push_back(island_group);
                island_holes.push_back(TRing(sample_outline(*holes.back().shape.polygon)));
            }
    }

    void Rasterise(TRasterGrid& grid, double step, double scale) const
    {
        grid.RasterizeShape(&outline, nullptr, 0, holes.data(), static_cast<int32_t>(holes.size()), 1, step,
                            k_tol, scale, groups.data());
    }

    // Material cut as drawn: the plate less its cut-outs, and every island
    // less its hole; islands reaching over their cut-outs' edges add to it.
    bool Material(const t_point& p) const
    {
        for (const TRing& ring : islands)
            if (ring.Contains(p))
            {
                bool in_hole = false;
                for (const TRing& hole : island_holes)
                    in_hole = in_hole || hole.Contains(p);
                if (!in_hole)
                    return true;
            }
        for (const TRing& ring : cut_outs)
            if (ring.Contains(p))
                return false;
        return true;
    }

    // Whether p lies farther than distance from every edge inside the plate.
    bool FarFromEveryEdge(const t_point& p, double distance) const
    {
        for (const auto* rings : {&cut_outs, &islands, &island_holes})
            for (const TRing& ring : *rings)
                if (ring.Near(p, distance) && polyline_distance(ring.points, p) <= distance)
                    return false;
        return true;
    }
};

// Runs of the rows of several grids united, run by run, touching runs joined.
std::vector<Runs> UnitedRows(const std::vector<std::vector<Runs>>& grids)
{
    std::vector<Runs> out(grids.front().size());
    for (size_t r = 0; r < out.size(); r++)
    {
        Runs all;
        for (const auto& grid : grids)
            all.insert(all.end(), grid[r].begin(), grid[r].end());
        std::sort(all.begin(), all.end());
        for (const auto& run : all)
        {
            if (!out[r].empty() && out[r].back().second >= run.first)
                out[r].back().second = std::max(out[r].back().second, run.second);
            else
                out[r].push_back(run);
        }
    }
    return out;
}

struct TPlateCase
{
    const char* why;
    bool from_the_right;
    double step;
};

const std::vector<TPlateCase> k_plate_cases = {
    {"cut-outs met from the left, whole rows", false, 1.0},
    {"cut-outs met from the right, as in a turned plate", true, 1.0},
    {"rows of 0.7, lines through the discs' sides at no whole height", true, 0.7},
};

// Every point of the material lies in an occupied run of its band; every
// point farther than a band and two x units from every edge outside the
// material lies in none.
TEST(IslandGroupsRaster, APlateOfManyIslandsHoldsItsMaterialAndLeavesItsCutOutsFree)
{
    for (const TPlateCase& c : k_plate_cases)
    {
        SCOPED_TRACE(c.why);
        const TIslandPlate plate(16, c.from_the_right, {true, true, true});
        TRasterGrid grid;
        const double scale = 100.0;
        plate.Rasterise(grid, c.step, scale);
        ASSERT_GT(grid.num_rows, 0);

        std::mt19937 random(123);
        std::uniform_real_distribution<double> along(0.0, plate.outline.box.L);
        int32_t material = 0;
        int32_t free = 0;
        for (int32_t n = 0; n < 15000; n++)
        {
            const t_point p(along(random), along(random));
            if (plate.Material(p))
            {
                ASSERT_TRUE(InBands(grid, p)) << "material at (" << p.x << ", " << p.y << ")";
                material++;
            }
            else if (plate.FarFromEveryEdge(p, c.step + 2.0 / scale))
            {
                ASSERT_FALSE(InBands(grid, p)) << "free at (" << p.x << ", " << p.y << ")";
                free++;
            }
        }
        EXPECT_GT(material, 5000);
        EXPECT_GT(free, 250);
    }
}

// The plate with every island is the plate with each kind of island alone,
// united row by row: each island's group is rasterised on its own, and two
// neighbouring discs of different kinds that overlap keep the overlap.
TEST(IslandGroupsRaster, APlateOfManyIslandsIsItsKindsOfIslandsUnited)
{
    for (const TPlateCase& c : k_plate_cases)
    {
        SCOPED_TRACE(c.why);
        TRasterGrid all;
        TIslandPlate(16, c.from_the_right, {true, true, true}).Rasterise(all, c.step, 100.0);
        std::vector<std::vector<Runs>> kinds;
        for (int32_t kind = 0; kind < 3; kind++)
        {
            TRasterGrid one;
            TIslandPlate(16, c.from_the_right, {kind == 0, kind == 1, kind == 2})
                .Rasterise(one, c.step, 100.0);
            kinds.push_back(AllRows(one));
        }
        EXPECT_EQ(AllRows(all), UnitedRows(kinds));
    }
}

// A report function that asks the stop at a chosen report and notes what the
// rasteriser does after it.
struct TStopProbe
{
    std::atomic<uint8_t> stop{0};
    int32_t stop_at_report = 0; // 0: never
    int32_t reports = 0;
    int32_t reports_after_stop = 0;
};
TStopProbe* g_probe = nullptr;

void ProbeReport()
{
    TStopProbe& probe = *g_probe;
    if (probe.stop.load() != 0)
        probe.reports_after_stop++;
    if (++probe.reports == probe.stop_at_report)
        probe.stop.store(1);
}

// A rasterisation looks at the stop before each scan line and reports after
// every few thousand outlines scanned: a stop asked at a report ends it
// before another line, with the empty grid. Without a stop the reports
// change nothing.
TEST(IslandGroupsRaster, AStopAskedAtAReportEndsTheRasterBeforeAnotherLine)
{
    const TIslandPlate plate(24, false, {true, true, true});
    TRasterGrid plain;
    plate.Rasterise(plain, 1.0, 100.0);

    struct Case
    {
        const char* why;
        uint8_t stop_before;
        int32_t stop_at_report;
        bool empty;
    };
    const std::vector<Case> cases = {
        {"no stop: the raster of a run without control", 0, 0, false},
        {"a stop asked before: no line", 1, 0, true},
        {"a stop at the second report", 0, 2, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        TStopProbe probe;
        probe.stop.store(c.stop_before);
        probe.stop_at_report = c.stop_at_report;
        g_probe = &probe;
        const TRasterControl control = {&probe.stop, &ProbeReport};
        TRasterGrid grid;
        grid.RasterizeShape(&plate.outline, nullptr, 0, plate.holes.data(),
                            static_cast<int32_t>(plate.holes.size()), 1, 1.0, k_tol, 100.0,
                            plate.groups.data(), &control);
        g_probe = nullptr;
        EXPECT_EQ(probe.reports_after_stop, 0) << "no line after the stop";
        if (c.empty)
        {
            EXPECT_EQ(grid.num_rows, 0);
            EXPECT_EQ(grid.rows, nullptr);
            EXPECT_EQ(grid.L, 0);
            EXPECT_EQ(probe.reports, c.stop_at_report);
            continue;
        }
        EXPECT_GT(probe.reports, 2) << "a plate of this many outlines reports as it goes";
        EXPECT_EQ(AllRows(grid), AllRows(plain));
        EXPECT_EQ(grid.L, plain.L);
    }
}

} // namespace
