// The bar engine's pattern heuristic (column generation with knapsack
// pricing, the LP and the passes around them) on jobs where it is the bulk of
// a run. Each case's label is a digest of the bars it cut, so that two builds
// run side by side show whether a change kept the result.

#include "bar/bar.h"
#include "bar/bar_solution.h"
#include "bar/demand_piece.h"
#include "bar/first_fit_fill.h"
#include "bar/morvek.h"
#include "bar/lp/pattern_generator.h"
#include "bar/record_sorts.h"
#include "bar/repository_piece.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace
{

struct t_bar_job
{
    std::vector<int32_t> lengths;
    int32_t bar_length = 0;
    int32_t bars = 0;
};

// count square pieces of `kinds` lengths from lo to hi, drawn the same way
// every time, and as many bars of bar_length.
t_bar_job MadeJob(int32_t count, int32_t kinds, int32_t lo, int32_t hi, int32_t bar_length)
{
    uint32_t s = 12345;
    const auto next = [&s]()
    {
        s = s * 1103515245u + 12345u;
        return s >> 8;
    };
    std::vector<int32_t> kind_lengths;
    for (int32_t k = 0; k < kinds; ++k)
        kind_lengths.push_back(lo + static_cast<int32_t>(next() % static_cast<uint32_t>(hi - lo + 1)));
    t_bar_job job;
    for (int32_t i = 0; i < count; ++i)
        job.lengths.push_back(kind_lengths[next() % kind_lengths.size()]);
    job.bar_length = bar_length;
    job.bars = count;
    return job;
}

// A public instance (count, bar length, then the lengths), every length
// times unit: the same job measured in finer units, as the controller hands
// over measures with decimals.
t_bar_job InstanceJob(const char* name, int32_t unit)
{
    t_bar_job job;
    std::ifstream in(std::string(BENCH_DATA_DIR) + "/bar/" + name);
    int32_t count = 0;
    in >> count >> job.bar_length;
    job.bar_length *= unit;
    for (int32_t i = 0; i < count; ++i)
    {
        int32_t length = 0;
        in >> length;
        job.lengths.push_back(length * unit);
    }
    job.bars = count;
    return job;
}

// The tables as the portfolio hands them over: pieces longest first, bars
// shortest first.
void FillTables(const t_bar_job& job, TDemandTable& demand, TRepositoryTable& stock)
{
    const int32_t n = static_cast<int32_t>(job.lengths.size());
    demand.Allocate(n);
    for (int32_t i = 0; i < n; ++i)
    {
        demand.records[i].length = job.lengths[static_cast<size_t>(i)];
        demand.records[i].index = i;
        demand.records[i].user_data = static_cast<uint64_t>(i);
    }
    if (n > 1)
        SortDemandByGroupAndLength(demand.records, 0, n - 1);
    stock.Allocate(job.bars);
    for (int32_t i = 0; i < job.bars; ++i)
    {
        stock.records[i].length = job.bar_length;
        stock.records[i].cost = job.bar_length;
        stock.records[i].index = i;
    }
}

// FNV-1a over every bar's record and pieces, in order.
std::string Digest(const TBarSolution& solution)
{
    uint64_t h = 14695981039346656037ULL;
    const auto add = [&h](int64_t v)
    {
        for (int i = 0; i < 8; ++i)
        {
            h ^= static_cast<uint64_t>(v >> (8 * i)) & 0xff;
            h *= 1099511628211ULL;
        }
    };
    add(solution.bars.count);
    for (const t_list_node* node = solution.bars.head; node; node = node->next)
    {
        const TBar& bar = *solution.BarAt(node);
        add(bar.stock_index);
        add(bar.bar_number);
        for (int32_t k = 0; k < bar.num_utilized; ++k)
            add(bar.pieces[k].demand_index);
    }
    static const char hex[] = "0123456789abcdef";
    std::string text;
    for (int i = 15; i >= 0; --i)
        text += hex[(h >> (4 * i)) & 15];
    return text + ", " + std::to_string(solution.bars.count) + " bars";
}

void RunPatternBars(benchmark::State& state, const t_bar_job& job)
{
    TDemandTable demand;
    TRepositoryTable stock;
    FillTables(job, demand, stock);
    TMorvek engine;
    TPatternGenerator generator;
    std::string digest;
    for (auto _ : state)
    {
        TBarSolution solution;
        solution.num_stock = stock.count;
        solution.num_parts = demand.count;
        solution.allocated_num_stock = stock.count;
        solution.allocated_num_parts = demand.count;
        solution.Reset();
        generator.GenerateBars(solution, demand, stock, 0, 1, 0, 0, engine);
        digest = Digest(solution);
        benchmark::DoNotOptimize(solution.utilized_part_length);
    }
    state.SetLabel(digest);
}

// A thousand pieces of fifty lengths in bars of 60,000: the column generation
// prices with the exact knapsack for most of its iterations.
void BM_PatternBarsThousandPieces(benchmark::State& state)
{
    RunPatternBars(state, MadeJob(1000, 50, 1000, 12000, 60000));
}
BENCHMARK(BM_PatternBarsThousandPieces)->Unit(benchmark::kMillisecond);

// The 60 pieces of about 20 bars of the shared bar rows in hundredths: the
// job a user enters with two decimals.
void BM_PatternBarsTwentyBarsInHundredths(benchmark::State& state)
{
    RunPatternBars(state, InstanceJob("Falkenauer_t60_00.txt", 100));
}
BENCHMARK(BM_PatternBarsTwentyBarsInHundredths)->Unit(benchmark::kMillisecond);

// The shared bar rows as they are, in whole units.
void BM_PatternBarsSharedRows(benchmark::State& state)
{
    const char* names[] = {"Falkenauer_t60_00.txt", "Falkenauer_u120_00.txt", "Hard28_BPP14.txt"};
    RunPatternBars(state, InstanceJob(names[state.range(0)], 1));
}
BENCHMARK(BM_PatternBarsSharedRows)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// First fit of 300,000 pieces into as many bars, as the pattern heuristic's
// residual fill meets it on the largest jobs.
void BM_FirstFitFill(benchmark::State& state)
{
    const t_bar_job job = MadeJob(static_cast<int32_t>(state.range(0)), 1000, 1000, 12000, 60000);
    TDemandTable demand;
    TRepositoryTable stock;
    FillTables(job, demand, stock);
    std::string digest;
    for (auto _ : state)
    {
        TBarSolution solution;
        solution.num_stock = stock.count;
        solution.num_parts = demand.count;
        solution.allocated_num_stock = stock.count;
        solution.allocated_num_parts = demand.count;
        solution.Reset();
        FirstFitFill(solution, demand, stock, 0, 0);
        digest = Digest(solution);
    }
    state.SetLabel(digest);
}
BENCHMARK(BM_FirstFitFill)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond);

} // namespace
