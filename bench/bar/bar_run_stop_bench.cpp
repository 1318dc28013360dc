// How soon a stop ends a large bar run: Optimize runs on the benchmark's
// thread and another thread calls Stop at a given time after the start, as
// the controller's stop does. The time reported is the time from Stop to the
// return of Optimize (manual time, the mean of the iterations; stop_max_s is
// the longest); a run that ended before its stop counts no time and shows
// stopped 0. On a busy machine the run's thread waits for a processor much of
// that time, so stop_cpu_max_s gives the longest processor time the run's
// thread spent between the stop and the return: the work still done after a
// stop, whatever the load.

#include "bar/morvek.h"

#include <benchmark/benchmark.h>

#include <pthread.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

// Processor seconds of a thread, read through its clock id.
double ThreadCpuSeconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// count square pieces of `kinds` distinct lengths spread evenly from 1,000
// to 12,000 (drawn the same way every time), and as many bars of 60,000.
void FillEngine(TMorvek& engine, int32_t count, int32_t kinds)
{
    std::vector<int32_t> lengths;
    for (int32_t k = 0; k < kinds; ++k)
        lengths.push_back(1000 + static_cast<int32_t>(static_cast<int64_t>(k) * 11000 / kinds));
    uint32_t s = 12345;
    const auto next = [&s]()
    {
        s = s * 1103515245u + 12345u;
        return s >> 8;
    };
    engine.set_NumberOfDemandPieces(count);
    for (int32_t i = 0; i < count; ++i)
        engine.SetDemandPiece3(i, lengths[next() % lengths.size()], 90.0, 90.0, 0.0, 0,
                               static_cast<uint64_t>(i));
    engine.set_NumberOfRepositoryPieces(count);
    for (int32_t i = 0; i < count; ++i)
        engine.SetRepositoryPiece2(i, 60000, 1.0, 0, static_cast<uint64_t>(i));
}

// Arguments: distinct lengths, then the stop's time after the start in ms.
void BM_StopDuringBarRun(benchmark::State& state)
{
    constexpr int32_t k_pieces = 300000;
    TMorvek engine;
    FillEngine(engine, k_pieces, static_cast<int32_t>(state.range(0)));
    const auto delay = std::chrono::milliseconds(state.range(1));
    int64_t stopped = 0;
    double run_seconds = 0.0;
    double longest_stop = 0.0;
    double longest_stop_cpu = 0.0;
    clockid_t run_clock{};
    pthread_getcpuclockid(pthread_self(), &run_clock);
    for (auto _ : state)
    {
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
        engine.Optimize();
        const Clock::time_point end = Clock::now();
        const double end_cpu = ThreadCpuSeconds(run_clock);
        done.store(true);
        stopper.join();
        run_seconds += std::chrono::duration<double>(end - start).count();
        if (did_stop.load())
        {
            ++stopped;
            const double stop_seconds = std::chrono::duration<double>(end - stop_time).count();
            longest_stop = std::max(longest_stop, stop_seconds);
            longest_stop_cpu = std::max(longest_stop_cpu, end_cpu - stop_cpu);
            state.SetIterationTime(stop_seconds);
        }
        else
            state.SetIterationTime(0.0);
    }
    state.counters["stopped"] =
        benchmark::Counter(static_cast<double>(stopped), benchmark::Counter::kAvgIterations);
    state.counters["run_s"] = benchmark::Counter(run_seconds, benchmark::Counter::kAvgIterations);
    state.counters["stop_max_s"] = longest_stop;
    state.counters["stop_cpu_max_s"] = longest_stop_cpu;
}
// Stops spread over each run: the run of 1,000 lengths takes a few tenths of
// a second, the one of 5,000 about three seconds, most of it one LP whose
// tableau holds 5,000 x 15,000 doubles.
void StopTimes(benchmark::internal::Benchmark* b)
{
    for (int64_t ms : {50, 100, 150, 200, 300, 400})
        b->Args({1000, ms});
    for (int64_t ms : {100, 250, 500, 750, 1000, 1500, 2000, 2500, 3000})
        b->Args({5000, ms});
}
BENCHMARK(BM_StopDuringBarRun)
    ->Apply(StopTimes)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
