#include "nesting/grid_tables.h"
#include "nesting/nest_stock_list.h"
#include "nesting/part_order.h"
#include "nesting/placement_scans.h"

#include "tests/support/nesting/outline_checks.h"
#include "tests/support/nesting/part_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{

constexpr double k_tol = 1e-6;
constexpr double k_scale = 100.0; // x units per drawing unit
constexpr double k_step = 1.0;

t_polygon l_outline()
{
    return make_outline({{0, 0, false, 0, 0, 0},
                         {4, 0, false, 0, 0, 0},
                         {4, 1, false, 0, 0, 0},
                         {1, 1, false, 0, 0, 0},
                         {1, 3, false, 0, 0, 0},
                         {0, 3, false, 0, 0, 0}});
}

// A prepared part list (every part prepared, orientation tables allocated),
// ordered by size and numbered into groups; returns the order.
std::vector<int32_t> prepare(TNestPartList& list, const std::vector<t_polygon>& outlines,
                             const std::vector<double>& angles, uint8_t mirror)
{
    list.Allocate(static_cast<int32_t>(outlines.size()));
    TNestingParameters p;
    for (int32_t i = 0; i < list.count; ++i)
    {
        list.parts[i] = *polygon_part(outlines[i], angles);
        list.parts[i].index = i;
        list.parts[i].allow_mirror = mirror;
        list.parts[i].PreparePolygonRotations(p, 0, nullptr);
        list.parts[i].AllocateOrientationTables();
    }
    std::vector<int32_t> order(list.count);
    OrderPartsBySize(list, order.data(), k_tol);
    NumberIdenticalPartGroups(list, order.data(), k_tol);
    return order;
}

// Variant and pair lists sized as the engine sizes them (centre-blind counts),
// then filled from the grown outlines.
void build_offset_tables(TNestPartList& list, const std::vector<int32_t>& order, TNestGridList& grids,
                         TNestGridList& pairs)
{
    int32_t variants = 0;
    CountPartGridVariants(list, order.data(), 1, variants, k_tol);
    grids.Create(variants);
    pairs.Create(list.pair_group_count);
    BuildOffsetPartGrids(list, order.data(), 1, 0, grids, nullptr, nullptr, k_step, k_tol, k_scale);
    BuildPairGrids(list, order.data(), grids, pairs, k_step, k_scale);
}

TEST(GridTables, EqualPartsShareVariantGridsAndOnePairGrid)
{
    TNestPartList list;
    const t_polygon l = l_outline();
    const std::vector<int32_t> order = prepare(list, {l, l, l, l, l}, {0, 90, 180, 270}, 1);
    int32_t variants = 0;
    ASSERT_EQ(CountPartGridVariants(list, order.data(), 1, variants, k_tol), 8);
    ASSERT_EQ(list.pair_group_count, 1);

    TNestGridSet offset;
    offset.variants.Create(variants);
    offset.pairs.Create(list.pair_group_count);
    int calls = 0;
    static int* counter = nullptr;
    counter = &calls;
    const TStopByte go(0);
    BuildOffsetPartGrids(
        list, order.data(), 1, 0, offset.variants, [] { ++*counter; }, &go, k_step, k_tol, k_scale);
    EXPECT_EQ(calls, 4) << "progress before each rasterised rotation of the one distinct part";
    BuildPairGrids(list, order.data(), offset.variants, offset.pairs, k_step, k_scale);

    for (int32_t i = 0; i < list.count; ++i)
    {
        const TNestPart& part = list.parts[i];
        ASSERT_EQ(part.num_positions_1x, 8) << i;
        for (int32_t j = 0; j < 8; ++j)
        {
            EXPECT_EQ(part.index_grid[j].grid_index, j) << i;
            EXPECT_EQ(part.index_grid[j].relative_rotation_index, j / 2) << i;
            EXPECT_EQ(part.index_grid[j].mirrored, j % 2) << i;
        }
        EXPECT_EQ(part.pair_table[0].grid_index, 0) << i;
    }
    for (int32_t g = 0; g < 8; ++g)
        EXPECT_GT(offset.variants.grids[g].num_rows, 0) << g;
    EXPECT_EQ(offset.pairs.count, 1);
    EXPECT_GT(offset.pairs.grids[0].num_rows, 0);
    // The pair is no taller than two parts side by side could need and no
    // shorter than one part.
    const int32_t rows = offset.pairs.grids[0].num_rows;
    EXPECT_GE(rows, 1);
    EXPECT_LE(rows, 2 * 4);
}

