// Rasterising part outlines and the placement scans on a sheet: the engine's
// hottest code. Parts are generated deterministically, so runs compare.

#include "nesting/raster_grid.h"

#include "geometry/polygon.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{

const double k_tol = 1e-6;
const double k_sheet_length = 2000.0;
const double k_sheet_height = 1000.0;
const double k_scale = 1e8 / k_sheet_length;

// A star-shaped outline of n vertices with radii between 0.5 r and r, every
// third edge an outward arc, moved so that its box starts at the origin.
t_polygon MakePart(std::mt19937& random, int32_t n, double r)
{
    std::uniform_real_distribution<double> radius(0.5 * r, r);
    t_polygon p(n);
    for (int32_t i = 0; i < n; i++)
    {
        const double a = 6.283185307179586 * i / n;
        const double d = radius(random);
        p.vertices[i] = t_vertex(d * std::cos(a), d * std::sin(a), 0);
    }
    for (int32_t i = 0; i < n; i += 3)
    {
        const t_vertex& a = p.vertices[i];
        const t_vertex& b = p.vertices[(i + 1) % n];
        t_arc& arc = p.arcs[i];
        arc.is_arc = 1;
        arc.direction = 1; // clockwise: a shallow inward bay between the two vertices
        const double mx = 0.5 * (a.x + b.x), my = 0.5 * (a.y + b.y);
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        // Centre on the outer side at the chord's length: a sweep of 60 degrees.
        const double nx = (b.y - a.y) / len, ny = -(b.x - a.x) / len;
        arc.centre = t_point(mx + nx * len * 0.866, my + ny * len * 0.866);
        arc.radius = len;
    }
    p.update_arcs_from_vertices(k_tol);
    p.update_bounding_box();
    p.move_box_to_origin();
    p.update_bounding_box();
    return p;
}

std::vector<t_polygon> MakeParts(int32_t count)
{
    std::mt19937 random(2024);
    std::vector<t_polygon> parts;
    for (int32_t i = 0; i < count; i++)
        parts.push_back(MakePart(random, 6 + static_cast<int32_t>(random() % 30), 20.0 + random() % 60));
    return parts;
}

t_polygon MakeSheet()
{
    t_polygon sheet(4);
    sheet.vertices[0] = t_vertex(0, 0, 0);
    sheet.vertices[1] = t_vertex(k_sheet_length, 0, 0);
    sheet.vertices[2] = t_vertex(k_sheet_length, k_sheet_height, 0);
    sheet.vertices[3] = t_vertex(0, k_sheet_height, 0);
    sheet.update_bounding_box();
    return sheet;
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
    const std::vector<t_polygon> parts = MakeParts(static_cast<int32_t>(state.range(0)));
    std::vector<TRasterGrid> part_grids(parts.size());
    for (size_t i = 0; i < parts.size(); i++)
        part_grids[i].RasterizeShape(&parts[i], nullptr, 0, nullptr, 0, 1, 1.0, k_tol, k_scale);
    const t_polygon sheet_outline = MakeSheet();
    TRasterGrid sheet;
    sheet.RasterizeShape(&sheet_outline, nullptr, 0, nullptr, 0, 0, 1.0, k_tol, k_scale);
    TRasterGrid working;
    int64_t placed = 0;
    for (auto _ : state)
    {
        working = sheet;
        for (TRasterGrid& part : part_grids)
        {
            part.LowerBoundX = -1;
            part.LowerBoundY = -1;
            int32_t x = 0, y = 0, limit = working.num_rows - part.num_rows;
            if (TRasterGrid::FindLowestPosition(working, part, x, y, limit))
            {
                TRasterGrid::StampAt(working, part, x, y);
                placed++;
            }
        }
    }
    state.counters["placed_per_fill"] = benchmark::Counter(static_cast<double>(placed) / state.iterations());
}
BENCHMARK(BM_FillSheet)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace
