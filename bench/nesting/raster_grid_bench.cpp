// Rasterising part outlines and the placement scans on a sheet: the engine's
// hottest code. Parts are generated deterministically, so runs compare.

#include "nesting/raster_grid.h"

#include "bench/nesting/bench_parts.h"

#include "geometry/polygon.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{

using namespace bench_parts;

std::vector<TRasterGrid> RasterizedParts(int32_t count)
{
    const std::vector<t_polygon> parts = MakeParts(count);
    std::vector<TRasterGrid> grids(parts.size());
    for (size_t i = 0; i < parts.size(); i++)
        grids[i].RasterizeShape(&parts[i], nullptr, 0, nullptr, 0, 1, 1.0, k_tol, k_scale);
    return grids;
}

TRasterGrid SheetGrid()
{
    const t_polygon sheet_outline = MakeSheet();
    TRasterGrid sheet;
    sheet.RasterizeShape(&sheet_outline, nullptr, 0, nullptr, 0, 0, 1.0, k_tol, k_scale);
    return sheet;
}

// Places the first count parts greedily, each at its lowest position; returns
// how many found a place.
int32_t FillGreedily(TRasterGrid& sheet, std::vector<TRasterGrid>& part_grids, int32_t count)
{
    int32_t placed = 0;
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(part_grids.size()); i++)
    {
        TRasterGrid& part = part_grids[i];
        part.LowerBoundX = -1;
        part.LowerBoundY = -1;
        int32_t x = 0, y = 0, limit = sheet.num_rows - part.num_rows;
        if (TRasterGrid::FindLowestPosition(sheet, part, x, y, limit))
        {
            TRasterGrid::StampAt(sheet, part, x, y);
            placed++;
        }
    }
    return placed;
}

void BM_RasterizeParts(benchmark::State& state)
{
    const std::vector<t_polygon> parts = MakeParts(static_cast<int32_t>(state.range(0)));
    TRasterGrid grid;
    for (auto _ : state)
    {
        for (const t_polygon& p : parts)
        {
            grid.RasterizeShape(&p, nullptr, 0, nullptr, 0, 1, 1.0, k_tol, k_scale);
            benchmark::DoNotOptimize(grid.rows);
        }
    }
    state.SetItemsProcessed(state.iterations() * parts.size());
}
BENCHMARK(BM_RasterizeParts)->Arg(300)->Unit(benchmark::kMillisecond);

// Greedy bottom-left fill of one sheet: a working copy of the sheet grid, one
// lowest-position scan and one stamp per part.
void BM_FillSheet(benchmark::State& state)
{
    std::vector<TRasterGrid> part_grids = RasterizedParts(static_cast<int32_t>(state.range(0)));
    const TRasterGrid sheet = SheetGrid();
    TRasterGrid working;
    int64_t placed = 0;
    for (auto _ : state)
    {
        working = sheet;
        placed += FillGreedily(working, part_grids, static_cast<int32_t>(part_grids.size()));
    }
    state.counters["placed_per_fill"] = benchmark::Counter(static_cast<double>(placed) / state.iterations());
}
BENCHMARK(BM_FillSheet)->Arg(300)->Unit(benchmark::kMillisecond);

// One fit test at many offsets over a half-filled sheet: the inner test of
// every scan.
void BM_CollidesAt(benchmark::State& state)
{
    std::vector<TRasterGrid> parts = RasterizedParts(300);
    TRasterGrid sheet = SheetGrid();
    FillGreedily(sheet, parts, 150);
    const TRasterGrid& part = parts[200];
    std::mt19937 random(7);
    std::vector<std::pair<int32_t, int32_t>> offsets;
    for (int32_t i = 0; i < 1024; i++)
        offsets.emplace_back(static_cast<int32_t>(random() % 90000000),
                             static_cast<int32_t>(random() % static_cast<uint32_t>(sheet.num_rows)));
    int64_t collisions = 0;
    for (auto _ : state)
    {
        for (const auto& o : offsets)
        {
            int32_t skip_x = 0, skip_y = 0;
            collisions += TRasterGrid::CollidesAt(sheet, part, o.first, o.second, skip_x, skip_y);
        }
    }
    state.SetItemsProcessed(state.iterations() * offsets.size());
    state.counters["collision_share"] =
        benchmark::Counter(static_cast<double>(collisions) / (state.iterations() * offsets.size()));
}
BENCHMARK(BM_CollidesAt);

// The lowest-position scan of every remaining part over a half-filled sheet,
// without stamping: the search cost of one placement step.
void BM_FindLowestPosition(benchmark::State& state)
{
    std::vector<TRasterGrid> parts = RasterizedParts(300);
    TRasterGrid sheet = SheetGrid();
    FillGreedily(sheet, parts, 150);
    int64_t found = 0;
    for (auto _ : state)
    {
        for (size_t i = 150; i < parts.size(); i++)
        {
            TRasterGrid& part = parts[i];
            part.LowerBoundX = -1;
            part.LowerBoundY = -1;
            int32_t x = 0, y = 0, limit = sheet.num_rows - part.num_rows;
            found += TRasterGrid::FindLowestPosition(sheet, part, x, y, limit);
        }
    }
    state.SetItemsProcessed(state.iterations() * (parts.size() - 150));
    state.counters["found_share"] =
        benchmark::Counter(static_cast<double>(found) / (state.iterations() * (parts.size() - 150)));
}
BENCHMARK(BM_FindLowestPosition)->Unit(benchmark::kMillisecond);

} // namespace