TEST(GridTables, DifferentPartsGetNoPairGrid)
{
    TNestPartList list;
    const std::vector<int32_t> order = prepare(list, {rectangle(0, 0, 5, 2), l_outline()}, {0}, 0);
    TNestGridList grids;
    TNestGridList pairs;
    build_offset_tables(list, order, grids, pairs);
    EXPECT_EQ(list.pair_group_count, 0);
    EXPECT_EQ(pairs.count, 0);
    EXPECT_EQ(list.parts[0].pair_table[0].grid_index, -1);
    EXPECT_EQ(list.parts[1].pair_table[0].grid_index, -1);
    EXPECT_EQ(list.parts[order[0]].index_grid[0].grid_index, 0);
    EXPECT_EQ(list.parts[order[1]].index_grid[0].grid_index, 1);
}

TEST(GridTables, PairListGrowsForEveryGroupStart)
{
    // Equal parts that differ only in their given rotation centre: the group
    // numbers tell them apart while a centre-blind count sees one group.
    TNestPartList list;
    const t_polygon r = rectangle(0, 0, 5, 2);
    const std::vector<int32_t> order = prepare(list, {r, r, r, r}, {0}, 0);
    list.parts[order[2]].rot_center_x = 1.0;
    list.parts[order[3]].rot_center_x = 1.0;
    NumberIdenticalPartGroups(list, order.data(), k_tol);
    TNestGridList grids;
    TNestGridList pairs;
    build_offset_tables(list, order, grids, pairs);
    EXPECT_EQ(list.pair_group_count, 1) << "the centre-blind count";
    EXPECT_EQ(pairs.count, 2);
    EXPECT_EQ(list.parts[order[1]].pair_table[0].grid_index, 0);
    EXPECT_EQ(list.parts[order[3]].pair_table[0].grid_index, 1);
}

TEST(GridTables, StoppedBuilderLeavesTheRestEmpty)
{
    TNestPartList list;
    const std::vector<int32_t> order = prepare(list, {l_outline()}, {0, 90, 180, 270}, 0);
    TNestGridList grids;
    grids.Create(4);
    const TStopByte stop(1);
    BuildOffsetPartGrids(list, order.data(), 1, 0, grids, nullptr, &stop, k_step, k_tol, k_scale);
    for (int32_t g = 0; g < 4; ++g)
        EXPECT_EQ(grids.grids[g].num_rows, 0);
}

// The pair pass of parts with many orientations is seconds of work; it once
// reported nothing and read the stop byte only inside a group's search, so a
// caller that looks for a stop only when called never got the chance.
struct t_pair_pass_probe
{
    const TNestGridList* pairs = nullptr;
    TStopByte* stop = nullptr;
    int32_t stop_when_built = 0; // set the stop byte at the report that sees this many built
    int32_t reports = 0;
    int32_t built_at_stop = -1;
    int32_t most_built_after_stop = -1;
};
t_pair_pass_probe* g_pair_probe = nullptr;

int32_t pair_grids_built(const TNestGridList& pairs)
{
    int32_t built = 0;
    for (int32_t p = 0; p < pairs.count; ++p)
        if (pairs.grids[p].num_rows > 0)
            ++built;
    return built;
}

void pair_pass_report()
{
    t_pair_pass_probe& probe = *g_pair_probe;
    ++probe.reports;
    const int32_t built = pair_grids_built(*probe.pairs);
    if (probe.built_at_stop >= 0)
    {
        probe.most_built_after_stop = std::max(probe.most_built_after_stop, built);
        return;
    }
    if (built >= probe.stop_when_built)
    {
        probe.built_at_stop = built;
        probe.stop->store(1);
    }
}

