// How soon a stop ends a run of the built-in true-shape sample turned at a
// fine rotation step, and what the preparation of that sample costs.
//
// The run goes on the benchmark's thread, as on the worker thread; another
// thread asks for the stop a given time after the start in one of the two
// ways the program has: the window's (t_optimizer::stop, as the progress
// dialog's Cancel calls it) or batch mode's (a stop file appears; the run's
// progress function looks for it and calls stop, as batch_stop_check does,
// here through stat instead of the GUI library). The counters are
// t_stop_latency's.
//
// BM_PrepareTrueShapeSample gives the engine's preparation time (processor
// seconds, as the engine counts them) at a rotation step, ended by a stop
// asked from the preparation-time slot so that no sheet is nested, and the
// orientations of the largest part. peak_rss_mb is the process's peak
// resident size: run one case alone (--benchmark_filter) to read its own.

#include "bench/stop_latency.h"
#include "controller/optimizer.h"
#include "nesting/true_shape_optimizer.h"
#include "project/job/parts_list.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace
{

// The sample with every part turned by step degrees.
void LoadSample(t_optimizer& optimizer, double step)
{
    optimizer.load_sample_true_shape_project();
    for (int32_t i = 0; i < optimizer.parts->count; ++i)
    {
        optimizer.parts->items[i].rotation_step = step;
        optimizer.parts->items[i].row_index = i;
    }
    for (int32_t i = 0; i < optimizer.stock->count; ++i)
        optimizer.stock->items[i].row_index = i;
}

// Batch mode's path: the run's progress function looks for the stop file.
std::string g_stop_file;

void StopFileCheck()
{
    struct stat info;
    if (g_optimizer != nullptr && stat(g_stop_file.c_str(), &info) == 0)
        g_optimizer->stop();
}

enum StopPath : int64_t
{
    k_window = 0, // stop() from another thread
    k_stop_file = 1
};

// Arguments: the stop's path, then its time after the start in ms.
void BM_StopTrueShapeSample(benchmark::State& state)
{
    const StopPath path = static_cast<StopPath>(state.range(0));
    const auto delay = std::chrono::milliseconds(state.range(1));
    char name[64];
    std::snprintf(name, sizeof(name), "/tmp/zarn_stop_bench_%d.flag", static_cast<int>(getpid()));
    g_stop_file = name;

    t_optimizer optimizer;
    t_optimizer* previous = g_optimizer;
    g_optimizer = &optimizer;
    t_stop_latency latency(delay);
    for (auto _ : state)
    {
        state.PauseTiming();
        std::remove(name);
        LoadSample(optimizer, 1.0);
        state.ResumeTiming();
        latency.time(
            state, [&optimizer, path] { optimizer.run(path == k_window ? nullptr : &StopFileCheck); },
            [&optimizer, path, name]
            {
                if (path == k_window)
                    optimizer.stop();
                else if (FILE* flag = std::fopen(name, "w"))
                    std::fclose(flag);
            });
    }
    std::remove(name);
    g_optimizer = previous;
    latency.report(state, true);
}
// Stops spread over the preparation of the sample at one degree (a few
// seconds, most of it the pair passes) and into its first sheets.
void StopTimes(benchmark::internal::Benchmark* b)
{
    for (int64_t path : {k_window, k_stop_file})
        for (int64_t ms : {250, 500, 1000, 1500, 2000, 2500, 3000, 4000, 5000})
            b->Args({path, ms});
}
BENCHMARK(BM_StopTrueShapeSample)
    ->Apply(StopTimes)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The preparation-time slot: notes the seconds and ends the run there.
struct PreparationProbe
{
    t_optimizer* optimizer = nullptr;
    double seconds = -1.0;
};

void OnPreparationTime(void* context, double seconds)
{
    PreparationProbe& probe = *static_cast<PreparationProbe*>(context);
    probe.seconds = seconds;
    probe.optimizer->stop();
}

// Argument: the rotation step in thousandths of a degree.
void BM_PrepareTrueShapeSample(benchmark::State& state)
{
    const double step = static_cast<double>(state.range(0)) / 1000.0;
    t_optimizer optimizer;
    t_optimizer* previous = g_optimizer;
    g_optimizer = &optimizer;
    PreparationProbe probe;
    probe.optimizer = &optimizer;
    optimizer.nest_engine->preparation_time_slot.Set(&OnPreparationTime, &probe);
    double preparation = 0.0;
    int32_t orientations = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        LoadSample(optimizer, step);
        state.ResumeTiming();
        probe.seconds = -1.0;
        optimizer.run(nullptr);
        preparation = std::max(preparation, probe.seconds);
    }
    // The orientations the engine takes for one part at this step.
    {
        TTrueShapeOptimizer engine;
        engine.set_NumberOfParts(1);
        engine.SetPart(0, 0, 4, 0, 0, 0, 0, 0.0, 0.0, 0.0, step, 0.0, 0.0);
        int32_t kind = 0, vertices = 0, holes = 0, reserved = 0;
        double cx = 0.0, cy = 0.0, radius = 0.0, rx = 0.0, ry = 0.0;
        uint8_t mirror = 0;
        uint64_t user = 0;
        engine.GetPart2(0, kind, vertices, cx, cy, radius, holes, orientations, rx, ry, mirror, reserved,
                        user);
    }
    g_optimizer = previous;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["preparation_cpu_s"] = preparation;
    state.counters["orientations"] = orientations;
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
// One degree, half a degree and a quarter, the finest step the engine takes.
BENCHMARK(BM_PrepareTrueShapeSample)->Arg(1000)->Arg(500)->Arg(250)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
