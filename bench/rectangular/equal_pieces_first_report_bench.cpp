// A job of many equal parts as batch mode hands it to the rectangular
// engine: n parts of 10 x 10 on two boards of 10000 x 10000, the edge-to-edge
// type at the controller's default optimisation level (100), no kerf. The
// time is the time from the start of the run to the engine's first progress
// report, which comes once the search has built its block shapes and
// decoded its first layouts; the run is stopped there, as batch mode stops
// it when its stop file appears. Counter first_report_s: that time.

#include "bench/rectangular/rectangular_stop_runs.h"
#include "rectangular/rectangular_optimizer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace
{

struct t_first_report
{
    TRectangularOptimizer* engine = nullptr;
    bool reported = false;
    std::chrono::steady_clock::time_point when;
};

void StopAtFirstReport(void* context)
{
    t_first_report& report = *static_cast<t_first_report*>(context);
    if (!report.reported)
    {
        report.when = std::chrono::steady_clock::now();
        report.reported = true;
    }
    report.engine->Stop();
}

// Argument: the number of equal parts.
void BM_EqualPiecesToFirstReport(benchmark::State& state)
{
    const int32_t count = static_cast<int32_t>(state.range(0));
    double seconds = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        TRectangularOptimizer engine;
        DefineEqualPieces(engine, count);
        t_first_report report;
        report.engine = &engine;
        engine.progress_callback = &StopAtFirstReport;
        engine.progress_context = &report;
        engine.result_callback = &IgnoreEngineCall;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        engine.OptimizeEdgeToEdge();
        state.PauseTiming();
        seconds = report.reported ? std::chrono::duration<double>(report.when - start).count() : -1.0;
        state.ResumeTiming();
    }
    state.counters["first_report_s"] = seconds;
}
BENCHMARK(BM_EqualPiecesToFirstReport)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
