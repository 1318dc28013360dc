// One full layout evaluation: the candidates of a sheet placed in order, each
// at its lowest position on the occupancy raster, as the sheet search does it
// for every individual. Parts are prepared as the engine prepares them.

#include "nesting/evaluation_frame.h"
#include "nesting/grid_tables.h"
#include "nesting/layout_evaluation.h"
#include "nesting/nest_stock_list.h"
#include "nesting/part_order.h"

#include "bench/nesting/bench_parts.h"
#include "tests/support/nesting/part_fixtures.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

using namespace bench_parts;

// count star parts with four orientations on the 2000 x 1000 sheet, raster row 1.
struct TPreparedSheet
{
    TNestingParameters p;
    TNestPartList parts;
    std::vector<int32_t> order;
    TNestStockList stocks;
    TNestGridSet plain;
    TNestGridSet offset;
    TNestGridList sheet_grids;

    explicit TPreparedSheet(int32_t count)
    {
        const std::vector<t_polygon> outlines = MakeParts(count);
        parts.Allocate(count);
        for (int32_t i = 0; i < count; ++i)
        {
            parts.parts[i] = *polygon_part(outlines[i], {0, 90, 180, 270});
            parts.parts[i].index = i;
            parts.parts[i].PreparePolygonRotations(p, 0, nullptr);
            parts.parts[i].AllocateOrientationTables();
        }
        order.resize(count);
        OrderPartsBySize(parts, order.data(), k_tol);
        NumberIdenticalPartGroups(parts, order.data(), k_tol);
        int32_t variants = 0;
        CountPartGridVariants(parts, order.data(), 1, variants, k_tol);
        plain.variants.Create(variants);
        offset.variants.Create(variants);
        BuildPlainPartGrids(parts, order.data(), 1, 0, 0, plain.variants, nullptr, nullptr, 1.0, k_tol,
                            k_scale);
        BuildOffsetPartGrids(parts, order.data(), 1, 0, offset.variants, nullptr, nullptr, 1.0, k_tol,
                             k_scale);
        stocks.Allocate(1);
        TNestStock& stock = *stocks.Stock(0);
        stock.type = 0;
        stock.initial_polygon = new t_polygon(MakeSheet());
        stock.oriented_polygon = new t_polygon(4);
        stock.ComputeAreas(k_tol);
        stock.Normalise(p);
        sheet_grids.Create(1);
        int32_t stock_order[1] = {0};
        BuildStockGrids(stocks, stock_order, sheet_grids, nullptr, nullptr, 1.0, k_tol, k_scale);
    }
};

void BM_EvaluateLayout(benchmark::State& state)
{
    const int32_t count = static_cast<int32_t>(state.range(0));
    TPreparedSheet sheet(count);
    std::vector<int32_t> candidates(sheet.order.begin(), sheet.order.end());
    TSheetSolution solution;
    solution.Allocate(sheet.parts.parts, candidates.data(), count);
    solution.scan_mode = 0;
    for (int32_t i = 0; i < count; ++i)
        solution.genes[i][0] = 1; // the first orientation in the first pass
    TRasterGrid occupancy;
    int64_t placed = 0;
    for (auto _ : state)
    {
        EvaluateSolution(solution, sheet.parts, sheet.order.data(), *sheet.stocks.Stock(0), candidates.data(),
                         count, sheet.p, sheet.plain, sheet.offset, sheet.sheet_grids, occupancy, 1.0,
                         k_scale);
        placed += solution.placed;
    }
    state.counters["placed_per_layout"] =
        benchmark::Counter(static_cast<double>(placed) / state.iterations());
}
BENCHMARK(BM_EvaluateLayout)->Arg(150)->Unit(benchmark::kMillisecond);

// BM_EvaluateLayout as the sheet search runs it: the occupancy raster goes
// back to the sheet grid by restoring the rows the last evaluation stamped,
// not by a full copy. The two times give the ratio of the two resets.
void BM_EvaluateLayoutRestoringStampedRows(benchmark::State& state)
{
    const int32_t count = static_cast<int32_t>(state.range(0));
    TPreparedSheet sheet(count);
    std::vector<int32_t> candidates(sheet.order.begin(), sheet.order.end());
    TSheetSolution solution;
    solution.Allocate(sheet.parts.parts, candidates.data(), count);
    solution.scan_mode = 0;
    for (int32_t i = 0; i < count; ++i)
        solution.genes[i][0] = 1;
    TRasterGrid occupancy;
    TStampedRows stamped;
    int64_t placed = 0;
    for (auto _ : state)
    {
        EvaluateSolutionTracked(solution, sheet.parts, sheet.order.data(), *sheet.stocks.Stock(0),
                                candidates.data(), count, sheet.p, sheet.plain, sheet.offset,
                                sheet.sheet_grids, occupancy, 1.0, k_scale, &stamped);
        placed += solution.placed;
    }
    state.counters["placed_per_layout"] =
        benchmark::Counter(static_cast<double>(placed) / state.iterations());
}
BENCHMARK(BM_EvaluateLayoutRestoringStampedRows)->Arg(150)->Unit(benchmark::kMillisecond);

} // namespace
