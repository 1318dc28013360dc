// The DXF import's sort into outlines and holes on outlines that lie near
// each other in great numbers: circles or squares piled by blocks with a
// small offset and growth at every level, all overlapping and none inside
// another, and concentric rings each written as a closed polyline of two
// bulged vertices (a circle as many programs write it). The sort must not
// test each outline against every other one near it, nor pass over every
// smaller ring to reach the ones around a ring. The files are written once
// per case into the temporary folder; each iteration is one whole import,
// and the counters give the parts and holes it found.

#include "bench/dxf/dxf_bench_drawing.h"
#include "bench/dxf/overlapping_outlines_drawing.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

// As the shape editor imports by default: the layers mixed.
void run_imports(benchmark::State& state, const std::string& path)
{
    run_dxf_imports(state, path, 1);
}

// 4^(range-1) overlapping circles from blocks.
void BM_ImportOverlappingCircleBlocks(benchmark::State& state)
{
    run_imports(state, write_overlapping_blocks(static_cast<int32_t>(state.range(0)), false));
}

// 4^(range-1) overlapping squares from blocks (ten levels place more
// entities than an import takes).
void BM_ImportOverlappingSquareBlocks(benchmark::State& state)
{
    run_imports(state, write_overlapping_blocks(static_cast<int32_t>(state.range(0)), true));
}

// range concentric rings of two bulged vertices each.
void BM_ImportConcentricTwoVertexRings(benchmark::State& state)
{
    run_imports(state, write_two_vertex_rings(static_cast<int32_t>(state.range(0))));
}

} // namespace

BENCHMARK(BM_ImportOverlappingCircleBlocks)->DenseRange(8, 10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportOverlappingSquareBlocks)->DenseRange(8, 9)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportConcentricTwoVertexRings)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
