// The memory the window holds after its runs, beside WindowRunAnswers: the
// program started with a project (as `zarnline project.xml`), then Start
// pressed three times in a row, each run to its end, as a user runs a job,
// changes nothing and runs it again.
//
// The project is named by ZARN_WINDOW_JOB (a job of
// bench/large_jobs/make_jobs.py, say); one case per process:
//   ZARN_WINDOW_JOB=jobs/shapes_102400.xml zarn2_entry_bench --benchmark_filter=WindowRunMemory
// bench/zarn2_entry/window_run.sh runs it for two builds side by side.
//
// Counters, the process's resident memory (VmRSS) in MiB:
//   before_MiB  the window shown with the project's parts, before the press
//   run1_MiB .. run3_MiB  after each run: its results listed and the first
//               layout shown, its worker gone, and a few rounds of events
//   most_times  the largest of run1_MiB .. run3_MiB over before_MiB
// With ZARN_WINDOW_OUT set, the window's job and results after the last run
// are written there as a project, to be compared with batch mode's.

#include "bench/zarn2_entry/bench_window.h"
#include "bench/zarn2_entry/window_job.h"
#include "controller/optimizer.h"
#include "tests/support/process_status.h"
#include "zarn2/app/main_zarn_window.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace
{

constexpr double k_mib = 1024.0 * 1024.0;
constexpr int k_runs = 3;
// Rounds of events, 10 ms of sleep each, before the memory is read: what the
// window does right after it has shown a run's results counts in.
constexpr int k_settle_rounds = 20;

double resident_mib()
{
    for (int round = 0; round < k_settle_rounds; ++round)
        run_bench_events_once();
    return static_cast<double>(status_bytes("VmRSS")) / k_mib;
}

void WindowRunMemory(benchmark::State& state)
{
    t_bench_window session;
    t_main_zarn_window* window = start_window_job(state, session);
    if (window == nullptr)
        return;
    const double before = resident_mib();
    double after[k_runs] = {0.0, 0.0, 0.0};
    bool ended = true;
    for (auto _ : state)
    {
        for (int run = 0; run < k_runs && ended; ++run)
        {
            // The progress dialog is modal: the press returns once the
            // finished run has closed it.
            window->start();
            ended = run_events_until_idle(*window) && wait_until_worker_gone(*window);
            after[run] = resident_mib();
        }
    }
    if (!ended)
    {
        state.SkipWithError("a run had not ended");
        return;
    }
    state.counters["before_MiB"] = before;
    double most = 0.0;
    for (int run = 0; run < k_runs; ++run)
    {
        state.counters["run" + std::to_string(run + 1) + "_MiB"] = after[run];
        most = std::max(most, after[run]);
    }
    state.counters["most_times"] = before > 0.0 ? most / before : 0.0;
    state.counters["pieces"] = result_pieces(*g_optimizer);
    write_window_out(state, *g_optimizer);
}
BENCHMARK(WindowRunMemory)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace
