/*
 * Builds the jobs the bar benchmarks run and reads the thread clock. Piece lengths arrive as a
 * flat list with one entry a piece, either generated by ManyPieceLengths or read by
 * ReadBarInstance. FillBarJob folds that list into counted part rows and adds one stock row. It
 * appends to the optimizer's lists without clearing them, so each job needs an optimizer whose
 * lists are still empty.
 */
#include "bench/controller/bar_bench_jobs.h"

#include "bar/morvek.h"
#include "controller/optimizer.h"
#include "project/job/item_kind.h"
#include "project/settings/technical_parameters.h"

#include <benchmark/benchmark.h>
#include <time.h>

#include <fstream>
#include <map>

double ThreadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

void FillBarJob(t_optimizer& optimizer, const std::vector<int32_t>& lengths, int32_t bar_length, int32_t bars,
                int32_t level)
{
    // Maps a length to its index in rows, so a repeat is counted without a scan: 500, 300, 500
    // becomes 500 with quantity 2, then 300 with quantity 1.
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
}

std::vector<int32_t> ManyPieceLengths(int32_t pieces, int32_t kinds_count)
{
    std::vector<int32_t> kinds;
    // 1000 kinds step by 11 from 1000 up to 11989, so 12,000 itself is not reached. Above 11,000
    // kinds the division gives some lengths twice.
    for (int32_t k = 0; k < kinds_count; ++k)
        kinds.push_back(1000 + static_cast<int32_t>(static_cast<int64_t>(k) * 11000 / kinds_count));
    uint32_t s = 12345;
    std::vector<int32_t> lengths;
    for (int32_t i = 0; i < pieces; ++i)
    {
        // Unsigned arithmetic wraps, and the shift drops the low bits, which repeat soonest in
        // such a generator. kinds must not be empty, as its size is the divisor.
        s = s * 1103515245u + 12345u;
        lengths.push_back(kinds[(s >> 8) % kinds.size()]);
    }
    return lengths;
}

const char* const k_bar_instances[3] = {"Falkenauer_t60_00", "Falkenauer_u120_00", "Hard28_BPP14"};

namespace
{

bool ReadBarInstanceFile(const std::string& path, std::vector<int32_t>& lengths, int32_t& bar_length)
{
    std::ifstream in(path);
    int32_t n = 0;
    if (!(in >> n >> bar_length) || n < 1)
        return false;
    lengths.assign(static_cast<size_t>(n), 0);
    // Fewer than n lengths fail the read; anything after the nth is ignored.
    for (int32_t& length : lengths)
        if (!(in >> length))
            return false;
    return true;
}

} // namespace

bool ReadBarInstance(benchmark::State& state, int64_t index, std::vector<int32_t>& lengths,
                     int32_t& bar_length)
{
    const std::string name = k_bar_instances[index];
    if (ReadBarInstanceFile(std::string(BENCH_DATA_DIR) + "/bar/" + name + ".txt", lengths, bar_length))
        return true;
    state.SkipWithError(("cannot read the instance " + name).c_str());
    return false;
}
