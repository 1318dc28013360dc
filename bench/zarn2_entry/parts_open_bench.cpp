// The parts panel's Open as the window runs it once the user has chosen a
// file: the main window built by the program's own start-up, then the Open
// command with the chooser answered at once (the list read, the parts grid
// emptied and filled, the result controls reset) and the window's events run
// until the grid has painted its rows. The file is a parts text of n rows of
// one line each (parts_rows_file.h), written before the timing starts.
//
// What the user waits for is the first Open in a fresh process: run one case
// per process,
//   zarn2_entry_bench --benchmark_filter=PartsPanelOpen/100000/
//   zarn2_entry_bench --benchmark_filter=PartsPanelOpen/1000000/
// CPU time of the process from the chooser's answer to the painted grid. The
// counters: rows filled, the row heights that are not the grid's default,
// the process's peak resident memory during the Open (peak_MiB, its
// high-water mark reset before it) and what of it the Open added (added_MiB)
// and still holds after it (held_MiB). A Release build gives the figures.
//
// The start-up runs with HOME at a folder of its own, made for the case and
// removed after it, as for a user who has run the program before (no
// Language dialog, no sample, no stock library), in a window maximised on
// the bench's own screen (1600 x 1000 unless --screen= says otherwise).

#include "tests/support/process_status.h"
#include "bench/zarn2_entry/bench_window.h"
#include "bench/zarn2_entry/parts_rows_file.h"
#include "controller/optimizer.h"
#include "project/job/parts_list.h"
#include "zarn2/app/main_zarn_window.h"
#include "zarn2/entry/parts_grid.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace
{

constexpr double k_mib = 1024.0 * 1024.0;
// Rounds of events the wait runs before it gives up, 10 ms of sleep each.
constexpr int k_wait_rounds = 6000;

// Runs the events until the grid has painted more than before times.
bool wait_until_painted(const t_paint_count& grid_paints, int before)
{
    for (int round = 0; round < k_wait_rounds && grid_paints.paints <= before; ++round)
        run_bench_events_once();
    return grid_paints.paints > before;
}

void PartsPanelOpen(benchmark::State& state)
{
    const int64_t n = state.range(0);
    const std::string path = write_parts_rows_file(n, "door", "zarn_parts_open_bench");
    if (path.empty())
    {
        state.SkipWithError("cannot write the parts file");
        return;
    }
    t_bench_window session;
    session.choose(wxString::FromUTF8(path.c_str()));
    if (session.start())
    {
        t_main_zarn_window* window = session.window();
        const t_paint_count grid_paints(window->parts_grid->GetGridWindow());
        bool painted = false;
        // Memory freed before goes back to the system and the high-water
        // mark starts again, so that the peak read after is the Open's.
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long start_rss = status_bytes("VmRSS");
        for (auto _ : state)
        {
            const int before = grid_paints.paints;
            wxCommandEvent open(wxEVT_BUTTON);
            window->on_load_parts(open);
            painted = wait_until_painted(grid_paints, before);
        }
        const long peak = status_bytes("VmHWM");
        const long held = status_bytes("VmRSS");
        if (!painted)
            state.SkipWithError("the parts grid did not paint after the Open");
        else if (session.boxes() != 0)
            state.SkipWithError("a message box was shown on the way");
        else if (g_optimizer->parts->count != n)
            state.SkipWithError("the list did not read whole");
        state.counters["rows"] = static_cast<double>(window->parts_grid->GetNumberRows());
        state.counters["heights"] =
            static_cast<double>(window->parts_grid->GetRowSizes().m_customSizes.size());
        state.counters["peak_MiB"] = static_cast<double>(peak) / k_mib;
        state.counters["added_MiB"] = static_cast<double>(peak - start_rss) / k_mib;
        state.counters["held_MiB"] = static_cast<double>(held - start_rss) / k_mib;
    }
    else
    {
        state.SkipWithError("the start-up made no main window that was shown and painted");
    }
    std::remove(path.c_str());
}
BENCHMARK(PartsPanelOpen)
    ->Arg(20000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

} // namespace
