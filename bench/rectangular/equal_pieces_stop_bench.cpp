// How soon a stop ends a rectangular run of a million equal parts: 10 x 10
// parts on two 10000 x 10000 boards at the controller's default optimisation
// level (100), no kerf, each type. Before its first report such a run spends
// its time setting up: the sorted and work tables of the pieces, the core's
// work layout and the search's layout (room for 6n + 2 cuts and 8n + 4 free
// rectangles each), the population, the block shapes and the decode
// buffers; then it decodes, and a stop after the first layouts keeps them.
//
// BM_StopDuringEqualPiecesRun: the run goes on the benchmark's thread and
// another thread calls Stop a given time after the start, as batch mode's
// stop file and the window's Stop do; the counters are t_stop_latency's
// (stop_max_s, and stop_cpu_max_s, the processor time the run's thread spent
// between the stop and the return).
//
// BM_StopAtFirstReport: the stop comes at the run's first report, once the
// first layouts are decoded; the time is from there to the return, which
// hands the layout found over. Counters stop_s and stop_cpu_s (processor time
// of the run's thread), and placed (the pieces of the layouts handed over).

#include "bench/rectangular/rectangular_stop_runs.h"
#include "rectangular/rectangular_optimizer.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdint>

namespace
{

constexpr int32_t k_parts = 1000000;

void Define(TRectangularOptimizer& engine)
{
    DefineEqualPieces(engine, k_parts);
}

// Arguments: the type (0 edge to edge, 1 follow contour, 2 multi-stage),
// then the stop's time after the start in ms (from 100: a stop asked before
// the run starts is cleared by its start, and the controller looks at its own
// stop right before it).
void BM_StopDuringEqualPiecesRun(benchmark::State& state)
{
    TimeStopDuringRun(state, Define, true);
}
void StopMoments(benchmark::internal::Benchmark* b)
{
    for (int64_t type : {0, 1, 2})
        for (int64_t ms : {100, 1000, 2500, 5000, 10000, 15000, 20000})
            b->Args({type, ms});
}
BENCHMARK(BM_StopDuringEqualPiecesRun)
    ->Apply(StopMoments)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

double ThreadSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

struct t_first_report
{
    TRectangularOptimizer* engine = nullptr;
    bool reported = false;
    std::chrono::steady_clock::time_point when;
    double cpu = 0.0;
    int32_t placed = 0;
};

void StopAtFirstReport(void* context)
{
    t_first_report& report = *static_cast<t_first_report*>(context);
    if (!report.reported)
    {
        report.reported = true;
        report.when = std::chrono::steady_clock::now();
        report.cpu = ThreadSeconds();
    }
    report.engine->Stop();
}

void CountPlaced(void* context)
{
    t_first_report& report = *static_cast<t_first_report*>(context);
    report.engine->get_NumberOfPlacedPieces(report.placed);
}

// Argument: the type.
void BM_StopAtFirstReport(benchmark::State& state)
{
    const auto run = k_rectangular_runs[state.range(0)];
    double seconds = 0.0;
    double cpu = 0.0;
    int32_t placed = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        TRectangularOptimizer engine;
        Define(engine);
        t_first_report report;
        report.engine = &engine;
        engine.progress_callback = &StopAtFirstReport;
        engine.progress_context = &report;
        engine.result_callback = &CountPlaced;
        engine.result_context = &report;
        state.ResumeTiming();
        (engine.*run)();
        const auto end = std::chrono::steady_clock::now();
        const double end_cpu = ThreadSeconds();
        seconds = report.reported ? std::chrono::duration<double>(end - report.when).count() : -1.0;
        cpu = report.reported ? end_cpu - report.cpu : -1.0;
        placed = report.placed;
        state.SetIterationTime(seconds > 0.0 ? seconds : 0.0);
    }
    state.counters["stop_s"] = seconds;
    state.counters["stop_cpu_s"] = cpu;
    state.counters["placed"] = placed;
}
BENCHMARK(BM_StopAtFirstReport)
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
