// The bar summary after the bar phase: the produced parts and the used stock
// that the phase lists from its merged bars. The jobs are those of
// bar_phase_bench.cpp: 300,000 pieces in 1,000 or 5,000 lengths, and the
// public bar instances at levels 1 and 10.
//
// BM_BarSummary*: the job runs once, untimed; each iteration then times the
// summary alone (summarize_bar_results). The label is a digest of the two
// lists, every field of every record in list order, which a change to the
// summary must keep; parts and stock count their records.
//
// BM_StopLateInManyPieces: how soon a stop ends the 300,000-piece job in
// 5,000 lengths (its end is the reading of the engine's bars and the
// summary), asked from another thread
// (t_optimizer::stop, as the progress dialog's Cancel calls it) a given time
// after the start. The counters are t_stop_latency's.

#include "bench/controller/bar_bench_jobs.h"
#include "bench/stop_latency.h"
#include "controller/optimizer.h"
#include "project/job/parts_list.h"
#include "project/job/stock_list.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{

void AddMeasure(t_bench_digest& d, const t_measure& m)
{
    d.add(m.numerator);
    d.add(m.denominator);
    d.add(m.whole);
}

void AddText(t_bench_digest& d, const t_string& s)
{
    const size_t n = std::strlen(s.text);
    d.add(n);
    d.add_bytes(reinterpret_cast<const unsigned char*>(s.text), n);
}

void AddShape(t_bench_digest& d, const t_shape_ref& shape)
{
    d.add(static_cast<uint8_t>(shape.shape != nullptr));
    AddText(d, shape.filename);
}

void AddPart(t_bench_digest& d, const t_part& p)
{
    d.add(p.kind);
    AddMeasure(d, p.length);
    AddMeasure(d, p.width);
    d.add(p.quantity);
    d.add(p.grain);
    d.add(p.allow_rotation);
    AddText(d, p.label);
    d.add(p.row_index);
    d.add(p.id);
    AddText(d, p.material);
    d.add(p.use_it);
    AddText(d, p.customer);
    AddText(d, p.edge_band.top_name);
    AddText(d, p.edge_band.left_name);
    AddText(d, p.edge_band.bottom_name);
    AddText(d, p.edge_band.right_name);
    AddMeasure(d, p.edge_band.top_thick);
    AddMeasure(d, p.edge_band.left_thick);
    AddMeasure(d, p.edge_band.bottom_thick);
    AddMeasure(d, p.edge_band.right_thick);
    d.add(p.edge_band.rotated);
    d.add(p.angle_1);
    d.add(p.angle_2);
    AddMeasure(d, p.grinding.top);
    AddMeasure(d, p.grinding.left);
    AddMeasure(d, p.grinding.bottom);
    AddMeasure(d, p.grinding.right);
    AddShape(d, p.shape);
    d.add(p.rotation_step);
    d.add(p.rotation_count);
    for (int32_t i = 0; i < p.rotation_count; ++i)
        d.add(p.rotation_table[i]);
    d.add(p.allow_mirror);
    d.add(p.length_format);
    d.add(p.width_format);
    d.add(p.color);
    d.add(p.utilized_in_optimization);
}

void AddStockItem(t_bench_digest& d, const t_stock_item& s)
{
    d.add(s.kind);
    AddMeasure(d, s.length);
    AddMeasure(d, s.width);
    d.add(s.quantity);
    d.add(s.grain);
    AddText(d, s.label);
    d.add(s.id);
    d.add(s.row_index);
    AddText(d, s.material);
    d.add(s.price);
    AddMeasure(d, s.trim.top);
    AddMeasure(d, s.trim.left);
    AddMeasure(d, s.trim.bottom);
    AddMeasure(d, s.trim.right);
    d.add(s.priority);
    d.add(s.use_it);
    AddShape(d, s.shape);
    d.add(s.length_format);
    d.add(s.width_format);
}

std::string SummaryDigest(const t_optimizer& optimizer)
{
    t_bench_digest d;
    d.add(optimizer.produced_parts_1d.count);
    for (int32_t i = 0; i < optimizer.produced_parts_1d.count; ++i)
        AddPart(d, optimizer.produced_parts_1d.items[i]);
    d.add(optimizer.used_stock_1d.count);
    for (int32_t i = 0; i < optimizer.used_stock_1d.count; ++i)
        AddStockItem(d, optimizer.used_stock_1d.items[i]);
    return d.text();
}

void SummarizeJob(benchmark::State& state, const std::vector<int32_t>& lengths, int32_t bar_length,
                  int32_t bars, int32_t level)
{
    t_optimizer optimizer;
    FillBarJob(optimizer, lengths, bar_length, bars, level);
    optimizer.run(nullptr);
    const std::string digest = SummaryDigest(optimizer);
    double cpu = 0.0;
    for (auto _ : state)
    {
        const double start = ThreadCpuSeconds();
        optimizer.summarize_bar_results();
        cpu += ThreadCpuSeconds() - start;
    }
    if (SummaryDigest(optimizer) != digest)
    {
        state.SkipWithError("a summary made again differs from the phase's");
        return;
    }
    state.SetLabel(digest);
    state.counters["parts"] = static_cast<double>(optimizer.produced_parts_1d.count);
    state.counters["stock"] = static_cast<double>(optimizer.used_stock_1d.count);
    state.counters["summary_cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}

// Argument: the number of lengths.
void BM_BarSummaryOfManyPieces(benchmark::State& state)
{
    SummarizeJob(state, ManyPieceLengths(k_many_pieces, static_cast<int32_t>(state.range(0))),
                 k_many_pieces_bar, k_many_pieces, 1);
}
BENCHMARK(BM_BarSummaryOfManyPieces)->Arg(1000)->Arg(5000)->Iterations(3)->Unit(benchmark::kMillisecond);

// Arguments: the instance (k_bar_instances), the level.
void BM_BarSummaryOfBenchInstance(benchmark::State& state)
{
    std::vector<int32_t> lengths;
    int32_t bar_length = 0;
    if (!ReadBarInstance(state, state.range(0), lengths, bar_length))
        return;
    SummarizeJob(state, lengths, bar_length, static_cast<int32_t>(lengths.size()),
                 static_cast<int32_t>(state.range(1)));
}
BENCHMARK(BM_BarSummaryOfBenchInstance)
    ->ArgsProduct({{0, 1, 2}, {1, 10}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Argument: the stop's time after the start in ms.
void BM_StopLateInManyPieces(benchmark::State& state)
{
    const std::vector<int32_t> lengths = ManyPieceLengths(k_many_pieces, 5000);
    t_stop_latency latency{std::chrono::milliseconds(state.range(0))};
    for (auto _ : state)
    {
        t_optimizer optimizer;
        FillBarJob(optimizer, lengths, k_many_pieces_bar, k_many_pieces, 1);
        latency.time(
            state, [&optimizer] { optimizer.run(nullptr); }, [&optimizer] { optimizer.stop(); });
    }
    latency.report(state, true);
}
// Stops spread over the job, most of them over its end.
BENCHMARK(BM_StopLateInManyPieces)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(1250)
    ->Arg(1500)
    ->Arg(1750)
    ->Arg(2000)
    ->Arg(2500)
    ->Arg(3000)
    ->Arg(4000)
    ->Arg(5000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
