// How soon a stop ends a rectangular run of 100,000 small pieces, whose
// types spend seconds in loops that report nothing (free rectangles, covered
// cuts, stage compaction). The run goes on the benchmark's thread; another
// thread calls Stop a given time after the start, as the controller's stop
// does. The counters are t_stop_latency's.

#include "bench/rectangular/rectangular_stop_runs.h"
#include "rectangular/rectangular_optimizer.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace
{

void Define(TRectangularOptimizer& engine)
{
    const int32_t count = 100000;
    engine.set_NumberOfDemandPieces(count);
    for (int32_t i = 0; i < count; ++i)
        engine.SetDemandPiece(i, 10 + i % 7, 10 + i % 5, 1, uint64_t(i));
    engine.set_NumberOfRepositoryPieces(1);
    engine.SetRepositoryPiece(0, 3000, 2000, 0, 0, 0, 0, 900, 0, -1, 1.0);
    engine.set_CutterThickness(1);
}

// Arguments: the type (0 edge to edge, 1 follow contour, 2 multi-stage), then
// the stop's time after the start in ms.
void BM_StopDuringRectangularRun(benchmark::State& state)
{
    TimeStopDuringRun(state, Define, false);
}
void StopTimes(benchmark::internal::Benchmark* b)
{
    for (int64_t type : {0, 1, 2})
        for (int64_t ms : {250, 1000, 1500})
            b->Args({type, ms});
}
BENCHMARK(BM_StopDuringRectangularRun)
    ->Apply(StopTimes)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
