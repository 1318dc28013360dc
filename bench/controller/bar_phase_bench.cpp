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
#include "controller/optimizer.h"
#include "geometry/list.h"
#include "project/job/item_kind.h"
#include "project/results/bar_result.h"
#include "project/settings/technical_parameters.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace
{

// Processor seconds of the calling thread.
double ThreadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// FNV-1a over the bytes of the values added.
struct Digest
{
    uint64_t h = 1469598103934665603ULL;
    template <typename T> void add(const T& value)
    {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes)
            h = (h ^ b) * 1099511628211ULL;
    }
    std::string text() const
    {
        char out[17];
        std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
        return out;
    }
};

std::string ResultDigest(const t_list& results)
{
    Digest d;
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

// A bar job: one part row per distinct length in order of first appearance,
// with its count, and one stock row of bars; rows numbered as the grids do.
void FillJob(t_optimizer& optimizer, const std::vector<int32_t>& lengths, int32_t bar_length, int32_t bars,
             int32_t level)
{
    std::map<int32_t, size_t> row_of;
    std::vector<t_part> rows;
    for (int32_t length : lengths)
    {
        const auto found = row_of.find(length);
        if (found != row_of.end())
        {
            ++rows[found->second].quantity;
            continue;
        }
        row_of[length] = rows.size();
        t_part part;
        part.kind = k_item_bar;
        part.length = length;
        part.width = 0.0;
        part.quantity = 1;
        part.material = "steel";
        rows.push_back(part);
    }
    for (size_t i = 0; i < rows.size(); ++i)
    {
        rows[i].row_index = static_cast<int32_t>(i);
        optimizer.parts->append(rows[i]);
    }
    t_stock_item item;
    item.kind = k_item_bar;
    item.length = bar_length;
    item.width = 0.0;
    item.quantity = bars;
    item.material = "steel";
    item.row_index = 0;
    optimizer.stock->append(item);
    optimizer.parameters->linear.optimization_level = level;
    optimizer.parameters->linear.random_seed = 1;
    optimizer.bar_engine->finish_slot.function = &TimedBarFinish;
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
        FillJob(optimizer, lengths, bar_length, bars, level);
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
    constexpr int32_t k_pieces = 300000;
    const int32_t kinds_count = static_cast<int32_t>(state.range(0));
    std::vector<int32_t> kinds;
    for (int32_t k = 0; k < kinds_count; ++k)
        kinds.push_back(1000 + static_cast<int32_t>(static_cast<int64_t>(k) * 11000 / kinds_count));
    uint32_t s = 12345;
    std::vector<int32_t> lengths;
    for (int32_t i = 0; i < k_pieces; ++i)
    {
        s = s * 1103515245u + 12345u;
        lengths.push_back(kinds[(s >> 8) % kinds.size()]);
    }
    RunJob(state, lengths, 60000, k_pieces, 1);
}
BENCHMARK(BM_BarPhaseOfManyPieces)->Arg(1000)->Arg(5000)->Iterations(3)->Unit(benchmark::kMillisecond);

// n, the bar length, then n piece lengths.
bool ReadBarInstance(const std::string& path, std::vector<int32_t>& lengths, int32_t& bar_length)
{
    std::ifstream in(path);
    int32_t n = 0;
    if (!(in >> n >> bar_length) || n < 1)
        return false;
    lengths.assign(static_cast<size_t>(n), 0);
    for (int32_t& length : lengths)
        if (!(in >> length))
            return false;
    return true;
}

const char* const k_instances[] = {"Falkenauer_t60_00", "Falkenauer_u120_00", "Hard28_BPP14"};

// Arguments: the instance (k_instances), the level.
void BM_BarPhaseOfBenchInstance(benchmark::State& state)
{
    const std::string name = k_instances[state.range(0)];
    std::vector<int32_t> lengths;
    int32_t bar_length = 0;
    if (!ReadBarInstance(std::string(BENCH_DATA_DIR) + "/bar/" + name + ".txt", lengths, bar_length))
    {
        state.SkipWithError(("cannot read the instance " + name).c_str());
        return;
    }
    RunJob(state, lengths, bar_length, static_cast<int32_t>(lengths.size()),
           static_cast<int32_t>(state.range(1)));
}
BENCHMARK(BM_BarPhaseOfBenchInstance)
    ->ArgsProduct({{0, 1, 2}, {1, 10}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