TEST(GridTables, PairPassReportsAsItGoesAndStartsNoGroupAfterAStop)
{
    const t_polygon l = l_outline();
    const t_polygon r = rectangle(0, 0, 5, 2);
    const t_polygon s = rectangle(0, 0, 3, 3);
    const std::vector<double> eight = {0, 45, 90, 135, 180, 225, 270, 315};

    struct Case
    {
        const char* why;
        int32_t stop_when_built; // 0: never stop
        int32_t pairs_built;
    };
    const std::vector<Case> cases = {
        {"unstopped: one report per group and per further orientation of its first copy", 0, 3},
        {"stopped once the first pattern is built: the second group's search ends, no third begins", 1, 1},
        {"stopped before the first pattern: nothing is built", -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // Three groups of two equal parts, each turned through eight angles
        // (the symmetric ones keep fewer orientations).
        TNestPartList list;
        const std::vector<int32_t> order = prepare(list, {l, l, r, r, s, s}, eight, 0);
        int32_t variants = 0;
        CountPartGridVariants(list, order.data(), 1, variants, k_tol);
        ASSERT_EQ(list.pair_group_count, 3);
        TNestGridList grids;
        TNestGridList pairs;
        grids.Create(variants);
        pairs.Create(list.pair_group_count);
        BuildOffsetPartGrids(list, order.data(), 1, 0, grids, nullptr, nullptr, k_step, k_tol, k_scale);
        TStopByte stop(0);
        t_pair_pass_probe probe;
        probe.pairs = &pairs;
        probe.stop = &stop;
        probe.stop_when_built = c.stop_when_built == 0 ? 1000 : c.stop_when_built < 0 ? 0 : c.stop_when_built;
        g_pair_probe = &probe;
        BuildPairGrids(list, order.data(), grids, pairs, k_step, k_scale, &pair_pass_report, &stop);
        g_pair_probe = nullptr;

        EXPECT_EQ(pair_grids_built(pairs), c.pairs_built);
        if (c.stop_when_built == 0)
        {
            // Each group's search reports once for every variant of its first copy.
            int32_t searched_variants = 0;
            for (int32_t k = 0; k < list.count; k += 2)
                searched_variants += list.parts[order[k]].num_positions_1x;
            EXPECT_EQ(probe.reports, searched_variants);
            for (int32_t k = 0; k < list.count; ++k)
                EXPECT_GE(list.parts[order[k]].pair_table[0].grid_index, 0) << k;
            continue;
        }
        EXPECT_EQ(probe.built_at_stop, c.pairs_built);
        EXPECT_LE(probe.most_built_after_stop, c.pairs_built) << "no pattern after the stop";
        // The groups the pass did not reach keep no pair grid.
        EXPECT_EQ(list.parts[order[list.count - 1]].pair_table[0].grid_index, -1);
    }
}

TEST(GridTables, PlainGridsAreDrawnOnlyForTheRoundedCutter)
{
    TNestPartList list;
    const std::vector<int32_t> order = prepare(list, {l_outline()}, {0}, 1);
    TNestGridList grids;
    grids.Create(2);
    BuildPlainPartGrids(list, order.data(), 1, 0, 0, grids, nullptr, nullptr, k_step, k_tol, k_scale);
    EXPECT_EQ(grids.grids[0].num_rows, 0);
    EXPECT_EQ(list.parts[0].num_positions_1x, 2) << "the variants are numbered all the same";
    BuildPlainPartGrids(list, order.data(), 1, 0, 1, grids, nullptr, nullptr, k_step, k_tol, k_scale);
    ASSERT_EQ(grids.grids[1].num_rows, 3);
    // Direction 0 mirrors left to right: the L's stem moves to the right end.
    EXPECT_EQ(grids.grids[0].rows[2].head->interval.start, 0);
    EXPECT_GT(grids.grids[1].rows[2].head->interval.start, 200);
    BuildPlainPartGrids(list, order.data(), 1, 1, 1, grids, nullptr, nullptr, k_step, k_tol, k_scale);
    ASSERT_EQ(grids.grids[0].num_rows, 3);
    ASSERT_EQ(grids.grids[1].num_rows, 3);
    // Direction 1 mirrors bottom to top: the L's long foot moves to the top row.
    EXPECT_GT(grids.grids[0].rows[0].head->interval.end, grids.grids[0].rows[2].head->interval.end);
    EXPECT_GT(grids.grids[1].rows[2].head->interval.end, grids.grids[1].rows[0].head->interval.end);
}

TEST(GridTables, EqualNeighbouringStocksShareASheetGrid)
{
    TNestStockList stocks;
    stocks.Allocate(4);
    const t_polygon outlines[4] = {rectangle(0, 0, 20, 10), rectangle(0, 0, 20, 10), rectangle(0, 0, 30, 10),
                                   rectangle(0, 0, 20, 10)};
    TNestingParameters p;
    for (int32_t s = 0; s < 4; ++s)
    {
        TNestStock& stock = *stocks.Stock(s);
        stock.type = 0;
        stock.initial_polygon = new t_polygon(outlines[s]);
        stock.oriented_polygon = new t_polygon(outlines[s].count);
        stock.ComputeAreas(k_tol);
        stock.Normalise(p);
    }
    int32_t order[4];
    stocks.FillIdentityOrder(order);
    int32_t distinct = 0;
    stocks.CountDistinct(order, distinct, k_tol);
    ASSERT_EQ(distinct, 3);
    TNestGridList grids;
    grids.Create(distinct);
    BuildStockGrids(stocks, order, grids, nullptr, nullptr, k_step, k_tol, k_scale);
    EXPECT_EQ(stocks.Stock(0)->index_grid, 0);
    EXPECT_EQ(stocks.Stock(1)->index_grid, 0);
    EXPECT_EQ(stocks.Stock(2)->index_grid, 1);
    EXPECT_EQ(stocks.Stock(3)->index_grid, 2);
    EXPECT_EQ(grids.grids[1].L, 3000);
}

// A 20 x 10 sheet with a defect from x 2 to 5 in its bottom row, as a raster.
void sheet_with_defect(TRasterGrid& sheet)
{
    const t_polygon outline = rectangle(0, 0, 20, 10);
    t_item_shape defect;
    defect.shape.polygon = new t_polygon(rectangle(2, 0, 5, 1));
    defect.shape.update_bounding_box();
    sheet.RasterizeShape(&outline, nullptr, 0, &defect, 1, 0, k_step, k_tol, k_scale);
}

void part_grid(TRasterGrid& grid, double width, double height)
{
    const t_polygon outline = rectangle(0, 0, width, height);
    grid.RasterizeShape(&outline, nullptr, 0, nullptr, 0, 1, k_step, k_tol, k_scale);
    grid.UpdateRightExtent();
    grid.LowerBoundX = 0;
    grid.LowerBoundY = -1;
}

struct ScanCase
{
    const char* why;
    double widths[2];
    int32_t variant;
    int32_t x;
};

TEST(PlacementScans, EqualRowsGoToTheSmallerXThenToTheFirstVariant)
{
    const std::vector<ScanCase> cases = {
        {"the wide bar must pass the defect; the narrow one fits before it", {4, 2}, 1, 0},
        {"equal positions keep the first variant", {2, 2}, 0, 0},
        {"the first variant is already leftmost", {1, 4}, 0, 0},
    };
    TNestingParameters p;
    for (const ScanCase& c : cases)
    {
        TRasterGrid sheet;
        sheet_with_defect(sheet);
        TNestGridList grids;
        grids.Create(2);
        part_grid(grids.grids[0], c.widths[0], 1);
        part_grid(grids.grids[1], c.widths[1], 1);
        int32_t x = -1, y = -1, v = -1;
        ASSERT_TRUE(ScanLowestBottomAll(sheet, 0, 2, 0, grids, p, x, y, v, k_step, 10.0)) << c.why;
        EXPECT_EQ(y, 0) << c.why;
        EXPECT_EQ(v, c.variant) << c.why;
        EXPECT_EQ(x, c.x) << c.why;
    }
}

TEST(PlacementScans, GeneFlagsChooseTheVariantsOfAPass)
{
    TNestingParameters p;
    TRasterGrid sheet;
    sheet_with_defect(sheet);
    TNestGridList grids;
    grids.Create(2);
    part_grid(grids.grids[0], 4, 1);
    part_grid(grids.grids[1], 2, 1);
    const uint8_t flags[2] = {1, 0};
    int32_t x = -1, y = -1, v = -1;
    ASSERT_TRUE(ScanLowestBottom(sheet, 0, 2, 0, grids, flags, 0, p, x, y, v, k_step, 10.0));
    EXPECT_EQ(v, 0);
    EXPECT_EQ(x, 500) << "past the defect, in x units";
    ASSERT_TRUE(ScanLowestBottom(sheet, 0, 2, 0, grids, flags, 1, p, x, y, v, k_step, 10.0));
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(ScanLowestBottom(sheet, 0, 2, 0, grids, flags, 2, p, x, y, v, k_step, 10.0));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(v, 0);
}

TEST(PlacementScans, TopCriterionPrefersTheLowerTop)
{
    TNestingParameters p;
    TRasterGrid sheet;
    const t_polygon outline = rectangle(0, 0, 20, 10);
    sheet.RasterizeShape(&outline, nullptr, 0, nullptr, 0, 0, k_step, k_tol, k_scale);
    TNestGridList grids;
    grids.Create(2);
    part_grid(grids.grids[0], 1, 4); // standing: top at 4
    part_grid(grids.grids[1], 4, 1); // lying: top at 1
    int32_t x = -1, y = -1, v = -1;
    ASSERT_TRUE(ScanLowestTopAll(sheet, 0, 2, 0, grids, p, x, y, v, k_step, 10.0));
    EXPECT_EQ(v, 1);
    ASSERT_TRUE(ScanLowestBottomAll(sheet, 0, 2, 0, grids, p, x, y, v, k_step, 10.0));
    EXPECT_EQ(v, 0) << "both sit on row 0; the bottom criterion keeps the first";
}

TEST(PlacementScans, VariantsTallerThanTheSheetAreSkipped)
{
    TNestingParameters p;
    TRasterGrid sheet;
    const t_polygon outline = rectangle(0, 0, 20, 3);
    sheet.RasterizeShape(&outline, nullptr, 0, nullptr, 0, 0, k_step, k_tol, k_scale);
    TNestGridList grids;
    grids.Create(1);
    part_grid(grids.grids[0], 1, 5);
    int32_t x = -1, y = -1, v = -1;
    EXPECT_FALSE(ScanLowestBottomAll(sheet, 0, 1, 0, grids, p, x, y, v, k_step, 10.0));
    EXPECT_FALSE(ScanLowestBottomAll(sheet, 1, 1, 0, grids, p, x, y, v, k_step, 10.0));
}

} // namespace
