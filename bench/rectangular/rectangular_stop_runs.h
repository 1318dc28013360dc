#ifndef ZARN_BENCH_RECTANGULAR_RECTANGULAR_STOP_RUNS_H
#define ZARN_BENCH_RECTANGULAR_RECTANGULAR_STOP_RUNS_H

// What the rectangular stop benches share: the three optimisation types by
// their argument (0 edge to edge, 1 follow contour, 2 multi-stage), the job
// of many equal parts that batch mode hands the engine, and the loop that
// times a stop asked from another thread while a run goes.

#include "bench/stop_latency.h"
#include "rectangular/rectangular_optimizer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

inline void (TRectangularOptimizer::*const k_rectangular_runs[])() = {
    &TRectangularOptimizer::OptimizeEdgeToEdge, &TRectangularOptimizer::OptimizeFollowContour,
    &TRectangularOptimizer::OptimizeMultiStage};

// count parts of 10 x 10 on two boards of 10000 x 10000, no kerf, at the
// controller's default optimisation level (100).
inline void DefineEqualPieces(TRectangularOptimizer& engine, int32_t count)
{
    engine.set_NumberOfDemandPieces(count);
    for (int32_t i = 0; i < count; ++i)
        engine.SetDemandPiece(i, 10, 10, 1, uint64_t(i));
    engine.set_NumberOfRepositoryPieces(2);
    for (int32_t s = 0; s < 2; ++s)
        engine.SetRepositoryPiece(s, 10000, 10000, 0, 0, 0, 0, 900, 0, -1, 1.0);
    engine.set_OptimizationLevel(100);
}

inline void IgnoreEngineCall(void*) {}

// Runs the type of argument 0, the job set by define (engine) before each
// iteration, with a stop from another thread argument 1 milliseconds after
// the start; the counters are t_stop_latency's, with the mean run time when
// with_run_time.
template <typename t_define>
void TimeStopDuringRun(benchmark::State& state, t_define define, bool with_run_time)
{
    const auto run = k_rectangular_runs[state.range(0)];
    const auto delay = std::chrono::milliseconds(state.range(1));
    TRectangularOptimizer engine;
    engine.progress_callback = &IgnoreEngineCall;
    engine.result_callback = &IgnoreEngineCall;
    t_stop_latency latency(delay);
    for (auto _ : state)
    {
        state.PauseTiming();
        define(engine);
        state.ResumeTiming();
        latency.time(
            state, [&engine, run] { (engine.*run)(); }, [&engine] { engine.Stop(); });
    }
    latency.report(state, with_run_time);
}

#endif
