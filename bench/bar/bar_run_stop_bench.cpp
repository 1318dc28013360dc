// How soon a stop ends a large bar run: Optimize runs on the benchmark's
// thread and another thread calls Stop at a given time after the start, as
// the controller's stop does. The counters are t_stop_latency's.

#include "bar/morvek.h"
#include "bench/stop_latency.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace
{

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
    t_stop_latency latency(delay);
    for (auto _ : state)
        latency.time(
            state, [&engine] { engine.Optimize(); }, [&engine] { engine.Stop(); });
    latency.report(state, true);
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
