// How soon a stop ends a rectangular run of 100,000 small pieces, whose
// types spend seconds in loops that report nothing (free rectangles, covered
// cuts, stage compaction). The run goes on the benchmark's thread; another
// thread calls Stop a given time after the start, as the controller's stop
// does. The time reported is the time from Stop to the return of the run
// (manual time, the mean of the iterations); stop_max_s is the longest and
// stop_cpu_max_s the longest processor time the run's thread spent after the
// stop: the work still done after it, whatever the load. A run that ended
// before its stop counts no time and shows stopped 0.

#include "rectangular/rectangular_optimizer.h"

#include <benchmark/benchmark.h>

#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace
{

using Clock = std::chrono::steady_clock;

double ThreadCpuSeconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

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

void Ignore(void*) {}

// Arguments: the type (0 edge to edge, 1 follow contour, 2 multi-stage), then
// the stop's time after the start in ms.
void BM_StopDuringRectangularRun(benchmark::State& state)
{
    void (TRectangularOptimizer::*const runs[])() = {&TRectangularOptimizer::OptimizeEdgeToEdge,
                                                     &TRectangularOptimizer::OptimizeFollowContour,
                                                     &TRectangularOptimizer::OptimizeMultiStage};
    const auto run = runs[state.range(0)];
    const auto delay = std::chrono::milliseconds(state.range(1));
    TRectangularOptimizer engine;
    engine.progress_callback = &Ignore;
    engine.result_callback = &Ignore;
    int64_t stopped = 0;
    double longest_stop = 0.0;
    double longest_stop_cpu = 0.0;
    clockid_t run_clock{};
    pthread_getcpuclockid(pthread_self(), &run_clock);
    for (auto _ : state)
    {
        state.PauseTiming();
        Define(engine);
        state.ResumeTiming();
        std::atomic<bool> done{false};
        std::atomic<bool> did_stop{false};
        Clock::time_point stop_time;
        double stop_cpu = 0.0;
        const Clock::time_point start = Clock::now();
        std::thread stopper(
            [&]
            {
                while (!done.load() && Clock::now() - start < delay)
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                if (done.load())
                    return;
                stop_time = Clock::now();
                stop_cpu = ThreadCpuSeconds(run_clock);
                did_stop.store(true);
                engine.Stop();
            });
        (engine.*run)();
        const Clock::time_point end = Clock::now();
        const double end_cpu = ThreadCpuSeconds(run_clock);
        done.store(true);
        stopper.join();
        if (did_stop.load())
        {
            ++stopped;
            const double stop_seconds = std::chrono::duration<double>(end - stop_time).count();
            longest_stop = std::max(longest_stop, stop_seconds);
            longest_stop_cpu = std::max(longest_stop_cpu, end_cpu - stop_cpu);
            state.SetIterationTime(stop_seconds);
        }
        else
        {
            state.SetIterationTime(0.0);
        }
    }
    state.counters["stopped"] =
        benchmark::Counter(static_cast<double>(stopped), benchmark::Counter::kAvgIterations);
    state.counters["stop_max_s"] = longest_stop;
    state.counters["stop_cpu_max_s"] = longest_stop_cpu;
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
