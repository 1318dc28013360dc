// Building the block-shape table of a run for n equal pieces: every count
// 1 .. n with its factor pairs, from an empty table, as the first search of
// a job of n pieces builds it. Counter pairs: the pairs the table holds (the
// same for every way of building it).

#include "rectangular/search/factor_pair_table.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace
{

void BM_FactorPairTableEnsure(benchmark::State& state)
{
    const int32_t n = static_cast<int32_t>(state.range(0));
    int64_t pairs = 0;
    for (auto _ : state)
    {
        TFactorPairTable table;
        table.Ensure(n);
        state.PauseTiming();
        pairs = 0;
        for (int32_t k = 1; k <= table.count; ++k)
            pairs += table.List(k)->count;
        state.ResumeTiming();
    }
    state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_FactorPairTableEnsure)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
