// The bar phase through the controller, where the engine's bars become
// result records and equal bars merge: a job of 300,000 pieces in 1,000 or
// 5,000 lengths, and the public bar instances at levels 1 and 10, each length one
// part row. The label is a digest of the merged records in list order (their
// quantities, stock rows, lengths and wastes, and every piece's row, position,
// angles and turns), which a change to the reading or the merge must keep.
// read_cpu_s is the processor time of the controller's reading of the
// engine's result (its finish callback, merge included); bars and records
// count the engine's bars and the merged records.

#include "bar/morvek.h"
#include "bench/controller/bar_bench_jobs.h"
#include "controller/optimizer.h"
#include "geometry/list.h"
#include "project/results/bar_result.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

std::string ResultDigest(const t_list& results)
{
    t_bench_digest d;
    d.add(results.count);
    for (const t_list_node* node = results.head; node != nullptr; node = node->next)
    {
        const t_bar_result& bar = *static_cast<const t_bar_result*>(node->item);
        d.add(bar.quantity);
        d.add(bar.stock_index);
        d.add(bar.num_pieces);
        d.add(bar.length.to_double());
        d.add(bar.waste.to_double());
        d.add(bar.utilized_length.to_double());
        for (int32_t k = 0; k < bar.num_pieces; ++k)
        {
            const t_bar_piece& piece = bar.pieces[k];
            d.add(piece.row_index);
            d.add(piece.start_x.to_double());
            d.add(piece.a1);
            d.add(piece.a2);
            d.add(static_cast<int32_t>(piece.rotated_ox * 4 + piece.rotated_oy * 2 + piece.rotated_oz));
        }
    }
    return d.text();
}

double g_read_seconds = 0.0;

void TimedBarFinish(void* context)
{
    const double start = ThreadCpuSeconds();
    t_optimizer::on_bar_finished(context);
    g_read_seconds += ThreadCpuSeconds() - start;
}

void RunJob(benchmark::State& state, const std::vector<int32_t>& lengths, int32_t bar_length, int32_t bars,
            int32_t level)
{
    std::string digest;
    int64_t engine_bars = 0, records = 0;
    double read_seconds = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        t_optimizer optimizer;
        FillBarJob(optimizer, lengths, bar_length, bars, level);
        optimizer.bar_engine->finish_slot.function = &TimedBarFinish;
        g_read_seconds = 0.0;
        state.ResumeTiming();
        optimizer.run(nullptr);
        state.PauseTiming();
        digest = ResultDigest(*optimizer.results_1d);
        engine_bars = optimizer.bar_count_1d;
        records = optimizer.results_1d->count;
        read_seconds += g_read_seconds;
        state.ResumeTiming();
    }
    state.SetLabel(digest);
    state.counters["bars"] = static_cast<double>(engine_bars);
    state.counters["records"] = static_cast<double>(records);
    state.counters["read_cpu_s"] = benchmark::Counter(read_seconds, benchmark::Counter::kAvgIterations);
}

// 300,000 square pieces of state.range(0) lengths spread evenly from 1,000 to
// 12,000, drawn the same way every time, in bars of 60,000.
void BM_BarPhaseOfManyPieces(benchmark::State& state)
{
    RunJob(state, ManyPieceLengths(k_many_pieces, static_cast<int32_t>(state.range(0))), k_many_pieces_bar,
           k_many_pieces, 1);
}
BENCHMARK(BM_BarPhaseOfManyPieces)->Arg(1000)->Arg(5000)->Iterations(3)->Unit(benchmark::kMillisecond);

// Arguments: the instance (k_bar_instances), the level.
void BM_BarPhaseOfBenchInstance(benchmark::State& state)
{
    std::vector<int32_t> lengths;
    int32_t bar_length = 0;
    if (!ReadBarInstance(state, state.range(0), lengths, bar_length))
        return;
    RunJob(state, lengths, bar_length, static_cast<int32_t>(lengths.size()),
           static_cast<int32_t>(state.range(1)));
}
BENCHMARK(BM_BarPhaseOfBenchInstance)
    ->ArgsProduct({{0, 1, 2}, {1, 10}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
