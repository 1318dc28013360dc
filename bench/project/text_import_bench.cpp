// The parts and stock text imports on files of short valid rows ("1;1;1"),
// one and ten million of them: the time of one whole import and its peak
// memory. The file is written once per case into the temporary folder. The
// counters: rows read, the peak resident memory the import added (its peak
// less the process's memory before it, /proc/self/status after clear_refs)
// and the memory the list holds afterwards, both in MiB, and their ratio.
// Ten million parts need about 6.5 GB, ten million stock items 3.2 GB.

#include "tests/support/process_status.h"
#include "geometry/xml_text.h"
#include "project/files/parts_text.h"
#include "project/files/stock_text.h"
#include "project/job/parts_list.h"
#include "project/job/stock_list.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace
{

constexpr double k_mib = 1024.0 * 1024.0;

size_t heap_in_use()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The file of n rows, made once for each n.
std::string rows_file(int64_t n)
{
    char number[k_int_text_size];
    format_int(number, sizeof number, n);
    char pid[k_int_text_size];
    format_int(pid, sizeof pid, static_cast<int64_t>(getpid()));
    const std::string path = std::string("/tmp/zarn_text_import_bench_") + pid + "_" + number + ".csv";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return std::string();
    for (int64_t i = 0; i < n; ++i)
        std::fputs("1;1;1\n", file);
    return std::fclose(file) == 0 ? path : std::string();
}

template <typename List, typename Import> void run_import(benchmark::State& state, Import import)
{
    const int64_t n = state.range(0);
    const std::string path = rows_file(n);
    if (path.empty())
    {
        state.SkipWithError("cannot write the rows file");
        return;
    }
    double peak = 0.0;
    double own = 0.0;
    int32_t rows = 0;
    for (auto _ : state)
    {
        // Memory an earlier case freed goes back to the system, so that this
        // import's peak is its own.
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long start = status_bytes("VmRSS");
        const size_t heap_before = heap_in_use();
        List list;
        import(list, path.c_str());
        own = static_cast<double>(heap_in_use() - heap_before) / k_mib;
        peak = static_cast<double>(status_bytes("VmHWM") - start) / k_mib;
        rows = list.count;
        benchmark::DoNotOptimize(list.items);
    }
    std::remove(path.c_str());
    state.counters["rows"] = rows;
    state.counters["peak_MiB"] = peak;
    state.counters["list_MiB"] = own;
    state.counters["peak_per_list"] = own > 0.0 ? peak / own : 0.0;
}

void BM_ImportPartsText(benchmark::State& state)
{
    run_import<t_parts_list>(state, [](t_parts_list& parts, const char* path)
                             { import_parts_text(parts, path, ';'); });
}

void BM_ImportStockText(benchmark::State& state)
{
    run_import<t_stock_list>(state, [](t_stock_list& stock, const char* path)
                             { import_stock_text_short(stock, path, ';'); });
}

} // namespace

BENCHMARK(BM_ImportPartsText)->Arg(1000000)->Arg(10000000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ImportStockText)->Arg(1000000)->Arg(10000000)->Iterations(1)->Unit(benchmark::kSecond);
