// Rasterising a part of many outlines: a plate of k x k square cut-outs of
// 20, 30 apart, each holding a disc of radius 4 (an island, rasterised as a
// group of its own as the engine does for a part drawn so), against the same
// plate without the discs. Arguments: k, and 1 to list the cut-outs from the
// right, as a plate turned by 90 degrees meets them along a scan line.

#include "nesting/raster/raster_grid.h"

#include "bench/nesting/bench_parts.h"

#include "geometry/circle.h"
#include "geometry/item_shape.h"
#include "geometry/polygon.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

using bench_parts::k_tol;

t_polygon Square(double x, double y, double side)
{
    return bench_parts::MakeRectangle(x, y, side, side);
}

struct TPlate
{
    t_polygon outline;
    std::vector<t_item_shape> holes;
    std::vector<int32_t> groups; // the outline's group 0, each disc a group of its own

    TPlate(int32_t k, bool discs, bool from_the_right)
    {
        outline = Square(0.0, 0.0, 30.0 * k + 10.0);
        for (int32_t j = 0; j < k; j++)
            for (int32_t n = 0; n < k; n++)
            {
                const int32_t i = from_the_right ? k - 1 - n : n;
                const double x = 10.0 + 30.0 * i;
                const double y = 10.0 + 30.0 * j;
                holes.emplace_back();
                holes.back().shape.polygon = new t_polygon(Square(x, y, 20.0));
                groups.push_back(0);
                if (!discs)
                    continue;
                holes.emplace_back();
                holes.back().shape.circle = new t_circle(x + 10.0, y + 10.0, 4.0);
                holes.back().shape.circle->update_bounding_box();
                groups.push_back(static_cast<int32_t>(holes.size()));
            }
        for (t_item_shape& hole : holes)
        {
            hole.shape.update_bounding_box();
            hole.AllowFillHole = hole._AllowFillHole = 1;
        }
    }

    void Rasterise(TRasterGrid& grid) const
    {
        grid.RasterizeShape(&outline, nullptr, 0, holes.data(), static_cast<int32_t>(holes.size()), 1, 1.0,
                            k_tol, 1e8 / outline.box.L, groups.empty() ? nullptr : groups.data());
    }
};

void RasterisePlate(benchmark::State& state, bool discs)
{
    const TPlate plate(static_cast<int32_t>(state.range(0)), discs, state.range(1) != 0);
    TRasterGrid grid;
    for (auto _ : state)
    {
        plate.Rasterise(grid);
        benchmark::DoNotOptimize(grid.rows);
    }
    state.counters["outlines"] = static_cast<double>(plate.holes.size() + 1);
}

void BM_RasterisePlateOfManyIslands(benchmark::State& state)
{
    RasterisePlate(state, true);
}

void BM_RasterisePlateOfManyCutOuts(benchmark::State& state)
{
    RasterisePlate(state, false);
}

void PlateSizes(benchmark::internal::Benchmark* b)
{
    for (int64_t turned : {0, 1})
        for (int64_t k : {20, 35, 50, 71})
            b->Args({k, turned});
}

BENCHMARK(BM_RasterisePlateOfManyIslands)->Apply(PlateSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RasterisePlateOfManyCutOuts)->Apply(PlateSizes)->Unit(benchmark::kMillisecond);

} // namespace
