// Rasterising part outlines and the placement scans on a sheet: the engine's
// hottest code. Parts are generated deterministically, so runs compare.

#include "nesting/raster/raster_grid.h"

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

// Share of the sheet grid's cells (rows x columns) that intervals cover.
double OccupiedShare(const TRasterGrid& sheet)
{
    double covered = 0.0;
    for (int32_t r = 0; r < sheet.num_rows; r++)
        for (const TIntervalNode* s = sheet.rows[r].head; s; s = s->next)
            covered += static_cast<double>(s->interval.end - s->interval.start);
    return sheet.num_rows > 0 && sheet.L > 0 ? covered / (static_cast<double>(sheet.num_rows) * sheet.L)
                                             : 0.0;
}

// Parts of radius 100 to 300 on the 2000 x 1000 sheet: a job of few large
// parts, a dozen or two to a sheet.
std::vector<TRasterGrid> RasterizedLargeParts(int32_t count)
{
    std::mt19937 random(2025);
    std::vector<TRasterGrid> grids(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; i++)
    {
        const t_polygon part =
            MakePart(random, 6 + static_cast<int32_t>(random() % 30), 100.0 + random() % 200);
        grids[i].RasterizeShape(&part, nullptr, 0, nullptr, 0, 1, 1.0, k_tol, k_scale);
    }
    return grids;
}

// The lowest-position scans of 20 more large parts over a sheet that greedy
// filling with such parts has left nearly full, as on the last placements of
// a filling sheet: most scan rows end after a fit test or two, so starting a
// scan row costs as much as the tests. The argument is the number of parts
// offered to the fill: after 30 a fifth of the later parts still fits, after
// 60 none does.
void BM_FindLowestPositionOnNearlyFullSheet(benchmark::State& state)
{
    const int32_t filled = static_cast<int32_t>(state.range(0));
    std::vector<TRasterGrid> parts = RasterizedLargeParts(filled + 20);
    TRasterGrid sheet = SheetGrid();
    const int32_t placed_before = FillGreedily(sheet, parts, filled);
    int64_t found = 0;
    for (auto _ : state)
    {
        for (int32_t i = filled; i < filled + 20; i++)
        {
            TRasterGrid& part = parts[i];
            part.LowerBoundX = -1;
            part.LowerBoundY = -1;
            int32_t x = 0, y = 0, limit = sheet.num_rows - part.num_rows;
            found += TRasterGrid::FindLowestPosition(sheet, part, x, y, limit);
        }
    }
    state.SetItemsProcessed(state.iterations() * 20);
    state.counters["placed_before"] = benchmark::Counter(placed_before);
    state.counters["occupied_share"] = benchmark::Counter(OccupiedShare(sheet));
    state.counters["found_share"] =
        benchmark::Counter(static_cast<double>(found) / (state.iterations() * 20));
}
BENCHMARK(BM_FindLowestPositionOnNearlyFullSheet)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);

// The same scans as BM_FindLowestPosition, each fit test walking every sheet
// row from its first interval (CollidesAt keeps no cursor): the scan before
// it kept cursors. Same positions; the two times give the cursors' ratio.
bool ScanWalkingFromRowStarts(const TRasterGrid& sheet, const TRasterGrid& part, int32_t y_limit, int32_t& x,
                              int32_t& y)
{
    const int32_t x_limit = sheet.L - part.L;
    for (y = 0; y <= y_limit; y++)
    {
        for (x = 0; x <= x_limit;)
        {
            int32_t skip_x = 0, skip_y = 0;
            if (!TRasterGrid::CollidesAt(sheet, part, x, y, skip_x, skip_y))
                return true;
            if (skip_y >= 1)
                break;
            x = skip_x;
        }
    }
    return false;
}

void BM_FindLowestPositionWalkingFromRowStarts(benchmark::State& state)
{
    std::vector<TRasterGrid> parts = RasterizedParts(300);
    TRasterGrid sheet = SheetGrid();
    FillGreedily(sheet, parts, 150);
    int64_t found = 0;
    for (auto _ : state)
    {
        for (size_t i = 150; i < parts.size(); i++)
        {
            int32_t x = 0, y = 0;
            found += ScanWalkingFromRowStarts(sheet, parts[i], sheet.num_rows - parts[i].num_rows, x, y);
        }
    }
    state.SetItemsProcessed(state.iterations() * (parts.size() - 150));
    state.counters["found_share"] =
        benchmark::Counter(static_cast<double>(found) / (state.iterations() * (parts.size() - 150)));
}
BENCHMARK(BM_FindLowestPositionWalkingFromRowStarts)->Unit(benchmark::kMillisecond);

// Stamping the remaining parts at their lowest positions into a copy of a
// half-filled sheet: the union of each part row into a crowded sheet row
// (the copy is timed apart and subtracted by BM_CopyHalfFilledSheet).
void BM_StampIntoHalfFilledSheet(benchmark::State& state)
{
    std::vector<TRasterGrid> parts = RasterizedParts(300);
    TRasterGrid sheet = SheetGrid();
    FillGreedily(sheet, parts, 150);
    std::vector<std::pair<int32_t, int32_t>> positions;
    for (size_t i = 150; i < parts.size(); i++)
    {
        int32_t x = 0, y = 0;
        if (ScanWalkingFromRowStarts(sheet, parts[i], sheet.num_rows - parts[i].num_rows, x, y))
            positions.emplace_back(x, y);
        else
            positions.emplace_back(-1, -1);
    }
    TRasterGrid working;
    for (auto _ : state)
    {
        working = sheet;
        for (size_t i = 150; i < parts.size(); i++)
        {
            const std::pair<int32_t, int32_t>& at = positions[i - 150];
            if (at.first >= 0)
                TRasterGrid::StampAt(working, parts[i], at.first, at.second);
        }
        benchmark::DoNotOptimize(working.rows);
    }
    state.SetItemsProcessed(state.iterations() * (parts.size() - 150));
}
BENCHMARK(BM_StampIntoHalfFilledSheet)->Unit(benchmark::kMillisecond);

void BM_CopyHalfFilledSheet(benchmark::State& state)
{
    std::vector<TRasterGrid> parts = RasterizedParts(300);
    TRasterGrid sheet = SheetGrid();
    FillGreedily(sheet, parts, 150);
    TRasterGrid working;
    for (auto _ : state)
    {
        working = sheet;
        benchmark::DoNotOptimize(working.rows);
    }
}
BENCHMARK(BM_CopyHalfFilledSheet)->Unit(benchmark::kMillisecond);

} // namespace
